// Documents are written with designated initialisers that leave defaults out.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "link/cmd_deletes.h"
#include "link/posting.h"
#include "link/posting_fixture.h"

namespace {

// The database belongs to the suite, so what one test leaves behind is there for the next. The
// tests stay apart by document code (EXP-1 and TRF-1, then L-1, then L-2) and by measuring stock
// as a difference instead of a fixed figure.
class DeleteWords : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        write_masters(db());
    }
    static QString value(const QString &statement) { return db().scalar(statement).value_or("<none>"); }
    static Money number(const QString &statement) { return Money::parse_or_zero(value(statement)); }
};

TEST_F(DeleteWords, ExpenseAndTransferGiveTheMoneyBack) {
    struct Case {
        const char *name;
        QString write;  // the document and its effect on the accounts, as its save writes them
        std::function<void(Db &)> remove;
    };
    // The third case has an empty write, so it runs no statement and checks that removing unknown
    // codes changes nothing.
    const std::vector<Case> cases = {
        {"expense of 150,000 from K1",
         "insert into pengeluaran (kode,kode_kas,jumlah) values (\"EXP-1\",\"K1\",150000);"
         "update kas set saldo=saldo-150000 where kode=\"K1\"",
         [](Db &d) { delete_expense(d, "EXP-1"); }},
        {"transfer of 200,000 from K1 to K2",
         "insert into mutasikas (kode,debet,kredit,rupiah) values (\"TRF-1\",\"K2\",\"K1\",200000);"
         "update kas set saldo=saldo-200000 where kode=\"K1\";"
         "update kas set saldo=saldo+200000 where kode=\"K2\"",
         [](Db &d) { delete_cash_transfer(d, "TRF-1"); }},
        {"a code that does not exist", "", [](Db &d) {
             delete_expense(d, "NO-SUCH");
             delete_cash_transfer(d, "NO-SUCH");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Snapshot before = take_snapshot(db());
        // The text is cut at each semicolon, so no value inside a write statement may contain one.
        for (const QString &s : c.write.split(';', Qt::SkipEmptyParts)) sql(db(), s);
        c.remove(db());
        EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");
    }
}

// Invoice L-1: line 1 is 2 of A, line 2 is 3 of B, line 3 is 5 boxes of 12 of A.
void write_line_invoice(Db &db, const QString &code, bool delivered) {
    // The total is given as 0 and the line prices are left to their defaults; the expected
    // subtotals below work out at 1500 per qty, with isi left out: 5 boxes give 7500, not 90000.
    write_sale(db, SaleDoc{.code = code, .total = "0", .po = !delivered, .received = delivered,
                           .lines = {{.item = "A", .qty = "2"}, {.item = "B", .qty = "3"},
                                     {.item = "A", .qty = "5", .isi = "12"}}});
}

TEST_F(DeleteWords, SaleLineChangesMoveTheShopStock) {
    struct Case {
        const char *name;
        std::function<void(Db &)> change;
        QString a_change, b_change;  // shop stock after minus before
        QString lines;               // nourut:qty:qty_terima:subtotal of the invoice after
    };
    const std::vector<Case> cases = {
        {"delete line 2", [](Db &d) { delete_sale_line(d, "L-1", "2", "B"); }, "0", "3",
         "1:2.00:2.00:3000.00 3:5.00:5.00:7500.00"},
        {"line 3 from 5 boxes to 2", [](Db &d) {
             change_sale_line_quantity(d, "L-1", "3", "A", Money::from_int(2));
         },
         "36", "0", "1:2.00:2.00:3000.00 2:3.00:3.00:4500.00 3:2.00:2.00:3000.00"},
        {"a line that is not there", [](Db &d) { delete_sale_line(d, "L-1", "7", "B"); }, "0", "0",
         "1:2.00:2.00:3000.00 2:3.00:3.00:4500.00 3:5.00:5.00:7500.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The invoice of the previous case has to go before the same code is written again. Stock
        // is read after that write, so the sale's own effect stays out of the measured change.
        delete_sale(db(), "L-1", true);
        write_line_invoice(db(), "L-1", true);
        const Money a = number("select toko from barang where kode=\"A\"");
        const Money b = number("select toko from barang where kode=\"B\"");
        c.change(db());
        EXPECT_EQ(number("select toko from barang where kode=\"A\"") - a, *Money::parse(c.a_change));
        EXPECT_EQ(number("select toko from barang where kode=\"B\"") - b, *Money::parse(c.b_change));
        EXPECT_EQ(rows_of(db(), "select concat(nourut,\":\",qty,\":\",qty_terima,\":\",subtotal) from "
                                "itempenjualan where kode=\"L-1\"").join(' '),
                  c.lines);
    }
}

TEST_F(DeleteWords, DeliveryTakesTheOrderedStockAndWritesProfitRows) {
    write_line_invoice(db(), "L-2", false);
    // With any profit rows of the order removed first, the rows compared at the end can only come
    // from the delivery.
    sql(db(), "delete from labarugi where kode=\"L-2\"");
    const Money a = number("select toko from barang where kode=\"A\"");
    const Money b = number("select toko from barang where kode=\"B\"");
    deliver_sale(db(), "L-2");
    // Here the subtraction is before minus after, so goods taken are positive: 2 + 5 x 12 = 62 of
    // A. The profit rows below count the boxes as 5: 7500 in sales less 5000 cost.
    EXPECT_EQ(a - number("select toko from barang where kode=\"A\""), Money::from_int(62));
    EXPECT_EQ(b - number("select toko from barang where kode=\"B\""), Money::from_int(3));
    EXPECT_EQ(rows_of(db(), "select kode_barang,penjualan,hpp,labarugi,keterangan from labarugi where kode=\"L-2\""),
              (QStringList{"A|3000.00|2000.00|1000.00|PENJUALAN BARANG",
                           "A|7500.00|5000.00|2500.00|PENJUALAN BARANG",
                           "B|4500.00|3000.00|1500.00|PENJUALAN BARANG"}));
}

}  // namespace
