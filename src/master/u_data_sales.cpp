#include "master/u_data_sales.h"

#include "app/page_grid.h"
#include "base/memtable.h"
#include "base/sql_quote.h"
#include "data/data_binding.h"
#include "data/form_helpers.h"
#include "data/run_request.h"
#include "data/simpan_dokumen.h"
#include "data/u_dm.h"
#include "master/input_form.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString file_sales() { return QDir::current().filePath("In/sales"); }

}  // namespace

Tf_data_sales::Tf_data_sales(QWidget *parent) : QDialog(parent) {
    setObjectName("f_data_sales");
    setWindowTitle("Data Sales");
    setModal(true);
    resize(1056, 466);
    MemTable *t = tsales();
    if (!t->is_open()) {
        t->set_file_name(file_sales());
        if (!t->open()) {
            siap = false;
            if (RequestScreen *s = request_screen()) s->tampilkanpesan(t->last_error(), 1);
        }
    }
    DataSource *ds = dm->source("dssales");

    GroupBox1 = new QGroupBox("Daftar Sales", this);
    forminput = new QWidget(GroupBox1);
    forminput->setObjectName("forminput");
    auto *inputs = new QHBoxLayout(forminput);
    inputs->setContentsMargins(0, 0, 0, 0);
    const struct {
        QLineEdit **edit;
        const char *name, *field, *hint;
    } fields[] = {{&DBEdit1, "DBEdit1", "kode", "Kode Sales"},
                  {&DBEdit4, "DBEdit4", "nama", "Nama Sales"},
                  {&DBEdit5, "DBEdit5", "alamat", "Alamat"},
                  {&DBEdit2, "DBEdit2", "telp", "No. Telepon"}};
    for (const auto &f : fields) {
        auto *e = new QLineEdit(forminput);
        e->setObjectName(f.name);
        e->setPlaceholderText(f.hint);
        bind_edit(e, ds, f.field);
        e->installEventFilter(this);
        inputs->addWidget(e);
        *f.edit = e;
    }
    DBGrid1 = new PageGrid(GroupBox1);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->set_datasource(ds);
    DBGrid1->add_column("kode", "Kode Sales");
    DBGrid1->add_column("nama", "Nama Sales");
    DBGrid1->add_column("alamat", "Alamat");
    DBGrid1->add_column("telp", "No. Telepon");
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->installEventFilter(this);
    // The grid's cursor is the table's current row, so Edit edits the row chosen. A new
    // row nobody typed into gives way to the row chosen; one typed into keeps the
    // cursor until it is saved or dropped.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        MemTable *t = tsales();
        if (!i.isValid() || t->current_row() == i.row()) return;
        if (t->state() == TableState::Browse || !t->modified()) t->set_current_row(i.row());
        else QTimer::singleShot(0, this, &Tf_data_sales::ikuti_baris);
    });
    connect(t, &MemTable::current_changed, this, &Tf_data_sales::ikuti_baris);
    auto *group = new QVBoxLayout(GroupBox1);
    group->addWidget(forminput);
    group->addWidget(DBGrid1);

    panelinput = new QWidget(this);
    panelinput->setObjectName("panelinput");
    auto *buttons = new QHBoxLayout(panelinput);
    const struct {
        QPushButton **button;
        const char *name, *text;
        void (Tf_data_sales::*click)();
    } actions[] = {{&Button1, "Button1", "Tambah", &Tf_data_sales::Button1Click},
                   {&Button2, "Button2", "Edit", &Tf_data_sales::Button2Click},
                   {&Button5, "Button5", "Batal", &Tf_data_sales::Button5Click},
                   {&Button3, "Button3", "Simpan", &Tf_data_sales::Button3Click},
                   {&Button4, "Button4", "Keluar", nullptr}};
    for (const auto &a : actions) {
        auto *b = new QPushButton(a.text, panelinput);
        b->setObjectName(a.name);
        b->setAutoDefault(false);
        b->installEventFilter(this);
        if (a.click) connect(b, &QPushButton::clicked, this, a.click);
        else connect(b, &QPushButton::clicked, this, &QDialog::close);
        buttons->addWidget(b);
        *a.button = b;
    }
    auto *v = new QVBoxLayout(this);
    v->addWidget(GroupBox1);
    v->addWidget(panelinput);
}

MemTable *Tf_data_sales::tsales() const { return dm->table("tsales"); }

void Tf_data_sales::ikuti_baris() {
    const int r = tsales()->current_row();
    if (r >= 0 && DBGrid1->currentIndex().row() != r) DBGrid1->setCurrentIndex(DBGrid1->model()->index(r, 0));
}

void Tf_data_sales::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    if (shown_) return;
    shown_ = true;
    // A fresh list holds fresh rows: no earlier try is theirs.
    dm->tanda_simpan("tsales").lupakan();
    const bool edit = tsales()->state() == TableState::Edit;
    setWindowTitle(edit ? "Edit Data Sales" : "Input Data Sales");
    DBEdit1->setEnabled(!edit);
    forminput->show();
    panelinput->show();
    ikuti_baris();
    DBEdit1->setFocus();
}

void Tf_data_sales::Button1Click() {
    MemTable *t = tsales();
    // A row typed into is saved first, with the checks of Simpan; an untouched one is dropped.
    if (t->modified() && !simpan_baris()) return;
    t->insert_row();
    DBEdit1->setEnabled(true);
    DBEdit1->setFocus();
}

void Tf_data_sales::Button2Click() {
    MemTable *t = tsales();
    // The new row the list opened with is not the row to edit: the one under it is.
    if (t->state() == TableState::Insert && !t->modified()) t->cancel();
    if (t->state() == TableState::Browse && t->edit()) DBEdit1->setEnabled(false);
    DBEdit4->setFocus();
}

void Tf_data_sales::Button5Click() {
    tsales()->cancel();
    DBEdit1->setEnabled(true);
}

bool Tf_data_sales::simpan_baris() {
    MemTable *t = tsales();
    if (t->state() == TableState::Browse) return true;
    // The code is the row's key: a row without one is no salesperson.
    if (t->field_text("kode").trimmed().isEmpty()) {
        if (RequestScreen *s = request_screen()) s->tampilkanpesan(pesan_harus_diisi("Kode Sales"), 1);
        DBEdit1->setFocus();
        return false;
    }
    // A new code must not replace a salesperson already stored under it; a try whose
    // answer was lost is settled by its mark, as the code it may have stored is its own.
    const QString sudah_ada = QStringLiteral("Maaf, kode sales sudah ada\rSilahkan ganti dengan kode lain");
    if (t->state() == TableState::Insert && !dm->tanda_simpan("tsales").terbuka() &&
        !kunci_belum_ada("select kode from sales where kode=" + sql_value(t->field_text("kode")), sudah_ada))
        return false;
    if (t->state() == TableState::Insert) dm->kata_kode_terpakai = sudah_ada;
    t->set_file_name(file_sales());
    if (!t->post()) return false;
    // The list as stored is the one the customer editor offers from now on.
    catat_lookup_file("sales", file_sales());
    return true;
}

void Tf_data_sales::Button3Click() {
    if (tsales()->state() == TableState::Browse || !simpan_baris()) return;
    tsales()->insert_row();
    DBEdit1->setEnabled(true);
    DBEdit1->setFocus();
}

void Tf_data_sales::closeEvent(QCloseEvent *e) {
    MemTable *t = tsales();
    // A save whose answer was lost is settled before the list goes: stored, it is listed;
    // not known yet, the list stays to be saved again.
    if (t->state() != TableState::Browse &&
        !boleh_tutup_form(dm->tanda_simpan("tsales"), this, [t] { t->post(); }, [](const QString &kata) {
            if (RequestScreen *s = request_screen()) s->tampilkanpesan(kata, 1);
        })) {
        e->ignore();
        return;
    }
    dm->tanda_simpan("tsales").lupakan();
    // A row not saved is not offered by the customer editor as if it were stored.
    if (t->state() != TableState::Browse) t->cancel();
    QDialog::closeEvent(e);
}

void Tf_data_sales::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool Tf_data_sales::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
    if (watched == DBGrid1) {
        Button1->setFocus();
        Button1Click();
        return true;
    }
    QLineEdit *const order[] = {DBEdit1, DBEdit4, DBEdit5, DBEdit2};
    for (int i = 0; i < 3; ++i)
        if (watched == order[i]) {
            order[i + 1]->setFocus();
            return true;
        }
    if (watched == DBEdit2) {
        Button3Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
