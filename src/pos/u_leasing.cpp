/*
 * Lists the customers whose rayon marks them as leasing companies and lets the user pick one or
 * add another. The flag edit_ splits the dialog into two modes: browsing, where a row can be
 * picked, and editing, where one new last row is filled in and then saved or dropped. atur_edit
 * switches the buttons and the grid together, so both modes are changed through it. After a pick
 * the opener reads dipilih, kode() and nama().
 */
#include "pos/u_leasing.h"

#include "base/sql_quote.h"
#include "data/kotak_pesan.h"
#include "data/run_request.h"

#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// This order is also assumed by the select in muat, by sel(0) and sel(1) for code and name, and by
// index 5 for rayon in Button2Click. Change them together.
const QStringList kolom = {"kode", "nama", "alamat", "telp", "kota", "rayon"};
const QString rayon_leasing = "l_e_a";

}  // namespace

Tf_leasing::Tf_leasing(QWidget *parent) : QDialog(parent) {
    setObjectName("f_leasing");
    setWindowTitle("Data Leasing");
    resize(700, 420);
    DBGrid1 = new QTableWidget(0, int(kolom.size()), this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(kolom);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->installEventFilter(this);
    Button1 = new QPushButton("Tambah", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Simpan", this);
    Button2->setObjectName("Button2");
    Button3 = new QPushButton("PILIH", this);
    Button3->setObjectName("Button3");
    // Without this a QDialog may press one of these buttons when Enter is typed, which here should
    // pick a row or serve the cell being edited.
    for (QPushButton *b : {Button1, Button2, Button3}) b->setAutoDefault(false);
    auto *tombol = new QHBoxLayout;
    tombol->addWidget(Button1);
    tombol->addWidget(Button2);
    tombol->addStretch();
    tombol->addWidget(Button3);
    auto *root = new QVBoxLayout(this);
    root->addWidget(DBGrid1);
    root->addLayout(tombol);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { pilih(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!edit_) pilih();
    });
    // The mode is set first so that the buttons and the grid's selection match browsing once the
    // rows arrive.
    atur_edit(false);
    muat();
}

void Tf_leasing::muat() {
    // Cleared before the query, so a failed load leaves an empty list and not the old rows.
    DBGrid1->setRowCount(0);
    const auto t = query_to_dataset("select kode,nama,alamat,telp,kota,rayon from pelanggan where rayon=" +
                                        sql_value(rayon_leasing) + " order by kode",
                                    "pelanggan");
    if (!t) return;
    for (const auto &row : t->rows) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        // A null or absent value becomes an empty cell, so each loaded cell has an item.
        for (int c = 0; c < DBGrid1->columnCount(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(size_t(c) < row.size() ? row[size_t(c)].value_or("") : ""));
    }
    // A current row from the start lets Enter or PILIH work without a click first.
    if (DBGrid1->rowCount() > 0) DBGrid1->setCurrentCell(0, 0);
}

void Tf_leasing::atur_edit(bool edit) {
    edit_ = edit;
    Button1->setText(edit ? "Batal" : "Tambah");
    Button2->setEnabled(edit);
    Button3->setEnabled(!edit);
    // Browsing selects whole rows, since a row is what gets picked; editing selects single cells.
    DBGrid1->setSelectionBehavior(edit ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(edit ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

void Tf_leasing::Button1Click() {
    if (edit_) {  // "Batal": the new row is dropped
        // The new row was inserted at the end, so the last row is the one to drop.
        DBGrid1->removeRow(DBGrid1->rowCount() - 1);
        atur_edit(false);
        return;
    }
    const int r = DBGrid1->rowCount();
    DBGrid1->insertRow(r);
    // insertRow creates no items, and the next step writes into one, so they are made here.
    for (int c = 0; c < DBGrid1->columnCount(); ++c) DBGrid1->setItem(r, c, new QTableWidgetItem);
    DBGrid1->item(r, int(kolom.indexOf("rayon")))->setText(rayon_leasing);
    atur_edit(true);
    DBGrid1->setFocus();
    DBGrid1->setCurrentCell(r, 0);
}

// Stores the last row, the one Button1Click added. The code is required; the other cells may be
// empty.
void Tf_leasing::Button2Click() {
    if (!edit_) return;
    const int r = DBGrid1->rowCount() - 1;
    auto teks = [this, r](int c) { return DBGrid1->item(r, c) ? DBGrid1->item(r, c)->text().trimmed() : QString(); };
    if (teks(0).isEmpty()) {
        kotak_pesan(this, JenisKotak::Peringatan, windowTitle(), "Kode leasing belum diisi");
        DBGrid1->setCurrentCell(r, 0);
        return;
    }
    QStringList nilai;
    // Column 5 takes the constant whatever its cell now says; with another rayon the new company
    // would be missing from muat's list.
    for (int c = 0; c < DBGrid1->columnCount(); ++c) nilai << sql_value(c == 5 ? rayon_leasing : teks(c));
    if (!run_command("insert into pelanggan (" + kolom.join(',') + ") values (" + nilai.join(',') + ")")) {
        // Edit mode stays on after a failure, with the typed values still in the row for another
        // try or for "Batal".
        kotak_pesan(this, JenisKotak::Peringatan, windowTitle(), "Input Data Gagal");
        return;
    }
    atur_edit(false);
    // The saved row becomes the current one, so PILIH takes it straight away. It stays at the end
    // until muat next loads the list in code order.
    DBGrid1->setCurrentCell(r, 0);
}

// Gives an empty string when no row is current or the cell has no item.
QString Tf_leasing::sel(int col) const {
    const int r = DBGrid1->currentRow();
    return r >= 0 && DBGrid1->item(r, col) ? DBGrid1->item(r, col)->text() : QString();
}

QString Tf_leasing::kode() const { return sel(0); }
QString Tf_leasing::nama() const { return sel(1); }

void Tf_leasing::pilih() {
    // A row still being entered is not stored yet and cannot be picked.
    if (edit_ || DBGrid1->currentRow() < 0) return;
    dipilih = true;
    close();
}

bool Tf_leasing::eventFilter(QObject *o, QEvent *e) {
    // In edit mode Enter is left to the table, so that it does not pick a row while cells are
    // being filled in.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress && !edit_) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pilih();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
