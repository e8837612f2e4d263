// Texts a sale copies from the shop's own columns are stored whole: a cashier's long
// login, an item of a long name sold by a long size and colour, a card sale through
// a bank of a long code. What the cashier types at the till takes no more than its
// column holds.
#include "kasir_driver.h"
#include "tangan_kasir.h"

#include "app/flat_panel.h"
#include "base/sql_quote.h"
#include "pos/u_view_ukuran_warna_stok.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>

// GoogleTest finds this printer by the namespace of QString, so it stands outside the anonymous
// namespace; a failed comparison then shows the text in quotes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Five letters, 34 fillers and a closing 9 make 40 characters. The 9 differs from the filler, so
// losing even the last character changes the text; the item, size, colour and bank texts below end
// the same way.
const QString kLogin = "KASIR" + QString("L").repeated(34) + "9";                 // 40
const QString kNama = "KAOS" + QString("N").repeated(45) + "9";                   // 50
const QString kUkuran = "UK" + QString("U").repeated(27) + "9";                   // 30
const QString kWarna = "WR" + QString("W").repeated(27) + "9";                    // 30
const QString kBank = "BANK" + QString("B").repeated(15) + "9";                   // 20
const QString kKartu = "4111" + QString("1").repeated(26);                        // 30 typed
const QString kPemegang = "PEMEGANG" + QString("P").repeated(22);                 // 30 typed

// Each test logs in, rings up sales through jual() and then reads the stored rows back with one(),
// so what is compared is the database's text and not the form's.
class TeksUtuh : public TanganKasir<LoggedInWindow> {
protected:
    // The base suite is set up first and the rows are inserted after it. ASSERT_TRUE leaves at the
    // first statement that fails, so later inserts do not run on half the data.
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        // K50 is kept by size and colour and has a single combination with 5 in the shop; A01 is a
        // plain item at 10,000, the amount the card sale pays.
        for (const QString &sql : {
                 QString("insert into karyawan (password,kode,nama,level,spg) values (md5(''),") + sql_value(kLogin) +
                     ",'KASIR PANJANG','MST','True')",
                 QString("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,hpp,jenis,"
                         "stok_by_ukuran_warna) values ('K50',") + sql_value(kNama) +
                     ",'PCS',1,40000,10,0,'0',20000,'BARANG','True'),"
                     "('A01','SABUN','PCS',1,10000,10,0,'0',6000,'BARANG','False')",
                 "insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko,gudang,harga) values ('K50'," +
                     sql_value(kUkuran) + "," + sql_value(kWarna) + ",5,0,0)",
                 "insert into bank (kode,beban) values (" + sql_value(kBank) + ",0)",
             })
            ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
    }

    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }

    // A sale rung up on the shop sales page's Tambah, saved with F8; its code.
    QString jual(const std::function<void(KasirDriver &)> &kerja) {
        // The steps in kerja run between the opening of the form and its save. They may use f,
        // which is set before they are called, and may change the driver, for instance its tender,
        // before the payment.
        const QString halaman = "f_transaksi_penjualan_toko";
        click_menu(halaman);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 60000));
        QString kode;
        const bool ran = di_form_penjualan([&] { click(control<FlatButton>("btambah_", halaman)); },
                                           [&](Tf_tambah_penjualan *form) {
                                               f = form;
                                               f->cprint_after_save->setChecked(false);
                                               KasirDriver kasir(&f);
                                               kasir.bayar = "1000000";
                                               // The code is read while the sale is still open,
                                               // since a saved form moves on to another code.
                                               kode = f->ekode->text();
                                               kerja(kasir);
                                               EXPECT_TRUE(simpan(kasir)) << kasir.pesan.join(" / ").toStdString();
                                               // Escape is sent from the input to close the form.
                                               // The wait accepts either a deleted form or a hidden
                                               // one, and checks for deletion first so that a null
                                               // f is not followed.
                                               f->Edit1->setFocus();
                                               key(Qt::Key_Escape);
                                               QTest::qWaitFor([&] { return f.isNull() || !f->isVisible(); }, 10000);
                                           });
        EXPECT_TRUE(ran);
        return kode;
    }
};

}  // namespace

TEST_F(TeksUtuh, ALongLoginALongSizeAndColourAndALongBankCodeAreStoredWhole) {
    start_as(kLogin);

    // The cashier of a 40-character login, and the same login as the floor's salesperson.
    const QString oleh_login = jual([&](KasirDriver &) {
        f->espg->setCurrentText(kLogin);
        scan("A01");
    });
    // Both columns are read in one row joined by a bar, so a cut in either one shows in the same
    // comparison.
    EXPECT_EQ(one("select concat_ws('|',operator,spg) from penjualan where kode=" + sql_value(oleh_login)),
              kLogin + "|" + kLogin);
    EXPECT_EQ(one("select operator from labarugi where kode=" + sql_value(oleh_login)), kLogin);

    // A 50-character name sold by a 30-character size and colour.
    const QString ukuran_warna = jual([&](KasirDriver &) {
        // The size and colour picker is modal and holds up scan() until it is answered, so a timer
        // polls for it every 20 ms and presses Return on its grid. The timer stops before the key
        // is sent, so the picker is answered once.
        QTimer pilih;
        pilih.setInterval(20);
        QObject::connect(&pilih, &QTimer::timeout, [&] {
            auto *p = qobject_cast<Tf_view_ukuran_warna_stok *>(QApplication::activeModalWidget());
            if (!p || !p->isVisible()) return;
            pilih.stop();
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        });
        pilih.start();
        scan("K50");
        pilih.stop();
    });
    // The line's name is the item's name, size and colour joined by dashes: 50 + 1 + 30 + 1 + 30 =
    // 112 characters, more than double the item's own name.
    const QString nama_baris = kNama + "-" + kUkuran + "-" + kWarna;
    EXPECT_EQ(one("select concat_ws('|',nama_barang,ukuran,warna) from itempenjualan where kode=" +
                  sql_value(ukuran_warna)),
              nama_baris + "|" + kUkuran + "|" + kWarna);
    EXPECT_EQ(one("select nama_barang from labarugi where kode=" + sql_value(ukuran_warna)), nama_baris);
    // One piece of the 5 in the shop was sold, which leaves 4.
    EXPECT_EQ(one("select toko from stok_per_ukuran_warna where kode_barang='K50'"), "4.00");

    // Paid by card through a bank of a 20-character code: the card's number and holder
    // typed past their columns take what the columns hold.
    const QString kartu = jual([&](KasirDriver &kasir) {
        scan("A01");
        // This replaces the driver's plain cash answer: the payment box is worked by keys, field
        // after field in the order a cashier meets them.
        kasir.tender = [](Tf_pengembalian_uang *t) {
            QTest::keyClick(t->lbayar, Qt::Key_Down);
            QTest::keyClicks(t->Edit1, "10000");
            QTest::keyClick(t->Edit1, Qt::Key_Return);
            QTest::keyClicks(t->ecc, kKartu);
            QTest::keyClick(t->ecc, Qt::Key_Return);
            QTest::keyClick(t->Edit2, Qt::Key_Return);
            QTest::keyClicks(t->ecn, kPemegang);
            QTest::keyClick(t->ecn, Qt::Key_Return);
            // findText gives -1 for a bank that is not in the list, and the assertion stops there
            // before the list is stepped down to the bank's place.
            const int ke = t->ebank->findText(kBank);
            ASSERT_GE(ke, 0);
            while (t->ebank->currentIndex() < ke) QTest::keyClick(t->ebank, Qt::Key_Down);
            ASSERT_EQ(t->ebank->currentText(), kBank);
            // Return is pressed in the remaining fields in this order to finish the payment. The
            // casts give the list one common type.
            for (QWidget *w : {static_cast<QWidget *>(t->ebank), static_cast<QWidget *>(t->etotal),
                               static_cast<QWidget *>(t->ebeban), static_cast<QWidget *>(t->egrandotal)})
                QTest::keyClick(w, Qt::Key_Return);
        };
    });
    // Number and holder were typed 30 characters long and are expected back as their first 25,
    // while the bank's code keeps all 20.
    EXPECT_EQ(one("select concat_ws('|',visa,nomor_visa,nama_visa,jumlah) from penjualan where kode=" +
                  sql_value(kartu)),
              kBank + "|" + kKartu.left(25) + "|" + kPemegang.left(25) + "|10000.00");
}

// The note of a line takes no more than its column holds, as typed into its box.
TEST_F(TeksUtuh, ALinesNoteTakesWhatItsColumnHolds) {
    start_as("MASTER");
    const QString kode = jual([&](KasirDriver &) {
        // The note button shows for this template while the cursor is in the name column, so both
        // are set before it is waited for.
        f->ComboBox2->setCurrentText("FAKTUR15");
        scan("A01");
        f->pilih_sel(1, k_nama);
        f->Edit1->setFocus();
        QTimer isi;
        isi.setInterval(20);
        // The click on the button does not return while the note box is open, so the timer has to
        // be running beforehand to type into it.
        QObject::connect(&isi, &QTimer::timeout, [&] {
            auto *in = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!in || !in->isVisible()) return;
            isi.stop();
            auto *e = in->findChild<QLineEdit *>();
            ASSERT_NE(e, nullptr);
            QTest::keyClicks(e, "CATATAN BARIS YANG PANJANG");
            QTest::keyClick(e, Qt::Key_Return);
        });
        isi.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->bisiketdetail->isVisible(); }, 60000));
        QTest::mouseClick(f->bisiketdetail, Qt::LeftButton);
        isi.stop();
        // Of the 26 characters typed, the first 15 remain: "CATATAN BARIS " is 14 and the Y is the
        // last. The line in memory is already cut before the save.
        EXPECT_EQ(f->jual.baris[1].ket_detail, "CATATAN BARIS Y");
    });
    EXPECT_EQ(one("select ket_detail from itempenjualan where kode=" + sql_value(kode)), "CATATAN BARIS Y");
}
