// An empty text is no code: Enter on the till's empty item input sells nothing, also
// for an item saved in the item editor with a second unit and no barcode of its own
// for it, and for one an earlier version stored with empty barcodes, once the database
// is upgraded. Keys are a person's, struck in real time; what is stored is read back.
#include "data/schema_upgrade.h"
#include "master/u_input_barang.h"
#include "pos/kasir_driver.h"
#include "pos/u_tambah_penjualan.h"
#include "support/kasir_layar.h"
#include "support/modal_driver.h"

#include <QComboBox>
#include <QTabWidget>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class InputKosong : public KasirLayar {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        for (const char *t : {"barang", "penjualan", "itempenjualan", "labarugi", "kas", "pelanggan"})
            exec(QString("delete from ") + t);
        exec("insert into kas (kode,nama,saldo,default_pembelian) values (\"KP\",\"KAS\",1000000,\"True\")");
        start_as("MASTER");
    }
    // The item page's Tambah, the editor worked by langkah, then closed.
    void di_editor_barang(const std::function<void(Tf_input_barang &)> &langkah) {
        ASSERT_NE(buka("f_data_barang"), nullptr);
        bool jalan = false;
        QTimer lihat;
        lihat.setInterval(20);
        QObject::connect(&lihat, &QTimer::timeout, [&] {
            if (!f_input_barang || !f_input_barang->siap) return;
            lihat.stop();
            Tf_input_barang &f = *f_input_barang;
            ModalDriver panel;
            panel.panels << f.VDialog1;
            langkah(f);
            jalan = true;
            if (f_input_barang) click(f.Button3);
        });
        lihat.start();
        click(control<QWidget>("btambah_", "f_data_barang"));
        EXPECT_TRUE(jalan);
        EXPECT_TRUE(QTest::qWaitFor([] { return !f_input_barang; }, 60000));
    }
    static void isi(Tf_input_barang &f, const QString &nama, const QString &teks) {
        auto *e = f.findChild<QLineEdit *>(nama);
        ASSERT_NE(e, nullptr) << nama.toStdString();
        type_into(e, teks);
    }
    static void pilih(QComboBox *box, const QString &teks) {
        const int i = box->findText(teks);
        ASSERT_GE(i, 0) << teks.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // The items on the sale's lines, in order.
    static QStringList terjual(Tf_tambah_penjualan *f) {
        QStringList out;
        for (const BarisJual &b : f->jual.baris)
            if (b.ada_barang()) out << b.kode_barang;
        return out;
    }
    static QString barcode(const QString &kode) {
        return satu("select concat_ws('|',ifnull(kode_barcode,'NULL'),ifnull(kode_barcode2,'NULL'),"
                    "ifnull(kode_barcode3,'NULL'),ifnull(kode_barcode4,'NULL')) from barang where kode=\"" + kode +
                    "\"");
    }
};

}  // namespace

TEST_F(InputKosong, EnterOnTheEmptyItemInputSellsNothing) {
    // Kopi Bubuk by the piece (8990001) and by the box of 12, the box with no barcode
    // of its own, saved in the item editor with 35 in the shop.
    di_editor_barang([&](Tf_input_barang &f) {
        isi(f, "DBEdit1", "KOPI01");
        isi(f, "DBEdit2", "KOPI BUBUK");
        isi(f, "DBEdit11", "8990001");
        pilih(f.DBLookupComboBox3, "BOX");
        pilih(f.DBLookupComboBox4, "PCS");
        isi(f, "DBEdit4", "12");
        isi(f, "DBEdit5", "10,000");
        isi(f, "DBEdit6", "12,000");
        isi(f, "DBEdit3", "35");
        f.PageControl1->setCurrentIndex(1);
        isi(f, "DBEdit14", "140000");
        QTest::keyClick(f.findChild<QLineEdit *>("DBEdit14"), Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor([] { return satu("select count(*) from barang where kode=\"KOPI01\"") == "1"; },
                                    60000));
    });
    EXPECT_EQ(barcode("KOPI01"), "8990001|NULL|NULL|NULL");
    // Sabun Mandi as an earlier version stored it, every barcode empty text, then the
    // database upgraded.
    exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis,kode_barcode,kode_barcode2,"
         "kode_barcode3,kode_barcode4) values (\"SABUN01\",\"SABUN MANDI\",\"PCS\",1,1000,5000,20,\"BARANG\","
         "\"\",\"\",\"  \",\"\")");
    exec("delete from update_database where version=\"" + QString(upgrade_version) + "\"");
    UpgradeResult hasil;
    ASSERT_TRUE(update_database(db(), nullptr, &hasil));
    EXPECT_EQ(hasil.failed_steps, QStringList());
    EXPECT_EQ(barcode("SABUN01"), "NULL|NULL|NULL|NULL");

    QString kode;
    buka_kasir([&](Tf_tambah_penjualan *f) {
        QPointer<Tf_tambah_penjualan> form = f;
        KasirDriver kasir(&form);
        kasir.bayar = "100000";
        kasir.biarkan << "Cetak Struk Penjualan ??";
        kas_kp(f);
        kode = f->ekode->text();
        // Enter on the empty input, on blanks and on a quantity with no code yet, as a
        // person strikes it again and again: nothing is looked up, nothing is sold.
        const struct {
            const char *nama;
            QString ketik, tetap;  // typed before Enter; what the input holds after
        } kasus[] = {{"empty", "", ""}, {"blanks", "   ", "   "}, {"a quantity", "12*", "12*"}};
        for (const auto &k : kasus) {
            SCOPED_TRACE(k.nama);
            click_to_focus(f->Edit1, f->Edit1->rect().center());
            if (!k.ketik.isEmpty()) type_as_person(k.ketik);
            for (int i = 0; i < 3; ++i) press_as_person(Qt::Key_Return);
            keys_settle();
            QTest::qWait(200);
            EXPECT_EQ(terjual(f), QStringList());
            EXPECT_EQ(f->panel_pilih_barang, nullptr) << "the item list opened";
            EXPECT_TRUE(f->Edit1->hasFocus());
            EXPECT_EQ(f->Edit1->text(), k.tetap);
            f->Edit1->selectAll();
            press_as_person(Qt::Key_Backspace);
            keys_settle();
        }
        // The item scanned, then Enter on the empty input on the next line: one piece.
        click_to_focus(f->Edit1, f->Edit1->rect().center());
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"KOPI BUBUK"}));
        for (int i = 0; i < 3; ++i) press_as_person(Qt::Key_Return);
        keys_settle();
        QTest::qWait(200);
        EXPECT_EQ(terjual(f), QStringList{"KOPI01"});
        EXPECT_EQ(f->s1->model()->index(1, k_qty).data().toString(), "1");
        press_as_person(Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return satu("select count(*) from penjualan where kode=\"" + kode + "\"") == "1"; }, 60000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->ekode->text() != kode && f->isEnabled(); }, 60000));
        keyboard_window(f);
        tinggalkan_kasir(f);
    });
    EXPECT_EQ(rows("select concat_ws('|',kode_barang,satuan,qty,harga) from itempenjualan where kode=\"" + kode + "\""),
              QStringList{"KOPI01|PCS|1.00|12000.00"});
    EXPECT_EQ(satu("select concat_ws('|',toko,(select toko from barang where kode=\"SABUN01\")) from barang "
                   "where kode=\"KOPI01\""),
              "34.00|20.00");
    EXPECT_EQ(satu("select count(*) from penjualan"), "1");
}
