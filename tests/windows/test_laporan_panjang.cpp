// A year's report at a busy shop's size: its preview shows the first page while the
// rest is still being laid out, and the person can stop that and read what is there;
// its printing shows its progress and can be stopped;
// while the year's rows load, the window shows it is busy, and a click on the side
// menu is made once the report stands instead of being lost.
#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "data/page_registry.h"
#include "data/run_request.h"
#include "data/table_report.h"
#include "support/platform_keys.h"
#include "support/pointer_click.h"
#include "support/printed_report.h"
#include "windows/report_fixture.h"
#include "windows/u_laporan.h"
#include "windows/u_pratinjau.h"

#include <QCursor>
#include <QDateEdit>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

namespace {

class LongReports : public ReportFixture {
public:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        buat_dokumen_setahun(db(), 2024, 120, 3);
    }

protected:
    // The sales of 2024 on the report page, opened from the side menu.
    QWidget *year_of_sales() {
        start();
        QWidget *page = open_report("f_laporan_penjualan_periode");
        if (!page) return nullptr;
        on_page<QDateEdit>(page, "tanggal_mulai_")->setDate(QDate(2024, 1, 1));
        on_page<QDateEdit>(page, "tanggal_akhir_")->setDate(QDate(2024, 12, 31));
        return page;
    }
};

}  // namespace

TEST_F(LongReports, PreviewShowsItsFirstPageWhileLayingOutAndStopsWhenCancelled) {
    QWidget *page = year_of_sales();
    ASSERT_NE(page, nullptr);
    click(on_page<FlatButton>(page, "buttonOKPeriode_"));
    ASSERT_EQ(view_dataset("f_laporan_penjualan_periode")->row_count(), 120 * 366);

    // The whole year lays out in a tenth of a second: a machine that lets the click come
    // only once the last page stands leaves nothing to stop, and the person, who saw the
    // preview finished, opens it again and is quicker the next time.
    bool seen = false, building = false, stopped = false, paged = false, late = false;
    int ready_at_cancel = 0, ready_later = 0;
    QString note;
    for (int attempt = 0; attempt < 10; ++attempt) {
        seen = building = stopped = paged = late = false;
        on_dialog = [&](QDialog *d) {
            auto *preview = qobject_cast<Tf_pratinjau *>(d);
            if (!preview || std::exchange(seen, true)) return d->reject();
            building = preview->sedang_menyusun() && preview->lembar().pages_ready() >= 1;
            auto *progress = preview->findChild<QProgressBar *>("progres_susun");
            auto *cancel = preview->findChild<QPushButton *>("bbatal");
            if (building && progress && cancel && progress->isVisible()) {
                click_as_seen(cancel, cancel->rect().center());
                late = preview->lembar().complete() &&
                       !preview->findChild<QLabel *>("lhalaman")->text().contains("dibatalkan");
                ready_at_cancel = preview->lembar().pages_ready();
                QTest::qWait(300);
                ready_later = preview->lembar().pages_ready();
                stopped = !preview->sedang_menyusun() && !preview->lembar().complete() && !cancel->isVisible() &&
                          !progress->isVisible();
                note = preview->findChild<QLabel *>("lhalaman")->text();
                // The pages laid out can still be read.
                auto *next = preview->findChild<QPushButton *>("bberikut");
                click_as_seen(next, next->rect().center());
                paged = preview->halaman() == std::min(1, ready_later - 1);
            }
            press_closing_dialog(d, Qt::Key_Escape);
        };
        click(on_page<FlatButton>(page, "bpreview_"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen && !QApplication::activeModalWidget(); }, 60000));
        on_dialog = nullptr;
        if (!late) break;
    }
    ASSERT_FALSE(late) << "every preview had laid out its last page before the click on Batal came";
    ASSERT_TRUE(building) << "the preview was not laying out its pages when it showed";
    EXPECT_TRUE(stopped) << note.toStdString();
    EXPECT_EQ(ready_later, ready_at_cancel);
    EXPECT_TRUE(note.contains("dibatalkan")) << note.toStdString();
    EXPECT_TRUE(paged);
}

// Printing the year shows how far it has come, and its Batal stops it: the print is
// abandoned, not finished behind the person's back.
TEST_F(LongReports, PrintingAYearShowsItsProgressAndStopsWhenCancelled) {
    QWidget *page = year_of_sales();
    ASSERT_NE(page, nullptr);
    click(on_page<FlatButton>(page, "buttonOKPeriode_"));
    printer_laporan().setOutputFormat(QPrinter::PdfFormat);
    printer_laporan().setOutputFileName(home.file("tahun.pdf"));
    int pages = 0;
    bool cancelled = false;
    QString progress_text;
    on_dialog = [&](QDialog *d) {
        if (auto *print = qobject_cast<QPrintDialog *>(d)) {
            pages = print->maxPage();
            return print->done(QDialog::Accepted);
        }
        auto *progress = qobject_cast<QProgressDialog *>(d);
        if (!progress || cancelled) return;
        auto *cancel = progress->findChild<QPushButton *>();
        ASSERT_NE(cancel, nullptr);
        progress_text = progress->labelText();
        cancelled = true;
        click_as_seen(cancel, cancel->rect().center());
    };
    click(on_page<FlatButton>(page, "bprint_"));
    on_dialog = nullptr;
    EXPECT_EQ(dialogs, QStringList({"QPrintDialog", "QProgressDialog"}));
    ASSERT_TRUE(cancelled) << "the progress of the print was never shown";
    EXPECT_TRUE(progress_text.startsWith("Mencetak halaman ")) << progress_text.toStdString();
    EXPECT_TRUE(progress_text.endsWith(QString(" / %1").arg(pages))) << progress_text.toStdString();
    // What was printed before Batal stands in the file; the rest never went out.
    const int printed = printed_report::pdf_pages(home.file("tahun.pdf"));
    EXPECT_GE(printed, 1);
    EXPECT_LT(printed, pages);
    printer_laporan().setOutputFileName(QString());
}

TEST_F(LongReports, AClickOnTheMenuWhileAYearLoadsIsToldToWaitAndTheNextClickOpensIt) {
    QWidget *page = year_of_sales();
    ASSERT_NE(page, nullptr);
    const Tf_utama::MenuEntry *other = menu_entry("f_laporan_penjualan_pelanggan");
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->panel->isVisible());
    ASSERT_EQ(this->page("f_laporan_penjualan_pelanggan"), nullptr);

    // As soon as the year's request is out, the person clicks the next report.
    bool clicked = false, busy_cursor = false, opened_meanwhile = false;
    messages.clear();
    QTimer hand;
    hand.setInterval(1);
    QObject::connect(&hand, &QTimer::timeout, [&] {
        if (clicked || !request_pending()) return;
        clicked = true;
        busy_cursor = w->cursor().shape() == Qt::BusyCursor;
        click_as_seen(other->panel, other->panel->rect().center());
        opened_meanwhile = this->page("f_laporan_penjualan_pelanggan") != nullptr;
    });
    hand.start();
    click(on_page<FlatButton>(page, "buttonOKPeriode_"));
    hand.stop();
    ASSERT_TRUE(clicked) << "the year loaded before a click could be made";
    EXPECT_TRUE(busy_cursor);
    EXPECT_FALSE(opened_meanwhile);
    // The click is told to wait in words, never dropped without one, and never made
    // behind the person's back once the year stands.
    EXPECT_TRUE(QTest::qWaitFor([&] { return said("Tunggu dulu sampai proses sebelumnya selesai"); }, 60000))
        << messages.join(" / ").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !request_pending(); }, 60000));
    EXPECT_EQ(on_page<PageGrid>(page, "dbgrid_")->model()->rowCount(), 120 * 366);
    QTest::qWait(300);
    EXPECT_EQ(this->page("f_laporan_penjualan_pelanggan"), nullptr);
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
    // Clicked again once the year stands, the next report opens.
    click_as_seen(other->panel, other->panel->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return this->page("f_laporan_penjualan_pelanggan") != nullptr; }, 60000));
}
