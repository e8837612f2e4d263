// A report whose statement keeps the server busy: the window goes on handling its
// events while the statement runs, shows the busy bar with Cancel, and Cancel (or
// closing the window) ends the statement on the server and the request.
#include "app/click_panel.h"
#include "app/flat_panel.h"
#include "base/memtable.h"
#include "data/u_dm.h"
#include "support/logged_in_window.h"

#include <QDateEdit>
#include <functional>

namespace {

const QString kPage = "f_laporan_pengeluaran";

class SlowReport : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        exec("delete from pengeluaran");
        exec("insert into pengeluaran (kode,tanggal,kd_biaya,kode_kas,jumlah) values "
             "(\"PG-1\",curdate(),\"BADM\",\"KP\",1000)");
        start_as("MASTER");
        click_menu(kPage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(kPage) != nullptr; }, 60000));
        rows = view_dataset(kPage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rows->row_count() == 1; }, 60000));
    }
    // Statements of other connections that are sleeping on the server.
    static int sleeping() {
        return db().scalar("select count(*) from information_schema.processlist where id<>connection_id() and "
                           "db=database() and state='User sleep'")
            .value_or("-1")
            .toInt();
    }
    // Presses OK while every read of expenses waits a minute on the server; once the
    // statement has run through twenty turns of a 10 ms clock of the window, act runs.
    // Returns those turns.
    int slow_ok(const std::function<void()> &act) {
        exec("rename table pengeluaran to pengeluaran_cepat");
        exec("create view pengeluaran as select p.* from pengeluaran_cepat p, (select sleep(60) as tidur) z");
        int ticks = 0, first_seen = -1, turns = 0;
        QTimer clock;
        clock.setInterval(10);
        QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
        clock.start();
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (turns > 0 || sleeping() < 1) return;
            if (first_seen < 0) first_seen = ticks;
            if (ticks - first_seen < 20) return;
            turns = ticks - first_seen;
            busy_shown = w->pinto->isVisible();
            cancel_shown = w->bcancel && w->bcancel->isVisible();
            act();
        });
        watch.start();
        click(page(kPage)->findChild<QWidget *>("buttonOKPeriode_" + kPage));
        watch.stop();
        clock.stop();
        exec("drop view pengeluaran");
        exec("rename table pengeluaran_cepat to pengeluaran");
        return turns;
    }
    MemTable *rows = nullptr;
    bool busy_shown = false, cancel_shown = false;
};

TEST_F(SlowReport, TheWindowKeepsItsEventsWhileTheStatementRunsAndCancelEndsIt) {
    EXPECT_GE(slow_ok([&] { click(w->bcancel); }), 20);
    EXPECT_TRUE(busy_shown);
    EXPECT_TRUE(cancel_shown);
    // The statement was ended on the server, and the rows were not asked for after.
    EXPECT_TRUE(QTest::qWaitFor([] { return sleeping() == 0; }, 60000));
    EXPECT_FALSE(w->pinto->isVisible());
    EXPECT_EQ(rows->row_count(), 0);
    EXPECT_TRUE(page(kPage)->isEnabled());

    // The next period is shown as ever.
    click(page(kPage)->findChild<QWidget *>("buttonOKPeriode_" + kPage));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows->row_count() == 1; }, 60000));
    EXPECT_EQ(rows->text(0, rows->field_index("kode")), "PG-1");
}

TEST_F(SlowReport, ClosingTheWindowWhileTheStatementRunsEndsItFirst) {
    messages.clear();
    EXPECT_GE(slow_ok([&] { w->close(); }), 20);
    EXPECT_TRUE(QTest::qWaitFor([] { return sleeping() == 0; }, 60000));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->ZConnection1.is_open());
    // A closing window asks nothing and reports no time-out.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
}

}  // namespace
