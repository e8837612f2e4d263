/*
 * Shows suppliers in a grid of three columns and, when ambil_baris is called for a row, copies
 * that row's fields into the pilih_ members for the opener to read.
 */
#include "master/u_viewSU.h"

#include "app/page_grid.h"
#include "base/bgr_color.h"

#include <QVBoxLayout>

Tf_viewSU::Tf_viewSU(QWidget *parent) : TViewPicker(parent) {
    setObjectName("f_viewSU");
    setWindowTitle("View Supplier");
    resize(640, 400);
    DBGrid1->add_column("nama", "NAMA ");
    DBGrid1->add_column("kode", "KODE");
    DBGrid1->add_column("alamat", "ALAMAT");
    warna_baris(bgr_color(0xDADADA), Qt::black, false, bgr_color(0xFFFFFF), Qt::black);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
}

void Tf_viewSU::ambil_baris(int row) {
    pilih_kode = teks(row, "kode");
    pilih_nama = teks(row, "nama");
    pilih_alamat = teks(row, "alamat");
    // The price group is not a grid column, but it is handed back all the same.
    pilih_kdgrouphrg = teks(row, "kdgrouphrg");
}
