// What a field holds, as the builder that made it says. The scanner reader reads it (a
// dynamic property, so controls made below the shell can say it) to know where a scan
// is typed as it comes: a field that holds a code takes a scanner's, a card reader's or
// a password manager's keys as a person's, its Enter and Tab acting as its own.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

enum class JenisIsian {
    Biasa = 0,  // a name, a date, an amount, a note: a scan is no value for it
    Cari,       // a picker's or a list's search
    Kode,       // the code of a record: an item, a customer, a supplier, a cash account
    Kartu,      // the number on a card: a member card, a credit card
    Login,      // a login's user or password
};

inline constexpr const char *kPropertiJenisIsian = "jenis_isian";

inline void tandai_jenis_isian(QObject *o, JenisIsian j) { o->setProperty(kPropertiJenisIsian, int(j)); }

inline JenisIsian jenis_isian(const QObject *o) {
    return static_cast<JenisIsian>(o->property(kPropertiJenisIsian).toInt());
}

// The kind of a field bound to a column: a record's code (kode, kode_barcode2,
// kode_kas) or a card's number (id_kartu, no_kartu) by the column's name.
inline JenisIsian jenis_kolom(const QString &kolom) {
    const QString k = kolom.toLower();
    if (k.contains("kartu")) return JenisIsian::Kartu;
    if (k == "kode" || k.startsWith("kode_") || k.endsWith("_kode") || k.contains("barcode")) return JenisIsian::Kode;
    return JenisIsian::Biasa;
}
