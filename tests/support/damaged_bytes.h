// Damaged copies of a good input, for the readers of bytes that come from outside
// (result files, archives, relay lines, dBase and settings files): every shorter
// prefix, and every count in it replaced by one that no input of that size can
// hold. Each reader must refuse them or read what is there; never crash.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cctype>
#include <vector>

struct DamagedBytes {
    QString what;
    QByteArray bytes;
};

// The input cut after every length from 0 to its size less one.
inline std::vector<DamagedBytes> truncations(const QByteArray &good) {
    std::vector<DamagedBytes> out;
    for (qsizetype n = 0; n < good.size(); ++n) out.push_back({"cut at " + QString::number(n), good.left(n)});
    return out;
}

// Every run of decimal digits of a text replaced, one at a time, by counts far
// beyond what the text holds.
inline std::vector<DamagedBytes> text_count_mutations(const QByteArray &good) {
    static const QByteArray huge[] = {"2147483647", "4294967295", "9223372036854775807", "-1", "-2147483648"};
    std::vector<DamagedBytes> out;
    for (qsizetype i = 0; i < good.size();) {
        if (!std::isdigit(static_cast<unsigned char>(good[i]))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < good.size() && std::isdigit(static_cast<unsigned char>(good[end]))) ++end;
        for (const QByteArray &h : huge) {
            QByteArray b = good;
            b.replace(i, end - i, h);
            out.push_back({"digits at " + QString::number(i) + " as " + QString::fromLatin1(h), b});
        }
        i = end;
    }
    return out;
}

// The bytes from `from` up to `to` of a binary input overwritten at every offset,
// one at a time, by the largest 16- and 32-bit little-endian counts and by 0xFF.
inline std::vector<DamagedBytes> binary_count_mutations(const QByteArray &good, qsizetype from, qsizetype to) {
    std::vector<DamagedBytes> out;
    const qsizetype end = qMin(to, good.size());
    for (qsizetype at = qMax<qsizetype>(0, from); at < end; ++at) {
        const QString where = "offset " + QString::number(at);
        QByteArray b = good;
        b[at] = char(0xFF);
        out.push_back({where + " 0xFF", b});
        for (const quint32 v : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
            if (at + 4 > good.size()) break;
            QByteArray c = good;
            qToLittleEndian<quint32>(v, c.data() + at);
            out.push_back({where + " as " + QString::number(v), c});
        }
        if (at + 2 <= good.size()) {
            QByteArray c = good;
            qToLittleEndian<quint16>(0xFFFF, c.data() + at);
            out.push_back({where + " as 65535", c});
        }
    }
    return out;
}
