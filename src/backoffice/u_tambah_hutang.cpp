/*
 * Lets the user pay one partner's open invoices from a cash account and stores the payment as one
 * batch. Choosing the partner reveals the grid; a row then takes an invoice code, whose date,
 * returns and amount are fetched, and a paid amount limited to what is open. Keys reach the cells
 * through the event filter, the cells hold the payment's lines, and the total is summed from them
 * again after changes. The mode word picks table and column names for the queries, so it has to be
 * set before the form is first shown. A stored payment empties the form and brings a new code.
 */
#include "backoffice/u_tambah_hutang.h"

#include "app/isian_tanggal.h"
#include "app/pembaca_pemindai.h"
#include "app/vcombo.h"
#include "backoffice/pelunasan.h"
#include "backoffice/u_input_giroin.h"
#include "base/kode_pindaian.h"
#include "base/memtable.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/batas_kolom.h"
#include "data/dm_functions.h"
#include "data/form_helpers.h"
#include "data/kotak_pesan.h"
#include "data/run_request.h"
#include "data/simpan_dokumen.h"
#include "data/view_panel.h"
#include "pos/u_viewpelanggan.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Cells and the total label are written with this pattern and later read back through baca_uang,
// where text that is no number counts as 0. A changed pattern must therefore still be readable
// there.
const QString kUang = "###,###,###.##";
// Invoices stand in rows 1 to 9, so the table is made with one row more and the loops over
// invoices run up to and including kBaris.
constexpr int kBaris = 9;
// Columns are 0 code, 1 date, 2 amount, 3 returns, 4 paid. Column 2 has the returns added back in,
// so what may be paid is column 2 less column 3.
constexpr int kKolomBayar = 4;

bool enter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool tanya(QWidget *parent, const QString &text) {
    return kotak_pesan(parent, JenisKotak::Tanya, QApplication::applicationName(), text);
}

// Shows the text on the request screen, marked 1 for an error and 0 otherwise. Without a request
// screen nothing is shown and the caller simply goes on.
void pesan(const QString &text, bool error) {
    if (RequestScreen *s = request_screen()) s->tampilkanpesan(text, error ? 1 : 0);
}

// An amount read from the database or a cell; what is no number counts 0.
Money baca_uang(const QString &text) { return parse_typed_amount(text).value_or(Money()); }

}  // namespace

// Builds and wires the widgets but fetches nothing: the opener sets mode_hutang only after
// construction, so titles, cash codes and the payment code wait for FormShow().
Tf_tambah_hutang::Tf_tambah_hutang(QWidget *parent) : QDialog(parent) {
    setObjectName("f_tambah_hutang");
    setWindowTitle("Pembayaran");
    resize(820, 520);

    auto *Panel16 = new QFrame(this);
    Panel16->setObjectName("Panel16");
    auto *g = new QGridLayout(Panel16);
    ekode = new QLineEdit(Panel16);
    ekode->setObjectName("ekode");
    // The code comes from the server, and closing deletes the reservation under the text shown
    // here, so it is not open to typing.
    ekode->setReadOnly(true);
    etanggal = new QDateEdit(Panel16);
    etanggal->setObjectName("etanggal");
    etanggal->setDisplayFormat("dd/MM/yyyy");
    etanggal->setCalendarPopup(true);
    siapkan_isian_tanggal(etanggal);
    esupplier = new QLineEdit(Panel16);
    esupplier->setObjectName("esupplier");
    lnama = new QLabel(Panel16);
    lnama->setObjectName("lnama");
    ealamat = new QLineEdit(Panel16);
    ealamat->setObjectName("ealamat");
    ekode_kas = new TVCombo(Panel16);
    ekode_kas->setObjectName("ekode_kas");
    eketerangan = new QLineEdit(Panel16);
    eketerangan->setObjectName("eketerangan");
    g->addWidget(new QLabel("NO. REF", Panel16), 0, 0);
    g->addWidget(ekode, 0, 1);
    g->addWidget(new QLabel("TANGGAL", Panel16), 1, 0);
    g->addWidget(etanggal, 1, 1);
    g->addWidget(new QLabel("PELANGGAN", Panel16), 2, 0);
    g->addWidget(esupplier, 2, 1);
    g->addWidget(lnama, 2, 2);
    g->addWidget(new QLabel("ALAMAT", Panel16), 3, 0);
    g->addWidget(ealamat, 3, 1, 1, 2);
    g->addWidget(new QLabel("KODE KAS", Panel16), 0, 3);
    g->addWidget(ekode_kas, 0, 4);
    g->addWidget(new QLabel("KETERANGAN", Panel16), 1, 3);
    g->addWidget(eketerangan, 1, 4);
    Panel11 = new QLabel(Panel16);
    Panel11->setObjectName("Panel11");
    Panel11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Panel11->setStyleSheet("font-size: 20pt; font-weight: bold;");
    g->addWidget(Panel11, 2, 3, 2, 2);
    // Room right of the cash field for its drop-down button, which stands beside it.
    g->setColumnMinimumWidth(5, ekode_kas->sizeHint().height());

    s1 = new QTableWidget(kBaris + 1, 5, this);
    s1->setObjectName("s1");
    s1->horizontalHeader()->hide();
    s1->verticalHeader()->hide();
    // Keys reach the cells through the form's own key handling, one key at a time.
    s1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    s1->setSelectionMode(QAbstractItemView::SingleSelection);
    s1->setTabKeyNavigation(false);
    // The invoice lookups filter on the partner's code, so the grid stays hidden until
    // esupplierKeyPress() has a partner.
    s1->hide();

    panel_footer = new QLabel(this);
    panel_footer->setObjectName("panel_footer");
    Label18 = new QLabel("[F8] : SIMPAN  ||  [ESC] : BATAL ", this);
    Label18->setObjectName("Label18");

    bgiro = new QPushButton("GIRO / CEK", this);
    bgiro->setObjectName("bgiro");
    bcairkan_giro = new QPushButton("CAIRKAN GIRO", this);
    bcairkan_giro->setObjectName("bcairkan_giro");
    // In a dialog an auto-default button is pressed by Enter in another field; that is switched
    // off here because Enter drives the entry. Without focus of their own the buttons also leave
    // the cursor where it was when clicked.
    for (QPushButton *b : {bgiro, bcairkan_giro}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(bgiro, &QPushButton::clicked, this,
            [this] { buka_giro_masuk(esupplier->text(), lnama->text(), ealamat->text(), this); });
    connect(bcairkan_giro, &QPushButton::clicked, this, [this] {
        // The name label is filled when a customer is taken, not while a code is typed, so an
        // empty name means that no customer has been chosen yet.
        if (lnama->text().isEmpty())
            pesan("Isi dulu data pelanggan", true);
        else if (!buka_pencairan_giro(esupplier->text(), this))
            pesan("data kosong", false);
    });

    auto *v = new QVBoxLayout(this);
    v->addWidget(Panel16);
    v->addWidget(s1, 1);
    auto *footer = new QHBoxLayout;
    footer->addWidget(panel_footer);
    footer->addWidget(bgiro);
    footer->addWidget(bcairkan_giro);
    footer->addStretch();
    footer->addWidget(Label18);
    v->addLayout(footer);

    // This panel and the loading panel below are not in the layout: they float over the form, the
    // first at a fixed place, the second stretched over everything by resizeEvent().
    panelpilihkas = new QFrame(this);
    panelpilihkas->setObjectName("panelpilihkas");
    panelpilihkas->setFrameShape(QFrame::Box);
    auto *pv = new QVBoxLayout(panelpilihkas);
    pv->addWidget(new QLabel("PILIH KAS", panelpilihkas));
    ListBox1 = new QListWidget(panelpilihkas);
    ListBox1->setObjectName("ListBox1");
    pv->addWidget(ListBox1);
    panelpilihkas->setGeometry(300, 60, 220, 200);
    panelpilihkas->hide();
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { pilih_kas(); });

    panelloadingsimpan = new QFrame(this);
    panelloadingsimpan->setObjectName("panelloadingsimpan");
    auto *lv = new QVBoxLayout(panelloadingsimpan);
    auto *loading = new QLabel("  Loading.....", panelloadingsimpan);
    loading->setStyleSheet("color: red; font-size: 18pt;");
    lv->addWidget(loading);
    panelloadingsimpan->setAutoFillBackground(true);
    panelloadingsimpan->hide();

    // These widgets pass their events through eventFilter() first. F8 saves from them because the
    // filter catches its release there; ListBox1 is the one the filter leaves out for that key.
    for (QWidget *w : std::initializer_list<QWidget *>{s1, etanggal, esupplier, ealamat, ekode_kas, eketerangan,
                                                      ekode, ListBox1})
        w->installEventFilter(this);
    // A customer's card and an invoice's code are scanned as they are typed.
    tandai_jenis_isian(esupplier, JenisIsian::Kode);
    terima_kode(s1, [this] { return s1->currentColumn() == 0; });
    // The total follows the amounts however a cell changes: a key, a refusal, a line
    // emptied, a scan's typing taken back.
    connect(s1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        // Only the paid column feeds the total. Row 0 is left out because its titles are written
        // as ordinary cells.
        if (it->row() >= 1 && it->column() == kKolomBayar) jumlah();
    });
    // An amount left by an arrow key or a click has had no Enter, so it is checked here. A refused
    // amount is emptied but the cursor moves on, unlike the Enter path, which holds it on the
    // cell.
    connect(s1, &QTableWidget::currentCellChanged, this, [this](int, int, int dari_baris, int dari_kolom) {
        if (dari_kolom == kKolomBayar && !periksa_bayar(dari_baris)) jumlah();
    });
}

// With "PIUTANG" the queries read table penjualan by column pelanggan and take the open amount
// from piutang; with "HUTANG" they use pembelian, supplier and hutang. The comparison is exact,
// capitals included.
QString Tf_tambah_hutang::pembelian() const { return mode_hutang == "HUTANG" ? "pembelian" : "penjualan"; }
QString Tf_tambah_hutang::supplier() const { return mode_hutang == "HUTANG" ? "supplier" : "pelanggan"; }
QString Tf_tambah_hutang::member() const { return mode_hutang == "HUTANG" ? QString() : ",member"; }
// The column named by the mode word, from the fixed pair only.
QString Tf_tambah_hutang::kolom_sisa() const { return mode_hutang == "HUTANG" ? "hutang" : "piutang"; }

QString Tf_tambah_hutang::sel(int row, int col) const {
    const QTableWidgetItem *it = s1->item(row, col);
    return it ? it->text() : QString();
}

// Cells get their item on the first write, which is why sel() has to cope with a cell that has
// none.
void Tf_tambah_hutang::set_sel(int row, int col, const QString &text) {
    if (QTableWidgetItem *it = s1->item(row, col))
        it->setText(text);
    else
        s1->setItem(row, col, new QTableWidgetItem(text));
}

Money Tf_tambah_hutang::uang(int row, int col) const { return baca_uang(sel(row, col)); }

void Tf_tambah_hutang::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // A dialog can be shown more than once in its life. Running FormShow() again would ask for a
    // second code and put it over the one already shown.
    if (shown_once_) return;
    shown_once_ = true;
    FormShow();
}

void Tf_tambah_hutang::FormShow() {
    const QString kata = mode_hutang.toUpper();
    // Two statements travel in one request: the first fills the kaspilih table with the cash
    // codes, the second is answered with a new payment code for this mode.
    run_request_expect("select kode from kas order by kode;SELECT KODE BAYAR" + kata + " BARU",
                       "kaspilih;[NO_TABLE]", "0", "0", 30, false, true, parentWidget(), "Getting data[ok]");
    // The answer sits in a shared variable that a later command can set again, so it is copied
    // before anything else runs.
    const QString kode = custom_select_value;
    MemTable kas;
    kas.set_file_name(result_folder + "kaspilih");
    QStringList kode_kas;
    // If the table cannot be opened the list stays empty, and simpan() then refuses every cash
    // code, since it accepts only codes from this list.
    if (kas.open())
        for (int r = 0; r < kas.row_count(); ++r) kode_kas << kas.text(r, 0);
    ekode_kas->setItems(kode_kas);
    ekode_kas->clear();
    panel_footer->setText("PEMBAYARAN " + mode_hutang);
    // The order is the column order. simpan() uses the last title again to name a refused line,
    // for example "ANGSURAN PIUTANG baris 3".
    const QStringList judul = {"NO. " + kata, "TGL. " + kata, "JML. " + kata, "RETURN ", "ANGSURAN " + kata};
    for (int c = 0; c < judul.size(); ++c) set_sel(0, c, judul[c]);
    ekode->setText(kode);
    etanggal->setDate(QDate::currentDate());
    s1->setCurrentCell(1, 0);
    esupplier->setFocus();
}

void Tf_tambah_hutang::resizeEvent(QResizeEvent *e) {
    QDialog::resizeEvent(e);
    panelloadingsimpan->setGeometry(rect());
    atur_lebar_kolom();
}

void Tf_tambah_hutang::atur_lebar_kolom() {
    const int w = s1->width();
    // The shares add up to 92 percent, which leaves some room at the right. A grid 800 wide gets
    // columns of 176, 120, 120, 120 and 200.
    const int persen[] = {22, 15, 15, 15, 25};
    for (int c = 0; c < 5; ++c) s1->setColumnWidth(c, w * persen[c] / 100);
}

void Tf_tambah_hutang::tampilkan_grid(bool tampil) {
    s1->setVisible(tampil);
    if (tampil) atur_lebar_kolom();
}

void Tf_tambah_hutang::kode_baru_transaksi() {
    // Run after a save as well, so that the next payment does not go out under the code of the one
    // just stored.
    run_command_ctl("SELECT KODE BAYAR" + mode_hutang.toUpper() + " BARU", this);
    ekode->setText(custom_select_value);
    etanggal->setDate(QDate::currentDate());
}

void Tf_tambah_hutang::esupplierKeyPress(int key) {
    // Backspace drops the whole customer, code, name and address together, instead of one
    // character, and hides the grid until a customer is taken again.
    if (key == Qt::Key_Backspace) {
        lnama->clear();
        ealamat->clear();
        esupplier->clear();
        tampilkan_grid(false);
        return;
    }
    if (!enter(key)) return;
    const QString t = esupplier->text();
    // An empty or blank code is no customer's and names none: the picker opens on every
    // customer, also on one alone, and nothing is taken unless the person picks it.
    const bool kosong = t.trimmed().isEmpty();
    // The text matches a whole code or any part of a name. The result is empty for a blank code
    // and also when the query fails; in both cases the picker opens without a prepared list.
    const std::optional<MemTableData> r =
        kosong ? std::nullopt
               : query_to_dataset_ctl("select * from pelanggan where kode=" + sql_value(t) + " or nama like " +
                                          sql_value("%" + like_escape(t) + "%"),
                                      "pelanggan", this);
    if (r && r->rows.size() == 1) {
        const auto nilai = [&](const char *kolom) {
            // A column missing from the answer and a null value both read as empty text, so an
            // incomplete customer record still fills the form.
            const int c = r->column(kolom);
            return c < 0 ? QString() : r->rows[0][c].value_or(QString());
        };
        esupplier->setText(nilai("kode"));
        lnama->setText(nilai("nama"));
        ealamat->setText(nilai("alamat"));
    } else {
        // Several customers: the picker offers those; none: it offers them all.
        Tf_viewpelanggan picker(this);
        picker.cari_nama_kota = false;
        picker.cari_nama_sales = false;
        if (r) picker.muat_daftar("pelanggan");
        picker.jenis_tabel = "pelanggan";
        picker.exec();
        // Leaving the picker without a choice changes nothing: the typed text stays and the focus
        // does not move on to the cash field.
        if (picker.pilih_kode.isEmpty()) return;
        esupplier->setText(picker.pilih_kode);
        lnama->setText(picker.pilih_nama);
        ealamat->setText(picker.pilih_alamat);
    }
    ekode_kas->setFocus();
    tampilkan_grid(true);
}

// Returns true on each path, so no key reaches the field itself. Enter goes on to the grid when a
// code is present and opens the list of cash codes when there is none.
bool Tf_tambah_hutang::ekode_kasKeyPress(int key) {
    if (enter(key)) {
        if (!ekode_kas->text().isEmpty()) {
            s1->setFocus();
        } else {
            ListBox1->clear();
            ListBox1->addItems(ekode_kas->Items());
            panelpilihkas->show();
            panelpilihkas->raise();
            ListBox1->setFocus();
            // With the first row current, a second Enter takes it at once through pilih_kas().
            if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
        }
        return true;
    }
    if (key == Qt::Key_Backspace) {
        ekode_kas->clear();
        return true;
    }
    // Typing is refused: the code comes from the list.
    return true;
}

void Tf_tambah_hutang::pilih_kas() {
    // With no row current the field keeps its value; the panel closes either way. The focus goes
    // back to the cash field, where the next Enter leads into the grid.
    if (QListWidgetItem *it = ListBox1->currentItem()) ekode_kas->setText(it->text());
    panelpilihkas->hide();
    ekode_kas->setFocus();
}

// Sorts events by the widget they came to. Returning true uses the key up; false or the base call
// lets the widget act on it. Editing works on the press, while F8 and the Escape of the cash list
// work on the release.
bool Tf_tambah_hutang::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (o == esupplier && (enter(k->key()) || k->key() == Qt::Key_Backspace)) {
            esupplierKeyPress(k->key());
            return true;
        }
        // Keys that carry no text, such as the arrows, and Escape go on to the field; the others
        // are judged by ekode_kasKeyPress().
        if (o == ekode_kas && !k->text().isEmpty() && k->key() != Qt::Key_Escape) return ekode_kasKeyPress(k->key());
        if (o == ListBox1 && enter(k->key())) {
            pilih_kas();
            return true;
        }
        if (o == s1) return s1KeyPress(k);
    } else if (e->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(e);
        // The press of this Escape comes earlier, and reject() ignores it while the panel is
        // visible. Hiding on the release keeps the one key from closing the list and also asking
        // to leave the form.
        if (o == ListBox1 && k->key() == Qt::Key_Escape) {
            panelpilihkas->hide();
            return true;
        }
        // A held key sends repeated releases; these are skipped so that one long F8 does not save
        // more than once.
        if (k->key() == Qt::Key_F8 && o != ListBox1 && !k->isAutoRepeat()) {
            panelloadingsimpan->show();
            panelloadingsimpan->raise();
            // The save blocks while it waits for the server, so the loading panel has to be
            // painted before it starts.
            QApplication::processEvents();
            // simpan() reads the total from the label's text, so the label is brought up to date
            // first.
            jumlah();
            simpan();
            panelloadingsimpan->hide();
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonRelease && o == s1->viewport()) {
        if (sel(s1->currentRow(), 0).isEmpty()) s1->setCurrentCell(s1->currentRow(), 0);
    }
    return QDialog::eventFilter(o, e);
}

bool Tf_tambah_hutang::s1KeyPress(QKeyEvent *k) {
    const int key = k->key();
    const QString text = k->text();
    // Navigation keys move the cursor as the grid does; row 0 holds the titles.
    if (text.isEmpty() || key == Qt::Key_Escape || key == Qt::Key_Tab) {
        if (key == Qt::Key_Up && s1->currentRow() <= 1) return true;
        return false;
    }
    // With no current cell, or with the cursor on the titles, the key is applied to row 1, and the
    // cursor is moved there to match.
    int row = std::max(1, s1->currentRow());
    const int col = std::max(0, s1->currentColumn());
    if (row != s1->currentRow()) s1->setCurrentCell(row, col);
    if (!enter(key)) {
        const bool angka = text.size() == 1 && (text[0].isDigit() || text == "," || text == ".");
        // The paid column takes digits, ",", "." and Backspace; the code column takes anything;
        // columns 1 to 3 are filled by the lookup and swallow what is typed.
        if (col == kKolomBayar ? !(angka || key == Qt::Key_Backspace) : col != 0) return true;
        QString isi = sel(row, col);
        if (key == Qt::Key_Backspace)
            isi.chop(1);
        else
            isi += text;
        set_sel(row, col, isi);
        s1SetEditText();
        return true;
    }
    if (col == 0) {
        if (!cari_faktur()) return true;
    } else if (col >= 2) {
        // The typed amount is rewritten in the form's pattern. An empty cell is left empty and
        // does not turn into a zero.
        if (!sel(row, col).isEmpty()) set_sel(row, col, format_float(kUang, uang(row, col)));
    }
    // A refused amount keeps the cursor on its cell, for the amount to be typed again.
    if (!kalukasikan()) return true;
    // Enter alternates between the two typed columns: code, paid amount, then the code of the next
    // row. On row 9 the cursor goes back to that row's own code cell.
    if (col == kKolomBayar)
        s1->setCurrentCell(std::min(row + 1, kBaris), 0);
    else
        s1->setCurrentCell(row, kKolomBayar);
    return true;
}

void Tf_tambah_hutang::s1SetEditText() {
    const int row = s1->currentRow();
    if (row < 1) return;
    // An amount is checked against what is open once it is typed (its Enter, or the
    // cursor leaving it), never between its digits: a box opened mid-typing would take
    // the keys still coming, and their Enter would close it unread.
    if (sel(row, 0).isEmpty())
        kosongkan_baris();
    else if (s1->currentColumn() >= 2)
        jumlah();
}

// False when the Enter stops here: a duplicate, an invoice not found, the browse list.
bool Tf_tambah_hutang::cari_faktur() {
    const int row = s1->currentRow();
    const QString kode = sel(row, 0);
    const QString kolom = kolom_sisa();
    // Only this partner's credit invoices that are not settled count. The text starts with " and "
    // so that it can follow the code condition; the browse query cuts those first four characters
    // off to follow "where" directly.
    const QString syarat = " and " + supplier() + "=" + sql_value(esupplier->text()) + " and jt<>0 and lunas=" +
                           sql_value("False") + " ";
    const std::optional<MemTableData> r = query_to_dataset(
        "select kode,tanggal," + kolom + " from " + pembelian() + " where kode = " + sql_value(kode) + syarat,
        pembelian());
    if (r && r->rows.size() == 1) {
        // Tested before the row is filled, because a duplicate empties the current row.
        if (kode_sudah_ada(kode)) return false;
        const auto nilai = [&](int i) { return r->rows[0][i].value_or(QString()); };
        isikan_grid(nilai(0), nilai(1), baca_uang(nilai(2)).to_sql());
        return true;
    }
    if (r && !r->rows.empty()) return true;
    if (!tanya(this, "MAAF TRANSAKSI TIDAK DITEMUKAN \nBROWSE NO. " + mode_hutang + "??")) return false;
    run_request_expect("select kode,tanggal," + kolom + " from " + pembelian() + " where" + syarat.mid(4),
                       pembelian(), "0", "0", 30, false, true, parentWidget(), "Getting data[ok]");
    // The panel does not hold up this call. The row is filled later in tutup_pilih_faktur(), so
    // this Enter ends here with false and the cursor stays put.
    buka_pilih_faktur();
    return false;
}

void Tf_tambah_hutang::buka_pilih_faktur() {
    // The panel gets no statement of its own: it lists the table that the request in cari_faktur()
    // has just fetched, so it has to be opened straight after that request.
    panel_faktur_ = create_view_panel(this, "Piutang Belum Dibayar", "\"No. Faktur\"kode,tanggal," + kolom_sisa(), nullptr,
                                      nullptr, &tabel_faktur_, QString(), pembelian(), 0, QString(), QString(), QString(),
                                      [this](bool ambil) { tutup_pilih_faktur(ambil); });
}

void Tf_tambah_hutang::tutup_pilih_faktur(bool ambil) {
    // A second closing call finds no panel and must not touch the table, which belonged to it.
    if (!panel_faktur_) return;
    const bool diambil = ambil && tabel_faktur_ && tabel_faktur_->row_count() > 0;
    if (diambil) {
        // No current row counts as the first one. The row is read before the release below, while
        // the table is still there.
        const int r = std::max(0, tabel_faktur_->current_row());
        isikan_grid(tabel_faktur_->text(r, 0), tabel_faktur_->text(r, 1),
                    baca_uang(tabel_faktur_->text(r, 2)).to_sql());
    }
    release_view_panel(panel_faktur_, tabel_faktur_, this);
    // A taken invoice is paid next; with none the cursor stays on the code cell, where
    // typing goes on as a code instead of emptying the row as an amount.
    if (diambil) s1->setCurrentCell(std::max(1, s1->currentRow()), kKolomBayar);
    s1->setFocus();
}

void Tf_tambah_hutang::isikan_grid(const QString &kode, const QString &tanggal, const QString &jumlah_teks) {
    const int row = std::max(1, s1->currentRow());
    set_sel(row, 0, kode);
    set_sel(row, 1, tanggal);
    // For purchases, returns already flagged in sdh_pake_di_trx_hutang are left out of the sum;
    // for receivables all returns of the invoice count.
    const QString syarat = mode_hutang == "HUTANG" ? " and sdh_pake_di_trx_hutang=" + sql_value("False") : QString();
    const std::optional<MemTableData> r =
        query_to_dataset("select sum(jumlah) from return_" + pembelian() + " where no_faktur=" + sql_value(kode) + syarat,
                         "return_" + pembelian());
    // A sum over no returns comes back as null, which counts as 0, as does a failed query.
    const Money retur = r && !r->rows.empty() && !r->rows[0].empty() ? baca_uang(r->rows[0][0].value_or("0")) : Money();
    set_sel(row, 3, format_float(kUang, retur));
    // The returns are added to the open amount, and periksa_bayar() takes them off again. An
    // invoice with 900,000 open and 100,000 returned shows 1,000,000 and 100,000.
    set_sel(row, 2, format_float(kUang, baca_uang(jumlah_teks) + retur));
}

bool Tf_tambah_hutang::kalukasikan() {
    // The check goes first because it empties a refused cell, and the total must not include that
    // amount.
    const bool diterima = periksa_bayar(s1->currentRow());
    jumlah();
    return diterima;
}

bool Tf_tambah_hutang::periksa_bayar(int row) {
    // The limit is amount less returns, and paying exactly that is allowed: with 1,000,000 and
    // 100,000 a payment of 900,000 passes and 900,001 is refused. An empty paid cell counts 0.
    // Rows below 1 are the titles or no cell at all and pass unchecked.
    if (row < 1 || uang(row, kKolomBayar) <= uang(row, 2) - uang(row, 3)) return true;
    pesan("INPUT MELEBIHI JUMLAH " + mode_hutang, true);
    set_sel(row, kKolomBayar, QString());
    return false;
}

Money Tf_tambah_hutang::jumlah() {
    Money total;
    for (int r = 1; r <= kBaris; ++r) total += uang(r, kKolomBayar);
    Panel11->setText(format_float(kUang, total));
    return total;
}

bool Tf_tambah_hutang::kode_sudah_ada(const QString &kode) {
    const int row = s1->currentRow();
    // Codes are compared without regard to capitals, so "inv-1" repeats "INV-1". The current row
    // is skipped, as it holds the code being tested; on a match it is the one emptied, and the
    // earlier row stays.
    for (int r = 1; r <= kBaris; ++r) {
        if (r == row || sel(r, 0).toUpper() != kode.toUpper()) continue;
        pesan("DUPLICATED KODE TIDAK BOLEH", true);
        kosongkan_baris();
        return true;
    }
    return false;
}

void Tf_tambah_hutang::kosongkan_baris() {
    const int row = s1->currentRow();
    if (row < 1) return;
    for (int c = 0; c < 5; ++c) set_sel(row, c, QString());
    jumlah();
}

// Only the code column decides: a row without a code is no line of the payment, and the save
// passes over it too.
bool Tf_tambah_hutang::grid_masih_kosong() const {
    for (int r = 1; r <= kBaris; ++r)
        if (!sel(r, 0).isEmpty()) return false;
    return true;
}

void Tf_tambah_hutang::clear_form() {
    // Emptying the paid cells makes jumlah() write a zero total, so Panel11 can be cleared only
    // after this loop. The cash code is not cleared and carries over to the next payment.
    for (int r = 1; r <= kBaris; ++r)
        for (int c = 0; c < 5; ++c) set_sel(r, c, QString());
    esupplier->clear();
    lnama->clear();
    ealamat->clear();
    eketerangan->clear();
    // The paid customer's total goes with the customer.
    Panel11->clear();
    etanggal->setDate(QDate::currentDate());
    kode_baru_transaksi();
    esupplier->setFocus();
    s1->setCurrentCell(1, 0);
    tampilkan_grid(false);
}

// Runs its checks from the cheapest to the most detailed and sends nothing until they have passed.
// Each refusal leaves the form as it is, apart from an amount over the limit, whose cell is
// emptied.
bool Tf_tambah_hutang::simpan() {
    if (grid_masih_kosong()) {
        pesan("PEYIMPANAN GAGAL \nSILAHKAN DILENGKAPI ISIAN ANDA", true);
        return false;
    }
    // The payment comes into a cash account: without one it would move no cash.
    if (ekode_kas->text().isEmpty() || !ekode_kas->Items().contains(ekode_kas->text())) {
        pesan(pesan_harus_diisi("KODE KAS"), true);
        ekode_kas->setFocus();
        return false;
    }
    // An amount still being typed when F8 came is checked as its Enter would have.
    for (int r = 1; r <= kBaris; ++r)
        if (!sel(r, 0).isEmpty() && !periksa_bayar(r)) {
            // periksa_bayar() has already emptied the refused cell; the total follows and the
            // cursor is put on that cell for a new amount.
            jumlah();
            s1->setCurrentCell(r, kKolomBayar);
            return false;
        }
    const QString kode = ekode->text();
    const QString kolom = kolom_sisa();
    const Money total = baca_uang(Panel11->text());
    // What the server cannot hold it would cut without a word: refused before anything is sent.
    PeriksaKolom batas;
    for (int r = 1; r <= kBaris; ++r)
        if (!sel(r, 0).isEmpty())
            batas.uang(sel(0, kKolomBayar).trimmed() + " baris " + QString::number(r), uang(r, kKolomBayar),
                       "item" + kolom, "jumlah");
    // The total has two places to fit into, the payment's own amount and the balance of the cash
    // account.
    batas.uang("TOTAL", total, "piutang", "jumlah");
    batas.uang("TOTAL", total, "kas", "saldo");
    if (!batas.muat()) {
        pesan(batas.tolakan(), true);
        return false;
    }
    Pembayaran p;
    p.kode = kode;
    p.tanggal = etanggal->date().toString("yyyy-MM-dd");
    p.mitra = esupplier->text();
    p.alamat = ealamat->text();
    p.kode_kas = ekode_kas->text();
    p.keterangan = eketerangan->text();
    p.operator_ = request_screen() ? request_screen()->user() : QString();
    p.hutang = mode_hutang == "HUTANG";
    p.total = total;
    // Rows with a code go along even when nothing was typed as paid; their amount is then 0.
    for (int r = 1; r <= kBaris; ++r)
        if (!sel(r, 0).isEmpty())
            p.baris.push_back({sel(r, 0), sel(r, 1), uang(r, 2), uang(r, 3), uang(r, kKolomBayar)});
    const QStringList batch = batch_pembayaran(p);
    // The statements are joined with ";" and sent in one request, so the payment goes out as a
    // whole.
    if (!run_command(strip_newlines(batch.join(";") + ";"))) {
        // Why the server stored nothing (an invoice paid meanwhile on another workstation,
        // a balance past its column) is said; the payment stays on the form.
        pesan(pesan_simpan_gagal("PENYIMPANAN GAGAL", "\n", alasan_executor()), true);
        return false;
    }
    pesan("DATA TELAH DISIMPAN", false);
    clear_form();
    return true;
}

void Tf_tambah_hutang::reject() {
    // Escape while a list is open is meant for that list, so the form neither asks nor closes.
    if (panelpilihkas->isVisible() || panel_faktur_) return;
    if (tanya(this, "KELUAR DARI FORM INI")) QDialog::reject();
}

void Tf_tambah_hutang::done(int r) {
    // closing_ is set once the closing is agreed, so the question and the cleanup do not run again
    // if the dialog is finished a second time. Returning before the base call keeps the form open.
    if (!closing_) {
        // A save whose answer was lost is settled before the form goes: stored, the form
        // goes on as after the save.
        if (!boleh_tutup_form(this, [this] { simpan(); }, [this](const QString &kata) { pesan(kata, true); })) return;
        closing_ = true;
        // Whether or not a save used it, the shown code's reservation goes.
        run_command("delete from request where kode=" + sql_value(ekode->text()));
    }
    QDialog::done(r);
}

// The mode is set between construction and exec(), because the first show already uses it for
// titles, code and queries. exec() returns only when the form is closed, so a local object is
// enough.
void buka_tambah_hutang(const QString &mode_hutang, QWidget *parent) {
    Tf_tambah_hutang f(parent);
    f.mode_hutang = mode_hutang;
    f.exec();
}
