#include "windows/u_grafik.h"

#include "app/flat_panel.h"
#include "app/page_images.h"
#include "app/u_panel_manager.h"
#include "app/u_utama.h"
#include "app/vdialog.h"
#include "base/bgr_color.h"
#include "base/memtable_file.h"
#include "base/money.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/dm_functions.h"
#include "data/form_helpers.h"
#include "data/run_request.h"
#include "windows/u_laporan.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QLocale>
#include <QLabel>
#include <QLineSeries>
#include <QRandomGenerator>
#include <QValueAxis>

namespace {

const QStringList kBulan = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                            "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

struct ModeGrafik {
    const char *button;
    const char *caption;
    const char *mode;
    bool per_tahun;  // the month choice is off and the label reads "Tahun"
};

const ModeGrafik kMode[] = {
    {"btn_masuk_perbulan_", "Pemasukan /Tahun", "grafik_masuk_tahun", true},
    {"btn_masuk_perhari_", "Pemasukan /Bulan", "grafik_masuk_bulan", false},
    {"btn_keluar_perbulan_", "Pengeluaran /Tahun", "grafik_keluar_tahun", true},
    {"btn_keluar_perhari_", "Pengeluaran /Bulan", "grafik_keluar_bulan", false},
    {"btn_keluar_perkategori_", "Pengeluaran /Kategori", "grafik_keluar_kategori", false},
    {"btn_masuk_keluar_", "Masuk & Keluar", "grafik_masuk_keluar", true},
};

const char *const kGambar[] = {"img_btn_line_chart_", "img_btn_bar_chart_", "img_btn_save_"};
const QString kMasukKeluar = QStringLiteral("grafik_masuk_keluar");
const char *kHintBulan = "hint";

// The points of a page's last drawing, kept with the page.
class SimpananGrafik : public QObject {
public:
    using QObject::QObject;
    DataGrafik data;
    // The texts the page writes over its chart: a mark over each value and a label
    // under each category, laid out again whenever the plot changes.
    struct Tulisan {
        QGraphicsSimpleTextItem *item;
        QAbstractSeries *seri;  // a mark's series; null for a category label
        double x, y;            // the point of a mark, in the series' values
        double bagian;          // the share of a category a mark may take
    };
    QList<Tulisan> tulisan;
    int penyesuaian = 0;  // value ranges widened for the marks since the last drawing
    bool sibuk = false;
};

// Keeps widgets at the top right of their parent, the first one rightmost.
class KananAtas : public QObject {
public:
    KananAtas(QWidget *parent, QList<QWidget *> widgets) : QObject(parent), widgets_(std::move(widgets)) {
        parent->installEventFilter(this);
    }
    void letakkan() {
        auto *parent = static_cast<QWidget *>(this->parent());
        int left = parent->width();
        for (int i = 0; i < widgets_.size(); ++i) {
            left -= widgets_[i]->width() + (i == 0 ? 10 : 5);
            widgets_[i]->move(left, 5);
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Resize) letakkan();
        return false;
    }

private:
    QList<QWidget *> widgets_;
};

template <class T>
T *kontrol(QWidget *page, const QString &prefix) {
    return page ? page->findChild<T *>(prefix + page->objectName()) : nullptr;
}

SimpananGrafik *simpanan(QWidget *page) {
    auto *s = page->findChild<SimpananGrafik *>("grafik_data_" + page->objectName());
    if (!s) {
        s = new SimpananGrafik(page);
        s->setObjectName("grafik_data_" + page->objectName());
    }
    return s;
}

QColor random_colour() {
    QRandomGenerator *g = QRandomGenerator::global();
    const int r = g->bounded(256), gr = g->bounded(256), b = g->bounded(256);
    return QColor(r, gr, b);
}

QString daftar_bulan() {
    QStringList parts;
    for (int i = 0; i < 12; ++i)
        parts << "select " + QString::number(i + 1) + " as kode,\"" + kBulan[i] + "\" as nama";
    return "(" + parts.join(" UNION ALL ") + ")";
}

QString daftar_hari(int n) {
    QString d;
    for (int i = 1; i < n; ++i) d += " select " + QString::number(i) + " as kode UNION ALL";
    return d + " select " + QString::number(n) + " as kode ";
}

QString syarat_bulanan(const QString &tabel) {
    return " on (vvv.kode = extract(month from " + tabel + ".tanggal)) and (extract(year from " + tabel +
           ".tanggal)=\"__TAHUN__\")";
}

QString syarat_harian(const QString &tabel) {
    return " on (vvv.kode = extract(day from " + tabel + ".tanggal)) and (extract(month from " + tabel +
           ".tanggal)=\"__BULAN__\") and (extract(year from " + tabel + ".tanggal)=\"__TAHUN__\")";
}

QChartView *chart_view(QWidget *page) { return kontrol<QChartView>(page, "Chart1_"); }

// A value as a mark writes it ("%0:.2n"): grouped, two decimals.
QString teks_tanda(double v) { return format_float("#,##0.00", QString::number(v, 'f', 2)); }

constexpr double kJarakTanda = 5;  // between a mark and its bar or point
constexpr double kJarakLabel = 6;  // between the plot and the category labels

// Puts a text with its top left corner at `at`, or standing upright with its foot
// there; its place on the chart, either way.
QRectF taruh(QGraphicsSimpleTextItem *t, QPointF at, bool tegak, bool naik) {
    const QRectF r = t->boundingRect();
    t->setRotation(tegak ? -90 : 0);
    if (!tegak) {
        t->setPos(at);
        return QRectF(at, r.size());
    }
    // Upright, the text reads upwards from its foot: `naik` puts the foot at `at` and
    // the text above it, else the text's top end at `at`.
    const QPointF kaki = naik ? at : at + QPointF(0, r.width());
    t->setPos(kaki);
    return QRectF(kaki.x(), kaki.y() - r.width(), r.height(), r.width());
}

// The value axis widened so that every mark stands inside the plot over (or under)
// its value: a mark of extent L over value v needs the range to leave L + the gap
// free above v's place.
void beri_ruang_tanda(QChart *chart, SimpananGrafik *s, const QList<double> &ukuran) {
    auto *y = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0));
    const double h = chart->plotArea().height();
    if (!y || h <= 0) return;
    double low = 0, high = 1;
    for (const SimpananGrafik::Tulisan &t : s->tulisan)
        if (t.seri) {
            low = qMin(low, t.y);
            high = qMax(high, t.y);
        }
    double atas = high, bawah = low;
    for (int i = 0, k = 0; i < s->tulisan.size(); ++i) {
        const SimpananGrafik::Tulisan &t = s->tulisan[i];
        if (!t.seri) continue;
        const double bebas = h - kJarakTanda - ukuran.value(k++);
        if (bebas <= 0) continue;  // a plot this low cannot hold the mark at all
        if (t.y >= 0) atas = qMax(atas, low + (t.y - low) * h / bebas);
        else bawah = qMin(bawah, high - (high - t.y) * h / bebas);
    }
    y->setRange(bawah, atas);
    y->applyNiceNumbers();
    // Whole numbers only: steps below 1 would label several lines alike ("0 0 0 1 1").
    if (y->max() - y->min() < y->tickCount() - 1) y->setMax(y->min() + y->tickCount() - 1);
}

// Lays the page's marks and category labels out on the plot as it now stands. A text
// too wide for its room stands upright; category labels too wide even so are
// written for every second (third...) category only.
void letakkan_tulisan(QWidget *page) {
    QChartView *view = kontrol<QChartView>(page, "Chart1_");
    SimpananGrafik *s = simpanan(page);
    const int n = int(s->data.label.size());
    if (!view || s->sibuk || n == 0 || s->tulisan.isEmpty()) return;
    QChart *chart = view->chart();
    const QRectF plot = chart->plotArea();
    if (plot.width() <= 0 || plot.height() <= 0) return;
    s->sibuk = true;
    const double lebar = plot.width() / n;

    // Category labels under the plot, with the chart's bottom margin holding them.
    double terlebar = 0, tinggi = 0;
    for (const SimpananGrafik::Tulisan &t : s->tulisan)
        if (!t.seri) {
            terlebar = qMax(terlebar, t.item->boundingRect().width());
            tinggi = qMax(tinggi, t.item->boundingRect().height());
        }
    const bool label_tegak = terlebar + 4 > lebar && tinggi + 2 <= lebar;
    const double perlu = label_tegak ? tinggi : terlebar;
    const int langkah = qMax(1, int(std::ceil((perlu + 4) / lebar)));
    const int bawah = int(std::ceil(kJarakLabel + (label_tegak ? terlebar : tinggi) + 4));
    if (chart->margins().bottom() != bawah) {
        QMargins m = chart->margins();
        m.setBottom(bawah);
        chart->setMargins(m);
    }
    int kategori = 0;
    QList<double> ukuran;
    for (const SimpananGrafik::Tulisan &t : s->tulisan) {
        if (t.seri) {
            const QRectF r = t.item->boundingRect();
            ukuran << (r.width() + 2 > t.bagian * lebar ? r.width() : r.height());
            continue;
        }
        const int i = kategori++;
        t.item->setVisible(i % langkah == 0);
        const QRectF r = t.item->boundingRect();
        const double tengah = plot.left() + (i + 0.5) * lebar;
        const double tebal = label_tegak ? r.height() : r.width();
        taruh(t.item, QPointF(tengah - tebal / 2, plot.bottom() + kJarakLabel), label_tegak, false);
    }

    // Room over the values first, then each mark over (or under) its bar or point; a
    // mark that would lie on one placed before goes to the other side of its point.
    if (s->penyesuaian < 4) {
        auto *y = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0));
        const double min = y ? y->min() : 0, max = y ? y->max() : 0;
        beri_ruang_tanda(chart, s, ukuran);
        if (y && (y->min() != min || y->max() != max)) ++s->penyesuaian;
    }
    QList<QRectF> terpakai;
    for (const SimpananGrafik::Tulisan &t : s->tulisan) {
        if (!t.seri) continue;
        const QRectF r = t.item->boundingRect();
        const bool tegak = r.width() + 2 > t.bagian * lebar;
        const QPointF ujung = chart->mapToPosition(QPointF(t.x, t.y), t.seri);
        const double tebal = tegak ? r.height() : r.width();
        const double panjang = tegak ? r.width() : r.height();
        auto tempat = [&](bool atas) {
            const double y_atas = atas ? ujung.y() - kJarakTanda - panjang : ujung.y() + kJarakTanda;
            return QRectF(ujung.x() - tebal / 2, y_atas, tebal, panjang);
        };
        QRectF di = tempat(t.y >= 0);
        for (const QRectF &lain : terpakai)
            if (lain.intersects(di) && plot.contains(tempat(t.y < 0))) {
                di = tempat(t.y < 0);
                break;
            }
        taruh(t.item, tegak ? QPointF(di.left(), di.bottom()) : di.topLeft(), tegak, true);
        terpakai << di;
    }
    s->sibuk = false;
}

void hapus_tulisan(SimpananGrafik *s) {
    for (const SimpananGrafik::Tulisan &t : s->tulisan) delete t.item;
    s->tulisan.clear();
    s->penyesuaian = 0;
}

// Writes the marks of the series and the labels of the categories anew.
void buat_tulisan(QWidget *page, const QList<QAbstractSeries *> &seri, const QList<QList<double>> &nilai,
                  const QList<double> &bagian, const QList<std::function<double(int)>> &letak) {
    SimpananGrafik *s = simpanan(page);
    hapus_tulisan(s);
    QChartView *view = kontrol<QChartView>(page, "Chart1_");
    if (!view) return;
    QChart *chart = view->chart();
    const QBrush warna(bgr_color(0xEEEEEE));
    const QFont huruf = chart->axes(Qt::Horizontal).isEmpty() ? chart->font() : chart->axes(Qt::Horizontal).first()->labelsFont();
    auto tulis = [&](const QString &text) {
        auto *t = new QGraphicsSimpleTextItem(text, chart);
        t->setBrush(warna);
        t->setFont(huruf);
        t->setZValue(10);
        return t;
    };
    for (int k = 0; k < seri.size(); ++k)
        for (int i = 0; i < nilai[k].size(); ++i)
            s->tulisan << SimpananGrafik::Tulisan{tulis(teks_tanda(nilai[k][i])), seri[k], letak[k](i), nilai[k][i], bagian[k]};
    for (const QString &label : s->data.label) s->tulisan << SimpananGrafik::Tulisan{tulis(label), nullptr, 0, 0, 0};
    letakkan_tulisan(page);
}

// Puts the bars or the lines of the page's last drawing on the chart.
void tampilkan_seri(QWidget *page, bool garis) {
    QChartView *view = chart_view(page);
    if (!view) return;
    QChart *chart = view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
    hapus_tulisan(simpanan(page));
    const DataGrafik &d = simpanan(page)->data;
    if (d.mode.isEmpty()) return;
    const QString id = page->objectName();
    const bool dua = d.mode == kMasukKeluar;
    // A mode of one set draws either income or expenses; its legend says which.
    const QString satu = d.mode.startsWith("grafik_keluar") ? QStringLiteral("Pengeluaran") : QStringLiteral("Pemasukan");

    auto *x = new QBarCategoryAxis(chart);
    x->append(d.label);
    // The page writes the category labels itself (see letakkan_tulisan): the library
    // cuts one that lacks room to an ellipsis.
    x->setLabelsVisible(false);
    auto *y = new QValueAxis(chart);
    // "%0:.0n": whole numbers with the workstation's thousands separator.
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(pemisah_desimal_koma() ? QLocale::Indonesian : QLocale::English));
    y->setLabelFormat("%.0f");
    // Light labels on the dark chart, as its title and legend.
    for (QAbstractAxis *a : {static_cast<QAbstractAxis *>(x), static_cast<QAbstractAxis *>(y)})
        a->setLabelsColor(bgr_color(0xEEEEEE));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    QList<QAbstractSeries *> seri;
    QList<QList<double>> nilai;
    QList<double> bagian;
    QList<std::function<double(int)>> letak;

    if (!garis) {
        auto *bars = new QBarSeries(chart);
        bars->setObjectName("Bars_" + id);
        const double lebar = dua ? 0.82 : 0.41;
        bars->setBarWidth(lebar);
        auto *masuk = new QBarSet(dua ? QStringLiteral("Pemasukan") : satu);
        masuk->setObjectName("Bars_masuk_" + id);
        masuk->append(d.masuk);
        // The library colours a bar set as a whole: a mode of one set gets one random colour.
        masuk->setColor(dua ? QColor(Qt::blue) : random_colour());
        bars->append(masuk);
        if (dua) {
            auto *keluar = new QBarSet("Pengeluaran");
            keluar->setObjectName("Bars_pengeluaran_" + id);
            keluar->append(d.keluar);
            keluar->setColor(Qt::red);
            bars->append(keluar);
        }
        chart->addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(y);
        // Each bar's mark stands over its middle and may take its set's share of the category.
        const int sets = dua ? 2 : 1;
        for (int k = 0; k < sets; ++k) {
            seri << bars;
            nilai << (k == 0 ? d.masuk : d.keluar);
            bagian << 1.0 / sets;
            letak << [lebar, sets, k](int i) { return i - lebar / 2 + (k + 0.5) * lebar / sets; };
        }
    } else {
        auto line = [&](const QString &name, const QList<double> &values, const QColor &pen) {
            auto *s = new QLineSeries(chart);
            s->setObjectName(name + id);
            s->setName(name.startsWith("GrLines_pengeluaran") ? QStringLiteral("Pengeluaran") : dua ? QStringLiteral("Pemasukan") : satu);
            for (int i = 0; i < values.size(); ++i) s->append(i, values[i]);
            s->setPen(QPen(pen, 2));
            s->setPointsVisible(true);
            for (int i = 0; i < values.size(); ++i)
                s->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, random_colour());
            chart->addSeries(s);
            s->attachAxis(x);
            s->attachAxis(y);
            // With two lines the marks of a category stand side by side, income on the
            // left, so that neither covers the other.
            const double geser = !dua ? 0 : name.startsWith("GrLines_pengeluaran") ? 0.25 : -0.25;
            seri << s;
            nilai << values;
            bagian << (dua ? 0.5 : 1.0);
            letak << [geser](int i) { return i + geser; };
        };
        line("GrLines_", d.masuk, Qt::blue);
        if (dua) line("GrLines_pengeluaran_", d.keluar, Qt::red);
    }
    // A range that holds 0 and every value, never an empty one, and room for the marks.
    buat_tulisan(page, seri, nilai, bagian, letak);
    if (simpanan(page)->tulisan.isEmpty()) y->setRange(0, 1);
}

void tandai_tombol_mode(QWidget *page, QObject *clicked) {
    for (const ModeGrafik &m : kMode) {
        auto *b = kontrol<FlatButton>(page, m.button);
        if (!b) continue;
        const bool aktif = b == clicked;
        b->set_font_colour(aktif ? 0xFFFFFF : 0x808080);
        b->hint = aktif ? FlatButton::kKeepColourHint : QString();
        b->set_colour(aktif ? 0x2B2B2B : panel_kerja->flat_button_colour);
    }
}

}  // namespace

QComboBox *baris_bulan_tahun(QWidget *page, const QString &id) {
    QWidget *bar = panel_kerja->get_report_bar();
    auto *label = new QLabel("Bulan : ", bar);
    label->setObjectName("ljenisbulan_" + id);
    label->move(5, 10);
    label->adjustSize();
    label->show();

    auto *bulan = new QComboBox(bar);
    bulan->setObjectName("cjenisbulan_" + id);
    bulan->addItems(kBulan);
    bulan->setCurrentIndex(QDate::currentDate().month() - 1);
    bulan->setEditable(false);
    const int lebar = (f_utama ? f_utama->fontMetrics() : bulan->fontMetrics()).horizontalAdvance("Pemasukan @Bulan###") + 5;
    bulan->setGeometry(label->x() + label->width() + 5, label->y() - 3, lebar, bulan->sizeHint().height());
    bulan->show();

    for (QWidget *w : {static_cast<QWidget *>(panel_kerja->get_tanggal_mulai()),
                       static_cast<QWidget *>(panel_kerja->get_tanggal_akhir()),
                       static_cast<QWidget *>(panel_kerja->get_label_tampilkan_tanggal()),
                       static_cast<QWidget *>(panel_kerja->get_label_sd())})
        w->hide();

    auto *tahun = new QComboBox(bar);
    tahun->setObjectName("cbulantahun_" + id);
    tahun->setEditable(false);
    fill_year_list(tahun);
    tahun->setGeometry(bulan->x() + bulan->width() + 5, bulan->y(), tahun->sizeHint().width(),
                       bulan->height());
    tahun->show();
    (void)page;
    return tahun;
}

void bangun_halaman_grafik(QWidget *page, const QString &id) {
    FlatPanel *panel4 = panel_kerja->get_panel4();
    auto *view = new QChartView(panel4);
    view->setObjectName("Chart1_" + id);
    view->setRenderHint(QPainter::Antialiasing);
    view->chart()->setBackgroundBrush(panel4->palette().color(QPalette::Window));
    QObject::connect(view->chart(), &QChart::plotAreaChanged, view, [page] { letakkan_tulisan(page); });
    view->show();
    set_align(view, Align::Client);
    panel_kerja->get_dbgrid()->hide();

    FlatPanel *bar = panel_kerja->get_report_bar();
    struct Gambar {
        const char *name, *hint;
        int normal;
    };
    const Gambar gambar[] = {{kGambar[0], "Line Chart mode", 3}, {kGambar[1], "Bar Chart mode", 5},
                             {kGambar[2], "Save to bmp image", 7}};
    QList<QWidget *> images;
    for (const Gambar &g : gambar) {
        auto *img = new ImageButton(bar, image_list_24(), g.normal, g.normal + 1);
        img->setObjectName(g.name + id);
        img->setToolTip(g.hint);
        img->show();
        images << img;
        if (QString(g.name) == kGambar[2])
            QObject::connect(img, &ImageButton::clicked, img, [img] { chart_save_image_click(img); });
        else
            QObject::connect(img, &ImageButton::clicked, img, [img] { chart_kind_click(img); });
    }
    // The pictures stay at the bar's right edge as it is resized.
    (new KananAtas(bar, images))->letakkan();

    FlatPanel *judul = panel_kerja->get_panel_judul();
    judul->set_colour(0x3C3C3C);
    // The page's title stands at the bar's bottom right, beside the mode buttons
    // rather than under them.
    judul->set_text_alignment(Qt::AlignRight | Qt::AlignBottom);
    // Clear of the screen's right edge, which the page reaches.
    const QMargins tepi = judul->contentsMargins();
    judul->setContentsMargins(tepi.left(), tepi.top(), tepi.right() + 8, tepi.bottom());
    // Light enough to read on the bar's lighter grey.
    judul->set_font_colour(0xB1B1B1);
    // A button that would run past the bar's right edge starts a second row, and the
    // bar grows to hold it.
    const int tinggi = judul->height();
    int x = 0, y = 0;
    for (const ModeGrafik &m : kMode) {
        FlatButton *b = panel_kerja->make_flat_button_in(page, judul, m.caption, 200, tinggi, x, y);
        b->setObjectName(m.button + id);
        b->set_font_colour(0xFFFFFF);
        b->resize((f_utama ? f_utama->fontMetrics() : b->fontMetrics()).horizontalAdvance(m.caption) + 10, tinggi);
        if (x > 0 && x + b->width() > judul->width()) {
            x = 0;
            y += tinggi;
            b->move(x, y);
        }
        x = b->x() + b->width() + 1;
        QObject::connect(b, &FlatButton::clicked, b, [b] { btngrafikOnClick(b); });
    }
    if (y > 0) judul->resize(judul->width(), y + tinggi);
    btngrafikOnClick(kontrol<FlatButton>(page, kMode[0].button));
}

QString susun_sql_grafik(const QString &mode, const QString &tahun, int bulan, int *jumlah_titik) {
    const int hari = QDate(tahun.toInt(), qBound(1, bulan, 12), 1).daysInMonth();
    const QString m = daftar_bulan();
    QString sql;
    int titik = 12;
    if (mode == "grafik_masuk_tahun" || mode == "grafik_keluar_tahun") {
        const QString t = mode == "grafik_masuk_tahun" ? "penjualan" : "pengeluaran";
        sql = "select kode,nama,sum(jumlah) as jumlah,0 as keluar from (select vvv.kode,vvv.nama,sum(" + t +
              ".jumlah) as jumlah from " + m + " as vvv" + " LEFT JOIN " + t + syarat_bulanan(t) +
              " group by vvv.kode ) as v group by v.kode";
    } else if (mode == "grafik_masuk_bulan" || mode == "grafik_keluar_bulan") {
        const QString t = mode == "grafik_masuk_bulan" ? "penjualan" : "pengeluaran";
        sql = "select kode,nama,sum(jumlah) as jumlah,0 as keluar from (select vvv.kode,vvv.kode as nama,sum(" + t +
              ".jumlah) as jumlah from (" + daftar_hari(hari) + ") as vvv" + " LEFT JOIN " + t + syarat_harian(t) +
              " group by vvv.kode ) as v group by v.kode";
        titik = hari;
    } else if (mode == "grafik_keluar_kategori") {
        // An expense whose group row is gone is labelled with its own group code.
        sql = "select pengeluaran.kode,if (biaya.nama is null,pengeluaran.kd_biaya,biaya.nama) as nama,"
              "sum(pengeluaran.jumlah) as jumlah,0 as keluar from pengeluaran left join biaya on "
              "biaya.kode=pengeluaran.kd_biaya  where (extract(month from pengeluaran.tanggal)=\"__BULAN__\") and "
              "(extract(year from pengeluaran.tanggal)=\"__TAHUN__\") group by pengeluaran.kd_biaya";
        titik = -1;
    } else if (mode == kMasukKeluar) {
        sql = "select kode,nama,sum(jumlah) as jumlah,sum(keluar) as keluar from (select vvv.kode,vvv.nama,"
              "sum(penjualan.jumlah) as jumlah, 0 as keluar from " + m + " as vvv LEFT JOIN penjualan" +
              syarat_bulanan("penjualan") + " group by vvv.kode  UNION ALL select vvv.kode,vvv.nama,0 as jumlah, "
              "sum(pengeluaran.jumlah) as keluar from " + m + " as vvv LEFT JOIN pengeluaran" +
              syarat_bulanan("pengeluaran") + " group by vvv.kode  ) as v group by v.kode";
    } else {
        return QString();
    }
    if (jumlah_titik) *jumlah_titik = titik;
    return sql.replace("__TAHUN__", sql_escape(tahun)).replace("__BULAN__", QString::number(bulan));
}

const DataGrafik *data_grafik(QWidget *page) {
    auto *s = page ? page->findChild<SimpananGrafik *>("grafik_data_" + page->objectName()) : nullptr;
    return s ? &s->data : nullptr;
}

void btngrafikOnClick(QObject *button) {
    QWidget *page = halaman_dari(button);
    if (!page) return;
    const ModeGrafik *mode = nullptr;
    for (const ModeGrafik &m : kMode)
        if (button->objectName() == m.button + page->objectName()) mode = &m;
    if (!mode) return;

    auto *bulan = kontrol<QComboBox>(page, "cjenisbulan_");
    if (bulan) {
        bulan->setEnabled(!mode->per_tahun);
        // A year mode keeps the chosen month aside; a month mode takes it back.
        if (bulan->isEnabled() && bulan->currentIndex() < 0) {
            bulan->setCurrentIndex(bulan->property(kHintBulan).toInt());
        } else if (!bulan->isEnabled() && bulan->currentIndex() >= 0) {
            bulan->setProperty(kHintBulan, bulan->currentIndex());
            bulan->setCurrentIndex(-1);
        }
    }
    tandai_tombol_mode(page, button);
    for (const char *g : kGambar)
        if (auto *img = kontrol<QWidget>(page, g)) img->hide();
    if (auto *ok = kontrol<FlatButton>(page, "buttonOKPeriode_")) ok->hint = mode->mode;
    if (auto *l = kontrol<QLabel>(page, "ljenisbulan_")) {
        l->setText(mode->per_tahun ? "Tahun" : "Bulan");
        l->adjustSize();
    }
    // The chart stays empty until OK draws it.
    simpanan(page)->data = DataGrafik{};
    tampilkan_seri(page, false);
}

void grafik_ok(QWidget *page) {
    auto *ok = kontrol<FlatButton>(page, "buttonOKPeriode_");
    auto *bulan = kontrol<QComboBox>(page, "cjenisbulan_");
    auto *tahun = kontrol<QComboBox>(page, "cbulantahun_");
    QChartView *view = chart_view(page);
    if (!ok || !bulan || !tahun || !view) return;
    const QString mode = ok->hint;
    const int no_bulan = bulan->currentIndex() + 1;
    int titik = 0;
    const QString sql = susun_sql_grafik(mode, tahun->currentText(), no_bulan, &titik);
    if (sql.isEmpty()) return;

    QString judul;
    if (mode == "grafik_masuk_tahun") judul = "Grafik pemasukan tahun " + tahun->currentText();
    else if (mode == "grafik_keluar_tahun") judul = "Grafik pengeluaran tahun " + tahun->currentText();
    else if (mode == "grafik_masuk_bulan") judul = "Grafik pemasukan bulan " + bulan->currentText() + "/" + tahun->currentText();
    else if (mode == kMasukKeluar) judul = "Grafik Pemasukan & Pengeluaran tahun " + tahun->currentText();
    else judul = "Grafik pengeluaran bulan " + bulan->currentText() + "/" + tahun->currentText();

    for (const char *g : kGambar)
        if (auto *img = kontrol<QWidget>(page, g)) img->show();

    DataGrafik d;
    d.mode = mode;
    d.judul = judul.toUpper();
    // A failed request is shown by the engine and leaves the chart empty: its points
    // would otherwise read as a period without income.
    simpanan(page)->data = DataGrafik{};
    tampilkan_seri(page, false);
    if (!run_long_request(sql, "penjualan", f_utama)) return;
    const int baris = strip_thousand_separators(report_result_first()).toInt();
    if (titik < 0) titik = baris;
    for (int i = 0; i < titik; ++i) {
        d.masuk << 0;
        d.keluar << 0;
        d.label << QString();
    }
    if (baris > 0)
        if (const auto rows = load_memtable_file(result_folder + "penjualan")) {
            auto text = [](const std::vector<DbValue> &r, size_t i) {
                return i < r.size() ? r[i].value_or(QString()) : QString();
            };
            for (int r = 0; r < int(rows->rows.size()) && r < titik; ++r) {
                const auto &row = rows->rows[size_t(r)];
                d.masuk[r] = Money::parse_or_zero(text(row, 2)).to_double();
                d.keluar[r] = Money::parse_or_zero(text(row, 3)).to_double();
                d.label[r] = text(row, 1);
            }
        }

    if (auto *setting = kontrol<QWidget>(page, "btnsetting_")) setting->hide();
    if (auto *panel4 = kontrol<FlatPanel>(page, "panel4_")) {
        panel4->set_colour(0x494949);
        if (auto *parent = qobject_cast<FlatPanel *>(panel4->parentWidget())) parent->set_colour(0x494949);
    }
    QChart *chart = view->chart();
    chart->setMargins(QMargins(50, chart->margins().top(), 50, chart->margins().bottom()));
    QFont f = chart->titleFont();
    f.setPointSize(16);
    chart->setTitleFont(f);
    chart->setTitleBrush(bgr_color(0xEEEEEE));
    chart->setBackgroundBrush(bgr_color(0x494949));
    chart->setTitle(d.judul);
    chart->legend()->setLabelColor(bgr_color(0xEEEEEE));
    simpanan(page)->data = d;
    tampilkan_seri(page, false);
}

void chart_kind_click(QObject *image) {
    QWidget *page = halaman_dari(image);
    if (!page) return;
    tampilkan_seri(page, image->objectName() == "img_btn_line_chart_" + page->objectName());
}

void chart_save_image_click(QObject *image) {
    QWidget *page = halaman_dari(image);
    if (!chart_view(page) || !f_utama) return;
    QFileDialog dialog(f_utama, "Save to image");
    dialog.setObjectName("SavePictureDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("bmp");
    dialog.setNameFilters({"Bitmap (*.bmp)", "PNG (*.png)"});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    simpan_gambar_grafik(page, dialog.selectedFiles().first());
}

void simpan_gambar_grafik(QWidget *page, const QString &file) {
    QChartView *view = chart_view(page);
    if (!view || !f_utama) return;
    // A bitmap, unless the name asks for the PNG offered beside it.
    const char *format = QFileInfo(file).suffix().compare("png", Qt::CaseInsensitive) == 0 ? "PNG" : "BMP";
    if (view->grab().save(file, format))
        f_utama->VDialog1->show_message_wait("Saved to " + file, VmtInformation);
    else
        f_utama->VDialog1->show_message_wait("Error save to " + file, VmtError);
}
