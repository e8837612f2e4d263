// What a column of the shop database holds, read from the schema script compiled into
// the program and the upgrade's column changes: the range of a number column (its
// decimal or int size) and the characters of a text column. Screens check what they
// are about to write against it, because the server, not being strict, would cut a
// value past it without a word.
#pragma once

#include "base/batas_tipe.h"
#include "base/money.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The column of the table (names without regard to case); nullopt when the schema
// does not know it.
std::optional<BatasKolom> batas_kolom(const QString &tabel, const QString &kolom);

// The columns that statements define: CREATE TABLE and the ADD, MODIFY and CHANGE of
// ALTER TABLE, later statements overriding earlier ones. Keys are "table.column" in
// lower case.
QHash<QString, BatasKolom> batas_kolom_dari(const QStringList &statements);

// "Isian "Stok" harus antara -99,999,999.99 dan 99,999,999.99, bukan "99999999999999"",
// or for a text column "Isian "Nama" paling banyak 50 huruf, bukan 64".
QString pesan_di_luar_kolom(const QString &nama, const QString &teks, const BatasKolom &batas);

// The amounts a save is about to write, each with the column it goes into and the
// name a person knows it by, also those the save works out itself (a receivable, a
// line's total). The server would cut one past its column to the column's limit, so
// the first that does not fit is the save's refusal and nothing is sent.
class PeriksaKolom {
public:
    // nilai goes into tabel.kolom; a column the schema does not know takes anything.
    void uang(const QString &nama, Money nilai, const QString &tabel, const QString &kolom);
    bool muat() const { return tolakan_.isEmpty(); }
    // ""Piutang" 10,000,000,000,000 tidak bisa disimpan, harus antara ... dan ...", or empty.
    const QString &tolakan() const { return tolakan_; }

private:
    QString tolakan_;
};
