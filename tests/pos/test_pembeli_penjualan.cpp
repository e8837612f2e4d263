// The sales form's buyer entry (customer, branch, member), payment term, quantity
// rules, bonus offers, stock location and size/colour lines, driven by keys against
// the real database.
#include "sale_fixture.h"

#include "pos/u_viewpelanggan.h"

#include "app/vcombo.h"
#include "base/bgr_color.h"
#include "base/text_functions.h"

#include <QDateEdit>
#include <QInputDialog>

namespace {

class PembeliPenjualan : public SaleFixture {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(db().exec(
            "insert into barang (kode,nama,satuan,isi,harga_toko,harga_partai,harga_cabang,harga_lain,toko,gudang,"
            "diskon_toko,nol_price,nol_price_diskon,hpp,stok_by_ukuran_warna,tipe_disc_member,jum_diskon_member,"
            "jenis) values "
            "('T01','TEH CELUP 25S','BOX',1,10000,9000,8500,9500,20,5,'10','False','False',7000,'False','',0,'UMUM'),"
            "('T02','KOPI BUBUK','PCS',1,2500,2400,2300,2350,0,0,'5','False','False',1500,'False','',0,'UMUM'),"
            "('T03','GULA','KG',1,15000,14000,13000,14500,7,9,'0','False','False',12000,'False','DISKON PERSEN',5,"
            "'UMUM'),"
            "('KAOS','KAOS POLOS','PCS',1,40000,40000,40000,40000,10,0,'0','False','False',20000,'True','',0,'UMUM')"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,telp,saldo_piutang,kota,sales,diskn_penjualan) "
                              "values ('C1','BUDI','JL MAWAR','0811',150000,'K1','S1',0),"
                              "('C2','SARI','JL MELATI','0812',0,'','',2.5),('C3','CAHYO','JL C','0813',0,'','',0)"));
        ASSERT_TRUE(db().exec("insert into cabang (kode,nama,alamat,nonpwp) values ('CB1','CABANG SATU','JL A','01.2')"));
        ASSERT_TRUE(db().exec("insert into kota values ('K1','SOLO')"));
        ASSERT_TRUE(db().exec("insert into sales (kode,nama) values ('S1','SITI'),('S2','RUDI')"));
        ASSERT_TRUE(db().exec("insert into member (id_kartu,nama,alamat,saldo_piutang) values ('" +
                              password_digest("777") + "','MEMBER TUJUH','JL M',0)"));
        ASSERT_TRUE(db().exec("insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko,gudang,harga) values "
                              "('KAOS','S','biru',3,0,52500.5),('KAOS','M','merah',4,0,57000)"));
        ASSERT_TRUE(db().exec(
            "insert into barang_diskon (no,kode,satuan,isi,global,ada_periode,pilihan,operator,jum1,jum2,nilai,"
            "kode_barang,nama_barang,qty,harga,diskon) values "
            "(1,'T01','BOX',1,'False','False','Harga','Antara',5,9,8000,'','',0,0,0),"
            "(2,'T01','BOX',1,'False','False','Barang Vs Harga','>=',10,0,0,'T02','KOPI BUBUK',2,1000,0)"));
    }

    void ketik_di(QLineEdit *e, const QString &text) {
        e->setFocus();
        QTest::keyClicks(e, text);
    }
    // Types a quantity over the row's QTY cell.
    void qty(int row, const QString &text) {
        f->pilih_sel(row, k_qty);
        f->Edit1->setFocus();
        f->Edit1->selectAll();
        QTest::keyClicks(f->Edit1, text);
    }
    // Answers the next picker once it is shown: a search in the customer picker when
    // cari is given, then Down pressed downs times and Enter; rows gets the row count
    // it opened with.
    void jawab_pilih(const QString &cari, int downs = 0, int *rows = nullptr) {
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, cari, downs, rows] {
            auto *p = qobject_cast<TViewPicker *>(QApplication::activeModalWidget());
            if (!p || !p->isVisible()) return;
            t->stop();
            t->deleteLater();
            if (rows) *rows = p->MemDataset1->row_count();
            if (auto *c = qobject_cast<Tf_viewpelanggan *>(p); c && !cari.isEmpty()) {
                c->ecari->setFocus();
                QTest::keyClicks(c->ecari, cari);
                QTest::keyClick(c->ecari, Qt::Key_Return);
            }
            for (int i = 0; i < downs; ++i) QTest::keyClick(p->DBGrid1, Qt::Key_Down);
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        });
        t->start();
    }
    // Answers the next input box with text once it is shown.
    void jawab_input(const QString &text) {
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, text] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!box) return;
            t->stop();
            t->deleteLater();
            box->setTextValue(text);
            box->accept();
        });
        t->start();
    }
};

}  // namespace

TEST_F(PembeliPenjualan, CustomerTypedExactlyThenDroppedWithBackspace) {
    buka();
    scan("T01");
    ketik_di(f->eno_member, "C1");
    QTest::keyClick(f->eno_member, Qt::Key_Return);
    EXPECT_EQ(f->enama->text(), "BUDI");
    EXPECT_EQ(f->ealamat->text(), "JL MAWAR");
    EXPECT_EQ(f->ketsales->text(), "Nama Sales : SITI");
    EXPECT_EQ(f->kode_sales, "S1");
    EXPECT_EQ(f->kota_pelanggan, "SOLO");
    EXPECT_EQ(f->telp_pelanggan, "0811");
    EXPECT_EQ(f->etotpiutang->text(), "150,000");
    EXPECT_TRUE(f->etotpiutang->isVisible());
    EXPECT_FALSE(f->pembeli_member);
    // The field with the focus is marked; the cash account is next.
    EXPECT_TRUE(f->ekode_kas->hasFocus() || !f->ekode_kas->isEnabled());
    EXPECT_EQ(f->eno_member->palette().color(QPalette::Base), bgr_color(0xFFE9D2));

    // A customer without a discount of its own keeps the item's discount on new lines.
    scan("T02");
    EXPECT_EQ(sel(2, k_dsc_persen), "5");

    // Backspace drops the whole customer, whatever the text.
    f->eno_member->setFocus();
    f->eno_member->end(false);
    QTest::keyClick(f->eno_member, Qt::Key_Backspace);
    EXPECT_EQ(f->eno_member->text(), "");
    EXPECT_EQ(f->enama->text(), "");
    EXPECT_EQ(f->ketsales->text(), "");
    EXPECT_EQ(f->kode_sales, "");
    EXPECT_EQ(f->diskon_pelanggan, "0");

    // A customer with a discount: new lines start with it.
    ketik_di(f->eno_member, "C2");
    QTest::keyClick(f->eno_member, Qt::Key_Return);
    EXPECT_EQ(f->enama->text(), "SARI");
    EXPECT_FALSE(f->etotpiutang->isVisible());  // SARI owes nothing
    f->pilih_sel(3, 0);
    f->Edit1->setFocus();
    scan("T03");
    EXPECT_EQ(sel(3, k_dsc_persen), "2.50");
}

TEST_F(PembeliPenjualan, UnknownCodeAndF11OpenThePickerListingEveryCustomer) {
    buka();
    // Typed text is a value: a quote does not reach the statement as syntax.
    jawab_picker(Qt::Key_Escape);
    ketik_di(f->eno_member, "C1\" or \"1\"=\"1");
    QTest::keyClick(f->eno_member, Qt::Key_Return);
    EXPECT_EQ(QString::number(picker_rows), one("select count(*) from pelanggan"));
    EXPECT_EQ(f->enama->text(), "");

    // F11 starts from an empty code: the picker; a search, then Enter takes the customer.
    jawab_pilih("SARI");
    tekan(Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->eno_member->text().isEmpty(); }, 60000));
    EXPECT_EQ(f->eno_member->text(), "C2");
    EXPECT_EQ(f->enama->text(), "SARI");
    EXPECT_EQ(Money::parse_or_zero(f->diskon_pelanggan).to_sql(), "2.5");
}

TEST_F(PembeliPenjualan, BranchSaleTakesTheBranchAndItsPrices) {
    buka("PENJUALAN CABANG");
    f->kode_sales = "S2";
    ketik_di(f->eno_member, "CB1");
    QTest::keyClick(f->eno_member, Qt::Key_Return);
    EXPECT_EQ(f->enama->text(), "CABANG SATU");
    EXPECT_EQ(f->kdgrouphrg_pelanggan, "CABANG SATU");
    EXPECT_EQ(f->telp_pelanggan, "CB1");
    EXPECT_EQ(f->nonpwp_pelanggan, "01.2");
    EXPECT_EQ(f->kode_sales, "S2");  // a branch keeps the salesperson
    f->pilih_sel(1, 0);
    f->Edit1->setFocus();
    scan("T01");
    EXPECT_EQ(sel(1, k_harga), "8,500");

    // A code that matches no branch opens the picker listing the branches.
    f->eno_member->setFocus();
    QTest::keyClick(f->eno_member, Qt::Key_Backspace);
    int cabang = -1;
    jawab_pilih("SATU", 0, &cabang);
    ketik_di(f->eno_member, "XX");
    QTest::keyClick(f->eno_member, Qt::Key_Return);
    EXPECT_EQ(QString::number(cabang), one("select count(*) from cabang"));
    EXPECT_EQ(f->eno_member->text(), "CB1");
    EXPECT_EQ(f->kdgrouphrg_pelanggan, "CABANG SATU");
}

TEST_F(PembeliPenjualan, PaymentTermFieldsAndHeaderKeys) {
    buka();
    struct Case {
        const char *term;
        bool hari, booking;
    };
    for (const Case &c : {Case{"Custom", true, false}, Case{"Cash", false, false}, Case{"2 Minggu", false, false},
                          Case{"TIMER ORDER", false, true}}) {
        f->ebayar->setText(c.term);
        EXPECT_EQ(f->ehari->isVisible(), c.hari) << c.term;
        EXPECT_EQ(f->lhari->isVisible(), c.hari) << c.term;
        EXPECT_EQ(f->DateEdit1->isVisible(), c.booking) << c.term;
    }
    f->ebayar->setText("Custom");
    f->ehari->setFocus();
    QTest::keyClick(f->ehari, Qt::Key_Return);
    EXPECT_TRUE(f->Edit1->hasFocus());
    EXPECT_EQ(f->ehari->palette().color(QPalette::Base), bgr_color(0xFFE9D2));
    f->ebayar->setText("Cash");
    f->ebayar->setFocus();
    QTest::keyClick(f->ebayar, Qt::Key_Return);
    EXPECT_TRUE(f->Edit1->hasFocus());
    // The date field's arrows move through the header.
    f->tglpo->setEnabled(true);
    f->tglpo->setFocus();
    QTest::keyClick(f->tglpo, Qt::Key_Down);
    EXPECT_TRUE(f->eno_member->hasFocus());
    f->tglpo->setFocus();
    QTest::keyClick(f->tglpo, Qt::Key_Up);
    EXPECT_TRUE(f->ekode->hasFocus() || !f->ekode->isEnabled());
}

TEST_F(PembeliPenjualan, QuantityRulesAndBonusOffers) {
    buka();
    scan("T01");
    // A quantity inside a price rule's range takes its price; outside, the list price.
    qty(1, "7");
    EXPECT_EQ(sel(1, k_harga), "8,000");
    EXPECT_EQ(sel(1, k_subtotal), "50,400");  // less the item's 10 %
    qty(1, "4");
    EXPECT_EQ(sel(1, k_harga), "10,000");
    EXPECT_FALSE(f->barang_gratis->isVisible());

    // Ten or more earn a bonus offer, shown on the red panel.
    qty(1, "10");
    ASSERT_TRUE(f->barang_gratis->isVisible());
    EXPECT_EQ(f->barang_gratis->toPlainText(),
              "PERHATIAN !!!  : Anda mendapatkan barang berikut, seharga : .....tekan [F7] untuk ambil\n"
              "(2.00)KOPI BUBUK seharga : 1,000");
    EXPECT_EQ(f->barang_gratis->height(), 47);
    qty(1, "11");
    EXPECT_EQ(one("select count(*) from temp_barang_diskon where kode='" + f->ekode->text() + "'"), "1");

    // F7 takes the offer into a new line.
    jawab_picker(Qt::Key_Return);
    tekan(Qt::Key_F7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->jual.baris[2].barang_tambahan; }, 60000));
    EXPECT_EQ(sel(2, k_nama), "KOPI BUBUK");
    EXPECT_EQ(sel(2, k_qty), "1");
    EXPECT_EQ(sel(2, k_harga), "1,000");
    EXPECT_EQ(f->jual.baris[2].kode_barang_sbr, "T01");
    EXPECT_TRUE(f->barang_tambahan_diambil);

    // The taken quantity is checked against the offer before a save.
    qty(2, "3");
    jawab(true);
    EXPECT_TRUE(f->barangtambahangavalid());
    qty(2, "2");
    EXPECT_FALSE(f->barangtambahangavalid());
    // The source line changes: its offer is gone and the bonus line no longer holds.
    qty(1, "3");
    EXPECT_FALSE(f->barang_gratis->isVisible());
    jawab(true);
    EXPECT_TRUE(f->barangtambahangavalid());
    ASSERT_GE(pesan.size(), 2);
    EXPECT_EQ(pesan[0], "Qty Barang tambahan KOPI BUBUK melebihi aturan\nSilahkan dikurangi QTY");
    EXPECT_EQ(pesan.last(), "Barang tambahan KOPI BUBUK tidak berlaku lagi\nSilahkan dihapus kembali");
}

TEST_F(PembeliPenjualan, StockLocationAndSizeColourLines) {
    buka();
    scan("T03");
    f->pilih_sel(1, k_qty);
    f->Edit1->setFocus();
    // F5 in QTY: Down, Enter picks the warehouse; the line reads its stock there.
    jawab_pilih({}, 1);
    tekan(Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->jual.baris[1].lokasistok == "gudang"; }, 60000));
    EXPECT_EQ(f->jual.baris[1].stok_lokasi.to_sql(), "9");
    // Esc keeps the location.
    jawab_picker(Qt::Key_Escape);
    tekan(Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker_rows == 2; }, 60000));
    EXPECT_EQ(f->jual.baris[1].lokasistok, "gudang");

    // An item kept by size and colour: the chosen row names the line and prices it.
    f->pilih_sel(2, 0);
    f->Edit1->setFocus();
    jawab_picker(Qt::Key_Return);
    scan("KAOS");
    EXPECT_EQ(sel(2, k_nama), "KAOS POLOS-S-biru");
    EXPECT_EQ(sel(2, k_harga), "52,500.5");
    EXPECT_EQ(f->jual.baris[2].ukuran, "S");
    EXPECT_EQ(f->jual.baris[2].stok_by_ukuran_warna, "True");
}

TEST_F(PembeliPenjualan, MemberCardMakesAMemberSale) {
    buka();
    scan("T03");
    // A card that is not registered.
    jawab_input("123");
    jawab(true);
    tekan(Qt::Key_F3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pesan.isEmpty(); }, 60000));
    EXPECT_EQ(pesan[0], "KARTU MEMBER TIDAK TERDAFTAR");
    EXPECT_FALSE(f->pembeli_member);

    jawab_input("777");
    f->Edit1->setFocus();
    tekan(Qt::Key_F3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->pembeli_member; }, 60000));
    EXPECT_EQ(f->eno_member->text(), password_digest("777"));
    EXPECT_EQ(f->eno_member->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->enama->text(), "MEMBER TUJUH");
    // The item's member discount applies to its line.
    EXPECT_EQ(sel(1, k_dsc_persen), "5.00");
    EXPECT_EQ(sel(1, k_subtotal), "14,250");
    // F11 starts an unmasked customer entry; its picker left with Esc leaves the member
    // buying, his card masked again and his line as it was.
    jawab_picker(Qt::Key_Escape);
    tekan(Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker_rows >= 0; }, 60000));
    EXPECT_TRUE(f->pembeli_member);
    EXPECT_EQ(f->eno_member->text(), password_digest("777"));
    EXPECT_EQ(f->eno_member->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->enama->text(), "MEMBER TUJUH");
    EXPECT_EQ(sel(1, k_subtotal), "14,250");
}

// The sample member of a fresh database is sold to on a first day: F3, the card typed
// into the box by keys and Enter finds it, as a card the member editor stored.
TEST_F(PembeliPenjualan, TheSampleMembersCardIsFoundOnAFreshDatabase) {
    buka();
    scan("T03");
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QLineEdit *kartu = box ? box->findChild<QLineEdit *>() : nullptr;
        if (!kartu || !kartu->hasFocus()) return;
        t->stop();
        t->deleteLater();
        QTest::keyClicks(kartu, "M0001");
        QTest::keyClick(kartu, Qt::Key_Return);
    });
    t->start();
    f->Edit1->setFocus();
    tekan(Qt::Key_F3);
    // Found, or refused on the form's message panel.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->pembeli_member || f->VDialog1->shown(); }, 60000));
    ASSERT_TRUE(f->pembeli_member)
        << f->VDialog1->current_panel()->findChild<QPlainTextEdit *>("isi_pesan")->toPlainText().toStdString();
    EXPECT_EQ(f->eno_member->text(), password_digest("M0001"));
    EXPECT_EQ(f->enama->text(), "ANGGOTA CONTOH");
    EXPECT_EQ(f->ealamat->text(), "JL. CONTOH NO. 1");
}
