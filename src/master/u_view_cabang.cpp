/*
 * Searches the cabang table by name at each change of the search text and puts the answer into the
 * list that TViewPicker owns. The base class handles Enter, double click and scans, and calls
 * ambil_baris to copy the row before it closes. F2 borrows the tcabang table of dm for the editor,
 * then searches again.
 */
#include "master/u_view_cabang.h"

#include "app/page_grid.h"
#include "base/bgr_color.h"
#include "base/memtable.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/run_request.h"
#include "data/u_dm.h"
#include "master/u_input_cabang.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Tf_view_cabang::Tf_view_cabang(QWidget *parent) : TViewPicker(parent) {
    setObjectName("f_view_cabang");
    setWindowTitle("Silahkan Pilih Cabang");
    resize(640, 420);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    connect(Edit2, &QLineEdit::textChanged, this, &Tf_view_cabang::cari);
    DBGrid1->add_column("kode", "KODE");
    DBGrid1->add_column("nama", "NAMA CABANG");
    DBGrid1->add_column("alamat", "ALAMAT");
    warna_baris(bgr_color(0xDADADA), Qt::black, true, bgr_color(0xFFFFFF), bgr_color(0x808080));
    auto *keys = new QHBoxLayout;
    keys->addWidget(new QLabel("Close [Esc]   Pilih [Enter]", this));
    keys->addStretch();
    keys->addWidget(new QLabel("Baru[F2]", this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Edit2);
    layout->addWidget(DBGrid1);
    layout->addLayout(keys);
}

void Tf_view_cabang::showEvent(QShowEvent *e) {
    TViewPicker::showEvent(e);
    // Only the first show searches; showing the same instance again keeps its text and rows.
    if (shown_) return;
    shown_ = true;
    cari();
    DBGrid1->setFocus();
}

void Tf_view_cabang::cari() {
    // The grid shows three of these columns; the last two are read for ambil_baris. Empty text
    // gives the pattern "%%", which matches every name that is not NULL. No order is asked for, so
    // the server decides which 50 come when more match.
    const QString statement = "select kode,nama,alamat,nonpwp,pelanggan_kena_pajak from cabang where nama like " +
                              sql_value("%" + like_escape(Edit2->text()) + "%") + " limit 0,50";
    // The list shows what the server found, also nothing.
    const auto rows = query_to_dataset(statement, "cabang");
    if (rows) {
        isi_daftar(*rows);
    } else {
        MemDataset1->clear_rows();
    }
}

void Tf_view_cabang::cabang_baru() {
    MemTable *tcabang = dm->table("tcabang");
    // Without the branches page the table has no fields yet: take them from the server.
    const bool was_open = tcabang->is_open();
    if (!was_open && !tcabang->open()) {
        // A name of its own: an empty "cabang" result would bring the placeholder row.
        run_query("select * from cabang limit 0", "cabang_kolom");
        tcabang->set_file_name(result_folder + "cabang_kolom");
        if (!tcabang->open()) return;
    }
    Tf_input_cabang f_input_cabang(this);
    tcabang->insert_row();
    auto *source = new DataSource(&f_input_cabang);
    source->set_dataset(tcabang);
    f_input_cabang.sumber_data = source;
    f_input_cabang.exec();
    // A table that was already open stays open for whoever opened it; only one opened here is
    // closed again.
    if (!was_open) tcabang->close();
    cari();
}

void Tf_view_cabang::ambil_baris(int row) {
    pilih_kode = teks(row, "kode");
    pilih_nama = teks(row, "nama");
    pilih_alamat = teks(row, "alamat");
    pilih_nonpwp = teks(row, "nonpwp");
    pilih_pelanggan_kena_pajak = teks(row, "pelanggan_kena_pajak") == "True";
}

QWidget *Tf_view_cabang::kotak_cari() { return Edit2; }

bool Tf_view_cabang::eventFilter(QObject *watched, QEvent *event) {
    // Only keys pressed in the grid get here as DBGrid1, so F2 in Edit2 adds nothing. Enter and F3
    // go on to the base class.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        cabang_baru();
        return true;
    }
    return TViewPicker::eventFilter(watched, event);
}
