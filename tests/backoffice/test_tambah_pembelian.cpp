// The purchase form driven from the purchase list as a shop owner drives it: a cash
// and a credit purchase entered and saved, a stored purchase edited, deleted from
// its list, a stored purchase saved again unchanged, a refused save that keeps the
// form, and items chosen in the item search panel.
#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "app/isian_tanggal.h"
#include "app/vcombo.h"
#include "backoffice/pelunasan.h"
#include "backoffice/u_tambah_hutang.h"
#include "backoffice/u_tambah_pembelian.h"
#include "backoffice/pembelian_hitung.h"
#include "base/text_functions.h"
#include "data/page_registry.h"
#include "data/run_request.h"
#include "data/simpan_dokumen.h"
#include "data/u_dm.h"
#include "link/cmd_jaga_dokumen.h"
#include "pos/u_view_ukuran_warna_stok.h"
#include "support/database_gate.h"
#include "support/date_typing.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "support/pointer_click.h"
#include "support/row_diff.h"
#include "support/kas_bayar.h"
#include "support/komputer_lain.h"
#include "isian_pembelian.h"

#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>
#include <functional>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kPage = "f_transaksi_pembelian";

class PurchaseForm : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        QFile::remove(app_folder() + "formpembelian.txt");
        for (const char *sql :
             {"delete from barang", "delete from pembelian", "delete from itempembelian", "delete from itemhutang",
              "delete from supplier", "delete from stok_per_ukuran_warna", "delete from request",
              "update kas set saldo=1000000,default_pembelian=\"True\" where kode=\"KP\"",
              "insert into barang (kode,nama,satuan,isi,hpp,harga_toko,harga_partai,harga_cabang,toko,gudang,jenis,"
              "stok_by_ukuran_warna,kode_barcode) values "
              "(\"A1\",\"Sabun Mandi\",\"PCS\",1,1000,1250,1200,1100,10,0,\"BARANG\",\"False\",\"8991001\"),"
              "(\"B1\",\"Baju Kaos\",\"LUSIN\",12,5000,7000,6500,6000,5,0,\"BARANG\",\"True\",\"8991002\")",
              "insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko) values (\"B1\",\"\",\"\",5)",
              "insert into supplier (kode,nama,alamat,saldo_piutang) values (\"S1\",\"CV Sumber Rejeki\","
              "\"Jl. Pasar 5\",0),(\"S2\",\"PT Lain\",\"Jl. Jauh\",0)"})
            ASSERT_TRUE(db().exec(sql)) << sql;
        answerer.stop();  // the form's boxes are answered by the driver below
    }
    static QString one(const QString &sql) { return db().scalar(sql).value_or("<null>"); }
    QWidget *open_page() {
        click_menu(kPage);
        QTest::qWaitFor([&] { return page(kPage) != nullptr; }, 5000);
        return page(kPage);
    }
    // Opens the form with the action (a click on Tambah, F2 on the list) and runs
    // drive on it while it is shown; returns when the form has closed.
    void with_form(const std::function<void()> &open, const std::function<void(Tf_tambah_pembelian &)> &drive) {
        bool done = false;
        // Waits without blocking until the form is shown: the opening itself runs
        // requests whose waits must go on.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *f = qobject_cast<Tf_tambah_pembelian *>(QApplication::activeModalWidget());
            if (!f) return;
            poll.stop();
            QPointer<Tf_tambah_pembelian> guard(f);
            drive(*f);
            if (guard) {
                // Esc asks before leaving.
                driver.yes << true;
                QTest::keyClick(guard->Edit1, Qt::Key_Escape);
                QTest::qWaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000);
            }
            done = true;
        });
        poll.start();
        open();
        QTest::qWaitFor([&] { return done; }, 10000);
        ASSERT_TRUE(done);
    }
    // The payment term chosen from its drop-down list with the pointer.
    static void choose_term(Tf_tambah_pembelian &f, const QString &term) {
        click_as_seen(f.ebayar->tombol_turun(), f.ebayar->tombol_turun()->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.ebayar->list_open(); }, 60000));
        QListWidget *l = f.ebayar->daftar_turun();
        const auto items = l->findItems(term, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << term.toStdString();
        // The list shows five rows; a person scrolls to a later one first.
        l->scrollToItem(items[0]);
        click_as_seen(l->viewport(), l->visualItemRect(items[0]).center());
        ASSERT_EQ(f.ebayar->text(), term);
    }
    // A click near the left of a grid cell, the grid scrolled to it first as a person
    // scrolls to it.
    static void click_cell(Tf_tambah_pembelian &f, int row, int col) {
        f.s1->scrollToItem(f.s1->item(row, col));
        const QRect r = f.s1->visualItemRect(f.s1->item(row, col));
        click_as_seen(f.s1->viewport(), QPoint(r.left() + 3, r.center().y()));
    }
    void choose_row(const QString &code) {
        MemTable *t = view_dataset(kPage);
        int row = -1;
        for (int r = 0; r < t->row_count(); ++r)
            if (t->text(r, t->field_index("kode")) == code) row = r;
        ASSERT_GE(row, 0) << code.toStdString();
        auto *grid = control<PageGrid>("dbgrid_", kPage);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    }
    // The item search panel of the form, and the first cells of its rows.
    static QFrame *search_panel(Tf_tambah_pembelian &f) {
        return f.findChild<QFrame *>("panel_view_f_tambah_pembelian");
    }
    static QTableView *panel_grid(Tf_tambah_pembelian &f) {
        return f.findChild<QTableView *>("gridname_view_f_tambah_pembelian");
    }
    static QStringList panel_codes(Tf_tambah_pembelian &f) {
        QStringList out;
        QAbstractItemModel *m = panel_grid(f)->model();
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 0).data().toString();
        return out;
    }
    static void click_panel_row(Tf_tambah_pembelian &f, const QString &code) {
        QTableView *g = panel_grid(f);
        const int row = int(panel_codes(f).indexOf(code));
        ASSERT_GE(row, 0) << code.toStdString();
        const QRect cell = g->visualRect(g->model()->index(row, 2));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static bool panel_closed(Tf_tambah_pembelian &f) {
        return QTest::qWaitFor([&] { return search_panel(f) == nullptr; }, 3000);
    }
    // Chooses the stored purchase in its list and edits it from the list's popup menu.
    void edit_from_list(const QString &code, const std::function<void(Tf_tambah_pembelian &)> &drive) {
        QTest::qWaitFor([&] { return view_dataset(kPage)->row_count() > 0; }, 3000);
        choose_row(code);
        driver.boxes.clear();
        with_form(
            [&] {
                for (QAction *a : page(kPage)->findChildren<QAction *>())
                    if (a->text() == "Edit") a->trigger();
            },
            drive);
    }
    // A two-week credit purchase from S1 of qty A1 saved through the form; its code.
    QString save_credit_purchase(const QString &qty, const QString &grand_total) {
        QString code;
        with_form([&] { click(control<QWidget>("btambah_", kPage)); },
                  [&](Tf_tambah_pembelian &f) {
                      code = f.ekode->text();
                      choose_supplier(f, "S1");
                      f.ebayar->setText("2 Minggu");
                      f.s1->setFocus();
                      f.s1->setCurrentCell(1, 0);
                      enter_line(f, "A1", qty);
                      EXPECT_EQ(f.egrandtotal->text(), grand_total);
                      QTest::keyClick(f.Edit1, Qt::Key_F8);
                      EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
                  });
        return code;
    }
    // A purchase from S1 added with Tambah, the cursor on its first line; drive works
    // it while it is shown. Its code.
    QString with_new_purchase(const std::function<void(Tf_tambah_pembelian &)> &drive) {
        QString code;
        with_form([&] { click(control<QWidget>("btambah_", kPage)); },
                  [&](Tf_tambah_pembelian &f) {
                      code = f.ekode->text();
                      choose_supplier(f, "S1");
                      f.s1->setFocus();
                      f.s1->setCurrentCell(1, 0);
                      drive(f);
                  });
        return code;
    }
    // In the size and colour list of an item kept by them, the row of the size and
    // colour ("M/MERAH") is clicked, or the first row when none is given, and OK.
    void pick_size(Tf_view_ukuran_warna_stok &p, const QString &size) {
        MemTable *t = p.MemDataset1;
        ASSERT_TRUE(QTest::qWaitFor([&] { return t->row_count() > 0; }, 60000)) << "no size and colour listed";
        int row = 0;
        for (int r = 0; r < t->row_count(); ++r)
            if (t->text(r, t->field_index("ukuran")) + "/" + t->text(r, t->field_index("warna")) == size) row = r;
        sizes_picked << t->text(row, t->field_index("ukuran")) + "/" + t->text(row, t->field_index("warna"));
        click_as_seen(p.DBGrid1->viewport(), p.DBGrid1->visualRect(p.DBGrid1->model()->index(row, 1)).center());
        QWidget *form = p.parentWidget()->window();
        click_as_seen(p.bok, p.bok->rect().center());
        // The list closed, the window manager gives the form the keyboard back, as X11
        // does (the offscreen platform does not).
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }, 60000));
    }
    ModalDriver driver;
    QStringList others;  // other dialogs that opened, closed unanswered
    QStringList sizes;         // the sizes and colours picked in the next size lists, in order
    QStringList sizes_picked;  // what was picked in each size list that opened
    void SetUpDriver() {
        driver.other = [this](QWidget *w) {
            if (qobject_cast<Tf_tambah_pembelian *>(w) || qobject_cast<Tf_tambah_hutang *>(w)) return false;
            if (auto *p = qobject_cast<Tf_view_ukuran_warna_stok *>(w)) {
                const QString size = sizes.isEmpty() ? QString() : sizes.takeFirst();
                QTimer::singleShot(0, p, [this, p, size] { pick_size(*p, size); });
                return true;
            }
            others << w->metaObject()->className();
            if (auto *d = qobject_cast<QDialog *>(w)) QTimer::singleShot(0, d, &QDialog::reject);
            return true;
        };
    }
};

}  // namespace

TEST_F(PurchaseForm, CashAndCreditPurchasesEditedAndDeletedFromTheList) {
    start_as("MASTER");
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);

    // A cash purchase: 5 soap at 1,000 and 2 dozen shirts at 60,000 into the shop.
    QString cash_code, next_code;
    with_form([&] { click(control<QWidget>("btambah_", kPage)); },
              [&](Tf_tambah_pembelian &f) {
                  cash_code = f.ekode->text();
                  EXPECT_EQ(f.ekode_kas->text(), "KP");
                  EXPECT_FALSE(f.ekode_kas->isEnabled()) << "purchases use the default purchase account";
                  EXPECT_EQ(f.loperator->text(), "Operator : master");
                  choose_supplier(f, "S1");
                  EXPECT_EQ(f.lnama->text(), "CV Sumber Rejeki");
                  f.s1->setFocus();
                  f.s1->setCurrentCell(1, 0);
                  enter_line(f, "A1", "5");
                  enter_line(f, "B1", "2", "60000");  // a dozen at 60,000: 5,000 a piece
                  EXPECT_EQ(f.s1->item(1, 11)->text(), "5,000");
                  EXPECT_EQ(f.s1->item(2, 11)->text(), "120,000");
                  EXPECT_EQ(f.s1->item(1, 5)->text(), "25") << "shop margin over the cost of one base unit";
                  EXPECT_EQ(f.egrandtotal->text(), "125000");
                  EXPECT_EQ(f.Label6->text(), "GRANDTOTAL");
                  QTest::keyClick(f.Edit1, Qt::Key_F8);
                  EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
                  // The form is empty again under the next reserved code.
                  next_code = f.ekode->text();
                  EXPECT_NE(next_code, cash_code);
                  EXPECT_EQ(f.s1->item(1, 0)->text(), "");
                  EXPECT_EQ(f.ekodep->text(), "");
              });
    ASSERT_FALSE(cash_code.isEmpty());
    EXPECT_EQ(one("select count(*) from request where kode=\"" + next_code + "\""), "0")
        << "closing releases the unused reservation";
    EXPECT_EQ(rows("select supplier,kode_kas,jt,jumlah,lunas,hutang,visa,receive,operator from pembelian"),
              QStringList{"S1|KP|0.00|125000.00|True|0.00||True|MASTER"});
    EXPECT_EQ(rows("select nourut,kode_barang,qty,harga_beli,isi,subtotal from itempembelian where kode=\"" +
                   cash_code + "\" order by nourut"),
              (QStringList{"1|A1|5.00|1000.00|1.00|5000.00", "2|B1|2.00|60000.00|12.00|120000.00"}));
    EXPECT_EQ(rows("select kode,toko,hpp from barang order by kode"),
              (QStringList{"A1|15.00|1000.00", "B1|29.00|5000.00"}));
    EXPECT_EQ(one("select toko from stok_per_ukuran_warna where kode_barang=\"B1\""), "29.00");
    EXPECT_EQ(one("select saldo from kas where kode=\"KP\""), "875000.00");

    // A credit purchase of two weeks with 10 % discount into the warehouse.
    QString credit_code;
    driver.boxes.clear();
    with_form([&] { click(control<QWidget>("btambah_", kPage)); },
              [&](Tf_tambah_pembelian &f) {
                  credit_code = f.ekode->text();
                  choose_supplier(f, "S1");
                  f.ebayar->setText("2 Minggu");
                  EXPECT_EQ(f.ekode_kas->text(), "") << "a credit purchase pays from no account";
                  f.elokasistok->setText("GUDANG");
                  f.s1->setFocus();
                  f.s1->setCurrentCell(1, 0);
                  enter_line(f, "A1", "100");
                  f.epdiskon->setFocus();
                  QTest::keyClicks(f.epdiskon, "10");
                  EXPECT_EQ(f.ejumdiskon->text(), "10,000");
                  EXPECT_EQ(f.egrandtotal->text(), "90000");
                  f.Edit1->setFocus();
                  QTest::keyClick(f.Edit1, Qt::Key_F8);
                  EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
              });
    EXPECT_EQ(rows("select jt,jumlah,diskon,lunas,hutang,visa,lokasistok from pembelian where kode=\"" + credit_code +
                   "\""),
              QStringList{"14.00|90000.00|10.00|False|90000.00|HUTANG|GUDANG"});
    EXPECT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "90000.00");
    EXPECT_EQ(rows("select toko,gudang from barang where kode=\"A1\""), QStringList{"15.00|100.00"});
    EXPECT_EQ(one("select saldo from kas where kode=\"KP\""), "875000.00");

    // Edit from the list's popup menu: the stored purchase comes back; 100 becomes 60.
    QTest::qWaitFor([&] { return view_dataset(kPage)->row_count() == 2; }, 3000);
    edit_from_list(credit_code, [&](Tf_tambah_pembelian &f) {
        EXPECT_EQ(f.ekode->text(), credit_code);
        EXPECT_FALSE(f.flag_kode_baru);
        EXPECT_EQ(f.ebayar->text(), "2 Minggu");
        EXPECT_EQ(f.lnama->text(), "CV Sumber Rejeki");
        EXPECT_EQ(f.s1->item(1, 0)->text(), "Sabun Mandi");
        EXPECT_EQ(f.egrandtotal->text(), "90000");
        f.s1->setFocus();
        f.s1->setCurrentCell(1, 2);
        enter_cell(f, "60");
        EXPECT_EQ(f.egrandtotal->text(), "54000");
        QTest::keyClick(f.Edit1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
    });
    EXPECT_EQ(rows("select kode,jumlah,hutang from pembelian order by kode"),
              (QStringList{cash_code + "|125000.00|0.00", credit_code + "|54000.00|54000.00"}));
    EXPECT_EQ(one("select count(*) from itempembelian where kode=\"" + credit_code + "\""), "1");
    EXPECT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "54000.00") << "only the difference";
    EXPECT_EQ(rows("select toko,gudang,hpp from barang where kode=\"A1\""), QStringList{"15.00|60.00|1000.00"});

    // Deleting both from the list takes everything back.
    for (const QString &code : {credit_code, cash_code}) {
        QTest::qWaitFor([&] { return view_dataset(kPage)->row_count() > 0; }, 3000);
        choose_row(code);
        click(control<QWidget>("bhapus_", kPage));
        QTest::qWaitFor([&] { return one("select count(*) from pembelian where kode=\"" + code + "\"") == "0"; }, 3000);
    }
    EXPECT_EQ(one("select count(*) from pembelian"), "0");
    EXPECT_EQ(one("select count(*) from itempembelian"), "0");
    EXPECT_EQ(rows("select kode,toko,gudang,hpp from barang order by kode"),
              (QStringList{"A1|10.00|0.00|1000.00", "B1|5.00|0.00|5000.00"}));
    EXPECT_EQ(one("select toko from stok_per_ukuran_warna where kode_barang=\"B1\""), "5.00");
    EXPECT_EQ(one("select saldo from kas where kode=\"KP\""), "1000000.00");
    EXPECT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "0.00");
}

// A shop with a default purchase account pays every cash purchase from it. A term
// set to credit by mistake and put back to Cash, on a new purchase or on an unpaid
// credit purchase reopened from its list, pays from that account again: the field
// is disabled, so the person has no other way to give it back.
TEST_F(PurchaseForm, ATermPutBackToCashPaysFromTheDefaultPurchaseAccount) {
    start_as("MASTER");
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);

    // A new purchase: 2 Minggu chosen and then Cash again.
    QString first;
    with_form([&] { click(control<QWidget>("btambah_", kPage)); },
              [&](Tf_tambah_pembelian &f) {
                  first = f.ekode->text();
                  choose_supplier(f, "S1");
                  choose_term(f, "2 Minggu");
                  EXPECT_EQ(f.ekode_kas->text(), "");
                  choose_term(f, "Cash");
                  EXPECT_EQ(f.ekode_kas->text(), "KP");
                  EXPECT_FALSE(f.ekode_kas->isEnabled());
                  f.s1->setFocus();
                  f.s1->setCurrentCell(1, 0);
                  enter_line(f, "A1", "10");
                  QTest::keyClick(f.Edit1, Qt::Key_F8);
                  EXPECT_EQ(driver.boxes, QStringList{"Data telah disimpan"});
              });
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(rows("select concat_ws('|',kode_kas,jt,jumlah,lunas,hutang,visa) from pembelian where kode=\"" + first +
                   "\""),
              QStringList{"KP|0.00|10000.00|True|0.00|"});
    EXPECT_EQ(one("select saldo from kas where kode=\"KP\""), "990000.00");

    // An unpaid credit purchase reopened from its list and put to Cash.
    const QString credit = save_credit_purchase("20", "20000");
    ASSERT_FALSE(credit.isEmpty());
    ASSERT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "20000.00");
    driver.boxes.clear();
    edit_from_list(credit, [&](Tf_tambah_pembelian &f) {
        EXPECT_EQ(f.ebayar->text(), "2 Minggu");
        EXPECT_EQ(f.ekode_kas->text(), "");
        choose_term(f, "Cash");
        EXPECT_EQ(f.ekode_kas->text(), "KP");
        f.s1->setFocus();
        f.s1->setCurrentCell(1, 0);
        QTest::keyClick(f.Edit1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes, QStringList{"Data telah disimpan"});
    });
    EXPECT_EQ(rows("select concat_ws('|',kode_kas,jt,jumlah,lunas,hutang,visa) from pembelian where kode=\"" + credit +
                   "\""),
              QStringList{"KP|0.00|20000.00|True|0.00|"});
    EXPECT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "0.00");
    EXPECT_EQ(one("select saldo from kas where kode=\"KP\""), "970000.00");
    EXPECT_EQ(one("select toko from barang where kode=\"A1\""), "40.00");
}

// A purchase reopened from the list and saved again unchanged writes back exactly
// what its first save wrote: the save takes the stored version back before writing
// the new one, so stock, cost, cash and the supplier's payable must come out even.
// Deleted from the list afterwards, everything is as before the purchase.
TEST_F(PurchaseForm, APurchaseSavedAgainUnchangedKeepsEveryRowAndBalance) {
    start_as("MASTER");
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);

    // Every balance a purchase may change, and every row its save writes.
    auto saldo = [&] {
        QStringList out;
        for (const char *sql :
             {"select kode,saldo from kas order by kode", "select kode,saldo_piutang from supplier order by kode",
              "select kode,toko,gudang,hpp,sisa_average,harga_terakhir,supplier,harga_toko,harga_partai,harga_cabang "
              "from barang order by kode",
              "select kode_barang,ukuran,warna,toko,gudang from stok_per_ukuran_warna order by kode_barang"})
            out << QString(sql) + ": " + rows(sql).join(" / ");
        return out;
    };
    auto baris = [&](const QString &code) {
        const QString k = "\"" + code + "\"";
        QStringList out;
        for (const QString &sql :
             {"select * from pembelian where kode=" + k,
              "select * from itempembelian where kode=" + k + " order by nourut",
              "select * from itemhutang where kode_hutang=" + k,
              "select * from diskon_pembelian_detail where no_faktur_beli=" + k,
              "select count(*) from request where kode=" + k})
            out << sql + ": " + rows(sql).join(" / ");
        return out;
    };

    // A polo shirt kept by size and colour: 10 of M/MERAH and 5 of L/MERAH in the shop,
    // as the item editor's "Input" stores them.
    for (const char *sql :
         {"insert into barang (kode,nama,satuan,isi,hpp,harga_toko,harga_partai,harga_cabang,toko,gudang,jenis,"
          "stok_by_ukuran_warna,kode_barcode) values "
          "(\"K1\",\"Kaos Polo\",\"PCS\",1,20000,30000,28000,27000,15,0,\"BARANG\",\"True\",\"8991005\")",
          "insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko,gudang,harga)values"
          "(\"K1\",\"M\",\"MERAH\",\"10\",\"0\",\"0\"),(\"K1\",\"L\",\"MERAH\",\"5\",\"0\",\"0\")"})
        exec(sql);
    // The polo shirt's stock by size and colour, then its shop stock.
    auto stok_k1 = [&] {
        return rows("select concat_ws('|',ukuran,warna,toko,gudang) from stok_per_ukuran_warna where kode_barang="
                    "\"K1\" order by ukuran") +
               rows("select concat_ws('|',toko,gudang) from barang where kode=\"K1\"");
    };

    // Each bought above the stored cost and at its own price, so a cost taken back
    // wrongly shows in either.
    struct Case {
        const char *name;
        const char *term;      // empty: the form's cash default
        const char *price;     // of the soap, stored at a cost of 1,000
        const char *discount;  // the purchase discount in percent, empty for none
        const char *header;    // jt|jumlah|lunas|hutang of the first save
        // Lines of the polo shirt instead of the soap and the shirts: the size and
        // colour picked and the quantity; its lines as stored and its stock after the
        // first save; then the first line's quantity edited and the stock after.
        std::vector<std::pair<const char *, const char *>> sizes = {};
        QStringList lines = {}, stock = {};
        const char *edited_qty = "";
        QStringList stock_edited = {};
    };
    const Case cases[] = {
        {"cash", "", "1200", "", "0.00|126000.00|True|0.00"},
        {"credit", "2 Minggu", "1100", "10", "14.00|112950.00|False|112950.00"},
        {.name = "size and colour",
         .term = "",
         .price = "",
         .discount = "",
         .header = "0.00|300000.00|True|0.00",
         .sizes = {{"M/MERAH", "12"}, {"L/MERAH", "3"}},
         .lines = {"1|K1|Kaos Polo-M-MERAH|M|MERAH|True|12.00", "2|K1|Kaos Polo-L-MERAH|L|MERAH|True|3.00"},
         .stock = {"L|MERAH|8.00|0.00", "M|MERAH|22.00|0.00", "30.00|0.00"},
         .edited_qty = "7",
         .stock_edited = {"L|MERAH|8.00|0.00", "M|MERAH|17.00|0.00", "25.00|0.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = saldo();
        QString code;
        driver.boxes.clear();
        with_form([&] { click(control<QWidget>("btambah_", kPage)); },
                  [&](Tf_tambah_pembelian &f) {
                      code = f.ekode->text();
                      choose_supplier(f, "S1");
                      if (*c.term) f.ebayar->setText(c.term);
                      f.s1->setFocus();
                      f.s1->setCurrentCell(1, 0);
                      if (c.sizes.empty()) {
                          enter_line(f, "A1", "5", c.price);
                          enter_line(f, "B1", "2", "60000");
                      }
                      sizes_picked.clear();
                      for (const auto &[size, qty] : c.sizes) {
                          sizes = {size};
                          enter_line(f, "K1", qty);
                          EXPECT_EQ(sizes_picked.value(sizes_picked.size() - 1), size) << "its size list opened";
                      }
                      if (*c.discount) {
                          f.epdiskon->setFocus();
                          QTest::keyClicks(f.epdiskon, c.discount);
                          f.Edit1->setFocus();
                      }
                      QTest::keyClick(f.Edit1, Qt::Key_F8);
                      EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
                  });
        ASSERT_FALSE(code.isEmpty());
        ASSERT_EQ(rows("select concat_ws('|',jt,jumlah,lunas,hutang) from pembelian where kode=\"" + code + "\""),
                  QStringList{c.header});
        if (!c.sizes.empty()) {
            EXPECT_EQ(rows("select concat_ws('|',nourut,kode_barang,nama_barang,ukuran,warna,stok_by_ukuran_warna,qty) "
                           "from itempembelian where kode=\"" + code + "\" order by nourut"),
                      c.lines);
            EXPECT_EQ(stok_k1(), c.stock);
        }
        const QStringList saved = saldo() + baris(code);

        edit_from_list(code, [&](Tf_tambah_pembelian &f) {
            EXPECT_EQ(f.ekode->text(), code);
            EXPECT_FALSE(f.flag_kode_baru);
            f.s1->setFocus();
            f.s1->setCurrentCell(1, 0);
            QTest::keyClick(f.Edit1, Qt::Key_F8);
            EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
        });
        EXPECT_EQ(row_diff(saved, saldo() + baris(code)), QStringList{});

        // Its first line's quantity typed over in the reopened purchase: the stock of the
        // line's own size and colour follows, and the item's with it.
        if (*c.edited_qty) {
            edit_from_list(code, [&](Tf_tambah_pembelian &f) {
                click_cell(f, 1, 2);
                enter_cell(f, c.edited_qty);
                QTest::keyClick(f.Edit1, Qt::Key_F8);
                EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
            });
            EXPECT_EQ(stok_k1(), c.stock_edited);
        }

        QTest::qWaitFor([&] { return view_dataset(kPage)->row_count() > 0; }, 3000);
        choose_row(code);
        click(control<QWidget>("bhapus_", kPage));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return one("select count(*) from pembelian where kode=\"" + code + "\"") == "0"; }, 60000));
        EXPECT_EQ(row_diff(before, saldo()), QStringList{});
    }
}

// A credit purchase that has received a payment is edited from its list by a level
// that may add and edit purchases but not delete them: the payment stays with the
// new version, whose payable is what is still to pay, and the stock follows the new
// lines. Deleted alone from the list, the paid purchase is refused, also once the
// level may delete.
TEST_F(PurchaseForm, APaidPurchaseIsEditedWithoutTheDeleteRightAndKeepsItsPayment) {
    start_with_only("pembeli", "BELI", {"f_pembelian", "insert_f_pembelian", "edit_f_pembelian"});
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);
    const QString code = save_credit_purchase("100", "100000");
    ASSERT_FALSE(code.isEmpty());
    // 40,000 of it paid from the cash account, as the payment form writes a payment of payables.
    const QString supplier = rows("select supplier from pembelian where kode=\"" + code + "\"").value(0);
    QStringList payment = pelunasan_faktur(code, Money::from_int(40000), supplier, true);
    payment << "insert into itemhutang values(\"BH-1\",\"" + code + "\",\"2026-12-02\",\"100000\",\"0\",\"40000\")"
            << "update kas set saldo = saldo - 40000 where kode=\"KP\"";
    ASSERT_TRUE(run_command(payment.join(";") + ";"));
    ASSERT_EQ(rows("select jumlah,hutang,lunas from pembelian"), QStringList{"100000.00|60000.00|False"});
    const QString payment_row = "BH-1|" + code + "|40000.00";
    auto payments = [&] { return rows("select kode,kode_hutang,jumlah from itemhutang"); };

    struct Case {
        const char *name, *qty;
        const char *header;  // jumlah|hutang|lunas after the edit
        const char *supplier, *stock;
    } cases[] = {
        // 60,000 bought, 40,000 of it paid: 20,000 left to pay.
        {"partly paid", "60", "60000.00|20000.00|False", "60000.00", "70.00"},
        // 30,000 bought and 40,000 paid: settled, and the cash went with the payment.
        {"settled by its payment", "30", "30000.00|0.00|True", "30000.00", "40.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        edit_from_list(code, [&](Tf_tambah_pembelian &f) {
            EXPECT_EQ(f.ekode->text(), code);
            f.s1->setFocus();
            f.s1->setCurrentCell(1, 2);
            enter_cell(f, c.qty);
            QTest::keyClick(f.Edit1, Qt::Key_F8);
            EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
        });
        EXPECT_EQ(rows("select concat_ws('|',jumlah,hutang,lunas) from pembelian where kode=\"" + code + "\""),
                  QStringList{c.header});
        EXPECT_EQ(rows("select qty from itempembelian where kode=\"" + code + "\""),
                  QStringList{QString(c.qty) + ".00"});
        EXPECT_EQ(payments(), QStringList{payment_row});
        EXPECT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), c.supplier);
        EXPECT_EQ(one("select toko from barang where kode=\"A1\""), c.stock);
        EXPECT_EQ(one("select saldo from kas where kode=\"KP\""), "960000.00");
    }

    const QStringList stored = rows("select * from pembelian") + rows("select * from itempembelian") + payments();
    // Kept with a word that says why.
    for (const QString &message :
         {QString("User pembeli tidak diizinkan utk akses\nHubungi admin toko agar diberikan akses"),
          "Hapus Data Error\nPembelian " + code + " sudah dibayar dengan pembayaran hutang, hapus dulu pembayarannya"}) {
        SCOPED_TRACE(message.toStdString());
        driver.boxes.clear();
        driver.messages.clear();
        choose_row(code);
        click(control<QWidget>("bhapus_", kPage));
        EXPECT_TRUE(QTest::qWaitFor([&] { return (driver.boxes + driver.messages).contains(message); }, 60000))
            << (driver.boxes + driver.messages).join(" / ").toStdString();
        EXPECT_EQ(rows("select * from pembelian") + rows("select * from itempembelian") + payments(), stored);
        // The owner gives the level the delete right: a paid purchase is still kept.
        exec("update level set hapus_f_pembelian=\"True\" where kode=\"BELI\"");
    }
}

// The (%) columns are the margins of the line's selling prices over the cost of one
// base unit: a purchase price typed into HRG BELI moves all three, also after a
// branch price typed on the line before, and the prices stay as they are.
TEST_F(PurchaseForm, EveryMarginFollowsTheLinesCostAndPrice) {
    // Stored at a cost far above its prices: the margins it opens with are negative.
    exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,harga_partai,harga_cabang,toko,gudang,jenis,"
         "stok_by_ukuran_warna,kode_barcode) values "
         "(\"C1\",\"Kopi Sachet\",\"PCS\",1,24000,2500,2400,2200,0,0,\"BARANG\",\"False\",\"8991003\")");
    start_as("MASTER");
    SetUpDriver();
    ASSERT_NE(open_page(), nullptr);
    with_form([&] { click(control<QWidget>("btambah_", kPage)); },
              [&](Tf_tambah_pembelian &f) {
                  const auto margins = [&f](int row) {
                      return QStringList{f.s1->item(row, 5)->text(), f.s1->item(row, 7)->text(),
                                         f.s1->item(row, 9)->text()};
                  };
                  const auto prices = [&f](int row) {
                      return QStringList{f.s1->item(row, 4)->text(), f.s1->item(row, 6)->text(),
                                         f.s1->item(row, 8)->text()};
                  };
                  choose_supplier(f, "S1");
                  f.s1->setFocus();
                  f.s1->setCurrentCell(1, 0);
                  // The first line gets a branch price of its own.
                  enter_cell(f, "A1");
                  for (int i = 0; i < 4; ++i) QTest::keyClick(f.Edit1, Qt::Key_Return);  // qty .. partai
                  ASSERT_EQ(f.s1->currentColumn(), 8);
                  enter_cell(f, "1150");
                  EXPECT_EQ(margins(1), (QStringList{"25", "20", "15"}));
                  QTest::keyClick(f.Edit1, Qt::Key_Return);
                  ASSERT_EQ(f.s1->currentRow(), 2);

                  enter_cell(f, "C1");
                  EXPECT_EQ(margins(2), (QStringList{"-89.58", "-90", "-90.83"}));
                  QTest::keyClick(f.Edit1, Qt::Key_Return);
                  ASSERT_EQ(f.s1->currentColumn(), 3);
                  struct Case {
                      const char *cost;
                      QStringList margins;
                  } cases[] = {
                      {"2000", {"25", "20", "10"}},
                      {"1600", {"56.25", "50", "37.5"}},
                  };
                  for (const Case &c : cases) {
                      SCOPED_TRACE(c.cost);
                      f.Edit1->selectAll();
                      QTest::keyClicks(f.Edit1, c.cost);
                      EXPECT_EQ(margins(2), c.margins);
                      EXPECT_EQ(prices(2), (QStringList{"2,500", "2,400", "2,200"}));
                      QTest::keyClick(f.Edit1, Qt::Key_Return);
                      QTest::keyClick(f.Edit1, Qt::Key_Left);
                      ASSERT_EQ(f.s1->currentColumn(), 3);
                  }
                  EXPECT_EQ(margins(1), (QStringList{"25", "20", "15"})) << "the other line keeps its own";
              });
}

// A credit purchase of 1,000,000 paid 400,000 from cash on the payment form, then
// reopened from its list and turned Cash: the save is refused naming the payment,
// before anything is sent, because cash would pay the paid part a second time and
// the payment would lose its lines. Back on credit, the same edit is stored and the
// payment stays with it.
TEST_F(PurchaseForm, APaidPurchaseTurnedCashIsRefusedNamingItsPaymentAndStaysEditableOnCredit) {
    // A shop whose purchases name their cash account each time.
    exec("update kas set default_pembelian=\"False\"");
    // The payment form's payables mode looks its payer up among the customers.
    exec("delete from pelanggan");
    exec("insert into pelanggan (kode,nama,alamat) values (\"S1\",\"CV Sumber Rejeki\",\"Jl. Pasar 5\")");
    start_as("MASTER");
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);
    const QString code = save_credit_purchase("1000", "1000000");
    ASSERT_FALSE(code.isEmpty());
    ASSERT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "1000000.00");

    // 400,000 of it paid from KP on the payment form.
    QString payment;
    bool seen = false;
    const auto payment_form = when_shown<Tf_tambah_hutang>(
        [&](Tf_tambah_hutang &f) {
            payment = f.ekode->text();
            type_into(f.esupplier, "S1");
            QTest::keyClick(f.esupplier, Qt::Key_Return);
            ASSERT_TRUE(f.s1->isVisible());
            pilih_kas_bayar(f, "KP");
            QTest::keyClicks(f.s1, code);
            QTest::keyClick(f.s1, Qt::Key_Return);
            ASSERT_EQ(f.sel(1, 2), "1,000,000");
            QTest::keyClicks(f.s1, "400000");
            QTest::keyClick(f.s1, Qt::Key_Return);
            QTest::keyClick(f.s1, Qt::Key_F8);
            EXPECT_TRUE(QTest::qWaitFor([&] { return driver.boxes.contains("DATA TELAH DISIMPAN"); }, 60000))
                << (driver.boxes + driver.messages).join("|").toStdString();
        },
        &seen);
    QTest::qWaitFor([] { return !request_pending(); }, 5000);  // the list reloads after the form
    w->buka_tambah_hutang("HUTANG");
    ASSERT_TRUE(seen);
    ASSERT_FALSE(payment.isEmpty());
    const QString payment_row = payment + "|" + code + "|1000000.00|400000.00";
    auto payments = [&] { return rows("select kode,kode_hutang,jumlah_hutang,jumlah from itemhutang"); };
    ASSERT_EQ(payments(), QStringList{payment_row});
    ASSERT_EQ(rows("select jumlah,hutang,lunas from pembelian"), QStringList{"1000000.00|600000.00|False"});
    ASSERT_EQ(one("select saldo from kas where kode=\"KP\""), "600000.00");
    const auto stored = [&] {
        return rows("select * from pembelian") + rows("select * from itempembelian") + payments() +
               rows("select kode,saldo from kas order by kode") +
               rows("select kode,saldo_piutang from supplier order by kode") +
               rows("select kode,toko,gudang,hpp from barang order by kode");
    };
    const QStringList paid = stored();

    driver.boxes.clear();
    edit_from_list(code, [&](Tf_tambah_pembelian &f) {
        EXPECT_EQ(f.ebayar->text(), "2 Minggu");
        f.ebayar->setText("Cash");
        type_into(f.ekode_kas, "KP");
        f.s1->setFocus();
        f.s1->setCurrentCell(1, 2);
        enter_cell(f, "800");
        QTest::keyClick(f.Edit1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes, QStringList{"Pembelian ini sudah dibayar dengan pembayaran " + payment +
                                            ", tidak bisa diubah menjadi Cash"});
        EXPECT_EQ(row_diff(paid, stored()), QStringList{});
        // The purchase stays on the form as it was typed.
        EXPECT_EQ(f.ekode->text(), code);
        EXPECT_EQ(f.s1->item(1, 2)->text(), "800");
        EXPECT_EQ(f.focusWidget(), f.ebayar);

        // Back on credit the edit is stored; the payment keeps its lines and its cash.
        driver.boxes.clear();
        f.ebayar->setText("2 Minggu");
        f.s1->setFocus();
        f.s1->setCurrentCell(1, 0);
        QTest::keyClick(f.Edit1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes, QStringList{"Data telah disimpan"});
    });
    EXPECT_EQ(rows("select concat_ws('|',jumlah,hutang,lunas,jt) from pembelian where kode=\"" + code + "\""),
              QStringList{"800000.00|400000.00|False|14.00"});
    EXPECT_EQ(payments(), QStringList{payment_row});
    EXPECT_EQ(one("select saldo from kas where kode=\"KP\""), "600000.00");
    EXPECT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "800000.00");
    EXPECT_EQ(one("select toko from barang where kode=\"A1\""), "810.00");
}

// The blank lines around the shop's lines come from formatdiskon.ini: a count no
// receipt could hold keeps the defaults (none above, three below).
// The save reads a purchase's payments before it may turn Cash and before it works
// out what a credit purchase still owes. When that read fails, the save stops with
// Penyimpanan Error and stores nothing; it never goes on as if nothing were paid.
TEST_F(PurchaseForm, APaymentLookupThatFailsStopsTheSaveAndStoresNothing) {
    exec("update kas set default_pembelian=\"False\"");
    GateForProgram gate;
    ASSERT_TRUE(gate.lead_program());
    start_as("MASTER");
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);
    struct Case {
        const char *name;
        const char *term;  // the term the stored credit purchase is saved again with
        QString code;
    } cases[] = {{"turned Cash", "Cash", {}}, {"kept on credit", "2 Minggu", {}}};
    for (Case &c : cases) {
        c.code = save_credit_purchase("10", "10000");
        ASSERT_FALSE(c.code.isEmpty());
    }
    // From here on the database refuses both lookups of a purchase's payments.
    gate.refuse_statements([](const QByteArray &statement) {
        return statement.contains("group_concat(distinct kode") ||
               statement.contains("select sum(jumlah) from itemhutang");
    });
    gate.close();
    ASSERT_TRUE(gate.open());
    const auto stored = [&] {
        return rows("select * from pembelian") + rows("select * from itempembelian") +
               rows("select kode,saldo from kas order by kode") +
               rows("select kode,saldo_piutang from supplier order by kode") +
               rows("select kode,toko,gudang,hpp from barang order by kode");
    };
    const QStringList before = stored();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        driver.boxes.clear();
        edit_from_list(c.code, [&](Tf_tambah_pembelian &f) {
            f.ebayar->setText(c.term);
            if (QString(c.term) == "Cash") type_into(f.ekode_kas, "KP");
            f.s1->setFocus();
            f.s1->setCurrentCell(1, 2);
            enter_cell(f, "20");
            QTest::keyClick(f.Edit1, Qt::Key_F8);
            EXPECT_EQ(driver.boxes, QStringList{"Penyimpanan Error"});
            EXPECT_EQ(row_diff(before, stored()), QStringList{});
            EXPECT_EQ(f.s1->item(1, 2)->text(), "20") << "the purchase stays on the form";
        });
    }
}

TEST_F(PurchaseForm, ABlankLineCountNoReceiptCouldHoldKeepsTheDefaults) {
    QFile options(app_folder() + "formatdiskon.ini");
    ASSERT_TRUE(options.open(QIODevice::WriteOnly | QIODevice::Truncate));
    options.write("\n5000000\n5000000\n");
    options.close();
    start_as("MASTER");
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);
    QStringList nota;
    with_new_purchase([&](Tf_tambah_pembelian &f) {
        enter_line(f, "A1", "5");
        QTest::keyClick(f.Edit1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
        nota = f.Memo4->toPlainText().split('\n');
    });
    QFile::remove(app_folder() + "formatdiskon.ini");
    ASSERT_FALSE(nota.isEmpty());
    EXPECT_LT(nota.size(), 60) << "lines: " << nota.size();
    EXPECT_FALSE(nota.first().isEmpty()) << "no blank line above the shop's lines";
}

TEST_F(PurchaseForm, ChecksStopTheSaveAndARefusedSaveKeepsTheForm) {
    start_as("MASTER");
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);
    with_form([&] { click(control<QWidget>("btambah_", kPage)); },
              [&](Tf_tambah_pembelian &f) {
                  const QString code = f.ekode->text();
                  f.s1->setFocus();
                  f.s1->setCurrentCell(1, 0);
                  QTest::keyClick(f.Edit1, Qt::Key_F8);
                  EXPECT_EQ(driver.boxes.value(0), "GRID MASIH KOSONG, SILAHKAN DI LENGKAPI ISIAN ANDA");
                  enter_line(f, "A1", "3");
                  // Letters do not go into the quantity.
                  f.s1->setCurrentCell(1, 2);
                  f.Edit1->selectAll();
                  QTest::keyClicks(f.Edit1, "x");
                  EXPECT_EQ(f.s1->item(1, 2)->text(), "3");
                  enter_cell(f, "");
                  QTest::keyClick(f.Edit1, Qt::Key_F8);
                  EXPECT_EQ(driver.boxes.value(1),
                            "Quantity Sabun Mandi Masih kosong, silahkan diisi dulu sebelum menyimpan transaksi");
                  EXPECT_EQ(f.s1->currentColumn(), 2);
                  enter_cell(f, "3");

                  // Days of credit typed in words are refused by their name, not taken as one day.
                  f.ebayar->setText("Custom");
                  type_into(f.ehari, "tujuh");
                  QTest::keyClick(f.ehari, Qt::Key_F8);
                  EXPECT_EQ(driver.boxes.value(2), "Isian \"Tempo (hari)\" harus berupa angka, bukan \"tujuh\"");
                  EXPECT_EQ(f.focusWidget(), f.ehari);
                  EXPECT_EQ(one("select count(*) from pembelian"), "0");
                  type_into(f.ehari, "7");
                  f.s1->setFocus();
                  f.s1->setCurrentCell(1, 2);

                  // The server refuses the purchase: nothing is written and the lines stay.
                  ASSERT_TRUE(db().exec("update level set insert_f_pembelian=\"False\" where kode=\"MST\""));
                  QTest::keyClick(f.Edit1, Qt::Key_F8);
                  EXPECT_EQ(driver.boxes.value(3), "Penyimpanan Error");
                  EXPECT_EQ(one("select count(*) from pembelian"), "0");
                  EXPECT_EQ(one("select toko from barang where kode=\"A1\""), "10.00");
                  EXPECT_EQ(f.ekode->text(), code);
                  EXPECT_EQ(f.s1->item(1, 0)->text(), "Sabun Mandi");
                  ASSERT_TRUE(db().exec("update level set insert_f_pembelian=\"True\" where kode=\"MST\""));
                  QTest::keyClick(f.Edit1, Qt::Key_F8);
                  EXPECT_EQ(driver.boxes.value(4), "Data telah disimpan");
                  EXPECT_EQ(one("select jumlah from pembelian where kode=\"" + code + "\""), "3000.00");
                  EXPECT_EQ(one("select toko from barang where kode=\"A1\""), "13.00");
              });
}

TEST_F(PurchaseForm, AQuantityBeyondTheMoneyRangeIsRefusedAndTheLineKeepsItsLastGoodValue) {
    start_as("MASTER");
    SetUpDriver();
    ASSERT_NE(open_page(), nullptr);
    with_form([&] { click(control<QWidget>("btambah_", kPage)); },
              [&](Tf_tambah_pembelian &f) {
                  f.s1->setFocus();
                  f.s1->setCurrentCell(1, 0);
                  enter_line(f, "A1", "3");
                  ASSERT_EQ(f.Panel3->text(), "3,000");
                  f.s1->setCurrentCell(1, 2);
                  f.Edit1->selectAll();
                  // Eleven digits at 1,000 each still fit; the twelfth takes the line past the range.
                  QTest::keyClicks(f.Edit1, "999999999999");
                  EXPECT_EQ(driver.boxes, QStringList{"Angka terlalu besar : 999999999999"});
                  EXPECT_EQ(f.Edit1->text(), "99999999999");
                  EXPECT_EQ(f.s1->item(1, 2)->text(), "99999999999");
                  EXPECT_EQ(f.Panel3->text(), "99,999,999,999,000");
                  EXPECT_EQ(f.s1->item(1, 11)->text(), "99,999,999,999,000");
              });
}

// A code that finds several items, or none, opens the item search panel on the form:
// the rows of the lookup, chosen with a click and OK; a search by name typed into the
// panel, chosen with Enter; Esc leaves the panel and keeps the form. The lines chosen
// are saved like typed ones.
TEST_F(PurchaseForm, ACodeOfSeveralItemsOrNoneIsChosenInTheSearchPanel) {
    // A pack of three sold under the single soap's barcode.
    exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,harga_partai,harga_cabang,toko,gudang,jenis,"
         "stok_by_ukuran_warna,kode_barcode) values "
         "(\"A2\",\"Sabun Mandi Isi 3\",\"PACK\",1,2800,3500,3400,3300,4,6,\"BARANG\",\"False\",\"8991001\")");
    start_as("MASTER");
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);
    const QString code = with_new_purchase([&](Tf_tambah_pembelian &f) {
        enter_cell(f, "8991001");
        QFrame *panel = search_panel(f);
        ASSERT_NE(panel, nullptr) << others.join(",").toStdString();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_FALSE(f.Edit1->isVisible());
        QStringList labels;
        for (QLabel *l : panel->findChildren<QLabel *>())
            if (l->isVisible()) labels << l->text();
        EXPECT_TRUE(labels.contains("DATA BARANG")) << labels.join("|").toStdString();
        QTableView *grid = panel_grid(f);
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titles, (QStringList{"KODE", "KODE BARCODE", "NAMA", "HARGA BELI", "STOK TOKO",
                                       "STOK GUDANG"}));
        EXPECT_EQ(panel_codes(f), (QStringList{"A1", "A2"}));
        EXPECT_EQ(grid->model()->index(1, 5).data().toString(), "6") << "the pack's warehouse stock";
        // The panel deletes nothing: Backspace asks nothing and the rows stay.
        QTest::keyClick(grid, Qt::Key_Backspace);
        EXPECT_TRUE(driver.messages.isEmpty()) << driver.messages.join("|").toStdString();
        EXPECT_EQ(panel_codes(f), (QStringList{"A1", "A2"}));

        click_panel_row(f, "A2");
        QWidget *ok = nullptr;
        for (FlatButton *b : panel->findChildren<FlatButton *>())
            if (b->caption() == "OK") ok = b;
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_TRUE(panel_closed(f));
        EXPECT_EQ(f.s1->item(1, 0)->text(), "Sabun Mandi Isi 3");
        EXPECT_EQ(f.s1->item(1, 1)->text(), "PACK");
        EXPECT_EQ(f.s1->item(1, 3)->text(), "2,800");
        EXPECT_EQ(f.s1->currentRow(), 1);
        EXPECT_EQ(f.s1->currentColumn(), 2) << "on to the quantity";
        EXPECT_TRUE(f.Edit1->isVisible());
        EXPECT_FALSE(f.Edit1->isReadOnly());
        enter_cell(f, "2");
        for (int i = 0; i < 5; ++i) QTest::keyClick(f.Edit1, Qt::Key_Return);
        ASSERT_EQ(f.s1->currentRow(), 2);

        // No item has the code: the panel opens empty and its search finds by name.
        enter_cell(f, "XYZ999");
        ASSERT_NE(search_panel(f), nullptr);
        EXPECT_EQ(panel_codes(f), QStringList{});
        auto *search = search_panel(f)->findChild<QLineEdit *>("ecari_view_f_tambah_pembelian");
        ASSERT_NE(search, nullptr);
        ASSERT_TRUE(search->isVisible());
        type_into(search, "Baju");
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_EQ(panel_codes(f), QStringList{"B1"});
        click_panel_row(f, "B1");
        QTest::keyClick(panel_grid(f), Qt::Key_Return);
        ASSERT_TRUE(panel_closed(f));
        EXPECT_EQ(f.s1->item(2, 0)->text(), "Baju Kaos");
        EXPECT_EQ(f.s1->currentColumn(), 2);
        enter_cell(f, "1");
        for (int i = 0; i < 5; ++i) QTest::keyClick(f.Edit1, Qt::Key_Return);
        ASSERT_EQ(f.s1->currentRow(), 3);

        // Esc in the panel leaves it; the form stays open with the typed code.
        enter_cell(f, "8991001");
        ASSERT_NE(search_panel(f), nullptr);
        QTest::keyClick(panel_grid(f), Qt::Key_Escape);
        ASSERT_TRUE(panel_closed(f));
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(driver.boxes.contains("KELUAR DARI FORM INI"));
        EXPECT_TRUE(f.Edit1->isVisible());
        EXPECT_EQ(f.Edit1->text(), "8991001");

        // So does Esc in its search box, after a search typed there: never the
        // form's question, whose Yes would throw the purchase away.
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        ASSERT_NE(search_panel(f), nullptr);
        search = search_panel(f)->findChild<QLineEdit *>("ecari_view_f_tambah_pembelian");
        ASSERT_NE(search, nullptr);
        type_into(search, "Sabun");
        driver.yes << false;  // stays, should the question come
        QTest::keyClick(search, Qt::Key_Escape);
        EXPECT_TRUE(panel_closed(f));
        EXPECT_FALSE(driver.boxes.contains("KELUAR DARI FORM INI")) << driver.boxes.join("|").toStdString();
        driver.yes.clear();
        driver.boxes.clear();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.Edit1->isVisible());
        EXPECT_TRUE(f.Edit1->hasFocus());
        EXPECT_EQ(f.Edit1->text(), "8991001");
        EXPECT_EQ(f.s1->currentRow(), 3);
        EXPECT_EQ(f.s1->currentColumn(), 0);
        QTest::keyClick(f.Edit1, Qt::Key_Backspace);  // the line goes

        QTest::keyClick(f.Edit1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
    });
    EXPECT_EQ(rows("select nourut,kode_barang,qty,harga_beli from itempembelian where kode=\"" + code +
                   "\" order by nourut"),
              (QStringList{"1|A2|2.00|2800.00", "2|B1|1.00|5000.00"}));
}

// A barcode scanned into the quantity takes the stock past its column, and lines of
// one item add up in it: each is refused by its cell before anything is stored.
// Corrected, saved and deleted again, the purchase leaves the stock and the
// supplier's balance as they were beside another unpaid purchase.
TEST_F(PurchaseForm, AValuePastItsColumnIsRefusedBeforeAnythingIsStoredAndTheCorrectedPurchaseDeletesCleanly) {
    start_as("MASTER");
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);
    const auto credit = [](Tf_tambah_pembelian &f) {
        choose_supplier(f, "S1");
        f.ebayar->setText("2 Minggu");
        f.s1->setFocus();
        f.s1->setCurrentCell(1, 0);
    };
    with_form([&] { click(control<QWidget>("btambah_", kPage)); },
              [&](Tf_tambah_pembelian &f) {
                  credit(f);
                  enter_line(f, "A1", "100");
                  QTest::keyClick(f.Edit1, Qt::Key_F8);
                  EXPECT_EQ(driver.boxes, QStringList{"Data telah disimpan"});
              });
    const QStringList before = rows("select toko,gudang from barang where kode=\"A1\"");
    ASSERT_EQ(before, QStringList{"110.00|0.00"});
    ASSERT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "100000.00");

    QString code;
    driver.boxes.clear();
    with_form([&] { click(control<QWidget>("btambah_", kPage)); },
              [&](Tf_tambah_pembelian &f) {
                  code = f.ekode->text();
                  credit(f);
                  enter_line(f, "A1", "9999999999");
                  const auto refused = [&](const QString &message, int row) {
                      QTest::keyClick(f.Edit1, Qt::Key_F8);
                      EXPECT_EQ(driver.boxes.value(driver.boxes.size() - 1), message);
                      EXPECT_EQ(f.s1->currentRow(), row);
                      EXPECT_EQ(f.s1->currentColumn(), 2);
                      // Named by the number the grid shows beside the row.
                      EXPECT_TRUE(message.contains("baris " + f.s1->model()->headerData(row, Qt::Vertical).toString() +
                                                   "\""));
                      EXPECT_EQ(one("select count(*) from pembelian where kode=\"" + code + "\""), "0");
                      EXPECT_EQ(one("select count(*) from itempembelian where kode=\"" + code + "\""), "0");
                      EXPECT_EQ(rows("select toko,gudang from barang where kode=\"A1\""), before);
                      EXPECT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "100000.00");
                  };
                  refused("Isian \"QTY baris 1\" harus antara -99,999,999.99 dan 99,999,999.99, bukan \"9999999999\"",
                          1);
                  enter_cell(f, "60000000");
                  f.s1->setCurrentCell(2, 0);
                  enter_line(f, "A1", "60000000");
                  refused("Isian \"QTY baris 2\" harus antara -159,999,999.99 dan 39,999,999.99, bukan \"60000000\"", 2);
                  // The warehouse's column is wider: there both lines fit.
                  f.elokasistok->setText("GUDANG");
                  QTest::keyClick(f.Edit1, Qt::Key_F8);
                  EXPECT_EQ(driver.boxes.value(driver.boxes.size() - 1), "Data telah disimpan");
              });
    EXPECT_EQ(rows("select toko,gudang from barang where kode=\"A1\""), QStringList{"110.00|120000000.00"});
    EXPECT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "120000100000.00");

    QTest::qWaitFor([&] { return view_dataset(kPage)->row_count() == 2; }, 3000);
    choose_row(code);
    click(control<QWidget>("bhapus_", kPage));
    QTest::qWaitFor([&] { return one("select count(*) from pembelian where kode=\"" + code + "\"") == "0"; }, 3000);
    EXPECT_EQ(rows("select toko,gudang from barang where kode=\"A1\""), before);
    EXPECT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "100000.00");
}

// Entering a cell, by Enter, an arrow, Backtab or a click, takes its whole text, so a
// quantity or price typed there replaces the value: "1" and typing 20 is 20, not 120.
TEST_F(PurchaseForm, ACellEnteredByKeysOrAClickStartsWithItsWholeTextSoTypingReplacesIt) {
    start_as("MASTER");
    SetUpDriver();
    ASSERT_NE(open_page(), nullptr);
    const QString kode = with_new_purchase([&](Tf_tambah_pembelian &f) {
        enter_line(f, "A1", "1");
        enter_cell(f, "B1");
        ASSERT_EQ(f.s1->currentRow(), 2);
        const auto key = [&f](Qt::Key k) {
            return [&f, k] { QTest::keyClick(f.Edit1, k); };
        };
        const auto click_cell = [&f](int row, int col) {
            return [&f, row, col] { PurchaseForm::click_cell(f, row, col); };
        };
        const auto into_input = [&f](bool twice) {
            return [&f, twice] {
                const QPoint at(3, f.Edit1->height() / 2);
                if (twice)
                    QTest::mouseDClick(f.Edit1, Qt::LeftButton, {}, at);
                else
                    QTest::mouseClick(f.Edit1, Qt::LeftButton, {}, at);
            };
        };
        struct Case {
            const char *how;
            std::function<void()> enter;
            int row, col;
            const char *typed, *cell;
        };
        const Case cases[] = {
            {"Enter from the item code", [] {}, 2, 2, "20", "20"},
            {"Enter", key(Qt::Key_Return), 2, 3, "59000", "59000"},
            {"arrow left", key(Qt::Key_Left), 2, 2, "3", "3"},
            {"arrow up", key(Qt::Key_Up), 1, 2, "2", "2"},
            {"arrow right", key(Qt::Key_Right), 1, 3, "900", "900"},
            {"arrow down", key(Qt::Key_Down), 2, 3, "60000", "60000"},
            {"a click on another cell", click_cell(1, 2), 1, 2, "10", "10"},
            {"a click into the cell's input", into_input(false), 1, 2, "11", "11"},
            {"a double click into the cell's input", into_input(true), 1, 2, "12", "12"},
            {"Backtab from the totals", [&f] {
                 f.esubtotal->setFocus();
                 QTest::keyClick(f.esubtotal, Qt::Key_Backtab);
             }, 1, 2, "4", "4"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.how);
            c.enter();
            ASSERT_EQ(f.s1->currentRow(), c.row);
            ASSERT_EQ(f.s1->currentColumn(), c.col);
            EXPECT_TRUE(f.Edit1->hasFocus());
            EXPECT_EQ(f.Edit1->selectedText(), f.Edit1->text());
            QTest::keyClicks(f.Edit1, c.typed);
            EXPECT_EQ(f.s1->item(c.row, c.col)->text(), c.cell);
        }
        EXPECT_EQ(f.s1->item(1, 11)->text(), "3,600");
        EXPECT_EQ(f.s1->item(2, 11)->text(), "180,000");
        QTest::keyClick(f.Edit1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
    });
    EXPECT_EQ(rows("select kode_barang,qty,harga_beli from itempembelian where kode=\"" + kode + "\" order by nourut"),
              (QStringList{"A1|4.00|900.00", "B1|3.00|60000.00"}));
}

// The EXPIRED cell is typed as every date field is: a click on the cell, then the
// date's digits, with or without separators. What the cell shows is what is stored;
// a date that does not exist, or a short year, is refused as the purchase date
// refuses it: the cell keeps its date and a note names what was typed.
TEST_F(PurchaseForm, TheExpiryCellTakesADateAsTheDateFieldsDoAndStoresWhatItShows) {
    start_as("MASTER");
    SetUpDriver();
    ASSERT_NE(open_page(), nullptr);
    const QString kode = with_new_purchase([&](Tf_tambah_pembelian &f) {
        enter_line(f, "A1", "5");
        enter_line(f, "B1", "2");
        const auto click_cell = [&f](int row, int col) { PurchaseForm::click_cell(f, row, col); };
        QLineEdit *tanggal = f.DateTimePicker1->findChild<QLineEdit *>();
        QLineEdit *tanggal_beli = f.tglpo->findChild<QLineEdit *>();
        click_cell(1, 12);
        ASSERT_TRUE(f.DateTimePicker1->isVisible());
        EXPECT_FALSE(QDate::fromString(tanggal->text(), "dd/MM/yyyy").isValid())
            << "an empty cell offers no date: " << tanggal->text().toStdString();
        // The note a date field shows when it puts back its date.
        const auto note = [&f] {
            auto *c = f.findChild<QLabel *>(kNamaCatatanTanggal);
            return c && c->isVisible() ? c->text() : QString();
        };
        struct Case {
            const char *typed;
            const char *cell;  // once left
            const char *note;  // null: taken
        };
        const Case cases[] = {
            {"01072027", "01/07/2027", nullptr},
            {"31022027", "01/07/2027", "Tanggal 31/02/2027 tidak ada, tanggal tidak diubah"},
            {"14/12/26", "01/07/2027", "Tanggal 14/12/0026 tidak ada, tanggal tidak diubah"},
            {"31/12/2026", "31/12/2026", nullptr},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            click_cell(1, 12);
            ASSERT_TRUE(f.DateTimePicker1->hasFocus());
            QTest::keyClicks(f.DateTimePicker1, c.typed);
            click_cell(1, 2);
            EXPECT_EQ(f.s1->item(1, 12)->text(), c.cell);
            EXPECT_TRUE(f.Edit1->hasFocus());
            if (!c.note) continue;
            EXPECT_EQ(note(), c.note);
            // The purchase date takes the same keys the same way.
            const QDate tglpo = f.tglpo->date();
            click_as_seen(tanggal_beli, QPoint(3, tanggal_beli->height() / 2));
            QTest::keyClicks(f.tglpo, c.typed);
            click_cell(1, 2);
            EXPECT_EQ(note(), c.note);
            EXPECT_EQ(f.tglpo->date(), tglpo);
        }
        // A click into row 2's empty cell and out writes nothing there.
        click_cell(2, 12);
        click_cell(2, 2);
        EXPECT_EQ(f.s1->item(2, 12)->text(), "");
        QTest::keyClick(f.Edit1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
    });
    EXPECT_EQ(rows("select kode_barang,expired from itempembelian where kode=\"" + kode + "\" order by nourut"),
              (QStringList{"A1|2026-12-31", "B1|0000-00-00"}));
    // Edited from the list, the stored date comes back as it was shown.
    edit_from_list(kode, [&](Tf_tambah_pembelian &f) {
        EXPECT_EQ(f.s1->item(1, 12)->text(), "31/12/2026");
        EXPECT_EQ(f.s1->item(2, 12)->text(), "");
    });
}

// A supplier's stacked discount typed into DISC as a buyer writes it ("10+5"): the
// grid takes digits only there, so it arrives as 105. A discount over 100 % would
// turn the line and the purchase negative and move cash or the payable the wrong
// way: it is refused with a message and the line keeps its last discount; 100 % is
// a line given free.
TEST_F(PurchaseForm, ADiscountOver100PercentIsRefusedAndTheLineKeepsItsLastDiscount) {
    start_as("MASTER");
    SetUpDriver();
    ASSERT_NE(open_page(), nullptr);
    const QString kode = with_new_purchase([&](Tf_tambah_pembelian &f) {
        enter_line(f, "A1", "6");
        ASSERT_EQ(f.s1->item(1, 11)->text(), "6,000");
        const struct {
            const char *typed, *refused, *cell, *amount;
        } cases[] = {
            {"150", "150", "15", "5,100"},
            {"100", nullptr, "100", ""},  // nothing to pay shows no amount
            {"10+5", "105", "10", "5,400"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            driver.boxes.clear();
            click_cell(f, 1, 10);
            ASSERT_TRUE(f.Edit1->hasFocus());
            for (const char *k = c.typed; *k; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
            EXPECT_EQ(driver.boxes, c.refused ? QStringList{QString("Diskon tidak boleh lebih dari 100 % : ") +
                                                            c.refused}
                                              : QStringList{});
            EXPECT_EQ(f.s1->item(1, 10)->text(), c.cell);
            EXPECT_EQ(f.Edit1->text(), c.cell);
            EXPECT_EQ(f.s1->item(1, 11)->text(), c.amount);
            EXPECT_EQ(f.Panel3->text(), c.amount);
            // The offscreen platform gives the form no activation back when the box closes.
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        }
        driver.boxes.clear();
        QTest::keyClick(f.Edit1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
    });
    EXPECT_EQ(rows("select diskon,subtotal from itempembelian where kode=\"" + kode + "\""),
              QStringList{"10|5400.00"});
    EXPECT_EQ(one("select jumlah from pembelian where kode=\"" + kode + "\""), "5400.00");
    EXPECT_EQ(one("select saldo from kas where kode=\"KP\""), "994600.00");
}

// The purchase's own discount past its subtotal, typed as a per cent or in rupiah,
// would make a purchase of negative money: paid in cash it would put the amount into
// the account, on credit take it off what the shop owes its supplier. F8 refuses it
// naming the discount, whether it is pressed in the rupiah field or after leaving it,
// on a new purchase and on one reopened from the list, and nothing is stored. 100 %
// is a purchase given free and is stored with a total of 0.
TEST_F(PurchaseForm, ADocumentDiscountPastTheSubtotalIsRefusedAndAFreePurchaseIsStored) {
    start_as("MASTER");
    SetUpDriver();
    ASSERT_NE(open_page(), nullptr);
    const auto balances = [&] {
        return rows("select kode,saldo from kas order by kode") + rows("select kode,saldo_piutang from supplier") +
               rows("select kode,toko,gudang from barang order by kode");
    };
    const struct {
        const char *typed;
        bool rupiah, leave_field;
        const char *refusal;
    } past_subtotal[] = {
        {"150", false, false, "Diskon melebihi subtotal : 9,000 (150 %)"},
        {"7000", true, false, "Diskon melebihi subtotal : 7,000 (116.67 %)"},
        {"7000", true, true, "Diskon melebihi subtotal : 7,000.2 (116.67 %)"},
    };
    // Each refused discount leaves every balance and table as it found them.
    const auto refuse_each = [&](Tf_tambah_pembelian &f, const QStringList &stored) {
        for (const auto &c : past_subtotal) {
            SCOPED_TRACE(std::string(c.typed) + (c.rupiah ? " Rp" : " %") + (c.leave_field ? " left" : ""));
            const QStringList before = balances();
            QLineEdit *field = c.rupiah ? f.ejumdiskon : f.epdiskon;
            type_into(field, c.typed);
            if (c.leave_field) click_cell(f, 1, 0);
            driver.boxes.clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
            EXPECT_EQ(driver.boxes, QStringList{c.refusal});
            EXPECT_EQ(balances(), before);
            EXPECT_EQ(rows("select kode,jumlah,diskon,hutang from pembelian order by kode"), stored);
            EXPECT_EQ(f.focusWidget(), c.rupiah && !c.leave_field ? f.ejumdiskon : f.epdiskon);
            EXPECT_EQ(f.s1->item(1, 0)->text(), "Sabun Mandi") << "the refused purchase stays on the form";
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        }
    };

    QStringList stored;
    for (const char *term : {"Cash", "2 Minggu"}) {
        SCOPED_TRACE(term);
        const QString kode = with_new_purchase([&](Tf_tambah_pembelian &f) {
            choose_term(f, term);
            click_cell(f, 1, 0);
            enter_line(f, "A1", "6");
            ASSERT_EQ(f.esubtotal->text(), "6,000");
            refuse_each(f, stored);
            type_into(f.epdiskon, "100");
            EXPECT_EQ(f.egrandtotal->text(), "0");
            click_cell(f, 1, 0);
            driver.boxes.clear();
            QTest::keyClick(f.Edit1, Qt::Key_F8);
            EXPECT_EQ(driver.boxes, QStringList{"Data telah disimpan"});
        });
        stored << kode + "|0.00|100.00|0.00";
        EXPECT_EQ(rows("select kode,jumlah,diskon,hutang from pembelian order by kode"), stored);
        EXPECT_EQ(one("select saldo from kas where kode=\"KP\""), "1000000.00");
        EXPECT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "0.00");
    }

    // The free credit purchase reopened from the list: its saves begin by taking the
    // stored one back, and a refused one leaves it stored as it was.
    edit_from_list(stored.last().section('|', 0, 0), [&](Tf_tambah_pembelian &f) {
        EXPECT_EQ(f.ebayar->text(), "2 Minggu");
        refuse_each(f, stored);
    });
    EXPECT_EQ(one("select count(*) from itempembelian"), "2");
    EXPECT_EQ(rows("select kode,toko,gudang from barang where kode=\"A1\""), QStringList{"A1|22.00|0.00"});
}

// A line below 0 would buy goods for negative money: a quantity or price pasted into
// its cell from the cell's menu (the keys let no minus in), or an item's own purchase
// discount above 100 % (no screen of the program sets one; the item table is shared).
// With the other lines the purchase still comes to more than 0, so it would be stored
// taking the soap out of stock. F8 refuses the line naming its item and value, puts
// the cursor on the cell, and nothing is stored until it is mended.
TEST_F(PurchaseForm, ALineBelowZeroIsRefusedAtTheSaveNamingItsCell) {
    start_as("MASTER");
    SetUpDriver();
    ASSERT_NE(open_page(), nullptr);
    const auto balances = [&] {
        return rows("select kode,saldo from kas order by kode") + rows("select kode,toko,gudang from barang order by kode");
    };
    const QStringList before = balances();
    const QString kode = with_new_purchase([&](Tf_tambah_pembelian &f) {
        enter_line(f, "A1", "6");
        enter_line(f, "B1", "2", "60000");
        ASSERT_EQ(f.egrandtotal->text(), "126000");
        // The third line is an item whose own purchase discount is 150 %.
        ASSERT_TRUE(db().exec("update barang set diskon_beli=\"150\" where kode=\"A1\""));
        enter_line(f, "A1", "1");
        ASSERT_EQ(f.s1->item(3, 11)->text(), "-500");
        ASSERT_TRUE(db().exec("update barang set diskon_beli=\"0\" where kode=\"A1\""));
        const struct {
            int row, col;
            const char *pasted, *refusal, *mended;
        } cases[] = {
            {1, 2, "-6", "Quantity Sabun Mandi tidak boleh kurang dari 0 : -6", "6"},
            {1, 3, "-1000", "Harga beli Sabun Mandi tidak boleh kurang dari 0 : -1,000", "1000"},
            {3, 10, nullptr, "Diskon tidak boleh lebih dari 100 % : 150", "10"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.refusal);
            if (c.pasted) {
                click_cell(f, c.row, c.col);
                QApplication::clipboard()->setText(c.pasted);
                EXPECT_TRUE(paste_from_menu(f.Edit1, f.Edit1->rect().center()).contains("&Paste"));
                EXPECT_EQ(f.s1->item(c.row, c.col)->text(), c.pasted);
            }
            click_cell(f, 1, 0);
            driver.boxes.clear();
            QTest::keyClick(f.Edit1, Qt::Key_F8);
            EXPECT_EQ(driver.boxes, QStringList{c.refusal});
            EXPECT_EQ(one("select count(*) from pembelian"), "0");
            EXPECT_EQ(balances(), before);
            EXPECT_EQ(f.s1->currentRow(), c.row);
            EXPECT_EQ(f.s1->currentColumn(), c.col);
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            // Mended where the cursor stands.
            f.Edit1->selectAll();
            QTest::keyClicks(f.Edit1, c.mended);
        }
        EXPECT_EQ(f.s1->item(3, 11)->text(), "900");
        driver.boxes.clear();
        QTest::keyClick(f.Edit1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes, QStringList{"Data telah disimpan"});
    });
    EXPECT_EQ(rows("select nourut,kode_barang,qty,harga_beli,diskon,subtotal from itempembelian where kode=\"" + kode +
                   "\" order by nourut"),
              (QStringList{"1|A1|6.00|1000.00||6000.00", "2|B1|2.00|60000.00||120000.00",
                           "3|A1|1.00|1000.00|10|900.00"}));
    EXPECT_EQ(one("select jumlah from pembelian where kode=\"" + kode + "\""), "126900.00");
    EXPECT_EQ(one("select saldo from kas where kode=\"KP\""), "873100.00");
    EXPECT_EQ(rows("select kode,toko from barang order by kode"), (QStringList{"A1|17.00", "B1|29.00"}));
}

// The EXPIRED cell is worked as the other cells are: the arrows move between the
// cells, and the date the cell shows is the date its line keeps and the purchase
// stores; the wheel over it scrolls and never steps it; Delete empties it; a date
// pasted into it is taken as typed digits are. The keys as a person strikes them.
TEST_F(PurchaseForm, TheExpiryCellMovesByTheArrowsAndKeepsTheDateItShows) {
    start_as("MASTER");
    SetUpDriver();
    ASSERT_NE(open_page(), nullptr);
    const QString kode = with_new_purchase([&](Tf_tambah_pembelian &f) {
        enter_line(f, "A1", "5");
        enter_line(f, "B1", "2");
        QLineEdit *tanggal = f.DateTimePicker1->findChild<QLineEdit *>();
        const auto di = [&f](int row, int col) {
            EXPECT_EQ(f.s1->currentRow(), row);
            EXPECT_EQ(f.s1->currentColumn(), col);
        };
        // What the cell shows and what its line keeps.
        const auto kedaluwarsa = [&f](int row) {
            return f.s1->item(row, 12)->text() + "|" + f.baris[size_t(row)].expired;
        };
        // A whole date typed, then Down: the next line's cell.
        click_cell(f, 1, 12);
        ASSERT_TRUE(f.DateTimePicker1->hasFocus());
        type_as_person("31122026");
        press_as_person(Qt::Key_Down);
        di(2, 12);
        EXPECT_EQ(kedaluwarsa(1), "31/12/2026|2026-12-31");
        // Typed there, then Up: back on the first line, which keeps its date.
        EXPECT_TRUE(f.DateTimePicker1->hasFocus());
        type_as_person("15082027");
        press_as_person(Qt::Key_Up);
        di(1, 12);
        EXPECT_EQ(kedaluwarsa(2), "15/08/2027|2027-08-15");
        EXPECT_EQ(kedaluwarsa(1), "31/12/2026|2026-12-31");
        EXPECT_EQ(tanggal->text(), "31/12/2026");
        // The wheel over the cell steps nothing.
        wheel_notch(tanggal, tanggal->rect().center());
        EXPECT_EQ(kedaluwarsa(1), "31/12/2026|2026-12-31");
        EXPECT_EQ(tanggal->text(), "31/12/2026");
        // Left goes to the column before, as from any cell.
        press_as_person(Qt::Key_Left);
        di(1, 11);
        EXPECT_TRUE(f.Edit1->hasFocus());
        // Delete over the second line's cell empties it.
        click_cell(f, 2, 12);
        ASSERT_TRUE(f.DateTimePicker1->hasFocus());
        press_as_person(Qt::Key_Delete);
        EXPECT_EQ(kedaluwarsa(2), "|");
        press_as_person(Qt::Key_Up);
        di(1, 12);
        EXPECT_EQ(kedaluwarsa(2), "|");
        // A date pasted into the first line's cell, then Down.
        QApplication::clipboard()->setText("30/06/2028");
        press_as_person(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(tanggal->text(), "30/06/2028");
        press_as_person(Qt::Key_Down);
        di(2, 12);
        EXPECT_EQ(kedaluwarsa(1), "30/06/2028|2028-06-30");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
    });
    EXPECT_EQ(rows("select kode_barang,expired from itempembelian where kode=\"" + kode + "\" order by nourut"),
              (QStringList{"A1|2028-06-30", "B1|0000-00-00"}));
}

// PPN, Disc % and Disc Rp take by paste what their keys let in and nothing else: a
// rate or discount below 0, or a text with a character no key puts there, pasted
// with Ctrl+V or from the field's menu leaves the field as it was, and F8 stores the
// purchase at its goods' 10,000: on Cash 10,000 out of KP, on credit 10,000 owed to
// the supplier. A paste the keys could have typed is taken.
TEST_F(PurchaseForm, PPNAndTheDocumentDiscountTakeByPasteOnlyWhatTheirKeysLetIn) {
    start_as("MASTER");
    SetUpDriver();
    ASSERT_NE(open_page(), nullptr);
    const struct {
        const char *field, *pasted;
        const char *shown;   // the field's text after the paste
        const char *stored;  // jumlah|diskon|tax
        int amount;          // what the purchase pays or owes
    } cases[] = {
        {"eptax", "-10", "", "10000.00|0.00|0.00", 10000},
        {"epdiskon", "-20", "", "10000.00|0.00|0.00", 10000},
        {"ejumdiskon", "-2000", "0", "10000.00|0.00|0.00", 10000},
        {"eptax", "10%", "", "10000.00|0.00|0.00", 10000},
        {"eptax", "10", "10", "11000.00|0.00|10.00", 11000},
        {"ejumdiskon", "2000", "2000", "8000.00|20.00|0.00", 8000},
    };
    const auto saldo = [](const char *sql) { return Money::parse_or_zero(one(sql)); };
    // What the keys let in: a minus typed is not.
    with_new_purchase([&](Tf_tambah_pembelian &f) {
        for (QLineEdit *field : {f.eptax, f.epdiskon, f.ejumdiskon}) {
            SCOPED_TRACE(field->objectName().toStdString() + " typed");
            click_as_seen(field, field->rect().center());
            stamped_key(Qt::Key_A, "\x01", kPersonGap, Qt::ControlModifier);
            type_as_person("-5");
            EXPECT_EQ(field->text(), QString("5"));
        }
    });
    for (const auto &c : cases)
        for (const char *term : {"Cash", "2 Minggu"})
            for (const bool menu : {false, true}) {
                SCOPED_TRACE(std::string(c.field) + " " + c.pasted + " " + term + (menu ? " menu" : " Ctrl+V"));
                const Money kas = saldo("select saldo from kas where kode=\"KP\"");
                const Money hutang = saldo("select saldo_piutang from supplier where kode=\"S1\"");
                driver.boxes.clear();
                const QString kode = with_new_purchase([&](Tf_tambah_pembelian &f) {
                    choose_term(f, term);
                    click_cell(f, 1, 0);
                    enter_line(f, "A1", "10");
                    ASSERT_EQ(f.egrandtotal->text(), "10000");
                    auto *field = f.findChild<QLineEdit *>(c.field);
                    ASSERT_NE(field, nullptr);
                    // Into the field, its whole text chosen by the keys, then the paste.
                    click_as_seen(field, field->rect().center());
                    ASSERT_TRUE(field->hasFocus());
                    stamped_key(Qt::Key_A, "\x01", kPersonGap, Qt::ControlModifier);
                    QApplication::clipboard()->setText(c.pasted);
                    if (menu)
                        EXPECT_TRUE(paste_from_menu(field, field->rect().center()).contains("&Paste"));
                    else
                        stamped_key(Qt::Key_V, "\x16", kPersonGap, Qt::ControlModifier);
                    EXPECT_EQ(field->text(), QString(c.shown));
                    f.activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
                    field->setFocus();
                    press_as_person(Qt::Key_F8);
                    EXPECT_EQ(driver.boxes, QStringList{"Data telah disimpan"});
                });
                const bool cash = QString(term) == "Cash";
                const Money amount = Money::from_int(c.amount);
                EXPECT_EQ(rows("select concat_ws('|',jumlah,diskon,tax) from pembelian where kode=\"" + kode + "\""),
                          QStringList{c.stored});
                EXPECT_EQ(one("select hutang from pembelian where kode=\"" + kode + "\""),
                          cash ? "0.00" : amount.to_sql() + ".00");
                EXPECT_EQ(saldo("select saldo from kas where kode=\"KP\"").to_sql(),
                          (cash ? kas - amount : kas).to_sql());
                EXPECT_EQ(saldo("select saldo_piutang from supplier where kode=\"S1\"").to_sql(),
                          (cash ? hutang : hutang + amount).to_sql());
            }
}

// A PPN rate or document discount below 0 that reaches the form another way than
// its keys (a purchase stored so by the program before its fields refused such a
// paste, reopened from the list) is refused by F8 naming the field, as a line below
// 0 is, and nothing is stored: the discount is named where it is worked, Disc (%)
// from the grid, Disc (Rp) with the focus in it. Mended to 0 in that field, the
// purchase is stored at its goods' 10,000 and the earlier version taken back.
TEST_F(PurchaseForm, APPNOrDocumentDiscountBelowZeroIsRefusedAtTheSaveNamingTheField) {
    start_as("MASTER");
    SetUpDriver();
    const struct {
        const char *kode, *term, *diskon, *tax;
        const char *field;  // where F8 is pressed: the field, or null for the grid
        const char *refusal, *mended_in;
    } cases[] = {
        {"PB-LAMA-1", "Cash", "", "-10", nullptr, "PPN (%) tidak boleh kurang dari 0 : -10", "eptax"},
        {"PB-LAMA-2", "2 Minggu", "-20", "", nullptr, "Disc (%) tidak boleh kurang dari 0 : -20", "epdiskon"},
        {"PB-LAMA-3", "Cash", "-20", "", "ejumdiskon", "Disc (Rp) tidak boleh kurang dari 0 : -2,000", "ejumdiskon"},
    };
    // Each stored by the batch the earlier save wrote for 10 soap at 1,000.
    for (const auto &c : cases) {
        HeaderPembelian h;
        h.kode = c.kode;
        h.tanggal = QDate::currentDate();
        h.supplier = "S1";
        h.lokasistok = "TOKO";
        h.operator_ = "MASTER";
        h.jt = QString(c.term) == "Cash" ? 0 : 14;
        h.lunas = h.jt == 0;
        h.kode_kas = h.lunas ? "KP" : "";
        h.diskon_persen = c.diskon;
        h.tax_persen = c.tax;
        BarisPembelian b;
        b.baris = 1;
        b.kode_barang = "A1";
        b.nama = "Sabun Mandi";
        b.satuan = "PCS";
        b.qty = Money::from_int(10);
        b.harga_beli = Money::from_int(1000);
        hitung_baris(b);
        const std::vector<BarisPembelian> baris{b};
        ASSERT_TRUE(run_command(
            strip_newlines(batch_pembelian(h, baris, hitung_total(baris, c.diskon, std::nullopt, c.tax)))));
    }
    ASSERT_EQ(rows("select concat_ws('|',kode,jumlah,diskon,tax,hutang) from pembelian order by kode"),
              (QStringList{"PB-LAMA-1|9000.00|0.00|-10.00|0.00", "PB-LAMA-2|12000.00|-20.00|0.00|12000.00",
                           "PB-LAMA-3|12000.00|-20.00|0.00|0.00"}));
    ASSERT_EQ(one("select saldo from kas where kode=\"KP\""), "979000.00");
    ASSERT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "12000.00");
    ASSERT_NE(open_page(), nullptr);
    const auto stored = [&] {
        return rows("select * from pembelian order by kode") + rows("select * from itempembelian order by kode") +
               rows("select kode,saldo from kas order by kode") + rows("select kode,saldo_piutang from supplier") +
               rows("select kode,toko,gudang from barang order by kode");
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kode);
        const QStringList before = stored();
        edit_from_list(c.kode, [&](Tf_tambah_pembelian &f) {
            EXPECT_EQ(f.ebayar->text(), c.term);
            if (c.field) {
                auto *field = f.findChild<QLineEdit *>(c.field);
                click_as_seen(field, field->rect().center());
                ASSERT_TRUE(field->hasFocus());
            } else {
                click_cell(f, 1, 0);
            }
            press_as_person(Qt::Key_F8);
            EXPECT_EQ(driver.boxes, QStringList{c.refusal});
            EXPECT_EQ(stored(), before);
            auto *mend = f.findChild<QLineEdit *>(c.mended_in);
            EXPECT_EQ(f.focusWidget(), mend);
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            type_into(mend, "0");
            driver.boxes.clear();
            press_as_person(Qt::Key_F8);
            EXPECT_EQ(driver.boxes, QStringList{"Data telah disimpan"});
        });
        EXPECT_EQ(rows("select concat_ws('|',jumlah,diskon,tax) from pembelian where kode=\"" + QString(c.kode) + "\""),
                  QStringList{"10000.00|0.00|0.00"});
    }
    // Each earlier version taken back and the mended one applied: 20,000 out of KP for
    // the two cash purchases, 10,000 owed for the credit one.
    EXPECT_EQ(one("select saldo from kas where kode=\"KP\""), "980000.00");
    EXPECT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "10000.00");
    EXPECT_EQ(one("select toko from barang where kode=\"A1\""), "40.00");
}

// Every field of the form, a line of soap entered, the person's click into the field
// and F8: the purchase is stored and the form is empty under the next code, as "F8 :
// Simpan" says. The days of a custom term are typed into their field, as is a tax rate.
TEST_F(PurchaseForm, F8SavesFromEveryField) {
    start_as("MASTER");
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);
    using Step = std::function<void(Tf_tambah_pembelian &)>;
    const auto click_into = [](QWidget *w) { click_to_focus(w, w->rect().center()); };
    const auto click_grid_cell = [](Tf_tambah_pembelian &f, int col) {
        f.s1->scrollToItem(f.s1->item(1, col));
        const QRect r = f.s1->visualItemRect(f.s1->item(1, col));
        click_to_focus(f.s1->viewport(), QPoint(r.left() + 3, r.center().y()));
    };
    const struct {
        const char *field;
        Step reach;         // the person's way into the field
        const char *stored;  // jt|tax of the stored purchase
        const char *term = nullptr;  // chosen before the line
    } cases[] = {
        {"tglpo", [&](Tf_tambah_pembelian &f) { click_into(f.tglpo); }, "0.00|0.00"},
        {"ekodep", [&](Tf_tambah_pembelian &f) { click_into(f.ekodep); }, "0.00|0.00"},
        {"ecttref", [&](Tf_tambah_pembelian &f) { click_into(f.ecttref); }, "0.00|0.00"},
        {"ebayar", [&](Tf_tambah_pembelian &f) { click_into(f.ebayar); }, "0.00|0.00"},
        {"ehari",
         [&](Tf_tambah_pembelian &f) {
             click_into(f.ehari);
             type_as_person("10");
         },
         "10.00|0.00", "Custom"},
        {"elokasistok", [&](Tf_tambah_pembelian &f) { click_into(f.elokasistok); }, "0.00|0.00"},
        {"Edit1", [&](Tf_tambah_pembelian &f) { click_grid_cell(f, 2); }, "0.00|0.00"},
        {"DateTimePicker1", [&](Tf_tambah_pembelian &f) { click_grid_cell(f, 12); }, "0.00|0.00"},
        {"esubtotal", [&](Tf_tambah_pembelian &f) { click_into(f.esubtotal); }, "0.00|0.00"},
        {"epdiskon", [&](Tf_tambah_pembelian &f) { click_into(f.epdiskon); }, "0.00|0.00"},
        {"ejumdiskon", [&](Tf_tambah_pembelian &f) { click_into(f.ejumdiskon); }, "0.00|0.00"},
        {"eptax",
         [&](Tf_tambah_pembelian &f) {
             click_into(f.eptax);
             type_as_person("10");
         },
         "0.00|10.00"},
        {"ejumtax",
         [&](Tf_tambah_pembelian &f) {
             click_into(f.eptax);
             type_as_person("10");
             click_into(f.ejumtax);
         },
         "0.00|10.00"},
        {"egrandtotal", [&](Tf_tambah_pembelian &f) { click_into(f.egrandtotal); }, "0.00|0.00"},
    };
    with_form([&] { click(control<QWidget>("btambah_", kPage)); },
              [&](Tf_tambah_pembelian &f) {
                  // The table holds every field the person can click into, the grid's
                  // two cell editors and a custom term's days included.
                  QStringList listed, focusable;
                  for (const auto &c : cases) listed << c.field;
                  for (QWidget *w : f.findChildren<QWidget *>())
                      if (w->isVisibleTo(&f) && w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) &&
                          !qobject_cast<QAbstractSpinBox *>(w->parentWidget()) &&
                          !qobject_cast<QAbstractButton *>(w) && w != f.s1)
                          focusable << w->objectName();
                  for (const QString &n : std::as_const(focusable)) EXPECT_TRUE(listed.contains(n)) << n.toStdString();

                  for (const auto &c : cases) {
                      SCOPED_TRACE(c.field);
                      const QString code = f.ekode->text();
                      choose_supplier(f, "S1");
                      if (c.term) choose_term(f, c.term);
                      click_grid_cell(f, 0);
                      enter_line(f, "A1", "2");
                      c.reach(f);
                      QWidget *focus = QApplication::focusWidget();
                      ASSERT_TRUE(focus && (focus->objectName() == c.field ||
                                            focus->parentWidget()->objectName() == c.field))
                          << (focus ? focus->objectName().toStdString() : "none");
                      driver.boxes.clear();
                      press_as_person(Qt::Key_F8);
                      EXPECT_TRUE(QTest::qWaitFor([&] { return f.ekode->text() != code; }, 60000))
                          << driver.boxes.join("|").toStdString();
                      EXPECT_EQ(driver.boxes, QStringList{"Data telah disimpan"});
                      EXPECT_EQ(rows("select concat(jt,'|',tax) from pembelian where kode=\"" + code + "\""),
                                QStringList{c.stored});
                      EXPECT_EQ(rows("select concat(kode_barang,'|',qty) from itempembelian where kode=\"" + code +
                                     "\""),
                                QStringList{"A1|2.00"});
                      EXPECT_EQ(f.s1->item(1, 0)->text(), "");
                      if (HasFatalFailure()) return;
                  }
              });
    EXPECT_EQ(one("select count(*) from pembelian"), QString::number(std::size(cases)));
}

namespace {

// The purchase form of another workstation opens the credit purchase from S1 and
// saves it with qty of A1; the reply.
QStringList edit_elsewhere(KomputerLain &other, const QString &code, int qty) {
    const QString mark = other.send(perintah_versi_dokumen("pembelian", code)).value(0).mid(reply::custom_ok.size());
    HeaderPembelian h;
    h.kode = code;
    h.supplier = "S1";
    h.lokasistok = "toko";
    h.operator_ = "MASTER";
    h.tanggal = QDate::currentDate();
    h.jt = 14;
    h.kode_baru = false;
    h.versi_lama = mark;
    std::vector<BarisPembelian> b(2);
    b[1].baris = 1;
    b[1].kode_barang = "A1";
    b[1].nama = "Sabun Mandi";
    b[1].satuan = "PCS";
    b[1].qty = Money::from_int(qty);
    b[1].harga_beli = Money::from_int(1000);
    b[1].isi = Money::from_int(1);
    hitung_baris(b[1]);
    return other.send(batch_pembelian(h, b, hitung_total(b, "", std::nullopt, "")));
}

// Opened here, then changed on another computer, then deleted there: each save here
// is refused in words and stores nothing over the other's work, and what was typed
// stays on the form.
TEST_F(PurchaseForm, APurchaseChangedOrDeletedOnAnotherComputerSinceItWasOpenedIsRefusedAndStaysOnTheForm) {
    start_as("MASTER");
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);
    const QString code = save_credit_purchase("100", "100000");
    ASSERT_FALSE(code.isEmpty());
    KomputerLain other(tdb(), "MASTER");
    const auto stored = [&] {
        return rows("select * from pembelian") + rows("select * from itempembelian") +
               rows("select kode,saldo from kas order by kode") +
               rows("select kode,saldo_piutang from supplier order by kode") +
               rows("select kode,toko,gudang from barang order by kode");
    };
    edit_from_list(code, [&](Tf_tambah_pembelian &f) {
        ASSERT_EQ(f.s1->item(1, 2)->text(), "100");
        ASSERT_EQ(edit_elsewhere(other, code, 70), QStringList{"ALL_PROCCESS_OK"});
        const QStringList theirs = stored();
        ASSERT_EQ(one("select toko from barang where kode=\"A1\""), "80.00");

        f.s1->setFocus();
        f.s1->setCurrentCell(1, 2);
        enter_cell(f, "60");
        QTest::keyClick(f.Edit1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes, QStringList{"Penyimpanan Error\r" + pesan_dokumen_diubah("pembelian", code)});
        EXPECT_EQ(row_diff(theirs, stored()), QStringList{});
        EXPECT_EQ(f.ekode->text(), code);
        EXPECT_EQ(f.s1->item(1, 0)->text(), "Sabun Mandi");
        EXPECT_EQ(f.s1->item(1, 2)->text(), "60");

        // Deleted there meanwhile: saved here, it is not written again.
        ASSERT_EQ(other.send("DELETE PEMBELIAN_BARANG#" + code), QStringList{"DELETE_OK"});
        const QStringList deleted = stored();
        driver.boxes.clear();
        QTest::keyClick(f.Edit1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes, QStringList{"Penyimpanan Error\r" + pesan_dokumen_dihapus("pembelian", code)});
        EXPECT_EQ(row_diff(deleted, stored()), QStringList{});
        EXPECT_EQ(one("select count(*) from pembelian where kode=\"" + code + "\""), "0");
        EXPECT_EQ(one("select toko from barang where kode=\"A1\""), "10.00");
        EXPECT_EQ(f.s1->item(1, 2)->text(), "60");
    });
}

}  // namespace

// The answer of a purchase's save is lost after its COMMIT or before it. After it the
// form says it cannot tell yet whether the purchase is stored, never that it failed,
// and keeps it. Once the network is back, F8 says it is stored and clears the form;
// Esc instead says the same before the form goes (left while the network is still
// down, the form says it cannot tell and stays). Lost before the commit, the form says
// it is not stored, and a person who enters it again on a new form stores it once. An
// answer that comes late is waited for and told as a save. The purchase, its stock and
// the supplier's payable are there once.
TEST_F(PurchaseForm, APurchaseWhoseAnswerIsLostIsNeverSaidToHaveFailedAndIsStoredOnce) {
    enum class Lalu { f8, esc, esc_masih_putus, form_baru, terlambat };
    struct Kasus {
        const char *nama;
        bool setelah_commit;
        Lalu lalu;
    };
    const Kasus kasus[] = {{"lost after its commit, saved again", true, Lalu::f8},
                           {"lost after its commit, left", true, Lalu::esc},
                           {"lost after its commit, left while still down", true, Lalu::esc_masih_putus},
                           {"lost before its commit, entered again on a new form", false, Lalu::form_baru},
                           {"answered late", true, Lalu::terlambat}};
    GateForProgram gate;
    ASSERT_TRUE(gate.lead_program());
    start_as("MASTER");
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.nama);
        for (const char *sql : {"delete from pembelian", "delete from itempembelian", "update barang set toko=10,gudang=0",
                                "update supplier set saldo_piutang=0"})
            ASSERT_TRUE(db().exec(sql)) << sql;
        bool ditutup = false;
        QString code = with_new_purchase([&](Tf_tambah_pembelian &f) {
            f.ebayar->setText("2 Minggu");
            enter_line(f, "A1", "10");
            if (k.lalu == Lalu::terlambat) {
                // Waited for and told as a save.
                gate.delay_answers(2500);
                driver.boxes.clear();
                QTest::keyClick(f.Edit1, Qt::Key_F8);
                gate.delay_answers(0);
                EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan") << driver.boxes.join(" / ").toStdString();
                return;
            }
            ASSERT_TRUE(gate.cut_answers_now(answer_lost("insert into pembelian (", k.setelah_commit)));
            driver.boxes.clear();
            QTest::keyClick(f.Edit1, Qt::Key_F8);
            if (k.setelah_commit) {
                EXPECT_EQ(driver.boxes, QStringList{pesan_simpan_belum_diketahui("dokumen ini")});
                EXPECT_EQ(one("select count(*) from pembelian where kode=\"" + f.ekode->text() + "\""), "1");
            } else {
                for (const QString &m : driver.boxes) EXPECT_FALSE(m.contains("disimpan")) << m.toStdString();
                EXPECT_EQ(one("select count(*) from pembelian"), "0");
            }
            EXPECT_EQ(f.s1->item(1, 0)->text(), "Sabun Mandi") << "the purchase stays on the form";

            if (k.lalu == Lalu::esc_masih_putus) {
                // Nothing can be asked yet: the form says so and stays.
                driver.boxes.clear();
                driver.yes << true;
                QTest::keyClick(f.Edit1, Qt::Key_Escape);
                // The server out of reach is told as every request tells it, then the form's words.
                EXPECT_EQ(driver.boxes.value(0), "KELUAR DARI FORM INI");
                EXPECT_EQ(driver.boxes.value(driver.boxes.size() - 1), pesan_simpan_belum_diketahui("dokumen ini"))
                    << driver.boxes.join(" / ").toStdString();
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(f.s1->item(1, 0)->text(), "Sabun Mandi");
            }
            ASSERT_TRUE(gate.heal());
            driver.boxes.clear();
            if (k.lalu == Lalu::f8) {
                QTest::keyClick(f.Edit1, Qt::Key_F8);
                EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan") << driver.boxes.join(" / ").toStdString();
                return;
            }
            // Left: whether it is stored is said before the form goes (said not stored
            // before, it goes without another word).
            QPointer<Tf_tambah_pembelian> form(&f);
            driver.yes << true;
            QTest::keyClick(f.Edit1, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull() || !form->isVisible(); }, 60000))
                << driver.boxes.join(" / ").toStdString();
            const QStringList kata = k.setelah_commit ? QStringList{"KELUAR DARI FORM INI", "Data telah disimpan"}
                                                      : QStringList{"KELUAR DARI FORM INI"};
            EXPECT_EQ(driver.boxes, kata);
            ditutup = true;
        });
        if (k.lalu == Lalu::form_baru) {
            // Told it is not stored, the person enters it again.
            code = with_new_purchase([&](Tf_tambah_pembelian &f) {
                f.ebayar->setText("2 Minggu");
                enter_line(f, "A1", "10");
                driver.boxes.clear();
                QTest::keyClick(f.Edit1, Qt::Key_F8);
                EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan") << driver.boxes.join(" / ").toStdString();
            });
        }
        EXPECT_EQ(ditutup, k.lalu != Lalu::f8 && k.lalu != Lalu::terlambat);
        EXPECT_EQ(one("select count(*) from pembelian"), "1");
        EXPECT_EQ(one("select count(*) from pembelian where kode=\"" + code + "\""), "1");
        EXPECT_EQ(one("select sum(qty) from itempembelian"), "10.00");
        EXPECT_EQ(one("select gudang from barang where kode=\"A1\"").toDouble() +
                      one("select toko from barang where kode=\"A1\"").toDouble(),
                  20.0);
        EXPECT_EQ(one("select saldo_piutang from supplier where kode=\"S1\""), "10000.00");
    }
}

// The answer of a purchase's save is lost, and the person goes on with the same form
// once the network is back. Lost after its COMMIT and the quantity typed over before F8:
// the form says the stored purchase is the earlier version, keeps the change and stores
// nothing more; leaving it then asks nothing more. Lost before its COMMIT: the next F8
// stores what the form holds, unchanged or changed. A cash purchase and a credit one:
// the purchase, its stock, the supplier's payable and the cash are those of one save.
TEST_F(PurchaseForm, APurchaseSavedAgainOrChangedAfterALostAnswerIsStoredOnceAsTheFormSays) {
    struct Kasus {
        const char *nama;
        const char *term;
        bool setelah_commit;
        const char *qty_lagi;   // typed over the line before the next F8, or none
        const char *tersimpan;  // the line's quantity stored
    };
    const Kasus kasus[] = {{"cash, lost after its commit, changed and saved", "Cash", true, "12", "10.00"},
                           {"credit, lost after its commit, changed and saved", "2 Minggu", true, "12", "10.00"},
                           {"cash, lost before it, saved again", "Cash", false, "", "10.00"},
                           {"credit, lost before it, saved again", "2 Minggu", false, "", "10.00"},
                           {"cash, lost before it, changed and saved", "Cash", false, "12", "12.00"},
                           {"credit, lost before it, changed and saved", "2 Minggu", false, "12", "12.00"}};
    GateForProgram gate;
    ASSERT_TRUE(gate.lead_program());
    start_as("MASTER");
    SetUpDriver();
    driver.panels << w->VDialog1;
    ASSERT_NE(open_page(), nullptr);
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.nama);
        for (const char *sql : {"delete from pembelian", "delete from itempembelian", "update barang set toko=10,gudang=0",
                                "update supplier set saldo_piutang=0", "update kas set saldo=1000000"})
            ASSERT_TRUE(db().exec(sql)) << sql;
        const bool cash = QString(k.term) == "Cash";
        QStringList kata;
        const QString code = with_new_purchase([&](Tf_tambah_pembelian &f) {
            if (!cash) choose_term(f, k.term);
            click_cell(f, 1, 0);
            enter_line(f, "A1", "10");
            ASSERT_TRUE(gate.cut_answers_now(answer_lost("insert into pembelian (", k.setelah_commit)));
            driver.boxes.clear();
            QTest::keyClick(f.Edit1, Qt::Key_F8);
            // Lost after the commit, whether it is stored cannot be asked while the network
            // is down; lost before it, the commit was never sent: nothing is stored.
            if (k.setelah_commit)
                EXPECT_EQ(driver.boxes, QStringList{pesan_simpan_belum_diketahui("dokumen ini")});
            else
                EXPECT_EQ(driver.boxes.value(driver.boxes.size() - 1),
                          "Penyimpanan Error\rServer database tidak dapat dihubungi")
                    << driver.boxes.join(" / ").toStdString();
            EXPECT_EQ(one("select count(*) from pembelian"), k.setelah_commit ? "1" : "0");
            ASSERT_TRUE(gate.heal());

            if (*k.qty_lagi) {
                click_cell(f, 1, 2);
                enter_cell(f, k.qty_lagi);
            }
            driver.boxes.clear();
            f.Edit1->setFocus();
            QTest::keyClick(f.Edit1, Qt::Key_F8);
            kata = driver.boxes;
            if (!k.setelah_commit) return;  // stored as a first save, the form is clear
            // Stored as it was before the change: the change stays on the form, unsaved.
            EXPECT_EQ(f.s1->item(1, 0)->text(), "Sabun Mandi");
            EXPECT_EQ(f.s1->item(1, 2)->text(), k.qty_lagi);
            // Leaving asks nothing more: the stored version was told.
            QPointer<Tf_tambah_pembelian> form(&f);
            driver.boxes.clear();
            driver.yes << true;
            QTest::keyClick(f.Edit1, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull() || !form->isVisible(); }, 60000));
            EXPECT_EQ(driver.boxes, QStringList{"KELUAR DARI FORM INI"});
        });
        EXPECT_EQ(kata, QStringList{k.setelah_commit ? pesan_simpan_berbeda() : "Data telah disimpan"});
        EXPECT_EQ(one("select count(*) from pembelian"), "1");
        EXPECT_EQ(rows("select kode_barang,qty from itempembelian where kode=\"" + code + "\""),
                  QStringList{QString("A1|") + k.tersimpan});
        const double qty = QString(k.tersimpan).toDouble();
        EXPECT_EQ(one("select toko+gudang from barang where kode=\"A1\"").toDouble(), 10 + qty);
        EXPECT_EQ(one("select saldo_piutang from supplier where kode=\"S1\"").toDouble(), cash ? 0 : qty * 1000);
        EXPECT_EQ(one("select saldo from kas where kode=\"KP\"").toDouble(), cash ? 1000000 - qty * 1000 : 1000000);
    }
}
