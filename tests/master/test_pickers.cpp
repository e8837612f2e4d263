// The supplier, cash-account and salesperson pickers, driven by keys and the mouse
// over the real database.
#include "app/page_grid.h"
#include "master/u_view_sales.h"
#include "master/u_viewSU.h"
#include "master/u_viewkas.h"
#include "master_fixture.h"

#include <QHeaderView>

namespace {

// Supplies the rows the pickers read. The kas and sales tables are filled once for the whole
// suite, and no test here writes to them, so the tests can share the rows in any order. The
// helpers read a grid through its model, so expected values are compared with display text, not
// with painted cells.
class Pickers : public MasterSuite {
protected:
    static void SetUpTestSuite() {
        // The base set-up comes first because the statements below already go through db().
        MasterSuite::SetUpTestSuite();
        ASSERT_TRUE(db().exec("delete from kas"));
        // Inserted out of code order on purpose: the K1, K2, K3 expected later can then come only
        // from sorting, not from insertion order.
        ASSERT_TRUE(db().exec("insert into kas (kode,nama,saldo) values ('K3','KAS TIGA',300),"
                              "('K1','KAS SATU',100),('K2','BANK DUA',200)"));
        ASSERT_TRUE(db().exec("delete from sales"));
        // S1 and S3 share the prefix BUDI so a search can leave two rows, and S4 holds a real
        // percent sign for the wildcard case.
        ASSERT_TRUE(db().exec("insert into sales (kode,nama,alamat) values ('S1','BUDI SANTOSO','JL A'),"
                              "('S2','ANI','JL B'),('S3','BUDIMAN','JL C'),('S4','100% JAYA','JL D')"));
    }
    static QStringList titles(PageGrid *grid) {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    static QStringList column(PageGrid *grid, int col) {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, col).data().toString();
        return out;
    }
    static void show(QDialog &d) { show_active(&d); }
    // Moves relative to the current row, so the count is an offset: 1 from the first row lands on
    // the second. Zero or a negative count sends no key.
    static void go_down(QWidget *grid, int rows) {
        for (int i = 0; i < rows; ++i) QTest::keyClick(grid, Qt::Key_Down);
    }
};

TEST_F(Pickers, CashAccountPickerListsEveryAccountByCodeWithoutItsBalance) {
    Tf_viewkas f;
    show(f);
    EXPECT_EQ(f.windowTitle(), "Silahkan Pilih Kas Yang Akan Digunakan");
    EXPECT_EQ(titles(f.DBGrid1), QStringList({"KODE", "NAMA KAS"}));
    EXPECT_EQ(column(f.DBGrid1, 0), QStringList({"K1", "K2", "K3"}));
    EXPECT_TRUE(f.DBGrid1->hasFocus());
    go_down(f.DBGrid1, 1);
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.pilih_kode, "K2");
}

TEST_F(Pickers, EveryPickerHandsBackNothingOnEscape) {
    Tf_viewkas kas;
    show(kas);
    // Leaves the first row before Escape, which shows that moving through the list alone does not
    // fill pilih_kode.
    go_down(kas.DBGrid1, 2);
    QTest::keyClick(kas.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(kas.isVisible());
    EXPECT_EQ(kas.pilih_kode, "");

    Tf_view_sales sales;
    show(sales);
    QTest::keyClicks(sales.Edit1, "BUDI");
    QTest::keyClick(sales.Edit1, Qt::Key_Return);
    go_down(sales.DBGrid1, 1);
    QTest::keyClick(sales.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(sales.isVisible());
    EXPECT_EQ(sales.pilih_kode, "");

    Tf_viewSU su;
    // This picker gets its list from its opener, so the test plays that part: fields first, then
    // open, then the rows.
    ASSERT_TRUE(su.MemDataset1->add_field("kode", MemFieldType::Text) >= 0);
    su.MemDataset1->add_field("nama", MemFieldType::Text);
    su.MemDataset1->open();
    su.MemDataset1->append_row({QString("001"), QString("SATU")});
    show(su);
    QTest::keyClick(su.DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(su.pilih_kode, "");
}

TEST_F(Pickers, CashAccountPickerChoosesByDoubleClick) {
    Tf_viewkas f;
    show(f);
    // Row 2, column 1 is the name cell of K3, so the code must come from the row and not from the
    // clicked text. visualRect answers in viewport coordinates, which is why the clicks go to the
    // viewport.
    const QRect cell = f.DBGrid1->visualRect(f.DBGrid1->model()->index(2, 1));
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.pilih_kode, "K3");
}

TEST_F(Pickers, SalespersonPickerListsAllThenNarrowsAndKeepsTheListWhenNobodyMatches) {
    Tf_view_sales f;
    show(f);
    EXPECT_EQ(f.windowTitle(), "Silahkan Pilih Nama Sales..");
    EXPECT_EQ(titles(f.DBGrid1), QStringList({"KODE", "NAMA PELANGGAN", "ALAMAT"}));
    QStringList all = column(f.DBGrid1, 0);
    // Sorted before comparing, so this test fixes which rows appear but not their order.
    all.sort();
    EXPECT_EQ(all, QStringList({"S1", "S2", "S3", "S4"}));
    EXPECT_TRUE(f.DBGrid1->hasFocus());

    struct Case {
        const char *typed;
        QStringList codes;
    };
    // The cases share one dialog and their order matters: a search without a match expects the
    // previous case's rows. XYZ keeps S1 and S3 from BUDI, and the quote case keeps S4 from the
    // percent case. The last one finds S2 although only S4 was listed, so a search covers the
    // whole table, and ignores case.
    const Case cases[] = {
        {"BUDI", {"S1", "S3"}},
        {"XYZ", {"S1", "S3"}},        // nobody: the list stays
        {"%", {"S4"}},                // the percent sign is a character, not a wildcard
        {"\" or \"\"=\"", {"S4"}},    // a quote stays inside the value
        {"ani", {"S2"}},
    };
    for (const Case &c : cases) {
        QTest::keyClick(f.DBGrid1, Qt::Key_F3);
        ASSERT_TRUE(f.Edit1->hasFocus()) << c.typed;
        // Without clearing, the new text would join what the previous case typed.
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, c.typed);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QStringList codes = column(f.DBGrid1, 0);
        codes.sort();
        EXPECT_EQ(codes, c.codes) << c.typed;
        EXPECT_TRUE(f.isVisible()) << c.typed;
    }
    // All four rows must survive the odd search texts.
    EXPECT_EQ(one("select count(*) from sales"), "4");
}

TEST_F(Pickers, SalespersonPickerHandsBackCodeNameAndAddress) {
    Tf_view_sales f;
    show(f);
    QTest::keyClicks(f.Edit1, "BUDI");
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    ASSERT_TRUE(f.DBGrid1->hasFocus());
    // The row is looked up because the list order is not fixed here. If S3 were missing, indexOf
    // would give -1, go_down would do nothing and the code check below would fail.
    const int row = column(f.DBGrid1, 0).indexOf("S3");
    go_down(f.DBGrid1, row);
    QTest::keyClick(f.DBGrid1, Qt::Key_Enter);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.pilih_kode, "S3");
    EXPECT_EQ(f.pilih_nama, "BUDIMAN");
    EXPECT_EQ(f.pilih_alamat, "JL C");
}

TEST_F(Pickers, SupplierPickerShowsTheOpenersListAndHandsBackThePriceGroup) {
    ASSERT_TRUE(run_query("select kode,nama,alamat,kdgrouphrg from supplier where kode='001'", "supplier"));
    Tf_viewSU f;
    ASSERT_TRUE(f.MemDataset1->load_from_file(result_folder + "supplier"));
    f.MemDataset1->open();
    // Changed after the list was saved and loaded, so table and list now disagree; the empty price
    // group expected below shows that the picker answers from the list.
    ASSERT_TRUE(db().exec("update supplier set kdgrouphrg='G1' where kode='001'"));
    show(f);
    EXPECT_EQ(f.windowTitle(), "View Supplier");
    EXPECT_EQ(titles(f.DBGrid1), QStringList({"NAMA ", "KODE", "ALAMAT"}));
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f.pilih_kode, "001");
    EXPECT_EQ(f.pilih_nama, "Nama Supplier");
    EXPECT_EQ(f.pilih_alamat, "Alamat Supplier");
    EXPECT_EQ(f.pilih_kdgrouphrg, "");  // as the opener's list had it
}

TEST_F(Pickers, ChoosingFromAnEmptyListHandsBackNothingAndStaysOpen) {
    Tf_viewSU f;
    // One field and no rows: the dataset is open but has no record to choose, so Return must
    // neither close the dialog nor set a code, while Escape still closes it.
    f.MemDataset1->add_field("kode", MemFieldType::Text);
    f.MemDataset1->open();
    show(f);
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.pilih_kode, "");
    QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
