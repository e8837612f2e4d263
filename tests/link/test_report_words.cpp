// The report and chart words through the executor: result files, count values,
// the requester's last SQL text, the log line and refusals.
#include "base/memtable_file.h"
#include "data/schema_upgrade.h"
#include "link/cmd_reports.h"
#include "link/executor.h"
#include "support/recording_host.h"
#include "support/test_database.h"

#include <QFile>

namespace {

std::string s(const QString &t) { return t.toStdString(); }

// gtest builds a new fixture for each test, so the executor and the SQL it remembers start fresh,
// while the database rows are inserted once and shared by the suite. A test that changed them
// would alter the figures the others expect.
class ReportWords : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        // Upgraded, as every login leaves the shop database.
        ASSERT_TRUE(update_database(db()));
        // January holds the 300 sale and the 40 expense, February the 200 sale. J1 falls on the
        // last day of January, so a period ending 2026-01-31 finds it only if the end date counts.
        const QString sql[] = {
            "insert into kas (kode,nama,saldo) values (\"K1\",\"Kas toko\",1000)",
            "insert into penjualan (kode,tanggal,kode_kas,jumlah,jt,po) values "
            "(\"J1\",\"2026-01-31\",\"K1\",300,0,\"False\"),(\"J2\",\"2026-02-01\",\"K1\",200,0,\"False\")",
            "insert into itempenjualan (kode,kode_barang,nama_barang,qty,harga,hpp) values "
            "(\"J1\",\"A\",\"Apel\",3,100,60),(\"J2\",\"A\",\"Apel\",2,100,60)",
            "insert into pengeluaran (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah) values "
            "(\"E1\",\"2026-01-15\",\"LISTRIK\",\"PLN\",\"K1\",40)",
        };
        for (const QString &q : sql) ASSERT_TRUE(db().exec(q)) << s(db().error_text());
    }

    ReportWords() {
        install_command_handlers(registry);
        // A fixed today keeps the dashboard rows stable: six months counted back from March 2026,
        // that month included, start at October 2025.
        register_report_commands(registry, [] { return QDate(2026, 3, 15); });
    }
    void SetUp() override { host.clear(); }

    RecordingHost host;
    CommandRegistry registry;
    Executor executor{db(), host, registry};
};

TEST_F(ReportWords, EachWordLeavesItsRowsAndCount) {
    struct Kasus {
        QString statement;
        int baris;
        QString kolom_pertama, nilai_pertama;
    };
    // The cash report has three rows: the opening balance, J1 and E1. The period from 2026-01-30
    // to 2026-02-02 gives one row for each of its four days, though only two of them have sales.
    // The last statement shows that leading blanks and lower case are accepted.
    const Kasus kasus[] = {
        {"SELECT LAPORAN_LABA_RUGI_TOKO#2026-01-01#d#2026-01-31#s#master", 2, "kode", "E1"},
        {"SELECT LAPORAN_KAS_TOKO#2026-01-01#d#2026-01-31#s#K1", 3, "jenis", "AWAL"},
        {"SELECT GRAFIK_DASH_IN_OUT_COUNT#6", 6, "ket", "Okt<br/>2025"},
        {"SELECT GRAFIK_MASUK_PERIODE#2026-01-30#sampaidengan#2026-02-02", 4, "tanggal", "2026-01-30"},
        {"SELECT GRAFIK_KELUAR_PERIODE#2026-01-15#sampaidengan#2026-01-15", 1, "jumlah", "40"},
        {"SELECT GRAFIK_MASUK_KELUAR#2026#d#x#s#y", 12, "bulantahun", "1"},
        {"  select laporan_gaji_karyawan_p2p#2026#b#3", 2, "kode_karyawan", "KASIR"},
    };
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(s(k.statement));
        host.clear();
        executor.handle_sql_select_in(request(k.statement, "hasil"));
        // The whole list is compared, so the order of the replies and the absence of extra ones
        // count too. SQL_RESULT carries no rows here; they are in the file loaded below.
        EXPECT_EQ(host.contents(), QStringList({"LAPORAN_SQL#s#" + QString::number(k.baris), "SQL_RESULT#s#",
                                                "PROSES_TANPA_FILE_SELESAI"}));
        const auto file = load_memtable_file(host.result_folder() + "hasil");
        ASSERT_TRUE(file.has_value());
        ASSERT_EQ(file->rows.size(), size_t(k.baris));
        const int c = file->column(k.kolom_pertama);
        ASSERT_GE(c, 0);
        EXPECT_EQ(file->rows[0][c].value_or("NULL"), k.nilai_pertama);
    }
}

TEST_F(ReportWords, CashReportLogsAndBecomesTheLastSqlOfItsRequester) {
    const QString kata = "SELECT LAPORAN_KAS_TOKO#2026-01-01#d#2026-01-31#s#K1";
    executor.handle_sql_select_in(request(kata, "kas", reply::kode_langsung, "kasir7"));
    EXPECT_TRUE(host.logs.filter("isi_pesan  adalah : " + kata).size() == 1) << s(host.logs.join('\n'));
    // Balance 1000 less all movements (300 + 200 - 40) gives 540; with January
    // before the period nothing is added back: the opening row is 540.
    const QString sql = executor.sql_terakhir("kasir7");
    ASSERT_FALSE(sql.isEmpty());
    DbResult r;
    // The remembered text is used as a derived table, so it has to be one complete select without
    // a closing semicolon.
    ASSERT_TRUE(db().query("select sum(pendapatan),sum(pengeluaran) from (" + sql + ") as t", r));
    EXPECT_EQ(r.text(0, 0), "840.00");  // opening 540 + sale 300
    EXPECT_EQ(r.text(0, 1), "40.00");
    EXPECT_TRUE(executor.sql_terakhir("ksr1").isEmpty());  // other requesters keep theirs

    // The column sums word sums over the report, its opening row included.
    host.clear();
    // This must come from kasir7 again, because the last SQL is kept per requester. The sums come
    // back in the order the columns are named.
    executor.handle_sql_select_in(
        request("SELECT KOLOM_REQ_SQL_TERAKHIR#pendapatan,pengeluaran", "jumlah", reply::kode_langsung, "kasir7"));
    const auto jumlah = load_memtable_file(host.result_folder() + "jumlah");
    ASSERT_TRUE(jumlah.has_value()) << s(host.contents().join('\n'));
    ASSERT_EQ(jumlah->rows.size(), 1u);
    EXPECT_EQ(jumlah->rows[0][0].value_or(""), "840.00");
    EXPECT_EQ(jumlah->rows[0][1].value_or(""), "40.00");
}

// The four statements cover an end before its start, a count of zero, a month 13 and a year that
// is not a number.
TEST_F(ReportWords, RefusedArgumentsEndTheRequestWithoutAFile) {
    const QString buruk[] = {
        "SELECT GRAFIK_MASUK_PERIODE#2026-03-02#sampaidengan#2026-03-01",
        "SELECT GRAFIK_DASH_IN_OUT_COUNT#0",
        "SELECT LAPORAN_KAS_TOKO#2026-13-01#d#2026-01-31#s#K1",
        "SELECT GRAFIK_MASUK_KELUAR#tahun",
    };
    for (const QString &b : buruk) {
        SCOPED_TRACE(s(b));
        host.clear();
        executor.handle_sql_select_in(request(b, "gagal"));
        // This has to be fatal, since the next check reads the first reply.
        ASSERT_EQ(host.contents().size(), 1) << s(host.contents().join('\n'));
        EXPECT_TRUE(host.contents()[0].startsWith("PERINTAH_SQL_INVALID :"));
        EXPECT_FALSE(QFile::exists(host.result_folder() + "gagal"));
    }
}

}  // namespace
