#include "support/form_penjualan.h"

#include "data/run_request.h"
#include "app/vdialog.h"
#include "pos/u_tambah_penjualan.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

bool form_penjualan_siap() {
    Tf_tambah_penjualan *f = f_tambah_penjualan;
    return f && f->isVisible() && !f->ekode->text().isEmpty() && f->isEnabled() &&
           QApplication::activeWindow() == f && !request_pending();
}

namespace {

// The form's own wait ends only when the form goes: one that kerja left up (a failed
// check returned early, a key that never closed it) would keep the test waiting until
// it is killed. Whatever is still up over the form is put away, then the form, so the
// case ends with its failure told.
void tutup_tertinggal(QPointer<Tf_tambah_penjualan> f) {
    if (!f || !f->isVisible()) return;
    if (!::testing::Test::HasFailure() && QTest::qWaitFor([&] { return !f || !f->isVisible(); }, 60000)) return;
    if (!::testing::Test::HasFailure()) ADD_FAILURE() << "the sales form stayed open after the test's work";
    for (int i = 0; i < 20 && f; ++i) {
        QWidget *atas = QApplication::activePopupWidget();
        if (!atas) atas = QApplication::activeModalWidget();
        if (!atas || atas == f) break;
        atas->hide();
    }
    if (!f) return;
    f->VDialog1->press_shown(false);
    f->hide();
}

}  // namespace

bool di_form_penjualan(const std::function<void()> &buka, const std::function<void(Tf_tambah_penjualan *)> &kerja) {
    bool ran = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (!form_penjualan_siap()) return;
        driver.stop();
        QPointer<Tf_tambah_penjualan> f = f_tambah_penjualan;
        kerja(f);
        ran = true;
        tutup_tertinggal(f);
    });
    driver.start();
    buka();
    return ran;
}
