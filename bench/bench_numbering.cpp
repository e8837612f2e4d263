// Codes issued per second by 1, 4 and 16 tills at once (also on a busy day past the
// 999th code), and one barcode lookup among 100,000 items through the command word
// against the same lookup straight through the C API.
#include "bench_support.h"

#include "base/sql_quote.h"
#include "link/cmd_codes.h"
#include "link/numbering.h"
#include "data/schema_upgrade.h"
#include "link/executor.h"
#include "support/recording_host.h"
#include "support/test_database.h"

#include <QDate>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <mysql.h>
#include <stdexcept>

namespace {

constexpr int kItems = 100000;

void must(Db &db, const QString &sql) {
    if (!db.exec(sql)) throw std::runtime_error(db.error_text().toStdString());
}

// Saves a document in one transaction as the saving screens do; a save that loses
// a lock race to another till is undone by the server and made again.
void save_document(Db &db, const QStringList &statements) {
    for (int attempt = 0;; ++attempt) {
        bool ok = db.begin();
        for (const QString &sql : statements) ok = ok && db.exec(sql);
        if (ok && db.commit()) return;
        const QString error = db.error_text();
        const bool lost_race = db.error_number() == 1213;
        db.rollback();
        if (!lost_race || attempt == 10) throw std::runtime_error(error.toStdString());
    }
}

TestDatabase &codes_database() {
    static std::unique_ptr<TestDatabase> t = [] {
        auto p = std::make_unique<TestDatabase>();
        QString error;
        if (!update_database(p->db(), &error)) throw std::runtime_error(error.toStdString());
        return p;
    }();
    return *t;
}

TestDatabase &items_database() {
    static std::unique_ptr<TestDatabase> t = [] {
        auto p = std::make_unique<TestDatabase>();
        must(p->db(), "delete from barang");
        QStringList rows;
        for (int i = 0; i < kItems; ++i) {
            rows << QString("(\"K%1\",\"BARANG %1\",\"899%2\",\"799%2\",\"PCS\",%3)")
                        .arg(i, 6, 10, QChar('0'))
                        .arg(i, 9, 10, QChar('0'))
                        .arg(1000 + i % 500);
            if (rows.size() == 1000 || i == kItems - 1) {
                must(p->db(), "insert into barang (kode,nama,kode_barcode,kode_barcode2,satuan,harga_toko) values " +
                                  rows.join(','));
                rows.clear();
            }
        }
        must(p->db(), "analyze table barang");
        return p;
    }();
    return *t;
}

// One till per thread: ask for a sales invoice code, then save the sale as the
// sales form does (outside the timing), so reservations do not pile up.
void BM_IssueSalesInvoiceCodes(benchmark::State &state) {
    std::unique_ptr<Db> db = codes_database().connect();
    const QDate today = QDate::currentDate();
    const QString day = sql_value(today.toString("yyyy-MM-dd"));
    for (auto _ : state) {
        const IssuedCode c = next_sales_invoice_code(*db, "BENCH", today);
        if (!c.ok()) {
            state.SkipWithError(c.error.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        const QString kode = sql_value(c.code);
        save_document(*db, {"insert into penjualan (kode,tanggal) values (" + kode + "," + day + ")",
                            "update faktur_terakhir set faktur=" + kode + ",tanggal=" + day,
                            "delete from request_faktur_penjualan where kode=" + kode});
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IssueSalesInvoiceCodes)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

// The same for expense codes, which continue from the greatest saved code.
void BM_IssueExpenseCodes(benchmark::State &state) {
    std::unique_ptr<Db> db = codes_database().connect();
    for (auto _ : state) {
        const IssuedCode c = next_document_code(*db, "pengeluaran", "kd_pengeluaran");
        if (!c.ok()) {
            state.SkipWithError(c.error.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        const QString kode = sql_value(c.code);
        save_document(*db, {"insert into pengeluaran (kode) values (" + kode + ")",
                            "delete from request where kode=" + kode});
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IssueExpenseCodes)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

// A busy day: 1,200 expense, income and transfer codes already saved today.
TestDatabase &busy_day_database() {
    static std::unique_ptr<TestDatabase> t = [] {
        auto p = std::make_unique<TestDatabase>();
        QString error;
        if (!update_database(p->db(), &error)) throw std::runtime_error(error.toStdString());
        for (const auto &[table, column] : {std::pair{"pengeluaran", "kd_pengeluaran"}, {"pemasukan", "kd_pemasukan"},
                                            {"mutasikas", "kd_mutasi_kas"}}) {
            const QString prefix = p->db().scalar(QString("select %1 from setup_perusahaan").arg(column)).value_or("");
            QStringList rows;
            for (int n = 1; n <= 1200; ++n)
                rows << "(" + sql_value(compose_document_code(prefix, QDate::currentDate(), n)) + ",curdate())";
            must(p->db(), QString("insert into %1 (kode,tanggal) values ").arg(table) + rows.join(','));
        }
        return p;
    }();
    return *t;
}

// Every till takes expense, income and transfer codes in turn and saves each at
// once; a code issued twice is counted (and its second save not made).
void BM_BusyDayCodes(benchmark::State &state) {
    static std::mutex lock;
    static std::set<QString> issued;
    static int duplicates = 0;
    std::unique_ptr<Db> db = busy_day_database().connect();
    static const std::pair<const char *, const char *> kinds[] = {
        {"pengeluaran", "kd_pengeluaran"}, {"pemasukan", "kd_pemasukan"}, {"mutasikas", "kd_mutasi_kas"}};
    int turn = state.thread_index();
    for (auto _ : state) {
        const auto &[table, column] = kinds[turn++ % 3];
        const IssuedCode c = next_document_code(*db, table, column);
        if (!c.ok()) {
            state.SkipWithError(c.error.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        bool fresh = false;
        {
            std::lock_guard<std::mutex> g(lock);
            fresh = issued.insert(QString(table) + c.code).second;
            if (!fresh) ++duplicates;
        }
        const QString kode = sql_value(c.code);
        if (fresh)
            save_document(*db, {QString("insert into %1 (kode,tanggal) values (").arg(table) + kode + ",curdate())",
                                "delete from request where kode=" + kode});
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    std::lock_guard<std::mutex> g(lock);
    state.counters["duplicates"] = duplicates;
}
BENCHMARK(BM_BusyDayCodes)->Threads(16)->UseRealTime();

// One scanned barcode (the item's first barcode, so the word's second try finds
// it) as the sales form asks for it: a request through the executor entry, with
// its transaction, result file and replies; then the word's function alone; then
// one bare query on the C API. Timed alternately in one run; the counters give
// each and the ratios to the C API.
void BM_BarcodeLookup(benchmark::State &state) {
    Db &db = items_database().db();
    const QString barcode = "899000054321";
    RecordingHost host;
    Executor executor(db, host);
    const QString line = request("SELECT VIEW_TABEL_BARANG#" + barcode, "barang", reply::kode_langsung, "MASTER",
                                 "0", "50");
    QString sql_result, laporan_sql;
    const QString direct = "select " + item_columns_full() + " from barang where kode_barcode=" +
                           sql_value(barcode) + " order by nama limit 0,50";
    using clock = bench::Clock;
    bench::Samples entry, word, api;
    for (auto _ : state) {
        const auto t0 = clock::now();
        host.clear();
        executor.handle_sql_select_in(line);
        if (host.contents().value(0) != "LAPORAN_SQL#s#1") {
            state.SkipWithError("lookup through the executor failed");
            break;
        }
        const auto t1 = clock::now();
        DbResult rows;
        CodeWordIo io{db, "MASTER", "SERVER", 0, 0, sql_result, laporan_sql, {}, {}, &rows, nullptr, {}};
        QString error;
        if (!run_item_lookup_word(io, "SELECT VIEW_TABEL_BARANG#" + barcode, &error) || rows.rows.size() != 1) {
            state.SkipWithError("lookup through the word failed");
            break;
        }
        const auto t2 = clock::now();
        const unsigned long long found = bench::direct(db.handle(), direct);
        const auto t3 = clock::now();
        if (found != 1) {
            state.SkipWithError("lookup through the C API failed");
            break;
        }
        entry.add(t1 - t0);
        word.add(t2 - t1);
        api.add(t3 - t2);
    }
    bench::report_ratio(state, "request", entry, api);
    bench::report_ratio(state, "word", word, api);
    state.counters["request_p95_ms"] = entry.p95();
}
BENCHMARK(BM_BarcodeLookup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
