// Esc in a report's preview closes the preview alone. The platform sends Esc's release
// to the report page once the preview is gone; the page closes on an Esc released in
// its grid, but not on this one, whose press went to the preview. The page stays, and
// the next click lands on it, not on the list page beneath it.
#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "support/platform_keys.h"
#include "support/pointer_click.h"
#include "windows/report_fixture.h"
#include "windows/u_pratinjau.h"

#include <QDateEdit>

namespace {

class ReportKeys : public ReportFixture {};

TEST_F(ReportKeys, EscInAReportsPreviewClosesThePreviewAloneAndTheNextClickLandsOnTheReport) {
    start();
    // The receivables list is open beneath the report.
    const QString list = "f_transaksi_piutang", id = "f_laporan_penjualan_periode";
    click_menu(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(list) != nullptr; }, 60000));
    QWidget *report = open_report(id);
    ASSERT_NE(report, nullptr);
    on_page<QDateEdit>(report, "tanggal_mulai_")->setDate(QDate(2024, 2, 1));
    on_page<QDateEdit>(report, "tanggal_akhir_")->setDate(QDate(2024, 2, 29));
    click(on_page<FlatButton>(report, "buttonOKPeriode_"));
    PageGrid *grid = on_page<PageGrid>(report, "dbgrid_");
    ASSERT_NE(grid, nullptr);
    click_to_focus(grid->viewport(), grid->viewport()->rect().center());
    ASSERT_TRUE(grid->hasFocus());

    // The fault showed three times in four.
    for (int kali = 0; kali < 4; ++kali) {
        SCOPED_TRACE(kali);
        bool pressed = false, released = false;
        on_dialog = [&](QDialog *d) {
            if (!qobject_cast<Tf_pratinjau *>(d)) return d->reject();
            if (std::exchange(pressed, true)) return;
            press_closing_dialog(d, Qt::Key_Escape, [&] { released = true; });
        };
        click(on_page<FlatButton>(report, "bpreview_"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return released; }, 60000));
        on_dialog = nullptr;
        QTest::qWait(150);  // a page closing falls away in this time
        EXPECT_EQ(page(id), report);
        EXPECT_TRUE(report->isVisible());
    }

    // Where the list's Hapus stands, the report lies on top; a click on the report's
    // grid stays on the report and asks nothing.
    auto *hapus = control<QWidget>("bhapus_", list);
    ASSERT_NE(hapus, nullptr);
    const QPoint at = hapus->mapTo(w.get(), hapus->rect().center());
    QWidget *hit = under_pointer(w.get(), at);
    EXPECT_TRUE(report->isAncestorOf(hit)) << hit->objectName().toStdString();
    messages.clear();
    click_to_focus(grid->viewport(), grid->viewport()->rect().center());
    QTest::qWait(100);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(page(id), report);
}

}  // namespace
