// The statements of the list pages as the server receives them: operator filters
// and typed text stay values.
#include "windows/data_window_catalogue.h"

#include "link/cmd_jaga_dokumen.h"

#include <gtest/gtest.h>

// Compares the SQL text that the list pages produce for their base list, search box and period
// lists with whole expected statements, so even doubled spaces count and no database is needed.
// The expected texts take the row columns from kolom_isi_baris, so that piece is not pinned here,
// only what surrounds it. The helper lets gtest print a QString as readable text when a comparison
// fails; it stays in the global namespace because gtest looks for it in the scope of QString
// itself.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

TEST(DataWindowCatalogue, TransactionListsCarryTheOperatorFilterOfTheirForm) {
    struct Case {
        const char *page;
        bool all;
        QString sql;
    };
    // The filter starts with "where" on a bare table, with "and" after an existing condition, and
    // names v.operator when the joined query is wrapped as v. Passing true drops it, and cabang
    // carries none even with false.
    const Case cases[] = {
        {"f_transaksi_mutasi_kas", false,
         "select * from mutasikas  where ((operator=\"KSR\")or(operator=\"\")or(operator is null))  order by "
         "tanggal DESC,kode DESC"},
        {"f_transaksi_pengeluaran", false,
         "select * from (SELECT pengeluaran.*,nama FROM pengeluaran LEFT JOIN biaya ON "
         "(pengeluaran.kd_biaya=biaya.kode) ) as v  where ((v.operator=\"KSR\")or(v.operator=\"\")or(v.operator is "
         "null))  order by tanggal DESC,kode DESC"},
        {"f_transaksi_pembelian", false,
         "select *," + kolom_isi_baris("pembelian", "pembelian.kode", false) +
             " from pembelian where kode<>\"\"  and ((operator=\"KSR\")or(operator=\"\")or(operator is null))  "
             "order by tanggal DESC,kode DESC"},
        {"f_transaksi_pembelian", true,
         "select *," + kolom_isi_baris("pembelian", "pembelian.kode", false) +
             " from pembelian where kode<>\"\"  order by tanggal DESC,kode DESC"},
        {"f_data_cabang", false, "select * from cabang order by nama ASC"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(data_window_base_sql(*data_window_entry(c.page), "KSR", c.all), c.sql) << c.page;
    // A user name is a value, whatever it holds.
    EXPECT_TRUE(data_window_base_sql(*data_window_entry("f_transaksi_mutasi_kas"), "a\"b", false)
                    .contains("operator=\"a\\\"b\""));
    // A page can stand for several names, joined by a semicolon; a page outside the catalogue
    // gives a null entry.
    EXPECT_EQ(data_window_entry("f_data_kas")->names, "kas;kasreal");
    EXPECT_EQ(data_window_entry("f_transaksi_penjualan_canvas")->names, "penjualancanvas");
    EXPECT_EQ(data_window_entry("f_data_sales"), nullptr);
}

TEST(DataWindowCatalogue, SearchTextIsAValueWithItsWildcardsEscaped) {
    SearchInput in;
    in.page_id = "f_transaksi_penjualan_partai";
    in.text = "5%_\"x";
    in.user = "KSR";
    // Each typed wildcard gets two backslashes in the SQL text: the string literal reduces them to
    // one, and LIKE then reads an escaped % or _. The typed quote gets one backslash, and the
    // outer % signs remain wildcards.
    EXPECT_EQ(search_statement(in).statement,
              "select *," + kolom_isi_baris("penjualan", "penjualan.kode", false) +
                  " from penjualan where kode like  \"%5\\\\%\\\\_\\\"x%\" and jenis=\"PENJUALAN PARTAI\" and "
              "((operator=\"KSR\")or(operator=\"\")or(operator is null))  order by kode");
    // The canvas sales are searched in the sales table too, with their kind.
    in.page_id = "f_transaksi_penjualan_canvas";
    in.text = "K";
    // Stays set for the expense searches below, which therefore carry no operator filter.
    in.all_operators = true;
    EXPECT_EQ(search_statement(in).statement,
              "select *," + kolom_isi_baris("penjualan", "penjualan.kode", false) +
                  " from penjualan where kode like  \"%K%\" and jenis=\"PENJUALAN CANVAS\" order by kode");
    // Two searches on the expense page narrow one another.
    in.page_id = "f_transaksi_pengeluaran";
    // The part up to the semicolon is no table query, so it must be cut off before the rest can be
    // nested.
    in.current_statement = "SELECT OTORISASI_USER#KSR#k#f_pengeluaran;select * from pengeluaran";
    in.text = "a";
    const SearchStatement first = search_statement(in);
    EXPECT_EQ(first.trimmed_current, "select * from pengeluaran");
    EXPECT_EQ(first.statement, "select * from (select * from pengeluaran) as vvv where keterangan like \"%a%\" ");
    // Feeding the first result back nests it whole, trailing space included, so a row must pass
    // both conditions.
    in.current_statement = first.statement;
    EXPECT_EQ(search_statement(in).statement,
              "select * from (" + first.statement + ") as vvv where keterangan like \"%a%\" ");
}

TEST(DataWindowCatalogue, PeriodListsOfThePartaiPage) {
    const QDate today(2026, 12, 13), from(2026, 12, 1), to(2026, 12, 31);
    // Unlike the page lists above, the period lists have no branch for a null operator.
    const QString op = " and ((operator=\"KSR\")or(operator=\"\")) ";
    const QString po = "((po=\"False\") or ((po=\"True\") and (receive=\"True\")))";
    const QString dari = "select *," + kolom_isi_baris("penjualan", "penjualan.kode", false) + " from penjualan where ";
    EXPECT_EQ(period_statement("f_transaksi_penjualan_partai", PeriodList::HariIni, today, from, to, "KSR", false),
              dari + "jenis=\"PENJUALAN PARTAI\" " + op + " and tanggal=\"2026-12-13\" and " +
                  po + " order by tanggal DESC");
    EXPECT_EQ(period_statement("f_transaksi_penjualan_partai", PeriodList::ByPeriode, today, from, to, "KSR", false),
              dari + "tanggal>=\"2026-12-01\" and tanggal<=\"2026-12-31\" " + op +
                  " and jenis=\"PENJUALAN PARTAI\" and " + po + " order by tanggal DESC");
    // Semua uses none of the three dates and sets no order; true again drops the operator filter.
    EXPECT_EQ(period_statement("f_transaksi_penjualan_partai", PeriodList::Semua, today, from, to, "KSR", true),
              dari + po + " and jenis=\"PENJUALAN PARTAI\" ");
    EXPECT_EQ(period_statement("f_transaksi_piutang", PeriodList::Semua, today, from, to, "KSR", true), "");
}
