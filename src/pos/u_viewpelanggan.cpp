/*
 * Lists customers or branches, searches them by code, name or phone, and copies the picked row
 * into the pilih_ fields. The opener may load a list beforehand; otherwise the first show reads
 * the whole table named by jenis_tabel. Enter in the search box either picks a scanned code at
 * once or runs cari, which replaces the list. Both end in the base picker's row choice, where
 * ambil_baris collects the results.
 */
#include "pos/u_viewpelanggan.h"

#include "app/page_grid.h"
#include "app/pembaca_pemindai.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/form_helpers.h"
#include "data/dm_functions.h"
#include "data/run_request.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Columns a search may run on; the chooser offers nothing else.
const QStringList kKolomCari = {"kode", "nama", "telp"};

}  // namespace

// The comparison is exact, so "Pelanggan" with a capital is refused. jenis_tabel is joined into
// statements without quotes, and a further table must be added here first.
bool Tf_viewpelanggan::tabel_dikenal(const QString &jenis) { return jenis == "pelanggan" || jenis == "cabang"; }

Tf_viewpelanggan::Tf_viewpelanggan(QWidget *parent) : TViewPicker(parent) {
    setObjectName("f_viewpelanggan");
    setWindowTitle("Data pelanggan & cabang");
    resize(860, 460);
    auto *judul = new QLabel("  SILAHKAN PILIH PELANGGAN ATAU CABANG", this);
    judul->setObjectName("Label1");
    judul->setStyleSheet("background:#2b5797;color:white;font-weight:bold;padding:4px");
    MemDataset1->setObjectName("query1");
    DBGrid1->add_column("kode", "KODE");
    DBGrid1->add_column("nama", "NAMA PELANGGAN");
    DBGrid1->add_column("telp", "TELP");
    DBGrid1->add_column("alamat", "ALAMAT");
    DBGrid1->set_column_width(0, 130);
    DBGrid1->set_column_width(1, 250);
    DBGrid1->set_column_width(2, 120);
    DBGrid1->set_column_width(3, 330);
    warna_baris(Qt::gray, Qt::black, false, Qt::white, Qt::black);

    ecari = new QLineEdit(this);
    ecari->setObjectName("ecari");
    // Without the filter, Enter in the search box would not reach eventFilter and no search would
    // start.
    ecari->installEventFilter(this);
    epilihan = new QComboBox(this);
    epilihan->setObjectName("epilihan");
    epilihan->addItems(kKolomCari);
    // The first item is "kode", so the usual search by name has to be selected explicitly.
    epilihan->setCurrentText("nama");

    // The list's menu: "Cari" (Ctrl+F, also F3) moves to the search text, "Baru"
    // (F2) has no action. The keys are taken by the list's key filter.
    auto *menu_cari = new QAction("Cari\tCtrl+F", DBGrid1);
    connect(menu_cari, &QAction::triggered, ecari, [this] { ecari->setFocus(); });
    auto *menu_baru = new QAction("Baru\tF2", DBGrid1);
    DBGrid1->addAction(menu_cari);
    DBGrid1->addAction(menu_baru);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *bawah = new QGridLayout;
    bawah->addWidget(new QLabel("PENCARIAN DATA PELANGGAN (CTRL + F)", this), 0, 0, 1, 2);
    bawah->addWidget(ecari, 1, 0);
    bawah->addWidget(epilihan, 1, 1);
    bawah->addWidget(new QLabel("Tekan ENTER untuk lanjut, ESC untuk batal", this), 2, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(judul);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bawah);
}

void Tf_viewpelanggan::showEvent(QShowEvent *e) {
    TViewPicker::showEvent(e);
    // Later shows keep the list and the search as they are.
    if (shown_) return;
    shown_ = true;
    set_standard_cursors(this);
    // The table is a name in statements: only the two known ones are accepted.
    if (!tabel_dikenal(jenis_tabel)) {
        if (RequestScreen *s = request_screen()) s->tampilkanpesan("jenis belum di set", 2);
        // The close waits for the event loop, so the dialog is not rejected in the middle of its
        // own show event.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    // Without a list from the opener, the rows of the picker's own table.
    if (!MemDataset1->is_open() || MemDataset1->field_count() == 0) {
        run_query("select * from " + jenis_tabel, jenis_tabel);
        if (strip_thousand_separators(report_result_first()).toLongLong() > 0) muat_hasil(jenis_tabel);
    }
    DBGrid1->setFocus();
}

void Tf_viewpelanggan::cari() {
    if (epilihan->currentText().isEmpty()) epilihan->setCurrentText("nama");
    // The column name goes into the statement unquoted, so a text outside kKolomCari falls back to
    // "nama".
    const QString kolom = kKolomCari.contains(epilihan->currentText()) ? epilihan->currentText() : QString("nama");
    // Searching "budi" by name looks for %budi% and returns at most 50 rows. An empty search text
    // becomes %%, which matches any value that is not NULL.
    const QString statement = "select * from " + jenis_tabel + " where " + kolom + " like " +
                              sql_value("%" + like_escape(ecari->text()) + "%") + " order by nama,kode limit 0,50 ";
    run_query(statement, jenis_tabel);
    // When nothing matches, the earlier list stays and the focus remains in the search box for
    // another try.
    if (strip_thousand_separators(report_result_first()).toLongLong() > 0 && muat_hasil(jenis_tabel))
        DBGrid1->setFocus();
}

void Tf_viewpelanggan::ambil_baris(int row) {
    // The code is taken by position, not by name, so any list loaded here must have it as its
    // first column.
    pilih_kode = MemDataset1->text(row, 0);
    pilih_nama = teks(row, "nama");
    pilih_alamat = teks(row, "alamat");
    pilih_nonpwp = teks(row, "nonpwp");
    // The flag is stored as text: "True" and "TRUE" both count, anything else, empty included,
    // means false.
    pilih_kena_pajak = teks(row, "pelanggan_kena_pajak").toUpper() == "TRUE";
    // A branch row ends here; the customer fields below keep the values they had.
    if (jenis_tabel != "pelanggan") return;
    pilih_sales = teks(row, "sales");
    pilih_kdgrouphrg = teks(row, "kdgrouphrg");
    pilih_telp = teks(row, "telp");
    // Separators are stripped before parsing, and a balance that cannot be parsed becomes zero.
    pilih_saldo_piutang = Money::parse_or_zero(strip_thousand_separators(teks(row, "saldo_piutang")));
    pilih_nama_toko = teks(row, "nama_toko");
    pilih_blokir_piutang_hari = teks(row, "blokir_piutang_hari");
    pilih_diskn_penjualan = teks(row, "diskn_penjualan");
    // The row holds only the city's code, so its name costs another request. An opener that does
    // not need it turns the flag off.
    if (cari_nama_kota) {
        run_command("select nama from kota where kode=" + sql_value(teks(row, "kota")));
        pilih_kota = sql_result_value(0);
    }
    if (cari_nama_sales) {
        // This needs pilih_sales from above, and it runs after pilih_kota is taken because the new
        // command brings a new result.
        run_command("select nama from sales where kode=" + sql_value(pilih_sales));
        pilih_nama_sales = sql_result_value(0);
    }
}

bool Tf_viewpelanggan::pilih_kode_dipindai(const QString &kode) {
    if (pilih_pindaian(kode)) return true;
    // Not in the list shown: the customer of that code, when there is one.
    if (kode.trimmed().isEmpty()) return false;
    run_query("select * from " + jenis_tabel + " where kode=" + sql_value(kode), jenis_tabel);
    // The list is replaced only if exactly one row has the code; the scan is then matched again in
    // that list. Otherwise the caller falls back to an ordinary search.
    return strip_thousand_separators(report_result_first()) == "1" && muat_hasil(jenis_tabel) && pilih_pindaian(kode);
}

QWidget *Tf_viewpelanggan::kotak_cari() { return ecari; }

bool Tf_viewpelanggan::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ecari && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // A customer's code scanned into the search (off the customer's card) picks
            // that customer, whatever column the search runs on.
            if (!akhir_pindaian(k) || !pilih_kode_dipindai(ecari->text())) cari();
            // The key is used up in both cases, so Enter does not also act on the dialog.
            return true;
        }
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F && (k->modifiers() & Qt::ControlModifier)) {
            ecari->setFocus();
            return true;
        }
    }
    return TViewPicker::eventFilter(watched, event);
}
