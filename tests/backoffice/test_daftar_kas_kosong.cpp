// With no cash account, the back-office documents that move cash offer none in their
// account lists (not the placeholder row of an empty list) and refuse to save naming
// the list: nothing is booked to an account that is none.
#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
#include "support/logged_in_window.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Runs two cash documents, an expense and a transfer between accounts, against an empty kas table.
// SetUp prepares the tables before logging in, di_halaman brings up each page and hands its form
// to a lambda, and the test ends by counting the stored rows.
class DaftarKasKosong : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        exec("delete from kas");
        exec("delete from biaya");
        exec("insert into biaya (kode,nama) values (\"LST\",\"Listrik\")");
        start_as("MASTER");
    }
    static QStringList items(QComboBox *box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    // Form must be named at the call, since a lambda gives nothing to deduce it from.
    template <class Form>
    void di_halaman(const QString &halaman, std::function<void(Form &)> act) {
        click_menu(halaman);
        // A page that never appears ends this helper alone, so the test goes on to its next step.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 60000));
        with_form<Form>("btambah_", halaman, act);
    }
};

}  // namespace

TEST_F(DaftarKasKosong, NoDocumentThatMovesCashOffersOrTakesAnAccountThatIsNone) {
    di_halaman<Tf_input_pengeluaran>("f_transaksi_pengeluaran", [&](Tf_input_pengeluaran &f) {
        EXPECT_EQ(items(f.ekode_kas), QStringList());
        choose(f.DBLookupComboBox1, "Listrik");
        type_into(f.DBEdit3, "125000");
        // Emptied just before F8, so the exact comparison below sees what the save reports and
        // nothing earlier.
        messages.clear();
        QTest::keyClick(f.DBEdit3, Qt::Key_F8);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(messages, QStringList{"Isian \"Kas\" harus diisi"});
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    di_halaman<Tf_input_mutasi_kas>("f_transaksi_mutasi_kas", [&](Tf_input_mutasi_kas &f) {
        EXPECT_EQ(items(f.DBLookupComboBox1), QStringList());
        EXPECT_EQ(items(f.DBLookupComboBox2), QStringList());
        type_into(f.DBEdit2, "setor bank");
        type_into(f.DBEdit3, "150000");
        messages.clear();
        QTest::keyClick(f.DBEdit3, Qt::Key_F8);
        EXPECT_TRUE(f.isVisible());
        // Both lists are empty, yet one message is expected, naming the credit side; a second one
        // for the other list would fail here.
        EXPECT_EQ(messages, QStringList{"Isian \"Kredit (Dari ...)\" harus diisi"});
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    // The messages alone would not show that nothing was written, so the tables are counted too.
    EXPECT_EQ(rows("select count(*) from pengeluaran"), QStringList{"0"});
    EXPECT_EQ(rows("select count(*) from mutasikas"), QStringList{"0"});
}
