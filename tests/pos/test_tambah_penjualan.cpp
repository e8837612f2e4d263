// The sales form against the real database, driven by keys.
#include "sale_fixture.h"

#include "app/vcombo.h"
#include "base/bgr_color.h"
#include "data/settings_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>

namespace {

class FormPenjualan : public SaleFixture {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(db().exec(
            "insert into barang (kode,nama,satuan,isi,harga_toko,harga_partai,harga_cabang,harga_lain,toko,gudang,"
            "kode_barcode,diskon_toko,diskon_partai,nol_price,nol_price_diskon,hpp) values "
            "('T01','TEH CELUP 25S','BOX',1,10000,9000,8500,9500,20,5,'899000111','0','5','False','False',7000),"
            "('T02','KOPI BUBUK','PCS',1,2500,2400,2300,2350,0,0,'899000222','0','0','True','True',1500),"
            "('T03','TEH HIJAU 25S','BOX',1,12000,11000,10000,11500,3,0,'899000333','10','0','False','False',8000)"));
    }
};

}  // namespace

TEST_F(FormPenjualan, SeveralMatchesOpenThePickPanelAndEnterTakesTheRow) {
    buka();
    scan("25S");
    QTableView *grid = f->findChild<QTableView *>("gridname_view_f_tambah_penjualan");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(f->panel_pilih_barang);
    EXPECT_FALSE(f->Edit1->isVisible());
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // Rows come in name order: TEH CELUP 25S, TEH HIJAU 25S.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(sel(1, k_nama), "TEH HIJAU 25S");
    EXPECT_EQ(sel(1, k_qty), "1");
    // The item's own discount for a shop sale becomes the line's DSC.%.
    EXPECT_EQ(sel(1, k_dsc_persen), "10");
    EXPECT_EQ(sel(1, k_subtotal), "10,800");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->panel_pilih_barang; }, 60000));
    EXPECT_TRUE(f->Edit1->isVisible());

    // Esc in the panel closes it without a line; nothing found leaves it empty.
    scan("TIDAK ADA BARANG INI");
    grid = f->findChild<QTableView *>("gridname_view_f_tambah_penjualan");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    QTest::keyClick(grid, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->panel_pilih_barang; }, 60000));
    EXPECT_TRUE(f->jual.baris[2].kode_barang.isEmpty());
}

TEST_F(FormPenjualan, PriceAndStartingDiscountByKindOfSale) {
    struct Case {
        const char *jenis;
        const char *harga, *dsc;
    };
    const Case cases[] = {
        {"PENJUALAN TOKO", "10,000", ""},
        {"PENJUALAN PARTAI", "9,000", "5"},
        {"PENJUALAN CABANG", "8,500", ""},
        {"PENJUALAN LAIN", "9,500", ""},
    };
    for (const Case &c : cases) {
        buka(c.jenis);
        scan("T01");
        EXPECT_EQ(sel(1, k_harga), c.harga) << c.jenis;
        EXPECT_EQ(sel(1, k_dsc_persen), c.dsc) << c.jenis;
        f->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, 60000));
    }
    // A customer's own discount replaces the item's, even a higher one.
    buka("PENJUALAN PARTAI");
    f->diskon_pelanggan = "2";
    scan("T01");
    EXPECT_EQ(sel(1, k_dsc_persen), "2");
    EXPECT_EQ(sel(1, k_subtotal), "8,820");
}

TEST_F(FormPenjualan, GroupPriceOfTheCustomersGroupByUnitLevel) {
    ASSERT_TRUE(db().exec("insert into hrgpergroup (kdgrouphrg,hrg_toko_1,hrg_partai_1,kodebarang) values "
                          "('G1',9100,8100,'T01'),('G0',0,0,'T01')"));
    struct Case {
        const char *jenis, *grup, *harga;
    };
    const Case cases[] = {
        {"PENJUALAN TOKO", "G1", "9,100"},
        {"PENJUALAN PARTAI", "G1", "8,100"},
        {"PENJUALAN CABANG", "G1", "8,500"},  // branch sales have no group prices
        {"PENJUALAN TOKO", "G0", "10,000"},   // a group price of 0 keeps the list price
        {"PENJUALAN TOKO", "", "10,000"},
    };
    for (const Case &c : cases) {
        buka(c.jenis);
        f->kdgrouphrg_pelanggan = c.grup;
        scan("T01");
        EXPECT_EQ(sel(1, k_harga), c.harga) << c.jenis << " " << c.grup;
        f->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, 60000));
    }
    ASSERT_TRUE(db().exec("delete from hrgpergroup where kdgrouphrg in ('G1','G0')"));
}

TEST_F(FormPenjualan, TypedPriceThatIsNoNumberIsRefusedAndTheLineKeepsItsValue) {
    buka();
    scan("T02");  // an item whose price and discounts may be typed
    tekan(Qt::Key_Up);
    tekan(Qt::Key_Right);
    tekan(Qt::Key_Right);
    tekan(Qt::Key_Right);
    ASSERT_EQ(f->kolom_sekarang(), k_harga);
    ketik("3.5");
    EXPECT_EQ(sel(1, k_subtotal), "3.5");
    jawab(true);
    ketik(".");  // "3.5." is no number
    EXPECT_EQ(pesan, QStringList{"Bukan angka : 3.5."});
    EXPECT_EQ(f->Edit1->text(), "3.5");
    EXPECT_EQ(sel(1, k_harga), "3.5");
    // Letters never reach the price.
    ketik("x");
    EXPECT_EQ(sel(1, k_harga), "3.5");
    tekan(Qt::Key_Return);
    EXPECT_EQ(sel(1, k_harga), "3.5");
    // No discount was typed: the line's standard percent governs at the price typed.
    EXPECT_EQ(f->jual.pemicu_diskon, "1");
}

TEST_F(FormPenjualan, FixedPriceTakesNoTypingAndSaleDiscountFollowsTheTotals) {
    buka();
    scan("3*T01");
    tekan(Qt::Key_Up);
    for (int i = 0; i < 3; ++i) tekan(Qt::Key_Right);
    ketik("5");  // the price of this item is fixed
    EXPECT_EQ(sel(1, k_harga), "10,000");
    EXPECT_TRUE(f->Edit1->isReadOnly());

    // A chained sale discount totals.
    QTest::keyClicks(f->epdiskon, "10+5");
    EXPECT_EQ(f->ejumdiskon->text(), "4,350");
    EXPECT_EQ(f->egrandtotal->text(), "25,650");
    // A typed amount stays as typed, also after the tax field was entered.
    f->ejumdiskon->clear();
    QTest::keyClicks(f->ejumdiskon, "1000");
    EXPECT_EQ(f->epdiskon->text(), "3.33");
    EXPECT_EQ(f->egrandtotal->text(), "29,000");
    f->eptax->setEnabled(true);
    f->eptax->setFocus();
    QTest::keyClicks(f->eptax, "0");
    EXPECT_EQ(f->ejumdiskon->text(), "1000");
    EXPECT_EQ(f->egrandtotal->text(), "29,000");
}

TEST_F(FormPenjualan, HoldIsRefusedAndUnusedKeysDoNothing) {
    buka();
    scan("T01");
    jawab(true);
    tekan(Qt::Key_F9);
    ASSERT_EQ(pesan.size(), 1);
    EXPECT_EQ(pesan[0], "Maaf, anda tidak diizinkan untuk menahan transaksi\nSilahkan hubungi administrator");
    // F6 and F10 do nothing; the line is still there.
    for (int k : {Qt::Key_F6, Qt::Key_F10}) tekan(k);
    EXPECT_EQ(pesan.size(), 1);
    EXPECT_EQ(sel(1, k_nama), "TEH CELUP 25S");
}

TEST_F(FormPenjualan, OptionFilesAreWrittenWithTheirDefaultsOnFirstOpening) {
    buka();
    struct Case {
        const char *file;
        QStringList lines;
    };
    const Case cases[] = {
        {"autosearching.ini", {"False", "True", "False"}},
        {"kasir.ini", {"CO1"}},
        {"tmpl_piutang_blm_bayar.ini", {"True"}},
        {"formatdiskon.ini", {"", "3", "1", "0", "False", "False", "False"}},
        {"lokasistokjual.ini", {"toko"}},
        {"tmpl_nota.ini", {"False", "STANDART (Template 1)"}},
        {"atur_nota_faktur.ini", {"False", "False", "False", "False", "False"}},
        {"tmpl_screen_nama_toko.ini", {"False", "False"}},
        {"tmpl_field_expired.ini", {"False"}},
        {"cetak_nama_toko.ini", {"True", "True"}},
    };
    for (const Case &c : cases) {
        QFile file(home.file(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_EQ(QString::fromUtf8(file.readAll()), c.lines.join("\n") + "\n") << c.file;
    }
    EXPECT_EQ(f->nama_kasir, "CO1");
    EXPECT_TRUE(f->kode_kas_kasir.isEmpty());
    EXPECT_FALSE(f->cauto->isChecked());
    EXPECT_EQ(f->spasi_sebelum_nama_toko, "3");
    EXPECT_EQ(f->mode_kursor, "0");
    EXPECT_TRUE(f->cetak_nomor_nota);
    EXPECT_EQ(f->s1->model()->columnCount(), 9);
    EXPECT_TRUE(f->s1->isColumnHidden(7));
    // The template selector holds every receipt template, the standard one chosen.
    EXPECT_EQ(f->ComboBox2->count(), 37);
    EXPECT_EQ(f->ComboBox2->currentText(), "STANDART (Template 1)");
    EXPECT_TRUE(f->ComboBox2->isVisible());
}

// The blank lines around the shop's name are counted from the option file: a count
// no receipt could hold is refused for the default, never composed line by line.
TEST_F(FormPenjualan, BlankLineCountsNoReceiptCouldHoldFallBackToTheDefaults) {
    struct Case {
        QStringList lines;
        QString sebelum, akhir;
    } cases[] = {
        {{"", "2147483647", "9223372036854775807"}, "3", "1"},
        {{"", "101", "-1"}, "3", "1"},
        {{"", "100", "0"}, "100", "0"},
    };
    for (const Case &c : cases) {
        if (f) {
            f->deleteLater();
            QTest::qWait(0);
        }
        write_option_file("formatdiskon.ini", c.lines);
        buka();
        EXPECT_EQ(f->spasi_sebelum_nama_toko, c.sebelum) << c.lines.join("|").toStdString();
        EXPECT_EQ(f->spasi_akhir_nota, c.akhir) << c.lines.join("|").toStdString();
    }
}

TEST_F(FormPenjualan, OptionFilesAsTheWorkstationLeftThem) {
    write_option_file("formatdiskon.ini", {"", "5"});
    write_option_file("cetak_nama_toko.ini", {"False"});
    write_option_file("lokasistokjual.ini", {"gudang"});
    write_option_file("tmpl_field_expired.ini", {"True"});
    write_option_file("kasir.ini", {"KASIR 2", "KP"});
    buka();
    EXPECT_EQ(f->spasi_sebelum_nama_toko, "5");
    EXPECT_EQ(f->spasi_akhir_nota, "0");
    EXPECT_FALSE(f->kursor_ke_bawah);
    EXPECT_FALSE(f->cetak_nama_toko);
    EXPECT_TRUE(f->cetak_nomor_nota);
    EXPECT_EQ(f->lokasi_stok_jual, "toko");
    EXPECT_EQ(f->nama_kasir, "KASIR 2");
    // The till's own account is used and locked.
    EXPECT_TRUE(f->pakai_kas_kasir);
    EXPECT_EQ(f->ekode_kas->text(), "KP");
    EXPECT_FALSE(f->ekode_kas->isEnabled());
    // The expiry column shows the item's date, or the zero date.
    EXPECT_EQ(f->s1->model()->columnCount(), 10);
    EXPECT_EQ(f->s1->model()->headerData(7, Qt::Horizontal).toString(), "EXPIRED");
    scan("T01");
    EXPECT_EQ(sel(1, k_expired), "0000-00-00");
}

TEST_F(FormPenjualan, RightsComeFromTheOperatorsOwnLevel) {
    ASSERT_TRUE(db().exec("update level set editqtyjual='False',edit_no_faktur='False' where kode='KSR'"));
    ASSERT_TRUE(db().exec("update level set editqtyjual='True',edit_no_faktur='True' where kode='MST'"));
    struct Case {
        const char *user;
        bool edit_qty;
    };
    for (const Case &c : {Case{"KASIR", false}, Case{"MASTER", true}}) {
        w->eUser->setText(c.user);
        buka();
        EXPECT_EQ(f->boleh_edit_qty, c.edit_qty) << c.user;
        EXPECT_EQ(f->ekode->isEnabled(), c.edit_qty) << c.user;
        if (!c.edit_qty) {
            // Without the right the quantity column takes no key, and a form with lines
            // cannot be left without saving.
            scan("T01");
            tekan(Qt::Key_Up);
            tekan(Qt::Key_Right);
            tekan(Qt::Key_Right);
            ketik("7");
            EXPECT_EQ(sel(1, k_qty), "1");
            jawab(false);
            tekan(Qt::Key_Escape);
            EXPECT_EQ(pesan.last(),
                      "Silahkan disimpan [F8] dulu sebelum menutup form ini\n[Simpan + Cetak] Data Sekarang??");
            EXPECT_FALSE(f.isNull());
            f->boleh_edit_qty = true;
        }
        f->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, 60000));
    }
}

TEST_F(FormPenjualan, ClosingANewSaleRemovesWhatItsCodeLeftBehind) {
    buka();
    const QString kode = f->ekode->text();
    ASSERT_TRUE(db().exec("insert into itempenjualan (kode,kode_barang) values ('" + kode + "','T01')"));
    scan("T01");
    f->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, 60000));
    EXPECT_EQ(one("select count(*) from itempenjualan where kode='" + kode + "'"), "0");
    EXPECT_EQ(one("select count(*) from request_faktur_penjualan where kode='" + kode + "'"), "0");
}

TEST_F(FormPenjualan, F2PicksTheSalespersonAndEscLeavesNone) {
    buka();
    jawab_picker(Qt::Key_Return);
    tekan(Qt::Key_F2);
    EXPECT_EQ(picker_rows, 1);
    EXPECT_EQ(f->kode_sales, "UMUM");
    EXPECT_EQ(f->nama_sales, "SALES UMUM");
    EXPECT_EQ(f->ketsales->text(), "Nama Sales : SALES UMUM");
    jawab_picker(Qt::Key_Escape);
    tekan(Qt::Key_F2);
    EXPECT_TRUE(f->kode_sales.isEmpty());
    EXPECT_TRUE(f->ketsales->text().isEmpty());
}

TEST_F(FormPenjualan, CashAccountOfTheTillOrFromThePicker) {
    ASSERT_TRUE(db().exec("insert into kas (kode,nama) values ('K2','KAS KEDUA')"));
    // The till's own account does not exist: the picker chooses at opening.
    write_option_file("kasir.ini", {"KASIR 2", "HILANG"});
    jawab_picker(Qt::Key_Return);
    buka();
    EXPECT_EQ(picker_rows, 2);
    EXPECT_EQ(f->ekode_kas->text(), "K2");  // rows in code order: K2, KP
    EXPECT_FALSE(f->ekode_kas->isEnabled());
    EXPECT_FALSE(f->pakai_kas_kasir);
    f->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, 60000));

    // Without a till account the shop's default is taken; F12 then asks again.
    write_option_file("kasir.ini", {"KASIR 2"});
    ASSERT_TRUE(db().exec("update kas set default_toko='False'"));
    buka();
    EXPECT_TRUE(f->ekode_kas->text().isEmpty());
    EXPECT_TRUE(f->ekode_kas->isEnabled());
    jawab_picker(Qt::Key_Return);
    tekan(Qt::Key_F12);
    EXPECT_FALSE(f->ekode_kas->text().isEmpty());
    // A typed code that is no account is refused, then the picker opens.
    f->ekode_kas->setText("TIDAK ADA");
    f->ekode_kas->setFocus();
    jawab(true);
    jawab_picker(Qt::Key_Escape);
    QTest::keyClick(f->ekode_kas, Qt::Key_Return);
    EXPECT_EQ(pesan.value(0), "KODE KAS TIDAK TERDAFTAR");
    EXPECT_EQ(f->ekode_kas->text(), "TIDAK ADA");
    ASSERT_TRUE(db().exec("update kas set default_toko='True' where kode='KP'"));
    ASSERT_TRUE(db().exec("delete from kas where kode='K2'"));
    f->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, 60000));

    // With no account at all the picker at opening lists nothing, not the empty list's
    // placeholder "--": the till opens with no account to sell into.
    ASSERT_TRUE(db().exec("create table kas_disimpan as select * from kas"));
    ASSERT_TRUE(db().exec("delete from kas"));
    write_option_file("kasir.ini", {"KASIR 2", "HILANG"});
    picker_rows = -1;
    jawab_picker(Qt::Key_Escape);
    buka();
    const int baris_kosong = picker_rows;
    const QString kas_kosong = f->ekode_kas->text();
    ASSERT_TRUE(db().exec("insert into kas select * from kas_disimpan"));
    ASSERT_TRUE(db().exec("drop table kas_disimpan"));
    EXPECT_EQ(baris_kosong, 0);
    EXPECT_EQ(kas_kosong, "");
}

namespace {

// What the window shows (its backing store), not a fresh drawing of the grid.
QColor warna_tampil(Tf_tambah_penjualan *f, int row) {
    QTableView *s1 = f->s1;
    const QRect cell = s1->visualRect(s1->model()->index(row, k_satuan));
    const QPoint at = s1->viewport()->mapTo(f, QPoint(cell.right() - 4, cell.top() + 3));
    const QImage img = f->screen()->grabWindow(f->winId(), at.x(), at.y(), 1, 1).toImage();
    return img.pixelColor(0, 0);
}

}  // namespace

TEST_F(FormPenjualan, OnlyTheCursorsRowIsShadedAsTheCursorMovesAndTheGridScrolls) {
    buka();
    scan("899000111");
    ASSERT_EQ(sel(1, k_nama), "TEH CELUP 25S");
    const QColor shade = bgr_color(0xEFEFEF), base = f->s1->palette().base().color();
    auto tampil = [&](int row) {
        QApplication::processEvents();
        return warna_tampil(f, row);
    };
    EXPECT_EQ(tampil(2), shade);
    EXPECT_EQ(tampil(1), base);
    f->pilih_sel(1, 0);
    EXPECT_EQ(tampil(1), shade);
    EXPECT_EQ(tampil(2), base);
    // Far enough down for the grid to scroll, one row at a time.
    for (int r = 2; r <= 40; ++r) {
        f->pilih_sel(r, 0);
        QApplication::processEvents();
    }
    ASSERT_GT(f->s1->verticalScrollBar()->value(), 0);
    EXPECT_EQ(tampil(40), shade);
    EXPECT_EQ(tampil(39), base);
    EXPECT_EQ(tampil(38), base);
}
