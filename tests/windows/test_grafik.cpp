// The income and expense chart page opened from the side menu: its six modes and
// their points against the documents of a leap year, bars and lines, their labels,
// marks and bars read whole inside the plot on a 1366x768 screen, saving the chart
// as a bitmap, and a failed request that must not be drawn as an empty year.
#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "base/money.h"
#include "windows/report_fixture.h"
#include "windows/u_grafik.h"
#include "link/print_qstring.h"
#include "support/offscreen_screens.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLegendMarker>
#include <QLineSeries>

// Drives the chart page through its own controls against the test database and checks the result
// at three depths: the data kept for the chart, the Qt series and axes, and the items in the drawn
// scene. In the fixture, open_chart() has to run first because it sets the pointer that the other
// helpers search from; choose() then sets mode, month and year and presses OK, and drawn() and
// qchart() read the outcome. Expected amounts come from separate SQL queries. ChartStatements
// checks the statement building without a page. The constant is a static so that the screen is set
// up before any test starts.
static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

class ChartPage : public ReportFixture {
protected:
    // Starts the window before opening the page; tests assert the result is not null, since every
    // later lookup goes through this pointer.
    QWidget *open_chart() {
        start();
        chart = open_report(kHalamanGrafik);
        return chart;
    }
    template <class T>
    T *part(const QString &prefix) const {
        return on_page<T>(chart, prefix);
    }
    // The mode button comes first because it enables or clears the month box, which would undo a
    // month set earlier. A month of -1 leaves the box alone for the year modes. Nothing is drawn
    // until the final OK.
    void choose(const char *mode_button, int month, const QString &year) {
        click(part<FlatButton>(mode_button));
        if (month >= 0) part<QComboBox>("cjenisbulan_")->setCurrentIndex(month);
        part<QComboBox>("cbulantahun_")->setCurrentText(year);
        click(part<FlatButton>("buttonOKPeriode_"));
    }
    QChart *qchart() const { return part<QChartView>("Chart1_")->chart(); }
    // Gives a reference to the page's own data, so a test that compares values across a click has
    // to take a copy first.
    const DataGrafik &drawn() const { return *data_grafik(chart); }

    // Amounts by month or day from the test database, as the chart should show them.
    static QList<double> sums(const QString &sql, int points) {
        // A day or month without documents returns no row, so its place keeps this zero.
        QList<double> out(points, 0.0);
        DbResult r;
        EXPECT_TRUE(db().query(sql, r)) << sql.toStdString();
        // The first column is a day or month counted from 1 and must not exceed points: day 29 of
        // a 29-day month lands at index 28. A null sum counts as zero.
        for (const auto &row : r.rows)
            out[row[0].value_or("0").toInt() - 1] = Money::parse_or_zero(row[1].value_or(QString())).to_double();
        return out;
    }

    QWidget *chart = nullptr;
};

QStringList numbers(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << QString::number(i);
    return out;
}

}  // namespace

TEST_F(ChartPage, OpensInTheFirstModeWithItsModeButtonsOnTheTitleBar) {
    ASSERT_NE(open_chart(), nullptr);
    EXPECT_TRUE(part<PageGrid>("dbgrid_")->isHidden());
    EXPECT_TRUE(part<QDateEdit>("tanggal_mulai_")->isHidden());
    EXPECT_TRUE(part<QDateEdit>("tanggal_akhir_")->isHidden());
    const char *const buttons[] = {"btn_masuk_perbulan_", "btn_masuk_perhari_", "btn_keluar_perbulan_",
                                   "btn_keluar_perhari_", "btn_keluar_perkategori_", "btn_masuk_keluar_"};
    // One after another; one that would pass the bar's right edge starts a row under them.
    int right = -1, top = 0;
    QWidget *bar = part<QWidget>("PanelJudul_");
    for (const char *b : buttons) {
        FlatButton *button = part<FlatButton>(b);
        ASSERT_NE(button, nullptr) << b;
        EXPECT_EQ(button->parentWidget(), bar);
        if (button->y() != top) {
            EXPECT_EQ(button->y(), top + button->height()) << b;
            // A button may start a new row only if it would really have passed the edge: this sum
            // is where it would have ended on the old row.
            EXPECT_GT(right + 1 + button->width(), bar->width()) << b;
            top = button->y();
            right = -1;
        }
        EXPECT_EQ(button->x(), right + 1) << b;
        EXPECT_LE(button->geometry().bottom(), bar->height()) << b;
        // QRect::right() is x + width - 1, so this holds x + width, and the check on x leaves one
        // pixel between buttons. A button at 0 that is 100 wide has right() 99, giving 100 here,
        // and the next one starts at 101.
        right = button->geometry().right() + 1;
        // The kept-colour hint marks the chosen mode, so at opening only the first button has it.
        EXPECT_EQ(button->hint, b == buttons[0] ? FlatButton::kKeepColourHint : QString()) << b;
    }
    // The OK button's hint carries the mode it will request.
    EXPECT_EQ(part<FlatButton>("buttonOKPeriode_")->hint, "grafik_masuk_tahun");
    EXPECT_FALSE(part<QComboBox>("cjenisbulan_")->isEnabled());
    EXPECT_EQ(part<QLabel>("ljenisbulan_")->text(), "Tahun");
    // The opening pressed OK once: twelve months of this year, which has no sales.
    EXPECT_EQ(drawn().mode, "grafik_masuk_tahun");
    EXPECT_EQ(drawn().masuk, QList<double>(12, 0.0));
    EXPECT_EQ(qchart()->title(), "GRAFIK PEMASUKAN TAHUN " + QString::number(QDate::currentDate().year()));
}

TEST_F(ChartPage, EachModeDrawsItsPointsAcrossMonthEndsAndALeapFebruary) {
    ASSERT_NE(open_chart(), nullptr);
    // last_day closes the range, so the query needs no month length of its own; arg() replaces
    // both uses of %2 and %3.
    const QString by_day = "select extract(day from tanggal),sum(jumlah) from %1 where tanggal between "
                           "\"%2-%3-01\" and last_day(\"%2-%3-01\") group by 1";
    const QString by_month = "select extract(month from tanggal),sum(jumlah) from %1 where "
                             "extract(year from tanggal)=%2 group by 1";
    // The month is the combo box index, one less than the month number in the SQL: index 1 goes
    // with "02". An empty expense_sql means that the second list must be all zeros.
    struct Case {
        const char *button;
        int month;  // index, -1 for the year modes
        QString year;
        int points;
        QString income_sql, expense_sql;
        QString title;
    };
    const Case cases[] = {
        {"btn_masuk_perhari_", 1, "2024", 29, by_day.arg("penjualan", "2024", "02"), {},
         "GRAFIK PEMASUKAN BULAN FEBRUARI/2024"},
        {"btn_masuk_perhari_", 0, "2024", 31, by_day.arg("penjualan", "2024", "01"), {},
         "GRAFIK PEMASUKAN BULAN JANUARI/2024"},
        {"btn_keluar_perhari_", 3, "2024", 30, by_day.arg("pengeluaran", "2024", "04"), {},
         "GRAFIK PENGELUARAN BULAN APRIL/2024"},
        // A February of a common year, without documents: its 28 days, all empty.
        {"btn_keluar_perhari_", 1, "2023", 28, by_day.arg("pengeluaran", "2023", "02"), {},
         "GRAFIK PENGELUARAN BULAN FEBRUARI/2023"},
        {"btn_masuk_perbulan_", -1, "2024", 12, by_month.arg("penjualan", "2024"), {},
         "GRAFIK PEMASUKAN TAHUN 2024"},
        {"btn_keluar_perbulan_", -1, "2024", 12, by_month.arg("pengeluaran", "2024"), {},
         "GRAFIK PENGELUARAN TAHUN 2024"},
        {"btn_masuk_keluar_", -1, "2024", 12, by_month.arg("penjualan", "2024"),
         by_month.arg("pengeluaran", "2024"), "GRAFIK PEMASUKAN & PENGELUARAN TAHUN 2024"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((QString(c.button) + " " + QString::number(c.month) + " " + c.year).toStdString());
        choose(c.button, c.month, c.year);
        // Modes with one kind of amount keep it in masuk, even when it is expenses; only the
        // combined mode fills keluar. The expense cases therefore put their pengeluaran query in
        // income_sql.
        EXPECT_EQ(drawn().masuk, sums(c.income_sql, c.points));
        EXPECT_EQ(drawn().keluar, c.expense_sql.isEmpty() ? QList<double>(c.points, 0.0) : sums(c.expense_sql, 12));
        EXPECT_EQ(drawn().label.size(), c.points);
        if (c.month >= 0) EXPECT_EQ(drawn().label, numbers(c.points));
        EXPECT_EQ(qchart()->title(), c.title);

        // Bars: one set, or income in blue and expenses in red side by side.
        const QList<QAbstractSeries *> series = qchart()->series();
        // Both kinds share a single series as two bar sets, which is what makes Qt place them side
        // by side.
        ASSERT_EQ(series.size(), 1);
        auto *bars = qobject_cast<QBarSeries *>(series[0]);
        ASSERT_NE(bars, nullptr);
        const bool both = QString(c.button) == "btn_masuk_keluar_";
        ASSERT_EQ(bars->count(), both ? 2 : 1);
        EXPECT_EQ(bars->barSets()[0]->count(), c.points);
        if (both) {
            EXPECT_EQ(bars->barSets()[0]->color(), QColor(Qt::blue));
            EXPECT_EQ(bars->barSets()[1]->color(), QColor(Qt::red));
        }
        auto *axis = qobject_cast<QBarCategoryAxis *>(qchart()->axes(Qt::Horizontal).value(0));
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->categories().size(), c.points);

        // The legend names what is drawn, bars or lines alike.
        const QStringList legend = both ? QStringList{"Pemasukan", "Pengeluaran"}
                                   : QString(c.button).startsWith("btn_keluar") ? QStringList{"Pengeluaran"}
                                                                               : QStringList{"Pemasukan"};
        // The loop ends on lines while the next case expects a bar series, so choosing a mode and
        // pressing OK must also return the chart to bars.
        for (const char *kind : {"img_btn_bar_chart_", "img_btn_line_chart_"}) {
            click(part<QWidget>(kind));
            QStringList shown;
            // Qt gives one marker per bar set and one per line series, so both kinds must yield
            // the same names although the series are built differently.
            for (QLegendMarker *m : qchart()->legend()->markers()) shown << m->label();
            EXPECT_EQ(shown, legend) << kind;
        }
        // Axis labels stand out from the chart's background.
        const int background = qchart()->backgroundBrush().color().lightness();
        // Lightness runs from 0 to 255, so labels on a background of 255 must be below 155, and on
        // one of 30 above 130.
        for (QAbstractAxis *a : qchart()->axes())
            EXPECT_GT(qAbs(a->labelsColor().lightness() - background), 100) << a->metaObject()->className();
    }
}

TEST_F(ChartPage, ExpenseGroupModeDrawsOnePointPerGroupOfTheMonth) {
    ASSERT_NE(open_chart(), nullptr);
    choose("btn_keluar_perkategori_", 2, "2024");
    EXPECT_EQ(drawn().label, (QStringList{"ALAT TULIS", "IKLAN"}));
    // The query turns the group code into a position, 1 for BAL and 2 for the other group, so that
    // sums() can place the amounts in the order of the labels.
    EXPECT_EQ(drawn().masuk, sums("select if(kd_biaya=\"BAL\",1,2),sum(jumlah) from pengeluaran where "
                                  "tanggal between \"2024-03-01\" and \"2024-03-31\" group by kd_biaya",
                                  2));
    EXPECT_EQ(qchart()->title(), "GRAFIK PENGELUARAN BULAN MARET/2024");

    // An expense whose group is gone keeps its own code as its label.
    ASSERT_TRUE(db().exec("insert into pengeluaran (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah) values "
                          "(\"EX1\",\"2024-03-05\",\"HILANG\",\"x\",\"KP\",700)"));
    choose("btn_keluar_perkategori_", 2, "2024");
    // Removed before the check, so a failed expectation cannot leave the row for other tests; the
    // chart's data is already loaded and is not affected.
    ASSERT_TRUE(db().exec("delete from pengeluaran where kode=\"EX1\""));
    EXPECT_TRUE(drawn().label.contains("HILANG")) << drawn().label.join(",").toStdString();
}

TEST_F(ChartPage, ModesKeepTheChosenMonthAndEmptyTheChartUntilOk) {
    ASSERT_NE(open_chart(), nullptr);
    auto *month = part<QComboBox>("cjenisbulan_");
    click(part<FlatButton>("btn_masuk_perhari_"));
    EXPECT_TRUE(month->isEnabled());
    EXPECT_EQ(part<QLabel>("ljenisbulan_")->text(), "Bulan");
    month->setCurrentIndex(4);
    choose("btn_masuk_perhari_", 4, "2024");
    EXPECT_FALSE(qchart()->series().isEmpty());

    // A year mode disables the month box and clears it to -1, so the chosen month can no longer be
    // read from the box itself.
    click(part<FlatButton>("btn_masuk_keluar_"));
    EXPECT_TRUE(qchart()->series().isEmpty()) << "a mode choice empties the chart";
    EXPECT_FALSE(month->isEnabled());
    EXPECT_EQ(month->currentIndex(), -1);
    // Passing through a second year mode checks that the remembered month is not overwritten by
    // the cleared index: 4 is still there when a day mode returns.
    click(part<FlatButton>("btn_keluar_perbulan_"));
    click(part<FlatButton>("btn_keluar_perhari_"));
    EXPECT_TRUE(month->isEnabled());
    EXPECT_EQ(month->currentIndex(), 4);
    EXPECT_EQ(part<FlatButton>("btn_keluar_perhari_")->hint, FlatButton::kKeepColourHint);
    EXPECT_EQ(part<FlatButton>("btn_masuk_perhari_")->hint, QString());
}

TEST_F(ChartPage, LinesShowTheSamePointsAndLabelsAsTheBars) {
    ASSERT_NE(open_chart(), nullptr);
    choose("btn_masuk_keluar_", -1, "2024");
    // A copy, because drawn() refers to the page's live data and the next click changes the chart.
    const DataGrafik before = drawn();
    click(part<QWidget>("img_btn_line_chart_"));
    const QList<QAbstractSeries *> series = qchart()->series();
    // Lines need a series for each kind, where bars had one series with two sets.
    ASSERT_EQ(series.size(), 2);
    auto *income = qobject_cast<QLineSeries *>(series[0]);
    auto *expense = qobject_cast<QLineSeries *>(series[1]);
    ASSERT_TRUE(income && expense);
    EXPECT_EQ(income->objectName(), "GrLines_f_grafik_pemasukan");
    EXPECT_EQ(expense->objectName(), "GrLines_pengeluaran_f_grafik_pemasukan");
    ASSERT_EQ(income->count(), 12);
    // Compares heights by position, so a shifted or missing month shows up as well as a wrong
    // amount.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(income->at(i).y(), before.masuk[i]);
        EXPECT_EQ(expense->at(i).y(), before.keluar[i]);
    }
    auto *axis = qobject_cast<QBarCategoryAxis *>(qchart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->categories(), before.label);
    EXPECT_EQ(before.label.first(), "Januari");

    // Switching the kind redraws from the data already loaded; OK is not pressed again.
    click(part<QWidget>("img_btn_bar_chart_"));
    ASSERT_EQ(qchart()->series().size(), 1);
    EXPECT_NE(qobject_cast<QBarSeries *>(qchart()->series()[0]), nullptr);
}

TEST_F(ChartPage, SavesTheChartAsABitmapAndSaysWhere) {
    ASSERT_NE(open_chart(), nullptr);
    choose("btn_masuk_perbulan_", -1, "2024");
    // The format written, read from the file's own bytes.
    auto written = [](const QString &file) { return QString(QImageReader::imageFormat(file)); };
    struct Case {
        QString file;
        QString message;
        QString format;  // empty: nothing written
    };
    // A .png name selects PNG. The ending .2024 is no picture format, so the name is kept as given
    // and a bitmap is written. The last path lies in a folder that does not exist, so saving must
    // report an error.
    const Case cases[] = {
        {home.file("grafik.png"), "Saved to " + home.file("grafik.png"), "png"},  // the format offered beside
        {home.file("grafik.2024"), "Saved to " + home.file("grafik.2024"), "bmp"},
        {home.file("tidak_ada/grafik.bmp"), "Error save to " + home.file("tidak_ada/grafik.bmp"), ""},
    };
    for (const Case &c : cases) {
        messages.clear();
        simpan_gambar_grafik(chart, c.file);
        // The message may arrive after the call returns, hence the wait; the exact list comparison
        // afterwards also rules out a second message.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(written(c.file), c.format) << c.file.toStdString();
    }

    // The picture button asks where, as a bitmap; cancelling saves nothing and says nothing.
    messages.clear();
    QStringList filters;
    QString chosen_filter;
    // The handler notes what the file dialog offers and then cancels it, so the click can return
    // without a file.
    on_dialog = [&](QDialog *d) {
        if (auto *files = qobject_cast<QFileDialog *>(d)) {
            filters = files->nameFilters();
            chosen_filter = files->selectedNameFilter();
        }
        d->reject();
    };
    click(part<QWidget>("img_btn_save_"));
    EXPECT_EQ(filters, (QStringList{"Bitmap (*.bmp)", "PNG (*.png)"}));
    EXPECT_EQ(chosen_filter, "Bitmap (*.bmp)");
    EXPECT_TRUE(messages.isEmpty());

    // A name typed without an extension becomes a .bmp file holding a bitmap.
    bool typed = false;
    on_dialog = [&](QDialog *d) {
        // fileNameEdit is the name field inside Qt's own file dialog, so this depends on the
        // dialog not being a native one.
        auto *name = d->findChild<QLineEdit *>("fileNameEdit");
        // The handler may be called more than once or for a dialog without this field; the flag
        // makes sure the name is typed a single time.
        if (typed || !name) return;
        typed = true;
        type_into(name, home.file("grafik_bulanan"));
        QTest::keyClick(name, Qt::Key_Return);
    };
    click(part<QWidget>("img_btn_save_"));
    // The handler holds references to locals of this test, so it must be gone before they are.
    on_dialog = nullptr;
    const QString saved = home.file("grafik_bulanan.bmp");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
    EXPECT_EQ(messages, QStringList{"Saved to " + saved});
    EXPECT_EQ(written(saved), "bmp");
    QImage image(saved);
    ASSERT_FALSE(image.isNull());
    // The picture is saved in device pixels: a view of 800x400 at a ratio of 1.5 gives 1200x600.
    EXPECT_EQ(image.size(), part<QChartView>("Chart1_")->size() * part<QChartView>("Chart1_")->devicePixelRatioF());
}

TEST_F(ChartPage, AFailedRequestIsShownAndNothingIsDrawn) {
    ASSERT_NE(open_chart(), nullptr);
    choose("btn_masuk_perbulan_", -1, "2024");
    // The chart has to hold something first, otherwise its emptiness after the failure would prove
    // nothing.
    ASSERT_FALSE(qchart()->series().isEmpty());
    // Moving the table away makes the server itself reject the chart's query.
    ASSERT_TRUE(db().exec("rename table penjualan to penjualan_pindah"));
    messages.clear();
    click(part<FlatButton>("buttonOKPeriode_"));
    // Put back before the expectations, since other tests read this table too.
    ASSERT_TRUE(db().exec("rename table penjualan_pindah to penjualan"));
    EXPECT_EQ(messages, QStringList{"Server database menolak perintah ini (rinciannya ada di log program)"});
    EXPECT_TRUE(qchart()->series().isEmpty());
    // An empty list, not twelve zeros: twelve zeros is what a year without sales looks like, as in
    // the opening test.
    EXPECT_TRUE(drawn().masuk.isEmpty());
}

TEST(ChartStatements, DayModesListEveryDayOfTheMonthAndYearModesTwelveMonths) {
    struct Case {
        const char *mode;
        const char *year;
        int month, points;
    };
    // The modes ending in _bulan list the days of one month, and the year modes ignore the month
    // and get 0. The group mode reports -1 because its number of points depends on the rows found.
    for (const Case &c : {Case{"grafik_masuk_bulan", "2024", 2, 29}, Case{"grafik_keluar_bulan", "2023", 2, 28},
                          Case{"grafik_masuk_bulan", "2024", 12, 31}, Case{"grafik_masuk_tahun", "2024", 0, 12},
                          Case{"grafik_masuk_keluar", "2024", 0, 12}, Case{"grafik_keluar_kategori", "2024", 3, -1}}) {
        int points = 0;
        const QString sql = susun_sql_grafik(c.mode, c.year, c.month, &points);
        EXPECT_EQ(points, c.points) << c.mode;
        EXPECT_FALSE(sql.contains("__TAHUN__") || sql.contains("__BULAN__")) << c.mode;
        EXPECT_TRUE(sql.contains("=\"" + QString(c.year) + "\"")) << c.mode;
        if (QString(c.mode).endsWith("_bulan")) {
            // The statement builds its own list of day numbers. For February 2024 the last one
            // must be 29, directly before the closing bracket, and 30 must not occur.
            EXPECT_TRUE(sql.contains(" select " + QString::number(c.points) + " as kode ) as vvv"));
            EXPECT_FALSE(sql.contains(" select " + QString::number(c.points + 1) + " as kode"));
        }
    }
    // An unknown mode gives an empty statement; the points argument may be left out.
    EXPECT_TRUE(susun_sql_grafik("grafik_lain", "2024", 1).isEmpty());
}

// What the chart shows, read from the scene as drawn, with the main window at the size
// it opens with and maximised: every category label whole and apart from its
// neighbours, every mark the value over its bar or point written "%0:.2n" inside the
// plot and clear of the others, every bar inside the plot, and the value axis in
// grouped whole numbers.
TEST_F(ChartPage, LabelsMarksAndBarsReadWholeInsideThePlot) {
    ASSERT_TRUE(screens_ready);
    ASSERT_NE(open_chart(), nullptr);
    const QLocale grouped(QLocale::English);
    struct Case {
        const char *button;
        int month;
        const char *kind;
    };
    // January and March have 31 days, the tightest case for labels and marks, while the combined
    // mode puts two values on each month.
    const Case cases[] = {{"btn_masuk_perhari_", 0, "img_btn_bar_chart_"},
                          {"btn_keluar_perhari_", 2, "img_btn_line_chart_"},
                          {"btn_masuk_keluar_", -1, "img_btn_bar_chart_"},
                          {"btn_masuk_keluar_", -1, "img_btn_line_chart_"},
                          {"btn_keluar_perkategori_", 2, "img_btn_bar_chart_"}};
    for (const bool maximised : {false, true}) {
        // The window stays maximised for the whole second round.
        if (maximised) w->showMaximized();
        for (const Case &c : cases) {
            SCOPED_TRACE(QString("%1 %2 %3").arg(c.button, c.kind).arg(maximised).toStdString());
            choose(c.button, c.month, "2024");
            // Pressed after choose(), because OK brings the bars back.
            click(part<QWidget>(c.kind));
            // Lets pending layout and painting finish before positions are read.
            QTest::qWait(100);
            auto *view = part<QChartView>("Chart1_");
            QChart *ch = qchart();
            // One pixel of slack on each side, so rounding at the plot's edge does not count as
            // outside.
            const QRectF plot = ch->plotArea().adjusted(-1, -1, 1, 1);
            const QRectF shown = ch->rect();
            const DataGrafik &d = drawn();

            QStringList labels, marks;
            QList<QRectF> label_rects, mark_rects;
            // Labels and marks are direct children of the chart, so mapping to the parent gives
            // chart coordinates, the same as plotArea(). The value axis uses another item type and
            // is read further down.
            for (QGraphicsItem *i : ch->childItems()) {
                auto *t = dynamic_cast<QGraphicsSimpleTextItem *>(i);
                if (!t || !t->isVisible()) continue;
                const QRectF r = t->mapRectToParent(t->boundingRect());
                // Any text that is not a category label counts as a mark. The two cannot be
                // confused on day charts, since a value is written with two decimals: "5.00"
                // against the label "5".
                const bool mark = d.label.indexOf(t->text()) < 0;
                (mark ? marks : labels) << t->text();
                (mark ? mark_rects : label_rects) << r;
                if (mark) EXPECT_TRUE(plot.contains(r)) << t->text().toStdString() << " outside the plot";
                else EXPECT_TRUE(shown.contains(r) && r.top() >= plot.bottom()) << t->text().toStdString();
            }
            // Every category is labelled at these sizes, each label clear of the next.
            EXPECT_EQ(labels, d.label);
            for (int k = 1; k < label_rects.size(); ++k)
                EXPECT_FALSE(label_rects[k].intersects(label_rects[k - 1])) << labels[k].toStdString();
            // One mark per value of what is drawn, written as the shop reads money.
            QStringList expected;
            // Marks are expected with all incomes first and then all expenses, zeros included. A
            // value of 1234567.5 reads "1,234,567.50".
            const bool both = QString(c.button) == "btn_masuk_keluar_";
            for (double v : d.masuk) expected << grouped.toString(v, 'f', 2);
            if (both)
                for (double v : d.keluar) expected << grouped.toString(v, 'f', 2);
            EXPECT_EQ(marks, expected);
            // Checks every pair, not just neighbours, because marks of different kinds or heights
            // can also meet.
            for (int a = 0; a < mark_rects.size(); ++a)
                for (int b = a + 1; b < mark_rects.size(); ++b)
                    EXPECT_FALSE(mark_rects[a].intersects(mark_rects[b])) << marks[a].toStdString() << " on " << marks[b].toStdString();

            // The bars, December's among them, stand inside the plot.
            int bars = 0;
            // Bars lie deeper than the chart's direct children, so the whole scene is searched and
            // each rectangle is mapped back to chart coordinates.
            for (QGraphicsItem *i : view->scene()->items()) {
                auto *r = dynamic_cast<QGraphicsRectItem *>(i);
                // Bars, not the legend's colour boxes nor the plot's own background.
                if (!r || !r->isVisible() || r->rect().isEmpty() || ch->legend()->isAncestorOf(r)) continue;
                const QRectF in_chart = ch->mapRectFromScene(r->sceneBoundingRect());
                // Only the plot's background is this wide; even with two groups a bar takes less
                // than half of the plot.
                if (in_chart.width() >= plot.width() / 2) continue;
                ++bars;
                EXPECT_TRUE(plot.contains(in_chart)) << "bar at " << in_chart.x() << "," << in_chart.y();
            }
            // Expected are 31 bars for January, 24 for the combined year and 2 for the groups.
            // Rectangles without height were skipped above, so each point in these cases needs an
            // amount.
            if (QString(c.kind) == "img_btn_bar_chart_") EXPECT_EQ(bars, d.label.size() * (both ? 2 : 1));

            // The value axis: grouped whole numbers.
            int values = 0;
            for (QGraphicsItem *i : view->scene()->items())
                if (auto *t = dynamic_cast<QGraphicsTextItem *>(i); t && t->isVisible()) {
                    const QString text = t->toPlainText();
                    // Passes over blank texts and words, leaving the numbers of the value axis.
                    if (text.isEmpty() || !text.front().isDigit()) continue;
                    ++values;
                    // Accepts "1,200,000" but neither "1200000" nor "1,200.5".
                    EXPECT_TRUE(QRegularExpression("^-?\\d{1,3}(,\\d{3})*$").match(text).hasMatch()) << text.toStdString();
                }
            // Without a minimum count, an axis that showed no numbers at all would pass the loop
            // above.
            EXPECT_GT(values, 2);
        }
    }
}
