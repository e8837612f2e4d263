/*
 * Lists the expense groups held in a result file and deletes the chosen one after a question. The
 * first show loads the file into the data module's shared table tbiaya and makes that table the
 * grid's model. From then on the grid's selection moves the table's current row, and the delete
 * works on that row, without asking the grid.
 */
#include "backoffice/u_data_biaya.h"

#include "base/memtable.h"
#include "data/kotak_pesan.h"
#include "data/u_dm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

Tf_data_biaya::Tf_data_biaya(const QString &file, QWidget *parent) : QDialog(parent), file_(file) {
    setObjectName("f_data_biaya");
    setWindowTitle("Biaya");
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    Button1 = new QPushButton("Hapus", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Keluar", this);
    Button2->setObjectName("Button2");
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { close(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *v = new QVBoxLayout(this);
    v->addWidget(DBGrid1);
    v->addLayout(buttons);
    resize(380, 320);
}

void Tf_data_biaya::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // A dialog is shown again after being hidden, and a second pass would reload the table and
    // connect again. Without a data module the flag stays false, so a later show can still load.
    if (shown_once_ || !dm) return;
    shown_once_ = true;
    MemTable *t = dm->table("tbiaya");
    t->close();
    t->set_file_name(file_);
    t->open();
    DBGrid1->setModel(t);
    const int kode = t->field_index("kode"), nama = t->field_index("nama");
    for (int c = 0; c < t->field_count(); ++c) DBGrid1->setColumnHidden(c, c != kode && c != nama);
    if (kode >= 0) DBGrid1->setColumnWidth(kode, 100);
    if (nama >= 0) DBGrid1->setColumnWidth(nama, 245);
    // The selection model belongs to the model just set, so this comes after setModel; it comes
    // before selectRow so that selecting the first row also reaches the table.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [t](const QModelIndex &i) { t->set_current_row(i.row()); });
    if (t->row_count() > 0) DBGrid1->selectRow(0);
}

void Tf_data_biaya::Button1Click() {
    MemTable *t = dm ? dm->table("tbiaya") : nullptr;
    if (!t || t->row_count() == 0 || t->current_row() < 0) return;
    if (!kotak_pesan(this, JenisKotak::Tanya, "Confirmation", "Hapus data pengeluaran??")) return;
    // A refused delete has been reported by the data module and keeps the row.
    t->delete_row();
}
