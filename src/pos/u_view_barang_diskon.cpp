/*
 * Offers the cashier the rows of temp_barang_diskon stored for one sale and hands back the one
 * picked. The opener sets kode_penjualan_diskon before the first show, because showEvent reads the
 * rows only then. ambil_baris copies the row's texts into the diskon_ fields, and reject empties
 * the item code.
 */
#include "pos/u_view_barang_diskon.h"

#include "app/page_grid.h"
#include "base/bgr_color.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/dm_functions.h"
#include "data/run_request.h"

#include <QHeaderView>
#include <QVBoxLayout>

Tf_view_barang_diskon::Tf_view_barang_diskon(QWidget *parent) : TViewPicker(parent) {
    setObjectName("f_view_barang_diskon");
    setWindowTitle("Ambil Barang Diskon");
    resize(752, 385);
    DBGrid1->add_column("kode_barang", "Kode Barang");
    DBGrid1->add_column("nama_barang", "Nama Barang");
    DBGrid1->add_column("qty", "QTY");
    DBGrid1->add_column("harga", "Harga");
    DBGrid1->add_column("diskon", "Diskon");
    DBGrid1->set_column_width(0, 106);
    DBGrid1->set_column_width(1, 285);
    DBGrid1->horizontalHeader()->setStyleSheet("QHeaderView::section{background:gray;color:white;font-weight:bold}");
    warna_baris(bgr_color(0xFFECD9), Qt::black, false, Qt::white, Qt::black);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
}

void Tf_view_barang_diskon::showEvent(QShowEvent *e) {
    if (!shown_) {
        shown_ = true;
        run_query("select * from temp_barang_diskon where kode=" + sql_value(kode_penjualan_diskon),
                  "temp_barang_diskon");
        // The first report value is the row count. Text that is no number becomes 0, and then
        // nothing is loaded.
        if (strip_thousand_separators(report_result_first()).toLongLong() > 0) muat_hasil("temp_barang_diskon");
    }
    TViewPicker::showEvent(e);
}

void Tf_view_barang_diskon::ambil_baris(int row) {
    diskon_kode_barang = teks(row, "kode_barang");
    diskon_nama_barang = teks(row, "nama_barang");
    diskon_qty = teks(row, "qty");
    diskon_harga = teks(row, "harga");
    diskon_diskon = teks(row, "diskon");
    // From here on come texts the grid has no column for; they are read from the row by field
    // name.
    diskon_satuan = teks(row, "satuan");
    diskon_jenis = teks(row, "jenis");
    diskon_hpp = teks(row, "hpp");
    diskon_kode_barang_sbr = teks(row, "kode_barang_sbr");
    pilih_kode = diskon_kode_barang;
}

void Tf_view_barang_diskon::reject() {
    // Only the code is emptied, so the other diskon_ fields may still hold an earlier row.
    diskon_kode_barang.clear();
    TViewPicker::reject();
}
