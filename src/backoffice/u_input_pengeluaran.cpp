/*
 * Keeps the expense groups in `tbiaya`, which feeds the group box through `dsbiaya`, while the
 * cash account codes are copied straight into their own box. The constructor requests both lists
 * and loads them, and FormShow then binds the fields to the edited row. Adding a group stores it,
 * requests the group list again, reloads `tbiaya` and puts the new code into the row.
 */
#include "backoffice/u_input_pengeluaran.h"

#include "backoffice/u_data_biaya.h"
#include "base/memtable.h"
#include "base/sql_quote.h"
#include "data/data_binding.h"
#include "data/form_helpers.h"
#include "data/kotak_pesan.h"
#include "data/run_request.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

Tf_input_pengeluaran::Tf_input_pengeluaran(QWidget *parent) : EditorDokumen(parent, "SELECT KODE_PENGELUARAN_BARU") {
    setObjectName("f_input_pengeluaran");
    setWindowTitle("Pengeluaran");
    resize(560, 250);
    setStyleSheet("QDialog { background: white; }");
    auto *form = new QFormLayout;
    Button1 = new QPushButton("list", this);
    Button1->setObjectName("Button1");
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    SpeedButton6 = new QToolButton(this);
    SpeedButton6->setObjectName("SpeedButton6");
    SpeedButton6->setText("+");
    SpeedButton6->setAutoRaise(true);
    auto *biaya = new QHBoxLayout;
    biaya->addWidget(Button1);
    biaya->addWidget(DBLookupComboBox1, 1);
    biaya->addWidget(SpeedButton6);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName("DBEdit2");
    ekode_kas = new QComboBox(this);
    ekode_kas->setObjectName("ekode_kas");
    akun_kas_wajib(ekode_kas, "kode_kas");
    DBEdit3 = new QLineEdit(this);
    DBEdit3->setObjectName("DBEdit3");
    form->addRow("Kode", DBEdit1);
    form->addRow("Tanggal", DateEdit1);
    form->addRow("Biaya", biaya);
    form->addRow("Keterangan", DBEdit2);
    form->addRow("Kas", ekode_kas);
    form->addRow("Jumlah", DBEdit3);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bsimpan);
    buttons->addWidget(Button4);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);

    // Both objects are children of the form and go with it. The source is attached once; later
    // reloads reuse the same table, so the group box needs no new binding.
    tbiaya = new MemTable("tbiaya", this);
    dsbiaya = new DataSource(this);
    dsbiaya->set_dataset(tbiaya);

    // Cash accounts and groups in one request; a failed one leaves the lists empty.
    // The accounts under a result name without the placeholder row of an empty list.
    run_query_ctl("select kode from kas;select kode,nama from biaya order by nama",
                  QString(kHasilDaftarKas) + ";biaya", this);
    // The result names pair with the two selects in order, so the groups land in `biaya`. The path
    // is kept in a member because the reload and the group list window use it too.
    file_biaya_ = result_folder + "biaya";
    if (!QFile::exists(file_biaya_)) {
        kotak_pesan(this, JenisKotak::Peringatan, "QIB Retail P2P", "Maaf, file biaya " + file_biaya_ + " tidak ketemu");
        // Looks again once the first message has returned, so a file that has turned up by then
        // brings no second message. In either case the form goes on opening.
        if (!QFile::exists(file_biaya_))
            kotak_pesan(this, JenisKotak::Peringatan, "QIB Retail P2P",
                        "Maaf, file biaya 2 " + file_biaya_ + " masih belum ketemu");
    }
    muat_biaya();
    ekode_kas->clear();
    MemTable kas;
    kas.set_file_name(result_folder + kHasilDaftarKas);
    if (kas.open())
        for (int r = 0; r < kas.row_count(); ++r) ekode_kas->addItem(kas.text(r, 0));
}

// An unreadable group file leaves the group list empty.
void Tf_input_pengeluaran::muat_biaya() {
    // The table may still hold the previous list, so it is closed before it is pointed at the file
    // and read again.
    tbiaya->close();
    tbiaya->set_file_name(file_biaya_);
    tbiaya->open();
}

void Tf_input_pengeluaran::FormShow() {
    MemTable *t = tabel();
    bind_edit(DBEdit2, sumber_data, "keterangan");
    bind_edit(DBEdit3, sumber_data, "jumlah");
    // The box shows `nama` but stores `kode` in the row's `kd_biaya`. The name has its own field
    // in the row, which is why a choice also runs the handler connected next.
    bind_lookup_box(DBLookupComboBox1, sumber_data, "kd_biaya", dsbiaya, "kode", "nama");
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this] { DBLookupComboBox1Change(); });
    // An account that is not in the list shows as no selection, and the row keeps its code until
    // the user picks another.
    ekode_kas->setCurrentIndex(t ? ekode_kas->findText(t->field_text("kode_kas")) : -1);
    connect(ekode_kas, &QComboBox::activated, this, [this] {
        if (MemTable *m = tabel()) m->set_field_value("kode_kas", ekode_kas->currentText());
    });
}

// The list shows the group's name next to its code.
void Tf_input_pengeluaran::DBLookupComboBox1Change() {
    MemTable *t = tabel();
    // The box displays names, so its current text is the group's name and not its code. A row that
    // is not being edited is left alone.
    if (t && t->state() != TableState::Browse) t->set_field_value("nama", DBLookupComboBox1->currentText());
}

// The typed text becomes both code and name: "Listrik" is stored as kode 'Listrik' with nama
// 'Listrik'. A cancelled dialog returns an empty text, so it ends here just as an empty entry
// does.
void Tf_input_pengeluaran::SpeedButton6Click() {
    const QString text = QInputDialog::getText(this, "QIB Retail P2P", "Masukkkan Group biaya baru ");
    if (text.isEmpty()) return;
    // Looks for the text among the loaded group codes, matching exactly, case included. On a hit
    // it makes that group current, writes the code into the row and returns true; with no `kode`
    // column the loop does not run and the answer is false.
    auto pilih = [this, &text] {
        const int kode = tbiaya->field_index("kode");
        for (int r = 0; kode >= 0 && r < tbiaya->row_count(); ++r)
            if (tbiaya->text(r, kode) == text) {
                tbiaya->set_current_row(r);
                if (MemTable *t = tabel()) t->set_field_value("kd_biaya", text);
                return true;
            }
        return false;
    };
    // A code already in the list is simply chosen, and no insert is sent.
    if (pilih()) return;
    if (!run_request_paged("insert into biaya (kode,nama)values(" + sql_value(text) + "," + sql_value(text) + ")", "",
                           "0", "50", 30, true))
        return;
    // The insert does not touch the loaded table, so the list is requested again before the new
    // code can be found in it. If this request fails, the group is already stored but the row
    // keeps its earlier group.
    if (!run_request_paged("select kode,nama from biaya order by nama", "biaya", "0", "2000", 30, true)) return;
    file_biaya_ = result_folder + "biaya";
    muat_biaya();
    pilih();
}

void Tf_input_pengeluaran::Button1Click() {
    Tf_data_biaya f(file_biaya_, this);
    f.exec();
}

void buka_input_pengeluaran(DataSource *sumber_data, QWidget *parent) {
    buka_editor_dokumen<Tf_input_pengeluaran>(sumber_data, parent);
}
