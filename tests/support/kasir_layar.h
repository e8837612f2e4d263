// The till worked from the logged-in main window as a cashier works it: its list opened
// from the side menu and Tambah, the cash account typed, Esc to leave; and what the
// till shows read back: the names on its lines, the word under its total, the note
// under a field.
#pragma once

#include "app/catatan_isian.h"
#include "pos/penjualan_model.h"
#include "pos/u_tambah_penjualan.h"
#include "support/date_typing.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"
#include "support/platform_keys.h"
#include "support/pointer_click.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <functional>

// The note a window shows under a field; empty while none is in view.
inline QString catatan(QWidget *w) {
    auto *c = w->window()->findChild<QLabel *>(kNamaCatatanIsian, Qt::FindDirectChildrenOnly);
    return c && c->isVisible() ? c->text() : QString();
}

class KasirLayar : public LoggedInWindow {
protected:
    // One value of a query; <null> for none.
    static QString satu(const QString &sql) { return db().scalar(sql).value_or("<null>"); }
    // The page of the side menu's entry, once it is shown.
    QWidget *buka(const QString &id) {
        click_menu(id);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000)) << id.toStdString();
        return page(id);
    }
    // The till opened with Tambah from its list; kerja works it from inside its wait.
    void buka_kasir(const std::function<void(Tf_tambah_penjualan *)> &kerja) {
        ASSERT_NE(buka("f_transaksi_penjualan_toko"), nullptr);
        EXPECT_TRUE(di_form_penjualan([&] { click(control<QWidget>("btambah_", "f_transaksi_penjualan_toko")); },
                                      kerja));
    }
    // A click in the item input and Esc: the till closes (what it asks on the way is
    // the caller's to answer).
    static void tinggalkan_kasir(Tf_tambah_penjualan *f) {
        QPointer<Tf_tambah_penjualan> form = f;
        click_to_focus(f->Edit1, f->Edit1->rect().center());
        press_as_person(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull() || !form->isVisible(); }, 60000))
            << "the till stayed open";
    }
    // Codes scanned while something was over the till wait under its total ("Kode ...
    // menunggu") and go to the sale once it is gone, in their own time: a code the shop
    // does not know opens the item list, which the cashier leaves with Esc. Returns once
    // none waits and no list is up.
    static void kode_menunggu_selesai(Tf_tambah_penjualan *f) {
        QPointer<Tf_tambah_penjualan> form = f;
        for (int i = 0; i < 20 && form; ++i) {
            const bool tenang = QTest::qWaitFor(
                [&] {
                    return !form || (!request_pending() && ketukan_tertahan() == 0 &&
                                     (form->panel_pilih_barang || !tanda(form).endsWith("menunggu")));
                },
                60000);
            if (!tenang) ADD_FAILURE() << "codes still wait: " << tanda(form).toStdString();
            if (!tenang || !form || !form->panel_pilih_barang) return;
            keyboard_window(form);
            press_as_person(Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form || !form->panel_pilih_barang; }, 60000))
                << "Esc left the item list up";
        }
    }
    // The till empties its cash account with each sale stored: the cashier types KP
    // into it, and clicks the item input.
    static void kas_kp(Tf_tambah_penjualan *f) {
        keyboard_window(f);
        type_into(f->ekode_kas, "KP");
        click_to_focus(f->Edit1, f->Edit1->rect().center());
    }
    // The names on the sale's lines, in order.
    static QStringList barang(Tf_tambah_penjualan *f) {
        QStringList out;
        for (int r = 1; r < f->s1->model()->rowCount(); ++r) {
            const QString n = f->s1->model()->index(r, k_nama).data().toString();
            if (!n.isEmpty()) out << n;
        }
        return out;
    }
    // True once the sale's lines are named so, within 5 s.
    static bool ada(Tf_tambah_penjualan *f, const QStringList &nama) {
        return QTest::qWaitFor([&] { return barang(f) == nama; }, 60000);
    }
    // The word under the till's total on a scanned code held back; empty while none shows.
    static QString tanda(Tf_tambah_penjualan *f) {
        return f->lpindaian->isVisible() ? f->lpindaian->text() : QString();
    }
};
