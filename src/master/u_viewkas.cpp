#include "master/u_viewkas.h"

#include "app/page_grid.h"
#include "base/number_format.h"
#include "data/dm_functions.h"
#include "data/form_helpers.h"
#include "data/run_request.h"

#include <QVBoxLayout>

Tf_viewkas::Tf_viewkas(QWidget *parent) : TViewPicker(parent) {
    setObjectName("f_viewkas");
    setWindowTitle("Silahkan Pilih Kas Yang Akan Digunakan");
    resize(520, 360);
    DBGrid1->add_column("kode", "KODE");
    DBGrid1->add_column("nama", "NAMA KAS");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
}

void Tf_viewkas::showEvent(QShowEvent *e) {
    TViewPicker::showEvent(e);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void Tf_viewkas::FormShow() {
    // Silent: a failed or empty request leaves the list as it is. Read under a result
    // name that gets no placeholder row: with no account there is nothing to pick.
    run_query("select kode,nama,saldo from kas order by kode", kHasilDaftarKas);
    if (strip_thousand_separators(report_result_first()).toLongLong() > 0) muat_hasil(kHasilDaftarKas);
    DBGrid1->setFocus();
}

void Tf_viewkas::ambil_baris(int row) { pilih_kode = teks(row, "kode"); }
