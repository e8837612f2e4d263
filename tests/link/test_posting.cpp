// Documents are written with designated initialisers that leave defaults out.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "link/posting.h"
#include "link/posting_fixture.h"

#include <QDateTime>

namespace {

// Checks the postings against a real database: adjusters and cost updates are compared with worked
// figures, and document deletions with the state before the document was written. The tests of
// this suite share one set of master rows, written once before the first of them runs, so a test
// either puts the database back as it found it or works on codes of its own. A new test that
// changes a master row has to reckon with the tests that run after it.
class Posting : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        write_masters(db());
    }
    static QString value(const QString &statement) { return db().scalar(statement).value_or("<none>"); }
};

// Runs a reversal the way the executor does: inside one transaction, rolled back
// when it throws.
void in_transaction(Db &db, const std::function<void(Db &)> &work) {
    // ASSERT_TRUE leaves only this function: if begin fails the work is skipped and the test is
    // marked failed, but the caller goes on with its next line.
    ASSERT_TRUE(db.begin());
    try {
        work(db);
    } catch (...) {
        db.rollback();
        // Thrown on after the rollback, so that a caller's EXPECT_THROW sees the original
        // exception type with the database already restored.
        throw;
    }
    // Stands outside the try block, so it is reached only when the work returned normally.
    ASSERT_TRUE(db.commit());
}

// One adjustment with the balance checked on both sides of it. Cases that touch the same balance
// form a chain: the after of one is the before of the next.
struct AdjusterCase {
    const char *name;
    std::function<void(Db &, Money, char)> adjust;
    QString read;  // the balance after
    QString before;
    QString amount;
    // Kept apart from the amount, which may itself be negative: '-' with -300 raises the balance
    // by 300.
    char sign;
    QString after;
};

// The four cash cases run on one row, in this order: 1000 - 250.5 = 749.50, then + (-49.5) =
// 700.00, then - (-300) = 1000.00, then - 0 = 1000.00. An adjuster that stored the amount instead
// of adding it to the balance would fail at the first one.
TEST_F(Posting, AdjustersChangeOneBalanceRelatively) {
    // The rows carry the same key in their different tables, so an adjuster that hit the wrong
    // table can show up as a wrong before in a later case.
    sql(db(), "insert into kas (kode,saldo) values (\"ADJ\",1000)");
    sql(db(), "insert into pelanggan (kode,saldo_piutang,saldo_tabungan) values (\"ADJ\",1000,1000)");
    sql(db(), "insert into cabang (kode,saldo_piutang) values (\"ADJ\",1000)");
    sql(db(), "insert into member (id_kartu,saldo_piutang,point) values (\"ADJ\",1000,10)");
    sql(db(), "insert into supplier (kode,saldo_piutang) values (\"ADJ\",1000)");
    sql(db(), "insert into voucher (kode,saldo) values (\"ADJ\",1000)");
    // Code and name differ because adjust_employee_points is handed the name: matching on the code
    // would leave the points at 3.
    sql(db(), "insert into karyawan (kode,nama,point) values (\"ADJ\",\"ADJ NAMA\",3)");
    sql(db(), "insert into itemcanvas (kode,kode_barang,terjual) values (\"ADJ\",\"A\",10)");
    // Two balances that start equal. The last argument of adjust_giro_deposit decides whether the
    // second moves too: 150 off both gives 850/850, then 50 onto the first alone gives 900/850.
    sql(db(), "insert into giroout (id,saldo_deposit_order,saldo_deposit_order_sebenarnya) values (\"ADJ\",1000,1000)");
    // Order matters here: reordering the cash or giro cases, or adding one between them, means
    // recalculating the before and after of those that follow.
    const std::vector<AdjusterCase> cases = {
        {"cash minus", [](Db &d, Money m, char s) { adjust_cash_balance(d, "ADJ", m, s); },
         "select saldo from kas where kode=\"ADJ\"", "1000.00", "250.5", '-', "749.50"},
        {"cash plus a negative amount", [](Db &d, Money m, char s) { adjust_cash_balance(d, "ADJ", m, s); },
         "select saldo from kas where kode=\"ADJ\"", "749.50", "-49.5", '+', "700.00"},
        {"cash minus a negative amount", [](Db &d, Money m, char s) { adjust_cash_balance(d, "ADJ", m, s); },
         "select saldo from kas where kode=\"ADJ\"", "700.00", "-300", '-', "1000.00"},
        {"cash zero", [](Db &d, Money m, char s) { adjust_cash_balance(d, "ADJ", m, s); },
         "select saldo from kas where kode=\"ADJ\"", "1000.00", "0", '-', "1000.00"},
        {"customer receivable", [](Db &d, Money m, char s) { adjust_customer_receivable(d, "ADJ", m, s); },
         "select saldo_piutang from pelanggan where kode=\"ADJ\"", "1000.00", "1250.50", '+', "2250.50"},
        {"customer savings", [](Db &d, Money m, char s) { adjust_customer_savings(d, "ADJ", m, s); },
         "select saldo_tabungan from pelanggan where kode=\"ADJ\"", "1000.00", "400", '-', "600.00"},
        {"branch receivable", [](Db &d, Money m, char s) { adjust_branch_receivable(d, "ADJ", m, s); },
         "select saldo_piutang from cabang where kode=\"ADJ\"", "1000.00", "1", '-', "999.00"},
        {"member receivable", [](Db &d, Money m, char s) { adjust_member_receivable(d, "ADJ", m, s); },
         "select saldo_piutang from member where id_kartu=\"ADJ\"", "1000.00", "0.25", '+', "1000.25"},
        {"supplier payable", [](Db &d, Money m, char s) { adjust_supplier_receivable(d, "ADJ", m, s); },
         "select saldo_piutang from supplier where kode=\"ADJ\"", "1000.00", "600", '-', "400.00"},
        {"voucher", [](Db &d, Money m, char s) { adjust_voucher_balance(d, "ADJ", m, s); },
         "select saldo from voucher where kode=\"ADJ\"", "1000.00", "10000", '+', "11000.00"},
        {"employee points", [](Db &d, Money m, char s) { adjust_employee_points(d, "ADJ NAMA", m, s); },
         "select point from karyawan where kode=\"ADJ\"", "3.00", "2", '-', "1.00"},
        {"canvas sold", [](Db &d, Money m, char s) { adjust_canvas_sold(d, "ADJ", "A", s, m); },
         "select terjual from itemcanvas where kode=\"ADJ\"", "10.00", "3", '-', "7.00"},
        {"giro deposit, both columns",
         [](Db &d, Money m, char s) { adjust_giro_deposit(d, "ADJ", m, s, true); },
         "select concat(saldo_deposit_order,\"/\",saldo_deposit_order_sebenarnya) from giroout where id=\"ADJ\"",
         "1000.00/1000.00", "150", '-', "850.00/850.00"},
        {"giro deposit, one column",
         [](Db &d, Money m, char s) { adjust_giro_deposit(d, "ADJ", m, s, false); },
         "select concat(saldo_deposit_order,\"/\",saldo_deposit_order_sebenarnya) from giroout where id=\"ADJ\"",
         "850.00/850.00", "50", '+', "900.00/850.00"},
    };
    for (const AdjusterCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Checked before adjusting, so a wrong starting balance is reported as such and not blamed
        // on the adjuster.
        EXPECT_EQ(value(c.read), c.before);
        // The parse result is dereferenced unchecked, so the amount of a case has to be a valid
        // money text.
        c.adjust(db(), *Money::parse(c.amount), c.sign);
        EXPECT_EQ(value(c.read), c.after);
    }
    // A key that matches no row changes nothing and is no error.
    const Snapshot before = take_snapshot(db());
    adjust_cash_balance(db(), "NO SUCH ACCOUNT", Money::from_int(5), '-');
    // snapshot_difference gives an empty text when two snapshots agree; otherwise the text it
    // returns appears in the failure message.
    EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");
}

// A minus takes points off and books them in kredit, a plus adds them and books them in debet: 100
// - 25 = 75 with kredit 25, then 75 + 25 = 100 with debet 25. Zero points still write a row, with
// 0.00 on both sides.
TEST_F(Posting, MemberPointsWriteAHistoryRowOnTheRightSide) {
    sql(db(), "insert into member (id_kartu,point) values (\"PTS\",100)");
    struct Case { QString points; char sign; QString point_after, debit, credit; };
    const std::vector<Case> cases = {
        {"25", '-', "75.00", "0.00", "25.00"},
        {"25", '+', "100.00", "25.00", "0.00"},
        {"0", '-', "100.00", "0.00", "0.00"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // A document number of its own for each case (DOC1, DOC2, DOC3) lets the query below pick
        // out just the row that case wrote.
        const QString doc = "DOC" + QString::number(++n);
        SCOPED_TRACE(doc.toStdString());
        adjust_member_points(db(), "PTS", *Money::parse(c.points), c.sign, "HAPUS PENJUALAN", doc,
                             QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
        EXPECT_EQ(value("select point from member where id_kartu=\"PTS\""), c.point_after);
        // Comparing with a list of one text also proves that exactly one history row was written.
        // The time of 10:00 passed in doesn't come back: tanggal reads as the bare date.
        EXPECT_EQ(rows_of(db(), "select kodemember,tanggal,transaksi,debet,kredit from historipoint "
                                "where no_faktur=" + sql_value(doc)),
                  QStringList{"PTS|2026-12-05|HAPUS PENJUALAN|" + c.debit + "|" + c.credit});
    }
}

// An empty location and a zero written as "0" or "0.00" both mean the shop, and upper case is
// accepted. Whatever else isn't on the list throws instead of falling back to the shop.
TEST_F(Posting, StockLocationsAreAFixedList) {
    EXPECT_EQ(stock_column(""), "toko");
    EXPECT_EQ(stock_column("0"), "toko");
    EXPECT_EQ(stock_column("0.00"), "toko");
    EXPECT_EQ(stock_column("TOKO"), "toko");
    EXPECT_EQ(stock_column("gudang"), "gudang");
    // "hpp" is a real column of barang but no stock location, and "toko=0,hpp" would act as an
    // extra assignment if it were pasted into an update. "1" shows that zero is the one number
    // taken for the shop.
    for (const QString bad : {"hpp", "toko=0,hpp", "toko_rusak", "1"})
        EXPECT_THROW(stock_column(bad), PostingError) << bad.toStdString();
}

// One posting to item AV: the cost method and arguments going in, then the four columns expected
// afterwards. In the cases below, line_value is unit_cost times qty, for example 90 x 4 = 360.
struct CostCase {
    const char *name;
    QString method;
    char sign;
    QString unit_cost, qty, line_value;
    bool price_update;
    // item after: toko, hpp, harga_terakhir, sisa_average
    QString toko, hpp, last, rest;
};

// Item AV starts with 10 in the shop at cost 100 (value 1000, no remainder).
TEST_F(Posting, ItemCostAndStockFollowTheMethod) {
    // Removing 4 worth 360 leaves 640 for 6 pieces: 640 / 6 rounds to 106.67, and 6 x 106.67 =
    // 640.02, so the remainder is -0.02. Adding 5 worth 400 gives 1400 / 15 = 93.33 and a
    // remainder of 1400 - 1399.95 = 0.05. With no stock left there is nothing to divide by, and
    // the cost stays 100. Under LIFO the unit cost becomes the cost, unless it is 0. Without a
    // price update only the stock moves.
    const std::vector<CostCase> cases = {
        {"average after removing stock", "FIFO", '-', "90", "4", "360", true,
         "6.00", "106.67", "90.00", "-0.02"},
        {"removing all stock leaves the cost", "FIFO", '-', "100", "10", "1000", true,
         "0.00", "100.00", "100.00", "0.00"},
        {"average after adding stock", "FIFO", '+', "80", "5", "400", true,
         "15.00", "93.33", "80.00", "0.05"},
        {"last price", "LIFO", '-', "120", "4", "480", true, "6.00", "120.00", "120.00", "0.00"},
        {"last price of cost 0 changes no price", "LIFO", '-', "0", "4", "0", true,
         "6.00", "100.00", "0.00", "0.00"},
        {"no price update", "FIFO", '+', "80", "5", "400", false, "15.00", "100.00", "0.00", "0.00"},
    };
    for (const CostCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The item is made anew for each case, so that the expected figures can all be worked out
        // from 10 pieces at 100.
        sql(db(), "delete from barang where kode=\"AV\"");
        sql(db(), "insert into barang (kode,jenis,toko,gudang,hpp,sisa_average,harga_terakhir) values "
                  "(\"AV\",\"BARANG\",10,0,100,0,0)");
        // The posting isn't told the cost method by an argument; it follows this setting. The
        // value stays in the table after the test, so a test whose result depends on it sets it
        // first.
        sql(db(), "update setup_perusahaan set metode_hpp=" + sql_value(c.method));
        update_item_cost_and_stock(db(), "AV", *Money::parse(c.unit_cost), *Money::parse(c.qty), c.sign,
                                   c.price_update, "toko", "", *Money::parse(c.line_value));
        EXPECT_EQ(rows_of(db(), "select toko,hpp,harga_terakhir,sisa_average from barang where kode=\"AV\""),
                  QStringList{c.toko + "|" + c.hpp + "|" + c.last + "|" + c.rest});
    }
}

// Item AV has sold a hundredth less than it had: adding one back at a cost of ten
// thousand billion leaves an average past the range of money. It is never wrapped
// into a cost: where the cost follows, the posting fails as a whole; where it does
// not, only the stock moves.
TEST_F(Posting, AnAverageCostPastTheMoneyRangeIsNeverStored) {
    // The stock becomes -0.99 + 1 = 0.01, so the average would be 10,000,000,000,000 / 0.01, a
    // hundred times the amount posted.
    const Money mahal = Money::from_int(10'000'000'000'000);
    sql(db(), "update setup_perusahaan set metode_hpp=\"FIFO\"");
    for (const bool price_update : {true, false}) {
        SCOPED_TRACE(price_update);
        sql(db(), "delete from barang where kode=\"AV\"");
        sql(db(), "insert into barang (kode,jenis,toko,gudang,hpp,sisa_average,harga_terakhir) values "
                  "(\"AV\",\"BARANG\",-0.99,0,0,0,0)");
        // Taken after the item is set up, so the comparison after the failure covers the item as
        // well as the other tables.
        const Snapshot before = take_snapshot(db());
        // Run inside a transaction because the posting by itself doesn't promise to have written
        // nothing before it throws; the rollback is part of what is checked.
        const auto post = [&] {
            in_transaction(db(), [&](Db &d) {
                update_item_cost_and_stock(d, "AV", mahal, Money::from_int(1), '+', price_update, "toko", "", mahal);
            });
        };
        if (price_update) {
            EXPECT_THROW(post(), MoneyError);
            EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");
        } else {
            post();
            // Only toko has moved, from -0.99 to 0.01. The last price stays 0 too, although a unit
            // cost was passed.
            EXPECT_EQ(rows_of(db(), "select toko,hpp,harga_terakhir,sisa_average from barang where kode=\"AV\""),
                      QStringList{"0.01|0.00|0.00|0.00"});
        }
    }
}

// No save moves a service's components, so no reversal may: a service sale deleted
// used to hand its components stock it never took.
TEST_F(Posting, ServiceItemsAndPlaceholdersMoveNoStockOfOtherItems) {
    const Snapshot before = take_snapshot(db());
    // "__PA_KET__" and the empty code below stand in for an item without being one: the call
    // returns quietly, even with a price update asked for, and adds no row.
    update_item_cost_and_stock(db(), "__PA_KET__", Money::from_int(1), Money::from_int(1), '+', true, "toko",
                               "", Money::from_int(1));
    update_item_cost_and_stock(db(), "", Money::from_int(1), Money::from_int(1), '+', true, "toko", "",
                               Money::from_int(1));
    EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");

    // The snapshot is compared after each sign, not once at the end: taking 1.5 off and putting
    // 1.5 back would cancel out and hide a movement.
    for (const char sign : {'-', '+'}) {
        update_item_cost_and_stock(db(), "J", Money(), *Money::parse("1.5"), sign, false, "gudang", "", Money());
        EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "") << sign;
    }
}

// Taking a purchase back returns its stock and leaves the item's cost as it stands:
// the purchase's save never costs it in, whatever its discounts, tax or cost method.
TEST_F(Posting, PurchaseReversalTakesBackStockAndLeavesTheCost) {
    // The line discount is a text because it can be a chain such as "5+3". Tax and discount go
    // into the statement below without quotes, so they have to be plain numbers.
    struct Case { QString method, line_discount, tax, discount; };
    const std::vector<Case> cases = {
        {"FIFO", "10", "10", "5"},
        {"FIFO", "5+3", "10", "5"},
        {"LIFO", "0", "0", "0"},
        {"LIFO", "10", "0", "5"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString code = "NV-" + QString::number(++n);
        SCOPED_TRACE(code.toStdString());
        sql(db(), "update setup_perusahaan set metode_hpp=" + sql_value(c.method));
        sql(db(), "delete from barang where kode=\"NV\"");
        // Cost 100, last price 90 and remainder 3 all differ from the purchase price of 120 below,
        // so costing the purchase out would be visible. An average at the bare price, for
        // instance, would give (1000 - 120) / 9 = 97.78.
        sql(db(), "insert into barang (kode,jenis,toko,hpp,harga_terakhir,sisa_average) values "
                  "(\"NV\",\"BARANG\",10,100,90,3)");
        // The purchase is inserted directly, without adding its piece to the stock. The deletion
        // is then the only thing that moves it: 10 - 1 = 9.
        sql(db(), "insert into pembelian (kode,receive,po,lokasistok,tax,diskon,jumlah,jt,supplier) values (" +
                      sql_value(code) + ",\"True\",\"False\",\"toko\"," + c.tax + "," + c.discount +
                      ",0,30,\"001\")");
        sql(db(), "insert into itempembelian (kode,kode_barang,qty,harga_beli,isi,diskon) values (" +
                      sql_value(code) + ",\"NV\",1,120,1," + sql_value(c.line_discount) + ")");
        in_transaction(db(), [&](Db &d) { delete_purchase(d, code, "USER"); });
        EXPECT_EQ(rows_of(db(), "select toko,hpp,harga_terakhir,sisa_average from barang where kode=\"NV\""),
                  QStringList{"9.00|100.00|90.00|3.00"});
    }
}

// A document as a pair of actions that have to cancel out, plus the point at which to break the
// second one. Both tests that loop over the cases rely on remove undoing write completely.
struct DocumentCase {
    const char *name;
    std::function<void(Db &)> write;
    std::function<void(Db &)> remove;
    // Holds just the time, event and table of the trigger; the test adds the name and the failing
    // statement. The trigger fires per row, so the table must be one in which this document's
    // reversal really touches a row with that event.
    const char *sabotage;  // a trigger body that makes a late statement of the reversal fail
};

// Builds the list afresh on each call. The documents are captured by value because the actions run
// after this function has returned. Two tests write the same document codes, which works because
// each case ends with its document deleted.
std::vector<DocumentCase> document_cases() {
    // Makes the write and delete actions of one sale from the same document, so the code deleted
    // is always the code written. The flag is handed on to delete_sale.
    auto sale = [](SaleDoc s, bool instalments_flag = false) {
        return std::make_pair(std::function<void(Db &)>([s](Db &d) { write_sale(d, s); }),
                              std::function<void(Db &)>(
                                  [s, instalments_flag](Db &d) { delete_sale(d, s.code, instalments_flag); }));
    };
    std::vector<DocumentCase> out;
    auto add_sale = [&](const char *name, SaleDoc s, bool flag, const char *sabotage) {
        auto [w, r] = sale(s, flag);
        out.push_back({name, w, r, sabotage});
    };
    // The second line names its own stock location while the first leaves it at the default, so
    // one sale covers both.
    SaleDoc cash{.code = "S-CASH", .total = "7500",
                 .lines = {{.item = "A", .qty = "3"}, {.item = "B", .qty = "2", .location = "gudang"}}};
    add_sale("cash shop sale", cash, false, "before delete on labarugi");
    SaleDoc credit{.code = "S-CREDIT", .jt = "30", .total = "4500", .credit = "4500",
                   .lines = {{.item = "A", .qty = "3", .location = "toko"}}};
    add_sale("credit sale to a customer", credit, false, "before delete on kontribusianggota");
    // The customer is a branch code, yet the member flag is set as well. The case passes only if
    // the deletion takes the 3000 off the same balance the sale put it on.
    SaleDoc branch{.code = "S-BRANCH", .jenis = "PENJUALAN CABANG", .customer = "001", .member = true,
                   .jt = "30", .total = "3000", .credit = "3000", .lines = {{.item = "B", .qty = "2"}}};
    add_sale("credit sale to a branch marked member", branch, false, "before update on barang");
    SaleDoc member{.code = "S-MEMBER", .customer = kartu_contoh(), .member = true, .jt = "14", .total = "6000",
                   .credit = "6000", .points = "12", .lines = {{.item = "A", .qty = "4"}}};
    add_sale("member credit sale with points", member, false, "before delete on itempenjualan");
    // Paid through the visa field with the value "TABUNGAN", so there is a savings balance for the
    // deletion to put right.
    SaleDoc savings{.code = "S-SAVINGS", .total = "45000", .visa = "TABUNGAN",
                    .lines = {{.item = "A", .qty = "30"}}};
    add_sale("sale paid from savings", savings, false, "before update on kas");
    SaleDoc into{.code = "S-INTO", .total = "3000", .into_savings = "20000", .lines = {{.item = "A", .qty = "2"}}};
    add_sale("sale with a part paid into savings", into, false, "before delete on penjualan");
    // The voucher amount (10000) is far from the total (1500), so a deletion that mixed up the two
    // would leave a difference.
    SaleDoc voucher{.code = "S-VOUCHER", .total = "1500", .voucher = "V1", .voucher_amount = "10000",
                    .lines = {{.item = "A", .qty = "1"}}};
    add_sale("sale with a voucher", voucher, false, "before delete on subitempenjualan");
    // An order not yet received, with a size and colour on its line. Deleting it must not hand
    // back stock that the order didn't take, while the voucher and the credit still have to be
    // undone.
    SaleDoc order{.code = "S-ORDER", .jt = "30", .total = "3000", .credit = "3000", .po = true,
                  .received = false, .voucher = "V1", .voucher_amount = "500",
                  .lines = {{.item = "A", .qty = "2", .size = "L", .colour = "MERAH"}}};
    add_sale("undelivered order", order, false, "before update on voucher");
    // Two lines of the same item that differ in size and location. Matching on the item code alone
    // would return the pieces to the wrong row.
    SaleDoc sized{.code = "S-SIZED", .total = "3000",
                  .lines = {{.item = "A", .qty = "2", .location = "gudang", .size = "L", .colour = "MERAH"},
                            {.item = "A", .qty = "1", .size = "M", .colour = "MERAH"}}};
    add_sale("size and colour lines", sized, false, "before update on stok_per_ukuran_warna");
    // Two units of 12 are 24 pieces: a deletion that ignored isi would move 2.
    SaleDoc content{.code = "S-CONTENT", .total = "3000", .lines = {{.item = "B", .qty = "2", .isi = "12"}}};
    add_sale("line in a unit of 12", content, false, "before delete on labarugi");
    SaleDoc service{.code = "S-SERVICE", .total = "3000", .lines = {{.item = "J", .qty = "2", .hpp = "0"}}};
    add_sale("service item", service, false, "before delete on labarugi");
    // Item A is both the sold line and a component taken from another location, so the two
    // movements have to be kept apart. "TOKO" in capitals passes because stock_column ignores
    // case.
    SaleDoc package{.code = "S-PACKAGE", .total = "1500", .lines = {{.item = "A", .qty = "1"}},
                    .package = {{"P", "3", "500", "TOKO"}, {"A", "1", "1000", "gudang"}}};
    add_sale("package components", package, false, "before delete on itempenjualan_paket");
    // The one sale here that is deleted with the instalments flag set; its trigger sits on the
    // instalment table, so that part of the deletion has to run for the failure test to pass.
    SaleDoc instalments{.code = "S-ANGSUR", .jt = "90", .total = "200000", .credit = "200000",
                        .lines = {{.item = "B", .qty = "1"}}, .instalments = true};
    add_sale("instalment sale", instalments, true, "before delete on tabel_angsuran");
    SaleDoc leasing{.code = "S-LEASING", .total = "9000", .lines = {{.item = "A", .qty = "6"}},
                    .leasing_cash = "K2", .leasing_fee = "5000", .leasing_down = "100000"};
    add_sale("leasing sale", leasing, false, "before delete on bayarleasing");

    // A canvas sale carries the canvas code in keterangan and is deleted by delete_canvas_sale,
    // which is why it doesn't go through add_sale.
    SaleDoc canvas{.code = "S-CANVAS", .jenis = "PENJUALAN CANVAS", .total = "4500", .keterangan = "CV1",
                   .lines = {{.item = "A", .qty = "3"}}};
    out.push_back({"canvas sale", [canvas](Db &d) { write_sale(d, canvas); },
                   [](Db &d) { delete_canvas_sale(d, "S-CANVAS"); }, "before delete on labarugi"});
    SaleDoc canvas_credit{.code = "S-CANVAS2", .jenis = "PENJUALAN CANVAS", .jt = "7", .total = "3000",
                          .keterangan = "CV1", .lines = {{.item = "A", .qty = "1", .isi = "2"}}};
    out.push_back({"canvas credit sale", [canvas_credit](Db &d) { write_sale(d, canvas_credit); },
                   [](Db &d) { delete_canvas_sale(d, "S-CANVAS2"); }, "before update on itemcanvas"});

    // The purchase counterpart of add_sale. The deletion keeps only the code, and also needs a
    // user name.
    auto add_purchase = [&](const char *name, PurchaseDoc p, const char *sabotage) {
        out.push_back({name, [p](Db &d) { write_purchase(d, p); },
                       [code = p.code](Db &d) { delete_purchase(d, code, "USER"); }, sabotage});
    };
    add_purchase("received cash purchase",
                 {.code = "B-CASH", .total = "19000",
                  .lines = {{.item = "A", .qty = "10", .price = "900"}, {.item = "B", .qty = "5", .price = "2000"}}},
                 "before delete on itempembelian");
    // The location is set on the purchase here, not on the line as in the sales. Two units of 12
    // make 24 pieces to take back from the store.
    add_purchase("received credit purchase into the store",
                 {.code = "B-CREDIT", .jt = "30", .total = "24000", .location = "gudang",
                  .lines = {{.item = "B", .qty = "2", .price = "12000", .isi = "12"}}},
                 "before update on supplier");
    add_purchase("purchase not received",
                 {.code = "B-OPEN", .total = "9000", .received = false,
                  .lines = {{.item = "A", .qty = "10", .price = "900"}}},
                 "before delete on pembelian");
    // Ordered 10, received 6: the deletion has to go by the received quantity, or it would take
    // back 4 pieces too many.
    add_purchase("purchase order partly received",
                 {.code = "B-PO", .jt = "30", .total = "9000", .po = true,
                  .lines = {{.item = "A", .qty = "10", .price = "900", .received_qty = "6"}}},
                 "before delete on diskon_pembelian_detail");
    // One purchase with three lines, each tracked in another way: by size and colour, by expiry
    // date, and by serial number with one number per piece.
    add_purchase("sizes, expiry batch and serial numbers",
                 {.code = "B-SN", .total = "5000",
                  .lines = {{.item = "A", .qty = "2", .price = "1000", .size = "L", .colour = "MERAH"},
                            {.item = "B", .qty = "3", .price = "1000", .expiry = "2027-03-31"},
                            {.item = "P", .qty = "2", .price = "1000", .serials = {"SN-1", "SN-2"}}}},
                 "before delete on item_beli_serial");

    // Pays 1000 of the 5000 open on INV-1 and the full 2500 of INV-2, so one payment covers an
    // invoice that stays open and one that becomes settled.
    out.push_back({"payment of two invoices",
                   [](Db &d) {
                       write_payment(d, "PAY-1", "C1", "K2", {{"INV-1", "1000"}, {"INV-2", "2500"}});
                   },
                   [](Db &d) { delete_payment(d, "PAY-1"); }, "before delete on piutang"});
    return out;
}

// Invoices the payment case pays: one partly, one in full; a third settled
// invoice with a wrong flag that a payment deletion must not touch.
void write_invoices(Db &db) {
    sql(db, "insert into penjualan (kode,pelanggan,jumlah,piutang,jt,lunas) values "
            "(\"INV-1\",\"C1\",5000,5000,30,\"False\"),(\"INV-2\",\"C1\",2500,2500,30,\"False\"),"
            "(\"INV-3\",\"C1\",100,0,30,\"False\")");
    // Keeps the customer's balance in step with the invoices: 5000 + 2500 = 7500. INV-3 has
    // nothing open and adds nothing.
    sql(db, "update pelanggan set saldo_piutang=saldo_piutang+7500 where kode=\"C1\"");
}

// Writes and deletes the documents one after the other on the same database. As each deletion must
// restore the snapshot, a case starts from the state the one before it started from.
TEST_F(Posting, EveryDocumentDeletedLeavesWhatWasThereBeforeItWasWritten) {
    write_invoices(db());
    for (const DocumentCase &c : document_cases()) {
        SCOPED_TRACE(c.name);
        const Snapshot before = take_snapshot(db());
        c.write(db());
        const Snapshot written = take_snapshot(db());
        // Without this check a writer that did nothing would pass, since the final comparison
        // would then hold by itself.
        EXPECT_NE(snapshot_difference(before, written), "") << "the document changed nothing";
        in_transaction(db(), c.remove);
        EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");
    }
}

// Breaks each deletion at a late statement, checks that the document is still there in full, then
// deletes it without the trigger. The second run shows that a failed attempt doesn't stand in the
// way of a later one.
TEST_F(Posting, AFailureHalfWayChangesNothing) {
    for (const DocumentCase &c : document_cases()) {
        SCOPED_TRACE(c.name);
        const Snapshot before = take_snapshot(db());
        c.write(db());
        const Snapshot written = take_snapshot(db());
        // Created before the transaction begins and dropped after it has ended, because MySQL
        // commits an open transaction when it meets such a statement, and there would be nothing
        // left to roll back.
        sql(db(), QString("create trigger sabotage ") + c.sabotage +
                      " for each row signal sqlstate '45000' set message_text='injected failure'");
        // Also fails if the trigger never fired, so a sabotage entry that misses the deletion's
        // tables is noticed.
        EXPECT_THROW(in_transaction(db(), c.remove), PostingError);
        // Has to go before the next deletion, which it would break again, and before the next case
        // creates a trigger of the same name.
        sql(db(), "drop trigger sabotage");
        // Compared with the state after writing, not before it: the rollback must leave the whole
        // document in place.
        EXPECT_EQ(snapshot_difference(written, take_snapshot(db())), "");
        in_transaction(db(), c.remove);
        EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");
    }
}

TEST_F(Posting, PaymentDeletionResetsTheFlagsOfItsOwnInvoicesOnly) {
    // FLAG-OTHER belongs to the same customer and has nothing open, yet is flagged "False". A
    // deletion that worked out the flags of all the customer's invoices anew would turn it to
    // "True".
    sql(db(), "insert into penjualan (kode,pelanggan,piutang,lunas) values (\"FLAG-1\",\"C1\",3000,\"False\"),"
              "(\"FLAG-OTHER\",\"C1\",0,\"False\")");
    write_payment(db(), "PAY-FLAG", "C1", "K1", {{"FLAG-1", "3000"}});
    EXPECT_EQ(value("select lunas from penjualan where kode=\"FLAG-1\""), "True");
    in_transaction(db(), [](Db &d) { delete_payment(d, "PAY-FLAG"); });
    // Amount and flag are read as one text: the 3000 is open again and the flag is back to
    // "False".
    EXPECT_EQ(value("select concat(piutang,lunas) from penjualan where kode=\"FLAG-1\""), "3000.00False");
    EXPECT_EQ(value("select lunas from penjualan where kode=\"FLAG-OTHER\""), "False");
}

// The member and cabang flags of a payment say in which table the code in its pelanggan column is
// to be looked up. Deleting must raise that balance by the amount paid, 700 for the member and 300
// for the branch, and leave the customers alone.
TEST_F(Posting, PaymentDeletionRestoresTheBalanceOfWhoeverItWasMadeFor) {
    sql(db(), "insert into penjualan (kode,piutang,lunas) values (\"FOR-M\",0,\"True\"),(\"FOR-B\",0,\"True\")");
    sql(db(), "insert into piutang (kode,pelanggan,jumlah,kode_kas,member,cabang) values "
              "(\"PAY-M\",\"" + kartu_contoh() + "\",700,\"K1\",\"True\",\"False\"),(\"PAY-B\",\"001\",300,\"K1\",\"False\",\"True\")");
    sql(db(), "insert into itempiutang (kode,kode_piutang,jumlah) values (\"PAY-M\",\"FOR-M\",700),"
              "(\"PAY-B\",\"FOR-B\",300)");
    // The balances are read first and the results checked as differences, since other tests work
    // on the same member and branch.
    const Money member = Money::parse_or_zero(value("select saldo_piutang from member where id_kartu=\"" + kartu_contoh() + "\""));
    const Money branch = Money::parse_or_zero(value("select saldo_piutang from cabang where kode=\"001\""));
    // A snapshot filled by hand with one entry, the customer balances, since other tables are
    // meant to change here.
    const Snapshot customers = {{"c", rows_of(db(), "select kode,saldo_piutang from pelanggan")}};
    in_transaction(db(), [](Db &d) {
        delete_payment(d, "PAY-M");
        delete_payment(d, "PAY-B");
    });
    EXPECT_EQ(Money::parse_or_zero(value("select saldo_piutang from member where id_kartu=\"" + kartu_contoh() + "\"")),
              member + Money::from_int(700));
    EXPECT_EQ(Money::parse_or_zero(value("select saldo_piutang from cabang where kode=\"001\"")),
              branch + Money::from_int(300));
    EXPECT_EQ(customers.at("c"), rows_of(db(), "select kode,saldo_piutang from pelanggan"));
}

TEST_F(Posting, AMissingExpiryBatchIsLoggedNotInvented) {
    QStringList log;
    // The sink is a global that now refers to a local list, so it has to be cleared before this
    // test returns.
    posting_log_sink = [&](const QString &line) { log << line; };
    write_purchase(db(), {.code = "B-NOBATCH", .total = "1000",
                          .lines = {{.item = "B", .qty = "1", .price = "1000", .expiry = "2028-01-31"}}});
    // Removes the batch the purchase has just added, so the deletion finds no row to take the
    // piece from.
    sql(db(), "delete from expired_barang where tgl_expired=\"2028-01-31\"");
    in_transaction(db(), [](Db &d) { delete_purchase(d, "B-NOBATCH", "USER"); });
    posting_log_sink = nullptr;
    // No batch row may be created to hold the missing piece; the log line is the only trace.
    EXPECT_EQ(value("select count(*) from expired_barang where tgl_expired=\"2028-01-31\""), "0");
    // An assertion that stops the test, because the next line reads the first entry.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("2028-01-31")) << log[0].toStdString();
}

TEST_F(Posting, SerialNumbersRemovedAreRecordedInTheirHistory) {
    write_purchase(db(), {.code = "B-HIST", .total = "1000",
                          .lines = {{.item = "P", .qty = "1", .price = "1000", .serials = {"SN-H1"}}}});
    in_transaction(db(), [](Db &d) { delete_purchase(d, "B-HIST", "GUDANG-1"); });
    EXPECT_EQ(value("select count(*) from serialnumber where sn=\"SN-H1\""), "0");
    const QStringList h = rows_of(db(), "select no_faktur,kd_barang,sn,trx,lok_before,lok_after,keterangan "
                                        "from historiserial where sn=\"SN-H1\"");
    ASSERT_EQ(h.size(), 1);
    // The invoice number column holds the marker [HAPUS], not the purchase code, and the locations
    // read from SUPPLIER to TOKO. The start of keterangan is checked only up to its opening
    // bracket; the next check covers its end, with the user name given to the deletion.
    EXPECT_TRUE(h[0].startsWith("[HAPUS]|P|SN-H1|HAPUS|SUPPLIER|TOKO|[")) << h[0].toStdString();
    EXPECT_TRUE(h[0].endsWith("] [GUDANG-1] Hapus SN barang")) << h[0].toStdString();
}

TEST_F(Posting, PurchaseDeletionDrawsOnTheGiroDeposit) {
    write_purchase(db(), {.code = "B-GIRO", .total = "200000", .giro = "G1",
                          .lines = {{.item = "A", .qty = "2", .price = "100000"}}});
    // This row ties the purchase to the giro. The deletion has to remove it as well as lower the
    // deposit.
    sql(db(), "insert into itemgiroout (id_giro,kode) values (\"G1\",\"B-GIRO\")");
    // Read after the purchase is written, so the difference of 200000 comes from the deletion
    // alone.
    const QString before = value("select saldo_deposit_order from giroout where id=\"G1\"");
    in_transaction(db(), [](Db &d) { delete_purchase(d, "B-GIRO", "USER"); });
    EXPECT_EQ(Money::parse_or_zero(value("select saldo_deposit_order from giroout where id=\"G1\"")),
              Money::parse_or_zero(before) - Money::from_int(200000));
    EXPECT_EQ(value("select count(*) from itemgiroout where kode=\"B-GIRO\""), "0");
}

TEST_F(Posting, TheJournalNumbersEveryPostingWhenSwitchedOn) {
    SaleDoc s{.code = "S-JOURNAL", .total = "3000",
              .lines = {{.item = "A", .qty = "1"}, {.item = "B", .qty = "1"}}};
    write_sale(db(), s);
    // Emptied so that the numbering starts at 0 and the full list can be compared below.
    sql(db(), "delete from postingtrx");
    in_transaction(db(), [](Db &d) {
        log_posting(d, "X", "INPUT BARANG");  // switched off: nothing
        // A global switch, so it is turned off again once the sale is deleted; left on, it would
        // make later tests write journal rows too.
        catat_posting = true;
        // An unknown kind writes no row and uses up no number: the first entry below is still 0.
        log_posting(d, "X", "NOT A KIND");
        delete_sale(d, "S-JOURNAL", false);
        catat_posting = false;
    });
    // Deleting the sale logs one entry for each of its two items and then one for the sale itself,
    // numbered in the order they were posted.
    EXPECT_EQ(rows_of(db(), "select kode,trx,kodeasli from postingtrx"),
              (QStringList{"0|1|A", "1|1|B", "2|5|S-JOURNAL"}));
}

// Deleting an unknown code is no error: the four calls return without throwing, and the
// transaction commits with nothing changed.
TEST_F(Posting, ADocumentThatDoesNotExistChangesNothing) {
    const Snapshot before = take_snapshot(db());
    in_transaction(db(), [](Db &d) {
        delete_sale(d, "NO-SUCH", true);
        delete_canvas_sale(d, "NO-SUCH");
        delete_purchase(d, "NO-SUCH", "USER");
        delete_payment(d, "NO-SUCH");
    });
    EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");
}

TEST_F(Posting, QuotesInCodesStayValues) {
    const Snapshot before = take_snapshot(db());
    in_transaction(db(), [](Db &d) {
        // Put between quotes as it stands, this would read "X" or "1"="1", a condition true for
        // every row, and the sales would all be deleted.
        delete_sale(d, "X\" or \"1\"=\"1", true);
        // The backslash in front of the quote catches quoting that handles the quote alone: if the
        // quote were merely doubled, the backslash would swallow the first of the pair and the
        // second would end the text.
        delete_purchase(d, "X\\\" or 1=1 -- ", "USER");
        // Unquoted, the condition would hold for every account and take 1 off each of them.
        adjust_cash_balance(d, "K1\" or \"\"=\"", Money::from_int(1), '-');
    });
    EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");
}

}  // namespace
