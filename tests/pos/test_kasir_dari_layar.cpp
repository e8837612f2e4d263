// A cashier set up on the screens as a shop owner does it: a level made in the level
// editor from its list, an employee on it made in the employee editor, then that
// cashier at the till typing a quantity over the line's QTY and saving the sale, with
// the sale's date and code fields open or locked by the same rights.
#include "kasir_driver.h"
#include "tangan_kasir.h"

#include "app/flat_panel.h"
#include "backoffice/u_input_level.h"
#include "link/print_qstring.h"
#include "master/u_input_karyawan.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"
#include "support/pointer_click.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(page_id) != nullptr; }, 60000)) << page_id.toStdString();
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

    // What the cashier met at the till: the QTY cell after "3" was typed over it, and
    // whether the sale's date and code fields were open.
    struct DiKasir {
        QString qty = "<form not opened>";
        bool tanggal = false, kode = false;
    };
    // Tambah on the shop's sales, T01 scanned, a click on its QTY and "3" typed, then
    // the sale saved by F8 and the form left.
    DiKasir ketik_qty_tiga(QString *kode) {
        const QString id = "f_transaksi_penjualan_toko";
        if (!page(id)) open_page(id);
        DiKasir di;
        FlatButton *tambah = control<FlatButton>("btambah_", id);
        EXPECT_NE(tambah, nullptr);
        if (!tambah) return di;
        di_form_penjualan([&] { click(tambah); },
                          [&](Tf_tambah_penjualan *form) {
                              f = form;
                              f->cprint_after_save->setChecked(false);
                              KasirDriver kasir(&f);
                              *kode = f->ekode->text();
                              di.tanggal = f->tglpo->isEnabled();
                              di.kode = f->ekode->isEnabled();
                              scan("T01");
                              const QRect r = f->s1->visualRect(f->s1->model()->index(1, k_qty));
                              click_as_seen(f->s1->viewport(), QPoint(r.left() + 3, r.center().y()));
                              EXPECT_EQ(f->kolom_sekarang(), k_qty);
                              QTest::keyClicks(f->Edit1, "3");
                              key(Qt::Key_Return);
                              di.qty = sel(1, k_qty);
                              kasir.bayar = "50000";
                              f->simpan_berhasil = false;
                              f->Edit1->setFocus();
                              key(Qt::Key_F8);
                              EXPECT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000))
                                  << kasir.pesan.join(" / ").toStdString();
                              f->Edit1->setFocus();
                              key(Qt::Key_Escape);
                              (void)QTest::qWaitFor([&] { return f.isNull(); }, 10000);
                          });
        EXPECT_TRUE(f.isNull());
        return di;
    }
};

}  // namespace

// The level editor has no box for the till's quantity, date and code rights, so a new
// level holds none of the three and level MST's count; every other right it does not
// show is stored "False". The employee editor leaves the employee's own quantity right
// at its default. A level holding "True" or "False" of its own keeps it, whatever MST
// holds, as the sample level KSR of the cashier KASIR does.
TEST_F(KasirDariLayar, ACashierMadeOnTheScreensHasTheTillRightsOfItsLevelOrElseOfMst) {
    start_as("MASTER");
    buat_kasir();
    EXPECT_EQ(one("select concat_ws('|',editqtyjual,edittgljual,edit_no_faktur) from level where kode='KSB'"), "||");
    EXPECT_EQ(one("select concat_ws('|',f_penjualan_toko,insert_f_penjualan_toko,hapus_f_penjualan_toko,f_master_kas,"
                  "f_master_biaya,f_jual_tahan,cetak_nota_f9) from level where kode='KSB'"),
              "True|True|False|False|False|False|False");
    // No right column of the new level is left empty but the three the till reads with MST.
    const QStringList columns =
        rows("select column_name from information_schema.columns where table_schema=database() and "
             "table_name='level' and column_name not in ('kode','nama','editqtyjual','edittgljual',"
             "'edit_no_faktur','tampilan_stok_mst_brg') order by ordinal_position");
    ASSERT_GT(columns.size(), 200);
    const QStringList values = one("select concat_ws('|'," + columns.join(',') + ") from level where kode='KSB'").split('|');
    QStringList neither;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (values.value(i) != "True" && values.value(i) != "False") neither << columns[i] + "='" + values.value(i) + "'";
    EXPECT_EQ(neither.join(" "), "");
    EXPECT_EQ(one("select tampilan_stok_mst_brg from level where kode='KSB'"), "Default");
    EXPECT_EQ(one("select concat_ws('|',level,edit_qty_jual,spg) from karyawan where kode='ANI'"), "KSB|True|False");

    const struct {
        const char *user;
        const char *mst;  // the three rights of level MST
        DiKasir di;       // what the cashier met
    } cases[] = {
        {"ANI", "True", {"3", true, true}},
        {"ANI", "False", {"1", false, false}},
        {"KASIR", "True", {"1", false, false}},  // KSR holds "False" for all three
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.user) + ", MST '" + c.mst + "'");
        exec(QString("update level set editqtyjual='%1',edittgljual='%1',edit_no_faktur='%1' where kode='MST'")
                 .arg(c.mst));
        start_as(c.user);
        ASSERT_TRUE(sudah_login);
        QString kode;
        const DiKasir di = ketik_qty_tiga(&kode);
        EXPECT_EQ(di.qty, c.di.qty);
        EXPECT_EQ(di.tanggal, c.di.tanggal);
        EXPECT_EQ(di.kode, c.di.kode);
        EXPECT_EQ(one("select concat_ws('|',kode_barang,qty) from itempenjualan where kode='" + kode + "'"),
                  QString("T01|%1.00").arg(c.di.qty));
    }
    exec("update level set editqtyjual='True',edittgljual='True',edit_no_faktur='True' where kode='MST'");

    // A right the editor showed and the owner left unticked stays refused.
    start_as("ANI");
    messages.clear();
    click_menu("f_data_kas");
    EXPECT_TRUE(QTest::qWaitFor([&] { return said("Maaf, anda tidak diberikan akses untuk membuka halaman ini"); },
                                60000))
        << messages.join("|").toStdString();
    EXPECT_EQ(page("f_data_kas"), nullptr);
}
