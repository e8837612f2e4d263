// The purchase receipt as fixed-width text: the narrow layout of 32 characters for
// roll printers ("STANDART") and the wide one of 79 characters for sheets.
#pragma once

#include "backoffice/pembelian_hitung.h"

#include <QDate>
#include <QStringList>

struct InfoNotaPembelian {
    QString nama_toko, alamat_toko, kota_toko;
    QString nama_supplier, alamat_supplier;
    QString user, kode;
    QDate tanggal;
    int jt = 0;
    int baris_kosong_atas = 0, baris_kosong_bawah = 3;  // blank lines around the shop lines
    Money bayar, kembali;  // the purchase form never sets them
};

// The layout word of the form's receipt choice: "STANDART" narrow, "FAKTUR" wide.
// Header and lines and totals each choose as the form always chose: a word other
// than these two gives the wide header only.
QStringList nota_pembelian(const QString &layout, const InfoNotaPembelian &info,
                           const std::vector<BarisPembelian> &baris, const TotalPembelian &t);
