// Rows of the tables the lists delete from, made with the tables' own statements, and
// every stored row of the shop's database, to show what a list's delete moved.
#pragma once

#include "base/db.h"
#include "data/page_registry.h"
#include "data/posting_rules.h"
#include "windows/data_window_catalogue.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// A row of one stored table as a list shows it: its key, the columns it is made with
// and the column another workstation changes.
struct Baris {
    QString key = "kode";
    QString insert;  // "(columns) values (...)" with %1 for the key and %2 for the changed column
    QString column;
};

// Rows for every table a list deletes from; a table added to the lists later has no
// row here and fails the sweep until it gets one.
inline Baris baris_untuk(const QString &table, const QString &page_id) {
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    if (table == "penjualan")
        return {"kode",
                "(kode,tanggal,jenis,pelanggan,jumlah,operator) values (%1,'" + today + "','" + sales_kind(page_id) +
                    "','UMUM',%2,'MASTER')",
                "jumlah"};
    if (table == "pembelian")
        return {"kode", "(kode,tanggal,supplier,jumlah,operator) values (%1,'" + today + "','S1',%2,'MASTER')",
                "jumlah"};
    if (table == "piutang")
        return {"kode", "(kode,tanggal,pelanggan,kode_kas,jumlah,operator) values (%1,'" + today + "','C1','KP',%2,'MASTER')",
                "jumlah"};
    if (table == "pengeluaran")
        return {"kode",
                "(kode,tanggal,kd_biaya,kode_kas,jumlah,operator) values (%1,'" + today + "','LST','KP',%2,'MASTER')",
                "jumlah"};
    if (table == "mutasikas")
        return {"kode", "(kode,tanggal,debet,kredit,rupiah,operator) values (%1,'" + today + "','BANK','KP',%2,'MASTER')",
                "rupiah"};
    if (table == "member") return {"id_kartu", "(id_kartu,nama) values (%1,%2)", "nama"};
    if (table == "karyawan") return {"kode", "(kode,nama,level) values (%1,%2,'LV')", "nama"};
    for (const char *master : {"barang", "pelanggan", "cabang", "supplier", "level", "sales", "kas", "biaya"})
        if (table == QLatin1String(master)) return {"kode", "(kode,nama) values (%1,%2)", "nama"};
    return {};
}

// A list page of the side menu whose Hapus deletes its rows, the table it deletes from
// (as the guard of its delete names it) and a row of that table.
struct DaftarHapus {
    PageEntry page;
    QString table;
    Baris baris;
};
// Every such list, from the page registry, the list catalogue and the delete rules; a
// list whose table has no row here fails the test that sweeps them.
inline QList<DaftarHapus> daftar_yang_menghapus() {
    QList<DaftarHapus> out;
    for (const PageEntry &p : page_registry()) {
        if (!data_window_entry(p.page_id)) continue;
        const DeleteRequest d = build_delete_request(PostRow{p.memtable, false, {{"kode", RowFieldKind::Data, "X", {}}}});
        if (d.rule != DeleteRule::Statement) continue;
        const QString table = d.statement.section('#', 1, 1);
        const Baris b = baris_untuk(table, p.page_id);
        if (b.insert.isEmpty()) {
            ADD_FAILURE() << "no row for the list of " << table.toStdString();
            continue;
        }
        out << DaftarHapus{p, table, b};
    }
    return out;
}

// Every row of every table of the shop's database, to show that nothing moved.
inline QStringList semua_baris(Db &db) {
    DbResult tables;
    EXPECT_TRUE(db.query("show tables", tables));
    QStringList out;
    for (const auto &t : tables.rows) {
        DbResult r;
        EXPECT_TRUE(db.query("select * from `" + t[0].value_or("") + "`", r));
        for (const auto &row : r.rows) {
            QStringList cells;
            for (const auto &c : row) cells << c.value_or("<null>");
            out << t[0].value_or("") + ": " + cells.join('|');
        }
    }
    out.sort();
    return out;
}

