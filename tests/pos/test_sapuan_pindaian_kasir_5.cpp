// The leasing dialog, opened by the till's LEASING as a cashier opens it, filled as the
// cashier fills it (the company picked from its list, a deposit, a fee, the cash account,
// the survey officer and his phone); each control then given a value a cashier would
// type and a known and an unknown EAN-13 scanned into it at 5 ms and at a loaded 44-62
// ms a key: every value shown and every stored row stays as it was, and no code goes on
// the sale. The cashier's own values typed over them at a quick hand's pace and OK:
// the sale is stored waiting for the leasing with those values exactly.
#include "sapuan_pindaian.h"

#include "pos/u_leasing.h"

#include "support/offscreen_screens.h"

#include <QTableWidget>

// A shop's screen: the till's header shows LEASING beside the payment field.
static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

TEST_F(SapuanKasir, TheLeasingDialogFilledGivesAScanBackWholeAndStoresWhatWasTyped) {
    QString kode, kas_awal;
    bool disimpan = false;
    di_kasir_terisi([&](Tf_tambah_penjualan *f) {
        // The leasing's buyer.
        ASSERT_TRUE(pelanggan_budi(f));
        kode = f->ekode->text();
        kas_awal = satu("select saldo from kas where kode=\"KP\"");

        // A line of the dialog typed over as a person types it.
        const auto ketik = [](QLineEdit *e, const QString &isi) {
            click_to_focus(e, e->rect().center());
            press_as_person(Qt::Key_A, Qt::ControlModifier);
            tangan_48(isi, QChar());
            keys_settle();
        };
        // The company picked in its list: a click on its row, then PILIH.
        const auto pilih_leasing = [](Tf_bayar_leasing_1 *d) {
            bool dilihat = false;
            const auto daftar = when_shown<Tf_leasing>(
                [](Tf_leasing &l) {
                    ASSERT_GT(l.DBGrid1->rowCount(), 0);
                    const QRect r = l.DBGrid1->visualItemRect(l.DBGrid1->item(0, 0));
                    click_as_seen(l.DBGrid1->viewport(), r.center());
                    click_as_seen(l.Button3, l.Button3->rect().center());
                },
                &dilihat);
            click_as_seen(d->Button3, d->Button3->rect().center());
            EXPECT_TRUE(QTest::qWaitFor([&] { return dilihat && QApplication::activeModalWidget() == d; }, 60000));
        };
        std::unique_ptr<QTimer> jawab;
        const bool dibuka = sapu_dialog_kasir(
            f, "leasing",
            [f] { click_as_seen(f->bbayar_leasing, f->bbayar_leasing->rect().center()); },
            [&](QWidget *m) {
                auto *d = qobject_cast<Tf_bayar_leasing_1 *>(m);
                ASSERT_NE(d, nullptr) << nama_kontrol(m).toStdString();
                EXPECT_EQ(d->Edit1->text(), "L01") << "a scan changed the company";
                ketik(d->Edit3, "3000");
                ketik(d->Edit4, "750");
                ketik(d->Edit7, "Sari");
                ketik(d->Edit8, "081299");
                EXPECT_EQ(d->ComboBox1->currentText(), "KP");
                EXPECT_EQ(d->Edit5->text(), "3,750");
                jawab = jawab_pesan(f, &pesan);
                click_as_seen(d->Button1, d->Button1->rect().center());
                disimpan = QTest::qWaitFor([&] { return !d->isVisible(); }, 60000);
            },
            [&](QWidget *m) {
                auto *d = qobject_cast<Tf_bayar_leasing_1 *>(m);
                ASSERT_NE(d, nullptr) << nama_kontrol(m).toStdString();
                pilih_leasing(d);
                ASSERT_EQ(d->Edit2->text(), "Adira Finance");
                ketik(d->Edit3, "2000");
                ketik(d->Edit4, "500");
                pick(d->ComboBox1, "KP");
                ketik(d->Edit7, "Budi");
                ketik(d->Edit8, "0812555");
            });
        ASSERT_TRUE(dibuka);
        ASSERT_TRUE(disimpan) << "OK left the leasing dialog up";
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return satu("select count(*) from penjualan where kode=\"" + kode + "\"") == "1"; }, 60000))
            << "messages " << pesan.join(" | ").toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->ekode->text() != kode && f->isEnabled(); }, 60000));
        jawab.reset();
    });
    EXPECT_GT(pindaian, 0);
    EXPECT_EQ(satu("select concat_ws('|',kodepelanggan,namapelanggan,kodeleasing,namaleasing,panjar,admleasing,"
                   "kode_kas,petugas_survei,no_hp_petugas_survei,jumlahbelanja,status) from bayarleasing where kode=\"" +
                   kode + "\""),
              "P1|Budi|L01|Adira Finance|3000.00|750.00|KP|Sari|081299|5000.00|MENUNGGU");
    EXPECT_EQ(satu("select concat_ws('|',visa,jumlah) from penjualan where kode=\"" + kode + "\""), "LEASING-1|5000.00");
    EXPECT_EQ(baris_jual(kode), "A1|1.00");
    // The deposit and the fee are received into the cash account picked.
    EXPECT_EQ(satu("select saldo-" + kas_awal + " from kas where kode=\"KP\""), "3750.00");
    EXPECT_EQ(satu("select count(*) from penjualan where kode not in (\"J-1\",\"" + kode + "\")"), "0");
}
