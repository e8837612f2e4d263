// A reopened sale's bonus line is held to its offer as a new sale's is: once the line
// that earned the offer is cut below the rule or deleted, or the bonus line is typed
// past the offered quantity, every way of saving the sale refuses it and the stored
// sale stays as it was; left within its offer, the sale saves again.
#include "baris_layar.h"
#include "dialog_driver.h"

#include "data/schema_upgrade.h"
#include "pos/u_bayar_leasing_1.h"
#include "pos/u_leasing.h"
#include "pos/u_tambah_pinjaman.h"

#include <QComboBox>

namespace {

// Ten rack or more: up to two cloths at 1,000 each.
const char *const kAturanRak =
    "insert into barang_diskon (no,kode,satuan,isi,global,ada_periode,pilihan,operator,jum1,jum2,nilai,"
    "kode_barang,nama_barang,qty,harga,diskon) values "
    "(1,'R01','PCS',1,'False','False','Barang Vs Harga','>=',10,0,0,'R02','LAP DAPUR',2,1000,0)";

class BonusDibukaLagi : public BarisLayar {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        for (const char *sql : {
                 "insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,hpp,jenis) values "
                 "('R01','RAK PIRING','PCS',1,10000,100,0,'0',7000,'BARANG'),"
                 "('R02','LAP DAPUR','PCS',1,5000,100,0,'0',3000,'BARANG')",
                 kAturanRak,
                 "insert into pelanggan (kode,nama,alamat,rayon) values ('P1','BUDI','JL MAWAR',NULL),"
                 "('L01','ADIRA FINANCE','JL RAYA 9','l_e_a')",
                 "insert into kas (kode,nama,saldo) values ('KL','KAS LEASING',0)",
             })
            ASSERT_TRUE(db().exec(sql)) << sql;
    }

    // Ten racks to P1 on a week's credit, the offer's cloth taken with F7 from the row
    // under them, saved with F8: the sale's code.
    QString jual_dengan_bonus() {
        buka();
        f->cprint_after_save->setChecked(false);
        pelanggan("P1");
        pilih_bayar(1);
        pindai("R01");
        ketik_qty(1, 10);
        klik_sel(2, 0);
        QStringList daftar;
        EXPECT_EQ(ambil_tawaran(daftar), 2);
        EXPECT_EQ(daftar, QStringList{"R02|2.00|1000.00|R01"});
        return simpan();
    }
    QString baris(const QString &kode) {
        return one("select group_concat(concat_ws(':',kode_barang,qty,harga,subtotal,barang_tambahan) order by nourut "
                   "separator ' ') from itempenjualan where kode='" + kode + "'");
    }
    QString stok() { return one("select group_concat(concat(kode,'=',toko) order by kode) from barang"); }
};

}  // namespace

TEST_F(BonusDibukaLagi, ABonusLineOutsideItsOfferIsRefusedAtEveryDoor) {
    const QString kode = jual_dengan_bonus();
    const QString tersimpan = baris(kode);
    ASSERT_EQ(tersimpan, "R01:10.00:10000.00:100000.00:False R02:1.00:1000.00:1000.00:True");
    const QString stok_tersimpan = stok();
    const QString tidak_berlaku = "Barang tambahan LAP DAPUR tidak berlaku lagi\nSilahkan dihapus kembali";
    const QString melebihi = "Qty Barang tambahan LAP DAPUR melebihi aturan\nSilahkan dikurangi QTY";
    const struct {
        const char *nama;
        std::function<void()> ubah;
        QString tolak;
    } perubahan[] = {
        {"the rack line cut to one", [this] { ketik_qty(1, 1); }, tidak_berlaku},
        {"the rack line deleted",
         [this] {
             klik_sel(1, k_qty);
             platform_click(Qt::Key_Backspace, f);
             ASSERT_TRUE(QTest::qWaitFor([&] { return !request_pending(); }, 60000));
             ASSERT_FALSE(f->jual.baris[1].ada_barang());
         },
         tidak_berlaku},
        {"the cloth typed past the offer", [this] { ketik_qty(2, 3); }, melebihi},
    };
    // The ways a sale is saved, each from the reopened sale as the cashier left it.
    const struct {
        const char *nama;
        std::function<void(KasirDriver &)> simpan;
    } pintu_simpan[] = {
        {"F8 on its credit term", [this](KasirDriver &) { simpan_f8(); }},
        {"F8 and the tender",
         [this](KasirDriver &k) {
             pilih_bayar(0);
             k.bayar = "1000000";
             simpan_f8();
         }},
        // Paid short at the tender: the down payment dialog would take the rest.
        {"a down payment",
         [this](KasirDriver &k) {
             pilih_bayar(0);
             k.bayar = "1000";
             simpan_f8();
         }},
        {"instalments",
         [this](KasirDriver &) {
             pilih_bayar(int(f->ebayar->Items().indexOf("ANGSURAN")));
             simpan_f8();
         }},
        {"the LEASING button", [this](KasirDriver &) { QTest::mouseClick(f->bbayar_leasing, Qt::LeftButton); }},
    };
    for (const auto &u : perubahan) {
        for (const auto &pintu : pintu_simpan) {
            SCOPED_TRACE(std::string(u.nama) + " / " + pintu.nama);
            buka_lagi(kode);
            u.ubah();
            // The instalment schedule is worked out and accepted; the leasing dialog, should
            // it open, is filled and confirmed.
            DialogDriver<Tf_tambah_pinjaman> angsuran;
            angsuran.isi = [](Tf_tambah_pinjaman *p) {
                p->DBEdit14->setFocus();
                QTest::keyClicks(p->DBEdit14, "3");
                QTest::mouseClick(p->bok, Qt::LeftButton);
                QTest::mouseClick(p->Button1, Qt::LeftButton);
            };
            DialogDriver<Tf_leasing> daftar_leasing;
            daftar_leasing.isi = [](Tf_leasing *l) { QTest::mouseClick(l->Button3, Qt::LeftButton); };  // PILIH
            DialogDriver<Tf_bayar_leasing_1> leasing;
            leasing.isi = [](Tf_bayar_leasing_1 *b) {
                QTest::mouseClick(b->Button3, Qt::LeftButton);
                b->Edit3->setFocus();
                QTest::keyClicks(b->Edit3, "1000");
                b->ComboBox1->setFocus();
                QTest::keyClicks(b->ComboBox1, "KL");
                QTest::mouseClick(b->Button1, Qt::LeftButton);
            };
            KasirDriver kasir(&f);
            f->simpan_berhasil = false;
            pintu.simpan(kasir);
            ASSERT_TRUE(QTest::qWaitFor([&] { return kasir.pesan.contains(u.tolak) || f->simpan_berhasil; }, 60000))
                << kasir.pesan.join(" / ").toStdString();
            QTest::qWait(100);
            EXPECT_FALSE(f->simpan_berhasil);
            EXPECT_EQ(kasir.pesan, QStringList{u.tolak});
            EXPECT_EQ(kasir.tender_dibuka, 0);
            EXPECT_EQ(leasing.dibuka, 0);
            EXPECT_EQ(f->ekode->text(), kode);  // the sale stays on the form
            EXPECT_EQ(baris(kode), tersimpan);
            EXPECT_EQ(stok(), stok_tersimpan);
            EXPECT_EQ(one("select count(*) from bayarleasing"), "0");
            EXPECT_EQ(one("select count(*) from tabel_angsuran"), "0");
        }
    }

    // Within its offer the reopened sale saves again: unchanged, and with the cloth at
    // the offered two, at the offer's price.
    const struct {
        const char *nama;
        std::function<void()> ubah;
        QString baris;
    } tetap[] = {
        {"unchanged", [] {}, tersimpan},
        {"the cloth at the offered two", [this] { ketik_qty(2, 2); },
         "R01:10.00:10000.00:100000.00:False R02:2.00:1000.00:2000.00:True"},
    };
    for (const auto &u : tetap) {
        SCOPED_TRACE(u.nama);
        buka_lagi(kode);
        u.ubah();
        EXPECT_EQ(simpan(), kode);
        EXPECT_EQ(baris(kode), u.baris);
    }
}

// Once the shop ends the offer (its rule deleted, or its period over), the sale keeps
// what it was given: saved again unchanged, or with more racks, its cloth as stored
// stands. What the cashier raises is held to today's offers, which give none now, and a
// rack line cut below what earned the cloth leaves it unearned.
TEST_F(BonusDibukaLagi, AStoredBonusLineStandsOnceItsOfferHasEnded) {
    const QString tidak_berlaku = "Barang tambahan LAP DAPUR tidak berlaku lagi\nSilahkan dihapus kembali";
    const QString melebihi = "Qty Barang tambahan LAP DAPUR melebihi aturan\nSilahkan dikurangi QTY";
    const struct {
        const char *nama;
        QString sql;
    } akhir[] = {
        {"the rule deleted", "delete from barang_diskon where kode='R01'"},
        {"its period over", "update barang_diskon set ada_periode='True',periode_mulai=curdate()-interval 30 day,"
                            "periode_sampai=curdate()-interval 1 day where kode='R01'"},
    };
    const struct {
        const char *nama;
        std::function<void()> ubah;
        QString tolak;  // empty: saved
        QString baris;  // as saved
    } perubahan[] = {
        {"unchanged", [] {}, {}, "R01:10.00:10000.00:100000.00:False R02:1.00:1000.00:1000.00:True"},
        {"two racks more", [this] { ketik_qty(1, 12); }, {},
         "R01:12.00:10000.00:120000.00:False R02:1.00:1000.00:1000.00:True"},
        {"the cloth raised to two", [this] { ketik_qty(2, 2); }, melebihi, {}},
        {"the racks cut to nine", [this] { ketik_qty(1, 9); }, tidak_berlaku, {}},
    };
    for (const auto &a : akhir) {
        for (const auto &u : perubahan) {
            SCOPED_TRACE(std::string(a.nama) + " / " + u.nama);
            ASSERT_TRUE(db().exec("delete from barang_diskon where kode='R01'"));
            ASSERT_TRUE(db().exec(kAturanRak));
            const QString kode = jual_dengan_bonus();
            const QString tersimpan = baris(kode);
            ASSERT_EQ(tersimpan, "R01:10.00:10000.00:100000.00:False R02:1.00:1000.00:1000.00:True");
            ASSERT_TRUE(db().exec(a.sql));
            buka_lagi(kode);
            u.ubah();
            if (u.tolak.isEmpty()) {
                EXPECT_EQ(simpan(), kode);
                EXPECT_EQ(baris(kode), u.baris);
                continue;
            }
            KasirDriver kasir(&f);
            kasir.bayar = "100000000";
            f->simpan_berhasil = false;
            simpan_f8();
            ASSERT_TRUE(QTest::qWaitFor([&] { return kasir.pesan.contains(u.tolak) || f->simpan_berhasil; }, 60000))
                << kasir.pesan.join(" / ").toStdString();
            QTest::qWait(100);
            EXPECT_FALSE(f->simpan_berhasil);
            EXPECT_EQ(kasir.pesan, QStringList{u.tolak});
            EXPECT_EQ(baris(kode), tersimpan);
        }
    }
    ASSERT_TRUE(db().exec("delete from barang_diskon where kode='R01'"));
    ASSERT_TRUE(db().exec(kAturanRak));
}
