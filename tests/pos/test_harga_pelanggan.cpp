// A line's money follows the buyer of the sale, not the order the cashier typed in:
// lines entered and then the customer or member chosen show and store what the same
// sale stores with the buyer chosen first. A price the cashier typed stays; a
// reopened sale keeps its stored lines until its buyer changes.
#include "kasir_driver.h"
#include "tangan_kasir.h"

#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "app/vcombo.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "master/u_viewkas.h"
#include "master/view_picker.h"
#include "pos/u_view_ukuran_warna_stok.h"
#include "pos/u_viewpelanggan.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"
#include "support/pointer_click.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// One line as the cashier enters it: the item scanned, then its quantity, its price
// and its DSC.Rp typed over their cells when given.
struct Ketikan {
    QString kode;
    QString qty = {};
    QString harga = {};
    QString dsc_rp = {};
};

class HargaPelanggan : public TanganKasir<LoggedInWindow> {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        const QString grup_harga = "insert into hrgpergroup (kdgrouphrg,hrg_toko_1,hrg_toko_2,hrg_toko_3,hrg_partai_1,"
                                   "hrg_partai_2,hrg_partai_3,kodebarang) values(";
        for (const QString &sql : {
                 QString("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,nol_price,"
                         "nol_price_diskon,hpp,jenis,tipe_disc_member,jum_diskon_member) values "
                         "('A01','SABUN MANDI','PCS',1,10000,100,0,'0','False','False',6000,'BARANG','',0),"
                         "('B01','KOPI BUBUK','PCS',1,20000,100,0,'5','False','False',15000,'BARANG','',0),"
                         "('N01','ROTI TAWAR','PCS',1,5000,100,0,'0','True','False',3000,'BARANG','',0),"
                         "('D01','TEPUNG','SAK',1,30000,100,0,'0','False','True',20000,'BARANG','',0),"
                         "('K01','KAOS POLOS','PCS',1,40000,10,0,'0','False','False',20000,'BARANG','',0),"
                         "('R01','BERAS','KG',1,8000,100,0,'0','False','False',6000,'BARANG','',0),"
                         "('S01','SIRUP','BTL',1,15000,100,0,'0','False','False',9000,'BARANG','',0),"
                         "('G01','GULA','KG',1,15000,100,0,'5','False','False',12000,'BARANG','DISKON PERSEN',3)"),
                 // The customers' price group, as the item editor writes it.
                 grup_harga + "\"GROSIR\",\"9000\",\"0\",\"0\",\"0\",\"0\",\"0\",\"A01\")",
                 grup_harga + "\"GROSIR\",\"6000\",\"0\",\"0\",\"0\",\"0\",\"0\",\"N01\")",
                 grup_harga + "\"GROSIR\",\"7500\",\"0\",\"0\",\"0\",\"0\",\"0\",\"R01\")",
                 grup_harga + "\"GROSIR\",\"12000\",\"0\",\"0\",\"0\",\"0\",\"0\",\"S01\")",
                 grup_harga + "\"MURAH\",\"13000\",\"0\",\"0\",\"0\",\"0\",\"0\",\"S01\")",
                 // 7,000 a kilo from 5 to 9 kilos, for every buyer; 10 kilos of sugar
                 // earn a soap for 1,000.
                 QString("insert into barang_diskon (no,kode,satuan,isi,global,ada_periode,pilihan,operator,jum1,jum2,"
                         "nilai,kode_barang,nama_barang,qty,harga,diskon) values "
                         "(1,'R01','KG',1,'False','False','Harga','Antara',5,9,7000,'','',0,0,0),"
                         "(1,'G01','KG',1,'False','False','Barang Vs Harga','>=',10,0,0,'A01','SABUN MANDI',1,1000,0)"),
                 QString("insert into pelanggan (kode,nama,alamat,sales,kdgrouphrg,diskn_penjualan) values "
                         "('GR1','TOKO GROSIR','JL PASAR','','GROSIR',0),('DS1','BU SARI','JL MELATI','','',2.5),"
                         "('GR2','TOKO MURAH','JL PASAR 2','','MURAH',0),('PL1','PAK BIASA','JL BIASA','','',0)"),
                 QString("update barang set stok_by_ukuran_warna='True' where kode='K01'"),
                 QString("insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko,gudang,harga) values "
                         "('K01','M','merah',4,0,52500)"),
                 QString("insert into member (id_kartu,nama,alamat,point,sisa) values ('" + password_digest("777") +
                         "','MEMBER TUJUH','JL M',0,0)"),
             })
            ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
    }

    QString sel(int row, int col) const { return f->s1->model()->index(row, col).data().toString(); }
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }

    // The lines as the grid shows them: HARGA, DSC.%, DSC.Rp and SUBTOTAL of each.
    QStringList layar() const {
        QStringList out;
        for (int r = 1; f->jual.baris[size_t(r)].ada_barang(); ++r)
            out << QStringList{sel(r, k_nama), sel(r, k_harga), sel(r, k_dsc_persen), sel(r, k_dsc_rp),
                               sel(r, k_subtotal)}
                       .join('|');
        return out;
    }
    // The sale's lines and total as stored.
    QString tersimpan(const QString &kode) {
        return one("select group_concat(concat_ws(':',kode_barang,qty,harga,diskon,diskon_rupiah,subtotal) order by "
                   "nourut separator ' ') from itempenjualan where kode=" + sql_value(kode)) +
               " = " + one("select jumlah from penjualan where kode=" + sql_value(kode));
    }

    void masukkan(const QList<Ketikan> &baris) {
        for (const Ketikan &k : baris) {
            // An item kept by size and colour: its first size taken with Enter.
            QTimer ukuran;
            ukuran.setInterval(20);
            QObject::connect(&ukuran, &QTimer::timeout, [&] {
                auto *p = qobject_cast<Tf_view_ukuran_warna_stok *>(QApplication::activeModalWidget());
                if (!p || !p->isVisible()) return;
                ukuran.stop();
                QTest::keyClick(p->DBGrid1, Qt::Key_Return);
            });
            ukuran.start();
            scan(k.kode);
            ukuran.stop();
            int r = 1;
            while (f->jual.baris[size_t(r + 1)].ada_barang()) ++r;
            if (!k.qty.isEmpty()) qty(r, k.qty);
            for (const auto &[kolom, teks] : {std::pair{k_harga, k.harga}, std::pair{k_dsc_rp, k.dsc_rp}}) {
                if (teks.isEmpty()) continue;
                f->pilih_sel(r, kolom);
                f->Edit1->setFocus();
                f->Edit1->selectAll();
                QTest::keyClicks(f->Edit1, teks);
                key(Qt::Key_Return);
            }
        }
    }
    // The buyer as the cashier puts it on the sale: "GR1" a code typed into the
    // customer field after a click into it, "?TEXT" F11 and the customer searched
    // by name in the picker, "*777" a member card read with F3, "-" Backspace in the
    // customer field, which drops the buyer, "!" F11 and the picker left with Esc.
    void pembeli(const QString &langkah) {
        if (langkah == "!") {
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
            key(Qt::Key_F11);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.isActive(); }, 60000));
        } else if (langkah.startsWith('*')) {
            member(langkah.mid(1));
        } else if (langkah == "-") {
            click_as_seen(f->eno_member, f->eno_member->rect().center());
            QTest::keyClick(f->eno_member, Qt::Key_Backspace);
        } else if (langkah.startsWith('?')) {
            cari_di_picker(langkah.mid(1));
            f->Edit1->setFocus();
            key(Qt::Key_F11);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f->enama->text().isEmpty(); }, 60000));
        } else {
            click_as_seen(f->eno_member, f->eno_member->rect().center());
            QTest::keyClick(f->eno_member, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->eno_member, langkah);
            QTest::keyClick(f->eno_member, Qt::Key_Return);
            ASSERT_FALSE(f->enama->text().isEmpty()) << langkah.toStdString();
        }
    }
    // The customer picker, once it opens, searched by name and its row taken with Enter.
    static void cari_di_picker(const QString &nama) {
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, nama] {
            auto *p = qobject_cast<Tf_viewpelanggan *>(QApplication::activeModalWidget());
            if (!p || !p->isVisible()) return;
            t->stop();
            t->deleteLater();
            click_as_seen(p->ecari, p->ecari->rect().center());
            QTest::keyClicks(p->ecari, nama);
            QTest::keyClick(p->ecari, Qt::Key_Return);
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        });
        t->start();
    }

    // F8 that may stop at a message: whether the sale was stored. Waits for the save
    // or for a message holding tanda to be answered.
    bool f8(KasirDriver &k, const QString &tanda) {
        const QString kode = f->ekode->text();
        f->simpan_berhasil = false;
        const qsizetype n = k.pesan.size();
        f->Edit1->setFocus();
        key(Qt::Key_F8);
        const auto disimpan = [&] { return f->simpan_berhasil && f->ekode->text() != kode && !request_pending(); };
        QTest::qWaitFor(
            [&] {
                if (disimpan()) return true;
                for (qsizetype i = n; i < k.pesan.size(); ++i)
                    if (k.pesan[i].contains(tanda)) return !f->VDialog1->shown();
                return false;
            },
            20000);
        return disimpan();
    }
    // F8, paid in cash at the tender: whether the sale was stored.
    bool simpan(KasirDriver &kasir) {
        kasir.bayar = "1000000";
        return TanganKasir::simpan(kasir);
    }
    // Opens the form from the shop sales page with the action and runs the cashier's
    // work inside it; the form is closed with Esc afterwards.
    void di_form(const std::function<void()> &buka, const std::function<void(KasirDriver &)> &kerja) {
        di_form_kasir(buka, [&](KasirDriver &kasir) {
            f->cprint_after_save->setChecked(false);
            kerja(kasir);
        });
    }
    static constexpr const char *halaman = "f_transaksi_penjualan_toko";
    // A new sale: its code.
    QString jual_baru(const std::function<void(KasirDriver &)> &kerja) {
        click_menu(halaman);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 60000));
        QString kode;
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    kerja(k);
                    EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                });
        return kode;
    }
    // The stored sale reopened from its list with Edit, changed by kerja and saved again.
    void jual_lagi(const QString &kode, const std::function<void(KasirDriver &)> &kerja) {
        click_menu(halaman);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 60000));
        auto *grid = control<PageGrid>("dbgrid_", halaman);
        MemTable *t = view_dataset(halaman);
        int row = -1;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (int r = 0; r < t->row_count(); ++r)
                    if (t->text(r, t->field_index("kode")) == kode) row = r;
                return row >= 0;
            },
            60000));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
        di_form([&] { click(control<FlatButton>("bedit_", halaman)); },
                [&](KasirDriver &k) {
                    EXPECT_EQ(f->ekode->text(), kode);
                    kerja(k);
                    EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                });
    }
};

struct Kasus {
    const char *nama;
    QStringList pembeli;   // the buyer's steps, in order
    QList<Ketikan> baris;  // the lines
    QStringList layar;     // what the grid shows at the end, whichever came first
    QString jumlah;        // the sale's stored amount
    bool tawaran_hilang = false;  // the lines earn an offer the buyer does not get
};

}  // namespace

TEST_F(HargaPelanggan, LinesEnteredBeforeTheBuyerShowAndStoreWhatTheBuyerFirstGives) {
    start_as("MASTER");
    const QList<Kasus> kasus = {
        {"group prices of a customer picked by code",
         {"GR1"},
         {{"A01", {}, {}}, {"B01", {}, {}}, {"R01", "2", {}}, {"S01", "6", {}}},
         {"SABUN MANDI|9,000|||9,000", "KOPI BUBUK|20,000|5|1,000|19,000", "BERAS|7,500|||15,000",
          "SIRUP|12,000|||72,000"},
         "115000.00"},
        {"a quantity rule stands over the group price",
         {"GR1"},
         {{"R01", "6", {}}},
         {"BERAS|7,000|||42,000"},
         "42000.00"},
        {"a customer's own discount, picked in the picker",
         {"?SARI"},
         {{"A01", {}, {}}, {"B01", {}, {}}},
         {"SABUN MANDI|10,000|2.50|250|9,750", "KOPI BUBUK|20,000|2.50|500|19,500"},
         "29250.00"},
        {"a typed price stays",
         {"GR1"},
         {{"N01", {}, "4500"}, {"A01", {}, {}}},
         {"ROTI TAWAR|4,500|||4,500", "SABUN MANDI|9,000|||9,000"},
         "13500.00"},
        {"a typed price under a customer's own discount takes its percent",
         {"DS1"},
         {{"N01", {}, "4500"}},
         {"ROTI TAWAR|4,500|2.50|112.5|4,387.5"},
         "4387.50"},
        {"a typed discount stays, to the rupiah",
         {"DS1"},
         {{"D01", {}, {}, "5000"}, {"A01", {}, {}, {}}},
         {"TEPUNG|30,000|16.67|5,000|25,000", "SABUN MANDI|10,000|2.50|250|9,750"},
         "34750.00"},
        {"a member's discount, and no offer where it applies",
         {"*777"},
         {{"G01", "10", {}}, {"B01", {}, {}}},
         {"GULA|15,000|3.00|4,500|145,500", "KOPI BUBUK|20,000|5|1,000|19,000"},
         "164500.00",
         true},
        {"a customer, then a member in his place",
         {"GR1", "*777"},
         {{"A01", {}, {}}, {"G01", {}, {}}},
         {"SABUN MANDI|10,000|||10,000", "GULA|15,000|3.00|450|14,550"},
         "24550.00"},
        {"a member kept when F11's picker is left with Esc",
         {"*777", "!"},
         {{"G01"}, {"B01"}},
         {"GULA|15,000|3.00|450|14,550", "KOPI BUBUK|20,000|5|1,000|19,000"},
         "33550.00"},
        {"a customer dropped with Backspace",
         {"DS1", "-"},
         {{"A01", {}, {}}, {"B01", {}, {}}},
         {"SABUN MANDI|10,000|||10,000", "KOPI BUBUK|20,000|5|1,000|19,000"},
         "29000.00"},
    };
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(c.nama);
        QStringList layar_dulu, layar_kemudian;
        bool tawaran_sebelum = false, tawaran_sesudah = true;
        const QString dulu = jual_baru([&](KasirDriver &) {
            for (const QString &p : c.pembeli) pembeli(p);
            masukkan(c.baris);
            layar_dulu = layar();
        });
        const QString kemudian = jual_baru([&](KasirDriver &) {
            masukkan(c.baris);
            tawaran_sebelum = f->barang_gratis->isVisible();
            for (const QString &p : c.pembeli) pembeli(p);
            layar_kemudian = layar();
            tawaran_sesudah = f->barang_gratis->isVisible() ||
                              one("select count(*) from temp_barang_diskon where kode=" + sql_value(f->ekode->text())) !=
                                  "0";
        });
        EXPECT_EQ(layar_dulu, c.layar);
        EXPECT_EQ(layar_kemudian, c.layar);
        EXPECT_EQ(tersimpan(kemudian), tersimpan(dulu));
        EXPECT_TRUE(tersimpan(dulu).endsWith(" = " + c.jumlah)) << tersimpan(dulu).toStdString();
        if (c.tawaran_hilang) {
            // Ten kilos earned the offer until the member's own discount took its place.
            EXPECT_TRUE(tawaran_sebelum);
            EXPECT_FALSE(tawaran_sesudah);
        }
    }
}

TEST_F(HargaPelanggan, AReopenedSaleKeepsItsStoredLinesUntilItsBuyerChanges) {
    start_as("MASTER");
    const QList<Ketikan> baris = {{"S01"}, {"N01", {}, "4500"}, {"B01"}, {"K01"}};
    const QString kode = jual_baru([&](KasirDriver &) {
        pembeli("GR1");
        masukkan(baris);
    });
    const QString semula = tersimpan(kode);
    EXPECT_EQ(semula, "S01:1.00:12000.00::0.00:12000.00 N01:1.00:4500.00::0.00:4500.00 "
                      "B01:1.00:20000.00:5:1000.00:19000.00 K01:1.00:52500.00::0.00:52500.00 = 88000.00");
    // The group's price changes after the sale, as the item editor writes it.
    const auto harga_grup_sirup = [&](const QString &harga) {
        for (const QString &sql :
             {QString("delete from hrgpergroup where kodebarang=\"S01\""),
              "insert into hrgpergroup (kdgrouphrg,hrg_toko_1,hrg_toko_2,hrg_toko_3,hrg_partai_1,hrg_partai_2,"
              "hrg_partai_3,kodebarang) values(\"GROSIR\",\"" + harga + "\",\"0\",\"0\",\"0\",\"0\",\"0\",\"S01\")",
              QString("insert into hrgpergroup (kdgrouphrg,hrg_toko_1,hrg_toko_2,hrg_toko_3,hrg_partai_1,hrg_partai_2,"
              "hrg_partai_3,kodebarang) values(\"MURAH\",\"13000\",\"0\",\"0\",\"0\",\"0\",\"0\",\"S01\")")})
            ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
    };
    harga_grup_sirup("11000");

    // Saved again unchanged, the sale keeps what it was sold for.
    QStringList dibuka;
    jual_lagi(kode, [&](KasirDriver &) { dibuka = layar(); });
    EXPECT_EQ(dibuka, (QStringList{"SIRUP|12,000|||12,000", "ROTI TAWAR|4,500|||4,500", "KOPI BUBUK|20,000|5|1,000|19,000",
                                   "KAOS POLOS-M-merah|52,500|||52,500"}));
    EXPECT_EQ(tersimpan(kode), semula);

    // Another customer put on it prices its lines as his own sale typed anew would be;
    // the size's own price stays. The bread's price is typed at the till: the price it
    // was sold at stays the line's own, as on his new sale with that price typed.
    QStringList diganti;
    jual_lagi(kode, [&](KasirDriver &) {
        pembeli("GR2");
        diganti = layar();
    });
    const QString baru = jual_baru([&](KasirDriver &) {
        pembeli("GR2");
        masukkan({{"S01"}, {"N01", {}, "4500"}, {"B01"}, {"K01"}});
    });
    EXPECT_EQ(diganti, (QStringList{"SIRUP|13,000|||13,000", "ROTI TAWAR|4,500|||4,500",
                                    "KOPI BUBUK|20,000|5|1,000|19,000", "KAOS POLOS-M-merah|52,500|||52,500"}));
    EXPECT_EQ(tersimpan(kode), tersimpan(baru));
    EXPECT_EQ(one("select pelanggan from penjualan where kode=" + sql_value(kode)), "GR2");
    harga_grup_sirup("12000");
}

namespace {

// The payment term picked from its list with the mouse.
void pilih_bayar(Tf_tambah_penjualan *f, const QString &bayar) {
    click_as_seen(f->ebayar->tombol_turun(), f->ebayar->tombol_turun()->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->list_open(); }, 60000));
    QListWidget *l = f->ebayar->daftar_turun();
    const QList<QListWidgetItem *> item = l->findItems(bayar, Qt::MatchExactly);
    ASSERT_EQ(item.size(), 1) << bayar.toStdString();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item[0]).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->text() == bayar; }, 60000));
}

}  // namespace

// A customer asked for at the save (a sale on a term needs one) goes on the sale with
// his prices. When they change its money the save stops and the till shows the new
// total, which the next F8 stores; one whose prices change nothing is stored at once.
TEST_F(HargaPelanggan, ACustomerAskedForAtTheSaveStopsItWhenHisPricesChangeTheTotal) {
    start_as("MASTER");
    const QList<Ketikan> baris = {{"A01"}, {"R01", "2"}};
    const struct {
        const char *bayar, *cari, *kode;
        bool berhenti;
        const char *total;
    } kasus[] = {
        {"1 Minggu", "GROSIR", "GR1", true, "24,000"},
        {"4 Minggu", "GROSIR", "GR1", true, "24,000"},
        {"Custom", "GROSIR", "GR1", true, "24,000"},
        {"2 Minggu", "SARI", "DS1", true, "25,350"},
        {"2 Minggu", "BIASA", "PL1", false, "26,000"},
    };
    for (const auto &c : kasus) {
        SCOPED_TRACE(std::string(c.bayar) + " " + c.kode);
        const QString dulu = jual_baru([&](KasirDriver &) {
            pembeli(c.kode);
            pilih_bayar(f, c.bayar);
            masukkan(baris);
        });
        QString sebelum, sesudah, pesan_stop, ditanya;
        int simpan_pertama = -1;
        click_menu(halaman);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 60000));
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    ditanya = f->ekode->text();
                    masukkan(baris);
                    pilih_bayar(f, c.bayar);
                    sebelum = f->egrandtotal->text();
                    // F8 asks for the customer; the driver answers Yes and the picker is searched.
                    cari_di_picker(c.cari);
                    k.bayar = "1000000";
                    simpan_pertama = f8(k, "Total penjualan") ? 1 : 0;
                    if (simpan_pertama == 1) return;
                    ASSERT_FALSE(k.pesan.isEmpty());
                    pesan_stop = k.pesan.last();
                    sesudah = f->egrandtotal->text();
                    EXPECT_EQ(one("select count(*) from penjualan where kode=" + sql_value(ditanya)), "0");
                    EXPECT_EQ(f->eno_member->text(), c.kode);
                    // Saved again, it is stored at the total shown.
                    EXPECT_TRUE(f8(k, "Total penjualan")) << k.pesan.join(" / ").toStdString();
                });
        EXPECT_EQ(sebelum, "26,000");
        EXPECT_EQ(simpan_pertama, c.berhenti ? 0 : 1);
        if (c.berhenti) {
            EXPECT_EQ(sesudah, c.total);
            EXPECT_TRUE(pesan_stop.contains(QString("Total penjualan menjadi ") + c.total)) << pesan_stop.toStdString();
        }
        EXPECT_EQ(one("select pelanggan from penjualan where kode=" + sql_value(ditanya)), c.kode);
        EXPECT_EQ(tersimpan(ditanya), tersimpan(dulu));
        EXPECT_TRUE(tersimpan(ditanya).endsWith(" = " + QString(c.total).remove(',') + ".00"))
            << tersimpan(ditanya).toStdString();
    }
}

// A customer named in the down-payment dialog goes on the sale as the customer field
// puts one: the sale stores what it stores with the customer chosen first. When his
// prices change its money the save stops at the new total; the next F8 takes the down
// payment again and stores the change on that total.
TEST_F(HargaPelanggan, ACustomerNamedInTheDownPaymentDialogGetsHisPrices) {
    start_as("MASTER");
    const QList<Ketikan> baris = {{"A01"}, {"R01", "2"}};
    const auto bayar_dp = [&](KasirDriver &k) {
        k.bayar = "10000";  // short of the total: the down payment is taken
        k.dp.clear();
    };
    const auto jual_dp = [&](const std::function<void(KasirDriver &)> &kerja) {
        click_menu(halaman);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 60000));
        QString kode;
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    kerja(k);
                    bayar_dp(k);
                    EXPECT_TRUE(TanganKasir::simpan(k)) << k.pesan.join(" / ").toStdString();
                });
        return kode;
    };
    const QString dulu = jual_dp([&](KasirDriver &) {
        pembeli("GR1");
        masukkan(baris);
    });
    QString sebelum, sesudah;
    int dp_dibuka = 0;
    const QString di_dp = jual_dp([&](KasirDriver &k) {
        masukkan(baris);
        sebelum = f->egrandtotal->text();
        bayar_dp(k);
        // The dialog asks who owes the rest; the picker is searched.
        cari_di_picker("GROSIR");
        EXPECT_FALSE(f8(k, "Total penjualan"));
        ASSERT_FALSE(k.pesan.isEmpty());
        EXPECT_TRUE(k.pesan.last().contains("Total penjualan menjadi 24,000")) << k.pesan.last().toStdString();
        sesudah = f->egrandtotal->text();
        dp_dibuka = k.dp_dibuka;
        EXPECT_EQ(one("select count(*) from penjualan where kode=" + sql_value(f->ekode->text())), "0");
        // Nothing of the down payment stands: the sale is still paid in cash.
        EXPECT_EQ(f->ebayar->text(), "Cash");
        EXPECT_TRUE(f->nilai_dp.isEmpty());
    });
    EXPECT_EQ(sebelum, "26,000");
    EXPECT_EQ(sesudah, "24,000");
    EXPECT_EQ(dp_dibuka, 1);
    EXPECT_EQ(tersimpan(di_dp), tersimpan(dulu));
    EXPECT_EQ(tersimpan(di_dp), "A01:1.00:9000.00::0.00:9000.00 R01:2.00:7500.00::0.00:15000.00 = 24000.00");
    const QString kepala = "select concat_ws('|',pelanggan,nama_pelanggan,bayar,kembali,piutang) from penjualan where kode=";
    EXPECT_EQ(one(kepala + sql_value(di_dp)), "GR1|TOKO GROSIR|10000.00|-14000.00|14000.00");
    EXPECT_EQ(one(kepala + sql_value(di_dp)), one(kepala + sql_value(dulu)));
}

TEST_F(HargaPelanggan, ACreditSalesCustomerAskedForAtTheSaveGetsHisPrices) {
    start_as("MASTER");
    const QList<Ketikan> baris = {{"A01"}, {"R01", "2"}};
    // The term picked from its list with the mouse.
    const auto dua_minggu = [&] {
        click_as_seen(f->ebayar->tombol_turun(), f->ebayar->tombol_turun()->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->list_open(); }, 60000));
        QListWidget *l = f->ebayar->daftar_turun();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(2)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->text() == "2 Minggu"; }, 60000));
    };
    const QString dulu = jual_baru([&](KasirDriver &) {
        pembeli("GR1");
        dua_minggu();
        masukkan(baris);
    });
    const QString ditanya = jual_baru([&](KasirDriver &k) {
        masukkan(baris);
        dua_minggu();
        // F8 asks for the customer; the driver answers Yes and the picker is searched.
        // His prices change the total: that save stops, and the next one stores it.
        cari_di_picker("GROSIR");
        k.bayar = "1000000";
        EXPECT_FALSE(f8(k, "Total penjualan"));
    });
    EXPECT_EQ(one("select pelanggan from penjualan where kode=" + sql_value(ditanya)), "GR1");
    EXPECT_EQ(tersimpan(ditanya), "A01:1.00:9000.00::0.00:9000.00 R01:2.00:7500.00::0.00:15000.00 = 24000.00");
    EXPECT_EQ(tersimpan(ditanya), tersimpan(dulu));
}

namespace {

// How the cashier leaves the customer field after typing a code into it.
enum class Tinggal { tab, klik, f8 };

}  // namespace

// A code typed into the customer field and left without Enter buys only through the
// buyer door: a customer's code puts him on the sale at his group prices, whether the
// field is left with Tab, a click elsewhere or F8 (which stops to show the new total);
// a code that is no customer's is said in words and never stored as the buyer, on a
// credit sale neither.
TEST_F(HargaPelanggan, ACodeLeftInTheCustomerFieldBuysOnlyThroughTheBuyerDoor) {
    start_as("MASTER");
    const QList<Ketikan> baris = {{"A01"}, {"R01", "2"}};
    const struct {
        const char *nama;
        Tinggal tinggal;
        const char *kode;
    } kasus[] = {
        {"a customer's code left with Tab", Tinggal::tab, "GR1"},
        {"a customer's code left by a click into the item input", Tinggal::klik, "GR1"},
        {"a customer's code left by F8", Tinggal::f8, "GR1"},
        {"an unknown code left with Tab on a credit sale", Tinggal::tab, "ZZ9"},
        {"an unknown code left by a click on a credit sale", Tinggal::klik, "ZZ9"},
        {"an unknown code left by F8 on a credit sale", Tinggal::f8, "ZZ9"},
    };
    for (const auto &c : kasus) {
        SCOPED_TRACE(c.nama);
        const bool dikenal = QString(c.kode) == "GR1";
        QString kode;
        QStringList pesan;
        click_menu(halaman);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 60000));
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    masukkan(baris);
                    if (!dikenal) pilih_bayar(f, "2 Minggu");
                    ASSERT_EQ(f->egrandtotal->text(), "26,000");
                    click_as_seen(f->eno_member, f->eno_member->rect().center());
                    QTest::keyClick(f->eno_member, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(f->eno_member, c.kode);
                    const qsizetype n = k.pesan.size();
                    const auto dikatakan = [&](const QString &teks) {
                        return QTest::qWaitFor(
                            [&] {
                                for (qsizetype i = n; i < k.pesan.size(); ++i)
                                    if (k.pesan[i].contains(teks)) return !f->VDialog1->shown();
                                return false;
                            },
                            10000);
                    };
                    if (c.tinggal == Tinggal::f8) {
                        k.bayar = "1000000";
                        QTest::keyClick(f->eno_member, Qt::Key_F8);
                        ASSERT_TRUE(dikatakan(dikenal ? "Total penjualan menjadi 24,000" : "TIDAK TERDAFTAR"))
                            << k.pesan.join(" / ").toStdString();
                        EXPECT_EQ(one("select count(*) from penjualan where kode=" + sql_value(kode)), "0");
                    } else {
                        if (c.tinggal == Tinggal::tab) QTest::keyClick(f->eno_member, Qt::Key_Tab);
                        else click_as_seen(f->Edit1, f->Edit1->rect().center());
                        EXPECT_FALSE(f->eno_member->hasFocus());
                        if (dikenal)
                            ASSERT_TRUE(QTest::qWaitFor([&] { return f->enama->text() == "TOKO GROSIR"; }, 60000));
                        else
                            ASSERT_TRUE(dikatakan("KODE PELANGGAN TIDAK TERDAFTAR"))
                                << k.pesan.join(" / ").toStdString();
                    }
                    if (dikenal) {
                        EXPECT_EQ(f->egrandtotal->text(), "24,000");
                        EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                        return;
                    }
                    // The field shows the buyer on the sale again: none.
                    EXPECT_EQ(f->eno_member->text(), "");
                    EXPECT_EQ(f->enama->text(), "");
                    EXPECT_EQ(f->egrandtotal->text(), "26,000");
                    // The credit sale asks for its customer at the save; none picked, nothing stored.
                    QTimer esc;
                    esc.setInterval(20);
                    QObject::connect(&esc, &QTimer::timeout, [&esc] {
                        auto *p = qobject_cast<Tf_viewpelanggan *>(QApplication::activeModalWidget());
                        if (!p || !p->isVisible()) return;
                        esc.stop();
                        QTest::keyClick(p->DBGrid1, Qt::Key_Escape);
                    });
                    esc.start();
                    k.bayar = "1000000";
                    EXPECT_FALSE(f8(k, "Browse data pelanggan"));
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !esc.isActive() && !request_pending(); }, 60000));
                    pesan = k.pesan;
                });
        if (dikenal) {
            EXPECT_EQ(one("select concat_ws('|',pelanggan,nama_pelanggan) from penjualan where kode=" + sql_value(kode)),
                      "GR1|TOKO GROSIR");
            EXPECT_EQ(tersimpan(kode), "A01:1.00:9000.00::0.00:9000.00 R01:2.00:7500.00::0.00:15000.00 = 24000.00");
        } else {
            EXPECT_EQ(one("select count(*) from penjualan where kode=" + sql_value(kode)), "0");
            EXPECT_TRUE(pesan.filter("KODE PELANGGAN TIDAK TERDAFTAR").size() == 1) << pesan.join(" / ").toStdString();
        }
    }
    EXPECT_EQ(one("select count(*) from penjualan where pelanggan='ZZ9'"), "0");
}

// A customer picker left with Esc changes nothing on the sale: F11 on a reopened
// customer sale, or a code that names no one typed with Enter, leaves the customer,
// his name and his prices, and the sale is stored again as it was, under his code.
TEST_F(HargaPelanggan, APickerLeftWithEscChangesNothingOnAReopenedSale) {
    start_as("MASTER");
    const QList<Ketikan> baris = {{"A01"}, {"R01", "2"}, {"S01"}};
    const QString kode = jual_baru([&](KasirDriver &) {
        pembeli("GR1");
        masukkan(baris);
    });
    const QString semula = tersimpan(kode);
    ASSERT_EQ(semula, "A01:1.00:9000.00::0.00:9000.00 R01:2.00:7500.00::0.00:15000.00 "
                      "S01:1.00:12000.00::0.00:12000.00 = 36000.00");
    const std::function<void()> langkah[] = {
        [&] { pembeli("!"); },
        [&] {
            // The picker a code of no one opens, left with Esc.
            QTimer t;
            t.setInterval(20);
            QObject::connect(&t, &QTimer::timeout, [&t] {
                auto *p = qobject_cast<Tf_viewpelanggan *>(QApplication::activeModalWidget());
                if (!p || !p->isVisible()) return;
                t.stop();
                QTest::keyClick(p->DBGrid1, Qt::Key_Escape);
            });
            t.start();
            click_as_seen(f->eno_member, f->eno_member->rect().center());
            QTest::keyClick(f->eno_member, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->eno_member, "ZZ9");
            QTest::keyClick(f->eno_member, Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.isActive() && !request_pending(); }, 60000));
        },
    };
    for (const auto &l : langkah) {
        QStringList sebelum, sesudah;
        QString di_field;
        jual_lagi(kode, [&](KasirDriver &) {
            sebelum = layar();
            l();
            sesudah = layar();
            di_field = f->eno_member->text() + "|" + f->enama->text() + "|" + f->kdgrouphrg_pelanggan;
        });
        EXPECT_EQ(sesudah, sebelum);
        EXPECT_EQ(di_field, "GR1|TOKO GROSIR|GROSIR");
        EXPECT_EQ(one("select concat_ws('|',pelanggan,nama_pelanggan) from penjualan where kode=" + sql_value(kode)),
                  "GR1|TOKO GROSIR");
        EXPECT_EQ(tersimpan(kode), semula);
    }
}

// A branch sale whose branch is not found at the save (gone from the list since, or a
// member's card in the field) asks for a branch there. The picker left with Esc leaves
// the sale with no buyer, priced as a sale of no one: when that moves its money the
// save stops at the new total, which the next F8 stores. What is stored is what the
// till showed, and the same as the sale rung up with no buyer at all.
TEST_F(HargaPelanggan, ABranchSaleLeftWithoutABranchAtTheSaveStoresThePricesOfNoBuyer) {
    start_as("MASTER");
    for (const QString &sql : {
             QString("insert into barang (kode,nama,satuan,isi,harga_toko,harga_cabang,toko,gudang,diskon_toko,"
                     "diskon_cabang,nol_price,nol_price_diskon,hpp,jenis,tipe_disc_member,jum_diskon_member) values "
                     "('C01','SABUN CABANG','PCS',1,11000,10000,100,0,'0','0','False','False',6000,'BARANG','',0),"
                     "('C02','GULA CABANG','KG',1,21000,20000,100,0,'0','0','False','False',12000,'BARANG',"
                     "'DISKON PERSEN',3)"),
             // DS1 is also the code of a customer with a discount of his own, which a
             // branch typed by its code takes.
             QString("insert into cabang (kode,nama,alamat) values ('DS1','CABANG SARI','JL C'),"
                     "('CB9','CABANG POLOS','JL D')"),
         })
        ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
    const QString cabang = "f_transaksi_penjualan_cabang";
    const QList<Ketikan> baris = {{"C01"}, {"C02"}};
    const QStringList tanpa_pembeli = {"SABUN CABANG|10,000|||10,000", "GULA CABANG|20,000|||20,000"};
    const struct {
        const char *nama, *pembeli;
        bool hapus_cabang;   // the branch is deleted from the list before F8
        QStringList layar;   // the lines before F8
        const char *total;   // the total before F8
    } kasus[] = {
        {"no branch at all", "", false, tanpa_pembeli, "30,000"},
        {"a branch with a customer's discount, gone before the save", "DS1", true,
         {"SABUN CABANG|10,000|2.50|250|9,750", "GULA CABANG|20,000|2.50|500|19,500"}, "29,250"},
        {"a member's card in the branch field", "*777", false,
         {"SABUN CABANG|10,000|||10,000", "GULA CABANG|20,000|3.00|600|19,400"}, "29,400"},
        {"a branch at the prices of no one, gone before the save", "CB9", true, tanpa_pembeli, "30,000"},
    };
    QString kembar;  // the sale rung up with no buyer
    for (const auto &c : kasus) {
        SCOPED_TRACE(c.nama);
        const bool berhenti = QString(c.total) != "30,000";
        QString kode, total_dulu, total_disimpan, pesan_stop, di_field;
        QStringList layar_dulu, layar_disimpan;
        int pemilih = 0, disimpan_pertama = -1;
        click_menu(cabang);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(cabang) != nullptr; }, 60000));
        di_form([&] { click(control<FlatButton>("btambah_", cabang)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    if (*c.pembeli) pembeli(c.pembeli);
                    masukkan(baris);
                    layar_dulu = layar();
                    total_dulu = f->egrandtotal->text();
                    if (c.hapus_cabang) {
                        ASSERT_TRUE(db().exec("delete from cabang where kode=" + sql_value(c.pembeli)));
                    }
                    // Every branch picker the save opens is left with Esc.
                    QPointer<QWidget> terakhir;
                    QTimer esc;
                    esc.setInterval(20);
                    QObject::connect(&esc, &QTimer::timeout, [&] {
                        auto *p = qobject_cast<Tf_viewpelanggan *>(QApplication::activeModalWidget());
                        if (!p || !p->isVisible() || p == terakhir) return;
                        terakhir = p;
                        ++pemilih;
                        QTest::keyClick(p->DBGrid1, Qt::Key_Escape);
                    });
                    esc.start();
                    k.bayar = "1000000";
                    const qsizetype n = k.pesan.size();
                    disimpan_pertama = f8(k, "Total penjualan") ? 1 : 0;
                    layar_disimpan = layar_dulu;
                    total_disimpan = total_dulu;
                    if (disimpan_pertama == 1) return;
                    ASSERT_GT(k.pesan.size(), n);
                    pesan_stop = k.pesan.last();
                    EXPECT_EQ(one("select count(*) from penjualan where kode=" + sql_value(kode)), "0");
                    di_field = f->eno_member->text() + "|" + f->enama->text() + "|" + f->ealamat->text() + "|" +
                               (f->pembeli_member ? "member" : "");
                    layar_disimpan = layar();
                    total_disimpan = f->egrandtotal->text();
                    // Saved again, the branch asked for once more and none picked: stored
                    // at the total shown.
                    EXPECT_TRUE(f8(k, "Total penjualan")) << k.pesan.join(" / ").toStdString();
                });
        EXPECT_EQ(layar_dulu, c.layar);
        EXPECT_EQ(total_dulu, c.total);
        EXPECT_EQ(disimpan_pertama, berhenti ? 0 : 1);
        EXPECT_EQ(pemilih, berhenti ? 2 : 1);
        if (berhenti) {
            EXPECT_EQ(pesan_stop, "Harga penjualan tanpa pelanggan\nTotal penjualan menjadi 30,000\n"
                                  "Silahkan periksa lalu simpan lagi");
            EXPECT_EQ(di_field, "|||");
        }
        EXPECT_EQ(layar_disimpan, tanpa_pembeli);
        EXPECT_EQ(total_disimpan, "30,000");
        EXPECT_EQ(one("select concat_ws('|',pelanggan,nama_pelanggan,alamat_pelanggan,member,jenis) from penjualan "
                      "where kode=" + sql_value(kode)),
                  "|||False|PENJUALAN CABANG");
        EXPECT_TRUE(tersimpan(kode).endsWith(" = 30000.00")) << tersimpan(kode).toStdString();
        if (kembar.isEmpty()) kembar = kode;
        EXPECT_EQ(tersimpan(kode), tersimpan(kembar));
    }
}

// The walk-in customer "--" owes no rest: the down-payment dialog refuses him picked in
// its customer picker as it refuses him typed, and stays open; nothing is stored.
TEST_F(HargaPelanggan, TheDownPaymentDialogRefusesTheWalkInCustomerFromItsPicker) {
    start_as("MASTER");
    ASSERT_EQ(one("select nama from pelanggan where kode='--'"), "Pelanggan Bebas");
    // The customer field before the save: empty, or the walk-in customer typed there.
    for (const QString di_field : {QString(), QString("--")}) {
        SCOPED_TRACE(di_field.toStdString());
        QString kode, edit5;
        QStringList pesan;
        int langkah = 0;
        click_menu(halaman);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 60000));
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    if (!di_field.isEmpty()) {
                        pembeli(di_field);
                        ASSERT_EQ(f->enama->text(), "Pelanggan Bebas");
                    }
                    masukkan({{"A01"}});
                    // Short of the total: the down payment; the dialog asks who owes the
                    // rest and the walk-in customer is picked.
                    k.bayar = "5000";
                    k.dp.clear();
                    cari_di_picker("Bebas");
                    // Refused twice, the dialog still open: BATAL, then Esc leaves the tender.
                    QTimer t;
                    t.setInterval(20);
                    QObject::connect(&t, &QTimer::timeout, [&] {
                        QWidget *m = QApplication::activeModalWidget();
                        if (langkah == 0) {
                            auto *dp = qobject_cast<Tf_pembayaran_dp *>(m);
                            if (!dp || k.pesan.filter("Silahkan isi identitas pelanggan!!!").size() < 2) return;
                            ++langkah;
                            edit5 = dp->Edit5->text();
                            QTimer::singleShot(0, [b = QPointer<QPushButton>(dp->Button2)] {
                                if (b) click_as_seen(b, b->rect().center());
                            });
                        } else if (langkah == 1) {
                            auto *tender = qobject_cast<Tf_pengembalian_uang *>(m);
                            if (!tender) return;
                            ++langkah;
                            QTimer::singleShot(0, [l = QPointer<QLineEdit>(tender->lbayar)] {
                                if (l) QTest::keyClick(l, Qt::Key_Escape);
                            });
                        }
                    });
                    t.start();
                    f->Edit1->setFocus();
                    key(Qt::Key_F8);
                    EXPECT_TRUE(QTest::qWaitFor(
                        [&] { return langkah == 2 && QApplication::activeModalWidget() == f.data(); }, 15000))
                        << k.pesan.join(" / ").toStdString();
                    t.stop();
                    EXPECT_EQ(f->eno_member->text(), di_field);
                    EXPECT_TRUE(f->nilai_dp.isEmpty());
                    pesan = k.pesan;
                });
        EXPECT_EQ(langkah, 2);
        EXPECT_EQ(edit5, di_field);
        EXPECT_EQ(pesan.filter("Silahkan isi identitas pelanggan!!!").size(), 2) << pesan.join(" / ").toStdString();
        EXPECT_EQ(one("select count(*) from penjualan where kode=" + sql_value(kode)), "0");
        EXPECT_EQ(one("select count(*) from piutang where pelanggan='--'"), "0");
    }
}

// The walk-in customer "--" owes no one's receivable: a sale on a term asks for its
// customer at F8 with "--" on it as with none, and "--" picked from the list the
// question opens is refused in the question's own words with nothing stored and the
// sale kept on the form; a real customer picked then is stored owing it. A cash sale
// to "--" is stored as before.
TEST_F(HargaPelanggan, TheWalkInCustomerIsNoBuyerOfACreditSale) {
    start_as("MASTER");
    const QString tolakan = "Maaf...Untuk transaksi NON TUNAI harus memasukkan data pelanggan";
    const QString kepala = "select concat_ws('|',pelanggan,nama_pelanggan,lunas,piutang) from penjualan where kode=";
    const QString saldo = "select concat_ws('|',(select saldo_piutang from pelanggan where kode='--'),"
                          "(select saldo_piutang from pelanggan where kode='PL1'))";
    const struct {
        const char *nama;
        QString di_field;  // the customer field before F8: empty, or "--" typed with Enter
        QString bayar;
    } kasus[] = {
        {"no customer on a credit sale", {}, "2 Minggu"},
        {"the walk-in customer typed on a credit sale", "--", "2 Minggu"},
        {"the walk-in customer typed on a cash sale", "--", "Cash"},
    };
    for (const auto &c : kasus) {
        SCOPED_TRACE(c.nama);
        const bool kredit = c.bayar != "Cash";
        const QString saldo_semula = one(saldo);
        QString kode;
        click_menu(halaman);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 5000));
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    if (!c.di_field.isEmpty()) {
                        pembeli(c.di_field);
                        ASSERT_EQ(f->enama->text(), "Pelanggan Bebas");
                    }
                    masukkan({{"A01"}, {"R01", "2"}});
                    if (kredit) pilih_bayar(f, c.bayar);
                    ASSERT_EQ(f->egrandtotal->text(), "26,000");
                    if (!kredit) {
                        EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                        return;
                    }
                    // F8 asks for the customer, the driver answers Yes, and the
                    // walk-in customer's row is taken from the list.
                    cari_di_picker("Bebas");
                    const qsizetype n = k.pesan.size();
                    f->Edit1->setFocus();
                    key(Qt::Key_F8);
                    ASSERT_TRUE(QTest::qWaitFor(
                        [&] { return k.pesan.mid(n).contains(tolakan) && !f->VDialog1->shown() && !request_pending(); },
                        20000))
                        << k.pesan.join(" / ").toStdString();
                    const QStringList sejak = k.pesan.mid(n);
                    ASSERT_FALSE(sejak.isEmpty());
                    EXPECT_TRUE(sejak.first().startsWith(tolakan) && sejak.first().endsWith("Browse data pelanggan??"))
                        << sejak.first().toStdString();
                    EXPECT_EQ(one("select count(*) from penjualan where kode=" + sql_value(kode)), "0");
                    // The sale is still on the form as it was.
                    ASSERT_TRUE(f && f->isVisible());
                    EXPECT_EQ(f->ekode->text(), kode);
                    EXPECT_EQ(f->eno_member->text(), c.di_field);
                    EXPECT_EQ(f->ebayar->text(), c.bayar);
                    EXPECT_EQ(f->egrandtotal->text(), "26,000");
                    // A real customer picked at the next F8 is stored owing it.
                    cari_di_picker("BIASA");
                    EXPECT_TRUE(f8(k, "Total penjualan")) << k.pesan.join(" / ").toStdString();
                });
        if (kredit) {
            EXPECT_EQ(one(kepala + sql_value(kode)), "PL1|PAK BIASA|False|26000.00");
            const QStringList semula = saldo_semula.split('|'), sesudah = one(saldo).split('|');
            ASSERT_EQ(sesudah.size(), 2);
            EXPECT_EQ(sesudah[0], semula[0]);
            EXPECT_EQ((Money::parse_or_zero(sesudah[1]) - Money::parse_or_zero(semula[1])).to_sql(),
                      Money::from_int(26000).to_sql());
        } else {
            EXPECT_EQ(one(kepala + sql_value(kode)), "--|Pelanggan Bebas|True|0.00");
            EXPECT_EQ(one(saldo), saldo_semula);
        }
    }
    EXPECT_EQ(one("select count(*) from penjualan where pelanggan='--' and lunas<>'True'"), "0");
    EXPECT_EQ(one("select count(*) from piutang where pelanggan='--'"), "0");
}

// With no cash account the till's cash-account picker (F12) lists nothing to pick, not
// the empty list's placeholder "--", and a cash sale is stored against no account:
// neither with the field empty nor with "--" typed into it.
TEST_F(HargaPelanggan, WithNoCashAccountACashSaleIsStoredAgainstNone) {
    start_as("MASTER");
    ASSERT_TRUE(db().exec("create table kas_disimpan as select * from kas"));
    ASSERT_TRUE(db().exec("delete from kas"));
    struct Pulihkan {
        ~Pulihkan() {
            db().exec("insert into kas select * from kas_disimpan");
            db().exec("drop table kas_disimpan");
        }
    } pulihkan;
    QString kode;
    int baris_picker = -1;
    QString dipilih = "<belum>";
    QStringList pesan;
    click_menu(halaman);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 60000));
    di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
            [&](KasirDriver &k) {
                kode = f->ekode->text();
                masukkan({{"A01"}});
                ASSERT_TRUE(f->ekode_kas->isEnabled());
                EXPECT_EQ(f->ekode_kas->text(), "");
                // F12: the picker; Enter on its list, then Esc.
                QTimer t;
                t.setInterval(20);
                QObject::connect(&t, &QTimer::timeout, [&] {
                    auto *p = qobject_cast<Tf_viewkas *>(QApplication::activeModalWidget());
                    if (!p || !p->isVisible()) return;
                    t.stop();
                    baris_picker = p->DBGrid1->model()->rowCount();
                    QTest::keyClick(p->DBGrid1, Qt::Key_Return);
                    dipilih = p->pilih_kode;
                    if (p->isVisible()) QTest::keyClick(p->DBGrid1, Qt::Key_Escape);
                });
                t.start();
                f->Edit1->setFocus();
                key(Qt::Key_F12);
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return !t.isActive() && QApplication::activeModalWidget() == f.data(); }, 10000));
                EXPECT_EQ(f->ekode_kas->text(), "");
                k.bayar = "1000000";
                EXPECT_FALSE(f8(k, "KODE KAS MASIH KOSONG")) << k.pesan.join(" / ").toStdString();
                click_as_seen(f->ekode_kas, f->ekode_kas->rect().center());
                QTest::keyClicks(f->ekode_kas, "--");
                EXPECT_FALSE(f8(k, "KODE KAS TIDAK TERDAFTAR")) << k.pesan.join(" / ").toStdString();
                pesan = k.pesan;
            });
    EXPECT_EQ(baris_picker, 0);
    EXPECT_EQ(dipilih, "");
    EXPECT_EQ(pesan.filter("KODE KAS MASIH KOSONG").size(), 1) << pesan.join(" / ").toStdString();
    EXPECT_EQ(pesan.filter("KODE KAS TIDAK TERDAFTAR").size(), 1) << pesan.join(" / ").toStdString();
    EXPECT_EQ(one("select count(*) from penjualan where kode=" + sql_value(kode)), "0");
}
