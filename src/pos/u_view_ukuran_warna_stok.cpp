/*
 * Shows the stock rows of one item and returns the size, colour and price of the row picked. The
 * opener sets kode_barang_stok before the first show, when showEvent runs the only query. OK goes
 * through pilih(), ambil_baris fills the results from the row, and CANCEL goes through reject,
 * which empties size and colour.
 */
#include "pos/u_view_ukuran_warna_stok.h"

#include "app/page_grid.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/dm_functions.h"
#include "data/run_request.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tf_view_ukuran_warna_stok::Tf_view_ukuran_warna_stok(QWidget *parent) : TViewPicker(parent) {
    setObjectName("f_view_ukuran_warna_stok");
    setWindowTitle("Pilih Warna dan Ukuran ");
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    resize(640, 380);
    auto *judul = new QLabel("PILIH WARNA", this);
    judul->setObjectName("Panel1");
    judul->setAlignment(Qt::AlignCenter);
    judul->setStyleSheet("background:#2b5797;color:white;font-weight:bold;padding:4px");
    for (const char *f : {"kode_barang", "ukuran", "warna", "toko", "gudang", "harga"}) DBGrid1->add_column(f, f);
    bcancel = new QPushButton("CANCEL", this);
    bcancel->setObjectName("bcancel");
    bok = new QPushButton("OK", this);
    bok->setObjectName("bok");
    // Buttons in a QDialog are auto-default, so an Enter that the list leaves unused would
    // otherwise click one of them.
    for (QPushButton *b : {bcancel, bok}) b->setAutoDefault(false);
    connect(bok, &QPushButton::clicked, this, [this] { pilih(); });
    connect(bcancel, &QPushButton::clicked, this, [this] { reject(); });
    auto *tombol = new QHBoxLayout;
    tombol->addStretch();
    tombol->addWidget(bcancel);
    tombol->addWidget(bok);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(judul);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(tombol);
}

void Tf_view_ukuran_warna_stok::showEvent(QShowEvent *e) {
    if (!shown_) {
        shown_ = true;
        run_query("select * from stok_per_ukuran_warna where kode_barang=" + sql_value(kode_barang_stok) +
                      " order by warna,ukuran",
                  "stok_per_ukuran_warna");
        if (strip_thousand_separators(report_result_first()).toLongLong() > 0) muat_hasil("stok_per_ukuran_warna");
        // The format is set after loading, since the field is looked up in the loaded rows; a
        // negative index means there is no such field.
        const int h = MemDataset1->field_index("harga");
        if (h >= 0) MemDataset1->set_display_format(h, "###,###,###.##");
    }
    TViewPicker::showEvent(e);
}

void Tf_view_ukuran_warna_stok::ambil_baris(int row) {
    pilih_ukuran = teks(row, "ukuran");
    pilih_warna = teks(row, "warna");
    // The line takes the price of the chosen size and colour.
    pilih_harga = Money::parse_or_zero(teks(row, "harga"));
    // Size "XL" and colour "MERAH" give "XL-MERAH". The two parts are also kept apart in their own
    // fields, so nobody has to split this text.
    pilih_kode = pilih_ukuran + "-" + pilih_warna;
}

void Tf_view_ukuran_warna_stok::reject() {
    // The price is not reset here, so it counts only together with a chosen size or colour.
    pilih_ukuran.clear();
    pilih_warna.clear();
    TViewPicker::reject();
}

bool Tf_view_ukuran_warna_stok::eventFilter(QObject *watched, QEvent *event) {
    // Enter on an empty list closes it with nothing chosen.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && MemDataset1->row_count() == 0) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With no rows there is nothing for ambil_baris to read, so the key ends here and is
            // not passed to the base class.
            reject();
            return true;
        }
    }
    return TViewPicker::eventFilter(watched, event);
}
