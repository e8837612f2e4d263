// Drives what a save opens as the cashier does: types the amount received into the
// tender dialog and presses Enter, answers a message box with Yes, confirms the
// down-payment dialog with Enter (after typing the down payment when given) and answers the sales form's own messages. Every
// text shown is kept. Polls from a timer so dialogs that open late are met.
#pragma once

#include "app/click_panel.h"
#include "app/vdialog.h"
#include "data/run_request.h"
#include "pos/u_pengembalian_uang.h"
#include "pos/u_tambah_penjualan.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class KasirDriver {
public:
    QString bayar;            // typed into the tender dialog; empty: Esc leaves it
    QString dp;               // typed over the down payment offered; empty: taken as offered
    std::function<void(Tf_pengembalian_uang *)> tender;  // works the tender instead, when set
    QStringList pesan;        // the form's messages and message boxes, in order
    int tender_dibuka = 0;
    int dp_dibuka = 0;
    QString total_tender;     // the tender's amount due as shown
    QString sisa_dp;          // the down payment dialog's SISA as confirmed
    QStringList biarkan;      // the form's messages kept but left for the test to answer

    explicit KasirDriver(QPointer<Tf_tambah_penjualan> *form) : form_(form) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    // F8 in the entry field, the sale stored and the next code shown, then Esc leaves
    // the form; kode is the code the sale was rung up under.
    void simpan_lalu_keluar(const QString &kode) {
        QPointer<Tf_tambah_penjualan> &f = *form_;
        QTest::keyClick(f->Edit1, Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return f && f->simpan_berhasil && f->ekode->text() != kode && !request_pending(); }, 60000))
            << pesan.join(" / ").toStdString();
        if (!f) return;
        f->Edit1->setFocus();
        QTest::keyClick(f->Edit1, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.isNull() || !f->isVisible(); }, 60000))
            << pesan.join(" / ").toStdString();
    }

private:
    void poll() {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible()) {
            pesan << box->text();
            box->done(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
        } else if (auto *dp = qobject_cast<Tf_pembayaran_dp *>(modal); dp && dp->isVisible() && dp != dp_) {
            dp_ = dp;
            ++dp_dibuka;
            later([this, dp = QPointer<Tf_pembayaran_dp>(dp), ketik = this->dp] {
                if (!dp) return;
                if (!ketik.isEmpty()) {
                    dp->Edit2->selectAll();
                    QTest::keyClicks(dp->Edit2, ketik);
                }
                sisa_dp = dp->Edit3->text();
                QTest::keyClick(dp->Edit2, Qt::Key_Return);
            });
        } else if (auto *t = qobject_cast<Tf_pengembalian_uang *>(modal); t && t->isVisible() && t != tender_) {
            tender_ = t;
            ++tender_dibuka;
            total_tender = t->lllltotal->text();
            const QString b = bayar;
            later([t = QPointer<Tf_pengembalian_uang>(t), b, kerja = tender] {
                if (!t) return;
                if (kerja) {
                    kerja(t);
                } else if (b.isEmpty()) {
                    QTest::keyClick(t->lbayar, Qt::Key_Escape);
                } else {
                    QTest::keyClicks(t->lbayar, b);
                    QTest::keyClick(t->lbayar, Qt::Key_Return);
                }
            });
        } else if (Tf_tambah_penjualan *f = *form_; f && f->VDialog1->shown()) {
            ClickPanel *p = f->VDialog1->current_panel();
            auto *ya = p->findChild<QPushButton *>("tombol_ya");
            const QString teks = p->findChild<QPlainTextEdit *>("isi_pesan")->toPlainText();
            if (biarkan.contains(teks)) {
                if (!dibiarkan_) pesan << teks;
                dibiarkan_ = true;
            } else if (ya && ya->isVisible() && ya->isEnabled() && !klik_menunggu_) {
                klik_menunggu_ = true;
                pesan << teks;
                later([this, ya = QPointer<QPushButton>(ya)] {
                    klik_menunggu_ = false;
                    if (ya) QTest::mouseClick(ya, Qt::LeftButton);
                });
            }
        } else {
            dibiarkan_ = false;
        }
    }

    // What may open a further dialog runs from its own timer: the poll's timer is not
    // fired again while its own handler waits in a dialog.
    static void later(std::function<void()> act) { QTimer::singleShot(0, std::move(act)); }

    QPointer<Tf_tambah_penjualan> *form_;
    QTimer timer_;
    bool klik_menunggu_ = false;
    bool dibiarkan_ = false;  // a message left to the test is on the form
    QPointer<QWidget> tender_, dp_;
};
