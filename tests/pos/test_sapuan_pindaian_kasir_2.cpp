// The dialogs that pay a sale, each opened as a cashier opens it: the tender by F8, the
// down payment from it by an amount short of the total, the instalment schedule by F8
// on ANGSURAN picked from the payment list by a quick "ANG" and Enter. Each
// control given a value a cashier would type, then a known and an unknown EAN-13 at 5
// ms and at a loaded 44-62 ms a key: every value shown and every stored row stays as it
// was, and no code goes on the sale.
#include "sapuan_pindaian.h"

TEST_F(SapuanKasir, ThePaymentDialogsFilledGiveAScanBackWhole) {
    di_kasir_terisi([&](Tf_tambah_penjualan *f) {
        // A customer on the sale, as a down payment and instalments need.
        ASSERT_TRUE(pelanggan_budi(f));

        bool dp = false;
        siapkan_tombol(f, PerintahTombol::simpan);
        sapu_dialog_kasir(f, "tender", [] { press_as_person(Qt::Key_F8); }, [&](QWidget *m) {
            auto *t = qobject_cast<Tf_pengembalian_uang *>(m);
            ASSERT_NE(t, nullptr) << nama_kontrol(m).toStdString();
            // Short of the total: Enter, and Yes to "Uang tidak cukup", open the down payment.
            dp = dp_dari_tender(t, [&](QWidget *d) { sapu_jendela_terisi(d, "down payment"); });
        });
        EXPECT_TRUE(dp) << "the down payment did not open";

        // ANGSURAN typed quickly into the payment list Down opens, then F8.
        aktif(f);
        click_as_seen(f->ebayar, QPoint(4, f->ebayar->height() / 2));
        press_as_person(Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->list_open(); }, 60000));
        tangan_cepat("ANG", {41, 54, 39});
        keys_settle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->text() == "ANGSURAN"; }, 60000)) << f->ebayar->text().toStdString();
        siapkan_tombol(f, PerintahTombol::simpan);
        sapu_dialog_kasir(f, "instalment schedule", [] { press_as_person(Qt::Key_F8); });

        EXPECT_EQ(barang(f), QStringList{"Sabun Mandi"});
    });
    EXPECT_EQ(satu("select count(*) from penjualan where kode<>\"J-1\""), "0");
    EXPECT_GT(pindaian, 0);
}
