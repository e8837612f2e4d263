// A sale the till saves whole or not at all when what it would store passes a column:
// a member's credit sale whose balance would pass what the balance holds, and a line
// whose share of the sale's tax passes its column. The cashier rings the sale up and
// presses F8; the refusal names the field, nothing of the sale is stored (the sale,
// its lines, the stock, the cash, the balance), and the sale stays on the form.
#include "dialog_driver.h"
#include "sale_fixture.h"

#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/run_request.h"
#include "data/schema_upgrade.h"
#include "pos/penjualan_model.h"
#include "support/modal_driver.h"

#include <QCheckBox>
#include <QInputDialog>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class BatasSaldo : public SaleFixture {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,hpp,jenis,sudah_ppn) "
                              "values ('E01','GENSET','UNIT',1,5000000,100,0,'0',4000000,'BARANG','False'),"
                              "('K01','KAPAL TUNDA','UNIT',1,50000000,300,0,'0',40000000,'BARANG','True')"));
        ASSERT_TRUE(db().exec("insert into member (id_kartu,nama,alamat,max_piutang,saldo_piutang) values (" +
                              sql_value(kartu()) + ",'MEMBER TUJUH','JL M',0,90000000)"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang,pelanggan_kena_pajak) "
                              "values ('P1','BUDI','JL MAWAR','',0,'True')"));
    }
    static QString kartu() { return password_digest("777"); }

    void SetUp() override {
        SaleFixture::SetUp();
        buka();
        f->cprint_after_save->setChecked(false);
        kode = f->ekode->text();
    }
    // F3, the card number typed into the box the till opens, and Enter.
    void member(const QString &nomor) {
        DialogDriver<QInputDialog> kotak;
        kotak.isi = [&](QInputDialog *d) {
            auto *e = d->findChild<QLineEdit *>();
            QTest::keyClicks(e, nomor);
            QTest::keyClick(e, Qt::Key_Return);
        };
        // The form takes its keys as the active window, as at a till.
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f.data(); }, 60000));
        f->Edit1->setFocus();
        QTest::keyClick(f->Edit1, Qt::Key_F3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->pembeli_member; }, 60000));
    }
    // A click where the cashier's pointer lands on the field, then the keys.
    static void ketik_isian(QLineEdit *e, const QString &text) {
        click_as_seen(e, e->rect().center());
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_A, '\x01', Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // F8 on a sale needing no tender; the message it ends with.
    QString simpan_kredit() {
        if (!driver) {
            driver = std::make_unique<ModalDriver>();
            driver->panels << f->VDialog1;
        }
        driver->messages.clear();
        f->simpan_berhasil = false;
        simpan_f8();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !driver->messages.isEmpty() && !request_pending(); }, 60000));
        return driver->messages.value(0);
    }
    // What the database holds of this sale and of what it would have moved.
    QString tersimpan() {
        const QString k = sql_value(kode);
        return one("select concat_ws('|',(select count(*) from penjualan where kode=" + k +
                   "),(select count(*) from itempenjualan where kode=" + k +
                   "),(select count(*) from labarugi),(select group_concat(toko order by kode) from barang),"
                   "(select sum(saldo) from kas),(select saldo_piutang from member where id_kartu=" + sql_value(kartu()) +
                   "),(select saldo_piutang from pelanggan where kode='P1'),(select count(*) from historipoint))");
    }
    QString kode;
    // The form's message panel answered with its first button, from the first save on
    // (the card box before it is the cashier's).
    std::unique_ptr<ModalDriver> driver;
};

TEST_F(BatasSaldo, AMembersCreditSaleThatWouldPassTheBalancesColumnIsRefusedAndNothingStored) {
    member("777");
    scan("E01");
    qty(1, "4");  // 20,000,000 on a balance of 90,000,000
    pilih_bayar(1);  // a week's credit
    const QString awal = tersimpan();
    EXPECT_EQ(simpan_kredit(), "Penyimpanan Error\r\"Saldo Piutang\" member tidak bisa disimpan, harus antara "
                               "-99,999,999.99 dan 99,999,999.99");
    EXPECT_FALSE(f->simpan_berhasil);
    EXPECT_EQ(tersimpan(), awal);
    EXPECT_EQ(one("select saldo_piutang from member where id_kartu=" + sql_value(kartu())), "90000000.00");
    // The sale is still on the form, to be put right: 9,999,999.99 more is what the balance holds.
    EXPECT_EQ(f->ekode->text(), kode);
    EXPECT_EQ(sel(1, k_qty), "4");

    qty(1, "1");
    EXPECT_EQ(simpan_kredit(), "Data telah disimpan\rTekan ENTER untuk melanjutkan transaksi");
    EXPECT_EQ(one("select concat_ws('|',piutang,lunas) from penjualan where kode=" + sql_value(kode)), "5000000.00|False");
    EXPECT_EQ(one("select saldo_piutang from member where id_kartu=" + sql_value(kartu())), "95000000.00");
    EXPECT_EQ(one("select toko from barang where kode='E01'"), "99.00");
}

TEST_F(BatasSaldo, ALineWhoseTaxSharePassesItsColumnIsRefusedAndNothingStored) {
    pelanggan("P1");
    scan("K01");
    qty(1, "201");  // 10,050,000,000 taxed: PPN 1,005,000,000, all of it this line's share
    ketik_isian(f->eptax, "10");
    pilih_bayar(1);
    const QString awal = tersimpan();
    EXPECT_EQ(simpan_kredit(), "Penyimpanan Error\r\"Detail Tax\" itempenjualan tidak bisa disimpan, harus antara "
                               "-999,999,999.9999 dan 999,999,999.9999");
    EXPECT_FALSE(f->simpan_berhasil);
    EXPECT_EQ(tersimpan(), awal);
    EXPECT_EQ(f->ekode->text(), kode);

    // A share the column holds is stored whole.
    qty(1, "199");
    EXPECT_EQ(simpan_kredit(), "Data telah disimpan\rTekan ENTER untuk melanjutkan transaksi");
    EXPECT_EQ(one("select concat_ws('|',tax_rupiah,(select detail_tax from itempenjualan where kode=" + sql_value(kode) +
                  ")) from penjualan where kode=" + sql_value(kode)),
              "995000000.00|995000000.000000");
}

}  // namespace
