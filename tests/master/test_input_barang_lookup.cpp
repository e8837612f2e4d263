// Lookup values added from the item editor, stock by size and colour, and the item
// picker with its new-item key.
#include "item_fixture.h"
#include "master/u_view_barang.h"

#include <QCheckBox>
#include <QTableView>
#include <QToolButton>

namespace {

// Adds one step to the item editor fixture: choosing a list entry by its visible text. The tests
// drive the real forms through clicks and keys, then read the result from the dataset behind the
// editor and from the database.
class ItemLookups : public ItemEditor {
public:
    // A text that is not listed fails here, before index -1 could clear the box. The ASSERT leaves
    // just this helper, so the calling test runs on with the old choice.
    void pick_in(QComboBox *box, const QString &text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        box->setCurrentIndex(i);
    }
};

}  // namespace

TEST_F(ItemLookups, AValueTypedIntoTheAskIsAddedOrChosenAndSetOnTheItem) {
    Tf_input_barang &f = open_edit("BRG001");
    // Taken before any button is pressed and compared in the last line of the test, so it covers
    // every ask in between.
    const QString units = one("select count(*) from satuanjual");
    // An existing sale unit in other letters is taken as typed, without a request.
    driver->typed = {"pcs"};
    const int before = screen->executed;
    f.findChild<QToolButton *>("SpeedButton4")->click();
    EXPECT_EQ(driver->inputs, QStringList{"Masukkkan Satuan Jual "});
    EXPECT_EQ(driver->titles, QStringList{"QIB Retail P2P"});
    EXPECT_EQ(screen->executed, before);
    EXPECT_EQ(items()->field_text("satuan"), "pcs");
    // A new category is stored, listed and set; its sub-category goes under it.
    driver->typed = {"MINUMAN \"DINGIN\"", "SODA"};
    // The two queued answers are used in this order. The category has to be set first, because the
    // sub-category is stored under the category the item has at that moment.
    f.findChild<QToolButton *>("SpeedButton1")->click();
    f.findChild<QToolButton *>("SpeedButton12")->click();
    // The name contains double quotes, so these reads also show that it reaches both tables
    // unaltered.
    EXPECT_EQ(one("select count(*) from kategori where kode='MINUMAN \"DINGIN\"'"), "1");
    EXPECT_EQ(one("select kategori from golongan where kode='SODA'"), "MINUMAN \"DINGIN\"");
    EXPECT_EQ(items()->field_text("kategori"), "MINUMAN \"DINGIN\"");
    EXPECT_EQ(items()->field_text("golongan"), "SODA");
    EXPECT_EQ(f.DBLookupComboBox1->currentText(), "MINUMAN \"DINGIN\"");
    EXPECT_EQ(f.DBLookupComboBox2->currentText(), "SODA");
    // Cancelling the ask changes nothing.
    driver->typed = {QString()};
    f.findChild<QToolButton *>("SpeedButton8")->click();
    // This proves that nothing changed only as long as BRG001 starts without a location.
    EXPECT_EQ(items()->field_text("lokasi"), "");
    // Clearing the category keeps the sub-category.
    f.findChild<QToolButton *>("SpeedButton11")->click();
    EXPECT_EQ(items()->field_text("kategori"), "");
    EXPECT_EQ(items()->field_text("golongan"), "SODA");
    EXPECT_EQ(one("select count(*) from satuanjual"), units);
}

TEST_F(ItemLookups, StockBySizeAndColourSetsTheItemsShopStockToTheSumOfItsRows) {
    ASSERT_TRUE(db().exec("insert into warna (kode) values ('MERAH'),('BIRU')"));
    // The item gets a size and colour of its own so that ticking the box can be seen to empty
    // them, and a warehouse stock of 9 that no size row adds up to.
    ASSERT_TRUE(db().exec("update barang set ukuran='M', warna='MERAH', gudang=9 where kode='BRG002'"));
    load_items();
    Tf_input_barang &f = open_edit("BRG002");
    f.PageControl1->setCurrentIndex(4);
    EXPECT_FALSE(f.panel_ukuran_warna->isVisible());
    f.DBCheckBox6->click();
    EXPECT_TRUE(f.panel_ukuran_warna->isVisible());
    EXPECT_EQ(items()->field_text("ukuran"), "");
    EXPECT_EQ(items()->field_text("warna"), "");
    EXPECT_FALSE(f.DBLookupComboBox6->isEnabled());
    struct Entry { const char *ukuran, *warna, *toko, *gudang; const char *sum; };
    // The sums run 5, then 5 + 1500 = 1505, then 7 + 1500 = 1507; adding the repeated M/MERAH
    // instead of replacing it would give 1512. The entries also cover a thousands comma and an
    // empty warehouse stock.
    const Entry entries[] = {
        {"M", "MERAH", "5", "2", "5.00"},
        {"L", "BIRU", "1,500", "", "1505.00"},
        {"M", "MERAH", "7", "1", "1507.00"},  // the same size and colour is replaced
    };
    for (const Entry &e : entries) {
        pick_in(f.ukuran_barang, e.ukuran);
        pick_in(f.warna_barang, e.warna);
        type(f.stok_ukuran_toko, e.toko);
        type(f.stok_ukuran_gudang, e.gudang);
        f.Button1->click();
        // Read from the database before the editor's own save button is pressed: each size row and
        // the new sum are stored at once.
        EXPECT_EQ(one("select toko from barang where kode='BRG002'"), e.sum) << e.ukuran << e.warna;
    }
    EXPECT_EQ(one("select concat(toko,'|',gudang) from stok_per_ukuran_warna where kode_barang='BRG002' and "
                  "ukuran='M' and warna='MERAH'"),
              "7.00|1.00");
    // The size rows carry warehouse stock too, but the item's own figure stays as it was; just the
    // shop stock follows the rows.
    EXPECT_EQ(one("select gudang from barang where kode='BRG002'"), "9.00");
    EXPECT_EQ(f.label_tutupstok->text(), "Total Stok dari warna & ukuran : 1507");
    // Deleting rows: the shop stock follows, down to 0 for the last one.
    for (int rows_left : {1, 0}) {
        f.GridByUkuranWarna->setFocus();
        f.GridByUkuranWarna->setCurrentIndex(f.GridByUkuranWarna->model()->index(0, 0));
        QTest::keyClick(f.GridByUkuranWarna, Qt::Key_Delete);
        EXPECT_EQ(one("select count(*) from stok_per_ukuran_warna where kode_barang='BRG002'"),
                  QString::number(rows_left));
        // Which row is first in the grid is not assumed, so the expected sum is read back from the
        // table. Without coalesce the sum over no rows would be null. Both sides are parsed so
        // that a difference in number format does not matter.
        EXPECT_EQ(Money::parse_or_zero(items()->field_text("toko")),
                  Money::parse_or_zero(one("select coalesce(sum(toko),0) from stok_per_ukuran_warna "
                                           "where kode_barang='BRG002'")));
    }
    EXPECT_EQ(driver->boxes, QStringList({"Hapus ukuran dan warna??", "Hapus ukuran dan warna??"}));
    EXPECT_EQ(one("select count(*) from stok_per_ukuran_warna where kode_barang='BRG002'"), "0");
    f.bsimpan->click();
    // Saving with no size rows left keeps the item marked as stocked by size and colour, with a
    // stock of 0.
    EXPECT_EQ(one("select concat(toko,'|',stok_by_ukuran_warna) from barang where kode='BRG002'"), "0.00|True");
}

// The shop stock follows the size and colour stock on the server, in the request that
// writes them: a sale another till stores while the editor is open, before or after a
// size row is added or deleted, is not undone when the item is saved.
TEST_F(ItemLookups, ASaleStoredWhileTheItemIsEditedKeepsItsStockTaken) {
    ASSERT_TRUE(db().exec("insert into warna (kode) values ('HIJAU')"));
    // The item's stock of 10 equals its single size row below, so both figures start in step and
    // must end in step.
    ASSERT_TRUE(db().exec("update barang set toko=10, stok_by_ukuran_warna='True' where kode='BRG003'"));
    ASSERT_TRUE(db().exec("insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko,gudang,harga) values "
                          "('BRG003','M','HIJAU',10,0,0)"));
    load_items();
    Tf_input_barang &f = open_edit("BRG003");
    f.PageControl1->setCurrentIndex(4);
    // A second connection changes the rows behind the editor's back, so what the editor loaded is
    // out of date from the first sale on.
    auto lain = tdb().connect();
    // A sale of one M HIJAU on another till, as its save takes it.
    const auto jual_satu = [&] {
        // A sale lowers the size row and the item by one each; changing just one of them would
        // break the equality checked at the end.
        ASSERT_TRUE(lain->exec("update stok_per_ukuran_warna set toko=toko-1 where kode_barang=\"BRG003\" and "
                               "ukuran=\"M\" and warna=\"HIJAU\""));
        ASSERT_TRUE(lain->exec("update barang set toko=toko-1 where kode=\"BRG003\" and jenis=\"BARANG\""));
    };
    jual_satu();
    pick_in(f.ukuran_barang, "L");
    pick_in(f.warna_barang, "HIJAU");
    type(f.stok_ukuran_toko, "4");
    f.Button1->click();
    // 10 - 1 sold + 4 added = 13. Counting from the 10 the editor loaded would give 14.
    EXPECT_EQ(one("select toko from barang where kode='BRG003'"), "13.00");
    jual_satu();
    // The L row goes again.
    f.GridByUkuranWarna->setFocus();
    const QAbstractItemModel *m = f.GridByUkuranWarna->model();
    // The L row is looked up by its cell text, so the test does not depend on the grid's row or
    // column order.
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == "L") f.GridByUkuranWarna->setCurrentIndex(m->index(r, 0));
    QTest::keyClick(f.GridByUkuranWarna, Qt::Key_Delete);
    // 13 - 1 sold - 4 deleted = 8.
    EXPECT_EQ(one("select toko from barang where kode='BRG003'"), "8.00");
    jual_satu();
    f.bsimpan->click();
    // The third sale leaves 7 in both places. If the save wrote back the stock the editor holds,
    // that sale would be lost from the item but not from its size row.
    EXPECT_EQ(one("select concat(toko,'|',(select sum(toko) from stok_per_ukuran_warna where kode_barang='BRG003')) "
                  "from barang where kode='BRG003'"),
              "7.00|7.00");
}

TEST_F(ItemLookups, SizeStockOfANewItemWaitsUntilTheItemPassesItsChecks) {
    Tf_input_barang &f = open_new();
    type("DBEdit1", "BAJU01");
    f.PageControl1->setCurrentIndex(4);
    f.DBCheckBox6->click();
    // No colour is chosen in this test: a size alone is enough for a row.
    pick_in(f.ukuran_barang, "S");
    type(f.stok_ukuran_toko, "3");
    f.Button1->click();
    // Adding a size row to an unsaved item first saves the item, so the item's own checks apply.
    // The missing name stops both writes, and neither table gets a row.
    EXPECT_EQ(driver->messages, QStringList{"Nama barang harus diisi sebelum menyimpan data barang"});
    EXPECT_EQ(one("select count(*) from stok_per_ukuran_warna where kode_barang='BAJU01'"), "0");
    EXPECT_EQ(one("select count(*) from barang where kode='BAJU01'"), "0");
    type("DBEdit2", "Baju");
    f.PageControl1->setCurrentIndex(4);
    pick_in(f.ukuran_barang, "S");
    type(f.stok_ukuran_toko, "3");
    f.Button1->click();
    EXPECT_EQ(one("select toko from barang where kode='BAJU01'"), "3.00");
    // Written now, the item keeps its code.
    EXPECT_FALSE(f.DBEdit1->isEnabled());
    // The item now exists in the database, so the editor has moved from inserting to editing it.
    EXPECT_EQ(items()->state(), TableState::Edit);
}

TEST_F(ItemLookups, PickerFindsByNameCodeOrNoteAndHandsTheRowBack) {
    ASSERT_TRUE(db().exec("update barang set ket='rasa jeruk' where kode='BRG003'"));
    Tf_view_barang p;
    p.show();
    struct Case { const char *column, *text; QStringList codes; };
    // The order matters: the last case expects the three items that the search for BRG00 left in
    // the list.
    const Case cases[] = {
        {"nama", "GIGI", {"BRG002"}},
        {"nama", "jeruk", {"BRG003"}},      // found through the note
        {"kode", "BRG00", {"BRG003", "BRG002", "BRG001"}},
        {"nama", "%", {"BRG003", "BRG002", "BRG001"}},  // nothing found: the list stays
    };
    for (const Case &c : cases) {
        p.epilihan->setCurrentText(c.column);
        p.ecari->setText(c.text);
        QTest::keyClick(p.ecari, Qt::Key_Return);
        QStringList codes;
        for (int r = 0; r < p.query1->row_count(); ++r) codes << p.query1->text(r, p.query1->field_index("kode"));
        // Rows whose code is "--" are dropped, so that the exact comparison for GIGI sees item
        // codes alone.
        codes.removeAll("--");
        for (const QString &k : c.codes) EXPECT_TRUE(codes.contains(k)) << c.text << " " << qPrintable(k);
        // The other cases accept further rows besides the expected ones; this one also proves that
        // the search narrows the list.
        if (QString(c.text) == "GIGI") EXPECT_EQ(codes, c.codes);
    }
    // A letter typed in the list starts a new search text; a digit is swallowed.
    p.DBGrid2->setFocus();
    QTest::keyClick(p.DBGrid2, Qt::Key_7);
    // The text is still the one from the last search case. The letter then replaces it, giving "s"
    // and not "%s".
    EXPECT_EQ(p.ecari->text(), "%");
    QTest::keyClick(p.DBGrid2, Qt::Key_S);
    EXPECT_EQ(p.ecari->text(), "s");
    // Enter hands the current row back.
    p.epilihan->setCurrentText("nama");
    p.ecari->setText("PASTA");
    QTest::keyClick(p.ecari, Qt::Key_Return);
    // The Return in the search field ran the search; this one, in the list, picks the row and
    // closes the picker.
    QTest::keyClick(p.DBGrid2, Qt::Key_Return);
    EXPECT_EQ(p.hasil().pilih_kode, "BRG002");
    EXPECT_EQ(p.hasil().pilih_harga_toko, Money::from_int(7500));
    EXPECT_EQ(p.hasil().pilih_satuan, "PCS");
    EXPECT_FALSE(p.isVisible());
}

TEST_F(ItemLookups, PickerEscapeHandsNothingBackAndF3LeavesTheEditorsRowAlone) {
    Tf_input_barang &f = open_edit("BRG001");
    // Left unsaved on purpose: if the second editor moved or reloaded this editor's row, the typed
    // name would be gone.
    type("DBEdit2", "SEDANG DIEDIT");
    Tf_view_barang p(&f);
    p.show();
    p.ecari->setText("SABUN");
    QTest::keyClick(p.ecari, Qt::Key_Return);
    // F3: a new item in a second editor, saved, then closed.
    int opened = 0;
    driver->other = [&](QWidget *w) {
        auto *e = qobject_cast<Tf_input_barang *>(w);
        // Passes over windows that are not item editors, the editor already open, and a new one
        // whose siap is not set yet.
        if (!e || e == &f || !e->siap) return false;
        ++opened;
        e->findChild<QLineEdit *>("DBEdit1")->setText("BARUF3");
        // setText does not emit textEdited, while a typed key does, so the last letter is typed.
        // The stored code is therefore BARUF3X.
        QTest::keyClicks(e->findChild<QLineEdit *>("DBEdit1"), "X");
        QTest::keyClicks(e->findChild<QLineEdit *>("DBEdit2"), "Dari picker");
        e->bsimpan->click();
        e->close();
        return true;
    };
    p.DBGrid2->setFocus();
    QTest::keyClick(p.DBGrid2, Qt::Key_F3);
    // Checked right after the key press: the second editor has been opened, filled and closed by
    // the time keyClick returns.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(one("select nama from barang where kode='BARUF3X'"), "Dari picker");
    EXPECT_EQ(items()->state(), TableState::Edit);
    EXPECT_EQ(items()->field_text("kode"), "BRG001");
    EXPECT_EQ(items()->field_text("nama"), "SEDANG DIEDIT");
    QTest::keyClick(p.DBGrid2, Qt::Key_Escape);
    // The search had left a list to choose from, yet Escape returns an empty code instead of the
    // current row.
    EXPECT_EQ(p.hasil().pilih_kode, "");
    EXPECT_FALSE(p.isVisible());
}
