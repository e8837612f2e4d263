// The member, branch, supplier, employee and cash-account editors on their pages'
// memory tables, over the real database.
#include "app/page_grid.h"
#include "base/text_functions.h"
#include "data/db_login.h"
#include "data/schema_upgrade.h"
#include "master/u_input_cabang.h"
#include "master/u_input_karyawan.h"
#include "master/u_input_kas.h"
#include "master/u_input_member.h"
#include "master/u_input_supplier.h"
#include "master_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>

namespace {

// ---- member --------------------------------------------------------------------

class MemberEditor : public EditorSuite<Tf_input_member> {
protected:
    // No key column and value are passed, which opens the editor on a new member; the edit test
    // below passes id_kartu and D1 after the same three arguments.
    Tf_input_member &open_new() { return open("tmember", "select * from member order by nama ASC", "member"); }
};

// The typed number ends up in two columns: id_kartu holds its digest and no_kartu the digits
// themselves. Uniqueness shows on the digest: typing 123456 again gives the same id_kartu, so the
// second save is refused and the form stays open.
TEST_F(MemberEditor, TheCardNumberIsKeptOnlyAsItsDigestAndASecondCardOfTheSameNumberIsRefused) {
    auto &f = open_new();
    EXPECT_EQ(f.windowTitle(), "Input Data Member");
    EXPECT_EQ(f.DBEdit1->echoMode(), QLineEdit::Password);
    ASSERT_TRUE(f.DBEdit1->hasFocus());
    QTest::keyClicks(f.DBEdit1, "123456");
    type(f.DBEdit2, "MEMBER BARU");
    EXPECT_TRUE(f.DBEdit8->isEnabled());
    save_with_f8(f.DBEdit2);
    EXPECT_FALSE(f.isVisible());
    const QString digest = password_digest("123456");
    EXPECT_EQ(one("select concat(nama,'|',no_kartu) from member where id_kartu='" + digest + "'"), "MEMBER BARU|123456");
    // Looking the row up by the bare number must find nothing, which proves the digest replaced it
    // in the key column.
    EXPECT_EQ(one("select count(*) from member where id_kartu='123456'"), "0");

    // Saving only hides the form, as the isVisible check above relies on; the object is deleted
    // here before another is opened. From this line on f dangles, so the second editor gets its
    // own name.
    delete form.data();
    auto &g = open_new();
    QTest::keyClicks(g.DBEdit1, "123456");
    type(g.DBEdit2, "PENIRU");
    QTest::mouseClick(g.bsimpan, Qt::LeftButton);
    // The message shows asterisks where the number would be, so a clash never puts the typed card
    // number on the screen.
    EXPECT_EQ(shown_texts().last(), "Maaf, member dengan id kartu (****) sudah ada\rSilahkan ganti id yang lain");
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(one("select count(*) from member where nama='PENIRU'"), "0");
}

// A save must write what the person changed and leave the rest to the server. The points go 10 + 5
// = 15 behind the open form; a save that wrote back the value loaded at opening would leave 10.00.
TEST_F(MemberEditor, AnEditKeepsTheDatesAndThePointsTheServerChanged) {
    // The key is seeded as plain D1, not a digest. The last query finds the row by D1 again, so an
    // edit must not digest the key a second time.
    ASSERT_TRUE(db().exec("insert into member (id_kartu,no_kartu,nama,tgl_lahir,expired,point) values "
                          "('D1','1','TUA','1980-02-03','2030-12-31',10)"));
    auto &f = open("tmember", "select * from member order by nama ASC", "member", "id_kartu", "D1");
    EXPECT_EQ(f.windowTitle(), "Edit Data Member");
    EXPECT_FALSE(f.DBEdit1->isEnabled());
    EXPECT_FALSE(f.DBEdit3->isEnabled());
    EXPECT_FALSE(f.DBEdit8->isEnabled());
    EXPECT_EQ(f.DateEdit1->date(), QDate(1980, 2, 3));
    // This has to run after the form has loaded its row and before the save; at any other point
    // the form would hold the current points and the test would prove nothing.
    ASSERT_TRUE(db().exec("update member set point=point+5 where id_kartu='D1'"));
    type(f.DBEdit4, "JL BARU");
    save_with_f8(f.DBEdit4);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(one("select concat(alamat,'|',tgl_lahir,'|',expired,'|',point) from member where id_kartu='D1'"),
              "JL BARU|1980-02-03|2030-12-31|15.00");
}

// ---- branch --------------------------------------------------------------------

class BranchEditor : public EditorSuite<Tf_input_cabang> {};

// One form goes through both outcomes: code 001 is refused and the form stays open with its name
// kept, then only the code is replaced by 002 and the same form saves.
TEST_F(BranchEditor, NewBranchAndDuplicateCode) {
    auto &f = open("tcabang", "select * from cabang order by nama ASC", "cabang");
    EXPECT_EQ(f.windowTitle(), "Input Data Cabang");
    QTest::keyClicks(f.DBEdit1, "001");
    type(f.DBEdit2, "TIRUAN");
    save_with_f8(f.DBEdit2);
    EXPECT_EQ(shown_texts().last(), "Maaf, kode cabang sudah ada\rSilahkan ganti dengan kode lain");
    EXPECT_TRUE(f.isVisible());
    type(f.DBEdit1, "002");
    // Space toggles the check box that has the focus, and the column stores the tick as the text
    // True.
    f.DBCheckBox2->setFocus();
    QTest::keyClick(f.DBCheckBox2, Qt::Key_Space);
    save_with_f8(f.DBCheckBox2);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(one("select concat(nama,'|',pelanggan_kena_pajak) from cabang where kode='002'"), "TIRUAN|True");
    // The refused save must not have renamed the existing branch to TIRUAN.
    EXPECT_EQ(one("select nama from cabang where kode='001'"), "CABANG 1");
}

// Unlike the member, supplier and cash-account editors, this one leaves the code field enabled in
// an edit. The balance is changed behind the open form, as in the member test, and must survive a
// save that changes the address alone.
TEST_F(BranchEditor, AnEditKeepsTheReceivableTheServerChanged) {
    auto &f = open("tcabang", "select * from cabang order by nama ASC", "cabang", "kode", "001");
    EXPECT_EQ(f.windowTitle(), "Edit Data Cabang");
    EXPECT_TRUE(f.DBEdit1->isEnabled());
    ASSERT_TRUE(db().exec("update cabang set saldo_piutang=4321 where kode='001'"));
    type(f.DBEdit4, "JL CABANG");
    save_with_f8(f.DBEdit4);
    EXPECT_EQ(one("select concat(alamat,'|',saldo_piutang) from cabang where kode='001'"), "JL CABANG|4321.00");
}

// ---- supplier ------------------------------------------------------------------

const QString kSupplierPage = "select * from supplier order by nama ASC";
const QString kSupplierNames = "supplier~sales_supplier~grouphrgsupplier";

class SupplierEditor : public EditorSuite<Tf_input_supplier> {};

TEST_F(SupplierEditor, NewSupplierWithASalespersonAndADuplicateCode) {
    auto &f = open("tsupplier", kSupplierPage, kSupplierNames);
    EXPECT_EQ(f.windowTitle(), "Input Data Supplier");
    EXPECT_TRUE(f.DBEdit1->hasFocus());
    QTest::keyClicks(f.DBEdit1, "001");
    type(f.DBEdit2, "PT TIRU");
    save_with_f8(f.DBEdit2);
    EXPECT_EQ(shown_texts().last(), "Maaf, kode supplier sudah ada\rSilahkan ganti dengan kode lain");
    EXPECT_TRUE(f.isVisible());

    // The code is corrected before the salesperson is entered. The salesperson's row must carry
    // S77, not the refused 001, although nobody types a supplier code for it.
    type(f.DBEdit1, "S77");
    f.PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(f.DBEdit6->isEnabled());
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    // The salesperson's fields stay disabled until Button1 is clicked, so typing before the click
    // would not reach them.
    ASSERT_TRUE(f.DBEdit6->isEnabled());
    QTest::keyClicks(f.DBEdit6, "RUDI");
    QTest::keyClicks(f.DBEdit7, "0899");
    QTest::mouseClick(f.bsimpan, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(one("select nama from supplier where kode='S77'"), "PT TIRU");
    EXPECT_EQ(one("select concat(nama,'|',telp,'|',kode_supplier) from sales_supplier"), "RUDI|0899|S77");
}

TEST_F(SupplierEditor, AnEditKeepsTheBalanceAndDeleteInThePriceGroupAsksFirst) {
    ASSERT_TRUE(db().exec("insert into grouphrgsupplier (kode,nama) values ('G1','G1'),('G2','G2')"));
    ASSERT_TRUE(db().exec("update supplier set kdgrouphrg='G1' where kode='001'"));
    auto &f = open("tsupplier", kSupplierPage, kSupplierNames, "kode", "001");
    EXPECT_FALSE(f.DBEdit1->isEnabled());
    EXPECT_FALSE(f.DBEdit3->isEnabled());
    EXPECT_TRUE(f.DBEdit2->hasFocus());
    EXPECT_EQ(f.DBLookupComboBox6->currentText(), "G1");

    // The answer has to be set up before the key is pressed, because the question comes up and is
    // answered while keyClick is still running. No leaves both groups in the table; yes removes G1
    // and leaves G2.
    QString asked;
    answer_next_question(false, &asked);
    f.DBLookupComboBox6->setFocus();
    QTest::keyClick(f.DBLookupComboBox6, Qt::Key_Delete);
    EXPECT_EQ(asked, "Hapus group harga G1??");
    EXPECT_EQ(one("select count(*) from grouphrgsupplier"), "2");
    answer_next_question(true);
    QTest::keyClick(f.DBLookupComboBox6, Qt::Key_Delete);
    EXPECT_EQ(one("select group_concat(kode) from grouphrgsupplier"), "G2");
    // findText gives -1 when no entry matches: the deleted group must leave the open list as well
    // as the database.
    EXPECT_EQ(f.DBLookupComboBox6->findText("G1"), -1);

    ASSERT_TRUE(db().exec("update supplier set saldo_piutang=999 where kode='001'"));
    type(f.DBEdit5, "021");
    save_with_f8(f.DBEdit5);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(one("select concat(telp,'|',saldo_piutang) from supplier where kode='001'"), "021|999.00");
}

// The group is stored as soon as its name is entered, while the supplier's own row takes it only
// with the save. Between the two, GB is in the page's memory table, which is what the field_text
// check reads.
TEST_F(SupplierEditor, ANewPriceGroupIsAddedAndChosen) {
    auto &f = open("tsupplier", kSupplierPage, kSupplierNames, "kode", "001");
    QString prompt;
    answer_next_input("GB", &prompt);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(prompt, "Masukkkan Group baru supplier ");
    EXPECT_EQ(one("select nama from grouphrgsupplier where kode='GB'"), "GB");
    EXPECT_EQ(table()->field_text("kdgrouphrg"), "GB");
    save_with_f8(f.DBEdit2);
    EXPECT_EQ(one("select kdgrouphrg from supplier where kode='001'"), "GB");
}

// ---- employee ------------------------------------------------------------------

const QString kStaffPage = "select * from karyawan order by nama ASC";

class EmployeeEditor : public EditorSuite<Tf_input_karyawan> {
protected:
    // The result says whether the login was accepted, and ok is expected true even for a refused
    // one, so a check that failed to run cannot pass for a wrong password.
    bool logs_in(const QString &user, const QString &password) {
        bool ok = false;
        const bool in = check_login(db(), user, LoginPassword(password), &ok);
        EXPECT_TRUE(ok);
        return in;
    }
};

// Each refused try clashes in one field only: KSR9 with the taken name MASTER, then SITI with the
// taken code MASTER. Each message is thereby tied to its own check. The password field is left
// empty, which stores the digest of an empty text, and an empty password then logs in.
TEST_F(EmployeeEditor, NewEmployeeNameThenCodeChecksAndTheEmptyPasswordDigest) {
    auto &f = open("tkaryawan", kStaffPage, "karyawan~level");
    EXPECT_EQ(f.windowTitle(), "Input Data Karyawan");
    EXPECT_EQ(f.epassword->echoMode(), QLineEdit::Password);
    QTest::keyClicks(f.DBEdit1, "KSR9");
    type(f.DBEdit2, "MASTER");  // the name of the seeded account
    save_with_f8(f.DBEdit2);
    EXPECT_EQ(shown_texts().last(), "Maaf nama karyawan sudah ada");
    type(f.DBEdit2, "SITI");
    type(f.DBEdit1, "MASTER");
    save_with_f8(f.DBEdit1);
    EXPECT_EQ(shown_texts().last(), "Maaf kode karyawan sudah ada");
    EXPECT_TRUE(f.isVisible());
    type(f.DBEdit1, "KSR9");
    // The level is looked up by the item's data, not its shown text; -1 would mean KSR is not
    // offered, hence the assertion before the index is used.
    const int level = f.DBLookupComboBox6->findData("KSR");
    ASSERT_GE(level, 0);
    f.DBLookupComboBox6->setCurrentIndex(level);
    // QComboBox emits activated only when a user picks an item, not on setCurrentIndex, so the
    // test emits it to stand for the pick.
    emit f.DBLookupComboBox6->activated(level);
    f.DBCheckBox1->setFocus();
    QTest::keyClick(f.DBCheckBox1, Qt::Key_Space);
    save_with_f8(f.DBEdit1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(one("select concat(nama,'|',level,'|',spg,'|',password) from karyawan where kode='KSR9'"),
              "SITI|KSR|True|" + password_digest(""));
    EXPECT_TRUE(logs_in("KSR9", ""));
}

TEST_F(EmployeeEditor, APasswordGivenInAnEditIsStoredAsItsDigestAndAnEmptyOneLeavesIt) {
    ASSERT_TRUE(db().exec("insert into karyawan (kode,nama,level,password) values ('GDG','GUDANG','KSR',md5(''))"));
    auto &f = open("tkaryawan", kStaffPage, "karyawan~level", "kode", "GDG");
    EXPECT_EQ(f.epassword->text(), "");
    QTest::keyClicks(f.epassword, "rahasia");
    save_with_f8(f.epassword);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(one("select password from karyawan where kode='GDG'"), password_digest("rahasia"));
    EXPECT_TRUE(logs_in("GDG", "rahasia"));
    EXPECT_FALSE(logs_in("GDG", ""));

    delete form.data();
    auto &g = open("tkaryawan", kStaffPage, "karyawan~level", "kode", "GDG");
    // A stored password is not shown in the field, so empty has to mean unchanged. Saving the
    // digest of the empty field here would lock out the password rahasia.
    EXPECT_EQ(g.epassword->text(), "");
    // Text that looks like a formula goes into the address and must be stored character for
    // character, not calculated.
    type(g.DBEdit3, "500000 + sum(komisi)");
    save_with_f8(g.DBEdit3);
    EXPECT_EQ(one("select concat(alamat,'|',password) from karyawan where kode='GDG'"),
              "500000 + sum(komisi)|" + password_digest("rahasia"));
    EXPECT_TRUE(logs_in("GDG", "rahasia"));
}

// ---- cash account --------------------------------------------------------------

const QString kCashPage = "select * from kas order by nama ASC;select sum(saldo) from kas where kasreal=\"True\"";

class CashAccountEditor : public EditorSuite<Tf_input_kas> {
protected:
    // The column of real cash accounts comes with the upgrade a login runs.
    static void SetUpTestSuite() {
        // The base suite's setup goes first, since the upgrade needs the connection db() gives.
        // The page query reads kasreal, so the upgrade must be done before a test opens the
        // editor.
        EditorSuite::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
    }
};

TEST_F(CashAccountEditor, DuplicateCodeKeepsTheFormOpenAndANewAccountIsSaved) {
    auto &f = open("tkas", kCashPage, "kas;kasreal");
    EXPECT_EQ(f.windowTitle(), "Input Data Kas");
    QTest::keyClicks(f.DBEdit1, "KP");
    type(f.DBEdit2, "KAS LAIN");
    save_with_f8(f.DBEdit2);
    EXPECT_EQ(shown_texts().last(), "Maaf, kode kas sudah ada\rSilahkan ganti dengan kode lain");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(one("select nama from kas where kode='KP'"), "KAS PERUSAHAAN");
    // type replaces the refused code, whereas the keyClicks below adds to the name already there:
    // KAS LAIN becomes KAS LAIN 'A'.
    type(f.DBEdit1, "BCA");
    // The cash-account editor takes quotes as they are.
    QTest::keyClicks(f.DBEdit2, " 'A'");
    f.DBCheckBox3->setFocus();
    QTest::keyClick(f.DBCheckBox3, Qt::Key_Space);
    save_with_f8(f.DBEdit2);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(one("select concat(nama,'|',default_pembelian) from kas where kode='BCA'"), "KAS LAIN 'A'|True");
}

// The balance rises by 50000 while the form is open. The expected 50000.00 means the account
// started at zero, so a save that wrote back the loaded balance would show 0.00.
TEST_F(CashAccountEditor, AnEditKeepsTheBalanceTheServerChanged) {
    auto &f = open("tkas", kCashPage, "kas;kasreal", "kode", "KP");
    EXPECT_EQ(f.windowTitle(), "Edit Data Kas");
    EXPECT_FALSE(f.DBEdit1->isEnabled());
    ASSERT_TRUE(db().exec("update kas set saldo=saldo+50000 where kode='KP'"));
    type(f.DBEdit2, "KAS UTAMA");
    save_with_f8(f.DBEdit2);
    EXPECT_EQ(one("select concat(nama,'|',saldo) from kas where kode='KP'"), "KAS UTAMA|50000.00");
}

}  // namespace
