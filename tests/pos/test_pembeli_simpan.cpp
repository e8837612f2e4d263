// A customer, a member and a branch entered on sales opened from the side menu, the
// sales saved, and what their rows hold: the buyer, the lines' rule prices, the bonus
// line, the member's points and remainder, also when the save fails.
#include "data/run_request.h"
#include "kasir_driver.h"
#include "tangan_kasir.h"

#include "app/flat_panel.h"
#include "base/text_functions.h"
#include "pos/u_view_barang_diskon.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"

#include "app/page_grid.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QTableView>

namespace {

// Sells through the real till form opened from its list page, then reads the stored rows back.
// jual() sets f while the modal form is open, and sel(), jawab_f7() and simpan() work on that f,
// so they belong inside jual()'s callback. Database checks can follow once the form has closed.
class PembeliSimpan : public TanganKasir<LoggedInWindow> {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        // With diskon_toko 0, a line's subtotal is simply quantity times price. B01's odd price
        // and its point_m of 0.5 bring fractions into both the amounts and the points.
        ASSERT_TRUE(db().exec(
            "insert into barang (kode,nama,satuan,isi,harga_toko,harga_cabang,toko,gudang,diskon_toko,hpp,jenis,"
            "point_m) values "
            "('T01','TEH CELUP 25S','BOX',1,10000,8500,50,0,'0',7000,'BARANG',0),"
            "('T02','KOPI BUBUK','PCS',1,2500,2300,50,0,'0',1500,'BARANG',0),"
            "('M01','MIE','PCS',1,5000,4500,50,0,'0',3000,'BARANG',0),"
            "('B01','BERAS','KARUNG',1,125000.25,120000,50,0,'0',100000,'BARANG',0.5)"));
        // M01 costs 4,000 instead of 5,000 for quantities such as 7, inside 5 to 9. Ten or more
        // T01 offer T02 at 1,000.
        ASSERT_TRUE(db().exec(
            "insert into barang_diskon (no,kode,satuan,isi,global,ada_periode,pilihan,operator,jum1,jum2,nilai,"
            "kode_barang,nama_barang,qty,harga,diskon) values "
            "(1,'M01','PCS',1,'False','False','Harga','Antara',5,9,4000,'','',0,0,0),"
            "(1,'T01','BOX',1,'False','False','Barang Vs Harga','>=',10,0,0,'T02','KOPI BUBUK',2,1000,0)"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,sales) values ('C1','BUDI','JL MAWAR','')"));
        ASSERT_TRUE(db().exec("insert into cabang (kode,nama,alamat) values ('CB1','CABANG SATU','JL A')"));
        // The card is stored as its digest, so checks on this member must look for kartu(), not
        // for "777". The opening 5 points and 30,000 remainder are the base of the sums in the
        // member test.
        ASSERT_TRUE(db().exec("insert into member (id_kartu,nama,alamat,point,sisa) values ('" + kartu() +
                              "','MEMBER TUJUH','JL M',5,30000)"));
        // Leaves the 100,000 step below as the sole point rule, since the expected points are
        // worked out from it alone.
        ASSERT_TRUE(db().exec("delete from set_point_member"));
        ASSERT_TRUE(db().exec("insert into set_point_member (jumlah1,point1,berlakukelipatan) values (100000,1,'False')"));
    }
    // Static because SetUpTestSuite, which has no fixture object, needs it too.
    static QString kartu() { return password_digest("777"); }

    // Gives the cell as displayed, so expected values carry thousands separators ("4,000"). Row 1
    // is the first sale line.
    QString sel(int row, int col) const { return f->s1->model()->index(row, col).data().toString(); }
    // F7 with the offer list answered by Enter: its first offer is taken.
    void jawab_f7() {
        // Armed before F7 is struck: the list is modal, and the timer can still answer it if its
        // event loop holds up the key call. Use it only when an offer is there, as the timer polls
        // until a list shows.
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t] {
            auto *p = qobject_cast<Tf_view_barang_diskon *>(QApplication::activeModalWidget());
            if (!p || !p->isVisible()) return;
            // Stopped before Enter is sent, so that events handled during the key cannot answer
            // twice. The timer has no parent and frees itself.
            t->stop();
            t->deleteLater();
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        });
        t->start();
        f->Edit1->setFocus();
        key(Qt::Key_F7);
    }
    // F8 with the amount tendered; true when the sale was stored.
    bool simpan(KasirDriver &kasir, const QString &bayar) {
        kasir.bayar = bayar;
        // The form stays open between saves; a flag left true by an earlier one would end the wait
        // below at once.
        f->simpan_berhasil = false;
        const int sebelum = int(kasir.pesan.size());
        f->Edit1->setFocus();
        key(Qt::Key_F8);
        // A refused save shows itself by a new message, so the wait ends on either outcome. The
        // flag alone decides the result, which is also false after a timeout.
        QTest::qWaitFor([&] { return f->simpan_berhasil || kasir.pesan.size() > sebelum; }, 60000);
        return f->simpan_berhasil;
    }
    // Opens the page's Tambah and runs the cashier's keys inside the modal form; the
    // form is closed with Esc afterwards.
    void jual(const QString &page_id, const std::function<void(KasirDriver &)> &kasir_bekerja) {
        click_menu(page_id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(page_id) != nullptr; }, 60000));
        FlatButton *tambah = control<FlatButton>("btambah_", page_id);
        ASSERT_NE(tambah, nullptr);
        const bool ran = di_form_penjualan([&] { click(tambah); },
                                           [&](Tf_tambah_penjualan *form) {
                                               f = form;
                                               // When ticked, a stored sale is followed by the
                                               // question whether to print the receipt.
                                               f->cprint_after_save->setChecked(false);
                                               // Lives until the form is gone, so it can still
                                               // answer a question that Esc brings up.
                                               KasirDriver kasir(&f);
                                               // A failed ASSERT inside the callback returns from
                                               // the callback only, so the Esc below still closes
                                               // the form.
                                               kasir_bekerja(kasir);
                                               f->Edit1->setFocus();
                                               key(Qt::Key_Escape);
                                               QTest::qWaitFor([&] { return f.isNull(); }, 10000);
                                           });
        // Without this, a form that never opened would skip the callback's checks unnoticed.
        EXPECT_TRUE(ran);
        EXPECT_TRUE(f.isNull());
    }
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }

};

}  // namespace

TEST_F(PembeliSimpan, CustomerSaleWithARulePriceAndABonusLine) {
    start_as("MASTER");
    QString kode;
    jual("f_transaksi_penjualan_toko", [&](KasirDriver &kasir) {
        // Read before the save, because the till moves on to a new code once a sale is stored.
        kode = f->ekode->text();
        pelanggan("C1");
        ASSERT_EQ(f->enama->text(), "BUDI");
        scan("M01");
        qty(1, "7");  // inside the price rule: 4,000 a piece
        ASSERT_EQ(sel(1, k_harga), "4,000");
        scan("T01");
        qty(2, "10");  // earns the bonus offer
        ASSERT_TRUE(f->barang_gratis->isVisible());
        jawab_f7();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->jual.baris[3].barang_tambahan; }, 60000));
        ASSERT_TRUE(simpan(kasir, "200000")) << kasir.pesan.join(" / ").toStdString();
    });
    EXPECT_EQ(one("select concat_ws('|',pelanggan,nama_pelanggan,alamat_pelanggan,member) from penjualan where kode='" +
                  kode + "'"),
              "C1|BUDI|JL MAWAR|False");
    // Ordered by nourut so the joined text is predictable: 7 x 4,000 = 28,000, 10 x 10,000 =
    // 100,000, and one bonus piece at 1,000.
    EXPECT_EQ(one("select group_concat(concat_ws(':',kode_barang,qty,harga,subtotal,barang_tambahan) order by nourut "
                  "separator ' ') from itempenjualan where kode='" + kode + "'"),
              "M01:7.00:4000.00:28000.00:False T01:10.00:10000.00:100000.00:False T02:1.00:1000.00:1000.00:True");
    // The offers of the stored sale are gone.
    EXPECT_EQ(one("select count(*) from temp_barang_diskon where kode='" + kode + "'"), "0");
}

TEST_F(PembeliSimpan, MemberSaleStoresItsPointsAndRemainderOnlyWithTheSale) {
    start_as("MASTER");
    QString kode;
    jual("f_transaksi_penjualan_toko", [&](KasirDriver &kasir) {
        kode = f->ekode->text();
        member("777");
        scan("B01");
        qty(1, "2");  // 250,000.50: with the remainder 30,000 two steps of 100,000 and 80,000.50 left
        ASSERT_EQ(f->egrandtotal->text(), "250,000.5");

        // A save the server refuses leaves the member's points and remainder as they were.
        ASSERT_TRUE(db().exec("create trigger tolak_laba before insert on labarugi for each row "
                              "signal sqlstate '45000' set message_text='tolak'"));
        // EXPECT rather than ASSERT, so that a failure here still reaches the line that drops the
        // trigger.
        EXPECT_FALSE(simpan(kasir, "300000"));
        ASSERT_TRUE(db().exec("drop trigger tolak_laba"));
        EXPECT_TRUE(kasir.pesan.contains("Penyimpanan Error\ntolak")) << kasir.pesan.join(" / ").toStdString();
        EXPECT_EQ(one("select concat_ws('|',point,sisa) from member where id_kartu='" + kartu() + "'"), "5.00|30000.00");
        EXPECT_EQ(one("select count(*) from historipoint"), "0");

        // The same sale, still on the form, is saved again. The member must gain its points once:
        // 5 + 3 = 8.
        ASSERT_TRUE(simpan(kasir, "300000")) << kasir.pesan.join(" / ").toStdString();
    });
    // Two points by the steps, one by the item's member points (2 x 0.5).
    EXPECT_EQ(one("select concat_ws('|',pelanggan,member,point_penjualan) from penjualan where kode='" + kode + "'"),
              kartu() + "|True|3.00");
    EXPECT_EQ(one("select concat_ws('|',point,sisa) from member where id_kartu='" + kartu() + "'"), "8.00|80000.50");
    // Has no where clause, so it counts on this sale's row being the only one in the table.
    EXPECT_EQ(one("select concat_ws('|',kodemember,no_faktur,debet,kredit) from historipoint"),
              kartu() + "|" + kode + "|3.00|0.00");
}

// The member's points on the receipt are those after the sale, on the till receipt's
// totals as in the header that prints them; "@ITEM" counts the one line an F8 save sold.
TEST_F(PembeliSimpan, AMemberSaleReceiptShowsThePointsAfterTheSaleAndCountsItsLines) {
    start_as("MASTER");
    const struct {
        const char *nota, *label, *item;  // item: the "@ITEM" line's start, when the template has one
    } kasus[] = {
        {"STANDART (Template 1)", "Total Point : ", "@ITEM:  1  Bayar"},
        {"MEDIUM", "Point saat ini : ", nullptr},
    };
    for (const auto &k : kasus) {
        SCOPED_TRACE(k.nota);
        // Read anew in each pass, as the second sale starts from the points the first one left.
        const QString sebelum = one("select point from member where id_kartu='" + kartu() + "'");
        QString kode, nota;
        jual("f_transaksi_penjualan_toko", [&](KasirDriver &kasir) {
            kode = f->ekode->text();
            f->ComboBox2->setCurrentText(k.nota);
            member("777");
            scan("B01");
            ASSERT_TRUE(simpan(kasir, "200000")) << kasir.pesan.join(" / ").toStdString();
            // Copied here because Memo1 goes away with the form.
            nota = f->Memo1->toPlainText();
        });
        // Taken from the stored sale because the gain depends on the remainder carried in:
        // 125,000.25 on top of 80,000.50 makes two steps, on top of 5,000.75 only one.
        const QString didapat = one("select point_penjualan from penjualan where kode='" + kode + "'");
        // With no gain, the points before and after would be equal and the receipt check could not
        // tell them apart.
        ASSERT_GT(Money::parse_or_zero(didapat), Money());
        const QString sesudah = one("select point from member where id_kartu='" + kartu() + "'");
        EXPECT_EQ(Money::parse_or_zero(sesudah), Money::parse_or_zero(sebelum) + Money::parse_or_zero(didapat));
        const QStringList baris = nota.split('\n');
        // Compares whole lines, so 8 points cannot pass for 80.
        EXPECT_TRUE(baris.contains(k.label + Money::parse_or_zero(sesudah).to_sql())) << nota.toStdString();
        if (k.item) {
            QStringList item;
            for (const QString &l : baris)
                if (l.startsWith("@ITEM:")) item << l.left(QString(k.item).size());
            // Only the start is compared, as the rest of the line is not part of this check.
            // Comparing lists also requires exactly one such line.
            EXPECT_EQ(item, QStringList{k.item}) << nota.toStdString();
        }
    }
}

// The branch code goes into the same buyer field, but on the branch page T01 takes harga_cabang,
// 8,500, not the shop's 10,000.
TEST_F(PembeliSimpan, BranchSaleAtTheBranchPrice) {
    start_as("MASTER");
    QString kode;
    jual("f_transaksi_penjualan_cabang", [&](KasirDriver &kasir) {
        kode = f->ekode->text();
        pelanggan("CB1");
        ASSERT_EQ(f->enama->text(), "CABANG SATU");
        scan("T01");
        ASSERT_EQ(sel(1, k_harga), "8,500");
        ASSERT_TRUE(simpan(kasir, "10000")) << kasir.pesan.join(" / ").toStdString();
    });
    EXPECT_EQ(one("select concat_ws('|',pelanggan,nama_pelanggan,jenis) from penjualan where kode='" + kode + "'"),
              "CB1|CABANG SATU|PENJUALAN CABANG");
    EXPECT_EQ(one("select concat_ws('|',kode_barang,harga) from itempenjualan where kode='" + kode + "'"),
              "T01|8500.00");
}
