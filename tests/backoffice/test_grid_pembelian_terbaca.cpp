// The purchase form's grid read as its user sees it on a 1366x768 screen, with the
// main window maximised and at the size it opens with: every column is as wide as
// its title and a full amount.
#include "app/flat_panel.h"
#include "backoffice/u_tambah_pembelian.h"
#include "data/run_request.h"
#include "support/logged_in_window.h"
#include "support/offscreen_screens.h"
#include "support/screen_check.h"

#include <QTableWidget>

static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

class GridPembelian : public LoggedInWindow, public ::testing::WithParamInterface<bool> {};

}  // namespace

TEST_P(GridPembelian, EveryColumnHoldsItsTitleAndAFullAmount) {
    ASSERT_TRUE(screens_ready);
    start_as("MASTER");
    if (GetParam()) w->showMaximized();
    auto *tambah = open_page_control<FlatButton>("f_transaksi_pembelian", "btambah_");
    ASSERT_NE(tambah, nullptr);

    bool ran = false;
    QStringList faults;
    const auto form = when_shown<Tf_tambah_pembelian>(
        [&](Tf_tambah_pembelian &f) {
            ASSERT_TRUE(QTest::qWaitFor([] { return !request_pending(); }, 60000));
            ran = true;
            auto *s1 = f.findChild<QTableWidget *>("s1");
            ASSERT_NE(s1, nullptr);
            const int uang = QFontMetrics(s1->font()).horizontalAdvance("999,999,999.00") + screen_check::cell_margin(s1);
            for (int c = 0; c < 13; ++c) {
                const QString judul = s1->horizontalHeaderItem(c)->text();
                if (judul.startsWith("H") && s1->columnWidth(c) < uang)
                    faults << QString("kolom %1: %2 < %3").arg(judul).arg(s1->columnWidth(c)).arg(uang);
            }
            for (const QString &fault : screen_check::faults(&f))
                if (fault.startsWith("s1:")) faults << fault;
        },
        &ran);
    click(tambah);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ukuran, GridPembelian, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Maksimal" : "Awal"; });
