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
#include <QWidget>

struct SalesFormBench {
    QTemporaryDir home;
    // The window is made inside the private working folder.
    bool in_home = QDir::setCurrent(home.path());
    Tf_utama w;
    Tf_tambah_penjualan *f = nullptr;

    // False when the window or the database cannot be reached. over_page: the work
    // area holds an opaque page over the connection page, as when the cashier opens
    // the form from a sales page; else the connection page with its log list shows.
    bool open(TestDatabase &tdb, bool over_page = false) {
        w.tipe_koneksi_terpilih = [] { return 1; };
        w.show();
        if (!QTest::qWaitFor([&] { return w.content_panel != nullptr; }, 2000)) return false;
        if (!w.ZConnection1.connect(tdb.params())) return false;
        if (!w.eUser) w.eUser = new QLineEdit(&w);
        w.eUser->setText("MASTER");
        sudah_login = true;
        format_tanggal_tersinkron = true;
        if (over_page) {
            auto *page = new QWidget(w.content_panel);
            page->setAutoFillBackground(true);
            page->setGeometry(w.content_panel->rect());
            page->show();
            page->raise();
        }
        f = new Tf_tambah_penjualan(&w);
        f->jenis_penjualan = "PENJUALAN TOKO";
        f->resize(1200, 700);
        f->show();
        return QTest::qWaitForWindowExposed(f);
    }
};
