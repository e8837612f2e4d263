// A reopened sale keeps what was agreed when it was sold: a price typed on an open-price
// line and a rupiah discount stay the line's own when its quantity or buyer changes, as
// on a fresh line with the same keys; a customer picked because the stored one was
// deleted since buys at his own prices; a code left in the customer field by a key of
// its own buys nothing, and a line typed again at its stored place stays as stored; the
// receivables shown are the buyer's on the sale.
#include "baris_layar.h"

#include "data/schema_upgrade.h"

namespace {

class SepakatDibukaLagi : public BarisLayar {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        for (const char *sql : {
                 "insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,nol_price,"
                 "nol_price_diskon,hpp,jenis) values "
                 "('T01','TAS BELANJA','PCS',1,7500,100,0,'0','True','True',5000,'BARANG'),"
                 "('T02','TIKAR','PCS',1,10000,100,0,'0','True','True',6000,'BARANG'),"
                 "('S01','SIRUP','BTL',1,15000,100,0,'0','False','False',9000,'BARANG')",
                 "insert into hrgpergroup (kdgrouphrg,hrg_toko_1,hrg_toko_2,hrg_toko_3,hrg_partai_1,hrg_partai_2,"
                 "hrg_partai_3,kodebarang) values(\"GROSIR\",\"12000\",\"0\",\"0\",\"0\",\"0\",\"0\",\"S01\"),"
                 "(\"MURAH\",\"13000\",\"0\",\"0\",\"0\",\"0\",\"0\",\"S01\")",
                 "insert into pelanggan (kode,nama,alamat,sales,kdgrouphrg,diskn_penjualan) values "
                 "('G1','TOKO GROSIR','JL PASAR','','GROSIR',0),('G2','TOKO MURAH','JL PASAR 2','','MURAH',0)",
             })
            ASSERT_TRUE(db().exec(sql)) << sql;
    }
};

}  // namespace

// Each row: the keys of the sale as sold, the keys on it reopened, and what the line
// shows and stores then, which a fresh sale with the same keys from the start shows and
// stores too.
TEST_F(SepakatDibukaLagi, ATypedPriceAndARupiahDiscountStayTheReopenedLinesOwn) {
    const struct {
        const char *nama;
        std::function<void()> jual, buka, baru;
        QString layar;
    } kasus[] = {
        {"an open price of 8,000 typed over a list of 7,500, QTY 2",
         [this] {
             pindai("T01");
             ketik_sel(1, k_harga, "8000");
         },
         [this] { ketik_qty(1, 2); },
         [this] {
             pindai("T01");
             ketik_sel(1, k_harga, "8000");
             ketik_qty(1, 2);
         },
         "8,000|||16,000"},
        {"an open price of 8,000, another customer",
         [this] {
             pindai("T01");
             ketik_sel(1, k_harga, "8000");
         },
         [this] { pelanggan("G1"); },
         [this] {
             pindai("T01");
             ketik_sel(1, k_harga, "8000");
             pelanggan("G1");
         },
         "8,000|||8,000"},
        {"an open price of 8,000, another customer, 500 off typed",
         [this] {
             pindai("T01");
             ketik_sel(1, k_harga, "8000");
         },
         [this] {
             pelanggan("G1");
             ketik_sel(1, k_dsc_rp, "500");
         },
         [this] {
             pindai("T01");
             ketik_sel(1, k_harga, "8000");
             pelanggan("G1");
             ketik_sel(1, k_dsc_rp, "500");
         },
         "8,000|6.25|500|7,500"},
        {"1,000 off a 10,000 line, 12,000 typed",
         [this] {
             pindai("T02");
             ketik_sel(1, k_dsc_rp, "1000");
         },
         [this] { ketik_sel(1, k_harga, "12000"); },
         [this] {
             pindai("T02");
             ketik_sel(1, k_dsc_rp, "1000");
             ketik_sel(1, k_harga, "12000");
         },
         "12,000|8.33|1,000|11,000"},
    };
    for (const auto &c : kasus) {
        SCOPED_TRACE(c.nama);
        buka();
        f->cprint_after_save->setChecked(false);
        c.jual();
        const QString kode_barang = f->jual.baris[1].kode_barang;
        const QString kode = simpan();
        buka_lagi(kode);
        c.buka();
        EXPECT_EQ(layar(1), c.layar);
        EXPECT_EQ(simpan(), kode);

        buka();
        f->cprint_after_save->setChecked(false);
        c.baru();
        EXPECT_EQ(layar(1), c.layar);
        const QString baru = simpan();
        EXPECT_EQ(tersimpan(kode, kode_barang), tersimpan(baru, kode_barang));
    }
}

// A sale whose customer was deleted since opens the customer picker as it is reopened: a
// customer picked there buys at his own prices, as on his own new sale; the picker left
// with Esc leaves the sale as stored, for the customer it was stored for.
TEST_F(SepakatDibukaLagi, ACustomerPickedForASaleWhoseCustomerWasDeletedBuysAtHisOwnPrices) {
    const struct {
        const char *nama;
        QString dipilih;  // searched by name in the picker; empty: Esc
        QString layar, pelanggan;
    } kasus[] = {
        {"TOKO MURAH picked", "MURAH", "13,000|||26,000", "G2"},
        {"the picker left with Esc", "", "12,000|||24,000", "G3"},
    };
    for (const auto &c : kasus) {
        SCOPED_TRACE(c.nama);
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,sales,kdgrouphrg,diskn_penjualan) values "
                              "('G3','TOKO LAMA','JL LAMA','','GROSIR',0)"));
        buka();
        f->cprint_after_save->setChecked(false);
        pelanggan("G3");
        pindai("S01");
        ketik_qty(1, 2);
        ASSERT_EQ(layar(1), "12,000|||24,000");
        const QString kode = simpan();
        // The back office deletes the customer.
        ASSERT_TRUE(db().exec("delete from pelanggan where kode='G3'"));

        const auto dibuka = pemilih_pelanggan(c.dipilih);
        buka_lagi(kode);
        ASSERT_TRUE(QTest::qWaitFor([&] { return *dibuka && !request_pending(); }, 60000));
        EXPECT_EQ(layar(1), c.layar);
        EXPECT_EQ(simpan(), kode);
        EXPECT_EQ(one("select pelanggan from penjualan where kode='" + kode + "'"), c.pelanggan);
        if (c.pelanggan == "G2") {
            // His own new sale of the same.
            buka();
            f->cprint_after_save->setChecked(false);
            pelanggan("G2");
            pindai("S01");
            ketik_qty(1, 2);
            EXPECT_EQ(tersimpan(kode, "S01"), tersimpan(simpan(), "S01"));
        } else {
            EXPECT_EQ(tersimpan(kode, "S01"), "2.00|12000.00||0.00|24000.00");
        }
    }
}

// A customer's code typed and left by F12's cash-account picker is no buyer: the line of
// the reopened sale typed again to its stored quantity stays as stored, although the
// stored customer's group price has risen since; the save then takes the code through
// the buyer door and stops to show his prices.
TEST_F(SepakatDibukaLagi, ACodeLeftByAKeyOfItsOwnRepricesNoReopenedLine) {
    buka();
    f->cprint_after_save->setChecked(false);
    pelanggan("G1");
    pindai("S01");
    ketik_qty(1, 2);
    const QString kode = simpan();
    ASSERT_TRUE(db().exec("update hrgpergroup set hrg_toko_1=12500 where kdgrouphrg='GROSIR' and kodebarang='S01'"));

    buka_lagi(kode);
    ASSERT_EQ(layar(1), "12,000|||24,000");
    click_as_seen(f->eno_member, f->eno_member->rect().center());
    QTest::keyClick(f->eno_member, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->eno_member, "G2");
    jawab_picker(Qt::Key_Return);
    QTest::keyClick(f->eno_member, Qt::Key_F12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker_rows >= 0 && !request_pending(); }, 60000));
    ASSERT_EQ(f->eno_member->text(), "G2");
    ketik_qty(1, 2);
    EXPECT_EQ(layar(1), "12,000|||24,000");
    EXPECT_EQ(f->enama->text(), "TOKO GROSIR");

    KasirDriver kasir(&f);
    kasir.bayar = "100000000";
    simpan_f8();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return kasir.pesan.filter("Harga penjualan mengikuti pelanggan TOKO MURAH").size() == 1; }, 60000))
        << kasir.pesan.join(" / ").toStdString();
    EXPECT_EQ(layar(1), "13,000|||26,000");
    EXPECT_EQ(tersimpan(kode, "S01"), "2.00|12000.00||0.00|24000.00");
    ASSERT_TRUE(db().exec("update hrgpergroup set hrg_toko_1=12000 where kdgrouphrg='GROSIR' and kodebarang='S01'"));
}

// On a branch sale the receivables shown are those of the branch on the sale: a branch
// picked with F11 in place of one that owes shows its own, none, and no longer the
// other's.
TEST_F(SepakatDibukaLagi, ABranchPickedShowsItsOwnReceivables) {
    ASSERT_TRUE(db().exec("insert into cabang (kode,nama,alamat,saldo_piutang) values "
                          "('B1','CABANG UTARA','JL UTARA',5000),('B2','CABANG SELATAN','JL SELATAN',0)"));
    buka("PENJUALAN CABANG");
    pelanggan("B1");
    EXPECT_TRUE(f->etotpiutang->isVisibleTo(f));
    EXPECT_EQ(f->etotpiutang->text(), "5,000");
    const auto dibuka = pemilih_pelanggan("SELATAN");
    f->Edit1->setFocus();
    QTest::keyClick(f->Edit1, Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *dibuka && f->eno_member->text() == "B2" && !request_pending(); }, 60000));
    EXPECT_FALSE(f->etotpiutang->isVisibleTo(f));
    EXPECT_EQ(f->etotpiutang->text(), "");  // nothing owed shows no figure
}
