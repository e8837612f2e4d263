// The executor's cost over the bare C API: the same batch (a 10-line sale's inserts
// and updates, then a 50-row list page with its count) once through
// handle_sql_select_in and once straight through mysql_real_query, in one run; the
// counters show both times and their ratio. Needs the private test server
// (scripts/mariadb-start.sh test).
#include "base/sql_quote.h"
#include "link/executor.h"
#include "support/recording_host.h"
#include "support/test_database.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <mysql.h>
#include <stdexcept>

namespace {

constexpr int kLines = 10;
constexpr int kItems = 500;

TestDatabase &bench_db() {
    static TestDatabase *tdb = [] {
        auto *t = new TestDatabase();
        Db &db = t->db();
        QStringList items;
        for (int i = 0; i < kItems; ++i)
            items << QString("(\"BX%1\",\"Barang %1\",1000)").arg(i, 4, 10, QChar('0'));
        if (!db.exec("insert into barang (kode,nama,toko) values " + items.join(',')) ||
            !db.exec("insert into level (kode,nama) values (\"BENCH\",\"bench\")") ||
            !db.exec("insert into karyawan (kode,nama,level) values (\"bench\",\"bench\",\"BENCH\")"))
            throw std::runtime_error(db.error_text().toStdString());
        return t;
    }();
    return *tdb;
}

// The statements of one sale, in the order a cashier's save sends them.
QStringList sale_statements(const QString &code) {
    QStringList s;
    s << "insert into penjualan (kode,tanggal,jenis,jumlah) values (" + sql_value(code) +
             ",curdate()," + sql_value("PENJUALAN TOKO") + ",150000)";
    for (int i = 0; i < kLines; ++i) {
        const QString item = QString("BX%1").arg(i * 7, 4, 10, QChar('0'));
        s << "insert into itempenjualan (nourut,kode,kode_barang,qty,harga) values (" +
                 QString::number(i + 1) + "," + sql_value(code) + "," + sql_value(item) + ",1,15000)";
        s << "update barang set toko=toko-1 where kode=" + sql_value(item);
    }
    s << "update kas set saldo=saldo+150000 where kode=" + sql_value("KAS");
    return s;
}

const QString list_page = "select kode,nama,toko from barang order by kode";

void direct(MYSQL *m, const QString &sql) {
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(m, q.constData(), (unsigned long)q.size()) != 0)
        throw std::runtime_error(mysql_error(m));
    if (MYSQL_RES *r = mysql_store_result(m)) {
        while (mysql_fetch_row(r)) {
        }
        mysql_free_result(r);
    }
}

void BM_ExecutorAgainstCApi(benchmark::State &state) {
    TestDatabase &tdb = bench_db();
    Db &db = tdb.db();
    RecordingHost host;
    CommandRegistry registry;
    Executor executor(db, host, registry);
    auto other = tdb.connect();
    MYSQL *m = other->handle();
    using clock = std::chrono::steady_clock;
    clock::duration executor_sale{}, executor_page{}, direct_sale{}, direct_page{};
    static int sale_no = 0;  // codes stay unique across the library's repeated runs
    int n = 0;
    for (auto _ : state) {
        ++n;
        ++sale_no;
        const QStringList sale = sale_statements(QString("BE%1").arg(sale_no));
        const QString line = request(sale.join(';'), {}, reply::kode_langsung, "bench");
        const QString page = request(list_page, "barang", reply::kode_langsung, "bench", "50", "50");
        auto t0 = clock::now();
        executor.handle_sql_select_in(line);
        auto t1 = clock::now();
        executor.handle_sql_select_in(page);
        auto t2 = clock::now();
        executor_sale += t1 - t0;
        executor_page += t2 - t1;
        if (!host.contents().contains(reply::all_ok)) state.SkipWithError("sale refused");
        host.clear();

        const QStringList sale2 = sale_statements(QString("BD%1").arg(sale_no));
        t0 = clock::now();
        direct(m, "START TRANSACTION");
        for (const QString &s : sale2) direct(m, s);
        direct(m, "COMMIT");
        t1 = clock::now();
        direct(m, "START TRANSACTION");
        direct(m, "select count(*) from (" + list_page + ") as v");
        direct(m, list_page + " limit 50,50");
        direct(m, "COMMIT");
        t2 = clock::now();
        direct_sale += t1 - t0;
        direct_page += t2 - t1;
    }
    const auto ms = [n](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / n; };
    const double ex = ms(executor_sale + executor_page), c = ms(direct_sale + direct_page);
    state.counters["sale_executor_ms"] = ms(executor_sale);
    state.counters["sale_c_api_ms"] = ms(direct_sale);
    state.counters["page_executor_ms"] = ms(executor_page);
    state.counters["page_c_api_ms"] = ms(direct_page);
    state.counters["ratio"] = c > 0 ? ex / c : 0;
}
BENCHMARK(BM_ExecutorAgainstCApi)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
