/*
 * Edits a supplier on one tab and collects the supplier's salespersons on another. The tabs write
 * to different tables: the first to the form's own row, the second to dm's tsalessupplier, whose
 * state decides through kondisikan_sales whether the name and phone boxes can be typed into.
 * simpansales and sesudah_post both store a pending salesperson through simpan_sales_tertunda, and
 * done drops one still pending when the form closes. Pressing Delete on the price group removes
 * that group after a question.
 */
#include "master/u_input_supplier.h"

#include "app/page_grid.h"
#include "base/memtable.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/data_binding.h"
#include "data/dm_functions.h"
#include "data/run_request.h"
#include "data/u_dm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

MemTable *tsalessupplier() { return dm->table("tsalessupplier"); }

}  // namespace

Tf_input_supplier::Tf_input_supplier(QWidget *parent) : TInputForm(parent, "Supplier", true) {
    setObjectName("f_input_supplier");
    resize(764, 533);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    susun(PageControl1);

    auto *tab1 = new QWidget(PageControl1);
    auto *f = new QFormLayout(tab1);
    DBEdit1 = tambah_edit(f, "DBEdit1", "Kode", "kode");
    DBEdit2 = tambah_edit(f, "DBEdit2", "Nama", "nama");
    DBEdit4 = tambah_edit(f, "DBEdit4", "Alamat", "alamat");
    DBEdit8 = tambah_edit(f, "DBEdit8", "Alamat 2", "alamat2");
    DBEdit9 = tambah_edit(f, "DBEdit9", "Kota", "kota");
    DBEdit5 = tambah_edit(f, "DBEdit5", "No. Telepon", "telp");
    DBEdit12 = tambah_edit(f, "DBEdit12", "FFax", "fax");
    DBEdit10 = tambah_edit(f, "DBEdit10", "Email", "email");
    DBEdit11 = tambah_edit(f, "DBEdit11", "No NPWP", "no_npwp");
    DBEdit3 = tambah_edit(f, "DBEdit3", "Saldo Hutang", "saldo_piutang");
    DBLookupComboBox6 = tambah_lookup(f, "DBLookupComboBox6", "Group Hrg Barang", "kdgrouphrg",
                                      dm->source("dsgroupsupplier"), "kode", "nama");
    SpeedButton6 = tombol_samping(f, DBLookupComboBox6, "SpeedButton6", "+");
    connect(SpeedButton6, &QPushButton::clicked, this, &Tf_input_supplier::SpeedButton6Click);
    PageControl1->addTab(tab1, "Supplier");

    auto *tab2 = new QWidget(PageControl1);
    auto *v = new QVBoxLayout(tab2);
    DataSource *sales = dm->source("dssalesupplier");
    DBGrid1 = new PageGrid(tab2);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->set_datasource(sales);
    DBGrid1->add_column("nama", "NAMA SUPPLIER");
    DBGrid1->add_column("telp", "TELP");
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->widen_to_titles();  // "NAMA SUPPLIER" reads whole over an empty list too
    v->addWidget(DBGrid1);
    auto *g = new QFormLayout;
    DBEdit6 = new QLineEdit(tab2);
    DBEdit6->setObjectName("DBEdit6");
    DBEdit7 = new QLineEdit(tab2);
    DBEdit7->setObjectName("DBEdit7");
    g->addRow("Nama ", DBEdit6);
    g->addRow("Telp", DBEdit7);
    v->addLayout(g);
    // These boxes follow the salesperson table, not the supplier row, so they are made and bound
    // by hand instead of through tambah_edit.
    bind_edit(DBEdit6, sales, "nama");
    bind_edit(DBEdit7, sales, "telp");
    Button1 = new QPushButton("Tambah", tab2);
    Button1->setObjectName("Button1");
    // Push buttons in a dialog are auto-default, and Enter in a text box could otherwise press
    // this one.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &Tf_input_supplier::simpansales);
    v->addWidget(Button1);
    PageControl1->addTab(tab2, "Sales");

    pakai_lookup(tsalessupplier(), "sales_supplier");
    pakai_lookup(dm->table("tgroupsupplier"), "grouphrgsupplier");
    connect(tsalessupplier(), &MemTable::state_changed, this, &Tf_input_supplier::kondisikan_sales);
    // The signal reports only later changes, so the boxes are set once for the state the table is
    // in now.
    kondisikan_sales();
}

void Tf_input_supplier::kondisikan_sales() {
    // Only a salesperson being added is typed into: stored rows carry no key to
    // write an edit back by.
    const bool adding = tsalessupplier()->state() == TableState::Insert;
    DBEdit6->setEnabled(adding);
    DBEdit7->setEnabled(adding);
}

void Tf_input_supplier::FormShow() {
    DBEdit1->setEnabled(!sedang_edit());
    DBEdit3->setEnabled(!sedang_edit());
    // Focus goes to the code for a new supplier and to the name when the code is locked; with the
    // Sales tab in front it is left alone.
    if (PageControl1->currentIndex() == 0) (DBEdit1->isEnabled() ? DBEdit1 : DBEdit2)->setFocus();
}

QList<TInputForm::CekDuplikat> Tf_input_supplier::cek_duplikat() {
    return {{"select kode from supplier where kode=" + sql_value(DBEdit1->text()),
             "Maaf, kode supplier sudah ada\rSilahkan ganti dengan kode lain"}};
}

bool Tf_input_supplier::simpan_sales_tertunda() {
    MemTable *t = tsalessupplier();
    if (t->state() == TableState::Browse) return true;
    // A name of blanks only counts as no name: the row is dropped and the call still reports
    // success, so the caller can go on.
    if (t->field_text("nama").trimmed().isEmpty()) {
        t->cancel();
        return true;
    }
    t->set_field_value("kode_supplier", DBEdit1->text());
    return t->post();
}

void Tf_input_supplier::simpansales() {
    MemTable *t = tsalessupplier();
    // The first press finds nothing pending and just opens a blank row; the next one posts that
    // row and opens another. After a failed post, or with a table that has no fields, no new row
    // is opened.
    if (!simpan_sales_tertunda() || t->field_count() == 0) return;
    t->insert_row();
    DBEdit6->setFocus();
}

void Tf_input_supplier::sesudah_post() { simpan_sales_tertunda(); }

void Tf_input_supplier::done(int r) {
    MemTable *t = tsalessupplier();
    // accept() and reject() both end here. The table belongs to dm, not to the form, so an
    // unfinished row would otherwise still be pending in it after the form is gone.
    if (t->state() != TableState::Browse) t->cancel();
    TInputForm::done(r);
}

void Tf_input_supplier::SpeedButton6Click() {
    tambah_nilai_lookup("Masukkkan Group baru supplier ", "grouphrgsupplier", true, dm->table("tgroupsupplier"),
                        "kdgrouphrg");
}

void Tf_input_supplier::hapus_group() {
    const QString text = DBLookupComboBox6->currentText();
    const QString kode = DBLookupComboBox6->currentData().toString();
    if (kode.isEmpty() || !tanya("Hapus group harga " + text + "??")) return;
    if (!run_command("delete from grouphrgsupplier where kode=" + sql_value(kode))) return;
    run_query("select * from grouphrgsupplier order by kode ASC", "grouphrgsupplier");
    MemTable *groups = dm->table("tgroupsupplier");
    // With groups left the list is reloaded from the fresh result; with none there is nothing to
    // load, so the rows are cleared and the table closed.
    if (strip_thousand_separators(report_result_first()).toLongLong() > 0) {
        muat_lookup_baru(groups, "grouphrgsupplier");
    } else {
        groups->clear_rows();
        groups->close();
        catat_lookup_file("grouphrgsupplier", QString());  // nor does the next editor
    }
}

bool Tf_input_supplier::eventFilter(QObject *watched, QEvent *event) {
    if (watched == DBLookupComboBox6 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        hapus_group();
        // Returning true keeps the Delete key from the combo box, also when the question was
        // answered no.
        return true;
    }
    return TInputForm::eventFilter(watched, event);
}
