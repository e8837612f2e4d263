// Many tills saving ten-line sales at once, each save reserving the next sale's code
// in the same request as the sales form sends it: 1, 8 and 32 tills through the
// executor, then the same statements with the next code's reservation straight
// through the C API (codes from a counter, so no candidate is ever refused), in one
// run. Counters: sales a second of both and their ratio, the reservation inserts a
// sale the executor made (the C API makes one), and codes issued twice.
// Needs the private test server (scripts/mariadb-start.sh test).
#include "bench_support.h"
#include "sale_bench.h"

#include "base/sql_quote.h"
#include "link/cmd_codes.h"
#include "link/executor.h"
#include "link/numbering.h"
#include "support/recording_host.h"

#include <QDate>
#include <QSet>
#include <atomic>
#include <benchmark/benchmark.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr int kLines = 10;

TestDatabase &bench_db() { return sale_bench::items_db(); }

// The statements of one ten-line cash sale as the sales form's save builds them (bare:
// as the C API runs them, each without its ";"); each till sells its own run of items.
QStringList sale_batch(const QString &code, int till, bool bare = false) {
    Penjualan p;
    sale_bench::fill_lines(p, kLines, till * kLines);
    QStringList s = batch_penjualan(header_tunai(code), p, hitung_total(p), {}).perintah;
    if (bare)
        for (QString &statement : s) statement = sale_bench::bare_statement(statement, p);
    return s;
}

int inserts(Db &db) {
    return db
        .scalar("select sum(variable_value) from information_schema.session_status "
                "where variable_name in ('COM_INSERT','COM_INSERT_SELECT')")
        .value_or("0")
        .toInt();
}

struct Run {
    double seconds = 0;
    int sales = 0, inserts = 0, failures = 0;
    QStringList codes;
};

// Runs work(till, connection, run of that till) on every till at once.
template <typename Work>
Run at_once(int tills, Work work) {
    std::vector<std::unique_ptr<Db>> conns;
    for (int t = 0; t < tills; ++t) conns.push_back(bench_db().connect());
    std::vector<Run> runs(static_cast<size_t>(tills));
    std::vector<std::thread> threads;
    const auto t0 = bench::Clock::now();
    for (int t = 0; t < tills; ++t) threads.emplace_back([&, t] { work(t, *conns[size_t(t)], runs[size_t(t)]); });
    for (auto &th : threads) th.join();
    Run all;
    all.seconds = std::chrono::duration<double>(bench::Clock::now() - t0).count();
    for (int t = 0; t < tills; ++t) {
        all.sales += runs[size_t(t)].sales;
        all.inserts += runs[size_t(t)].inserts;
        all.failures += runs[size_t(t)].failures;
        all.codes << runs[size_t(t)].codes;
    }
    return all;
}

void BM_TillsSaving(benchmark::State &state) {
    const int tills = int(state.range(0));
    const int each = std::max(8, 160 / tills);
    static std::atomic<int> counter{0};
    const QDate today = QDate::currentDate();
    // Summed over the iterations, whose two paths take turns.
    double our_seconds = 0, c_api_seconds = 0, our_sales = 0, c_api_sales = 0, extra_inserts = 0, counted = 0;
    double duplicates = 0, failures = 0;
    for (auto _ : state) {
        const Run ours = at_once(tills, [&](int till, Db &db, Run &run) {
            RecordingHost host;
            Executor executor(db, host);
            QString code = next_sales_invoice_code(db, "MASTER", today).code;
            while (run.sales < each) {
                const QString line = teks_request(sale_batch(code, till)) + code_words::kKodePenjualanBaru;
                host.clear();
                executor.handle_sql_select_in(request(line, {}, reply::kode_langsung, "MASTER"));
                QString next;
                for (const QString &c : host.contents())
                    if (c.startsWith(reply::custom_ok)) next = c.mid(reply::custom_ok.size());
                // A save that lost a lock race is sent again, as the cashier would.
                if (next.isEmpty()) {
                    if (++run.failures > 20) return;
                    continue;
                }
                run.codes << code;
                if (++run.sales == 1) run.inserts = -inserts(db);
                code = next;
            }
            run.inserts += inserts(db);
        });
        const Run direct = at_once(tills, [&](int till, Db &db, Run &run) {
            MYSQL *m = db.handle();
            QString code = compose_document_code("CAP", today, ++counter);
            while (run.sales < each) {
                const QString next = compose_document_code("CAP", today, ++counter);
                QStringList statements = sale_batch(code, till, true);
                statements << "insert into request_faktur_penjualan (kode,tanggal,operator,hid) values (" +
                                  sql_value(next) + "," + sql_value(today.toString("yyyy-MM-dd")) +
                                  ",\"MASTER\",\"P2P\")";
                try {
                    bench::direct(m, "START TRANSACTION");
                    for (const QString &s : statements) bench::direct(m, s);
                    bench::direct(m, "COMMIT");
                } catch (const std::exception &) {
                    bench::direct(m, "ROLLBACK");
                    if (++run.failures > 20) return;
                    continue;
                }
                if (++run.sales == 1) run.inserts = -inserts(db);
                code = next;
            }
            run.inserts += inserts(db);
        });
        if (ours.sales != tills * each || direct.sales != tills * each) {
            state.SkipWithError("a till gave up");
            return;
        }
        our_seconds += ours.seconds;
        c_api_seconds += direct.seconds;
        our_sales += ours.sales;
        c_api_sales += direct.sales;
        // Counted from each till's second sale on (its first request sets up what
        // an executor keeps); the C API makes the sale's own inserts and one
        // reservation.
        extra_inserts += ours.inserts - direct.inserts;
        counted += ours.sales - tills;
        duplicates += ours.codes.size() - QSet<QString>(ours.codes.cbegin(), ours.codes.cend()).size();
        failures += ours.failures;
    }
    const double executor_rate = our_sales / our_seconds, c_api_rate = c_api_sales / c_api_seconds;
    state.counters["sales_per_s"] = executor_rate;
    state.counters["c_api_sales_per_s"] = c_api_rate;
    state.counters["ratio"] = c_api_rate > 0 ? executor_rate / c_api_rate : 0;
    state.counters["reservation_inserts_per_sale"] = 1 + extra_inserts / counted;
    state.counters["duplicate_codes"] = duplicates;
    state.counters["failed_saves"] = failures;
}
BENCHMARK(BM_TillsSaving)->Arg(1)->Arg(8)->Arg(32)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
