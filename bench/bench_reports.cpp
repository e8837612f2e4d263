// The cash report over a year of generated documents in two accounts.
#include "link/cmd_reports.h"
#include "support/test_database.h"
#include "support/year_of_documents.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kJualPerHari = 40;

TestDatabase &data_setahun() {
    static std::unique_ptr<TestDatabase> t = [] {
        auto p = std::make_unique<TestDatabase>();
        buat_dokumen_setahun(p->db(), 2025, kJualPerHari);
        return p;
    }();
    return *t;
}

void BM_LaporanKas(benchmark::State &state, const char *mulai, const char *akhir) {
    Db &db = data_setahun().db();
    const QString kata = QString("SELECT LAPORAN_KAS_TOKO#%1#d#%2#s#KP").arg(mulai, akhir);
    size_t baris = 0;
    for (auto _ : state) {
        const ReportAnswer a = laporan_kas_toko(db, kata, "XML", {});
        if (!a.ok) {
            state.SkipWithError(a.error.toStdString().c_str());
            break;
        }
        baris = a.rows.rows.size();
    }
    state.counters["rows"] = double(baris);
}
BENCHMARK_CAPTURE(BM_LaporanKas, one_month, "2025-06-01", "2025-06-30")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LaporanKas, whole_year, "2025-01-01", "2025-12-31")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
