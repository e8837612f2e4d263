// The pickers of the sales form (customer or branch, stock location, size and colour,
// bonus offers) and the offer records, driven by keys and the mouse over the real
// database.
#include "app/page_grid.h"
#include "master/master_fixture.h"
#include "pos/penjualan_model.h"
#include "pos/tawaran_bonus.h"
#include "pos/u_dialog_lokasi_stok.h"
#include "pos/u_view_barang_diskon.h"
#include "pos/u_view_ukuran_warna_stok.h"
#include "pos/u_viewpelanggan.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// All tests read the same rows, filled once for the suite; the bonus tests clear and fill their
// own offers in temp_barang_diskon.
class PickersPenjualan : public MasterSuite {
protected:
    static void SetUpTestSuite() {
        MasterSuite::SetUpTestSuite();
        // Each table is emptied before it is filled, so the exact row counts and orders expected
        // below do not depend on rows left from elsewhere.
        ASSERT_TRUE(db().exec("delete from pelanggan"));
        QStringList rows;
        // Names count down while codes count up: P01 is HANI 99 and P60 is HANI 40. A list sorted
        // by name therefore cannot be mistaken for one sorted by code.
        for (int i = 1; i <= 60; ++i)
            rows << QString("('P%1','HANI %2','JL %1','08%1',0,'','UMUM','',0,'','0')").arg(i, 2, 10, QChar('0')).arg(100 - i);
        // C1 has every handed-back column filled with its own value, so a mix-up of fields shows.
        // C2 carries quotes and a percent sign in its name for the literal search.
        rows << "('C1','BUDI','JL MAWAR','0899',150000,'K1','S1','G1',2.5,'TOKO BUDI','30')"
             << "('C2','ANI \"%\" SARI','JL MELATI','0898',0,'','UMUM','',0,'','0')";
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,telp,saldo_piutang,kota,sales,kdgrouphrg,"
                              "diskn_penjualan,nama_toko,blokir_piutang_hari) values " + rows.join(',')));
        ASSERT_TRUE(db().exec("delete from cabang"));
        ASSERT_TRUE(db().exec("insert into cabang (kode,nama,alamat,nonpwp,pelanggan_kena_pajak) values "
                              "('CB1','CABANG SATU','JL A','01.2','True'),('CB2','CABANG DUA','JL B','','False')"));
        ASSERT_TRUE(db().exec("delete from kota"));
        ASSERT_TRUE(db().exec("insert into kota values ('K1','SOLO')"));
        ASSERT_TRUE(db().exec("delete from sales"));
        ASSERT_TRUE(db().exec("insert into sales (kode,nama) values ('S1','SITI')"));
        ASSERT_TRUE(db().exec("delete from stok_per_ukuran_warna"));
        // The KAOS rows go in unsorted, and the LAIN row belongs to another item, so both the
        // ordering and the filter by item are put to the test.
        ASSERT_TRUE(db().exec("insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko,gudang,harga) values "
                              "('KAOS','S','merah',1,0,50000),('KAOS','M','biru',2,0,55000),"
                              "('KAOS','S','biru',3,0,52500.5),('KAOS','M','merah',4,0,57000),"
                              "('LAIN','L','hitam',1,0,1)"));
        ASSERT_TRUE(db().exec("delete from barang"));
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,hpp,satuan,jenis,harga_toko) values "
                              "('GRATIS','BARANG GRATIS',3000,'PCS','UMUM',5000)"));
    }
    // Reads the display text of one column from top to bottom, so numbers come back formatted as
    // the user sees them.
    static QStringList column(PageGrid *grid, int col) {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, col).data().toString();
        return out;
    }
    // Moves relative to the current row. The callers count on the picker opening with its first
    // row current, so one step means the second row.
    static void down(QWidget *grid, int rows) {
        for (int i = 0; i < rows; ++i) QTest::keyClick(grid, Qt::Key_Down);
    }
};

TEST_F(PickersPenjualan, CustomerPickerListsSearchesAndHandsBackTheCustomer) {
    Tf_viewpelanggan f;
    show_active(&f);
    EXPECT_EQ(f.windowTitle(), "Data pelanggan & cabang");
    // The 60 generated customers plus C1 and C2.
    EXPECT_EQ(f.MemDataset1->row_count(), 62);
    EXPECT_TRUE(f.DBGrid1->hasFocus());

    // A search in the name column: at most 50 rows, by name then code.
    QTest::keyClick(f.DBGrid1, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(f.ecari->hasFocus());
    QTest::keyClicks(f.ecari, "ani");
    QTest::keyClick(f.ecari, Qt::Key_Return);
    // "ani" matches 61 names, the 60 HANI rows and C2, so the limit of 50 really cuts the list.
    ASSERT_EQ(f.MemDataset1->row_count(), 50);
    EXPECT_EQ(column(f.DBGrid1, 1).first(), "ANI \"%\" SARI");
    // The lowest number among the HANI names belongs to P60, the last code, which shows that the
    // name decides the order.
    EXPECT_EQ(column(f.DBGrid1, 1).at(1), "HANI 40");
    EXPECT_TRUE(f.DBGrid1->hasFocus());

    // Quotes and % are searched as typed; a search without hits keeps the list.
    f.ecari->setFocus();
    f.ecari->clear();
    QTest::keyClicks(f.ecari, "\"%\"");
    QTest::keyClick(f.ecari, Qt::Key_Return);
    EXPECT_EQ(column(f.DBGrid1, 0), QStringList({"C2"}));
    f.ecari->setFocus();
    f.ecari->clear();
    QTest::keyClicks(f.ecari, "nobody");
    QTest::keyClick(f.ecari, Qt::Key_Return);
    // The row left from the previous search is still there, and focus stays in the search box so
    // that another word can be typed at once.
    EXPECT_EQ(column(f.DBGrid1, 0), QStringList({"C2"}));
    EXPECT_TRUE(f.ecari->hasFocus());

    // Another column of the fixed list.
    f.epilihan->setCurrentText("telp");
    f.ecari->clear();
    QTest::keyClicks(f.ecari, "0899");
    QTest::keyClick(f.ecari, Qt::Key_Return);
    // The generated phone numbers run from 0801 to 0860 and C2 has 0898, so only C1 can match.
    ASSERT_EQ(column(f.DBGrid1, 0), QStringList({"C1"}));
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.pilih_kode, "C1");
    EXPECT_EQ(f.pilih_nama, "BUDI");
    EXPECT_EQ(f.pilih_alamat, "JL MAWAR");
    EXPECT_EQ(f.pilih_telp, "0899");
    // The customer row holds the code K1; the picker hands back the name found in kota. The
    // salesman comes back both ways, as code S1 and as name SITI.
    EXPECT_EQ(f.pilih_kota, "SOLO");
    EXPECT_EQ(f.pilih_sales, "S1");
    EXPECT_EQ(f.pilih_nama_sales, "SITI");
    EXPECT_EQ(f.pilih_kdgrouphrg, "G1");
    // Amounts are compared through to_sql, so thousand separators or trailing zeros in the
    // handed-back text do not matter.
    EXPECT_EQ(f.pilih_saldo_piutang.to_sql(), "150000");
    EXPECT_EQ(Money::parse_or_zero(f.pilih_diskn_penjualan).to_sql(), "2.5");
    EXPECT_EQ(f.pilih_nama_toko, "TOKO BUDI");
    EXPECT_EQ(Money::parse_or_zero(f.pilih_blokir_piutang_hari).to_sql(), "30");
    EXPECT_TRUE(f.pilih_kena_pajak);
}

TEST_F(PickersPenjualan, BranchPickerAndCancelling) {
    // Without a list from the opener the branch picker lists branches, not customers.
    Tf_viewpelanggan f;
    // The table has to be chosen before the form is shown, since showing it loads the list.
    f.jenis_tabel = "cabang";
    show_active(&f);
    EXPECT_EQ(column(f.DBGrid1, 0), QStringList({"CB1", "CB2"}));
    down(f.DBGrid1, 1);
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f.pilih_kode, "CB2");
    EXPECT_EQ(f.pilih_nama, "CABANG DUA");
    // CB2 is stored as 'False' and CB1 as 'True', so this also proves that the second row was
    // taken and not the first.
    EXPECT_FALSE(f.pilih_kena_pajak);
    EXPECT_EQ(f.pilih_kota, "");
    EXPECT_EQ(f.pilih_sales, "");

    // A list the opener loaded is shown as it is; Esc after moving hands back nothing.
    ASSERT_TRUE(run_query("select * from pelanggan where kode like 'C%'", "pelanggan"));
    Tf_viewpelanggan g;
    ASSERT_TRUE(g.muat_daftar("pelanggan"));
    show_active(&g);
    EXPECT_EQ(column(g.DBGrid1, 0), QStringList({"C1", "C2"}));
    // The selection moves to C2 first, so an empty pilih_kode shows that moving alone does not
    // count as choosing.
    down(g.DBGrid1, 1);
    QTest::keyClick(g.DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(g.result(), QDialog::Rejected);
    EXPECT_EQ(g.pilih_kode, "");

    // A table that is not one of the two is refused before any statement is built.
    Tf_viewpelanggan h;
    h.jenis_tabel = "karyawan";
    h.show();
    // The form closes itself after being shown, so the test waits for it to vanish instead of
    // sending a key.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !h.isVisible(); }, 60000));
    EXPECT_EQ(h.pilih_kode, "");
    EXPECT_TRUE(shown_texts().contains("jenis belum di set"));
}

TEST_F(PickersPenjualan, StockLocationPicker) {
    // One way of leaving the picker: how many rows to move down, the key that closes it, and the
    // location expected back.
    struct Case {
        int downs;
        int key;
        const char *lokasi;
    };
    // The grid shows TOKO and GUDANG in capitals, but the value handed back is lower case. Esc on
    // the second row must leave it empty.
    for (const Case &c : {Case{0, Qt::Key_Return, "toko"}, Case{1, Qt::Key_Return, "gudang"},
                          Case{1, Qt::Key_Escape, ""}}) {
        Tf_dialog_lokasi_stok f;
        show_active(&f);
        EXPECT_EQ(column(f.DBGrid1, 0), QStringList({"TOKO", "GUDANG"}));
        down(f.DBGrid1, c.downs);
        QTest::keyClick(f.DBGrid1, Qt::Key(c.key));
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.pilih_lokasi, c.lokasi);
    }
    Tf_dialog_lokasi_stok f;
    show_active(&f);
    // The button closes the form while the first row is current, and still no location may come
    // back.
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.pilih_lokasi, "");
}

TEST_F(PickersPenjualan, SizeAndColourPickerByColourThenSize) {
    Tf_view_ukuran_warna_stok f;
    f.kode_barang_stok = "KAOS";
    show_active(&f);
    QStringList urut;
    for (int r = 0; r < f.MemDataset1->row_count(); ++r)
        urut << f.MemDataset1->text(r, f.MemDataset1->field_index("warna")) + "-" +
                    f.MemDataset1->text(r, f.MemDataset1->field_index("ukuran"));
    // Colour is the first sort key and size the second. Sizes sort as text, so M comes before S.
    EXPECT_EQ(urut, QStringList({"biru-M", "biru-S", "merah-M", "merah-S"}));
    // Row 1 is biru-S, stored as 52500.5. The grid adds the thousand separator, while pilih_harga
    // below still gives the plain number.
    EXPECT_EQ(column(f.DBGrid1, 5).at(1), "52,500.5");
    down(f.DBGrid1, 1);
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f.pilih_ukuran, "S");
    EXPECT_EQ(f.pilih_warna, "biru");
    EXPECT_EQ(f.pilih_harga.to_sql(), "52500.5");

    Tf_view_ukuran_warna_stok g;
    g.kode_barang_stok = "KAOS";
    show_active(&g);
    // Moves to merah-M before cancelling, so a picker that filled its result on every move would
    // fail here.
    down(g.DBGrid1, 2);
    QTest::mouseClick(g.bcancel, Qt::LeftButton);
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.pilih_ukuran + g.pilih_warna, "");

    // An item without sizes: Enter closes with nothing chosen.
    Tf_view_ukuran_warna_stok h;
    h.kode_barang_stok = "TIDAK ADA";
    show_active(&h);
    EXPECT_EQ(h.MemDataset1->row_count(), 0);
    QTest::keyClick(h.DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(h.pilih_ukuran + h.pilih_warna, "");
}

TEST_F(PickersPenjualan, BonusOffersRecordedListedPickedAndChecked) {
    ASSERT_TRUE(db().exec("delete from temp_barang_diskon"));
    // The price is typed with a separator, and a discount of 10 is set although this kind of rule
    // does not use it; the stored offer below must show 1500.00 and 0.00.
    AturanDiskon harga;
    harga.pilihan = "Barang Vs Harga";
    harga.kode_barang = "GRATIS";
    harga.nama_barang = "BARANG GRATIS";
    harga.qty = "2";
    harga.harga = "1,500";
    harga.diskon = "10";
    // The copy keeps the price of 1,500, which a percentage rule must ignore in favour of the
    // item's own price of 5,000.
    AturanDiskon persen = harga;
    persen.pilihan = "Barang Vs Diskon(%)";
    persen.qty = "3";
    QWidget *kunci = screen->main_window();

    // The same rule twice for one line leaves one offer; another source line adds one.
    catat_tawaran("J1", harga, "A", kunci);
    catat_tawaran("J1", harga, "A", kunci);
    catat_tawaran("J1", persen, "B", kunci);
    catat_tawaran("J1", persen, "", kunci);
    // One offer each for A, B and the empty source; the repeated call for A adds none.
    EXPECT_EQ(one("select count(*) from temp_barang_diskon where kode='J1'"), "3");
    // Quantity and price come from the rule; unit, kind and cost come from the GRATIS row in
    // barang.
    EXPECT_EQ(one("select concat_ws('|',qty,harga,satuan,jenis,hpp,diskon) from temp_barang_diskon where "
                  "kode_barang_sbr='A'"),
              "2.00|1500.00|PCS|UMUM|3000.00|0.00");
    // An offer without a source line is stored under GLOBAL. Its price is the item's 5000, with
    // the rule's 10 percent kept beside it.
    EXPECT_EQ(one("select concat_ws('|',qty,harga,diskon) from temp_barang_diskon where kode_barang_sbr='GLOBAL'"),
              "3.00|5000.00|10.00");

    const auto tawaran = muat_tawaran("J1", kunci);
    ASSERT_TRUE(tawaran);
    const QStringList panel = teks_panel_tawaran(*tawaran);
    // One heading and one line for each of the three offers.
    ASSERT_EQ(panel.size(), 4);
    EXPECT_EQ(panel[0], "PERHATIAN !!!  : Anda mendapatkan barang berikut, seharga : .....tekan [F7] untuk ambil");
    EXPECT_TRUE(panel.contains("(2.00)BARANG GRATIS seharga : 1,500"));
    EXPECT_TRUE(panel.contains("(3.00)BARANG GRATIS seharga 5,000, Dengan diskon 10%"));
    // A fixed 34 plus 13 for each offer, so three offers give 73.
    EXPECT_EQ(tinggi_panel_tawaran(3), 34 + 3 * 13);
    // J2 has no offers, and that comes back as an empty result, not as an empty list.
    EXPECT_FALSE(muat_tawaran("J2", kunci));

    // The list of offers hands back the chosen one.
    Tf_view_barang_diskon f;
    f.kode_penjualan_diskon = "J1";
    show_active(&f);
    EXPECT_EQ(f.windowTitle(), "Ambil Barang Diskon");
    EXPECT_EQ(f.MemDataset1->row_count(), 3);
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f.diskon_kode_barang, "GRATIS");
    // Enter without moving takes the first row, the offer recorded for A.
    EXPECT_EQ(f.diskon_kode_barang_sbr, "A");
    EXPECT_EQ(f.diskon_satuan, "PCS");
    Tf_view_barang_diskon g;
    g.kode_penjualan_diskon = "J1";
    show_active(&g);
    QTest::keyClick(g.DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(g.diskon_kode_barang, "");

    // Taken bonus lines are checked against the offer of their own source line.
    struct Case {
        const char *sumber, *qty, *pesan;
    };
    // A allows 2 and B allows 3. Taking exactly the allowed quantity passes, one more is refused,
    // and C has no offer at all, so even 1 is refused.
    const Case cases[] = {
        {"A", "2", ""},
        {"A", "3", "Qty Barang tambahan BARANG GRATIS melebihi aturan\rSilahkan dikurangi QTY"},
        {"B", "3", ""},
        {"C", "1", "Barang tambahan BARANG GRATIS tidak berlaku lagi\rSilahkan dihapus kembali"},
    };
    for (const Case &c : cases) {
        Penjualan p;
        BarisJual &b = p.baris[1];
        b.kode_barang = "GRATIS";
        // The refusal names the item by the text typed into the line, so the name has to be filled
        // as well as the code.
        ketik_di_baris(b, k_nama, "BARANG GRATIS");
        ketik_di_baris(b, k_qty, c.qty);
        b.barang_tambahan = true;
        b.kode_barang_sbr = c.sumber;
        EXPECT_EQ(cek_barang_tambahan_jual(p, "J1", kunci), c.pesan) << c.sumber << " " << c.qty;
    }
}

}  // namespace

TEST_F(PickersPenjualan, SeveralTakenBonusLinesAreEachCheckedAgainstTheirOwnOffer) {
    ASSERT_TRUE(db().exec("delete from temp_barang_diskon where kode='J3'"));
    // BONUS is offered twice, 1 for source B and 5 for GLOBAL, so a check that looked only at the
    // item code could pick the wrong limit.
    ASSERT_TRUE(db().exec("insert into temp_barang_diskon (kode,kode_barang,kode_barang_sbr,qty) values "
                          "('J3','GRATIS','A',2),('J3','BONUS','B',1),('J3','BONUS','GLOBAL',5)"));
    QWidget *kunci = screen->main_window();
    struct Baris {
        const char *kode, *sumber, *qty;
        bool tambahan;
    };
    // In the first sale the empty source matches the GLOBAL offer of 5. In the second, BONUS C is
    // reported although GRATIS A with 9 is also over its limit, because the earlier line wins. In
    // the third, the 9 GRATIS are an ordinary line and are skipped, while BONUS B with 2 exceeds
    // its own 1 despite the GLOBAL 5.
    const struct {
        std::vector<Baris> baris;
        const char *pesan;
    } cases[] = {
        {{{"GRATIS", "A", "2", true}, {"BONUS", "B", "1", true}, {"BONUS", "", "5", true}}, ""},
        {{{"GRATIS", "A", "2", true}, {"BONUS", "C", "1", true}, {"GRATIS", "A", "9", true}},
         "Barang tambahan BONUS C tidak berlaku lagi\rSilahkan dihapus kembali"},
        {{{"GRATIS", "B", "9", false}, {"GRATIS", "A", "2", true}, {"BONUS", "B", "2", true}},
         "Qty Barang tambahan BONUS B melebihi aturan\rSilahkan dikurangi QTY"},
        {{{"GRATIS", "C", "1", true}}, "Barang tambahan GRATIS C tidak berlaku lagi\rSilahkan dihapus kembali"},
    };
    for (const auto &c : cases) {
        Penjualan p;
        for (size_t i = 0; i < c.baris.size(); ++i) {
            // Sale lines count from 1, while the case's vector counts from 0.
            BarisJual &b = p.baris[i + 1];
            b.kode_barang = c.baris[i].kode;
            // Code and source together make up the name, so the expected message tells exactly
            // which line was refused.
            ketik_di_baris(b, k_nama, QString(c.baris[i].kode) + " " + c.baris[i].sumber);
            ketik_di_baris(b, k_qty, c.baris[i].qty);
            b.barang_tambahan = c.baris[i].tambahan;
            b.kode_barang_sbr = c.baris[i].sumber;
        }
        // Set to the number of lines filled above, so that the sale's own line count agrees with
        // its contents when it is checked.
        p.jumlah_baris = int(c.baris.size());
        EXPECT_EQ(cek_barang_tambahan_jual(p, "J3", kunci), c.pesan);
    }
}
