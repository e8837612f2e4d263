// A report whose statement keeps the server busy: the window goes on handling its
// events while the statement runs, shows the busy bar with Cancel, and Cancel ends
// the statement on the server and the request.
#include "app/click_panel.h"
#include "app/flat_panel.h"
#include "base/memtable.h"
#include "data/u_dm.h"
#include "support/logged_in_window.h"

#include <QDateEdit>

namespace {

class SlowReport : public LoggedInWindow {
protected:
    // Statements of other connections that are sleeping on the server.
    static int sleeping() {
        return db().scalar("select count(*) from information_schema.processlist where id<>connection_id() and "
                           "db=database() and state='User sleep'")
            .value_or("-1")
            .toInt();
    }
};

TEST_F(SlowReport, TheWindowKeepsItsEventsWhileTheStatementRunsAndCancelEndsIt) {
    exec("insert into pengeluaran (kode,tanggal,kd_biaya,kode_kas,jumlah) values (\"PG-1\",curdate(),\"BADM\",\"KP\",1000)");
    start_as("MASTER");
    const QString id = "f_laporan_pengeluaran";
    click_menu(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 10000));
    MemTable *t = view_dataset(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t->row_count() == 1; }, 10000));

    // Every read of expenses now waits a minute on the server.
    exec("rename table pengeluaran to pengeluaran_cepat");
    exec("create view pengeluaran as select p.* from pengeluaran_cepat p, (select sleep(60) as tidur) z");

    int ticks = 0, ticks_while_sleeping = 0;
    bool busy_shown = false, cancel_shown = false, cancelled = false;
    QTimer clock;
    clock.setInterval(10);
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start();
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (cancelled || sleeping() < 1) return;
        if (ticks_while_sleeping == 0) ticks_while_sleeping = -ticks;  // first seen: count from here
        const int since = ticks + ticks_while_sleeping;
        if (since < 20) return;
        // Twenty turns of the window's clock passed while the statement ran.
        ticks_while_sleeping = since;
        busy_shown = w->pinto->isVisible();
        cancel_shown = w->bcancel && w->bcancel->isVisible();
        cancelled = true;
        click(w->bcancel);
    });
    watch.start();
    click(page(id)->findChild<QWidget *>("buttonOKPeriode_" + id));
    watch.stop();
    clock.stop();

    exec("drop view pengeluaran");
    exec("rename table pengeluaran_cepat to pengeluaran");
    ASSERT_TRUE(cancelled);
    EXPECT_GE(ticks_while_sleeping, 20);
    EXPECT_TRUE(busy_shown);
    EXPECT_TRUE(cancel_shown);
    // The statement was ended on the server, and the rows were not asked for after.
    EXPECT_TRUE(QTest::qWaitFor([] { return sleeping() == 0; }, 10000));
    EXPECT_FALSE(w->pinto->isVisible());
    EXPECT_EQ(t->row_count(), 0);
    EXPECT_TRUE(page(id)->isEnabled());

    // The next period is shown as ever.
    messages.clear();
    click(page(id)->findChild<QWidget *>("buttonOKPeriode_" + id));
    EXPECT_TRUE(QTest::qWaitFor([&] { return t->row_count() == 1; }, 10000));
    EXPECT_EQ(t->text(0, t->field_index("kode")), "PG-1");
}

}  // namespace
