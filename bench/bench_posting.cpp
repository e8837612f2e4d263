// Deleting a 100-line sale and a 100-line purchase through the posting engine,
// against the very statements it sends run straight through the C API. Needs the
// private test server (scripts/mariadb-start.sh test).
// Documents are written with designated initialisers that leave defaults out.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "link/posting.h"
#include "link/posting_fixture.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <mysql.h>

namespace {

// Sets both the number of items stored and the number of lines in each document, so every line
// finds its item; the 100 in the benchmark names is plain text and does not follow it.
constexpr int kLines = 100;

Db &bench_db() {
    // Built on the first call and shared by all four benchmarks, so each written document has to
    // be deleted again before the next one is written under the same code.
    static const std::unique_ptr<TestDatabase> tdb = [] {
        auto t = std::make_unique<TestDatabase>();
        write_masters(t->db());
        QStringList items;
        // Codes run from I0 to I99, the same codes the document writers below build from their
        // line index.
        for (int i = 0; i < kLines; ++i)
            items << "(\"I" + QString::number(i) + "\",\"BARANG\",1000,0,1000,1)";
        sql(t->db(), "insert into barang (kode,jenis,toko,gudang,hpp,isi) values " + items.join(','));
        return t;
    }();
    return tdb->db();
}

void write_sale_doc(Db &db) {
    // The sale deletions below name this same code; credit equals total, so the whole amount is on
    // credit.
    SaleDoc s{.code = "BENCH-S", .jt = "30", .total = "150000", .credit = "150000"};
    for (int i = 0; i < kLines; ++i) s.lines.push_back({.item = "I" + QString::number(i), .qty = "1"});
    write_sale(db, s);
}

void write_purchase_doc(Db &db) {
    PurchaseDoc p{.code = "BENCH-B", .total = "100000"};
    for (int i = 0; i < kLines; ++i)
        p.lines.push_back({.item = "I" + QString::number(i), .qty = "2", .price = "900"});
    write_purchase(db, p);
}

// The statements one deletion sends, taken from a run of the engine.
QStringList statements_of(Db &db, const std::function<void(Db &)> &write,
                          const std::function<void(Db &)> &remove) {
    // Written before the observer is set, so only the deletion's statements are recorded.
    write(db);
    QStringList out;
    posting_statement_observer = [&](const QString &s) { out << s; };
    remove(db);
    // The observer holds a reference to the local list, so it must be cleared before that list
    // goes out of scope.
    posting_statement_observer = nullptr;
    return out;
}

void run_engine(benchmark::State &state, const std::function<void(Db &)> &write,
                const std::function<void(Db &)> &remove) {
    Db &db = bench_db();
    // This untimed trial run also removes the document it wrote, leaving the code free for the
    // loop.
    const qsizetype statements = statements_of(db, write, remove).size();
    for (auto _ : state) {
        state.PauseTiming();
        write(db);
        state.ResumeTiming();
        db.begin();
        remove(db);
        db.commit();
    }
    // begin and commit are round trips too
    state.counters["round_trips"] = double(statements + 2);
}

void run_c_api(benchmark::State &state, const std::function<void(Db &)> &write,
               const std::function<void(Db &)> &remove) {
    Db &db = bench_db();
    QList<QByteArray> texts;
    // Recorded and converted to UTF-8 before the loop, so neither is timed; the replay fits
    // because each write puts back the same document.
    for (const QString &s : statements_of(db, write, remove)) texts << s.toUtf8();
    texts.prepend("START TRANSACTION");
    texts << "COMMIT";
    MYSQL *m = db.handle();
    for (auto _ : state) {
        state.PauseTiming();
        write(db);
        state.ResumeTiming();
        for (const QByteArray &t : texts) {
            if (mysql_real_query(m, t.constData(), (unsigned long)t.size()) != 0) {
                state.SkipWithError(mysql_error(m));
                return;
            }
            // A pending result has to be fetched and freed before the connection takes another
            // query; statements without rows give null here.
            if (MYSQL_RES *r = mysql_store_result(m)) mysql_free_result(r);
        }
    }
    // The list already holds START TRANSACTION and COMMIT, so nothing is added, unlike in
    // run_engine: 10 recorded statements give 12 in both.
    state.counters["round_trips"] = double(texts.size());
}

void BM_DeleteSale100Lines_Engine(benchmark::State &state) {
    run_engine(state, write_sale_doc, [](Db &d) { delete_sale(d, "BENCH-S", false); });
}
void BM_DeleteSale100Lines_CApi(benchmark::State &state) {
    run_c_api(state, write_sale_doc, [](Db &d) { delete_sale(d, "BENCH-S", false); });
}
void BM_DeletePurchase100Lines_Engine(benchmark::State &state) {
    run_engine(state, write_purchase_doc, [](Db &d) { delete_purchase(d, "BENCH-B", "BENCH"); });
}
void BM_DeletePurchase100Lines_CApi(benchmark::State &state) {
    // Here the engine's deletion runs once, to record its statements; the timed loop only replays
    // them.
    run_c_api(state, write_purchase_doc, [](Db &d) { delete_purchase(d, "BENCH-B", "BENCH"); });
}

}  // namespace

BENCHMARK(BM_DeleteSale100Lines_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteSale100Lines_CApi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeletePurchase100Lines_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeletePurchase100Lines_CApi)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
