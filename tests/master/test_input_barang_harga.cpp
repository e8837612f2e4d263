// Group prices and quantity-tier rules of the item editor, written with the item row
// in one request.
#include "item_fixture.h"
#include "base/number_format.h"
#include "master/u_view_barang.h"
#include "support/date_typing.h"
#include "support/pointer_click.h"

#include <QComboBox>
#include <QDateEdit>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>

namespace {

class ItemPrices : public ItemEditor {
public:
    // A new item in PCS, bought in DUS of 12.
    Tf_input_barang &new_two_units(const QString &kode) {
        Tf_input_barang &f = open_new();
        type("DBEdit1", kode);
        type("DBEdit2", "Barang " + kode);
        choose(f.DBLookupComboBox3, "DOS");
        choose(f.DBLookupComboBox4, "PCS");
        type("DBEdit4", "12");
        type("DBEdit5", "1000");
        return f;
    }
    // A rule row "= 24" giving the item PASTA as a bonus, chosen in the picker, at the
    // price typed when asked.
    void bonus_row(Tf_input_barang &f, int r, const QString &harga) {
        driver->typed = {harga};
        driver->other = [](QWidget *w) {
            auto *p = qobject_cast<Tf_view_barang *>(w);
            if (!p) return false;
            QTest::keyClicks(p->ecari, "PASTA");
            QTest::keyClick(p->ecari, Qt::Key_Return);
            QTest::keyClick(p->DBGrid2, Qt::Key_Return);
            return true;
        };
        choose_cell(f.s3, r, 0, "=");
        type_cell(f.s3, r, 1, "24");
        choose_cell(f.s3, r, 3, "Barang Vs Harga");
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.s3->item(r, 7) && !f.s3->item(r, 7)->text().isEmpty(); }, 60000));
    }
    // Types into a grid cell through its in-place editor, as a user does.
    // Moving onto a cell opens its editor, which takes the focus.
    void open_cell(QTableWidget *g, int r, int c) {
        g->setFocus();
        g->setCurrentCell(r, c);
        if (g->indexWidget(g->model()->index(r, c)) == nullptr) g->edit(g->model()->index(r, c));
    }
    void type_cell(QTableWidget *g, int r, int c, const QString &text) {
        open_cell(g, r, c);
        auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    void choose_cell(QTableWidget *g, int r, int c, const QString &text) {
        open_cell(g, r, c);
        auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        choose(box, text);
        QTest::qWait(20);  // the kind is taken after the editor has closed
        if (c == 0) g->setCurrentCell(r, c + 1);
    }
    void date_cell(QTableWidget *g, int r, int c, const QDate &d) {
        open_cell(g, r, c);
        QWidget *focus = QApplication::focusWidget();
        auto *e = qobject_cast<QDateEdit *>(focus ? focus->parentWidget() : nullptr);
        if (!e) e = qobject_cast<QDateEdit *>(focus);
        ASSERT_NE(e, nullptr);
        e->setDate(d);
        QTest::keyClick(e, Qt::Key_Return);
    }
    QStringList rows(const QString &sql) {
        DbResult r;
        EXPECT_TRUE(db().query(sql, r)) << sql.toStdString();
        QStringList out;
        for (const auto &row : r.rows) {
            QStringList cells;
            for (const auto &v : row) cells << v.value_or("NULL");
            out << cells.join('|');
        }
        return out;
    }
};

}  // namespace

TEST_F(ItemPrices, GroupPricesAreWrittenForEveryNamedGroupAndOnlyForTheItemJustSaved) {
    Tf_input_barang &f = new_two_units("GRP1");
    f.PageControl1->setCurrentIndex(1);  // the unit check names the purchase unit as unit 2
    f.PageControl1->setCurrentIndex(2);
    ASSERT_EQ(f.s1->rowCount(), 4);
    EXPECT_EQ(f.s1->item(0, 0)->text(), "GROUP 1");
    EXPECT_EQ(f.s1->horizontalHeaderItem(1)->text(), "Hrg (PCS)");
    EXPECT_EQ(f.s1->horizontalHeaderItem(2)->text(), "Hrg (DOS)");
    type_cell(f.s1, 0, 1, "1,150");
    type_cell(f.s1, 0, 5, "13000");
    EXPECT_TRUE(f.harga_group_diubah);
    EXPECT_FALSE(f.harga_group_supplier_diubah);
    f.bsimpan->click();
    EXPECT_EQ(driver->messages, QStringList());
    EXPECT_EQ(rows("select kdgrouphrg,hrg_toko_1,hrg_toko_2,hrg_partai_2 from hrgpergroup where kodebarang='GRP1' "
                   "order by kdgrouphrg"),
              QStringList({"1|1150.00|0.00|13000.00", "2|0.00|0.00|0.00", "3|0.00|0.00|0.00", "4|0.00|0.00|0.00"}));
    EXPECT_EQ(one("select count(*) from hrgpergroup_supplier where kodebarang='GRP1'"), "0");
    // The next item saved in the same editor gets none of the first one's prices.
    EXPECT_FALSE(f.harga_group_diubah);
    EXPECT_EQ(f.s1->rowCount(), 0);
    f.PageControl1->setCurrentIndex(0);
    type("DBEdit1", "GRP2");
    type("DBEdit2", "Barang GRP2");
    choose(f.DBLookupComboBox3, "PCS");
    choose(f.DBLookupComboBox4, "PCS");
    type("DBEdit4", "1");
    f.bsimpan->click();
    EXPECT_EQ(one("select nama from barang where kode='GRP2'"), "Barang GRP2");
    EXPECT_EQ(one("select count(*) from hrgpergroup where kodebarang='GRP2'"), "0");
    // Reopened, the grid shows what was stored.
    f.close();
    delete form.data();
    load_items();
    Tf_input_barang &g = open_edit("GRP1");
    g.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(g.s1->item(0, 1)->text(), "1,150");
    EXPECT_EQ(g.s1->item(0, 5)->text(), "13,000");
    EXPECT_EQ(g.s1->item(1, 1)->text(), "");
}

TEST_F(ItemPrices, ARefusedItemWritesNoneOfItsGroupPricesOrRules) {
    ASSERT_TRUE(db().exec("update level set insert_f_master_barang_qty='False' where kode='MST'"));
    Tf_input_barang &f = new_two_units("TOLAK");
    f.PageControl1->setCurrentIndex(2);
    type_cell(f.s1, 1, 1, "900");
    f.PageControl1->setCurrentIndex(3);
    choose_cell(f.s3, 0, 0, ">=");
    type_cell(f.s3, 0, 1, "5");
    choose_cell(f.s3, 0, 3, "Harga");
    type_cell(f.s3, 0, 4, "800");
    f.bsimpan->click();
    ASSERT_TRUE(db().exec("update level set insert_f_master_barang_qty='True' where kode='MST'"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(one("select count(*) from barang where kode='TOLAK'"), "0");
    EXPECT_EQ(one("select count(*) from hrgpergroup where kodebarang='TOLAK'"), "0");
    EXPECT_EQ(one("select count(*) from barang_diskon where kode='TOLAK'"), "0");
    // Corrected, the same input is saved whole.
    f.bsimpan->click();
    EXPECT_EQ(one("select hrg_toko_1 from hrgpergroup where kodebarang='TOLAK' and kdgrouphrg='2'"), "900.00");
    EXPECT_EQ(rows("select no,operator,jum1,pilihan,nilai,satuan,isi from barang_diskon where kode='TOLAK'"),
              QStringList{"1|>=|5.00|Harga|800.00|PCS|1"});
}

TEST_F(ItemPrices, APriceCellThatIsNoNumberOrPastItsColumnIsRefusedNamingItsColumnAndRow) {
    struct Case {
        int tab, row, col;
        const char *typed, *nama, *mended, *tabel, *stored;
        const char *past;  // the range of the column a number past it is refused by; null for no number
    };
    const char *uang = "-9,999,999,999,999.99 dan 9,999,999,999,999.99";
    const Case cases[] = {
        {2, 1, 1, "9OO", "Hrg (PCS) baris 2", "900", "select hrg_toko_1 from hrgpergroup where kodebarang='%1' and kdgrouphrg='2'",
         "900.00", nullptr},
        {3, 0, 4, "delapan ratus", "Nilai baris 1", "800", "select nilai from barang_diskon where kode='%1'", "800.00",
         nullptr},
        {3, 0, 1, "5x", "Jum 1 baris 1", "5", "select jum1 from barang_diskon where kode='%1'", "5.00", nullptr},
        {2, 1, 1, "99999999999999", "Hrg (PCS) baris 2", "900",
         "select hrg_toko_1 from hrgpergroup where kodebarang='%1' and kdgrouphrg='2'", "900.00", uang},
        {3, 0, 4, "99999999999999", "Nilai baris 1", "800", "select nilai from barang_diskon where kode='%1'", "800.00",
         uang},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString kode = QString("SEL%1").arg(++n);
        Tf_input_barang &f = new_two_units(kode);
        f.PageControl1->setCurrentIndex(1);  // the unit check names the purchase unit as unit 2
        f.PageControl1->setCurrentIndex(c.tab);
        QTableWidget *grid = c.tab == 2 ? f.s1 : f.s3;
        // A whole rule with the tested cell typed wrong.
        const auto ketik = [&](const QString &text) {
            if (c.tab == 2) return type_cell(f.s1, c.row, c.col, text);
            choose_cell(f.s3, 0, 0, ">=");
            type_cell(f.s3, 0, 1, c.col == 1 ? text : "5");
            choose_cell(f.s3, 0, 3, "Harga");
            type_cell(f.s3, 0, 4, c.col == 4 ? text : "800");
        };
        ketik(c.typed);
        f.PageControl1->setCurrentIndex(0);
        QTest::mouseClick(f.bsimpan, Qt::LeftButton);
        const QString why = c.past ? QString("harus antara ") + c.past : QString("harus berupa angka");
        EXPECT_EQ(driver->messages, QStringList{QString("Isian \"%1\" %2, bukan \"%3\"").arg(c.nama, why, c.typed)});
        EXPECT_EQ(f.PageControl1->currentIndex(), c.tab) << c.nama;
        EXPECT_EQ(grid->currentRow(), c.row);
        EXPECT_EQ(grid->currentColumn(), c.col);
        EXPECT_EQ(one("select count(*) from barang where kode='" + kode + "'"), "0") << c.nama;
        EXPECT_EQ(one(QString(c.tabel).arg(kode)), "<none>") << c.nama;
        // Mended, it saves with the row.
        driver->messages.clear();
        type_cell(grid, c.row, c.col, c.mended);
        QTest::mouseClick(f.bsimpan, Qt::LeftButton);
        EXPECT_EQ(driver->messages, QStringList()) << c.nama;
        EXPECT_EQ(one(QString(c.tabel).arg(kode)), c.stored) << c.nama;
        // The tier tab brought forward by the refusal keeps the rule typed on it.
        if (c.tab == 3)
            EXPECT_EQ(rows("select concat_ws('|',no,operator,jum1,pilihan,nilai) from barang_diskon where kode='" +
                           kode + "'"),
                      QStringList{"1|>=|5.00|Harga|800.00"})
                << c.nama;
        f.close();
        delete form.data();
    }
}

TEST_F(ItemPrices, ABonusPriceThatIsNoNumberIsRefusedAndNotStoredAsZero) {
    Tf_input_barang &f = new_two_units("BONUS");
    f.PageControl1->setCurrentIndex(1);  // the unit check names the purchase unit as unit 2
    f.PageControl1->setCurrentIndex(3);
    ASSERT_NO_FATAL_FAILURE(bonus_row(f, 0, "empat ribu"));
    f.PageControl1->setCurrentIndex(0);
    QTest::mouseClick(f.bsimpan, Qt::LeftButton);
    EXPECT_EQ(driver->messages,
              QStringList{"Isian \"Harga Jual bonus baris 1\" harus berupa angka, bukan \"empat ribu\""});
    EXPECT_EQ(f.PageControl1->currentIndex(), 3);
    EXPECT_EQ(one("select count(*) from barang where kode='BONUS'"), "0");
    EXPECT_EQ(one("select count(*) from barang_diskon where kode='BONUS'"), "0");
}

TEST_F(ItemPrices, TierRulesAreStoredPerUnitWithDatesAsDatesAndBonusItems) {
    set_number_separators({',', '.'});  // a decimal-comma workstation
    Tf_input_barang &f = new_two_units("TIER");
    f.PageControl1->setCurrentIndex(3);
    ASSERT_EQ(f.esatuan->count(), 2);
    EXPECT_EQ(f.esatuan->itemText(1), "DOS");
    choose_cell(f.s3, 0, 0, "Antara");
    type_cell(f.s3, 0, 1, "10");
    type_cell(f.s3, 0, 2, "20");
    choose_cell(f.s3, 0, 3, "Harga");
    type_cell(f.s3, 0, 4, "9.500");
    choose_cell(f.s3, 2, 0, ">");
    type_cell(f.s3, 2, 1, "3");
    choose_cell(f.s3, 2, 3, "Diskon Persen");
    type_cell(f.s3, 2, 4, "2,5");
    date_cell(f.s3, 2, 5, QDate(2024, 2, 1));
    date_cell(f.s3, 2, 6, QDate(2024, 2, 28));
    EXPECT_EQ(f.s3->item(2, 5)->text(), "01/02/2024");
    // A bonus item chosen in the picker, at a price asked for.
    ASSERT_NO_FATAL_FAILURE(bonus_row(f, 3, "4000"));
    EXPECT_EQ(driver->titles, QStringList{"Masukkan Harga Jual"});
    EXPECT_EQ(f.s3->item(3, 7)->text(), "Dapat Barang PASTA GIGI 75GR Seharga 4000");
    EXPECT_EQ(f.s3->item(3, 4)->text(), "n/a");
    f.bsimpan->click();
    set_number_separators({'.', ','});
    EXPECT_EQ(rows("select no,operator,jum1,jum2,pilihan,nilai,periode_mulai,periode_sampai,ada_periode,kode_barang,"
                   "qty,harga,nama_barang,global,satuan,isi from barang_diskon where kode='TIER' order by no"),
              QStringList({"1|Antara|10.00|20.00|Harga|9500.00|0000-00-00|0000-00-00|False||0.00|0.00||False|PCS|1",
                           "3|>|3.00|0.00|Diskon Persen|2.50|2024-02-01|2024-02-28|True||0.00|0.00||False|PCS|1",
                           "4|=|24.00|0.00|Barang Vs Harga|0.00|0000-00-00|0000-00-00|False|BRG002|1.00|4000.00|"
                           "PASTA GIGI 75GR|False|PCS|1"}));
}

// The period cells are worked with the pointer and digits as every date field: a
// click into an empty "Mulai" and out again leaves it empty, a date typed in
// "Sampai" shows day first whatever the workstation's separators, and is stored.
TEST_F(ItemPrices, AnEmptyPeriodCellClickedInAndOutStaysEmptyAndATypedDateIsStoredAsShown) {
    Tf_input_barang &f = new_two_units("TGL");
    f.PageControl1->setCurrentIndex(3);
    choose_cell(f.s3, 0, 0, "Antara");
    type_cell(f.s3, 0, 1, "10");
    choose_cell(f.s3, 0, 3, "Harga");
    type_cell(f.s3, 0, 4, "9000");
    const auto click_cell = [&f](int r, int c) {
        click_as_seen(f.s3->viewport(), f.s3->visualRect(f.s3->model()->index(r, c)).center());
        QApplication::processEvents();
    };
    click_cell(0, 5);
    auto *mulai = f.s3->findChild<QDateEdit *>("DateTimePicker1");
    ASSERT_NE(mulai, nullptr) << "the click opens the date editor";
    const QString kosong = mulai->findChild<QLineEdit *>()->text();
    EXPECT_FALSE(QDate::fromString(kosong, "dd/MM/yyyy").isValid()) << "an empty cell offers no date: " << kosong.toStdString();
    click_cell(0, 1);
    EXPECT_EQ(f.s3->item(0, 5) ? f.s3->item(0, 5)->text() : QString(), "");
    click_cell(0, 6);
    auto *sampai = f.s3->findChild<QDateEdit *>("DateTimePicker1");
    ASSERT_NE(sampai, nullptr);
    QTest::keyClicks(sampai, "28022024");
    click_cell(0, 1);
    EXPECT_EQ(f.s3->item(0, 6)->text(), "28/02/2024");
    EXPECT_EQ(f.s3->item(0, 5) ? f.s3->item(0, 5)->text() : QString(), "");
    f.bsimpan->click();
    EXPECT_EQ(rows("select periode_mulai,periode_sampai,ada_periode from barang_diskon where kode='TGL'"),
              QStringList{"0000-00-00|2024-02-28|False"});
}

TEST_F(ItemPrices, SavingRulesOfAUnitKeepsThoseOfItsOtherUnitsAndDropsThoseOfFormerUnits) {
    ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,satuanbeli,satuan2,isi,isi2,isi3) values "
                          "('LAMA','Lama','PCS','DOS','DOS',1,12,1)"));
    ASSERT_TRUE(db().exec("insert into barang_diskon (no,kode,operator,jum1,pilihan,nilai,satuan,isi,global) values "
                          "(1,'LAMA','>',5,'Harga',900,'PCS',1,'False'),(1,'LAMA','>',2,'Harga',10000,'DOS',12,'False'),"
                          "(1,'LAMA','>',2,'Harga',10000,'BAL',24,'False')"));
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(db().exec(QString("insert into barang_diskon (no,kode,operator,jum1,pilihan,nilai,satuan,isi,"
                                      "global) values (%1,'LAMA','>',%1,'Harga',800,'PCS',1,'False')")
                                  .arg(i + 2)));
    load_items();
    Tf_input_barang &f = open_edit("LAMA");
    f.PageControl1->setCurrentIndex(3);
    EXPECT_EQ(f.s3->item(0, 1)->text(), "5.00");
    EXPECT_EQ(f.s3->item(60, 1)->text(), "61.00");
    choose_cell(f.s3, 0, 3, "Diskon Rupiah");
    f.bsimpan->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(one("select count(*) from barang_diskon where kode='LAMA' and satuan='PCS'"), "61");
    EXPECT_EQ(one("select pilihan from barang_diskon where kode='LAMA' and satuan='PCS' and no=1"), "Diskon Rupiah");
    EXPECT_EQ(one("select count(*) from barang_diskon where kode='LAMA' and satuan='DOS'"), "1");
    EXPECT_EQ(one("select count(*) from barang_diskon where kode='LAMA' and satuan='BAL'"), "0");
}

// A rule saved and the item opened again: the grid reloads the stored amounts as the
// database writes them ("1400.00") and each reads whole in its column.
TEST_F(ItemPrices, AStoredRuleReadsWholeInEveryColumnWhenTheItemIsOpenedAgain) {
    Tf_input_barang &f = new_two_units("LEBAR");
    f.PageControl1->setCurrentIndex(3);
    choose_cell(f.s3, 0, 0, "Antara");
    type_cell(f.s3, 0, 1, "1000");
    type_cell(f.s3, 0, 2, "25000");
    choose_cell(f.s3, 0, 3, "Diskon Rupiah");
    type_cell(f.s3, 0, 4, "1400");
    ASSERT_NO_FATAL_FAILURE(bonus_row(f, 1, "99999999"));
    f.bsimpan->click();
    ASSERT_EQ(rows("select jum1,jum2,nilai from barang_diskon where kode='LEBAR' order by no").value(0),
              "1000.00|25000.00|1400.00");

    delete form.data();
    load_items();
    Tf_input_barang &g = open_edit("LEBAR");
    g.PageControl1->setCurrentIndex(3);
    ASSERT_TRUE(g.s3->item(0, 4));
    EXPECT_EQ(g.s3->item(0, 4)->text(), "1400.00");
    const int margin = 2 * (g.s3->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g.s3) + 1);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < g.s3->columnCount(); ++c) {
            const QTableWidgetItem *i = g.s3->item(r, c);
            if (!i || i->text().isEmpty()) continue;
            EXPECT_LE(g.s3->fontMetrics().horizontalAdvance(i->text()) + margin, g.s3->columnWidth(c))
                << r << "," << c << " " << i->text().toStdString();
        }
}

// A rule stored without its kind or operator, as the editor once wrote a row whose
// list cell was never chosen, blocks no save for good: the save names what the row
// lacks and opens its list showing no entry, so saving again is refused again and
// stores nothing chosen for the person, also after the cursor passed out of the cell
// and back (Tab, Shift+Tab). The row is then mended by picking the entry, or taken off
// by the grid's menu or by Ctrl+Del from inside one of its cells, and the unit's rules
// are stored as the grid then shows them.
TEST_F(ItemPrices, ARuleStoredWithoutItsKindIsMendedOrRemovedOnTheScreen) {
    const auto aturan = [](const QString &kode, const char *no, const char *op, const char *jum1, const char *jum2,
                           const char *pilihan, const char *nilai, const char *mulai, const char *sampai,
                           const char *periode) {
        return QString("insert into barang_diskon (no,kode,operator,jum1,jum2,pilihan,nilai,periode_mulai,"
                       "periode_sampai,kode_barang,qty,harga,nama_barang,ada_periode,diskon,global,satuan,isi)values(%1,"
                       "\"%2\",\"%3\",\"%4\",\"%5\",\"%6\",\"%7\",\"%8\",\"%9\",\"\",\"0\",\"0\",\"\",\"%10\",\"0\","
                       "\"False\",\"PCS\",\"1\")")
            .arg(no, kode, op, jum1, jum2, pilihan, nilai, mulai, sampai, periode);
    };
    const QString tersimpan = "select concat_ws('|',no,operator,jum1,jum2,pilihan,nilai,periode_mulai,periode_sampai,"
                              "ada_periode) from barang_diskon where kode='%1' order by no";
    const QString kedua = "2|>=|5.00|0.00|Harga|800.00|0000-00-00|0000-00-00|False";
    enum Cara { Pilih, Menu, CtrlDel };
    struct Case {
        const char *nama, *kode;
        Cara cara;
        QStringList disimpan;
        int kolom = 3;  // the list cell the stored rule lacks: 0 Operator, 3 Pilihan
    };
    const Case cases[] = {
        {"its kind picked", "KSG1", Pilih,
         {"1|Antara|10.00|20.00|Diskon Rupiah|9500.00|2024-02-01|2024-02-28|True",
          "2|>=|5.00|0.00|Harga|750.00|0000-00-00|0000-00-00|False"}},
        {"its operator picked", "KSG4", Pilih,
         {"1|Antara|10.00|20.00|Diskon Rupiah|9500.00|2024-02-01|2024-02-28|True",
          "2|>=|5.00|0.00|Harga|750.00|0000-00-00|0000-00-00|False"},
         0},
        // The row under the pointer goes, though another row held the keyboard.
        {"taken off by the grid's menu", "KSG2", Menu, {"1|>=|5.00|0.00|Harga|750.00|0000-00-00|0000-00-00|False"}},
        // In a text cell, where the key would otherwise delete a word.
        {"taken off by Ctrl+Del", "KSG3", CtrlDel, {"1|>=|5.00|0.00|Harga|750.00|0000-00-00|0000-00-00|False"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nama);
        const QString kode = c.kode;
        {
            Tf_input_barang &f = new_two_units(kode);
            f.bsimpan->click();
            ASSERT_EQ(one("select count(*) from barang where kode='" + kode + "'"), "1");
            delete form.data();
        }
        ASSERT_TRUE(db().exec(aturan(kode, "1", c.kolom == 0 ? "" : "Antara", "10", "20",
                                     c.kolom == 3 ? "" : "Diskon Rupiah", "9500", "2024-02-01", "2024-02-28", "True")));
        ASSERT_TRUE(db().exec(aturan(kode, "2", ">=", "5", "0", "Harga", "800", "0000-00-00", "0000-00-00", "False")));
        const QStringList semula = rows(tersimpan.arg(kode));
        ASSERT_EQ(semula.value(1), kedua);

        load_items();
        Tf_input_barang &f = open_edit(kode);
        f.PageControl1->setCurrentIndex(3);
        ASSERT_EQ(f.s3->item(0, 0)->text(), c.kolom == 0 ? "" : "Antara");
        // Another rule's value changed: the save that writes it is refused for the first.
        type_cell(f.s3, 1, 4, "750");
        const QString tolak = QString(c.kolom == 0 ? "Operator" : "Pilihan") + " baris 1 harus diisi";
        for (int kali = 1; kali <= 3; ++kali) {
            click_as_seen(f.bsimpan, f.bsimpan->rect().center());
            EXPECT_EQ(driver->messages, QStringList(kali, tolak));
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.s3->currentRow(), 0);
            EXPECT_EQ(f.s3->currentColumn(), c.kolom);
            auto *list = qobject_cast<QComboBox *>(f.s3->indexWidget(f.s3->currentIndex()));
            ASSERT_NE(list, nullptr) << "the list is open";
            EXPECT_EQ(list->currentText(), "") << "the list shows no entry as chosen";
            EXPECT_EQ(rows(tersimpan.arg(kode)), semula);
            if (kali == 2) {
                // Out of the cell and back into it: it opens on no entry again.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(f.s3->currentColumn(), c.kolom + 1);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                EXPECT_EQ(f.s3->currentColumn(), c.kolom);
                auto *lagi = qobject_cast<QComboBox *>(f.s3->indexWidget(f.s3->currentIndex()));
                ASSERT_NE(lagi, nullptr);
                EXPECT_EQ(lagi->currentText(), "");
                EXPECT_EQ(f.s3->item(0, c.kolom) ? f.s3->item(0, c.kolom)->text() : QString(), "");
            }
        }
        driver->messages.clear();
        const auto cell_at = [&f](int r, int col) { return f.s3->visualRect(f.s3->model()->index(r, col)).center(); };
        switch (c.cara) {
        case Pilih:
            choose(qobject_cast<QComboBox *>(QApplication::focusWidget()), c.kolom == 0 ? "Antara" : "Diskon Rupiah");
            QTest::qWait(20);  // the kind is taken after the editor has closed
            break;
        case Menu:
            click_as_seen(f.s3->viewport(), cell_at(1, 1));
            ASSERT_EQ(f.s3->currentRow(), 1);
            EXPECT_EQ(choose_from_menu(f.s3->viewport(), cell_at(0, 2), "Hapus Baris"),
                      QStringList{"Hapus Baris"});
            break;
        case CtrlDel:
            click_as_seen(f.s3->viewport(), cell_at(0, 1));
            ASSERT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
            break;
        }
        QApplication::processEvents();
        if (c.cara != Pilih) {
            EXPECT_EQ(f.s3->item(0, 0)->text(), ">=") << "the rows under it move up";
            EXPECT_EQ(f.s3->item(0, 4)->text(), "750");
            EXPECT_EQ(f.s3->item(1, 0) ? f.s3->item(1, 0)->text() : QString(), "");
        }
        click_as_seen(f.bsimpan, f.bsimpan->rect().center());
        EXPECT_EQ(driver->messages, QStringList());
        EXPECT_FALSE(f.isVisible()) << "the edit is saved and the editor closed";
        EXPECT_EQ(rows(tersimpan.arg(kode)), c.disimpan);
        delete form.data();
    }
}

// The rules grid takes a cashier's quick keys as typed and never a scanner's. A cell
// clicked opens its editor; its Enter closes it and the grid keeps the cell, so the
// next keys reach the grid itself and the first opens the editor again. A quick roll
// (keys 41-54 ms apart, Enter 39-51 ms after) goes in whole either way; a loaded
// scanner's code struck there leaves the cell as it was and no editor open.
TEST_F(ItemPrices, AQuickHandsValueInARuleCellIsKeptAndAScannersCodeIsTakenBack) {
    Tf_input_barang &f = new_two_units("CEPAT");
    f.PageControl1->setCurrentIndex(3);
    choose_cell(f.s3, 0, 0, ">=");
    const QRect sel = f.s3->visualRect(f.s3->model()->index(0, 1));
    click_as_seen(f.s3->viewport(), sel.center());
    ASSERT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr) << "the click opened no editor";
    const auto isi = [&] { return f.s3->item(0, 1) ? f.s3->item(0, 1)->text() : QString(); };
    const auto kunci_grid = [&] {
        return QTest::qWaitFor([&] { return QApplication::focusWidget() == f.s3; }, 1000);
    };
    // Into the open editor.
    strike_in_real_time("12\r", {47, 39}, kPersonGap);
    keys_settle();
    EXPECT_EQ(isi(), "12");
    ASSERT_TRUE(kunci_grid()) << "Enter left the editor open";
    ASSERT_EQ(f.s3->currentIndex(), f.s3->model()->index(0, 1));
    // Into the grid, its first key opening the editor.
    for (const auto &[ketik, jeda] : {std::pair<QString, QList<unsigned long>>{"250\r", {41, 54, 47}},
                                     {"3\r", {51}}, {"1.5\r", {44, 52, 39}}}) {
        SCOPED_TRACE(ketik.toStdString());
        strike_in_real_time(ketik, jeda, kPersonGap);
        keys_settle();
        EXPECT_EQ(isi(), ketik.chopped(1));
        ASSERT_TRUE(kunci_grid());
    }
    // A loaded 40 ms scanner's EAN-13 struck on the grid: an item the shop stocks.
    ASSERT_TRUE(db().exec("insert into barang (kode,nama,kode_barcode) values ('SCAN1','Kopi Scan','8991234567895')"));
    strike_in_real_time("8991234567895\r", {44, 62, 51, 48, 55, 45, 60, 47, 53, 49, 58, 46, 50}, kPersonGap);
    keys_settle();
    EXPECT_EQ(isi(), "1.5");
    EXPECT_EQ(QApplication::focusWidget(), f.s3) << "the scan left an editor open";
    // And the value typed before it is what is stored.
    strike_in_real_time("24\r", {54, 47}, kPersonGap);
    keys_settle();
    choose_cell(f.s3, 0, 3, "Diskon Persen");
    type_cell(f.s3, 0, 4, "5");
    f.bsimpan->click();
    EXPECT_EQ(rows("select operator,jum1,pilihan,nilai from barang_diskon where kode='CEPAT'"),
              QStringList{">=|24.00|Diskon Persen|5.00"});
}
