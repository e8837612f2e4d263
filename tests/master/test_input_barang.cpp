// The item editor driven by keys and clicks over tbarang, saving through the data
// module and the executor into a real database.
#include "item_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

namespace {

// A new item: code, name, sale and purchase unit, content, cost and shop price.
void fill_new(ItemEditor &t, Tf_input_barang &f, const QString &kode, const QString &isi, const QString &beli,
              const QString &jual) {
    // Here beli and jual are the names of the purchase and sale unit, not amounts, and the
    // purchase unit comes first. Cost and prices stay untouched; a test that needs them types them
    // itself.
    t.type("DBEdit1", kode);
    t.type("DBEdit2", "Barang " + kode);
    t.choose(f.DBLookupComboBox3, beli);
    t.choose(f.DBLookupComboBox4, jual);
    t.type("DBEdit4", isi);
}

}  // namespace

TEST_F(ItemEditor, NewItemIsSavedAndTheEditorStaysOpenOnTheNextRowInTheSameCategory) {
    const QString count = one("select count(*) from barang");
    Tf_input_barang &f = open_new();
    EXPECT_EQ(f.windowTitle(), "Input Barang");
    fill_new(*this, f, "BRGBARU", "1", "PCS", "PCS");
    choose(f.DBLookupComboBox1, "MAKANAN");
    choose(f.DBLookupComboBox2, "UMUM");
    type("DBEdit5", "1000");
    type("DBEdit6", "1250");
    // F8 goes to the price field just typed in, so the save must also take in a value whose field
    // has not been left yet.
    QTest::keyClick(edit("DBEdit6"), Qt::Key_F8);
    // The barcode was never typed: the saved row carries the item code there. The content typed in
    // DBEdit4 lands in isi2.
    EXPECT_EQ(one("select concat_ws('|',nama,kategori,golongan,satuan,satuanbeli,isi2,hpp,harga_toko,kode_barcode) "
                  "from barang where kode='BRGBARU'"),
              "Barang BRGBARU|MAKANAN|UMUM|PCS|PCS|1.00|1000.00|1250.00|BRGBARU");
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(items()->state(), TableState::Insert);
    EXPECT_EQ(items()->field_text("kategori"), "MAKANAN");
    EXPECT_EQ(items()->field_text("golongan"), "UMUM");
    EXPECT_EQ(f.DBEdit1->text(), "");
    // Closing cancels the empty next row; nothing more is written.
    f.close();
    EXPECT_EQ(items()->state(), TableState::Browse);
    EXPECT_EQ(one("select count(*) from barang"), QString::number(count.toInt() + 1));
}

TEST_F(ItemEditor, ChecksStopTheSaveWithTheirMessage) {
    // The flag panel tells where the message is expected: in the driver's list of panel messages,
    // or among the standard error boxes.
    struct Case {
        const char *kode, *nama, *isi, *beli, *jual;
        const char *message;  // of the message panel, else of the standard box
        bool panel;
        int tab;
    };
    // The last two rows are the two halves of one rule: content 12 with PCS for both units is
    // refused, and so is content 1 with DOS against PCS.
    const Case cases[] = {
        {"BRG001", "Dobel", "1", "PCS", "PCS", "Maaf, kode barang sudah ada\rSilahkan ganti dengan kode lain", true, 0},
        {"", "Tanpa kode", "1", "PCS", "PCS", "Kode barang harus diisi sebelum menyimpan data barang", true, 0},
        {"TANPANAMA", "", "1", "PCS", "PCS", "Nama barang harus diisi sebelum menyimpan data barang", true, 0},
        {"ISI12", "Dus", "12", "PCS", "PCS", "Jika field [Isi] lebih dari 1, maka bedakan nama satuan beli dan jual",
         false, 0},
        {"ISI1", "Beda", "1", "DOS", "PCS", "Jika field [Isi] = 1, maka samakan nama satuan beli dan jual", false, 0},
    };
    const QString count = one("select count(*) from barang");
    for (const Case &c : cases) {
        Tf_input_barang &f = open_new();
        type("DBEdit1", c.kode);
        type("DBEdit2", c.nama);
        choose(f.DBLookupComboBox3, c.beli);
        choose(f.DBLookupComboBox4, c.jual);
        type("DBEdit4", c.isi);
        // Anything shown while the fields were being filled is dropped, so only what the save
        // raises is compared.
        screen->shown.clear();
        f.bsimpan->click();
        if (c.panel)
            EXPECT_EQ(driver->messages, QStringList{c.message}) << c.kode;
        else
            EXPECT_EQ(errors(), QStringList{c.message}) << c.kode;
        EXPECT_EQ(f.PageControl1->currentIndex(), c.tab) << c.kode;
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(items()->state(), TableState::Insert);
        f.close();
        // Each case works on its own editor; f dangles from here on and is bound anew at the top
        // of the loop.
        delete form.data();
    }
    EXPECT_EQ(one("select count(*) from barang"), count);
    // The duplicate code must not have overwritten the item that already owns it.
    EXPECT_EQ(one("select nama from barang where kode='BRG001'"), "SABUN MANDI 100GR");
}

TEST_F(ItemEditor, ZeroContentOfUnitThreeSendsTheUserToTheAdvanceTab) {
    Tf_input_barang &f = open_new();
    fill_new(*this, f, "ISI3NOL", "12", "DOS", "PCS");
    f.PageControl1->setCurrentIndex(1);
    type("DBEdit_isi3", "0");
    // Saving from the first tab makes the later index check mean something: only the refusal can
    // have moved the editor to tab 1.
    f.PageControl1->setCurrentIndex(0);
    f.bsimpan->click();
    EXPECT_EQ(driver->messages, QStringList{"Isi Satuan tidak boleh ada yang bernilai = 0"});
    EXPECT_EQ(f.PageControl1->currentIndex(), 1);
    EXPECT_EQ(one("select count(*) from barang where kode='ISI3NOL'"), "0");
}

TEST_F(ItemEditor, UnitCheckShowsTheFurtherUnitsOnlyForAContentAboveOne) {
    Tf_input_barang &f = open_new();
    fill_new(*this, f, "SATUAN", "12", "DOS", "PCS");
    type("DBEdit5", "2500");
    // Bringing up this tab is what runs the unit check. With content 12 it copies the purchase
    // unit DOS into satuan2 and shows the fields of the further units.
    f.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(items()->field_text("satuan2"), "DOS");
    EXPECT_TRUE(edit("DBEdit14")->isVisible());
    EXPECT_TRUE(edit("DBEdit_isi3")->isVisible());
    EXPECT_EQ(f.label_margin->text(), "Margin dihitung dari harga beli senilai Rp. 2,500     ");
    f.PageControl1->setCurrentIndex(0);
    // Unit and content are both taken back, since content 1 goes with equal unit names. The check
    // runs again only when the tab is next brought up.
    choose(f.DBLookupComboBox3, "PCS");
    type("DBEdit4", "1");
    f.PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(edit("DBEdit14")->isVisible());
    EXPECT_FALSE(edit("DBEdit_isi3")->isVisible());
    EXPECT_TRUE(f.label_margin->text().isEmpty());
    EXPECT_TRUE(f.label_satuan_ket->text().startsWith("      Untuk mengaktifkan"));
    // Leaving the content edit turns an exact 0 into 1.
    f.PageControl1->setCurrentIndex(0);
    type("DBEdit4", "0");
    f.DBEdit2->setFocus();
    // The signal is raised by hand so that the outcome does not hang on the focus really moving in
    // a test run. Should the handler run twice, the second run finds 1 and has nothing to change.
    emit f.DBEdit4->editingFinished();
    EXPECT_EQ(f.DBEdit4->text(), "1");
}

TEST_F(ItemEditor, EditingKeepsTheCodeAndTheCaptionNamesIt) {
    Tf_input_barang &f = open_edit("BRG002");
    EXPECT_FALSE(f.DBEdit1->isEnabled());
    f.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(f.windowTitle(), "Edit Barang  Kode : BRG002, Nama : PASTA GIGI 75GR");
    f.PageControl1->setCurrentIndex(0);
    type("DBEdit2", "PASTA GIGI 120GR");
    QTest::keyClick(f.DBEdit2, Qt::Key_F8);
    // Saving an edit closes the editor, unlike saving a new item, which goes on to an empty next
    // row.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(one("select nama from barang where kode='BRG002'"), "PASTA GIGI 120GR");
}

TEST_F(ItemEditor, ShowingAndSavingAnItemChangesNoColumnItDidNotEdit) {
    const QString all = "select concat_ws('|'," + item_columns_full() + ") from barang where kode='BRG003'";
    // Price 0 with margin 7 is a pair the arithmetic would never produce, as a branch price of 0
    // gives margin 0. If merely showing the item recalculated anything, the 7 would be lost.
    ASSERT_TRUE(db().exec("update barang set harga_cabang3=0, margin_cabang3=7, isi3=3 where kode='BRG003'"));
    load_items();  // the list as it reads the item now: an edit begun before is refused
    const QString before = one(all);
    Tf_input_barang &f = open_edit("BRG003");
    // Visits every other tab and ends on the first, so whatever a tab does on being shown has
    // happened before the save.
    for (int tab : {1, 2, 3, 4, 0}) f.PageControl1->setCurrentIndex(tab);
    f.bsimpan->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(one(all), before);
}

TEST_F(ItemEditor, EscapeAsksAndOnlyYesClosesWithoutWriting) {
    Tf_input_barang &f = open_edit("BRG001");
    type("DBEdit2", "DIUBAH");
    // The answer given to the next question box; here the user says no, and the typed name must
    // survive in the open row.
    driver->yes = {false};
    QTest::keyClick(f.DBEdit2, Qt::Key_Escape);
    EXPECT_EQ(driver->boxes, QStringList{"Batalkan Input/Edit data  ??"});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(items()->field_text("nama"), "DIUBAH");
    driver->yes = {true};
    QTest::keyClick(f.DBEdit2, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(items()->state(), TableState::Browse);
    // After yes, the row in the table is back to its old name too, not just the one in the
    // database.
    EXPECT_EQ(items()->field_text("nama"), "SABUN MANDI 100GR");
    EXPECT_EQ(one("select nama from barang where kode='BRG001'"), "SABUN MANDI 100GR");
}

TEST_F(ItemEditor, RefusedPostKeepsTheEditorAndItsInputForAnotherTry) {
    // Takes the insert right from the level, so the input passes the editor's own checks and is
    // refused only when it is posted.
    ASSERT_TRUE(db().exec("update level set insert_f_master_barang_qty='False' where kode='MST'"));
    Tf_input_barang &f = open_new();
    fill_new(*this, f, "DITOLAK", "1", "PCS", "PCS");
    f.bsimpan->click();
    // The order counts: first the reason, then the two general lines. The last one appears
    // although the code here is neither taken nor empty.
    EXPECT_EQ(errors(), QStringList({"Anda tidak mendapatkan akses untuk ini", "Input Data Gagal",
                                     "Kode sudah ada atau kode barang kosong"}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(items()->state(), TableState::Insert);
    EXPECT_EQ(f.DBEdit2->text(), "Barang DITOLAK");
    ASSERT_TRUE(db().exec("update level set insert_f_master_barang_qty='True' where kode='MST'"));
    // Nothing is typed again before this click, so the save succeeds only if the editor and its
    // pending row kept all the input.
    f.bsimpan->click();
    EXPECT_EQ(one("select nama from barang where kode='DITOLAK'"), "Barang DITOLAK");
}

TEST_F(ItemEditor, TypingAPriceOrAMarginWritesItsCounterpart) {
    Tf_input_barang &f = open_new();
    fill_new(*this, f, "MARGIN", "12", "DOS", "PCS");
    type("DBEdit5", "1000");
    f.PageControl1->setCurrentIndex(1);
    // Cost 1000 against price 1250 gives 25.
    type("DBEdit10", "1250");
    EXPECT_EQ(items()->field_text("margin_toko"), "25");
    type("DBEdit28", "10");  // wholesale margin of unit 2
    // Unit 2 costs 1000 times 12, so 12000, and 10 percent on top makes 13200.
    EXPECT_EQ(items()->field_text("harga_partai2"), "13200");
    type("DBEdit16", "12.345");
    EXPECT_EQ(items()->field_text("harga_toko"), "1123");
    type("DBEdit13", "900");
    EXPECT_EQ(items()->field_text("margin_cabang"), "-10");
    type("DBEdit13", "");  // branch price of unit 1 emptied
    EXPECT_EQ(items()->field_text("margin_cabang"), "0");
    // An emptied price counts as 0. The shop price of unit 1 then shows -100, whereas the branch
    // price above went to 0.
    type("DBEdit10", "");
    EXPECT_EQ(items()->field_text("margin_toko"), "-100");
    // A content that is no number leaves the counterpart as it was.
    type("DBEdit_isi3", "x");
    type("DBEdit34", "5000");
    EXPECT_EQ(items()->field_text("margin_toko3"), "");
    type("DBEdit_isi3", "4");
    // The price is typed again because typing it is what writes the margin: 1000 times 4 is 4000,
    // and 5000 is 25 percent above that.
    type("DBEdit34", "5000");
    EXPECT_EQ(items()->field_text("margin_toko3"), "25");
    // The shop price of the first tab is the same list and unit.
    f.PageControl1->setCurrentIndex(0);
    type("DBEdit6", "1500");
    EXPECT_EQ(items()->field_text("margin_toko"), "50");
}

TEST_F(ItemEditor, TextThatIsNoNumberIsRefusedNamingItsFieldAndNothingIsWritten) {
    struct Case {
        const char *edit, *typed, *nama;
        int tab;
        const char *mended, *kolom, *stored;
    };
    // Each row holds the field, the wrong text, the label quoted in the message, the tab the field
    // is on, then the mended text with the column and value it is stored as. "1O000" has a letter
    // O in it.
    const Case cases[] = {
        {"DBEdit6", "12x00", "Harga Jual", 0, "1200", "harga_toko", "1200.00"},
        {"DBEdit5", "abc", "Harga Beli", 0, "900", "hpp", "900.00"},
        {"DBEdit3", "10 dus", "Stok (Toko & Gudang)", 0, "10", "toko", "10.00"},
        {"DBEdit_stokmin", "5 pcs", "Stok Min", 1, "5", "stokmin", "5.00"},
        {"DBEdit12", "1O000", "PARTAI satuan 1", 1, "10000", "harga_partai", "10000.00"},
        {"DBEdit16", "1,5%", "Margin TOKO satuan 1", 1, "1.5", "margin_toko", "1.50"},
        {"DBEdit_jum_komisi_sales", "lima", "Jumlah Komisi", 2, "500", "jum_komisi_sales", "500.00"},
    };
    // Clicks the tab as a person would, instead of setting the index. A failed ASSERT inside
    // leaves only this lambda, not the test.
    const auto click_tab = [](Tf_input_barang &f, int tab) {
        QTabBar *bar = f.PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(f.PageControl1->currentIndex(), tab);
    };
    int n = 0;
    for (const Case &c : cases) {
        // A fresh code for each case, since every case ends with its item saved and a repeated
        // code would be refused as a duplicate.
        const QString kode = QString("ANGKA%1").arg(++n);
        Tf_input_barang &f = open_new();
        fill_new(*this, f, kode, "1", "PCS", "PCS");
        click_tab(f, c.tab);
        type(c.edit, c.typed);
        // Saved from the first tab, so the refusal must bring the field back into view.
        click_tab(f, 0);
        QTest::mouseClick(f.bsimpan, Qt::LeftButton);
        EXPECT_EQ(driver->messages,
                  QStringList{QString("Isian \"%1\" harus berupa angka, bukan \"%2\"").arg(c.nama, c.typed)})
            << c.edit;
        EXPECT_EQ(f.PageControl1->currentIndex(), c.tab) << c.edit;
        EXPECT_EQ(f.focusWidget(), edit(c.edit)) << c.edit;
        // The wrong text is selected as a whole, so the next keys replace it.
        EXPECT_EQ(edit(c.edit)->selectedText(), c.typed) << c.edit;
        EXPECT_EQ(items()->state(), TableState::Insert);
        EXPECT_EQ(one("select count(*) from barang where kode='" + kode + "'"), "0") << c.edit;
        // Mended, the same input saves.
        driver->messages.clear();
        type(c.edit, c.mended);
        QTest::mouseClick(f.bsimpan, Qt::LeftButton);
        EXPECT_EQ(driver->messages, QStringList()) << c.edit;
        EXPECT_EQ(one(QString("select %1 from barang where kode='%2'").arg(c.kolom, kode)), c.stored) << c.edit;
        // After the save the editor stands on a new empty row; closing cancels that before the
        // window is deleted.
        f.close();
        delete form.data();
    }

    // An edit keeps the stored price; F8 is refused the same way.
    const QString price = one("select harga_toko from barang where kode='BRG001'");
    Tf_input_barang &f = open_edit("BRG001");
    type("DBEdit6", "12x00");
    // The key is struck while the wrong text still has the focus, so the check must see text that
    // no change of field has handed over yet.
    QTest::keyClick(edit("DBEdit6"), Qt::Key_F8);
    EXPECT_EQ(driver->messages, QStringList{"Isian \"Harga Jual\" harus berupa angka, bukan \"12x00\""});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(one("select harga_toko from barang where kode='BRG001'"), price);
}
