// The item editor's lookup lists (categories, sub-categories, units, sizes, colours,
// rack locations) with values added on the spot, the category views, and the stock
// by size and colour.
#include "master/u_input_barang.h"
#include "data/kotak_pesan.h"

#include "app/page_grid.h"
#include "app/vdialog.h"
#include "base/memtable.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/dm_functions.h"
#include "data/isian_angka.h"
#include "data/run_request.h"
#include "data/simpan_dokumen.h"
#include "data/u_dm.h"
#include "data/view_panel.h"
#include "link/kata_balasan.h"
#include "link/request_line.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct Anggota {
    const char *nama, *prompt, *tabel, *kunci, *tabel_db, *hasil, *kolom_barang;
    bool paged;
};

const Anggota kAnggota[] = {
    {"kategori", "Masukkkan Kategori ", "tkategori", "kode", "kategori", "kategori", "kategori", false},
    {"golongan", "Masukkkan Sub Kategori ", "tgolongan", "kode", "golongan", "golongan", "golongan", false},
    {"satuanbeli", "Masukkkan Satuan Beli ", "tsatuanbeli", "nama", "satuanbeli", "satuanbeli", "satuanbeli", true},
    {"satuanjual", "Masukkkan Satuan Jual ", "tsatuanjual", "nama", "satuanjual", "satuanjual", "satuan", true},
    {"ukuran", "Masukkkan Ukuran ", "tukuran", "kode", "ukuran", "ukuran", "ukuran", true},
    {"warna", "Masukkkan Warna ", "twarna", "kode", "warna", "warna", "warna", true},
    {"lokasi", "Masukkkan Lokasi Rak ", "tlokasi_rak", "kode", "lokasi", "lokasi", "lokasi", true},
};

bool tanya(QWidget *parent, const QString &text) {
    return kotak_pesan(parent, JenisKotak::Tanya, "Confirmation", text);
}

void isi_kotak(QComboBox *box, MemTable *t) {
    const QString kept = box->currentText();
    box->clear();
    if (t && t->is_open())
        for (int r = 0; r < t->row_count(); ++r) box->addItem(t->text(r, 0));
    box->setCurrentIndex(box->findText(kept));
}

QString angka_sql(const QString &typed) {
    const auto m = parse_typed_amount(typed);
    return m ? m->to_sql() : QString("0");
}

}  // namespace

void Tf_input_barang::build_ukuran_warna(QWidget *tab) {
    auto *v = new QVBoxLayout(tab);
    DBCheckBox6 = new QCheckBox("Stok Berdasarkan Ukuran dan Warna", tab);
    DBCheckBox6->setObjectName("DBCheckBox6");
    checks_ << qMakePair(DBCheckBox6, QString("stok_by_ukuran_warna"));
    v->addWidget(DBCheckBox6);
    panel_ukuran_warna = new QFrame(tab);
    panel_ukuran_warna->setObjectName("panel_ukuran_warna");
    auto *g = new QGridLayout(panel_ukuran_warna);
    ukuran_barang = new QComboBox(panel_ukuran_warna);
    ukuran_barang->setObjectName("ukuran_barang");
    warna_barang = new QComboBox(panel_ukuran_warna);
    warna_barang->setObjectName("warna_barang");
    stok_ukuran_toko = new QLineEdit(panel_ukuran_warna);
    stok_ukuran_toko->setObjectName("stok_ukuran_toko");
    stok_ukuran_gudang = new QLineEdit(panel_ukuran_warna);
    stok_ukuran_gudang->setObjectName("stok_ukuran_gudang");
    eharga_ukuran = new QLineEdit(panel_ukuran_warna);
    eharga_ukuran->setObjectName("eharga_ukuran");
    eharga_ukuran->setToolTip("Boleh tidak diisi, jika tidak diisi berarti harganya biasa");
    tandai_isian_angka(stok_ukuran_toko, "Stok di toko");
    tandai_isian_angka(stok_ukuran_gudang, "Stok gudang");
    tandai_isian_angka(eharga_ukuran, "Harga ukuran dan warna");
    Button1 = new QPushButton("Input", panel_ukuran_warna);
    Button1->setObjectName("Button1");
    Button1->setAutoDefault(false);
    g->addWidget(new QLabel("Ukuran", panel_ukuran_warna), 0, 0);
    g->addWidget(ukuran_barang, 0, 1);
    g->addWidget(tombol_tambah(panel_ukuran_warna, "SpeedButton9b", "ukuran"), 0, 2);
    g->addWidget(new QLabel("Warna", panel_ukuran_warna), 0, 3);
    g->addWidget(warna_barang, 0, 4);
    g->addWidget(tombol_tambah(panel_ukuran_warna, "SpeedButton10", "warna"), 0, 5);
    g->addWidget(new QLabel("Stok di toko, ", panel_ukuran_warna), 1, 0);
    g->addWidget(stok_ukuran_toko, 1, 1);
    g->addWidget(new QLabel("Gudang", panel_ukuran_warna), 1, 3);
    g->addWidget(stok_ukuran_gudang, 1, 4);
    g->addWidget(new QLabel("Harga", panel_ukuran_warna), 2, 0);
    g->addWidget(eharga_ukuran, 2, 1);
    g->addWidget(Button1, 2, 4);
    g->addWidget(new QLabel("Untuk menghapus warna dan ukuran tekan keyboard DEL, untuk menambah klik tombol [+]",
                            panel_ukuran_warna),
                 3, 0, 1, 6);
    auto *grid = new PageGrid(panel_ukuran_warna);
    grid->setObjectName("GridByUkuranWarna");
    dsstok_ukuran_warna = new DataSource(this);
    dsstok_ukuran_warna->setObjectName("dsstok_ukuran_warna");
    if (dm) dsstok_ukuran_warna->set_dataset(dm->table("tstok_ukuran_warna"));
    grid->set_datasource(dsstok_ukuran_warna);
    grid->add_column("ukuran", "UKURAN");
    grid->add_column("warna", "WARNA");
    grid->add_column("toko", "STOK TOKO");
    grid->add_column("gudang", "STOK GUDANG");
    grid->add_column("harga", "HARGA");
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *hapus = new QAction("Hapus Item", grid);
    hapus->setObjectName("HapusItem1");
    grid->addAction(hapus);
    connect(hapus, &QAction::triggered, this, [this] { HapusItem1Click(); });
    GridByUkuranWarna = grid;
    g->addWidget(grid, 4, 0, 1, 6);
    g->setRowStretch(4, 1);
    v->addWidget(panel_ukuran_warna, 1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    for (QWidget *w : {static_cast<QWidget *>(ukuran_barang), static_cast<QWidget *>(warna_barang),
                       static_cast<QWidget *>(GridByUkuranWarna)})
        w->installEventFilter(this);
}

// ---------------------------------------------------------------------------
// Sub-categories of the chosen category

void Tf_input_barang::Reload_golongan_dbf() {
    if (!golongan_terbuka || !dm) return;
    const QString golongan = teks("golongan");
    MemTable *all = dm->table("tgolongan");
    MemTableData copy = all->table_data();
    const int kat = copy.column("kategori");
    const QString chosen = teks("kategori");
    std::vector<std::vector<DbValue>> rows;
    for (auto &r : copy.rows)
        if (kat >= 0 && r[size_t(kat)].value_or(QString()) == chosen) rows.push_back(r);
    copy.rows = rows;
    tgolongandbf->close();
    tgolongandbf->set_table_data(copy);
    tgolongandbf->open();
    // Rebuilding the list never clears the item's sub-category.
    if (sedang_edit() && teks("golongan") != golongan) set_field("golongan", golongan);
}

void Tf_input_barang::DBLookupComboBox1Change() { Reload_golongan_dbf(); }

// ---------------------------------------------------------------------------
// Adding a lookup value

void Tf_input_barang::tambah_lookup(const QString &member) {
    const Anggota *a = nullptr;
    for (const Anggota &x : kAnggota)
        if (member == x.nama) a = &x;
    if (!a || !dm) return;
    const QString answer = QInputDialog::getText(this, "QIB Retail P2P", a->prompt);
    if (answer.isEmpty()) return;
    MemTable *t = dm->table(a->tabel);
    const bool upper = member == "satuanjual";
    const int key = t->field_index(a->kunci);
    int found = -1;
    for (int r = 0; t->is_open() && key >= 0 && r < t->row_count(); ++r) {
        const QString v = t->text(r, key);
        if ((upper ? v.toUpper() : v) == (upper ? answer.toUpper() : answer)) found = r;
    }
    if (found >= 0) {
        t->set_current_row(found);
        set_field(a->kolom_barang, answer);
        return;
    }
    const bool golongan = member == "golongan";
    const QString kategori = DBLookupComboBox1->currentText();
    QString insert;
    if (golongan)
        insert = "insert into golongan (kategori,kode)values(" + sql_value(kategori) + "," + sql_value(answer) + ")";
    else
        insert = QString("insert into ") + a->tabel_db + " (" + a->kunci + ")values(" + sql_value(answer) + ")";
    // The value goes under a save mark of its own, kept until its outcome is known: sent
    // again after a lost answer it stores nothing twice, and a stored one is never
    // called failed nor refused as taken.
    TandaSimpan &tanda = dm->tanda_lookup(insert);
    const QString kirim = tanda.perintah_data() + insert;
    bool disimpan = false;
    {
        // A refusal is said once, below, in the editor's words: a value stored already is
        // never first called this person's own save stored before.
        TolakanDikatakanPemanggil sekali;
        disimpan = a->paged ? run_request_paged(kirim, "", "0", "50", 30, true) : run_command(kirim);
    }
    const bool tolakan_di_sini = !disimpan && tolakan_ditinggalkan();
    const QString alasan = tolakan_di_sini ? alasan_executor() : QString();
    // Kept only while the server could not tell what became of the value.
    if (disimpan || hasil_simpan_terakhir() != HasilSimpan::belum_diketahui) dm->lepas_tanda_lookup(insert);
    // Not stored, or not known yet: told in the words of every master save (the paged
    // members' request engine has told it already).
    if (const QString kata = kata_simpan_terakhir(); !disimpan && !kata.isEmpty()) {
        if (!a->paged) error_message(kata);
        return;
    }
    // The server out of reach, as the request engine has said: nothing stored, nothing to read.
    if (!disimpan && pesan_request.startsWith(reply::server_tak_terjangkau)) return;
    const QString reload = QString("SELECT * from ") + a->tabel_db + " order by " + a->kunci + " ASC";
    const bool dimuat = a->paged ? run_request_paged(reload, a->hasil, "0", "2000", 30, true)
                                 : run_query(reload, a->hasil);
    if (!dimuat) return;
    t->close();
    t->set_file_name(result_folder + a->hasil);
    const bool opened = t->open();
    // Refused: the list read again shows whether the value is stored already (stored
    // by another workstation, or by a save whose mark this program no longer holds).
    // The key compares as the server's collation does, without regard to case.
    const int kat = t->field_index("kategori");
    bool ada = false;
    for (int r = 0; key >= 0 && r < t->row_count(); ++r) {
        if (disimpan ? t->text(r, key) != answer : t->text(r, key).compare(answer, Qt::CaseInsensitive) != 0)
            continue;
        if (!disimpan && golongan && (kat < 0 || t->text(r, kat).compare(kategori, Qt::CaseInsensitive) != 0))
            continue;
        ada = true;
        if (disimpan) t->set_current_row(r);
    }
    if (golongan) {
        golongan_terbuka = opened;
        Reload_golongan_dbf();
    }
    if (member == "ukuran") masukkan_ukuran();
    if (member == "warna") masukkan_warna();
    if (!disimpan) {
        // Nothing stored twice: the person picks the stored value from the list.
        if (ada)
            error_message(QString(a->prompt).remove("Masukkkan ").trimmed() + " " + answer +
                          (golongan && !kategori.isEmpty() ? " untuk kategori " + kategori : QString()) +
                          " sudah ada di database, tidak disimpan dua kali\rPilih dari daftarnya");
        else if (tolakan_di_sini)
            error_message(alasan.isEmpty() ? QString("Input Data Gagal") : "Input Data Gagal\r" + alasan);
        return;
    }
    set_field(a->kolom_barang, answer);
    if (member == "kategori") Reload_golongan_dbf();
}

QList<TambahLookup> daftar_tambah_lookup() {
    QList<TambahLookup> out;
    for (const Anggota &a : kAnggota) out << TambahLookup{a.nama, a.tabel_db, a.kunci, a.kolom_barang};
    return out;
}

void Tf_input_barang::buka_view_kategori(bool sub) {
    const QString kat = DBLookupComboBox1->currentText();
    QFrame *panel;
    if (!sub)
        panel = open_view_panel(this, "Kategori", "\"Kode\"kode", "select kode from kategori order by kode", "golongan", 0,
                                "delete from kategori where kode=\"#input#\"",
                                "select * from kategori where kode like \"%#input#%\"", "hapus_f_master_barang_qty");
    else
        panel = open_view_panel(this, "Sub Kategori", "\"Kode\"kode",
                                "select kode,kategori from golongan where kategori=" + sql_value(kat), "golongan", 0,
                                "delete from golongan where kategori=" + sql_value(kat) + " and kode=\"#input#\"",
                                "select * from golongan where kategori=" + sql_value(kat) + " and kode like \"%#input#%\"",
                                "hapus_f_master_barang_qty");
    if (panel) VDialog1->show_control_wait(panel);
}

// ---------------------------------------------------------------------------
// Stock by size and colour

void Tf_input_barang::masukkan_ukuran() {
    MemTable *t = dm ? dm->table("tukuran") : nullptr;
    if (t && !t->is_open()) t->open();
    isi_kotak(ukuran_barang, t);
}

void Tf_input_barang::masukkan_warna() {
    MemTable *t = dm ? dm->table("twarna") : nullptr;
    if (t && !t->is_open()) t->open();
    isi_kotak(warna_barang, t);
}

void Tf_input_barang::tabel_ukuran_warna_reload() {
    MemTable *t = dm ? dm->table("tstok_ukuran_warna") : nullptr;
    if (!t) return;
    run_query("select * from stok_per_ukuran_warna where kode_barang=" + sql_value(teks("kode")), "stok_per_ukuran_warna");
    t->close();
    // An item without rows shows an empty grid, also after its last row was deleted.
    if (Money::parse_or_zero(report_result_value(0)) <= Money()) {
        t->clear_rows();
        return;
    }
    t->set_file_name(result_folder + "stok_per_ukuran_warna");
    t->open();
    t->set_file_name(QString());
}

void Tf_input_barang::Button1Click() {
    MemTable *t = tabel();
    if (!t || !dm) return;
    // Writing the stock posts the item row: only an item that passes the save's checks.
    if (!periksa_sebelum_simpan()) return;
    if (teks("satuan").isEmpty()) set_field("satuan", "PCS");
    if (teks("satuanbeli").isEmpty()) set_field("satuanbeli", "PCS");
    const QString s = sql_value(ukuran_barang->currentText()), w = sql_value(warna_barang->currentText());
    const QString k = sql_value(teks("kode"));
    const QString toko = sql_value(angka_sql(stok_ukuran_toko->text()));
    const QString gudang = sql_value(angka_sql(stok_ukuran_gudang->text()));
    const QString harga = sql_value(angka_sql(eharga_ukuran->text()));
    run_query("select * from stok_per_ukuran_warna where ukuran=" + s + " and warna=" + w + " and kode_barang=" + k,
              "stok_per_ukuran_warna");
    const QString tulis =
        report_result_value(0).toInt() != 0
            ? "update stok_per_ukuran_warna set toko=" + toko + ",gudang=" + gudang + ",harga=" + harga +
                  " where kode_barang=" + k + " and ukuran=" + s + " and warna=" + w + " "
            : "insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko,gudang,harga)values(" + k + "," + s +
                  "," + w + "," + toko + "," + gudang + "," + harga + ")";
    if (t->state() == TableState::Browse) t->edit();
    if (!tulis_stok_toko(tulis)) {
        // A size and colour entered meanwhile on another workstation is one row: its
        // stock is not written over, nor counted a second time.
        const QString alasan = alasan_request_gagal();
        const QString kunci = teks("kode") + "-" + ukuran_barang->currentText() + "-" + warna_barang->currentText();
        error_message(alasan == alasan_dalam_kata("Duplicate entry '" + kunci + "' for key")
                          ? "Ukuran " + ukuran_barang->currentText() + " warna " + warna_barang->currentText() +
                                " sudah diinput untuk barang ini di komputer lain, stoknya tidak diubah.\rPeriksa "
                                "daftarnya, lalu input lagi untuk mengubahnya"
                          : "Input Data Gagal\r" + alasan);
        tabel_ukuran_warna_reload();
        return;
    }
    if (t->post()) {
        // Written now: from here on it is an existing item, whose code stays.
        DBEdit1->setEnabled(false);
    }
    t->edit();
    tabel_ukuran_warna_reload();
    stok_ukuran_toko->clear();
    stok_ukuran_gudang->clear();
    warna_barang->setCurrentIndex(-1);
    ukuran_barang->setCurrentIndex(-1);
    DBCheckBox6Change();
}

bool Tf_input_barang::tulis_stok_toko(const QString &tulis_ukuran_warna) {
    // The shop stock is the sum of the size and colour stocks, worked out by the server
    // in the request that writes them: a sale stored meanwhile on another workstation
    // takes from both and is never undone by a sum read earlier here.
    const QString k = sql_value(teks("kode"));
    if (!run_command(tulis_ukuran_warna + ";update barang set toko=(select ifnull(sum(toko),0) from "
                                          "stok_per_ukuran_warna where kode_barang=" + k + ") where kode=" + k))
        return false;
    // Shown as stored, and no change of the item's own edit: its save leaves it alone.
    // A new item is not stored yet and is written with it.
    MemTable *t = tabel();
    const QString total = stock_by_size_colour(teks("kode")).to_sql();
    if (t && t->state() == TableState::Insert)
        set_field("toko", total);
    else if (t)
        t->set_stored_value("toko", total);
    return true;
}

void Tf_input_barang::HapusItem1Click() {
    MemTable *rows = dm ? dm->table("tstok_ukuran_warna") : nullptr;
    if (!tanya(this, "Hapus ukuran dan warna??")) return;
    if (rows && rows->is_open() && rows->row_count() > 0) {
        const int r = GridByUkuranWarna->currentIndex().isValid() ? GridByUkuranWarna->currentIndex().row() : 0;
        rows->set_current_row(r);
        MemTable *t = tabel();
        if (t && t->state() == TableState::Browse) t->edit();
        tulis_stok_toko("delete from stok_per_ukuran_warna where ukuran=" + sql_value(rows->field_text("ukuran")) +
                        " and warna=" + sql_value(rows->field_text("warna")) +
                        " and kode_barang=" + sql_value(teks("kode")));
    }
    tabel_ukuran_warna_reload();
    DBCheckBox6Change();
    GridByUkuranWarna->setFocus();
}

void Tf_input_barang::hapus_ukuran_atau_warna(bool ukuran) {
    QComboBox *box = ukuran ? ukuran_barang : warna_barang;
    const QString x = box->currentText();
    if (!tanya(this, QString(ukuran ? "Hapus ukuran " : "Hapus warna ") + x + "??")) return;
    const QString tabel_db = ukuran ? "ukuran" : "warna";
    run_command("delete from " + tabel_db + " where kode=" + sql_value(x));
    run_query("select * from " + tabel_db + " order by kode ASC", tabel_db);
    if (Money::parse_or_zero(report_result_value(0)) <= Money()) {
        box->clear();
        box->setCurrentIndex(-1);
        return;
    }
    MemTable *t = dm ? dm->table(ukuran ? "tukuran" : "twarna") : nullptr;
    if (!t) return;
    t->close();
    t->set_file_name(result_folder + tabel_db);
    t->open();
    box->setCurrentIndex(-1);
    if (ukuran)
        masukkan_ukuran();
    else
        masukkan_warna();
}

bool Tf_input_barang::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == Image1) Image1Click();
        if (o == Image2) Image2Click();
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && (w == s3 || s3->isAncestorOf(w)) &&
            (static_cast<QKeyEvent *>(e)->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            // The editor the key came through goes with its row: the row leaves after the key.
            QMetaObject::invokeMethod(this, [this] { hapus_baris_tingkat(s3->currentRow()); }, Qt::QueuedConnection);
            return true;
        }
        if (o == ukuran_barang) {
            hapus_ukuran_atau_warna(true);
            return true;
        }
        if (o == warna_barang) {
            hapus_ukuran_atau_warna(false);
            return true;
        }
        if (o == GridByUkuranWarna) {
            HapusItem1Click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tf_input_barang::kosongkan_grid() {
    s1->setRowCount(0);
    s2->setRowCount(0);
    s3->clearContents();
    for (Bonus &b : tingkat) b = Bonus{};
}
