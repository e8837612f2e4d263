// A code scanned while a picker of the till is open, or while the till asks about the
// receipt, and a card read into a code field that already holds something. A picker
// picks only the row its code names; an item scanned over a picker waits for the sale,
// named under the total, and goes on once when the picker closes; a scan over the
// receipt's question is said to go on the next sale; a code or card field holds the
// scan alone; a scan struck as a customer picked with F11 is taken is its item on the
// sale once. Keys come from real-time timers at a scanner's pace into whatever has the
// focus, and what was stored is read back.
#include "app/click_panel.h"
#include "app/vdialog.h"
#include "backoffice/u_tambah_pembelian.h"
#include "master/u_input_member.h"
#include "master/u_input_supplier.h"
#include "pos/kasir_driver.h"
#include "pos/penjualan_model.h"
#include "pos/u_dialog_lokasi_stok.h"
#include "pos/u_tambah_penjualan.h"
#include "pos/u_view_barang_diskon.h"
#include "pos/u_view_ukuran_warna_stok.h"
#include "pos/u_viewpelanggan.h"
#include "support/date_typing.h"
#include "support/kasir_layar.h"
#include "support/ketukan_x11.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "support/platform_keys.h"
#include "support/pointer_click.h"
#include "support/private_cups.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kKaos = "89900077";       // Kaos Polos, kept by size and colour
const QString kKopi = "2012345678905";  // Kopi Bubuk
const QString kSabun = "8990001";       // Sabun Mandi

// A scanner as its keys reach the program: the gaps from one character to the next
// (repeated), then to its Enter; with sibuk_setelah, the program is busy 50 ms right
// after that key.
struct Pemindai {
    const char *nama;
    QList<unsigned long> jeda;
    unsigned long enter;
    int sibuk_setelah = -1;
    bool x11 = false;
};
const Pemindai kPemindai[] = {
    {"a 40 ms scanner on a loaded desktop, 44-62 ms apart", {44, 52, 46, 62, 45, 48, 44, 50, 47, 44, 46, 48}, 48},
    {"a 40 ms scanner on a loaded desktop with one 65 ms gap, the program busy inside the code",
     {44, 52, 46, 65, 45, 48, 44, 50},
     48,
     3},
    {"a fast scanner, 5 ms a key", {5}, 5},
    {"a fast scanner on a loaded X11 display, 3-15 ms a key", {5, 3, 12, 4, 15, 6, 3, 9}, 5, -1, true},
};

// The code struck in real time into whatever has the focus, a person's pause after the
// keys before it.
void pindai(const Pemindai &p, const QString &kode) {
    QList<unsigned long> jeda;
    for (qsizetype i = 0; i + 1 < kode.size(); ++i) jeda << p.jeda[i % p.jeda.size()];
    jeda << p.enter;
    if (p.x11) strike_as_x11_reader(kode + "\r", jeda, kPersonGap);
    else strike_in_real_time(kode + "\r", jeda, kPersonGap, p.sibuk_setelah);
}

// While the timer lives, each modal Form shown is worked by kerja with its number (from
// 0), from a turn of its own: the person acts while the form waits.
template <class Form>
std::unique_ptr<QTimer> setiap_terbuka(std::function<void(Form &, int)> kerja) {
    auto t = std::make_unique<QTimer>();
    t->setInterval(10);
    QObject::connect(t.get(), &QTimer::timeout, [kerja, ke = 0, sudah = QPointer<Form>()]() mutable {
        auto *f = qobject_cast<Form *>(QApplication::activeModalWidget());
        if (!f || f == sudah || !f->isVisible()) return;
        sudah = f;
        QTimer::singleShot(0, [kerja, f = QPointer<Form>(f), n = ke++] {
            if (f) kerja(*f, n);
        });
    });
    t->start();
    return t;
}

class PemilihPindaian : public KasirLayar {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        for (const char *t : {"barang", "penjualan", "itempenjualan", "pembelian", "itempembelian", "kas", "member",
                              "supplier", "stok_per_ukuran_warna", "barang_diskon", "temp_barang_diskon"})
            exec(QString("delete from ") + t);
        exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,gudang,jenis,kode_barcode,"
             "stok_by_ukuran_warna) values "
             "(\"A1\",\"Sabun Mandi\",\"PCS\",1,1000,5000,50,9,\"BARANG\",\"" + kSabun + "\",\"False\"),"
             "(\"K1\",\"Kopi Bubuk\",\"PCS\",1,1000,2000,50,0,\"BARANG\",\"" + kKopi + "\",\"False\"),"
             "(\"KS1\",\"Kaos Polos\",\"PCS\",1,20000,40000,10,0,\"BARANG\",\"" + kKaos + "\",\"True\")");
        exec("insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko,gudang,harga) values "
             "(\"KS1\",\"S\",\"biru\",10,0,45000),(\"KS1\",\"M\",\"merah\",10,0,47500)");
        exec("insert into kas (kode,nama,saldo,default_pembelian) values (\"KP\",\"KAS\",1000000,\"True\")");
        start_as("MASTER");
    }

    // The till opened with Tambah from its list; kerja works it with a driver that pays
    // the tender with 100,000 and answers the till's messages (but the receipt's
    // question); then Esc and Yes leave it.
    void di_kasir(const std::function<void(Tf_tambah_penjualan *, KasirDriver &)> &kerja) {
        buka_kasir([&](Tf_tambah_penjualan *f) {
            QPointer<Tf_tambah_penjualan> form = f;
            KasirDriver kasir(&form);
            kasir.bayar = "100000";
            kasir.biarkan << "Cetak Struk Penjualan ??";
            kerja(f, kasir);
            if (form) tinggalkan_kasir(f);
        });
    }
    // F8 from the item input, the cash account typed first: the code the sale is stored under.
    static QString f8(Tf_tambah_penjualan *f) {
        kas_kp(f);
        const QString kode = f->ekode->text();
        press_as_person(Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return satu("select count(*) from penjualan where kode=\"" + kode + "\"") == "1"; }, 60000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->ekode->text() != kode && f->isEnabled(); }, 60000));
        keyboard_window(f);
        return kode;
    }
    static QString baris_jual(const QString &kode) {
        return rows("select concat_ws('|',kode_barang,lokasistok,nullif(ukuran,''),nullif(warna,''),qty,harga) from itempenjualan "
                    "where kode=\"" + kode + "\" order by nourut")
            .join(" ; ");
    }
};

}  // namespace

// Kaos Polos is kept by size and colour; its picker lists S biru and M merah, each row
// carrying the item's own code. The second shirt scanned while the picker is open
// picks nothing: the picker stays on its row, and the code waits, named under the
// total. The cashier picks M merah; the waiting shirt then goes on once and opens its
// own picker, where Enter takes S biru. F8 stores both units at their sizes' prices.
TEST_F(PemilihPindaian, TheItemScannedAgainOverItsSizeAndColourPickerIsTheNextUnit) {
    di_kasir([&](Tf_tambah_penjualan *f, KasirDriver &) {
        for (const Pemindai &p : kPemindai) {
            SCOPED_TRACE(p.nama);
            struct Dilihat {
                bool terbuka = false, baris_tetap = false;
                QString tanda, catatan, pilihan;
            } pertama;
            int dibuka = 0;
            {
                const auto pemilih = setiap_terbuka<Tf_view_ukuran_warna_stok>([&](Tf_view_ukuran_warna_stok &w, int ke) {
                    ++dibuka;
                    ASSERT_TRUE(QTest::qWaitFor([&] { return w.DBGrid1->hasFocus(); }, 60000));
                    if (ke > 0) {
                        press_as_person(Qt::Key_Return);  // S biru, the first row
                        return;
                    }
                    // The key clock moves past the scan still being delivered beneath.
                    key_clock() += 5000;
                    pindai(p, kKaos);
                    QTest::qWait(200);
                    pertama.terbuka = w.isVisible();
                    pertama.baris_tetap = w.DBGrid1->currentIndex().row() == 0;
                    pertama.pilihan = w.pilih_ukuran + w.pilih_warna;
                    pertama.tanda = tanda(f);
                    pertama.catatan = catatan(&w);
                    press_as_person(Qt::Key_Down);
                    press_as_person(Qt::Key_Return);  // M merah
                });
                click_to_focus(f->Edit1, f->Edit1->rect().center());
                pindai(p, kKaos);
                ASSERT_TRUE(ada(f, {"Kaos Polos-M-merah", "Kaos Polos-S-biru"})) << barang(f).join(", ").toStdString();
                QTest::qWait(300);
            }
            key_clock() += 10000;
            EXPECT_EQ(dibuka, 2);
            EXPECT_TRUE(pertama.terbuka) << "the scan closed the picker";
            EXPECT_TRUE(pertama.baris_tetap);
            EXPECT_EQ(pertama.pilihan, "");
            EXPECT_EQ(pertama.tanda, "Kode " + kKaos + " menunggu");
            EXPECT_EQ(pertama.catatan, "");
            EXPECT_EQ(barang(f), (QStringList{"Kaos Polos-M-merah", "Kaos Polos-S-biru"}));
            EXPECT_EQ(tanda(f), "");
            EXPECT_EQ(baris_jual(f8(f)), "KS1|toko|M|merah|1.00|47500.00 ; KS1|toko|S|biru|1.00|45000.00");
        }
    });
}

// The purchase opens the same picker for Kaos Polos. The shirt scanned again there picks
// nothing and, with no sale to wait for, a note says how a size is picked; Down and
// Enter take M merah, and F8 stores the line at that size.
TEST_F(PemilihPindaian, ThePurchasesSizeAndColourPickerPicksNothingByTheItemsCode) {
    exec("insert into supplier (kode,nama,alamat,saldo_piutang) values (\"SUP-0077\",\"PT Maju Jaya\",\"Jl. Raya\",0)");
    ASSERT_NE(buka("f_transaksi_pembelian"), nullptr);
    answerer.stop();
    QString kode, nama, catatan_saat, pilihan;
    bool dilihat = false, terbuka = false, baris_tetap = false;
    ModalDriver kotak;
    {
        const auto form = when_shown<Tf_tambah_pembelian>(
            [&](Tf_tambah_pembelian &f) {
                kode = f.ekode->text();
                click_to_focus(f.ekodep, f.ekodep->rect().center());
                pindai(kPemindai[0], "SUP-0077");
                const QRect r = f.s1->visualRect(f.s1->model()->index(1, 0));
                click_as_seen(f.s1->viewport(), QPoint(r.left() + 3, r.center().y()));
                const auto pemilih = setiap_terbuka<Tf_view_ukuran_warna_stok>([&](Tf_view_ukuran_warna_stok &w, int) {
                    ASSERT_TRUE(QTest::qWaitFor([&] { return w.DBGrid1->hasFocus(); }, 60000));
                    key_clock() += 5000;
                    pindai(kPemindai[0], kKaos);
                    QTest::qWait(200);
                    terbuka = w.isVisible();
                    baris_tetap = w.DBGrid1->currentIndex().row() == 0;
                    pilihan = w.pilih_ukuran + w.pilih_warna;
                    catatan_saat = catatan(&w);
                    press_as_person(Qt::Key_Down);
                    press_as_person(Qt::Key_Return);
                });
                pindai(kPemindai[0], kKaos);
                key_clock() += 10000;
                nama = f.s1->model()->index(1, 0).data().toString();
                keyboard_window(&f);
                type_as_person("3");
                press_as_person(Qt::Key_Return);
                press_as_person(Qt::Key_F8);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !kotak.boxes.isEmpty(); }, 60000));
                kotak.yes << true;
                QTest::keyClick(f.Edit1, Qt::Key_Escape);
            },
            &dilihat);
        click(control<QWidget>("btambah_", "f_transaksi_pembelian"));
    }
    EXPECT_TRUE(terbuka) << "the scan closed the picker";
    EXPECT_TRUE(baris_tetap);
    EXPECT_EQ(pilihan, "");
    EXPECT_EQ(catatan_saat, "Kode tidak memilih baris di sini: pilih dengan panah lalu Enter");
    EXPECT_EQ(nama, "Kaos Polos-M-merah");
    EXPECT_EQ(kotak.boxes.value(0), "Data telah disimpan");
    EXPECT_EQ(rows("select concat_ws('|',kode_barang,qty,ukuran,warna) from itempembelian where kode=\"" + kode + "\""),
              QStringList{"KS1|3.00|M|merah"});
}

// F5 on Sabun Mandi's QTY opens the stock-location picker. An item scanned there picks
// no location: the picker stays, the code waits, named under the total; Down and Enter
// take GUDANG, and the scanned item then goes on once. A location's own code scanned
// picks that location. F8 stores the lines with their locations.
TEST_F(PemilihPindaian, AnItemScannedOverTheStockLocationPickerWaitsForTheSale) {
    di_kasir([&](Tf_tambah_penjualan *f, KasirDriver &) {
        // The cashier's F5 on line 1's quantity.
        auto f5 = [f] {
            const QRect sel = f->s1->visualRect(f->s1->model()->index(1, k_qty));
            click_as_seen(f->s1->viewport(), QPoint(sel.left() + 4, sel.center().y()));
            QApplication::processEvents();
            keyboard_window(f);
            press_as_person(Qt::Key_F5);
        };
        for (const Pemindai &p : kPemindai) {
            SCOPED_TRACE(p.nama);
            click_to_focus(f->Edit1, f->Edit1->rect().center());
            pindai(p, kSabun);
            ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            bool terbuka = false, baris_tetap = false;
            QString tanda_saat, catatan_saat, lokasi_saat;
            QStringList baris_saat;
            {
                const auto pemilih = setiap_terbuka<Tf_dialog_lokasi_stok>([&](Tf_dialog_lokasi_stok &w, int) {
                    ASSERT_TRUE(QTest::qWaitFor([&] { return w.DBGrid1->hasFocus(); }, 60000));
                    key_clock() += 5000;
                    pindai(p, kKopi);
                    QTest::qWait(200);
                    terbuka = w.isVisible();
                    baris_tetap = w.DBGrid1->currentIndex().row() == 0;
                    lokasi_saat = w.pilih_lokasi;
                    tanda_saat = tanda(f);
                    catatan_saat = catatan(&w);
                    baris_saat = barang(f);
                    press_as_person(Qt::Key_Down);
                    press_as_person(Qt::Key_Return);
                });
                f5();
                ASSERT_TRUE(ada(f, {"Sabun Mandi", "Kopi Bubuk"})) << barang(f).join(", ").toStdString();
                QTest::qWait(300);
            }
            key_clock() += 10000;
            EXPECT_TRUE(terbuka) << "the scan closed the picker";
            EXPECT_TRUE(baris_tetap);
            EXPECT_EQ(lokasi_saat, "");
            EXPECT_EQ(tanda_saat, "Kode " + kKopi + " menunggu");
            EXPECT_EQ(catatan_saat, "");
            EXPECT_EQ(baris_saat, QStringList{"Sabun Mandi"});
            EXPECT_EQ(barang(f), (QStringList{"Sabun Mandi", "Kopi Bubuk"}));
            EXPECT_EQ(tanda(f), "");
            EXPECT_EQ(f->jual.baris[1].lokasistok, "gudang");
            EXPECT_EQ(baris_jual(f8(f)), "A1|gudang|1.00|5000.00 ; K1|toko|1.00|2000.00");
        }

        // GUDANG is the code of a row of the picker: scanned there, it picks that row.
        click_to_focus(f->Edit1, f->Edit1->rect().center());
        pindai(kPemindai[0], kSabun);
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        bool dibuka = false;
        {
            const auto pemilih = setiap_terbuka<Tf_dialog_lokasi_stok>([&](Tf_dialog_lokasi_stok &w, int) {
                dibuka = true;
                ASSERT_TRUE(QTest::qWaitFor([&] { return w.DBGrid1->hasFocus(); }, 60000));
                key_clock() += 5000;
                pindai(kPemindai[0], "GUDANG");
            });
            f5();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->jual.baris[1].lokasistok == "gudang"; }, 60000));
            QTest::qWait(300);
        }
        key_clock() += 10000;
        EXPECT_TRUE(dibuka);
        EXPECT_EQ(barang(f), QStringList{"Sabun Mandi"});
        EXPECT_EQ(tanda(f), "");
        EXPECT_EQ(baris_jual(f8(f)), "A1|gudang|1.00|5000.00");
    });
}

// Two Sabun Mandi earn a Kopi Bubuk at 1,000; F7 lists that offer, named by its item's
// code. Kopi Bubuk's barcode scanned over the list takes no offer: the list stays, the
// code waits, named under the total; Esc leaves the list and the scanned Kopi goes on
// once, at its own price.
// The offer's banner shows under the grid as the first Sabun goes on: the grid gives
// it room without scrolling that line out of sight.
TEST_F(PemilihPindaian, AnItemScannedOverTheBonusOfferListWaitsForTheSale) {
    exec("insert into barang_diskon (no,kode,satuan,isi,global,ada_periode,pilihan,operator,jum1,jum2,nilai,"
         "kode_barang,nama_barang,qty,harga,diskon) values "
         "(1,\"A1\",\"PCS\",1,\"False\",\"False\",\"Barang Vs Harga\",\">=\",1,0,0,\"K1\",\"Kopi Bubuk\",1,1000,0)");
    di_kasir([&](Tf_tambah_penjualan *f, KasirDriver &) {
        const Pemindai &p = kPemindai[0];
        click_to_focus(f->Edit1, f->Edit1->rect().center());
        pindai(p, kSabun);
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        // The quantity typed is what the shop's rules look at.
        const QRect sel = f->s1->visualRect(f->s1->model()->index(1, k_qty));
        ASSERT_TRUE(f->s1->viewport()->rect().contains(sel.center())) << "the first line is out of sight";
        click_as_seen(f->s1->viewport(), QPoint(sel.left() + 4, sel.center().y()));
        type_as_person("2");
        press_as_person(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->barang_gratis->isVisible(); }, 60000));
        bool dibuka = false, terbuka = false;
        int tawaran = 0;
        QString tanda_saat, diambil;
        {
            const auto pemilih = setiap_terbuka<Tf_view_barang_diskon>([&](Tf_view_barang_diskon &w, int) {
                dibuka = true;
                ASSERT_TRUE(QTest::qWaitFor([&] { return w.DBGrid1->hasFocus(); }, 60000));
                tawaran = w.MemDataset1->row_count();
                key_clock() += 5000;
                pindai(p, kKopi);
                QTest::qWait(200);
                terbuka = w.isVisible();
                diambil = w.diskon_kode_barang;
                tanda_saat = tanda(f);
                press_as_person(Qt::Key_Escape);
            });
            keyboard_window(f);
            press_as_person(Qt::Key_F7);
            ASSERT_TRUE(ada(f, {"Sabun Mandi", "Kopi Bubuk"})) << barang(f).join(", ").toStdString();
            QTest::qWait(300);
        }
        key_clock() += 10000;
        EXPECT_TRUE(dibuka);
        EXPECT_EQ(tawaran, 1);
        EXPECT_TRUE(terbuka) << "the scan closed the list";
        EXPECT_EQ(diambil, "");
        EXPECT_EQ(tanda_saat, "Kode " + kKopi + " menunggu");
        EXPECT_EQ(barang(f), (QStringList{"Sabun Mandi", "Kopi Bubuk"}));
        EXPECT_FALSE(f->jual.baris[2].barang_tambahan);
        EXPECT_EQ(baris_jual(f8(f)), "A1|toko|2.00|5000.00 ; K1|toko|1.00|2000.00");
    });
}

// The receipt's question "Cetak Struk Penjualan ??" comes after the sale is stored and
// the till cleared. A code scanned while it is up waits, named under the total; the
// cashier's Enter answers it, and the till says the code went on the next sale, as it
// says after "Data telah disimpan". F8 stores it there.
TEST_F(PemilihPindaian, AScanOverTheReceiptsQuestionIsSaidToGoOnTheNextSale) {
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
    di_kasir([&](Tf_tambah_penjualan *f, KasirDriver &) {
        for (const Pemindai &p : kPemindai) {
            SCOPED_TRACE(p.nama);
            f->cprint_after_save->setChecked(true);
            click_to_focus(f->Edit1, f->Edit1->rect().center());
            pindai(p, kSabun);
            ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            QString tanya, tanda_saat;
            QStringList baris_saat;
            bool dijawab = false;
            QTimer jaga;
            jaga.setInterval(10);
            QObject::connect(&jaga, &QTimer::timeout, [&] {
                ClickPanel *panel = f->VDialog1->shown() ? f->VDialog1->current_panel() : nullptr;
                if (!panel || panel->y() != f->VDialog1->Top) return;
                jaga.stop();
                tanya = panel->findChild<QPlainTextEdit *>("isi_pesan")->toPlainText();
                QTimer::singleShot(0, [&] {
                    keyboard_window(f);
                    key_clock() += 5000;
                    pindai(p, kKopi);
                    QTest::qWait(200);
                    tanda_saat = tanda(f);
                    baris_saat = barang(f);
                    keyboard_window(f);
                    press_as_person(Qt::Key_Return);
                    dijawab = true;
                });
            });
            jaga.start();
            const QString kode = f8(f);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dijawab && !f->VDialog1->shown(); }, 60000));
            key_clock() += 10000;
            ASSERT_TRUE(ada(f, {"Kopi Bubuk"})) << barang(f).join(", ").toStdString();
            EXPECT_EQ(tanya, "Cetak Struk Penjualan ??");
            EXPECT_EQ(tanda_saat, "Kode " + kKopi + " menunggu");
            EXPECT_EQ(baris_saat, QStringList());
            EXPECT_EQ(tanda(f), "Kode " + kKopi + " masuk penjualan berikutnya");
            EXPECT_EQ(baris_jual(kode), "A1|toko|1.00|5000.00");
            f->cprint_after_save->setChecked(false);
            EXPECT_EQ(baris_jual(f8(f)), "K1|toko|1.00|2000.00");
        }
    });
}

// A code or card field that holds something when a scan comes: the member editor's
// Nomor Kartu, which its Kode has copied itself into, and the supplier editor's Kode
// with a draft typed. Clicked into, a card reader's or a scanner's keys then come; the
// field holds the scan alone, and SIMPAN stores that.
TEST_F(PemilihPindaian, AScanIntoACodeOrCardFieldReplacesWhatItHeld) {
    struct Kasus {
        const char *nama;
        const char *halaman;
        QString kode;
        // Opens the editor with Tambah; isi gets it, the field scanned into, its name field.
        std::function<void(PemilihPindaian &, const std::function<void(QDialog &, QLineEdit *, QLineEdit *)> &)> buka;
        const char *dipegang;  // what the field holds when clicked
        const char *baca;      // the stored record; %1 the scan
    };
    const Kasus kasus[] = {
        {"the member editor's Nomor Kartu after Kode", "f_data_member", "6012345678901234",
         [](PemilihPindaian &t, const auto &isi) {
             t.with_form<Tf_input_member>("btambah_", "f_data_member", [&](Tf_input_member &f) {
                 ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
                 click_to_focus(f.DBEdit1, f.DBEdit1->rect().center());
                 type_as_person("M0002");
                 isi(f, f.DBEdit7, f.DBEdit2);
             });
         },
         "M0002", "select concat(no_kartu,'|',nama) from member where id_kartu=md5(\"M0002\")"},
        {"the supplier editor's Kode with a draft", "f_data_supplier", "SUP-0042",
         [](PemilihPindaian &t, const auto &isi) {
             t.with_form<Tf_input_supplier>("btambah_", "f_data_supplier", [&](Tf_input_supplier &f) {
                 ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
                 click_to_focus(f.DBEdit1, f.DBEdit1->rect().center());
                 type_as_person("SUP");
                 isi(f, f.DBEdit1, f.DBEdit2);
             });
         },
         "SUP", "select concat(kode,'|',nama) from supplier where kode=\"%1\""},
    };
    for (const Kasus &k : kasus)
        for (const Pemindai &p : kPemindai) {
            SCOPED_TRACE(std::string(k.nama) + ", " + p.nama);
            exec("delete from member");
            exec("delete from supplier");
            ASSERT_NE(buka(k.halaman), nullptr);
            QString dipegang, diketik, dicatat;
            k.buka(*this, [&](QDialog &f, QLineEdit *isian, QLineEdit *nama) {
                click_to_focus(isian, isian->rect().center());
                QApplication::processEvents();
                dipegang = isian->text();
                pindai(p, k.kode);
                diketik = isian->text();
                dicatat = catatan(&f);
                click_to_focus(nama, nama->rect().center());
                type_as_person("SITI");
                press_as_person(Qt::Key_F8);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
            });
            EXPECT_EQ(dipegang, k.dipegang);
            EXPECT_EQ(diketik, k.kode);
            EXPECT_EQ(dicatat, "");
            EXPECT_EQ(satu(QString(k.baca).replace("%1", k.kode)), k.kode + "|SITI");
        }
}

// On the LAN: F11 on a sale of Sabun Mandi, the customer list's second customer picked
// by Down and Enter as a hand strikes them, then a loaded 40 ms scanner's Kopi Bubuk,
// its first key from the moment of that Enter to well after it, while the list and the
// till take the customer and ask the shop for his details and prices. The coffee is a
// line of the sale, once, whole: no part of its code typed anywhere, no code said to
// wait; the customer picked is the sale's; F8 stores both lines for him.
TEST_F(PemilihPindaian, AScanRightAfterACustomerPickedWithF11IsItsItemOnTheSaleOnceOnTheLan) {
    exec("delete from pelanggan");
    exec("insert into pelanggan (kode,nama,alamat,saldo_piutang) values "
         "(\"P1\",\"Budi\",\"Jl. Mawar\",0),(\"P2\",\"Sari\",\"Jl. Melati\",0)");
    // The shop's till takes its cash account by itself: the pick moves on to the payment term.
    exec("update kas set default_toko=\"True\" where kode=\"KP\"");
    start_on_lan_as("MASTER");
    const Pemindai &p = kPemindai[0];
    QList<unsigned long> jeda_kopi;
    for (qsizetype i = 0; i + 1 < kKopi.size(); ++i) jeda_kopi << p.jeda[i % p.jeda.size()];
    jeda_kopi << p.enter;
    di_kasir([&](Tf_tambah_penjualan *f, KasirDriver &kasir) {
        for (const unsigned long sesudah : {0ul, 100ul, 200ul, 300ul, 400ul, 500ul, 700ul}) {
            SCOPED_TRACE(sesudah);
            kasir.pesan.clear();
            click_to_focus(f->Edit1, f->Edit1->rect().center());
            pindai(p, kSabun);
            ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            const QString keys = QString("\x1f\r") + kKopi + "\r";
            const auto terkirim = std::make_shared<int>(0);
            QString dipilih;
            {
                const auto pemilih = setiap_terbuka<Tf_viewpelanggan>([&](Tf_viewpelanggan &w, int) {
                    ASSERT_TRUE(QTest::qWaitFor(
                        [&] { return w.DBGrid1->hasFocus() && w.MemDataset1->row_count() >= 2 && !request_pending(); },
                        60000));
                    dipilih = w.MemDataset1->text(1, 0);
                    QList<unsigned long> jeda{kPersonGap, sesudah};
                    jeda << jeda_kopi;
                    strike_from_now(keys, jeda, kPersonGap, terkirim);
                });
                click_to_focus(f->Edit1, f->Edit1->rect().center());
                press_as_person(Qt::Key_F11);
                EXPECT_TRUE(QTest::qWaitFor([&] { return *terkirim == int(keys.size()); }, 60000)) << "keys not sent";
                lookup_answered();
            }
            EXPECT_TRUE(ada(f, {"Sabun Mandi", "Kopi Bubuk"})) << barang(f).join(", ").toStdString();
            keys_settle();
            QTest::qWait(300);
            key_clock() += 10000;
            EXPECT_EQ(barang(f), (QStringList{"Sabun Mandi", "Kopi Bubuk"}));
            for (const int r : {1, 2}) EXPECT_EQ(f->s1->model()->index(r, k_qty).data().toString(), "1") << r;
            EXPECT_EQ(f->Edit1->text(), "");
            EXPECT_EQ(tanda(f), "");
            EXPECT_EQ(catatan(f), "");
            EXPECT_EQ(f->panel_pilih_barang, nullptr);
            for (QLineEdit *e : f->findChildren<QLineEdit *>())
                EXPECT_FALSE(e->text().contains(kKopi.left(4)) || e->text().contains(kKopi.right(4)))
                    << e->objectName().toStdString();
            ASSERT_FALSE(dipilih.isEmpty()) << "the customer list never stood";
            EXPECT_EQ(f->eno_member->text(), dipilih);
            EXPECT_EQ(kasir.pesan, QStringList());
            const QString kode = f->ekode->text();
            click_to_focus(f->Edit1, f->Edit1->rect().center());
            press_as_person(Qt::Key_F8);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return satu("select count(*) from penjualan where kode=\"" + kode + "\"") == "1"; }, 60000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->ekode->text() != kode && f->isEnabled(); }, 60000));
            keyboard_window(f);
            EXPECT_EQ(baris_jual(kode), "A1|toko|1.00|5000.00 ; K1|toko|1.00|2000.00");
            EXPECT_EQ(satu("select pelanggan from penjualan where kode=\"" + kode + "\""), dipilih);
        }
    });
}
