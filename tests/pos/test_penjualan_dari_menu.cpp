// The sales form as the cashier reaches it: the side menu's sales page, its Tambah,
// then keys only.
#include "app/flat_panel.h"
#include "app/vcombo.h"
#include "pos/u_tambah_penjualan.h"
#include "support/database_gate.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"
#include "kasir_driver.h"
#include "link/print_qstring.h"
#include "support/pointer_click.h"
#include "support/private_cups.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTableView>

namespace {

class PenjualanDariMenu : public LoggedInWindow {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        ASSERT_TRUE(db().exec(
            "insert into barang (kode,nama,satuan,isi,harga_toko,toko,kode_barcode) values "
            "('T01','TEH CELUP 25S','BOX',1,10000,20,'899000111'),('T02','KOPI BUBUK','PCS',1,2500,0,'899000222')"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang,pelanggan_kena_pajak) "
                              "values ('P1','BUDI','JL MAWAR','',0,'True')"));
    }
    QString sel(int row, int col) const { return f->s1->model()->index(row, col).data().toString(); }
    void key(int k) { QTest::keyClick(f->Edit1, Qt::Key(k)); }
    void scan(const QString &text) {
        QTest::keyClicks(f->Edit1, text);
        key(Qt::Key_Return);
    }
    // Selects all of a field's text, erases it and types text, as the cashier does.
    static void ketik_ulang(QLineEdit *e, const QString &text) {
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_A, '\x01', Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // Logs in as the user and opens the shop sales page from the side menu; its Tambah.
    FlatButton *halaman_penjualan_toko(const QString &user) {
        start_as(user);
        return open_page_control<FlatButton>("f_transaksi_penjualan_toko", "btambah_");
    }
    // Clicks Tambah and runs act inside the modal form's own wait once the form is ready.
    void in_form(FlatButton *tambah, const std::function<void()> &act) {
        di_form_penjualan([&] { click(tambah); },
                          [&](Tf_tambah_penjualan *form) {
                              f = form;
                              act();
                          });
    }
    // Esc asks before the form goes; Yes.
    void close_with_esc() {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->VDialog1->shown(); }, 60000));
            QTest::mouseClick(f->VDialog1->current_panel()->findChild<QPushButton *>("tombol_ya"), Qt::LeftButton);
        });
        key(Qt::Key_Escape);
    }
    QPointer<Tf_tambah_penjualan> f;
};

}  // namespace

TEST_F(PenjualanDariMenu, TambahOnTheShopSalesPageOpensTheFormAndTheCashierSellsByKeys) {
    FlatButton *tambah = halaman_penjualan_toko("MASTER");
    ASSERT_NE(tambah, nullptr);

    QString kode;
    bool ran = false;
    QStringList form_messages;
    // The form is modal: it is driven from inside its own wait, once it is shown
    // with its code.
    in_form(tambah, [&] {
        kode = f->ekode->text();
        EXPECT_EQ(f->jenis_penjualan, "PENJUALAN TOKO");
        EXPECT_EQ(f->jenispenjualan->text(), "PENJUALAN TOKO");
        EXPECT_TRUE(f->isModal());
        // It covers the main window's work area.
        EXPECT_EQ(f->geometry(), QRect(w->content_panel->mapToGlobal(QPoint(0, 0)), w->content_panel->size()));
        EXPECT_EQ(db().scalar("select count(*) from request_faktur_penjualan where kode='" + kode + "'").value_or(""),
                  "1");

        EXPECT_EQ(f->ebayar->text(), "Cash");
        EXPECT_EQ(f->ekode_kas->text(), "KP");  // the shop's default account
        EXPECT_EQ(f->panel->text(), "Scan Barcode, atau ketik kode atau nama barang...!!!");

        scan("T01");
        EXPECT_EQ(f->baris_sekarang(), 2);
        EXPECT_EQ(f->jual.baris[1].lokasistok, "toko");
        EXPECT_EQ(sel(1, k_nama), "TEH CELUP 25S");
        EXPECT_EQ(sel(1, k_satuan), "BOX");
        EXPECT_EQ(sel(1, k_qty), "1");
        EXPECT_EQ(sel(1, k_harga), "10,000");
        EXPECT_EQ(sel(1, k_subtotal), "10,000");
        EXPECT_EQ(f->egrandtotal->text(), "10,000");

        key(Qt::Key_Up);
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        EXPECT_EQ(f->panel->text(), "Pilih stok (F5)");
        QTest::keyClicks(f->Edit1, "3");
        key(Qt::Key_Return);
        EXPECT_EQ(sel(1, k_qty), "3");
        EXPECT_EQ(sel(1, k_subtotal), "30,000");
        EXPECT_EQ(f->esubtotal->text(), "30,000");
        EXPECT_EQ(f->egrandtotal->text(), "30,000");
        EXPECT_EQ(f->Panel3->text(), "30,000");

        key(Qt::Key_Left);
        key(Qt::Key_Left);
        scan("899000111");  // the same item scanned again
        EXPECT_EQ(sel(1, k_qty), "4");
        EXPECT_EQ(f->egrandtotal->text(), "40,000");

        scan("2*T02");
        EXPECT_EQ(sel(2, k_nama), "KOPI BUBUK");
        EXPECT_EQ(sel(2, k_qty), "2");
        EXPECT_EQ(f->egrandtotal->text(), "45,000");

        key(Qt::Key_Up);
        key(Qt::Key_Backspace);  // the line goes
        EXPECT_TRUE(sel(2, k_nama).isEmpty());
        EXPECT_EQ(f->egrandtotal->text(), "40,000");
        EXPECT_EQ(f->total.total_qty, Money::from_int(4));

        // Esc asks before the form goes.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->VDialog1->shown(); }, 60000));
            ClickPanel *p = f->VDialog1->current_panel();
            form_messages << p->findChild<QPlainTextEdit *>("isi_pesan")->toPlainText();
            QTest::mouseClick(p->findChild<QPushButton *>("tombol_ya"), Qt::LeftButton);
        });
        key(Qt::Key_Escape);
        ran = true;
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(form_messages, QStringList{"KELUAR DARI FORM INI"});
    EXPECT_TRUE(f.isNull());
    // The unsaved code is released.
    EXPECT_EQ(db().scalar("select count(*) from request_faktur_penjualan where kode='" + kode + "'").value_or(""), "0");
}

// A shop without a default account: the field waits for the cashier's choice, and a
// cash sale without one is refused before any money is taken, its line kept.
TEST_F(PenjualanDariMenu, ACashSaleWithNoCashAccountIsRefusedAndKeptOnTheForm) {
    ASSERT_TRUE(db().exec("update kas set default_toko='False'"));
    // A user who may leave a filled form, so that Esc closes it.
    FlatButton *tambah = halaman_penjualan_toko("MASTER");
    ASSERT_NE(tambah, nullptr);
    QString kode;
    KasirDriver kasir(&f);
    kasir.bayar = "10000";
    in_form(tambah, [&] {
        kode = f->ekode->text();
        EXPECT_EQ(f->ekode_kas->text(), "");
        EXPECT_TRUE(f->ekode_kas->isEnabled());
        scan("T01");
        key(Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty(); }, 60000));
        EXPECT_FALSE(f->simpan_berhasil);
        EXPECT_EQ(sel(1, k_nama), "TEH CELUP 25S");
        key(Qt::Key_Escape);
    });
    ASSERT_TRUE(db().exec("update kas set default_toko='True' where kode='KP'"));
    EXPECT_EQ(kasir.tender_dibuka, 0);
    EXPECT_EQ(kasir.pesan, (QStringList{"KODE KAS MASIH KOSONG, SILAHKAN PILIH KODE KAS [F12]", "KELUAR DARI FORM INI"}));
    EXPECT_EQ(db().scalar("select count(*) from penjualan where kode='" + kode + "'").value_or(""), "0");
}

TEST_F(PenjualanDariMenu, TheCashierRingsUpTwoItemsAndSavesTheSaleWithF8) {
    ASSERT_TRUE(db().exec("update barang set toko=20,hpp=7000,jenis='BARANG' where kode='T01'"));
    ASSERT_TRUE(db().exec("update barang set toko=10,hpp=1500,jenis='BARANG' where kode='T02'"));
    const QString kas_awal = db().scalar("select saldo from kas where kode='KP'").value_or("");
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
    FlatButton *tambah = halaman_penjualan_toko("KASIR");
    ASSERT_NE(tambah, nullptr);

    QString kode, kode_baru;
    KasirDriver kasir(&f);
    kasir.bayar = "100000";
    in_form(tambah, [&] {
        kode = f->ekode->text();
        scan("2*T01");
        scan("899000222");
        ASSERT_EQ(f->egrandtotal->text(), "22,500");
        key(Qt::Key_F8);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000));
        kode_baru = f->ekode->text();
        key(Qt::Key_Escape);  // "KELUAR DARI FORM INI" is answered Yes
    });
    ASSERT_FALSE(kode.isEmpty());
    EXPECT_EQ(kasir.tender_dibuka, 1);
    // A cash sale's receipt is printed and previewed instead of a message.
    EXPECT_EQ(kasir.pesan, (QStringList{"Cetak Struk Penjualan ??", "KELUAR DARI FORM INI"}));
    const QByteArray nota = cups.wait_bytes(1);
    EXPECT_TRUE(nota.contains(kode.toUtf8())) << nota.toStdString();
    EXPECT_TRUE(nota.contains("KOPI BUBUK")) << nota.toStdString();
    const QString k = "'" + kode + "'";
    auto one = [&](const QString &sql) { return db().scalar(sql).value_or("<none>"); };
    EXPECT_EQ(one("select concat_ws('|',jumlah,bayar,kembali,lunas,operator,kode_kas) from penjualan where kode=" + k),
              "22500.00|100000.00|77500.00|True|KASIR|KP");
    EXPECT_EQ(one("select group_concat(concat_ws('|',nourut,kode_barang,qty,subtotal,qty_terima) order by nourut "
                  "separator ' / ') from itempenjualan where kode=" + k),
              "1|T01|2.00|20000.00|2.00 / 2|T02|1.00|2500.00|1.00");
    EXPECT_EQ(one("select group_concat(concat_ws('|',kode_barang,penjualan,hpp,labarugi) order by kode_barang "
                  "separator ' / ') from labarugi where kode=" + k),
              "T01|20000.00|14000.00|6000.00 / T02|2500.00|1500.00|1000.00");
    EXPECT_EQ(one("select count(*) from histori where keterangan='[KASIR] PENJUALAN TOKO No Faktur [" + kode + "]'"), "1");
    EXPECT_EQ(one("select saldo-" + kas_awal + " from kas where kode='KP'"), "22500.00");
    EXPECT_EQ(one("select group_concat(toko order by kode) from barang where kode in ('T01','T02')"), "18.00,9.00");
    EXPECT_EQ(one("select faktur from faktur_terakhir"), kode);
    EXPECT_EQ(one("select count(*) from request_faktur_penjualan where kode=" + k), "0");
    // The next code was reserved, then released when the form closed unused.
    EXPECT_NE(kode_baru, kode);
    EXPECT_EQ(one("select count(*) from request_faktur_penjualan where kode='" + kode_baru + "'"), "0");
}

// Cash taken through the tender after F8, or F4 where delivery orders are allowed, is
// stored as "UANG PAS", whether it leaves change or not.
// The database server goes down and comes back while the form is open: the first F8
// after it is back saves the sale, once, and prints it. An F8 while it is down stores
// nothing and says why on the form, the sale kept to be saved once the server is back.
TEST_F(PenjualanDariMenu, TheFirstF8AfterTheDatabaseServerCameBackSavesTheSaleOnce) {
    ASSERT_TRUE(db().exec("update barang set toko=100,hpp=7000,jenis='BARANG' where kode='T01'"));
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
    DatabaseGate gate;
    ASSERT_TRUE(gate.open());
    qputenv("POS_MYSQL_PORT", QByteArray::number(gate.port()));
    FlatButton *tambah = halaman_penjualan_toko("MASTER");
    ASSERT_NE(tambah, nullptr);
    const QString kas_awal = db().scalar("select saldo from kas where kode='KP'").value_or("");
    const QString tak_terjangkau = "Server database tidak dapat dihubungi";
    struct Case {
        const char *name;
        bool f8_saat_mati;  // F8 pressed while the server is down
    };
    QStringList kode, pesan;
    KasirDriver kasir(&f);
    kasir.bayar = "10000";
    in_form(tambah, [&] {
        for (const Case &c : {Case{"down and back", false}, Case{"F8 while down", true}}) {
            SCOPED_TRACE(c.name);
            kode << f->ekode->text();
            scan("T01");
            gate.close();
            if (c.f8_saat_mati) {
                kasir.pesan.clear();
                key(Qt::Key_F8);
                // The request engine tells it too, on the main window behind the form.
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return !kasir.pesan.filter("Penyimpanan Error").isEmpty(); }, 60000));
                EXPECT_FALSE(f->simpan_berhasil);
                EXPECT_EQ(kasir.pesan.filter("Penyimpanan Error"), QStringList{"Penyimpanan Error\n" + tak_terjangkau});
                EXPECT_EQ(sel(1, k_nama), "TEH CELUP 25S");
                EXPECT_EQ(f->ekode->text(), kode.last());
            }
            ASSERT_TRUE(gate.open());
            kasir.pesan.clear();
            const int job = cups.jobs_received();
            key(Qt::Key_F8);
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode.last(); }, 60000))
                << kasir.pesan.join(" / ").toStdString();
            EXPECT_EQ(kasir.pesan, QStringList{"Cetak Struk Penjualan ??"});
            EXPECT_TRUE(QTest::qWaitFor([&] { return cups.jobs_received() == job + 1; }, 60000));
        }
        key(Qt::Key_Escape);
    });
    for (const QString &k : kode)
        EXPECT_EQ(db().scalar("select count(*) from penjualan where kode='" + k + "'").value_or(""), "1") << k.toStdString();
    EXPECT_EQ(db().scalar("select concat(toko,'|',saldo-" + kas_awal + ") from barang,kas where barang.kode='T01' and "
                          "kas.kode='KP'")
                  .value_or(""),
              "98.00|20000.00");
    EXPECT_EQ(cups.jobs_received(), 2);
}

TEST_F(PenjualanDariMenu, EveryCashSaveWithF8OrF4IsStoredAsUangPas) {
    ASSERT_TRUE(db().exec("update barang set toko=100,hpp=7000,jenis='BARANG' where kode='T01'"));
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
    struct Case {
        int key;
        const char *pelanggan, *bayar;
    };
    // A delivery order is made for a customer.
    for (const Case &c : {Case{Qt::Key_F8, "", "10000"}, Case{Qt::Key_F8, "", "50000"}, Case{Qt::Key_F4, "P1", "50000"}}) {
        SCOPED_TRACE(QString("%1 %2").arg(c.key == Qt::Key_F8 ? "F8" : "F4", c.bayar).toStdString());
        Tf_tambah_penjualan::izin_simpan_do = c.key == Qt::Key_F4;
        FlatButton *tambah = halaman_penjualan_toko("KASIR");
        ASSERT_NE(tambah, nullptr);
        QString kode;
        KasirDriver kasir(&f);
        kasir.bayar = c.bayar;
        in_form(tambah, [&] {
            kode = f->ekode->text();
            if (*c.pelanggan) {
                f->eno_member->setFocus();
                QTest::keyClicks(f->eno_member, c.pelanggan);
                QTest::keyClick(f->eno_member, Qt::Key_Return);
                f->Edit1->setFocus();
            }
            scan("T01");
            key(c.key);
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join(" / ").toStdString();
            key(Qt::Key_Escape);
        });
        Tf_tambah_penjualan::izin_simpan_do = false;
        EXPECT_EQ(kasir.tender_dibuka, 1);
        EXPECT_EQ(db().scalar("select concat(bayar,'|',kembali,'|',visa) from penjualan where kode='" + kode + "'")
                      .value_or("<none>"),
                  QString(c.bayar) + ".00|" + QString::number(QString(c.bayar).toInt() - 10000) + ".00|UANG PAS");
        w.reset();
    }
}

TEST_F(PenjualanDariMenu, TheSalesOwnNumberFieldsRefuseWhatIsNoNumberOrPastTheRangeAndF8StoresTheLastGoodValues) {
    ASSERT_TRUE(db().exec("update barang set toko=100,jenis='BARANG' where kode='T01'"));
    FlatButton *tambah = halaman_penjualan_toko("KASIR");
    ASSERT_NE(tambah, nullptr);
    QString kode;
    KasirDriver kasir(&f);
    in_form(tambah, [&] {
        kode = f->ekode->text();
        // A taxed customer, so that PPN may be typed, and a term of days of one's own.
        f->eno_member->setFocus();
        QTest::keyClicks(f->eno_member, "P1");
        QTest::keyClick(f->eno_member, Qt::Key_Return);
        ASSERT_EQ(f->enama->text(), "BUDI");
        click_as_seen(f->ebayar->tombol_turun(), f->ebayar->tombol_turun()->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->list_open(); }, 60000));
        QListWidget *daftar = f->ebayar->daftar_turun();
        const int custom = int(f->ebayar->Items().indexOf("Custom"));
        QTest::mouseClick(daftar->viewport(), Qt::LeftButton, {}, daftar->visualItemRect(daftar->item(custom)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ehari->isVisible(); }, 60000));
        QTest::mouseClick(f->Edit1, Qt::LeftButton);
        scan("2*T01");
        ASSERT_EQ(f->egrandtotal->text(), "20,000");

        // Each field typed into: the key that takes it past the range, then a pasted text
        // that is no number, are refused with their messages; the field keeps its last
        // good text and the totals theirs. Then the value the sale keeps.
        // A discount meets its subtotal before the range of money.
        struct Kasus {
            QLineEdit *isian;
            QString nama, besar, tolakan, baik, grandtotal;
        };
        const Kasus kasus[] = {
            {f->ejumdiskon, "DISC. Rp", "99999", "Diskon melebihi subtotal : ", "1500", "18,500"},
            {f->eptax, "PPN %", "999999999999999", "Angka terlalu besar : ", "11", "18,500"},
            // The percentage governs from here on; a chain takes each level on what the last left.
            {f->epdiskon, "DISC. %", "10+5+999", "Diskon melebihi subtotal : ", "10+5", "17,100"},
            {f->ehari, "HARI", "9999999999", "Angka terlalu besar : ", "30", "17,100"},
        };
        for (const Kasus &k : kasus) {
            SCOPED_TRACE(k.nama.toStdString());
            QLineEdit *e = k.isian;
            ASSERT_TRUE(e->isVisible() && e->isEnabled());
            QTest::mouseClick(e, Qt::LeftButton);
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_A, '\x01', Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Backspace);
            kasir.pesan.clear();
            QTest::keyClicks(e, k.besar);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty(); }, 60000));
            EXPECT_EQ(kasir.pesan, QStringList{k.tolakan + k.besar});
            EXPECT_EQ(e->text(), k.besar.chopped(1));
            kasir.pesan.clear();
            QApplication::clipboard()->setText("12abc");
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_A, '\x01', Qt::ControlModifier);
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_V, '\x16', Qt::ControlModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty(); }, 60000));
            EXPECT_EQ(kasir.pesan, QStringList{"Isian \"" + k.nama + "\" harus berupa angka, bukan \"12abc\""});
            EXPECT_EQ(e->text(), k.besar.chopped(1));
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_A, '\x01', Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, k.baik);
            EXPECT_EQ(f->egrandtotal->text(), k.grandtotal);
        }
        EXPECT_EQ(f->ejumdiskon->text(), "2,900");
        EXPECT_EQ(f->Panel3->text(), "2,900");
        kasir.pesan.clear();
        f->Edit1->setFocus();
        key(Qt::Key_F8);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join(" / ").toStdString();
        key(Qt::Key_Escape);
    });
    EXPECT_EQ(db().scalar("select concat_ws('|',diskon,diskon_rupiah,tax,jt,jumlah,piutang,lunas) from penjualan "
                          "where kode='" + kode + "'")
                  .value_or("<none>"),
              "10+5|2900.00|11|30.00|17100.00|17100.00|False");
}

TEST_F(PenjualanDariMenu, ASaleDiscountPastTheSubtotalIsRefusedAsTypedAndAtF8) {
    ASSERT_TRUE(db().exec("update barang set toko=100,jenis='BARANG' where kode in ('T01','T02')"));
    FlatButton *tambah = halaman_penjualan_toko("KASIR");
    ASSERT_NE(tambah, nullptr);
    QString kode;
    KasirDriver kasir(&f);
    in_form(tambah, [&] {
        kode = f->ekode->text();
        QTest::mouseClick(f->Edit1, Qt::LeftButton);
        scan("2*T01");
        scan("T02");
        ASSERT_EQ(f->egrandtotal->text(), "22,500");

        // The key that takes the discount past the subtotal is refused; the field keeps
        // its last good text and the totals theirs. Then a good value.
        struct Kasus {
            QLineEdit *isian;
            QString nama, lebih, tersisa, grandtotal_tersisa, baik, grandtotal;
        };
        const Kasus kasus[] = {
            {f->epdiskon, "DISC. %", "150", "15", "19,125", "10", "20,250"},
            {f->ejumdiskon, "DISC. Rp", "30000", "3000", "19,500", "21000", "1,500"},
        };
        for (const Kasus &k : kasus) {
            SCOPED_TRACE(k.nama.toStdString());
            QLineEdit *e = k.isian;
            QTest::mouseClick(e, Qt::LeftButton);
            kasir.pesan.clear();
            ketik_ulang(e, k.lebih);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty(); }, 60000));
            EXPECT_EQ(kasir.pesan, QStringList{"Diskon melebihi subtotal : " + k.lebih});
            EXPECT_EQ(e->text(), k.tersisa);
            EXPECT_EQ(f->egrandtotal->text(), k.grandtotal_tersisa);
            ketik_ulang(e, k.baik);
            EXPECT_EQ(f->egrandtotal->text(), k.grandtotal);
        }

        // The coffee line goes: the discount amount typed before is now past the subtotal,
        // and F8 stores nothing.
        QTest::mouseClick(f->Edit1, Qt::LeftButton);
        key(Qt::Key_Up);
        key(Qt::Key_Backspace);
        ASSERT_TRUE(sel(2, k_nama).isEmpty());
        ASSERT_EQ(f->esubtotal->text(), "20,000");
        kasir.pesan.clear();
        key(Qt::Key_F8);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty(); }, 60000));
        EXPECT_EQ(kasir.pesan, QStringList{"Diskon melebihi subtotal : 21,000"});
        EXPECT_FALSE(f->simpan_berhasil);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(sel(1, k_nama), "TEH CELUP 25S");
        EXPECT_EQ(db().scalar("select count(*) from penjualan where kode='" + kode + "'").value_or("<none>"), "0");

        // A discount that fits, and the sale is stored with it.
        QTest::mouseClick(f->ejumdiskon, Qt::LeftButton);
        ketik_ulang(f->ejumdiskon, "2000");
        ASSERT_EQ(f->egrandtotal->text(), "18,000");
        QTest::mouseClick(f->Edit1, Qt::LeftButton);
        kasir.pesan.clear();
        kasir.bayar = "18000";
        key(Qt::Key_F8);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join(" / ").toStdString();
        key(Qt::Key_Escape);
    });
    EXPECT_EQ(db().scalar("select concat_ws('|',diskon_rupiah,jumlah) from penjualan where kode='" + kode + "'")
                  .value_or("<none>"),
              "2000.00|18000.00");
}

TEST_F(PenjualanDariMenu, AfterADownPaymentSaleTheBigDisplayShowsTheShortfall) {
    // The amount received falls short of 10,000; the down payment is taken as offered
    // or typed lower, and the sale saved. What was received stays below the grand
    // total, so the big display says so, whatever the down payment.
    for (const char *dp : {"", "3000"}) {
        SCOPED_TRACE(dp);
        FlatButton *tambah = halaman_penjualan_toko("MASTER");
        ASSERT_NE(tambah, nullptr);
        QString kode, layar_tender;
        // The down-payment question is the cashier's to answer.
        answerer.stop();
        KasirDriver kasir(&f);
        kasir.dp = dp;
        kasir.tender = [&](Tf_pengembalian_uang *t) {
            QTest::keyClicks(t->lbayar, "4000");
            layar_tender = f->Panel3->text();
            QTest::keyClick(t->lbayar, Qt::Key_Return);
        };
        in_form(tambah, [&] {
            kode = f->ekode->text();
            f->eno_member->setFocus();
            QTest::keyClicks(f->eno_member, "P1");
            QTest::keyClick(f->eno_member, Qt::Key_Return);
            ASSERT_EQ(f->enama->text(), "BUDI");
            QTest::mouseClick(f->Edit1, Qt::LeftButton);
            scan("T01");
            key(Qt::Key_F8);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join("|").toStdString();
            EXPECT_EQ(f->Panel3->text(), "Belum Cukup");
            key(Qt::Key_Escape);
        });
        answerer.start();
        EXPECT_EQ(kasir.dp_dibuka, 1);
        EXPECT_EQ(layar_tender, "Belum Cukup");
        EXPECT_EQ(db().scalar("select count(*) from penjualan where kode='" + kode + "'").value_or(""), "1");
        w.reset();
    }
}
