// The cash report over generated documents in two accounts: one month and the whole
// year of 2025, and the same month again in a database holding four years
// (2022-2025), timed in turn in one run. The month should cost what its own rows
// cost, whatever the history stored before it.
#include "bench_support.h"

#include "data/schema_upgrade.h"
#include "link/cmd_reports.h"
#include "support/test_database.h"
#include "support/year_of_documents.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kJualPerHari = 40;

std::unique_ptr<TestDatabase> years_of_documents(int first, int last) {
    auto p = std::make_unique<TestDatabase>();
    QString error;
    if (!update_database(p->db(), &error)) throw std::runtime_error(error.toStdString());
    for (int year = first; year <= last; ++year) buat_dokumen_setahun(p->db(), year, kJualPerHari);
    return p;
}

size_t run_report(Db &db, const char *mulai, const char *akhir, benchmark::State &state) {
    const QString kata = QString("SELECT LAPORAN_KAS_TOKO#%1#d#%2#s#KP").arg(mulai, akhir);
    const ReportAnswer a = laporan_kas_toko(db, kata, "XML", {});
    if (!a.ok) state.SkipWithError(a.error.toStdString().c_str());
    return a.rows.rows.size();
}

void BM_LaporanKas(benchmark::State &state) {
    static std::unique_ptr<TestDatabase> one_year = years_of_documents(2025, 2025);
    static std::unique_ptr<TestDatabase> four_years = years_of_documents(2022, 2025);
    bench::Samples month, year, month_4x, december, december_4x;
    for (auto _ : state) {
        auto time = [&](Db &db, const char *from, const char *to, bench::Samples &into) {
            const auto t0 = bench::Clock::now();
            benchmark::DoNotOptimize(run_report(db, from, to, state));
            into.add(bench::Clock::now() - t0);
        };
        time(one_year->db(), "2025-06-01", "2025-06-30", month);
        time(one_year->db(), "2025-01-01", "2025-12-31", year);
        time(four_years->db(), "2025-06-01", "2025-06-30", month_4x);
        time(one_year->db(), "2025-12-01", "2025-12-31", december);
        time(four_years->db(), "2025-12-01", "2025-12-31", december_4x);
    }
    state.counters["june_ms"] = month.mean();
    state.counters["year_ms"] = year.mean();
    state.counters["june_4x_ms"] = month_4x.mean();
    state.counters["june_over_year"] = month.mean() / year.mean();
    state.counters["june_4x_over_1x"] = month_4x.mean() / month.mean();
    state.counters["december_over_year"] = december.mean() / year.mean();
    state.counters["december_4x_over_1x"] = december_4x.mean() / december.mean();
}
BENCHMARK(BM_LaporanKas)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
