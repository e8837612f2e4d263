// The branch-stock word: another server's item list fetched from the relay's file
// area with a time limit, read as UTF-8 JSON, and answered with this server's
// stock of each item, item codes put into statements only as values.
#include "base/memtable_file.h"
#include "base/program_state.h"
#include "link/cmd_branch_stock.h"
#include "link/executor.h"
#include "link/result_archive.h"
#include "print_qstring.h"
#include "relay/relay_server.h"
#include "support/recording_host.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class BranchHost : public RecordingHost {
public:
    QString relay_user() const override { return QStringLiteral("TOKOPUSAT"); }
};

class BranchStock : public DbSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(relay.start());
        // host_relay is shared by the whole program, so it is pointed at the test's own relay here
        // and cleared in TearDown.
        host_relay = "127.0.0.1:" + QString::number(relay.http_port());
        ASSERT_TRUE(db().exec("delete from barang"));
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,toko,gudang) values "
                              "(\"A1\",\"a\",3,4),(\"K\\\"1\",\"k\",1,0),(\"KÖPI\",\"kopi\",2,2.5)"));
    }
    // Runs even after a failed assertion, so a relay address or shortened time limit does not
    // reach the next test.
    void TearDown() override {
        host_relay.clear();
        batas_unduh_stok_cabang_ms = 60000;
    }
    // The other branch's list as it leaves it on the relay: barang.json in barang.zip.
    void publish(const QByteArray &json, const QString &folder = "CABANG1") {
        QTemporaryDir d;
        QFile f(d.path() + "/barang.json");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        f.close();
        const QString area = relay.file_area() + "/p2pserver/" + folder;
        QDir().mkpath(area);
        QString error;
        ASSERT_TRUE(build_result_package({"barang"}, d.path(), "AJAXJSON", area + "/barang.zip", &error))
            << error.toStdString();
    }
    QStringList run(const QString &statement) {
        host.clear();
        executor.handle_sql_select_in(request(statement, "stok", reply::kode_langsung, "MASTER"));
        return host.contents();
    }

    StandInRelay relay;
    BranchHost host;
    Executor executor{db(), host};
};

TEST_F(BranchStock, EachListedItemGetsThisServersStockInTheListsOrder) {
    // "draw"__DRAW is not JSON as it stands, so the word has to deal with it before it can parse
    // the list. One code holds a quote, which would end the value early if it were put into the
    // statement unescaped.
    publish(R"({"draw"__DRAW,"recordsTotal":4,"data":[["KÖPI","x"],["A1","y"],["K\"1","z"],["TIDAK_ADA","w"]]})");
    EXPECT_EQ(run("SELECT STOK_BARANG_PER_CABANG#CABANG1#s#7#k#"),
              (QStringList{"LAPORAN_SQL#s#4", "SQL_RESULT#s#", reply::tanpa_file_selesai}));
    const auto file = load_memtable_file(host.result_folder() + "stok");
    ASSERT_TRUE(file);
    QStringList got;
    for (const auto &row : file->rows)
        got << row[0].value_or("") + "=" + row[1].value_or("") + "@" + row[2].value_or("");
    // Stock is toko plus gudang, so KÖPI has 2 + 2.5 = 4.50 and A1 has 3 + 4 = 7.00. An item this
    // server does not know keeps its line with an empty stock, and the 7 from the statement comes
    // back in each row.
    EXPECT_EQ(got, (QStringList{"KÖPI=4.50@7", "A1=7.00@7", "K\"1=1.00@7", "TIDAK_ADA=@7"}));
    // The fetched list lands in a folder named after this server's relay user.
    EXPECT_TRUE(QFile::exists(host.working_folder() + "/TOKOPUSAT/barang.json"));
}

TEST_F(BranchStock, AListThatCannotBeHadEndsTheStatement) {
    struct Case {
        const char *what;
        QString statement;
        // Run just before the case's statement and not while the table is built, because publish
        // and the relay settings change state that the cases share.
        std::function<void()> prepare;
        QString error;
    };
    const Case cases[] = {
        {"no list on the relay", "SELECT STOK_BARANG_PER_CABANG#CABANG9#s#1#k#", [] {}, "Getting data[error]"},
        {"an error page", "SELECT STOK_BARANG_PER_CABANG#CABANG1#s#1#k#",
         [&] {
             publish(R"({"data":[["A1"]]})");
             // A good list is published first, so the only thing wrong is the server's answer.
             relay.set_next_download(500, "<html>error</html>");
         },
         "Getting data[error]"},
        {"a transfer that stalls past the limit", "SELECT STOK_BARANG_PER_CABANG#CABANG1#s#1#k#",
         [&] {
             publish(R"({"data":[["A1"]]})");
             relay.set_stall_downloads(true);
             // Half a second instead of the usual 60 keeps the test short.
             batas_unduh_stok_cabang_ms = 500;
         },
         "Getting data[error]"},
        {"an empty list", "SELECT STOK_BARANG_PER_CABANG#CABANG1#s#1#k#", [&] { publish(R"({"data":[]})"); },
         "Query was empty"},
        {"no JSON", "SELECT STOK_BARANG_PER_CABANG#CABANG1#s#1#k#", [&] { publish("<html>"); }, "JSON"},
        {"a folder that climbs out", "SELECT STOK_BARANG_PER_CABANG#..#s#1#k#", [] {}, "Nama folder tidak sah"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const QStringList replies = run(c.statement);
        // Both settings are put back after each case, or the cases after the stalled one would
        // stall too or get its short limit.
        relay.set_stall_downloads(false);
        batas_unduh_stok_cabang_ms = 60000;
        // One reply only: the error takes the place of the usual LAPORAN_SQL and SQL_RESULT lines,
        // and no result file is left.
        ASSERT_EQ(replies.size(), 1) << replies.join("|").toStdString();
        EXPECT_TRUE(replies[0].startsWith(reply::sql_error)) << replies[0].toStdString();
        EXPECT_TRUE(replies[0].contains(c.error)) << replies[0].toStdString();
        EXPECT_FALSE(QFile::exists(host.result_folder() + "stok"));
    }
}

}  // namespace
