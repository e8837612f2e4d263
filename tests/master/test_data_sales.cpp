// The salesperson list and the branch picker over the real database.
#include "app/page_grid.h"
#include "master/u_data_sales.h"
#include "master/u_input_cabang.h"
#include "master/u_view_cabang.h"
#include "master_fixture.h"

#include <QFile>

namespace {

// Drives the salesperson list and the branch picker with simulated keys and clicks, then checks
// the stored rows, the focus and the state of the memory tables. Each fixture seeds its rows once
// per suite through the shared database. The salesperson tests load tsales before building the
// form, because form and test meet only through that table of the data module. The branch tests
// open the picker directly and read its choice from the pilih_ fields after it has closed.
class SalespersonList : public MasterSuite {
protected:
    static void SetUpTestSuite() {
        MasterSuite::SetUpTestSuite();
        ASSERT_TRUE(db().exec("insert into sales (kode,nama,alamat,telp) values ('S1','SATU','JL 1','01')"));
    }
    void SetUp() override {
        MasterSuite::SetUp();
        load_page_table("tsales", "select * from sales order by kode", "sales");
    }
    MemTable *tsales() { return dm->table("tsales"); }
};

TEST_F(SalespersonList, EnterThroughTheRowSavesAndStartsTheNextNewRow) {
    Tf_data_sales f;
    // The row goes into insert state before the form is shown, so the form opens ready for typing
    // with the focus in the code field.
    tsales()->insert_row();
    show_active(&f);
    EXPECT_EQ(f.windowTitle(), "Input Data Sales");
    ASSERT_TRUE(f.DBEdit1->hasFocus());
    // The order is the path Enter takes through the fields, and Enter in the last one saves. The
    // first pair is spelled out because the list's element type is deduced from it.
    for (auto [edit, text] : {std::pair{f.DBEdit1, "S2"}, {f.DBEdit4, "DUA"}, {f.DBEdit5, "JL 2"}, {f.DBEdit2, "02"}}) {
        ASSERT_TRUE(edit->hasFocus()) << text;
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    EXPECT_EQ(one("select concat(nama,'|',alamat,'|',telp) from sales where kode='S2'"), "DUA|JL 2|02");
    EXPECT_EQ(tsales()->state(), TableState::Insert);
    EXPECT_EQ(tsales()->field_text("kode"), "");
    EXPECT_TRUE(f.DBEdit1->hasFocus());
    // The table is kept in its own file for the next start.
    EXPECT_TRUE(QFile::exists(home.file("In/sales")));

    // A code already stored is refused: nothing is replaced.
    QTest::keyClicks(f.DBEdit1, "S1");
    QTest::keyClick(f.DBEdit1, Qt::Key_Return);
    QTest::keyClicks(f.DBEdit4, "BUKAN SATU");
    QTest::mouseClick(f.Button3, Qt::LeftButton);
    EXPECT_EQ(shown_texts().last(), "Maaf, kode sales sudah ada\rSilahkan ganti dengan kode lain");
    EXPECT_EQ(one("select nama from sales where kode='S1'"), "SATU");
    // The refused row stays in insert state, so the typed values remain pending until Button5
    // drops them.
    EXPECT_EQ(tsales()->state(), TableState::Insert);

    QTest::mouseClick(f.Button5, Qt::LeftButton);  // Batal
    EXPECT_EQ(tsales()->state(), TableState::Browse);
    EXPECT_EQ(tsales()->row_count(), 3);  // UMUM, S1 and S2
    QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(SalespersonList, EditChangesTheRowChosenInTheGrid) {
    Tf_data_sales f;
    show_active(&f);
    f.DBGrid1->setFocus();
    // Holds the column index of kode; r below walks the rows, and row r of the table is taken as
    // row r of the grid.
    const int row = tsales()->field_index("kode");
    for (int r = 0; r < tsales()->row_count(); ++r)
        if (tsales()->text(r, row) == "S1") f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(r, 0));
    QTest::mouseClick(f.Button2, Qt::LeftButton);
    // The code identifies the stored row, so it is locked during an edit and enabled again for a
    // new row.
    EXPECT_FALSE(f.DBEdit1->isEnabled());
    f.DBEdit2->selectAll();
    QTest::keyClicks(f.DBEdit2, "0777");
    QTest::keyClick(f.DBEdit2, Qt::Key_Return);
    EXPECT_EQ(one("select concat(nama,'|',telp) from sales where kode='S1'"), "SATU|0777");
    // Enter in the grid starts a new row.
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(tsales()->state(), TableState::Insert);
    EXPECT_TRUE(f.DBEdit1->isEnabled());
}

// ---- branch picker -------------------------------------------------------------

class BranchPicker : public MasterSuite {
protected:
    static void SetUpTestSuite() {
        MasterSuite::SetUpTestSuite();
        QStringList rows;
        // Codes are padded but names are not: 5 gives C05 and TOKO 5 with True, 52 gives C52 and
        // TOKO 52 with False. The search counts below depend on the unpadded names.
        for (int i = 1; i <= 60; ++i)
            rows << QString("('C%1','TOKO %2','JL %1','NP%1','%3')").arg(i, 2, 10, QChar('0')).arg(i).arg(i % 2 ? "True" : "False");
        ASSERT_TRUE(db().exec("insert into cabang (kode,nama,alamat,nonpwp,pelanggan_kena_pajak) values " + rows.join(',')));
    }
    // Counts what the grid shows, which the picker limits, not what cabang holds.
    int rows(Tf_view_cabang &f) { return f.DBGrid1->model()->rowCount(); }
};

TEST_F(BranchPicker, ListsAtMostFiftyAndSearchesAtEveryKeystroke) {
    Tf_view_cabang f;
    show_active(&f);
    EXPECT_EQ(f.windowTitle(), "Silahkan Pilih Cabang");
    EXPECT_EQ(rows(f), 50);
    QTest::keyClick(f.DBGrid1, Qt::Key_F3);
    ASSERT_TRUE(f.Edit2->hasFocus());
    QTest::keyClicks(f.Edit2, "TOKO 5");
    EXPECT_EQ(rows(f), 11);  // 5 and 50..59
    // No Enter is sent: the search text grows to TOKO 52, and the list must already have narrowed
    // from 11 rows to one.
    QTest::keyClick(f.Edit2, Qt::Key_2);
    EXPECT_EQ(rows(f), 1);
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.pilih_kode, "C52");
    EXPECT_EQ(f.pilih_nama, "TOKO 52");
    EXPECT_EQ(f.pilih_alamat, "JL 52");
    EXPECT_EQ(f.pilih_nonpwp, "NP52");
    EXPECT_FALSE(f.pilih_pelanggan_kena_pajak);
}

TEST_F(BranchPicker, EscapeInTheSearchHandsBackNothing) {
    Tf_view_cabang f;
    show_active(&f);
    QTest::keyClick(f.DBGrid1, Qt::Key_F3);
    QTest::keyClicks(f.Edit2, "TOKO 1");
    // TOKO 1 matches rows, so an empty pilih_kode shows that Escape ignores them.
    QTest::keyClick(f.Edit2, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.pilih_kode, "");
}

TEST_F(BranchPicker, F2AddsABranchThroughTheBranchEditor) {
    Tf_view_cabang f;
    show_active(&f);
    bool ran = false;
    // Must be set up before F2 is pressed: the handler runs from a timer inside the modal editor's
    // event loop, and ran is checked as soon as the key press returns.
    on_next_form<Tf_input_cabang>(
        [](Tf_input_cabang &editor) {
            EXPECT_EQ(editor.windowTitle(), "Input Data Cabang");
            QTest::keyClicks(editor.DBEdit1, "C99");
            editor.DBEdit2->setFocus();
            QTest::keyClicks(editor.DBEdit2, "ZAITUN");
            QTest::keyClick(editor.DBEdit2, Qt::Key_F8);
        },
        &ran);
    QTest::keyClick(f.DBGrid1, Qt::Key_F2);
    ASSERT_TRUE(ran);
    EXPECT_EQ(one("select nama from cabang where kode='C99'"), "ZAITUN");
    QTest::keyClicks(f.Edit2, "ZAIT");
    EXPECT_EQ(rows(f), 1);
    // The saved branch must leave no row pending in the shared table.
    EXPECT_EQ(dm->table("tcabang")->state(), TableState::Browse);
}

}  // namespace
