// The customer editor on the customers page's memory table, over the real database.
#include "master/u_data_sales.h"
#include "master/u_input_pelanggan.h"
#include "master_fixture.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// Each test opens the editor with open_new or open_edit, drives it with key presses and clicks,
// and then compares three places: the widgets, the memory table behind them and the rows in the
// database. Customers, sales and one city are seeded once, before the first test runs. Answers to
// questions, input boxes and further forms are set up before the key or click that brings them up.
const QString kPage = "select * from pelanggan order by nama ASC";
const QString kNames = "pelanggan~area~instansi~kota~rayon~sales~grouphrgpelanggan";

class CustomerEditor : public EditorSuite<Tf_input_pelanggan> {
protected:
    static void SetUpTestSuite() {
        EditorSuite::SetUpTestSuite();
        // Each row serves a different rule: P1 owes nothing and has no sales, P2 owes 150000, and
        // P3 owes nothing but has sales.
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,saldo_piutang,saldo_tabungan) values "
                              "('P1','ANI','JL A',0,0),('P2','BUDI','JL B',150000,0),('P3','CICI','JL C',0,0)"));
        // A sale keeps its own copy of the customer's name and address, so renaming P3 has to
        // reach these two rows as well.
        ASSERT_TRUE(db().exec("insert into penjualan (kode,pelanggan,nama_pelanggan,alamat_pelanggan) values "
                              "('J1','P3','CICI','JL C'),('J2','P3','CICI','JL C')"));
        ASSERT_TRUE(db().exec("insert into kota (kode,nama) values ('SBY','SURABAYA')"));
    }
    Tf_input_pelanggan &open_new() { return open("tpelanggan", kPage, kNames); }
    Tf_input_pelanggan &open_edit(const QString &kode) { return open("tpelanggan", kPage, kNames, "kode", kode); }
};

TEST_F(CustomerEditor, NewCustomerIsSavedWithF8) {
    auto &f = open_new();
    EXPECT_EQ(f.windowTitle(), "Input Data Pelanggan");
    EXPECT_TRUE(f.DBEdit1->hasFocus());
    QTest::keyClicks(f.DBEdit1, "P9");
    type(f.DBEdit2, "DEWI");
    type(f.DBEdit4, "JL D");
    type(f.DBEdit5, "0812");
    save_with_f8(f.DBEdit5);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(one("select concat(nama,'|',alamat,'|',telp) from pelanggan where kode='P9'"), "DEWI|JL D|0812");
    EXPECT_EQ(table()->state(), TableState::Browse);
}

TEST_F(CustomerEditor, ExistingCodeIsRefusedBeforeAnythingIsSent) {
    auto &f = open_new();
    QTest::keyClicks(f.DBEdit1, "P1");
    type(f.DBEdit2, "PENIRU");
    QTest::mouseClick(f.bsimpan, Qt::LeftButton);
    // Comparing the whole list, rather than searching it, also fails when a second message
    // appears.
    EXPECT_EQ(shown_texts(), QStringList({"Maaf, kode pelanggan sudah ada\rSilahkan ganti dengan kode lain"}));
    EXPECT_TRUE(f.isVisible());
    // The typed row is still pending, so the code can be corrected without entering the rest
    // again.
    EXPECT_EQ(table()->state(), TableState::Insert);
    EXPECT_EQ(one("select nama from pelanggan where kode='P1'"), "ANI");
}

TEST_F(CustomerEditor, AnAmountThatIsNoNumberIsRefusedNamingItsFieldAndNothingIsWritten) {
    // The edit is a pointer to member, so the cases can be listed before an editor exists and
    // applied with f.*c.edit to the one each round opens.
    struct Case {
        const char *nama, *typed, *kolom, *mended, *stored;
        QLineEdit *Tf_input_pelanggan::*edit;
    };
    // Text that merely starts with a number is refused too: "5%" is not read as 5, nor "150rb" as
    // 150. The mended "150,000" loses its separator and comes back from the server as 150000.00.
    const Case cases[] = {
        {"Max Piutang", "1 juta", "max_piutang", "1,000,000", "1000000.00", &Tf_input_pelanggan::DBEdit10},
        {"Saldo Piutang", "150rb", "saldo_piutang", "150,000", "150000.00", &Tf_input_pelanggan::DBEdit3},
        {"Diskon Penjualan", "5%", "diskn_penjualan", "5", "5.00", &Tf_input_pelanggan::DBEdit7},
        {"Blokir piutang", "30 hari", "blokir_piutang_hari", "30", "30.00", &Tf_input_pelanggan::DBEdit12},
    };
    int n = 0;
    for (const Case &c : cases) {
        // PA1 to PA4: each round stores its row in the end, so a repeated code would be refused as
        // taken.
        const QString kode = QString("PA%1").arg(++n);
        auto &f = open_new();
        QTest::keyClicks(f.DBEdit1, kode);
        type(f.DBEdit2, "ANGKA");
        QLineEdit *e = f.*c.edit;
        type(e, c.typed);
        QTest::mouseClick(f.bsimpan, Qt::LeftButton);
        EXPECT_EQ(shown_texts(), QStringList{QString("Isian \"%1\" harus berupa angka, bukan \"%2\"").arg(c.nama, c.typed)});
        EXPECT_TRUE(f.isVisible()) << c.nama;
        // The focus must be back on the field at fault, not left on the save button that was
        // clicked.
        EXPECT_EQ(f.focusWidget(), e) << c.nama;
        EXPECT_EQ(table()->state(), TableState::Insert);
        EXPECT_EQ(one("select count(*) from pelanggan where kode='" + kode + "'"), "0") << c.nama;
        // Mended, it is stored as typed, with its thousands separators read.
        type(e, c.mended);
        QTest::mouseClick(f.bsimpan, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible()) << c.nama;
        EXPECT_EQ(one(QString("select %1 from pelanggan where kode='%2'").arg(c.kolom, kode)), c.stored) << c.nama;
        // The message check above compares the full list, so a message left from this round would
        // fail the next one.
        screen->shown.clear();
        // Saving only hides the editor. It is destroyed here before the next round opens its own,
        // so f and e must not be used after this.
        delete form.data();
    }
}

TEST_F(CustomerEditor, AnEditKeepsTheBalancesTheServerChangedMeanwhile) {
    auto &f = open_edit("P1");
    EXPECT_EQ(f.windowTitle(), "Edit Data Pelanggan");
    EXPECT_FALSE(f.DBEdit1->isEnabled());
    // The same balance field accepts typing on a new customer, as the cases above do; on a stored
    // one it is locked.
    EXPECT_FALSE(f.DBEdit3->isEnabled());
    EXPECT_FALSE(f.DBEdit11->isEnabled());
    EXPECT_TRUE(f.DBEdit2->isEnabled());
    // A sale on credit and a deposit land while the editor is open.
    ASSERT_TRUE(db().exec("update pelanggan set saldo_piutang=saldo_piutang+25000,saldo_tabungan=7000 where kode='P1'"));
    type(f.DBEdit5, "0311");
    save_with_f8(f.DBEdit5);
    EXPECT_FALSE(f.isVisible());
    // The editor read both balances as 0. Writing every column back would give 0311|0.00|0.00; the
    // expected row has 0 + 25000 and 7000 beside the new phone number.
    EXPECT_EQ(one("select concat(telp,'|',saldo_piutang,'|',saldo_tabungan) from pelanggan where kode='P1'"),
              "0311|25000.00|7000.00");
}

TEST_F(CustomerEditor, NameAndAddressAreLockedWhileTheCustomerOwes) {
    auto &f = open_edit("P2");
    // P2 is locked by its seeded debt of 150000; P1, with none, leaves the name enabled in the
    // test above.
    EXPECT_FALSE(f.DBEdit2->isEnabled());
    EXPECT_FALSE(f.DBEdit4->isEnabled());
    EXPECT_TRUE(f.DBEdit5->isEnabled());
}

TEST_F(CustomerEditor, QuotesAndSlashesCannotBeTyped) {
    auto &f = open_new();
    f.DBEdit2->setFocus();
    QTest::keyClicks(f.DBEdit2, "A\"B'C/D\\E");
    EXPECT_EQ(f.DBEdit2->text(), "ABCDE");
    // The filtered text must reach the memory table too, since a save takes its values from there.
    EXPECT_EQ(table()->field_text("nama"), "ABCDE");
}

TEST_F(CustomerEditor, RenamingACustomerWithSalesAsksAndRenamesThemInTheSameRequest) {
    auto &f = open_edit("P3");
    // The mixed case tells the two tables apart afterwards: pelanggan keeps "Cici Baru" as typed,
    // while the sales receive "CICI BARU".
    type(f.DBEdit2, "Cici Baru");
    QString asked;
    answer_next_question(false, &asked);
    save_with_f8(f.DBEdit2);
    EXPECT_EQ(asked, "Maaf, kode pelanggan ini sudah pernah melakukan transaksi penjualan dengan nama =CICI\n"
                     "Data tidak bisa disimpan dengan nama yang lain\n"
                     "Apakah anda ingin melanjutkan transaksi dengan mengupdate semua penjualan??");
    EXPECT_TRUE(f.isVisible());
    // Answering No leaves both tables alone and the new name in the open editor, so the second F8
    // needs no retyping.
    EXPECT_EQ(one("select nama from pelanggan where kode='P3'"), "CICI");
    EXPECT_EQ(one("select count(*) from penjualan where nama_pelanggan='CICI'"), "2");

    answer_next_question(true);
    save_with_f8(f.DBEdit2);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(one("select nama from pelanggan where kode='P3'"), "Cici Baru");
    // Distinct folds J1 and J2 into one entry when they agree; a sale left under the old name
    // would add a second entry after a comma.
    EXPECT_EQ(one("select group_concat(distinct concat(nama_pelanggan,'|',alamat_pelanggan)) from penjualan "
                  "where pelanggan='P3'"),
              "CICI BARU|JL C");
    // One request carried both, so the executor wrote them in one transaction.
    const QString last = screen->executed_lines.last();
    EXPECT_TRUE(last.contains("update penjualan set nama_pelanggan")) << last.toStdString();
    EXPECT_TRUE(last.contains("update pelanggan set nama=")) << last.toStdString();
}

TEST_F(CustomerEditor, EditingWithoutRenamingAsksNothing) {
    // P3 has sales, so this shows that the question depends on the name being changed, not on
    // sales existing.
    auto &f = open_edit("P3");
    type(f.DBEdit5, "999");
    save_with_f8(f.DBEdit5);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(one("select telp from pelanggan where kode='P3'"), "999");
}

TEST_F(CustomerEditor, ANewCityIsInsertedAndChosenAnExistingOneOnlyChosen) {
    auto &f = open_new();
    QTest::keyClicks(f.DBEdit1, "P7");
    QString prompt, title;
    answer_next_input("MLG", &prompt, &title);
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(prompt, "Masukkkan kota ");
    EXPECT_EQ(title, "QIB Retail P2P");
    // The typed text becomes both code and name, and the city is already stored while the customer
    // is still unsaved.
    EXPECT_EQ(one("select concat(kode,'|',nama) from kota where kode='MLG'"), "MLG|MLG");
    EXPECT_EQ(table()->field_text("kota"), "MLG");
    EXPECT_EQ(f.DBLookupComboBox1->currentText(), "MLG");

    answer_next_input("SBY");
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    // SBY and MLG make two: typing a code that exists adds no row. The customer row holds the code
    // SBY while the box shows its name, SURABAYA.
    EXPECT_EQ(one("select count(*) from kota"), "2");
    EXPECT_EQ(table()->field_text("kota"), "SBY");
    EXPECT_EQ(f.DBLookupComboBox1->currentText(), "SURABAYA");

    answer_next_input("GRP1");
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(table()->field_text("kdgrouphrg"), "GRP1");
    type(f.DBEdit2, "EKO");
    save_with_f8(f.DBEdit2);
    // The button choices waited in the pending row and are written with the customer, the later
    // city SBY having replaced MLG.
    EXPECT_EQ(one("select concat(kota,'|',kdgrouphrg) from pelanggan where kode='P7'"), "SBY|GRP1");
}

TEST_F(CustomerEditor, EscapeAsksAndYesCancelsTheRow) {
    auto &f = open_new();
    // Counted after opening, so it includes the pending new row; cancelling must therefore leave
    // one fewer.
    const int rows = table()->row_count();
    QTest::keyClicks(f.DBEdit1, "P8");
    QString asked;
    answer_next_question(false, &asked);
    QTest::keyClick(f.DBEdit1, Qt::Key_Escape);
    EXPECT_EQ(asked, "Batalkan Input/Edit data  ??");
    EXPECT_TRUE(f.isVisible());
    answer_next_question(true);
    QTest::keyClick(f.DBEdit1, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(table()->state(), TableState::Browse);
    EXPECT_EQ(table()->row_count(), rows - 1);
    EXPECT_EQ(one("select count(*) from pelanggan where kode='P8'"), "0");
}

TEST_F(CustomerEditor, SalespersonListOpensOnANewRowAndItsSavedRowsFeedTheLookup) {
    auto &f = open_new();
    bool ran = false;
    // Registered before the click because the click returns only once the list has closed.
    on_next_form<Tf_data_sales>(
        [](Tf_data_sales &list) {
            EXPECT_EQ(list.windowTitle(), "Input Data Sales");
            EXPECT_TRUE(QTest::qWaitFor([&] { return list.DBEdit1->hasFocus(); }, 60000));
            // Only the first entry names std::pair; the braced ones after it take its type. No
            // save key is pressed: Return after each field and the closing Esc are enough to store
            // the row.
            for (auto [edit, text] : {std::pair{list.DBEdit1, "SL1"}, {list.DBEdit4, "SALES SATU"},
                                      {list.DBEdit5, "JL S"}, {list.DBEdit2, "0800"}}) {
                QTest::keyClicks(edit, text);
                QTest::keyClick(edit, Qt::Key_Return);
            }
            QTest::keyClick(list.DBEdit1, Qt::Key_Escape);
        },
        &ran);
    QTest::mouseClick(f.SpeedButton5, Qt::LeftButton);
    // Without this, a list that never opened would skip the checks inside the handler unnoticed.
    ASSERT_TRUE(ran);
    EXPECT_EQ(one("select concat(nama,'|',alamat,'|',telp) from sales where kode='SL1'"), "SALES SATU|JL S|0800");
    // findText gives -1 for a missing entry, so this proves the open editor's lookup was refreshed
    // with the new salesperson.
    EXPECT_GE(f.DBLookupComboBox5->findText("SALES SATU"), 0);
}

}  // namespace
