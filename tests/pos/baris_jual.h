// A sale's row as item entry leaves it, for tests that build a sale's batch without
// the screen.
#pragma once

#include "pos/save/batch_penjualan.h"

#include <gtest/gtest.h>
#include <algorithm>

inline void isi_baris_jual(::Penjualan &p, int r, const QString &qty, const QString &harga, bool ppn = false) {
    BarisJual &b = p.baris[size_t(r)];
    b.kode_barang = "B" + QString::number(r);
    b.satuan = "PCS";
    b.isi = "1";
    b.hpp = "1000";
    b.jenis = "BARANG";
    ketik_di_baris(b, k_nama, "BARANG " + QString::number(r));
    ketik_di_baris(b, k_qty, qty);
    ketik_di_baris(b, k_harga, harga);
    b.sudah_ppn = ppn;
    ASSERT_TRUE(hitung_baris(b, p));
    p.jumlah_baris = std::max(p.jumlah_baris, r);
}
