// A cash sale's header of today as the sales form fills it, and a one-line sale, for
// tests that store sales with the statements the form sends.
#pragma once

#include "pos/save/batch_penjualan.h"

#include <gtest/gtest.h>

inline HeaderPenjualan header_tunai(const QString &kode, const QString &jenis = "PENJUALAN TOKO",
                                    const QString &operator_ = "MASTER") {
    HeaderPenjualan h;
    h.kode = kode;
    h.tanggal = QDate::currentDate();
    h.sekarang = QDateTime::currentDateTime();
    h.kode_kas = "KP";
    h.bayar = "Cash";
    h.jenis_penjualan = jenis;
    h.operator_ = operator_;
    return h;
}

// A sale of one item line of qty 1 in its base unit, worked out as the form works it.
inline Penjualan penjualan_satu_baris(const QString &kode_barang, const QString &nama, const QString &harga,
                                      const QString &hpp) {
    Penjualan p;
    BarisJual &b = p.baris[1];
    b.kode_barang = kode_barang;
    b.satuan = "PCS";
    b.isi = "1";
    b.hpp = hpp;
    b.jenis = "BARANG";
    ketik_di_baris(b, k_nama, nama);
    ketik_di_baris(b, k_qty, "1");
    ketik_di_baris(b, k_harga, harga);
    EXPECT_TRUE(hitung_baris(b, p));
    p.jumlah_baris = 1;
    return p;
}
