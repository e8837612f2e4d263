// The sale's note by F1 on the sales form, and the one-line input box.
#include "sale_fixture.h"

#include "app/vcombo.h"
#include "pos/u_inputbox2.h"
#include "pos/u_isi_keterangan.h"
#include "support/modal_driver.h"

#include <QComboBox>

namespace {

// Opens the note dialog with F1 and the input box by a call, and works them through a callback
// registered beforehand with when_modal_opens. The order matters: the dialog is modal, so the key
// press or call comes back only after the callback has closed it. What the callback saw is
// therefore kept in captured variables and checked afterwards.
class CatatanPenjualan : public SaleFixture {
protected:
    void pilih_template(const QString &t) {
        // A misspelt template fails here, before the selection could be left on the previous one
        // and the wrong layout tested.
        ASSERT_GE(f->ComboBox2->findText(t), 0) << t.toStdString();
        f->ComboBox2->setCurrentText(t);
    }
};

struct Kasus {
    const char *template_nota;
    int baris;  // lines offered
};

}  // namespace

TEST_F(CatatanPenjualan, F1OffersOneTwoOrThreeLinesByTheReceiptTemplateAndEnterWalksThem) {
    // A one-line template comes last, right after the three-line one, so second and third lines
    // left over from the round before would be noticed.
    const Kasus kasus[] = {{"STANDART (Template 1)", 1}, {"FAKTUR10", 2}, {"PRINTER TINTA", 3}, {"FAKTUR5", 1}};
    buka();
    for (const Kasus &k : kasus) {
        pilih_template(k.template_nota);
        f->keterangan_penjualan = "lama";
        // Stays -1 if the dialog never opens, which matches no expected count.
        int ditawarkan = -1;
        bool tertutup_pada_enter_terakhir = false;
        when_modal_opens([&](QWidget *w) {
            auto *d = qobject_cast<Tf_isi_keterangan *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), "Isikan Keterangan");
            EXPECT_EQ(d->Edit1->text(), "lama");
            QLineEdit *baris[] = {d->Edit1, d->Edit2, d->Edit3};
            ditawarkan = 0;
            for (QLineEdit *e : baris) ditawarkan += e->isVisible();
            for (int i = 0; i < ditawarkan; ++i) {
                // Under load the dialog may take its focus a moment after it opens.
                ASSERT_TRUE(QTest::qWaitFor([&] { return baris[i]->hasFocus(); }, 60000))
                    << k.template_nota << " line " << i + 1;
                // The first line opens with "lama", which would otherwise stay in front of the
                // typed text.
                baris[i]->clear();
                QTest::keyClicks(baris[i], QString("catatan %1").arg(i + 1));
                QTest::keyClick(baris[i], Qt::Key_Return);
            }
            // Recorded before the reject() below, which is there only so that a dialog still open
            // cannot block the F1 key press forever.
            tertutup_pada_enter_terakhir = !d->isVisible();
            if (d->isVisible()) d->reject();
        });
        QTest::keyClick(f->Edit1, Qt::Key_F1);
        EXPECT_EQ(ditawarkan, k.baris) << k.template_nota;
        EXPECT_TRUE(tertutup_pada_enter_terakhir) << k.template_nota;
        EXPECT_EQ(f->keterangan_penjualan, "catatan 1") << k.template_nota;
        EXPECT_EQ(f->keterangan_penjualan2, k.baris >= 2 ? "catatan 2" : "") << k.template_nota;
        EXPECT_EQ(f->keterangan_penjualan3, k.baris >= 3 ? "catatan 3" : "") << k.template_nota;
    }
}

TEST_F(CatatanPenjualan, EscapeKeepsWhatWasTypedAndATimedOrderFixesTheFirstLine) {
    buka();
    pilih_template("PRINTER TINTA");
    when_modal_opens([&](QWidget *w) {
        auto *d = qobject_cast<Tf_isi_keterangan *>(w);
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d->Edit1, "antar sore");
        QTest::keyClick(d->Edit1, Qt::Key_Escape);
    });
    QTest::keyClick(f->Edit1, Qt::Key_F1);
    EXPECT_EQ(f->keterangan_penjualan, "antar sore");

    f->ebayar->setText("TIMER ORDER");
    bool baris1_terkunci = false;
    when_modal_opens([&](QWidget *w) {
        auto *d = qobject_cast<Tf_isi_keterangan *>(w);
        ASSERT_NE(d, nullptr);
        // The fixed booking text has replaced "antar sore" from the first part, and the line
        // cannot be edited.
        baris1_terkunci = !d->Edit1->isEnabled() && d->Edit1->text() == "TIMER ORDER (BOOKING)";
        QTest::keyClicks(d->Edit2, "ambil jam 5");
        // The first line is locked, so Enter is pressed on the second and third only; the third is
        // left empty.
        QTest::keyClick(d->Edit2, Qt::Key_Return);
        QTest::keyClick(d->Edit3, Qt::Key_Return);
    });
    QTest::keyClick(f->Edit1, Qt::Key_F1);
    EXPECT_TRUE(baris1_terkunci);
    EXPECT_EQ(f->keterangan_penjualan, "TIMER ORDER (BOOKING)");
    EXPECT_EQ(f->keterangan_penjualan2, "ambil jam 5");
}

// With digits only, comma and period still pass while letters and the minus are dropped: 1 , 5 . -
// gives "1,5.".
TEST(InputBox, DigitsOnlyFiltersKeysEscapeGivesNothingEnterKeepsTheText) {
    struct Kasus {
        bool hanya_angka;
        QString awal;
        QList<int> tombol;  // typed after the default text
        QString hasil;
    };
    const Kasus kasus[] = {
        {true, "", {Qt::Key_1, Qt::Key_A, Qt::Key_2}, "12"},
        {true, "", {Qt::Key_1, Qt::Key_Comma, Qt::Key_5, Qt::Key_Period, Qt::Key_Minus}, "1,5."},
        {false, "", {Qt::Key_1, Qt::Key_A, Qt::Key_2}, "1a2"},
        {true, "3", {}, "3"},                   // Enter on the unchanged default
        {true, "3", {Qt::Key_4, Qt::Key_Escape}, ""},  // Esc never gives the default back
    };
    for (const Kasus &k : kasus) {
        QString judul;
        when_modal_opens([&](QWidget *w) {
            auto *d = qobject_cast<Tf_inputbox2 *>(w);
            ASSERT_NE(d, nullptr);
            judul = d->windowTitle() + "|" + d->Label1->text();
            // Placing the cursor at the end also drops any selection, so typed keys follow the
            // default text and do not replace it.
            d->Edit1->setCursorPosition(d->Edit1->text().size());
            for (int key : k.tombol) QTest::keyClick(d->Edit1, Qt::Key(key));
            // In the Escape case the box is already closed, so Enter is sent only while it is
            // still open.
            if (d->isVisible()) QTest::keyClick(d->Edit1, Qt::Key_Return);
        });
        EXPECT_EQ(input_box("Jumlah barang", k.awal, k.hanya_angka), k.hasil) << k.hasil.toStdString();
        // The one prompt passed in serves as both window title and label.
        EXPECT_EQ(judul, "Jumlah barang|Jumlah barang");
    }
}
