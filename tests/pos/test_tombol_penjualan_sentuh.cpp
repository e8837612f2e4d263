// The buttons of the sales form worked with the mouse: the note of one line on the
// invoice templates that print it, and the touch-button panel.
#include "kasir_driver.h"
#include "sale_fixture.h"

#include "data/settings_files.h"
#include "data/schema_upgrade.h"
#include "pos/u_isi_keterangan.h"
#include "support/modal_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>

namespace {

// The tests point at grid cells and buttons with the mouse, and answer the boxes these open
// through handlers set up before the click.
class TombolPenjualan : public SaleFixture {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        // The schema is brought up to date before the two items go in, and a failed upgrade ends
        // the setup here.
        ASSERT_TRUE(update_database(db()));
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,kode_barcode,diskon_toko,"
                              "hpp,jenis) values ('T01','TEH CELUP 25S','BOX',1,10000,20,5,'899000111','0',7000,"
                              "'BARANG'),('T03','TEH HIJAU 25S','BOX',1,12000,30,0,'899000333','0',8000,'BARANG')"));
    }
    // Hides the base's buka() so that each form these tests open has printing after the save
    // turned off.
    Tf_tambah_penjualan *buka() {
        SaleFixture::buka();
        f->cprint_after_save->setChecked(false);
        return f;
    }
    // A click on a grid cell, as the cashier points at a line.
    void klik_sel(int row, int col) {
        // The click lands a quarter of the cell's width left of its centre: in a cell 200 wide, at
        // 50 instead of 100. That keeps it away from the right end, where the line-note button
        // sits.
        const QRect r = f->s1->visualRect(f->s1->model()->index(row, col));
        QTest::mouseClick(f->s1->viewport(), Qt::LeftButton, {}, r.center() - QPoint(r.width() / 4, 0));
    }
    // The line-note button clicked and its box answered: a null text cancels.
    QString catat(const QString &teks) {
        // Returns the box's title, label and starting text joined by bars, as they were before the
        // answer. If no box opens the result stays empty.
        QString judul;
        when_modal_opens([&](QWidget *w) {
            auto *in = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(in, nullptr);
            judul = in->windowTitle() + "|" + in->labelText() + "|" + in->textValue();
            // The test is for null, not for empty: QString() cancels, while an empty but non-null
            // text would be accepted as a note.
            if (teks.isNull()) {
                in->reject();
            } else {
                in->setTextValue(teks);
                in->accept();
            }
        });
        // The handler above must be registered first, because the click stays in the modal box
        // until it is answered.
        QTest::mouseClick(f->bisiketdetail, Qt::LeftButton);
        return judul;
    }
};

}  // namespace

TEST_F(TombolPenjualan, TheLineNoteButtonSitsAtTheInputsRightEndOnlyInTheNameColumnOfTheTwoTemplatesThatPrintIt) {
    buka();
    scan("T01");
    struct Kasus {
        const char *template_nota;
        int kolom;
        bool tampil;
    };
    // Each hidden case differs from a shown one in one respect: another template with the name
    // column, or one of the two templates with another column.
    const Kasus kasus[] = {
        {"FAKTUR15", k_nama, true},       {"SURAT JALAN3", k_nama, true}, {"STANDART (Template 1)", k_nama, false},
        {"FAKTUR", k_nama, false},        {"FAKTUR15", k_qty, false},     {"SURAT JALAN3", k_satuan, false},
    };
    for (const Kasus &k : kasus) {
        // Setting a text that is not in a fixed list leaves the old choice in place, so the
        // template is looked up first; otherwise the case would silently test the previous one.
        ASSERT_GE(f->ComboBox2->findText(k.template_nota), 0) << k.template_nota;
        f->ComboBox2->setCurrentText(k.template_nota);
        klik_sel(1, k.kolom);
        ASSERT_EQ(f->kolom_sekarang(), k.kolom) << k.template_nota;
        EXPECT_EQ(f->bisiketdetail->isVisible(), k.tampil) << k.template_nota << " column " << k.kolom;
        if (!k.tampil) continue;
        EXPECT_EQ(f->bisiketdetail->text(), "Keterangan (Ctrl + F1)");
        const QRect b = f->bisiketdetail->geometry(), e = f->Edit1->geometry();
        EXPECT_EQ(b.right(), e.right()) << k.template_nota;
        EXPECT_EQ(b.top(), e.top());
        EXPECT_EQ(b.height(), e.height());
        EXPECT_GT(b.left(), e.left()) << "the button covers the whole input";
    }
}

TEST_F(TombolPenjualan, AClickOnTheLineNoteButtonNotesTheCurrentLineCancelEmptiesItAndTheSaveStoresIt) {
    buka();
    const QString kode = f->ekode->text();
    scan("T01");
    scan("T03");
    f->ComboBox2->setCurrentText("FAKTUR15");

    // Row 2 holds T03, the second item scanned. Noting it first shows that the note follows the
    // line clicked and not the first line.
    klik_sel(2, k_nama);
    EXPECT_TRUE(f->grab().save("/tmp/penjualan_keterangan_baris.png"));
    EXPECT_EQ(catat("warna hijau"), "Masukkan keterangan|Keterangan barang : |");
    EXPECT_EQ(f->jual.baris[2].ket_detail, "warna hijau");
    EXPECT_EQ(f->jual.baris[1].ket_detail, "");
    EXPECT_EQ(f->focusWidget(), f->Edit1) << "the focus is back in the input";

    // The box never offers the old note, and Cancel drops it.
    klik_sel(1, k_nama);
    catat("bungkus kado");
    ASSERT_EQ(f->jual.baris[1].ket_detail, "bungkus kado");
    catat(QString());
    EXPECT_EQ(f->jual.baris[1].ket_detail, "");
    // The note is typed again after the cancel so that both lines have one when the sale is saved.
    catat("bungkus kado");

    // The driver is in place before F8 so that it can answer the payment. Its 50,000 covers the
    // two items' 10,000 + 12,000 = 22,000.
    KasirDriver kasir(&f);
    kasir.bayar = "50000";
    simpan_f8();
    // Success alone is not enough: the code must also have changed, which shows the form has moved
    // on to the next sale before its notes are checked below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode; }, 60000))
        << kasir.pesan.join(" / ").toStdString();
    // Ordered by line number, so T01 comes first although T03 was noted first.
    EXPECT_EQ(one("select group_concat(concat(kode_barang,'=',ket_detail) order by nourut separator ' / ') "
                  "from itempenjualan where kode='" + kode + "'"),
              "T01=bungkus kado / T03=warna hijau");
    // The cleared form has no notes left for the next customer.
    EXPECT_EQ(f->jual.baris[1].ket_detail, "");
    EXPECT_EQ(f->jual.baris[2].ket_detail, "");
}

TEST_F(TombolPenjualan, TheTouchPanelShowsItsEightButtonsByTheOptionAndEachRunsItsKeysCommand) {
    // Hidden by default.
    buka();
    EXPECT_FALSE(f->panelbutton->isVisible());
    // The first form is closed and its deferred deletion is run by the wait before the option file
    // is written, so the next buka() opens a new form under the new options.
    f->close();
    f->deleteLater();
    QTest::qWait(0);

    write_option_file("formatdiskon.ini", {"", "3", "1", "0", "False", "True", "False"});
    buka();
    f->resize(1366, 768);
    QTest::qWait(50);
    ASSERT_TRUE(f->panelbutton->isVisible());
    const QList<QPushButton *> tombol = f->panelbutton->findChildren<QPushButton *>();
    EXPECT_EQ(tombol.size(), 8);
    for (QPushButton *b : tombol) {
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        // The button's place is converted to the form's coordinates, so a button inside its panel
        // but past the form's edge is also caught. The width check after it catches a caption that
        // does not fit.
        const QRect g(b->mapTo(f.data(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(f->rect().contains(g)) << b->objectName().toStdString() << " is cut";
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString() << " is cut";
    }
    // F6 and F10 run nothing: their buttons cannot be pressed.
    EXPECT_FALSE(f->bresume->isEnabled());
    EXPECT_FALSE(f->bbayar_voucher->isEnabled());
    const QPixmap gambar = f->grab();
    EXPECT_TRUE(gambar.save("/tmp/penjualan_tombol_sentuh_1366.png"));

    // KETERANGAN: the sale's note, also while the cursor stands in SATUAN (where F1 from
    // the input does nothing).
    scan("T01");
    klik_sel(1, k_satuan);
    QString dibuka;
    // dibuka is filled in by the handler, so if the box never opens the title comparison below
    // fails.
    when_modal_opens([&](QWidget *w) {
        auto *d = qobject_cast<Tf_isi_keterangan *>(w);
        ASSERT_NE(d, nullptr);
        dibuka = d->windowTitle();
        QTest::keyClicks(d->Edit1, "antar sore");
        QTest::keyClick(d->Edit1, Qt::Key_Return);
    });
    QTest::mouseClick(f->bisiketerangan, Qt::LeftButton);
    EXPECT_EQ(dibuka, "Isikan Keterangan");
    EXPECT_EQ(f->keterangan_penjualan, "antar sore");
    EXPECT_EQ(f->focusWidget(), f->Edit1) << "the input keeps the focus";

    // TAHAN without the permission: the same refusal as F9, nothing stored.
    const QString kode = f->ekode->text();
    {
        // This driver lives in its own block, so the message it collects does not mix with those
        // of the driver made for the save.
        KasirDriver kasir(&f);
        QTest::mouseClick(f->btahan, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty(); }, 60000));
        EXPECT_EQ(kasir.pesan.value(0), "Maaf, anda tidak diizinkan untuk menahan transaksi\nSilahkan hubungi administrator");
    }
    // The refused hold has written no sale under this code, and the form keeps the same code for
    // the save that follows.
    EXPECT_EQ(one("select count(*) from penjualan where kode='" + kode + "'"), "0");

    // SIMPAN: the save of F8, with the note typed through the panel.
    KasirDriver kasir(&f);
    // Exactly the price of the one T01, so the stored total and payment are both 10,000.00.
    kasir.bayar = "10000";
    QTest::mouseClick(f->bsimpan, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode; }, 60000))
        << kasir.pesan.join(" / ").toStdString();
    // One click opens the payment box a single time.
    EXPECT_EQ(kasir.tender_dibuka, 1);
    EXPECT_EQ(one("select concat_ws('|',jumlah,bayar,keterangan) from penjualan where kode='" + kode + "'"),
              "10000.00|10000.00|antar sore");
}
