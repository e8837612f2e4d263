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

// Month and group names stand upright under their bars when the plot gives each
// bar less room than its name needs, as a day number never does; the library would
// otherwise cut them to "Septem...".
void atur_sudut_label(QChart *chart) {
    const QList<QAbstractAxis *> axes = chart->axes(Qt::Horizontal);
    auto *x = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.first());
    if (!x || x->count() == 0 || chart->plotArea().width() <= 0) return;
    const QFontMetrics fm(x->labelsFont());
    int widest = 0;
    for (const QString &label : x->categories()) widest = std::max(widest, fm.horizontalAdvance(label));
    // The library keeps a margin around each label and between neighbours.
    const bool tegak = widest + 2 * fm.height() > chart->plotArea().width() / x->count();
    const int sudut = tegak ? -90 : 0;
    if (x->labelsAngle() != sudut) x->setLabelsAngle(sudut);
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
    const DataGrafik &d = simpanan(page)->data;
    if (d.mode.isEmpty()) return;
    const QString id = page->objectName();
    const bool dua = d.mode == kMasukKeluar;
    // A mode of one set draws either income or expenses; its legend says which.
    const QString satu = d.mode.startsWith("grafik_keluar") ? QStringLiteral("Pengeluaran") : QStringLiteral("Pemasukan");

    auto *x = new QBarCategoryAxis(chart);
    x->append(d.label);
    auto *y = new QValueAxis(chart);
    y->setLabelFormat("%.0f");
    // Light labels on the dark chart, as its title and legend.
    for (QAbstractAxis *a : {static_cast<QAbstractAxis *>(x), static_cast<QAbstractAxis *>(y)})
        a->setLabelsColor(bgr_color(0xEEEEEE));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    atur_sudut_label(chart);

    if (!garis) {
        auto *bars = new QBarSeries(chart);
        bars->setObjectName("Bars_" + id);
        bars->setBarWidth(dua ? 0.82 : 0.41);
        bars->setLabelsVisible(true);
        bars->setLabelsFormat("@value");
        bars->setLabelsPrecision(12);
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
    } else {
        auto line = [&](const QString &name, const QList<double> &values, const QColor &pen) {
            auto *s = new QLineSeries(chart);
            s->setObjectName(name + id);
            s->setName(name.startsWith("GrLines_pengeluaran") ? QStringLiteral("Pengeluaran") : dua ? QStringLiteral("Pemasukan") : satu);
            for (int i = 0; i < values.size(); ++i) s->append(i, values[i]);
            s->setPen(QPen(pen, 2));
            s->setPointsVisible(true);
            s->setPointLabelsVisible(true);
            s->setPointLabelsFormat("@yPoint");
            for (int i = 0; i < values.size(); ++i)
                s->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, random_colour());
            chart->addSeries(s);
            s->attachAxis(x);
            s->attachAxis(y);
        };
        line("GrLines_", d.masuk, Qt::blue);
        if (dua) line("GrLines_pengeluaran_", d.keluar, Qt::red);
    }
    // A range that also holds 0, never an empty one.
    double low = 0, high = 1;
    for (const QList<double> *values : {&d.masuk, &d.keluar})
        for (double v : *values) {
            low = qMin(low, v);
            high = qMax(high, v);
        }
    y->setRange(low, high);
    y->applyNiceNumbers();
    // Whole numbers only: steps below 1 would label several lines alike ("0 0 0 1 1").
    if (y->max() - y->min() < y->tickCount() - 1) y->setMax(y->min() + y->tickCount() - 1);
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
    QObject::connect(view->chart(), &QChart::plotAreaChanged, view,
                     [chart = view->chart()] { atur_sudut_label(chart); });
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
