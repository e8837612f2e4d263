// The cashier's hands on a sales form opened from a list page: keys sent as the
// active window, an item scanned into the first empty row, a quantity typed over its
// cell, a customer typed and a member card read. Mixed into a window fixture.
#pragma once

#include "data/run_request.h"
#include "pos/kasir_driver.h"
#include "pos/penjualan_model.h"
#include "pos/u_tambah_penjualan.h"
#include "support/form_penjualan.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

template <class Window>
class TanganKasir : public Window {
public:
    // The form takes its keys as the active window, as at a till: after a picker closes no
    // window may be active, and a key that reached the main window would meet its shortcuts
    // (F3 is the page's Tambah).
    void key(int k) {
        if (QApplication::activeWindow() != f.data()) {
            f->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f.data(); }, 60000))
                << "the sales form never became the active window";
        }
        QTest::keyClick(f->Edit1, Qt::Key(k));
    }
    // The form left with Esc, if it is still there, and waited for until it has gone
    // (once the handler that runs this returns to the form's own wait); said: what the
    // cashier was told, for the failure's words.
    void tinggalkan(const QStringList &said) {
        // A form the cashier has left already is closed, not yet gone.
        if (!f || !f->isVisible()) return;
        f->Edit1->setFocus();
        key(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.isNull() || !f->isVisible(); }, 60000))
            << said.join(" / ").toStdString();
    }
    // Opens the form with buka and runs kerja with a driver of the cashier's boxes inside
    // it once it is ready (the window's own answerer keeps off them); the form is left with
    // Esc afterwards. What the form said while kerja ran.
    QStringList di_form_kasir(const std::function<void()> &buka, const std::function<void(KasirDriver &)> &kerja) {
        QStringList said;
        const bool ran = di_form_penjualan(
            [&] {
                this->answerer.stop();
                buka();
                this->answerer.start();
            },
            [&](Tf_tambah_penjualan *form) {
                f = form;
                KasirDriver kasir(&f);
                kerja(kasir);
                said = kasir.pesan;
                tinggalkan(kasir.pesan);
            });
        EXPECT_TRUE(ran);
        return said;
    }
    // Scans into the first empty row.
    void scan(const QString &text) {
        int r = 1;
        while (f->jual.baris[size_t(r)].ada_barang()) ++r;
        f->pilih_sel(r, 0);
        f->Edit1->setFocus();
        QTest::keyClicks(f->Edit1, text);
        key(Qt::Key_Return);
    }
    // The quantity of the row typed over its QTY cell, then Enter.
    void qty(int row, const QString &text) {
        f->pilih_sel(row, k_qty);
        f->Edit1->setFocus();
        f->Edit1->selectAll();
        QTest::keyClicks(f->Edit1, text);
        key(Qt::Key_Return);
    }
    void pelanggan(const QString &kode) {
        f->eno_member->setFocus();
        QTest::keyClicks(f->eno_member, kode);
        QTest::keyClick(f->eno_member, Qt::Key_Return);
    }
    void member(const QString &nomor) {
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, nomor] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!box) return;
            t->stop();
            t->deleteLater();
            box->setTextValue(nomor);
            box->accept();
        });
        t->start();
        f->Edit1->setFocus();
        key(Qt::Key_F3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->pembeli_member; }, 60000));
    }

    // The save and its receipt are done once the form shows the next code.
    bool selesai(const QString &kode) {
        return QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode && !request_pending(); },
                               60000);
    }
    // F8: whether the sale was stored; a message first (a refusal) ends the wait.
    bool simpan(KasirDriver &kasir) {
        const QString kode = f->ekode->text();
        f->simpan_berhasil = false;
        const qsizetype sebelum = kasir.pesan.size();
        f->Edit1->setFocus();
        key(Qt::Key_F8);
        return QTest::qWaitFor([&] { return f->simpan_berhasil || kasir.pesan.size() > sebelum; }, 60000) &&
               selesai(kode);
    }

    QPointer<Tf_tambah_penjualan> f;
};
