#include "backoffice/u_input_level.h"

#include "app/tengah_jendela.h"
#include "base/memtable.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/data_binding.h"
#include "data/form_helpers.h"
#include "data/kotak_pesan.h"
#include "data/run_request.h"
#include "data/simpan_dokumen.h"
#include "data/u_dm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One line of the rights grid: the page right and its add, edit and delete rights.
// An empty column has no box; `edit_hidden` keeps a bound box out of sight.
struct BarisHak {
    const char *caption, *menu, *tambah, *edit, *hapus;
    bool edit_hidden = false;
};

const BarisHak kGrid[] = {
    {"Barang", "f_master_barang_qty", "insert_f_master_barang_qty", "edit_f_master_barang_qty",
     "hapus_f_master_barang_qty"},
    {"Pelanggan", "f_master_pelanggan", "insert_f_master_pelanggan", "edit_f_master_pelanggan",
     "hapus_f_master_pelanggan"},
    {"Member", "f_member_card", "insert_f_member_card", "edit_f_member_card", "hapus_f_member_card"},
    {"Cabang", "f_master_cabang", "insert_f_master_cabang", "edit_f_master_cabang", "hapus_f_master_cabang"},
    {"Supplier", "f_master_supplier", "insert_f_master_supplier", "edit_f_master_supplier",
     "hapus_f_master_supplier"},
    {"User", "f_karyawan", "insert_f_karyawan", "edit_f_karyawan", "hapus_f_karyawan"},
    {"Level", "f_level", "insert_f_level", "edit_f_level", "hapus_f_level"},
    {"Kas", "f_master_kas", "insert_f_master_kas", "edit_f_master_kas", "hapus_f_master_kas"},
    {"Pembelian", "f_pembelian", "insert_f_pembelian", "edit_f_pembelian", "hapus_f_pembelian", true},
    {"Penjualan Toko", "f_penjualan_toko", "insert_f_penjualan_toko", "edit_f_penjualan_toko",
     "hapus_f_penjualan_toko"},
    {"Penjualan Partai", "f_penjualan_partai", "insert_f_penjualan_partai", "edit_f_penjualan_partai",
     "hapus_f_penjualan_partai"},
    {"Penjualan Cabang", "f_penjualan_cabang", "insert_f_penjualan_cabang", "edit_f_penjualan_cabang",
     "hapus_f_penjualan_cabang"},
    {"Penjualan Lainnya", "f_penjualan_lain", "insert_f_penjualan_lain", "edit_f_penjualan_lain",
     "hapus_f_penjualan_lain"},
    {"Canvasing", "", "", "", ""},
    {"Pembayaran Piutang", "f_bayar_piutang", "insert_f_bayar_piutang", "", "hapus_f_bayar_piutang"},
    {"Pengeluaran", "f_pengeluaran", "insert_f_pengeluaran", "edit_f_pengeluaran", "hapus_f_pengeluaran"},
    {"Mutasi kas", "f_mutasi_kas", "insert_f_mutasi_kas", "edit_f_mutasi_kas", "hapus_f_mutasi_kas"},
};

const struct {
    const char *caption, *column;
} kSingle[] = {
    {"Laporan Penjualan", "f_lap_penjualan_periode"},
    {"Laporan Keuangan", "f_lap_biaya_pengeluaran"},
    {"Grafik", "f_grafik_penjualan"},
    {"Boleh akses transaksi yang diinput oleh user yang lain", "pilih_penjualan_dikasir"},
};

}  // namespace

Tf_input_level::Tf_input_level(QWidget *parent) : QDialog(parent) {
    setObjectName("f_input_level");
    setWindowTitle("Level akses");
    resize(420, 690);
    auto *form = new QFormLayout;
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName("DBEdit1");
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName("DBEdit2");
    form->addRow("Kode", DBEdit1);
    form->addRow("Nama", DBEdit2);

    auto *grid = new QGridLayout;
    const char *headings[] = {"Menu", "Tambah", "Edit", "Hapus"};
    for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(headings[c], this), 0, c);
    int row = 1;
    for (const BarisHak &b : kGrid) {
        const char *columns[] = {b.menu, b.tambah, b.edit, b.hapus};
        for (int c = 0; c < 4; ++c) {
            const QString column = columns[c];
            if (column.isEmpty() && c > 0) continue;
            auto *box = new QCheckBox(c == 0 ? QString(b.caption) : QString(), this);
            box->setObjectName(column.isEmpty() ? QString("kotak_canvasing") : column);
            box->setEnabled(!column.isEmpty());
            box->setVisible(!(c == 2 && b.edit_hidden));
            grid->addWidget(box, row, c);
        }
        ++row;
    }
    auto *single = new QVBoxLayout;
    for (const auto &s : kSingle) {
        auto *box = new QCheckBox(s.caption, this);
        box->setObjectName(s.column);
        single->addWidget(box);
    }

    bsimpan = new QPushButton("SIMPAN [F8]", this);
    bsimpan->setObjectName("bsimpan");
    Button4 = new QPushButton("KELUAR [ESC]", this);
    Button4->setObjectName("Button4");
    bsimpan->setAutoDefault(false);
    Button4->setAutoDefault(false);
    connect(bsimpan, &QPushButton::clicked, this, [this] { bsimpanClick(); });
    connect(Button4, &QPushButton::clicked, this, [this] { QDialog::done(Rejected); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bsimpan);
    buttons->addWidget(Button4);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(grid);
    v->addLayout(single);
    v->addLayout(buttons);
}

MemTable *Tf_input_level::tabel() const { return sumber_data ? sumber_data->dataset() : nullptr; }

QCheckBox *Tf_input_level::kotak(const QString &column) const { return findChild<QCheckBox *>(column); }

void Tf_input_level::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    if (shown_once_) return;
    shown_once_ = true;
    tengahkan_di_jendela_utama(this);
    FormShow();
}

void Tf_input_level::FormShow() {
    // A fresh editor holds a fresh level: no earlier try is its.
    if (dm) dm->tanda_simpan("tlevel").lupakan();
    set_standard_cursors(this);
    bind_edit(DBEdit1, sumber_data, "kode");
    bind_edit(DBEdit2, sumber_data, "nama");
    for (QCheckBox *box : findChildren<QCheckBox *>())
        if (box->isEnabled()) bind_check_box(box, sumber_data, box->objectName());
    isi_kolom_tersembunyi();
}

// A new level is written whole: every right this editor does not show is "False", so
// the level list shows what the level may do. The till's three rights stay empty, as
// no screen sets them: the till then takes level MST's.
void Tf_input_level::isi_kolom_tersembunyi() {
    MemTable *t = tabel();
    if (!t || t->state() != TableState::Insert) return;
    static const QStringList ikut_mst = {"editqtyjual", "edittgljual", "edit_no_faktur"};
    for (const QString &kolom : t->field_names()) {
        const QString nilai = t->field_text(kolom);
        if (kolom == "kode" || kolom == "nama" || ikut_mst.contains(kolom) || !nilai.isEmpty()) continue;
        // The one column that is no right: how the item list shows stock.
        t->set_field_value(kolom, QString(kolom == "tampilan_stok_mst_brg" ? "Default" : "False"));
    }
}

void Tf_input_level::bsimpanClick() {
    MemTable *t = tabel();
    if (!t) return;
    // A new level may not take an existing code, and neither may a level whose code
    // was changed: the whole-row write would replace that other level.
    const QString kode = DBEdit1->text();
    const int f = t->field_index("kode");
    const bool baru = t->state() == TableState::Insert;
    const bool diganti = t->state() == TableState::Edit && f >= 0 && QString::compare(t->original_value(f).value_or(QString()), kode, Qt::CaseInsensitive) != 0;
    const QString sudah_ada = QStringLiteral("Maaf, kode level sudah ada\nSilahkan ganti dengan kode lain");
    // A try whose answer was lost is settled by its mark: the code it may have stored
    // itself is no other's.
    if ((baru || diganti) && !dm->tanda_simpan("tlevel").terbuka()) {
        if (!run_command("select kode from level where kode=" + sql_value(kode))) return;
        if (strip_thousand_separators(report_result_values.value(0)).toInt() > 0) {
            kotak_pesan(this, JenisKotak::Salah, "Error", sudah_ada);
            return;
        }
    }
    // A refused post has said why; the form stays with its input.
    dm->kata_kode_terpakai = sudah_ada;
    if (t->post()) QDialog::done(Accepted);
}

// F8 saves from whichever field has the keys, as the save button's caption tells;
// no field takes F8 itself, so it comes up to the form.
void Tf_input_level::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_F8) {
        e->accept();
        if (!e->isAutoRepeat()) bsimpanClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Escape asks before the input is given up.
void Tf_input_level::reject() {
    if (!kotak_pesan(this, JenisKotak::Tanya, "Confirmation", "Batalkan Input/Edit data  ??")) return;
    // A save whose answer was lost is settled before the editor goes: stored, the list
    // shows it; not known yet, the editor stays to be saved again.
    MemTable *t = tabel();
    if (t && dm && t->state() != TableState::Browse &&
        !boleh_tutup_form(dm->tanda_simpan("tlevel"), this, [t] { t->post(); },
                          [this](const QString &kata) { kotak_pesan(this, JenisKotak::Salah, "Error", kata); }))
        return;
    if (dm) dm->tanda_simpan("tlevel").lupakan();
    QDialog::reject();
}

void buka_input_level(DataSource *sumber_data, QWidget *parent) {
    Tf_input_level f(parent);
    f.sumber_data = sumber_data;
    f.exec();
}
