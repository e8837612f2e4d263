// The report windows opened from the side menu as the user opens them, against a
// leap year of generated documents: each report's rows and totals for a period,
// its printout with every amount and code whole on the page, the expense group
// filter and total, the cash report's running balance on screen and on paper, and
// what the user sees when a period has no rows or a request fails.
#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "app/u_panel_manager.h"
#include "base/memtable.h"
#include "base/number_format.h"
#include "data/page_registry.h"
#include "data/run_request.h"
#include "data/table_report.h"
#include "data/u_dm.h"
#include "support/date_typing.h"
#include "support/header_penjualan.h"
#include "support/printed_report.h"
#include "windows/report_fixture.h"
#include "windows/u_laporan.h"
#include "windows/u_pratinjau.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextTable>
#include <QToolButton>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the global
// namespace with QString, outside the anonymous one below. A failed comparison then shows the text
// in quotes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// One value of a query on the test database.
QString scalar(const QString &sql) {
    DbResult r;
    if (!ReportFixture::db().query(sql, r) || r.rows.empty() || r.rows[0].empty()) return "<none>";
    return r.rows[0][0].value_or(QString());
}

// Adds the column up from the cells' text as Money, so that it can be compared exactly with the
// sum the database gives. An empty table leaves the sum at its starting value.
Money column_total(MemTable *t, const QString &field) {
    Money sum;
    const int f = t->field_index(field);
    for (int r = 0; r < t->row_count(); ++r) sum += Money::parse_or_zero(t->text(r, f));
    return sum;
}

using printed_report::pdf_pages;

// Starts with "and" because it is appended to an existing where condition. It lets through sales
// with po "False", and those with po "True" once receive is "True" as well. The item and profit
// queries below go without it.
const QString kPoRule = " and ((po=\"False\") or (po=\"True\" and receive=\"True\"))";

// Columns of the printouts that hold names, which may wrap between words.
const QSet<QString> kNames{"NAMA PELANGGAN", "NAMA BARANG", "KETERANGAN", "KATEGORI"};
// Columns of the printouts that hold amounts and quantities.
const QSet<QString> kAmounts{"SUBTOTAL", "DISKON",    "PPN",   "GRANDTOTAL", "PIUTANG",     "JUMLAH", "QTY",
                             "HARGA",    "PENJUALAN", "MODAL", "LABA/RUGI",  "PENDAPATAN", "PENGELUARAN", "SALDO"};

// The grid column that shows a field, -1 when none does.
int grid_column(PageGrid *grid, const QString &field) {
    // The position in this list also serves as the column number in the grid's model. The
    // comparison ignores case, so a field is found however the grid spells it.
    const QList<GridColumn> cols = grid->columns();
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].field_name.compare(field, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

// Adds the steps a user takes on a report page to the fixture: set both dates, press OK, read the
// rows. Widgets carry a prefix followed by the page id, as the full names passed to findChild
// further down show.
class ReportWindows : public ReportFixture {
protected:
    // Fills in the two dates and nothing more; the tests follow it with press_ok before they read
    // the rows.
    void set_period(QWidget *page, const QDate &from, const QDate &to) {
        on_page<QDateEdit>(page, "tanggal_mulai_")->setDate(from);
        on_page<QDateEdit>(page, "tanggal_akhir_")->setDate(to);
    }
    void press_ok(QWidget *page) { click(on_page<FlatButton>(page, "buttonOKPeriode_")); }
    // Logs in, opens the report and shows the period.
    QWidget *report_of_period(const QString &page_id, const QDate &from, const QDate &to) {
        // The login happens here, so a test that uses this helper does not call start() itself. It
        // gets a null pointer when the page did not open and has to check for that before going
        // on.
        start();
        QWidget *page = open_report(page_id);
        if (!page) return nullptr;
        set_period(page, from, to);
        press_ok(page);
        return page;
    }
    // Gives the page's own dataset, not a snapshot: the cash report test keeps the pointer over a
    // second press_ok and reads the new period's rows through it.
    MemTable *rows_of(const QString &page_id) { return view_dataset(page_id); }
};

}  // namespace

// Needs neither window nor database: it compares the composed text character by character, so
// spaces count as much as words.
TEST(ReportStatements, EachPageComposesItsStatementFromItsTextsAndInputs) {
    InputPeriode in;
    in.mulai = QDate(2024, 2, 1);
    in.akhir = QDate(2024, 2, 29);
    in.kode_kas = "KP";
    in.tahun = "2024";
    // The index counts from zero, so 2 stands for March and the pay request below ends in "#3".
    in.bulan_index = 2;
    auto sql = [&](const QString &id) {
        const LaporanHalaman *h = cari_laporan(id);
        return susun_sql_laporan(id, h->base, h->group_by, h->order_by, in);
    };
    // The text ends in a space. Where " order by" follows there are therefore two spaces in the
    // expected statement, and where "group by" follows there is one.
    const QString period = " and tanggal>=\"2024-02-01\" and tanggal<=\"2024-02-29\" ";
    EXPECT_EQ(sql("f_laporan_penjualan_periode"), cari_laporan("f_laporan_penjualan_periode")->base + period +
                                                      " order by tanggal");
    EXPECT_EQ(sql("f_laporan_penjualan_pelanggan"),
              cari_laporan("f_laporan_penjualan_pelanggan")->base + period + "group by pelanggan order by tanggal");
    EXPECT_EQ(sql("f_laporan_penjualan_barang"),
              cari_laporan("f_laporan_penjualan_barang")->base + period + "group by kode_barang order by qty DESC");
    EXPECT_EQ(sql("f_laporan_pengeluaran"),
              "SELECT tanggal,kode,kd_biaya,keterangan,operator,kode_kas,jumlah from pengeluaran where kode<>\"\"" +
                  period + " order by tanggal,kode");
    // These two are requests with parts set off by "#", not SQL conditions: the start date, the
    // end date, and a last part that is "master" here and the chosen kode_kas for the cash report.
    EXPECT_EQ(sql("f_laporan_laba_rugi"), "SELECT LAPORAN_LABA_RUGI_TOKO#2024-02-01#d#2024-02-29#s#master");
    EXPECT_EQ(sql("f_laporan_kas"), "SELECT LAPORAN_KAS_TOKO#2024-02-01#d#2024-02-29#s#KP");
    // The month goes without a leading zero.
    EXPECT_EQ(sql("f_laporan_gaji"), "SELECT LAPORAN_GAJI_KARYAWAN_P2P#2024#b#3");

    // An expense group narrows the expense report; its code is quoted as a value.
    in.semua_biaya = false;
    // The code contains a quote on purpose. In the statement it becomes B\"AL, with a backslash
    // before the quote; without that the quote would end the value early. The filter appears
    // because semua_biaya is false; the statement checked before had none.
    in.kode_biaya = "B\"AL";
    EXPECT_EQ(sql("f_laporan_pengeluaran"),
              "SELECT tanggal,kode,kd_biaya,keterangan,operator,kode_kas,jumlah from pengeluaran where kode<>\"\""
              " and kd_biaya=\"B\\\"AL\"" + period + " order by tanggal,kode");
}

TEST_F(ReportWindows, EveryReportEntryOfTheSideMenuOpensItsPageAndPreviewsIt) {
    start();
    struct Case {
        const char *page;
        bool printout;
    };
    for (const Case &c : {Case{"f_laporan_penjualan_periode", true}, Case{"f_laporan_penjualan_pelanggan", true},
                          Case{"f_laporan_penjualan_barang", true}, Case{"f_laporan_pengeluaran", true},
                          Case{"f_laporan_laba_rugi", true}, Case{"f_laporan_kas", true},
                          Case{"f_laporan_gaji", false}, Case{"f_grafik_pemasukan", false}}) {
        SCOPED_TRACE(c.page);
        // Cleared before the page opens, because opening already loads the current month and its
        // message is checked below.
        messages.clear();
        QWidget *page = open_report(c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(on_page<FlatPanel>(page, "PanelJudul_")->caption(), cari_laporan(c.page)->title);
        // A page may have the date field but keep it hidden, as the pay report does. Such a page
        // skips the period steps.
        if (auto *from = on_page<QDateEdit>(page, "tanggal_mulai_"); from && from->isVisible()) {
            // The page opened on this month, which holds no documents (the cash report
            // still has its opening-balance row).
            EXPECT_EQ(from->date(), first_day_of_month(QDate::currentDate()));
            if (QString(c.page) == "f_laporan_kas")
                EXPECT_EQ(rows_of(c.page)->row_count(), 1);
            else
                EXPECT_EQ(messages, QStringList{"Maaf, tidak ada yang bisa ditampilkan"});
            set_period(page, QDate(2024, 2, 1), QDate(2024, 2, 29));
            press_ok(page);
        }
        // Stays at -1 when no preview opens, so a printout that never appeared cannot pass for one
        // with pages.
        int preview_pages = -1;
        dialogs.clear();
        // Runs while the dialog is open, inside the click below. Rejecting the dialog is what lets
        // that click return.
        on_dialog = [&](QDialog *d) {
            if (auto *p = qobject_cast<Tf_pratinjau *>(d)) preview_pages = p->lembar().pages_ready();
            d->reject();
        };
        click(on_page<FlatButton>(page, "bpreview_"));
        // The handler holds references to variables of this round and must not outlive it.
        on_dialog = nullptr;
        if (c.printout) {
            EXPECT_EQ(dialogs, QStringList{"Tf_pratinjau"});
            EXPECT_GE(preview_pages, 1);
            EXPECT_GT(rows_of(c.page)->row_count(), 0);
        } else {
            EXPECT_TRUE(dialogs.isEmpty());
        }
        // The entry again only brings the page forward.
        EXPECT_EQ(open_report(c.page), page);
    }
    // isHidden asks about the grid itself. isVisible would also depend on the page being in front,
    // and another page was opened after this one.
    EXPECT_FALSE(w->content_panel->findChild<QWidget *>("f_laporan_gaji")->findChild<PageGrid *>()->isHidden());
}

TEST_F(ReportWindows, ReportRowsAndTotalsOfALeapFebruaryMatchTheDocumentsAndPrintOnEveryPage) {
    start();
    // The leading space lets it follow "where" directly. Both ends of between are included, so
    // documents of 29 February count. The profit queries trim it to put "p." right before the
    // field name.
    const QString feb = " tanggal between \"2024-02-01\" and \"2024-02-29\"";
    struct Case {
        const char *page;
        const char *field;  // summed column
        QString rows_sql, total_sql;
    };
    // The expected row counts follow each report's grouping: one row per customer or item where
    // the report groups by them. For the profit report, lines of a sale alike in item, quantity,
    // unit, hpp and price make one row, yet the total takes them all: two lines of 1 at 5,000
    // count as one row and add 10,000.
    const Case cases[] = {
        {"f_laporan_penjualan_periode", "jumlah", "select count(*) from penjualan where" + feb + kPoRule,
         "select sum(jumlah) from penjualan where" + feb + kPoRule},
        {"f_laporan_penjualan_pelanggan", "jumlah",
         "select count(distinct pelanggan) from penjualan where" + feb + kPoRule,
         "select sum(jumlah) from penjualan where" + feb + kPoRule},
        {"f_laporan_penjualan_barang", "subtotal",
         "select count(distinct kode_barang) from itempenjualan i join penjualan p on p.kode=i.kode where" + feb,
         "select sum(i.subtotal) from itempenjualan i join penjualan p on p.kode=i.kode where" + feb},
        {"f_laporan_pengeluaran", "jumlah", "select count(*) from pengeluaran where" + feb,
         "select sum(jumlah) from pengeluaran where" + feb},
        // Sales lines, expenses and other income of the month; the expenses count against sales.
        {"f_laporan_laba_rugi", "penjualan",
         "select (select count(*) from (select 1 from penjualan p join itempenjualan i on p.kode=i.kode where p." +
             feb.trimmed() + " group by p.kode,i.kode_barang,i.qty,i.satuan,i.hpp,i.harga) x)"
                             " + (select count(*) from pengeluaran where" + feb + ")"
                             " + (select count(*) from pemasukan where" + feb + ")",
         "select (select sum(i.qty*i.harga) from penjualan p join itempenjualan i on p.kode=i.kode where p." +
             feb.trimmed() + ") - (select sum(jumlah) from pengeluaran where" + feb + ")"
                                " + (select sum(jumlah) from pemasukan where" + feb + ")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        QWidget *page = open_report(c.page);
        ASSERT_NE(page, nullptr);
        set_period(page, QDate(2024, 2, 1), QDate(2024, 2, 29));
        press_ok(page);
        MemTable *t = rows_of(c.page);
        EXPECT_EQ(QString::number(t->row_count()), scalar(c.rows_sql));
        // The total comes from a separate query on the documents, so rows lost or doubled by the
        // report's own statement show up as a difference here.
        EXPECT_EQ(column_total(t, c.field), Money::parse_or_zero(scalar(c.total_sql)));
        // The grid shows what the table holds.
        EXPECT_EQ(on_page<PageGrid>(page, "dbgrid_")->model()->rowCount(), t->row_count());

        // Asked for after OK, so that the report is built on the period whose rows were just
        // checked.
        TableReport *r = siapkan_laporan(c.page);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->title, cari_laporan(c.page)->title);
        EXPECT_EQ(r->period, "Periode 01/02/2024 s/d 29/02/2024");
        const QStringList totals = r->totals();
        EXPECT_TRUE(totals.contains(format_float("#,###.##", column_total(t, c.field))));
        // The column headers head every page; every row is printed once, and the
        // totals under the last.
        QPrinter printer(QPrinter::HighResolution);
        // With PDF output the pages can be laid out on a machine without a printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        const auto sheets = r->pages(&printer);
        // The counts below compare with the last page, so the layout has to be complete first;
        // INT_MAX puts no practical limit on this call.
        sheets->lay_out(INT_MAX);
        int printed_rows = 0, totals_rows = 0;
        for (int p = 0; p < sheets->pages_ready(); ++p) {
            QStringList header;
            for (const ReportPages::Cell &cell : sheets->cells_of(p)) {
                // Cells are told apart by row number: -1 is the header, 0 up to row_count - 1 are
                // the data rows, and row_count itself is the totals row.
                if (cell.row == -1) header << cell.text;
                // Counting column 0 alone makes a row count once, however many columns it has.
                if (cell.column == 0 && cell.row >= 0 && cell.row < t->row_count()) ++printed_rows;
                // Adds 1 when the totals stand on the last page and 0 otherwise. With three pages
                // the last has p = 2, and 2 + 1 == 3 holds; totals on the second page would leave
                // the sum at 0 and fail the check for 1.
                if (cell.column == 0 && cell.row == t->row_count()) totals_rows += p + 1 == sheets->pages_ready();
            }
            EXPECT_EQ(header, r->headers()) << p;
        }
        EXPECT_EQ(printed_rows, t->row_count());
        EXPECT_EQ(totals_rows, 1);

        const QString pdf = home.file(QString(c.page) + ".pdf");
        int printed = 0;
        ASSERT_TRUE(r->print_to_pdf(pdf, &printed));
        // The page count has to agree three ways: as reported by the printing, as computed for the
        // printer, and as found in the written file.
        EXPECT_EQ(printed, r->page_count(&printer));
        EXPECT_EQ(pdf_pages(pdf), printed);

        // The pages Preview shows hold every amount, total, code and date whole, the
        // amounts right-aligned; only names wrap, between their words, in lines that
        // can be read.
        QStringList broken{"no preview"};
        on_dialog = [&](QDialog *d) {
            if (auto *preview = qobject_cast<Tf_pratinjau *>(d)) {
                // The preview goes on composing pages after it opens. Checking before it has
                // finished would pass over the pages still to come.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !preview->sedang_menyusun(); }, 60000));
                const ReportPages &shown = preview->lembar();
                broken = printed_report::broken_values(shown, kNames) +
                         printed_report::misaligned_amounts(shown, kAmounts) +
                         printed_report::cramped_names(shown, kNames);
            }
            d->reject();
        };
        click(on_page<FlatButton>(page, "bpreview_"));
        on_dialog = nullptr;
        EXPECT_TRUE(broken.isEmpty()) << broken.join("\n").toStdString();
    }
}

// An item scanned line by line at the till: the report's row of the item counts every
// line, and its price is the price one unit sold at, on screen and on paper.
TEST_F(ReportWindows, SalesByItemShowsTheUnitPriceOfAnItemSoldOnSeveralLines) {
    start();
    // The sale below is dated June 2023, apart from the other documents, so that the report for
    // that month holds these two items alone.
    exec("insert into barang (kode,nama,satuan,isi,harga_toko,hpp,toko) values "
         "(\"KOPI12\",\"KOPI SACHET\",\"PCS\",1,12000,9000,100),(\"TEH5\",\"TEH CELUP MELATI WANGI ISI 25 KANTONG\",\"PCS\",1,5000,4000,100)");
    // Six lines of one item, ten in all, and one line of another, as the sales form stores them.
    Penjualan p;
    // The first six quantities belong to KOPI12 and add up to 1+2+1+3+2+1 = 10; the seventh, 4, is
    // the line of TEH5.
    const QStringList qty{"1", "2", "1", "3", "2", "1", "4"};
    for (int i = 0; i < qty.size(); ++i) {
        // Sale lines are filled from index 1, so line i of the list goes to baris[i + 1].
        BarisJual &b = p.baris[size_t(i + 1)];
        const bool teh = i == 6;
        b.kode_barang = teh ? "TEH5" : "KOPI12";
        b.satuan = "PCS";
        b.isi = "1";
        b.hpp = teh ? "4000" : "9000";
        b.jenis = "BARANG";
        ketik_di_baris(b, k_nama, teh ? "TEH CELUP MELATI WANGI ISI 25 KANTONG" : "KOPI SACHET");
        ketik_di_baris(b, k_qty, qty[i]);
        ketik_di_baris(b, k_harga, teh ? "5000" : "12000");
        // Comes after quantity and price are typed, since the line's amounts are worked out from
        // them.
        ASSERT_TRUE(hitung_baris(b, p));
    }
    // Has to be set before the totals and the batch are made from the sale below.
    p.jumlah_baris = int(qty.size());
    HeaderPenjualan h = header_tunai("R43-150623001");
    h.tanggal = QDate(2023, 6, 15);
    ASSERT_TRUE(run_command(teks_request(batch_penjualan(h, p, hitung_total(p), {}).perintah)))
        << pesan_request.toStdString();

    QWidget *page = open_report("f_laporan_penjualan_barang");
    ASSERT_NE(page, nullptr);
    set_period(page, QDate(2023, 6, 1), QDate(2023, 6, 30));
    press_ok(page);
    // Each row as the grid shows it: item, QTY, HARGA and SUBTOTAL.
    auto *grid = on_page<PageGrid>(page, "dbgrid_");
    // Columns are looked up by field, so the test holds whatever order the grid shows them in.
    const int item = grid_column(grid, "kode_barang"), n = grid_column(grid, "qty"),
              price = grid_column(grid, "harga"), subtotal = grid_column(grid, "subtotal");
    ASSERT_TRUE(item >= 0 && n >= 0 && price >= 0 && subtotal >= 0);
    QStringList shown;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QStringList row;
        // Reads the displayed text, so the thousands separators are checked along with the values.
        for (int c : {item, n, price, subtotal}) row << grid->model()->index(r, c).data().toString();
        shown << row.join("|");
    }
    // The report orders by quantity, largest first, so 10 stands before 4. The price must be
    // 12,000, where adding it up over the six lines would give 72,000; the subtotals are 10 x
    // 12,000 and 4 x 5,000.
    EXPECT_EQ(shown, QStringList({"KOPI12|10|12,000|120,000", "TEH5|4|5,000|20,000"}));

    TableReport *r = siapkan_laporan("f_laporan_penjualan_barang");
    ASSERT_NE(r, nullptr);
    const QStringList titles = r->headers();
    QStringList printed;
    for (const QStringList &row : r->cells())
        printed << row[titles.indexOf("KODE BARANG")] + "|" + row[titles.indexOf("HARGA")];
    EXPECT_EQ(printed, QStringList({"KOPI12|12,000", "TEH5|5,000"}));
    // On paper the prices stand right-aligned and a long name wraps in lines that
    // can be read.
    QPrinter paper(QPrinter::HighResolution);
    const auto sheets = r->pages(&paper);
    sheets->lay_out(INT_MAX);
    const QStringList found = printed_report::broken_values(*sheets, kNames) +
                              printed_report::misaligned_amounts(*sheets, kAmounts) +
                              printed_report::cramped_names(*sheets, kNames);
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

TEST_F(ReportWindows, ExpenseReportNarrowsToTheChosenGroupAndShowsItsTotal) {
    start();
    QWidget *page = open_report("f_laporan_pengeluaran");
    ASSERT_NE(page, nullptr);
    auto *group = page->findChild<QComboBox *>("cjenis_biaya_f_laporan_pengeluaran");
    auto *total = page->findChild<FlatPanel *>("paneltotalkas_f_laporan_pengeluaran");
    ASSERT_TRUE(group && total);
    EXPECT_EQ(group->currentText(), "[SEMUA]");
    // One entry is taken off for "[SEMUA]", which is no group in the table.
    EXPECT_EQ(QString::number(group->count() - 1), scalar("select count(*) from biaya"));
    // Wide enough for the widest group name.
    const QFontMetrics fm(group->font());
    for (int i = 0; i < group->count(); ++i) EXPECT_GE(group->width(), fm.horizontalAdvance(group->itemText(i)));

    // Set once for both rounds below: changing the group must leave the period as it is.
    set_period(page, QDate(2024, 3, 1), QDate(2024, 3, 31));
    struct Case {
        const char *group;
        QString where;
    };
    const QString march = " tanggal between \"2024-03-01\" and \"2024-03-31\"";
    // The list shows a group by name, while the expenses carry its code, here BAL. Choosing
    // "[SEMUA]" second shows that the filter is lifted again.
    for (const Case &c : {Case{"ALAT TULIS", " and kd_biaya=\"BAL\""}, Case{"[SEMUA]", ""}}) {
        SCOPED_TRACE(c.group);
        group->setCurrentText(c.group);
        press_ok(page);
        MemTable *t = rows_of("f_laporan_pengeluaran");
        EXPECT_EQ(QString::number(t->row_count()), scalar("select count(*) from pengeluaran where" + march + c.where));
        const Money sum = Money::parse_or_zero(scalar("select sum(jumlah) from pengeluaran where" + march + c.where));
        EXPECT_EQ(column_total(t, "jumlah"), sum);
        EXPECT_EQ(total->caption(), "TOTAL PENGELUARAN : " + format_float("#,###.##", sum));
    }
    // A group without expenses in the period finds no rows.
    messages.clear();
    group->setCurrentText("GAJI");
    press_ok(page);
    EXPECT_EQ(messages, QStringList{"Maaf, tidak ada yang bisa ditampilkan"});
    // The round before left the whole month in the table, so this also shows that an empty result
    // replaces the old rows.
    EXPECT_EQ(rows_of("f_laporan_pengeluaran")->row_count(), 0);
}

TEST_F(ReportWindows, AFailedRequestIsShownAndLeavesNoRowsOfTheLastPeriod) {
    QWidget *page = report_of_period("f_laporan_pengeluaran", QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_NE(page, nullptr);
    // There must be rows to begin with, or finding none after the failure would prove nothing.
    ASSERT_GT(rows_of("f_laporan_pengeluaran")->row_count(), 0);
    // With the table renamed the server refuses the statement. The name is put back right after
    // the click, before the results are checked, so a failed check cannot leave the database
    // without it.
    ASSERT_TRUE(db().exec("rename table pengeluaran to pengeluaran_pindah"));
    messages.clear();
    press_ok(page);
    ASSERT_TRUE(db().exec("rename table pengeluaran_pindah to pengeluaran"));
    EXPECT_EQ(messages, QStringList{"Server database menolak perintah ini (rinciannya ada di log program)"});
    EXPECT_EQ(rows_of("f_laporan_pengeluaran")->row_count(), 0);
    EXPECT_EQ(on_page<PageGrid>(page, "dbgrid_")->model()->rowCount(), 0);
    // No total of zero stands for a period that could not be read.
    EXPECT_EQ(page->findChild<FlatPanel *>("paneltotalkas_f_laporan_pengeluaran")->caption(), "Total Pengeluaran : ");

    // An end before the start is sent as it is and finds nothing.
    messages.clear();
    set_period(page, QDate(2024, 3, 31), QDate(2024, 3, 1));
    press_ok(page);
    EXPECT_EQ(messages, QStringList{"Maaf, tidak ada yang bisa ditampilkan"});
}

TEST_F(ReportWindows, CashReportRunsItsBalanceOnFromTheOpeningRowOnEveryPrintout) {
    start();
    QWidget *page = open_report("f_laporan_kas");
    ASSERT_NE(page, nullptr);
    auto *kas = page->findChild<QComboBox *>("ekode_kas_f_laporan_kas");
    ASSERT_NE(kas, nullptr);
    // The list holds the accounts alone, with no entry for all of them as the expense groups have.
    EXPECT_EQ(kas->count(), scalar("select count(*) from kas").toInt());
    kas->setCurrentText("KP");

    // The balance after the last day of February is the opening balance of March.
    set_period(page, QDate(2024, 3, 1), QDate(2024, 3, 31));
    press_ok(page);
    MemTable *t = rows_of("f_laporan_kas");
    // More than the opening row is needed, so that the account has movements in March as well.
    ASSERT_GT(t->row_count(), 1);
    ASSERT_EQ(t->text(0, t->field_index("jenis")), "AWAL");
    // Kept as formatted text, for two reasons: loading February replaces the rows of t, and the
    // text can be compared directly with the printed and displayed cells.
    const QString opening_march = format_float("#,###.##", Money::parse_or_zero(t->text(0, t->field_index("pendapatan"))));

    set_period(page, QDate(2024, 2, 1), QDate(2024, 2, 29));
    press_ok(page);
    // The report is prepared twice from the same loaded rows. A balance that ran on from the first
    // printout would miss opening_march in the second round.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TableReport *r = siapkan_laporan("f_laporan_kas");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->title, "Laporan kas KP");
        EXPECT_EQ(r->period, "Periode 01/02/2024 s/d 29/02/2024");
        const QList<QStringList> cells = r->cells();
        ASSERT_EQ(cells.size(), t->row_count());
        // The last column of the printout holds the running balance, so the last cell of the last
        // row is the closing balance.
        EXPECT_EQ(cells.last().last(), opening_march);
        QPrinter paper(QPrinter::HighResolution);
        const auto sheets = r->pages(&paper);
        sheets->lay_out(INT_MAX);
        const QStringList broken = printed_report::broken_values(*sheets, kNames);
        EXPECT_TRUE(broken.isEmpty()) << broken.join("\n").toStdString();
    }

    // The screen carries the balances the printout shows: the opening row's amount,
    // and the balance after every row in JUMLAH.
    const QList<QStringList> printed = siapkan_laporan("f_laporan_kas")->cells();
    const QStringList titles = siapkan_laporan("f_laporan_kas")->headers();
    auto *grid = on_page<PageGrid>(page, "dbgrid_");
    const int masuk = grid_column(grid, "pendapatan"), saldo = grid_column(grid, "jumlah");
    ASSERT_TRUE(masuk >= 0 && saldo >= 0);
    ASSERT_EQ(grid->model()->rowCount(), printed.size());
    auto shown = [&](int row, int column) { return grid->model()->index(row, column).data().toString().toStdString(); };
    // Checked first because two empty cells would also be equal in the next comparison.
    EXPECT_FALSE(shown(0, masuk).empty());
    EXPECT_EQ(shown(0, masuk), printed[0][titles.indexOf("PENDAPATAN")].toStdString());
    for (int row = 0; row < printed.size(); ++row)
        EXPECT_EQ(shown(row, saldo), printed[row].last().toStdString()) << row;
    EXPECT_EQ(shown(printed.size() - 1, saldo), opening_march.toStdString());
}

// With no cash account the report's account list is empty: the placeholder row an
// empty result carries is no account to report on.
TEST_F(ReportWindows, CashReportOffersNoAccountWhenThereIsNone) {
    start();
    // The accounts are set aside in a copy, to be put back once the page has been read.
    ASSERT_TRUE(db().exec("create table kas_disimpan as select * from kas"));
    ASSERT_TRUE(db().exec("delete from kas"));
    QWidget *page = open_report("f_laporan_kas");
    auto *kas = page ? page->findChild<QComboBox *>("ekode_kas_f_laporan_kas") : nullptr;
    // Taken before the accounts return and checked after. A page that did not open gives -1
    // instead of ending the test here, so the table is restored in that case too, and the check
    // for 0 still fails.
    const int jumlah = kas ? kas->count() : -1;
    ASSERT_TRUE(db().exec("insert into kas select * from kas_disimpan"));
    ASSERT_TRUE(db().exec("drop table kas_disimpan"));
    EXPECT_EQ(jumlah, 0);
}

TEST_F(ReportWindows, PayReportListsTheStaffOfTheChosenMonthWithoutPrintout) {
    start();
    QWidget *page = open_report("f_laporan_gaji");
    ASSERT_NE(page, nullptr);
    auto *month = on_page<QComboBox>(page, "cjenisbulan_");
    auto *year = on_page<QComboBox>(page, "cbulantahun_");
    ASSERT_TRUE(month && year);
    // The list counts from 0 and months count from 1, so March is entry 2.
    EXPECT_EQ(month->currentIndex(), QDate::currentDate().month() - 1);
    EXPECT_EQ(year->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_TRUE(on_page<QDateEdit>(page, "tanggal_mulai_")->isHidden());
    // OK is not pressed: opening the page has already loaded the current month.
    EXPECT_EQ(QString::number(rows_of("f_laporan_gaji")->row_count()), scalar("select count(*) from karyawan"));
    dialogs.clear();
    click(on_page<FlatButton>(page, "bprint_"));
    click(on_page<FlatButton>(page, "bpreview_"));
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(ReportWindows, PrintGoesThroughThePrintDialogWithItsPageRange) {
    QWidget *page = report_of_period("f_laporan_penjualan_periode", QDate(2024, 1, 1), QDate(2024, 1, 31));
    ASSERT_NE(page, nullptr);
    const QString pdf = home.file("print.pdf");
    // The printer is shared with the report window, so the file has to be set before the button is
    // pressed for the accepted dialog to print into it.
    printer_laporan().setOutputFormat(QPrinter::PdfFormat);
    printer_laporan().setOutputFileName(pdf);
    int max_page = 0;
    on_dialog = [&](QDialog *d) {
        auto *print = qobject_cast<QPrintDialog *>(d);
        // A dialog of another kind is closed and leaves max_page at 0, which the check below
        // catches.
        if (!print) return d->reject();
        max_page = print->maxPage();
        print->printer()->setPrintRange(QPrinter::PageRange);
        // Both ends are included, so 2 to 3 makes two pages. The report must have more than three,
        // or the range would not show that pages are left out at both ends.
        print->printer()->setFromTo(2, 3);
        print->done(QDialog::Accepted);
    };
    click(on_page<FlatButton>(page, "bprint_"));
    on_dialog = nullptr;
    EXPECT_EQ(dialogs, QStringList{"QPrintDialog"});
    EXPECT_GT(max_page, 3);
    EXPECT_EQ(pdf_pages(pdf), 2);
}

TEST_F(ReportWindows, ThePeriodIsTypedInDigitsAndTheCalendarNamesTheMonthInIndonesian) {
    start();
    QWidget *page = open_report("f_laporan_penjualan_periode");
    ASSERT_NE(page, nullptr);
    auto *from = on_page<QDateEdit>(page, "tanggal_mulai_"), *to = on_page<QDateEdit>(page, "tanggal_akhir_");
    // The digits are day, month and year without separators: 01022024 is 1 February 2024.
    type_date(from, "01022024");
    type_date(to, "29022024");
    EXPECT_EQ(from->date(), QDate(2024, 2, 1));
    press_ok(page);  // its click ends the typing of the end date
    EXPECT_EQ(to->date(), QDate(2024, 2, 29));
    EXPECT_EQ(QString::number(rows_of("f_laporan_penjualan_periode")->row_count()),
              scalar("select count(*) from penjualan where tanggal between \"2024-02-01\" and \"2024-02-29\"" +
                     kPoRule));

    QCalendarWidget *calendar = open_calendar(to);
    ASSERT_NE(calendar, nullptr);
    // This is the name Qt itself gives the month button inside its calendar widget.
    auto *month = calendar->findChild<QToolButton *>("qt_calendar_monthbutton");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "Februari");
    // Escape leaves the calendar without choosing a day, so the typed date must stand.
    QTest::keyClick(calendar, Qt::Key_Escape);
    EXPECT_EQ(to->date(), QDate(2024, 2, 29));
}

TEST_F(ReportWindows, KeluarAndEscapeCloseTheReportPage) {
    start();
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        // QPointer turns null when the page is destroyed, which tells a closed page from one that
        // is merely hidden. The second round opens the report anew.
        QPointer<QWidget> page = open_report("f_laporan_laba_rugi");
        ASSERT_TRUE(page);
        if (escape)
            QTest::keyClick(on_page<PageGrid>(page, "dbgrid_"), Qt::Key_Escape);
        else
            click(on_page<FlatButton>(page, "bkeluar_"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return page.isNull(); }, 60000));
    }
}

TEST_F(ReportWindows, APeriodWithoutDocumentsIsAnEmptyReportWithANoteNotAnError) {
    start();
    struct Case {
        const char *page;
        const char *column;  // a column the empty report still shows
    };
    for (const Case &c : {Case{"f_laporan_laba_rugi", "LABARUGI"}, Case{"f_laporan_pengeluaran", "JUMLAH"},
                          Case{"f_laporan_penjualan_periode", "Grandtotal"}}) {
        SCOPED_TRACE(c.page);
        QWidget *page = open_report(c.page);
        ASSERT_NE(page, nullptr);
        // Cleared after the page has opened, since opening may already have reported an empty
        // current month; what counts is the message from OK.
        messages.clear();
        // Emptied so that the title checked below has to come from this round's message.
        w->VDialog1->Judul.clear();
        set_period(page, QDate(2019, 1, 1), QDate(2019, 1, 31));
        press_ok(page);
        EXPECT_EQ(messages, QStringList{"Maaf, tidak ada yang bisa ditampilkan"});
        EXPECT_EQ(w->VDialog1->Judul, "Information");
        EXPECT_EQ(rows_of(c.page)->row_count(), 0);
        auto *grid = on_page<PageGrid>(page, "dbgrid_");
        EXPECT_EQ(grid->model()->rowCount(), 0);
        QStringList titles;
        // The titles are read from a grid without rows: an empty period must still leave the
        // report's columns in place.
        for (const GridColumn &col : grid->columns()) titles << col.title;
        EXPECT_TRUE(titles.contains(c.column, Qt::CaseInsensitive)) << titles.join("|").toStdString();
    }
}
