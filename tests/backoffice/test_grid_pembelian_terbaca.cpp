// The purchase form's grid read as its user sees it on a 1366x768 screen, with the
// main window maximised and at the size it opens with: every column is as wide as
// its title and a full amount.
#include "app/flat_panel.h"
#include "backoffice/u_tambah_pembelian.h"
#include "isian_pembelian.h"
#include "data/run_request.h"
#include "support/logged_in_window.h"
#include "support/offscreen_screens.h"
#include "support/screen_check.h"

#include <QTableWidget>
#include <functional>

static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

class GridPembelian : public LoggedInWindow, public ::testing::WithParamInterface<bool> {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        // The largest everyday price, bought at a cost near it.
        exec("insert into barang (kode,nama,satuan,isi,harga_toko,hpp,toko,kode_barcode) values "
             "('P30','KOPI SUSU GULA AREN BOTOL 1 LT','BOTOL',1,99999999.99,88888888.88,5,'899000330')");
    }

    // Opens the form from the purchase page's Tambah, maximised or as the window opens,
    // and works it with act once its requests are answered; what act found amiss.
    QStringList di_form(const std::function<void(Tf_tambah_pembelian &, QStringList &)> &act) {
        QStringList faults;
        start_as("MASTER");
        if (GetParam()) w->showMaximized();
        auto *tambah = open_page_control<FlatButton>("f_transaksi_pembelian", "btambah_");
        EXPECT_NE(tambah, nullptr);
        if (!tambah) return faults;
        bool ran = false;
        const auto form = when_shown<Tf_tambah_pembelian>(
            [&](Tf_tambah_pembelian &f) {
                ASSERT_TRUE(QTest::qWaitFor([] { return !request_pending(); }, 60000));
                act(f, faults);
            },
            &ran);
        click(tambah);
        EXPECT_TRUE(ran);
        return faults;
    }
};

}  // namespace

TEST_P(GridPembelian, EveryColumnHoldsItsTitleAndAFullAmount) {
    ASSERT_TRUE(screens_ready);
    const QStringList found = di_form([&](Tf_tambah_pembelian &f, QStringList &faults) {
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
    });
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

// Twelve of an item bought at 88,888,888.88 come to a line of more than a billion:
// its RUPIAH cell shows the figure whole on one line, where a column too narrow broke
// it at its first comma into "1," over "066,666,666.56".
TEST_P(GridPembelian, ALineAboveABillionShowsWhole) {
    ASSERT_TRUE(screens_ready);
    const QStringList found = di_form([&](Tf_tambah_pembelian &f, QStringList &faults) {
        choose_supplier(f, "001");
        // The first line's item cell, clicked as a person clicks it.
        click_as_seen(f.s1->viewport(), f.s1->visualRect(f.s1->model()->index(1, 0)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Edit1->isVisible() && f.s1->currentColumn() == 0; }, 10000));
        f.Edit1->setFocus();
        enter_line(f, "P30", "12");
        const int rupiah = 11;
        ASSERT_EQ(f.s1->horizontalHeaderItem(rupiah)->text(), "RUPIAH");
        ASSERT_EQ(f.s1->item(1, rupiah)->text(), "1,066,666,666.56");
        for (const QString &fault : screen_check::faults(&f))
            if (fault.startsWith("s1:")) faults << fault;
        // Drawn on one line: the cell's text needs no more than one line's height.
        const QFontMetrics fm(f.s1->font());
        const QRect sel = f.s1->visualRect(f.s1->model()->index(1, rupiah));
        const QRect perlu = fm.boundingRect(sel.adjusted(screen_check::cell_margin(f.s1) / 2, 0,
                                                         -screen_check::cell_margin(f.s1) / 2, 0),
                                            Qt::TextWordWrap, f.s1->item(1, rupiah)->text());
        if (perlu.height() > fm.height())
            faults << QString("RUPIAH tertulis dalam %1 baris").arg(perlu.height() / fm.height());
    });
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ukuran, GridPembelian, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Maksimal" : "Awal"; });
