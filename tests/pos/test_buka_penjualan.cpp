// A stored or held sale reopened into the sales form: header, payment term, lines in
// their stored order, the buyer reloaded, and the count of held sales.
#include "kasir_driver.h"
#include "sale_fixture.h"

#include "app/vcombo.h"
#include "data/schema_upgrade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

// Puts sales into the database with plain SQL, opens them in the sales form by their code, and
// compares the form's fields, lines and totals with what was stored. The goods, the city and the
// customer are shared by the suite, while the sale tables are emptied before each test. The rows
// must be stored before the form is opened, since the tests read the loaded sale without any
// further call. The last test goes the other way too: it edits a booking, saves it and reads the
// row back.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class BukaPenjualan : public SaleFixture {
protected:
    // GoogleTest calls only this most derived version, so the base set-up must be called by hand,
    // and first, because db() is used right after it.
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));  // the columns a save writes
        // Shop and warehouse stock differ for each item (40 and 7, 9 and 1), so an expected stock
        // figure shows which column was read.
        ASSERT_TRUE(db().exec(
            "insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,hpp) values "
            "('R01','GULA PASIR 1KG','PCS',1,15000,40,7,12000),('R02','MINYAK 2L','PCS',1,32000,9,1,28000)"));
        ASSERT_TRUE(db().exec("insert into kota (kode,nama) values ('BDG','BANDUNG')"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,telp,kota,kdgrouphrg) values "
                              "('P01','TOKO MAJU','JL. ASIA 1','0811','BDG','G2')"));
    }
    // Only the sale and its lines are cleared. Goods and customers stay for the whole suite, so a
    // test that adds some must delete them itself.
    void SetUp() override {
        SaleFixture::SetUp();
        ASSERT_TRUE(db().exec("delete from penjualan"));
        ASSERT_TRUE(db().exec("delete from itempenjualan"));
    }

    // A stored sale of two lines; nourut 5 is stored before nourut 2.
    void simpan_penjualan(const QString &kode, const QString &pelanggan, const QString &kas, int jt, int angsuran,
                          bool tahan, const QString &keterangan = "") {
        // The customer and till codes are stored as given: a caller that wants the "____" marks of
        // a held sale passes them itself, apart from the tahan flag.
        ASSERT_TRUE(db().exec(
            "insert into penjualan (kode,tanggal,pelanggan,nama_pelanggan,alamat_pelanggan,kode_kas,jt,angsuran,"
            "diskon,diskon_rupiah,tax,tahan,keterangan,jenis) values ('" + kode + "','2026-03-01','" + pelanggan +
            "','TOKO MAJU','JL. ASIA 1','" + kas + "'," + QString::number(jt) + "," + QString::number(angsuran) +
            ",'',1000,'','" + (tahan ? "True" : "False") + "','" + keterangan + "','PENJUALAN TOKO')"));
        // R01 is 3 x 15,000 = 45,000 less 10% (4,500) = 40,500. With R02 at 32,000 the lines add
        // up to 72,500.
        ASSERT_TRUE(db().exec(
            "insert into itempenjualan (kode,nourut,kode_barang,nama_barang,satuan,qty,harga,diskon,diskon_rupiah,"
            "subtotal,isi,lokasistok) values "
            "('" + kode + "',5,'R02','MINYAK 2L','PCS',1,32000,'0',0,32000,1,'gudang'),"
            "('" + kode + "',2,'R01','GULA PASIR 1KG','PCS',3,15000,'10',4500,40500,1,'')"));
    }

    Tf_tambah_penjualan *buka_kode(const QString &kode) {
        f = new Tf_tambah_penjualan(w.get());
        f->jenis_penjualan = "PENJUALAN TOKO";
        f->jenispenjualan->setText(f->jenis_penjualan);
        // Set before show(): this code is all that tells the form which stored sale to load.
        f->kode_penjualan_edit = kode;
        f->resize(1200, 700);
        f->show();
        // EXPECT and not ASSERT, because a GoogleTest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.data()));
        return f;
    }
};

}  // namespace

// The marker is four underscores. "X____P" loses "X___" and keeps "_P", so the cut is by count and
// not by where the marker stands; texts without it stay whole, even when shorter than four.
TEST(BuangPrefixTahan, OnlyAMarkedTextLosesItsFirstFourCharacters) {
    const struct {
        const char *teks, *hasil;
    } kasus[] = {
        {"____P01", "P01"}, {"____", ""}, {"P0", "P0"}, {"P0001", "P0001"},
        {"X____P", "_P"},  // marker after the first character: the first four go all the same
    };
    for (const auto &k : kasus) EXPECT_EQ(buang_prefix_tahan(k.teks), k.hasil) << k.teks;
}

TEST_F(BukaPenjualan, AHeldSaleReopensWithoutItsMarksWithItsLinesInStoredOrderAndItsBuyer) {
    // Both codes carry the mark and the term is 14 days, which the form has to show as "2 Minggu".
    simpan_penjualan("J001", "____P01", "____KP", 14, 0, true);
    buka_kode("J001");
    EXPECT_EQ(f->ekode->text(), "J001");
    // The code is kept as the old one and the new-code flag stays off, so the reopened sale is
    // still J001.
    EXPECT_EQ(f->kode_penjualan_lama, "J001");
    EXPECT_FALSE(f->flag_kode_baru);
    EXPECT_EQ(f->eno_member->text(), "P01");
    EXPECT_EQ(f->ekode_kas->text(), "KP");
    EXPECT_EQ(f->ebayar->text(), "2 Minggu");
    EXPECT_EQ(f->tglpo->date(), QDate(2026, 3, 1));
    // The buyer's data is reloaded from the customer.
    EXPECT_EQ(f->kdgrouphrg_pelanggan, "G2");
    // The stored sale was given no telephone number, so this value can only come from the customer
    // row, found under P01 without the mark.
    EXPECT_EQ(f->telp_pelanggan, "0811");
    EXPECT_EQ(f->enama->text(), "TOKO MAJU");

    // Lines are numbered from 1 in both the grid and jual.baris, and the empty row after them is
    // not counted.
    EXPECT_EQ(f->jual.jumlah_baris, 2);
    EXPECT_EQ(sel(1, k_nama), "GULA PASIR 1KG");  // nourut 2 first
    EXPECT_EQ(sel(1, k_qty), "3.00");
    EXPECT_EQ(sel(1, k_harga), "15,000");
    EXPECT_EQ(sel(1, k_dsc_rp), "4,500");
    EXPECT_EQ(sel(1, k_subtotal), "40,500");
    EXPECT_EQ(f->jual.baris[1].lokasistok, "toko");  // an empty location is the shop
    // 40 is the shop stock of R01; its warehouse holds 7.
    EXPECT_EQ(f->jual.baris[1].stok_lokasi, Money::from_int(40));
    EXPECT_EQ(sel(2, k_nama), "MINYAK 2L");
    EXPECT_EQ(f->jual.baris[2].stok_lokasi, Money::from_int(1));  // its warehouse stock
    // The stored line was inserted without a cost, so this is the hpp of the item itself.
    EXPECT_EQ(f->jual.baris[2].hpp, "28000.00");
    // Totals rebuilt from the lines with the stored sale discount governing.
    EXPECT_EQ(f->esubtotal->text(), "72,500");
    // 72,500 less the stored sale discount of 1,000.
    EXPECT_EQ(f->egrandtotal->text(), "71,500");
    // The cursor waits on the first empty row.
    EXPECT_EQ(f->baris_sekarang(), 3);
}

TEST_F(BukaPenjualan, ATaxInclusiveLineKeepsItsTaxWhenReopened) {
    ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,sudah_ppn) values "
                          "('R03','KECAP 600ML','PCS',1,22000,10,'True')"));
    ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,pelanggan_kena_pajak) values ('PKP','CV PAJAK','True')"));
    // Tax is marked in three places here: on the item, on the customer and on the sale, whose
    // prices include it.
    ASSERT_TRUE(db().exec("insert into penjualan (kode,tanggal,pelanggan,kode_kas,hrg_termasuk_pajak,jenis) values "
                          "('PPN1','2026-03-01','PKP','KP','True','PENJUALAN TOKO')"));
    ASSERT_TRUE(db().exec("insert into itempenjualan (kode,nourut,kode_barang,nama_barang,satuan,qty,harga,diskon,"
                          "diskon_rupiah,subtotal,isi,jumlah_ppn) values "
                          "('PPN1',1,'R03','KECAP 600ML','PCS',1,22000,'0',0,22000,1,2000)"));
    buka_kode("PPN1");
    EXPECT_TRUE(f->jual.harga_termasuk_pajak);
    EXPECT_TRUE(f->jual.pajak_berlaku);
    EXPECT_EQ(f->jual.baris[1].jumlah_ppn, "2,000");  // 22,000 - 22,000 / 1.1
    // The sale has a single line, so its total tax equals that line's 2,000.
    EXPECT_EQ(f->total.ppn, Money::from_int(2000));
    // SetUp does not empty these two tables, so the extra rows would stay for the tests that
    // follow.
    ASSERT_TRUE(db().exec("delete from pelanggan where kode='PKP'"));
    ASSERT_TRUE(db().exec("delete from barang where kode='R03'"));
}

TEST_F(BukaPenjualan, ThePaymentTermComesFromTheDaysAndInstalments) {
    const struct {
        int jt, angsuran;
        const char *keterangan, *bayar, *hari;
    } kasus[] = {
        {0, 0, "", "Cash", ""},
        {14, 0, "", "2 Minggu", ""},
        {10, 0, "", "Custom", "10"},
        {35, 0, "", "Custom", "35"},  // days past the weeks of the list stay days
        {42, 0, "", "Custom", "42"},
        {30, 3, "", "ANGSURAN", "30"},  // an instalment sale is offered again as one
        {5, 0, "TIMER ORDER (BOOKING)", "TIMER ORDER", "5"},
    };
    // Each case gets its own code, T1 onwards, because the sale tables are not emptied between the
    // rounds of one test.
    int n = 0;
    for (const auto &k : kasus) {
        const QString kode = QString("T%1").arg(++n);
        simpan_penjualan(kode, "", "KP", k.jt, k.angsuran, false, k.keterangan);
        buka_kode(kode);
        EXPECT_EQ(f->ebayar->text(), k.bayar) << k.jt << "/" << k.angsuran;
        // "5" marks the booking case, where the day field is not compared; the booking date is
        // checked instead.
        if (QString(k.hari) != "5") EXPECT_EQ(f->ehari->text(), k.hari) << k.jt << "/" << k.angsuran;
        // 1 March plus 5 days.
        if (QString(k.keterangan).startsWith("TIMER")) EXPECT_EQ(f->DateEdit1->date(), QDate(2026, 3, 6));
        f->close();
        // The form goes away only once events have run after close(). The next round overwrites f,
        // so the old form must be gone first.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, 60000));
    }
}

TEST_F(BukaPenjualan, AnUnknownCodeGivesAnEmptyFormAndHeldSalesAreCounted) {
    buka_kode("TIDAK-ADA");
    EXPECT_EQ(f->ekode->text(), "TIDAK-ADA");
    EXPECT_EQ(f->jual.jumlah_baris, 0);
    EXPECT_TRUE(sel(1, k_nama).isEmpty());
    EXPECT_TRUE(f->eno_member->text().isEmpty());

    simpan_penjualan("H1", "____P01", "____KP", 0, 0, true);
    simpan_penjualan("H2", "____P01", "____KP", 0, 0, true);
    simpan_penjualan("S1", "P01", "KP", 0, 0, false);
    // Set by hand so that both outcomes show: the first call must leave it on with two sales held,
    // the second must turn it off with none.
    f->ada_penjualan_ditahan = true;
    f->cek_tahan();
    EXPECT_EQ(f->lswap->text(), "|| F6 : HOLD(2)");
    EXPECT_TRUE(f->ada_penjualan_ditahan);
    // The "____" marks stay in the rows, so the empty label below shows that the count follows the
    // tahan column alone.
    ASSERT_TRUE(db().exec("update penjualan set tahan='False'"));
    f->cek_tahan();
    EXPECT_TRUE(f->lswap->text().isEmpty());
    EXPECT_FALSE(f->ada_penjualan_ditahan);
}

TEST_F(BukaPenjualan, ABookingDateTypedOnAnIndonesianDesktopKeepsItsCenturyAndItsDaysAreStored) {
    // The desktop's short date is "dd/MM/yy" in Indonesian: the field must not follow it.
    const QLocale semula;
    // Must come before the form is created, so that its date field is built under the Indonesian
    // locale.
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    struct Pulihkan {
        QLocale l;
        // A destructor puts the locale back even when an ASSERT leaves the test early; otherwise
        // later tests would run in Indonesian.
        ~Pulihkan() { QLocale::setDefault(l); }
    } pulihkan{semula};

    simpan_penjualan("BK1", "P01", "KP", 5, 0, false, "TIMER ORDER (BOOKING)");
    buka_kode("BK1");
    f->cprint_after_save->setChecked(false);
    ASSERT_EQ(f->ebayar->text(), "TIMER ORDER");
    QLineEdit *teks = f->DateEdit1->findChild<QLineEdit *>();
    EXPECT_EQ(teks->text().toStdString(), "06/03/2026");
    // The cashier clicks the day and types 10, then saves.
    click_as_seen(teks, QPoint(4, teks->height() / 2));
    // Keys go to whichever widget has the focus, so the test also depends on the click having
    // landed in the date field.
    QTest::keyClicks(QApplication::focusWidget(), "10");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(teks->text().toStdString(), "10/03/2026");
    EXPECT_EQ(f->DateEdit1->date(), QDate(2026, 3, 10));
    KasirDriver kasir(&f);
    simpan_f8();
    // The row is read only after the form reports the save, and the messages collected by the
    // driver explain a failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join(" / ").toStdString();
    // The sale date stays 1 March and the booking moved to 10 March, so the stored term goes from
    // 5 days to 9.
    EXPECT_EQ(one("select concat_ws('|',tanggal,jt,keterangan) from penjualan where kode='BK1'"),
              "2026-03-01|9.00|TIMER ORDER (BOOKING)");
}
