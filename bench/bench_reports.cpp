// The cash report over a year of generated documents in two accounts.
#include "link/cmd_reports.h"
#include "support/test_database.h"

#include <QDate>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kJualPerHari = 40;

void isi(Db &db, const QString &tabel, const QString &kolom, const QStringList &nilai) {
    for (qsizetype i = 0; i < nilai.size(); i += 500) {
        const QString sql = "insert into " + tabel + " (" + kolom + ") values " + nilai.mid(i, 500).join(',');
        if (!db.exec(sql)) throw std::runtime_error(db.error_text().toStdString());
    }
}

// One year of 2025: sales, purchases, expenses, other income and transfers,
// alternating between the accounts KP and BANK.
void buat_setahun(Db &db) {
    QStringList jual, beli, biaya, masuk, mutasi;
    int n = 0;
    for (QDate d(2025, 1, 1); d.year() == 2025; d = d.addDays(1)) {
        const QString t = '"' + d.toString("yyyy-MM-dd") + '"';
        for (int i = 0; i < kJualPerHari; ++i, ++n) {
            const QString kas = n % 4 == 0 ? "\"BANK\"" : "\"KP\"";
            jual << QString("(\"J%1\",%2,%3,%4,0,\"False\",\"kasir\")").arg(n).arg(t, kas).arg(10000 + n % 977);
        }
        beli << QString("(\"B%1\",%2,\"KP\",%3,0,\"False\",\"SUP\")").arg(n).arg(t).arg(250000 + n % 313);
        biaya << QString("(\"E%1\",%2,\"LISTRIK\",\"PLN\",\"KP\",%3)").arg(n).arg(t).arg(15000);
        masuk << QString("(\"M%1\",%2,\"SEWA\",\"rak\",\"BANK\",%3)").arg(n).arg(t).arg(5000);
        mutasi << QString("(\"T%1\",%2,\"BANK\",\"KP\",\"setor\",%3)").arg(n).arg(t).arg(100000);
    }
    isi(db, "penjualan", "kode,tanggal,kode_kas,jumlah,jt,po,operator", jual);
    isi(db, "pembelian", "kode,tanggal,kode_kas,jumlah,jt,po,supplier", beli);
    isi(db, "pengeluaran", "kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah", biaya);
    isi(db, "pemasukan", "kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah", masuk);
    isi(db, "mutasikas", "kode,tanggal,debet,kredit,keterangan,rupiah", mutasi);
    if (!db.exec("insert into kas (kode,nama,saldo) values (\"BANK\",\"Bank\",0)"))
        throw std::runtime_error(db.error_text().toStdString());
}

TestDatabase &data_setahun() {
    static std::unique_ptr<TestDatabase> t = [] {
        auto p = std::make_unique<TestDatabase>();
        buat_setahun(p->db());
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
