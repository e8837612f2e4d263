/*
 * Converts a memory table to and from the fixed-width records of a .dbf file. Writing measures the
 * longest value of each column first, since the header, the field descriptors and the records all
 * depend on those widths, then builds the whole file in memory before it touches the disk. Reading
 * checks the sizes in the header against the file's length before it walks the descriptors and
 * records. NULL does not survive the trip: it comes back as empty text.
 */
#include "base/dbase_file.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {

constexpr int kHeader = 32;
constexpr int kDescriptor = 32;
constexpr int kMaxWidth = 254;

QByteArray field_bytes(const DbValue &v) { return v ? v->toUtf8() : QByteArray(); }

// Cuts UTF-8 text to at most n bytes without splitting a character.
QByteArray cut_utf8(const QByteArray &b, int n) {
    if (b.size() <= n) return b;
    // If byte n continues a character, the cut moves back to that character's start: "abcé" is 5
    // bytes, so n = 4 gives "abc".
    int end = n;
    while (end > 0 && (quint8(b[end]) & 0xC0) == 0x80) --end;
    return b.left(end);
}

}  // namespace

bool write_dbase_file(const QString &path, const MemTableData &table, QString *error) {
    const int nfields = int(table.fields.size());
    std::vector<int> widths(size_t(nfields), 1);
    for (const auto &row : table.rows)
        for (int f = 0; f < nfields && f < int(row.size()); ++f)
            widths[size_t(f)] = qMin(kMaxWidth, qMax(widths[size_t(f)], int(field_bytes(row[size_t(f)]).size())));
    // One byte for the deletion mark, then the widths: fields of 3 and 5 bytes make a record of 9
    // and a header of 32 + 64 + 1 = 97.
    int record = 1;
    for (int w : widths) record += w;
    const int header_size = kHeader + kDescriptor * nfields + 1;

    QByteArray out(kHeader, '\0');
    out[0] = 0x03;
    const QDate today = QDate::currentDate();
    out[1] = char(today.year() - 1900);
    out[2] = char(today.month());
    out[3] = char(today.day());
    qToLittleEndian<quint32>(quint32(table.rows.size()), out.data() + 4);
    qToLittleEndian<quint16>(quint16(header_size), out.data() + 8);
    qToLittleEndian<quint16>(quint16(record), out.data() + 10);
    for (int f = 0; f < nfields; ++f) {
        QByteArray d(kDescriptor, '\0');
        const QByteArray name = table.fields[size_t(f)].name.toLatin1().left(10);
        std::copy(name.begin(), name.end(), d.begin());
        d[11] = 'C';
        d[16] = char(widths[size_t(f)]);
        out += d;
    }
    out += char(0x0D);
    for (const auto &row : table.rows) {
        out += ' ';
        for (int f = 0; f < nfields; ++f) {
            QByteArray v = f < int(row.size()) ? cut_utf8(field_bytes(row[size_t(f)]), widths[size_t(f)]) : QByteArray();
            // cut_utf8 kept v within the width, so the pad length is never negative; a field
            // missing from a short row becomes all blanks here.
            v.append(QByteArray(widths[size_t(f)] - v.size(), ' '));
            out += v;
        }
    }
    out += char(0x1A);

    // QSaveFile replaces the old file only at commit(), so a failed write leaves it as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        if (error) *error = "File " + path + " tidak bisa ditulis: " + file.errorString();
        return false;
    }
    return true;
}

std::optional<MemTableData> read_dbase_file(const QString &path, QString *error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = "File " + path + " tidak bisa dibaca: " + file.errorString();
        return std::nullopt;
    }
    const QByteArray b = file.readAll();
    auto bad = [&]() -> std::optional<MemTableData> {
        if (error) *error = "File " + path + " bukan tabel dBase";
        return std::nullopt;
    };
    if (b.size() < kHeader + 1) return bad();
    const quint32 count = qFromLittleEndian<quint32>(b.constData() + 4);
    const int header_size = qFromLittleEndian<quint16>(b.constData() + 8);
    const int record = qFromLittleEndian<quint16>(b.constData() + 10);
    // The counts are the file's own: every record they announce must lie inside it.
    if (header_size < kHeader + 1 || header_size > b.size() || record < 1 ||
        qsizetype(count) > (b.size() - header_size) / record)
        return bad();

    MemTableData t;
    std::vector<int> widths;
    int used = 1;  // the deletion mark
    for (int at = kHeader; at + kDescriptor <= header_size && b[at] != char(0x0D); at += kDescriptor) {
        const QByteArray d = b.mid(at, kDescriptor);
        MemField f;
        f.name = QString::fromLatin1(d.left(11).constData());
        // Read unsigned: a width above 127 would turn negative where char is signed.
        f.size = quint8(d[16]);
        used += f.size;
        t.fields.push_back(f);
        widths.push_back(f.size);
    }
    // Keeps the field reads of a row inside its own record; spare bytes at a record's end are
    // ignored.
    if (used > record) return bad();
    t.rows.reserve(count);
    for (quint32 r = 0; r < count; ++r) {
        const qsizetype at = header_size + qsizetype(r) * record;
        // Deleted records are skipped, so fewer rows than count may come back.
        if (b[at] == '*') continue;
        std::vector<DbValue> row;
        qsizetype pos = at + 1;
        for (int w : widths) {
            QByteArray v = b.mid(pos, w);
            while (v.endsWith(' ')) v.chop(1);
            row.emplace_back(QString::fromUtf8(v));
            pos += w;
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}
