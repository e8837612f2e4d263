// What a column of a given type holds: the range of a number column (its decimal or
// int size) and the characters of a text column. The server, not being strict, would
// cut a value past it without a word, so screens and the executor check against it.
#pragma once

#include "base/money.h"

#include <QString>

struct BatasKolom {
    bool angka = false;  // a number column, from terkecil to terbesar
    Money terkecil, terbesar;
    int panjang = 0;  // a text column: the characters it holds; 0 when no limit is known

    bool muat(Money nilai) const { return !angka || (nilai >= terkecil && nilai <= terbesar); }
    bool muat(const QString &teks) const { return panjang <= 0 || teks.size() <= panjang; }
};

// The column type as a schema writes it: "decimal" with "10,2", "varchar" with "50".
BatasKolom batas_tipe(const QString &tipe, const QString &ukuran, bool unsigned_);
// The whole type text as the server shows it: "decimal(10,2)", "int(11) unsigned".
BatasKolom batas_tipe(const QString &tipe_lengkap);

// "antara -99,999,999.99 dan 99,999,999.99" for a number column.
QString teks_rentang(const BatasKolom &batas);
