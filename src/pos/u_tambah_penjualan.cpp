#include "pos/u_tambah_penjualan.h"

#include "app/column_need.h"
#include "app/input_sel.h"
#include "app/isian_tanggal.h"
#include "app/pembaca_pemindai.h"
#include "app/u_utama.h"
#include "app/vcombo.h"
#include "app/vdialog.h"
#include "app/when_resized.h"
#include "base/bgr_color.h"
#include "base/kode_pindaian.h"
#include "base/memtable_file.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/dm_functions.h"
#include "data/form_helpers.h"
#include "data/isian_angka.h"
#include "data/perintah_request.h"
#include "data/run_request.h"
#include "data/view_panel.h"
#include "master/u_view_sales.h"
#include "master/u_viewkas.h"
#include "pos/grid_penjualan.h"
#include "pos/save/batch_penjualan.h"
#include "pos/save/nota.h"
#include "pos/layar_besar.h"
#include "pos/u_isi_keterangan.h"

#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QInputDialog>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <limits>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

Tf_tambah_penjualan *f_tambah_penjualan = nullptr;

namespace {

// A label with a frame that stands for a panel of the form.
QLabel *panel_label(QWidget *parent, const QString &name, const QString &text = {}) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit *edit(QWidget *parent, const QString &name) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QFrame *frame(QWidget *parent, const QString &name) {
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    return f;
}

// A small square picture of one colour with a letter: the stock-location marks.
QPixmap tanda(const QColor &c, const QString &huruf) {
    QPixmap p(14, 14);
    p.fill(c);
    QPainter g(&p);
    g.setPen(Qt::white);
    g.drawText(p.rect(), Qt::AlignCenter, huruf);
    return p;
}

// Deletes every character that would end or split a request's statement list: the
// lookup word takes the rest of its statement as the text to look up.
QString teks_cari_aman(QString text) {
    for (QChar c : {QChar(';'), QChar('~'), QChar('\r'), QChar('\n')}) text.remove(c);
    return text;
}

bool kolom_angka(int kolom) { return kolom == k_qty || kolom == k_harga || kolom == k_dsc_rp || kolom == k_subtotal; }

// A typed amount that is still being typed: a lone decimal separator may still
// become a number.
bool angka_sedang_diketik(const QString &text) {
    return text.trimmed() == QString(number_separators().decimal) || baca_angka(text).has_value();
}

// A DSC.% chain being typed: each level a number or still empty.
bool rantai_sedang_diketik(const QString &text) {
    for (const QString &level : text.split('+'))
        if (!level.trimmed().isEmpty() && !angka_sedang_diketik(level)) return false;
    return true;
}

void fokus(QWidget *w) {
    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
}

}  // namespace

Tf_tambah_penjualan::Tf_tambah_penjualan(QWidget *parent) : QDialog(parent) {
    setObjectName("f_tambah_penjualan");
    // A pop-up window without a dialog frame.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    f_tambah_penjualan = this;
    build_controls();
    FormCreate();
}

Tf_tambah_penjualan::~Tf_tambah_penjualan() {
    if (f_tambah_penjualan == this) f_tambah_penjualan = nullptr;
}

void Tf_tambah_penjualan::build_controls() {
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The opener gives the form the work area, whatever the controls would like.
    root->setSizeConstraint(QLayout::SetNoConstraint);

    jenispenjualan = panel_label(this, "jenispenjualan");
    jenispenjualan->setAlignment(Qt::AlignCenter);
    jenispenjualan->setFixedHeight(30);
    jenispenjualan->setStyleSheet("background:#2b5797;color:white;font-weight:bold;font-size:14px");
    root->addWidget(jenispenjualan);
    p_toko_1 = panel_label(jenispenjualan, "p_toko_1");
    p_partai_1 = panel_label(jenispenjualan, "p_partai_1");
    p_cabang_1 = panel_label(jenispenjualan, "p_cabang_1");
    for (QLabel *l : {p_toko_1, p_partai_1, p_cabang_1}) l->hide();
    p1 = frame(jenispenjualan, "p1");
    Label5 = panel_label(p1, "Label5");
    p1->hide();

    panelinfokasir = frame(this, "panelinfokasir");
    panelinfokasir->setFixedHeight(20);
    labelinfokasir = panel_label(panelinfokasir, "labelinfokasir");
    panelinfokasir->hide();
    root->addWidget(panelinfokasir);

    // Header: code, date, customer, cash account, payment term, salesperson.
    Panel16 = frame(this, "Panel16");
    auto *h = new QGridLayout(Panel16);
    h->setContentsMargins(6, 4, 6, 4);
    ekode = edit(Panel16, "ekode");
    tglpo = new QDateEdit(Panel16);
    tglpo->setObjectName("tglpo");
    tglpo->setDisplayFormat("dd/MM/yyyy");
    tglpo->setCalendarPopup(true);
    DateEdit1 = new QDateEdit(Panel16);
    DateEdit1->setObjectName("DateEdit1");
    DateEdit1->hide();
    for (QDateEdit *d : {tglpo, DateEdit1}) {
        siapkan_isian_tanggal(d);
    }
    eno_member = edit(Panel16, "eno_member");
    enama = edit(Panel16, "enama");
    ealamat = edit(Panel16, "ealamat");
    ekode_kas = edit(Panel16, "ekode_kas");
    ebayar = new TVCombo(Panel16);
    ebayar->setObjectName("ebayar");
    ebayar->setItems(daftar_bayar_penjualan() + QStringList{"ANGSURAN"});
    ebayar->setReadOnly(true);
    ehari = edit(Panel16, "ehari");
    espg = new QComboBox(Panel16);
    espg->setObjectName("espg");
    jasakirim = new QComboBox(Panel16);
    jasakirim->setObjectName("jasakirim");
    jasakirim->hide();
    // Three rows that fit the work area of a window on a 1366x768 screen, the form's
    // default size included: the customer's code and name, and the address, run
    // across the form so that a whole name and address are read; the cash account,
    // payment term and salesperson share the third row, and the salesperson's name
    // is shown under the big display. No field is narrower than its value.
    auto label = [&](const QString &judul) { return new QLabel(judul, Panel16); };
    const QFontMetrics fm(ekode->font());
    ekode->setMinimumWidth(fm.horizontalAdvance("WWW-999999999") + 12);
    // The whole date in view: a text that does not fit scrolls, and a click then lands
    // on another part of it than the one seen.
    tglpo->setMinimumWidth(tglpo->sizeHint().width() + fm.horizontalAdvance("999"));
    DateEdit1->setMinimumWidth(tglpo->minimumWidth());
    eno_member->setMinimumWidth(fm.horizontalAdvance("9999999999") + 12);
    eno_member->setMaximumWidth(fm.horizontalAdvance("999999999999999") + 12);
    enama->setPlaceholderText("NAMA");
    ealamat->setPlaceholderText("ALAMAT");
    ekode_kas->setMinimumWidth(fm.horizontalAdvance("WWWWWWWW") + 12);
    ebayar->setMinimumWidth(fm.horizontalAdvance("ANGSURAN") + 40);
    ehari->setMinimumWidth(fm.horizontalAdvance("9999") + 16);
    h->addWidget(label("NO. FAKTUR"), 0, 0);
    h->addWidget(ekode, 0, 1);
    h->addWidget(label("PELANGGAN"), 0, 2);
    h->addWidget(eno_member, 0, 3);
    h->addWidget(enama, 0, 4);
    h->addWidget(label("TANGGAL"), 1, 0);
    h->addWidget(tglpo, 1, 1);
    h->addWidget(label("ALAMAT"), 1, 2);
    // The days of a custom term take their room from the address while they are shown.
    auto *baris2 = new QWidget(Panel16);
    auto *b2 = new QHBoxLayout(baris2);
    b2->setContentsMargins(0, 0, 0, 0);
    b2->addWidget(ealamat, 1);
    b2->addWidget(label("HARI"));
    b2->addWidget(ehari);
    // The booking date of a time order takes the same place, shown instead of the days.
    b2->addWidget(label("TIME ORDER"));
    b2->addWidget(DateEdit1);
    h->addWidget(baris2, 1, 3, 1, 2);
    h->setColumnStretch(4, 1);

    auto *baris3 = new QWidget(Panel16);
    baris3->setObjectName("baris_bayar");
    auto *b3 = new QHBoxLayout(baris3);
    b3->setContentsMargins(0, 0, 0, 0);
    bbayar_leasing = new QPushButton("LEASING", baris3);
    bbayar_leasing->setObjectName("bbayar_leasing");
    bbayar_leasing->setFocusPolicy(Qt::NoFocus);
    b3->addWidget(label("KODE KAS [F12]"));
    b3->addWidget(ekode_kas);
    b3->addWidget(label("PEMBAYARAN"));
    b3->addWidget(ebayar);
    // Room for the payment field's drop-down button, which sits outside the field.
    b3->addSpacing(ebayar->sizeHint().height());
    b3->addWidget(bbayar_leasing);
    b3->addWidget(label("SPG"));
    b3->addWidget(espg);
    b3->addStretch(1);
    h->addWidget(baris3, 2, 0, 1, 5);
    connect(bbayar_leasing, &QPushButton::clicked, this, [this] { bbayar_leasingClick(); });
    root->addWidget(Panel16);

    // The item grid with the input floating over its current cell.
    s1 = new QTableView(this);
    s1->setObjectName("s1");
    model_ = new ModelGridPenjualan(jual, this);
    s1->setModel(model_);
    s1->setItemDelegate(new GambarGridPenjualan(this));
    s1->setSelectionMode(QAbstractItemView::NoSelection);
    s1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    s1->verticalHeader()->hide();
    s1->verticalHeader()->setDefaultSectionSize(35);
    s1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    root->addWidget(s1, 1);
    when_resized(s1, [this] { s1Resize(); });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &a, const QModelIndex &b) { lebarkan_kolom(a, b); });
    info_harga_nol = panel_label(this, "info_harga_nol");
    info_harga_nol->setStyleSheet("background:#ffff80;color:#a00000;font-weight:bold;padding:2px");
    info_harga_nol->hide();
    root->addWidget(info_harga_nol);
    Edit1 = edit(s1->viewport(), "Edit1");
    Edit1->setFrame(false);
    Edit1->setStyleSheet("background:#fff6c8");
    pasang_input_sel(Edit1);
    panel = panel_label(s1->viewport(), "panel");
    panel->setStyleSheet("background:#404040;color:white;padding:2px");
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel->setFixedHeight(20);
    // The hint lies over the cell below the cursor's: a click there is on that cell. Were
    // the hint to take it, the cell's release would land where the hint has moved by then
    // and the cell would never get the input.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    bisiketdetail = new QPushButton("Keterangan (Ctrl + F1)", s1->viewport());
    bisiketdetail->setObjectName("bisiketdetail");
    bisiketdetail->setFocusPolicy(Qt::NoFocus);
    bisiketdetail->hide();

    panelcari = frame(s1->viewport(), "panelcari");
    panelcari->setStyleSheet("QFrame#panelcari{background:#f0f0f0;border:1px solid gray}");
    auto *cari = new QVBoxLayout(panelcari);
    cari->setContentsMargins(1, 1, 1, 1);
    cari->setSpacing(0);
    auto *caption_cari = panel_label(panelcari, "caption_panelcari", "Tidak Ada Record Yang di Temukan");
    cari->addWidget(caption_cari);
    DBGrid1 = new QTableView(panelcari);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setStyleSheet("QTableView::item:selected{background:" + bgr_color(0xFFECD9).name() + ";color:black}");
    QCari = new MemTable("QCari", this);
    DBGrid1->setModel(QCari);
    cari->addWidget(DBGrid1, 1);
    auto *pilihan = new QHBoxLayout;
    cauto = new QCheckBox("Auto Searching", panelcari);
    cauto->setObjectName("cauto");
    CheckBox3 = new QCheckBox("Pencarian Sensitif", panelcari);
    CheckBox3->setObjectName("CheckBox3");
    CheckBox4 = new QCheckBox("Hanya Kata Depan", panelcari);
    CheckBox4->setObjectName("CheckBox4");
    for (QCheckBox *b : {cauto, CheckBox3, CheckBox4}) pilihan->addWidget(b);
    cari->addLayout(pilihan);
    panelcari->hide();

    // Totals, the large display and the tax-invoice block.
    auto *bawah = frame(this, "Panel5");
    auto *b = new QGridLayout(bawah);
    b->setContentsMargins(6, 4, 6, 4);
    esubtotal = edit(bawah, "esubtotal");
    esubtotal->setReadOnly(true);
    epdiskon = edit(bawah, "epdiskon");
    ejumdiskon = edit(bawah, "ejumdiskon");
    eptax = edit(bawah, "eptax");
    ejumtax = edit(bawah, "ejumtax");
    ejumtax->setReadOnly(true);
    egrandtotal = edit(bawah, "egrandtotal");
    egrandtotal->setReadOnly(true);
    eongkoskirim = edit(bawah, "eongkoskirim");
    etotalsetelahongkir = edit(bawah, "etotalsetelahongkir");
    etotalsetelahongkir->setReadOnly(true);
    etotpiutang = panel_label(bawah, "etotpiutang");
    etotalsemua = panel_label(bawah, "etotalsemua");
    cpiutangblmbayar = new QCheckBox("Cetak piutang blm bayar", bawah);
    cpiutangblmbayar->setObjectName("cpiutangblmbayar");
    b->addWidget(new QLabel("SUBTOTAL", bawah), 0, 0);
    b->addWidget(esubtotal, 0, 1, 1, 2);
    b->addWidget(new QLabel("DISC.", bawah), 1, 0);
    b->addWidget(epdiskon, 1, 1);
    b->addWidget(ejumdiskon, 1, 2);
    b->addWidget(new QLabel("PPN", bawah), 2, 0);
    b->addWidget(eptax, 2, 1);
    b->addWidget(ejumtax, 2, 2);
    b->addWidget(new QLabel("GRANDTOTAL", bawah), 3, 0);
    b->addWidget(egrandtotal, 3, 1, 1, 2);
    b->addWidget(new QLabel("PIUTANG BLM BAYAR", bawah), 0, 3);
    b->addWidget(etotpiutang, 0, 4);
    b->addWidget(new QLabel("TOTAL SEMUA", bawah), 1, 3);
    b->addWidget(etotalsemua, 1, 4);
    b->addWidget(cpiutangblmbayar, 2, 3, 1, 2);
    panelongkoskirim = frame(bawah, "panelongkoskirim");
    auto *ongkir = new QHBoxLayout(panelongkoskirim);
    // Shown, the shipping and the total with it are read whole.
    for (QLineEdit *e : {eongkoskirim, etotalsetelahongkir})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance("999,999,999") + 16);
    ongkir->addWidget(new QLabel("ONGKOS KIRIM", panelongkoskirim));
    ongkir->addWidget(eongkoskirim);
    ongkir->addWidget(new QLabel("TOTAL SEMUA", panelongkoskirim));
    ongkir->addWidget(etotalsetelahongkir);
    ongkir->addStretch(1);
    // A row of its own under the grand total, so that it takes no room from the totals.
    b->addWidget(panelongkoskirim, 4, 0, 1, 5);

    panelinfopajak1 = frame(bawah, "panelinfopajak1");
    auto *pajak = new QVBoxLayout(panelinfopajak1);
    pajak->setContentsMargins(2, 2, 2, 2);
    pajak->setSpacing(0);
    Panel7 = panel_label(panelinfopajak1, "Panel7", " Faktur (Hrg Tidak Termasuk Pajak)");
    pajak->addWidget(Panel7);
    auto baris_pajak = [&](const QString &judul, QLabel *&nilai, const QString &name) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(judul, panelinfopajak1));
        nilai = panel_label(panelinfopajak1, name);
        nilai->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(nilai);
        pajak->addLayout(row);
    };
    baris_pajak("Jumlah Harga Jual Kena Pajak.........", Label28, "Label28");
    baris_pajak("Dikurangi Potongan Harga ............ ", Label29, "Label29");
    baris_pajak("Dasar Pengenaan Pajak (DPP) .........", labeldpp, "labeldpp");
    Label27 = panel_label(panelinfopajak1, "Label27");
    labelppn = panel_label(panelinfopajak1, "labelppn");
    {
        auto *row = new QHBoxLayout;
        row->addWidget(Label27);
        labelppn->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(labelppn);
        pajak->addLayout(row);
    }
    paneltotalppndiharga = frame(panelinfopajak1, "paneltotalppndiharga");
    auto *ppn_harga = new QHBoxLayout(paneltotalppndiharga);
    ppn_harga->setContentsMargins(0, 0, 0, 0);
    ppn_harga->addWidget(new QLabel("  Total sudah include PPn sejumlah : ", paneltotalppndiharga));
    etotalppn_diharga = panel_label(paneltotalppndiharga, "etotalppn_diharga");
    ppn_harga->addWidget(etotalppn_diharga);
    pajak->addWidget(paneltotalppndiharga);
    panelinfopajak1->hide();
    b->addWidget(panelinfopajak1, 0, 5, 4, 1);
    panelinputanfakturpajak = frame(this, "panelinputanfakturpajak");
    eno_faktur_pajak = edit(panelinputanfakturpajak, "eno_faktur_pajak");
    panelinputanfakturpajak->hide();

    Panel3 = new LayarBesar(36, bawah);
    Panel3->setObjectName("Panel3");
    Panel3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Panel3->setMinimumWidth(320);
    Panel3->setStyleSheet("background:black;color:#00ff00;padding:4px");
    b->addWidget(Panel3, 0, 6, 3, 1);
    panelcashback = panel_label(bawah, "panelcashback");
    panelcashback->hide();
    auto *bawah_layar = new QHBoxLayout;
    // Under the total, where the cashier looks, and clear of the messages at the top.
    lpindaian = panel_label(bawah, "lpindaian");
    lpindaian->setStyleSheet("background:#ffd24d;color:black;font-weight:bold;padding:2px 8px");
    lpindaian->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lpindaian->setWordWrap(true);
    lpindaian->hide();
    bawah_layar->addWidget(lpindaian, 3);
    ketsales = panel_label(bawah, "ketsales");
    bawah_layar->addWidget(ketsales, 1);
    bawah_layar->addWidget(panelcashback);
    b->addLayout(bawah_layar, 3, 6);
    b->setColumnStretch(6, 1);
    root->addWidget(bawah);

    panelqtybarangkenapajak = frame(this, "panelqtybarangkenapajak");
    auto *qty_pajak = new QHBoxLayout(panelqtybarangkenapajak);
    qty_pajak->setContentsMargins(6, 0, 6, 0);
    labeljumlahbarangkenapajak = panel_label(panelqtybarangkenapajak, "labeljumlahbarangkenapajak");
    qty_pajak->addWidget(labeljumlahbarangkenapajak);
    panelqtybarangkenapajak->hide();
    root->addWidget(panelqtybarangkenapajak);

    // Touch buttons for a till without a keyboard at hand; shown by the option file.
    panelbutton = frame(this, "panelbutton");
    {
        auto *tb = new QHBoxLayout(panelbutton);
        tb->setContentsMargins(6, 2, 6, 2);
        const struct {
            QPushButton **tombol;
            const char *nama, *teks;
            int key;
        } daftar[] = {
            {&bsimpan, "bsimpan", "SIMPAN (F8)", Qt::Key_F8},
            {&btahan, "btahan", "TAHAN (F9)", Qt::Key_F9},
            {&bresume, "bresume", "RESUME (F6)", Qt::Key_F6},
            {&bbayar_voucher, "bbayar_voucher", "BYR VIA VOUCHER (F10)", Qt::Key_F10},
            {&bisiketerangan, "bisiketerangan", "KETERANGAN (F1)", Qt::Key_F1},
            {&bsales, "bsales", "SALES (F2)", Qt::Key_F2},
            {&bmember, "bmember", "MEMBER (F3)", Qt::Key_F3},
            {&bpelanggan, "bpelanggan", "PELANGGAN (F11)", Qt::Key_F11},
        };
        for (const auto &d : daftar) {
            auto *b = new QPushButton(d.teks, panelbutton);
            b->setObjectName(d.nama);
            // The input keeps the focus, so scanning goes on after a touch.
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumHeight(40);
            tb->addWidget(b, 1);
            *d.tombol = b;
            const int key = d.key;
            connect(b, &QPushButton::clicked, this, [this, key, b] { jalankan_tombol(key, b); });
        }
        // No command is bound to F6 and F10: their buttons are shown but cannot be pressed.
        bresume->setEnabled(false);
        bbayar_voucher->setEnabled(false);
    }
    panelbutton->hide();
    root->addWidget(panelbutton);

    auto *kaki = frame(this, "panel_kaki");
    auto *k = new QHBoxLayout(kaki);
    k->setContentsMargins(6, 2, 6, 2);
    Label32 = panel_label(kaki, "Label32", "F8 : SIMPAN || ESC : KELUAR");
    k->addWidget(Label32);
    Label6 = panel_label(kaki, "Label6");
    lswap = panel_label(kaki, "lswap");
    Label6->hide();
    lswap->hide();
    k->addStretch(1);
    // The receipt template: the shop chooses it here, and the choice is kept in
    // tmpl_nota.ini for the next opening. Names that nothing lays out are shown but
    // cannot be chosen.
    ComboBox2 = new QComboBox(kaki);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->addItems(daftar_template_nota());
    if (auto *items = qobject_cast<QStandardItemModel *>(ComboBox2->model()))
        for (int i = 0; i < items->rowCount(); ++i)
            if (template_tanpa_tata_letak(items->item(i)->text())) items->item(i)->setEnabled(false);
    ComboBox2->setCurrentIndex(1);
    ComboBox2->setFocusPolicy(Qt::ClickFocus);
    // The footer fits the window the program opens with: the box takes the room of
    // its longest name where the window gives it, and at least that of the default.
    ComboBox2->setMinimumWidth(ComboBox2->fontMetrics().horizontalAdvance(ComboBox2->currentText()) + 40);
    auto *label_nota = new QLabel("Template Nota", kaki);
    label_nota->setObjectName("label_template_nota");
    k->addWidget(label_nota);
    k->addWidget(ComboBox2);
    l_lok1 = panel_label(kaki, "l_lok1", "Stok toko");
    g_toko = panel_label(kaki, "g_toko");
    g_toko->setPixmap(tanda(QColor(0, 128, 0), "T"));
    l_lok3 = panel_label(kaki, "l_lok3", "Stok gudang");
    g_gudang = panel_label(kaki, "g_gudang");
    g_gudang->setPixmap(tanda(QColor(128, 64, 0), "G"));
    for (QWidget *w : {static_cast<QWidget *>(g_toko), static_cast<QWidget *>(l_lok1),
                       static_cast<QWidget *>(g_gudang), static_cast<QWidget *>(l_lok3)})
        k->addWidget(w);
    root->addWidget(kaki);

    // Hidden parts the save and the receipts use.
    Memo_SQL = new QPlainTextEdit(this);
    Memo_SQL->setObjectName("Memo_SQL");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    barang_gratis = new QPlainTextEdit(this);
    barang_gratis->setObjectName("barang_gratis");
    cprint_after_save = new QCheckBox("Print", this);
    cprint_after_save->setObjectName("cprint_after_save");
    cprint_after_save->setChecked(true);
    c_uang_kembali = new QCheckBox("Form Uang Kembali", this);
    c_uang_kembali->setObjectName("c_uang_kembali");
    c_uang_kembali->setChecked(true);
    spoolafterprint = new QCheckBox("Spool", this);
    spoolafterprint->setObjectName("spoolafterprint");
    panelprinter = frame(this, "panelprinter");
    Panel21 = frame(this, "Panel21");
    Image1 = panel_label(Panel21, "Image1");
    p2 = frame(this, "p2");
    for (QWidget *w : {static_cast<QWidget *>(Memo_SQL), static_cast<QWidget *>(Memo1),
                       static_cast<QWidget *>(barang_gratis), static_cast<QWidget *>(cprint_after_save),
                       static_cast<QWidget *>(c_uang_kembali), static_cast<QWidget *>(spoolafterprint),
                       static_cast<QWidget *>(panelprinter),
                       static_cast<QWidget *>(Panel21),
                       static_cast<QWidget *>(p2)})
        w->hide();

    timerenable = new QTimer(this);
    timerenable->setSingleShot(true);
    timerenable->setInterval(1);
    connect(timerenable, &QTimer::timeout, this, [this] {
        Panel16->show();
        setEnabled(true);
        Edit1->show();
        s1->show();
        s1->setEnabled(true);
        ke_baris_kosong();
        if (Edit1->isVisible() && isVisible()) fokus(Edit1);
        serahkan_pindaian();
    });
    Timer1 = new QTimer(this);
    Timer1->setInterval(10);
    timerinfokasir = new QTimer(this);
    timerinfokasir->setInterval(10);
    connect(timerinfokasir, &QTimer::timeout, this, [this] {
        labelinfokasir->move(labelinfokasir->x() - 1, labelinfokasir->y());
        if (labelinfokasir->x() < -labelinfokasir->width()) labelinfokasir->move(width(), labelinfokasir->y());
    });

    VDialog1 = new TVDialog(this);

    // A scan anywhere on the till, or in a list, message or picker it shows, is an
    // item for the sale on the screen; typed into the item input where that takes an
    // item's code, it is typed as the cashier types. Struck at a box, it waits here,
    // shown, until the till is ready.
    arahkan_kode(this, [this](const QString &kode, QWidget *) { terima_pindaian(kode); }, true);
    terima_kode(Edit1, [this] {
        // Not on a filled line: its name cell takes no code. A row whose item is still
        // being typed, or one an abandoned pick left without a name, takes it.
        const BarisJual &b = jual.baris[size_t(baris_sekarang())];
        return kolom_sekarang() == k_nama && !(b.ada_barang() && b.terpakai()) && siap_pindaian() &&
               pindaian_menunggu_.isEmpty();
    });
    // A filled line's name cell takes no key but Backspace and Enter (nor does any cell
    // the input is read-only over): a scan struck there goes to the item input.
    pasang_tanpa_ketikan(Edit1, [this] {
        const BarisJual &b = jual.baris[size_t(baris_sekarang())];
        return kolom_sekarang() == k_nama && b.ada_barang() && b.terpakai();
    });
    // A customer's card and a cash account's code are scanned into their own fields.
    tandai_jenis_isian(eno_member, JenisIsian::Kode);
    tandai_jenis_isian(ekode_kas, JenisIsian::Kode);
    jam_pindaian_ = new QTimer(this);
    jam_pindaian_->setInterval(20);
    connect(jam_pindaian_, &QTimer::timeout, this, [this] { serahkan_pindaian(); });
    jam_kabar_pindaian_ = new QTimer(this);
    jam_kabar_pindaian_->setSingleShot(true);
    jam_kabar_pindaian_->setInterval(8000);
    connect(jam_kabar_pindaian_, &QTimer::timeout, this, [this] { tampilkan_pindaian_menunggu(); });

    gambar_tanda_pajak = QPixmap(4, 12);
    gambar_tanda_pajak.fill(Qt::yellow);

    // Wiring of the controls.
    connect(s1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &sekarang, const QModelIndex &sebelum) {
        // What was typed into the cell left is worked out there first, and refused there
        // when it leaves its line below zero.
        kerja_ketikan_sekarang(Edit1);
        ketikan_selesai();
        muat_input();
        teks_baik_ = Edit1->text();
        tempatkan_input();
        tampilhint();
        // The current row is shaded: only the row left and the row entered change.
        if (sekarang.row() != sebelum.row()) {
            perbarui_baris(sebelum.isValid() ? sebelum.row() : -1);
            perbarui_baris(sekarang.isValid() ? sekarang.row() : -1);
        }
    });
    connect(s1, &QTableView::clicked, this, [this](const QModelIndex &i) { s1Click(i); });
    connect(s1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { tempatkan_input(); });
    connect(s1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        tempatkan_input();
        // Rows repainted just before a scroll may have been moved as they were drawn;
        // the shading of the current row is drawn again wherever it lands.
        s1->viewport()->update();
    });
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &t) { Edit1Change(t); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { tampilhint(); });
    // The sale's discount, PPN rate and term days refuse text that is no number, or one
    // that takes the totals past the range of money, and keep their last good text.
    // Only what the cashier types moves the sale; the form's own writes (totals worked
    // out, a reopened sale) just become the last good text.
    const auto di_form = [this](const QString &t) { pesan(t, VmtError); };
    // Panel3 shows the discount amount right after the percentage or the rate changes.
    const auto ketikan = [this](QLineEdit *e, std::function<void(const QString &)> ubah, bool tampil_diskon) {
        return [this, e, ubah = std::move(ubah), tampil_diskon] {
            if (sedang_menulis_ || !e->isModified()) return;
            const QString lama[] = {jual.pemicu_diskon_global, jual.pdiskon, jual.jumdiskon, jual.ptax};
            ubah(e->text());
            fokus_di_header = false;
            di_luar_jangkauan_ = false;
            // A discount past the subtotal is refused before the totals show it.
            QString tolak;
            if (e != eptax) try {
                    tolak = diskon_melebihi_subtotal(hitung_total(jual), e->text());
                } catch (const MoneyError &) {  // Jumlah reports it
                }
            if (tolak.isEmpty()) Jumlah();
            if (di_luar_jangkauan_ || !tolak.isEmpty()) {
                di_luar_jangkauan_ = false;
                jual.pemicu_diskon_global = lama[0];
                jual.pdiskon = lama[1];
                jual.jumdiskon = lama[2];
                jual.ptax = lama[3];
                if (!tolak.isEmpty()) throw TolakanIsian(tolak);
                throw MoneyError("sale totals");
            }
            if (tampil_diskon) Panel3->setText(ejumdiskon->text());
        };
    };
    jaga_isian_persen_bertingkat(epdiskon, ketikan(epdiskon, [this](const QString &t) {
        // The sale discount follows the percentage once it is typed.
        jual.pemicu_diskon_global = "1";
        jual.pdiskon = t;
    }, true), "DISC. %", di_form);
    jaga_isian_uang(ejumdiskon, ketikan(ejumdiskon, [this](const QString &t) {
        jual.pemicu_diskon_global = "2";
        jual.jumdiskon = t;
    }, false), "DISC. Rp", di_form);
    jaga_isian_uang(eptax, ketikan(eptax, [this](const QString &t) { jual.ptax = t; }, true), "PPN %", di_form);
    // A scan's keys in a total's field are taken back with the sale's totals as they
    // stood before its first key, written back as they were shown: typed back, DISC. Rp
    // would become what the sale's discount follows, and DISC. % would turn a rupiah
    // discount into its rounded percentage of the next subtotal.
    const auto potret_total = [this](QLineEdit *e) {
        return [this, e] {
            const QString lama[] = {jual.pemicu_diskon_global, jual.pdiskon, jual.jumdiskon, jual.ptax,
                                    jual.ongkos_kirim};
            QList<QPair<QLineEdit *, QString>> teks;
            for (QLineEdit *x : {epdiskon, ejumdiskon, eptax, eongkoskirim}) teks.append({x, x->text()});
            const QString layar = Panel3->text();
            const int kursor = e->cursorPosition(), dari = e->selectionStart(), panjang = int(e->selectedText().size());
            const bool diubah = e->isModified(), header = fokus_di_header;
            const TotalPenjualan t = total;
            return std::function<void()>([this, e, lama, teks, layar, kursor, dari, panjang, diubah, header, t] {
                lupakan_tolakan(e);
                jual.pemicu_diskon_global = lama[0];
                jual.pdiskon = lama[1];
                jual.jumdiskon = lama[2];
                jual.ptax = lama[3];
                jual.ongkos_kirim = lama[4];
                fokus_di_header = header;
                total = t;
                tampilkan_total();
                sedang_menulis_ = true;
                for (const auto &[x, isi] : teks)
                    if (x->text() != isi) x->setText(isi);
                sedang_menulis_ = false;
                e->setModified(diubah);
                if (panjang > 0) e->setSelection(dari, panjang);
                else e->setCursorPosition(kursor);
                Panel3->setText(layar);
            });
        };
    };
    for (QLineEdit *e : {epdiskon, ejumdiskon, eptax, eongkoskirim}) pasang_potret(e, potret_total(e));
    // A term's days are a whole number the sale's due date is counted with.
    jaga_isian_uang(ehari, [this] {
        if (baca_angka(ehari->text()).value_or(Money()) > Money::from_int(std::numeric_limits<int>::max()))
            throw MoneyError("days");
    }, "HARI", di_form);
    connect(eongkoskirim, &QLineEdit::textEdited, this, [this](const QString &t) {
        jual.ongkos_kirim = t;
        Jumlah();
    });
    connect(cpiutangblmbayar, &QCheckBox::toggled, this, [this](bool on) {
        jual.cetak_piutang = on;
        Jumlah();
    });
    connect(cauto, &QCheckBox::clicked, this, [this] { cauto_klik(); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] {
        CheckBox4->setChecked(!CheckBox3->isChecked());
        fokus(Edit1);
        cari_ketik(Edit1->text());
        cauto_klik();
    });
    connect(CheckBox4, &QCheckBox::clicked, this, [this] {
        CheckBox3->setChecked(!CheckBox4->isChecked());
        fokus(Edit1);
        cari_ketik(Edit1->text());
        cauto_klik();
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1_pilih(); });
    connect(bisiketdetail, &QPushButton::clicked, this, [this] { bisiketdetailClick(); });
    // The line-note button follows the receipt template.
    connect(ComboBox2, &QComboBox::currentTextChanged, this, [this] { tempatkan_input(); });

    for (QWidget *w : {static_cast<QWidget *>(s1), static_cast<QWidget *>(Edit1), static_cast<QWidget *>(esubtotal),
                       static_cast<QWidget *>(epdiskon), static_cast<QWidget *>(ejumdiskon),
                       static_cast<QWidget *>(eptax), static_cast<QWidget *>(ejumtax),
                       static_cast<QWidget *>(egrandtotal), static_cast<QWidget *>(cprint_after_save),
                       static_cast<QWidget *>(spoolafterprint), static_cast<QWidget *>(c_uang_kembali),
                       static_cast<QWidget *>(cauto), static_cast<QWidget *>(CheckBox3),
                       static_cast<QWidget *>(CheckBox4), static_cast<QWidget *>(ComboBox2),
                       static_cast<QWidget *>(DBGrid1), static_cast<QWidget *>(espg), static_cast<QWidget *>(ehari),
                       static_cast<QWidget *>(enama), static_cast<QWidget *>(ealamat),
                       static_cast<QWidget *>(ekode_kas), static_cast<QWidget *>(eno_member),
                       static_cast<QWidget *>(ekode), static_cast<QWidget *>(ebayar),
                       static_cast<QWidget *>(eongkoskirim), static_cast<QWidget *>(eno_faktur_pajak),
                       static_cast<QWidget *>(tglpo), static_cast<QWidget *>(DateEdit1),
                       static_cast<QWidget *>(cpiutangblmbayar)})
        pasang_tombol(w);
    pasang_entri_header();
}

void Tf_tambah_penjualan::pasang_tombol(QWidget *w) { w->installEventFilter(this); }

// ---------------------------------------------------------------------------
// Creation and start-up data

void Tf_tambah_penjualan::FormCreate() {
    if (f_utama) setFont(f_utama->font());
    fokus_di_header = false;
    boleh_edit_qty = true;
    jual.ada_kontribusi_anggota = false;
    muat_data_awal();

    opsi = baca_opsi_penjualan();
    cauto->setChecked(opsi.cauto);
    CheckBox3->setChecked(opsi.sensitif);
    CheckBox4->setChecked(opsi.kata_depan);
    nama_kasir = opsi.nama_kasir;
    kode_kas_kasir = opsi.kode_kas_kasir;
    cpiutangblmbayar->setChecked(opsi.cetak_piutang);
    jual.cetak_piutang = opsi.cetak_piutang;
    spasi_sebelum_nama_toko = opsi.spasi_sebelum_nama_toko;
    spasi_akhir_nota = opsi.spasi_akhir_nota;
    mode_kursor = opsi.mode_kursor;
    kursor_ke_bawah = opsi.kursor_ke_bawah;
    panelbutton->setVisible(opsi.tampil_panelbutton);
    cek_barang_tambahan = opsi.cek_barang_tambahan;
    lokasi_stok_jual = opsi.lokasi_stok_jual;
    satuan_di_nota = opsi.satuan_di_nota;
    ComboBox2->setCurrentText(opsi.template_nota);
    connect(ComboBox2, &QComboBox::activated, this, [this] {
        tulis_tmpl_nota(satuan_di_nota, ComboBox2->currentText());
        fokus(Edit1);
    });
    tampil_nama_toko = opsi.tampil_nama_toko;
    nama_toko_berjalan = opsi.nama_toko_berjalan;
    tampil_kolom_expired = opsi.tampil_kolom_expired;
    cetak_nama_toko = opsi.cetak_nama_toko;
    cetak_nomor_nota = opsi.cetak_nomor_nota;
    // The check box keeps the option file in step with its state.
    connect(cpiutangblmbayar, &QCheckBox::toggled, this, [](bool on) { tulis_cetak_piutang(on); });

    caption_grid();
    tglpo->setDate(QDate::currentDate());
}

void Tf_tambah_penjualan::muat_data_awal() {
    const QString op = request_screen() ? request_screen()->user() : QString();
    // The operator's level l's value of a right where it holds one, else MST's (m).
    auto hak_atau_mst = [](const QString &kolom) {
        return "if(l." + kolom + " in (" + sql_value("True") + "," + sql_value("False") + "),l." + kolom + ",m." +
               kolom + ")";
    };
    const QStringList statements = {
        "select label_penjualan_toko,label_penjualan_partai,label_penjualan_cabang,"
        "d_global_hanya_jika_blm_diskon_detail,kd_penjualan_toko,footer_penjualan_toko,nama,alamat,kota,"
        "stok_boleh_minus,nonpwp,header,logo_jual,nonppkp,footer_faktur,teks_berjalan_penjualan,footer_faktur2 "
        "from setup_perusahaan",
        "select kode from pengiriman",
        "select edit_qty_jual from karyawan where kode=" + sql_value(op),
        "select count(*) from hrgpergroup",
        "select kode from karyawan where spg=" + sql_value("True"),
        // The till's three rights of the operator's own level. No box of the level
        // editor sets them, so a level made there holds none: level MST's then count.
        "select " + hak_atau_mst("editqtyjual") + "," + hak_atau_mst("edittgljual") + "," +
            hak_atau_mst("edit_no_faktur") + " from level l left join level m on m.kode=" + sql_value("MST") +
            " where l.kode=(select level from karyawan where kode=" + sql_value(op) + " limit 1)",
        "select count(*) from penjualan where tahan=" + sql_value("True"),
        "select * from bank",
        "select jum1 from barang_diskon where global=" + sql_value("True") + " and jenis_global=" +
            sql_value("Total Qty"),
    };
    const bool ok = run_query_ctl(statements.join(";"),
                                  "setup_perusahaan;pengiriman;karyawan_temp;hrgpergroup;karyawan_spg;level;"
                                  "penjualan_ditahan;bank;barang_diskon_cek",
                                  this);
    // A failed request leaves every value empty: texts empty, flags False, counts 0.
    // The server sends each backslash of a value doubled; the shop's texts are used as
    // stored, so a typed "\n" in a footer still becomes its line break below.
    auto v = [ok](int i) {
        if (!ok) return QString();
        const QString dikirim = sql_result_value(i);
        QString teks;
        teks.reserve(dikirim.size());
        for (qsizetype j = 0; j < dikirim.size(); ++j) {
            teks += dikirim[j];
            if (dikirim[j] == '\\' && j + 1 < dikirim.size() && dikirim[j + 1] == '\\') ++j;
        }
        return teks;
    };
    auto baris_baru = [](QString s) { return s.replace("\\n", "\r\n"); };

    const QString berjalan = v(15);
    panelinfokasir->setVisible(!berjalan.isEmpty());
    labelinfokasir->setText(berjalan);
    labelinfokasir->adjustSize();
    labelinfokasir->move(width(), 0);
    if (!berjalan.isEmpty()) timerinfokasir->start();
    else timerinfokasir->stop();

    footer_penjualan_toko = baris_baru(v(5));
    nama_toko = v(6);
    alamat_toko = baris_baru(v(7));
    kota_toko = v(8);
    header_toko = v(11);
    footer_faktur = baris_baru(v(14));
    footer_faktur2 = baris_baru(v(16));

    const QString logo = v(12);
    QPixmap gambar;
    Panel21->setVisible(!logo.isEmpty() && gambar.load(logo));
    if (!gambar.isNull()) Image1->setPixmap(gambar);

    if (!v(10).isEmpty()) {
        npwp_kurung = "(NPWP : " + v(10) + ")";
        npwp_label = "NPWP " + v(10);
        npwp_toko = v(10);
    }
    nonppkp_toko = v(13);

    boleh_edit_qty_karyawan = text_to_bool(v(18));
    boleh_edit_qty = text_to_bool(v(21));
    tglpo->setEnabled(text_to_bool(v(22)));
    ekode->setEnabled(text_to_bool(v(23)));

    // The count of held sales is the value after the three level rights.
    const QString ditahan = v(24);
    if (!ditahan.isEmpty()) {
        lswap->setText("|| F6 : HOLD(" + ditahan + ")");
    } else {
        lswap->clear();
        ada_penjualan_ditahan = false;
    }

    p_toko_1->setText(v(0));
    p_partai_1->setText(v(1));
    p_cabang_1->setText(v(2));
    diskon_global_jika_blm_diskon_detail = text_to_bool(v(3));
    ada_harga_grup = baca_angka(v(19)).value_or(Money()).units() > 0;

    jasakirim->clear();
    if (ok && report_result_value(1) != "0") {
        if (auto t = load_memtable_file(result_folder + "pengiriman"))
            for (const auto &row : t->rows) jasakirim->addItem(row.empty() ? QString() : row[0].value_or(QString()));
    }
    if (ok && report_result_value(4) != "0") {
        espg->clear();
        if (auto t = load_memtable_file(result_folder + "karyawan_spg"))
            for (const auto &row : t->rows) espg->addItem(row.empty() ? QString() : row[0].value_or(QString()));
        espg->setCurrentIndex(0);
    }
}

void Tf_tambah_penjualan::caption_grid() {
    model_->set_judul(judul_kolom_grid(tampil_kolom_expired), jumlah_kolom_grid(tampil_kolom_expired));
    s1->setRowHidden(0, true);
    for (int c = 0; c < model_->columnCount(); ++c) s1->setColumnHidden(c, c > (tampil_kolom_expired ? 7 : 6));
    s1Resize();
}

void Tf_tambah_penjualan::s1Resize() {
    // Each column takes its share of the grid's width, but never less than its title
    // and a full value need (a price of 999,999,999.00); where the shares leave a
    // 30-character name too little, the other columns give up their share and the
    // name takes all the grid shows beside them. The grid scrolls sideways only when
    // the other columns alone are wider than it.
    static const int persen[] = {0, 10, 5, 10, 8, 10, 8, 12};
    static const QString contoh[] = {QString(), "KARTON", "9,999", "999,999,999.00", "100.00",
                                     "9,999,999.00", "999,999,999.00", "31/12/2026"};
    // An everyday quantity (up to 999) stands whole left of the location mark.
    const int qty_sehari = s1->fontMetrics().horizontalAdvance("999") + 2 + kRuangTandaLokasi;
    // Room for a name of 30 characters, or for the widest name held.
    const int perlu_nama = std::max(name_need(s1), perlu_isi_kolom(k_nama));
    auto perlu = [&](int c) {
        if (c == 0) return perlu_nama;
        const int perlu = std::max(column_need(s1, c, contoh[c]), perlu_isi_kolom(c));
        return c == k_qty ? std::max(perlu, qty_sehari) : perlu;
    };
    const int w = s1->width();
    const int akhir = tampil_kolom_expired ? 7 : 6;
    const int ruang = w - (tampil_kolom_expired ? 25 : 28);
    int bagian = 0;
    for (int c = 1; c <= akhir; ++c) bagian += std::max(w * persen[c] / 100, perlu(c));
    const bool cukup = ruang - bagian >= perlu(0);
    int sisa = cukup ? ruang : s1->viewport()->width();
    int lebar[8] = {};
    for (int c = 1; c <= akhir; ++c) {
        lebar[c] = cukup ? std::max(w * persen[c] / 100, perlu(c)) : perlu(c);
        sisa -= lebar[c];
    }
    // Still short for the name (a line total past a billion in the window as it
    // opens, with a discount typed), the discount columns, then the price, the
    // quantity and the unit give up the room they keep for a value they do not hold
    // yet, down to their title and the values they hold (the quantity to an everyday
    // one): a wider value, written later, widens its column again.
    for (int c : {int(k_dsc_rp), int(k_dsc_persen), int(k_harga), int(k_qty), int(k_satuan)}) {
        if (cukup || sisa >= perlu(0)) break;
        const int bawah = std::max({column_need(s1, c, QString()), perlu_isi_kolom(c), c == k_qty ? qty_sehari : 0});
        const int lepas = std::clamp(perlu(0) - sisa, 0, std::max(0, lebar[c] - bawah));
        lebar[c] -= lepas;
        sisa += lepas;
    }
    for (int c = 1; c <= akhir; ++c) s1->setColumnWidth(c, lebar[c]);
    s1->setColumnWidth(0, cukup ? sisa : std::max(sisa, 40));
    tempatkan_input();
}

int Tf_tambah_penjualan::perlu_isi_kolom(int kolom, int dari, int sampai) const {
    // Numbers stand right-aligned, so one wider than its column loses its leading
    // digits and reads as another amount: a column is as wide as its widest figure.
    // The name and unit columns hold their widest text.
    if (kolom > k_subtotal) return 0;
    const QFontMetrics fm = s1->fontMetrics();
    const QFontMetricsF fm_pecahan(s1->font());
    // Beside the figure: the tax mark of a price, the location mark of a quantity, and
    // the grid line the cell gives up on its right; a grid drawn plainly (while the
    // header is left) keeps the style's margins instead.
    const int garis = s1->showGrid() ? 1 : 0;
    const int tanda = (kolom == k_qty ? kRuangTandaLokasi : kolom == k_harga ? 6 : 2) + 2 + garis;
    int lebar = 0;
    for (size_t r = size_t(std::max(dari, 1)); r <= size_t(sampai) && r < jual.baris.size(); ++r)
        if (jual.baris[r].ada_barang()) {
            const QString &teks = jual.baris[r].sel[size_t(kolom)];
            // The style lays a cell's text out at its fractional width and cuts it to
            // "1,..." when that passes the room by a fraction of a pixel.
            const int pecahan = int(std::ceil(fm_pecahan.horizontalAdvance(teks))) - fm.horizontalAdvance(teks);
            const int polos = column_need(s1, kolom, teks) + garis + std::max(0, pecahan);
            lebar = std::max({lebar, polos, kolom < k_qty ? 0 : fm.horizontalAdvance(teks) + tanda});
        }
    return lebar;
}

void Tf_tambah_penjualan::lebarkan_kolom(const QModelIndex &a, const QModelIndex &b) {
    for (int c = a.column(); c <= std::min(b.column(), int(k_subtotal)); ++c)
        if (!s1->isColumnHidden(c) && perlu_isi_kolom(c, a.row(), b.row()) > s1->columnWidth(c)) {
            s1Resize();
            return;
        }
}

void Tf_tambah_penjualan::ceknamatokobergerak() {
    p1->setVisible(tampil_nama_toko);
    p2->setVisible(tampil_nama_toko);
    for (QLabel *l : {p_toko_1, p_partai_1, p_cabang_1}) l->hide();
    if (nama_toko_berjalan) Timer1->start();
    else Timer1->stop();
}

// ---------------------------------------------------------------------------
// Showing, clearing and closing

void Tf_tambah_penjualan::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

void Tf_tambah_penjualan::FormShow() {
    set_standard_cursors(this);
    for (QLabel *l : {p_toko_1, p_partai_1, p_cabang_1}) l->setEnabled(false);
    panelongkoskirim->hide();
    infoprinter();
    for (QWidget *w : {static_cast<QWidget *>(cprint_after_save), static_cast<QWidget *>(c_uang_kembali),
                       static_cast<QWidget *>(spoolafterprint)})
        w->setEnabled(false);
    Label6->setText("F1 : ISIKAN KETERANGAN || F2 : SALES || F3 : MEMBER || F5 : OPTION  || F8 : SIMPAN || F9 : TAHAN");
    jenispenjualan->setText(jenis_penjualan);

    if (!kode_penjualan_edit.isEmpty()) {
        ekode->setText(kode_penjualan_edit);
        flag_kode_baru = false;
        tampilkan();
        fokus(Edit1);
    } else {
        clear_form(true);
    }

    // Every sale made in this form after the first save starts with this account, also
    // when the form was opened on a stored sale, which keeps its own.
    pakai_kas_kasir = false;
    kode_kas_default.clear();
    if (!kode_kas_kasir.isEmpty()) {
        run_command_ctl("select kode from kas where kode=" + sql_value(kode_kas_kasir), this);
        if (report_result_first() != "0") {
            pakai_kas_kasir = true;
            kode_kas_default = kode_kas_kasir;
        } else if (flag_kode_baru) {
            // The till's own account is gone: the cashier chooses one for this opening.
            kode_kas_default = pilih_kas();
            if (kode_kas_default.isEmpty()) return;
        }
    } else {
        run_command_ctl("select kode from kas where default_toko=" + sql_value("True"), this);
        kode_kas_default = sql_result_value(0);
    }
    if (flag_kode_baru) isi_kas_bawaan();
    ceknamatokobergerak();
    Label5->setText(nama_toko.toUpper() + " :: " + kota_toko.toUpper() + " :: " + header_toko.toUpper());
    for (QLabel *l : {l_lok1, l_lok3, g_toko, g_gudang}) l->show();
    fokus(Edit1);
}

void Tf_tambah_penjualan::infoprinter() { panelprinter->hide(); }

void Tf_tambah_penjualan::tuliskepoledisplay(const QString &, const QString &) {}

void Tf_tambah_penjualan::kode_baru_transaksi_penjualan() {
    run_command_ctl("SELECT KODE PENJUALAN BARU", this);
    ekode->setText(custom_select_value);
}

void Tf_tambah_penjualan::clear_form(bool ask_new_code) {
    ++penjualan_ke_;
    tanda_simpan_.lupakan();
    pulihkan_sebelum_leasing_ = nullptr;
    waktu_simpan_ = QDateTime();
    panelcashback->hide();
    tuliskepoledisplay("Welcome", "Next Customer");
    const QString layar = Panel3->text();
    awal_ketikan_.reset();
    kosongkan_semua_baris();
    sedang_menulis_ = true;
    Edit1->clear();
    sedang_menulis_ = false;
    tglpo->setDate(QDate::currentDate());
    trx_vcr = false;
    kd_vcr.clear();
    eno_member->clear();
    nilai_dp.clear();
    kas_dp.clear();
    pembeli_member = false;
    if (ask_new_code) kode_baru_transaksi_penjualan();
    flag_kode_baru = true;
    versi_penjualan_lama.clear();
    ditolak_komputer_lain = false;
    tersimpan_sebelum_diubah = false;
    pilih_sel(1, 0);
    Edit1->show();
    fokus(Edit1);
    jual.kosongkan();
    jumlah_beban.clear();
    kode_sales.clear();
    nama_sales.clear();
    kdgrouphrg_pelanggan.clear();
    sedang_menulis_ = true;
    for (QLineEdit *e : {esubtotal, epdiskon, ejumdiskon, eongkoskirim}) e->clear();
    sedang_menulis_ = false;
    // The receipt prints the receivables while their panel shows: not for the next buyer.
    lupakan_piutang();
    etotalsetelahongkir->clear();
    ketsales->clear();
    Panel3->setText(layar);

    for (QLineEdit *e : {eno_member, ealamat, enama}) e->setEnabled(true);
    eno_member->setEchoMode(QLineEdit::Normal);
    for (QLineEdit *e : {eno_member, enama, ealamat}) e->clear();
    catat_pembeli();
    telp_pelanggan.clear();
    kota_pelanggan.clear();
    nonpwp_pelanggan.clear();
    // The means of payment are the next sale's own, also when it opens no tender.
    visa.clear();
    nomor_visa.clear();
    nama_visa.clear();
    cashout = Money();
    masuk_tabungan = Money();
    jangka_hari_angsuran.clear();
    jumlah_angsuran = 0;
    jadwal_angsuran.reset();
    perintah_leasing.clear();
    kas_leasing.clear();
    jumlah_leasing.clear();
    tampil_leasing();
    kiriman_tersimpan.reset();
    kartu_tersimpan.reset();
    angsuran_tersimpan.reset();
    jadwal_tersimpan.reset();
    diterima_kasir.clear();
    keterangan_penjualan.clear();
    bunga_angs_rp.clear();
    bunga_angs.clear();
    blokir_piutang_hari = "0";
    barang_tambahan_diambil = false;
    diskon_pelanggan = "0";

    ebayar->set_item_index(0);
    ebayar->setText("Cash");
    kondisikaninputanppn();
    jual.harga_termasuk_pajak = false;
    kondisikanhargasudahincludepajak();
    jual.pajak_berlaku = false;
    kondisikaninputanppn();
    isi_kas_bawaan();
    cprint_merah = false;
    Jumlah();
    tampil_ongkir();
    Panel3->setText(layar);
}

void Tf_tambah_penjualan::tampil_leasing(const QString &status) {
    bbayar_leasing->setText(visa != "LEASING-1" ? QString("LEASING")
                            : status.isEmpty()  ? QString("LEASING-1")
                                                : "LEASING : " + status);
}

void Tf_tambah_penjualan::tampil_ongkir() {
    panelongkoskirim->setVisible(baca_angka(jual.ongkos_kirim).value_or(Money()).units() != 0);
}

void Tf_tambah_penjualan::isi_kas_bawaan() {
    ekode_kas->setText(kode_kas_default);
    // Only a shop without an account of its own for sales chooses one each sale (F12).
    ekode_kas->setEnabled(kode_kas_default.isEmpty());
}

void Tf_tambah_penjualan::kosongkan_semua_baris() {
    info_harga_nol->hide();
    // The totals are worked out once, after the last row, not once a row.
    bool ada = false;
    {
        const QScopedValueRollback<bool> tunda(menunda_jumlah_, true);
        for (int r = 1; r < kJumlahBarisGrid; ++r) ada = kosongkan_baris(r) || ada;
    }
    if (ada) Jumlah();
}

bool Tf_tambah_penjualan::kosongkan_baris(int row) {
    if (row < 1 || row >= kJumlahBarisGrid) return false;
    BarisJual &b = jual.baris[size_t(row)];
    // What was typed on a line taken off is never put back.
    if (awal_ketikan_ && awal_ketikan_->row == row) awal_ketikan_.reset();
    const bool ada_tawaran = lepas_tawaran_baris(row);
    if (b.kode_barang == "PAKET") {
        run_command_ctl("delete from itempenjualan_paket where kode_master=" + sql_value(b.kd_barang_paket) +
                            " and kode=" + sql_value(ekode->text()) + " and tersimpan=" + sql_value("False"),
                        this);
    }
    const bool ada = b.ada_barang() || b.terpakai();
    b.kosongkan();
    if (ada_tawaran) cek_tampilan_barang_diskon();
    if (ada) {
        model_->baris_berubah(row);
        if (!menunda_jumlah_) Jumlah();
    }
    return ada;
}

void Tf_tambah_penjualan::isikan_grid(const QString &nama, const QString &satuan, const QString &qty,
                                      const QString &harga, const QString &diskon) {
    const int r = baris_sekarang();
    BarisJual &b = jual.baris[size_t(r)];
    const QString harga_tampil = tampil(baca_angka(harga).value_or(Money()));
    tuliskepoledisplay(nama, harga_tampil);
    isi_baris_baru(b, nama, satuan, qty, harga, diskon);
    if (tampil_kolom_expired)
        b.sel.tulis_expired(b.expired.isValid() && b.expired != QDate(1899, 12, 30) ? b.expired.toString("yyyy-MM-dd")
                                                                                    : QString("0000-00-00"));
    model_->baris_berubah(r);
}

bool Tf_tambah_penjualan::FormClose() {
    if (!boleh_keluar()) return false;
    Memo_SQL->clear();
    bool ada_baris = false;
    for (int r = 1; r < kJumlahBarisGrid && !ada_baris; ++r) ada_baris = jual.baris[size_t(r)].terpakai();
    // A reopened sale refused as changed elsewhere leaves its stored version as it is.
    if (boleh_edit_qty || !ada_baris || ditolak_komputer_lain || tersimpan_sebelum_diubah) {
        const QString kode = sql_value(ekode->text());
        QStringList batch;
        if (barang_gratis->isVisible()) {
            batch << "delete from temp_barang_diskon where kode=" + kode + ";";
            barang_gratis->hide();
        }
        // Leftovers of a sale that was never stored go; a sale whose header is stored
        // (a save whose answer was lost stores it all the same) keeps every line. Each
        // delete reads the header inside the clean-up's own transaction. The code's
        // reservation is let go either way.
        const QString tanpa_header = " and not exists (select 1 from penjualan where kode=" + kode + ")";
        if (flag_kode_baru) {
            batch << "delete from item_jual_serial where kd_jual=" + kode + tanpa_header + ";"
                  << "delete from itempenjualan_paket where kode=" + kode + tanpa_header + ";"
                  << "delete from itempenjualan where kode=" + kode + tanpa_header + ";";
        }
        batch << "delete from request_faktur_penjualan where kode=" + kode + ";";
        Memo_SQL->setPlainText(batch.join("\n"));
        run_command(strip_newlines(Memo_SQL->toPlainText()));
        return true;
    }
    if (pesan("Silahkan disimpan [F8] dulu sebelum menutup form ini\r[Simpan + Cetak Sekarang??]", VmtConfirmation) ==
        VMrYes)
        jalankan_tombol(Qt::Key_F8, this);
    return false;
}

void Tf_tambah_penjualan::closeEvent(QCloseEvent *e) {
    if (boleh_tutup_ || FormClose()) {
        boleh_tutup_ = false;
        buang_pindaian_menunggu();
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
}

void Tf_tambah_penjualan::keyPressEvent(QKeyEvent *e) {
    // Esc is a command of the key dispatcher (on release), never a plain reject.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void tolak_pindaian_pembayaran(QWidget *dialog) {
    tolak_kode(dialog, "tekan Esc untuk kembali ke penjualan, lalu pindai di sana");
}

int Tf_tambah_penjualan::pesan(const QString &text, int kind) {
    return VDialog1->show_message_wait(text, MessageTipe(kind));
}

void Tf_tambah_penjualan::terima_pindaian(const QString &kode) {
    pindaian_menunggu_ << PindaianMenunggu{kode, mencetak_nota_ ? penjualan_ke_ - 1 : penjualan_ke_};
    serahkan_pindaian();
}

bool Tf_tambah_penjualan::siap_pindaian() const {
    // Ready for the next item: no save under way (it hides the header until the form
    // is enabled again), no message waiting, no dialog or picker over the till, no
    // request out (nor one being sent before its busy bar shows), and the item input
    // shown (the pick panel hides it). A cell that takes no typing is no reason to
    // wait: the scan goes to the first empty line.
    QWidget *modal = QApplication::activeModalWidget();
    return isVisible() && isEnabled() && Panel16->isVisible() && !timerenable->isActive() && !VDialog1->shown() &&
           (!modal || modal == this) && !request_berjalan() && Edit1->isVisible() && Edit1->isEnabled() &&
           !panel_pilih_barang;
}

void Tf_tambah_penjualan::serahkan_pindaian() {
    while (!pindaian_menunggu_.isEmpty()) {
        if (!siap_pindaian()) {
            tampilkan_pindaian_menunggu();
            jam_pindaian_->start();
            return;
        }
        // A list left open is closed as it was: the scan picks no entry.
        if (ebayar->list_open()) ebayar->toggle_list();
        const PindaianMenunggu p = pindaian_menunggu_.takeFirst();
        if (jual.baris[size_t(baris_sekarang())].ada_barang() || kolom_sekarang() != k_nama) ke_baris_kosong();
        fokus(Edit1);
        Edit1->clear();
        // Said once for all codes held over from an earlier sale, before the first goes
        // on: its lookup may open the pick panel, and a code scanned then waits.
        if (p.penjualan != penjualan_ke_) {
            QStringList kode{p.kode};
            for (PindaianMenunggu &q : pindaian_menunggu_)
                if (q.penjualan != penjualan_ke_) {
                    kode << q.kode;
                    q.penjualan = penjualan_ke_;
                }
            kabar_pindaian("Kode " + kode.join(", ") + " masuk penjualan berikutnya");
        }
        ketik_ke(Edit1, p.kode, Qt::Key_Return);
    }
    jam_pindaian_->stop();
    tampilkan_pindaian_menunggu();
}

void Tf_tambah_penjualan::tampilkan_pindaian_menunggu() {
    QStringList kode;
    for (const PindaianMenunggu &p : pindaian_menunggu_) kode << p.kode;
    if (!kode.isEmpty()) {
        jam_kabar_pindaian_->stop();
        lpindaian->setText("Kode " + kode.join(", ") + " menunggu");
    } else if (!jam_kabar_pindaian_->isActive()) {
        lpindaian->clear();
    }
    lpindaian->setVisible(!lpindaian->text().isEmpty());
}

void Tf_tambah_penjualan::kabar_pindaian(const QString &teks) {
    lpindaian->setText(teks);
    lpindaian->show();
    jam_kabar_pindaian_->start();
}

void Tf_tambah_penjualan::buang_pindaian_menunggu() {
    jam_pindaian_->stop();
    // Codes scanned while the word is up are dropped with it, and said too.
    while (!pindaian_menunggu_.isEmpty()) {
        QStringList kode;
        for (const PindaianMenunggu &p : std::as_const(pindaian_menunggu_)) kode << p.kode;
        pindaian_menunggu_.clear();
        tampilkan_pindaian_menunggu();
        pesan("Kode " + kode.join(", ") + " tidak masuk penjualan: form penjualan ditutup", VmtInformation);
    }
}

void Tf_tambah_penjualan::ke_baris_kosong() {
    // Row 1 of an empty grid; on a line already filled the scanned code would be lost.
    int r = 1;
    while (r < kJumlahBarisGrid - 1 && jual.baris[size_t(r)].ada_barang()) ++r;
    pilih_sel(r, 0);
}

// ---------------------------------------------------------------------------
// The grid's cursor and the floating input

int Tf_tambah_penjualan::baris_sekarang() const {
    const QModelIndex i = s1->currentIndex();
    return i.isValid() ? std::max(1, i.row()) : 1;
}

int Tf_tambah_penjualan::kolom_sekarang() const {
    const QModelIndex i = s1->currentIndex();
    return i.isValid() ? i.column() : 0;
}

void Tf_tambah_penjualan::pilih_sel(int row, int col) {
    row = std::clamp(row, 1, kJumlahBarisGrid - 1);
    col = std::clamp(col, 0, model_->columnCount() - 1);
    s1->setCurrentIndex(model_->index(row, col));
    s1->scrollTo(model_->index(row, col));
}

void Tf_tambah_penjualan::perbarui_baris(int row) {
    if (row < 0 || s1->isRowHidden(row)) return;
    s1->viewport()->update(0, s1->rowViewportPosition(row), s1->viewport()->width(), s1->rowHeight(row));
}

void Tf_tambah_penjualan::tulis_sel(int row, int col, const QString &text) {
    ketik_di_baris(jual.baris[size_t(row)], col, text);
    model_->baris_berubah(row);
}

void Tf_tambah_penjualan::tempatkan_input() {
    if (!s1 || !Edit1) return;
    const QModelIndex i = s1->currentIndex();
    if (!i.isValid()) return;
    QRect r = s1->visualRect(i);
    if (kolom_sekarang() == k_qty) r.setWidth(r.width() - 20);
    Edit1->setGeometry(r);
    Edit1->setFont(s1->font());
    tempatkan_hint();
    panelcari->setGeometry(r.x(), r.y() + 27, std::max(r.width(), 300), panelcari->height());
    const BarisJual &b = jual.baris[size_t(baris_sekarang())];
    Edit1->setReadOnly(!kolom_bisa_diketik(kolom_sekarang(), b, boleh_edit_qty, boleh_edit_qty_karyawan));
    // Only the invoice and delivery-note templates that print a line's note offer it.
    const QString t = ComboBox2 ? ComboBox2->currentText() : QString();
    if (kolom_sekarang() == k_nama && (t == "FAKTUR15" || t == "SURAT JALAN3")) {
        const int w = bisiketdetail->sizeHint().width();
        bisiketdetail->setGeometry(r.x() + r.width() - w, r.y(), w, r.height());
        bisiketdetail->show();
        bisiketdetail->raise();
    } else {
        bisiketdetail->hide();
    }
}

void Tf_tambah_penjualan::muat_input() {
    sedang_menulis_ = true;
    Edit1->setText(sel(baris_sekarang(), kolom_sekarang()));
    sedang_menulis_ = false;
    // However the cursor came into the cell, what is typed next replaces its value.
    Edit1->selectAll();
}

void Tf_tambah_penjualan::bisiketdetailClick() {
    const int row = baris_sekarang();
    QInputDialog tanya(this);
    tanya.setWindowTitle("Masukkan keterangan");
    tanya.setLabelText("Keterangan barang : ");
    tanya.setInputMode(QInputDialog::TextInput);
    // The note is stored with the line: no more than its column holds.
    if (auto *isian = tanya.findChild<QLineEdit *>()) batasi_isian(isian, "itempenjualan", "ket_detail");
    const bool ok = tanya.exec() == QDialog::Accepted;
    const QString teks = tanya.textValue();
    if (row >= 1 && row < kJumlahBarisGrid) jual.baris[size_t(row)].ket_detail = ok ? teks : QString();
    fokus(Edit1);
}

void Tf_tambah_penjualan::tampilhint() {
    panel->setText(teks_hint(Edit1->text().isEmpty(), kolom_sekarang()));
    tempatkan_hint();
}

void Tf_tambah_penjualan::tempatkan_hint() {
    const QRect r = Edit1->geometry();
    // As wide as the input, but never narrower than its hint: under a narrow cell
    // (QTY, the discounts) the right-aligned hint lost its start.
    const int lebar = std::max(kolom_sekarang() == k_nama ? 345 : r.width(),
                               lebar_label_perlu(panel, panel->fontMetrics(), panel->text()));
    // Right-aligned under the input, but never out past the grid's left edge.
    panel->setGeometry(std::max(0, r.x() + r.width() - lebar), r.bottom() + 1, lebar, panel->height());
}

void Tf_tambah_penjualan::s1Click(const QModelIndex &index) {
    if (!index.isValid()) return;
    if (!jual.baris[size_t(index.row())].ada_barang()) pilih_sel(index.row(), 0);
    if (kolom_sekarang() == k_nama && jual.baris[size_t(baris_sekarang())].sn) {
        run_command_ctl("select * from item_jual_serial where kd_jual=" + sql_value(ekode->text()) +
                            " and kd_barang=" + sql_value(jual.baris[size_t(baris_sekarang())].kode_barang),
                        this);
        Edit1->setReadOnly(report_result_first() != "0");
    }
    fokus(Edit1);
    Edit1->selectAll();
}

void Tf_tambah_penjualan::pindah_baris(bool ke_baris_kosong) {
    const int r = baris_sekarang(), c = kolom_sekarang();
    if (mode_kursor == "0") {
        if (!ke_baris_kosong) {
            pilih_sel(r + 1, c);
            return;
        }
        for (int i = r; i < kJumlahBarisGrid; ++i)
            if (!jual.baris[size_t(i)].ada_barang()) {
                pilih_sel(i, c == k_nama ? 0 : c);
                if (i != r || c != k_nama) pilih_sel(i, 0);
                return;
            }
        return;
    }
    if (c == k_dsc_persen) pilih_sel(r + 1, c);
    else if (c == k_qty && !kursor_ke_bawah) pilih_sel(r + 1, c);
    else if (c != k_qty) pilih_sel(r, c + 1);
}

void Tf_tambah_penjualan::lompat() {
    const int r = baris_sekarang();
    pilih_sel(jual.baris[size_t(r)].terpakai() ? r + 1 : r, 0);
}

// ---------------------------------------------------------------------------
// Keys

bool Tf_tambah_penjualan::eventFilter(QObject *o, QEvent *e) {
    const QEvent::Type t = e->type();
    if (o == ebayar && (t == QEvent::KeyPress || t == QEvent::KeyRelease)) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (t == QEvent::KeyPress && ebayar->takes_key(k)) {
            kunci_ebayar_ = k->key();
            return false;
        }
        if (t == QEvent::KeyRelease && k->key() == kunci_ebayar_) {
            if (!k->isAutoRepeat()) kunci_ebayar_ = 0;
            return true;
        }
    }
    if (kunci_header(o, e)) return true;
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease) return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const int key = k->key();
    const bool perintah = (key >= Qt::Key_F1 && key <= Qt::Key_F12) || key == Qt::Key_Escape;
    const bool panah = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    const bool tanggal = o == tglpo || o == DateEdit1;

    if (t == QEvent::KeyPress) {
        if (tanggal) {
            // The date fields hand every key but Up and Down to the dispatcher when it goes down.
            if (perintah && !k->isAutoRepeat()) jalankan_tombol(key, o);
            return perintah;
        }
        if ((perintah || panah) && !k->isAutoRepeat()) ditekan_.insert(key);
        if (o == Edit1 || o == s1) {
            if (panah) {
                s1KeyDown(k);
                return true;
            }
            if (o == Edit1 && !perintah) {
                bool consumed = false;
                s1KeyPress(k, consumed);
                return consumed;
            }
        }
        if (o == ekode_kas && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            ekode_kasEnter();
            return true;
        }
        if (o == DBGrid1) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                DBGrid1_pilih();
                return true;
            }
            if (key == Qt::Key_Backspace) {
                fokus(Edit1);
                Edit1->end(false);
                return true;
            }
            if (key == Qt::Key_Up && DBGrid1->currentIndex().row() <= 1) {
                fokus(Edit1);
                Edit1->end(false);
            }
        }
        // The command keys act once, when they are released.
        return perintah;
    }
    // Key release.
    if (k->isAutoRepeat()) return perintah || panah;
    if (tanggal) return perintah;
    if (perintah || (panah && (o == Edit1 || o == s1))) {
        // One key, one command: a release acts only after a press this form took. The
        // release of a key whose press closed a picker or a dialog lands here a moment
        // later, and is nobody's command.
        if (ditekan_.remove(key)) jalankan_tombol(key, o);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void Tf_tambah_penjualan::s1KeyDown(QKeyEvent *e) {
    const int r = baris_sekarang(), c = kolom_sekarang();
    switch (e->key()) {
    case Qt::Key_Left:
        if (c > 0) pilih_sel(r, c - 1);
        break;
    case Qt::Key_Right:
        if (c + 1 < model_->columnCount() && !s1->isColumnHidden(c + 1)) pilih_sel(r, c + 1);
        break;
    case Qt::Key_Up:
        if (r == 1) {
            for (QLineEdit *f : {eno_member, ealamat, enama})
                if (f->isEnabled() && f->isVisible()) {
                    f->setFocus();
                    break;
                }
        } else {
            pilih_sel(r - 1, c);
        }
        break;
    case Qt::Key_Down:
        if (panelcari->isVisible()) {
            if (QCari->row_count() != 1)
                DBGrid1->setCurrentIndex(
                    QCari->index(std::min(DBGrid1->currentIndex().row() + 1, QCari->row_count() - 1), 0));
            fokus(DBGrid1);
        } else if (r + 1 < kJumlahBarisGrid) {
            pilih_sel(r + 1, c);
        }
        break;
    default:
        break;
    }
}

void Tf_tambah_penjualan::s1KeyPress(QKeyEvent *e, bool &consumed) {
    const int key = e->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool backspace = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    const QString text = e->text();
    const bool karakter = !enter && !backspace && !text.isEmpty() && text[0].isPrint();
    if (!enter && !backspace && !karakter) return;  // caret keys and the like

    if (f_utama && f_utama->pinto && f_utama->pinto->isVisible()) {
        consumed = true;
        return;
    }
    int r = baris_sekarang();
    BarisJual &b = jual.baris[size_t(r)];
    if (b.ada_barang() && b.sel[k_nama].isEmpty()) kosongkan_baris(r);
    if (backspace && b.ada_barang()) {
        kosongkan_baris(r);
        sedang_menulis_ = true;
        Edit1->clear();
        sedang_menulis_ = false;
        // The emptied row is entered again from its name, as a click into it does.
        pilih_sel(r, k_nama);
        consumed = true;
        return;
    }
    const int c = kolom_sekarang();
    if (b.ada_barang() && c == k_nama && !backspace && !enter) {
        consumed = true;
        return;
    }
    if (jenis_penjualan.isEmpty()) jenis_penjualan = "PENJUALAN TOKO";
    const JenisKetikan jenis = enter ? JenisKetikan::enter : backspace ? JenisKetikan::backspace : JenisKetikan::karakter;
    if (!ketikan_lolos(c, jenis, karakter ? text[0] : QChar(), b, boleh_edit_qty, boleh_edit_qty_karyawan)) {
        consumed = true;
        return;
    }
    if (!enter) return;  // the input takes the key
    consumed = true;
    enter_di_grid();
}

void Tf_tambah_penjualan::enter_di_grid() {
    const int r = baris_sekarang(), c = kolom_sekarang();
    BarisJual &b = jual.baris[size_t(r)];
    if (c == k_nama) {
        if (cauto->isChecked() && boleh_edit_qty && panelcari->isVisible()) {
            fokus(DBGrid1);
            DBGrid1_pilih();
            return;
        }
        if (!boleh_edit_qty && b.ada_barang()) {
            pindah_baris(true);
            return;
        }
        if (b.barang_tambahan) {
            pindah_baris(false);
            return;
        }
        if (!b.ada_barang()) {
            if (cariberdasarkankodebarcode("0")) return;
        } else {
            pindah_baris(true);
            if (jual.baris[size_t(baris_sekarang())].ada_barang() && baris_sekarang() == kJumlahBarisGrid - 1)
                pesan("Baris penjualan sudah penuh (" + QString::number(kJumlahBarisGrid - 1) + " baris)", VmtError);
        }
        muat_input();
        if (!panel_pilih_barang) fokus(Edit1);
        return;
    }
    // A value that leaves the line below zero keeps the cursor in its cell.
    if (!ketikan_selesai()) return;
    if (c == k_harga || c == k_dsc_rp || c == k_subtotal) {
        rapikan_sel(b, c);
        model_->baris_berubah(r);
    }
    pindah_baris(false);
    fokus(Edit1);
    tampilhint();
}

void Tf_tambah_penjualan::Edit1Change(const QString &) {
    if (sedang_menulis_) return;
    // A quantity, price or discount typed sets off the line's reckoning and its price
    // lookup: done once the keys are known to be the cashier's (at once, or at the end
    // of a quick run), never for a scan's digits passing through the cell.
    const int r = baris_sekarang(), c = kolom_sekarang();
    kerja_ketikan(Edit1, [this, r, c] { ketikan_sel(r, c, Edit1->text()); });
}

void Tf_tambah_penjualan::ketikan_sel(int r, int c, const QString &text) {
    BarisJual &b = jual.baris[size_t(r)];
    // A typed quantity, price or discount that is no number is refused; the line
    // keeps its last good value.
    const bool baik = kolom_angka(c) ? angka_sedang_diketik(text) : c == k_dsc_persen ? rantai_sedang_diketik(text) : true;
    const auto kembalikan = [&] {
        if (r != baris_sekarang() || c != kolom_sekarang()) return;  // the cursor moved on
        sedang_menulis_ = true;
        Edit1->setText(sel(r, c));
        sedang_menulis_ = false;
        fokus(Edit1);
    };
    if (!baik) {
        const QString tolak = typed_amount_out_of_range(text) ? pesan_terlalu_besar(text) : "Bukan angka : " + text;
        // Keys still coming at a scanner's pace would answer a message: a note says it.
        if (!sebut_saat_beruntun(Edit1, tolak)) pesan(tolak, VmtError);
        kembalikan();
        return;
    }
    if (c != k_nama && (!awal_ketikan_ || awal_ketikan_->row != r || awal_ketikan_->kolom != c)) {
        ketikan_selesai();
        awal_ketikan_ = AwalKetikan{r, c, b, jual.pemicu_diskon};
    }
    if (!ubah_baris(r, text, [&] { ubah_sel_diketik(r, c, text); })) {
        kembalikan();
        return;
    }
    tampilhint();
    if (text.isEmpty() && c == k_nama) kosongkan_baris(r);
    if (cauto->isChecked() && !b.ada_barang() && c == k_nama && boleh_edit_qty && !text.isEmpty()) cari_ketik(text);
    else panelcari->hide();
}

void Tf_tambah_penjualan::ubah_sel_diketik(int r, int c, const QString &text) {
    BarisJual &b = jual.baris[size_t(r)];
    jual.jumlah_baris = std::max(jual.jumlah_baris, r);
    try {
        // A price or discount typed is kept on the line as typed by hand.
        tulis_sel(r, c, text);
    } catch (const MoneyError &) {
        di_luar_jangkauan_ = true;
        return;
    }
    const bool angka = angka_sedang_diketik(text) && !text.trimmed().isEmpty();
    if (c == k_qty) {
        if (b.ada_barang() && angka) {
            cek_harga_per_qty(r);
            return;
        }
        jual.pemicu_diskon = "1";
        hapus_tawaran_baris(r);
    } else if (c == k_harga || c == k_dsc_persen || c == k_dsc_rp) {
        jual.pemicu_diskon = c == k_dsc_persen ? "1" : "2";
    }
    // The line where it now is, with what was typed on it. A SUBTOTAL is the line's
    // own reckoning: a digit there gives the line back as the model has it, under its
    // own discount form, never under whichever another line set last.
    if (b.ada_barang() && (c == k_harga || c == k_dsc_persen || c == k_dsc_rp || c == k_subtotal) &&
        cek_harga_per_qty(r))
        return;
    kalukasikan(r);
}

void Tf_tambah_penjualan::cari_ketik(const QString &text) {
    if (text.isEmpty() || !cauto->isChecked()) {
        panelcari->hide();
        return;
    }
    const bool ok = run_query("select nama,kode from barang where nama like " + sql_value("%" + like_escape(text) + "%") +
                                  " limit 0,10",
                              "barang");
    QCari->close();
    int n = 0;
    if (ok && report_result_first() != "0") {
        QCari->set_file_name(result_folder + "barang");
        QCari->open();
        n = QCari->row_count();
    }
    panelcari->setFixedHeight(19 * n + 62);
    panelcari->setVisible(n > 0);
    if (n > 0) {
        panelcari->raise();
        DBGrid1->setCurrentIndex(QCari->index(0, 0));
        DBGrid1->setColumnHidden(1, true);
    }
    fokus(Edit1);
}

void Tf_tambah_penjualan::DBGrid1_pilih() {
    const int r = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    if (r >= QCari->row_count()) return;
    const QString kode = QCari->text(r, QCari->field_index("kode"));
    panelcari->hide();
    sedang_menulis_ = true;
    Edit1->setText(kode);
    sedang_menulis_ = false;
    tulis_sel(baris_sekarang(), k_nama, kode);
    fokus(Edit1);
    enter_di_grid();
}

void Tf_tambah_penjualan::cauto_klik() {
    if (!isVisible()) return;
    tulis_autosearching(cauto->isChecked(), CheckBox3->isChecked(), CheckBox4->isChecked());
    panelcari->setVisible(cauto->isChecked() && QCari->row_count() > 0);
    if (!panelcari->isVisible()) fokus(Edit1);
}

void Tf_tambah_penjualan::jalankan_tombol(int key, QObject *sender) {
    KeadaanTombol k;
    k.dari_edit1 = sender == Edit1;
    k.kolom = kolom_sekarang();
    k.izin_simpan_do = izin_simpan_do;
    k.izin_tahan = izin_tahan;
    k.ekode_kas_aktif = ekode_kas->isEnabled();
    switch (perintah_tombol(key, k)) {
    case PerintahTombol::pilih_teks:
        if (!Edit1->text().isEmpty()) Edit1->selectAll();
        break;
    case PerintahTombol::simpan:
    case PerintahTombol::simpan_do:
        if (!simpan_sebelumnya_terjawab()) break;
        // A reopened leasing or savings sale keeps its means: only its row carries it, no
        // door of the form chooses it, and the save must see what it is saving again.
        if (visa != "LEASING-1" && visa != "TABUNGAN") visa = "UANG PAS";
        simpan_dengan_tombol(key);
        break;
    case PerintahTombol::tahan:
        if (!simpan_sebelumnya_terjawab()) break;
        simpan_dengan_f8 = false;
        mode_tahan = true;
        ada_penjualan_ditahan = true;
        simpandata();
        break;
    case PerintahTombol::tolak_tahan:
        pesan("Maaf, anda tidak diizinkan untuk menahan transaksi\rSilahkan hubungi administrator", VmtError);
        break;
    case PerintahTombol::sales: {
        Tf_view_sales picker(this);
        picker.exec();
        kode_sales = picker.pilih_kode;
        nama_sales = picker.pilih_nama;
        ketsales->setText(nama_sales.isEmpty() ? QString() : "Nama Sales : " + nama_sales);
        fokus(Edit1);
        break;
    }
    case PerintahTombol::kas:
        ekode_kas->clear();
        ekode_kasEnter();
        break;
    case PerintahTombol::tampil_ulang:
        kondisikanhargasudahincludepajak();
        caption_grid();
        ceknamatokobergerak();
        infoprinter();
        break;
    case PerintahTombol::keluar: {
        if (!boleh_keluar()) break;
        bool ada_baris = false;
        for (int r = 1; r < kJumlahBarisGrid && !ada_baris; ++r) ada_baris = jual.baris[size_t(r)].terpakai();
        if (ditolak_komputer_lain && ada_baris) {
            // Saving again would be refused again: the way out is without saving.
            if (pesan("Penjualan " + kode_penjualan_lama +
                          " sudah diubah atau dihapus di komputer lain\rKeluar tanpa menyimpan perubahan di sini??",
                      VmtConfirmation) == VMrYes)
                close();
        } else if (tersimpan_sebelum_diubah && ada_baris) {
            // Saving again would only be told the same: the stored version stays as it is.
            if (pesan("Penjualan " + ekode->text() +
                          " sudah tersimpan pada penyimpanan sebelumnya\rKeluar tanpa menyimpan perubahan di sini??",
                      VmtConfirmation) == VMrYes)
                close();
        } else if (boleh_edit_qty || !ada_baris) {
            if (pesan("KELUAR DARI FORM INI", VmtConfirmation) == VMrYes) close();
        } else if (pesan("Silahkan disimpan [F8] dulu sebelum menutup form ini\r[Simpan + Cetak] Data Sekarang??",
                         VmtConfirmation) == VMrYes) {
            jalankan_tombol(Qt::Key_F8, this);
        }
        break;
    }
    case PerintahTombol::member:
        ambil_member();
        break;
    case PerintahTombol::catatan:
        isi_catatan();
        break;
    case PerintahTombol::lokasi_stok:
        if (jual.baris[size_t(baris_sekarang())].ada_barang()) pilih_lokasi_stok();
        break;
    case PerintahTombol::tawaran:
        ambil_barang_diskon();
        break;
    case PerintahTombol::pelanggan:
        // A new customer entry from an empty code: a pick puts him on the sale, a
        // picker left with Esc leaves the buyer there was (member or customer).
        eno_member->clear();
        for (QLineEdit *e : {eno_member, ealamat, enama}) e->setEnabled(true);
        eno_member->setEchoMode(QLineEdit::Normal);
        eno_memberEnter();
        break;
    default:
        // The note command is added with its screen.
        break;
    }
}

QString Tf_tambah_penjualan::pilih_kas() {
    Tf_viewkas picker(this);
    picker.exec();
    return picker.pilih_kode;
}

void Tf_tambah_penjualan::ekode_kasEnter() {
    const QString kode = ekode_kas->text();
    if (!kode.trimmed().isEmpty()) {
        run_command_ctl("select kode from kas where kode=" + sql_value(kode), this);
        if (report_result_first() != "0") {
            fokus(ebayar);
            return;
        }
        pesan("KODE KAS TIDAK TERDAFTAR", VmtError);
        const QString dipilih = pilih_kas();
        if (!dipilih.isEmpty()) ekode_kas->setText(dipilih);
        fokus(ekode_kas);
        return;
    }
    const QString dipilih = pilih_kas();
    if (dipilih.isEmpty()) return;
    ekode_kas->setText(dipilih);
    fokus(ebayar);
}

// ---------------------------------------------------------------------------
// Item lookup and filling a line

bool Tf_tambah_penjualan::cariberdasarkankodebarcode(const QString &) {
    if (const std::optional<KolomHarga> k = kolom_harga_untuk(jenis_penjualan)) {
        kolom_harga = k->harga;
        kolom_diskon = k->diskon;
    }
    QString qty = "1";
    QString kode, q;
    const bool berjumlah = pisah_qty_kode(Edit1->text(), kode, q);
    // Enter on the empty input (or on a quantity with no code yet) looks nothing up and
    // sells nothing: an empty text is no item's code.
    if ((berjumlah ? kode : Edit1->text()).trimmed().isEmpty()) return false;
    if (berjumlah) {
        sedang_menulis_ = true;
        Edit1->setText(kode);
        sedang_menulis_ = false;
        qty = q;
    }
    const QString dicari = teks_cari_aman(Edit1->text());
    QWidget *kunci = request_screen() ? request_screen()->main_window() : nullptr;
    if (!run_request("SELECT VIEW_TABEL_BARANG#" + dicari, "barang", "0", "50", 30, true, false, kunci,
                     "Getting data[ok]", false))
        return false;
    bool terisi = false;
    if (report_result_first() == "1") {
        MemTable t("barang");
        t.set_file_name(result_folder + "barang");
        if (t.open() && t.row_count() == 1) {
            masukkan_ke_grid_coi(t, 0, qty);
            terisi = true;
        }
    }
    if (!terisi) buka_panel_pilih();
    if (f_utama && f_utama->bDisconnectClick) f_utama->bDisconnectClick(f_utama->bDisconnect.data());
    return terisi;
}

void Tf_tambah_penjualan::buka_panel_pilih() {
    Edit1->setReadOnly(true);
    panel_pilih_barang = create_view_panel(
        this, "Data barang", "Kode,kode_barcode,Nama,\"Harga Jual\"" + kolom_harga + ",\"Stok toko\"toko,\"Stok gudang\"gudang",
        nullptr, nullptr, &tabel_cari_barang, QString(), "barang", 0, QString(), "SELECT VIEW_TABEL_BARANG##input#", QString(),
        [this](bool ambil) { tutup_panel_pilih(ambil); });
    fokus_di_header = true;
    Edit1->hide();
}

void Tf_tambah_penjualan::tutup_panel_pilih(bool isi) {
    if (!panel_pilih_barang) return;
    if (isi && tabel_cari_barang && tabel_cari_barang->row_count() > 0) {
        const int r = std::max(0, tabel_cari_barang->current_row());
        masukkan_ke_grid_coi(*tabel_cari_barang, r, "1");
    }
    fokus_di_header = false;
    release_view_panel(panel_pilih_barang, tabel_cari_barang, this);
    Edit1->setReadOnly(false);
    Edit1->show();
    tempatkan_input();
    fokus(Edit1);
    s1->viewport()->update();
}

void Tf_tambah_penjualan::masukkan_ke_grid_coi(MemTable &data, int data_row, const QString &qty) {
    auto nilai = [&](const QString &kolom) {
        const int i = data.field_index(kolom);
        return i < 0 ? QString() : data.text(data_row, i);
    };
    const int r = baris_sekarang();
    BarisJual &b = jual.baris[size_t(r)];
    tambah_qty_jika_sama = true;
    QString nama = nilai(kolom_nama);

    if (kode_sudah_ada(nilai("kode"), nama, nilai(kolom_isi), lokasi_stok_jual)) {
        // The item went onto its own line: the line its code was typed on keeps none of
        // it, so no row is left with a code and no name.
        kosongkan_baris(r);
        model_->baris_berubah(r);
        sedang_menulis_ = true;
        Edit1->clear();
        sedang_menulis_ = false;
        setEnabled(true);
        fokus_di_header = true;
        fokus(Edit1);
        fokus_di_header = false;
        return;
    }
    b.kode_barang = data.text(data_row, 0);
    b.lokasistok = lokasi_stok_jual;
    b.sn = text_to_bool(nilai("sn"));
    b.hpp = strip_thousand_separators(nilai("hpp"));
    b.harga = Money::parse_or_zero(nilai(kolom_harga));
    b.stok_lokasi = Money::parse_or_zero(nilai(lokasi_stok_jual));
    b.nol_price = text_to_bool(nilai("nol_price"));
    b.nol_price_diskon = text_to_bool(nilai("nol_price_diskon"));
    b.point_m = nilai("point_m");
    b.point = nilai("point");
    cekpointmember(r);
    // The item's own tax flag marks the line taxable; it is taxed only for a taxable customer.
    b.sudah_ppn = text_to_bool(nilai("sudah_ppn"));
    b.satuan = nilai("satuan");
    b.jenis = nilai("jenis");
    b.paket = text_to_bool(nilai("paket"));
    b.komisi_spg = nilai("komisi_spg");
    b.komisi_sales = nilai("jum_komisi_sales");
    // An item kept by size and colour takes the chosen size's price where it has one;
    // without a choice the row is left half filled.
    const bool ukuran_warna = nilai("stok_by_ukuran_warna") == "True";
    if (ukuran_warna) {
        if (!pilih_ukuran_warna(b, nama)) {
            b.sel.tulis_nama(QString());
            model_->baris_berubah(r);
            // The input shows the emptied cell again, so the next scan is a code of its own.
            if (r == baris_sekarang()) muat_input();
            return;
        }
    } else {
        b.stok_by_ukuran_warna = "False";
    }
    b.harga_barang = b.harga;
    b.diskon_barang = nilai(kolom_diskon);
    b.isi = nilai(kolom_isi);
    // A second or third unit's barcode gives that unit's row: its level prices the line
    // again wherever it goes later, as the row priced it now.
    b.level_satuan = level_satuan_hasil_cari(nilai, kolom_harga);
    harga_untuk_pelanggan(r);
    if (strip_thousand_separators(b.tanda_diskon) != "0") jual.pemicu_diskon = "1";
    b.merk = nilai("merk");
    b.tipe_disc_member = nilai("tipe_disc_member");
    b.jum_diskon_member = nilai("jum_diskon_member");
    const QDate tgl = QDate::fromString(nilai("expired"), "yyyy-MM-dd");
    if (tgl.isValid()) b.expired = tgl;
    else if (nilai("expired").startsWith("0000-00-00")) b.expired = QDate();

    di_luar_jangkauan_ = false;
    isikan_grid(nama, b.satuan, qty, tampil(b.harga), b.tanda_diskon);
    // A line entered with its quantity is priced as one typed to it.
    cek_harga_per_qty(r);
    // A line that would come below zero (a member's or a rule's discount past its price)
    // is not sold, as one past what money holds.
    const QString tolak = di_luar_jangkauan_ ? pesan_terlalu_besar(qty) : baris_minus(b);
    if (!tolak.isEmpty()) {
        di_luar_jangkauan_ = false;
        kosongkan_baris(r);
        sedang_menulis_ = true;
        Edit1->clear();
        sedang_menulis_ = false;
        Edit1->show();
        pesan(tolak, VmtError);
        fokus(Edit1);
        return;
    }
    pindah_baris(true);
    jual.jumlah_baris = std::max(jual.jumlah_baris, r);
    sedang_menulis_ = true;
    Edit1->clear();
    sedang_menulis_ = false;
    Edit1->setEnabled(true);
    Edit1->show();
    fokus(Edit1);
    // The price stays as the item has it, but a line sold for nothing is never silent;
    // an open-price item is priced at the till. The notice stays until the next line
    // and never holds up the next scan.
    const bool harga_nol = b.harga == Money() && !b.nol_price;
    info_harga_nol->setText(harga_nol ? "Harga " + nama + " untuk " + jenis_penjualan + " masih 0" : QString());
    info_harga_nol->setVisible(harga_nol);
}

bool Tf_tambah_penjualan::kode_sudah_ada(const QString &kode, const QString &nama, const QString &isi,
                                        const QString &lokasi) {
    if (!tambah_qty_jika_sama || cek_barang_tambahan) return false;
    const int sekarang = baris_sekarang();
    const QString kode_u = kode.toUpper(), lokasi_u = lokasi.toUpper(), nama_u = nama.toUpper(), isi_u = isi.toUpper();
    for (int i = 1; i < kJumlahBarisGrid; ++i) {
        BarisJual &b = jual.baris[size_t(i)];
        if (i == sekarang || b.barang_tambahan || b.stok_by_ukuran_warna != "False") continue;
        if (b.kode_barang.toUpper() != kode_u || b.lokasistok.toUpper() != lokasi_u ||
            b.sel[k_nama].toUpper() != nama_u || b.isi.toUpper() != isi_u)
            continue;
        if (strip_thousand_separators(b.isi) == "0") continue;
        const Money qty = baca_angka(b.sel[k_qty]).value_or(Money()) + Money::from_int(1);
        ubah_baris(
            i, teks_desimal(qty),
            [&] {
                tulis_sel(i, k_qty, teks_desimal(qty));
                cek_harga_per_qty(i);
            },
            true);
        return true;
    }
    return false;
}

Money Tf_tambah_penjualan::harga_grup(const QString &grup, const QString &kode, const QString &jenis,
                                      int level_satuan, const QString &harga) {
    const Money sekarang = Money::parse_or_zero(harga);
    if (jenis.toUpper() == "PENJUALAN CABANG" || grup.isEmpty()) return sekarang;
    // The line carries its unit's level: a unit named as another of the item's units
    // still takes its own level's group price.
    const QString kolom = kolom_harga_grup(jenis, level_satuan);
    if (kolom.isEmpty()) return sekarang;
    run_command_ctl("select " + kolom + " from hrgpergroup where kodebarang=" + sql_value(kode) +
                        " and kdgrouphrg=" + sql_value(grup),
                    this);
    const Money grup_harga = baca_angka(sql_result_value(0)).value_or(Money());
    return grup_harga.units() > 0 ? grup_harga : sekarang;
}

void Tf_tambah_penjualan::cekpointmember(int row) {
    BarisJual &b = jual.baris[size_t(row)];
    if (Money::parse_or_zero(b.point_m).units() <= 0) return;
    run_command_ctl("select kategori from barang where kode=" + sql_value(b.kode_barang), this);
    const QString jumlah = report_result_first();
    const QString kategori = sql_result_value(0);
    if (kategori.isEmpty()) return;
    run_command_ctl("select point_member from kategori where kode=" + sql_value(kategori), this);
    const bool boleh = str_to_bool(sql_result_value(0)).value_or(false);
    if (!boleh && jumlah != "0") {
        b.point = "0";
        b.point_m = "0";
    }
}

// ---------------------------------------------------------------------------
// Totals

void Tf_tambah_penjualan::kalukasikan(int row) {
    if (row < 1 || row >= kJumlahBarisGrid) return;
    if (jual.pemicu_diskon.isEmpty()) jual.pemicu_diskon = "1";
    try {
        if (hitung_baris(jual.baris[size_t(row)], jual)) model_->baris_berubah(row);
    } catch (const MoneyError &) {
        di_luar_jangkauan_ = true;
        return;
    }
    Jumlah();
}

bool Tf_tambah_penjualan::ketikan_selesai() {
    if (!awal_ketikan_) return true;
    const AwalKetikan awal = std::move(*awal_ketikan_);
    awal_ketikan_.reset();
    BarisJual &b = jual.baris[size_t(awal.row)];
    const QString tolak = baris_minus(b);
    if (tolak.isEmpty()) return true;
    const bool ada_tawaran = awal.baris.tawaran || b.tawaran;
    b = awal.baris;
    jual.pemicu_diskon = awal.pemicu_diskon;
    model_->baris_berubah(awal.row);
    Jumlah();
    if (ada_tawaran) catat_ulang_tawaran();
    if (awal.row == baris_sekarang() && awal.kolom == kolom_sekarang()) muat_input();
    pesan(tolak, VmtError);
    return false;
}

bool Tf_tambah_penjualan::ubah_baris(int row, const QString &ketikan, const std::function<void()> &ubah,
                                     bool tolak_minus) {
    const BarisJual lama = jual.baris[size_t(row)];
    const QString pemicu = jual.pemicu_diskon;
    di_luar_jangkauan_ = false;
    ubah();
    // A change that leaves the line below zero is refused as one past what money holds:
    // the line goes back to what it was.
    const QString tolak = di_luar_jangkauan_ ? pesan_terlalu_besar(ketikan)
                          : tolak_minus       ? baris_minus(jual.baris[size_t(row)])
                                              : QString();
    if (tolak.isEmpty()) return true;
    const bool ada_tawaran = lama.tawaran || jual.baris[size_t(row)].tawaran;
    jual.baris[size_t(row)] = lama;
    jual.pemicu_diskon = pemicu;
    model_->baris_berubah(row);
    Jumlah();
    di_luar_jangkauan_ = false;
    // The change may have taken the line's offer off or put another on: the offers
    // stand again as the lines now earn them.
    if (ada_tawaran) catat_ulang_tawaran();
    // Keys still coming at a scanner's pace would answer a message: a note says it.
    if (!sebut_saat_beruntun(Edit1, tolak)) pesan(tolak, VmtError);
    return false;
}

void Tf_tambah_penjualan::Jumlah() {
    TotalPenjualan t;
    try {
        t = hitung_total(jual);
    } catch (const MoneyError &) {
        di_luar_jangkauan_ = true;
        return;
    }
    if (!t.kesalahan.isEmpty()) return;  // the fields keep their last good totals
    total = t;
    tampilkan_total();
}

void Tf_tambah_penjualan::tampilkan_total() {
    const TotalPenjualan &t = total;
    sedang_menulis_ = true;
    // Read-only fields are written only when their text changes: a line edit lays its
    // text out again and repaints on every write.
    const auto tulis = [](QLineEdit *e, const QString &text) {
        if (e->text() != text) e->setText(text);
    };
    tulis(esubtotal, t.subtotal.units() == 0 ? QString("0") : tampil(t.subtotal));
    if (jual.pemicu_diskon_global == "2") {
        epdiskon->setText(t.pdiskon);
        jual.pdiskon = t.pdiskon;
    } else {
        ejumdiskon->setText(tampil(t.diskon));
        jual.jumdiskon = ejumdiskon->text();
    }
    jumlah_beban = strip_thousand_separators(jual.persen_beban) == "0" ? QString("0") : teks_desimal(t.beban);
    Label27->setText("PPN = " + teks_desimal(t.rate) + "% x Dasar Pengenaan Pajak ...");
    // Without PPN the tax labels stay empty; each is written once, with its last text.
    const bool tanpa_ppn = !jual.harga_termasuk_pajak && t.ppn.units() == 0;
    Label28->setText(tanpa_ppn ? QString() : tampil(t.jual_kena_pajak));
    Label29->setText(tanpa_ppn ? QString() : tampil(t.potongan_pajak));
    labeldpp->setText(tanpa_ppn ? QString() : tampil(t.dpp));
    labelppn->setText(tanpa_ppn ? QString() : tampil(t.ppn));
    tulis(ejumtax, jual.harga_termasuk_pajak ? QString() : tampil(t.ppn));
    if (jual.ada_kontribusi_anggota) {
        panelcashback->setText("Rp. " + tampil(baca_angka(jual.kontribusi_anggota).value_or(Money())));
        panelcashback->show();
    } else {
        panelcashback->hide();
    }
    if (jual.harga_termasuk_pajak) {
        eptax->clear();
        etotalppn_diharga->setText(tampil(t.ppn));
    } else {
        etotalppn_diharga->clear();
    }
    paneltotalppndiharga->setVisible(!etotalppn_diharga->text().isEmpty());
    const bool pajak_tampil = !etotalppn_diharga->text().isEmpty() || (t.ppn_terpisah && t.ppn.units() != 0);
    if (pajak_tampil != panelqtybarangkenapajak->isVisible()) {
        panelqtybarangkenapajak->setVisible(pajak_tampil);
        s1->viewport()->update();
    }
    panelinfopajak1->setVisible((jual.harga_termasuk_pajak || t.baris_tidak_kena_pajak > 0) && pajak_tampil);
    tulis(egrandtotal, tampil(t.grandtotal));
    Panel3->setText(egrandtotal->text());
    etotalsemua->setText(t.total_semua ? tampil(*t.total_semua) : QString());
    tulis(etotalsetelahongkir, tampil(t.total_setelah_ongkir));
    if (pajak_tampil) {
        labeljumlahbarangkenapajak->setText(
            t.baris_tidak_kena_pajak == 0
                ? QString("Indikator warna kuning samping harga adalah barang yang kena pajak, Semua barang kena pajak ")
                : "Indikator warna kuning samping harga adalah barang yang kena pajak, " +
                      QString::number(t.baris_kena_pajak) + " jenis brg yang kena pajak, dan " +
                      QString::number(t.baris_tidak_kena_pajak) + " jenis brg tidak kena pajak ");
    }
    panelinputanfakturpajak->hide();
    sedang_menulis_ = false;
}

void Tf_tambah_penjualan::kondisikaninputanppn() {
    if (jual.pajak_berlaku) {
        eptax->setEnabled(true);
        return;
    }
    eptax->setEnabled(false);
    sedang_menulis_ = true;
    eptax->clear();
    ejumtax->clear();
    sedang_menulis_ = false;
    jual.ptax.clear();
}

void Tf_tambah_penjualan::kondisikanhargasudahincludepajak() {
    if (jual.harga_termasuk_pajak) {
        eptax->hide();
        Panel7->setText(" Faktur (Hrg Sudah Termasuk Pajak)");
        ejumdiskon->setEnabled(false);
    } else {
        Panel7->setText(" Faktur (Hrg Tidak Termasuk Pajak)");
        eptax->show();
        ejumdiskon->setEnabled(true);
    }
}

// ---------------------------------------------------------------------------

void buka_form_penjualan(QWidget *main_window, const QRect &work_area, const QString &jenis, const QString &kode_edit) {
    auto *f = new Tf_tambah_penjualan(main_window);
    f->setGeometry(work_area);
    f->kode_penjualan_edit = kode_edit;
    f->jenis_penjualan = jenis;
    f->po = false;
    f->jenispenjualan->setText(jenis);
    f->exec();
}

void Tf_tambah_penjualan::isi_catatan() {
    const QString template_nota = ComboBox2->currentText();
    Tf_isi_keterangan f(this, template_nota);
    f.keterangan_banyak_baris = template_nota == "PRINTER TINTA" || template_nota == "FAKTUR10";
    if (ebayar->text() == "TIMER ORDER") {
        keterangan_penjualan = "TIMER ORDER (BOOKING)";
        f.Edit1->setEnabled(false);
    }
    // The first line is the sale's stored note.
    batasi_isian(f.Edit1, "penjualan", "keterangan");
    f.Edit1->setText(keterangan_penjualan);
    f.exec();
    keterangan_penjualan = f.Edit1->text();
    keterangan_penjualan2 = f.Edit2->text();
    keterangan_penjualan3 = f.Edit3->text();
    fokus(Edit1);
}

