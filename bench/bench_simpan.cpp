// Saving a sale of 10 and of 100 lines through the sales form's save (the batch
// built, sent as one request with the next code's reservation, the receipt sent to
// the printer, the form cleared and shown), against
// the same statements in one transaction straight through the C API, in one run.
// Likewise a payment of one and of nine invoices through the payment form's F8 save
// (each invoice checked as stored under its lock, the form cleared with a new code).
// Counters: mean and 95th percentile of both, and their ratio; form_cpu_ms: this
// thread's CPU time during the form's save (its own work, without waiting on the server).
// Needs the private test server (scripts/mariadb-start.sh test).
#include "app/click_panel.h"
#include "app/u_utama.h"
#include "app/vcombo.h"
#include "app/vdialog.h"
#include "backoffice/pelunasan.h"
#include "backoffice/u_tambah_hutang.h"
#include "base/program_state.h"
#include "data/schema_upgrade.h"
#include "pos/save/batch_penjualan.h"
#include "pos/u_tambah_penjualan.h"
#include "sale_bench.h"
#include "sales_form_bench.h"
#include "support/test_database.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <mysql.h>
#include <stdexcept>
#include <vector>

namespace {

TestDatabase &bench_db() { return sale_bench::items_db(); }

void direct(MYSQL *m, const QString &sql) {
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(m, q.constData(), (unsigned long)q.size()) != 0) throw std::runtime_error(mysql_error(m));
    if (MYSQL_RES *r = mysql_store_result(m)) mysql_free_result(r);
}

double p95(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.95))];
}

// CPU time of this thread: the form's own work without the server's, steadier than the
// wall clock on a shared machine.
double thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double mean(const std::vector<double> &v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / double(v.size());
}

// The form's lines as item entry leaves them.
void isi_baris(Tf_tambah_penjualan &f, int n) {
    sale_bench::fill_lines(f.jual, n);
    f.Jumlah();
}

void BM_SimpanPenjualan(benchmark::State &state) {
    const int n = int(state.range(0));
    TestDatabase &tdb = bench_db();
    SalesFormBench bench;
    if (!bench.open(tdb, state.range(1) != 0)) {
        state.SkipWithError("no window or database");
        return;
    }
    Tf_tambah_penjualan *f = bench.f;
    // The success message is answered as soon as it is shown.
    QTimer jawab;
    jawab.setInterval(0);
    QObject::connect(&jawab, &QTimer::timeout, [f] {
        if (!f->VDialog1->shown()) return;
        if (auto *ya = f->VDialog1->current_panel()->findChild<QPushButton *>("tombol_ya"); ya && ya->isVisible())
            ya->click();
    });
    jawab.start();

    auto other = tdb.connect();
    MYSQL *m = other->handle();
    using clock = std::chrono::steady_clock;
    std::vector<double> form_ms, form_cpu_ms, c_ms;
    int i = 0;
    for (auto _ : state) {
        isi_baris(*f, n);
        // The lines are on screen before the save key, as they were entered.
        QCoreApplication::processEvents();
        // Saved as F8 saves a sale the customer takes at once: with the stock moved and
        // the profit written, as the statements sent straight below are.
        f->simpan_dengan_f8 = true;
        const double cpu0 = thread_cpu_ms();
        auto t0 = clock::now();
        f->simpan();
        // Shown: the form cleared for the next sale is painted within the measure.
        QCoreApplication::processEvents();
        auto t1 = clock::now();
        form_cpu_ms.push_back(thread_cpu_ms() - cpu0);
        if (!f->simpan_berhasil) {
            state.SkipWithError("save failed");
            break;
        }

        // The same statements under another code, in one transaction.
        isi_baris(*f, n);
        const HeaderPenjualan h = header_tunai(QString("RAW-%1-%2-%3").arg(n).arg(state.range(1)).arg(i++));
        const QStringList batch = batch_penjualan(h, f->jual, f->total, {}).perintah;
        QStringList bare;
        for (const QString &s : batch) bare << sale_bench::bare_statement(s, f->jual);
        f->clear_form(false);
        auto t2 = clock::now();
        direct(m, "start transaction");
        for (const QString &s : bare) direct(m, s);
        direct(m, "commit");
        auto t3 = clock::now();
        form_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        c_ms.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    state.counters["form_ms"] = mean(form_ms);
    state.counters["form_p95_ms"] = p95(form_ms);
    state.counters["form_cpu_ms"] = mean(form_cpu_ms);
    state.counters["c_api_ms"] = mean(c_ms);
    state.counters["c_api_p95_ms"] = p95(c_ms);
    state.counters["ratio"] = mean(c_ms) > 0 ? mean(form_ms) / mean(c_ms) : 0;
    jawab.stop();
    f->close();
    delete f;
}
// Lines of the sale; then 0: the form over the connection page and its log list,
// 1: over a sales page, as the cashier opens it.
BENCHMARK(BM_SimpanPenjualan)
    ->ArgsProduct({{10, 100}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

// A payment of n open invoices of 62,000 of one customer, each paid in full.
void BM_SimpanPembayaran(benchmark::State &state) {
    const int n = int(state.range(0));
    TestDatabase &tdb = bench_db();
    auto other = tdb.connect();
    MYSQL *m = other->handle();
    direct(m, "insert ignore into pelanggan (kode,nama,saldo_piutang) values (\"BP1\",\"PELANGGAN\",0)");
    direct(m, "insert ignore into kas (kode,nama,saldo) values (\"BKP\",\"KAS\",0)");
    SalesFormBench bench;
    if (!bench.open(tdb)) {
        state.SkipWithError("no window or database");
        return;
    }
    auto *f = new Tf_tambah_hutang(&bench.w);
    f->show();
    if (!QTest::qWaitForWindowExposed(f)) {
        state.SkipWithError("no payment form");
        return;
    }
    // The success message is answered as soon as it is shown.
    QTimer jawab;
    jawab.setInterval(0);
    QObject::connect(&jawab, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) box->accept();
    });
    jawab.start();

    using clock = std::chrono::steady_clock;
    std::vector<double> form_ms, c_ms;
    static int run = 0;
    // Open invoices of the customer, as credit sales leave them.
    const auto buka_faktur = [&](const QString &prefix) {
        QStringList kode, rows;
        for (int i = 0; i < n; ++i) {
            kode << QString("%1-%2-%3").arg(prefix).arg(run).arg(i);
            rows << "(\"" + kode.last() + "\",\"2026-12-01\",\"BP1\",30,62000,62000,\"False\")";
        }
        ++run;
        direct(m, "insert into penjualan (kode,tanggal,pelanggan,jt,jumlah,piutang,lunas) values " + rows.join(','));
        direct(m, "update pelanggan set saldo_piutang=saldo_piutang+" + QString::number(62000 * n) +
                      " where kode=\"BP1\"");
        return kode;
    };
    for (auto _ : state) {
        // The grid as entry leaves it: the customer, the cash account and each invoice paid.
        const QStringList faktur = buka_faktur("BJF");
        f->esupplier->setText("BP1");
        f->lnama->setText("PELANGGAN");
        f->ekode_kas->setText("BKP");
        for (int i = 0; i < n; ++i) {
            const QStringList isi = {faktur[i], "2026-12-01", "62,000", "", "62,000"};
            for (int c = 0; c < 5; ++c) f->s1->setItem(i + 1, c, new QTableWidgetItem(isi[c]));
        }
        f->jumlah();
        QCoreApplication::processEvents();
        auto t0 = clock::now();
        const bool ok = f->simpan();
        QCoreApplication::processEvents();
        auto t1 = clock::now();
        if (!ok) {
            state.SkipWithError("save failed");
            break;
        }

        // The same statements under another code, in one transaction.
        Pembayaran p;
        p.kode = QString("RAWBYR-%1-%2").arg(n).arg(run);
        p.tanggal = "2026-12-16";
        p.mitra = "BP1";
        p.kode_kas = "BKP";
        p.total = Money::from_int(62000 * n);
        for (const QString &k : buka_faktur("BJC"))
            p.baris.push_back({k, "2026-12-01", Money::from_int(62000), Money(), Money::from_int(62000)});
        QStringList batch;
        for (const QString &s : batch_pembayaran(p))
            if (!s.startsWith("UPDATE CEK_")) batch << s;
        auto t2 = clock::now();
        direct(m, "start transaction");
        for (const QString &s : batch) direct(m, s);
        direct(m, "commit");
        auto t3 = clock::now();
        form_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        c_ms.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    state.counters["form_ms"] = mean(form_ms);
    state.counters["form_p95_ms"] = p95(form_ms);
    state.counters["c_api_ms"] = mean(c_ms);
    state.counters["c_api_p95_ms"] = p95(c_ms);
    state.counters["ratio"] = mean(c_ms) > 0 ? mean(form_ms) / mean(c_ms) : 0;
    jawab.stop();
    delete f;  // closing would ask whether to leave
}
// Invoices paid by one payment: one, and the nine the form holds.
BENCHMARK(BM_SimpanPembayaran)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
