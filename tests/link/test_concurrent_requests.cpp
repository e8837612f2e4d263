// Two tills whose requests lock the same rows in opposite order: the server breaks
// the deadlock by undoing one request. That request must run again, not reach its
// till as a failure, and both must be applied exactly once.
#include "link/executor.h"
#include "support/recording_host.h"
#include "support/test_database.h"

#include <thread>

class ConcurrentRequests : public DbSuite {};

TEST_F(ConcurrentRequests, ARequestUndoneForADeadlockRunsAgain) {
    ASSERT_TRUE(db().exec("insert into kas (kode, nama, saldo) values (\"K1\",\"SATU\",0),(\"K2\",\"DUA\",0)"));
    const QString forward = "update kas set saldo=saldo+1 where kode=\"K1\";select sleep(0.4);"
                            "update kas set saldo=saldo+1 where kode=\"K2\"";
    const QString backward = "update kas set saldo=saldo+10 where kode=\"K2\";select sleep(0.4);"
                             "update kas set saldo=saldo+10 where kode=\"K1\"";
    QStringList replies[2];
    std::vector<std::thread> tills;
    for (int t = 0; t < 2; ++t)
        tills.emplace_back([&, t] {
            auto conn = tdb().connect();
            RecordingHost host;
            Executor executor(*conn, host);
            executor.handle_sql_select_in(request(t == 0 ? forward : backward, {}, reply::kode_langsung, "MASTER"));
            replies[t] = host.contents();
        });
    for (auto &th : tills) th.join();
    for (const QStringList &r : replies) {
        EXPECT_FALSE(r.join("|").contains("PERINTAH_SQL_INVALID")) << r.join("\n").toStdString();
        EXPECT_TRUE(r.contains("ALL_PROCCESS_OK")) << r.join("\n").toStdString();
    }
    EXPECT_EQ(db().scalar("select saldo from kas where kode=\"K1\"").value_or(""), "11.00");
    EXPECT_EQ(db().scalar("select saldo from kas where kode=\"K2\"").value_or(""), "11.00");
}
