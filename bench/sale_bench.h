// What the sale benchmarks share: a database of 100 items the sales form can sell,
// the lines of a sale as item entry leaves them, and a cash sale's header as the
// form fills it.
#pragma once

#include "base/sql_quote.h"
#include "data/schema_upgrade.h"
#include "link/cmd_jaga_penjualan.h"
#include "pos/penjualan_model.h"
#include "pos/save/batch_penjualan.h"
#include "support/header_penjualan.h"
#include "support/test_database.h"

#include <QDate>
#include <QDateTime>
#include <memory>
#include <stdexcept>

namespace sale_bench {

constexpr int kItems = 100;

inline TestDatabase &items_db() {
    static const std::unique_ptr<TestDatabase> tdb = [] {
        auto t = std::make_unique<TestDatabase>();
        Db &db = t->db();
        if (!update_database(db)) throw std::runtime_error("upgrade failed");
        QStringList rows;
        for (int i = 0; i < kItems; ++i)
            rows << QString("(\"B%1\",\"BARANG %1\",\"PCS\",1,%2,1000000,%3,\"BARANG\")")
                        .arg(i, 3, 10, QChar('0'))
                        .arg(1000 + i * 10)
                        .arg(700 + i * 5);
        if (!db.exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,hpp,jenis) values " + rows.join(',')))
            throw std::runtime_error(db.error_text().toStdString());
        return t;
    }();
    return *tdb;
}

// n lines of two pieces each, from the item first_item on.
inline void fill_lines(Penjualan &p, int n, int first_item = 0) {
    for (int r = 1; r <= n; ++r) {
        const int item = (first_item + r - 1) % kItems;
        BarisJual &b = p.baris[size_t(r)];
        b.kode_barang = QString("B%1").arg(item, 3, 10, QChar('0'));
        b.jenis = "BARANG";
        b.satuan = "PCS";
        b.isi = "1";
        b.hpp = QString::number(700 + item * 5);
        b.lokasistok = "toko";
        b.stok_lokasi = Money::from_int(1000000);
        ketik_di_baris(b, k_nama, QString("BARANG %1").arg(item, 3, 10, QChar('0')));
        ketik_di_baris(b, k_qty, "2");
        ketik_di_baris(b, k_harga, tampil(Money::from_int(1000 + item * 10)));
        hitung_baris(b, p);
    }
    p.jumlah_baris = n;
}

// A statement of the sale's batch as the bare C API runs it, without its ";": the stock
// check, a command word, is the locked read of the lines' item rows.
inline QString bare_statement(const QString &statement, const Penjualan &p) {
    if (!statement.startsWith(jaga_words::cek_stok)) return statement.left(statement.size() - 1);
    QStringList kode;
    for (int r = 1; r <= p.jumlah_baris; ++r) kode << sql_value(p.baris[size_t(r)].kode_barang);
    return "select kode,toko from barang where kode in (" + kode.join(',') + ") for update";
}

}  // namespace sale_bench
