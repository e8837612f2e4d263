// A line's money follows only where it ends, on the real form: sequences of a cashier's
// steps on one line (quantities typed and retyped, a scan, the stock place, a buyer put
// on, wiped and put back at each door, a price or discount typed, a reopened sale saved)
// compared with a fresh line of a twin item brought straight to the final state, or, on
// a reopened sale back where it was stored, with the line as stored; on the screen and
// in the stored rows. Prices change in the back office before the reopening in some rows.
#include "baris_layar.h"

#include "base/text_functions.h"
#include "data/schema_upgrade.h"
#include "pos/u_viewpelanggan.h"

#include <QInputDialog>

namespace {

struct Kasus {
    const char *nama;
    const char *kode;  // the path line's item; its twin ends in B
    // The sale rung up and stored first, reopened after the back office's statement;
    // empty: a new sale.
    QStringList jual;
    const char *ubah;
    QStringList jalan;  // the cashier's steps on the line
    // The twin's steps from its scan; nullptr: the line must be back as stored.
    std::optional<QStringList> baru;
    const char *harapan;  // HARGA|DSC.%|DSC.Rp|SUBTOTAL of the line at the end
};
void PrintTo(const Kasus &k, std::ostream *os) { *os << k.nama; }

const Kasus kKasus[] = {
    {"3 at 10,000 less 1,000 typed, the price raised, reopened, QTY 3->4->3", "NA", {"q3", "r1000"},
     "update barang set harga_toko=11000 where kode in ('NA','NB')", {"q4", "q3"}, std::nullopt,
     "10,000|3.33|1,000|29,000"},
    {"the same reopened, QTY 3 typed again", "NA", {"q3", "r1000"},
     "update barang set harga_toko=11000 where kode in ('NA','NB')", {"q3"}, std::nullopt,
     "10,000|3.33|1,000|29,000"},
    {"the same reopened, QTY 3->4: the discount typed when it was sold, as its percentage", "NA", {"q3", "r1000"},
     "update barang set harga_toko=11000 where kode in ('NA','NB')", {"q4"}, QStringList{"q4", "p3.33"},
     "11,000|3.33|1,465.2|42,534.8"},
    {"sold to C1, the price raised, reopened, Backspace in the customer field, C1 again", "CA", {"bC1", "q2"},
     "update barang set harga_toko=6000 where kode in ('CA','CB')", {"b-", "bC1"}, std::nullopt,
     "5,000|2.5|250|9,750"},
    {"sold to C1, reopened, the customer wiped, QTY 2->3->2, C1 again", "CA", {"bC1", "q2"},
     "update barang set harga_toko=6000 where kode in ('CA','CB')", {"b-", "q3", "q2", "bC1"}, std::nullopt,
     "5,000|2.5|250|9,750"},
    {"sold to C1, reopened, the customer wiped: today's price", "CA", {"bC1", "q2"},
     "update barang set harga_toko=6000 where kode in ('CA','CB')", {"b-"}, QStringList{"q2"},
     "6,000|||12,000"},
    {"a member sale, the price raised, reopened, F11 then Esc, F3 again", "MA", {"b*777", "q2"},
     "update barang set harga_toko=6000 where kode in ('MA','MB')", {"b!", "b*777"}, std::nullopt,
     "5,000|10|1,000|9,000"},
    {"a member sale, reopened, F11 then Esc: the member and his stored line stay", "MA", {"b*777", "q2"},
     "update barang set harga_toko=6000 where kode in ('MA','MB')", {"b!"}, std::nullopt,
     "5,000|10|1,000|9,000"},
    // The open price it was sold at may have been typed: it stays the line's own.
    {"5 of an open-price item at 1,500, the list raised to 1,600, reopened, typed to 12", "TA", {"q5"},
     "update barang set harga_toko=1600 where kode in ('TA','TB')", {"q12"}, QStringList{"h1500", "q12"},
     "1,500|||18,000"},
    {"5 of an item always priced at the till, typed 2,000, reopened, typed to 6", "ZA", {"q5", "h2000"}, "",
     {"q6"}, QStringList{"h2000", "q6"}, "2,000|||12,000"},
    {"reopened, from the store room, typed to 4 and back", "PA", {"q3"},
     "update barang set harga_toko=1800 where kode in ('PA','PB')", {"g", "q4", "q3"}, std::nullopt,
     "1,500|5|225|4,275"},
    {"reopened, a price typed at the stored quantity", "TA", {"q5"},
     "update barang set harga_toko=1600 where kode in ('TA','TB')", {"h1400"}, QStringList{"q5", "h1400"},
     "1,400|||7,000"},
    {"5,000 off typed on 15,000, QTY typed again", "RA", {}, "", {"q3", "r5000", "q3"},
     QStringList{"q3", "r5000"}, "5,000|33.33|5,000|10,000"},
    {"5,000 off typed on 15,000, QTY 3->4->3", "RA", {}, "", {"q3", "r5000", "q4", "q3"},
     QStringList{"q3", "r5000"}, "5,000|33.33|5,000|10,000"},
    {"11 typed then a scan: 12", "PA", {}, "", {"q11", "s"}, QStringList{"q12"}, "1,500|10|1,800|16,200"},
    {"12, the store room, 6, 12", "PA", {}, "", {"q12", "g", "q6", "q12"}, QStringList{"q12"},
     "1,500|10|1,800|16,200"},
    {"C1, 12, the customer wiped and put back", "PA", {}, "", {"bC1", "q12", "b-", "bC1"},
     QStringList{"q12"}, "1,500|10|1,800|16,200"},
    {"3 % typed then 12", "PA", {}, "", {"p3", "q12"}, QStringList{"q12", "p3"}, "1,500|3|540|17,460"},
    // 56.47 % of 55,250 is 31,199.675: the line is stored to the cent.
    {"13 at 4,250 less 56.47 %, reopened, saved unchanged", "HA", {"q13", "p56.47"}, "", {}, std::nullopt,
     "4,250|56.47|31,199.67|24,050.33"},
    {"13 at 4,250 less 56.47 %, reopened, the price typed over: still 56.47 %", "HA", {"q13", "p56.47"}, "",
     {"h1700"}, QStringList{"q13", "h1700", "p56.47"}, "1,700|56.47|12,479.87|9,620.13"},
};

class HargaBarisLayar : public BarisLayar, public ::testing::WithParamInterface<Kasus> {
protected:
    static void SetUpTestSuite() {
        BarisLayar::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        for (const QString &sql : {
                 QString("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,nol_price,"
                         "nol_price_diskon,hpp,jenis,tipe_disc_member,jum_diskon_member) values "
                         "('NA','KAIN BATIK','PCS',1,10000,100,100,'0','False','True',6000,'BARANG','',0),"
                         "('NB','KAIN LURIK','PCS',1,10000,100,100,'0','False','True',6000,'BARANG','',0),"
                         "('CA','SABUN MANDI','PCS',1,5000,100,100,'0','False','False',3000,'BARANG','',0),"
                         "('CB','SABUN CUCI','PCS',1,5000,100,100,'0','False','False',3000,'BARANG','',0),"
                         "('MA','GULA PASIR','PCS',1,5000,100,100,'0','False','False',3000,'BARANG','DISKON PERSEN',10),"
                         "('MB','GULA MERAH','PCS',1,5000,100,100,'0','False','False',3000,'BARANG','DISKON PERSEN',10),"
                         "('TA','BERAS CURAH','PCS',1,1500,100,100,'0','True','False',900,'BARANG','',0),"
                         "('TB','BERAS KETAN','PCS',1,1500,100,100,'0','True','False',900,'BARANG','',0),"
                         "('ZA','SAYUR IKAT','PCS',1,0,100,100,'0','True','False',900,'BARANG','',0),"
                         "('ZB','SAYUR ASEM','PCS',1,0,100,100,'0','True','False',900,'BARANG','',0),"
                         "('RA','KOPI BUBUK','PCS',1,5000,100,100,'0','False','True',3000,'BARANG','',0),"
                         "('RB','KOPI SACHET','PCS',1,5000,100,100,'0','False','True',3000,'BARANG','',0),"
                         "('PA','TEPUNG TERIGU','PCS',1,1500,100,100,'5','False','True',900,'BARANG','',0),"
                         "('PB','TEPUNG BERAS','PCS',1,1500,100,100,'5','False','True',900,'BARANG','',0),"
                         "('HA','MINYAK GORENG','PCS',1,4250,100,100,'0','True','True',3000,'BARANG','',0),"
                         "('HB','MINYAK KELAPA','PCS',1,4250,100,100,'0','True','True',3000,'BARANG','',0),"
                         "('SA','SUSU BUBUK','PCS',1,20000,100,100,'0','False','False',9000,'BARANG','',0),"
                         "('BN','GELAS BONUS','PCS',1,3000,100,100,'0','False','False',400,'BARANG','',0)"),
                 // 1,200 from 10 on the open-price rice, 10 % from 12 on the flour; two
                 // milk tins earn up to 3 glasses less 10 %.
                 QString("insert into barang_diskon (no,kode,satuan,isi,global,ada_periode,pilihan,operator,jum1,jum2,"
                         "nilai,kode_barang,nama_barang,qty,harga,diskon) values "
                         "(1,'TA','PCS',1,'False','False','Harga','>=',10,0,1200,'','',0,0,0),"
                         "(1,'TB','PCS',1,'False','False','Harga','>=',10,0,1200,'','',0,0,0),"
                         "(1,'PA','PCS',1,'False','False','Diskon Persen','>=',12,0,10,'','',0,0,0),"
                         "(1,'PB','PCS',1,'False','False','Diskon Persen','>=',12,0,10,'','',0,0,0),"
                         "(1,'SA','PCS',1,'False','False','Barang Vs Diskon(%)','>=',2,0,0,'BN','GELAS BONUS',3,500,"
                         "10)"),
                 QString("insert into pelanggan (kode,nama,alamat,sales,kdgrouphrg,diskn_penjualan) values "
                         "('C1','BU SARI','JL MELATI','','',2.5)"),
                 QString("insert into member (id_kartu,nama,alamat,point,sisa) values ('" + password_digest("777") +
                         "','MEMBER TUJUH','JL M',0,0)"),
             })
            ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
    }

    void SetUp() override {
        BarisLayar::SetUp();
        // Each case starts from the prices the items were entered with.
        ASSERT_TRUE(db().exec("update barang set harga_toko=case left(kode,1) when 'N' then 10000 when 'T' then 1500 "
                              "when 'Z' then 0 when 'P' then 1500 else harga_toko end"));
        ASSERT_TRUE(db().exec("update barang set harga_toko=5000 where kode in ('CA','CB','MA','MB','RA','RB')"));
        buka();
        f->cprint_after_save->setChecked(false);
    }

    // A buyer step: "bC1" the code typed into the customer field after a click into it,
    // "b-" Backspace there, "b!" F11 and the picker left with Esc, "b*777" F3 and the
    // member card read.
    void pembeli(const QString &s) {
        if (s == "!") {
            QTimer t;
            t.setInterval(20);
            QObject::connect(&t, &QTimer::timeout, [&t] {
                auto *p = qobject_cast<Tf_viewpelanggan *>(QApplication::activeModalWidget());
                if (!p || !p->isVisible()) return;
                t.stop();
                QTest::keyClick(p->DBGrid1, Qt::Key_Escape);
            });
            t.start();
            f->Edit1->setFocus();
            platform_click(Qt::Key_F11, f);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.isActive() && !request_pending(); }, 60000));
        } else if (s.startsWith('*')) {
            QTimer t;
            t.setInterval(20);
            QObject::connect(&t, &QTimer::timeout, [&t, nomor = s.mid(1)] {
                auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
                if (!box) return;
                t.stop();
                box->setTextValue(nomor);
                box->accept();
            });
            t.start();
            f->Edit1->setFocus();
            platform_click(Qt::Key_F3, f);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->pembeli_member && !request_pending(); }, 60000));
        } else if (s == "-") {
            click_as_seen(f->eno_member, f->eno_member->rect().center());
            QTest::keyClick(f->eno_member, Qt::Key_Backspace);
        } else {
            click_as_seen(f->eno_member, f->eno_member->rect().center());
            QTest::keyClick(f->eno_member, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->eno_member, s);
            QTest::keyClick(f->eno_member, Qt::Key_Return);
            ASSERT_EQ(f->enama->text(), "BU SARI");
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !request_pending(); }, 60000));
    }
    // One step on row r of item kode: "q12" QTY typed, "h2000" HARGA typed, "p3" DSC.%
    // typed, "r5000" DSC.Rp typed, "s" the item scanned again, "g" F5 and the store room,
    // "b..." a buyer step.
    void langkah(int r, const QString &kode, const QString &s) {
        const QString v = s.mid(1);
        switch (s.at(0).toLatin1()) {
        case 'q': ketik_sel(r, k_qty, v); break;
        case 'h': ketik_sel(r, k_harga, v); break;
        case 'p': ketik_sel(r, k_dsc_persen, v); break;
        case 'r': ketik_sel(r, k_dsc_rp, v); break;
        case 's': EXPECT_EQ(pindai(kode), r + 1); break;
        case 'g': ke_gudang(r); break;
        case 'b': pembeli(v); break;
        default: FAIL() << s.toStdString();
        }
    }
    // The stored row with its DSC.% as a number: a reopened line shows and stores it as
    // worked out from its DSC.Rp ("2.5" for "2.50").
    QString baris_tersimpan(const QString &jual, const QString &kode) {
        return one("select concat_ws('|',qty,harga,cast(diskon as decimal(15,2)),diskon_rupiah,subtotal) from "
                   "itempenjualan where kode='" + jual + "' and kode_barang='" + kode + "'");
    }
    QString jumlah(const QString &jual) { return one("select jumlah from penjualan where kode='" + jual + "'"); }
};

}  // namespace

TEST_P(HargaBarisLayar, ALineIsWhatItsFinalStateGives) {
    const Kasus &c = GetParam();
    SCOPED_TRACE(c.nama);
    const QString a = c.kode, b = QString(c.kode).left(1) + "B";
    const QString kode_jual = f->ekode->text();
    QString disimpan, seperti_dibuka;
    const int r = pindai(a);
    ASSERT_EQ(r, 1);
    if (!c.jual.isEmpty()) {
        for (const QString &s : c.jual) langkah(r, a, s);
        ASSERT_EQ(simpan(), kode_jual);
        disimpan = baris_tersimpan(kode_jual, a);
        if (*c.ubah) ASSERT_TRUE(db().exec(c.ubah));
        buka_lagi(kode_jual);
        seperti_dibuka = layar(r);
    }
    for (const QString &s : c.jalan) langkah(r, a, s);
    EXPECT_EQ(layar(r), c.harapan);
    if (c.baru) {
        const int t = pindai(b);
        for (const QString &s : *c.baru) langkah(t, b, s);
        EXPECT_EQ(layar(r), layar(t));
    } else {
        EXPECT_EQ(layar(r), seperti_dibuka);
    }
    const Money layar_total = f->total.grandtotal;
    ASSERT_EQ(simpan(), kode_jual);
    if (c.baru) {
        EXPECT_EQ(baris_tersimpan(kode_jual, a), baris_tersimpan(kode_jual, b));
    } else {
        EXPECT_EQ(baris_tersimpan(kode_jual, a), disimpan);
    }
    // The sale stored at the total the cashier saw.
    EXPECT_EQ(Money::parse_or_zero(jumlah(kode_jual)), layar_total);
}

INSTANTIATE_TEST_SUITE_P(Jalan, HargaBarisLayar, ::testing::ValuesIn(kKasus),
                         [](const auto &info) { return "k" + std::to_string(info.index); });

// Two milk tins earn up to 3 glasses at their own price (3,000) less 10 %: the glass
// taken with F7 keeps the offer's price and discount at every quantity up to 3, on the
// screen and as stored.
TEST_F(HargaBarisLayar, ABonusLineTakenWithF7KeepsItsOffersPriceAndDiscount) {
    const QString kode_jual = f->ekode->text();
    ketik_qty(pindai("SA"), 2);
    klik_sel(2, 0);
    QStringList daftar;
    const int r = ambil_tawaran(daftar);
    ASSERT_EQ(r, 2);
    ASSERT_TRUE(f->jual.baris[2].barang_tambahan);
    for (const auto &[q, harapan] : {std::pair{3, "3,000|10|900|8,100"}, std::pair{2, "3,000|10|600|5,400"},
                                     std::pair{1, "3,000|10|300|2,700"}, std::pair{2, "3,000|10|600|5,400"}}) {
        ketik_qty(r, q);
        EXPECT_EQ(layar(r), harapan) << q;
    }
    ASSERT_EQ(simpan(), kode_jual);
    EXPECT_EQ(tersimpan(kode_jual, "BN"), "2.00|3000.00|10|600.00|5400.00");
}

// 56.47 % off a sale of 55,250 is 31,199.675: the sale stored to the cent, then reopened
// and saved untouched, stores the same discount and total.
TEST_F(HargaBarisLayar, ASaleDiscountWithAHalfCentIsStoredAgainAsItWas) {
    const QString kode_jual = f->ekode->text();
    ketik_qty(pindai("HA"), 13);
    click_as_seen(f->epdiskon, f->epdiskon->rect().center());
    QTest::sendKeyEvent(QTest::Click, f->epdiskon, Qt::Key_A, '\x01', Qt::ControlModifier);
    QTest::keyClick(f->epdiskon, Qt::Key_Backspace);
    QTest::keyClicks(f->epdiskon, "56.47");
    QTest::keyClick(f->epdiskon, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !request_pending(); }, 60000));
    EXPECT_EQ(f->total.grandtotal, Money::parse_or_zero("24050.33"));
    ASSERT_EQ(simpan(), kode_jual);
    const QString sql = "select concat_ws('|',diskon,diskon_rupiah,jumlah) from penjualan where kode='" + kode_jual + "'";
    const QString pertama = one(sql);
    EXPECT_TRUE(pertama.endsWith("|31199.67|24050.33")) << pertama.toStdString();
    buka_lagi(kode_jual);
    EXPECT_EQ(f->total.grandtotal, Money::parse_or_zero("24050.33"));
    ASSERT_EQ(simpan(), kode_jual);
    EXPECT_EQ(one(sql), pertama);
}
