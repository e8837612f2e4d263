// A logged-in main window over a benchmark database with the shop sales form open
// on it, as the sale benchmarks drive it.
#pragma once

#include "app/u_utama.h"
#include "base/program_state.h"
#include "pos/u_tambah_penjualan.h"
#include "support/test_database.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

struct SalesFormBench {
    QTemporaryDir home;
    // The window is made inside the private working folder.
    bool in_home = QDir::setCurrent(home.path());
    Tf_utama w;
    Tf_tambah_penjualan *f = nullptr;

    // False when the window or the database cannot be reached.
    bool open(TestDatabase &tdb) {
        w.tipe_koneksi_terpilih = [] { return 1; };
        w.show();
        if (!QTest::qWaitFor([&] { return w.content_panel != nullptr; }, 2000)) return false;
        if (!w.ZConnection1.connect(tdb.params())) return false;
        if (!w.eUser) w.eUser = new QLineEdit(&w);
        w.eUser->setText("MASTER");
        sudah_login = true;
        format_tanggal_tersinkron = true;
        f = new Tf_tambah_penjualan(&w);
        f->jenis_penjualan = "PENJUALAN TOKO";
        f->resize(1200, 700);
        f->show();
        return QTest::qWaitForWindowExposed(f);
    }
};
