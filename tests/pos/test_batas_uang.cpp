// Amounts a sale stores, refused at the till before anything is sent when their column
// cannot hold them: the down payment and the leasing deposit typed as a cashier types
// them (a click into the field, then digits), a down payment above what the sale asks,
// and a sale whose worked-out total is past what the database holds. Every refusal is
// read back from the database: nothing of the sale is stored.
#include "dialog_driver.h"
#include "sale_fixture.h"

#include "app/catatan_isian.h"
#include "data/run_request.h"
#include "data/schema_upgrade.h"
#include "pos/u_bayar_leasing_1.h"
#include "pos/u_pengembalian_uang.h"
#include "support/date_typing.h"
#include "support/header_penjualan.h"
#include "support/modal_driver.h"

#include <QCheckBox>
#include <QLabel>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using TenderDriver = DialogDriver<Tf_pengembalian_uang>;
using DpDriver = DialogDriver<Tf_pembayaran_dp>;
using LeasingDriver = DialogDriver<Tf_bayar_leasing_1>;

const QString kUang = "harus antara -9,999,999,999,999.99 dan 9,999,999,999,999.99";

// A click into the field, what it holds selected from its end with Shift+Home, then
// the digits over it.
void ketik_ulang(QLineEdit *e, const QString &text) {
    click_to_focus(e, e->rect().center());
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClick(e, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(e, text);
}

class BatasUang : public SaleFixture {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,hpp,jenis) "
                              "values ('T01','TEH MANIS','PCS',1,5000,100,0,'0',3000,'BARANG'),"
                              "('E01','EKSKAVATOR','UNIT',1,50000000,300000,0,'0',40000000,'BARANG'),"
                              "('E02','KAPAL TUNDA','UNIT',1,50000000,300000,0,'0',40000000,'BARANG')"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,saldo_piutang) values "
                              "('P01','BU SITI','JL MAWAR 1',0),('L01','ADIRA FINANCE','JL RAYA 9',0)"));
        ASSERT_TRUE(db().exec("update pelanggan set rayon='l_e_a' where kode='L01'"));
    }
    void SetUp() override {
        SaleFixture::SetUp();
        ASSERT_TRUE(db().exec("update kas set saldo=0"));
        SaleFixture::buka();
        f->cprint_after_save->setChecked(false);
        kode = f->ekode->text();
        pelanggan("P01");
        driver.panels << f->VDialog1;
        awal = tersimpan();
    }
    // What the database holds of this sale and of the money it would have moved.
    QString tersimpan() {
        return one("select concat_ws('|',(select count(*) from penjualan where kode='" + kode +
                   "'),(select count(*) from itempenjualan where kode='" + kode +
                   "'),(select count(*) from itempiutang where kode_piutang='" + kode +
                   "'),(select count(*) from piutang),(select count(*) from bayarleasing),"
                   "(select sum(saldo) from kas),(select saldo_piutang from pelanggan where kode='P01'),"
                   "(select toko from barang where kode='T01'))");
    }
    QString kode, awal;
    ModalDriver driver;  // boxes get Yes or OK with the mouse; the form's panel its first button
};

TEST_F(BatasUang, ADownPaymentPastItsColumnOrAboveTheSaleIsRefusedAndAFitOneIsStored) {
    struct Case {
        const char *dp;
        QString refusal;
    };
    const Case cases[] = {
        {"100008997000000", "Isian \"DP\" " + kUang + ", bukan \"100008997000000\""},
        {"5001", "Isian \"DP\" harus antara 0 dan 5,000, bukan \"5001\""},
    };
    scan("T01");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dp);
        driver.boxes.clear();
        QString sisa, tetap;
        bool dp_terbuka = false;
        DpDriver dp;
        dp.isi = [&](Tf_pembayaran_dp *d) {
            ketik_ulang(d->Edit2, c.dp);
            sisa = d->Edit3->text();
            QTest::mouseClick(d->Button1, Qt::LeftButton);  // OK
            dp_terbuka = d->isVisible();
            tetap = d->Edit2->text();
            QTest::mouseClick(d->Button2, Qt::LeftButton);  // BATAL
        };
        TenderDriver tender;
        tender.isi = [](Tf_pengembalian_uang *t) {
            QTest::keyClicks(t->lbayar, "1000");
            QTest::keyClick(t->lbayar, Qt::Key_Return);  // short: DP, answered Yes
            if (t && t->isVisible()) QTest::keyClick(t->lbayar, Qt::Key_Escape);
        };
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return tender.dibuka == 1 && !QApplication::activeModalWidget(); }, 60000));
        EXPECT_EQ(dp.dibuka, 1);
        EXPECT_TRUE(driver.boxes.contains(c.refusal)) << driver.boxes.join(" / ").toStdString();
        // Refused on OK: the dialog stays, showing what was typed.
        EXPECT_TRUE(dp_terbuka);
        EXPECT_EQ(tetap, c.dp);
        EXPECT_EQ(tersimpan(), awal);
        EXPECT_FALSE(f->simpan_berhasil);
    }

    // The whole of what the sale asks is a down payment it may take: nothing left owing.
    DpDriver dp;
    dp.isi = [](Tf_pembayaran_dp *d) {
        ketik_ulang(d->Edit2, "5000");
        EXPECT_EQ(d->Edit3->text(), "");  // nothing left, shown as the form shows 0
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    };
    TenderDriver tender;
    tender.isi = [](Tf_pengembalian_uang *t) {
        QTest::keyClicks(t->lbayar, "1000");
        QTest::keyClick(t->lbayar, Qt::Key_Return);
    };
    simpan_f8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && !request_pending(); }, 60000))
        << driver.boxes.join(" / ").toStdString();
    EXPECT_EQ(one("select concat_ws('|',jumlah,piutang) from penjualan where kode='" + kode + "'"), "5000.00|0.00");
    EXPECT_EQ(one("select jumlah from itempiutang where kode='DP" + kode + "'"), "5000.00");
}

TEST_F(BatasUang, ALeasingDepositPastWhatItsColumnsHoldIsRefusedNamingTheField) {
    struct Case {
        const char *panjar, *adm;
        QString refusal;
    };
    const Case cases[] = {
        {"100008997000000", "", "Isian \"Uang Panjar (Jika ada)\" " + kUang + ", bukan \"100008997000000\""},
        {"1000", "100008997000000", "Isian \"Adm Leasing (Jika ada)\" " + kUang + ", bukan \"100008997000000\""},
        // Each fits; their total is one receivable payment and does not.
        {"5000", "9999999999999",
         "\"Total\" 10,000,000,004,999 tidak bisa disimpan, harus antara -9,999,999,999,999.99 dan "
         "9,999,999,999,999.99"},
        // The deposit pays part of the 5,000 sale, never more; the fee is the leasing's own.
        {"5001", "", "Isian \"Uang Panjar (Jika ada)\" harus antara 0 dan 5,000, bukan \"5001\""},
    };
    scan("T01");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.panjar);
        driver.boxes.clear();
        bool terbuka = false;
        LeasingDriver leasing;
        leasing.isi = [&](Tf_bayar_leasing_1 *d) {
            ketik_ulang(d->Edit3, c.panjar);
            ketik_ulang(d->Edit4, c.adm);
            QTest::mouseClick(d->Button1, Qt::LeftButton);  // OK
            terbuka = d->isVisible();
            QTest::mouseClick(d->Button2, Qt::LeftButton);  // Cancel
        };
        QTest::mouseClick(f->bbayar_leasing, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return leasing.dibuka == 1 && !QApplication::activeModalWidget(); }, 60000));
        EXPECT_TRUE(terbuka);
        EXPECT_EQ(driver.boxes, QStringList{c.refusal});
        EXPECT_EQ(tersimpan(), awal);
    }
}

// The deposit at its fifteen digits: a scanner's code struck into it (fast, or as a
// loaded desktop delivers a 40 ms scanner) is refused with a note and no box, which
// would take the code's next keys; a person's one more digit is refused with the box.
TEST_F(BatasUang, AKeyPastTheDepositsDigitsIsABoxForAPersonAndANoteForAScan) {
    struct Case {
        const char *nama;
        QString keys;
        QList<unsigned long> gaps;
        int busy_after;
        bool kotak;
    };
    const QString kode = "8991001000028\r";
    const Case cases[] = {
        {"a scanner at 5 ms", kode, {5}, -1, false},
        {"a loaded 40 ms scanner", kode, {44, 62, 47, 51, 44, 58, 46, 49, 53, 45, 50, 48}, -1, false},
        {"a loaded 40 ms scanner held up 50 ms", kode, {48}, 5, false},
        {"a person's one more digit", "5", {0}, -1, true},
    };
    scan("T01");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nama);
        driver.boxes.clear();
        QString panjar, catatan;
        LeasingDriver leasing;
        leasing.isi = [&](Tf_bayar_leasing_1 *d) {
            ketik_ulang(d->Edit3, "100000000000000");
            QTest::keyClick(d->Edit3, Qt::Key_End);
            strike_in_real_time(c.keys, c.gaps, 300, c.busy_after);
            QTest::qWait(300);  // longer than a box waits for the next key of a run
            panjar = d->Edit3->text();
            auto *n = d->findChild<QLabel *>(kNamaCatatanIsian, Qt::FindDirectChildrenOnly);
            catatan = n && n->isVisible() ? n->text() : QString();
            QTest::mouseClick(d->Button2, Qt::LeftButton);  // Cancel
        };
        QTest::mouseClick(f->bbayar_leasing, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return leasing.dibuka == 1 && !QApplication::activeModalWidget(); }, 60000));
        EXPECT_EQ(panjar, "100000000000000");
        EXPECT_EQ(driver.boxes, c.kotak ? QStringList{"Angka terlalu besar : 1000000000000005"} : QStringList{});
        if (!c.kotak) EXPECT_FALSE(catatan.isEmpty());
        EXPECT_FALSE(catatan.contains("8991001000028")) << catatan.toStdString();
        EXPECT_EQ(tersimpan(), awal);
    }
}

// Amounts the save works out itself: each field fits, what they come to does not.
TEST_F(BatasUang, ASaleWhoseWorkedOutAmountsPassTheirColumnsIsRefusedAndStaysOnTheForm) {
    struct Case {
        QList<std::pair<QString, QString>> baris;  // item scanned, quantity typed over it
        QString refusal;
    };
    const QString batas = " tidak bisa disimpan, harus antara -9,999,999,999,999.99 dan 9,999,999,999,999.99";
    const Case cases[] = {
        // 200,001 units at 50,000,000 on one line.
        {{{"E01", "200001"}}, "Penyimpanan Error\r\"SUBTOTAL baris 1\" 10,000,050,000,000" + batas},
        // Two lines of 6,000,000,000,000: each fits, the sale's total does not.
        {{{"E01", "120000"}, {"E02", "120000"}}, "Penyimpanan Error\r\"Total\" 12,000,000,000,000" + batas},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        driver.messages.clear();
        for (const auto &b : c.baris) scan(b.first);
        for (int r = 0; r < c.baris.size(); ++r) qty(r + 1, c.baris[r].second);
        pilih_bayar(1);  // a week's credit: no tender
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.messages.isEmpty(); }, 60000));
        EXPECT_EQ(driver.messages, QStringList{c.refusal});
        EXPECT_FALSE(f->simpan_berhasil);
        EXPECT_EQ(tersimpan(), awal);
        // The sale is still on the form, to be put right.
        EXPECT_EQ(f->ekode->text(), kode);
        EXPECT_FALSE(sel(1, 0).isEmpty());
        // The next case on a form of its own.
        f->deleteLater();
        QTest::qWait(0);
        buka();
        f->cprint_after_save->setChecked(false);
        kode = f->ekode->text();
        pelanggan("P01");
        driver.panels << f->VDialog1;
        awal = tersimpan();
    }
}

// The batch names an amount only it works out: the balance a credit sale moves, where
// a member's holds less than a customer's.
TEST(BatasUangBatch, AMembersCreditSalePastWhatItsBalanceHoldsIsRefused) {
    struct Case {
        const char *nama;
        bool member;
        QString tolakan;
    };
    const QString sepuluh = " tidak bisa disimpan, harus antara -99,999,999.99 dan 99,999,999.99";
    const Case cases[] = {
        {"a customer's credit sale of 100,000,000", false, ""},
        {"a member's", true, "\"Piutang\" 100,000,000" + sepuluh},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nama);
        HeaderPenjualan h = header_tunai("R43-0001");
        h.bayar = "1 Minggu";
        h.pelanggan = "P01";
        h.pembeli_member = c.member;
        Penjualan p = penjualan_satu_baris("E01", "EKSKAVATOR", "100000000", "9000000");
        const HasilBatch b = batch_penjualan(h, p, hitung_total(p), {});
        EXPECT_EQ(b.tolakan, c.tolakan);
        EXPECT_EQ(b.piutang, Money::from_int(100000000));
    }
}

}  // namespace
