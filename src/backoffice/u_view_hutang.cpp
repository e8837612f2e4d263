/*
 * Lets the user search one partner's credit invoices and hands the chosen one back through public
 * fields. The mode selects the table, the partner column and the amount column: purchases for
 * HUTANG, sales for any other value. The caller must set mode_hutang, kode_partner and
 * hanya_cabang before the dialog is shown, because the first show builds the columns and runs the
 * first search from them.
 */
#include "backoffice/u_view_hutang.h"

#include "app/page_grid.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/dm_functions.h"
#include "data/kotak_pesan.h"
#include "data/run_request.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Tf_view_hutang::Tf_view_hutang(QWidget *parent) : TViewPicker(parent) {
    setObjectName("f_view_hutang");
    setWindowTitle("TAPILKAN DATA HUTANG");
    resize(680, 420);
    ecari = new QLineEdit(this);
    ecari->setObjectName("ecari");
    epilihan = new QComboBox(this);
    epilihan->setObjectName("epilihan");
    // The searchable columns, and only these, reach the statement.
    epilihan->addItems({"kode", "tanggal"});
    CheckBox1 = new QCheckBox("CheckBox1", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);
    auto *cari = new QGridLayout;
    cari->addWidget(new QLabel("PENCARIAN DATA HUTANG", this), 0, 0, 1, 2);
    cari->addWidget(new QLabel("masukkan kata kunci", this), 1, 0, 1, 2);
    cari->addWidget(new QLabel("kata kunci", this), 2, 0);
    cari->addWidget(ecari, 2, 1);
    cari->addWidget(new QLabel("pencarian berdasarkan", this), 3, 0);
    cari->addWidget(epilihan, 3, 1);
    cari->addWidget(CheckBox1, 4, 1);
    cari->addWidget(new QLabel("tekan ENTER untuk lanjut, ESC untuk batal", this), 5, 0, 1, 2);
    auto *v = new QVBoxLayout(this);
    v->addWidget(DBGrid1, 1);
    v->addLayout(cari);
    // The search runs on Enter, not on each keystroke; changing the column or the checkbox takes
    // effect only with the next search.
    connect(ecari, &QLineEdit::returnPressed, this, [this] { ecariChange(); });
}

void Tf_view_hutang::showEvent(QShowEvent *e) {
    TViewPicker::showEvent(e);
    // A second show would append the same columns again, so columns and first search are done
    // once.
    if (shown_) return;
    shown_ = true;
    const QString kolom = hutang() ? "hutang" : "piutang";
    DBGrid1->add_column("tanggal", "TANGGAL");
    DBGrid1->add_column("kode", "KODE");
    DBGrid1->add_column(kolom, mode_hutang);
    DBGrid1->add_column(hutang() ? "supplier" : "pelanggan", "SUPPLIER/PELANGGAN");
    faktur_pilih.clear();
    ecariChange();
    DBGrid1->setFocus();
}

void Tf_view_hutang::ecariChange() {
    // The column name goes into the statement unquoted, so it is one of two fixed words, never the
    // text of the combo box itself.
    const QString kolom = epilihan->currentText() == "tanggal" ? "tanggal" : "kode";
    QString sql = hutang() ? "select kode,tanggal,hutang,supplier from pembelian where "
                           : "select kode,tanggal,piutang,pelanggan from penjualan where ";
    // Matches anywhere in the value: "12" finds both 0123 and 4512. An empty search text leaves
    // only wildcards and so does not narrow the list.
    sql += kolom + " like " + sql_value("%" + like_escape(ecari->text()) + "%");
    sql += hutang() ? " and supplier = " + sql_value(kode_partner) + " and jt<>0"
                    : " and pelanggan = " + sql_value(kode_partner) + " and jt<>0 and angsuran = 0";
    if (CheckBox1->isChecked()) sql += " and lunas <>" + sql_value("True");
    if (hanya_cabang) sql += " and jenis =" + sql_value("PENJUALAN CABANG");
    const std::optional<MemTableData> rows = query_to_dataset(sql, "temp_table");
    // Without a result the list is emptied, so no row of the former search can still be taken.
    isi_daftar(rows.value_or(MemTableData{}));
    if (rows) {
        // As the hint says, the next Enter takes the highlighted invoice: after a search
        // typed into ecari the keys go on in the list.
        DBGrid1->setFocus();
    } else {
        kotak_pesan(this, JenisKotak::Polos, QApplication::applicationName(), "data kosong");
    }
}

void Tf_view_hutang::ambil_baris(int row) {
    faktur_pilih = teks(row, "kode");
    pilih_kode = faktur_pilih;
    // Only the first ten characters are the date: "2024-03-05 08:30:00" gives 2024-03-05. Text
    // that doesn't fit the pattern gives an invalid QDate.
    tanggal_pilih = QDate::fromString(teks(row, "tanggal").left(10), "yyyy-MM-dd");
    // Read from the database: "." is the decimal point.
    jumlah_pilih = Money::parse_or_zero(teks(row, hutang() ? "hutang" : "piutang")).to_sql();
}
