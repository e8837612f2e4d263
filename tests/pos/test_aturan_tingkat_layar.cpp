// A line's money at the till depends on its quantity, not on the way there: every pair
// of rule kinds in both orders, each quantity typed over an earlier one beside a fresh
// line typed straight to it, on the screen and as the sale is stored; a quantity reached
// by scans; reopened sales whose quantity is typed again; and a bonus offer earned by two
// lines of one item, which stays while one of them still earns it.
#include "baris_layar.h"

#include "data/schema_upgrade.h"

#include <QCheckBox>

namespace {

// The rule kinds with the value the table gives them: a price of 1,200, 10 %, 2,500 off,
// or the bonus item BNS.
struct Jenis {
    char kode;
    const char *pilihan, *nilai;
};
const Jenis kJenis[] = {
    {'H', "Harga", "1200"}, {'P', "Diskon Persen", "10"}, {'R', "Diskon Rupiah", "2500"}, {'B', "Barang Vs Harga", ""}};

// Where the two rules of an item start: the first at 10 and the second at 20, or the other
// way round, so each holds alone somewhere and both hold past 20.
struct Batas {
    char kode;
    int pertama, kedua;
};
const Batas kBatas[] = {{'N', 10, 20}, {'T', 20, 10}};

// An item of the table: its two rules and where they start.
struct Konfigurasi {
    Jenis pertama, kedua;
    Batas batas;
    // "TPHN": the path line's item ends in A, the fresh line's in F.
    QString kode(char ujung) const {
        return QString("T") + pertama.kode + kedua.kode + batas.kode + ujung;
    }
};

QList<Konfigurasi> semua_konfigurasi() {
    QList<Konfigurasi> out;
    for (const Jenis &a : kJenis)
        for (const Jenis &b : kJenis)
            if (a.kode != b.kode)
                for (const Batas &t : kBatas) out << Konfigurasi{a, b, t};
    return out;
}

// The list price is 1,500 and the standard discount 5 %: the line at q as the first rule
// that holds makes it, its SUBTOTAL, and whether it earns the bonus.
struct Harapan {
    QString subtotal;
    bool tawaran;
};
Harapan harapan(const Konfigurasi &k, int q) {
    const Jenis *menang = q >= k.batas.pertama ? &k.pertama : q >= k.batas.kedua ? &k.kedua : nullptr;
    const char kind = menang ? menang->kode : '-';
    qint64 s = 0;
    switch (kind) {
    case 'H': s = q * 1140; break;         // 1,200 less 5 %
    case 'P': s = q * 1350; break;         // 1,500 less 10 %
    case 'R': s = q * 1500 - 2500; break;  // 2,500 off the line
    default: s = q * 1425; break;          // 1,500 less 5 %
    }
    return {QLocale(QLocale::English).toString(s), kind == 'B'};
}

// The item editor's statement for one tier row of an item's PCS unit.
QString aturan_editor(const QString &kode, int no, const Jenis &j, int dari) {
    const bool bonus = j.kode == 'B';
    const QStringList v = {QString::number(no), kode, ">=", QString::number(dari), "0", j.pilihan,
                           bonus ? "0" : j.nilai, "0000-00-00", "0000-00-00", bonus ? "BNS" : "",
                           bonus ? "1" : "0", bonus ? "500" : "0", bonus ? "BONUS SACHET" : "", "False", "0",
                           "False", "PCS", "1"};
    QStringList q;
    for (const QString &s : v) q << "\"" + s + "\"";
    return "insert into barang_diskon (no,kode,operator,jum1,jum2,pilihan,nilai,periode_mulai,periode_sampai,"
           "kode_barang,qty,harga,nama_barang,ada_periode,diskon,global,satuan,isi)values(" + q.join(',') + ")";
}

QString barang(const QString &kode, const QString &nama, const char *harga, const char *diskon) {
    return "('" + kode + "','" + nama + "','PCS',1," + harga + ",1000,0,'" + diskon + "',900,'BARANG',0)";
}

class AturanTingkatLayar : public BarisLayar {
protected:
    static void SetUpTestSuite() {
        BarisLayar::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        QStringList baris{barang("BNS", "BONUS SACHET", "700", "0"), barang("SC1", "KOPI SACHET", "3000", "0"),
                          barang("RB1", "GULA PASIR", "1500", "0"), barang("RB2", "MINYAK GORENG", "1500", "5"),
                          barang("RB3", "TEPUNG TERIGU", "1500", "0")};
        for (const Konfigurasi &k : semua_konfigurasi())
            for (char ujung : {'A', 'F'}) baris << barang(k.kode(ujung), "BARANG " + k.kode(ujung), "1500", "5");
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,hpp,jenis,"
                              "point_m) values " + baris.join(',')));
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,diskon_toko,hpp,jenis,nol_price,"
                              "nol_price_diskon) values "
                              "('DT1','SIRUP MELON','PCS',1,1500,1000,'0',900,'BARANG','False','True'),"
                              "('DT2','SIRUP JERUK','PCS',1,1500,1000,'0',900,'BARANG','False','True'),"
                              "('HT1','BERAS CURAH','PCS',1,1500,1000,'0',900,'BARANG','True','False'),"
                              "('HT2','BERAS KETAN','PCS',1,1500,1000,'0',900,'BARANG','True','False')"));
        QStringList aturan;
        for (const Konfigurasi &k : semua_konfigurasi())
            for (char ujung : {'A', 'F'}) {
                aturan << aturan_editor(k.kode(ujung), 1, k.pertama, k.batas.pertama)
                       << aturan_editor(k.kode(ujung), 2, k.kedua, k.batas.kedua);
            }
        const Jenis harga3{'H', "Harga", "2500"}, harga1200{'H', "Harga", "1200"}, persen{'P', "Diskon Persen", "10"};
        aturan << aturan_editor("SC1", 1, harga3, 3) << aturan_editor("RB1", 1, persen, 12)
               << aturan_editor("RB2", 1, harga1200, 10) << aturan_editor("RB3", 1, persen, 12)
               << aturan_editor("DT1", 1, persen, 12) << aturan_editor("DT2", 1, persen, 12)
               << aturan_editor("HT1", 1, harga1200, 10) << aturan_editor("HT2", 1, harga1200, 10);
        // RB1: 6 to 11 at 1,200 beside the percent from 12.
        const QString antara = aturan_editor("RB1", 2, harga1200, 6).replace("\">=\",\"6\",\"0\"", "\"Antara\",\"6\",\"11\"");
        aturan << antara;
        // LK1: kept in the shop and the store room; from 10 on it earns a BONUS SACHET at 500.
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,hpp,jenis,"
                              "point_m) values ('LK1','SABUN CAIR','PCS',1,1500,1000,1000,'0',900,'BARANG',0)"));
        aturan << aturan_editor("LK1", 1, kJenis[3], 10);
        for (const QString &sql : aturan) ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
    }

    void SetUp() override {
        BarisLayar::SetUp();
        buka();
        f->cprint_after_save->setChecked(false);
    }

    bool ada_tawaran(const QString &jual, const QString &sumber) {
        return one("select count(*) from temp_barang_diskon where kode='" + jual + "' and kode_barang_sbr='" + sumber +
                   "'") != "0";
    }
    // The offers the sale holds, as "item|qty|price|source".
    QString tawaran(const QString &jual) {
        return one("select coalesce(group_concat(concat_ws('|',kode_barang,qty,harga,kode_barang_sbr) order by "
                   "kode_barang separator ' ; '),'') from temp_barang_diskon where kode='" + jual + "'");
    }
};

// q1 then q2 on one line, q2 straight on its twin.
struct Jalan {
    int q1, q2;
};

class JalanQty : public AturanTingkatLayar, public ::testing::WithParamInterface<Jalan> {};

}  // namespace

TEST_P(JalanQty, ALineTypedOverAnEarlierQuantityIsTheLineTypedStraightToIt) {
    const Jalan j = GetParam();
    const QList<Konfigurasi> semua = semua_konfigurasi();
    const QString kode_jual = f->ekode->text();
    for (const Konfigurasi &k : semua) {
        SCOPED_TRACE(k.kode('A').toStdString());
        const int a = pindai(k.kode('A'));
        ketik_qty(a, j.q1);
        ketik_qty(a, j.q2);
        const int b = pindai(k.kode('F'));
        ketik_qty(b, j.q2);
        const Harapan h = harapan(k, j.q2);
        EXPECT_EQ(layar(a), layar(b));
        EXPECT_EQ(sel(b, k_subtotal), h.subtotal);
        EXPECT_EQ(ada_tawaran(kode_jual, k.kode('A')), h.tawaran);
        EXPECT_EQ(ada_tawaran(kode_jual, k.kode('F')), h.tawaran);
    }
    ASSERT_EQ(simpan(), kode_jual);
    for (const Konfigurasi &k : semua) {
        SCOPED_TRACE(k.kode('A').toStdString());
        const QString disimpan = tersimpan(kode_jual, k.kode('A'));
        EXPECT_EQ(disimpan, tersimpan(kode_jual, k.kode('F')));
        EXPECT_EQ(disimpan.section('|', 0, 0), QString::number(j.q2) + ".00");
        EXPECT_EQ(Money::parse_or_zero(disimpan.section('|', 4, 4)), Money::parse_or_zero(harapan(k, j.q2).subtotal.remove(',')));
    }
}

// Below, at and above each start (10 and 20), each from a quantity where another rule decides.
INSTANTIATE_TEST_SUITE_P(Tingkat, JalanQty,
                         ::testing::Values(Jalan{21, 9}, Jalan{19, 10}, Jalan{20, 11}, Jalan{9, 19}, Jalan{11, 20},
                                           Jalan{10, 21}),
                         [](const auto &info) {
                             return "dari" + std::to_string(info.param.q1) + "ke" + std::to_string(info.param.q2);
                         });

TEST_F(AturanTingkatLayar, AQuantityReachedByScansIsPricedAsTheSameQuantityTyped) {
    // A price of 2,500 from 3 on, over a list price of 3,000.
    const QString kode_jual = f->ekode->text();
    const int r = pindai("SC1");
    EXPECT_EQ(layar(r), "3,000|||3,000");
    pindai("SC1");
    pindai("SC1");
    EXPECT_EQ(baris_barang("SC1"), r);
    EXPECT_EQ(sel(r, k_qty), "3");
    EXPECT_EQ(sel(r, k_subtotal), "7,500");
    pindai("SC1");
    EXPECT_EQ(sel(r, k_subtotal), "10,000");
    ketik_qty(r, 3);
    EXPECT_EQ(sel(r, k_subtotal), "7,500");
    ketik_qty(r, 2);
    EXPECT_EQ(sel(r, k_subtotal), "6,000");
    pindai("SC1");
    EXPECT_EQ(sel(r, k_subtotal), "7,500");
    ASSERT_EQ(simpan(), kode_jual);
    EXPECT_EQ(tersimpan(kode_jual, "SC1"), "3.00|2500.00||0.00|7500.00");
    EXPECT_EQ(one("select jumlah from penjualan where kode='" + kode_jual + "'"), "7500.00");
}

TEST_F(AturanTingkatLayar, AReopenedLineKeepsItsStoredValuesUntilItsQuantityChangesThenTakesTheItemsPrices) {
    // RB1: 6 to 11 at 1,200, 10 % from 12, list 1,500. RB2: 1,200 from 10, standard 5 %.
    // RB3: 10 % from 12.
    const QString kode_jual = f->ekode->text();
    ketik_qty(pindai("RB1"), 6);
    ketik_qty(pindai("RB2"), 5);
    ketik_qty(pindai("RB3"), 12);
    EXPECT_EQ(layar(1), "1,200|||7,200");
    EXPECT_EQ(layar(2), "1,500|5|375|7,125");
    EXPECT_EQ(layar(3), "1,500|10|1,800|16,200");
    ASSERT_EQ(simpan(), kode_jual);
    const QString semula = tersimpan(kode_jual, "RB3");

    // RB3's list price goes up: saved again unchanged, the sale keeps what it was sold at.
    ASSERT_TRUE(db().exec("update barang set harga_toko=1800 where kode='RB3'"));
    buka_lagi(kode_jual);
    EXPECT_EQ(sel(3, k_subtotal), "16,200");
    ASSERT_EQ(simpan(), kode_jual);
    EXPECT_EQ(tersimpan(kode_jual, "RB3"), semula);

    // Typed again: RB1 at 12 is a new line of 12 (16,200, not 12 at the stored 1,200 less
    // 10 %); RB2 at 10 keeps its standard 5 % beside the price rule; RB3 at 13 takes the
    // item's price now.
    buka_lagi(kode_jual);
    EXPECT_EQ(sel(1, k_subtotal), "7,200");
    ketik_qty(1, 12);
    ketik_qty(2, 10);
    ketik_qty(3, 13);
    EXPECT_EQ(layar(1), "1,500|10|1,800|16,200");
    EXPECT_EQ(layar(2), "1,200|5|600|11,400");
    EXPECT_EQ(layar(3), "1,800|10|2,340|21,060");
    ASSERT_EQ(simpan(), kode_jual);
    EXPECT_EQ(tersimpan(kode_jual, "RB1"), "12.00|1500.00|10|1800.00|16200.00");
    EXPECT_EQ(tersimpan(kode_jual, "RB2"), "10.00|1200.00|5|600.00|11400.00");
    EXPECT_EQ(tersimpan(kode_jual, "RB3"), "13.00|1800.00|10|2340.00|21060.00");
    EXPECT_EQ(one("select jumlah from penjualan where kode='" + kode_jual + "'"), "48660.00");
}

TEST_F(AturanTingkatLayar, APriceOrDiscountTypedByHandStandsOverTheRulesAtEveryQuantityWhileTheSaleIsOnTheForm) {
    // DT: the discount may be typed, 10 % from 12. HT: the price may be typed, 1,200 from
    // 10. The first of each twin is typed by hand before its quantity, the second after.
    const QString kode_jual = f->ekode->text();
    const int dt1 = pindai("DT1");
    ketik_sel(dt1, k_dsc_persen, "3");
    ketik_qty(dt1, 12);
    const int dt2 = pindai("DT2");
    ketik_qty(dt2, 12);
    EXPECT_EQ(sel(dt2, k_subtotal), "16,200");
    ketik_sel(dt2, k_dsc_persen, "3");
    const int ht1 = pindai("HT1");
    ketik_sel(ht1, k_harga, "2000");
    ketik_qty(ht1, 12);
    const int ht2 = pindai("HT2");
    ketik_qty(ht2, 12);
    EXPECT_EQ(sel(ht2, k_subtotal), "14,400");
    ketik_sel(ht2, k_harga, "2000");
    for (int r : {dt1, dt2}) EXPECT_EQ(layar(r), "1,500|3|540|17,460") << r;
    for (int r : {ht1, ht2}) EXPECT_EQ(sel(r, k_subtotal), "24,000") << r;
    ASSERT_EQ(simpan(), kode_jual);
    for (const char *k : {"DT1", "DT2"}) EXPECT_EQ(tersimpan(kode_jual, k), "12.00|1500.00|3|540.00|17460.00") << k;
    for (const char *k : {"HT1", "HT2"}) EXPECT_EQ(tersimpan(kode_jual, k).section('|', 4), "24000.00") << k;

    // Reopened, each quantity typed again: the stored 3 % cannot be told from a rule's or
    // the standard discount, so the discount lines take what a fresh line of 13 takes, 10 %;
    // an open price as stored may have been typed, and stays the line's own over the rule,
    // as on a fresh line with 2,000 typed.
    buka_lagi(kode_jual);
    for (int r : {dt1, dt2, ht1, ht2}) ketik_qty(r, 13);
    for (int r : {dt1, dt2}) EXPECT_EQ(sel(r, k_subtotal), "17,550") << r;
    for (int r : {ht1, ht2}) EXPECT_EQ(sel(r, k_subtotal), "26,000") << r;
    ASSERT_EQ(simpan(), kode_jual);
    for (const char *k : {"DT1", "DT2"}) EXPECT_EQ(tersimpan(kode_jual, k).section('|', 4), "17550.00") << k;
    for (const char *k : {"HT1", "HT2"}) EXPECT_EQ(tersimpan(kode_jual, k).section('|', 1, 1), "2000.00") << k;
}

// LK1 sold from the store room and from the shop: two lines, each at 10 earning the BONUS
// SACHET. One of them drops below 10 (its QTY typed to 5) or goes (Backspace on it), with
// the bonus taken by F7 before or after that: the other line still earns the offer, so it
// stays on the red panel and in F7's list, the bonus line passes the save's check, and F8
// stores it, again when the sale is reopened and saved unchanged.
TEST_F(AturanTingkatLayar, ABonusEarnedByTwoLinesOfOneItemStaysWhileOneOfThemStillEarnsIt) {
    enum Cara { qty_turun, dihapus };
    struct Kasus {
        const char *nama;
        int berubah;        // the line changed: 1 the store room's, 2 the shop's
        Cara cara;
        bool diambil_dulu;  // the bonus taken before the change
        const char *tersimpan;
    };
    const Kasus kasus[] = {
        {"the store room's line typed to 5, the bonus taken after", 1, qty_turun, false,
         "LK1|gudang|5.00|7500.00|False ; LK1|toko|10.00|15000.00|False ; BNS|toko|1.00|500.00|True"},
        {"the shop's line typed to 5, the bonus taken before", 2, qty_turun, true,
         "LK1|gudang|10.00|15000.00|False ; LK1|toko|5.00|7500.00|False ; BNS|toko|1.00|500.00|True"},
        {"the store room's line deleted, the bonus taken before", 1, dihapus, true,
         "LK1|toko|10.00|15000.00|False ; BNS|toko|1.00|500.00|True"},
        {"the shop's line deleted, the bonus taken after", 2, dihapus, false,
         "LK1|gudang|10.00|15000.00|False ; BNS|toko|1.00|500.00|True"},
    };
    const QString tawaran_lk1 = "BNS|1.00|500.00|LK1";
    const QString baris_panel = "(1.00)BONUS SACHET seharga : 500";
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.nama);
        const QString kode_jual = f->ekode->text();
        const int gudang = pindai("LK1");
        ketik_qty(gudang, 10);
        ke_gudang(gudang);
        const int toko = pindai("LK1");
        ASSERT_NE(toko, gudang);
        ketik_qty(toko, 10);
        EXPECT_EQ(tawaran(kode_jual), tawaran_lk1);

        // F7 from the empty row under the two lines.
        QStringList daftar;
        if (k.diambil_dulu) {
            klik_sel(toko + 1, 0);
            ambil_tawaran(daftar);
        }
        const int r = k.berubah == 1 ? gudang : toko;
        if (k.cara == qty_turun) {
            ketik_qty(r, 5);
            EXPECT_EQ(sel(r, k_subtotal), "7,500");
        } else {
            klik_sel(r, k_qty);
            platform_click(Qt::Key_Backspace, f);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !request_pending(); }, 60000));
            EXPECT_FALSE(f->jual.baris[size_t(r)].ada_barang());
        }
        EXPECT_EQ(tawaran(kode_jual), tawaran_lk1);
        EXPECT_TRUE(f->barang_gratis->isVisible());
        EXPECT_TRUE(f->barang_gratis->toPlainText().split('\n').contains(baris_panel))
            << f->barang_gratis->toPlainText().toStdString();
        if (!k.diambil_dulu) {
            klik_sel(toko + 1, 0);
            ambil_tawaran(daftar);
        }
        EXPECT_EQ(daftar, QStringList{tawaran_lk1});
        EXPECT_TRUE(f->jual.baris[size_t(toko + 1)].barang_tambahan);

        const auto tersimpan = [&] {
            return one("select group_concat(concat_ws('|',kode_barang,lokasistok,qty,subtotal,barang_tambahan) order by "
                       "barang_tambahan,lokasistok separator ' ; ') from itempenjualan where kode='" + kode_jual + "'");
        };
        ASSERT_EQ(simpan(), kode_jual);
        EXPECT_EQ(tersimpan(), k.tersimpan);
        EXPECT_EQ(tawaran(kode_jual), "");

        // Reopened and saved again unchanged, the sale keeps its bonus line.
        buka_lagi(kode_jual);
        ASSERT_EQ(simpan(), kode_jual);
        EXPECT_EQ(tersimpan(), k.tersimpan);
    }
}

// The offer goes with the last line that earned it: the store room's line typed to 5, then
// the shop's line deleted, and the panel is gone.
TEST_F(AturanTingkatLayar, ABonusOfTwoLinesOfOneItemGoesWhenNeitherEarnsItAnyMore) {
    const QString kode_jual = f->ekode->text();
    const int gudang = pindai("LK1");
    ketik_qty(gudang, 10);
    ke_gudang(gudang);
    const int toko = pindai("LK1");
    ketik_qty(toko, 10);
    ketik_qty(gudang, 5);
    EXPECT_EQ(tawaran(kode_jual), "BNS|1.00|500.00|LK1");
    klik_sel(toko, k_qty);
    platform_click(Qt::Key_Backspace, f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !request_pending(); }, 60000));
    EXPECT_EQ(tawaran(kode_jual), "");
    EXPECT_FALSE(f->barang_gratis->isVisible());
}
