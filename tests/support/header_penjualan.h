// A cash sale's header of today as the sales form fills it, for tests that store
// sales with the statements the form sends.
#pragma once

#include "pos/save/batch_penjualan.h"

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
