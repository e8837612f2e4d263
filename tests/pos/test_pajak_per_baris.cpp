// A taxable customer's sale rung up at the till with a sale discount, two taxed items
// and an untaxed one last: each line stores its part of the sale's PPN, the parts add
// up to the PPN charged, and the by-item sales report shows no more PPN than that.
#include "kasir_driver.h"

#include "app/page_grid.h"
#include "pos/penjualan_model.h"
#include "pos/u_tambah_penjualan.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"
#include "support/pointer_click.h"

#include <QCheckBox>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class PajakPerBaris : public LoggedInWindow {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,hpp,jenis,sudah_ppn) values "
                              "('A01','SABUN CAIR','PCS',1,10000,50,8000,'BARANG','True'),"
                              "('A02','SIKAT GIGI','PCS',1,5000,50,4000,'BARANG','True'),"
                              "('A03','BERAS 1 KG','PCS',1,3000,50,2500,'BARANG','False')"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang,pelanggan_kena_pajak) "
                              "values ('P1','BUDI','JL MAWAR','',0,'True')"));
    }
    static QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }

    // A click where the cashier's pointer lands on the field, then the keys.
    static void ketik(QLineEdit *e, const QString &text) {
        click_as_seen(e, e->rect().center());
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_A, '\x01', Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }

    // The customer P1, the three items, PPN 10 % and the sale discount in percent typed
    // on the form, then F8 and the tender paid in full. The sale's code.
    QString jual_di_kasir(const QString &diskon) {
        const QString id = "f_transaksi_penjualan_toko";
        if (!page(id)) click_menu(id);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
        auto *tambah = control<QWidget>("btambah_", id);
        EXPECT_NE(tambah, nullptr);
        if (!tambah) return {};
        QString kode;
        answerer.stop();  // the form's boxes are the cashier's
        di_form_penjualan([&] { click(tambah); }, [&](Tf_tambah_penjualan *form) {
            f = form;
            f->cprint_after_save->setChecked(false);
            KasirDriver kasir(&f);
            kode = f->ekode->text();
            ketik(f->eno_member, "P1");
            QTest::keyClick(f->eno_member, Qt::Key_Return);
            for (const char *barang : {"A01", "A02", "A03"}) {
                ketik(f->Edit1, barang);
                QTest::keyClick(f->Edit1, Qt::Key_Return);
            }
            ketik(f->eptax, "10");
            if (!diskon.isEmpty()) ketik(f->epdiskon, diskon);
            kasir.bayar = QString(f->egrandtotal->text()).remove(',');
            click_as_seen(f->Edit1, f->Edit1->rect().center());
            kasir.simpan_lalu_keluar(kode);
        });
        answerer.start();
        return kode;
    }

    QPointer<Tf_tambah_penjualan> f;
};

}  // namespace

TEST_F(PajakPerBaris, TheLinesTaxSharesAddUpToTheSalesPpnAndTheByItemReportShowsNoMore) {
    start_as("MASTER");
    const struct {
        const char *diskon;  // DISC. % typed
        const char *pajak;   // the sale's PPN
        const char *bagian;  // each line's stored part of it, by line
    } cases[] = {
        // 15,000 taxed of 18,000: 750 of the 900 discount off the base, PPN 1,425,
        // shared as the taxed lines' 10,000 and 5,000 stand to each other.
        {"5", "1425.00", "A01|950.00 / A02|475.00 / A03|0.00"},
        // Without a discount the base is the taxed lines' total: shares as before.
        {"", "1500.00", "A01|1000.00 / A02|500.00 / A03|0.00"},
    };
    Money pajak_semua;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("DISC. % '") + c.diskon + "'");
        const QString kode = jual_di_kasir(c.diskon);
        ASSERT_FALSE(kode.isEmpty());
        const QString k = "'" + kode + "'";
        EXPECT_EQ(one("select tax_rupiah from penjualan where kode=" + k), QString(c.pajak));
        EXPECT_EQ(one("select group_concat(concat_ws('|',kode_barang,cast(detail_tax as decimal(15,2))) order by nourut separator ' / ') "
                      "from itempenjualan where kode=" + k),
                  QString(c.bagian));
        EXPECT_EQ(one("select cast(sum(detail_tax) as decimal(15,2)) from itempenjualan where kode=" + k), QString(c.pajak));
        pajak_semua += Money::parse_or_zero(c.pajak);
    }

    // The by-item report of this month up to today, as it opens from the side menu.
    const QString id = "f_laporan_penjualan_barang";
    click_menu(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
    auto *grid = control<PageGrid>("dbgrid_", id);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->model()->rowCount() == 3; }, 60000));
    int barang = -1, ppn = -1;
    const QList<GridColumn> kolom = grid->columns();
    for (int c = 0; c < kolom.size(); ++c) {
        if (kolom[c].field_name.compare("kode_barang", Qt::CaseInsensitive) == 0) barang = c;
        if (kolom[c].field_name.compare("PPN", Qt::CaseInsensitive) == 0) ppn = c;
    }
    ASSERT_TRUE(barang >= 0 && ppn >= 0);
    QStringList tampil;
    Money ppn_laporan;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        const QString nilai = grid->model()->index(r, ppn).data().toString();
        tampil << grid->model()->index(r, barang).data().toString() + "|" + nilai;
        ppn_laporan += Money::parse_or_zero(QString(nilai).remove(','));
    }
    tampil.sort();
    EXPECT_EQ(tampil, QStringList({"A01|1,950", "A02|975", "A03|"}));
    EXPECT_EQ(ppn_laporan.to_sql(), pajak_semua.to_sql());
}
