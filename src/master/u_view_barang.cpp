/*
 * Lets the user search the items and hands the chosen one back in hasil_. cari builds a query from
 * the search box, and its result file is opened as query1, which KolomModel shows in DBGrid2;
 * Enter or a double click runs pilih, which copies the current row into hasil_ and accepts. F3
 * runs barang_baru, which opens the item editor on a separate table and then repeats the last
 * search that found something. showEvent and Escape clear pilih_kode, so an empty code means
 * nothing was picked.
 */
#include "master/u_view_barang.h"

#include "app/pembaca_pemindai.h"
#include "base/kode_pindaian.h"
#include "base/memtable.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/dm_functions.h"
#include "data/form_helpers.h"
#include "data/run_request.h"
#include "data/u_dm.h"
#include "link/cmd_codes.h"
#include "master/u_input_barang.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

struct Kolom {
    const char *title, *field;
    bool right;
};
// The order here is the order on screen, and columnCount returns a fixed 7: an entry added or
// removed has to change that number too, since data and headerData index this array by column.
const Kolom kKolom[] = {{"NAMA BARANG", "nama", false}, {"KODE BARANG", "kode", false},
                        {"SATUAN", "satuan", false},    {"STOK TOKO", "toko", true},
                        {"STOK GUDANG", "gudang", true}, {"HARGA BELI", "hpp", true},
                        {"HARGA JUAL", "harga_toko", true}};

// Shows the picker's seven columns of query1, the current row in black on $FFCA95.
class KolomModel : public QAbstractTableModel {
public:
    // The view is the parent and deletes the model; the table is only pointed to. Both signals are
    // turned into a model reset, so the view asks anew for its rows after query1 has changed.
    KolomModel(MemTable *t, QTableView *view) : QAbstractTableModel(view), t_(t), view_(view) {
        connect(t, &MemTable::structure_changed, this, [this] {
            beginResetModel();
            endResetModel();
        });
        connect(t, &QAbstractItemModel::modelReset, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }
    int rowCount(const QModelIndex & = {}) const override { return t_->is_open() ? t_->row_count() : 0; }
    int columnCount(const QModelIndex & = {}) const override { return 7; }
    QVariant data(const QModelIndex &i, int role) const override {
        const Kolom &k = kKolom[i.column()];
        if (role == Qt::DisplayRole) {
            // Looked up by name, so the order of the fields in the result does not matter; a
            // column it lacks shows blank.
            const int f = t_->field_index(k.field);
            if (f < 0) return {};
            const QString v = t_->text(i.row(), f);
            return k.right ? format_float("#,###.##", v) : v;
        }
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter | (k.right ? Qt::AlignRight : Qt::AlignLeft));
        const bool current = view_->currentIndex().row() == i.row();
        // $FFCA95 is written blue, green, red, hence red 0x95, green 0xCA and blue 0xFF here.
        if (current && role == Qt::BackgroundRole) return QColor(0x95, 0xCA, 0xFF);
        if (current && role == Qt::ForegroundRole) return QColor(Qt::black);
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) return QString(kKolom[s].title);
        return {};
    }

private:
    MemTable *t_;
    QTableView *view_;
};

}  // namespace

const QString &kolom_barang_cari() { return item_columns_full(); }

Tf_view_barang::Tf_view_barang(QWidget *parent) : QDialog(parent) {
    setObjectName("f_view_barang");
    setWindowTitle("Silahkan Pilih Nama Barang");
    setWindowFlag(Qt::FramelessWindowHint);
    resize(900, 520);
    auto *v = new QVBoxLayout(this);
    auto *header = new QLabel("   SILAHKAN PILIH BARANG", this);
    header->setObjectName("label_judul");
    v->addWidget(header);
    auto *title = new QLabel("PENCARIAN DATA BARANG (CTRL+F)", this);
    v->addWidget(title);
    auto *row = new QHBoxLayout;
    ecari = new QLineEdit(this);
    ecari->setObjectName("ecari");
    tandai_jenis_isian(ecari, JenisIsian::Cari);
    epilihan = new QComboBox(this);
    epilihan->setObjectName("epilihan");
    epilihan->addItems({"kode", "nama"});
    epilihan->setCurrentIndex(1);
    row->addWidget(ecari, 1);
    row->addWidget(epilihan);
    label_baru = new QLabel("BARU [F3]", this);
    label_baru->setObjectName("label_baru");
    row->addWidget(label_baru);
    v->addLayout(row);
    v->addWidget(new QLabel("Tekan ENTER untuk lanjut, ESC untuk batal", this));
    query1 = new MemTable("query1", this);
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName("DBGrid2");
    DBGrid2->setModel(new KolomModel(query1, DBGrid2));
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->installEventFilter(this);
    // A letter typed on the list moves to the search with it: not to be taken back, so
    // a run's keys are held until they prove a person's.
    pasang_potret(DBGrid2, {});
    DBGrid2->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *cari_action = new QAction("Cari", DBGrid2);
    cari_action->setObjectName("Cari1");
    cari_action->setShortcut(QKeySequence("Ctrl+F"));
    cari_action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    DBGrid2->addAction(cari_action);
    connect(cari_action, &QAction::triggered, this, [this] { ecari->setFocus(); });
    connect(DBGrid2, &QTableView::doubleClicked, this, [this] { pilih(); });
    // The highlight comes from KolomModel, which sends no dataChanged when the current row moves;
    // repainting the viewport clears the old row and colours the new one. The connection must
    // follow setModel, which gives the view a new selection model.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, DBGrid2->viewport(),
            qOverload<>(&QWidget::update));
    v->addWidget(DBGrid2, 1);
    DBGrid2->resizeColumnsToContents();
    connect(ecari, &QLineEdit::returnPressed, this, [this] { cari(); });
}

void Tf_view_barang::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    set_standard_cursors(this);
    // A dialog shown again must not report the choice of the last time; the other members of
    // hasil_ keep their old values until pilih fills them.
    hasil_.pilih_kode.clear();
    DBGrid2->setFocus();
}

void Tf_view_barang::cari() {
    if (epilihan->currentText().isEmpty()) epilihan->setCurrentText("nama");
    // The search column is one of the box's two.
    const QString kolom = epilihan->currentText() == "kode" ? "kode" : "nama";
    // Typing kopi gives the pattern %kopi%, a match anywhere in the text. like_escape runs before
    // the percent signs are added, so those two stay wildcards.
    const QString pola = sql_value("%" + like_escape(ecari->text()) + "%");
    // A match in a non-empty ket also counts, whichever column is chosen, and at most 50 items
    // come back.
    const QString sql = "select " + kolom_barang_cari() + " from barang where " + kolom + " like " + pola +
                        " or ((ket like " + pola + ")and(ket<>\"\")) order by nama,kode limit 0,50 ";
    if (!run_query(sql, "barang")) return;
    // A search that finds nothing ends here like a failed one, leaving the rows on screen and
    // cari_terakhir_ as they were.
    if (Money::parse_or_zero(report_result_first()) <= Money()) return;
    cari_terakhir_ = sql;
    // The file name is the same for each search, so the table is closed and opened again to read
    // the new result.
    query1->close();
    query1->set_file_name(result_folder + "barang");
    query1->open();
    // Every column as wide as its title and its widest value, the last one filling
    // the rest; what runs past the right edge is reached with the scroll bar.
    DBGrid2->resizeColumnsToContents();
    if (query1->row_count() > 0) DBGrid2->setCurrentIndex(DBGrid2->model()->index(0, 0));
    DBGrid2->setFocus();
}

void Tf_view_barang::pilih() {
    const int r = DBGrid2->currentIndex().row();
    if (!query1->is_open() || r < 0 || r >= query1->row_count()) return;  // nothing to hand back yet
    // Three readers for the row: t gives the text of a named field, b is true only for the exact
    // text True, and n drops thousand separators before parsing and falls back to zero.
    auto t = [this, r](const char *f) { return query1->text(r, query1->field_index(f)); };
    auto b = [&](const char *f) { return t(f) == "True"; };
    auto n = [&](const char *f) { return Money::parse_or_zero(strip_thousand_separators(t(f))); };
    Hasil &h = hasil_;
    h.pilih_kode = t("kode");
    h.pilih_nama = t("nama");
    h.pilih_satuan = t("satuan");
    h.pilih_satuanbeli = t("satuanbeli");
    h.pilih_sn = b("sn");
    h.pilih_tr_saldo = b("tr_saldo");
    h.pilih_nol_price = b("nol_price");
    h.pilih_jenis = t("jenis");
    h.pilih_nol_price_diskon = b("nol_price_diskon");
    h.pilih_harga_toko = n("harga_toko");
    h.pilih_margin_toko = n("margin_toko");
    h.pilih_harga_partai = n("harga_partai");
    h.pilih_margin_partai = n("margin_partai");
    h.pilih_harga_cabang = n("harga_cabang");
    h.pilih_margin_cabang = n("margin_cabang");
    h.pilih_harga_lain = n("harga_lain");
    h.pilih_margin_lain = n("margin_lain");
    h.pilih_diskon_toko = t("diskon_toko");
    h.pilih_diskon_partai = t("diskon_partai");
    h.pilih_diskon_cabang = t("diskon_cabang");
    h.pilih_tipe_disc_member = t("tipe_disc_member");
    h.pilih_jum_diskon_member = Money::parse_or_zero(t("jum_diskon_member"));
    h.pilih_isi2 = n("isi2");
    h.pilih_hpp = n("hpp");
    h.pilih_diskon = n("diskon");
    h.pilih_point_m = strip_thousand_separators(t("point_m"));
    h.pilih_point = strip_thousand_separators(t("point"));
    h.pilih_elektrik = b("elektrik");
    h.pilih_paket = b("paket");
    h.pilih_sudah_ppn = b("sudah_ppn");
    h.pilih_diskon_beli = t("diskon_beli");
    // Only the first ten characters, the date, are parsed and the time is set to midnight; text
    // that is no such date gives an invalid QDateTime.
    h.pilih_expired = QDateTime(QDate::fromString(t("expired").left(10), "yyyy-MM-dd"), QTime(0, 0));
    h.pilih_komisi_spg = t("komisi_spg");
    h.pilih_jum_komisi_sales = t("jum_komisi_sales");
    h.pilih_gambar = t("gambar");
    h.pilih_keterangan_foto = t("keterangan_foto");
    h.pilih_merk = t("merk");
    h.pilih_kategori = t("kategori");
    h.pilih_stok_by_ukuran_warna = t("stok_by_ukuran_warna");
    accept();
}

void Tf_view_barang::barang_baru() {
    if (!dm) return;
    // The new item gets a row of its own: an editor this picker was opened from keeps
    // its row of tbarang in the state it is in.
    if (!run_query("select " + kolom_barang_cari() + " from barang limit 0", "barang_baru")) return;
    // The query with limit 0 returns columns without rows, enough to give this table its
    // structure. baru and ds live on the stack, so the editor has to be finished with them when
    // buka_input_barang returns.
    MemTable baru("tbarang");
    baru.set_file_name(result_folder + "barang_baru");
    if (!baru.open()) return;
    baru.set_file_name(QString());
    // The hooks have to be in place before insert_row, or the blank row would miss what
    // tbarangAfterInsert does to it.
    baru.before_post = [](MemTable &m) { return dm && dm->tbarangBeforePost(m); };
    baru.after_insert = [](MemTable &m) {
        if (dm) dm->tbarangAfterInsert(m);
    };
    DataSource ds;
    ds.set_dataset(&baru);
    baru.insert_row();
    buka_input_barang(&ds, this);
    // Repeating the last search brings the new item into the list if it is among the hits; with no
    // earlier search, or no hits, the list stays as it is.
    if (!cari_terakhir_.isEmpty() && run_query(cari_terakhir_, "barang") &&
        Money::parse_or_zero(report_result_first()) > Money()) {
        query1->close();
        query1->set_file_name(result_folder + "barang");
        query1->open();
    }
    DBGrid2->setFocus();
}

bool Tf_view_barang::eventFilter(QObject *o, QEvent *e) {
    if (o != DBGrid2) return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            pilih();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            hasil_.pilih_kode.clear();
            reject();
            return true;
        }
        if (k->key() == Qt::Key_F3) {
            // F3 is consumed in either case; disabling label_baru is what switches the new-item
            // function off.
            if (label_baru->isEnabled()) barang_baru();
            return true;
        }
        const QString typed = k->text();
        if (typed.size() == 1 && k->modifiers() == Qt::NoModifier) {
            const QChar c = typed[0];
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                ecari->setFocus();
                // The letter replaces the old search text and the cursor goes behind it, so k
                // followed by opi reads kopi; the search itself waits for Enter.
                ecari->setText(typed);
                ecari->setCursorPosition(1);
            }
            // Any other typed character is swallowed; moving keys keep working.
            if (c.isPrint()) return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
