// Work of the server role on a connection the database server may drop: it runs once
// more on a fresh connection only when the connection was lost, never after an
// ordinary SQL error, which a second run would only repeat.
#include "link/database_rerun.h"
#include "support/test_database.h"

#include <stdexcept>

namespace {

class DatabaseRerun : public DbSuite {};

TEST_F(DatabaseRerun, RunsOnceMoreOnlyAfterALostConnection) {
    struct Case {
        const char *what;
        const char *table;  // the work reads from it
        bool dropped;       // the database server drops the connection before the work
        bool reconnects;    // the fresh connection can be opened
        int runs;
        int notes;  // "restart" lines told before the outcome
        bool reconnected;
        QString failure;  // contained in the outcome; empty for success
    };
    const Case cases[] = {
        {"work that goes through", "pin_sambungan", false, true, 1, 0, false, {}},
        {"an SQL error", "tidak_ada", false, true, 1, 1, false, "tidak_ada"},
        {"a dropped connection", "pin_sambungan", true, true, 2, 2, true, {}},
        {"a database out of reach", "pin_sambungan", true, false, 2, 2, true, "gone away"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Db> conn = tdb().connect();
        ASSERT_TRUE(conn);
        if (c.dropped) {
            ASSERT_TRUE(db().exec("kill " + conn->scalar("select connection_id()").value_or("0")));
        }
        int runs = 0;
        bool reconnected = false;
        QStringList notes;
        const QString outcome = run_once_more_when_dropped(
            conn.get(),
            [&] {
                ++runs;
                if (!conn->exec(QString("select * from ") + c.table))
                    throw std::runtime_error(conn->error_text().toStdString());
            },
            [&] {
                reconnected = true;
                if (c.reconnects) conn->connect(tdb().params());
                else conn->close();
            },
            [&](const QString &text) { notes << text; });
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(reconnected, c.reconnected);
        if (c.failure.isEmpty()) {
            EXPECT_TRUE(outcome.isEmpty()) << outcome.toStdString();
        } else {
            EXPECT_TRUE(outcome.contains(c.failure, Qt::CaseInsensitive)) << outcome.toStdString();
        }
        EXPECT_EQ(notes.size(), c.notes) << notes.join("|").toStdString();
    }
}

}  // namespace
