// The sales form worked with the mouse and the keys as a cashier works it: the pick
// panel's OK clicked, cells clicked into and typed over.
#include "dialog_driver.h"
#include "sale_fixture.h"

#include "app/flat_panel.h"
#include "link/print_qstring.h"
#include "pos/u_bayar_leasing_1.h"
#include "pos/u_pengembalian_uang.h"
#include "pos/u_tambah_pinjaman.h"
#include "support/modal_driver.h"

#include <QClipboard>
#include <QHostAddress>
#include <QTableWidget>
#include <QScrollBar>
#include <QTcpServer>

namespace {

class KasirTangan : public SaleFixture {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(db().exec(
            "insert into barang (kode,nama,satuan,isi,harga_toko,harga_partai,toko,kode_barcode,hpp) values "
            "('T01','TEH CELUP 25S','BOX',1,10000,9000,20,'899000111',7000),"
            "('K01','KOPI BUBUK 100G','PCS',1,2500,2400,10,'899000222',1500),"
            "('K02','KOPI SUSU SACHET','PCS',1,1500,1400,10,'899000223',900)"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values "
                              "('P1','BUDI','JL MAWAR','',0)"));
    }

    QTableView *grid_panel() const { return f->findChild<QTableView *>("gridname_view_f_tambah_penjualan"); }
    // The panel's button with the caption, whatever kind of button the screen gave it.
    static QWidget *tombol(QWidget *panel, const QString &caption) {
        for (auto *b : panel->findChildren<FlatButton *>())
            if (b->caption() == caption) return b;
        for (auto *b : panel->findChildren<QPushButton *>())
            if (b->text() == caption) return b;
        return nullptr;
    }
    static void klik_sel(QTableView *grid, int row, int col) {
        const QModelIndex i = grid->model()->index(row, col);
        grid->scrollTo(i);
        const QRect r = grid->visualRect(i);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 3, r.center().y()));
    }
    // Types a code nothing matches, searches the panel for the text and clicks the
    // listed row whose first cell is kode.
    void cari_di_panel(const QString &cari, const QString &kode) {
        scan("XXXX999");
        ASSERT_TRUE(f->panel_pilih_barang);
        auto *edit = f->panel_pilih_barang->findChild<QLineEdit *>("ecari_view_f_tambah_penjualan");
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, cari);
        QTest::keyClick(edit, Qt::Key_Return);
        QTableView *g = grid_panel();
        int row = -1;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, 0).data().toString() == kode) row = r;
        ASSERT_GE(row, 0) << kode.toStdString();
        klik_sel(g, row, 2);
    }
};

}  // namespace

TEST_F(KasirTangan, OkInThePickPanelTakesTheClickedRowAndTheFormTakesMoreItems) {
    buka();
    cari_di_panel("KOPI", "K02");
    QWidget *ok = tombol(f->panel_pilih_barang, "OK");
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(sel(1, k_nama), "KOPI SUSU SACHET");
    EXPECT_EQ(sel(1, k_qty), "1");
    EXPECT_EQ(sel(1, k_subtotal), "1,500");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->panel_pilih_barang && !grid_panel(); }, 60000));
    EXPECT_TRUE(f->Edit1->isVisible());
    EXPECT_FALSE(f->Edit1->isReadOnly());
    EXPECT_EQ(f->baris_sekarang(), 2);
    scan("T01");
    EXPECT_EQ(sel(2, k_nama), "TEH CELUP 25S");
    EXPECT_EQ(f->egrandtotal->text(), "11,500");

    // Cancel and the close box leave the row empty and the input working.
    for (const QString caption : {"Cancel", "x"}) {
        cari_di_panel("KOPI", "K01");
        QWidget *b = caption == "x" ? f->panel_pilih_barang->findChild<QWidget *>("bclose_view")
                                    : tombol(f->panel_pilih_barang, caption);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f->panel_pilih_barang && !grid_panel(); }, 60000))
            << caption.toStdString();
        EXPECT_TRUE(f->jual.baris[3].kode_barang.isEmpty()) << caption.toStdString();
        EXPECT_EQ(f->Edit1->text(), "XXXX999") << caption.toStdString();
        EXPECT_TRUE(f->Edit1->isVisible()) << caption.toStdString();
        EXPECT_FALSE(f->Edit1->isReadOnly()) << caption.toStdString();
        // The typed text stays; a click into it takes it whole, so the next code replaces it.
        QTest::mouseClick(f->Edit1, Qt::LeftButton, {}, QPoint(3, f->Edit1->height() / 2));
    }
    scan("899000222");
    EXPECT_EQ(sel(3, k_nama), "KOPI BUBUK 100G");
}

TEST_F(KasirTangan, EveryWayIntoACellStartsWithItsWholeTextSoTypingReplacesIt) {
    ASSERT_TRUE(db().exec("update barang set nol_price_diskon='True' where kode='K01'"));
    buka();
    scan("T01");
    scan("899000222");
    ASSERT_EQ(sel(2, k_qty), "1");
    // The input floats over the current cell: a click there, or the second click of a
    // double click, lands in the input; Enter in a QTY moves on to the next row's QTY.
    enum Klik { sel_lain, dua_kali, sel_ini, enter_di_atas };
    struct Case {
        Klik klik;
        int row, col;
        const char *typed, *cell;
    };
    const Case cases[] = {
        {sel_lain, 1, k_qty, "24", "24"},
        {sel_ini, 1, k_qty, "7", "7"},
        {dua_kali, 2, k_qty, "3", "3"},
        {dua_kali, 2, k_dsc_persen, "5", "5"},
        {sel_lain, 1, k_qty, "2", "2"},
        {enter_di_atas, 2, k_qty, "4", "4"},
    };
    for (const Case &c : cases) {
        if (c.klik == enter_di_atas) QTest::keyClick(f->Edit1, Qt::Key_Return);
        const QModelIndex i = f->s1->model()->index(c.row, c.col);
        const QRect r = f->s1->visualRect(i);
        const QPoint layar = f->s1->viewport()->mapToGlobal(QPoint(r.left() + 3, r.center().y()));
        if (c.klik == sel_lain || c.klik == dua_kali)
            QTest::mouseClick(f->s1->viewport(), Qt::LeftButton, {}, f->s1->viewport()->mapFromGlobal(layar));
        ASSERT_EQ(f->baris_sekarang(), c.row);
        ASSERT_EQ(f->kolom_sekarang(), c.col);
        ASSERT_TRUE(f->Edit1->rect().contains(f->Edit1->mapFromGlobal(layar)));
        if (c.klik == dua_kali) QTest::mouseDClick(f->Edit1, Qt::LeftButton, {}, f->Edit1->mapFromGlobal(layar));
        if (c.klik == sel_ini) QTest::mouseClick(f->Edit1, Qt::LeftButton, {}, f->Edit1->mapFromGlobal(layar));
        EXPECT_TRUE(f->Edit1->hasFocus()) << c.row << "," << c.col;
        EXPECT_EQ(f->Edit1->selectedText(), f->Edit1->text()) << c.row << "," << c.col;
        ketik(c.typed);
        EXPECT_EQ(sel(c.row, c.col), c.cell) << c.row << "," << c.col;
    }
    EXPECT_EQ(sel(1, k_subtotal), "20,000");
    EXPECT_EQ(sel(2, k_subtotal), "9,500");  // 4 x 2,500 less 5 %

    // The arrow keys select the whole text too.
    tekan(Qt::Key_Right);
    ASSERT_EQ(f->kolom_sekarang(), k_harga);
    EXPECT_EQ(f->Edit1->selectedText(), "2,500");
}

TEST_F(KasirTangan, BackspaceRemovesAWholeLineAndNothingOfItIsCountedOrTypedBackIntoItsRow) {
    // The cashier removes the first of two lines from its QTY and types on: straight
    // away, or after the arrows took the cursor back into the emptied row's QTY.
    struct Case {
        const char *nama;
        std::vector<Qt::Key> panah;
        QString nama_baris;  // what the emptied row's name cell holds afterwards
    };
    const Case cases[] = {
        {"langsung", {}, "1"},
        {"lewat panah", {Qt::Key_Right, Qt::Key_Right}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nama);
        buka();
        scan("T01");
        scan("K01");
        klik_sel(f->s1, 1, k_qty);
        ASSERT_EQ(f->kolom_sekarang(), k_qty);
        QTest::keyClick(f->Edit1, Qt::Key_Backspace);
        EXPECT_TRUE(f->jual.baris[1].kode_barang.isEmpty());
        EXPECT_EQ(f->egrandtotal->text(), "2,500");
        for (Qt::Key k : c.panah) tekan(k);
        ketik("1");
        EXPECT_TRUE(sel(1, k_qty).isEmpty());
        EXPECT_EQ(sel(1, k_nama), c.nama_baris);
        if (!c.nama_baris.isEmpty()) QTest::keyClick(f->Edit1, Qt::Key_Backspace);
        EXPECT_TRUE(sel(1, k_nama).isEmpty());

        // The tender dialog counts the one line left.
        DialogDriver<Tf_pengembalian_uang> tender;
        QString jumlah_qty;
        tender.isi = [&](Tf_pengembalian_uang *t) {
            jumlah_qty = t->lqty->text();
            QTest::keyClick(t->lbayar, Qt::Key_Escape);
        };
        simpan_f8();
        ASSERT_EQ(tender.dibuka, 1);
        EXPECT_EQ(jumlah_qty, "1");
        f->deleteLater();
        QTest::qWait(0);
    }
}

TEST_F(KasirTangan, ThePaymentTermListOpensFromAnywhereOnItsButtonAndByTheKeysOfADropDown) {
    buka();
    ModalDriver kotak;
    kotak.panels = {f->VDialog1};
    QWidget *tombol = f->ebayar->tombol_turun();
    const auto klik = [&](QPoint titik) { return [&, titik] { click_as_seen(tombol, titik); }; };
    const auto kunci = [&](Qt::Key key, Qt::KeyboardModifiers mod) {
        return [&, key, mod] {
            f->ebayar->setFocus();
            QTest::keyClick(f->ebayar, key, mod);
        };
    };
    struct Cara {
        const char *nama;
        std::function<void()> buka, tutup;
    };
    const Cara cara[] = {
        {"klik kiri atas", klik(QPoint(1, 1)), klik(QPoint(1, 1))},
        {"klik tengah", klik(tombol->rect().center()), klik(tombol->rect().center())},
        {"klik kanan bawah", klik(QPoint(tombol->width() - 2, tombol->height() - 2)), klik(QPoint(1, 1))},
        {"Down", kunci(Qt::Key_Down, {}), kunci(Qt::Key_Escape, {})},
        {"Alt+Down", kunci(Qt::Key_Down, Qt::AltModifier), kunci(Qt::Key_Up, Qt::AltModifier)},
        {"F4", kunci(Qt::Key_F4, {}), kunci(Qt::Key_F4, {})},
    };
    for (const Cara &c : cara) {
        SCOPED_TRACE(c.nama);
        ASSERT_FALSE(f->ebayar->list_open());
        c.buka();
        EXPECT_TRUE(f->ebayar->list_open());
        c.tutup();
        EXPECT_FALSE(f->ebayar->list_open());
    }
    // Down and Up walk the list, Enter takes the row; the keys run none of the form's
    // commands (Esc does not ask to leave, F4 saves nothing).
    f->ebayar->setFocus();
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return})
        QTest::keyClick(f->ebayar, k);
    EXPECT_FALSE(f->ebayar->list_open());
    EXPECT_EQ(f->ebayar->text(), "2 Minggu");
    EXPECT_EQ(kotak.messages, QStringList());
    EXPECT_TRUE(f->isVisible());
    // Enter on the closed field goes on to the item input.
    QTest::keyClick(f->ebayar, Qt::Key_Return);
    EXPECT_TRUE(f->Edit1->hasFocus());
}

TEST_F(KasirTangan, AQuantityBeyondTheMoneyRangeIsRefusedAndTheLineKeepsItsLastGoodValue) {
    buka();
    scan("T01");
    tekan(Qt::Key_Up);
    tekan(Qt::Key_Right);
    tekan(Qt::Key_Right);
    ASSERT_EQ(f->kolom_sekarang(), k_qty);
    jawab(true);
    // 10 digits still fit at 10,000 each; the 11th takes the total past the range.
    ketik("99999999999");
    EXPECT_EQ(pesan, QStringList{"Angka terlalu besar : 99999999999"});
    EXPECT_EQ(f->Edit1->text(), "9999999999");
    EXPECT_EQ(sel(1, k_qty), "9999999999");
    EXPECT_EQ(sel(1, k_subtotal), "99,999,999,990,000");
    EXPECT_EQ(f->egrandtotal->text(), "99,999,999,990,000");
    EXPECT_EQ(f->Panel3->text(), "99,999,999,990,000");

    // A quantity joined to a code is refused the same way and leaves no line.
    pesan.clear();
    klik_sel(f->s1, 2, k_qty);  // an empty line's click lands in its NAMA BARANG
    ASSERT_EQ(f->kolom_sekarang(), k_nama);
    jawab(true);
    scan("999999999999*K01");
    EXPECT_EQ(pesan.size(), 1u);
    EXPECT_TRUE(f->jual.baris[2].kode_barang.isEmpty());
    EXPECT_TRUE(sel(2, k_nama).isEmpty());
    EXPECT_EQ(f->egrandtotal->text(), "99,999,999,990,000");
}

TEST_F(KasirTangan, ALineWhosePriceForTheKindOfSaleIsZeroSaysSoWithoutHoldingUpTheNextScan) {
    ASSERT_TRUE(db().exec("update barang set harga_partai=0 where kode='K01'"));
    // An open-price item is priced at the till: its 0 is no news.
    ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,harga_partai,toko,nol_price) values "
                          "('B01','BENSIN ECERAN','LTR',1,0,0,10,'True')"));
    struct Case {
        const char *jenis, *kode;
        bool harga_nol;
        QString notice;
    };
    const Case cases[] = {
        {"PENJUALAN PARTAI", "K01", true, "Harga KOPI BUBUK 100G untuk PENJUALAN PARTAI masih 0"},
        {"PENJUALAN PARTAI", "B01", true, ""},
        {"PENJUALAN PARTAI", "K02", false, ""},
        {"PENJUALAN TOKO", "K01", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.jenis) + " " + c.kode);
        buka(c.jenis);
        ModalDriver kotak;
        kotak.panels = {f->VDialog1};
        scan(c.kode);
        // The notice is a strip under the grid, not a message that waits.
        auto *info = f->findChild<QLabel *>("info_harga_nol");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->isVisible(), !c.notice.isEmpty());
        if (!c.notice.isEmpty()) {
            EXPECT_EQ(info->text(), c.notice);
        }
        // The price stays as the item has it.
        EXPECT_EQ(f->jual.baris[1].harga == Money(), c.harga_nol);
        EXPECT_EQ(f->baris_sekarang(), 2);
        EXPECT_TRUE(f->Edit1->hasFocus());
        // The next scan goes straight in; nothing waits for an answer.
        scan("T01");
        EXPECT_EQ(sel(2, k_nama), "TEH CELUP 25S");
        EXPECT_EQ(kotak.messages, QStringList());
        EXPECT_FALSE(info->isVisible());
        f->deleteLater();
        QTest::qWait(0);
    }
}

TEST_F(KasirTangan, WithTheDatabaseServerOutOfReachTheCashierIsToldAndNoSaleIsClaimed) {
    buka();
    scan("T01");
    ASSERT_EQ(f->egrandtotal->text(), "10,000");
    // The program's connection is pointed at a port where nothing listens, as when the
    // server stops: every reconnect fails.
    const auto server_berhenti = [this] {
        QTcpServer kosong;
        ASSERT_TRUE(kosong.listen(QHostAddress::LocalHost));
        DbParams p = w->ZConnection1.params();
        p.host = "127.0.0.1";
        p.port = kosong.serverPort();
        p.connect_timeout_s = 2;
        kosong.close();
        EXPECT_FALSE(w->ZConnection1.connect(p));
    };
    const QString kTakTerjangkau =
        "Server database tidak dapat dihubungi. Periksa server database dan jaringannya, lalu ulangi kembali.";

    // The server stops while the tender dialog is open; the cash is typed and Enter pressed.
    ModalDriver kotak;
    kotak.panels = {f->VDialog1};
    when_modal_opens([&](QWidget *m) {
        auto *tender = qobject_cast<Tf_pengembalian_uang *>(m);
        ASSERT_NE(tender, nullptr);
        server_berhenti();
        QTest::keyClicks(tender->lbayar, "15000");
        EXPECT_EQ(f->Panel3->text(), "Kembali Rp 5,000");
        QTest::keyClick(tender->lbayar, Qt::Key_Return);
    });
    tekan(Qt::Key_F8);
    // The form says why beside its own message.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return kotak.messages.contains("Penyimpanan Error\rServer database tidak dapat dihubungi"); }, 60000))
        << kotak.messages.join(" / ").toStdString();
    EXPECT_EQ(kotak.boxes, QStringList{kTakTerjangkau});
    EXPECT_FALSE(f->simpan_berhasil);
    EXPECT_EQ(f->Panel3->text(), "10,000");
    EXPECT_EQ(sel(1, k_nama), "TEH CELUP 25S");
    EXPECT_EQ(f->egrandtotal->text(), "10,000");

    // A search says the same in words, not a code word.
    kotak.boxes.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->isEnabled() && f->Edit1->isVisible(); }, 60000));
    scan("KOPI");
    EXPECT_EQ(kotak.boxes, QStringList{kTakTerjangkau});
    EXPECT_TRUE(sel(2, k_nama).isEmpty() || sel(2, k_nama) == "KOPI");
    EXPECT_EQ(one("select count(*) from penjualan"), "0");
}

// Ctrl+A and Ctrl+V as a keyboard sends them, with their control characters as text:
// the whole text replaced by what the clipboard holds.
static void tempel(QWidget *w, const QString &text) {
    QApplication::clipboard()->setText(text);
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_A, '\x01', Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_V, '\x16', Qt::ControlModifier);
}

TEST_F(KasirTangan, AnAmountTypedIntoATillDialogThatIsNoNumberOrPastTheMoneyRangeIsRefused) {
    buka();
    scan("T01");
    ASSERT_EQ(f->egrandtotal->text(), "10,000");
    ModalDriver kotak;

    // In the field the cashier types an amount whose last key takes it past the range
    // of money, then pastes a text that is no number: each is refused with its message
    // and the field keeps the last good text.
    using Periksa = std::function<void(QLineEdit *)>;
    struct Kasus {
        QString nama;   // the field's caption
        QString besar;  // typed
        // Opens the dialog from the till, checks the field and leaves, storing nothing.
        std::function<void(const Periksa &)> di_dialog;
    };
    const auto di_tender = [this](std::function<QLineEdit *(Tf_pengembalian_uang *)> ke_isian) {
        return [this, ke_isian](const Periksa &periksa) {
            DialogDriver<Tf_pengembalian_uang> tender;
            tender.isi = [&](Tf_pengembalian_uang *t) {
                QLineEdit *isian = ke_isian(t);
                periksa(isian);
                QTest::keyClick(isian, Qt::Key_Escape);
            };
            simpan_f8();
            EXPECT_EQ(tender.dibuka, 1);
        };
    };
    const auto di_leasing = [this](bool adm) {
        return [this, adm](const Periksa &periksa) {
            DialogDriver<Tf_bayar_leasing_1> leasing;
            leasing.isi = [&](Tf_bayar_leasing_1 *l) {
                if (adm) {
                    // The fee whose total with the down payment leaves the range.
                    QTest::keyClicks(l->Edit3, "900000000000000");
                    QTest::mouseClick(l->Edit4, Qt::LeftButton);
                }
                periksa(adm ? l->Edit4 : l->Edit3);
                EXPECT_EQ(l->Edit5->text(), adm ? "910,000,000,000,000" : "99,999,999,999,999");
                QTest::mouseClick(l->Button2, Qt::LeftButton);
            };
            QTest::mouseClick(f->bbayar_leasing, Qt::LeftButton);
            EXPECT_EQ(leasing.dibuka, 1);
        };
    };
    const Kasus kasus[] = {
        {"JUMLAH BAYAR", "999999999999999", di_tender([](Tf_pengembalian_uang *t) { return t->lbayar; })},
        {"BAYAR", "999999999999999",
         di_tender([](Tf_pengembalian_uang *t) {
             QTest::keyClick(t->lbayar, Qt::Key_Down);  // the advanced view
             return t->Edit1;
         })},
        {"CASH OUT", "999999999999999",
         di_tender([](Tf_pengembalian_uang *t) {
             QTest::keyClick(t->lbayar, Qt::Key_Down);
             QTest::keyClick(t->Edit1, Qt::Key_Return);
             QTest::keyClick(t->ecc, Qt::Key_Return);
             return t->Edit2;
         })},
        {"DP", "999999999999999",
         [this](const Periksa &periksa) {
             DialogDriver<Tf_pembayaran_dp> dp;
             dp.isi = [&](Tf_pembayaran_dp *d) {
                 QTest::mouseClick(d->Edit2, Qt::LeftButton);
                 periksa(d->Edit2);
                 EXPECT_EQ(d->Edit3->text(), "-99,999,999,989,999");
                 QTest::mouseClick(d->Button2, Qt::LeftButton);
             };
             DialogDriver<Tf_pengembalian_uang> tender;
             tender.isi = [&](Tf_pengembalian_uang *t) {
                 // Short of the total: Yes makes it a down payment.
                 QTest::keyClicks(t->lbayar, "5000");
                 QTest::keyClick(t->lbayar, Qt::Key_Return);
                 QTest::keyClick(t->lbayar, Qt::Key_Escape);
             };
             simpan_f8();
             EXPECT_EQ(dp.dibuka, 1);
         }},
        {"Uang Panjar (Jika ada)", "999999999999999", di_leasing(false)},
        {"Adm Leasing (Jika ada)", "100000000000000", di_leasing(true)},
        {"Bunga (%)", "999999999999999",
         [this, &kotak](const Periksa &periksa) {
             pelanggan("P1");
             pilih_bayar(int(f->ebayar->Items().indexOf("ANGSURAN")));
             DialogDriver<Tf_tambah_pinjaman> jadwal;
             jadwal.isi = [&](Tf_tambah_pinjaman *p) {
                 periksa(p->DBEdit13);
                 // A rate that is a number but no percent makes no schedule.
                 kotak.boxes.clear();
                 QTest::keyClick(p->DBEdit13, Qt::Key_Return);
                 QTest::keyClicks(p->DBEdit14, "3");
                 QTest::mouseClick(p->bok, Qt::LeftButton);
                 EXPECT_EQ(kotak.boxes,
                           QStringList{"Isian \"Bunga (%)\" harus antara 0 dan 100, bukan \"99999999999999\""});
                 EXPECT_EQ(p->DBGrid1->rowCount(), 0);
                 EXPECT_FALSE(p->Button1->isEnabled());
                 QTest::mouseClick(p->Button2, Qt::LeftButton);
             };
             simpan_f8();
             EXPECT_EQ(jadwal.dibuka, 1);
         }},
    };
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.nama.toStdString());
        const QString baik = k.besar.chopped(1);
        k.di_dialog([&](QLineEdit *e) {
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_A, '\x01', Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Backspace);
            kotak.boxes.clear();
            QTest::keyClicks(e, k.besar);
            // The box waits a moment for a scanner's next key before it opens.
            QTest::qWaitFor([&] { return !kotak.boxes.isEmpty(); }, 2000);
            EXPECT_EQ(kotak.boxes, QStringList{"Angka terlalu besar : " + k.besar});
            EXPECT_EQ(e->text(), baik);
            if (e->objectName() == "lbayar") {
                EXPECT_EQ(f->Panel3->text(), "Kembali Rp 99,999,999,989,999");
            }
            kotak.boxes.clear();
            tempel(e, "12abc");
            QTest::qWaitFor([&] { return !kotak.boxes.isEmpty(); }, 2000);
            EXPECT_EQ(kotak.boxes, QStringList{"Isian \"" + k.nama + "\" harus berupa angka, bukan \"12abc\""});
            EXPECT_EQ(e->text(), baik);
        });
    }
    EXPECT_EQ(one("select count(*) from penjualan"), "0");
    EXPECT_EQ(one("select count(*) from bayarleasing"), "0");
    EXPECT_EQ(one("select count(*) from tabel_angsuran"), "0");
    EXPECT_EQ(sel(1, k_nama), "TEH CELUP 25S");
    EXPECT_EQ(f->egrandtotal->text(), "10,000");
}

