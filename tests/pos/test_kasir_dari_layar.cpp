// A cashier set up on the screens as a shop owner does it: a level made in the level
// editor from its list, an employee on it made in the employee editor, then that
// cashier at the till typing a quantity over the line's QTY and saving the sale.
#include "kasir_driver.h"
#include "tangan_kasir.h"

#include "app/flat_panel.h"
#include "backoffice/u_input_level.h"
#include "master/u_input_karyawan.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"
#include "support/pointer_click.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableView>

namespace {

class KasirDariLayar : public TanganKasir<LoggedInWindow> {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,hpp,jenis) values "
                              "('T01','TEH CELUP 25S','BOX',1,10000,50,0,7000,'BARANG')"));
    }
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
    QString sel(int row, int col) const { return f->s1->model()->index(row, col).data().toString(); }
    void open_page(const QString &page_id) {
        click_menu(page_id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(page_id) != nullptr; }, 5000)) << page_id.toStdString();
    }
    // Clicks the tick box itself (a box without caption is wider than its indicator).
    static void tick(QCheckBox *box) {
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // The owner's level "KASIR BARU" with the rights to the shop's sales and their
    // adding, and the employee ANI on it; nothing else is touched in either editor.
    void buat_kasir() {
        open_page("f_data_level");
        with_form<Tf_input_level>("btambah_", "f_data_level", [&](Tf_input_level &e) {
            type_into(e.DBEdit1, "KSB");
            type_into(e.DBEdit2, "KASIR BARU");
            tick(e.kotak("f_penjualan_toko"));
            tick(e.kotak("insert_f_penjualan_toko"));
            click(e.bsimpan);
            EXPECT_FALSE(e.isVisible()) << messages.join("|").toStdString();
        });
        open_page("f_data_karyawan");
        with_form<Tf_input_karyawan>("btambah_", "f_data_karyawan", [&](Tf_input_karyawan &e) {
            type_into(e.DBEdit1, "ANI");
            type_into(e.DBEdit2, "ANI");
            pick(e.DBLookupComboBox6, "KASIR BARU");
            click(e.bsimpan);
            EXPECT_FALSE(e.isVisible()) << messages.join("|").toStdString();
        });
    }

    // Tambah on the shop's sales, T01 scanned, a click on its QTY and "3" typed, then
    // the sale saved by F8 and the form left: what the QTY cell showed after the typing.
    QString ketik_qty_tiga(QString *kode) {
        const QString id = "f_transaksi_penjualan_toko";
        if (!page(id)) open_page(id);
        QString qty = "<form not opened>";
        FlatButton *tambah = control<FlatButton>("btambah_", id);
        EXPECT_NE(tambah, nullptr);
        if (!tambah) return qty;
        di_form_penjualan([&] { click(tambah); },
                          [&](Tf_tambah_penjualan *form) {
                              f = form;
                              f->cprint_after_save->setChecked(false);
                              KasirDriver kasir(&f);
                              *kode = f->ekode->text();
                              scan("T01");
                              const QRect r = f->s1->visualRect(f->s1->model()->index(1, k_qty));
                              click_as_seen(f->s1->viewport(), QPoint(r.left() + 3, r.center().y()));
                              EXPECT_EQ(f->kolom_sekarang(), k_qty);
                              QTest::keyClicks(f->Edit1, "3");
                              key(Qt::Key_Return);
                              qty = sel(1, k_qty);
                              kasir.bayar = "50000";
                              f->simpan_berhasil = false;
                              f->Edit1->setFocus();
                              key(Qt::Key_F8);
                              EXPECT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 15000))
                                  << kasir.pesan.join(" / ").toStdString();
                              f->Edit1->setFocus();
                              key(Qt::Key_Escape);
                              (void)QTest::qWaitFor([&] { return f.isNull(); }, 10000);
                          });
        EXPECT_TRUE(f.isNull());
        return qty;
    }
};

}  // namespace

// The level editor has no box for the quantity right, so the new level holds none and
// level MST's counts; the employee editor leaves the employee's own right at its
// default. A level holding "True" or "False" of its own keeps it, whatever MST holds.
TEST_F(KasirDariLayar, ACashierMadeOnTheScreensTypesAQuantityByTheRightOfItsLevelOrElseOfMst) {
    start_as("MASTER");
    buat_kasir();
    EXPECT_EQ(rows("select editqtyjual from level where kode='KSB'"), QStringList{""});
    EXPECT_EQ(rows("select level,edit_qty_jual,spg from karyawan where kode='ANI'"), QStringList{"KSB|True|False"});
    start_as("ANI");
    ASSERT_TRUE(sudah_login);

    const struct {
        const char *level, *mst;  // editqtyjual of the cashier's level and of MST
        const char *qty;          // the line's quantity after "3" was typed
    } cases[] = {
        {"", "True", "3"},
        {"", "False", "1"},
        {"False", "True", "1"},
        {"True", "False", "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("level '") + c.level + "', MST '" + c.mst + "'");
        exec(QString("update level set editqtyjual='%1' where kode='KSB'").arg(c.level));
        exec(QString("update level set editqtyjual='%1' where kode='MST'").arg(c.mst));
        QString kode;
        EXPECT_EQ(ketik_qty_tiga(&kode), c.qty);
        EXPECT_EQ(one("select concat_ws('|',kode_barang,qty) from itempenjualan where kode='" + kode + "'"),
                  QString("T01|%1.00").arg(c.qty));
    }
    exec("update level set editqtyjual='True' where kode='MST'");
}
