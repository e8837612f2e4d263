// A logged-in main window over a test database, with its hooks wired, and helpers to
// drive the sales form by keys as a cashier does.
#pragma once

#include "app/u_utama.h"
#include "app/vcombo.h"
#include "app/vdialog.h"
#include "app/click_panel.h"
#include "app/page_grid.h"
#include "master/view_picker.h"
#include "base/program_state.h"
#include "pos/u_tambah_penjualan.h"
#include "support/offscreen.h"
#include "support/pointer_click.h"
#include "support/test_database.h"
#include "wiring.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

class SaleFixture : public DbSuite {
protected:
    void SetUp() override {
        w = std::make_unique<Tf_utama>();
        w->tipe_koneksi_terpilih = [] { return 1; };
        w->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->content_panel != nullptr; }, 60000));
        ASSERT_TRUE(w->ZConnection1.connect(tdb().params()));
        if (!w->eUser) w->eUser = new QLineEdit(w.get());
        w->eUser->setText(operator_name);
        sudah_login = true;
        format_tanggal_tersinkron = true;
        // The form is opened directly: no hooks, no link thread.
    }
    void TearDown() override {
        if (f) f->deleteLater();
        QTest::qWait(0);
        w.reset();
        sudah_login = false;
        format_tanggal_tersinkron = false;
    }

    // The cashier goes on once the till is back from its last command: a refused save
    // gives the grid back, at its empty row, only when its timer has run.
    void kasir_kembali() { ASSERT_TRUE(QTest::qWaitFor([&] { return !f->timerenable->isActive(); }, 60000)); }

    // The form opened directly, shown without waiting.
    Tf_tambah_penjualan *buka(const QString &jenis = "PENJUALAN TOKO") {
        f = new Tf_tambah_penjualan(w.get());
        f->jenis_penjualan = jenis;
        f->jenispenjualan->setText(jenis);
        f->resize(1200, 700);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.data()));
        return f;
    }

    // The payment chosen from its drop-down list by mouse, as the cashier does.
    void pilih_bayar(int index) {
        click_as_seen(f->ebayar->tombol_turun(), f->ebayar->tombol_turun()->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->list_open(); }, 60000));
        QListWidget *l = f->ebayar->daftar_turun();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(index)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->text() == f->ebayar->Items().at(index); }, 60000));
    }
    // The customer's code typed and Enter, as the cashier enters a customer.
    void pelanggan(const QString &kode) {
        f->eno_member->setFocus();
        QTest::keyClicks(f->eno_member, kode);
        QTest::keyClick(f->eno_member, Qt::Key_Return);
        ASSERT_FALSE(f->enama->text().isEmpty()) << kode.toStdString();
    }
    void simpan_f8() {
        f->Edit1->setFocus();
        QTest::keyClick(f->Edit1, Qt::Key_F8);
    }

    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
    QString sel(int row, int col) const { return f->s1->model()->index(row, col).data().toString(); }
    // A click on the row's QTY cell, the quantity typed and Enter.
    void qty(int row, const QString &text) {
        kasir_kembali();
        const QRect r = f->s1->visualRect(f->s1->model()->index(row, k_qty));
        click_as_seen(f->s1->viewport(), QPoint(r.left() + 3, r.center().y()));
        ASSERT_EQ(f->kolom_sekarang(), k_qty);
        QTest::keyClicks(f->Edit1, text);
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        ASSERT_EQ(sel(row, k_qty), text);
    }

    void ketik(const QString &text) { QTest::keyClicks(f->Edit1, text); }
    void tekan(int key) { QTest::keyClick(f->focusWidget() ? f->focusWidget() : f->Edit1, Qt::Key(key)); }
    void scan(const QString &code) {
        ketik(code);
        QTest::keyClick(f->Edit1, Qt::Key_Return);
    }

    // Answers the next message of the form's panel once it is shown, and records it.
    // The check never waits itself, so requests running meanwhile can finish.
    void jawab(bool yes) {
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [this, t, yes] {
            if (!f || !f->VDialog1->shown()) return;
            ClickPanel *p = f->VDialog1->current_panel();
            QPushButton *b = p->findChild<QPushButton *>(yes ? "tombol_ya" : "tombol_tidak");
            if (!b->isVisible() || !b->isEnabled()) return;
            t->stop();
            t->deleteLater();
            pesan << p->findChild<QPlainTextEdit *>("isi_pesan")->toPlainText();
            QTest::mouseClick(b, Qt::LeftButton);
        });
        t->start();
    }

    // Answers the next modal picker with a key (Enter picks the current row, Esc
    // picks nothing) once it is shown; what it listed is kept.
    void jawab_picker(int key) {
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [this, t, key] {
            auto *picker = qobject_cast<TViewPicker *>(QApplication::activeModalWidget());
            if (!picker || !picker->isVisible()) return;
            t->stop();
            t->deleteLater();
            picker_rows = picker->MemDataset1->row_count();
            QWidget *target = picker->focusWidget() ? picker->focusWidget() : static_cast<QWidget *>(picker->DBGrid1);
            QTest::keyClick(target, Qt::Key(key));
        });
        t->start();
    }

    int picker_rows = -1;
    QString operator_name = "MASTER";
    TempHome home;
    std::unique_ptr<Tf_utama> w;
    QPointer<Tf_tambah_penjualan> f;
    QStringList pesan;
};
