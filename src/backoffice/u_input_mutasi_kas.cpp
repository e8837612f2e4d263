/*
 * Fills two account lists from one request for the cash account codes and ties the form's fields
 * to the row being edited. The constructor builds the layout around the code, date and button
 * widgets it gets from EditorDokumen, then copies the account codes into both boxes. FormShow
 * depends on that order: it looks up the row's accounts among the items already in the lists.
 */
#include "backoffice/u_input_mutasi_kas.h"

#include "base/memtable.h"
#include "base/sql_quote.h"
#include "data/data_binding.h"
#include "data/form_helpers.h"
#include "data/run_request.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tf_input_mutasi_kas::Tf_input_mutasi_kas(QWidget *parent) : EditorDokumen(parent, "SELECT KODE_MUTASIKAS_BARU") {
    setObjectName("f_input_mutasi_kas");
    setWindowTitle("Input mutasi kas");
    resize(560, 250);
    setStyleSheet("QDialog { background: white; }");
    auto *form = new QFormLayout;
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setObjectName("DBLookupComboBox2");
    // The money leaves one account and comes into the other.
    akun_kas_wajib(DBLookupComboBox1, "kredit");
    akun_kas_wajib(DBLookupComboBox2, "debet");
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName("DBEdit2");
    DBEdit3 = new QLineEdit(this);
    DBEdit3->setObjectName("DBEdit3");
    form->addRow("Kode", DBEdit1);
    form->addRow("Tanggal", DateEdit1);
    form->addRow("Kredit (Dari ...)", DBLookupComboBox1);
    form->addRow("Debet (Ke ...)", DBLookupComboBox2);
    form->addRow("Keterangan", DBEdit2);
    form->addRow("Jumlah", DBEdit3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bsimpan);
    buttons->addWidget(Button4);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);

    // Both lists offer the cash account codes; a failed request leaves them empty.
    // Under a result name without the placeholder row of an empty list.
    run_query_ctl("select kode from kas", kHasilDaftarKas, this);
    MemTable kas;
    // The table is only a reader for the result file. Column 0 is `kode`, the one column selected,
    // and its text is copied into both boxes, so the table can go when the constructor ends.
    kas.set_file_name(result_folder + kHasilDaftarKas);
    if (kas.open() && kas.row_count() > 0)
        for (int r = 0; r < kas.row_count(); ++r) {
            DBLookupComboBox1->addItem(kas.text(r, 0));
            DBLookupComboBox2->addItem(kas.text(r, 0));
        }
}

void Tf_input_mutasi_kas::FormShow() {
    MemTable *t = tabel();
    bind_edit(DBEdit2, sumber_data, "keterangan");
    bind_edit(DBEdit3, sumber_data, "rupiah");
    // The account lists write the chosen code into the row.
    const struct {
        QComboBox *box;
        const char *field;
    } akun[] = {{DBLookupComboBox1, "kredit"}, {DBLookupComboBox2, "debet"}};
    for (const auto &a : akun) {
        // A code that is not in the list gives index -1 and a blank box, and the row keeps its
        // code until another is chosen.
        a.box->setCurrentIndex(t ? a.box->findText(t->field_text(a.field)) : -1);
        const QString field = a.field;
        // `activated` comes only from a choice by the user, so setting the index above writes
        // nothing to the row. The box and field are captured by value because `akun` is gone once
        // FormShow returns.
        connect(a.box, &QComboBox::activated, this, [this, a, field] {
            if (MemTable *m = tabel()) m->set_field_value(field, a.box->currentText());
        });
    }
}

void buka_input_mutasi_kas(DataSource *sumber_data, QWidget *parent) {
    buka_editor_dokumen<Tf_input_mutasi_kas>(sumber_data, parent);
}
