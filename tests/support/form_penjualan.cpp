#include "support/form_penjualan.h"

#include "data/run_request.h"
#include "pos/u_tambah_penjualan.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

bool form_penjualan_siap() {
    Tf_tambah_penjualan *f = f_tambah_penjualan;
    return f && f->isVisible() && !f->ekode->text().isEmpty() && f->isEnabled() &&
           QApplication::activeWindow() == f && !request_pending();
}

bool di_form_penjualan(const std::function<void()> &buka, const std::function<void(Tf_tambah_penjualan *)> &kerja) {
    bool ran = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (!form_penjualan_siap()) return;
        driver.stop();
        kerja(f_tambah_penjualan);
        ran = true;
    });
    driver.start();
    buka();
    return ran;
}
