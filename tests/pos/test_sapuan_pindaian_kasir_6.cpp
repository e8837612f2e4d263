// The down payment, opened as a cashier opens it (F8, an amount short of the total in
// the tender, Enter and Yes to "Uang tidak cukup"), each control given a value a cashier
// would type and a known and an unknown EAN-13 scanned into it at 5 ms and at a loaded
// 44-62 ms a key; then the cashier's down payment typed at a quick hand's pace and OK:
// the sale stores that down payment, owes the rest, and the cash account receives it.
#include "sapuan_pindaian.h"

TEST_F(SapuanKasir, TheDownPaymentTypedAfterScansIsStoredAsTyped) {
    QString kode, kas_awal, dp;
    bool dp_dilihat = false;
    di_kasir_terisi([&](Tf_tambah_penjualan *f) {
        ASSERT_TRUE(pelanggan_budi(f));
        kas_awal = satu("select saldo from kas where kode=\"KP\"");

        // F8, 1,000 in the tender and Enter; "Uang tidak cukup" is the cashier's to
        // answer: Yes.
        siapkan_tombol(f, PerintahTombol::simpan);
        kode = f->ekode->text();
        const auto jawab = jawab_pesan(f, &pesan);
        di_jendela([] { press_as_person(Qt::Key_F8); }, [&](QWidget *m) {
            auto *t = qobject_cast<Tf_pengembalian_uang *>(m);
            ASSERT_NE(t, nullptr) << nama_kontrol(m).toStdString();
            dp_dilihat = dp_dari_tender(t, [&](QWidget *m) {
                auto *d = qobject_cast<Tf_pembayaran_dp *>(m);
                ASSERT_NE(d, nullptr) << nama_kontrol(m).toStdString();
                // Enter in any of its fields is its OK: a person's digits and Enter answer it.
                tanpa_orang_ = true;
                sapu_jendela_terisi(d, "down payment");
                tanpa_orang_ = false;
                // The field takes digits alone: the cashier empties it from its end.
                click_to_focus(d->Edit2, d->Edit2->rect().center());
                press_as_person(Qt::Key_End);
                for (qsizetype i = d->Edit2->text().size(); i > 0; --i) press_as_person(Qt::Key_Backspace);
                keys_settle();
                EXPECT_EQ(d->Edit2->text(), "");
                tangan_48("2000", QChar());
                keys_settle();
                dp = d->Edit2->text();
                click_as_seen(d->Button1, d->Button1->rect().center());
            });
        });
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return satu("select count(*) from penjualan where kode=\"" + kode + "\"") == "1"; }, 60000))
            << "messages " << pesan.join(" | ").toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->ekode->text() != kode && f->isEnabled(); }, 60000));
    });
    EXPECT_TRUE(dp_dilihat) << "the down payment did not open";
    EXPECT_GT(pindaian, 0);
    EXPECT_EQ(strip_thousand_separators(dp), "2000");
    EXPECT_EQ(satu("select concat_ws('|',pelanggan,jumlah,bayar,piutang) from penjualan where kode=\"" + kode + "\""),
              "P1|5000.00|2000.00|3000.00");
    EXPECT_EQ(baris_jual(kode), "A1|1.00");
    EXPECT_EQ(satu("select saldo-" + kas_awal + " from kas where kode=\"KP\""), "2000.00");
}
