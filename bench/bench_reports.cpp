// The profit report and the cash report of one month in databases of one and of five
// years of documents (40 and 150 sales a day), timed in turn in one run: June 2025
// with one year (2025) and with five years (2021-2025) before it, and June 2021 with
// nothing (2021 alone) and with four and a half years after it. A month should cost
// what its own rows cost, whatever the history around it: the *_5y_over_1y counters
// are the five-year database's time over the one-year database's, each the fastest
// of its runs (the machine is shared: the fastest is the least disturbed). The *_c_api_ms
// counters time each report's final statement straight through the C API (the cash
// report also works out its opening balance first).
// Needs the private test server (scripts/mariadb-start.sh test).
#include "bench_support.h"

#include "data/schema_upgrade.h"
#include "link/cmd_reports.h"
#include "support/test_database.h"
#include "support/year_of_documents.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace {

TestDatabase &years_of_documents(int first, int last, int per_day) {
    static std::map<std::tuple<int, int, int>, std::unique_ptr<TestDatabase>> made;
    std::unique_ptr<TestDatabase> &p = made[{first, last, per_day}];
    if (!p) {
        p = std::make_unique<TestDatabase>();
        QString error;
        if (!update_database(p->db(), &error)) throw std::runtime_error(error.toStdString());
        for (int year = first; year <= last; ++year) buat_dokumen_setahun(p->db(), year, per_day);
        for (const char *table : {"penjualan", "itempenjualan", "pengeluaran", "pemasukan", "mutasikas"})
            if (!p->db().exec(QString("analyze table ") + table))
                throw std::runtime_error(p->db().error_text().toStdString());
    }
    return *p;
}

enum class Report { profit, cash };

// One report of one month: its time and its final statement's on the C API.
void time_report(Db &db, Report report, const char *month, bench::Samples &ours, bench::Samples &c_api,
                 benchmark::State &state) {
    const QString from = QString(month) + "-01", to = QString(month) + "-30";
    const auto t0 = bench::Clock::now();
    const ReportAnswer a = report == Report::profit
                               ? laporan_laba_rugi_toko(db, "SELECT LAPORAN_LABA_RUGI_TOKO#" + from + "#d#" + to + "#s#master")
                               : laporan_kas_toko(db, "SELECT LAPORAN_KAS_TOKO#" + from + "#d#" + to + "#s#KP", "XML", {});
    const auto t1 = bench::Clock::now();
    if (!a.ok || a.rows.rows.size() < 30) {
        state.SkipWithError(("report failed: " + a.error).toStdString().c_str());
        return;
    }
    bench::direct(db.handle(), a.sql);
    const auto t2 = bench::Clock::now();
    ours.add(t1 - t0);
    c_api.add(t2 - t1);
}

void BM_ReportOfAMonth(benchmark::State &state) {
    const int per_day = int(state.range(0));
    Db &year_2025 = years_of_documents(2025, 2025, per_day).db();
    Db &year_2021 = years_of_documents(2021, 2021, per_day).db();
    Db &five_years = years_of_documents(2021, 2025, per_day).db();
    struct Case {
        const char *name;
        Report report;
        const char *month;
        Db *one_year;
    };
    const Case cases[] = {{"profit_jun2025", Report::profit, "2025-06", &year_2025},
                          {"profit_jun2021", Report::profit, "2021-06", &year_2021},
                          {"cash_jun2025", Report::cash, "2025-06", &year_2025},
                          {"cash_jun2021", Report::cash, "2021-06", &year_2021}};
    constexpr size_t kCases = std::size(cases);
    bench::Samples one[kCases], one_api[kCases], five[kCases], five_api[kCases];
    for (auto _ : state)
        for (size_t i = 0; i < kCases; ++i) {
            time_report(*cases[i].one_year, cases[i].report, cases[i].month, one[i], one_api[i], state);
            time_report(five_years, cases[i].report, cases[i].month, five[i], five_api[i], state);
        }
    for (size_t i = 0; i < kCases; ++i) {
        const std::string n = cases[i].name;
        state.counters[n + "_1y_ms"] = one[i].min();
        state.counters[n + "_5y_ms"] = five[i].min();
        state.counters[n + "_5y_over_1y"] = one[i].min() > 0 ? five[i].min() / one[i].min() : 0;
        state.counters[n + "_5y_c_api_ms"] = five_api[i].min();
    }
}
// Sales a day.
BENCHMARK(BM_ReportOfAMonth)->Arg(40)->Arg(150)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
