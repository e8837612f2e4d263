// The till itself with seven Sabun Mandi on its sale and a discount typed in rupiah:
// each of its controls but the item input and the lines (where scans go) given a value a
// cashier would type, then a known and an unknown EAN-13 at 5 ms and at a loaded 44-62
// ms a key. Every value shown but the lines and what the till reckons from them stays as
// it was, nothing is stored, and each known code goes on the sale once. A discount in
// rupiah typed again after all that is stored as typed.
#include "sapuan_pindaian.h"

TEST_F(SapuanKasir, TheTillFilledGivesAScanBackWhole) {
    QString kode;
    double kopi = 0;
    di_kasir_terisi([&](Tf_tambah_penjualan *f) {
        // The till is the window swept: the sweep's guard leaves it up.
        jendela_sapu_ = f;
        for (int i = 0; i < 6; ++i) {
            click_to_focus(f->Edit1, f->Edit1->rect().center());
            pindai({"Sabun Mandi", "8990001", 5});
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->esubtotal->text() == "35,000"; }, 60000))
            << f->esubtotal->text().toStdString();
        click_to_focus(f->ejumdiskon, f->ejumdiskon->rect().center());
        press_as_person(Qt::Key_A, Qt::ControlModifier);
        type_as_person("1000");
        ASSERT_EQ(f->jual.pemicu_diskon_global, "2");

        const QStringList db_sebelum = isi_db();
        QStringList disapu;
        tanpa_kode_baru_ = true;
        for (const QPointer<QWidget> &c : kontrol_kunci(f)) {
            if (!c || c == f->s1 || c == f->Edit1 || !c->isVisible() || !c->isEnabled() ||
                qobject_cast<QTabBar *>(c.data()))
                continue;
            disapu << nama_kontrol(c);
            sapu_satu(f, c, "till");
        }
        tanpa_kode_baru_ = false;
        EXPECT_EQ(isi_db(), db_sebelum) << "stored by scans into the till";
        for (const char *nama : {"ejumdiskon", "epdiskon", "ebayar", "enama"})
            EXPECT_TRUE(disapu.filter(QRegularExpression(QString(" %1$").arg(nama))).size() == 1)
                << "the sweep did not reach " << nama << ": " << disapu.join(", ").toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return tanda(f).isEmpty() && qty_kopi(f) == pindaian_dikenal; }, 60000))
            << qty_kopi(f) << " Kopi Bubuk after " << pindaian_dikenal << " known scans";

        // A person's digits left in the payment list: the cashier puts CASH back.
        if (f->ebayar->text().toUpper() != "CASH") {
            click_to_focus(f->ebayar, f->ebayar->rect().center());
            press_as_person(Qt::Key_A, Qt::ControlModifier);
            type_as_person("CASH");
            press_as_person(Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->ebayar->text().toUpper() == "CASH"; }, 60000));
        }
        // The cashier's discount in rupiah again, typed at a quick hand's pace.
        click_to_focus(f->ejumdiskon, f->ejumdiskon->rect().center());
        press_as_person(Qt::Key_A, Qt::ControlModifier);
        tangan_48("5000", QChar());
        keys_settle();
        kopi = qty_kopi(f);
        kas_kp(f);
        kode = f8_lunas(f);
    });
    EXPECT_EQ(satu("select concat(subtotal,'|',diskon_rupiah) from penjualan where kode=\"" + kode + "\""),
              QString::number(35000 + 2000 * kopi, 'f', 2) + "|5000.00");
}
