// Document, balance and rights functions through the request engine and the real
// executor on a fresh database.
#include "base/program_log.h"
#include "data/dm_functions.h"
#include "link/numbering.h"
#include "link/print_qstring.h"
#include "request_test_screen.h"
#include "support/offscreen.h"
#include "support/test_database.h"

#include <QFile>

namespace {

// Calls the document, balance and rights functions directly and checks their answers, the rows
// they leave in the database and the messages shown to the operator. Most tests first insert their
// own rows, then call one function with good and bad input. TestScreen joins the functions to the
// real executor and records the messages and executed request lines; tests clear those records
// before checking a single call. The first test needs no database, because it only reads the
// program-wide result lists.
class DmFunctions : public DbSuite {
protected:
    void SetUp() override { screen = std::make_unique<TestScreen>(&db()); }
    void TearDown() override { screen.reset(); }

    // "<null>" replaces a missing value, so it cannot be mistaken for an empty text or a zero.
    QString scalar(const QString &sql) { return db().scalar(sql).value_or("<null>"); }
    void exec(const QString &sql) { ASSERT_TRUE(db().exec(sql)) << db().error_text().toStdString(); }

    TempHome home;
    std::unique_ptr<TestScreen> screen;
};

TEST(ValueResults, ReadingPastTheEndOrAZero) {
    sql_result_values = {"A", "0", "B"};
    // A stored "0" reads as empty, just like a position before the start or past the end.
    const std::vector<std::pair<int, QString>> sql = {{0, "A"}, {1, ""}, {2, "B"}, {3, ""}, {-1, ""}};
    for (const auto &[i, want] : sql) EXPECT_EQ(sql_result_value(i), want) << i;

    report_result_values = {"3", "", "7"};
    // Here the defaults differ: a stored empty text stays empty, while a position outside the list
    // gives "0".
    const std::vector<std::pair<int, QString>> rep = {{0, "3"}, {1, ""}, {2, "7"}, {3, "0"}, {-1, "0"}};
    for (const auto &[i, want] : rep) EXPECT_EQ(report_result_value(i), want) << i;
    // Reading the first value of an empty list also gives "0".
    report_result_values.clear();
    EXPECT_EQ(report_result_first(), "0");
}

// One rights question with its full outcome: the answer, the messages shown and the marker lines
// expected in the program log, in order.
struct RightCase {
    const char *name;
    QString user, column;
    bool granted;
    std::vector<Shown> shown;
    QStringList log;
};

TEST_F(DmFunctions, AuthoriseUserAsksTheServerAndExplainsARefusal) {
    // A user that the server does not know, and one whose level holds no right.
    exec("insert into level (kode,nama,f_lap_laba_rugi) values (\"TST\",\"TAMU\",\"False\")");
    // The user's level field holds the level's code "TST", not its name "TAMU".
    exec("insert into karyawan (kode,nama,level) values (\"TAMU\",\"TAMU\",\"TST\")");
    const QString log_path = home.file("log.txt");
    ASSERT_TRUE(open_program_log(log_path));
    const std::vector<RightCase> cases = {
        {"granted", "MASTER", "f_lap_laba_rugi", true, {}, {"Cek File akses", "Akhir Cek File akses"}},
        {"refused", "TAMU", "f_lap_laba_rugi", false,
         {{"User TAMU tidak diizinkan utk akses\rHubungi admin toko agar diberikan akses", 1}},
         {"Cek File akses", "Akhir Cek File akses", "Tidak ada akses"}},
        {"unknown user", "ORANG", "f_lap_laba_rugi", false,
         {{"Maaf, Username ORANG belum terdaftar sebagai user(karyawan) pada software\r"
           "silahkan login dulu sebagai administrator kemudian daftarkan username ini", 1}},
         {"Cek File akses", "Akhir Cek File akses", "User belum terdaftar"}},
        {"no right column", "MASTER", "", false, {{"Kode akses tidak ada", 1}}, {}},
    };
    for (const RightCase &c : cases) {
        SCOPED_TRACE(c.name);
        screen->shown.clear();
        screen->executed_lines.clear();
        screen->eUser = c.user;
        // The log stays open through all cases and is emptied before each, so only the lines of
        // the current one are found.
        QFile(log_path).resize(0);
        EXPECT_EQ(authorise_user(c.column), c.granted);
        EXPECT_EQ(screen->shown, c.shown);
        // Without a right to ask for, the function refuses on its own and sends no request.
        if (c.column.isEmpty()) {
            EXPECT_TRUE(screen->executed_lines.isEmpty());
        } else {
            ASSERT_EQ(screen->executed_lines.size(), 1);
            // Only the end of the request line is compared: the command, the user and the name of
            // the right.
            EXPECT_TRUE(screen->executed_lines[0].endsWith(
                "#i##t#0#l#50#s#XML#f#SELECT OTORISASI_USER#" + c.user + "#k#" + c.column));
        }
        QFile f(log_path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList found;
        // "Akhir Cek File akses" also ends with "Cek File akses". The test for "Akhir " in front
        // keeps such a line from counting as both markers.
        for (const QString &line : QString::fromUtf8(f.readAll()).split('\n'))
            for (const char *want : {"Cek File akses", "Akhir Cek File akses", "Tidak ada akses",
                                        "User belum terdaftar"})
                if (line.endsWith(want) && !line.endsWith(QString("Akhir ") + want)) found << want;
        EXPECT_EQ(found, c.log);
    }
    // The log is program-wide, so it is closed here instead of staying open on a file in this
    // test's temporary home.
    close_program_log();
    // Asking never creates a user.
    EXPECT_EQ(scalar("select count(*) from karyawan where kode=\"ORANG\""), "0");
}

TEST_F(DmFunctions, ReservationsOfUnsavedDocumentsAreRemoved) {
    const IssuedCode sale = next_sales_invoice_code(db(), "MASTER");
    const IssuedCode purchase = next_purchase_code(db());
    const IssuedCode expense = next_document_code(db(), "pengeluaran", "kd_pengeluaran");
    ASSERT_TRUE(sale.ok() && purchase.ok() && expense.ok());
    // This second purchase reservation is never released; it shows that the deletes touch only the
    // code they are given.
    const QString other = next_purchase_code(db()).code;

    delete_invoice_reservation(sale.code, &screen->window);
    // Sales codes are reserved in a table of their own; purchase and expense codes share the table
    // request.
    EXPECT_EQ(scalar("select count(*) from request_faktur_penjualan where kode=\"" + sale.code + "\""), "0");
    for (const QString &code : {purchase.code, expense.code}) {
        delete_code_reservation(code, nullptr);
        EXPECT_EQ(scalar("select count(*) from request where kode=\"" + code + "\""), "0");
    }
    EXPECT_EQ(scalar("select count(*) from request where kode=\"" + other + "\""), "1");
    // A quote in a code stays inside its value.
    delete_code_reservation("x\" or \"1\"=\"1", nullptr);
    EXPECT_EQ(scalar("select count(*) from request where kode=\"" + other + "\""), "1");
}

TEST_F(DmFunctions, PurchaseDiscountsCompoundInOrder) {
    // For B1 the second step is inserted before the first, so the order must come from nourut.
    // Taken the other way round, 100000 - 5000 = 95000 less 10 % would give 85500 instead of
    // 85000.
    exec("insert into diskon_pembelian_detail (no_faktur_beli,kode_barang,tipe_diskon,jumlah_diskon,nourut) values "
         "(\"PB-1\",\"B1\",\"CASHBACK\",5000,2),(\"PB-1\",\"B1\",\"DISKON (%)\",10,1),"
         "(\"PB-1\",\"B2\",\"DISKON (%)\",10,1),(\"PB-1\",\"B2\",\"DISKON (%)\",10,2),"
         "(\"PB-1\",\"B3\",\"\",10,1),(\"PB-1\",\"B3\",\"CASHBACK\",0.5,2)");
    struct Case {
        QString item, price, want;
    };
    const std::vector<Case> cases = {
        {"B1", "100000", "85000"},       // 10 % first, then 5000
        {"B2", "1,000", "810"},          // 10 % of 1000, then 10 % of 900
        {"B3", "100", "99.5"},           // an empty type changes nothing
        {"B9", "1,250,000", "1250000"},  // no discount rows
    };
    // The purchase form that asks is usable again afterwards.
    QWidget form(&screen->window);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        // The price may contain thousands commas, but the answer has none: "1,250,000" comes back
        // as "1250000" even without a discount.
        EXPECT_EQ(purchase_discount_text("PB-1", c.item, c.price, &form), c.want);
        EXPECT_TRUE(form.isEnabled());
    }
}

TEST_F(DmFunctions, DeletingALeasingPaymentTakesItsMoneyBackFromTheCash) {
    exec("insert into kas (kode,nama,saldo) values (\"KAS-L\",\"Kas leasing\",1000000)");
    exec("insert into bayarleasing (kode,kode_kas,admleasing,panjar) values (\"BL-1\",\"KAS-L\",25000.50,100000)");
    delete_leasing_payment("BL-1");
    EXPECT_EQ(scalar("select count(*) from bayarleasing where kode=\"BL-1\""), "0");
    // Both the fee and the down payment leave the cash: 1000000 - 25000.50 - 100000 = 874999.50.
    EXPECT_EQ(scalar("select saldo from kas where kode=\"KAS-L\""), "874999.50");

    // A payment that is not there changes no cash.
    delete_leasing_payment("BL-X");
    EXPECT_EQ(scalar("select saldo from kas where kode=\"KAS-L\""), "874999.50");
}

TEST_F(DmFunctions, SettledFlagsFollowTheOutstandingAmount) {
    // B-2 owes nothing but is marked unsettled, and B-3 still owes 10 but is marked settled: both
    // flags start out wrong.
    exec("insert into pembelian (kode,hutang,lunas) values (\"B-1\",1500,\"False\"),(\"B-2\",0,\"False\"),"
         "(\"B-3\",10,\"True\")");
    exec("insert into penjualan (kode,piutang,lunas) values (\"J-1\",200,\"False\")");

    // The call names only B-1, where 1500 - 1500 leaves 0, yet the flags of B-2 and B-3 are
    // corrected too. The flags are set from the amounts beyond the named document.
    EXPECT_TRUE(set_settled_flags("B-1", "1,500", "-", "HUTANG"));
    EXPECT_EQ(scalar("select concat(hutang,' ',lunas) from pembelian where kode=\"B-1\""), "0.00 True");
    EXPECT_EQ(scalar("select lunas from pembelian where kode=\"B-2\""), "True");
    EXPECT_EQ(scalar("select lunas from pembelian where kode=\"B-3\""), "False");

    EXPECT_TRUE(set_settled_flags("J-1", "50", "-", "PIUTANG"));
    // 200 - 50 leaves 150, so the sale stays unsettled.
    EXPECT_EQ(scalar("select concat(piutang,' ',lunas) from penjualan where kode=\"J-1\""), "150.00 False");

    // What is not a column, a sign or an amount never reaches a statement.
    screen->executed_lines.clear();
    // Each of the three calls spoils one argument: the column, the sign, then the amount. The
    // answer is false and no request is executed.
    EXPECT_FALSE(set_settled_flags("J-1", "50", "-", "piutang=0,lunas"));
    EXPECT_FALSE(set_settled_flags("J-1", "50", "*0+", "piutang"));
    EXPECT_FALSE(set_settled_flags("J-1", "50 where 1", "-", "piutang"));
    EXPECT_TRUE(screen->executed_lines.isEmpty());
    EXPECT_EQ(scalar("select piutang from penjualan where kode=\"J-1\""), "150.00");
}

TEST_F(DmFunctions, GiroInUseLooksAtUnclearedGiroOfTheRightKind) {
    // GI-1 has not been cleared and GI-2 has; only an uncleared giro keeps its invoice in use.
    exec("insert into giroin (id,cair) values (\"GI-1\",\"False\"),(\"GI-2\",\"True\")");
    exec("insert into itemgiroin (kode,id_giro,kode_piutang) values (\"I1\",\"GI-1\",\"J-9\"),"
         "(\"I2\",\"GI-2\",\"J-8\")");
    exec("insert into giroout (id,cair) values (\"GO-1\",\"False\")");
    exec("insert into itemgiroout (kode,id_giro,kode_hutang) values (\"O1\",\"GO-1\",\"B-9\")");
    struct Case {
        const char *name;
        QString invoice, giro, kind;
        bool in_use;
    };
    // The second argument names the giro being edited, which does not count against itself. The
    // kind chooses between incoming and outgoing giro and may be in either case.
    const std::vector<Case> cases = {
        {"uncleared incoming giro", "J-9", "", "PIUTANG", true},
        {"the giro being edited itself", "J-9", "GI-1", "PIUTANG", false},
        {"cleared giro", "J-8", "", "PIUTANG", false},
        {"outgoing, lower case", "B-9", "", "hutang", true},
        {"outgoing code looked up as incoming", "B-9", "", "PIUTANG", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        screen->shown.clear();
        EXPECT_EQ(giro_in_use(c.invoice, c.giro, c.kind), c.in_use);
        // A message appears only when the invoice is in use.
        EXPECT_EQ(screen->shown.size(), c.in_use ? 1u : 0u);
    }
    screen->shown.clear();
    // Called once more on a cleared screen to compare the exact wording, which names both the
    // invoice and the giro that holds it.
    giro_in_use("B-9", "", "hutang");
    ASSERT_EQ(screen->shown.size(), 1u);
    EXPECT_EQ(screen->shown[0].text,
              "Nomor Faktur B-9 sedang di gunakan di giro/cek dengan ID : GO-1\r"
              "Nomor faktur ini bisa digunakan sebelum giro tsb dicairkan");
    EXPECT_EQ(screen->shown[0].kind, 1);
}

TEST_F(DmFunctions, StockBySizeAndColourIsSummed) {
    // BR-1 has two combinations, 2.5 + 4 = 6.5; the 9 of BR-2 must not be added.
    exec("insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko) values "
         "(\"BR-1\",\"S\",\"Merah\",2.5),(\"BR-1\",\"M\",\"Biru\",4),(\"BR-2\",\"S\",\"Merah\",9)");
    EXPECT_EQ(stock_by_size_colour("BR-1"), Money::parse("6.5"));
    // An item without stock rows gives zero, not an error.
    EXPECT_EQ(stock_by_size_colour("BR-X"), Money());
}

}  // namespace
