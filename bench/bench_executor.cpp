// The executor's cost over the bare C API: the same batch (a 10-line sale's inserts
// and updates, then a 50-row list page with its count) once through
// handle_sql_select_in and once straight through mysql_real_query, in one run; the
// counters show both times and their ratios. Then the resident memory a request
// naming a lookup table takes, against reading the same table on the C API. Needs
// the private test server (scripts/mariadb-start.sh test).
#include "bench_support.h"

#include "base/memtable_file.h"
#include "base/sql_quote.h"
#include "link/executor.h"
#include "support/recording_host.h"
#include "support/test_database.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <mysql.h>
#include <stdexcept>

namespace {

constexpr int kLines = 10;
constexpr int kItems = 500;

TestDatabase &bench_db() {
    static const std::unique_ptr<TestDatabase> tdb = [] {
        auto t = std::make_unique<TestDatabase>();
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

using bench::direct;

void BM_ExecutorAgainstCApi(benchmark::State &state) {
    TestDatabase &tdb = bench_db();
    Db &db = tdb.db();
    RecordingHost host;
    CommandRegistry registry;
    Executor executor(db, host, registry);
    auto other = tdb.connect();
    MYSQL *m = other->handle();
    using clock = bench::Clock;
    bench::Samples executor_sale, executor_page, direct_sale, direct_page;
    static int sale_no = 0;  // codes stay unique across the library's repeated runs
    for (auto _ : state) {
        ++sale_no;
        const QStringList sale = sale_statements(QString("BE%1").arg(sale_no));
        const QString line = request(sale.join(';'), {}, reply::kode_langsung, "bench");
        const QString page = request(list_page, "barang", reply::kode_langsung, "bench", "50", "50");
        auto t0 = clock::now();
        executor.handle_sql_select_in(line);
        auto t1 = clock::now();
        executor.handle_sql_select_in(page);
        auto t2 = clock::now();
        executor_sale.add(t1 - t0);
        executor_page.add(t2 - t1);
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
        direct_sale.add(t1 - t0);
        direct_page.add(t2 - t1);
    }
    bench::report_ratio(state, "sale", executor_sale, direct_sale);
    bench::report_ratio(state, "page", executor_page, direct_page);
}
BENCHMARK(BM_ExecutorAgainstCApi)->Unit(benchmark::kMillisecond);

// A table of n items, each row about as wide as a shop's.
TestDatabase &items_database(int n) {
    static std::map<int, std::unique_ptr<TestDatabase>> made;
    std::unique_ptr<TestDatabase> &t = made[n];
    if (!t) {
        t = std::make_unique<TestDatabase>();
        QStringList rows;
        for (int i = 0; i < n; ++i) {
            rows << QString("(\"K%1\",\"BARANG NOMOR %1 UKURAN SEDANG\",\"899%1\",\"PCS\",%2,%3)")
                        .arg(i, 7, 10, QChar('0'))
                        .arg(1000 + i % 500)
                        .arg(i % 70);
            if (rows.size() == 2000 || i == n - 1) {
                if (!t->db().exec("insert into barang (kode,nama,kode_barcode,satuan,harga_toko,toko) values " +
                                  rows.join(',')))
                    throw std::runtime_error(t->db().error_text().toStdString());
                rows.clear();
            }
        }
    }
    return *t;
}

// A request naming the item table as a lookup (`name~table^order`): the resident
// memory it takes at its peak, against reading the same rows on the C API
// (mysql_store_result holds them once). Counters in MB and their ratio.
void BM_LookupTableMemory(benchmark::State &state) {
    const int n = int(state.range(0));
    TestDatabase &tdb = items_database(n);
    RecordingHost host;
    CommandRegistry registry;
    Executor executor(tdb.db(), host, registry);
    auto other = tdb.connect();
    const QString line = request("select kode from barang where kode=\"K0000001\"", "item~barang^kode",
                                 reply::kode_langsung, "bench");
    long ours_kb = 0, c_api_kb = 0;
    bench::Samples ours_ms, c_api_ms;
    for (auto _ : state) {
        host.clear();
        auto t0 = bench::Clock::now();
        ours_kb = std::max(ours_kb, bench::peak_growth_kb([&] { executor.handle_sql_select_in(line); }));
        auto t1 = bench::Clock::now();
        const auto file = load_memtable_file(host.result_folder() + "barang");
        unsigned long long rows = 0;
        auto t2 = bench::Clock::now();
        c_api_kb = std::max(c_api_kb, bench::peak_growth_kb([&] {
            rows = direct(other->handle(), "select * from barang order by kode");
        }));
        auto t3 = bench::Clock::now();
        // The schema's own sample items come on top of the generated ones.
        if (rows < (unsigned long long)n || !file || file->rows.size() != rows) state.SkipWithError("rows differ");
        ours_ms.add(t1 - t0);
        c_api_ms.add(t3 - t2);
    }
    state.counters["request_mb"] = double(ours_kb) / 1024;
    state.counters["c_api_mb"] = double(c_api_kb) / 1024;
    state.counters["memory_ratio"] = c_api_kb > 0 ? double(ours_kb) / double(c_api_kb) : 0;
    bench::report_ratio(state, "time", ours_ms, c_api_ms);
}
BENCHMARK(BM_LookupTableMemory)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
