/*
 * Runs the modal editor of one item: five tabs of controls edit the current row of `sumber_data`'s
 * table, and saving posts that row together with the statements for changed group prices and tier
 * rules. Construction merely records which control belongs to which field; the first show loads
 * the lookup lists, binds the records and connects the price computations after them. A typed
 * price rewrites its margin and a typed margin its price, steered by the shared `kode_edit_harga`.
 * Saving checks, posts, and then either starts the next new item or closes. Leaving with a pending
 * row cancels it.
 */
#include "master/u_input_barang.h"

#include "app/isian_tanggal.h"
#include "app/pembaca_pemindai.h"
#include "app/vdialog.h"
#include "base/kode_pindaian.h"
#include "base/memtable.h"
#include "base/number_format.h"
#include "base/program_state.h"
#include "base/sql_quote.h"
#include "data/batas_kolom.h"
#include "data/data_binding.h"
#include "data/dm_functions.h"
#include "data/form_helpers.h"
#include "data/isian_angka.h"
#include "data/kotak_pesan.h"
#include "data/run_request.h"
#include "data/simpan_dokumen.h"
#include "data/u_dm.h"
#include "master/harga_margin.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

// Becomes null by itself once the dialog is deleted, so a user of it outside the editor must test
// it first.
QPointer<Tf_input_barang> f_input_barang;

namespace {

// Stands for "no date" in both date edits. An empty or unreadable field is shown as this day, and
// the save turns the day back into an empty value, so it never reaches the row as a real date.
const QDate kTanpaTanggal(1899, 12, 30);

QLabel *label(QWidget *parent, const QString &text) {
    auto *l = new QLabel(text, parent);
    return l;
}

// Without a request screen nothing is shown, so callers stop their work by their own return value
// and not by the message.
void show_standard_error(const QString &text) {
    if (RequestScreen *s = request_screen()) s->tampilkanpesan(text, 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// Building the form

Tf_input_barang::Tf_input_barang(QWidget *parent) : QDialog(parent) {
    setObjectName("f_input_barang");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Input Barang");
    resize(980, 640);
    kode_edit_harga = "c111";
    // A rule's bonus is kept at its grid row plus one: row 0 uses entry 1, and the 201 entries
    // reach as far as row 199. Entry 0 belongs to no row.
    tingkat.resize(201);
    tgolongandbf = new MemTable("tgolongandbf", this);
    dsgolongandbf = new DataSource(this);
    dsgolongandbf->set_dataset(tgolongandbf);
    // The supplier list is a table of the form's own, not one fetched from the data module.
    // load_lookups() fills it, and bind_controls() maps the name "dssupplier" to its source.
    tsupplier_ = new MemTable("tsupplier_lookup", this);
    dssupplier_ = new DataSource(this);
    dssupplier_->set_dataset(tsupplier_);
    tabel_barang_diskon = new MemTable("tabel_barang_diskon", this);

    auto *root = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    root->addWidget(PageControl1, 1);
    // The order is relied on by number: PageControl1Change() switches on the index, and the save's
    // checks jump to tabs 0 to 3 to show what they refuse. A tab moved here must be moved there
    // too. The doubled ampersand shows as a single one.
    const char *tabs[] = {"Standart", "Advance", "Member, Pelanggan, Sales", "Harga Bertingkat",
                          "Stok by Ukuran && Warna"};
    QWidget *pages[5];
    for (int i = 0; i < 5; ++i) {
        pages[i] = new QWidget(PageControl1);
        pages[i]->setObjectName(QString("TabSheet%1").arg(i + 1));
        PageControl1->addTab(pages[i], tabs[i]);
    }
    build_standart(pages[0]);
    build_advance(pages[1]);
    build_member(pages[2]);
    build_tingkat(pages[3]);
    build_ukuran_warna(pages[4]);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bsimpan = new QPushButton("SIMPAN [F8]", this);
    bsimpan->setObjectName("bsimpan");
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could press one
    // of them and save or close the editor.
    bsimpan->setAutoDefault(false);
    Button3 = new QPushButton("KELUAR [ESC]", this);
    Button3->setObjectName("Button3");
    Button3->setAutoDefault(false);
    buttons->addWidget(bsimpan);
    buttons->addWidget(Button3);
    root->addLayout(buttons);
    connect(bsimpan, &QPushButton::clicked, this, [this] { bsimpanClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { close(); });
    // Connected after the tabs are added and built: adding the first page already emits
    // currentChanged, and PageControl1Change() reaches for controls that the build methods create.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    VDialog1 = new TVDialog(this, "VDialog1");
}

Tf_input_barang::~Tf_input_barang() = default;

// Nothing is bound yet, because the opener sets `sumber_data` only after construction; the pair
// waits in `edits_` for bind_controls(). The name is also the key for edit_of(), so it must be
// unique: a second edit of the same name would take the first one's place there.
QLineEdit *Tf_input_barang::db_edit(QWidget *parent, const QString &name, const QString &field, bool read_only) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(read_only);
    tandai_jenis_isian(e, jenis_kolom(field));
    edits_ << qMakePair(e, field);
    edit_by_name_.insert(name, e);
    return e;
}

// Records the list source by name, which bind_controls() resolves at the first show. `key` is the
// list column stored in the row's field and `shown` the one the user reads; they differ for the
// supplier, which is stored by code and shown by name.
QComboBox *Tf_input_barang::db_lookup(QWidget *parent, const QString &name, const QString &field,
                                      const QString &list_source, const QString &key, const QString &shown) {
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    lookups_ << Lookup{box, field, list_source, key, shown};
    return box;
}

QToolButton *Tf_input_barang::speed_button(QWidget *parent, const QString &name, const QString &text,
                                           std::function<void()> click, const QString &hint) {
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    // Keeps the cursor in the field the user was typing in, so a click here does not end that
    // field's editing.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [click] { click(); });
    return b;
}

// `member` names the lookup to add to, which is not always the row's field: the selling unit is
// the field `satuan`, but its button passes "satuanjual".
QToolButton *Tf_input_barang::tombol_tambah(QWidget *parent, const QString &name, const QString &member) {
    QToolButton *b = speed_button(parent, name, "+", [this, member] { tambah_lookup(member); });
    b->setProperty("tambah_lookup", member);
    return b;
}

// Gives null for a name that db_edit() did not register, so a renamed control must be renamed at
// its callers as well.
QLineEdit *Tf_input_barang::edit_of(const QString &name) const { return edit_by_name_.value(name); }

void Tf_input_barang::build_standart(QWidget *tab) {
    auto *grid = new QGridLayout(tab);

    auto *ident = new QGroupBox("Identitas Barang", tab);
    auto *g = new QGridLayout(ident);
    DBEdit1 = db_edit(ident, "DBEdit1", "kode");
    DBEdit2 = db_edit(ident, "DBEdit2", "nama");
    DBLookupComboBox1 = db_lookup(ident, "DBLookupComboBox1", "kategori", "dskategori", "kode", "kode");
    DBLookupComboBox2 = db_lookup(ident, "DBLookupComboBox2", "golongan", "dsgolongandbf", "kode", "kode");
    DBEdit11 = db_edit(ident, "DBEdit11", "kode_barcode");
    g->addWidget(label(ident, "Kode Barang"), 0, 0);
    g->addWidget(DBEdit1, 0, 1, 1, 4);
    g->addWidget(label(ident, "Nama Barang"), 1, 0);
    g->addWidget(DBEdit2, 1, 1, 1, 4);
    g->addWidget(label(ident, "Kategori"), 2, 0);
    g->addWidget(DBLookupComboBox1, 2, 1);
    g->addWidget(tombol_tambah(ident, "SpeedButton1", "kategori"), 2, 2);
    g->addWidget(speed_button(ident, "SpeedButton11", "x", [this] { set_field("kategori", QString()); },
                              "UnSelect Kategori"),
                 2, 3);
    g->addWidget(speed_button(ident, "SpeedButton13", "...", [this] { buka_view_kategori(false); }), 2, 4);
    g->addWidget(label(ident, "Sub Kategori"), 3, 0);
    g->addWidget(DBLookupComboBox2, 3, 1);
    g->addWidget(tombol_tambah(ident, "SpeedButton12", "golongan"), 3, 2);
    g->addWidget(speed_button(ident, "SpeedButton6", "x", [this] { set_field("golongan", QString()); },
                              "UnSelect SubKategori"),
                 3, 3);
    g->addWidget(speed_button(ident, "SpeedButton14", "...", [this] { buka_view_kategori(true); }), 3, 4);
    g->addWidget(label(ident, "Barcode"), 4, 0);
    g->addWidget(DBEdit11, 4, 1, 1, 4);
    grid->addWidget(ident, 0, 0);

    auto *units = new QGroupBox("Satuan dan Isi", tab);
    g = new QGridLayout(units);
    // Units are stored by name, not by a code. satuantidakvalid() relies on this when it compares
    // the buying and selling unit as plain texts.
    DBLookupComboBox3 = db_lookup(units, "DBLookupComboBox3", "satuanbeli", "dssatuanbeli", "nama", "nama");
    DBLookupComboBox4 = db_lookup(units, "DBLookupComboBox4", "satuan", "dssatuanjual", "nama", "nama");
    // This is the content of unit 2, the buying unit. The per-unit table on the Advance tab shows
    // the same column again, read only, so this edit is the place to change it.
    DBEdit4 = db_edit(units, "DBEdit4", "isi2");
    g->addWidget(label(units, "Satuan Beli"), 0, 0);
    g->addWidget(DBLookupComboBox3, 0, 1);
    g->addWidget(tombol_tambah(units, "SpeedButton3", "satuanbeli"), 0, 2);
    g->addWidget(label(units, "Satuan Jual"), 1, 0);
    g->addWidget(DBLookupComboBox4, 1, 1);
    g->addWidget(tombol_tambah(units, "SpeedButton4", "satuanjual"), 1, 2);
    g->addWidget(label(units, "Isi"), 2, 0);
    g->addWidget(DBEdit4, 2, 1);
    grid->addWidget(units, 1, 0);

    auto *prices = new QGroupBox("Harga", tab);
    g = new QGridLayout(prices);
    DBEdit5 = db_edit(prices, "DBEdit5", "hpp");
    DBEdit6 = db_edit(prices, "DBEdit6", "harga_toko");
    DBEdit3 = db_edit(prices, "DBEdit3", "toko");
    DBEdit46 = db_edit(prices, "DBEdit46", "gudang");
    g->addWidget(label(prices, "Harga Beli"), 0, 0);
    g->addWidget(DBEdit5, 0, 1, 1, 2);
    g->addWidget(label(prices, "Harga Jual"), 1, 0);
    g->addWidget(DBEdit6, 1, 1, 1, 2);
    g->addWidget(label(prices, "Stok (Toko & Gudang)"), 2, 0);
    g->addWidget(DBEdit3, 2, 1);
    g->addWidget(DBEdit46, 2, 2);
    // Covers the stock edits while the stock is kept by size and colour.
    epaneltutupstok = new QFrame(prices);
    epaneltutupstok->setObjectName("epaneltutupstok");
    auto *cover = new QHBoxLayout(epaneltutupstok);
    cover->setContentsMargins(0, 0, 0, 0);
    label_tutupstok = label(epaneltutupstok, QString());
    label_tutupstok->setObjectName("label_tutupstok");
    cover->addWidget(label_tutupstok);
    // Placed in the same cells as the two stock edits and created after them, so it lies on top of
    // them when shown. tampilan_ukuran_warna() decides when that is.
    g->addWidget(epaneltutupstok, 2, 1, 1, 2);
    epaneltutupstok->hide();
    grid->addWidget(prices, 2, 0);

    auto *disc = new QGroupBox("Diskon dan Point", tab);
    g = new QGridLayout(disc);
    // The same column is edited again as "PENJUALAN TOKO" on the Advance tab; both edits are bound
    // to the one field.
    DBEdit8 = db_edit(disc, "DBEdit8", "diskon_toko");
    DBEdit9 = db_edit(disc, "DBEdit9", "point_m");
    DBEdit7 = db_edit(disc, "DBEdit7", "point");
    g->addWidget(label(disc, "Diskon"), 0, 0);
    g->addWidget(DBEdit8, 0, 1);
    g->addWidget(label(disc, "Point Member"), 1, 0);
    g->addWidget(DBEdit9, 1, 1);
    g->addWidget(label(disc, "Point Karyawan"), 2, 0);
    g->addWidget(DBEdit7, 2, 1);
    grid->addWidget(disc, 0, 1);

    auto *sup = new QGroupBox("Tgl beli, supplier, expired", tab);
    g = new QGridLayout(sup);
    DBLookupComboBox5 = db_lookup(sup, "DBLookupComboBox5", "supplier", "dssupplier", "kode", "nama");
    tgl_beli = new QDateEdit(sup);
    tgl_expired = new QDateEdit(sup);
    tgl_beli->setObjectName("tgl_beli");
    tgl_expired->setObjectName("tgl_expired");
    for (QDateEdit *d : {tgl_beli, tgl_expired}) {
        d->setDisplayFormat("dd/MM/yyyy");
        d->setMinimumDate(kTanpaTanggal);
        // QDateEdit shows this text in place of its minimum date, which is how "no date" appears
        // blank. It has to be a space, since an empty text switches the feature off and the
        // minimum date itself would be shown.
        d->setSpecialValueText(" ");
        d->setCalendarPopup(true);
        siapkan_isian_tanggal(d);
    }
    g->addWidget(label(sup, "Supplier"), 0, 0);
    g->addWidget(DBLookupComboBox5, 0, 1);
    g->addWidget(label(sup, "Tgl Beli"), 1, 0);
    g->addWidget(tgl_beli, 1, 1);
    g->addWidget(label(sup, "Expired"), 2, 0);
    g->addWidget(tgl_expired, 2, 1);
    grid->addWidget(sup, 1, 1);

    auto *pic = new QGroupBox("Gambar", tab);
    g = new QGridLayout(pic);
    Image1 = new QLabel(pic);
    Image2 = new QLabel(pic);
    Image1->setObjectName("Image1");
    Image2->setObjectName("Image2");
    for (QLabel *i : {Image1, Image2}) {
        i->setFixedSize(110, 124);
        i->setFrameShape(QFrame::Box);
        i->setScaledContents(true);
        i->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so the form watches the events of both pictures itself.
        i->installEventFilter(this);
    }
    g->addWidget(Image1, 0, 0);
    g->addWidget(Image2, 0, 1);
    auto *hint = label(pic, "Klik Gambar untuk load file atau mengganti gambar");
    g->addWidget(hint, 1, 0, 1, 2);
    g->addWidget(label(pic, "Untuk penggunaan webreport recomended 440px × 497px"), 2, 0, 1, 2);
    auto add_check = [this, pic](const QString &name, const QString &text, const QString &field) {
        auto *c = new QCheckBox(text, pic);
        c->setObjectName(name);
        checks_ << qMakePair(c, field);
        return c;
    };
    g->addWidget(add_check("DBCheckBox1", "Open Price [Harga Jual]", "nol_price"), 3, 0, 1, 2);
    g->addWidget(add_check("DBCheckBox2", "Barang Kena Pajak", "sudah_ppn"), 4, 0, 1, 2);
    g->addWidget(add_check("DBCheckBox3", "Open Price [Diskon Jual]", "nol_price_diskon"), 5, 0, 1, 2);
    g->addWidget(label(pic, "Keterangan Gambar"), 6, 0);
    g->addWidget(db_edit(pic, "DBEdit_keterangan_foto", "keterangan_foto"), 6, 1);
    grid->addWidget(pic, 0, 2, 3, 1);
}

void Tf_input_barang::build_advance(QWidget *tab) {
    auto *grid = new QGridLayout(tab);
    // Edits are named after their field, so "stokmin" becomes DBEdit_stokmin, the name edit_of()
    // knows it by. An empty `f2` leaves the second line of the box out.
    auto pair_box = [this, tab](const QString &title, const QString &f1, const QString &l1, const QString &f2,
                                const QString &l2) {
        auto *box = new QGroupBox(title, tab);
        auto *g = new QGridLayout(box);
        g->addWidget(label(box, l1), 0, 0);
        g->addWidget(db_edit(box, "DBEdit_" + f1, f1), 0, 1);
        if (!f2.isEmpty()) {
            g->addWidget(label(box, l2), 1, 0);
            g->addWidget(db_edit(box, "DBEdit_" + f2, f2), 1, 1);
        }
        return box;
    };
    grid->addWidget(pair_box("Stok Toko Reminder", "stokmin", "Stok Min", "stokmax", "Stok Max"), 0, 0);
    grid->addWidget(pair_box("Stok Gudang Reminder", "stokmin_gudang", "Stok Min", "stokmax_gudang", "Stok Max"), 0, 1);

    auto *uw = new QGroupBox("Ukuran dan Warna", tab);
    auto *g = new QGridLayout(uw);
    DBLookupComboBox6 = db_lookup(uw, "DBLookupComboBox6", "ukuran", "dsukuran", "kode", "kode");
    DBLookupComboBox7 = db_lookup(uw, "DBLookupComboBox7", "warna", "dswarna", "kode", "kode");
    auto *lu = label(uw, "Ukuran");
    // tampilan_ukuran_warna() finds the two labels and their "+" buttons by object name, so these
    // names must stay in step with its list.
    lu->setObjectName("label_ukuran");
    auto *lw = label(uw, "Warna");
    lw->setObjectName("label_warna");
    g->addWidget(lu, 0, 0);
    g->addWidget(DBLookupComboBox6, 0, 1);
    g->addWidget(tombol_tambah(uw, "SpeedButton9", "ukuran"), 0, 2);
    g->addWidget(lw, 1, 0);
    g->addWidget(DBLookupComboBox7, 1, 1);
    g->addWidget(tombol_tambah(uw, "SpeedButton7", "warna"), 1, 2);
    grid->addWidget(uw, 0, 2);

    auto *ml = new QGroupBox("Merek dan Lokasi", tab);
    g = new QGridLayout(ml);
    DBLookupComboBox8 = db_lookup(ml, "DBLookupComboBox8", "lokasi", "dslokasi_rak", "kode", "kode");
    g->addWidget(label(ml, "Merk"), 0, 0);
    g->addWidget(db_edit(ml, "DBEdit_merk", "merk"), 0, 1);
    g->addWidget(label(ml, "Lokasi RAK"), 1, 0);
    g->addWidget(DBLookupComboBox8, 1, 1);
    g->addWidget(tombol_tambah(ml, "SpeedButton8", "lokasi"), 1, 2);
    grid->addWidget(ml, 0, 3);

    auto *dj = new QGroupBox("DISKON PENJUALAN", tab);
    g = new QGridLayout(dj);
    g->addWidget(label(dj, "PENJUALAN TOKO"), 0, 0);
    g->addWidget(db_edit(dj, "DBEdit_diskon_toko", "diskon_toko"), 0, 1);
    g->addWidget(label(dj, "PENJUALAN PARTAI"), 1, 0);
    g->addWidget(db_edit(dj, "DBEdit_diskon_partai", "diskon_partai"), 1, 1);
    g->addWidget(label(dj, "PENJ.CABANG"), 2, 0);
    g->addWidget(db_edit(dj, "DBEdit_diskon_cabang", "diskon_cabang"), 2, 1);
    grid->addWidget(dj, 1, 0);
    auto *rusak = new QGroupBox("STOK RUSAK", tab);
    g = new QGridLayout(rusak);
    g->addWidget(label(rusak, "STOK RUSAK TOKO"), 0, 0);
    g->addWidget(db_edit(rusak, "DBEdit_toko_rusak", "toko_rusak"), 0, 1);
    g->addWidget(label(rusak, "STOK RUSAK GUDANG"), 1, 0);
    g->addWidget(db_edit(rusak, "DBEdit_gudang_rusak", "gudang_rusak"), 1, 1);
    grid->addWidget(rusak, 1, 1);
    auto *ket = new QGroupBox("Keterangan", tab);
    g = new QGridLayout(ket);
    g->addWidget(db_edit(ket, "DBEdit_ket", "ket"), 0, 0);
    grid->addWidget(ket, 1, 2, 1, 2);

    // The per-unit table: one row per unit, a price and a margin per price list.
    auto *detail = new QGroupBox("Detail Harga Barang Per Satuan", tab);
    g = new QGridLayout(detail);
    // Positions matter beyond the headings: price list `daftar` sits in column 5 + 2 * daftar with
    // its margin one column further. List 0 is therefore TOKO in column 5 with its margin in 6,
    // and list 3 is LAIN in column 11 with its margin in 12. The price loop below also takes the
    // list's name from here for its messages.
    const char *titles[] = {"",        "SATUAN", "ISI",       "BARCODE", "NAMA (OPTIONAL)", "TOKO", "%",
                            "PARTAI",  "%",      "CABANG",    "%",       "LAIN",            "%"};
    for (int c = 0; c < 13; ++c) g->addWidget(label(detail, titles[c]), 0, c);
    auto *bh = label(detail, "diisi jika tiap satuan barcodenya berbeda");
    g->addWidget(bh, 6, 3, 1, 2);
    for (int s = 1; s <= 4; ++s) {
        // Unit 1's columns carry no number: unit 1 uses `satuan` and `isi`, unit 3 uses `satuan3`
        // and `isi3`. Control names take the same suffix.
        const QString n = s == 1 ? QString() : QString::number(s);
        g->addWidget(label(detail, s <= 2 ? QString("%1. *").arg(s) : QString("%1.").arg(s)), s, 0);
        QWidget *name_control;
        // Units 1 and 2 are the selling and buying unit of the first tab and are only displayed
        // here, with their contents; units 3 and 4 are chosen in this table. Barcode and name are
        // read only for unit 1 alone, as those two are edited on the first tab.
        if (s <= 2)
            name_control = db_edit(detail, "DBEdit_satuan" + n, "satuan" + n, true);
        else
            name_control = db_lookup(detail, "DBLookupComboBox_satuan" + n, "satuan" + n, "dssatuanjual", "nama", "nama");
        QLineEdit *isi = db_edit(detail, "DBEdit_isi" + n, "isi" + n, s <= 2);
        // The row's label is only its number: a refusal names column and unit.
        tandai_isian_angka(isi, QString("ISI satuan %1").arg(s));
        QLineEdit *barcode = db_edit(detail, "DBEdit_kode_barcode" + n, "kode_barcode" + n, s == 1);
        QLineEdit *nama = db_edit(detail, "DBEdit_nama" + n, "nama" + n, s == 1);
        g->addWidget(name_control, s, 1);
        g->addWidget(isi, s, 2);
        g->addWidget(barcode, s, 3);
        g->addWidget(nama, s, 4);
        // Index 0 holds unit 2 and index 2 holds unit 4. satuan2dan3() hides these rows while the
        // item has a single unit; unit 1 is left out because its row stays visible.
        if (s >= 2) unit_rows_[s - 2] << name_control << isi << barcode << nama;
        if (s >= 3) connect(isi, &QLineEdit::editingFinished, this, [this] { DBEdit4Exit(); });
    }
    for (const KolomHarga &k : daftar_kolom_harga()) {
        QLineEdit *p = db_edit(detail, k.edit_harga, k.kolom_harga);
        QLineEdit *m = db_edit(detail, k.edit_margin, k.kolom_margin);
        g->addWidget(p, k.satuan, 5 + 2 * k.daftar);
        g->addWidget(m, k.satuan, 6 + 2 * k.daftar);
        const QString daftar = titles[5 + 2 * k.daftar];
        tandai_isian_angka(p, QString("%1 satuan %2").arg(daftar).arg(k.satuan));
        tandai_isian_angka(m, QString("%1 %2 satuan %3").arg("Margin", daftar).arg(k.satuan));
        // Kept apart from `unit_rows_` because showing these also depends on an option for prices
        // and another for margins.
        if (k.satuan >= 2) {
            price_edits_234_ << p;
            margin_edits_234_ << m;
        }
    }
    label_margin = label(detail, QString());
    label_margin->setObjectName("label_margin");
    label_satuan_ket = label(detail, QString());
    label_satuan_ket->setObjectName("label_satuan_ket");
    g->addWidget(label_margin, 5, 5, 1, 8);
    g->addWidget(label_satuan_ket, 7, 0, 1, 13);
    grid->addWidget(detail, 2, 0, 1, 4);
    grid->setRowStretch(3, 1);
    connect(DBEdit4, &QLineEdit::editingFinished, this, [this] { DBEdit4Exit(); });
}

// ---------------------------------------------------------------------------
// Showing, binding, tabs and closing

MemTable *Tf_input_barang::tabel() const { return sumber_data ? sumber_data->dataset() : nullptr; }

// True for a new row as well as for one being edited, since any state but Browse counts.
bool Tf_input_barang::sedang_edit() const {
    MemTable *t = tabel();
    return t && t->state() != TableState::Browse;
}

// An absent table and an empty field give the same empty text, so this cannot tell the two apart.
QString Tf_input_barang::teks(const QString &field) const {
    MemTable *t = tabel();
    return t ? t->field_text(field) : QString();
}

void Tf_input_barang::set_field(const QString &field, const QString &value) {
    if (MemTable *t = tabel()) t->set_field_value(field, value);
}

// Qt sends a show event again whenever the dialog is hidden and shown. Running FormShow() twice
// would reload the lists and connect the price computations a second time, so each keystroke would
// compute twice.
void Tf_input_barang::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    if (shown_once_) return;
    shown_once_ = true;
    FormShow();
}

void Tf_input_barang::FormShow() {
    // A fresh editor holds a fresh item: no earlier try is its.
    if (dm) dm->tanda_simpan("tbarang").lupakan();
    set_standard_cursors(this);
    load_lookups();
    masukkan_ukuran();
    masukkan_warna();
    bind_controls();
    MemTable *t = tabel();
    // A stored item keeps its code; only a new row may have one typed. The enabled state then
    // serves as the test for where the focus goes, here, on changing tabs and after a save.
    if (t && t->state() == TableState::Edit) DBEdit1->setEnabled(false);
    Reload_golongan_dbf();
    auto date_of = [this](const QString &field) {
        // Only the first ten characters are read, so a field in the form "yyyy-MM-dd hh:mm:ss"
        // still gives its date. An empty or malformed field becomes the "no date" value.
        const QDate d = QDate::fromString(teks(field).left(10), "yyyy-MM-dd");
        return d.isValid() ? d : kTanpaTanggal;
    };
    tgl_beli->setDate(date_of("tgl_terakhir"));
    tgl_expired->setDate(date_of("expired"));
    tampilan_ukuran_warna();
    focus(DBEdit1->isEnabled() ? DBEdit1 : DBEdit2);
    siap = true;
}

void Tf_input_barang::load_lookups() {
    if (!dm) return;
    // Has to run before the loop below, which opens the files in `result_folder` by these result
    // names.
    run_query("select kode from kategori", "kategori~golongan~ukuran~warna~satuanbeli~satuanjual~supplier~lokasi~ukuran");
    const char *tables[][2] = {{"tkategori", "kategori"},     {"tgolongan", "golongan"},
                               {"tukuran", "ukuran"},         {"twarna", "warna"},
                               {"tsatuanbeli", "satuanbeli"}, {"tsatuanjual", "satuanjual"},
                               {"tlokasi_rak", "lokasi"}};
    for (const auto &n : tables) {
        MemTable *t = dm->table(n[0]);
        if (!t) continue;
        // Each table is closed before it is pointed at the new file, so it does not go on showing
        // rows of an earlier load. Table and result names are paired by hand because they do not
        // always match: `tlokasi_rak` reads "lokasi".
        t->close();
        t->set_file_name(result_folder + n[1]);
        const bool opened = t->open();
        if (QString(n[0]) == "tgolongan") golongan_terbuka = opened;
    }
    tsupplier_->close();
    tsupplier_->set_file_name(result_folder + "supplier");
    tsupplier_->open();
}

void Tf_input_barang::bind_controls() {
    for (const auto &[e, field] : edits_) bind_edit(e, sumber_data, field);
    for (const auto &[c, field] : checks_) bind_check_box(c, sumber_data, field);
    for (const Lookup &l : lookups_) {
        // Three names stand for sources the form holds itself; any other name is looked up in the
        // data module. Without a data module such a box gets a null list.
        DataSource *list = l.source == "dsgolongandbf" ? dsgolongandbf
                           : l.source == "dssupplier"  ? dssupplier_
                           : l.source == "dstipe_diskon" ? dstipe_diskon_
                                                         : (dm ? dm->source(l.source) : nullptr);
        bind_lookup_box(l.box, sumber_data, l.field, list, l.key, l.shown);
    }
    // activated fires only for a choice made by the user, so filling the box from the row does not
    // run the handler.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this] { DBLookupComboBox1Change(); });
    // toggled, unlike activated, also fires when the program sets the box. Connecting after the
    // bindings keeps the first display of the row from running DBCheckBox6Change(), which can
    // empty the size and colour fields.
    connect(DBCheckBox6, &QCheckBox::toggled, this, [this] { DBCheckBox6Change(); });
    // After the bindings, so that a computation reads what the user's typing stored.
    connect_prices();
    // A scan's keys in a field are taken back with the item as it stood before its first
    // key: every value its typing worked out (a margin's price, a price's margin) goes
    // back as it was, written into the row, never worked out again from a rounded text.
    for (const auto &[e, field] : edits_) {
        // A plain copy of the pointer, because a structured binding cannot be captured by a lambda
        // before C++20.
        QLineEdit *isian = e;
        // Two functions in one: the outer takes the snapshot, with the row's values, the text of
        // every bound edit, the price state, and this field's cursor and selection; the function
        // it returns puts them back. Texts are kept besides the values because a half-typed text
        // need not equal what the row holds.
        pasang_potret(isian, [this, isian] {
            MemTable *t = tabel();
            const int baris = t ? t->current_row() : -1;
            QList<MemTable::Value> nilai;
            for (int f = 0; baris >= 0 && f < t->field_count(); ++f) nilai << t->value(baris, f);
            QList<QPair<QPointer<QLineEdit>, QString>> teks;
            for (const auto &ed : std::as_const(edits_)) teks.append({ed.first, ed.first->text()});
            const QString kode = kode_edit_harga;
            const bool diketik = harga_diketik_, diubah = isian->isModified();
            const int kursor = isian->cursorPosition(), dari = isian->selectionStart(),
                      panjang = int(isian->selectedText().size());
            return std::function<void()>([this, isian, baris, nilai, teks, kode, diketik, diubah, kursor, dari, panjang,
                                          tabel_lama = QPointer<MemTable>(t)] {
                lupakan_tolakan(isian);
                MemTable *t = tabel();
                // The values go back only into the very row they were taken from: same table
                // object, same row number, same number of fields. Otherwise one item's values
                // would be written over another's.
                if (t && t == tabel_lama && t->current_row() == baris && t->field_count() == nilai.size())
                    for (int f = 0; f < nilai.size(); ++f)
                        if (t->value(baris, f) != nilai[f]) t->set_value(baris, f, nilai[f]);
                // setText() emits no textEdited, so restoring a price or margin starts no
                // computation. Edits whose text already matches are left alone, because setText()
                // would move their cursor to the end.
                for (const auto &[ed, isi] : teks)
                    if (ed && ed->text() != isi) ed->setText(isi);
                kode_edit_harga = kode;
                harga_diketik_ = diketik;
                // This and the cursor come after the texts: setText() clears the modified flag and
                // moves the cursor, so restoring them earlier would be undone.
                isian->setModified(diubah);
                // The length decides, as selectionStart() is -1 when nothing is selected. With
                // "12500" fully selected, start 0 and length 5 bring the selection back; otherwise
                // the cursor alone is placed.
                if (panjang > 0) isian->setSelection(dari, panjang);
                else isian->setCursorPosition(kursor);
            });
        });
    }
}

// Accepts null and ignores a control that is disabled or hidden. One on a tab that is not current
// counts as hidden, so callers must switch the tab before calling this. isVisibleTo() is used
// because it does not require the dialog itself to be on screen yet.
void Tf_input_barang::focus(QWidget *w) {
    if (w && w->isEnabled() && w->isVisibleTo(this)) w->setFocus();
}

void Tf_input_barang::PageControl1Change() {
    switch (PageControl1->currentIndex()) {
    case 0:
        focus(DBEdit1->isEnabled() ? DBEdit1 : DBEdit2);
        break;
    case 1:
        // When the unit names are refused, satuantidakvalid() has already gone back to the first
        // tab, and that change ran this method again for index 0, focus and caption included. The
        // outer call must therefore stop here and not put the focus on a tab that was left.
        if (satuantidakvalid()) return;
        if (edit_of("DBEdit14")->isVisibleTo(this))
            focus(edit_of("DBEdit14"));
        else
            focus(edit_of("DBEdit10"));
        break;
    case 2:
        isikanhargagroup();
        isikanhargagroup_supplier();
        focus(DBComboBox1);
        break;
    case 3:
        if (satuantidakvalid()) return;
        inisial_form_harga_bertingkat();
        focus(s3);
        break;
    case 4:
        tabel_ukuran_warna_reload();
        DBCheckBox6Change();
        break;
    }
    set_caption();
}

void Tf_input_barang::set_caption() {
    MemTable *t = tabel();
    const bool editing = t && t->state() == TableState::Edit;
    setWindowTitle(QString(editing ? "Edit Barang " : "Input Baru ") + " Kode : " + DBEdit1->text() +
                   ", Nama : " + DBEdit2->text());
}

// Escape is not passed on to QDialog, which would close at once without asking. The question
// belongs to this key alone: the KELUAR button calls close() directly.
void Tf_input_barang::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        if (kotak_pesan(this, JenisKotak::Tanya, "Confirmation", "Batalkan Input/Edit data  ??")) close();
        return;
    }
    if (e->key() == Qt::Key_F8) {
        e->accept();
        bsimpanClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The KELUAR button, Escape and the window's close box all end here, because QDialog turns close()
// into reject() and that into done(). Returning without calling QDialog::done() is what keeps the
// editor open. `closing_` makes the cleanup run once even if done() is called again.
void Tf_input_barang::done(int r) {
    if (!closing_) {
        MemTable *t = tabel();
        // A save whose answer was lost is settled before the editor goes: stored, the
        // list shows it; not known yet, the editor stays to be saved again.
        if (t && dm && t->state() != TableState::Browse &&
            !boleh_tutup_form(dm->tanda_simpan("tbarang"), this, [t] { t->post(); },
                              [this](const QString &kata) { show_standard_error(kata); }))
            return;
        closing_ = true;
        // Forgotten only after the lost save is settled, so that the next item's first save is not
        // taken for a repeat of this one.
        if (dm) dm->tanda_simpan("tbarang").lupakan();
        // An unsaved row goes away; nothing is sent.
        if (t && t->state() != TableState::Browse) t->cancel();
        // load_lookups() opened these in the data module, where they outlive the dialog, so they
        // are closed here and not left to its destruction.
        if (dm)
            for (const char *n : {"tkategori", "tgolongan", "tukuran", "twarna", "tsatuanbeli", "tsatuanjual"})
                if (MemTable *t = dm->table(n)) t->close();
    }
    QDialog::done(r);
}

void Tf_input_barang::error_message(const QString &text) { VDialog1->show_message_wait(text, VmtError); }

void Tf_input_barang::Image1Click() {
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), "Gambar (*.png *.jpg *.jpeg *.bmp)",
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    if (file.isEmpty()) return;
    Image1->setPixmap(QPixmap(file));
    // The row receives the path of the chosen file, not the picture's contents.
    set_field("gambar", file);
}

void Tf_input_barang::Image2Click() {
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), "Gambar (*.png *.jpg *.jpeg *.bmp)",
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    if (file.isEmpty()) return;
    Image2->setPixmap(QPixmap(file));
    set_field("gambar2", file);
}

// ---------------------------------------------------------------------------
// Saving

bool Tf_input_barang::periksa_sebelum_simpan() {
    // Each refusal shows its own message and returns false. The order matters: number checks on
    // the form and grids come first, before the server is asked anything and before the row is
    // touched; the later steps may already change fields of the row, though nothing is posted from
    // here. `dm` is used without a test, so the caller must have made sure of it.
    MemTable *t = tabel();
    if (!t) return false;
    // Nothing is written while a number field or a price cell holds text that is no number.
    const TampilkanPesan pesan = [this](const QString &text) { error_message(text); };
    // A grid row counts as used when its first cell has text. Blank rows are skipped by the number
    // checks and the bonus check, so their empty cells are not refused.
    const auto terisi = [](QTableWidget *g, int r) { return g->item(r, 0) && !g->item(r, 0)->text().isEmpty(); };
    if (!periksa_isian_angka(this, pesan)) return false;
    // Grid columns by the column of the table each goes into.
    const auto kolom_dari = [](QStringList daftar) { return [daftar](int c) { return daftar.value(c); }; };
    // A grid the user did not change is not checked, just as bsimpanClick() sends no statements
    // for it.
    if (harga_group_diubah &&
        !periksa_sel_angka(s1, [&](int r, int c) { return c >= 1 && c <= 6 && terisi(s1, r); }, pesan, "hrgpergroup",
                           kolom_dari({{}, "hrg_toko_1", "hrg_toko_2", "hrg_toko_3", "hrg_partai_1", "hrg_partai_2",
                                       "hrg_partai_3"})))
        return false;
    if (harga_group_supplier_diubah &&
        !periksa_sel_angka(s2, [&](int r, int c) { return c >= 1 && c <= 3 && terisi(s2, r); }, pesan,
                           "hrgpergroup_supplier", kolom_dari({{}, "harga", "harga2", "harga3"})))
        return false;
    // The value of a rule kind that takes none shows "n/a".
    const auto angka_tingkat = [&](int r, int c) {
        return terisi(s3, r) && (c == 1 || c == 2 || (c == 4 && s3->item(r, c)->text() != "n/a"));
    };
    if (harga_tingkat_diubah && !periksa_sel_angka(s3, angka_tingkat, pesan, "barang_diskon",
                                                   kolom_dari({{}, "jum1", "jum2", {}, "nilai"})))
        return false;
    // A rule without its operator or kind would be dropped or stored for the till to
    // ignore: the missing one is asked for.
    if (const std::optional<SelTingkat> k = harga_tingkat_diubah ? sel_tingkat_kosong() : std::nullopt) {
        PageControl1->setCurrentIndex(3);
        // Rows are counted from 1 in the message: a gap in grid row 0 is reported as "baris 1".
        error_message(QString(k->kolom == 0 ? "Operator" : "Pilihan") + " baris " + QString::number(k->baris + 1) +
                      " harus diisi");
        // Once the message is answered the list is open to be chosen from, showing no
        // entry: one it showed would be taken by the next save as if chosen.
        s3->setFocus();
        s3->setCurrentCell(k->baris, k->kolom);
        // indexWidget() also returns an editor that is already open in the cell, so edit() is
        // called only when making the cell current did not open one.
        if (!s3->indexWidget(s3->currentIndex())) s3->edit(s3->currentIndex());
        if (auto *box = qobject_cast<QComboBox *>(s3->indexWidget(s3->currentIndex()))) box->setCurrentIndex(-1);
        return false;
    }
    // A bonus item's price or discount is typed into an input box and kept with its rule.
    for (int r = 0; harga_tingkat_diubah && r < s3->rowCount(); ++r) {
        const Bonus &b = tingkat.value(r + 1);
        if (!terisi(s3, r) || b.kode_barang.isEmpty()) continue;
        QString tolak;
        for (const auto &[teks, nama, kolom] : {std::tuple{b.harga, "Harga Jual", "harga"},
                                                std::tuple{b.diskon, "Diskon(%)", "diskon"}}) {
            const QString isian = QString(nama) + " bonus baris " + QString::number(r + 1);
            // Two different refusals: no value means the text is not a number, while a number may
            // still be outside what its column holds. If no limits are known for the column, only
            // the first test applies. The loop stops at the first refusal, so a bad price is
            // reported before a bad discount.
            const std::optional<Money> nilai = parse_typed_amount(teks);
            const std::optional<BatasKolom> batas = batas_kolom("barang_diskon", kolom);
            if (!nilai) tolak = pesan_bukan_angka(isian, teks);
            else if (batas && !batas->muat(*nilai)) tolak = pesan_di_luar_kolom(isian, teks, *batas);
            if (!tolak.isEmpty()) break;
        }
        if (tolak.isEmpty()) continue;
        PageControl1->setCurrentIndex(3);
        s3->setCurrentCell(r, 7);
        error_message(tolak);
        return false;
    }
    // A try whose answer was lost is settled by its mark: the code it may have stored
    // itself is no other's.
    if (t->state() == TableState::Insert && !dm->tanda_simpan("tbarang").terbuka()) {
        // Only a new row is checked, because a stored item would find its own code. A query that
        // fails stops the save as well, since the code could not be shown to be free.
        if (!run_command("select kode from barang where kode=" + sql_value(DBEdit1->text()))) return false;
        if (Money::parse_or_zero(strip_thousand_separators(report_result_value(0))) > Money()) {
            error_message("Maaf, kode barang sudah ada\rSilahkan ganti dengan kode lain");
            return false;
        }
    }
    // The writes below need a row in edit or insert state, and a row can still be in Browse at
    // this point.
    if (t->state() == TableState::Browse) t->edit();
    auto write_date = [this](const QString &field, QDateEdit *d) {
        const QString text = d->date() == kTanpaTanggal ? QString() : d->date().toString("yyyy-MM-dd");
        // Compares just the date part, so a stored value that also carries a time is not cut down
        // to its date when the user left the day alone. An emptied date is written as an empty
        // value, not as an empty text.
        if (teks(field).left(10) != text)
            tabel()->set_field_value(field, text.isEmpty() ? MemTable::Value() : MemTable::Value(text));
    };
    write_date("tgl_terakhir", tgl_beli);
    write_date("expired", tgl_expired);
    // An amount that reads as zero, however it is written, needs no discount type.
    const auto diskon = parse_typed_amount(DBEdit_jum_diskon_member->text());
    if ((!diskon || *diskon != Money()) && DBComboBox1->currentText().isEmpty()) {
        PageControl1->setCurrentIndex(2);
        focus(DBComboBox1);
        error_message("Tipe diskon harus diisi");
        return false;
    }
    // Zero becomes 1, however it was typed. A text that is no number falls back to 1 in the
    // comparison and is left as it stands, for satuantidakvalid() on the next line to refuse with
    // its own message.
    if (parse_typed_amount(DBEdit4->text()).value_or(Money::from_int(1)) == Money()) set_field("isi2", "1");
    if (satuantidakvalid()) return false;
    // Unlike satuantidakvalid(), this check only moves to the field, so the message is shown here.
    if (satuanadayangnol()) {
        error_message("Isi Satuan tidak boleh ada yang bernilai = 0");
        return false;
    }
    if (DBEdit1->text().isEmpty()) {
        error_message("Kode barang harus diisi sebelum menyimpan data barang");
        focus(DBEdit1);
        return false;
    }
    if (DBEdit2->text().isEmpty()) {
        error_message("Nama barang harus diisi sebelum menyimpan data barang");
        focus(DBEdit2);
        return false;
    }
    return true;
}

void Tf_input_barang::bsimpanClick() {
    MemTable *t = tabel();
    // F8 pressed while a price or tier cell is still open: what it shows is taken as typed.
    for (QTableWidget *g : {s1, s2, s3})
        if (QWidget *editor = g->indexWidget(g->currentIndex())) emit g->itemDelegate()->commitData(editor);
    if (!t || !dm || !periksa_sebelum_simpan()) return;
    // Read before the post, because a successful post ends the insert state and the choice between
    // "next new item" and "close" would be lost.
    const bool baru = t->state() == TableState::Insert;
    // Filled in after the checks, which compared the names as they stood: two empty units passed
    // as equal with a content of 1, and both now become "PCS".
    if (teks("satuan").isEmpty()) set_field("satuan", "PCS");
    if (teks("satuanbeli").isEmpty()) set_field("satuanbeli", "PCS");
    // Kept aside because the next new row starts without them; items entered one after another
    // stay in the same category and subcategory.
    const QString kategori = teks("kategori"), golongan = teks("golongan");

    // The group prices and tier rules go in the same request as the row.
    QStringList ikut;
    if (harga_group_diubah) ikut << statements_harga_group();
    if (harga_group_supplier_diubah) ikut << statements_harga_group_supplier();
    if (harga_tingkat_diubah) ikut << simpan_setingan_harga_tingkat();
    dm->statements_after_next_post = ikut;
    dm->kata_kode_terpakai = QStringLiteral("Maaf, kode barang sudah ada\rSilahkan ganti dengan kode lain");
    const bool posted = t->post();
    // Cleared whether or not the post succeeded, so this item's prices and rules cannot ride along
    // with a later post of something else.
    dm->statements_after_next_post.clear();
    // The row and the changed flags stay as they are after a failure, so the next try collects the
    // same statements again.
    if (!posted) {
        // Told already why, in words: the general guess would be untrue.
        if (!dm->ambil_dijelaskan()) show_standard_error("Kode sudah ada atau kode barang kosong");
        if (DBEdit1->isEnabled() && PageControl1->currentIndex() == 0) focus(DBEdit1);
        return;
    }
    // What was written belongs to this item only.
    harga_group_diubah = harga_group_supplier_diubah = harga_tingkat_diubah = false;
    kosongkan_grid();
    if (baru) {
        t->insert_row();
        set_field("kategori", kategori);
        set_field("golongan", golongan);
        Reload_golongan_dbf();
    } else {
        close();
        return;
    }
    if (DBEdit1->isEnabled() && PageControl1->currentIndex() == 0) focus(DBEdit1);
}

// ---------------------------------------------------------------------------
// Units

bool Tf_input_barang::satuantidakvalid() {
    // Returns true when the units are refused, with the message already shown. It is more than a
    // test: it also names unit 2, sets both hint labels and shows or hides the rows of units 2 to
    // 4, which is why opening the Advance tab calls it as well as the save.
    QString biaya = opsi_input_barang_3 ? QString("xxxx") : format_float("###,###,###.##", teks("hpp").isEmpty() ? QString("0") : teks("hpp"));
    const QString text = DBEdit4->text();
    const auto isi = parse_typed_amount(text);
    if (!isi) {
        show_standard_error("\"" + text + "\" is an invalid float");
        return true;
    }
    const QString beli = teks("satuanbeli"), jual = teks("satuan");
    const bool sama = beli == jual;
    // Returns true so that a refusal can be returned in one statement. The tab is changed before
    // the focus is set, since focus() ignores a control on a hidden tab.
    auto back_to_units = [this](const QString &message) {
        show_standard_error(message);
        PageControl1->setCurrentIndex(0);
        focus(DBLookupComboBox3);
        return true;
    };
    // A content other than 1 needs two different unit names, and a content of 1 needs the same
    // name twice. With content 12, DUS bought and PCS sold passes and makes DUS unit 2; PCS for
    // both is refused, and so is DUS and PCS with content 1.
    if (*isi != Money::from_int(1)) {
        if (sama) return back_to_units("Jika field [Isi] lebih dari 1, maka bedakan nama satuan beli dan jual");
        // The cost appears in the margin hint only when option 3 is off and option 4 is on; either
        // one alone can mask it.
        if (!opsi_input_barang_4) biaya = "xxxx";
        label_margin->setText("Margin dihitung dari harga beli senilai Rp. " + biaya + "     ");
        label_satuan_ket->setText(
            "      *. Khusus untuk satuan no. 1,2 data diambil dari satuan beli dan jual (TAB STANDAR)");
        // Written only when it differs, so merely visiting the tab does not change the row.
        if (teks("satuan2") != beli) set_field("satuan2", beli);
        satuan2dan3(true);
        return false;
    }
    if (!sama) return back_to_units("Jika field [Isi] = 1, maka samakan nama satuan beli dan jual");
    label_margin->clear();
    label_satuan_ket->setText(
        "      Untuk mengaktifkan satuan ke 2 dan ke 3, maka field [ISI] pada TAB standar dengan nilai lebih dari 1");
    satuan2dan3(false);
    return false;
}

// With a content of 1 the further units are hidden by satuan2dan3(), so a zero left there does not
// hold up the save.
bool Tf_input_barang::satuanadayangnol() {
    // Contents are compared as numbers: "1.00" is one.
    const bool satu = parse_typed_amount(DBEdit4->text()) == Money::from_int(1);
    // A content never entered is the column's default, 1; only a typed 0 stops the save.
    if (!satu && !teks("isi3").isEmpty() && Money::parse_or_zero(teks("isi3")) == Money()) {
        PageControl1->setCurrentIndex(1);
        focus(edit_of("DBEdit_isi3"));
        return true;
    }
    return false;
}

// Covers units 2 to 4. Prices and margins additionally need their own option: with option 1 off
// the prices stay hidden even for an item with several units, while names, contents and barcodes
// are shown.
void Tf_input_barang::satuan2dan3(bool show) {
    for (auto &row : unit_rows_)
        for (QWidget *w : row) w->setVisible(show);
    for (QWidget *w : price_edits_234_) w->setVisible(show && opsi_input_barang_1);
    for (QWidget *w : margin_edits_234_) w->setVisible(show && opsi_input_barang_2);
}

// Catches just the text "0" once thousand separators are removed. A zero written as "0.00" passes
// here and is turned into 1 at save, where the content is compared as a number.
void Tf_input_barang::DBEdit4Exit() {
    if (strip_thousand_separators(DBEdit4->text()) == "0") {
        DBEdit4->setText("1");
        set_field("isi2", "1");
    }
}

// ---------------------------------------------------------------------------
// Prices and margins

void Tf_input_barang::connect_prices() {
    // Only what the user types starts a computation: showing an item writes nothing.
    for (const KolomHarga &k : daftar_kolom_harga()) {
        QLineEdit *p = edit_of(k.edit_harga), *m = edit_of(k.edit_margin);
        // Copied because the lambdas live as long as the edits, well beyond this loop.
        const QString kp = k.kode_harga, km = k.kode_margin;
        connect(p, &QLineEdit::textEdited, this, [this, kp] {
            // Must be set before the computation, which looks up its price and margin columns by
            // this code.
            kode_edit_harga = kp;
            harga_diketik_ = true;
            DBEdit10Change();
        });
        connect(m, &QLineEdit::textEdited, this, [this, km] {
            kode_edit_harga = km;
            harga_diketik_ = true;
            DBEdit16Change();
        });
    }
    // The shop price of the first tab is the same column as that of unit 1.
    connect(DBEdit6, &QLineEdit::textEdited, this, [this] {
        kode_edit_harga = "1";
        harga_diketik_ = true;
        DBEdit10Change();
    });
    // A corrected cost works out again what the last typed price or margin gave.
    connect(DBEdit5, &QLineEdit::textEdited, this, [this] {
        // Until a price or margin has been typed, `kode_edit_harga` names nothing the user chose,
        // and correcting the cost must not overwrite stored figures on its account.
        if (!harga_diketik_) return;
        // Both are called but at most one writes: each returns when the last code typed is of the
        // other kind.
        DBEdit10Change();
        DBEdit16Change();
    });
}

// Works out the margin for the price typed last. `kode_edit_harga` selects the columns, the cost
// is brought to that unit through the unit's content, and the margin is written into the row. Such
// a write is not the user's typing and so emits no textEdited, which keeps this method and
// DBEdit16Change() from setting each other off.
void Tf_input_barang::DBEdit10Change() {
    if (!sedang_edit()) return;
    bool is_price = false;
    const KolomHarga *k = kolom_dari_kode(kode_edit_harga, &is_price);
    if (!k || !is_price) return;
    const auto hpp = parse_typed_amount(DBEdit5->text());
    const auto harga = parse_typed_amount(edit_of(k->edit_harga)->text());
    if (!hpp || !harga) return;  // a half-typed number: the counterpart waits for the next change
    try {
        const Money biaya = biaya_satuan(*hpp, k->satuan, teks(kolom_isi(k->satuan)));
        set_field(k->kolom_margin, teks_margin(*k, *harga, biaya));
    } catch (const MoneyError &) {
        // A content that is no number, or an amount beyond range: nothing to write.
    }
}

// The counterpart of DBEdit10Change(): the margin typed last gives the price. The typed margin is
// not worked out again from the resulting price, so rounding in the price does not alter what the
// user entered.
void Tf_input_barang::DBEdit16Change() {
    if (!sedang_edit()) return;
    bool is_price = true;
    const KolomHarga *k = kolom_dari_kode(kode_edit_harga, &is_price);
    if (!k || is_price) return;
    const auto hpp = parse_typed_amount(DBEdit5->text());
    const auto margin = parse_typed_amount(edit_of(k->edit_margin)->text());
    if (!hpp || !margin) return;
    try {
        const Money biaya = biaya_satuan(*hpp, k->satuan, teks(kolom_isi(k->satuan)));
        set_field(k->kolom_harga, teks_harga(*margin, biaya));
    } catch (const MoneyError &) {
        // As above.
    }
}

// Changes only what is shown and writes no field, so FormShow() can call it for an item the user
// has not touched. With the box ticked, the single size and colour are disabled and the stock
// total covers the stock edits.
void Tf_input_barang::tampilan_ukuran_warna() {
    const bool b = DBCheckBox6->isChecked();
    if (panel_ukuran_warna) panel_ukuran_warna->setVisible(b);
    DBLookupComboBox6->setEnabled(!b);
    DBLookupComboBox7->setEnabled(!b);
    for (const char *n : {"label_ukuran", "label_warna", "SpeedButton9", "SpeedButton7"})
        if (QWidget *w = findChild<QWidget *>(n)) w->setEnabled(!b);
    if (b) {
        label_tutupstok->setText("Total Stok dari warna & ukuran : " + teks("toko"));
        epaneltutupstok->show();
    } else {
        epaneltutupstok->hide();
        label_tutupstok->clear();
    }
}

void Tf_input_barang::DBCheckBox6Change() {
    if (DBCheckBox6->isChecked()) {
        MemTable *t = tabel();
        // Ticking the box can happen while the row is only being viewed, and the fields below
        // cannot be emptied until it is in edit state.
        if (t && t->state() == TableState::Browse) t->edit();
        // Size and colour of the item as a whole do not go together with stock kept per size and
        // colour. They are emptied only when filled, to avoid a needless change to the row, and
        // unticking the box does not bring them back.
        if (!teks("ukuran").isEmpty()) set_field("ukuran", QString());
        if (!teks("warna").isEmpty()) set_field("warna", QString());
    }
    tampilan_ukuran_warna();
}

// ---------------------------------------------------------------------------
// The opener

void buka_input_barang(DataSource *sumber_data, QWidget *parent) {
    auto *f = new Tf_input_barang(parent);
    // Set before exec(), which returns only when the editor is closed.
    f_input_barang = f;
    f->sumber_data = sumber_data;
    // Because of WA_DeleteOnClose, exec() deletes the dialog before it returns: `f` must not be
    // used after this line, and `f_input_barang` is null again.
    f->exec();
}
