// A sale line never comes below zero, on the real form: a DSC.% past 100, a DSC.Rp past
// the line, a price typed under a rupiah discount, a quantity a rule's or a member's
// discount outgrows, each entered with the keys is refused in words and the line keeps
// what it had; a line that comes below zero another way (a member put on the sale) is
// refused at F8 and nothing is stored. A reopened sale whose stored line an earlier
// program left below zero opens and is saved again as it stands. Last, sequences of the
// doors to a line's money drawn from a printed seed: no line below zero on the screen or
// stored, a refused step changes nothing, and the line is what its final state gives.
// POS_DISKON_BARIS_SEED=<n> replays one sequence; POS_DISKON_BARIS_JUMLAH=<n> runs more.
#include "baris_layar.h"

#include "base/text_functions.h"
#include "data/schema_upgrade.h"

#include <QInputDialog>
#include <QRandomGenerator>
#include <iostream>

namespace {

const QString kTolak = "melebihi harga x qty";

struct Kasus {
    const char *nama;
    const char *kode;
    QStringList jalan;     // the cashier's steps on the line (BarisDiskon::langkah)
    int ditolak;           // how many of them are refused
    const char *harapan;   // HARGA|DSC.%|DSC.Rp|SUBTOTAL at the end
    const char *disimpan;  // qty|harga|diskon|diskon_rupiah|subtotal stored by F8
};
void PrintTo(const Kasus &k, std::ostream *os) { *os << k.nama; }

const Kasus kKasus[] = {
    {"DSC.% 150 typed, then 15", "DA", {"p150", "p15"}, 1, "10,000|15|1,500|8,500", "1.00|10000.00|15|1500.00|8500.00"},
    {"DSC.% 101 typed over 15", "DA", {"p15", "p101"}, 1, "10,000|15|1,500|8,500", "1.00|10000.00|15|1500.00|8500.00"},
    {"a chain 60+60+60 stays above zero", "DA", {"p60+60+60"}, 0, "10,000|60+60+60|9,360|640",
     "1.00|10000.00|60+60+60|9360.00|640.00"},
    {"DSC.Rp 35,000 on 3 x 10,000", "DA", {"q3", "r35000"}, 1, "10,000|||30,000", "3.00|10000.00||0.00|30000.00"},
    {"DSC.Rp 30,000 on 3 x 10,000: the line for nothing", "DA", {"q3", "r30000"}, 0, "10,000|100|30,000|",
     "3.00|10000.00|100|30000.00|0.00"},
    {"a price typed under the rupiah discount, then one above it", "DA", {"r8000", "h5000", "h9000"}, 1,
     "9,000|88.89|8,000|1,000", "1.00|9000.00|88.89|8000.00|1000.00"},
    {"25,000 off 3 x 10,000, QTY lowered to 1: its share of the line", "DA", {"q3", "r25000", "q1"}, 0,
     "10,000|83.33|8,333|1,667", "1.00|10000.00|83.33|8333.00|1667.00"},
    {"3,000 off from 2 on an item of 1,000: QTY 2 refused, 4 taken", "RA", {"q2", "q4"}, 1, "1,000|75|3,000|1,000",
     "4.00|1000.00|75|3000.00|1000.00"},
    {"the same item scanned again at 1: refused, the line stays at 1", "RA", {"s"}, 1, "1,000|||1,000",
     "1.00|1000.00||0.00|1000.00"},
    {"DSC.Rp typed at 4 on the rule item, then QTY 2", "RA", {"q4", "r3500", "q2"}, 0, "1,000|87.5|1,750|250",
     "2.00|1000.00|87.5|1750.00|250.00"},
};

class DiskonBaris : public BarisLayar {
protected:
    static void SetUpTestSuite() {
        BarisLayar::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        for (const QString &sql : {
                 QString("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,nol_price,"
                         "nol_price_diskon,hpp,jenis,tipe_disc_member,jum_diskon_member) values "
                         "('DA','KAIN BATIK','PCS',1,10000,1000,100,'0','True','True',6000,'BARANG','',0),"
                         "('DB','KAIN LURIK','PCS',1,10000,1000,100,'0','True','True',6000,'BARANG','',0),"
                         "('RA','PENSIL 2B','PCS',1,1000,1000,100,'0','False','True',600,'BARANG','',0),"
                         "('RB','PENSIL HB','PCS',1,1000,1000,100,'0','False','True',600,'BARANG','',0),"
                         "('MA','GULA AREN','PCS',1,5000,1000,100,'0','False','False',3000,'BARANG','DISKON RUPIAH',"
                         "6000),"
                         "('SA','SUSU BUBUK','PCS',1,20000,1000,100,'0','False','False',9000,'BARANG','',0)"),
                 // 3,000 off the line from 2 pencils.
                 QString("insert into barang_diskon (no,kode,satuan,isi,global,ada_periode,pilihan,operator,jum1,jum2,"
                         "nilai,kode_barang,nama_barang,qty,harga,diskon) values "
                         "(1,'RA','PCS',1,'False','False','Diskon Rupiah','>=',2,0,3000,'','',0,0,0),"
                         "(1,'RB','PCS',1,'False','False','Diskon Rupiah','>=',2,0,3000,'','',0,0,0)"),
                 QString("insert into member (id_kartu,nama,alamat,point,sisa) values ('" + password_digest("777") +
                         "','MEMBER TUJUH','JL M',0,0)"),
             })
            ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
    }

    void SetUp() override {
        BarisLayar::SetUp();
        buka();
        f->cprint_after_save->setChecked(false);
        kasir = std::make_unique<KasirDriver>(&f);
        kasir->bayar = "100000000";
    }
    void TearDown() override {
        kasir.reset();
        BarisLayar::TearDown();
    }

    // The refusals said since the test began.
    int tolakan() const {
        int n = 0;
        for (const QString &p : kasir->pesan) n += p.contains(kTolak);
        return n;
    }
    void tunggu_tenang() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f->VDialog1->shown() && !request_pending(); }, 60000));
    }
    // One step on row r of item kode: "q12" QTY typed, "h2000" HARGA typed, "p3" DSC.%
    // typed, "r5000" DSC.Rp typed, "s" the item scanned again.
    void langkah(int r, const QString &kode, const QString &s) {
        const QString v = s.mid(1);
        switch (s.at(0).toLatin1()) {
        case 'q': ketik_sel(r, k_qty, v); break;
        case 'h': ketik_sel(r, k_harga, v); break;
        case 'p': ketik_sel(r, k_dsc_persen, v); break;
        case 'r': ketik_sel(r, k_dsc_rp, v); break;
        case 's': pindai(kode); break;
        default: FAIL() << s.toStdString();
        }
        tunggu_tenang();
    }
    // F8 paid in full: the code stored under, empty when the save was refused.
    QString f8() {
        const QString kode = f->ekode->text();
        const qsizetype sebelum = kasir->pesan.size();
        f->simpan_berhasil = false;
        simpan_f8();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil || kasir->pesan.size() > sebelum; }, 60000));
        if (!f->simpan_berhasil) {
            tunggu_tenang();
            return {};
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->ekode->text() != kode && !request_pending(); }, 60000));
        return kode;
    }
    int baris_minus_tersimpan(const QString &kode) {
        return one("select count(*) from itempenjualan where kode='" + kode +
                   "' and (subtotal<0 or diskon_rupiah>qty*harga)")
            .toInt();
    }

    std::unique_ptr<KasirDriver> kasir;
};

class DiskonBarisJalan : public DiskonBaris, public ::testing::WithParamInterface<Kasus> {};

}  // namespace

TEST_P(DiskonBarisJalan, ARefusedStepLeavesTheLineAsItWas) {
    const Kasus &c = GetParam();
    SCOPED_TRACE(c.nama);
    const int r = pindai(c.kode);
    ASSERT_EQ(r, 1);
    tunggu_tenang();
    for (const QString &s : c.jalan) {
        const QString sebelum = layar(r) + "|" + sel(r, k_qty);
        const int n = tolakan();
        langkah(r, c.kode, s);
        if (tolakan() > n) EXPECT_EQ(layar(r) + "|" + sel(r, k_qty), sebelum) << s.toStdString();
    }
    EXPECT_EQ(tolakan(), c.ditolak) << kasir->pesan.join(" / ").toStdString();
    EXPECT_EQ(layar(r), c.harapan);
    const QString kode = f8();
    ASSERT_FALSE(kode.isEmpty()) << kasir->pesan.join(" / ").toStdString();
    EXPECT_EQ(tersimpan(kode, c.kode), c.disimpan);
    EXPECT_EQ(baris_minus_tersimpan(kode), 0);
}

INSTANTIATE_TEST_SUITE_P(Jalan, DiskonBarisJalan, ::testing::ValuesIn(kKasus),
                         [](const auto &info) { return "k" + std::to_string(info.index); });

// The hint under the cursor's cell lies over the cell of the line below: a click there
// is the cashier's click on that cell, and what he types next goes into it.
TEST_F(DiskonBaris, ACellUnderTheHintTakesTheClickAndTheKeys) {
    ASSERT_EQ(pindai("DA"), 1);
    ASSERT_EQ(pindai("DB"), 2);
    tunggu_tenang();
    const struct {
        int kolom;
        const char *ketik, *tampil;
    } kolom[] = {{k_qty, "3", "3"}, {k_harga, "9000", "9,000"}, {k_dsc_persen, "20", "20"}, {k_dsc_rp, "1000", "1,000"}};
    for (const auto &k : kolom) {
        SCOPED_TRACE(k.kolom);
        klik_sel(1, k.kolom);
        ketik_sel(2, k.kolom, k.ketik);
        tunggu_tenang();
        EXPECT_EQ(sel(2, k.kolom), QString(k.tampil));
    }
}

// The refusal names the line and both amounts; the cursor stays in the cell, where the
// cashier's next value is taken.
TEST_F(DiskonBaris, TheRefusalSaysWhatAndTheCellTakesTheNextValue) {
    const int r = pindai("DA");
    tunggu_tenang();
    ketik_sel(r, k_qty, "2");
    klik_sel(r, k_dsc_rp);
    platform_type("25000", f);
    QTest::qWait(110);
    platform_click(Qt::Key_Return, f);
    tunggu_tenang();
    ASSERT_EQ(tolakan(), 1);
    EXPECT_EQ(kasir->pesan.last(), "Diskon KAIN BATIK melebihi harga x qty\nDiskon Rp 25,000, harga x qty Rp 20,000");
    EXPECT_EQ(f->kolom_sekarang(), k_dsc_rp);
    EXPECT_EQ(layar(r), "10,000|||20,000");
    EXPECT_EQ(f->egrandtotal->text(), "20,000");
    platform_type("5000", f);
    QTest::qWait(110);
    platform_click(Qt::Key_Return, f);
    tunggu_tenang();
    EXPECT_EQ(layar(r), "10,000|25|5,000|15,000");
    EXPECT_EQ(f->egrandtotal->text(), "15,000");
}

// A member whose item has a member discount of 6,000 a unit on a price of 5,000: put on
// after the scan, the line comes below zero and F8 refuses the sale, nothing stored;
// scanned for the member, the line is not taken.
TEST_F(DiskonBaris, AMembersDiscountPastThePriceIsNeverStored) {
    const int r = pindai("MA");
    tunggu_tenang();
    ASSERT_EQ(layar(r), "5,000|||5,000");
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!box) return;
        t->stop();
        t->deleteLater();
        box->setTextValue("777");
        box->accept();
    });
    t->start();
    f->Edit1->setFocus();
    platform_click(Qt::Key_F3, f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->pembeli_member && !request_pending(); }, 60000));
    EXPECT_EQ(sel(r, k_subtotal), "-1,000");
    const QString kode = f->ekode->text();
    EXPECT_TRUE(f8().isEmpty());
    EXPECT_EQ(tolakan(), 1) << kasir->pesan.join(" / ").toStdString();
    EXPECT_EQ(one("select count(*) from itempenjualan where kode='" + kode + "'"), "0");
    EXPECT_EQ(one("select count(*) from penjualan where kode='" + kode + "'"), "0");

    // The line taken off; scanned again for the member it is refused.
    klik_sel(r, 0);
    platform_click(Qt::Key_Backspace, f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->jual.baris[size_t(r)].ada_barang(); }, 60000));
    pindai("MA");
    tunggu_tenang();
    EXPECT_EQ(tolakan(), 2);
    EXPECT_FALSE(f->jual.baris[size_t(r)].ada_barang());
}

// An earlier program stored a line of 10,000 less 15,000 beside one of 20,000: the sale
// opens with the line as stored and F8 stores it again as it stands.
TEST_F(DiskonBaris, AStoredLineBelowZeroOpensAndIsSavedAsItStands) {
    const QString kode = f->ekode->text();
    pindai("DA");
    pindai("SA");
    tunggu_tenang();
    ASSERT_EQ(f8(), kode);
    ASSERT_TRUE(db().exec("update itempenjualan set diskon='150',diskon_rupiah=15000,subtotal=-5000 where kode='" +
                          kode + "' and kode_barang='DA'"));
    ASSERT_TRUE(db().exec("update penjualan set subtotal=15000,jumlah=15000,bayar=15000,kembali=0 where kode='" + kode +
                          "'"));
    const QString disimpan = tersimpan(kode, "DA");
    buka_lagi(kode);
    kasir = std::make_unique<KasirDriver>(&f);
    kasir->bayar = "100000000";
    EXPECT_EQ(layar(baris_barang("DA")), "10,000|150|15,000|-5,000");
    EXPECT_EQ(f->egrandtotal->text(), "15,000");
    ASSERT_EQ(f8(), kode) << kasir->pesan.join(" / ").toStdString();
    EXPECT_EQ(tersimpan(kode, "DA"), disimpan);
    EXPECT_EQ(Money::parse_or_zero(one("select jumlah from penjualan where kode='" + kode + "'")),
              Money::from_int(15000));
    EXPECT_EQ(tolakan(), 0);
}

namespace {

quint64 seed_awal() {
    bool ok = false;
    const quint64 s = qEnvironmentVariable("POS_DISKON_BARIS_SEED").toULongLong(&ok);
    return ok ? s : QRandomGenerator::global()->generate64();
}

}  // namespace

// Steps drawn from the sale model's own list of a cashier's steps over the doors to one
// line's money, with values that often take the line below zero. After each: no line
// below zero, and a refused step leaves the line as it was. At the end the line equals a
// twin item's line brought straight to its final state with the keys that were taken;
// F8 stores what the screen showed and nothing below zero.
TEST_F(DiskonBaris, NoPathTakesALineBelowZero) {
    const quint64 seed = seed_awal();
    const bool satu = qEnvironmentVariableIsSet("POS_DISKON_BARIS_SEED");
    const int jumlah = satu ? 1 : qEnvironmentVariableIntValue("POS_DISKON_BARIS_JUMLAH") > 0
                                      ? qEnvironmentVariableIntValue("POS_DISKON_BARIS_JUMLAH")
                                      : 6;
    std::cout << "seed " << seed << " (POS_DISKON_BARIS_SEED=<seed of a sequence> replays it)" << std::endl;
    QRandomGenerator benih(seed);
    for (int n = 0; n < jumlah; ++n) {
        const quint64 s = satu ? seed : benih.generate64();
        SCOPED_TRACE("POS_DISKON_BARIS_SEED=" + std::to_string(s));
        QRandomGenerator acak(s);
        const auto antara = [&](int a, int b) { return int(acak.bounded(a, b + 1)); };
        if (n > 0) {
            kasir.reset();
            f->deleteLater();
            QTest::qWait(0);
            buka();
            f->cprint_after_save->setChecked(false);
            kasir = std::make_unique<KasirDriver>(&f);
            kasir->bayar = "100000000";
        }
        const QString kode = antara(0, 1) ? "DA" : "RA";
        const bool harga_diketik = kode == "DA";
        const int r = pindai(kode);
        tunggu_tenang();
        QStringList jejak;
        // The keys taken, each with the quantity it was typed at.
        QList<std::pair<QString, QString>> diambil;
        const int langkah_n = antara(4, 9);
        for (int i = 0, coba = 0; i < langkah_n && coba < 60 && !HasFatalFailure(); ++coba) {
            const LangkahKasir l = daftar_langkah_kasir()[antara(0, int(daftar_langkah_kasir().size()) - 1)];
            QString step;
            switch (l) {
            case LangkahKasir::qty: step = "q" + QString::number(antara(1, 6)); break;
            case LangkahKasir::pindai: step = "s"; break;
            case LangkahKasir::harga:
                if (harga_diketik) step = "h" + QString::number(antara(1, 40) * 500);
                break;
            case LangkahKasir::dsc_persen: step = "p" + QString::number(antara(0, 130)); break;
            case LangkahKasir::dsc_rp: step = "r" + QString::number(antara(0, 60) * 500); break;
            default:
                // The buyer, the stock place, units, offers, deleting and reopening have
                // their own sequences (test_urutan_kasir_layar); the member's discount and
                // the reopened line below zero are the fixed cases above.
                break;
            }
            if (step.isEmpty()) continue;
            ++i;
            const QString sebelum = sel(r, k_qty) + "|" + layar(r);
            const QString qty = sel(r, k_qty).remove(',');
            const int t = tolakan();
            langkah(r, kode, step);
            const bool ditolak = tolakan() > t;
            jejak << step + (ditolak ? "!" : "");
            const QString sesudah = sel(r, k_qty) + "|" + layar(r);
            EXPECT_GE(Money::parse_or_zero(QString(sel(r, k_subtotal)).remove(',')), Money()) << jejak.join(' ').toStdString();
            if (ditolak) {
                EXPECT_EQ(sesudah, sebelum) << jejak.join(' ').toStdString();
            } else if (step[0] == 's') {
                diambil.append({"q", sel(r, k_qty).remove(',')});
            } else if (step[0] == 'q') {
                diambil.append({"q", step.mid(1)});
            } else {
                diambil.append({"q", qty});
                diambil.append({step.left(1), step.mid(1)});
            }
        }
        if (HasFatalFailure()) return;
        const std::string jalan = jejak.join(' ').toStdString();

        // The twin: scanned, and only the keys taken typed on it where they were typed.
        const QString kembar = QString(kode).left(1) + "B";
        const int k = pindai(kembar);
        tunggu_tenang();
        ASSERT_EQ(f->jual.baris[size_t(k)].kode_barang, kembar) << jalan;
        const int t = tolakan();
        for (const auto &[jenis, nilai] : diambil)
            if (jenis != "q" || sel(k, k_qty).remove(',') != nilai) langkah(k, kembar, jenis + nilai);
        langkah(k, kembar, "q" + sel(r, k_qty).remove(','));
        EXPECT_EQ(tolakan(), t) << jalan;
        EXPECT_EQ(layar(r), layar(k)) << jalan;

        const Money total = f->total.grandtotal;
        const QString disimpan = f8();
        ASSERT_FALSE(disimpan.isEmpty()) << jalan << " / " << kasir->pesan.join(" / ").toStdString();
        EXPECT_EQ(Money::parse_or_zero(one("select jumlah from penjualan where kode='" + disimpan + "'")), total)
            << jalan;
        EXPECT_EQ(tersimpan(disimpan, kode).section('|', 4), tersimpan(disimpan, kembar).section('|', 4)) << jalan;
        EXPECT_EQ(baris_minus_tersimpan(disimpan), 0) << jalan;
        if (HasFailure()) {
            std::cout << "failing sequence, POS_DISKON_BARIS_SEED=" << s << ": " << jalan << std::endl;
            return;
        }
    }
}
