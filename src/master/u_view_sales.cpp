/*
 * Searches the sales table by name, once at the first show and then at each Enter in the search
 * edit. A request leaves its rows in a result file, which muat_hasil loads into the list of
 * TViewPicker. The base class then handles the choice and calls ambil_baris before it closes.
 */
#include "master/u_view_sales.h"

#include "app/page_grid.h"
#include "base/bgr_color.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/dm_functions.h"
#include "data/run_request.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Tf_view_sales::Tf_view_sales(QWidget *parent) : TViewPicker(parent) {
    setObjectName("f_view_sales");
    setWindowTitle("Silahkan Pilih Nama Sales..");
    resize(640, 420);
    auto *header = new QLabel("  SILAHKAN PILIH NAMA SALES", this);
    header->setObjectName("Label1");
    auto *group = new QGroupBox("PENCARIAN DATA SALES", this);
    group->setObjectName("GroupBox1");
    auto *label = new QLabel("Cari", group);
    Edit1 = new QLineEdit(group);
    Edit1->setObjectName("Edit1");
    Edit1->setToolTip("Tekan ENTER untuk lanjut, ESC untuk batal");
    connect(Edit1, &QLineEdit::returnPressed, this, &Tf_view_sales::cari);
    auto *search = new QHBoxLayout(group);
    search->addWidget(label);
    search->addWidget(Edit1);

    DBGrid1->add_column("kode", "KODE");
    DBGrid1->add_column("nama", "NAMA PELANGGAN");
    DBGrid1->add_column("alamat", "ALAMAT");
    warna_baris(bgr_color(0x808080), Qt::black, false, Qt::white, Qt::black);
    auto *cari_menu = new QAction("Cari", DBGrid1);
    connect(cari_menu, &QAction::triggered, Edit1, [this] { Edit1->setFocus(); });
    DBGrid1->addAction(cari_menu);
    // The grid offers its own actions as the right-click menu only under this policy.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(group);
    layout->addWidget(DBGrid1);
}

void Tf_view_sales::showEvent(QShowEvent *e) {
    TViewPicker::showEvent(e);
    if (shown_) return;
    shown_ = true;
    cari();
    DBGrid1->setFocus();
}

void Tf_view_sales::cari() {
    // Silent: a search that finds nobody leaves the list as it was.
    const QString statement = "select kode,nama,alamat from sales where nama like " +
                              sql_value("%" + like_escape(Edit1->text()) + "%") + " ";
    run_query(statement, "sales");
    // The report is that of the request just run, so it is read before anything else is requested.
    // toLongLong gives 0 for text with separators, hence the stripping. Without rows the focus
    // stays in Edit1, ready for another try.
    if (strip_thousand_separators(report_result_first()).toLongLong() > 0 && muat_hasil("sales"))
        DBGrid1->setFocus();
}

void Tf_view_sales::ambil_baris(int row) {
    // Esc clears only pilih_kode, so the opener must test the code before it uses the name or
    // address.
    pilih_kode = teks(row, "kode");
    pilih_nama = teks(row, "nama");
    pilih_alamat = teks(row, "alamat");
}

QWidget *Tf_view_sales::kotak_cari() { return Edit1; }
