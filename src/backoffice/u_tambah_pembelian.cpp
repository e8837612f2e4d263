/*
 * Lets the user enter or change a purchase: supplier and terms above, up to 199 goods lines in a
 * grid, and discount, tax and grand total below. The lines live in baris, whose index is the grid
 * row, while the cells only show them. One editor moves over the current cell; each typed figure
 * is worked into its line and the totals, or the old line comes back. mode_hitung remembers which
 * figure was typed, so that the figures tied to it follow. The save checks, sends one batch and
 * clears the form, and closing releases a new purchase's reserved code.
 */
#include "backoffice/u_tambah_pembelian.h"

#include "app/pembaca_pemindai.h"
#include "app/column_need.h"
#include "app/input_sel.h"
#include "app/isian_tanggal.h"
#include "app/vcombo.h"
#include "app/when_resized.h"
#include "backoffice/nota_pembelian.h"
#include "backoffice/u_view_satuan.h"
#include "base/kode_pindaian.h"
#include "base/memtable.h"
#include "base/memtable_file.h"
#include "base/number_format.h"
#include "base/program_state.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/isian_angka.h"
#include "data/kotak_pesan.h"
#include "data/pembayaran_dokumen.h"
#include "data/dm_functions.h"
#include "data/run_request.h"
#include "data/simpan_dokumen.h"
#include "data/settings_files.h"
#include "data/u_dm.h"
#include "link/cmd_jaga_dokumen.h"
#include "data/view_panel.h"
#include "master/u_input_barang.h"
#include "master/u_viewSU.h"
#include "pos/save/cetak_nota.h"
#include "pos/u_view_ukuran_warna_stok.h"

#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {

const QString kPola = QStringLiteral("###,###,###.##");
// The order is the column order that the rest of the code counts on by number: the switch in
// Edit1Change(), tampilkan_baris() and the width tables. The same titles name a column when the
// save refuses a value.
const QStringList kJudul = {"NAMA BARANG", "SATUAN", "QTY", "HRG BELI", "HGA TOKO", "(%)", "HRG PARTAI",
                            "(%)", "HRG CABANG", "(%)", "DISC", "RUPIAH", "EXPIRED"};
// The position is the number of weeks: "3 Minggu" stands at 3 and means 21 days. muat_pembelian()
// turns stored days back into a term by dividing by 7, so the order must not change.
const QStringList kBayar = {"Cash", "1 Minggu", "2 Minggu", "3 Minggu", "4 Minggu", "Custom"};
const QStringList kLabel = {"2 Colom",
                            "3 Colom",
                            "Barcode dan Harga 3 Colom with supplier",
                            "Barcode dan Harga 3 Colom (Polos)",
                            "Barcode dan Harga 5 Colom (Polos) Template 1",
                            "Barcode dan Harga 5 Colom (Polos) Template 2",
                            "Barcode dan Harga 5 Colom dgn warna dan ukuran (Polos)",
                            "Barcode 5 Colom (105)",
                            "Barcode 5 Colom (Folio)",
                            "Barcode 5 Colom (108)",
                            "Cetak_Label_EAN13_5_Kolom_A4",
                            "Cetak_Label_EAN13_5_Kolom_A4(2)",
                            "Pilih Dari Daftar"};
// This is the number of table rows including row 0, so the goods lines are rows 1 to 199 and the
// loops over them stop before kBaris.
constexpr int kBaris = 200;
constexpr int kExpired = 12;
// The expiry editor's lowest date stands for no date and shows blank.
const QDate kTanpaTanggal(1900, 1, 1);

// Text that is no amount counts as 0, so a half-typed or emptied cell can still be worked with.
Money uang(const QString &text) { return parse_typed_amount(text).value_or(Money()); }
QString rp(Money m) { return format_float(kPola, m); }

QString kolom(const MemTableData &t, int rec, const QString &name) {
    // A missing column, a row out of range and a null value all give empty text, so callers read
    // fields without testing each one first.
    const int c = t.column(name);
    if (c < 0 || rec < 0 || rec >= int(t.rows.size())) return {};
    return t.rows[size_t(rec)][size_t(c)].value_or(QString());
}

QLineEdit *edit(QWidget *parent, const QString &name) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// What the keys put into a rate or an amount of the totals: digits, "," and ".".
bool karakter_angka(QChar c) { return c.isDigit() || c == ',' || c == '.'; }

// Holds such a field to those characters whichever way text comes in: a key, a paste
// by the keys, the field's menu or the pointer, or a drop. An edit that would leave
// another character is not taken, so no minus gets in where no key puts one.
class SaringAngka : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &text, int &) const override {
        // An empty text passes too, which lets a field be cleared. Invalid makes the line edit
        // refuse the edit instead of holding an unfinished one.
        return std::all_of(text.begin(), text.end(), karakter_angka) ? Acceptable : Invalid;
    }
};

}  // namespace

// Builds and wires the controls only. The opener sets kode_pembelian_edit and status_receive after
// construction, so the database is first asked in showEvent(). baris gets one element for each
// grid row and one more.
Tf_tambah_pembelian::Tf_tambah_pembelian(QWidget *parent) : QDialog(parent), baris(kBaris + 1) {
    setObjectName("f_tambah_pembelian");
    setWindowTitle("Pembelian Barang");
    setWindowFlag(Qt::FramelessWindowHint);
    auto *root = new QVBoxLayout(this);
    auto *judul = new QLabel("PEMBELIAN BARANG", this);
    judul->setStyleSheet("font-size: 16pt; font-weight: bold;");
    root->addWidget(judul);

    auto *Panel16 = new QWidget(this);
    Panel16->setObjectName("Panel16");
    auto *g = new QGridLayout(Panel16);
    ekode = edit(Panel16, "ekode");
    ekode->setEnabled(false);
    tglpo = new QDateEdit(QDate::currentDate(), Panel16);
    tglpo->setObjectName("tglpo");
    tglpo->setDisplayFormat("dd/MM/yyyy");
    siapkan_isian_tanggal(tglpo);
    ekodep = edit(Panel16, "ekodep");
    tandai_jenis_isian(ekodep, JenisIsian::Kode);  // a supplier's code scanned from its card or delivery note
    lnama = new QLabel(Panel16);
    lnama->setObjectName("lnama");
    ekode_kas = new TVCombo(Panel16);
    ekode_kas->setObjectName("ekode_kas");
    ecttref = edit(Panel16, "ecttref");
    ebayar = new TVCombo(Panel16);
    ebayar->setObjectName("ebayar");
    ebayar->setItems(kBayar);
    ehari = edit(Panel16, "ehari");
    lhari = new QLabel("HARI", Panel16);
    elokasistok = new TVCombo(Panel16);
    elokasistok->setObjectName("elokasistok");
    elokasistok->setItems({"TOKO", "GUDANG"});
    elokasistok->setText("TOKO");
    loperator = new QLabel(Panel16);
    loperator->setObjectName("loperator");
    g->addWidget(new QLabel("REF NO"), 0, 0);
    g->addWidget(ekode, 0, 1);
    g->addWidget(tglpo, 0, 2);
    g->addWidget(new QLabel("SUPPLIER"), 1, 0);
    g->addWidget(ekodep, 1, 1);
    g->addWidget(lnama, 1, 2);
    g->addWidget(new QLabel("KODE KAS"), 2, 0);
    g->addWidget(ekode_kas, 2, 1);
    g->addWidget(new QLabel("KET"), 3, 0);
    g->addWidget(ecttref, 3, 1, 1, 2);
    g->addWidget(new QLabel("Pembayaran"), 0, 3);
    g->addWidget(ebayar, 0, 4);
    g->addWidget(ehari, 1, 4);
    g->addWidget(lhari, 1, 5);
    g->addWidget(new QLabel("Stok simpan ke "), 2, 3);
    g->addWidget(elokasistok, 2, 4);
    g->addWidget(loperator, 3, 3, 1, 2);
    // The drop-down buttons sit right of their fields, outside them: room for them.
    g->setColumnMinimumWidth(5, 28);
    Panel3 = new QLabel("0", Panel16);
    Panel3->setObjectName("Panel3");
    Panel3->setStyleSheet("font-size: 24pt; font-weight: bold;");
    Panel3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label6 = new QLabel("Grandtotal", Panel16);
    Label6->setObjectName("Label6");
    g->addWidget(Label6, 0, 6);
    g->addWidget(Panel3, 1, 6, 3, 1);
    ehari->hide();
    lhari->hide();
    root->addWidget(Panel16);

    s1 = new QTableWidget(kBaris, 20, this);
    s1->setObjectName("s1");
    s1->setHorizontalHeaderLabels(kJudul);
    s1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    s1->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 13; c < 20; ++c) s1->setColumnHidden(c, true);
    s1->setRowHidden(0, true);  // row 0 holds the titles in the header instead
    // The lines are numbered from 1 beside them, as they are in its messages.
    QStringList nomor;
    for (int r = 0; r < kBaris; ++r) nomor << QString::number(r);
    s1->setVerticalHeaderLabels(nomor);
    root->addWidget(s1, 1);
    when_resized(s1, [this] { s1Resize(); });
    // Measures just the changed rows and lays the columns out again when a text has outgrown its
    // column. s1Resize() changes no cell text, so it does not set this off again.
    connect(s1->model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
        for (int c = a.column(); c <= b.column(); ++c)
            if (perlu_isi_kolom(c, a.row(), b.row()) > s1->columnWidth(c)) {
                s1Resize();
                return;
            }
    });
    // The editor is a child of the viewport, so its place is given in the same coordinates as the
    // cells it covers.
    Edit1 = new QLineEdit(s1->viewport());
    Edit1->setObjectName("Edit1");
    Edit1->setStyleSheet("background: yellow;");
    pasang_input_sel(Edit1);
    // In the item column the editor takes a scanned code as a typed one.
    terima_kode(Edit1, [this] { return s1->currentColumn() == 0; });
    // A scan typed into a figure's cell is taken back with its line as it was: typed
    // back, a margin would become the figure the line's prices follow, and a price
    // typed would come back moved by the margin's rounding.
    pasang_potret(Edit1, [this] {
        // Everything is copied now, because line, mode and cell text may all differ by the time
        // the returned function runs. The editor is held by a guarded pointer, since it could be
        // gone by then.
        const QPointer<QLineEdit> isian(Edit1);
        const int r = s1->currentRow(), c = s1->currentColumn();
        const QString teks = Edit1->text();
        const int kursor = Edit1->cursorPosition(), dari = Edit1->selectionStart();
        const int panjang = int(Edit1->selectedText().size());
        const bool diubah = Edit1->isModified();
        // Row 0 or no current cell has no line to bring back; the returned function then restores
        // the editor's text alone.
        const bool ada_baris = r >= 1 && r < int(baris.size()) && c >= 0;
        const BarisPembelian lama = ada_baris ? baris[size_t(r)] : BarisPembelian{};
        const QString mode = mode_hitung;
        const QString sel = ada_baris && s1->item(r, c) ? s1->item(r, c)->text() : QString();
        return std::function<void()>([this, isian, r, c, teks, kursor, dari, panjang, diubah, ada_baris, lama, mode, sel] {
            if (!isian) return;
            isian->setText(teks);
            isian->setModified(diubah);
            if (panjang > 0) isian->setSelection(dari, panjang);
            else isian->setCursorPosition(kursor);
            if (!ada_baris) return;
            // Line and mode go back before the row is drawn from them. The edited cell is left out
            // of the drawing and gets its own raw text back, and the totals follow last.
            baris[size_t(r)] = lama;
            mode_hitung = mode;
            tampilkan_baris(r, c);
            if (!s1->item(r, c)) s1->setItem(r, c, new QTableWidgetItem);
            s1->item(r, c)->setText(sel);
            Jumlah();
        });
    });
    // The expiry date is typed as every date field takes it: what the cell shows is
    // a date, and that date is what is stored.
    DateTimePicker1 = new QDateEdit(s1->viewport());
    DateTimePicker1->setObjectName("DateTimePicker1");
    DateTimePicker1->setMinimumDate(kTanpaTanggal);
    DateTimePicker1->setSpecialValueText(" ");
    DateTimePicker1->setCalendarPopup(true);
    siapkan_isian_tanggal(DateTimePicker1);
    isian_tanggal_di_sel(DateTimePicker1);
    DateTimePicker1->hide();
    bsatuan = new QPushButton("F1", s1->viewport());
    bsatuan->setObjectName("bsatuan");
    bsatuan->hide();

    Memo4 = new QPlainTextEdit(this);
    Memo4->setObjectName("Memo4");
    Memo4->setReadOnly(true);
    Memo4->setFont(QFont("Monospace"));
    Memo4->hide();
    root->addWidget(Memo4, 1);

    auto *panelsubtotal = new QWidget(this);
    panelsubtotal->setObjectName("panelsubtotal");
    auto *t = new QHBoxLayout(panelsubtotal);
    esubtotal = edit(panelsubtotal, "esubtotal");
    esubtotal->setReadOnly(true);
    epdiskon = edit(panelsubtotal, "epdiskon");
    ejumdiskon = edit(panelsubtotal, "ejumdiskon");
    eptax = edit(panelsubtotal, "eptax");
    ejumtax = edit(panelsubtotal, "ejumtax");
    ejumtax->setReadOnly(true);
    for (QLineEdit *e : {epdiskon, ejumdiskon, eptax}) e->setValidator(new SaringAngka(e));
    tandai_isian_angka(ehari, "Tempo (hari)");
    tandai_isian_angka(epdiskon, "Disc (%)");
    tandai_isian_angka(ejumdiskon, "Disc (Rp)");
    tandai_isian_angka(eptax, "PPN (%)");
    batasi_isian(ehari, "pembelian", "jt");
    batasi_isian(epdiskon, "pembelian", "diskon");
    batasi_isian(eptax, "pembelian", "tax");
    batasi_isian(ecttref, "pembelian", "keterangan");
    egrandtotal = edit(panelsubtotal, "egrandtotal");
    egrandtotal->setReadOnly(true);
    t->addWidget(new QLabel("Sub Total"));
    t->addWidget(esubtotal);
    t->addWidget(new QLabel("Disc (%)"));
    t->addWidget(epdiskon);
    t->addWidget(ejumdiskon);
    t->addWidget(new QLabel("PPN (%)"));
    t->addWidget(eptax);
    t->addWidget(ejumtax);
    t->addWidget(new QLabel("Grand Total"));
    t->addWidget(egrandtotal);
    root->addWidget(panelsubtotal);

    auto *bawah = new QWidget(this);
    auto *b = new QHBoxLayout(bawah);
    CheckBox1 = new QCheckBox("Cetak Barcode Setelah Di Simpan", bawah);
    CheckBox2 = new QCheckBox("Cetak Nota", bawah);
    CheckBox3 = new QCheckBox("Update Harga Jual Otomatis", bawah);
    CheckBox4 = new QCheckBox("Tampilkan form pengembalian uang", bawah);
    ComboBox1 = new QComboBox(bawah);
    ComboBox1->addItems(kLabel);
    ComboBox1->setCurrentText("3 Colom");
    ComboBox2 = new QComboBox(bawah);
    ComboBox2->addItems({"STANDART", "FAKTUR"});
    Button1 = new QPushButton("CETAK", bawah);
    Button2 = new QPushButton("OPTION", bawah);
    int n = 1;
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox1, CheckBox2, CheckBox3, CheckBox4}) {
        w->setObjectName("CheckBox" + QString::number(n++));
        w->hide();
        b->addWidget(w);
    }
    ComboBox1->setObjectName("ComboBox1");
    ComboBox2->setObjectName("ComboBox2");
    Button1->setObjectName("Button1");
    Button2->setObjectName("Button2");
    for (QWidget *w : std::initializer_list<QWidget *>{ComboBox1, ComboBox2, Button1, Button2}) {
        w->hide();
        b->addWidget(w);
    }
    auto *Label19 = new QLabel("F8 : Simpan | ESC : Batal", bawah);
    Label19->setObjectName("Label19");
    b->addWidget(Label19);
    auto *Panel6 = new QLabel("Note : Harga jual (toko, partai, cabang) yang diisikan adalah harga per PCS", bawah);
    Panel6->setObjectName("Panel6");
    b->addWidget(Panel6, 1);
    root->addWidget(bawah);

    panelloadingsimpan = new QLabel("  Loading.....", this);
    panelloadingsimpan->setObjectName("panelloadingsimpan");
    panelloadingsimpan->setStyleSheet("color: red; font-size: 20pt; background: white;");
    panelloadingsimpan->hide();

    // The controls exist by now, so the stored ticks can be put into them; ubah_opsi() at the end
    // of the constructor shows the controls those ticks call for.
    baca_opsi();

    // Keys of the form reach it from every control that shares the grid's keys.
    for (QWidget *w : std::initializer_list<QWidget *>{Edit1, DateTimePicker1, s1, ekodep, ecttref, ekode_kas, ebayar,
                                                       ehari, elokasistok, epdiskon, ejumdiskon, eptax, tglpo})
        w->installEventFilter(this);
    // textEdited comes only from the person's editing, not from setText(). Filling the editor when
    // it moves to another cell therefore does not count as typing.
    connect(Edit1, &QLineEdit::textEdited, this, &Tf_tambah_pembelian::Edit1Change);
    // dateChanged also fires when code sets the date, so tempatkan_editor() raises a flag around
    // its own setDate() and the handler ignores that change.
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, &Tf_tambah_pembelian::DateTimePicker1Change);
    // A cell entered by Enter, an arrow or a click starts with its whole text chosen,
    // so that a typed quantity or price replaces the value instead of joining it.
    connect(s1, &QTableWidget::currentCellChanged, this, [this] {
        tempatkan_editor();
        Edit1->selectAll();
    });
    connect(s1, &QTableWidget::cellClicked, this, [this](int r, int) {
        // A click on a line without an item is sent back to the name column, so that the goods are
        // chosen before quantities and prices are typed.
        if (baris[size_t(r)].nama.isEmpty() || baris[size_t(r)].kode_barang.isEmpty()) s1->setCurrentCell(r, 0);
    });
    connect(bsatuan, &QPushButton::clicked, this, [this] {
        if (s1->currentColumn() == 1) bsatuanClick();
    });
    connect(ebayar, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Custom is the only term whose days are typed; the other terms have them fixed. Terms
        // other than Cash empty the account, since no cash leaves for them at the purchase.
        const bool custom = text.toUpper() == "CUSTOM";
        ehari->setVisible(custom);
        lhari->setVisible(custom);
        if (text.toUpper() != "CASH")
            ekode_kas->clear();
        else if (ekode_kas->text().isEmpty())
            // Back on Cash a purchase pays from the default purchase account again: its
            // field is disabled, so nothing else could give the account back.
            ekode_kas->setText(kas_default_);
    });
    connect(epdiskon, &QLineEdit::textEdited, this, [this] {
        // Jumlah() writes the grand total and its caption into the big display, so the discount
        // can be shown there only after it has run.
        Jumlah();
        Label6->setText("Diskon");
        Panel3->setText(ejumdiskon->text());
    });
    // The field's focus has already set mode_hitung to "RUPIAH", so this call works out the
    // percentage from the typed amount and not the other way round.
    connect(ejumdiskon, &QLineEdit::textEdited, this, [this] { Jumlah(); });
    // A scan's keys in the discount amount are taken back with the totals as they stood:
    // typed back, the amount would write the percentage it works out.
    pasang_potret(ejumdiskon, [this] {
        QList<std::pair<QPointer<QWidget>, QString>> teks;
        // Typing in the discount amount rewrites the percentage, the totals and the big display,
        // so all of their texts are recorded and not just the field's own.
        for (QLineEdit *e : {epdiskon, ejumdiskon, esubtotal, ejumtax, egrandtotal}) teks.append({e, e->text()});
        for (QLabel *l : {Panel3, Label6}) teks.append({l, l->text()});
        const int kursor = ejumdiskon->cursorPosition();
        const bool diubah = ejumdiskon->isModified();
        const TotalPembelian t = total_;
        return std::function<void()>([this, teks, kursor, diubah, t] {
            lupakan_tolakan(ejumdiskon);
            total_ = t;
            // Texts set by code raise no textEdited, so putting them back does not start a new
            // calculation. That is why total_ is restored by hand as well.
            for (const auto &[w, isi] : teks) {
                if (auto *e = qobject_cast<QLineEdit *>(w.data())) e->setText(isi);
                else if (auto *l = qobject_cast<QLabel *>(w.data())) l->setText(isi);
            }
            ejumdiskon->setModified(diubah);
            ejumdiskon->setCursorPosition(kursor);
        });
    });
    connect(eptax, &QLineEdit::textEdited, this, [this] {
        Jumlah();
        Label6->setText("Tax");
        Panel3->setText(ejumtax->text());
    });
    auto ubah_opsi = [this] {
        // The label format and OPTION belong to the barcode tick, the receipt format to the
        // receipt tick; each shows only while its box is ticked.
        ComboBox1->setVisible(CheckBox1->isChecked());
        Button2->setVisible(CheckBox1->isChecked());
        ComboBox2->setVisible(CheckBox2->isChecked());
    };
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) connect(c, &QCheckBox::clicked, this, ubah_opsi);
    connect(ComboBox1, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { Button1->setVisible(t == "Pilih Dari Daftar"); });
    ubah_opsi();
}

Tf_tambah_pembelian::~Tf_tambah_pembelian() = default;

// ---- options kept per workstation ----

void Tf_tambah_pembelian::baca_opsi() {
    // The options are plain text files in the program folder with one value to a line. A missing
    // file or an unusable value falls back to a default, so the form opens in any case.
    const QString folder = app_folder();
    if (const auto text = read_file_text(folder + "formatdiskon.ini")) {
        const QStringList l = text->split('\n');
        // A count no receipt could hold keeps the default.
        const QString atas = strip_thousand_separators(l.value(1).trimmed());
        const QString bawah = strip_thousand_separators(l.value(2).trimmed());
        if (blank_lines_fit(atas)) kosong_atas_ = atas.toInt();
        if (blank_lines_fit(bawah)) kosong_bawah_ = bawah.toInt();
    }
    if (const auto text = read_file_text(folder + "set_barcode.ini"))
        ComboBox1->setCurrentText(text->split('\n').value(0).trimmed());
    else
        ComboBox1->setCurrentText("Barcode dan Harga 5 Colom (Polos) Template 2");
    if (const auto text = read_file_text(folder + "formpembelian.txt")) {
        const QStringList l = text->split('\n');
        // Used for a line that does not read as a boolean: the first box keeps its state, the
        // second and third are ticked, the fourth is not. A file with fewer than four lines is
        // therefore still valid.
        const bool bawaan[] = {CheckBox1->isChecked(), true, true, false};
        QCheckBox *boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
        for (int i = 0; i < 4; ++i) boxes[i]->setChecked(str_to_bool(l.value(i).trimmed()).value_or(bawaan[i]));
    } else {
        // With no file yet one is created with two lines, and the boxes keep the state they were
        // built with. The full four lines are written when the form closes.
        QFile f(folder + "formpembelian.txt");
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("False\nFalse\n");
    }
}

void Tf_tambah_pembelian::tulis_opsi() {
    const QString folder = app_folder();
    QFile f(folder + "formpembelian.txt");
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The order of the boxes is the line order that baca_opsi() reads back, so both lists have
        // to be changed together.
        for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
            f.write(c->isChecked() ? "True\n" : "False\n");
    }
    QFile b(folder + "set_barcode.ini");
    if (b.open(QIODevice::WriteOnly | QIODevice::Truncate)) b.write((ComboBox1->currentText() + "\n").toUtf8());
}

// ---- showing, clearing, closing ----

void Tf_tambah_pembelian::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // A further show must not load again: it would fetch a new code or read the stored purchase
    // over lines already being edited.
    if (sudah_tampil_) return;
    sudah_tampil_ = true;
    // Three selects go out in one call. Values 0 to 2 are the company's name, address and city,
    // value 3 is the default account for purchases, and the list of accounts is read from its own
    // result table.
    run_query("select nama,alamat,kota from setup_perusahaan;select kode from kas where default_pembelian=\"True\";"
              "select kode from kas order by kode",
              "setup_perusahaan;kas;kaspilih");
    nama_toko_ = sql_result_value(0);
    alamat_toko_ = sql_result_value(1);
    kota_toko_ = sql_result_value(2);
    QStringList kas;
    if (const auto rows = load_memtable_file(result_folder + "kaspilih"))
        for (const auto &r : rows->rows) kas << (r.empty() ? QString() : r[0].value_or(QString()));
    ekode_kas->setItems(kas);
    kas_default_ = sql_result_value(3);
    ekode_kas->setText(kas_default_);
    // A default account fixes the field; the person chooses an account only where none is set up.
    ekode_kas->setEnabled(kas_default_.isEmpty());
    loperator->setText("Operator : " + (request_screen() ? request_screen()->user() : QString()).toLower());
    ebayar->setText("Cash");
    Jumlah();
    // An empty code means a new purchase. flag_kode_baru then decides whether tutup() has a
    // reserved code to release and whether the save looks for earlier payments before accepting
    // Cash.
    if (kode_pembelian_edit.isEmpty()) {
        kode_baru_transaksi();
        flag_kode_baru = true;
    } else {
        ekode->setText(kode_pembelian_edit);
        flag_kode_baru = false;
        // Read before the purchase: a change between the two is taken as a change.
        versi_pembelian_lama = run_command_ctl(perintah_versi_dokumen("pembelian", kode_pembelian_edit), this)
                                   ? custom_select_value
                                   : QString();
        muat_pembelian(kode_pembelian_edit);
    }
    ComboBox2->setVisible(CheckBox2->isChecked());
    s1->setCurrentCell(1, 0);
    tempatkan_editor();
    // tempatkan_editor() gives the focus to the cell editor, so the supplier field takes it last.
    ekodep->setFocus();
}

void Tf_tambah_pembelian::kode_baru_transaksi() {
    run_command_ctl("SELECT KODE PEMBELIAN BARU", this);
    ekode->setText(custom_select_value);
}

bool Tf_tambah_pembelian::muat_pembelian(const QString &kode) {
    // Header, lines and supplier are read in one call; the supplier is found through the purchase
    // itself, as its code is not known here yet. False means that the query failed or the purchase
    // was not found, before any field was touched.
    const QString k = sql_value(kode);
    if (!run_query("select * from pembelian where kode=" + k + ";select * from itempembelian where kode=" + k +
                       " order by nourut;select nama,alamat from supplier where kode=(select supplier from "
                       "pembelian where kode=" + k + ")",
                   "pembelian;itempembelian;supplier"))
        return false;
    const auto h = load_memtable_file(result_folder + "pembelian");
    const auto items = load_memtable_file(result_folder + "itempembelian");
    const auto sup = load_memtable_file(result_folder + "supplier");
    if (!h || h->rows.empty()) return false;
    tglpo->setDate(QDate::fromString(kolom(*h, 0, "tanggal").left(10), "yyyy-MM-dd"));
    ekodep->setText(kolom(*h, 0, "supplier"));
    if (sup && !sup->rows.empty()) {
        nama_supplier_ = kolom(*sup, 0, "nama");
        alamat_supplier_ = kolom(*sup, 0, "alamat");
        lnama->setText(nama_supplier_);
    }
    ecttref->setText(kolom(*h, 0, "keterangan"));
    elokasistok->setText(kolom(*h, 0, "lokasistok").isEmpty() ? "TOKO" : kolom(*h, 0, "lokasistok"));
    // Days become a term again: 0 is Cash, 14 is "2 Minggu", and 28 is the longest fixed term.
    // Others, such as 10 or 35, become Custom with the days in their own field.
    const int jt = kolom(*h, 0, "jt").toDouble();
    if (jt == 0) {
        ebayar->setText("Cash");
    } else if (jt > 0 && jt % 7 == 0 && jt / 7 < 5) {
        ebayar->setText(kBayar[jt / 7]);
    } else {
        ebayar->setText("Custom");
        ehari->setText(QString::number(jt));
    }
    // This follows the term on purpose: setting a term other than Cash empties the account field,
    // which would wipe a stored account put in earlier.
    if (!kolom(*h, 0, "kode_kas").isEmpty()) ekode_kas->setText(kolom(*h, 0, "kode_kas"));
    const auto persen = [](const QString &t) { return format_float("#.##", Money::parse_or_zero(t)); };
    epdiskon->setText(persen(kolom(*h, 0, "diskon")));
    eptax->setText(persen(kolom(*h, 0, "tax")));
    if (items) {
        // Item i goes into row i + 1, because row 0 is the title row, and row 199 is the last one
        // filled.
        for (int i = 0; i < int(items->rows.size()) && i + 1 < kBaris; ++i) {
            BarisPembelian &b = baris[size_t(i + 1)];
            b = BarisPembelian{};
            b.baris = i + 1;
            b.kode_barang = kolom(*items, i, "kode_barang");
            b.nama = kolom(*items, i, "nama_barang");
            b.satuan = kolom(*items, i, "satuan");
            b.qty = Money::parse_or_zero(kolom(*items, i, "qty"));
            b.harga_beli = Money::parse_or_zero(kolom(*items, i, "harga_beli"));
            b.isi = Money::parse_or_zero(kolom(*items, i, "isi"));
            b.harga_toko = Money::parse_or_zero(kolom(*items, i, "harga_toko"));
            b.harga_partai = Money::parse_or_zero(kolom(*items, i, "harga_partai"));
            b.harga_cabang = Money::parse_or_zero(kolom(*items, i, "harga_cabang"));
            b.diskon = kolom(*items, i, "diskon");
            b.expired = kolom(*items, i, "expired").left(10);
            // A date starting with "0000" is the database's way of saying no date; the line keeps
            // empty text for that.
            if (b.expired.startsWith("0000")) b.expired.clear();
            b.stok_by_ukuran_warna = text_to_bool(kolom(*items, i, "stok_by_ukuran_warna"));
            b.ukuran = kolom(*items, i, "ukuran");
            b.warna = kolom(*items, i, "warna");
            // The line is worked before its margins, as in kalukasikan(). No figure was typed
            // here, so hitung_margin() gets an empty mode.
            hitung_baris(b);
            hitung_margin(b, QString());
            tampilkan_baris(i + 1);
        }
    }
    // With the mode empty, Jumlah() works the discount amount from the stored percentage.
    mode_hitung.clear();
    Jumlah();
    return true;
}

// Empties everything but the lines, which clear_form() has to empty first so that Jumlah() here
// comes out at nothing. The form then goes on as a new purchase, even after an edit of a stored
// one.
void Tf_tambah_pembelian::bersihkanform() {
    ekodep->clear();
    lnama->clear();
    nama_supplier_.clear();
    alamat_supplier_.clear();
    ecttref->clear();
    tglpo->setDate(QDate::currentDate());
    ebayar->setText("Cash");
    epdiskon->clear();
    ejumdiskon->clear();
    eptax->clear();
    ekode->clear();
    esubtotal->clear();
    egrandtotal->clear();
    kode_pembelian_edit.clear();
    versi_pembelian_lama.clear();
    // Has to follow the clearing of ekode, since it puts the new code there. The flag after it
    // makes closing release this new code.
    kode_baru_transaksi();
    flag_kode_baru = true;
    ekode_kas->setText(kas_default_);
    mode_hitung.clear();
    Jumlah();
    s1->setCurrentCell(1, 0);
    tempatkan_editor();
    Edit1->clear();
}

void Tf_tambah_pembelian::clear_form() {
    for (int r = 1; r < kBaris; ++r) kosongkan_baris(r);
}

// Empties the shown cells together with the line behind them. It does not work out the totals, so
// callers run Jumlah() afterwards; clear_form() does it once for all rows through bersihkanform().
void Tf_tambah_pembelian::kosongkan_baris(int row) {
    for (int c = 0; c < 13; ++c)
        if (auto *it = s1->item(row, c)) it->setText(QString());
    baris[size_t(row)] = BarisPembelian{};
}

void Tf_tambah_pembelian::reject() {
    // The question is asked only here, on Escape. The actual closing is in tutup(), which
    // closeEvent() uses without asking.
    if (kotak_pesan(this, JenisKotak::Tanya, QApplication::applicationName(), "KELUAR DARI FORM INI")) tutup();
}

bool Tf_tambah_pembelian::tutup() {
    // Finishing the dialog can bring a close event back into this function. tertutup_ answers that
    // second call with a plain yes, so options and cleanup are dealt with once.
    if (tertutup_) return true;
    // A save whose answer was lost is settled before the form goes: stored, the form
    // goes on as after the save, and the stored purchase keeps its rows below.
    if (!boleh_tutup_form(this, [this] { simpan_transaksi(); }, [this](const QString &kata) { pesan(kata, true); }))
        return false;
    tertutup_ = true;
    tulis_opsi();
    // Only a new purchase has a reserved code to give back. A stored purchase opened for change
    // keeps its rows here whatever was typed.
    if (flag_kode_baru) {
        // Releases the reserved code and anything left under it; a purchase whose header
        // is stored (a save whose answer was lost stores it all the same) keeps its rows.
        const QString k = sql_value(strip_quotes(ekode->text()));
        const QString tanpa_header = " and not exists (select 1 from pembelian where kode=" + k + ")";
        // The condition guards the item lines, the discount details and the serial numbers. The
        // reservation in request goes without it, because a stored purchase has no more use for
        // one either.
        run_command("delete from itempembelian where kode=" + k + tanpa_header +
                    ";delete from diskon_pembelian_detail where no_faktur_beli=" + k + tanpa_header +
                    ";delete from request where kode=" + k + ";delete from temp_serialnumber where no_faktur=" + k +
                    tanpa_header);
    }
    done(QDialog::Rejected);
    return true;
}

void Tf_tambah_pembelian::closeEvent(QCloseEvent *e) {
    // An ignored close event keeps the window open, for instance while a save with an unknown
    // answer is still to be settled.
    if (tutup()) e->accept();
    else e->ignore();
}

void Tf_tambah_pembelian::resizeEvent(QResizeEvent *e) {
    QDialog::resizeEvent(e);
    panelloadingsimpan->setGeometry(width() / 2 - 150, height() / 2 - 30, 300, 60);
    tempatkan_editor();
}

// ---- the grid ----

void Tf_tambah_pembelian::s1Resize() {
    // Each column takes its share of the grid's width, but never less than its title
    // and a full value need; the grid scrolls sideways where the window is too narrow.
    static const int persen[] = {15, 8, 4, 8, 8, 4, 8, 4, 8, 4, 6, 8, 8};
    // These samples set the least width of each column. A real figure that is longer still is
    // covered by perlu_isi_kolom().
    static const QString uang = QStringLiteral("999,999,999.00"), persen_contoh = QStringLiteral("100.00");
    static const QString contoh[] = {QString(), "KARTON", "9,999", uang, uang, persen_contoh, uang,
                                     persen_contoh, uang, persen_contoh, persen_contoh, uang, "31/12/2026"};
    const int lebar = s1->width();
    for (int c = 0; c < 13; ++c) {
        int need = c == 0 ? name_need(s1) : std::max(column_need(s1, c, contoh[c]), perlu_isi_kolom(c));
        // The expiry cell is typed in a date field, with its calendar button.
        if (c == kExpired) need = std::max(need, DateTimePicker1->sizeHint().width() + 2);
        // The larger of share and need wins. In a grid 1,000 wide the cost column has a share of
        // 80; if its sample needs 95, it gets 95 and the grid may have to scroll.
        s1->setColumnWidth(c, std::max(lebar * persen[c] / 100, need));
    }
    // The columns have moved, so the editor has to be laid over its cell again.
    tempatkan_editor();
}

int Tf_tambah_pembelian::perlu_isi_kolom(int kolom, int dari, int sampai) const {
    // A figure wider than its column would wrap at a thousands comma or be cut: a
    // column of figures (QTY to RUPIAH) is as wide as its widest.
    if (kolom < 2 || kolom >= kExpired) return 0;
    // Beyond the style's margins, the cell gives up its right edge to the grid line.
    const int garis = s1->showGrid() ? 1 : 0;
    int lebar = 0;
    // A negative last row stands for the end of the table. Row 0 is skipped because it is hidden
    // and holds no line.
    const int akhir = sampai < 0 ? s1->rowCount() - 1 : std::min(sampai, s1->rowCount() - 1);
    for (int r = std::max(dari, 1); r <= akhir; ++r)
        if (const QTableWidgetItem *i = s1->item(r, kolom); i && !i->text().isEmpty())
            lebar = std::max(lebar, column_need(s1, kolom, i->text()) + garis);
    return lebar;
}

void Tf_tambah_pembelian::set_teks(QLineEdit *e, const QString &t) {
    // setText() drops the selection and moves the cursor even when the text is the same, so it is
    // called only for a real change. The field being typed in is thus left alone.
    if (e->text() != t) e->setText(t);
}

void Tf_tambah_pembelian::tempatkan_editor() {
    // The editor stays hidden while the item search panel is open.
    if (panel_pilih_barang) return;
    const int r = s1->currentRow(), c = s1->currentColumn();
    if (r < 1 || c < 0) {
        Edit1->hide();
        DateTimePicker1->hide();
        return;
    }
    const QRect cell = s1->visualItemRect(s1->item(r, c) ? s1->item(r, c) : nullptr);
    // Worked out from the row and column positions, because a cell that was never written has no
    // item to ask. One pixel on each side leaves the grid lines visible.
    QRect rect(s1->columnViewportPosition(c) + 1, s1->rowViewportPosition(r) + 1, s1->columnWidth(c) - 2,
               s1->rowHeight(r) - 2);
    (void)cell;
    if (c == kExpired) {
        Edit1->hide();
        bsatuan->hide();
        DateTimePicker1->setGeometry(rect);
        const QDate d = QDate::fromString(baris[size_t(r)].expired, "yyyy-MM-dd");
        // setDate() raises dateChanged. The flag keeps that from being written into the line as if
        // the person had entered it.
        menaruh_tanggal_ = true;
        DateTimePicker1->setDate(d.isValid() ? d : kTanpaTanggal);
        menaruh_tanggal_ = false;
        DateTimePicker1->show();
        DateTimePicker1->setFocus();
        return;
    }
    DateTimePicker1->hide();
    Edit1->setGeometry(rect);
    // The same text again keeps what of it is chosen.
    set_teks(Edit1, s1->item(r, c) ? s1->item(r, c)->text() : QString());
    Edit1->setReadOnly(false);
    Edit1->show();
    Edit1->setFocus();
    // The F1 button stands over the unit column, and over the name column only when the line has
    // an item whose units can be listed. It covers the last 30 pixels of the editor.
    const bool tombol = c == 1 || (c == 0 && !baris[size_t(r)].kode_barang.isEmpty());
    bsatuan->setVisible(tombol);
    if (tombol) bsatuan->setGeometry(rect.right() - 30, rect.top(), 30, rect.height());
}

void Tf_tambah_pembelian::tampilkan_baris(int row, int kecuali) {
    // Draws the line from baris. The column given as kecuali is left alone: it is the one being
    // typed in, and formatting it at each key would change the text under the person's hands.
    const BarisPembelian &b = baris[size_t(row)];
    QStringList t(13);
    // A line with neither name nor code shows blanks, not a row of zeros.
    if (!b.nama.isEmpty() || !b.kode_barang.isEmpty()) {
        t[0] = b.nama;
        t[1] = b.satuan;
        t[2] = format_float("#.####", b.qty);
        t[3] = rp(b.harga_beli);
        t[4] = rp(b.harga_toko);
        t[5] = b.margin_toko;
        t[6] = rp(b.harga_partai);
        t[7] = b.margin_partai;
        t[8] = rp(b.harga_cabang);
        t[9] = b.margin_cabang;
        t[10] = b.diskon;
        t[11] = rp(b.rupiah);
        // The line keeps the date as yyyy-MM-dd, the way it is stored, and only the cell shows the
        // day first. Empty text gives no valid date and so an empty cell.
        t[kExpired] = QDate::fromString(b.expired, "yyyy-MM-dd").toString("dd/MM/yyyy");
    }
    for (int c = 0; c < 13; ++c) {
        if (c == kecuali) continue;
        if (!s1->item(row, c)) s1->setItem(row, c, new QTableWidgetItem);
        s1->item(row, c)->setText(t[c]);
    }
}

void Tf_tambah_pembelian::Edit1Change(const QString &text) {
    const int r = s1->currentRow(), c = s1->currentColumn();
    if (r < 1 || c < 0) return;
    BarisPembelian &b = baris[size_t(r)];
    // Line, mode and cell text are kept from before this key, so that a refused figure can be
    // undone completely.
    const BarisPembelian lama = b;
    const QString mode_lama = mode_hitung;
    const QString teks_lama = s1->item(r, c) ? s1->item(r, c)->text() : QString();
    b.baris = r;
    // Deleting the name deletes the line: figures without an item must not stay in the totals.
    if (text.isEmpty() && c == 0) {
        kosongkan_baris(r);
        Jumlah();
    }
    if (!s1->item(r, c)) s1->setItem(r, c, new QTableWidgetItem);
    s1->item(r, c)->setText(text);
    // The mode says which figure leads. "1" is a typed price and "2" a typed margin for the shop;
    // the digit is doubled for HRG PARTAI and tripled for HRG CABANG, so "22" is a typed margin of
    // the former. Quantity, cost and discount leave the mode as it was.
    switch (c) {
    case 0: b.nama = text; break;
    case 2: b.qty = uang(text); break;
    case 3: b.harga_beli = uang(text); break;
    case 4: b.harga_toko = uang(text); mode_hitung = "1"; break;
    case 5: b.margin_toko = text; mode_hitung = "2"; break;
    case 6: b.harga_partai = uang(text); mode_hitung = "11"; break;
    case 7: b.margin_partai = text; mode_hitung = "22"; break;
    case 8: b.harga_cabang = uang(text); mode_hitung = "111"; break;
    case 9: b.margin_cabang = text; mode_hitung = "222"; break;
    case 10: b.diskon = text; break;
    default: break;
    }
    // A name being typed is only search text until Enter looks it up, so there is nothing to work
    // out yet.
    if (c == 0) return;
    // A discount can be refused for itself; other figures are refused when the line or the totals
    // cannot be worked with them. kalukasikan() is skipped when the discount has already been
    // refused.
    QString tolak = c == 10 ? diskon_lewat_seratus(text) : QString();
    if (tolak.isEmpty() && !kalukasikan(r)) tolak = pesan_terlalu_besar(text);
    if (!tolak.isEmpty()) {
        // The line keeps its last good value.
        b = lama;
        mode_hitung = mode_lama;
        s1->item(r, c)->setText(teks_lama);
        Edit1->setText(teks_lama);
        // Works the restored line again so that its figures and the totals belong to each other
        // before the person is told.
        kalukasikan(r);
        // Keys still coming at a scanner's pace would answer a box: a note says it.
        if (!sebut_saat_beruntun(Edit1, tolak)) pesan(tolak, true);
    }
    tampilkan_baris(r, c);
}

void Tf_tambah_pembelian::DateTimePicker1Change(const QDate &date) {
    const int r = s1->currentRow();
    // Changes made while the editor is being placed do not count, nor do changes while the cursor
    // is in another column.
    if (menaruh_tanggal_ || r < 1 || s1->currentColumn() != kExpired) return;
    // The lowest date means that no expiry is given and is kept as empty text.
    baris[size_t(r)].expired = date == kTanpaTanggal ? QString() : date.toString("yyyy-MM-dd");
    tampilkan_baris(r);
}

bool Tf_tambah_pembelian::kalukasikan(int row) {
    // The work is done on a copy. If it throws midway, the stored line is still whole and the
    // caller learns of it by false.
    BarisPembelian b = baris[size_t(row)];
    try {
        hitung_baris(b);
        // A changed cost or unit moves every margin, not only the one last typed.
        hitung_margin(b, mode_hitung);
    } catch (const MoneyError &) {
        return false;
    }
    // Jumlah() sums what is in baris, so the new line has to be in place first. After the swap b
    // holds the old line, and if the totals cannot be worked the second swap puts it back.
    std::swap(baris[size_t(row)], b);
    if (Jumlah()) return true;
    std::swap(baris[size_t(row)], b);
    return false;
}

bool Tf_tambah_pembelian::Jumlah() {
    std::optional<Money> diketik;
    // Only in this mode does the typed amount lead and the percentage follow. In the other modes
    // the percentage leads and the amount is worked out from it.
    if (mode_hitung == "RUPIAH") diketik = uang(ejumdiskon->text());
    try {
        // The assignment happens only when the whole calculation succeeds. On an exception total_
        // and the shown fields keep their last values, and the caller gets false.
        total_ = hitung_total(baris, epdiskon->text(), diketik, eptax->text());
    } catch (const MoneyError &) {
        return false;
    }
    set_teks(esubtotal, total_.subtotal == Money() ? "0" : rp(total_.subtotal));
    // Only the discount field that follows is written; the one that leads may be under the
    // person's cursor.
    if (diketik)
        set_teks(epdiskon, total_.diskon_persen);
    else
        set_teks(ejumdiskon, total_.diskon_rupiah == Money() ? "0" : rp(total_.diskon_rupiah));
    set_teks(ejumtax, total_.tax_rupiah == Money() ? "0" : rp(total_.tax_rupiah));
    set_teks(egrandtotal, total_.grandtotal.to_sql());
    Label6->setText("Grandtotal");
    Panel3->setText(rp(total_.grandtotal));
    return true;
}

void Tf_tambah_pembelian::pindah_baris() {
    const int r = s1->currentRow(), c = s1->currentColumn();
    // Enter on a margin formats it and stays on the cell. The cell's text was left raw while
    // typing, so it has to be formatted here.
    if (c == 5 || c == 7 || c == 9) {
        if (auto *it = s1->item(r, c)) it->setText(rp(uang(it->text())));
        tempatkan_editor();
        return;
    }
    // Enter runs through name 0, quantity 2, cost 3, the prices 4, 6 and 8 and the discount 10,
    // passing over the margins, and then starts the next line. On row 199 there is no next line
    // and the cursor stays.
    static const QHash<int, int> next = {{0, 2}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {6, 8}, {8, 10}};
    if (next.contains(c)) {
        s1->setCurrentCell(r, next.value(c));
    } else if (c == 10 && r < kBaris - 1) {
        s1->setCurrentCell(r + 1, 0);
        Panel3->setText(rp(uang(egrandtotal->text())));
        Label6->setText("GRANDTOTAL");
    }
    tempatkan_editor();
}

void Tf_tambah_pembelian::isi_baris(int r, const MemTableData &t, int rec) {
    BarisPembelian &b = baris[size_t(r)];
    // The line starts from nothing, so no figure of an item that stood here before is carried
    // over.
    b = BarisPembelian{};
    b.baris = r;
    b.kode_barang = kolom(t, rec, "kode");
    b.nama = kolom(t, rec, "nama");
    b.stok_by_ukuran_warna = text_to_bool(kolom(t, rec, "stok_by_ukuran_warna"));
    b.satuan = kolom(t, rec, "satuan");
    // A new line starts with a quantity of 1 and the item's hpp as cost, so it has an amount
    // before anything is typed.
    b.qty = Money::from_int(1);
    b.harga_beli = Money::parse_or_zero(kolom(t, rec, "hpp"));
    b.harga_toko = Money::parse_or_zero(kolom(t, rec, "harga_toko"));
    b.harga_partai = Money::parse_or_zero(kolom(t, rec, "harga_partai"));
    b.harga_cabang = Money::parse_or_zero(kolom(t, rec, "harga_cabang"));
    const Money diskon = Money::parse_or_zero(kolom(t, rec, "diskon_beli"));
    // No discount shows as an empty cell instead of a zero.
    b.diskon = diskon == Money() ? QString() : diskon.to_sql();
    b.isi = Money::parse_or_zero(kolom(t, rec, "isi"));
    // A unit holds at least one item. A zero or missing content would otherwise go into the line's
    // figures.
    if (b.isi == Money()) b.isi = Money::from_int(1);
    if (b.stok_by_ukuran_warna && !pilih_ukuran_warna(b)) {
        // Without its size and colour the goods would reach the item's stock and no
        // row of it: the line is not taken.
        kosongkan_baris(r);
        Edit1->clear();
        Jumlah();
        tempatkan_editor();
        return;
    }
    // Amount first, then margins, then the cells and the totals. pindah_baris() goes last: it
    // finds the cursor in the name column and moves it on to the quantity.
    hitung_baris(b);
    hitung_margin(b, QString());
    tampilkan_baris(r);
    Jumlah();
    pindah_baris();
}

bool Tf_tambah_pembelian::pilih_ukuran_warna(BarisPembelian &b) {
    Tf_view_ukuran_warna_stok picker(this);
    picker.kode_barang_stok = b.kode_barang;
    // A row chosen is the line's, also one kept without a size or colour name.
    if (picker.exec() != QDialog::Accepted) return false;
    // Size and colour also go into the name: "Kaos" with "L" and "Merah" becomes "Kaos-L-Merah".
    // When both are empty the name stays as it is.
    b.ukuran = picker.pilih_ukuran;
    b.warna = picker.pilih_warna;
    // The line is named as the till names its line of that size and colour.
    if (!b.ukuran.isEmpty() || !b.warna.isEmpty()) b.nama += "-" + b.ukuran + "-" + b.warna;
    return true;
}

bool Tf_tambah_pembelian::cariberdasarkankodebarcode(const QString &) {
    // Enter on the empty input looks nothing up: an empty text is no item's code.
    if (Edit1->text().trimmed().isEmpty()) return false;
    // Searches for the text in Edit1. True means that a single match was taken into the line; a
    // failed request changes nothing and gives false.
    const int r = s1->currentRow();
    if (!run_request("SELECT VIEW_TABEL_BARANP#" + Edit1->text(), "barang", "0", "50", 30, true, false, this,
                     "Getting data[ok]", false))
        return false;
    // Only a single match is taken without asking. With several or none the panel opens, and the
    // line is filled later from tutup_panel_pilih().
    if (report_result_first() == "1") {
        const auto t = load_memtable_file(result_folder + "barang");
        if (!t || t->rows.empty()) return false;
        isi_baris(r, *t, 0);
        return true;
    }
    buka_panel_pilih();
    return false;
}

void Tf_tambah_pembelian::buka_panel_pilih() {
    // The choice comes back in a later callback, so the row where the search began is remembered;
    // the cursor may be elsewhere by then.
    baris_cari_ = s1->currentRow();
    Edit1->setReadOnly(true);
    bsatuan->hide();
    // No statement: the panel lists the rows of the lookup just made.
    panel_pilih_barang = create_view_panel(
        this, "Data barang", "Kode,kode_barcode,Nama,\"Harga Beli\"hpp,\"Stok toko\"toko,\"Stok gudang\"gudang", nullptr,
        nullptr, &tabel_cari_barang, QString(), "barang", 0, QString(), "SELECT VIEW_TABEL_BARANP##input#",
        "f_hapus_master_barang_qty", [this](bool ambil) { tutup_panel_pilih(ambil); });
    // tempatkan_editor() does nothing while the panel is open, so the editor stays hidden until
    // the panel is closed.
    Edit1->hide();
}

void Tf_tambah_pembelian::tutup_panel_pilih(bool isi) {
    // A second call finds no panel and must not read its table again.
    if (!panel_pilih_barang) return;
    // The panel owns its table and goes on the next tick: the chosen row is copied first.
    std::optional<MemTableData> dipilih;
    int rec = 0;
    if (isi && tabel_cari_barang && tabel_cari_barang->row_count() > 0) {
        dipilih = tabel_cari_barang->table_data();
        // No current row in the list counts as the first one.
        rec = std::max(0, tabel_cari_barang->current_row());
    }
    // The panel has to be given up before the editor is placed, because tempatkan_editor() returns
    // at once as long as panel_pilih_barang is set.
    release_view_panel(panel_pilih_barang, tabel_cari_barang, this);
    Edit1->setReadOnly(false);
    if (dipilih) {
        // Goes back to the name cell of the remembered row, since isi_baris() moves the cursor on
        // from wherever it stands.
        s1->setCurrentCell(baris_cari_, 0);
        isi_baris(baris_cari_, *dipilih, rec);
    } else {
        tempatkan_editor();
    }
    s1->viewport()->update();
}

void Tf_tambah_pembelian::bsatuanClick() {
    const int r = s1->currentRow();
    BarisPembelian &b = baris[size_t(r)];
    // A line without an item has no units to choose from.
    if (b.kode_barang.isEmpty()) return;
    Tf_view_satuan picker(b.kode_barang, "hppkaliisi", this);
    picker.exec();
    tempatkan_editor();
    // Leaving the picker without a choice keeps the line's unit, content and cost.
    if (picker.satuan_pilih.isEmpty()) return;
    b.satuan = picker.satuan_pilih;
    b.isi = picker.isi_pilih;
    // The cost follows the unit: an hpp of 1,000 for one item and a unit holding 12 gives a cost
    // of 12,000 for the unit.
    b.harga_beli = picker.hpp_pilih.times(b.isi.to_sql());
    kalukasikan(r);
    // The content is added to the unit's name only when it is not 1, so a unit of 12 reads "KARTON
    // (12 Item)". b still refers to the element in baris, so this lands in the line just worked.
    const QString isi = format_float("#.####", b.isi);
    if (isi != "1") b.satuan = picker.satuan_pilih + " (" + isi + " Item)";
    tampilkan_baris(r);
    tempatkan_editor();
}

void Tf_tambah_pembelian::edit_barang() {
    const QString kode = baris[size_t(s1->currentRow())].kode_barang;
    if (kode.isEmpty()) {
        pesan("Masukkan dulu data barang ke grid pembelian sebelum melakukan EDIT", true);
        return;
    }
    // Asked before the item is read, so without the permission the edit form does not open.
    if (!authorise_user("edit_f_master_barang_qty")) {
        pesan("Maaf, anda tidak diizinkan untuk EDIT data barang, silahkan hubungi administrator toko", true);
        return;
    }
    MemTable *t = dm->table("tbarang");
    if (!run_query("select * from barang where kode=" + sql_value(kode), "barang")) return;
    // The table is shared through dm, so it is closed before it is pointed at the freshly fetched
    // item. The purchase line itself is not refilled after the edit; it keeps the figures it had.
    t->close();
    t->set_file_name(result_folder + "barang");
    if (!t->open()) return;
    if (t->row_count() == 0) return;
    t->set_current_row(0);
    t->edit();
    DataSource source;
    source.set_dataset(t);
    buka_input_barang(&source, this);
    // An edit left unfinished by the form is dropped, so that the shared table is not closed in
    // the middle of a change.
    if (t->state() != TableState::Browse) t->cancel();
    t->close();
}

// ---- keys ----

bool Tf_tambah_pembelian::tombol_form(int key) {
    // True means that the key is used up. F1 counts as used in every column, though it opens the
    // units only from the name or unit column.
    switch (key) {
    case Qt::Key_F1:
        if (s1->currentColumn() <= 1) bsatuanClick();
        return true;
    case Qt::Key_F2: edit_barang(); return true;
    case Qt::Key_F8: simpan_transaksi(); return true;
    case Qt::Key_Escape: reject(); return true;
    default: return false;
    }
}

// F8 from a field without the grid's keys (the totals, the code): the key comes up to
// the form, which saves as its hint line says.
void Tf_tambah_pembelian::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_F8) {
        e->accept();
        simpan_transaksi();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool Tf_tambah_pembelian::eventFilter(QObject *o, QEvent *e) {
    // The discount field that gets the focus decides which figure leads. These events are only
    // noted and still go on to the field.
    if (e->type() == QEvent::FocusIn && o == ejumdiskon) mode_hitung = "RUPIAH";
    if (e->type() == QEvent::FocusIn && o == epdiskon) mode_hitung = "PERSEN";
    // Leaving the amount ends its lead: the mode is no longer "RUPIAH", so the next Jumlah() goes
    // by the percentage again.
    if (e->type() == QEvent::FocusOut && o == ejumdiskon) mode_hitung = "DISKON";
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const int key = k->key();
    // The form's own keys come first, whichever of the watched widgets has the focus.
    if (tombol_form(key)) return true;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const QString t = k->text();
    const bool angka = key == Qt::Key_Backspace || enter || (t.size() == 1 && karakter_angka(t[0]));
    if (o == ekodep) {
        if (t == "\"" || t == "'" || t == "/" || t == "\\") return true;
        if (enter) {
            supplier_enter();
            return true;
        }
        // Backspace drops the whole supplier and not one character, so the name shown does not
        // outlive the code.
        if (key == Qt::Key_Backspace) {
            lnama->clear();
            ekodep->clear();
            return true;
        }
        return false;
    }
    // The remaining fields handle their keys themselves; what follows is for the two editors that
    // lie over the grid.
    if (o != Edit1 && o != DateTimePicker1) return false;
    const int r = s1->currentRow(), c = s1->currentColumn();
    // The arrows move between the cells, from the expiry date's too (its field has
    // taken the date typed before the key comes here).
    switch (key) {
    // The arrows are used up even at the edge of the grid. They stay within rows 1 to 199 and
    // columns 0 to 12 and do not move the cursor inside the text.
    case Qt::Key_Left: if (c > 0) s1->setCurrentCell(r, c - 1); return true;
    case Qt::Key_Right: if (c < 12) s1->setCurrentCell(r, c + 1); return true;
    case Qt::Key_Up: if (r > 1) s1->setCurrentCell(r - 1, c); return true;
    case Qt::Key_Down: if (r < kBaris - 1) s1->setCurrentCell(r + 1, c); return true;
    default: break;
    }
    if (o != Edit1) return false;
    // The unit is chosen through F1 and the amount is worked out, so neither is typed. Enter still
    // passes, to move on.
    if ((c == 1 || c == 11) && !enter) return true;
    // Figures take digits, ",", "." and Backspace. Keys without text, such as Home or End, go
    // through to the editor.
    if (c >= 2 && c <= 10 && !angka && !t.isEmpty()) return true;
    // Backspace in the name column empties the whole line, since a shortened name would no longer
    // be that of the item behind it.
    if (c == 0 && key == Qt::Key_Backspace) {
        kosongkan_baris(r);
        Edit1->clear();
        Jumlah();
        tempatkan_editor();
        return true;
    }
    if (enter) {
        if (c == 0) cariberdasarkankodebarcode();
        else pindah_baris();
        // The lookup may have opened the search panel and hidden the editor; the focus is taken
        // back only if it is still there.
        if (Edit1->isVisible()) Edit1->setFocus();
        return true;
    }
    return false;
}

void Tf_tambah_pembelian::supplier_enter() {
    const QString t = ekodep->text();
    // An empty code is no supplier's: the picker opens on every supplier, also on one alone.
    const bool kosong = t.trimmed().isEmpty();
    // Matches a whole code or any part of a name. With a blank field the code condition is left
    // out and the name pattern is open on both sides.
    run_request_expect("select kode,nama,alamat,kdgrouphrg from supplier where " +
                           (kosong ? QString() : "kode=" + sql_value(t) + " or ") + "nama like " +
                           sql_value("%" + like_escape(t) + "%"),
                       "supplier", "0", "0", 30, false, true, nullptr, "Getting data[ok]");
    if (!kosong && report_result_first() == "1") {
        ekodep->setText(sql_result_value(0));
        nama_supplier_ = sql_result_value(1);
        alamat_supplier_ = sql_result_value(2);
        lnama->setText(nama_supplier_);
    } else {
        Tf_viewSU picker(this);
        // The picker starts from the rows just fetched, so it shows the matches of what was typed.
        if (const auto rows = load_memtable_file(result_folder + "supplier")) {
            picker.MemDataset1->set_table_data(*rows);
            picker.MemDataset1->open();
        }
        picker.exec();
        if (picker.pilih_kode.isEmpty()) return;
        ekodep->setText(picker.pilih_kode);
        nama_supplier_ = picker.pilih_nama;
        alamat_supplier_ = picker.pilih_alamat;
        lnama->setText(nama_supplier_);
    }
    // The account field is disabled when a default account exists and cannot take the focus, so
    // the entry goes on at the note.
    if (ekode_kas->isEnabled()) ekode_kas->setFocus();
    else ecttref->setFocus();
}

// ---- the save ----

void Tf_tambah_pembelian::pesan(const QString &text, bool error) {
    kotak_pesan(this, error ? JenisKotak::Salah : JenisKotak::Info, QApplication::applicationName(), text);
}

HeaderPembelian Tf_tambah_pembelian::header() const {
    // Collects what the fields hold at this moment. lunas and dibayar are not set here;
    // simpan_transaksi() works them out once it knows about payments.
    HeaderPembelian h;
    h.kode = ekode->text();
    h.tanggal = tglpo->date();
    h.supplier = ekodep->text();
    h.kode_kas = ekode_kas->text();
    h.keterangan = ecttref->text();
    h.lokasistok = elokasistok->text();
    h.operator_ = request_screen() ? request_screen()->user() : QString();
    // Fixed terms give their days by their place in kBayar; the typed days go along for Custom.
    h.jt = hari_tempo(ebayar->text(), kBayar, ehari->text());
    h.receive = status_receive;
    h.kode_baru = flag_kode_baru;
    h.versi_lama = versi_pembelian_lama;
    h.update_harga = CheckBox3->isChecked();
    h.diskon_persen = epdiskon->text();
    h.tax_persen = eptax->text();
    return h;
}

bool Tf_tambah_pembelian::simpan_transaksi() {
    if (!periksa_isian_angka(this, [this](const QString &text) { pesan(text, true); })) return false;
    panelloadingsimpan->show();
    panelloadingsimpan->raise();
    // What follows blocks while it waits for the server, so the panel is painted now.
    panelloadingsimpan->repaint();
    QApplication::processEvents();
    // The destructor hides the panel on each way out, so the early returns below need not think of
    // it.
    struct Sembunyi {
        QWidget *w;
        ~Sembunyi() { w->hide(); }
    } sembunyi{panelloadingsimpan};

    const bool cash = ebayar->text().toUpper() == "CASH";
    if (cash) {
        // The account must exist in the database and not merely be filled in. Credit purchases
        // skip this, as they take nothing from cash now.
        run_command("select nama from kas where kode=" + sql_value(ekode_kas->text()));
        if (report_result_first() == "0" || ekode_kas->text().isEmpty()) {
            pesan("KODE KAS TIDAK TERDAFTAR", true);
            if (ekode_kas->isEnabled()) ekode_kas->setFocus();
            else s1->setFocus();
            return false;
        }
        // Payments of a stored purchase went out of cash already: paid in cash again,
        // its save would take them twice and leave them without their lines. Such a
        // purchase stays on credit.
        if (!flag_kode_baru) {
            const auto bayar = pembayaran_pembelian(strip_quotes(ekode->text()));
            if (!bayar) {
                pesan("Penyimpanan Error", true);
                return false;
            }
            if (!bayar->kode.isEmpty()) {
                pesan("Pembelian ini sudah dibayar dengan pembayaran " + bayar->kode + ", tidak bisa diubah menjadi Cash",
                      true);
                ebayar->setFocus();
                return false;
            }
        }
    }
    bool kosong = true;
    // A line counts when it has a name, and lines may have gaps between them.
    for (int r = 1; r < kBaris; ++r)
        if (!baris[size_t(r)].nama.isEmpty()) kosong = false;
    if (kosong) {
        pesan("GRID MASIH KOSONG, SILAHKAN DI LENGKAPI ISIAN ANDA", true);
        return false;
    }
    // All quantities are checked before the first cost, so a missing quantity in row 9 is reported
    // ahead of a missing cost in row 2. The cursor goes to the cell concerned.
    for (int kol : {2, 3}) {
        for (int r = 1; r < kBaris; ++r) {
            const BarisPembelian &b = baris[size_t(r)];
            if (b.nama.isEmpty()) continue;
            if ((kol == 2 ? b.qty : b.harga_beli) != Money()) continue;
            pesan(kol == 2 ? "Quantity " + b.nama + " Masih kosong, silahkan diisi dulu sebelum menyimpan transaksi"
                           : "Harga beli " + b.nama + " masih kosong, silahkan diisi dulu sebelum menyimpan transaksi",
                  true);
            s1->setCurrentCell(r, kol);
            tempatkan_editor();
            return false;
        }
    }
    Label6->setText("Grandtotal");
    Panel3->setText(rp(total_.grandtotal));

    HeaderPembelian h = header();
    try {
        for (int r = 1; r < kBaris; ++r) {
            // Each line takes its grid row as its number, and named lines are worked again, so
            // lines and totals sent belong to what the grid shows.
            baris[size_t(r)].baris = r;
            if (!baris[size_t(r)].nama.isEmpty()) hitung_baris(baris[size_t(r)]);
        }
        Jumlah();
        if (const auto tolak = baris_di_bawah_nol(baris)) {
            pesan(tolak->pesan, true);
            s1->setCurrentCell(tolak->baris, tolak->kolom);
            tempatkan_editor();
            return false;
        }
        // A PPN rate or discount below 0 would store the goods for less or more than
        // they cost. The fields take none, but a purchase stored so earlier brings one
        // back. The discount is named where it is worked: its amount while that drives.
        const bool rupiah = mode_hitung == "RUPIAH";
        // Both figures are read before the focus moves, because a change of focus sets mode_hitung
        // and with it the discount field that leads.
        const struct {
            QLineEdit *isian;
            Money nilai;
        } total_isian[] = {{rupiah ? ejumdiskon : epdiskon, rupiah ? total_.diskon_rupiah : uang(epdiskon->text())},
                           {eptax, uang(eptax->text())}};
        for (const auto &t : total_isian) {
            if (t.nilai >= Money()) continue;
            t.isian->setFocus();
            pesan(nama_isian(t.isian) + " tidak boleh kurang dari 0 : " + rp(t.nilai), true);
            // The message box takes the focus, so it is given back afterwards, with the text
            // chosen to be typed over.
            t.isian->setFocus();
            t.isian->selectAll();
            return false;
        }
        // A purchase of negative money would put the supplier's money into cash or
        // take it off the payable.
        if (const QString tolak = total_di_bawah_nol(total_); !tolak.isEmpty()) {
            // The field is picked before the box opens, for the same reason: losing the focus
            // changes the mode.
            QLineEdit *diskon = mode_hitung == "RUPIAH" ? ejumdiskon : epdiskon;
            pesan(tolak, true);
            // The cursor goes to the discount only when it is larger than the subtotal and so
            // explains the negative total.
            if (total_.diskon_rupiah > total_.subtotal) diskon->setFocus();
            return false;
        }
        // Nothing is sent while a value is past its column; a settled credit purchase
        // pays from a cash balance as wide as the supplier's, so cash stands for both.
        h.lunas = cash;
        // Refusals name a line by its label beside the grid, which is the number the person sees.
        const auto nomor_baris = [this](int r) { return s1->model()->headerData(r, Qt::Vertical).toString(); };
        if (const auto tolak = periksa_kolom_pembelian(h, baris, total_, kJudul, nomor_baris)) {
            pesan(tolak->pesan, true);
            // A row of 0 or less means that the refused value is not in a goods line, so there is
            // no cell to go to.
            if (tolak->baris > 0) {
                s1->setCurrentCell(tolak->baris, tolak->kolom);
                tempatkan_editor();
            }
            return false;
        }
        if (cash) {
            h.lunas = true;
        } else {
            // Payments already recorded against this code may settle it.
            const auto bayar = pembayaran_pembelian(strip_quotes(h.kode));
            if (!bayar) {
                pesan("Penyimpanan Error", true);
                return false;
            }
            h.dibayar = bayar->jumlah;
            // Payments settle the purchase when they reach a total above zero: 500,000 paid on
            // 500,000 settles it, 300,000 does not, and a purchase of 0 with nothing paid stays
            // open.
            h.lunas = h.dibayar >= total_.grandtotal && total_.grandtotal > Money();
        }
        const QString batch = batch_pembelian(h, baris, total_);
        InfoNotaPembelian info{nama_toko_, alamat_toko_, kota_toko_, nama_supplier_, alamat_supplier_,
                               h.operator_, h.kode, h.tanggal, h.jt, kosong_atas_, kosong_bawah_, {}, {}};
        // The receipt is made before anything is sent, while the form still holds the lines. If
        // making it throws, nothing has been stored.
        const QStringList nota = nota_pembelian(ComboBox2->currentText(), info, baris, total_);
        if (!run_command_ctl(strip_newlines(batch), this)) {
            // Not stored, or not known yet, or stored as it was before a change: the
            // purchase stays on the form and the box says which.
            pesan(pesan_simpan_gagal("Penyimpanan Error", "\r", alasan_executor()), true);
            return false;
        }
        Memo4->setPlainText(nota.join('\n'));
        pesan("Data telah disimpan", false);
        // Printing waits until the purchase is stored, so no receipt is offered for one that was
        // refused.
        if (CheckBox2->isChecked()) cetak_nota(nota);
    } catch (const std::exception &) {
        pesan("Penyimpanan Error", true);
        return false;
    }
    // Lines first, then the header: bersihkanform() works out the totals, which must find the
    // lines empty.
    clear_form();
    bersihkanform();
    return true;
}

void Tf_tambah_pembelian::cetak_nota(const QStringList &nota) {
    // The receipt text takes the grid's place while the question is open, so the person sees what
    // would be printed. The grid comes back whatever the answer.
    s1->hide();
    Memo4->show();
    const bool cetak = kotak_pesan(this, JenisKotak::Tanya, QApplication::applicationName(), "Cetak Nota ??");
    Memo4->hide();
    s1->show();
    if (!cetak) return;
    // The purchase is stored whatever the printer does.
    const QString error = PrintRawString(teks_cetak_nota(nota));
    if (!error.isEmpty()) pesan(error, true);
}

void buka_tambah_pembelian(QWidget *utama, int tinggi_header, const QString &kode_pembelian_edit,
                           bool barang_diterima) {
    // The form deletes itself when it closes, so the pointer is not to be used after exec().
    auto *f = new Tf_tambah_pembelian(utama);
    f->setAttribute(Qt::WA_DeleteOnClose);
    // The form covers the main window below its header and is at least 300 high: a window 700 high
    // with a header of 100 leaves 600.
    if (utama)
        f->setGeometry(utama->x(), utama->y() + tinggi_header, utama->width(),
                       std::max(300, utama->height() - tinggi_header));
    // Both values have to be set before exec(), because the first show decides by the code between
    // a new purchase and loading a stored one.
    f->kode_pembelian_edit = kode_pembelian_edit;
    f->status_receive = barang_diterima;
    f->exec();
}
