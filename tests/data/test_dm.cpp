// The data module against the real request engine, executor and database: rows
// posted and deleted through their memory tables, and the cash report.
#include "data/u_dm.h"

#include "base/sql_quote.h"
#include "data/page_registry.h"
#include "data/table_report.h"
#include "link/print_qstring.h"
#include "request_test_screen.h"
#include "support/offscreen.h"
#include "support/printed_report.h"
#include "support/test_database.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// Loads query results through files into the module's memory tables, edits them as a page would,
// and compares what ends up in the database, in the table's file and on the operator's screen.
// Posts and deletes run from the memory table through the request engine to the server, and the
// local row and file are checked against the outcome. The report tests fill a table, set up a
// report on it and read its cells, totals and laid-out pages. The cash report also depends on
// program-wide title, period and running balance, which must be set before it is prepared.
constexpr int kErr = 1;

class DataModule : public DbSuite {
protected:
    // The screen is created before the module and, in TearDown, destroyed after it, so it is there
    // for the module's whole life. Keep both orders.
    void SetUp() override {
        screen = std::make_unique<TestScreen>(&db());
        module = std::make_unique<Tdm>();
        // dm is declared outside the fixture and must be pointed at the new module for each test.
        dm = module.get();
    }
    void TearDown() override {
        module.reset();
        screen.reset();
    }
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
    // The ASSERT only leaves this helper; the test that called it goes on, with the failure
    // recorded.
    void exec(const QString &sql) { ASSERT_TRUE(db().exec(sql)) << db().error_text().toStdString(); }

    // Fills a memory table as a list page does: from a result file of a query.
    MemTable *load(const QString &name, const QString &sql) {
        DbResult r;
        EXPECT_TRUE(db().query(sql, r)) << db().error_text().toStdString();
        const QString file = home.file("In/01012026000000/" + name);
        EXPECT_TRUE(QDir().mkpath(home.file("In/01012026000000")));
        EXPECT_TRUE(save_memtable_file(file, memtable_from_result(r)));
        MemTable *t = dm->table(name);
        // The table is closed before its file name changes, so that open() reads the new file even
        // if the table was in use before.
        t->close();
        t->set_file_name(file);
        EXPECT_TRUE(t->open()) << t->last_error().toStdString();
        return t;
    }
    // Reads the file again from disk, so a test sees what was saved and not what the table holds
    // in memory.
    std::optional<MemTableData> saved(MemTable *t) { return load_memtable_file(t->file_name()); }

    TempHome home;
    std::unique_ptr<TestScreen> screen;
    std::unique_ptr<Tdm> module;
};

TEST_F(DataModule, StartsWithEveryTableClosedAndEmpty) {
    EXPECT_EQ(dm->memory_tables().size(), 47);
    for (MemTable *t : dm->memory_tables()) {
        EXPECT_FALSE(t->is_open()) << t->objectName().toStdString();
        EXPECT_EQ(t->field_count(), 0);
        EXPECT_EQ(t->file_name(), "");
    }
    // A page registered without a memory table must give null; the others must give the module's
    // table of that name.
    for (const PageEntry &p : page_registry())
        EXPECT_EQ(view_dataset(p.page_id), p.memtable.isEmpty() ? nullptr : dm->table(p.memtable)) << p.page_id.toStdString();
    // The lookup goes by page id. "tbarang" is the name of a memory table, so it finds nothing.
    EXPECT_EQ(view_dataset("tbarang"), nullptr);
    EXPECT_EQ(dm->source("dssupplier")->dataset(), dm->table("tsupplier"));
    EXPECT_EQ(dm->source("dslap_kas")->dataset(), dm->table("tlap_kas"));
    EXPECT_EQ(dm->source("DataSource1")->dataset(), dm->table("tlap_historigaji"));
    for (const char *r : {"LapPengeluaran", "LapLabarugi", "LapKas", "LapPenjualanBarang",
                          "LapPenjualanPelanggan", "LapPenjualanPeriode", "LapHistoriGaji"})
        EXPECT_NE(dm->report(r), nullptr) << r;
}

TEST_F(DataModule, NewCustomerIsPostedWithItsOpeningDocumentsAndSaved) {
    // The condition is never true, so the table gets its fields but no rows.
    MemTable *t = load("tpelanggan", "select * from pelanggan where 1=0");
    // Quotes and backslashes would change an SQL text if they were not escaped; the name must come
    // back from the server unchanged.
    const QString nama = "Toko \"Maju\" C:\\gudang\\ ;~";
    t->insert_row();
    t->set_field_value("kode", QString("DM-P1"));
    t->set_field_value("nama", nama);
    t->set_field_value("saldo_piutang", QString("1250"));
    t->set_field_value("saldo_tabungan", QString("0"));
    ASSERT_TRUE(t->post()) << (screen->shown.empty() ? "" : screen->shown.back().text.toStdString());
    EXPECT_EQ(t->state(), TableState::Browse);
    EXPECT_EQ(one("select nama from pelanggan where kode='DM-P1'"), nama);
    // The opening receivable of 1250 becomes a sales document whose code is "pap" followed by the
    // customer's code.
    EXPECT_EQ(one("select concat(piutang,'|',operator) from penjualan where kode='papDM-P1'"), "1250.00|MASTER");
    // The savings balance was 0, so no opening savings document is written.
    EXPECT_EQ(one("select count(*) from tabungan where kode='TAP-DM-P1'"), "0");
    const auto file = saved(t);
    ASSERT_TRUE(file.has_value());
    // After the post the file holds the same data as the table in memory.
    EXPECT_EQ(*file, t->table_data());
    // Row and opening document went as one request of two statements.
    EXPECT_EQ(screen->shown, (std::vector<Shown>{{"Transaksi sukses", 0}}));
}

TEST_F(DataModule, FailedPostKeepsTheRowInEditAndTheFileUntouched) {
    // An empty copy with the same structure is set aside, so that the real table can be dropped to
    // make the post fail and then be put back by a rename.
    exec("create table grouphrgsupplier_simpan like grouphrgsupplier");
    MemTable *t = load("tgroupsupplier", "select * from grouphrgsupplier");
    // The raw bytes are kept, so that even a rewrite with a different layout would be noticed.
    const QByteArray before = [&] { QFile f(t->file_name()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    exec("drop table grouphrgsupplier");
    t->insert_row();
    t->set_field_value("kode", QString("G1"));
    EXPECT_FALSE(t->post());
    // The table comes back before the other checks. The check above is an EXPECT, so this line
    // runs even when it fails.
    exec("rename table grouphrgsupplier_simpan to grouphrgsupplier");
    EXPECT_EQ(t->state(), TableState::Insert);
    EXPECT_EQ(t->field_text("kode"), "G1");
    ASSERT_FALSE(screen->shown.empty());
    EXPECT_EQ(screen->shown.back(), (Shown{"Input Data Gagal", kErr}));
    QFile f(t->file_name());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Tried again once the table is back, the same row goes through.
    EXPECT_TRUE(t->post());
    EXPECT_EQ(one("select count(*) from grouphrgsupplier where kode='G1'"), "1");
}

TEST_F(DataModule, NewItemGetsItsKindAndDefaultsInTheTableToo) {
    MemTable *t = load("tbarang", "select kode,nama,jenis,isi,kode_barcode,toko from barang where 1=0");
    t->insert_row();
    // The kind is filled in as soon as the row is inserted, before any field is set.
    EXPECT_EQ(t->field_text("jenis"), "BARANG");
    t->set_field_value("kode", QString("DM-B1"));
    // A content of 0 is replaced by 1, and the barcode of blanks below by the item's own code.
    t->set_field_value("isi", QString("0"));
    t->set_field_value("kode_barcode", QString("  "));
    ASSERT_TRUE(t->post());
    // The row holds what was stored, as the list read from the server shows it.
    EXPECT_EQ(t->field_text("isi"), "1.00");
    EXPECT_EQ(t->field_text("kode_barcode"), "DM-B1");
    EXPECT_EQ(one("select concat_ws('|',jenis,isi,kode_barcode) from barang where kode='DM-B1'"), "BARANG|1.00|DM-B1");
}

TEST_F(DataModule, EditOfACashAccountLeavesTheServersBalance) {
    exec("insert into kas (kode,nama,saldo) values ('DM-K1','Kas',100)");
    MemTable *t = load("tkas", "select * from kas where kode='DM-K1'");
    // The memory table still holds 100 while the server now has 150. Posting the whole row would
    // undo the sale, so the 150.00 below shows that the balance was left out of the update.
    exec("update kas set saldo=saldo+50 where kode='DM-K1'");  // a sale meanwhile
    t->set_field_value("nama", QString("Kas Besar"));
    ASSERT_TRUE(t->post());
    EXPECT_EQ(one("select concat(nama,'|',saldo) from kas where kode='DM-K1'"), "Kas Besar|150.00");
}

TEST_F(DataModule, DeletesGoThroughTheServerOrAreRefused) {
    exec("insert into kas (kode,nama) values ('DX-K2','Hapus'),('DX-K3','Tetap')");
    MemTable *t = load("tkas", "select * from kas where kode like 'DX-K_' order by kode");
    ASSERT_EQ(t->row_count(), 2);
    // The rows are ordered by kode, so row 0 is DX-K2.
    t->set_current_row(0);
    ASSERT_TRUE(t->delete_row());
    EXPECT_EQ(one("select group_concat(kode) from kas where kode like 'DX-K_'"), "DX-K3");
    // A delete also saves the file, which now holds only the remaining row.
    EXPECT_EQ(saved(t)->rows.size(), 1u);

    // This table has no delete on the server, so the delete is refused with a message and the row
    // stays.
    MemTable *k = load("tkategori", "select 'A' as kode");
    EXPECT_FALSE(k->delete_row());
    EXPECT_EQ(k->row_count(), 1);
    EXPECT_EQ(screen->shown.back(), (Shown{"Fungsi delete tabel ini belum tersedia", kErr}));
    // A lookup table posts locally only.
    k->set_field_value("kode", QString("B"));
    EXPECT_TRUE(k->post());
    EXPECT_EQ(saved(k)->rows[0][0], QString("B"));

    // A command-word delete the server refuses keeps the row.
    MemTable *s = load("tpenjualantoko", "select 'TIDAK-ADA' as kode");
    // The count is taken first, because messages from the steps above are still in the list.
    const int shown = int(screen->shown.size());
    screen->eUser = "ORANG_ASING";
    EXPECT_FALSE(s->delete_row());
    EXPECT_EQ(s->row_count(), 1);
    // Only the fact that something was shown is checked, not its wording.
    EXPECT_GT(int(screen->shown.size()), shown);
}

TEST_F(DataModule, CashReportRunsItsBalancePerRowAndPrints) {
    // Income less expense is added row by row: 100.5, then 100.5 - 30.25 = 70.25, then 70.25 + 10
    // = 80.25.
    MemTable *kas = load("tlap_kas",
                         "select '2026-01-01' as tanggal,'A' as kode,'MASUK' as jenis,'' as kategori,"
                         "cast(100.5 as decimal(15,2)) as pendapatan,cast(0 as decimal(15,2)) as pengeluaran union all "
                         "select '2026-01-02','B','KELUAR','',0,30.25 union all "
                         "select '2026-01-03','C','MASUK','',10,0");
    cash_report_title = "KAS-01";
    cash_report_period_start = "01/01/2026";
    cash_report_period_end = "31/01/2026";
    // The balance outlives a report, so it has to be set to zero before each fresh print.
    cash_running_balance = Money();
    TableReport *r = dm->prepare_cash_report();
    EXPECT_EQ(r->title, "Laporan kas KAS-01");
    EXPECT_EQ(r->period, "Periode 01/01/2026 s/d 31/01/2026");
    QStringList balance;
    // The running balance is the last column of each row.
    for (const QStringList &row : r->cells()) balance << row.last();
    EXPECT_EQ(balance, QStringList({"100.5", "70.25", "80.25"}));
    // Columns 4 and 5 are income and expense: 100.5 + 10 = 110.5 and 30.25.
    EXPECT_EQ(r->totals().mid(4, 2), QStringList({"110.5", "30.25"}));

    QVariant v;
    // Names are matched without regard to case.
    for (const char *name : {"judul", "Judul", "JUDUL"}) {
        dm->frReportLaporanKasGetValue(name, v);
        EXPECT_EQ(v.toString(), "Laporan kas KAS-01");
    }
    // Asking for the total only reads the balance; unlike saldo_kas below, it adds nothing.
    dm->frReportLaporanKasGetValue("total_saldo", v);
    EXPECT_EQ(v.toString(), "80.25");
    // A name the report does not know must leave the caller's value as it was.
    v = "tetap";
    dm->frReportLaporanKasGetValue("lain", v);
    EXPECT_EQ(v.toString(), "tetap");
    // Printed again without a reset, the balance goes on from the first print.
    kas->set_current_row(0);
    // Each request for saldo_kas adds the current row to the balance: 80.25 + 100.5 = 180.75.
    // Asking twice for one row would count it twice.
    dm->frReportLaporanKasGetValue("saldo_kas", v);
    EXPECT_EQ(v.toString(), "180.75");
}

// Pages of a PDF file.
using printed_report::pdf_pages;

TEST_F(DataModule, ReportPrintsEveryPageWithTotals) {
    MemTable *t = dm->table("tlap_pengeluaran");
    t->add_field("kode", MemFieldType::Text);
    t->add_field("jumlah", MemFieldType::Decimal, 15, 2);
    t->open();
    struct Case { int rows; bool more_than_one_page; const char *total; };
    // Three rows of 1000.25 make 3,000.75 on one page. 400 rows make 400,100, shown without
    // decimals, and need several pages.
    for (const Case &c : {Case{3, false, "3,000.75"}, Case{400, true, "400,100"}}) {
        // Both cases share one table and one report, so the rows of the first must go.
        t->clear_rows();
        for (int i = 0; i < c.rows; ++i) t->append_row({QString("E%1").arg(i), QString("1000.25")});
        TableReport *r = dm->report("LapPengeluaran");
        r->table = t;
        r->title = "Laporan Pengeluaran";
        r->columns = {{"kode", "KODE", false, {}}, {"jumlah", "JUMLAH", true, {}}};
        // A Money unit is a ten-thousandth: 1000.25 is 10002500 units, and three rows make
        // 30007500.
        EXPECT_EQ(r->total(1), Money::from_units(10002500LL * c.rows));
        const QString pdf = home.file(QString("lap%1.pdf").arg(c.rows));
        int pages = 0;
        ASSERT_TRUE(r->print_to_pdf(pdf, &pages));
        // The number of pages reported by the print must match the pages found in the file.
        EXPECT_EQ(pdf_pages(pdf), pages);
        EXPECT_EQ(pages > 1, c.more_than_one_page) << pages;
        EXPECT_EQ(r->totals(), QStringList({"", c.total}));
        // The totals stand once, on the last page.
        QPrinter printer(QPrinter::HighResolution);
        const auto sheets = r->pages(&printer);
        // The limit of INT_MAX lays out all pages in one call, so pages_ready() gives the full
        // count.
        sheets->lay_out(INT_MAX);
        EXPECT_EQ(sheets->pages_ready(), pages);
        QStringList last_row;
        // Rows are numbered from 0, so the number equal to the row count belongs to the totals:
        // with 3 rows the data are 0 to 2 and the totals are 3.
        for (const ReportPages::Cell &cell : sheets->cells_of(pages - 1))
            if (cell.row == c.rows) last_row << cell.text;
        EXPECT_EQ(last_row, QStringList({"", c.total})) << c.rows;
    }
}

TEST_F(DataModule, PrintedReportKeepsAmountsAndCodesWholeAndWrapsNamesOnlyBetweenWords) {
    // A profit report's rows as a shop has them: long document and item codes, an item
    // name of many words and amounts in the hundreds of thousands.
    MemTable *t = load("tlap_labarugi",
                       "select '2026-11-14' as tanggal,'R43-141126001' as kode,'BRG-00012345' as kode_barang,"
                       "'KOPI SUSU GULA AREN BOTOL 1 LT' as nama_barang,cast(12 as decimal(15,2)) as quantity,"
                       "cast(198000 as decimal(15,2)) as penjualan,cast(160700 as decimal(15,2)) as modal,"
                       "cast(0 as decimal(15,2)) as diskon,cast(37300 as decimal(15,2)) as labarugi,"
                       "'KASIR-PAGI' as operator,'PENJUALAN' as keterangan union all "
                       "select '2026-11-14','PGL-141126-0007','[LISTRIK]','TOKEN LISTRIK BULAN NOVEMBER 2026 RUKO A',"
                       "1,-1250000,0,0,-1250000,'MASTER','PENGELUARAN (BIAYA)'");
    // Fields with decimals get a thousands separator, which is why 160700.00 is looked for as
    // "160,700" further down.
    for (int f = 0; f < t->field_count(); ++f)
        if (t->field(f).is_floating()) t->set_display_format(f, "#,###.##");
    TableReport *r = dm->report("LapLabarugi");
    r->table = t;
    r->title = "LAPORAN LABA RUGI";
    r->columns.clear();
    for (const char *f : {"tanggal", "kode", "kode_barang", "nama_barang", "quantity", "penjualan", "modal", "diskon",
                          "labarugi", "operator", "keterangan"}) {
        const QString name(f);
        // Only penjualan and modal are totalled, and only the item name and the remark may wrap;
        // other values must stay on one line.
        r->columns << ReportColumn{name, name.toUpper(), name == "penjualan" || name == "modal", {},
                                   name == "nama_barang" || name == "keterangan"};
    }
    struct Case {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        bool smaller;  // the columns need more than the paper's width
    };
    for (const Case &c : {Case{QPageSize::A4, QPageLayout::Landscape, false},
                          Case{QPageSize::A4, QPageLayout::Portrait, true},
                          Case{QPageSize::A6, QPageLayout::Portrait, true}}) {
        SCOPED_TRACE(QPageSize::name(c.paper).toStdString() +
                     (c.orientation == QPageLayout::Portrait ? " portrait" : " landscape"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(c.paper));
        printer.setPageOrientation(c.orientation);
        const auto sheets = r->pages(&printer);
        sheets->lay_out(INT_MAX);
        // The two columns that may wrap are named by their headings, which were made in upper case
        // above.
        const QStringList broken = printed_report::broken_values(*sheets, {"NAMA_BARANG", "KETERANGAN"});
        EXPECT_TRUE(broken.isEmpty()) << broken.join("\n").toStdString();
        // The scale drops below 1 only when the columns do not fit: A4 landscape keeps full size,
        // while both portrait papers shrink.
        EXPECT_EQ(sheets->scale() < 1, c.smaller) << sheets->scale();
        QStringList values;
        for (const ReportPages::Cell &cell : printed_report::cells(*sheets)) values << cell.text;
        EXPECT_TRUE(values.contains("160,700")) << values.join("|").toStdString();
        const QString pdf = home.file("labarugi.pdf");
        printer.setOutputFileName(pdf);
        EXPECT_EQ(r->print(&printer), 1);
    }
}

}  // namespace
