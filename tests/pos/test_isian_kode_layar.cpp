// Fields that hold a code take a scanner's, a card reader's or a password manager's
// keys as typed, their Enter and Tab acting as the field's own; a run refused where no
// code belongs leaves a note that names nothing it typed; a person's letters in an
// open drop-down list pick its entry. Keys are struck in real time, the event loop
// running between them, and what is stored is read back.
#include "app/page_grid.h"
#include "app/u_setting_koneksi.h"
#include "app/vcombo.h"
#include "backoffice/u_input_giroin.h"
#include "backoffice/u_item_bayar_giro.h"
#include "backoffice/u_tambah_hutang.h"
#include "backoffice/u_view_hutang.h"
#include "master/u_input_kas.h"
#include "master/u_input_member.h"
#include "master/u_input_pelanggan.h"
#include "master/u_input_supplier.h"
#include "pos/u_pengembalian_uang.h"
#include "pos/u_tambah_penjualan.h"
#include "pos/u_viewpelanggan.h"
#include "support/date_typing.h"
#include "support/kasir_layar.h"
#include "support/ketukan_x11.h"
#include "support/local_login.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "support/platform_keys.h"
#include "support/pointer_click.h"
#include "support/visible_texts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kKartuPelanggan = "8801234567890";  // Hendra Gunawan's card: his code
const QString kKartuKredit = "4111222233334444";
const QString kTolak = "Kode tidak diterima di sini: pindai di kolom kode atau pencarian";

// Keys struck gap ms apart in real time ('\t' Tab, '\r' Enter), the first a person's
// pause after what came before.
void ketuk(const QString &keys, unsigned long gap) {
    strike_in_real_time(keys, {gap}, kPersonGap);
    keys_settle();
}

class IsianKodeLayar : public KasirLayar {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        for (const char *t : {"barang", "penjualan", "itempenjualan", "piutang", "itempiutang", "kas", "pelanggan",
                              "member", "supplier", "giroin", "itemgiroin", "bank"})
            exec(QString("delete from ") + t);
        exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis,kode_barcode) values "
             "(\"A1\",\"Sabun Mandi\",\"PCS\",1,1000,5000,50,\"BARANG\",\"8990001\"),"
             "(\"K1\",\"Kerupuk Udang\",\"PCS\",1,1000,2000,50,\"BARANG\",\"8990002\")");
        exec("insert into kas (kode,nama,saldo,default_pembelian) values (\"KP\",\"KAS\",1000000,\"True\")");
        exec("insert into pelanggan (kode,nama,alamat,saldo_piutang) values "
             "(\"P1\",\"Budi\",\"Jl. Mawar\",0),"
             "(\"" + kKartuPelanggan + "\",\"Hendra Gunawan\",\"Jl. Melati\",30000)");
        exec("insert into penjualan (kode,tanggal,pelanggan,jt,lunas,piutang,angsuran) values "
             "(\"PJ-0042\",\"2026-11-20\",\"" + kKartuPelanggan + "\",30,\"False\",10000,0),"
             "(\"PJ-0043\",\"2026-11-21\",\"" + kKartuPelanggan + "\",30,\"False\",20000,0)");
        start_as("MASTER");
    }

    // The till opened with Tambah from its list, KP as its cash account; kerja works it,
    // then Esc and Yes leave it.
    void di_kasir(const std::function<void(Tf_tambah_penjualan *)> &kerja) {
        buka_kasir([&](Tf_tambah_penjualan *f) {
            QPointer<Tf_tambah_penjualan> form = f;
            kas_kp(f);
            kerja(f);
            if (!form) return;
            ModalDriver keluar;
            keluar.panels << f->VDialog1;
            tinggalkan_kasir(f);
        });
    }
    // Sabun Mandi scanned at the item input.
    static void sabun(Tf_tambah_penjualan *f) {
        click_to_focus(f->Edit1, f->Edit1->rect().center());
        scan_code("8990001");
        EXPECT_TRUE(QTest::qWaitFor([&] { return barang(f) == QStringList{"Sabun Mandi"}; }, 60000));
    }
    // F8, the tender worked by bayar (when not given: 100000 and Enter), the till's
    // messages answered with Enter: the code the sale is stored under.
    QString simpan(Tf_tambah_penjualan *f, std::function<void(Tf_pengembalian_uang &)> bayar = {}) {
        const QString kode = f->ekode->text();
        bool dilihat = false;
        {
            const auto t = when_shown<Tf_pengembalian_uang>(
                [&](Tf_pengembalian_uang &t) {
                    if (bayar) return bayar(t);
                    type_as_person("100000");
                    press_as_person(Qt::Key_Return);
                },
                &dilihat);
            QTimer jawab;
            jawab.setInterval(20);
            QObject::connect(&jawab, &QTimer::timeout, [f] {
                if (f->VDialog1->shown()) QTimer::singleShot(0, [f] {
                        keyboard_window(f);
                        press_as_person(Qt::Key_Return);
                    });
            });
            jawab.start();
            keyboard_window(f);
            press_as_person(Qt::Key_F8);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return satu("select count(*) from penjualan where kode=\"" + kode + "\"") == "1"; }, 60000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->ekode->text() != kode && f->isEnabled(); }, 60000));
        }
        EXPECT_TRUE(dilihat);
        keyboard_window(f);
        return kode;
    }
};

}  // namespace

// A password manager types the user, Tab, the password and Enter at its own pace into
// the login page: the Tab goes on to the password, the Enter logs in as that user, and
// the password is in no text on the screen.
TEST_F(IsianKodeLayar, ALoginTypedByAPasswordManagerLogsInAndShowsThePasswordNowhere) {
    const QString sandi = "Rahasia#2026";
    for (const char *user : {"RINA", "RN"})
        exec(QString("insert into karyawan (kode,nama,level,password) select \"%1\",\"%1\",level,md5(\"").arg(user) +
             sandi + "\") from karyawan where kode=\"MASTER\"");
    const struct {
        const char *nama;
        QString user;
        unsigned long jeda;
    } kasus[] = {
        {"a user of four letters at 25 ms", "RINA", 25},
        {"a user of two letters at 25 ms", "RN", 25},
        {"a user of four letters at 5 ms", "RINA", 5},
        {"a user of four letters at 40 ms", "RINA", 40},
    };
    for (const auto &k : kasus) {
        SCOPED_TRACE(k.nama);
        w.reset();
        sudah_login = false;
        w = std::make_unique<Tf_utama>();
        TSettingKoneksi *page = open_local_login(*w);
        ASSERT_NE(page, nullptr);
        click(page->localhost_user);
        ASSERT_TRUE(page->localhost_user->hasFocus());
        ASSERT_EQ(page->localhost_user->text(), "");
        ketuk(k.user + "\t" + sandi + "\r", k.jeda);
        EXPECT_TRUE(QTest::qWaitFor([] { return bool(sudah_login); }, 60000));
        EXPECT_EQ(w->user(), k.user);
        EXPECT_EQ(page->localhost_user->text(), k.user);
        EXPECT_EQ(page->localhost_password->text(), sandi);
        EXPECT_FALSE(shown_on_screen(sandi));
        EXPECT_EQ(catatan(page->localhost_user), "");
    }
}

// A card reader into the tender's NO. CREDIT CARD, its keys as an X11 display hands
// them on (a repeated digit's release and press stamped alike and marked as a held
// key's repeat): the number is typed as read, front and all, its Enter goes on to the
// next field, and the sale is stored with that card number.
TEST_F(IsianKodeLayar, ACardReadIntoTheTendersCardNumberIsStoredOnTheSale) {
    const QString kartu_berulang = "1111000000000004";
    const struct {
        const char *nama;
        QString kartu;
        QList<unsigned long> jeda;
    } kasus[] = {
        {"a card reader at 5 ms", kartu_berulang, {5}},
        {"a card reader on a loaded desktop, 3-15 ms", kartu_berulang, {3, 9, 15, 4, 12, 7, 3, 11, 15, 5, 8, 3, 14, 6, 10}},
        {"a 40 ms reader", kKartuKredit, {40}},
    };
    for (const auto &k : kasus) {
        SCOPED_TRACE(k.nama);
        QString kode, kartu, catatan_kartu;
        bool lanjut = false;
        di_kasir([&](Tf_tambah_penjualan *f) {
            sabun(f);
            kode = simpan(f, [&](Tf_pengembalian_uang &t) {
                press_as_person(Qt::Key_Down);  // the advanced view
                EXPECT_TRUE(t.Edit1->hasFocus());
                press_as_person(Qt::Key_Return);
                EXPECT_TRUE(t.ecc->hasFocus());
                strike_as_x11_reader(k.kartu + "\r", k.jeda, kPersonGap);
                keys_settle();
                kartu = t.ecc->text();
                lanjut = t.Edit2->hasFocus();
                catatan_kartu = catatan(&t);
                press_as_person(Qt::Key_Up);  // the standard view
                EXPECT_TRUE(t.lbayar->hasFocus());
                type_as_person("100000");
                press_as_person(Qt::Key_Return);
            });
        });
        EXPECT_EQ(kartu, k.kartu);
        EXPECT_TRUE(lanjut);
        EXPECT_EQ(catatan_kartu, "");
        EXPECT_EQ(satu("select concat(nomor_visa,'|',bayar) from penjualan where kode=\"" + kode + "\""),
                  k.kartu + "|100000.00");
    }
}

// F11 at the till opens the customer picker on its list; the customer's card scanned
// there chooses that customer, and the sale is stored for them.
TEST_F(IsianKodeLayar, ACustomersCardScannedIntoTheTillsCustomerPickerChoosesThem) {
    for (const unsigned long jeda : {5ul, 40ul}) {
        SCOPED_TRACE(jeda);
        QString kode;
        di_kasir([&](Tf_tambah_penjualan *f) {
            bool dipilih = false;
            {
                const auto picker = when_shown<Tf_viewpelanggan>(
                    [&](Tf_viewpelanggan &p) {
                        ASSERT_TRUE(QTest::qWaitFor([&] { return p.DBGrid1->hasFocus(); }, 60000));
                        // What follows the list's pick waits for the till to take the
                        // customer, once this turn lets the list's own wait end.
                        strike_in_real_time(kKartuPelanggan + "\r", {jeda}, kPersonGap);
                        EXPECT_TRUE(QTest::qWaitFor([&] { return !p.isVisible(); }, 60000)) << "the picker stayed open";
                    },
                    &dipilih);
                press_as_person(Qt::Key_F11);
                ASSERT_TRUE(QTest::qWaitFor([&] { return dipilih && f->enama->text() == "Hendra Gunawan"; }, 60000));
                keys_settle();
            }
            EXPECT_EQ(f->eno_member->text(), kKartuPelanggan);
            EXPECT_EQ(f->Edit1->text(), "");
            EXPECT_EQ(barang(f), QStringList());
            sabun(f);
            kode = simpan(f);
        });
        EXPECT_EQ(satu("select concat(pelanggan,'|',nama_pelanggan) from penjualan where kode=\"" + kode + "\""),
                  kKartuPelanggan + "|Hendra Gunawan");
        EXPECT_EQ(rows("select kode_barang from itempenjualan where kode=\"" + kode + "\""), QStringList{"A1"});
    }
}

// A scan into a search replaces what the search held. F11 at the till opens the
// customer picker; F3 moves to its search, where a person typed a name or nothing; the
// customer's card scanned there picks that customer, though the search runs on names.
// At the till's item input a person's stray letters give way to the scan, and a
// quantity typed before it ("3*") stays with it.
TEST_F(IsianKodeLayar, AScanIntoASearchOrTheItemInputReplacesWhatItHeld) {
    const struct {
        const char *nama;
        QString dulu;  // typed into the search before the scan
        unsigned long jeda;
    } kasus[] = {
        {"an empty search, 5 ms", "", 5},
        {"a name typed, 5 ms", "Bud", 5},
        {"a name typed, a loaded 40 ms scanner", "Bud", 40},
    };
    for (const auto &k : kasus) {
        SCOPED_TRACE(k.nama);
        QString kode;
        di_kasir([&](Tf_tambah_penjualan *f) {
            QString cari_saat;
            bool dipilih = false;
            {
                const auto picker = when_shown<Tf_viewpelanggan>(
                    [&](Tf_viewpelanggan &p) {
                        ASSERT_TRUE(QTest::qWaitFor([&] { return p.DBGrid1->hasFocus(); }, 60000));
                        press_as_person(Qt::Key_F3);
                        auto *cari = p.findChild<QLineEdit *>("ecari");
                        ASSERT_TRUE(cari && cari->hasFocus());
                        if (!k.dulu.isEmpty()) type_as_person(k.dulu);
                        strike_in_real_time(kKartuPelanggan + "\r", {k.jeda}, kPersonGap);
                        cari_saat = cari->text();
                        EXPECT_TRUE(QTest::qWaitFor([&] { return !p.isVisible(); }, 60000)) << "the picker stayed open";
                    },
                    &dipilih);
                press_as_person(Qt::Key_F11);
                ASSERT_TRUE(QTest::qWaitFor([&] { return dipilih && f->enama->text() == "Hendra Gunawan"; }, 60000));
                keys_settle();
            }
            EXPECT_EQ(cari_saat, kKartuPelanggan);
            EXPECT_EQ(f->eno_member->text(), kKartuPelanggan);
            // Stray letters, then Sabun Mandi scanned; "3*", then Kerupuk Udang scanned.
            for (const auto &[dulu, barcode] : {std::pair{QString("zz"), QString("8990001")},
                                                std::pair{QString("3*"), QString("8990002")}}) {
                click_to_focus(f->Edit1, f->Edit1->rect().center());
                type_as_person(dulu);
                ketuk(barcode + "\r", k.jeda);
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return barang(f) == QStringList({"Sabun Mandi", "Kerupuk Udang"}); },
                                        60000))
                << barang(f).join(", ").toStdString();
            EXPECT_EQ(f->panel_pilih_barang, nullptr);
            kode = simpan(f);
        });
        EXPECT_EQ(satu("select concat(pelanggan,'|',nama_pelanggan) from penjualan where kode=\"" + kode + "\""),
                  kKartuPelanggan + "|Hendra Gunawan");
        EXPECT_EQ(rows("select concat(kode_barang,'|',qty) from itempenjualan where kode=\"" + kode +
                       "\" order by nourut"),
                  QStringList({"A1|1.00", "K1|3.00"}));
    }
}

// An editor's code or card field takes a scan as typed; a name typed after it and
// SIMPAN store the record under the code scanned.
TEST_F(IsianKodeLayar, AnEditorsCodeOrCardFieldTakesAScan) {
    // Each editor: its page, and what the form does once Tambah opened it: the field
    // scanned into and the name field, after anything else it needs.
    const struct {
        const char *nama;
        const char *halaman;
        QString kode;
        std::function<void(IsianKodeLayar &, const std::function<void(QDialog &, QLineEdit *, QLineEdit *)> &)> buka;
        const char *baca;  // the stored record: %1 the code
    } kasus[] = {
        {"the customer editor's Kode", "f_data_pelanggan", "8809999000011",
         [](IsianKodeLayar &t, const auto &isi) {
             t.with_form<Tf_input_pelanggan>("btambah_", "f_data_pelanggan",
                                             [&](Tf_input_pelanggan &f) { isi(f, f.DBEdit1, f.DBEdit2); });
         },
         "select nama from pelanggan where kode=\"%1\""},
        {"the member editor's Nomor Kartu", "f_data_member", "6011000990139424",
         [](IsianKodeLayar &t, const auto &isi) {
             t.with_form<Tf_input_member>("btambah_", "f_data_member", [&](Tf_input_member &f) {
                 static int kartu = 0;  // each member a card of its own
                 click_to_focus(f.DBEdit1, f.DBEdit1->rect().center());
                 type_as_person(QString("7788%1").arg(++kartu));
                 isi(f, f.DBEdit7, f.DBEdit2);
             });
         },
         "select nama from member where no_kartu=\"%1\""},
        {"the supplier editor's Kode", "f_data_supplier", "SUP-0042",
         [](IsianKodeLayar &t, const auto &isi) {
             t.with_form<Tf_input_supplier>("btambah_", "f_data_supplier",
                                            [&](Tf_input_supplier &f) { isi(f, f.DBEdit1, f.DBEdit2); });
         },
         "select nama from supplier where kode=\"%1\""},
    };
    for (const auto &k : kasus)
        for (const unsigned long jeda : {5ul, 40ul}) {
            SCOPED_TRACE(std::string(k.nama) + ", " + std::to_string(jeda) + " ms");
            const QString kode = k.kode + QString::number(jeda);
            ASSERT_NE(buka(k.halaman), nullptr);
            QString diketik, dicatat;
            k.buka(*this, [&](QDialog &f, QLineEdit *isian, QLineEdit *nama) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
                click_to_focus(isian, isian->rect().center());
                press_as_person(Qt::Key_A, Qt::ControlModifier);  // the member's card number follows its Kode
                ketuk(kode + "\r", jeda);
                diketik = isian->text();
                dicatat = catatan(&f);
                click_to_focus(nama, nama->rect().center());
                type_as_person("SITI");
                press_as_person(Qt::Key_F8);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
            });
            EXPECT_EQ(diketik, kode);
            EXPECT_EQ(dicatat, "");
            EXPECT_EQ(satu(QString(k.baca).arg(kode)), "SITI");
        }
}

// The giro editor of Terima Piutang: the customer's card into its customer code
// chooses the customer; in the open-invoice picker an invoice's code scanned into the
// search finds it (Enter takes it), and one scanned on the list takes it at once. The
// giro is stored for that customer, paying both invoices.
TEST_F(IsianKodeLayar, TheGiroEditorsCustomerCodeAndItsInvoicePicker) {
    ASSERT_NE(buka("f_transaksi_piutang"), nullptr);
    answerer.stop();
    QString nama, cari, catatan_giro;
    bool giro_dilihat = false;
    with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
        ModalDriver kotak;
        const auto giro = when_shown<Tf_input_giroin>(
            [&](Tf_input_giroin &g) {
                click_to_focus(g.DBEdit1, g.DBEdit1->rect().center());
                ketuk(kKartuPelanggan + "\r", 40);
                nama = g.DBEdit2->text();
                catatan_giro = catatan(&g);
                type_into(g.ekode, "G-9");
                type_into(g.DBEdit7, "NO-77");
                type_into(g.enama_bank->lineEdit(), "BANK X");
                bool dilihat = false;
                const auto daftar = when_shown<Tf_item_bayar_giro>([&](Tf_item_bayar_giro &d) {
                    bool cari_dilihat = false, pilih_dilihat = false;
                    {
                        const auto picker = when_shown<Tf_view_hutang>([&](Tf_view_hutang &p) {
                            click_to_focus(p.ecari, p.ecari->rect().center());
                            ketuk("PJ-0042\r", 40);
                            cari = p.ecari->text();
                            EXPECT_TRUE(p.DBGrid1->hasFocus());
                            EXPECT_EQ(p.MemDataset1->row_count(), 1);
                            press_as_person(Qt::Key_Return);
                        }, &cari_dilihat);
                        click(d.BitBtn1);
                        EXPECT_TRUE(cari_dilihat);
                    }
                    {
                        const auto picker = when_shown<Tf_view_hutang>([&](Tf_view_hutang &p) {
                            ASSERT_TRUE(QTest::qWaitFor([&] { return p.DBGrid1->hasFocus(); }, 60000));
                            ketuk("PJ-0043\r", 40);
                            EXPECT_TRUE(QTest::qWaitFor([&] { return !p.isVisible(); }, 60000)) << "the picker stayed open";
                        }, &pilih_dilihat);
                        click(d.BitBtn1);
                        EXPECT_TRUE(pilih_dilihat);
                    }
                    click(d.bsimpan);
                }, &dilihat);
                click(g.Button2);
                EXPECT_TRUE(dilihat);
                click(g.bsimpan);
            },
            &giro_dilihat);
        click(f.bgiro);
        EXPECT_TRUE(giro_dilihat);
        QTest::keyClick(f.esupplier, Qt::Key_Escape);
    });
    EXPECT_EQ(nama, "Hendra Gunawan");
    EXPECT_EQ(catatan_giro, "");
    EXPECT_EQ(cari, "PJ-0042");
    EXPECT_EQ(satu("select concat(pelanggan,'|',jumlah) from giroin where id=\"G-9\""), kKartuPelanggan + "|30000.00");
    EXPECT_EQ(rows("select kode_piutang from itemgiroin where id_giro=\"G-9\" order by kode_piutang"),
              (QStringList{"PJ-0042", "PJ-0043"}));
}

// A person's letters and Enter at 150 ms a key in the till's open PEMBAYARAN list,
// opened from the field with Down or with a click on its button while the item input
// has the focus: the list goes to the next entry starting with them (from 2 Minggu, C
// is Custom) and Enter takes it; nothing reaches the item input, no item is added.
TEST_F(IsianKodeLayar, APersonsLettersInTheOpenPaymentTermsListPickItsEntry) {
    const struct {
        const char *ketik, *pilihan;
        bool tombol;  // opened with a click on the list's button, from the item input
    } kasus[] = {{"2", "2 Minggu", false}, {"C", "Custom", false}, {"ANG", "ANGSURAN", false},
                 {"2", "2 Minggu", true},  {"C", "Custom", true},  {"ANG", "ANGSURAN", true}};
    di_kasir([&](Tf_tambah_penjualan *f) {
        sabun(f);
        for (const auto &k : kasus) {
            SCOPED_TRACE(std::string(k.ketik) + (k.tombol ? ", the button" : ", Down"));
            // A person's time between one choice and the next: the list starts its
            // search anew.
            QTest::qWait(500);
            if (k.tombol) {
                click_to_focus(f->Edit1, f->Edit1->rect().center());
                ASSERT_TRUE(f->Edit1->hasFocus());
                click_as_seen(f->ebayar->tombol_turun(), f->ebayar->tombol_turun()->rect().center());
            } else {
                click_as_seen(f->ebayar, QPoint(4, f->ebayar->height() / 2));
                ASSERT_TRUE(f->ebayar->hasFocus());
                press_as_person(Qt::Key_Down);
            }
            ASSERT_TRUE(f->ebayar->list_open());
            strike_in_real_time(QString(k.ketik) + "\r", {150}, kPersonGap);
            keys_settle();
            EXPECT_FALSE(f->ebayar->list_open());
            EXPECT_EQ(f->ebayar->text(), k.pilihan);
            EXPECT_EQ(f->Edit1->text(), "");
            EXPECT_EQ(barang(f), QStringList{"Sabun Mandi"});
        }
    });
}

// A run refused where no code belongs names nothing it typed: a card's number read in a
// card reader's burst into a customer's name, a card the customer picker does not
// list. The note says what to do. (Slower than 25 ms a key, a card the shop does not
// know is a person's typing.)
TEST_F(IsianKodeLayar, ARefusedRunNamesNothingItTyped) {
    ASSERT_NE(buka("f_data_pelanggan"), nullptr);
    QString nama, dicatat;
    bool terbaca = true;
    with_form<Tf_input_pelanggan>("btambah_", "f_data_pelanggan", [&](Tf_input_pelanggan &f) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
        type_into(f.DBEdit1, "PX1");
        click_to_focus(f.DBEdit2, f.DBEdit2->rect().center());
        type_as_person("Hendra");
        ketuk(kKartuKredit + "\r", 5);
        nama = f.DBEdit2->text();
        dicatat = catatan(f.DBEdit2);
        terbaca = shown_on_screen(kKartuKredit);
        press_as_person(Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
    });
    EXPECT_EQ(nama, "Hendra");
    EXPECT_EQ(dicatat, kTolak);
    EXPECT_FALSE(terbaca);
    EXPECT_EQ(satu("select nama from pelanggan where kode=\"PX1\""), "Hendra");

    di_kasir([&](Tf_tambah_penjualan *f) {
        bool dilihat = false;
        QString catatan_picker;
        bool masih_buka = false, kartu_terbaca = true;
        {
            const auto picker = when_shown<Tf_viewpelanggan>(
                [&](Tf_viewpelanggan &p) {
                    ASSERT_TRUE(QTest::qWaitFor([&] { return p.DBGrid1->hasFocus(); }, 60000));
                    ketuk(kKartuKredit + "\r", 5);
                    catatan_picker = catatan(&p);
                    masih_buka = p.isVisible();
                    kartu_terbaca = shown_on_screen(kKartuKredit);
                    press_as_person(Qt::Key_Escape);
                },
                &dilihat);
            press_as_person(Qt::Key_F11);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dilihat; }, 60000));
        }
        EXPECT_EQ(catatan_picker, "Kode tidak ada di daftar: tekan F3 untuk mencari");
        EXPECT_TRUE(masih_buka);
        EXPECT_FALSE(kartu_terbaca);
        EXPECT_EQ(f->enama->text(), "");
        EXPECT_EQ(barang(f), QStringList());
    });
}
