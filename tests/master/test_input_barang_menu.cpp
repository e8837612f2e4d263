// The item editor reached as the shop owner reaches it: the side menu's item page,
// its Tambah and Edit.
#include "app/page_grid.h"
#include "backoffice/u_tambah_pembelian.h"
#include "data/run_request.h"
#include "data/u_dm.h"
#include "master/u_input_barang.h"
#include "master/u_input_pelanggan.h"
#include "pos/kasir_driver.h"
#include "pos/u_tambah_penjualan.h"
#include "pos/u_view_ukuran_warna_stok.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "support/platform_keys.h"
#include "support/pointer_click.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QWindow>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class ItemFromMenu : public LoggedInWindow {
protected:
    // Runs steps inside the editor that the click opens, then waits until it has closed.
    void in_editor(QWidget *button, std::function<void(Tf_input_barang &)> steps) {
        bool ran = false;
        // Polled rather than waited for: the click first runs the right check's request.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!f_input_barang || !f_input_barang->siap) return;
            poll.stop();
            Tf_input_barang &f = *f_input_barang;
            ModalDriver panel;
            panel.panels << f.VDialog1;
            driver = &panel;
            steps(f);
            driver = nullptr;
            ran = true;
            if (f_input_barang) click(f.Button3);
        });
        poll.start();
        click(button);
        EXPECT_TRUE(ran);
        EXPECT_TRUE(QTest::qWaitFor([] { return !f_input_barang; }, 60000));
    }
    static void type(Tf_input_barang &f, const QString &name, const QString &text) {
        auto *e = f.findChild<QLineEdit *>(name);
        ASSERT_NE(e, nullptr) << name.toStdString();
        type_into(e, text);
    }
    // The first tab of a new item sold by the piece: its code, name, cost and shop price.
    static void type_piece_item(Tf_input_barang &f, const QString &code, const QString &name, const QString &cost,
                                const QString &price) {
        type(f, "DBEdit1", code);
        type(f, "DBEdit2", name);
        choose(f.DBLookupComboBox3, "PCS");
        choose(f.DBLookupComboBox4, "PCS");
        type(f, "DBEdit4", "1");
        type(f, "DBEdit5", cost);
        type(f, "DBEdit6", price);
    }
    static void choose(QComboBox *box, const QString &text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    static void type_cell(QTableWidget *g, int r, int c, const QString &text) {
        g->setFocus();
        g->setCurrentCell(r, c);
        g->edit(g->model()->index(r, c));
        auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The cell clicked into and typed, left open: the next key decides what it keeps.
    static void type_in_open_cell(QTableWidget *g, int r, int c, const QString &text) {
        g->scrollToItem(g->item(r, c));
        const QRect at = g->visualRect(g->model()->index(r, c));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at.center());
        auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
    ModalDriver *driver = nullptr;  // answers the open editor's boxes and message panel

    // Opens a sales page from the side menu, Tambah, and rings up code as the cashier
    // would (for a customer of price group grup); the line's unit and price, then the
    // form is left with Escape.
    QString sell(const QString &page_id, const QString &code, const QString &grup = QString()) {
        click_menu(page_id);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page(page_id) != nullptr; }, 60000));
        QString shown = "<form not opened>";
        di_form_penjualan([&] { click(control<QWidget>("btambah_", page_id)); }, [&](Tf_tambah_penjualan *f) {
            ModalDriver driver;
            driver.panels << f->VDialog1;
            f->kdgrouphrg_pelanggan = grup;
            QTest::keyClicks(f->Edit1, code);
            QTest::keyClick(f->Edit1, Qt::Key_Return);
            const auto cell = [&](int c) { return f->s1->model()->index(1, c).data().toString(); };
            shown = cell(k_satuan) + " " + cell(k_harga);
            QTest::keyClick(f->Edit1, Qt::Key_Escape);
        });
        EXPECT_TRUE(QTest::qWaitFor([] { return !f_tambah_penjualan; }, 60000));
        return shown;
    }
    // Opens the shop sales page from the side menu, Tambah; ring_up enters the sale, F8
    // saves it with bayar received and the form is left with Escape. The sale's code.
    QString sell_and_save(const std::function<void(Tf_tambah_penjualan &)> &ring_up, const QString &bayar) {
        const QString id = "f_transaksi_penjualan_toko";
        click_menu(id);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
        QString kode;
        answerer.stop();  // the form's boxes are the cashier's
        di_form_penjualan([&] { click(control<QWidget>("btambah_", id)); }, [&](Tf_tambah_penjualan *form) {
            QPointer<Tf_tambah_penjualan> f(form);
            KasirDriver kasir(&f);
            kasir.bayar = bayar;
            kode = f->ekode->text();
            ring_up(*f);
            kasir.simpan_lalu_keluar(kode);
        });
        answerer.start();
        return kode;
    }
    static void scan(Tf_tambah_penjualan &f, const QString &text) {
        QTest::keyClicks(f.Edit1, text);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }
    // Scans an item kept by size and colour; in the list that opens the cashier goes
    // down that many rows and presses Enter.
    static void scan_size(Tf_tambah_penjualan &f, const QString &text, int down) {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *picker = qobject_cast<Tf_view_ukuran_warna_stok *>(QApplication::activeModalWidget());
            if (!picker) return;
            poll.stop();
            for (int i = 0; i < down; ++i) QTest::keyClick(picker->DBGrid1, Qt::Key_Down);
            QTest::keyClick(picker->DBGrid1, Qt::Key_Return);
        });
        poll.start();
        scan(f, text);
        EXPECT_FALSE(poll.isActive()) << "no size and colour list opened";
    }
    // The customer's code typed into the sale's customer field, then Enter.
    static void choose_customer(Tf_tambah_penjualan &f, const QString &code) {
        f.eno_member->setFocus();
        QTest::keyClicks(f.eno_member, code);
        QTest::keyClick(f.eno_member, Qt::Key_Return);
        f.Edit1->setFocus();
    }
    // A new customer made on the customers page, then given a price group in his editor.
    void customer_in_group(const QString &code, const QString &name, const QString &group) {
        const QString id = "f_data_pelanggan";
        click_menu(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
        with_form<Tf_input_pelanggan>("btambah_", id, [&](Tf_input_pelanggan &f) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
            type_into(f.DBEdit1, code);
            type_into(f.DBEdit2, name);
            QTest::keyClick(f.DBEdit2, Qt::Key_F8);
            EXPECT_FALSE(f.isVisible());
        });
        click_row(id, "kode", code);
        with_form<Tf_input_pelanggan>("bedit_", id, [&](Tf_input_pelanggan &f) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
            pick(f.DBLookupComboBox6, group);
            QTest::keyClick(f.DBLookupComboBox6, Qt::Key_F8);
            EXPECT_FALSE(f.isVisible());
        });
        ASSERT_EQ(one("select g.nama from pelanggan p join grouphrgpelanggan g on g.kode=p.kdgrouphrg where p.kode='" +
                      code + "'"),
                  group);
    }
    // Brings the item editor's tab that holds the control forward with a click on its tab.
    static void click_tab_of(Tf_input_barang &f, QWidget *control) {
        int i = 0;
        while (i < f.PageControl1->count() && !f.PageControl1->widget(i)->isAncestorOf(control)) ++i;
        ASSERT_LT(i, f.PageControl1->count());
        QTabBar *bar = f.PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        ASSERT_EQ(f.PageControl1->currentIndex(), i);
    }
    // A new item sold by the piece with its stock in the shop and a shop price for
    // price group 2, typed into the group grid.
    void item_with_group_2_price(const QString &code, const QString &name, const QString &cost, const QString &price,
                                 const QString &stock, const QString &group_price) {
        new_item([&](Tf_input_barang &f) {
            type_piece_item(f, code, name, cost, price);
            type(f, "DBEdit3", stock);
            f.PageControl1->setCurrentIndex(2);
            type_cell(f.s1, 1, 1, group_price);
            QTest::keyClick(f.s1, Qt::Key_F8);
        });
        ASSERT_EQ(one("select hrg_toko_1 from hrgpergroup where kodebarang='" + code + "' and kdgrouphrg='2'"),
                  group_price + ".00");
    }
    // Each of the first count lines of the sale: name, quantity, price and subtotal as
    // the grid shows them.
    static QStringList lines_shown(Tf_tambah_penjualan &f, int count) {
        QStringList lines;
        for (int r = 1; r <= count; ++r) {
            QStringList cells;
            for (int c : {k_nama, k_qty, k_harga, k_subtotal}) cells << f.s1->model()->index(r, c).data().toString();
            lines << cells.join('|');
        }
        return lines;
    }
    // Ticks "Stok Berdasarkan Ukuran dan Warna" on the item in the editor, adds the colour
    // with its [+] button and enters one row per size in that colour with "Input".
    struct SizeRow {
        const char *ukuran, *toko, *harga;
    };
    void keep_by_size(Tf_input_barang &f, const QString &colour, std::initializer_list<SizeRow> sizes) {
        click_tab_of(f, f.DBCheckBox6);
        // On its tick: the box is wider than its caption.
        QTest::mouseClick(f.DBCheckBox6, Qt::LeftButton, {}, QPoint(6, f.DBCheckBox6->height() / 2));
        ASSERT_TRUE(f.panel_ukuran_warna->isVisible());
        driver->typed = {colour};
        click(f.findChild<QWidget *>("SpeedButton10"));
        for (const SizeRow &r : sizes) {
            pick(f.ukuran_barang, r.ukuran);
            pick(f.warna_barang, colour);
            type_into(f.stok_ukuran_toko, r.toko);
            type_into(f.eharga_ukuran, r.harga);
            click(f.Button1);
        }
    }
    // Opens the item page from the side menu and fills a new item in the editor of its Tambah.
    void new_item(const std::function<void(Tf_input_barang &)> &fill) {
        const QString id = "f_data_barang";
        click_menu(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
        in_editor(control<QWidget>("btambah_", id), fill);
    }
    // A new item sold by the piece and bought by the box of 12: on the first tab its
    // code, name, the piece's barcode, cost, price and the pieces in the shop; on the
    // second, left in front, the box's shop price and barcode.
    struct ItemInBoxes {
        const char *kode, *nama, *barcode, *hpp, *harga, *toko, *harga_box, *barcode_box;
    };
    static void type_item_in_boxes(Tf_input_barang &f, const ItemInBoxes &i) {
        type(f, "DBEdit1", i.kode);
        type(f, "DBEdit2", i.nama);
        type(f, "DBEdit11", i.barcode);
        choose(f.DBLookupComboBox3, "BOX");
        choose(f.DBLookupComboBox4, "PCS");
        type(f, "DBEdit4", "12");
        type(f, "DBEdit5", i.hpp);
        type(f, "DBEdit6", i.harga);
        type(f, "DBEdit3", i.toko);
        f.PageControl1->setCurrentIndex(1);
        type(f, "DBEdit14", i.harga_box);
        type(f, "DBEdit_kode_barcode2", i.barcode_box);
    }
    // An item in three units made in the editor from the item page: pieces (barcode
    // 8990001, 1,500), a box of 12 (8990002, 16,800) and a carton of 120 (8990003,
    // 160,000); cost 1,200 a piece, 240 pieces in the shop.
    void item_in_three_units() {
        if (one("select count(*) from barang where kode='SUSU01'") != "0") return;
        new_item([&](Tf_input_barang &f) {
            type_item_in_boxes(f, {"SUSU01", "SUSU KOTAK", "8990001", "1,200", "1,500", "240", "16800", "8990002"});
            choose(f.findChild<QComboBox *>("DBLookupComboBox_satuan3"), "CTN");
            type(f, "DBEdit_isi3", "120");
            type(f, "DBEdit34", "160000");
            type(f, "DBEdit_kode_barcode3", "8990003");
            QTest::keyClick(f.findChild<QLineEdit *>("DBEdit34"), Qt::Key_F8);
        });
        ASSERT_EQ(one("select concat_ws('|',satuan,isi,satuan2,isi2,satuan3,isi3,kode_barcode,kode_barcode2,"
                      "kode_barcode3,hpp,toko,harga_toko,harga_toko2,harga_toko3) from barang where kode='SUSU01'"),
                  "PCS|1.00|BOX|12.00|CTN|120.00|8990001|8990002|8990003|1200.00|240.00|1500.00|16800.00|160000.00");
    }
};

}  // namespace

TEST_F(ItemFromMenu, OwnerCreatesAnItemWithTwoUnitsPricesAndAGroupPriceThenEditsIt) {
    start_as("MASTER");
    const QString id = "f_data_barang";
    click_menu(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));

    in_editor(control<QWidget>("btambah_", id), [&](Tf_input_barang &f) {
        type(f, "DBEdit1", "KOPI01");
        type(f, "DBEdit2", "KOPI BUBUK 200GR");
        choose(f.DBLookupComboBox3, "DOS");
        choose(f.DBLookupComboBox4, "PCS");
        type(f, "DBEdit4", "12");
        type(f, "DBEdit5", "10,000");
        type(f, "DBEdit6", "12,500");
        click(f.PageControl1->tabBar());
        f.PageControl1->setCurrentIndex(1);
        type(f, "DBEdit14", "140000");  // shop price of the carton
        type(f, "DBEdit17", "20");       // wholesale margin of a piece
        f.PageControl1->setCurrentIndex(2);
        type_cell(f.s1, 0, 1, "11500");
        QTest::keyClick(f.s1, Qt::Key_F8);
        // A new item leaves the editor open for the next one.
        EXPECT_EQ(f.sumber_data->dataset()->state(), TableState::Insert);
    });
    EXPECT_EQ(one("select concat_ws('|',satuan,satuanbeli,satuan2,isi2,hpp,harga_toko,margin_toko,harga_toko2,"
                  "margin_toko2,harga_partai,margin_partai) from barang where kode='KOPI01'"),
              "PCS|DOS|DOS|12.00|10000.00|12500.00|25.00|140000.00|16.67|12000.00|20.00");
    EXPECT_EQ(one("select hrg_toko_1 from hrgpergroup where kodebarang='KOPI01' and kdgrouphrg='1'"), "11500.00");
    EXPECT_EQ(one("select count(*) from hrgpergroup where kodebarang='KOPI01'"), "4");
    // The page shows the new item without a reload.
    MemTable *t = view_dataset(id);
    bool listed = false;
    for (int r = 0; r < t->row_count(); ++r) listed |= t->text(r, t->field_index("kode")) == "KOPI01";
    EXPECT_TRUE(listed);

    // Edit: the row is chosen in the grid, then Edit.
    for (int r = 0; r < t->row_count(); ++r)
        if (t->text(r, t->field_index("kode")) == "KOPI01") t->set_current_row(r);
    in_editor(control<QWidget>("bedit_", id), [&](Tf_input_barang &f) {
        EXPECT_FALSE(f.DBEdit1->isEnabled());
        EXPECT_EQ(f.DBEdit2->text(), "KOPI BUBUK 200GR");
        f.PageControl1->setCurrentIndex(1);
        type(f, "DBEdit27", "130000");  // wholesale price of the carton
        QTest::keyClick(f.findChild<QLineEdit *>("DBEdit27"), Qt::Key_F8);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(one("select concat_ws('|',harga_partai2,margin_partai2,harga_toko2) from barang where kode='KOPI01'"),
              "130000.00|8.33|140000.00");
}

TEST_F(ItemFromMenu, AnItemMadeInTheEditorSellsAtItsListAndGroupPrices) {
    start_as("MASTER");
    const QString id = "f_data_barang";
    click_menu(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
    in_editor(control<QWidget>("btambah_", id), [&](Tf_input_barang &f) {
        type_piece_item(f, "TEH02", "TEH MELATI", "4,000", "5,000");
        f.PageControl1->setCurrentIndex(1);
        type(f, "DBEdit17", "10");  // wholesale margin
        f.PageControl1->setCurrentIndex(2);
        type_cell(f.s1, 0, 1, "4750");  // shop price of price group 1
        QTest::keyClick(f.s1, Qt::Key_F8);
    });
    ASSERT_EQ(one("select concat_ws('|',harga_toko,harga_partai) from barang where kode='TEH02'"), "5000.00|4400.00");
    struct Case {
        const char *page, *grup, *line;
    };
    const Case cases[] = {
        {"f_transaksi_penjualan_toko", "", "PCS 5,000"},
        {"f_transaksi_penjualan_partai", "", "PCS 4,400"},
        {"f_transaksi_penjualan_toko", "1", "PCS 4,750"},
    };
    for (const Case &c : cases) EXPECT_EQ(sell(c.page, "TEH02", c.grup), c.line) << c.page << " " << c.grup;
}


// A cost that is no number stays on screen when typing a price rewrites the row, so
// the save refuses what the field shows instead of storing the digits before the
// letter; corrected, the cost takes the shop margin with it.
TEST_F(ItemFromMenu, ACostThatIsNoNumberStaysShownThroughAPriceChangeAndItsCorrectionMovesTheMargin) {
    start_as("MASTER");
    const QString id = "f_data_barang";
    click_menu(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
    in_editor(control<QWidget>("btambah_", id), [&](Tf_input_barang &f) {
        type(f, "DBEdit1", "HPPX");
        type(f, "DBEdit2", "GULA PASIR");
        choose(f.DBLookupComboBox3, "PCS");
        choose(f.DBLookupComboBox4, "PCS");
        type(f, "DBEdit4", "1");
        type(f, "DBEdit5", "12x00");
        type(f, "DBEdit6", "1,500");
        EXPECT_EQ(f.DBEdit5->text(), "12x00");
        QTest::keyClick(f.DBEdit6, Qt::Key_F8);
        EXPECT_EQ(driver->messages, QStringList{"Isian \"Harga Beli\" harus berupa angka, bukan \"12x00\""});
        EXPECT_EQ(f.focusWidget(), f.DBEdit5);
        EXPECT_EQ(one("select count(*) from barang where kode='HPPX'"), "0");

        type(f, "DBEdit5", "1,200");
        QTabBar *bar = f.PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        auto *margin = f.findChild<QLineEdit *>("DBEdit16");
        EXPECT_EQ(margin->text(), "25") << "shop margin of 1,500 over a cost of 1,200";
        QTest::keyClick(margin, Qt::Key_F8);
        EXPECT_EQ(driver->messages.size(), 1);
    });
    EXPECT_EQ(one("select concat_ws('|',hpp,harga_toko,margin_toko) from barang where kode='HPPX'"),
              "1200.00|1500.00|25.00");
}

// The editor's check boxes left untouched on a new item store what they showed, and
// the list's OPEN PRICE reads as it reads for the item after a reload.
TEST_F(ItemFromMenu, ANewItemsUntouchedBoxesStoreFalseAndTheListShowsItsOpenPrice) {
    start_as("MASTER");
    const QString id = "f_data_barang";
    click_menu(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
    in_editor(control<QWidget>("btambah_", id), [&](Tf_input_barang &f) {
        for (const char *box : {"DBCheckBox1", "DBCheckBox2", "DBCheckBox3", "DBCheckBox6"})
            EXPECT_FALSE(f.findChild<QCheckBox *>(box)->isChecked()) << box;
        type(f, "DBEdit1", "GULA01");
        type(f, "DBEdit2", "GULA PASIR 1KG");
        choose(f.DBLookupComboBox3, "PCS");
        choose(f.DBLookupComboBox4, "PCS");
        type(f, "DBEdit4", "1");
        type(f, "DBEdit5", "12,000");
        type(f, "DBEdit6", "14,000");
        QTest::keyClick(f.DBEdit6, Qt::Key_F8);
    });
    EXPECT_EQ(one("select concat_ws('|',nol_price,nol_price_diskon,sudah_ppn,stok_by_ukuran_warna) from barang "
                  "where kode='GULA01'"),
              "False|False|False|False");

    // The OPEN PRICE cell of the new row, as the grid shows it.
    const auto open_price = [&] {
        auto *grid = control<PageGrid>("dbgrid_", id);
        QAbstractItemModel *m = grid ? grid->model() : nullptr;
        if (!m) return QString("<no grid>");
        int kode = -1, open = -1;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString title = m->headerData(c, Qt::Horizontal).toString();
            if (title == "KODE BARANG") kode = c;
            if (title == "OPEN PRICE") open = c;
        }
        for (int r = 0; kode >= 0 && open >= 0 && r < m->rowCount(); ++r)
            if (m->index(r, kode).data().toString() == "GULA01") return m->index(r, open).data().toString();
        return QString("<not listed>");
    };
    EXPECT_EQ(open_price(), "False");
    // Searched for, the list is the server's rows again.
    bool reloaded = false;
    QObject::connect(view_dataset(id), &QAbstractItemModel::modelReset, [&] { reloaded = true; });
    auto *cari = control<QLineEdit>("editbox_cari_", id);
    if (control<QWidget>("panel_bungkus_edit_cari_", id)->isHidden()) click(control<QWidget>("bcari_", id));
    type_into(cari, "GULA PASIR 1KG");
    QTest::keyClick(cari, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reloaded; }, 60000));
    EXPECT_EQ(open_price(), "False");
}

// The owner gives a customer a price group in the customer's editor, opened from the
// customers page; the next sale to that customer at the till takes the item's price
// for that group.
TEST_F(ItemFromMenu, ACustomerGivenAPriceGroupInHisEditorBuysAtTheGroupPrice) {
    start_as("MASTER");
    item_with_group_2_price("TEH03", "TEH HIJAU", "4,000", "5,000", "50", "4600");
    customer_in_group("PG1", "TOKO MAJU", "GROUP 2");

    QString price;
    const QString kode = sell_and_save(
        [&](Tf_tambah_penjualan &f) {
            choose_customer(f, "PG1");
            scan(f, "TEH03");
            price = f.s1->model()->index(1, k_harga).data().toString();
        },
        "5000");
    EXPECT_EQ(price, "4,600");
    EXPECT_EQ(one("select concat_ws('|',p.pelanggan,i.kode_barang,i.harga) from penjualan p join itempenjualan i on "
                  "i.kode=p.kode where p.kode='" + kode + "'"),
              "PG1|TEH03|4600.00");
}

// A box and a carton of an item made in three units, each scanned by its own barcode,
// are sold at the till as a box and a carton: their name, content and price; a box
// scanned again adds to its line. The stock and the cost go by the pieces in them,
// and deleting the sale from its list puts every piece back.
TEST_F(ItemFromMenu, ABoxAndACartonScannedByTheirOwnBarcodesAreSoldAsSuchAndTheDeleteGivesThePiecesBack) {
    start_as("MASTER");
    item_in_three_units();
    const QString stock = one("select toko from barang where kode='SUSU01'");
    QStringList lines;
    QString total;
    const QString kode = sell_and_save(
        [&](Tf_tambah_penjualan &f) {
            for (const char *barcode : {"8990002", "8990003", "8990002", "8990001"}) scan(f, barcode);
            for (int r = 1; r <= 3; ++r) {
                QStringList cells;
                for (int c : {k_nama, k_satuan, k_qty, k_harga, k_subtotal})
                    cells << f.s1->model()->index(r, c).data().toString();
                lines << cells.join('|');
            }
            total = f.egrandtotal->text();
        },
        "200000");
    EXPECT_EQ(lines, (QStringList{"SUSU KOTAK|BOX|2|16,800|33,600", "SUSU KOTAK|CTN|1|160,000|160,000",
                                  "SUSU KOTAK|PCS|1|1,500|1,500"}));
    EXPECT_EQ(total, "195,100");
    const QString k = "'" + kode + "'";
    EXPECT_EQ(rows("select concat_ws('|',satuan,qty,harga,isi,hpp,subtotal) from itempenjualan where kode=" + k +
                   " order by nourut"),
              (QStringList{"BOX|2.00|16800.00|12.00|14400.00|33600.00", "CTN|1.00|160000.00|120.00|144000.00|160000.00",
                           "PCS|1.00|1500.00|1.00|1200.00|1500.00"}));
    EXPECT_EQ(rows("select concat_ws('|',penjualan,hpp,labarugi) from labarugi where kode=" + k + " order by penjualan"),
              (QStringList{"1500.00|1200.00|300.00", "33600.00|28800.00|4800.00", "160000.00|144000.00|16000.00"}));
    // 2 boxes, a carton and a piece: 145 pieces.
    EXPECT_EQ(one("select toko+145 from barang where kode='SUSU01'"), stock);

    click_row("f_transaksi_penjualan_toko", "kode", kode);
    messages.clear();
    click(control<QWidget>("bhapus_", "f_transaksi_penjualan_toko"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return one("select count(*) from penjualan where kode=" + k) == "0"; }, 60000))
        << messages.join(" / ").toStdString();
    EXPECT_EQ(one("select toko from barang where kode='SUSU01'"), stock);
    EXPECT_EQ(one("select count(*) from itempenjualan where kode=" + k), "0");
    EXPECT_EQ(one("select count(*) from labarugi where kode=" + k), "0");
}

// The purchase form looks an item up as it always has: any of its barcodes gives a
// line of the item's first unit at the cost of one piece.
TEST_F(ItemFromMenu, ThePurchaseFormTakesABoxBarcodeAsALineOfPieces) {
    start_as("MASTER");
    item_in_three_units();
    const QString id = "f_transaksi_pembelian";
    click_menu(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
    QStringList lines;
    ModalDriver boxes;  // the purchase form's own boxes
    with_form<Tf_tambah_pembelian>("btambah_", id, [&](Tf_tambah_pembelian &f) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
        int row = 1;
        for (const char *barcode : {"8990002", "8990003"}) {
            f.s1->setFocus();
            f.s1->setCurrentCell(row, 0);
            QTest::keyClicks(f.Edit1, barcode);
            QTest::keyClick(f.Edit1, Qt::Key_Return);
            QStringList cells;
            for (int c = 0; c < 4; ++c) cells << (f.s1->item(row, c) ? f.s1->item(row, c)->text() : QString());
            lines << cells.join('|');
            ++row;
        }
        QTest::keyClick(f.Edit1, Qt::Key_Escape);
    });
    EXPECT_EQ(lines, (QStringList{"SUSU KOTAK|PCS|1|1,200", "SUSU KOTAK|PCS|1|1,200"}));
}

// A shirt of 35,000 kept by size and colour, set up on the item editor's tab: M/MERAH
// with its price left empty, which means the item's own price, and L/MERAH at 40,000.
// Both sold at the till through the size and colour list keep those prices. Deleting
// the rows from the tab's grid, the last one too, empties the grid.
TEST_F(ItemFromMenu, SizesAndColoursSellAtTheirOwnPriceOrTheItemsAndTheTabShowsWhatIsLeft) {
    start_as("MASTER");
    new_item([&](Tf_input_barang &f) {
        type_piece_item(f, "KAOS01", "KAOS OBLONG", "25,000", "35,000");
        keep_by_size(f, "MERAH", {{"M", "5", ""}, {"L", "3", "40,000"}});
        QTest::keyClick(f.stok_ukuran_toko, Qt::Key_F8);
    });
    ASSERT_EQ(rows("select concat_ws('|',ukuran,warna,toko,harga) from stok_per_ukuran_warna where "
                   "kode_barang='KAOS01' order by ukuran"),
              (QStringList{"L|MERAH|3.00|40000.00", "M|MERAH|5.00|0.00"}));
    ASSERT_EQ(one("select concat_ws('|',harga_toko,toko,stok_by_ukuran_warna) from barang where kode='KAOS01'"),
              "35000.00|8.00|True");

    QStringList lines;
    QString notice, total;
    const QString kode = sell_and_save(
        [&](Tf_tambah_penjualan &f) {
            scan_size(f, "KAOS01", 1);  // M/MERAH, below L/MERAH
            notice = f.info_harga_nol->isVisible() ? f.info_harga_nol->text() : QString();
            scan_size(f, "KAOS01", 0);
            lines = lines_shown(f, 2);
            total = f.egrandtotal->text();
        },
        "80000");
    EXPECT_EQ(notice, "");
    EXPECT_EQ(lines, (QStringList{"KAOS OBLONG-M-MERAH|1|35,000|35,000", "KAOS OBLONG-L-MERAH|1|40,000|40,000"}));
    EXPECT_EQ(total, "75,000");
    EXPECT_EQ(rows("select concat_ws('|',ukuran,warna,qty,harga,subtotal) from itempenjualan where kode='" + kode +
                   "' order by nourut"),
              (QStringList{"M|MERAH|1.00|35000.00|35000.00", "L|MERAH|1.00|40000.00|40000.00"}));

    click_menu("f_data_barang");
    click_row("f_data_barang", "kode", "KAOS01");
    answerer.stop();  // the editor's questions are the owner's
    in_editor(control<QWidget>("bedit_", "f_data_barang"), [&](Tf_input_barang &f) {
        click_tab_of(f, f.GridByUkuranWarna);
        QAbstractItemView *grid = f.GridByUkuranWarna;
        for (int left : {1, 0}) {
            ASSERT_EQ(grid->model()->rowCount(), left + 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
            QTest::keyClick(grid, Qt::Key_Delete);
            EXPECT_EQ(one("select count(*) from stok_per_ukuran_warna where kode_barang='KAOS01'"), QString::number(left));
            EXPECT_EQ(grid->model()->rowCount(), left);
        }
        EXPECT_EQ(driver->boxes, QStringList({"Hapus ukuran dan warna??", "Hapus ukuran dan warna??"}));
    });
    answerer.start();
}

// A shirt of 55,000 whose shop price for price group 2 is 50,000, made in the item
// editor and sold to a customer of that group: first by the piece, then, once the
// owner keeps it by size and colour, as M/HITAM without a price of its own and
// L/HITAM at 60,000. Both sizes sell as the piece did, at the group price: the
// customer's group price goes over a size's own price too.
TEST_F(ItemFromMenu, EverySizeSellsToAGroupCustomerAtTheGroupPrice) {
    start_as("MASTER");
    item_with_group_2_price("KEMEJA1", "KEMEJA", "40,000", "55,000", "10", "50000");
    customer_in_group("PG2", "TOKO SETIA", "GROUP 2");

    const auto lines_stored = [&](const QString &kode) {
        return rows("select concat_ws('|',p.pelanggan,i.ukuran,i.warna,i.qty,i.harga,i.subtotal) from penjualan p "
                    "join itempenjualan i on i.kode=p.kode where p.kode='" + kode + "' order by i.nourut");
    };

    QStringList piece;
    const QString kode_piece = sell_and_save(
        [&](Tf_tambah_penjualan &f) {
            choose_customer(f, "PG2");
            scan(f, "KEMEJA1");
            piece = lines_shown(f, 1);
        },
        "50000");
    EXPECT_EQ(piece, QStringList{"KEMEJA|1|50,000|50,000"});
    EXPECT_EQ(lines_stored(kode_piece), QStringList{"PG2|||1.00|50000.00|50000.00"});

    click_menu("f_data_barang");
    click_row("f_data_barang", "kode", "KEMEJA1");
    in_editor(control<QWidget>("bedit_", "f_data_barang"), [&](Tf_input_barang &f) {
        keep_by_size(f, "HITAM", {{"M", "5", ""}, {"L", "4", "60,000"}});
        QTest::keyClick(f.stok_ukuran_toko, Qt::Key_F8);
    });
    ASSERT_EQ(rows("select concat_ws('|',ukuran,warna,harga) from stok_per_ukuran_warna where kode_barang='KEMEJA1' "
                   "order by ukuran"),
              (QStringList{"L|HITAM|60000.00", "M|HITAM|0.00"}));
    ASSERT_EQ(one("select stok_by_ukuran_warna from barang where kode='KEMEJA1'"), "True");

    QStringList sizes;
    QString total;
    const QString kode_sizes = sell_and_save(
        [&](Tf_tambah_penjualan &f) {
            choose_customer(f, "PG2");
            scan_size(f, "KEMEJA1", 1);  // M/HITAM, below L/HITAM
            scan_size(f, "KEMEJA1", 0);
            sizes = lines_shown(f, 2);
            total = f.egrandtotal->text();
        },
        "100000");
    EXPECT_EQ(sizes, (QStringList{"KEMEJA-M-HITAM|1|50,000|50,000", "KEMEJA-L-HITAM|1|50,000|50,000"}));
    EXPECT_EQ(total, "100,000");
    EXPECT_EQ(lines_stored(kode_sizes),
              (QStringList{"PG2|M|HITAM|1.00|50000.00|50000.00", "PG2|L|HITAM|1.00|50000.00|50000.00"}));
}

// A barcode typed for the third unit of an item whose third unit has no name sells the
// item's first unit, a piece at its price, as any barcode of the item once did.
TEST_F(ItemFromMenu, ABarcodeOfAUnitWithoutANameSellsAPiece) {
    start_as("MASTER");
    new_item([&](Tf_input_barang &f) {
        type_item_in_boxes(f, {"ROTI01", "ROTI TAWAR", "8992001", "1,000", "1,500", "100", "16800", "8992002"});
        type(f, "DBEdit_kode_barcode3", "8992003");  // no unit chosen for it
        QTest::keyClick(f.findChild<QLineEdit *>("DBEdit_kode_barcode3"), Qt::Key_F8);
    });
    ASSERT_EQ(one("select concat_ws('|',satuan,satuan2,satuan3,kode_barcode3,harga_toko,harga_toko3) from barang "
                  "where kode='ROTI01'"),
              "PCS|BOX||8992003|1500.00|0.00");
    QString line, notice;
    const QString kode = sell_and_save(
        [&](Tf_tambah_penjualan &f) {
            scan(f, "8992003");
            QStringList cells;
            for (int c : {k_nama, k_satuan, k_qty, k_harga, k_subtotal})
                cells << f.s1->model()->index(1, c).data().toString();
            line = cells.join('|');
            notice = f.info_harga_nol->isVisible() ? f.info_harga_nol->text() : QString();
        },
        "2000");
    EXPECT_EQ(line, "ROTI TAWAR|PCS|1|1,500|1,500");
    EXPECT_EQ(notice, "");
    EXPECT_EQ(rows("select concat_ws('|',kode_barang,satuan,qty,harga,isi) from itempenjualan where kode='" + kode + "'"),
              QStringList{"ROTI01|PCS|1.00|1500.00|1.00"});
    EXPECT_EQ(one("select toko from barang where kode='ROTI01'"), "99.00");
}

// What a person does on the item editor's tier grid, read from one text: "@r,c" a
// click into that cell, "Tab" and "Enter" those keys, "=text" the entry picked from
// the open cell's list, "F8" the key and "Simpan" a click on the button; anything else
// is typed into what has the keyboard.
static void on_tier_grid(Tf_input_barang &f, const QString &steps) {
    for (const QString &step : steps.split('|')) {
        if (step.startsWith('@')) {
            const QStringList rc = step.mid(1).split(',');
            const QModelIndex cell = f.s3->model()->index(rc[0].toInt(), rc[1].toInt());
            f.s3->scrollTo(cell);
            click_to_focus(f.s3->viewport(), f.s3->visualRect(cell).center());
        } else if (step == "Tab" || step == "Enter" || step == "F8") {
            platform_click(step == "Tab" ? Qt::Key_Tab : step == "Enter" ? Qt::Key_Return : Qt::Key_F8, &f);
        } else if (step == "Simpan") {
            click_as_seen(f.bsimpan, f.bsimpan->rect().center());
        } else if (step.startsWith('=')) {
            // The click that moved onto a list cell may have opened its list already.
            QComboBox *box = nullptr;
            for (QWidget *w = QApplication::focusWidget(); w && !box; w = w->parentWidget())
                box = qobject_cast<QComboBox *>(w);
            ASSERT_NE(box, nullptr) << "no list cell at " << step.toStdString();
            const int i = box->findText(step.mid(1));
            ASSERT_GE(i, 0) << step.toStdString();
            QAbstractItemView *list = box->view();
            if (!list->isVisible()) list = LoggedInWindow::open_list(box);
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(click_list_entry(box, i)) << step.toStdString();
            ASSERT_EQ(box->currentText(), step.mid(1));
        } else {
            platform_type(step, &f);
        }
        QApplication::processEvents();
    }
}

// Rules typed on the item's "Harga Bertingkat" tab are stored as the grid shows them,
// and an amount changed on a stored rule is stored changed. The rule of a typed row
// then gives the till its price for the quantity.
TEST_F(ItemFromMenu, TierRulesTypedOnTheTabAreStoredAsTheGridShowsThem) {
    start_as("MASTER");
    const QString id = "f_data_barang";
    // A row picked from both lists, the way the tab stored rules before.
    const QString dipilih = "@0,0|=Antara|Tab|10|Tab|20|Tab|=Harga|Tab|9000|Enter";
    struct Case {
        const char *nama, *kode;
        bool ada_aturan;  // the item is made with the picked row above and the steps edit it
        const char *langkah;
        QStringList disimpan;
    };
    const Case cases[] = {
        {"both picked, F8", "TK1", false, "@0,0|=Antara|Tab|10|Tab|20|Tab|=Harga|Tab|9000|Enter|F8",
         {"1|Antara|10.00|20.00|Harga|9000.00"}},
        {"both picked from their lists", "TK3", false, "@0,0|=>=|Tab|5|Tab|Tab|=Diskon Rupiah|Tab|500|Enter|Simpan",
         {"1|>=|5.00|0.00|Diskon Rupiah|500.00"}},
        {"a stored rule's amount changed", "TK4", true, "@0,4|8500|Enter|F8", {"1|Antara|10.00|20.00|Harga|8500.00"}},
        {"a row added under a stored rule", "TK5", true, "@1,0|=>|Tab|20|Tab|Tab|=Harga|Tab|8000|Enter|Simpan",
         {"1|Antara|10.00|20.00|Harga|9000.00", "2|>|20.00|0.00|Harga|8000.00"}},
        // The first cell's list opens with the tab; clicked past and saved, no rule is made.
        {"cells clicked through, nothing typed", "TK6", false, "@0,1|Tab|Tab|Simpan", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nama);
        const QString kode = c.kode;
        QString pesan;  // what the save that took the steps said
        new_item([&](Tf_input_barang &f) {
            type_piece_item(f, kode, "TEH " + kode, "8,000", "10,000");
            type(f, "DBEdit3", "100");
            click_tab_of(f, f.s3);
            pesan_request.clear();
            on_tier_grid(f, c.ada_aturan ? dipilih + "|F8" : QString(c.langkah));
            pesan = pesan_request;
        });
        ASSERT_EQ(one("select nama from barang where kode='" + kode + "'"), "TEH " + kode);
        if (c.ada_aturan) {
            ASSERT_EQ(rows("select concat_ws('|',no,operator,jum1,jum2,pilihan,nilai) from barang_diskon where kode='" +
                           kode + "'"),
                      QStringList{"1|Antara|10.00|20.00|Harga|9000.00"});
            click_row(id, "kode", kode);
            in_editor(control<QWidget>("bedit_", id), [&](Tf_input_barang &f) {
                click_tab_of(f, f.s3);
                pesan_request.clear();
                on_tier_grid(f, c.langkah);
                pesan = pesan_request;
                EXPECT_FALSE(f.isVisible()) << "the edit is saved and the editor closed";
            });
        }
        EXPECT_EQ(rows("select concat_ws('|',no,operator,jum1,jum2,pilihan,nilai,periode_mulai,periode_sampai,"
                       "ada_periode,global,satuan,isi) from barang_diskon where kode='" + kode + "' order by no"),
                  [&] {
                      QStringList out;
                      for (const QString &r : c.disimpan) out << r + "|0000-00-00|0000-00-00|False|False|PCS|1";
                      return out;
                  }());
        EXPECT_TRUE(pesan == "Input data sukses" || pesan == "Transaksi sukses") << pesan.toStdString();
    }

    // At the till twelve of TK1 fall between 10 and 20 and sell at the rule's price.
    QString line;
    const QString kode = sell_and_save(
        [&](Tf_tambah_penjualan &f) {
            scan(f, "TK1");
            for (Qt::Key k : {Qt::Key_Up, Qt::Key_Right, Qt::Key_Right}) QTest::keyClick(f.Edit1, k);
            QTest::keyClicks(f.Edit1, "12");
            QTest::keyClick(f.Edit1, Qt::Key_Return);
            line = lines_shown(f, 1).value(0);
        },
        "150000");
    EXPECT_EQ(line, "TEH TK1|12|9,000|108,000");
    EXPECT_EQ(rows("select concat_ws('|',kode_barang,qty,harga,subtotal) from itempenjualan where kode='" + kode + "'"),
              QStringList{"TK1|12.00|9000.00|108000.00"});
}

// Tab walks the tier grid cell by cell, through its Mulai and Sampai dates also when
// they show no date, as it walks the other cells: the keyboard stays in the grid.
TEST_F(ItemFromMenu, TabWalksTheTierGridThroughItsDateCells) {
    start_as("MASTER");
    new_item([&](Tf_input_barang &f) {
        type_piece_item(f, "TT1", "TEH TT1", "8,000", "10,000");
        click_tab_of(f, f.s3);
        on_tier_grid(f, "@0,4");
        QStringList jalan;
        for (int i = 0; i < 3; ++i) {
            on_tier_grid(f, "Tab");
            QWidget *fokus = QApplication::focusWidget();
            jalan << QString("%1,%2%3")
                         .arg(f.s3->currentIndex().row())
                         .arg(f.s3->currentIndex().column())
                         .arg(fokus && (fokus == f.s3 || f.s3->isAncestorOf(fokus)) ? "" : " (left the grid)");
        }
        EXPECT_EQ(jalan, (QStringList{"0,5", "0,6", "0,7"}));
        // Mulai typed on the way: the date walked past is the one stored with the rule.
        on_tier_grid(f, "@0,0|=Antara|Tab|10|Tab|20|Tab|=Harga|Tab|9000|Tab|01122026|Tab|31122026|Tab|F8");
    });
    EXPECT_EQ(rows("select concat_ws('|',operator,jum1,jum2,pilihan,nilai,periode_mulai,periode_sampai) from "
                   "barang_diskon where kode='TT1'"),
              QStringList{"Antara|10.00|20.00|Harga|9000.00|2026-12-01|2026-12-31"});
}

// A tier rule typed without its Operator or its kind, the cell never entered or passed
// through without a pick, is neither dropped nor stored for the till to ignore: the
// save names what the row lacks and stores nothing, and the list it opens for it shows
// no entry, so saving again is refused again rather than taking what the list showed. With it picked the rule is
// stored and twelve pieces sell at its price. An operator picked alone in the row under
// a typed rule is no rule and stores none.
TEST_F(ItemFromMenu, ATierRuleWithoutItsOperatorOrKindIsRefusedNamingItAndNothingIsChosen) {
    start_as("MASTER");
    struct Case {
        const char *nama, *kode, *langkah;
        const char *pesan;    // what the editor's message panel said, nothing when saved
        const char *lalu;     // what the person does next, after a refusal
        const char *disimpan;
    };
    const Case cases[] = {
        {"kind never entered", "TK7", "@0,0|=Antara|Tab|10|Tab|100|@0,4|9000|Enter|Simpan",
         "Pilihan baris 1 harus diisi", "@0,3|=Harga|F8", "1|Antara|10.00|100.00|Harga|9000.00"},
        // The first row's list opens with the tab and is clicked past: that row is no rule.
        {"operator never entered", "TK9", "@1,1|10|Tab|100|Tab|=Harga|Tab|9000|Enter|Simpan",
         "Operator baris 2 harus diisi", "=>=|F8", "2|>=|10.00|100.00|Harga|9000.00"},
        // The operator's list opened with the tab and the kind's list passed with Tab
        // show no entry: neither is taken as chosen.
        {"operator and kind passed without a pick", "TK2", "@0,1|10|Tab|20|Tab|Tab|9000|Enter|F8",
         "Operator baris 1 harus diisi", "=Antara|@0,3|=Harga|F8", "1|Antara|10.00|20.00|Harga|9000.00"},
        {"kind passed with Tab, the amount typed and F8 at once", "TKA", "@0,0|=Antara|Tab|5|Tab|Tab|Tab|7500|F8",
         "Pilihan baris 1 harus diisi", "=Harga|F8", "1|Antara|5.00|0.00|Harga|7500.00"},
        {"an operator alone under a rule", "TK8",
         "@0,0|=Antara|Tab|10|Tab|100|Tab|=Harga|Tab|9000|Enter|@1,0|=>|Simpan", nullptr, "",
         "1|Antara|10.00|100.00|Harga|9000.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nama);
        const QString kode = c.kode;
        new_item([&](Tf_input_barang &f) {
            type_piece_item(f, kode, "TEH " + kode, "8,000", "10,000");
            type(f, "DBEdit3", "100");
            click_tab_of(f, f.s3);
            on_tier_grid(f, c.langkah);
            if (!c.pesan) {
                EXPECT_EQ(driver->messages, QStringList());
                return;
            }
            for (int kali = 1; kali <= 2; ++kali) {
                if (kali == 2) on_tier_grid(f, "Simpan");
                EXPECT_EQ(driver->messages, QStringList(kali, c.pesan));
                EXPECT_EQ(one("select count(*) from barang where kode='" + kode + "'"), "0");
                EXPECT_EQ(one("select count(*) from barang_diskon where kode='" + kode + "'"), "0");
                EXPECT_TRUE(f.PageControl1->currentWidget()->isAncestorOf(f.s3)) << "the tier tab stays in front";
                auto *list = qobject_cast<QComboBox *>(f.s3->indexWidget(f.s3->currentIndex()));
                ASSERT_NE(list, nullptr) << "the missing cell's list is open";
                EXPECT_EQ(list->currentText(), "") << "the list shows nothing as chosen";
            }
            on_tier_grid(f, c.lalu);
        });
        ASSERT_EQ(one("select nama from barang where kode='" + kode + "'"), "TEH " + kode);
        EXPECT_EQ(rows("select concat_ws('|',no,operator,jum1,jum2,pilihan,nilai) from barang_diskon where kode='" +
                       kode + "' order by no"),
                  QStringList{c.disimpan});
    }

    QString line;
    sell_and_save(
        [&](Tf_tambah_penjualan &f) {
            scan(f, "TK7");
            for (Qt::Key k : {Qt::Key_Up, Qt::Key_Right, Qt::Key_Right}) QTest::keyClick(f.Edit1, k);
            QTest::keyClicks(f.Edit1, "12");
            QTest::keyClick(f.Edit1, Qt::Key_Return);
            line = lines_shown(f, 1).value(0);
        },
        "150000");
    EXPECT_EQ(line, "TEH TK7|12|9,000|108,000");
}

// A group price typed into its cell and saved with F8 from inside the cell, before Enter
// or a click elsewhere: the price the cell shows is the one stored, for customer groups
// and supplier groups alike.
TEST_F(ItemFromMenu, AGroupPriceStillBeingTypedIsStoredByF8) {
    // A supplier group as the supplier editor's new-group box adds it.
    ASSERT_TRUE(db().exec("insert into grouphrgsupplier (kode,nama)values('GROSIR','GROSIR')"));
    start_as("MASTER");
    struct Case {
        const char *code;
        QTableWidget *Tf_input_barang::*grid;
        int row;
        const char *query, *stored;
    };
    const Case cases[] = {
        {"GRP01", &Tf_input_barang::s1, 1,
         "select group_concat(kdgrouphrg,'|',hrg_toko_1) from hrgpergroup where kodebarang='GRP01' and hrg_toko_1<>0",
         "2|5000.00"},
        {"GRP02", &Tf_input_barang::s2, 0,
         "select group_concat(kdgrouphrg,'|',harga) from hrgpergroup_supplier where kodebarang='GRP02' and harga<>0",
         "GROSIR|5000.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        new_item([&](Tf_input_barang &f) {
            type_piece_item(f, c.code, "BARANG GRUP", "4,000", "5,500");
            QTableWidget *g = f.*(c.grid);
            click_tab_of(f, g);
            type_in_open_cell(g, c.row, 1, "5000");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        });
        EXPECT_EQ(one(c.query), c.stored);
    }
}
