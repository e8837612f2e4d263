// Scan to line on the sales form: a barcode among 100,000 items typed into the item
// input and Enter pressed, until the line and the recomputed totals are painted; against
// the same lookup (code first, then barcode, all item columns) straight through the
// C API, in one run. Counters: mean and 95th percentile of both, and their ratio.
// Needs the private test server (scripts/mariadb-start.sh test).
#include "app/u_utama.h"
#include "base/program_state.h"
#include "link/cmd_codes.h"
#include "pos/u_tambah_penjualan.h"
#include "sales_form_bench.h"
#include "support/test_database.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <mysql.h>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kItems = 100000;

TestDatabase &bench_db() {
    static const std::unique_ptr<TestDatabase> tdb = [] {
        auto t = std::make_unique<TestDatabase>();
        Db &db = t->db();
        for (int start = 0; start < kItems; start += 5000) {
            QStringList rows;
            for (int i = start; i < start + 5000; ++i)
                rows << QString("(\"B%1\",\"BARANG %1\",\"PCS\",1,%2,50,\"899%1\")")
                            .arg(i, 6, 10, QChar('0'))
                            .arg(1000 + i % 900);
            if (!db.exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,kode_barcode) values " +
                         rows.join(',')))
                throw std::runtime_error(db.error_text().toStdString());
        }
        return t;
    }();
    return *tdb;
}

void direct(MYSQL *m, const QString &sql, bool &found) {
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(m, q.constData(), (unsigned long)q.size()) != 0) throw std::runtime_error(mysql_error(m));
    MYSQL_RES *r = mysql_store_result(m);
    if (!r) throw std::runtime_error(mysql_error(m));
    found = mysql_num_rows(r) > 0;
    while (mysql_fetch_row(r)) {
    }
    mysql_free_result(r);
}

double p95(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.95))];
}

void BM_ScanToLine(benchmark::State &state) {
    TestDatabase &tdb = bench_db();
    SalesFormBench bench;
    if (!bench.open(tdb, state.range(0) != 0)) {
        state.SkipWithError("no window or database");
        return;
    }
    Tf_tambah_penjualan *f = bench.f;

    auto other = tdb.connect();
    MYSQL *m = other->handle();
    const QString head = "select " + item_columns_full() + " from barang where ";
    using clock = std::chrono::steady_clock;
    std::vector<double> form_ms, c_ms;
    int i = 0;
    for (auto _ : state) {
        const QString barcode = QString("899%1").arg((i * 7919) % kItems, 6, 10, QChar('0'));
        ++i;
        f->Edit1->setText(barcode);
        // The digits are painted as they come, before the scanner's Enter.
        QCoreApplication::processEvents();
        auto t0 = clock::now();
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        // Shown: the repaint the key caused is part of the measure.
        QCoreApplication::processEvents();
        auto t1 = clock::now();
        if (f->jual.baris[1].kode_barang.isEmpty() || f->total.subtotal.units() == 0) {
            state.SkipWithError("no line");
            break;
        }
        f->kosongkan_baris(1);
        f->pilih_sel(1, 0);
        QCoreApplication::processEvents();

        bool found = false;
        auto t2 = clock::now();
        direct(m, head + "kode='" + barcode + "' order by nama limit 0,50", found);
        if (!found) direct(m, head + "kode_barcode='" + barcode + "' order by nama limit 0,50", found);
        auto t3 = clock::now();
        if (!found) state.SkipWithError("not found directly");
        form_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        c_ms.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    auto mean = [](const std::vector<double> &v) {
        double s = 0;
        for (double x : v) s += x;
        return v.empty() ? 0 : s / double(v.size());
    };
    state.counters["form_ms"] = mean(form_ms);
    state.counters["form_p95_ms"] = p95(form_ms);
    state.counters["c_api_ms"] = mean(c_ms);
    state.counters["c_api_p95_ms"] = p95(c_ms);
    state.counters["ratio"] = mean(c_ms) > 0 ? mean(form_ms) / mean(c_ms) : 0;
    f->close();
    delete f;
}
// 0: the form over the connection page and its log list; 1: over a sales page.
BENCHMARK(BM_ScanToLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
