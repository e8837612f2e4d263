// Numbers past their column and texts longer than it, typed into the back office's
// screens as the shop owner reaches them from the side menu: a number is refused
// naming its field before anything is stored; an edit takes no more characters than
// its column holds, and what it shows is what is stored.
#include "backoffice/u_input_pengeluaran.h"
#include "backoffice/u_tambah_hutang.h"
#include "backoffice/u_tambah_pembelian.h"
#include "master/u_input_barang.h"
#include "app/vcombo.h"
#include "support/kas_bayar.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "support/pointer_click.h"

#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <functional>

// GoogleTest finds this by the namespace of its argument. QString lives in the global namespace,
// so the function must stand outside the unnamed one below; it makes failed comparisons print
// readable text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Chooses the branch of simpan that opens and fills a screen. A value without a branch there would
// come back as "<not typed>".
enum class Layar { Barang, Pembelian, Pelanggan, Pengeluaran };

const QString kPanjang = QString("ABCDEFGHIJ").repeated(6) + "KLMN";  // 64 characters
// The first five repeats of the ten letters, which is what a field limited to 50 characters keeps
// of the 64. It is built from kPanjang and so has to be defined after it.
const QString kLimapuluh = kPanjang.left(50);

// simpan drives one screen up to its save, the driver answers and records what the program says,
// and one reads the database afterwards. The tests compare these three: what the field showed,
// what was said and what was stored.
class IsianSebatasKolom : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        // Each test begins without a copy of this file left behind by an earlier run.
        QFile::remove(app_folder() + "formpembelian.txt");
        // The deletes come before the inserts. A1 is an ordinary item costing 1000, so buying one
        // gives a purchase of 1000. A9 is priced at the top of its column, so a large quantity
        // overflows the line total while price and quantity both fit. The kas table is not filled
        // here; the tests read KP's balance and compare with that.
        for (const char *sql :
             {"delete from barang", "delete from pembelian", "delete from itempembelian", "delete from supplier",
              "delete from pengeluaran", "delete from biaya", "delete from request",
              "insert into barang (kode,nama,satuan,isi,hpp,harga_toko,harga_partai,harga_cabang,toko,gudang,jenis,"
              "stok_by_ukuran_warna) values (\"A1\",\"Sabun Mandi\",\"PCS\",1,1000,1250,1200,1100,10,0,\"BARANG\","
              "\"False\")",
              "insert into barang (kode,nama,satuan,isi,hpp,harga_toko,harga_partai,harga_cabang,toko,gudang,jenis,"
              "stok_by_ukuran_warna) values (\"A9\",\"Mesin Bor Tambang\",\"UNIT\",1,99999999.99,99999999.99,"
              "99999999.99,99999999.99,0,0,\"BARANG\",\"False\")",
              "insert into supplier (kode,nama,alamat,saldo_piutang) values (\"S1\",\"CV Sumber Rejeki\",\"Jl. Pasar "
              "5\",0)",
              "insert into biaya (kode,nama)values(\"LST\",\"Listrik\")"})
            exec(sql);
        answerer.stop();  // the boxes are answered by the driver
        start_as("MASTER");
        driver.panels << w->VDialog1;
    }
    void open(const QString &page_id) {
        click_menu(page_id);
        // A failed ASSERT in a helper returns from the helper only, so the calling test runs on
        // after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(page_id) != nullptr; }, 60000)) << page_id.toStdString();
    }
    // Clicks Tambah of the page and runs act on the modal form once it is ready.
    template <class Form>
    void tambah(const QString &page_id, const std::function<bool(Form &)> &ready, const std::function<void(Form &)> &act) {
        // The click on btambah_ may not return until the modal form has closed, so the form is
        // worked from a timer, which keeps firing inside the form's own event loop. ran is set
        // only once act has finished.
        bool ran = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *f = qobject_cast<Form *>(QApplication::activeModalWidget());
            // Another modal window, or a form that is not ready yet, is left alone until the next
            // tick, 20 ms later.
            if (!f || !ready(*f)) return;
            // Stopped before act runs, because act handles events itself and a timer still running
            // could start it a second time.
            poll.stop();
            // act may save, and a saved form can close and be deleted. The guarded pointer then
            // becomes null, where f would dangle.
            QPointer<Form> guard(f);
            act(*f);
            ran = true;
            // A refused save leaves the form open, and the click that opened it would go on
            // waiting. It is closed with Button4, failing that with Button3, and with Escape when
            // it has neither.
            if (guard && guard->isVisible()) {
                if (auto *keluar = guard->template findChild<QPushButton *>("Button4")) click(keluar);
                else if (auto *tutup = guard->template findChild<QPushButton *>("Button3")) click(tutup);
                else QTest::keyClick(guard, Qt::Key_Escape);
            }
        });
        // Started before the click, since afterwards nothing would be left to work the form.
        poll.start();
        click(control<QWidget>("btambah_", page_id));
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 60000)) << page_id.toStdString();
        // Only lets the closing settle for up to five seconds; the result is not checked.
        QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000);
    }
    // Types key by key as a user does, so the field's own length limit applies to the text. The
    // old content is selected and deleted first, which replaces any value filled in earlier.
    static void ketik(QLineEdit *e, const QString &text) {
        ASSERT_NE(e, nullptr);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // Opens the screen from the side menu, fills what its save needs under the code,
    // types the text into the field and saves with F8; what the field showed then.
    QString simpan(Layar layar, const QString &kode, const QString &field, const QString &text) {
        // Kept as the result if the form is never worked, so that the caller's comparison fails.
        QString shown = "<not typed>";
        // Shared last step of each branch. The field is found by its object name, and its text is
        // read before F8 because a successful save may close the form.
        const auto ketik_simpan = [&](QWidget &form) {
            QLineEdit *e = form.findChild<QLineEdit *>(field);
            ketik(e, text);
            shown = e->text();
            QTest::keyClick(e, Qt::Key_F8);
        };
        switch (layar) {
        // As in the other branches, the fields a save needs get acceptable values first and the
        // field under test is typed last. If that is DBEdit2, the name filled in here is simply
        // replaced.
        case Layar::Barang:
            open("f_data_barang");
            tambah<Tf_input_barang>("f_data_barang", [](Tf_input_barang &f) { return f.siap; },
                                    [&](Tf_input_barang &f) {
                                        driver.panels << f.VDialog1;
                                        ketik(f.DBEdit1, kode);
                                        ketik(f.DBEdit2, "Barang " + kode);
                                        choose(f.DBLookupComboBox3, "PCS");
                                        choose(f.DBLookupComboBox4, "PCS");
                                        ketik(f.DBEdit4, "1");
                                        ketik_simpan(f);
                                    });
            break;
        // Worked as a plain QDialog whose fields are looked up by name, and taken as ready once
        // DBEdit1 exists.
        case Layar::Pelanggan:
            open("f_data_pelanggan");
            tambah<QDialog>("f_data_pelanggan", [](QDialog &d) { return d.findChild<QLineEdit *>("DBEdit1"); },
                            [&](QDialog &d) {
                                ketik(d.findChild<QLineEdit *>("DBEdit1"), kode);
                                ketik(d.findChild<QLineEdit *>("DBEdit2"), "Pelanggan " + kode);
                                ketik_simpan(d);
                            });
            break;
        // The code goes into the description and the amount is 1000, because the queries of the
        // cases find an expense by one or the other.
        case Layar::Pengeluaran:
            open("f_transaksi_pengeluaran");
            tambah<Tf_input_pengeluaran>("f_transaksi_pengeluaran", [](Tf_input_pengeluaran &) { return true; },
                                         [&](Tf_input_pengeluaran &f) {
                                             choose(f.DBLookupComboBox1, "Listrik");
                                             choose(f.ekode_kas, "KP");
                                             ketik(f.DBEdit2, "Bayar " + kode);
                                             ketik(f.DBEdit3, "1000");
                                             ketik_simpan(f);
                                         });
            break;
        case Layar::Pembelian:
            // A cash purchase of one A1 at its cost, the cursor left on its quantity.
            open("f_transaksi_pembelian");
            tambah<Tf_tambah_pembelian>("f_transaksi_pembelian", [](Tf_tambah_pembelian &) { return true; },
                                        [&](Tf_tambah_pembelian &f) {
                                            // Return in the supplier field confirms the code typed
                                            // there before the rest is filled in.
                                            f.ekodep->setFocus();
                                            QTest::keyClicks(f.ekodep, "S1");
                                            QTest::keyClick(f.ekodep, Qt::Key_Return);
                                            // The case's code is typed here and stored as
                                            // keterangan, which is how the queries find the
                                            // purchase.
                                            ketik(f.ecttref, kode);
                                            f.s1->setFocus();
                                            // Row 1 of the grid is the first item line, the one
                                            // the refusals call "baris 1".
                                            f.s1->setCurrentCell(1, 0);
                                            // Edit1 takes the item's code first. After Return the
                                            // same edit stands on the quantity, so a case naming
                                            // Edit1 as its field types a quantity.
                                            QTest::keyClicks(f.Edit1, barang_pembelian);
                                            QTest::keyClick(f.Edit1, Qt::Key_Return);
                                            ketik_simpan(f);
                                        });
            break;
        }
        return shown;
    }
    static QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }

    ModalDriver driver;
    QString barang_pembelian = "A1";  // the item a purchase is of
};

TEST_F(IsianSebatasKolom, ANumberPastItsColumnIsRefusedByNameAndATextTakesNoMoreThanItsColumn) {
    // A case with a refusal expects its count to be 0; a case without one expects the shortened
    // text to be stored. barang comes last with a default, so only a case needing another item
    // names it.
    struct Case {
        Layar layar;
        const char *field;
        QString typed;
        QString shown;    // what the field shows when saved
        QString refusal;  // empty: the save goes through
        const char *stored;  // what the database holds of the code %1 afterwards
        QString expected;
        const char *barang = "A1";  // a purchase's item
    };
    // The two ranges differ in their digits before the decimal point: eight for stock and
    // quantity, thirteen for money.
    const QString stok = "harus antara -99,999,999.99 dan 99,999,999.99, bukan ";
    const QString uang = "harus antara -9,999,999,999,999.99 dan 9,999,999,999,999.99, bukan ";
    // 99999999999999 has fourteen digits and is past both ranges, while 200000000 is past the
    // stock range only. For A9, 100,001 x 99,999,999.99 = 10,000,099,998,999.99, just past the
    // money range; 100,000 pieces would still fit at 9,999,999,999,000.00. The text cases
    // overwrite the field that held the code, so for a purchase or an expense the query looks for
    // the amount of 1000 instead.
    const Case cases[] = {
        {Layar::Barang, "DBEdit3", "99999999999999", "99999999999999",
         "Isian \"Stok (Toko & Gudang)\" " + stok + "\"99999999999999\"", "select count(*) from barang where kode='%1'",
         "0"},
        {Layar::Barang, "DBEdit2", kPanjang, kLimapuluh, {}, "select nama from barang where kode='%1'", kLimapuluh},
        {Layar::Pembelian, "Edit1", "200000000", "200000000", "Isian \"QTY baris 1\" " + stok + "\"200000000\"",
         "select count(*) from pembelian where keterangan='%1'", "0"},
        // 100,001 of an item at 99,999,999.99: each fits, the line's total is past its column.
        {Layar::Pembelian, "Edit1", "100001", "100001",
         "Isian \"RUPIAH baris 1\" " + uang + "\"10,000,099,998,999.99\"",
         "select count(*) from pembelian where keterangan='%1'", "0", "A9"},
        {Layar::Pembelian, "ecttref", kPanjang, kLimapuluh, {},
         "select keterangan from pembelian where supplier='S1' and jumlah=1000", kLimapuluh},
        {Layar::Pelanggan, "DBEdit10", "99999999999999", "99999999999999",
         "Isian \"Max Piutang\" " + uang + "\"99999999999999\"", "select count(*) from pelanggan where kode='%1'",
         "0"},
        {Layar::Pelanggan, "DBEdit2", kPanjang, kLimapuluh, {}, "select nama from pelanggan where kode='%1'",
         kLimapuluh},
        {Layar::Pengeluaran, "DBEdit3", "99999999999999", "99999999999999",
         "Isian \"Jumlah\" " + uang + "\"99999999999999\"", "select count(*) from pengeluaran where keterangan='Bayar %1'",
         "0"},
        {Layar::Pengeluaran, "DBEdit2", kPanjang, kLimapuluh, {}, "select keterangan from pengeluaran where jumlah=1000",
         kLimapuluh},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Rows of accepted cases stay in the tables, so each case gets a code of its own: KOLOM1,
        // KOLOM2 and so on.
        const QString kode = QString("KOLOM%1").arg(++n);
        SCOPED_TRACE(kode.toStdString() + " " + c.field);
        // Read anew for each case, because the accepted ones before it may have moved them; the
        // accepted expense, for one, takes 1000 from KP.
        const QString stock = one("select toko from barang where kode='A1'");
        const QString cash = one("select saldo from kas where kode='KP'");
        // Otherwise a refusal recorded for an earlier case could be taken for this one's.
        driver.boxes.clear();
        driver.messages.clear();
        barang_pembelian = c.barang;
        EXPECT_EQ(simpan(c.layar, kode, c.field, c.typed), c.shown);
        // A refusal may be recorded in either list, so both are searched.
        const QStringList said = driver.boxes + driver.messages;
        if (c.refusal.isEmpty())
            EXPECT_FALSE(said.join('|').contains("Isian")) << said.join('|').toStdString();
        else
            EXPECT_TRUE(said.contains(c.refusal)) << said.join('|').toStdString();
        // Some of the queries have no %1. replace leaves those as they are, where arg would warn
        // about a missing placeholder.
        EXPECT_EQ(one(QString(c.stored).replace("%1", kode)), c.expected);
        if (!c.refusal.isEmpty()) {
            // Nothing else of the refused document reached the database either.
            EXPECT_EQ(one("select toko from barang where kode='A1'"), stock);
            EXPECT_EQ(one("select saldo from kas where kode='KP'"), cash);
            // The supplier starts at 0 and the accepted purchase is paid in cash, so the payable
            // stays at 0.00 throughout.
            EXPECT_EQ(one("select saldo_piutang from supplier where kode='S1'"), "0.00");
        }
    }
}

// Terima Piutang: each invoice's payment fits, their total is one payment row and one
// cash movement, and past what those hold it is refused before anything is sent.
TEST_F(IsianSebatasKolom, APaymentWhoseTotalIsPastItsColumnIsRefusedAndNothingIsStored) {
    // Two invoices of 6,000,000,000,000 each fit the money column; their sum of 12,000,000,000,000
    // is past its limit of 9,999,999,999,999.99.
    for (const char *sql :
         {"delete from penjualan", "delete from piutang", "delete from itempiutang", "delete from pelanggan",
          "insert into pelanggan (kode,nama,alamat,saldo_piutang) values (\"P9\",\"PT Tambang Raya\",\"Jl. Raya\","
          "0)",
          "insert into penjualan (kode,tanggal,pelanggan,jt,lunas,piutang) values (\"J-1\",\"2026-11-02\",\"P9\",30,"
          "\"False\",6000000000000),(\"J-2\",\"2026-11-05\",\"P9\",30,\"False\",6000000000000)"})
        exec(sql);
    const QString cash = one("select saldo from kas where kode='KP'");
    open("f_transaksi_piutang");
    QString total;
    // The form counts as ready once its code is filled in. The same class serves for receivables
    // here, so the customer P9 is typed into esupplier.
    tambah<Tf_tambah_hutang>("f_transaksi_piutang", [](Tf_tambah_hutang &f) { return !f.ekode->text().isEmpty(); },
                             [&](Tf_tambah_hutang &f) {
                                 type_into(f.esupplier, "P9");
                                 QTest::keyClick(f.esupplier, Qt::Key_Return);
                                 pilih_kas_bayar(f, "KP");
                                 // Invoice and amount alternate, each confirmed with Return, and
                                 // all keys go to the grid, which moves on to the next cell by
                                 // itself.
                                 for (const char *text : {"J-1", "6000000000000", "J-2", "6000000000000"}) {
                                     QTest::keyClicks(f.s1, text);
                                     QTest::keyClick(f.s1, Qt::Key_Return);
                                 }
                                 // Read before F8, while the form is sure to be there.
                                 total = f.Panel11->text();
                                 QTest::keyClick(f.s1, Qt::Key_F8);
                             });
    EXPECT_EQ(total, "12,000,000,000,000");
    const QString refusal = "\"TOTAL\" 12,000,000,000,000 tidak bisa disimpan, harus antara -9,999,999,999,999.99 "
                            "dan 9,999,999,999,999.99";
    EXPECT_TRUE((driver.boxes + driver.messages).contains(refusal))
        << (driver.boxes + driver.messages).join('|').toStdString();
    EXPECT_EQ(one("select count(*) from piutang"), "0");
    EXPECT_EQ(one("select count(*) from itempiutang"), "0");
    // Both invoices are joined into one string in the order of their codes, so one comparison
    // shows that each still owes its full amount and is not marked as paid.
    EXPECT_EQ(one("select group_concat(concat_ws(':',kode,piutang,lunas) order by kode) from penjualan"),
              "J-1:6000000000000.00:False,J-2:6000000000000.00:False");
    EXPECT_EQ(one("select saldo from kas where kode='KP'"), cash);
}

// A balance the document would raise past its column: a credit purchase onto the
// supplier's payable and a receivable payment into the cash account. Each amount
// fits; the balance it reaches does not, which only the database knows. The save is
// refused naming the balance, and nothing of the document is stored.
TEST_F(IsianSebatasKolom, ADocumentRaisingABalancePastItsColumnIsRefusedNamingItAndNothingIsStored) {
    const QString batas = " tidak bisa disimpan, harus antara -9,999,999,999,999.99 dan 9,999,999,999,999.99";
    // The payable is 999.99 short of its limit. One A1 on credit adds 1,000 and would make it
    // 10,000,000,000,000, while the purchase itself is small enough for every column.
    exec("update supplier set saldo_piutang=9999999999000 where kode='S1'");
    const QString stock = one("select toko from barang where kode='A1'");
    open("f_transaksi_pembelian");
    tambah<Tf_tambah_pembelian>("f_transaksi_pembelian", [](Tf_tambah_pembelian &) { return true; },
                                [&](Tf_tambah_pembelian &f) {
                                    f.ekodep->setFocus();
                                    QTest::keyClicks(f.ekodep, "S1");
                                    QTest::keyClick(f.ekodep, Qt::Key_Return);
                                    ketik(f.ecttref, "SALDO1");
                                    // A week's credit, chosen from the term's list with the pointer.
                                    click_as_seen(f.ebayar->tombol_turun(), f.ebayar->tombol_turun()->rect().center());
                                    ASSERT_TRUE(QTest::qWaitFor([&] { return f.ebayar->list_open(); }, 60000));
                                    QListWidget *l = f.ebayar->daftar_turun();
                                    // visualItemRect gives a place within the viewport, so the
                                    // click has to go to the viewport and not to the list itself.
                                    // Entry 1 is the second in the list, checked by its text on
                                    // the next line.
                                    click_as_seen(l->viewport(), l->visualItemRect(l->item(1)).center());
                                    ASSERT_EQ(f.ebayar->text(), "1 Minggu");
                                    f.s1->setFocus();
                                    f.s1->setCurrentCell(1, 0);
                                    QTest::keyClicks(f.Edit1, "A1");
                                    QTest::keyClick(f.Edit1, Qt::Key_Return);
                                    // The quantity is left as the item brought it, one piece, so
                                    // the purchase comes to 1,000.
                                    QTest::keyClick(f.Edit1, Qt::Key_F8);
                                });
    // The heading and the reason are separated by a carriage return here, but by a line feed in
    // the payment's refusal further down; both are compared exactly.
    EXPECT_TRUE(driver.boxes.contains("Penyimpanan Error\r\"Saldo Piutang\" supplier" + batas))
        << driver.boxes.join('|').toStdString();
    EXPECT_EQ(one("select count(*) from pembelian where keterangan='SALDO1'"), "0");
    EXPECT_EQ(one("select count(*) from itempembelian"), "0");
    EXPECT_EQ(one("select saldo_piutang from supplier where kode='S1'"), "9999999999000.00");
    EXPECT_EQ(one("select toko from barang where kode='A1'"), stock);

    // The second half uses the same driver, and the purchase's refusal must not be among its
    // boxes.
    driver.boxes.clear();
    for (const char *sql :
         {"delete from penjualan", "delete from piutang", "delete from itempiutang", "delete from pelanggan",
          "insert into pelanggan (kode,nama,alamat,saldo_piutang) values (\"P9\",\"PT Tambang Raya\",\"Jl. Raya\","
          "1000)",
          "insert into penjualan (kode,tanggal,pelanggan,jt,lunas,piutang) values (\"J-1\",\"2026-11-02\",\"P9\",30,"
          "\"False\",1000)"})
        exec(sql);
    // Read before the balance is raised, so that the last line can put it back.
    const QString cash = one("select saldo from kas where kode='KP'");
    // The payment of 1,000 would bring this balance to 10,000,000,000,999, past the column's
    // limit.
    exec("update kas set saldo=9999999999999 where kode='KP'");
    open("f_transaksi_piutang");
    tambah<Tf_tambah_hutang>("f_transaksi_piutang", [](Tf_tambah_hutang &f) { return !f.ekode->text().isEmpty(); },
                             [&](Tf_tambah_hutang &f) {
                                 type_into(f.esupplier, "P9");
                                 QTest::keyClick(f.esupplier, Qt::Key_Return);
                                 pilih_kas_bayar(f, "KP");
                                 for (const char *text : {"J-1", "1000"}) {
                                     QTest::keyClicks(f.s1, text);
                                     QTest::keyClick(f.s1, Qt::Key_Return);
                                 }
                                 QTest::keyClick(f.s1, Qt::Key_F8);
                             });
    EXPECT_TRUE(driver.boxes.contains("PENYIMPANAN GAGAL\n\"Saldo\" kas" + batas)) << driver.boxes.join('|').toStdString();
    EXPECT_EQ(one("select count(*) from piutang"), "0");
    EXPECT_EQ(one("select count(*) from itempiutang"), "0");
    EXPECT_EQ(one("select concat_ws(':',piutang,lunas) from penjualan where kode='J-1'"), "1000.00:False");
    // Customer, invoice and cash account must all stand as before, since a payment booked in part
    // would leave them disagreeing.
    EXPECT_EQ(one("select saldo_piutang from pelanggan where kode='P9'"), "1000.00");
    EXPECT_EQ(one("select saldo from kas where kode='KP'"), "9999999999999.00");
    // SetUp here does not reset kas, so the raised balance would otherwise stay for whatever runs
    // next.
    exec("update kas set saldo=" + cash + " where kode='KP'");
}

}  // namespace
