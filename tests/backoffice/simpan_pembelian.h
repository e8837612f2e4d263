// The purchase form's save of a cash purchase, as its statements reach the server.
#pragma once

#include "backoffice/pembelian_hitung.h"

#include <QDate>

// A cash purchase from supplier S1 paid from account KP, stored today by MASTER into
// the shop's stock: one line of qty units of the item at harga each.
inline QString simpan_pembelian_tunai(const QString &kode, const QString &barang, const QString &nama, int qty,
                                      int harga) {
    HeaderPembelian h;
    h.kode = kode;
    h.supplier = "S1";
    h.kode_kas = "KP";
    h.lokasistok = "toko";
    h.operator_ = "MASTER";
    h.tanggal = QDate::currentDate();
    h.lunas = true;
    std::vector<BarisPembelian> b(2);
    b[1].baris = 1;
    b[1].kode_barang = barang;
    b[1].nama = nama;
    b[1].satuan = "PCS";
    b[1].qty = Money::from_int(qty);
    b[1].harga_beli = Money::from_int(harga);
    b[1].isi = Money::from_int(1);
    hitung_baris(b[1]);
    return batch_pembelian(h, b, hitung_total(b, "", std::nullopt, ""));
}
