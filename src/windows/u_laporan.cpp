/*
 * Builds the report pages, loads their rows and prints them, driven by one catalogue keyed by page
 * id. Opening a page builds its controls, keeps the SQL tails in hidden labels and then runs the
 * OK handler once. Each OK reads the controls, composes the statement, has the reply written to a
 * result file and opens the page's table over it. Preview and print run no query of their own
 * here: they use the rows of the last OK. The period text reaches them through a page property,
 * the cash report's dates and account through globals.
 */
#include "windows/u_laporan.h"

#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "app/panel_win10.h"
#include "app/u_panel_manager.h"
#include "app/u_utama.h"
#include "app/vdialog.h"
#include "base/memtable.h"
#include "base/money.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/dm_functions.h"
#include "data/form_helpers.h"
#include "data/page_registry.h"
#include "data/run_request.h"
#include "data/table_report.h"
#include "data/u_dm.h"
#include "windows/u_grafik.h"
#include "windows/u_halaman.h"
#include "windows/u_pratinjau.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <optional>

namespace {

const QString kPeriode = QStringLiteral("f_laporan_penjualan_periode");
const QString kPelanggan = QStringLiteral("f_laporan_penjualan_pelanggan");
const QString kBarang = QStringLiteral("f_laporan_penjualan_barang");
const QString kPengeluaran = QStringLiteral("f_laporan_pengeluaran");
const QString kLabaRugi = QStringLiteral("f_laporan_laba_rugi");
const QString kKas = QStringLiteral("f_laporan_kas");
const QString kGaji = QStringLiteral("f_laporan_gaji");
const QString kSemua = QStringLiteral("[SEMUA]");
const QString kTidakAda = QStringLiteral("Maaf, tidak ada yang bisa ditampilkan");
// Page property that carries the period text from a finished load to the printout.
const QString kPeriodeProperty = QStringLiteral("periode_laporan");

// Each entry gives page id, title, base statement, group by, order by and report name. The base of
// the sales and expense reports must end inside a where clause, because the date filter is
// appended with "and". An empty report name means that the page has no printout here.
QList<LaporanHalaman> buat_katalog() {
    // Counts sales whose po is False, and those with po True only once receive is True. The outer
    // brackets matter: "and" binds tighter than "or", so without them the appended dates would
    // limit the second half alone.
    const QString po = "((penjualan.po=\"False\")or(po=\"True\" and receive=\"True\"))";
    return {
        {kPeriode, "LAPORAN PENJUALAN BY PERIODE",
         "SELECT kode,tanggal,pelanggan,nama_pelanggan,kode_kas,keterangan,subtotal,diskon_rupiah,tax_rupiah,"
         "jumlah,piutang,Operator from penjualan where " + po,
         "", "order by tanggal", "LapPenjualanPeriode"},
        {kPelanggan, "LAPORAN PENJUALAN BY PELANGGAN",
         "select penjualan.pelanggan,penjualan.nama_pelanggan, sales, penjualan.operator,sum(jumlah) as jumlah,"
         "sum(piutang) as piutang from penjualan where " + po,
         "group by pelanggan", "order by tanggal", "LapPenjualanPelanggan"},
        // An item sold on several lines shows the price of one unit: the lines' value
        // over their quantity, never the sum of their prices.
        {kBarang, "LAPORAN PENJUALAN BY BARANG",
         "select kode_barang,nama_barang,tanggal,sum(qty) as qty,satuan,"
         "sum(itempenjualan.qty*itempenjualan.harga)/sum(itempenjualan.qty) as harga,"
         "sum(itempenjualan.diskon_rupiah+detail_disc_global)  as diskon,sum(detail_tax) as PPN,"
         "sum(itempenjualan.subtotal-itempenjualan.diskon_rupiah+detail_tax) as subtotal from itempenjualan,"
         "penjualan where ((penjualan.kode=itempenjualan.kode) and " + po + " )",
         "group by kode_barang", "order by qty DESC", "LapPenjualanBarang"},
        {kPengeluaran, "LAPORAN PENGELUARAN",
         "SELECT tanggal,kode,kd_biaya,keterangan,operator,kode_kas,jumlah from pengeluaran where kode<>\"\"", "",
         "order by tanggal,kode", "LapPengeluaran"},
        {kLabaRugi, "LAPORAN LABA RUGI", "SELECT LAPORAN_LABA_RUGI_TOKO#__tgl_mulai__#d#__tgl_akhir__#s#__OPERATOR__",
         "", "", "LapLabarugi"},
        {kKas, "LAPORAN KAS", "SELECT LAPORAN_KAS_TOKO#__tgl_mulai__#d#__tgl_akhir__#s#__KODEKAS__", "",
         "order by tanggal,kode", "LapKas"},
        {kGaji, "LAPORAN GAJI", "SELECT kode,nama from karyawan", "", "order by nama,kode", ""},
        {kHalamanGrafik, "Grafik Pemasukan", "", "", "", ""},
    };
}

// Columns of each printout: field, title, summed into the totals row, a name that
// may wrap between words.
struct KolomCetak {
    const char *field;
    const char *title;
    bool total;
    bool nama = false;
};

// A page id without a layout gives an empty list. The cash report has none because siapkan_laporan
// hands it to its own preparation.
QList<ReportColumn> kolom_cetak(const QString &page_id) {
    static const QHash<QString, QList<KolomCetak>> layout{
        {kPeriode,
         {{"kode", "NO. FAKTUR", false}, {"tanggal", "TANGGAL", false}, {"pelanggan", "KD. PELANGGAN", false},
          {"nama_pelanggan", "NAMA PELANGGAN", false, true}, {"kode_kas", "KAS", false},
          {"keterangan", "KETERANGAN", false, true}, {"subtotal", "SUBTOTAL", true}, {"diskon_rupiah", "DISKON", true},
          {"tax_rupiah", "PPN", true}, {"jumlah", "GRANDTOTAL", true}, {"piutang", "PIUTANG", true},
          {"Operator", "OPERATOR", false}}},
        {kPelanggan,
         {{"pelanggan", "PELANGGAN", false}, {"nama_pelanggan", "NAMA PELANGGAN", false, true},
          {"sales", "SALES", false}, {"operator", "OPERATOR", false}, {"jumlah", "JUMLAH", true},
          {"piutang", "PIUTANG", true}}},
        {kBarang,
         {{"kode_barang", "KODE BARANG", false}, {"nama_barang", "NAMA BARANG", false, true},
          {"tanggal", "TANGGAL", false}, {"qty", "QTY", true}, {"satuan", "SATUAN", false},
          {"harga", "HARGA", false}, {"diskon", "DISKON", true}, {"PPN", "PPN", true}, {"subtotal", "SUBTOTAL", true}}},
        {kLabaRugi,
         {{"tanggal", "TANGGAL", false}, {"kode", "KODE", false}, {"kode_barang", "KODE BARANG", false},
          {"nama_barang", "NAMA BARANG", false, true}, {"quantity", "QTY", false}, {"penjualan", "PENJUALAN", true},
          {"modal", "MODAL", true}, {"diskon", "DISKON", true}, {"labarugi", "LABA/RUGI", true},
          {"operator", "OPERATOR", false}, {"keterangan", "KETERANGAN", false, true}}},
        {kPengeluaran,
         {{"tanggal", "TANGGAL", false}, {"kode", "KODE", false}, {"kd_biaya", "KD BIAYA", false},
          {"keterangan", "KETERANGAN", false, true}, {"operator", "OPERATOR", false}, {"kode_kas", "KAS", false},
          {"jumlah", "JUMLAH", true}}},
    };
    QList<ReportColumn> out;
    for (const KolomCetak &k : layout.value(page_id)) out << ReportColumn{k.field, k.title, k.total, {}, k.nama};
    return out;
}

// Finds a control by object name at any depth below the page. A null page or a missing control
// gives null, so one caller can probe for controls that only some pages have.
template <class T>
T *kontrol(QWidget *page, const QString &name) {
    return page ? page->findChild<T *>(name) : nullptr;
}

// A missing label reads as empty text, which adds nothing to a statement.
QString teks_label(QWidget *page, const QString &name) {
    auto *l = kontrol<QLabel>(page, name);
    return l ? l->text() : QString();
}

// The page owns the label, so the text lives as long as the page and is found again by its name.
QLabel *label_tersembunyi(QWidget *page, const QString &name, const QString &text) {
    auto *l = new QLabel(text, page);
    l->setObjectName(name);
    l->hide();
    return l;
}

// A label and a combo box of the report bar, 25 px right of the end date; the OK
// button moves behind the combo box.
QComboBox *pilihan_di_bar(QWidget *page, const QString &caption, const QString &combo_name) {
    // The positions come from the bar of the page just built, so build_report_page has to run
    // first.
    QDateEdit *akhir = panel_kerja->get_tanggal_akhir();
    QWidget *bar = panel_kerja->get_report_bar();
    auto *label = new QLabel(caption, bar);
    // The label must have its final width here, since the combo box is placed from it.
    label->adjustSize();
    label->move(akhir->x() + akhir->width() + 25, akhir->y());
    label->show();
    auto *combo = new QComboBox(bar);
    combo->setObjectName(combo_name);
    combo->setEditable(false);
    combo->move(label->x() + label->width() + 5, akhir->y());
    combo->resize(combo->sizeHint().width(), akhir->height());
    combo->show();
    (void)page;
    return combo;
}

// Puts OK gap pixels behind w: a combo box at x 400, 120 wide, with a gap of 15 puts it at 535. If
// OK is 60 wide it ends at 595, which fits a bar of 600 but wraps on one of 590.
void geser_ok_ke_belakang(QWidget *w, int gap) {
    FlatButton *ok = panel_kerja->get_buttonokperiode();
    ok->move(w->x() + w->width() + gap, ok->y());
    // On a bar too narrow for them beside the dates, the choice and OK go under the
    // dates, and the bar grows to hold them, so that neither is off the page.
    QWidget *bar = ok->parentWidget();
    if (ok->x() + ok->width() <= bar->width()) return;
    // Finds the caption by position. pilihan_di_bar leaves 5 px between the two, so 6 px left of
    // the combo box is the label's last column: a label at 300, 80 wide, ends at 379, and the
    // combo box starts at 385. Changing that distance means changing this 6.
    QWidget *label = bar->childAt(w->x() - 6, w->y() + 2);
    const int y = w->y() + w->height() + 8;
    int x = 5;
    if (label && label != w && label != ok) {
        label->move(x, y);
        x += label->width() + 5;
    }
    w->move(x, y);
    ok->move(w->x() + w->width() + gap, y);
    // With a combo box at y 5, 25 high, the new row starts at 38 and the bar needs 38 + 25 + 8 =
    // 71. The maximum keeps a taller bar as it is.
    bar->resize(bar->width(), std::max(bar->height(), y + w->height() + 8));
}

// The cash accounts of the cash report.
void isi_kode_kas(QComboBox *combo) {
    // No placeholder row: an empty account list offers no account.
    const auto rows = query_to_dataset("select kode from kas", kHasilDaftarKas);
    if (!rows) return;
    combo->clear();
    // A row without a value still adds an item, with empty text.
    for (const auto &r : rows->rows) combo->addItem(r.empty() ? QString() : r[0].value_or(QString()));
    // On an empty list Qt keeps the index at -1, and the OK handler then reads an empty account.
    combo->setCurrentIndex(0);
    // The combo box was first sized while empty, so it is measured again with its items. OK is
    // placed after this, from the new width.
    combo->resize(combo->sizeHint().width(), combo->height());
}

// The expense groups, "[SEMUA]" first; wide enough for the widest name.
void isi_jenis_biaya(QComboBox *combo) {
    const auto rows = query_to_dataset("select nama from biaya", "biaya");
    if (!rows) return;
    combo->clear();
    combo->addItem(kSemua);
    const QFontMetrics fm(combo->font());
    // Looked up by name once; if the reply has no such column the index is negative and the items
    // get empty text.
    const int nama = rows->column("nama");
    for (const auto &r : rows->rows) {
        const QString text = nama >= 0 ? r[size_t(nama)].value_or(QString()) : QString();
        combo->addItem(text);
        // The width only grows. With a box of 80, a name of 90 px and 56 px for the seven extra
        // letters it becomes 146, and a later name of 120 px leaves it alone. The extra letters
        // leave room for the frame and the arrow.
        if (fm.horizontalAdvance(text) > combo->width())
            combo->resize(fm.horizontalAdvance(text + "AAAAAAA"), combo->height());
    }
    combo->setCurrentIndex(0);
}

// Adds what a single page needs beyond the common report bar. It must run before the first OK,
// which looks these controls up by name; a page id not listed keeps the plain date bar.
void bangun_kontrol_halaman(QWidget *page, const QString &id) {
    if (id == kKas) {
        QComboBox *kas = pilihan_di_bar(page, "Kode kas : ", "ekode_kas_f_laporan_kas");
        isi_kode_kas(kas);
        geser_ok_ke_belakang(kas, 15);
    } else if (id == kPengeluaran) {
        QComboBox *biaya = pilihan_di_bar(page, "Jenis biaya : ", "cjenis_biaya_f_laporan_pengeluaran");
        isi_jenis_biaya(biaya);
        geser_ok_ke_belakang(biaya, 15);
        FlatPanel *total = panel_kerja->make_panel(panel_kerja->get_panel4(), 0x181818, Align::None,
                                                   panel_kerja->get_panel4()->width(), 25, 0, 0);
        // hitung_total_pengeluaran finds the panel by this name and does nothing without it.
        total->setObjectName("paneltotalkas_f_laporan_pengeluaran");
        total->set_font_colour(0xFFFFFF);
        total->set_text_alignment(Qt::AlignLeft | Qt::AlignVCenter);
        total->set_caption("Total Pengeluaran : ");
        set_align(total, Align::Bottom);
    } else if (id == kGaji || id == kHalamanGrafik) {
        QComboBox *tahun = baris_bulan_tahun(page, id);
        FlatButton *ok = panel_kerja->get_buttonokperiode();
        // OK goes 5 px behind the year choice. The salary page gives it the height of that choice,
        // the chart page leaves its height unchanged.
        ok->setGeometry(tahun->x() + tahun->width() + 5, tahun->y(), ok->width(),
                        id == kGaji ? tahun->height() : ok->height());
        panel_kerja->get_bprint()->show();
        panel_kerja->get_bpreview()->show();
        if (id == kHalamanGrafik) bangun_halaman_grafik(page, id);
    }
}

QString periode_teks(const QDate &mulai, const QDate &akhir) {
    return "Periode " + mulai.toString("dd/MM/yyyy") + " s/d " + akhir.toString("dd/MM/yyyy");
}

// Total of the expense report with the same filters as its rows. A failed request
// leaves the total empty instead of showing a made-up zero.
void hitung_total_pengeluaran(QWidget *page, const QString &sql) {
    // The row statement is wrapped whole as a subquery, so a filter added to the rows also reaches
    // the total.
    auto *panel = kontrol<FlatPanel>(page, "paneltotalkas_f_laporan_pengeluaran");
    if (!panel) return;
    panel->set_caption("Total Pengeluaran : ");
    if (!run_long_request("select sum(jumlah) from (" + sql + ") as vir", "pengeluarantotal", f_utama, true)) return;
    const auto rows = load_memtable_file(result_folder + "pengeluarantotal");
    if (!rows) return;
    // In SQL a sum over no rows is NULL. It arrives here as a missing value and is parsed as empty
    // text, so an empty period still gets a total line, unlike a failed request.
    Money total;
    if (!rows->rows.empty() && !rows->rows[0].empty())
        total = Money::parse_or_zero(rows->rows[0][0].value_or(QString()));
    panel->set_caption("TOTAL PENGELUARAN : " + format_float("#,###.##", total));
}

// The cash report's JUMLAH column: the balance after each row from the opening row on,
// the same balance its printout shows.
void isi_saldo_kas(MemTable *kas) {
    // Works on a copy and puts it back at the end, so the balances are computed from the table as
    // it was loaded.
    MemTableData data = kas->table_data();
    // A column of that name already in the data is kept, which also stops a second call from
    // adding another.
    if (data.column("jumlah") >= 0) return;
    // The balance starts from zero, as siapkan_laporan does for the printout; change both together
    // or grid and paper will differ.
    const QList<Money> saldo = cash_balances(*kas, Money());
    data.fields.push_back(MemField{"jumlah", MemFieldType::Decimal, 20, 4});
    // Every row gets exactly one value, to match the field added above. An index past the end of
    // the list gives a default Money rather than a read out of bounds.
    for (size_t r = 0; r < data.rows.size(); ++r) data.rows[r].push_back(saldo.value(int(r)).to_sql());
    kas->set_table_data(std::move(data));
}

// While a report loads, the window is locked and shows the busy cursor; a click on
// a locked control is kept instead of lost, and made once the report stands, in the
// order the clicks came. A note shown after the rows (an empty period) is answered
// as any other: the loading has ended by then.
class KlikSelamaMemuat : public QObject {
public:
    // A filter on the application sees an event before the widget it is meant for, so clicks on
    // any control of the window pass here.
    KlikSelamaMemuat() {
        if (f_utama) f_utama->setCursor(Qt::BusyCursor);
        qApp->installEventFilter(this);
    }
    // Covers the early returns of the OK handler: the cursor and the filter are restored on every
    // way out.
    ~KlikSelamaMemuat() override { selesai(); }
    void selesai() {
        // The OK handler ends the loading itself and the destructor calls this again; the second
        // call must not replay anything.
        if (std::exchange(selesai_, true)) return;
        qApp->removeEventFilter(this);
        if (f_utama) f_utama->unsetCursor();
        for (const Klik &k : klik_) {
            // The pointer turns null if the control was deleted during the load, and its click is
            // dropped.
            if (!k.target) continue;
            // Posted, not sent: the click is handled when events are next processed, not inside
            // this loop, and Qt deletes the event. The global position is worked out anew in case
            // the window moved.
            QCoreApplication::postEvent(k.target, new QMouseEvent(k.type, k.local, k.target->mapToGlobal(k.local),
                                                                  k.button, k.buttons, k.modifiers));
        }
        klik_.clear();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        // Keeps only real input on disabled controls of the main window. Enabled controls get
        // their click at once, and other windows, such as a dialog with a cancel button, are left
        // alone.
        if (!w || !f_utama || w->window() != f_utama || w->isEnabled() || !e->spontaneous()) return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        klik_.push_back({QPointer<QWidget>(w), t, m->position().toPoint(), m->button(), m->buttons(), m->modifiers()});
        return true;
    }

private:
    // Holds copies of the values, because the event itself does not outlive the filter call.
    struct Klik {
        QPointer<QWidget> target;
        QEvent::Type type;
        QPoint local;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
    };
    std::vector<Klik> klik_;
    bool selesai_ = false;
};

}  // namespace

// Built on first use and never changed, so the pointers cari_laporan returns into it stay valid
// while the program runs.
const QList<LaporanHalaman> &katalog_laporan() {
    static const QList<LaporanHalaman> k = buat_katalog();
    return k;
}

const LaporanHalaman *cari_laporan(const QString &page_id) {
    for (const LaporanHalaman &h : katalog_laporan())
        if (h.page_id == page_id) return &h;
    return nullptr;
}

// Composes the statement from the stored pieces and the input, without touching any control. The
// result is empty for a page id it does not know; the chart page never gets here, as the OK
// handler turns it aside first.
QString susun_sql_laporan(const QString &page_id, const QString &base, const QString &group_by,
                          const QString &order_by, const InputPeriode &in) {
    const QString mulai = in.mulai.toString("yyyy-MM-dd");
    const QString akhir = in.akhir.toString("yyyy-MM-dd");
    // Both end days are included. The tail runs date filter, group by, order by, the order SQL
    // demands, so further conditions have to go in front of it.
    const QString periode = " and tanggal>=" + sql_value(mulai) + " and tanggal<=" + sql_value(akhir) + " " +
                            group_by + " " + order_by;
    if (page_id == kPeriode || page_id == kPelanggan || page_id == kBarang) return base + periode;
    if (page_id == kPengeluaran) {
        QString sql = base;
        // Goes before the date tail, since nothing may be added to the where clause once the order
        // by is there.
        if (!in.semua_biaya) sql += " and kd_biaya=" + sql_value(in.kode_biaya);
        return sql + periode;
    }
    // The command words take their arguments between separators; the executor
    // quotes them itself.
    if (page_id == kLabaRugi) {
        // replace changes the string in place, so it works on a copy of the base.
        QString sql = base;
        return sql.replace("__tgl_mulai__", mulai).replace("__tgl_akhir__", akhir).replace("__OPERATOR__", "master");
    }
    if (page_id == kKas) {
        QString sql = base;
        return sql.replace("__tgl_mulai__", mulai).replace("__tgl_akhir__", akhir).replace("__KODEKAS__", in.kode_kas);
    }
    // The list index counts from 0 and the command from 1: year 2024 with index 2 ends in
    // "#2024#b#3".
    if (page_id == kGaji)
        return "SELECT LAPORAN_GAJI_KARYAWAN_P2P#" + in.tahun + "#b#" + QString::number(in.bulan_index + 1);
    return QString();
}

// Climbs from a control to the ancestor that sits directly in the content panel, which is its
// page. Gives null for an object outside that panel.
QWidget *halaman_dari(QObject *w) {
    QWidget *content = f_utama ? f_utama->content_panel : nullptr;
    // The test for a parent matters when there is no content panel: null would otherwise equal
    // null, and a top-level widget would pass for a page.
    for (QObject *o = w; o; o = o->parent())
        if (o->parent() && o->parent() == content && o->isWidgetType()) return static_cast<QWidget *>(o);
    return nullptr;
}

// Returns false, with nothing built, for an unknown page, a missing work panel or a refused right.
// True means that the page stands, even if its first load failed.
bool buat_halaman_laporan(Tf_utama &w, const QString &page_id, QObject *sender) {
    (void)sender;
    const LaporanHalaman *h = cari_laporan(page_id);
    if (!h || !panel_kerja) return false;
    if (!authorise_user(view_open_right(page_id))) return false;

    // Every opening starts from an empty table and without the last result file.
    MemTable *table = view_dataset(page_id);
    if (table) {
        table->set_file_name(QString());
        table->close();
    }
    FlatPanel *page = panel_kerja->build_report_page(page_id, h->title, table);
    PageGrid *grid = panel_kerja->get_dbgrid();
    grid->clear_columns();
    if (!result_folder.isEmpty()) QFile::remove(result_folder + view_table_name(page_id));
    if (table) table->set_table_data({});

    // Preview and print share one handler, which tells them apart by object name. With the page as
    // context, Qt drops these connections when the page is deleted.
    QObject::connect(panel_kerja->get_bpreview(), &FlatButton::clicked, page,
                     [b = panel_kerja->get_bpreview()] { buttonpreviewOnClick(b); });
    QObject::connect(panel_kerja->get_bprint(), &FlatButton::clicked, page,
                     [b = panel_kerja->get_bprint()] { buttonpreviewOnClick(b); });
    FlatButton *ok = panel_kerja->get_buttonokperiode();
    QObject::connect(ok, &FlatButton::clicked, page, [ok] { bokOnPeriodeOnClick(ok); });
    pasang_tombol_halaman(w, page, page_id);

    bangun_kontrol_halaman(page, page_id);

    // The OK handler reads both labels back by these names, so they must exist before the call
    // below.
    label_tersembunyi(page, "sqlgroupby_label_" + page_id, h->group_by);
    label_tersembunyi(page, "sqlorderby_" + page_id, h->order_by);

    panel_kerja->set_columns(table, view_columns(page_id), grid, h->base);
    // A report grid has no popup menu.
    grid->setContextMenuPolicy(Qt::NoContextMenu);
    // actions() returns its list by value, so removing from the grid does not disturb the loop.
    for (QAction *a : grid->actions()) grid->removeAction(a);

    bokOnPeriodeOnClick(ok);
    if (grid->isVisible()) grid->setFocus();
    return true;
}

// Loads the report for the values now in the controls. The page's object name is its id, and the
// control names, table and result file all follow from it.
void bokOnPeriodeOnClick(QObject *ok_button) {
    QWidget *page = halaman_dari(ok_button);
    if (!page) return;
    const QString id = page->objectName();
    if (id == kHalamanGrafik) return grafik_ok(page);
    KlikSelamaMemuat memuat;

    // A control the page does not have leaves its field at the default, so this one block serves
    // all report pages.
    InputPeriode in;
    if (auto *d = kontrol<QDateEdit>(page, "tanggal_mulai_" + id)) in.mulai = d->date();
    if (auto *d = kontrol<QDateEdit>(page, "tanggal_akhir_" + id)) in.akhir = d->date();
    if (auto *c = kontrol<QComboBox>(page, "cbulantahun_" + id)) in.tahun = c->currentText();
    if (auto *c = kontrol<QComboBox>(page, "cjenisbulan_" + id)) in.bulan_index = c->currentIndex();
    if (auto *c = kontrol<QComboBox>(page, "ekode_kas_f_laporan_kas")) in.kode_kas = c->currentText();
    if (auto *c = kontrol<QComboBox>(page, "cjenis_biaya_f_laporan_pengeluaran"); c && c->currentText() != kSemua) {
        in.semua_biaya = false;
        // A name that matches no group leaves the code empty, which finds no rows.
        run_command("select kode from biaya where nama=" + sql_value(c->currentText()));
        in.kode_biaya = sql_result_value(0);
    }

    const QString sql = susun_sql_laporan(id, teks_label(page, "labelsqlbase_" + id),
                                          teks_label(page, "sqlgroupby_label_" + id),
                                          teks_label(page, "sqlorderby_" + id), in);
    // Asked before the rows, with the very statement that will fetch them.
    if (id == kPengeluaran) hitung_total_pengeluaran(page, sql);
    // Read straight after the total, before the request for the rows is made.
    const bool total_dibatalkan = id == kPengeluaran && request_dibatalkan;
    if (id == kKas) {
        cash_report_period_end = in.akhir.toString("dd/MM/yyyy");
        cash_report_period_start = in.mulai.toString("dd/MM/yyyy");
        cash_report_title = in.kode_kas;
    }

    MemTable *table = view_dataset(id);
    if (!table) return;
    // The grid empties first: a failed request never leaves the last rows standing
    // as if they were the new period's.
    table->close();
    table->clear_rows();
    // Cleared before the request, so a failed load cannot print under the previous period.
    page->setProperty(kPeriodeProperty.toUtf8(), QString());
    const QString name = view_table_name(id);
    if (total_dibatalkan) return;  // the user cancelled the total: the rows are not asked for either
    if (!run_long_request(sql, name, f_utama)) return;
    // A first value of 0 marks a period without documents; separators are stripped so that the
    // comparison is on bare digits.
    const bool kosong = strip_thousand_separators(report_result_first()) == "0";
    auto *grid = kontrol<PageGrid>(page, "dbgrid_" + id);
    const QString kolom = teks_label(page, "labelsetupkolom_" + id);
    // The columns are sized once, over the rows as they are shown, when they are set below.
    std::optional<PageGrid::SizingHeld> ukuran_ditahan;
    // Held until the reset below; on an early return the optional releases it by itself.
    if (grid && !kolom.isEmpty()) ukuran_ditahan.emplace(grid);
    table->close();
    table->set_file_name(result_folder + name);
    if (!table->open()) return;
    // A period without documents is an empty report, not an error: its columns stand
    // without the result file's placeholder row, and the note says why it is empty.
    if (kosong) table->clear_rows();
    // Runs after the clearing and before the columns are set, so even an empty cash report has the
    // field its grid column needs.
    if (id == kKas) isi_saldo_kas(table);
    // The salary report goes by month and year, so it has no period of dates to show.
    page->setProperty(kPeriodeProperty.toUtf8(), id == kGaji ? QString() : periode_teks(in.mulai, in.akhir));
    if (grid) panel_kerja->set_columns(table, kolom, grid, QString());
    ukuran_ditahan.reset();
    // Ended by hand, because the note below waits for its answer and the destructor would run only
    // after that.
    memuat.selesai();
    if (kosong && f_utama && f_utama->VDialog1) f_utama->VDialog1->show_message_wait(kTidakAda, VmtInformation);
}

// Fills the report object with the page's loaded rows, title, period and columns. Returns null
// when the page has no printout or a needed object is missing, and the callers then do nothing.
TableReport *siapkan_laporan(const QString &page_id) {
    const LaporanHalaman *h = cari_laporan(page_id);
    if (!h || h->report.isEmpty() || !dm) return nullptr;
    MemTable *table = view_dataset(page_id);
    TableReport *r = dm->report(h->report);
    if (!r || !table) return nullptr;
    // The cash report has its own preparation and skips the common filling below.
    if (page_id == kKas) {
        // Every printout of the cash report starts its running balance at 0.
        cash_running_balance = Money();
        return dm->prepare_cash_report();
    }
    QWidget *page = nullptr;
    if (f_utama) f_utama->panel_sudah_ada(page_id, page);
    r->table = table;
    r->title = h->title;
    r->period = page ? page->property(kPeriodeProperty.toUtf8()).toString() : QString();
    r->columns = kolom_cetak(page_id);
    return r;
}

// One printer shared by all reports, so choices such as the paper carry over to the next job. It
// is created on the first call because Qt needs the application object before a QPrinter.
QPrinter &printer_laporan() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void printreport(TableReport *report) {
    if (!report) return;
    QPrinter &printer = printer_laporan();
    // The count depends on the printer's page size, so it is taken from the printer the job will
    // use. It also gives the dialog its limits.
    const int pages = report->page_count(&printer);
    if (pages <= 0) return;
    QPrintDialog dialog(&printer, f_utama);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange);
    // The printer is shared, so the copies and page range of the last job are reset before the
    // dialog opens.
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    dialog.setMinMax(1, pages);
    printer.setFromTo(1, pages);
    if (dialog.exec() != QDialog::Accepted) return;
    // A long report prints with its progress in view and can be stopped.
    QProgressDialog progress("Mencetak laporan...", "Batal", 0, pages, f_utama);
    progress.setObjectName("progres_cetak");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    report->print(&printer, [&progress](int done, int of) {
        // The total is taken anew on each call, as paper chosen in the dialog can change the
        // number of pages counted before it.
        progress.setMaximum(of);
        progress.setValue(done);
        progress.setLabelText(QString("Mencetak halaman %1 / %2").arg(done).arg(of));
        // Lets a click on the cancel button arrive while printing holds the thread; the return
        // value then asks the report to stop.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
}

void buttonpreviewOnClick(QObject *sender) {
    QWidget *page = halaman_dari(sender);
    if (!page) return;
    TableReport *r = siapkan_laporan(page->objectName());
    if (!r) return;
    // Only the preview button has this part in its name; any other sender prints directly.
    if (sender->objectName().contains("bpreview_")) {
        // The preview gets printreport as its print action, so printing from there goes through
        // the same dialog and progress.
        Tf_pratinjau preview(*r, f_utama, [r] { printreport(r); });
        preview.exec();
    } else
        printreport(r);
}
