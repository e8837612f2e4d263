/*
 * Offers two fixed rows, TOKO and GUDANG, in the grid inherited from the picker, refilled at each
 * showing. A chosen row reaches ambil_baris, which turns its code into the lower-case result;
 * reject clears that result.
 */
#include "pos/u_dialog_lokasi_stok.h"

#include "app/page_grid.h"
#include "base/bgr_color.h"

#include <QPushButton>
#include <QVBoxLayout>

Tf_dialog_lokasi_stok::Tf_dialog_lokasi_stok(QWidget *parent) : TViewPicker(parent) {
    setObjectName("f_dialog_lokasi_stok");
    setWindowTitle("LOKASI STOK");
    resize(280, 200);
    DBGrid1->setObjectName("DBGrid2");
    DBGrid1->add_column("kode", "LOKASI");
    DBGrid1->set_column_width(0, 240);
    QFont f = DBGrid1->font();
    f.setPointSize(f.pointSize() + 6);
    DBGrid1->setFont(f);
    warna_baris(bgr_color(0xFFCA95), Qt::black, false, Qt::white, Qt::black);
    Button1 = new QPushButton("Button1", this);
    Button1->setObjectName("Button1");
    Button1->setAutoDefault(false);
    // Closes without changing the choice.
    connect(Button1, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addWidget(Button1);
}

// The rows are set before the base class handles the showing, so it finds a filled grid.
void Tf_dialog_lokasi_stok::showEvent(QShowEvent *e) {
    MemTableData d;
    d.fields.push_back({"kode", MemFieldType::Text, 15});
    d.rows.push_back({QString("TOKO")});
    d.rows.push_back({QString("GUDANG")});
    isi_daftar(d);
    TViewPicker::showEvent(e);
}

// Choosing the row "TOKO" gives "toko" in both pilih_lokasi and pilih_kode.
void Tf_dialog_lokasi_stok::ambil_baris(int row) {
    pilih_lokasi = teks(row, "kode").toLower();
    pilih_kode = pilih_lokasi;
}

// Button1 calls QDialog::reject by name and so does not pass through here.
void Tf_dialog_lokasi_stok::reject() {
    pilih_lokasi.clear();
    TViewPicker::reject();
}
