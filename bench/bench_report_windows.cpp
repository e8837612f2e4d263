// The cash report and the profit report as the report windows get them, over a year
// of 40 sales a day: the command word through the executor, its result file loaded
// into the report's memory table and laid out by the report object (running balance,
// cells, totals), against the report's final statement straight through
// mysql_real_query, in one run. The counters show both times and their ratio. Needs
// the private test server (scripts/mariadb-start.sh test).
#include "data/schema_upgrade.h"
#include "data/table_report.h"
#include "data/u_dm.h"
#include "link/cmd_reports.h"
#include "link/executor.h"
#include "support/recording_host.h"
#include "support/test_database.h"
#include "support/year_of_documents.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <mysql.h>
#include <stdexcept>

namespace {

constexpr int kJualPerHari = 40;

TestDatabase &data_setahun() {
    static const std::unique_ptr<TestDatabase> t = [] {
        auto p = std::make_unique<TestDatabase>();
        // Upgraded, as every login leaves the shop database.
        QString error;
        if (!update_database(p->db(), &error)) throw std::runtime_error(error.toStdString());
        buat_dokumen_setahun(p->db(), 2025, kJualPerHari);
        return p;
    }();
    return *t;
}

size_t direct(MYSQL *m, const QString &sql) {
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(m, q.constData(), (unsigned long)q.size()) != 0) throw std::runtime_error(mysql_error(m));
    size_t rows = 0;
    if (MYSQL_RES *r = mysql_store_result(m)) {
        while (mysql_fetch_row(r)) ++rows;
        mysql_free_result(r);
    }
    return rows;
}

struct Laporan {
    const char *word;
    const char *result;   // result name of the page
    const char *table;    // memory table of the page
    const char *report;   // report object
};

// The printout's columns do not matter for the cost: every field, totals on none.
TableReport *lay_out(const Laporan &l) {
    if (QString(l.report) == "LapKas") {
        cash_running_balance = Money();
        return dm->prepare_cash_report();
    }
    TableReport *r = dm->report(l.report);
    r->table = dm->table(l.table);
    r->columns.clear();
    return r;
}

void BM_ReportWindowAgainstCApi(benchmark::State &state, Laporan l) {
    if (!dm) dm = new Tdm();
    TestDatabase &tdb = data_setahun();
    RecordingHost host;
    Executor executor(tdb.db(), host, CommandRegistry::instance());
    auto other = tdb.connect();
    MYSQL *m = other->handle();
    const QString word = l.word;
    // The final statement the word opens, to be sent as it is.
    const ReportAnswer answer = QString(l.report) == "LapKas" ? laporan_kas_toko(tdb.db(), word, "XML", {})
                                                              : laporan_laba_rugi_toko(tdb.db(), word);
    if (!answer.ok) {
        state.SkipWithError(answer.error.toStdString().c_str());
        return;
    }
    using clock = std::chrono::steady_clock;
    clock::duration window{}, c_api{};
    int n = 0;
    size_t rows = 0, cells = 0;
    for (auto _ : state) {
        ++n;
        auto t0 = clock::now();
        executor.handle_sql_select_in(request(word, l.result, reply::kode_langsung, "MASTER"));
        MemTable *t = dm->table(l.table);
        t->close();
        t->set_file_name(host.result_folder() + l.result);
        if (!t->open()) {
            state.SkipWithError(("result file not loaded: " + host.contents().join(" | ")).toStdString().c_str());
            break;
        }
        TableReport *r = lay_out(l);
        cells = size_t(r->cells().size());
        r->totals();
        auto t1 = clock::now();
        rows = direct(m, answer.sql);
        auto t2 = clock::now();
        window += t1 - t0;
        c_api += t2 - t1;
        host.clear();
    }
    const auto ms = [n](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / n; };
    state.counters["window_ms"] = ms(window);
    state.counters["c_api_ms"] = ms(c_api);
    state.counters["ratio"] = ms(c_api) > 0 ? ms(window) / ms(c_api) : 0;
    state.counters["rows"] = double(rows);
    state.counters["cells_rows"] = double(cells);
}

BENCHMARK_CAPTURE(BM_ReportWindowAgainstCApi, cash_month,
                  Laporan{"SELECT LAPORAN_KAS_TOKO#2025-06-01#d#2025-06-30#s#KP", "lap_kas", "tlap_kas", "LapKas"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportWindowAgainstCApi, cash_year,
                  Laporan{"SELECT LAPORAN_KAS_TOKO#2025-01-01#d#2025-12-31#s#KP", "lap_kas", "tlap_kas", "LapKas"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportWindowAgainstCApi, profit_month,
                  Laporan{"SELECT LAPORAN_LABA_RUGI_TOKO#2025-06-01#d#2025-06-30#s#master", "lap_laba_rugi",
                          "tlap_labarugi", "LapLabarugi"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportWindowAgainstCApi, profit_year,
                  Laporan{"SELECT LAPORAN_LABA_RUGI_TOKO#2025-01-01#d#2025-12-31#s#master", "lap_laba_rugi",
                          "tlap_labarugi", "LapLabarugi"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
