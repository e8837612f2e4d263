// A line of a second or third unit on the real form: a box scanned by its own barcode is
// a box wherever it goes. Stored, the back office raises its prices, the sale reopened
// and the box line moved (its quantity typed, another buyer, one more box scanned onto
// it): priced as a fresh box line of its twin, on the screen and in the stored rows. Also
// a typed price over a rupiah discount, and a digit in SUBTOTAL, stay exact.
#include "baris_layar.h"

#include "data/schema_upgrade.h"

namespace {

class SatuanLayar : public BarisLayar {
protected:
    static void SetUpTestSuite() {
        BarisLayar::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        for (const QString &sql : {
                 // Tissue by the piece at 1,500, by the box of 12 at 16,800, by the carton of
                 // 4 boxes at 64,000; the twin UB the same.
                 QString("insert into barang (kode,nama,satuan,isi,harga_toko,satuan2,isi2,harga_toko2,satuan3,isi3,"
                         "harga_toko3,kode_barcode,kode_barcode2,kode_barcode3,toko,gudang,diskon_toko,nol_price,"
                         "nol_price_diskon,hpp,jenis,tipe_disc_member,jum_diskon_member) values "
                         "('UA','TISU WAJAH','PCS',1,1500,'BOX',12,16800,'DUS',48,64000,'UA1','UA2','UA3',10000,0,'0',"
                         "'False','False',1000,'BARANG','',0),"
                         "('UB','TISU DAPUR','PCS',1,1500,'BOX',12,16800,'DUS',48,64000,'UB1','UB2','UB3',10000,0,'0',"
                         "'False','False',1000,'BARANG','',0),"
                         // Priced and discounted at the till.
                         "('HA','KAIN SUTRA','PCS',1,10000,'','1',0,'','1',0,'HA1','','',100,0,'0','True','True',6000,"
                         "'BARANG','',0),"
                         "('HB','KAIN SATIN','PCS',1,10000,'','1',0,'','1',0,'HB1','','',100,0,'0','True','True',6000,"
                         "'BARANG','',0),"
                         "('RA','KOPI BUBUK','PCS',1,5000,'','1',0,'','1',0,'RA1','','',100,0,'0','False','True',3000,"
                         "'BARANG','',0),"
                         "('PA','TEPUNG TERIGU','PCS',1,1500,'','1',0,'','1',0,'PA1','','',100,0,'5','False','True',900,"
                         "'BARANG','',0)"),
                 QString("insert into pelanggan (kode,nama,alamat,sales,kdgrouphrg,diskn_penjualan) values "
                         "('G1','TOKO GROSIR','JL PASAR','','GROSIR',0)"),
                 // The wholesale group's price of a piece and of a box.
                 QString("insert into hrgpergroup (kdgrouphrg,hrg_toko_1,hrg_toko_2,hrg_toko_3,hrg_partai_1,hrg_partai_2,"
                         "hrg_partai_3,kodebarang) values (\"GROSIR\",\"1400\",\"16000\",\"0\",\"0\",\"0\",\"0\",\"UA\"),"
                         "(\"GROSIR\",\"1400\",\"16000\",\"0\",\"0\",\"0\",\"0\",\"UB\")"),
             })
            ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
    }

    void SetUp() override {
        BarisLayar::SetUp();
        ASSERT_TRUE(db().exec("update barang set harga_toko=1500,harga_toko2=16800,harga_toko3=64000 where kode in "
                              "('UA','UB')"));
        ASSERT_TRUE(db().exec("update hrgpergroup set hrg_toko_1=1400,hrg_toko_2=16000"));
        buka();
        f->cprint_after_save->setChecked(false);
    }

    // The customer's code typed into the customer field after a click into it, and Enter.
    void pembeli(const QString &kode) {
        click_as_seen(f->eno_member, f->eno_member->rect().center());
        QTest::keyClick(f->eno_member, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->eno_member, kode);
        QTest::keyClick(f->eno_member, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !request_pending(); }, 60000));
        ASSERT_EQ(f->enama->text(), "TOKO GROSIR");
    }
    // The line of item kode.
    int baris(const QString &kode) const { return baris_barang(kode); }
    QString stored_lines(const QString &jual) {
        return one("select group_concat(concat_ws('|',kode_barang,satuan,qty,harga,diskon_rupiah,subtotal) order by "
                   "nourut separator ' ') from itempenjualan where kode='" + jual + "'");
    }
    QString kolom_jual(const QString &jual, const QString &kolom) {
        return one("select " + kolom + " from penjualan where kode='" + jual + "'");
    }
};

struct KasusBox {
    const char *nama;
    const char *ubah;  // the back office between the save and the reopening
    QStringList jalan;  // on the reopened box line: "q3" QTY typed, "s" its box barcode scanned, "bG1" the buyer
    // The twin's steps after its box is scanned; nullopt: back as stored.
    std::optional<QStringList> baru;
    const char *harapan;  // the box line, HARGA|DSC.%|DSC.Rp|SUBTOTAL
};
void PrintTo(const KasusBox &k, std::ostream *os) { *os << k.nama; }

const char *kNaik = "update barang set harga_toko=1600,harga_toko2=18000,harga_toko3=70000 where kode in ('UA','UB')";

const KasusBox kKasusBox[] = {
    {"2 boxes stored, prices raised, typed to 3", kNaik, {"q3"}, QStringList{"q3"}, "18,000|||54,000"},
    {"typed to 3 and back to 2: as stored", kNaik, {"q3", "q2"}, std::nullopt, "16,800|||33,600"},
    {"one more box scanned onto it", kNaik, {"s"}, QStringList{"q3"}, "18,000|||54,000"},
    {"the wholesale customer put on: his box price", "update hrgpergroup set hrg_toko_2=17000", {"bG1"},
     QStringList{"q2"}, "17,000|||34,000"},
};

class SatuanBox : public SatuanLayar, public ::testing::WithParamInterface<KasusBox> {};

}  // namespace

// A box line with a piece line of the same item beside it: the piece line stays as
// stored while the box line moves; the sale is stored at what the screen showed.
TEST_P(SatuanBox, AReopenedBoxLineIsPricedAsABox) {
    const KasusBox &c = GetParam();
    SCOPED_TRACE(c.nama);
    const QString kode_jual = f->ekode->text();
    const int box = pindai("UA2");
    ASSERT_EQ(box, 1);
    ASSERT_EQ(sel(box, k_satuan), "BOX");
    ketik_qty(box, 2);
    const int pcs = pindai("UA1");
    ASSERT_EQ(pcs, 2);
    ketik_qty(pcs, 5);
    EXPECT_EQ(layar(box), "16,800|||33,600");
    ASSERT_EQ(simpan(), kode_jual);
    const QString disimpan = stored_lines(kode_jual);
    EXPECT_EQ(disimpan, "UA|BOX|2.00|16800.00|0.00|33600.00 UA|PCS|5.00|1500.00|0.00|7500.00");
    ASSERT_TRUE(db().exec(c.ubah));

    buka_lagi(kode_jual);
    for (const QString &s : c.jalan) {
        if (s.startsWith('q')) ketik_sel(box, k_qty, s.mid(1));
        else if (s == "s") EXPECT_EQ(pindai("UA2"), 3);  // joins the box line
        else if (s.startsWith('b')) pembeli(s.mid(1));
    }
    EXPECT_EQ(sel(box, k_satuan), "BOX");
    EXPECT_EQ(layar(box), c.harapan);
    if (c.baru) {
        // The twin's box, scanned by its own barcode and brought to the final state.
        const int t = pindai("UB2");
        for (const QString &s : *c.baru) ketik_sel(t, k_qty, s.mid(1));
        EXPECT_EQ(layar(box), layar(t));
        klik_sel(t, 0);
        platform_click(Qt::Key_Backspace, f);  // the twin leaves the sale again
        ASSERT_FALSE(f->jual.baris[size_t(t)].ada_barang());
    }
    const Money total = f->total.grandtotal;
    const Money total_lama = Money::parse_or_zero(kolom_jual(kode_jual, "jumlah"));
    const QString kas = "select saldo from kas where kode='" + kolom_jual(kode_jual, "kode_kas") + "'";
    const Money saldo_lama = Money::parse_or_zero(one(kas));
    ASSERT_EQ(simpan(), kode_jual);
    const QStringList baris_simpan = stored_lines(kode_jual).split(' ');
    ASSERT_EQ(baris_simpan.size(), 2) << stored_lines(kode_jual).toStdString();
    const QString pcs_simpan = disimpan.split(' ')[1];
    if (!c.baru) EXPECT_EQ(baris_simpan[0], disimpan.split(' ')[0]);
    else EXPECT_EQ(baris_simpan[0].section('|', 3), QString(c.harapan).remove(',').section('|', 0, 0) + ".00|0.00|" +
                                                           QString(c.harapan).remove(',').section('|', 3) + ".00");
    // The piece line never moved: as stored, for the walk-in buyer.
    if (!QString(c.jalan.join(' ')).contains('b')) EXPECT_EQ(baris_simpan[1], pcs_simpan);
    // The sale, its cash and its receivable at what the screen showed.
    EXPECT_EQ(Money::parse_or_zero(kolom_jual(kode_jual, "jumlah")), total);
    EXPECT_EQ(Money::parse_or_zero(kolom_jual(kode_jual, "piutang")), Money());
    EXPECT_EQ(Money::parse_or_zero(one(kas)) - saldo_lama, total - total_lama);
}

INSTANTIATE_TEST_SUITE_P(Jalan, SatuanBox, ::testing::ValuesIn(kKasusBox),
                         [](const auto &info) { return "k" + std::to_string(info.index); });

// 3 at 10,000 less 1,000 typed in rupiah, stored, reopened, the price typed 10,500: the
// discount stays 1,000 (not its rounded 3.33 % of the new price), as on a fresh line
// typed the same way, and so it is stored.
TEST_F(SatuanLayar, ATypedPriceOverARupiahDiscountKeepsTheRupiah) {
    const QString kode_jual = f->ekode->text();
    const int r = pindai("HA1");
    ketik_sel(r, k_qty, "3");
    ketik_sel(r, k_dsc_rp, "1000");
    EXPECT_EQ(layar(r), "10,000|3.33|1,000|29,000");
    ASSERT_EQ(simpan(), kode_jual);
    buka_lagi(kode_jual);
    ketik_sel(r, k_harga, "10500");
    EXPECT_EQ(layar(r), "10,500|3.17|1,000|30,500");
    const int t = pindai("HB1");
    for (const auto &[kolom, teks] : {std::pair{k_qty, "3"}, std::pair{k_dsc_rp, "1000"}, std::pair{k_harga, "10500"}})
        ketik_sel(t, kolom, teks);
    EXPECT_EQ(layar(t), layar(r));
    ASSERT_EQ(simpan(), kode_jual);
    EXPECT_EQ(tersimpan(kode_jual, "HA"), tersimpan(kode_jual, "HB"));
    EXPECT_EQ(one("select concat_ws('|',harga,diskon_rupiah,subtotal) from itempenjualan where kode='" + kode_jual +
                  "' and kode_barang='HA'"),
              "10500.00|1000.00|30500.00");
    EXPECT_EQ(Money::parse_or_zero(kolom_jual(kode_jual, "jumlah")), Money::from_int(61000));
}

// 5,000 off typed on 3 x 5,000, then a line whose DSC.% governs, then a digit typed into
// the first line's SUBTOTAL: the first line stays 5,000 off (not its rounded 33.33 %).
TEST_F(SatuanLayar, ADigitInSubtotalLeavesTheLinesDiscountAsTyped) {
    const QString kode_jual = f->ekode->text();
    const int r = pindai("RA1");
    ketik_sel(r, k_qty, "3");
    ketik_sel(r, k_dsc_rp, "5000");
    const int p = pindai("PA1");
    EXPECT_EQ(layar(p), "1,500|5|75|1,425");
    klik_sel(r, k_subtotal);
    platform_type("7", f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->Edit1->text() == "7" && !request_pending(); }, 60000));
    QTest::qWait(110);
    EXPECT_EQ(layar(r), "5,000|33.33|5,000|10,000");
    platform_click(Qt::Key_Return, f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !request_pending(); }, 60000));
    EXPECT_EQ(layar(r), "5,000|33.33|5,000|10,000");
    ASSERT_EQ(simpan(), kode_jual);
    EXPECT_EQ(one("select concat_ws('|',harga,diskon_rupiah,subtotal) from itempenjualan where kode='" + kode_jual +
                  "' and kode_barang='RA'"),
              "5000.00|5000.00|10000.00");
}
