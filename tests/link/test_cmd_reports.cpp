/*
 * Checks the profit, salary, cash and chart reports by writing documents straight into the tables,
 * sending a report statement and comparing the answer with figures worked out by hand. The
 * statements are words joined by '#', and a report answers with ok, an error text, the result rows
 * and, for the profit and cash reports, the SQL behind them. Each fixture fills its database once
 * per suite, and its tests share it. Tests that add documents of their own therefore use separate
 * codes and accounts, so that they don't alter each other's sums. One test builds a large database
 * of its own to inspect query plans.
 */
#include "link/cmd_reports.h"

#include "base/money.h"
#include "data/schema_upgrade.h"
#include "support/test_database.h"
#include "support/year_of_documents.h"

#include <QStringList>
#include <algorithm>
#include <tuple>

// Readable amounts in failure messages.
void PrintTo(const Money &m, std::ostream *os) { *os << m.to_sql().toStdString(); }

namespace {

// The function returns void because a fatal assertion needs that. A failing statement ends this
// call, so the rest of its list is not run, but the calling test goes on unless it checks for the
// failure.
void jalankan(Db &db, const QStringList &sql) {
    for (const QString &s : sql) ASSERT_TRUE(db.exec(s)) << s.toStdString() << ": " << db.error_text().toStdString();
}

// Amounts are compared as Money, so the checks don't depend on how many decimals the server
// prints. Because the function returns a value it can only use a non-fatal check; unreadable text
// is reported and then counts as a default Money.
Money uang(const QString &t) {
    const auto m = Money::parse(t);
    EXPECT_TRUE(m.has_value()) << "not a number: " << t.toStdString();
    return m.value_or(Money());
}
Money rp(int64_t whole) { return Money::from_int(whole); }

// Names are kept in result order, so comparing the list pins the order of the columns as well as
// their presence.
QStringList kolom(const DbResult &r) {
    QStringList out;
    for (const DbField &f : r.fields) out << f.name;
    return out;
}

std::string s(const QString &t) { return t.toStdString(); }

}  // namespace

// ---------------------------------------------------------------- profit report

class LaporanLabaRugi : public DbSuite {
protected:
    // The base set-up has to run first, since it provides the database that db() returns. The
    // figures of S1 fit together: lines of 2 x 1000 - 100 = 1900 and 5000 make the subtotal 6900,
    // and 10 percent off that is 690, leaving 6210. R1 lies on the last day of January and E0 and
    // S2 one day outside the month, which tests both ends of the period. E9 is inside it but has
    // amount 0, and must not show.
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        jalankan(db(), {
            // In the period: an expense, one sale of two lines with an invoice
            // discount, other income and a sales return.
            "insert into pengeluaran (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah,operator) values "
            "(\"E1\",\"2026-01-05\",\"LISTRIK\",\"Bayar listrik\",\"K1\",2500,\"budi\")",
            "insert into penjualan (kode,tanggal,kode_kas,subtotal,diskon,jumlah,operator) values "
            "(\"S1\",\"2026-01-10\",\"K1\",6900,\"10\",6210,\"ani\")",
            "insert into itempenjualan (kode,kode_barang,nama_barang,satuan,qty,harga,hpp,diskon_rupiah) values "
            "(\"S1\",\"A\",\"Apel\",\"PCS\",2,1000,600,100),(\"S1\",\"B\",\"Buku\",\"PCS\",1,5000,3000,0)",
            "insert into pemasukan (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah,operator) values "
            "(\"M1\",\"2026-01-10\",\"SEWA\",\"Sewa rak\",\"K1\",800,\"ani\")",
            "insert into return_penjualan (kode,tanggal,no_faktur,kode_barang,nama_barang,qty,harga,hpp,jumlah,"
            "kode_kas,operator) values (\"R1\",\"2026-01-31\",\"S1\",\"B\",\"Buku\",1,5000,3000,5000,\"K1\",\"ani\")",
            // Outside the period or filtered out.
            "insert into pengeluaran (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah) values "
            "(\"E0\",\"2025-12-31\",\"LISTRIK\",\"x\",\"K1\",999),(\"E9\",\"2026-01-15\",\"NOL\",\"x\",\"K1\",0)",
            "insert into penjualan (kode,tanggal,kode_kas,subtotal,diskon,jumlah) values "
            "(\"S2\",\"2026-02-01\",\"K1\",100,\"5\",95)",
            "insert into itempenjualan (kode,kode_barang,nama_barang,qty,harga,hpp) values "
            "(\"S2\",\"A\",\"Apel\",1,100,60)",
        });
    }
};

TEST_F(LaporanLabaRugi, RowsOfEverySourceInDateAndCodeOrder) {
    const ReportAnswer a = laporan_laba_rugi_toko(db(), "SELECT LAPORAN_LABA_RUGI_TOKO#2026-01-01#d#2026-01-31#s#master");
    ASSERT_TRUE(a.ok) << s(a.error);
    EXPECT_EQ(kolom(a.rows), QStringList({"tanggal", "kode", "kode_barang", "nama_barang", "quantity", "penjualan",
                                          "modal", "diskon", "labarugi", "operator", "keterangan"}));

    // The operator column is left out of the comparison; only its place among the columns is
    // checked above.
    struct Baris {
        QString tanggal, kode, kode_barang, nama_barang;
        Money quantity, penjualan, modal, diskon, labarugi;
        QString keterangan;
    };
    // Line A of S1 shows the sum: 2 x 1000 sales - 2 x 600 cost - 100 discount = 700. The invoice
    // discount of 690 gets a row of its own with item code "--". The list is in order of date,
    // code and item code, the order the sorted indices below produce, and "--" sorts before "A".
    const std::vector<Baris> harap = {
        // An expense counts against sales and has no cost of goods.
        {"2026-01-05", "E1", "LISTRIK", "Bayar listrik", rp(1), rp(-2500), rp(0), rp(0), rp(-2500), "PENGELUARAN (BIAYA)"},
        {"2026-01-10", "M1", "SEWA", "Sewa rak", rp(1), rp(800), rp(0), rp(0), rp(800), "PEMASUKAN"},
        {"2026-01-10", "S1", "--", "DISKON GLOBAL", rp(1), rp(0), rp(0), rp(690), rp(-690), "PENJUALAN"},
        {"2026-01-10", "S1", "A", "Apel", rp(2), rp(2000), rp(1200), rp(100), rp(700), "PENJUALAN"},
        {"2026-01-10", "S1", "B", "Buku", rp(1), rp(5000), rp(3000), rp(0), rp(2000), "PENJUALAN"},
        // A return takes back its sale and its cost.
        {"2026-01-31", "R1", "B", "Buku", rp(1), rp(-5000), rp(-3000), rp(0), rp(-2000), "RETURN PENJUALAN"},
    };
    // This must be fatal: the loops below use positions from one list to read the other.
    ASSERT_EQ(a.rows.rows.size(), harap.size());
    // Rows come by date and code; lines of one document have no order among themselves.
    std::vector<size_t> urut(a.rows.rows.size());
    for (size_t i = 0; i < urut.size(); ++i) urut[i] = i;
    // Only the indices are sorted, with the item code as a third key, so that each row meets its
    // expected partner. The answer itself stays as the report returned it, which lets the next
    // loop check the report's own order by date and code. Comparing text is enough for dates,
    // since year-month-day sorts by time.
    std::stable_sort(urut.begin(), urut.end(), [&](size_t x, size_t y) {
        return std::tuple(a.rows.text(x, "tanggal"), a.rows.text(x, "kode"), a.rows.text(x, "kode_barang")) <
               std::tuple(a.rows.text(y, "tanggal"), a.rows.text(y, "kode"), a.rows.text(y, "kode_barang"));
    });
    for (size_t i = 0; i + 1 < urut.size(); ++i)
        EXPECT_LE(std::tuple(a.rows.text(i, "tanggal"), a.rows.text(i, "kode")),
                  std::tuple(a.rows.text(i + 1, "tanggal"), a.rows.text(i + 1, "kode")));
    for (size_t i = 0; i < harap.size(); ++i) {
        const size_t r = urut[i];
        const Baris &h = harap[i];
        SCOPED_TRACE(s(h.kode + "/" + h.kode_barang));
        EXPECT_EQ(a.rows.text(r, "tanggal"), h.tanggal);
        EXPECT_EQ(a.rows.text(r, "kode"), h.kode);
        EXPECT_EQ(a.rows.text(r, "kode_barang"), h.kode_barang);
        EXPECT_EQ(a.rows.text(r, "nama_barang"), h.nama_barang);
        EXPECT_EQ(uang(a.rows.text(r, "quantity")), h.quantity);
        EXPECT_EQ(uang(a.rows.text(r, "penjualan")), h.penjualan);
        EXPECT_EQ(uang(a.rows.text(r, "modal")), h.modal);
        EXPECT_EQ(uang(a.rows.text(r, "diskon")), h.diskon);
        EXPECT_EQ(uang(a.rows.text(r, "labarugi")), h.labarugi);
        EXPECT_EQ(a.rows.text(r, "keterangan"), h.keterangan);
    }
}

// Over two years of a busy shop's documents, each table the report reads is read
// through an index: the period's rows by date, the lines by their sale; no part walks
// a whole table or its key, for a month or for a year.
TEST(LaporanLabaRugiBesar, EveryPartReadsThePeriodThroughAnIndex) {
    // A separate TestDatabase keeps this mass of documents away from the small fixture, whose
    // tests count exact rows.
    TestDatabase t;
    QString error;
    ASSERT_TRUE(update_database(t.db(), &error)) << s(error);
    for (int year : {2024, 2025}) buat_dokumen_setahun(t.db(), year, 20, 3);
    // The server picks its plan from stored table statistics. Refreshing them after the bulk
    // inserts makes the plan rest on the tables as they are now filled, not on estimates from
    // before.
    jalankan(t.db(), {"analyze table penjualan,itempenjualan,pengeluaran,pemasukan,return_penjualan"});
    for (const char *period : {"2025-06-01#d#2025-06-30", "2025-01-01#d#2025-12-31"}) {
        SCOPED_TRACE(period);
        const ReportAnswer a =
            laporan_laba_rugi_toko(t.db(), QString("SELECT LAPORAN_LABA_RUGI_TOKO#") + period + "#s#master");
        ASSERT_TRUE(a.ok) << s(a.error);
        // The plan is only worth reading for a query that finds data; a period without documents
        // would prove little.
        ASSERT_GT(a.rows.rows.size(), 100u);
        DbResult plan;
        // The report hands back the SQL text it used, so the plan examined here belongs to that
        // query and not to a copy kept in the test.
        ASSERT_TRUE(t.db().query("explain " + a.sql, plan)) << s(t.db().error_text());
        QStringList walked;
        for (size_t r = 0; r < plan.rows.size(); ++r) {
            const QString table = plan.text(r, "table"), type = plan.text(r, "type");
            // EXPLAIN gives temporary results names in angle brackets, such as <derived2> or
            // <union1,2>. They are normally read whole, so a scan of one says nothing about the
            // real tables.
            if (table.startsWith('<')) continue;  // the sources' rows gathered for their order
            // "ALL" is a scan of the whole table and "index" a walk through a whole index; "range"
            // and "ref" read only a part and pass. The offenders are gathered so that the failure
            // message names all of them with the key used.
            if (type == "ALL" || type == "index") walked << table + " " + type + " " + plan.text(r, "key");
        }
        EXPECT_TRUE(walked.isEmpty()) << s(walked.join("; "));
    }
}

TEST_F(LaporanLabaRugi, RefusesDatesNotWrittenYearMonthDay) {
    // In turn: day first, a day February doesn't have, month and day without leading zeros, no end
    // date, another statement in front, and a letter in place of a digit.
    const QString cases[] = {
        "SELECT LAPORAN_LABA_RUGI_TOKO#01-01-2026#d#2026-01-31#s#master",
        "SELECT LAPORAN_LABA_RUGI_TOKO#2026-01-01#d#2026-02-30#s#master",
        "SELECT LAPORAN_LABA_RUGI_TOKO#2026-1-1#d#2026-01-31#s#master",
        "SELECT LAPORAN_LABA_RUGI_TOKO#2026-01-01#s#master",
        "SELECT 1; SELECT LAPORAN_LABA_RUGI_TOKO#2026-01-01#d#2026-01-31#s#master",
        "SELECT LAPORAN_LABA_RUGI_TOKO#2026-01-0x#d#2026-01-31#s#master",
    };
    // A refusal must carry a message and leave the SQL text empty, so a caller that reuses the
    // text of the last report has nothing to run.
    for (const QString &c : cases) {
        const ReportAnswer a = laporan_laba_rugi_toko(db(), c);
        EXPECT_FALSE(a.ok) << s(c);
        EXPECT_FALSE(a.error.isEmpty()) << s(c);
        EXPECT_TRUE(a.sql.isEmpty()) << s(c);
    }
}

TEST_F(LaporanLabaRugi, SalaryReportListsEveryEmployeeWithZeroPay) {
    const ReportAnswer a = laporan_gaji_karyawan(db(), "SELECT LAPORAN_GAJI_KARYAWAN_P2P#2026#b#3");
    ASSERT_TRUE(a.ok) << s(a.error);
    EXPECT_EQ(kolom(a.rows), QStringList({"kode_karyawan", "nama_karyawan", "gaji", "total_posting"}));
    ASSERT_EQ(a.rows.rows.size(), 2u);  // the two program users of a new database
    // The salaries are compared as text, so a null, an empty field or "0.00" would fail. No salary
    // has been entered by this fixture; the employees must be listed all the same.
    EXPECT_EQ(a.rows.text(0, "kode_karyawan"), "KASIR");
    EXPECT_EQ(a.rows.text(1, "nama_karyawan"), "MASTER");
    EXPECT_EQ(a.rows.text(1, "gaji"), "0");
}

// ---------------------------------------------------------------- cash report

class LaporanKas : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        // Upgraded, as every login leaves the shop database.
        ASSERT_TRUE(update_database(db()));
        // The saldo figures are the balances as they stand now. The movements the tests insert
        // later don't touch them, so the report has to work backwards from saldo to find an
        // opening balance.
        jalankan(db(), {
            "insert into kas (kode,nama,saldo) values (\"K1\",\"Kas toko\",50000),(\"K2\",\"Bank\",0),"
            "(\"K3\",\"Laci\",1000000),(\"K4\",\"Kas retur\",1000)",
        });
    }
    // The account code goes in as given, without quoting or escaping, which lets a test below pass
    // a code that contains quotation marks.
    static QString kata(const QString &mulai, const QString &akhir, const QString &akun) {
        return "SELECT LAPORAN_KAS_TOKO#" + mulai + "#d#" + akhir + "#s#" + akun;
    }
};

// One movement of every source in the period for K1, each with the sign and the
// account the report must show; a twin of each in another account or filtered
// out must not show.
TEST_F(LaporanKas, OneRowPerMovementSourceWithSignAndAccount) {
    // The twins show what counts. JUALKREDIT and BELIKREDIT have a jt other than 0 and stay out;
    // JUALPO is an order not yet received, while JUAL2 is one that was received and counts. Saving
    // TAB3 has a jenis that is neither AMBIL nor SETORAN. GI2 is not cleared and GI3 has no
    // clearing date. Incoming and outgoing giro belong to the day they were cleared, so GI1 of
    // December shows in January.
    jalankan(db(), {
        "insert into penjualan (kode,tanggal,nama_pelanggan,alamat_pelanggan,kode_kas,jumlah,pembulatan,operator,jt,po,receive) values "
        "(\"JUAL1\",\"2026-01-02\",\"Ani\",\"Jl. Mawar\",\"K1\",1000,50,\"op\",0,\"False\",\"False\"),"
        "(\"JUAL2\",\"2026-01-02\",\"Ani\",\"x\",\"K1\",1,0,\"op\",0,\"True\",\"True\"),"
        "(\"JUALKREDIT\",\"2026-01-02\",\"Ani\",\"x\",\"K1\",7,0,\"op\",30,\"False\",\"False\"),"
        "(\"JUALPO\",\"2026-01-02\",\"Ani\",\"x\",\"K1\",7,0,\"op\",0,\"True\",\"False\"),"
        "(\"JUALK2\",\"2026-01-02\",\"Ani\",\"x\",\"K2\",7,0,\"op\",0,\"False\",\"False\")",
        "insert into pembelian (kode,tanggal,supplier,kode_kas,jumlah,operator,jt,po,receive) values "
        "(\"BELI1\",\"2026-01-03\",\"SUP\",\"K1\",400,\"op\",0,\"False\",\"True\"),"
        "(\"BELIKREDIT\",\"2026-01-03\",\"SUP\",\"K1\",9,\"op\",5,\"False\",\"True\")",
        "insert into tabungan (kode,tanggal,jumlah,jenis,keterangan,kode_kas) values "
        "(\"TAB1\",\"2026-01-04\",70,\"AMBIL\",\"ambil\",\"K1\"),(\"TAB2\",\"2026-01-04\",90,\"SETORAN\",\"setor\",\"K1\"),"
        "(\"TAB3\",\"2026-01-04\",11,\"DEBET\",\"lain\",\"K1\")",
        "insert into bayarleasing (kode,tanggal,namapelanggan,admleasing,panjar,kode_kas) values "
        "(\"LS1\",\"2026-01-05\",\"Budi\",25,75,\"K1\")",
        "insert into pengeluaran (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah,operator) values "
        "(\"KELUAR1\",\"2026-01-06\",\"LISTRIK\",\"PLN\",\"K1\",130,\"op\")",
        "insert into tukar_point (kode,tanggal,point_kredit,operator,kode_kas) values (\"TP1\",\"2026-01-07\",15,\"op\",\"K1\")",
        "insert into pemasukan (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah,operator) values "
        "(\"MASUK1\",\"2026-01-08\",\"SEWA\",\"rak\",\"K1\",210,\"op\")",
        "insert into giroin (id,tanggal,namapelanggan,alamatpelanggan,jumlah,cair,kode_kas,tanggalcair,operator) values "
        "(\"GI1\",\"2025-12-01\",\"Citra\",\"Jl. Melati\",300,\"True\",\"K1\",\"2026-01-09\",\"op\"),"
        "(\"GI2\",\"2025-12-01\",\"Citra\",\"x\",8,\"False\",\"K1\",\"2026-01-09\",\"op\"),"
        "(\"GI3\",\"2025-12-01\",\"Citra\",\"x\",8,\"True\",\"K1\",NULL,\"op\")",
        "insert into giroout (id,tanggal,namasupplier,alamatsupplier,jumlah,cair,kode_kas,tanggalcair,operator) values "
        "(\"GO1\",\"2025-12-01\",\"Dian\",\"Jl. Kenanga\",120,\"True\",\"K1\",\"2026-01-10\",\"op\")",
        "insert into hutang (kode,tanggal,supplier,jumlah,kode_kas,operator) values (\"HUT1\",\"2026-01-11\",\"SUP\",60,\"K1\",\"op\")",
        "insert into piutang (kode,tanggal,pelanggan,jumlah,kode_kas,operator) values (\"PIU1\",\"2026-01-12\",\"Ani\",55,\"K1\",\"op\")",
        // The return is paid from K1 although its sale went into K2.
        "insert into penjualan (kode,tanggal,nama_pelanggan,alamat_pelanggan,kode_kas,jumlah,jt,po) values "
        "(\"JUALR\",\"2025-11-01\",\"Eko\",\"Jl. Anggrek\",\"K2\",500,0,\"False\")",
        "insert into return_penjualan (kode,tanggal,no_faktur,jumlah,kode_kas,operator) values "
        "(\"RJ1\",\"2026-01-13\",\"JUALR\",35,\"K1\",\"op\")",
        "insert into return_pembelian (kode,tanggal,supplier,jumlah,kode_kas,operator) values "
        "(\"RB1\",\"2026-01-14\",\"SUP\",45,\"K1\",\"op\")",
        "insert into penerimaan_return (kode,tanggal,kode_return,jumlah,kode_kas,operator) values "
        "(\"PR1\",\"2026-01-15\",\"RB1\",20,\"K1\",\"op\")",
        "insert into mutasikas (kode,tanggal,debet,kredit,keterangan,rupiah,operator) values "
        "(\"MK1\",\"2026-01-16\",\"K2\",\"K1\",\"setor bank\",500,\"op\"),"
        "(\"MK2\",\"2026-01-17\",\"K1\",\"K2\",\"tarik bank\",250,\"op\")",
        // Movements of K1 outside the period.
        "insert into pemasukan (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah) values "
        "(\"MASUK0\",\"2025-12-20\",\"SEWA\",\"rak\",\"K1\",1000),(\"MASUK9\",\"2026-02-01\",\"SEWA\",\"rak\",\"K1\",3000)",
    });

    const ReportAnswer a = laporan_kas_toko(db(), kata("2026-01-01", "2026-01-31", "K1"), "XML", {});
    ASSERT_TRUE(a.ok) << s(a.error);

    struct Gerak {
        QString kode, jenis, kategori, nama, alamat;
        int64_t masuk, keluar;
    };
    // Some amounts are sums: JUAL1 is 1000 + 50 rounding and LS1 is 25 + 75. RJ1 takes name and
    // address from its sale JUALR but the account from the return itself, and PR1 gets its
    // supplier through return RB1. In a transfer the kredit account pays and the debet account
    // receives, so MK1 leaves K1 and MK2 enters it. Where a source has no address, alamat repeats
    // nama.
    const std::vector<Gerak> harap = {
        {"--", "AWAL", "", "", "", 0, 0},  // amount checked below
        {"JUAL1", "PENDAPATAN", "PENJUALAN", "Ani", "Jl. Mawar", 1050, 0},
        {"JUAL2", "PENDAPATAN", "PENJUALAN", "Ani", "x", 1, 0},
        {"BELI1", "PENGELUARAN", "PEMBELIAN", "SUP", "SUP", 0, 400},
        {"TAB1", "PENGELUARAN", "TABUNGAN PELANGGAN", "ambil", "ambil", 0, 70},
        {"TAB2", "PEMASUKAN", "TABUNGAN PELANGGAN", "setor", "setor", 90, 0},
        {"LS1", "PEMASUKAN", "ADM LEASING + PANJAR", "Budi", "Budi", 100, 0},
        {"KELUAR1", "PENGELUARAN", "LISTRIK", "PLN", "PLN", 0, 130},
        {"TP1", "TUKAR POINT", "POINT KREDIT", "TUKAR POINT", "TUKAR POINT", 0, 15},
        {"MASUK1", "PENDAPATAN", "SEWA", "rak", "rak", 210, 0},
        {"GI1", "GIRO IN No. GI1", "GIRO IN", "Citra", "Jl. Melati", 300, 0},
        {"GO1", "GIRO OUT No. GO1", "GIRO OUT", "Dian", "Jl. Kenanga", 0, 120},
        {"HUT1", "PENGELUARAN", "PEMBAYARAN HUTANG", "SUP", "SUP", 0, 60},
        {"PIU1", "PENDAPATAN", "PENERIMAAN PIUTANG", "Ani", "Ani", 55, 0},
        {"RJ1", "PENGELUARAN", "RETURN PENJUALAN", "Eko", "Jl. Anggrek", 0, 35},
        {"RB1", "PENDAPATAN", "RETURN PEMBELIAN", "SUP", "SUP", 45, 0},
        {"PR1", "PENGELUARAN", "PENERIMAAN RETURN", "SUP", "SUP", 0, 20},
        {"MK1", "PENGELUARAN", "MUTASI KAS (KREDIT)", "setor bank", "Mutasi dari K1 ke K2", 0, 500},
        {"MK2", "PENDAPATAN", "MUTASI KAS (DEBET)", "tarik bank", "Mutasi dari K2 ke K1", 250, 0},
    };
    // An equal count is what proves that none of the twins slipped in, and it keeps the positions
    // used below within both lists.
    ASSERT_EQ(a.rows.rows.size(), harap.size());
    // Sorted by date, then code: the table above is in that order.
    for (size_t i = 0; i < harap.size(); ++i) {
        const Gerak &h = harap[i];
        SCOPED_TRACE(s(h.kode));
        EXPECT_EQ(a.rows.text(i, "kode"), h.kode);
        EXPECT_EQ(a.rows.text(i, "jenis"), h.jenis);
        EXPECT_EQ(a.rows.text(i, "kategori"), h.kategori);
        EXPECT_EQ(a.rows.text(i, "nama"), h.nama);
        EXPECT_EQ(a.rows.text(i, "alamat"), h.alamat);
        EXPECT_EQ(a.rows.text(i, "kode_kas"), "K1");
        // The opening row is left out here because its expected amounts are only placeholders; its
        // true figure is worked out at the end of the test.
        if (i > 0) {
            EXPECT_EQ(uang(a.rows.text(i, "pendapatan")), rp(h.masuk));
            EXPECT_EQ(uang(a.rows.text(i, "pengeluaran")), rp(h.keluar));
        }
    }
    EXPECT_EQ(a.rows.text(0, "tanggal"), "2026-01-01");

    // The opening balance and the flow count the same movements with the same
    // signs: for a period reaching past the last movement, the running balance
    // ends at the account's balance.
    const ReportAnswer semua = laporan_kas_toko(db(), kata("2025-01-01", "2026-12-31", "K1"), "XML", {});
    ASSERT_TRUE(semua.ok) << s(semua.error);
    // The sum starts at row 0, so the opening balance is included. A source counted in the opening
    // but missing from the flow, or with the opposite sign, would move the result away from 50000.
    Money akhir;
    for (size_t i = 0; i < semua.rows.rows.size(); ++i)
        akhir += uang(semua.rows.text(i, "pendapatan")) - uang(semua.rows.text(i, "pengeluaran"));
    EXPECT_EQ(akhir, rp(50000));
    // And the opening row of January is that balance less January and later.
    Money sesudah = rp(3000);
    // Begins at 1 to pass over the placeholder opening row. January brings in 2101 and pays out
    // 1350, a net 751; with the 3000 of MASUK9 that makes 3751, so the opening row must show 50000
    // - 3751 = 46249. MASUK0 is from December and already part of that figure, so it is not taken
    // off.
    for (size_t i = 1; i < harap.size(); ++i) sesudah += rp(harap[i].masuk) - rp(harap[i].keluar);
    EXPECT_EQ(uang(a.rows.text(0, "pendapatan")), rp(50000) - sesudah);
}

TEST_F(LaporanKas, OpeningBalanceIsBalanceLessAllMovementsPlusThoseBeforeThePeriod) {
    // K3: balance 1,000,000; all movements net 400,000, of which 100,000 before the period.
    jalankan(db(), {
        "insert into pemasukan (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah) values "
        "(\"K3A\",\"2026-02-27\",\"X\",\"x\",\"K3\",150000),(\"K3B\",\"2026-03-05\",\"X\",\"x\",\"K3\",300000)",
        "insert into pengeluaran (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah) values "
        "(\"K3C\",\"2026-02-28\",\"X\",\"x\",\"K3\",50000)",
        // A return paid from K4 for a sale that went into K2, before the period.
        "insert into penjualan (kode,tanggal,kode_kas,jumlah,jt,po) values (\"JUALK4\",\"2026-02-01\",\"K2\",900,0,\"False\")",
        "insert into return_penjualan (kode,tanggal,no_faktur,jumlah,kode_kas) values (\"RK4\",\"2026-02-10\",\"JUALK4\",200,\"K4\")",
    });
    struct Kasus {
        QString akun;
        Money awal;
    };
    // K3 gives 1,000,000 - 400,000 + 100,000 = 700,000. For K4 the return of 200 is both among all
    // movements and before the period, so the two cancel: 1000 + 200 - 200. If only one of the two
    // sums charged it to K4, the result would be off by 200. An unknown account still gets an
    // opening row, with amount 0.
    for (const Kasus &k : {Kasus{"K3", rp(700000)}, Kasus{"K4", rp(1000)}, Kasus{"TIDAKADA", rp(0)}}) {
        const ReportAnswer a = laporan_kas_toko(db(), kata("2026-03-01", "2026-03-31", k.akun), "XML", {});
        ASSERT_TRUE(a.ok) << s(a.error);
        ASSERT_FALSE(a.rows.empty());
        EXPECT_EQ(a.rows.text(0, "jenis"), "AWAL") << s(k.akun);
        EXPECT_EQ(uang(a.rows.text(0, "pendapatan")), k.awal) << s(k.akun);
        EXPECT_EQ(uang(a.rows.text(0, "pengeluaran")), rp(0)) << s(k.akun);
    }
}

// A movement without a date belongs to no period: the opening balance of every
// period leaves it out of what came before, as the account's balance holds it.
TEST_F(LaporanKas, AnUndatedMovementIsNeverBeforeThePeriod) {
    // The net of all K9 movements is 100 + 300 - 50 = 350, with the undated K9A included.
    jalankan(db(), {
        "insert into kas (kode,nama,saldo) values (\"K9\",\"Tanpa tanggal\",5000)",
        "insert into pemasukan (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah) values "
        "(\"K9A\",NULL,\"X\",\"x\",\"K9\",100),(\"K9B\",\"2026-03-10\",\"X\",\"x\",\"K9\",300)",
        "insert into pengeluaran (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah) values "
        "(\"K9C\",\"2026-02-01\",\"X\",\"x\",\"K9\",50)",
    });
    // The opening is 5000 - 350 plus whatever came before the period: March adds the -50 of
    // February and gives 4600, January adds nothing and gives 4650, April adds 300 - 50 and gives
    // 4900. K9A is taken off in all three and never added back.
    struct Kasus {
        const char *mulai, *akhir;
        Money awal;
    } kasus[] = {{"2026-03-01", "2026-03-31", rp(4600)}, {"2026-01-01", "2026-01-31", rp(4650)},
                 {"2026-04-01", "2026-04-30", rp(4900)}};
    for (const Kasus &k : kasus) {
        const ReportAnswer a = laporan_kas_toko(db(), kata(k.mulai, k.akhir, "K9"), "XML", {});
        ASSERT_TRUE(a.ok) << s(a.error);
        EXPECT_EQ(uang(a.rows.text(0, "pendapatan")), k.awal) << k.mulai;
    }
}

TEST_F(LaporanKas, ColumnsFollowTheFormatAndSumsOverTheLastSqlIncludeTheOpeningRow) {
    // The net movement of K5 is 120 - 20 = 100, so a balance of 300 means an opening of 200. The
    // empty supplier of K5B is deliberate, for the check on rows without a name.
    jalankan(db(), {
        "insert into kas (kode,nama,saldo) values (\"K5\",\"Kas lima\",300)",
        "insert into pemasukan (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah) values "
        "(\"K5A\",\"2026-04-02\",\"SEWA\",\"Sewa rak\",\"K5\",120)",
        "insert into pembelian (kode,tanggal,supplier,kode_kas,jumlah,jt,po) values "
        "(\"K5B\",\"2026-04-03\",\"\",\"K5\",20,0,\"False\")",
    });
    struct Kasus {
        QString format;
        QStringList kolom;
        QString kategori_k5a;  // in the column that holds the category
    };
    // The same document K5A shows its category differently: XML gives the code SEWA, AJAXJSON puts
    // the description in the kategori column, and JSON joins category and document code in baris2.
    const Kasus kasus[] = {
        {"XML", {"tanggal", "kode", "jenis", "kategori", "nama", "alamat", "pendapatan", "pengeluaran", "kode_kas"}, "SEWA"},
        {"AJAXJSON", {"kode", "tanggal", "jenis", "kategori", "pendapatan", "pengeluaran"}, "Sewa rak"},
        {"JSON", {"kode", "baris1", "baris2", "baris3", "baris4", "baris5"}, "SEWA / K5A"},
    };
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(s(k.format));
        const ReportAnswer a = laporan_kas_toko(db(), kata("2026-04-01", "2026-04-30", "K5"), k.format, {});
        ASSERT_TRUE(a.ok) << s(a.error);
        EXPECT_EQ(kolom(a.rows), k.kolom);
        // Three rows: the opening, then K5A and K5B by date. The fixed positions below depend on
        // this.
        ASSERT_EQ(a.rows.rows.size(), 3u);
        EXPECT_EQ(a.rows.text(1, "kode"), "K5A");
        EXPECT_EQ(a.rows.text(1, k.format == "JSON" ? "baris2" : "kategori"), k.kategori_k5a);
        if (k.format == "AJAXJSON") {
            EXPECT_EQ(a.rows.text(2, "kategori"), "PEMBELIAN");  // no name: the category
        }
        if (k.format == "JSON") {
            EXPECT_EQ(a.rows.text(0, "baris1"), "AWAL");
            // In this format one column holds the amount whichever way the money went: K5A came in
            // and K5B went out, yet both are shown without a sign. The text has no decimals
            // either.
            EXPECT_EQ(a.rows.text(0, "baris4"), "200");
            EXPECT_EQ(a.rows.text(1, "baris4"), "120");
            EXPECT_EQ(a.rows.text(2, "baris4"), "20");
        }
        // The column sums word sums over the SQL text the report opened.
        if (k.format == "JSON") continue;
        // JSON was passed over because it lacks the two amount columns. For the others the
        // report's SQL must work as a subquery, so it has to be one complete statement with the
        // opening row inside it. The sums then agree with the account: 320 - 20 = 300, the balance
        // of K5.
        DbResult jumlah;
        ASSERT_TRUE(db().query("select sum(pendapatan),sum(pengeluaran) from (" + a.sql + ") as sql_terakhir", jumlah))
            << s(db().error_text());
        EXPECT_EQ(uang(jumlah.text(0, 0)), rp(320));  // opening 200 + 120
        EXPECT_EQ(uang(jumlah.text(0, 1)), rp(20));
    }
}

TEST_F(LaporanKas, LogsTheStatementAndRefusesBadArguments) {
    QStringList log;
    const QString st = kata("2026-01-01", "2026-01-31", "K1");
    // The log function is called with one line for the statement, and the line holds the statement
    // word for word. Elsewhere an empty function is passed, so logging is optional.
    ASSERT_TRUE(laporan_kas_toko(db(), st, "XML", [&](const QString &l) { log << l; }).ok);
    EXPECT_EQ(log, QStringList{"isi_pesan  adalah : " + st});

    // In turn: slashes in the start date, an end date written day first, no account part, and no
    // end date.
    const QString buruk[] = {
        kata("2026/01/01", "2026-01-31", "K1"),
        kata("2026-01-01", "31-01-2026", "K1"),
        "SELECT LAPORAN_KAS_TOKO#2026-01-01#d#2026-01-31",
        "SELECT LAPORAN_KAS_TOKO#2026-01-01",
    };
    for (const QString &b : buruk) {
        const ReportAnswer a = laporan_kas_toko(db(), b, "XML", {});
        EXPECT_FALSE(a.ok) << s(b);
        EXPECT_TRUE(a.sql.isEmpty()) << s(b);
    }
    // An account code is a value, never SQL.
    const ReportAnswer a = laporan_kas_toko(db(), kata("2026-01-01", "2026-01-31", "K1\" or \"1\"=\"1"), "XML", {});
    // Placed in the SQL unescaped, this code would turn the condition into one that is true for
    // any account and bring in the rows of others. Taken as a value it matches no account, which,
    // as with any unknown code, leaves one row.
    ASSERT_TRUE(a.ok) << s(a.error);
    EXPECT_EQ(a.rows.rows.size(), 1u);  // the opening row alone
}

// ---------------------------------------------------------------- charts

class Grafik : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        // The dates sit on the edges of the periods asked for below: J1 is the day before the six
        // months of the dashboard begin, J9 the day after March, and J4 and J5 share one day so
        // that a daily total has something to add. E4 and E5 carry the bracketed kinds that the
        // yearly chart leaves out and the others count.
        jalankan(db(), {
            "insert into penjualan (kode,tanggal,jumlah) values "
            "(\"J1\",\"2025-09-30\",999),(\"J2\",\"2025-10-01\",100),(\"J3\",\"2025-12-31\",200),"
            "(\"J4\",\"2026-01-01\",300),(\"J5\",\"2026-01-01\",50),(\"J6\",\"2026-02-28\",400),"
            "(\"J7\",\"2026-03-01\",1500000),(\"J8\",\"2026-03-15\",1000000),(\"J9\",\"2026-04-01\",777)",
            "insert into pemasukan (kode,tanggal,kd_biaya,jumlah) values "
            "(\"P1\",\"2025-10-31\",\"SEWA\",7),(\"P2\",\"2026-03-02\",\"SEWA\",5)",
            "insert into pengeluaran (kode,tanggal,kd_biaya,jumlah) values "
            "(\"E1\",\"2025-12-31\",\"LISTRIK\",30),(\"E2\",\"2026-01-02\",\"LISTRIK\",40),"
            "(\"E3\",\"2026-03-10\",\"LISTRIK\",500000),(\"E4\",\"2026-03-11\",\"[GAJI]\",2000000),"
            "(\"E5\",\"2026-03-12\",\"[PRIVATE]\",3000000),(\"E6\",\"2026-02-28\",\"SEWA\",250000)",
        });
    }
};

TEST_F(Grafik, DashboardMonthsUpToTodayAcrossAYearEnd) {
    // The current day is passed in, so the result doesn't depend on when the test runs. Six months
    // back from March 2026, with March itself counted, start in October 2025.
    const ReportAnswer a = grafik_dash_in_out_count(db(), "SELECT GRAFIK_DASH_IN_OUT_COUNT#6", QDate(2026, 3, 15));
    ASSERT_TRUE(a.ok) << s(a.error);
    EXPECT_EQ(kolom(a.rows), QStringList({"hari", "masuk", "keluar", "ket"}));
    struct Bulan {
        int hari;
        int64_t masuk, keluar;
        QString ket;
    };
    // Incoming money is sales plus other income: October is 100 + 7 and March 1500000 + 1000000 +
    // 5. Outgoing March is 500000 + 2000000 + 3000000, salaries and private spending included.
    // November has no documents and still gets a row of zeros. The number in hari counts the rows
    // from the oldest month, it is not a day.
    const std::vector<Bulan> harap = {
        {1, 107, 0, "Okt<br/>2025"},     {2, 0, 0, "Nov<br/>2025"},
        {3, 200, 30, "Des<br/>2025"},    {4, 350, 40, "Jan<br/>2026"},
        {5, 400, 250000, "Feb<br/>2026"}, {6, 2500005, 5500000, "Mar<br/>2026"},
    };
    ASSERT_EQ(a.rows.rows.size(), harap.size());
    for (size_t i = 0; i < harap.size(); ++i) {
        SCOPED_TRACE(s(harap[i].ket));
        EXPECT_EQ(a.rows.text(i, "hari"), QString::number(harap[i].hari));
        EXPECT_EQ(uang(a.rows.text(i, "masuk")), rp(harap[i].masuk));
        EXPECT_EQ(uang(a.rows.text(i, "keluar")), rp(harap[i].keluar));
        EXPECT_EQ(a.rows.text(i, "ket"), harap[i].ket);
    }
}

TEST_F(Grafik, DashboardMonthCountIsAWholeNumberWithinBounds) {
    struct Kasus {
        QString argumen;
        bool ok;
        size_t baris;
    };
    // Both limits, 1 and 120, are accepted and their neighbours 0 and 121 refused. Out-of-range
    // counts are not pulled to the nearest limit: they fail and return no rows.
    const Kasus kasus[] = {{"1", true, 1},   {"120", true, 120}, {"0", false, 0},  {"-3", false, 0},
                           {"121", false, 0}, {"2.5", false, 0},  {"abc", false, 0}, {"", false, 0}};
    for (const Kasus &k : kasus) {
        const ReportAnswer a =
            grafik_dash_in_out_count(db(), "SELECT GRAFIK_DASH_IN_OUT_COUNT#" + k.argumen, QDate(2026, 1, 31));
        EXPECT_EQ(a.ok, k.ok) << s(k.argumen) << " " << s(a.error);
        EXPECT_EQ(a.rows.rows.size(), k.baris) << s(k.argumen);
    }
    // Moving back from the 31st lands on the last day of shorter months.
    const ReportAnswer a = grafik_dash_in_out_count(db(), "SELECT GRAFIK_DASH_IN_OUT_COUNT#2", QDate(2026, 3, 31));
    // One month before 31 March has to be 28 February. Letting the missing days run over into
    // March would give the label of March twice and lose February.
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.rows.text(0, "ket"), "Feb<br/>2026");
}

TEST_F(Grafik, DailyRowsAcrossAMonthEndAndAYearEnd) {
    struct Kasus {
        QString statement;
        GrafikPeriode jenis;
        std::vector<std::tuple<QString, int64_t, QString>> harap;
    };
    // Days without documents get a row with 0, and both end dates belong to the period, so equal
    // dates give one row. The 0 on 2026-03-02 also shows that this chart counts sales alone: other
    // income P2 of 5 falls on that day. Dates may stand in single quotes, as in the second case.
    // Salary E4 does count as outgoing here.
    const Kasus kasus[] = {
        {"SELECT GRAFIK_MASUK_PERIODE#2026-02-27#sampaidengan#2026-03-02", GrafikPeriode::masuk,
         {{"2026-02-27", 0, "27/02/2026"},
          {"2026-02-28", 400, "28/02/2026"},
          {"2026-03-01", 1500000, "01/03/2026"},
          {"2026-03-02", 0, "02/03/2026"}}},
        {"SELECT GRAFIK_MASUK_PERIODE#'2025-12-31'#sampaidengan#'2026-01-01'", GrafikPeriode::masuk,
         {{"2025-12-31", 200, "31/12/2025"}, {"2026-01-01", 350, "01/01/2026"}}},
        {"SELECT GRAFIK_KELUAR_PERIODE#2025-12-31#sampaidengan#2026-01-02", GrafikPeriode::keluar,
         {{"2025-12-31", 30, "31/12/2025"}, {"2026-01-01", 0, "01/01/2026"}, {"2026-01-02", 40, "02/01/2026"}}},
        {"SELECT GRAFIK_KELUAR_PERIODE#2026-03-11#sampaidengan#2026-03-11", GrafikPeriode::keluar,
         {{"2026-03-11", 2000000, "11/03/2026"}}},
    };
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(s(k.statement));
        const ReportAnswer a = grafik_periode(db(), k.statement, k.jenis);
        ASSERT_TRUE(a.ok) << s(a.error);
        EXPECT_EQ(kolom(a.rows), QStringList({"tanggal", "jumlah", "ket"}));
        // Fatal, because the loop reads the answer at the positions of the expected list.
        ASSERT_EQ(a.rows.rows.size(), k.harap.size());
        for (size_t i = 0; i < k.harap.size(); ++i) {
            EXPECT_EQ(a.rows.text(i, "tanggal"), std::get<0>(k.harap[i]));
            EXPECT_EQ(uang(a.rows.text(i, "jumlah")), rp(std::get<1>(k.harap[i])));
            EXPECT_EQ(a.rows.text(i, "ket"), std::get<2>(k.harap[i]));
        }
    }
}

TEST_F(Grafik, DailyPeriodMustBeOrderedReadableAndBounded) {
    // In turn: end before start, one day too long, slashes in the date, the separating word
    // missing, and 29 February in a year that has none. The second runs over the 365 days of 2026
    // and two more.
    const QString buruk[] = {
        "SELECT GRAFIK_MASUK_PERIODE#2026-03-02#sampaidengan#2026-03-01",
        "SELECT GRAFIK_MASUK_PERIODE#2026-01-01#sampaidengan#2027-01-02",  // 367 days
        "SELECT GRAFIK_MASUK_PERIODE#03/01/2026#sampaidengan#2026-03-05",
        "SELECT GRAFIK_MASUK_PERIODE#2026-03-01#2026-03-05",
        "SELECT GRAFIK_MASUK_PERIODE#2026-02-29#sampaidengan#2026-03-05",
    };
    for (const QString &b : buruk) {
        const ReportAnswer a = grafik_periode(db(), b, GrafikPeriode::masuk);
        EXPECT_FALSE(a.ok) << s(b);
        EXPECT_TRUE(a.rows.empty()) << s(b);
    }
    // Counting both ends, the whole of 2024 is 366 days and just fits, while the 367 days above
    // are refused.
    const ReportAnswer tahun =
        grafik_periode(db(), "SELECT GRAFIK_MASUK_PERIODE#2024-01-01#sampaidengan#2024-12-31", GrafikPeriode::masuk);
    ASSERT_TRUE(tahun.ok) << s(tahun.error);
    EXPECT_EQ(tahun.rows.rows.size(), 366u);  // a leap year is the longest period
}

TEST_F(Grafik, YearlyTwelveMonthsInMillionsWithoutSalariesAndPrivate) {
    // The parts after the year are not dates here and the statement is still accepted.
    const ReportAnswer a = grafik_masuk_keluar(db(), "SELECT GRAFIK_MASUK_KELUAR#2026#d#x#s#y");
    ASSERT_TRUE(a.ok) << s(a.error);
    EXPECT_EQ(kolom(a.rows), QStringList({"keluar", "masuk", "bulantahun"}));
    ASSERT_EQ(a.rows.rows.size(), 12u);
    // Amounts are divided by 1,000,000: January's sales of 350 become 0.00035. March is exactly
    // 2.5, so the other income of 5 is not in it, unlike on the dashboard. Outgoing March is 0.5,
    // from E3 alone, since E4 and E5 are the salary and private kinds. Documents of 2025 must not
    // appear under their month number.
    const QString masuk[12] = {"0.00035", "0.0004", "2.5", "0.000777", "0", "0", "0", "0", "0", "0", "0", "0"};
    const QString keluar[12] = {"0.00004", "0.25", "0.5", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i + 1);
        // The column holds the bare month number from 1 to 12, without the year, and months
        // without documents are present too.
        EXPECT_EQ(a.rows.text(i, "bulantahun"), QString::number(i + 1));
        EXPECT_EQ(uang(a.rows.text(i, "masuk")), uang(masuk[i]));
        EXPECT_EQ(uang(a.rows.text(i, "keluar")), uang(keluar[i]));
    }
    // The year has to be four digits: two digits, a letter among them and an empty part are each
    // refused.
    for (const QString &b : {QString("SELECT GRAFIK_MASUK_KELUAR#26#d#"), QString("SELECT GRAFIK_MASUK_KELUAR#20x6"),
                             QString("SELECT GRAFIK_MASUK_KELUAR#")})
        EXPECT_FALSE(grafik_masuk_keluar(db(), b).ok) << s(b);
}
