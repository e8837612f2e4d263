// A whole shop day through the running main window, keys and clicks only: the owner
// makes an item and buys stock of it, sells some at the till with the receipt going
// to a raw print queue, takes a customer's payment and books an expense; then each
// document is found in its list and the cash report of the day, account by account,
// opens with the balance before the day and closes with the cash account's balance.
#include "data/run_request.h"
#include "app/page_grid.h"
#include "app/vcombo.h"
#include "backoffice/u_input_pengeluaran.h"
#include "backoffice/u_tambah_hutang.h"
#include "backoffice/u_tambah_pembelian.h"
#include "base/memtable.h"
#include "base/money.h"
#include "base/number_format.h"
#include "data/table_report.h"
#include "data/u_dm.h"
#include "master/u_input_barang.h"
#include "pos/kasir_driver.h"
#include "pos/u_tambah_penjualan.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "support/private_cups.h"
#include "support/kas_bayar.h"
#include "windows/u_laporan.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <functional>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class ShopDay : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        // What the shop holds when the day starts: two cash accounts, a supplier, a
        // group of expenses and a customer who owes an invoice of an earlier day.
        exec("update kas set saldo=1000000 where kode=\"KP\"");
        exec("insert into kas (kode,nama,saldo) values (\"BCA\",\"BANK BCA\",0)");
        exec("insert into supplier (kode,nama,alamat,saldo_piutang) values (\"S1\",\"CV Sumber Rejeki\",\"Jl. Pasar 5\",0)");
        exec("insert into pelanggan (kode,nama,alamat,saldo_piutang) values (\"P1\",\"Budi\",\"Jl. Mawar\",50000)");
        exec("insert into penjualan (kode,tanggal,pelanggan,jt,lunas,piutang,jumlah) values (\"J-LAMA\"," +
             sql_date(QDate::currentDate().addDays(-3)) + ",\"P1\",30,\"False\",50000,50000)");
    }
    static QString sql_date(const QDate &d) { return "\"" + d.toString("yyyy-MM-dd") + "\""; }
    static QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }

    void open(const QString &page_id) {
        click_menu(page_id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(page_id) != nullptr; }, 60000)) << page_id.toStdString();
    }
    // Whether the page's list shows a row of that code (after its reload).
    bool listed(const QString &page_id, const QString &code) {
        return QTest::qWaitFor(
            [&] {
                MemTable *t = view_dataset(page_id);
                if (!t || t->field_index("kode") < 0) return false;
                for (int r = 0; r < t->row_count(); ++r)
                    if (t->text(r, t->field_index("kode")) == code) return true;
                return false;
            },
            10000);
    }
    // Runs act on the modal form of class Form that the click opens, once it is ready.
    template <class Form>
    void on_form(QWidget *button, std::function<bool(Form &)> ready, std::function<void(Form &)> act) {
        bool ran = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *f = qobject_cast<Form *>(QApplication::activeModalWidget());
            if (!f || !f->isVisible() || !f->isEnabled() || request_pending() || !ready(*f)) return;
            poll.stop();
            act(*f);
            ran = true;
        });
        poll.start();
        click(button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 60000));
    }
    // Types text into the purchase grid's overlay editor and presses Enter.
    static void enter_cell(Tf_tambah_pembelian &f, const QString &text) {
        f.Edit1->selectAll();
        QTest::keyClicks(f.Edit1, text);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }
};

}  // namespace

TEST_F(ShopDay, AnItemBoughtSoldPaidForAndAnExpenseAllShowInTheListsAndTheCashReport) {
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
    start_as("MASTER");
    const QMap<QString, QString> before = {{"KP", one("select saldo from kas where kode=\"KP\"")},
                                           {"BCA", one("select saldo from kas where kode=\"BCA\"")}};

    // 1. The item, from the item page's Tambah.
    open("f_data_barang");
    on_form<Tf_input_barang>(
        control<QWidget>("btambah_", "f_data_barang"), [](Tf_input_barang &f) { return f.siap; },
        [&](Tf_input_barang &f) {
            ModalDriver driver;
            driver.panels << f.VDialog1;
            type_into(f.findChild<QLineEdit *>("DBEdit1"), "GULA1");
            type_into(f.findChild<QLineEdit *>("DBEdit2"), "GULA PASIR 1KG");
            choose(f.DBLookupComboBox3, "PCS");
            choose(f.DBLookupComboBox4, "PCS");
            type_into(f.findChild<QLineEdit *>("DBEdit4"), "1");
            type_into(f.findChild<QLineEdit *>("DBEdit5"), "12,000");
            type_into(f.findChild<QLineEdit *>("DBEdit6"), "15,000");
            QTest::keyClick(f.findChild<QLineEdit *>("DBEdit6"), Qt::Key_F8);
            click(f.Button3);  // a new item leaves the editor open for the next one
        });
    ASSERT_EQ(one("select concat_ws('|',nama,satuan,hpp,harga_toko,toko) from barang where kode='GULA1'"),
              "GULA PASIR 1KG|PCS|12000.00|15000.00|0.00");
    EXPECT_TRUE(listed("f_data_barang", "GULA1"));

    // 2. Ten bought in cash from the supplier, from the purchase page's Tambah.
    open("f_transaksi_pembelian");
    QString beli;
    answerer.stop();  // the form's boxes are answered by the step's own driver
    {
        ModalDriver driver;
        driver.panels << w->VDialog1;
        on_form<Tf_tambah_pembelian>(
            control<QWidget>("btambah_", "f_transaksi_pembelian"),
            [](Tf_tambah_pembelian &f) { return !f.ekode->text().isEmpty(); },
            [&](Tf_tambah_pembelian &f) {
                beli = f.ekode->text();
                f.ekodep->setFocus();
                QTest::keyClicks(f.ekodep, "S1");
                QTest::keyClick(f.ekodep, Qt::Key_Return);
                EXPECT_EQ(f.lnama->text(), "CV Sumber Rejeki");
                f.s1->setFocus();
                f.s1->setCurrentCell(1, 0);
                enter_cell(f, "GULA1");
                enter_cell(f, "10");
                enter_cell(f, "12000");
                EXPECT_EQ(f.egrandtotal->text(), "120000");
                QTest::keyClick(f.Edit1, Qt::Key_F8);
                EXPECT_EQ(driver.boxes.value(0), "Data telah disimpan");
                driver.yes << true;
                QTest::keyClick(f.Edit1, Qt::Key_Escape);
            });
    }
    answerer.start();
    ASSERT_FALSE(beli.isEmpty());
    EXPECT_EQ(one("select concat_ws('|',supplier,kode_kas,jumlah,lunas) from pembelian where kode='" + beli + "'"),
              "S1|KP|120000.00|True");
    EXPECT_EQ(one("select toko from barang where kode='GULA1'"), "10.00");
    EXPECT_TRUE(listed("f_transaksi_pembelian", beli));

    // 3. Three sold at the till for cash; the receipt goes to the raw queue.
    open("f_transaksi_penjualan_toko");
    QString jual;
    {
        QPointer<Tf_tambah_penjualan> form;
        KasirDriver kasir(&form);
        kasir.bayar = "50000";
        on_form<Tf_tambah_penjualan>(
            control<QWidget>("btambah_", "f_transaksi_penjualan_toko"),
            [](Tf_tambah_penjualan &f) { return !f.ekode->text().isEmpty(); },
            [&](Tf_tambah_penjualan &f) {
                form = &f;
                jual = f.ekode->text();
                QTest::keyClicks(f.Edit1, "3*GULA1");
                QTest::keyClick(f.Edit1, Qt::Key_Return);
                ASSERT_EQ(f.egrandtotal->text(), "45,000");
                QTest::keyClick(f.Edit1, Qt::Key_F8);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.simpan_berhasil; }, 60000));
                QTest::keyClick(f.Edit1, Qt::Key_Escape);  // "KELUAR DARI FORM INI" answered Yes
            });
        EXPECT_EQ(kasir.tender_dibuka, 1);
        EXPECT_EQ(kasir.pesan, (QStringList{"Cetak Struk Penjualan ??", "KELUAR DARI FORM INI"}));
    }
    ASSERT_FALSE(jual.isEmpty());
    const QByteArray nota = cups.wait_bytes(1);
    EXPECT_TRUE(nota.contains(jual.toUtf8())) << nota.toStdString();
    EXPECT_TRUE(nota.contains("GULA PASIR 1KG")) << nota.toStdString();
    EXPECT_EQ(one("select concat_ws('|',jumlah,bayar,kembali,lunas,kode_kas) from penjualan where kode='" + jual + "'"),
              "45000.00|50000.00|5000.00|True|KP");
    EXPECT_EQ(one("select toko from barang where kode='GULA1'"), "7.00");
    // The profit counts the cost the item was bought at.
    EXPECT_EQ(one("select concat_ws('|',penjualan,hpp,labarugi) from labarugi where kode='" + jual + "'"),
              "45000.00|36000.00|9000.00");
    EXPECT_TRUE(listed("f_transaksi_penjualan_toko", jual));

    // 4. The customer pays the earlier invoice into the bank account.
    open("f_transaksi_piutang");
    QString bayar;
    answerer.stop();
    {
        ModalDriver driver;
        driver.panels << w->VDialog1;
        on_form<Tf_tambah_hutang>(
            control<QWidget>("btambah_", "f_transaksi_piutang"),
            [](Tf_tambah_hutang &f) { return !f.ekode->text().isEmpty(); },
            [&](Tf_tambah_hutang &f) {
                bayar = f.ekode->text();
                type_into(f.esupplier, "P1");
                QTest::keyClick(f.esupplier, Qt::Key_Return);
                EXPECT_EQ(f.lnama->text(), "Budi");
                pilih_kas_bayar(f, "BCA");
                QTest::keyClicks(f.s1, "J-LAMA");
                QTest::keyClick(f.s1, Qt::Key_Return);
                QTest::keyClicks(f.s1, "50000");
                QTest::keyClick(f.s1, Qt::Key_Return);
                QTest::keyClick(f.s1, Qt::Key_F8);
                EXPECT_EQ(driver.boxes.value(0), "DATA TELAH DISIMPAN");
                QTest::keyClick(f.esupplier, Qt::Key_Escape);  // "KELUAR DARI FORM INI" answered Yes
            });
    }
    ASSERT_FALSE(bayar.isEmpty());
    EXPECT_EQ(one("select concat_ws('|',pelanggan,kode_kas,jumlah) from piutang where kode='" + bayar + "'"),
              "P1|BCA|50000.00");
    EXPECT_EQ(one("select concat_ws('|',piutang,lunas) from penjualan where kode='J-LAMA'"), "0.00|True");
    EXPECT_EQ(one("select saldo_piutang from pelanggan where kode='P1'"), "0.00");
    EXPECT_TRUE(listed("f_transaksi_piutang", bayar));

    // 5. An expense paid from the shop's cash.
    open("f_transaksi_pengeluaran");
    QString biaya;
    {
        ModalDriver driver;
        driver.panels << w->VDialog1;
        on_form<Tf_input_pengeluaran>(
            control<QWidget>("btambah_", "f_transaksi_pengeluaran"),
            [](Tf_input_pengeluaran &f) { return !f.DBEdit1->text().isEmpty(); },
            [&](Tf_input_pengeluaran &f) {
                biaya = f.DBEdit1->text();
                choose(f.DBLookupComboBox1, "BIAYA ADMINISTRASI");
                choose(f.ekode_kas, "KP");
                type_into(f.DBEdit2, "materai");
                type_into(f.DBEdit3, "12500");
                click(f.bsimpan);
            });
    }
    answerer.start();
    ASSERT_FALSE(biaya.isEmpty());
    EXPECT_EQ(one("select concat_ws('|',kd_biaya,kode_kas,jumlah) from pengeluaran where kode='" + biaya + "'"),
              "BADM|KP|12500.00");
    EXPECT_TRUE(listed("f_transaksi_pengeluaran", biaya));

    // The cash accounts moved by the day's documents: 1,000,000 - 120,000 + 45,000 - 12,500.
    EXPECT_EQ(one("select saldo from kas where kode='KP'"), "912500.00");
    EXPECT_EQ(one("select saldo from kas where kode='BCA'"), "50000.00");

    // 6. The cash report of the day, account by account: it opens with the balance
    // before the day, lists the day's documents and closes with the account's balance.
    open("f_laporan_kas");
    QWidget *laporan = page("f_laporan_kas");
    const QString id = laporan->objectName();
    auto *akun = laporan->findChild<QComboBox *>("ekode_kas_" + id);
    ASSERT_NE(akun, nullptr);
    const QDate today = QDate::currentDate();
    const struct {
        const char *kas;
        QStringList codes;
    } accounts[] = {{"KP", {beli, jual, biaya}}, {"BCA", {bayar}}};
    for (const auto &a : accounts) {
        SCOPED_TRACE(a.kas);
        akun->setCurrentText(a.kas);
        laporan->findChild<QDateEdit *>("tanggal_mulai_" + id)->setDate(today);
        laporan->findChild<QDateEdit *>("tanggal_akhir_" + id)->setDate(today);
        click(laporan->findChild<QWidget *>("buttonOKPeriode_" + id));
        MemTable *t = view_dataset("f_laporan_kas");
        ASSERT_TRUE(QTest::qWaitFor([&] { return t->row_count() == 1 + a.codes.size(); }, 60000)) << t->row_count();
        EXPECT_EQ(t->text(0, t->field_index("jenis")), "AWAL");
        EXPECT_EQ(Money::parse_or_zero(t->text(0, t->field_index("pendapatan"))),
                  Money::parse_or_zero(before.value(a.kas)));
        QStringList codes;
        for (int r = 1; r < t->row_count(); ++r) codes << t->text(r, t->field_index("kode"));
        QStringList expected = a.codes;
        codes.sort();
        expected.sort();
        EXPECT_EQ(codes, expected);
        TableReport *r = siapkan_laporan("f_laporan_kas");
        ASSERT_NE(r, nullptr);
        const QList<QStringList> cells = r->cells();
        ASSERT_EQ(cells.size(), t->row_count());
        const Money saldo = Money::parse_or_zero(one(QString("select saldo from kas where kode='") + a.kas + "'"));
        EXPECT_EQ(cells.last().last(), format_float("#,###.##", saldo));
    }
}
