// A giro's life as a shop lives it, all through the screens: a credit sale made at
// the till from its list, paid by an incoming giro recorded on the payment form, the
// giro cleared into a cash account that held nothing, the month's cash report read,
// and the giro's payment deleted from the payments list. The cleared money is one
// movement of the account: the report shows it once, and its opening and closing
// rows agree with the account's balance before and after the delete, which takes
// the clearing back whole. A sale that a waiting giro pays is kept on every sales
// list until the giro is cleared.
#include "backoffice/giro_invoices.h"
#include "backoffice/u_tambah_hutang.h"
#include "pos/kasir_driver.h"
#include "pos/tangan_kasir.h"

#include "app/vcombo.h"
#include "base/money.h"
#include "data/run_request.h"
#include "data/u_dm.h"
#include "support/form_penjualan.h"
#include "support/hapus_dan_laporan_kas.h"
#include "support/modal_driver.h"
#include "support/pointer_click.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kSales = "f_transaksi_penjualan_toko";
const QString kPayments = "f_transaksi_piutang";

class PencairanGiro : public HapusDanLaporanKas<TanganKasir<LoggedInWindow>> {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        for (const char *sql :
             {"insert into barang (kode,nama,satuan,isi,harga_toko,harga_partai,harga_lain,toko,gudang,diskon_toko,"
              "diskon_partai,diskon_lain,hpp,jenis) values "
              "('A01','PUPUK 5KG','SAK',1,30000,30000,30000,20,0,'0','0','0',25000,'BARANG')",
              "insert into pelanggan (kode,nama,alamat,sales,max_piutang) values ('P1','BUDI','JL MAWAR','',0)"})
            ASSERT_TRUE(db().exec(sql)) << sql;
    }
    // Each case starts from an account that holds nothing and a customer who owes nothing.
    static void fresh() {
        for (const char *sql : {"delete from penjualan", "delete from itempenjualan", "delete from piutang",
                                "delete from itempiutang", "delete from giroin", "delete from itemgiroin",
                                "update kas set saldo=0", "update pelanggan set saldo_piutang=0"})
            exec(sql);
    }

    // A credit sale of one sack at 30,000 to P1 on "1 Minggu", made at the till
    // from the sales list; its code.
    QString credit_sale(const QString &list = kSales) {
        click_menu(list);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page(list) != nullptr; }, 60000));
        QString kode;
        const bool ran = di_form_penjualan(
            [&] { click(control<QWidget>("btambah_", list)); },
            [&](Tf_tambah_penjualan *form) {
                f = form;
                f->cprint_after_save->setChecked(false);
                KasirDriver kasir(&f);
                kode = f->ekode->text();
                pelanggan("P1");
                click_as_seen(f->ebayar->tombol_turun(), f->ebayar->tombol_turun()->rect().center());
                ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->list_open(); }, 60000));
                QListWidget *l = f->ebayar->daftar_turun();
                click_as_seen(l->viewport(), l->visualItemRect(l->findItems("1 Minggu", Qt::MatchExactly).value(0)).center());
                ASSERT_EQ(f->ebayar->text(), "1 Minggu");
                scan("A01");
                f->simpan_berhasil = false;
                f->Edit1->setFocus();
                key(Qt::Key_F8);
                EXPECT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && !request_pending(); }, 60000))
                    << kasir.pesan.join(" / ").toStdString();
                f->Edit1->setFocus();
                key(Qt::Key_Escape);
            });
        EXPECT_TRUE(ran);
        // The form goes once the work above has returned to its own wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.isNull() || !f->isVisible(); }, 60000));
        return kode;
    }

    // The payment form opened from the payments list with the customer typed; act
    // works it, and it is left with Esc.
    void on_payment_form(const std::function<void(Tf_tambah_hutang &, ModalDriver &)> &act) {
        click_menu(kPayments);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(kPayments) != nullptr; }, 60000));
        answerer.stop();  // the form's boxes are answered by the driver
        with_form<Tf_tambah_hutang>("btambah_", kPayments, [&](Tf_tambah_hutang &f) {
            ModalDriver driver;
            type_into(f.esupplier, "P1");
            QTest::keyClick(f.esupplier, Qt::Key_Return);
            ASSERT_EQ(f.lnama->text(), "BUDI");
            act(f, driver);
            QTest::keyClick(f.esupplier, Qt::Key_Escape);
        });
        answerer.start();
    }

    // The giro G-1 of 30,000 paying the sale, recorded with "GIRO / CEK", then cleared
    // into KP with "CAIRKAN GIRO".
    void giro_paid_and_cleared(const QString &sale) {
        on_payment_form([&](Tf_tambah_hutang &f, ModalDriver &driver) {
            ::giro_paid_and_cleared(f, "G-1", sale, "KP");
            EXPECT_EQ(driver.boxes, (QStringList{"Data Tersimpan", "Data Tersimpan"}));
        });
    }
    // The giro G-1 paying the sales, recorded with "GIRO / CEK" and left waiting.
    void giro_waiting(const QStringList &sales) {
        on_payment_form([&](Tf_tambah_hutang &f, ModalDriver &driver) {
            giro_recorded(f, "G-1", sales);
            EXPECT_EQ(driver.boxes, QStringList{"Data Tersimpan"});
        });
    }
    // The waiting giro G-1 cleared into KP with "CAIRKAN GIRO".
    void giro_cleared_into_kp() {
        on_payment_form([&](Tf_tambah_hutang &f, ModalDriver &driver) {
            giro_cleared(f, "G-1", "KP");
            EXPECT_EQ(driver.boxes, QStringList{"Data Tersimpan"});
        });
    }
    // What a delete could change: the sales and their lines, the customer, the
    // account, the payments and the giro.
    static QStringList stored() {
        QStringList out;
        for (const char *sql :
             {"select kode,jenis,piutang,lunas from penjualan order by kode",
              "select kode,kode_barang,qty from itempenjualan order by kode", "select kode,toko from barang",
              "select saldo_piutang from pelanggan where kode=\"P1\"", "select kode,saldo from kas order by kode",
              "select kode,jumlah from piutang order by kode", "select kode,kode_piutang,jumlah from itempiutang order by kode",
              "select id,jumlah,cair from giroin", "select kode,kode_piutang,jum_bayar from itemgiroin order by kode"})
            out << QString(sql) + ": " + rows(sql).join(" / ");
        return out;
    }
    static QString balance() {
        return Money::parse_or_zero(rows("select saldo from kas where kode=\"KP\"").value(0)).to_sql();
    }
    // Deletes the payment from the payments list, confirming the question.
    void delete_payment(const QString &code) {
        delete_from(kPayments, code);
        EXPECT_EQ(rows("select kode from piutang where kode=\"" + code + "\""), QStringList{});
    }
};

}  // namespace

// The clearing as the program writes it now, and as an earlier version stored it,
// with the payment's row stamped with the account the giro went into: the report
// and the payment's delete treat both alike.
TEST_F(PencairanGiro, AClearedGiroIsOneMovementOfItsAccountInTheCashReportAlsoAfterItsPaymentIsDeleted) {
    struct Case {
        const char *name;
        const char *stored;  // what an earlier version wrote differently, none when empty
    };
    const Case cases[] = {
        {"cleared now", ""},
        {"stamped by an earlier version", "update piutang set kode_kas=\"KP\" where kode=\"G-1\""},
    };
    start_as("MASTER");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const QString sale = credit_sale();
        ASSERT_FALSE(sale.isEmpty());
        ASSERT_EQ(rows("select jumlah,piutang,lunas from penjualan where kode=\"" + sale + "\""),
                  QStringList{"30000.00|30000.00|False"});
        giro_paid_and_cleared(sale);
        ASSERT_EQ(rows("select jumlah,cair,kode_kas from giroin where id=\"G-1\""),
                  QStringList{"30000.00|True|KP"});
        if (*c.stored) {
            exec(c.stored);
            // The list shows the payment as that version left it.
            reload_list(kPayments);
        }
        ASSERT_EQ(rows("select piutang,lunas from penjualan where kode=\"" + sale + "\""), QStringList{"0.00|True"});
        ASSERT_EQ(rows("select saldo_piutang from pelanggan where kode=\"P1\""), QStringList{"0.00"});
        EXPECT_EQ(balance(), "30000");

        const QStringList once = {"AWAL||0|0|0", "GIRO IN No. G-1|GIRO IN|30000|0|30000"};
        EXPECT_EQ(cash_report(), once);
        EXPECT_EQ(once.last().section('|', 4), balance());

        // The payment deleted takes the clearing back whole: the sale is owed again,
        // the money leaves the account and the giro waits to be cleared again.
        delete_payment("G-1");
        EXPECT_EQ(rows("select piutang,lunas from penjualan where kode=\"" + sale + "\""),
                  QStringList{"30000.00|False"});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode=\"P1\""), QStringList{"30000.00"});
        EXPECT_EQ(rows("select cair,kode_kas from giroin"), QStringList{"False|KP"});
        EXPECT_EQ(balance(), "0");
        const QStringList none = {"AWAL||0|0|0"};
        EXPECT_EQ(cash_report(), none);

        // Cleared again, it pays the sale once and is the account's one movement again.
        giro_cleared_into_kp();
        EXPECT_EQ(rows("select piutang,lunas from penjualan where kode=\"" + sale + "\""), QStringList{"0.00|True"});
        EXPECT_EQ(rows("select kode,jumlah from itempiutang where kode_piutang=\"" + sale + "\""),
                  QStringList{"G-1|30000.00"});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode=\"P1\""), QStringList{"0.00"});
        EXPECT_EQ(balance(), "30000");
        EXPECT_EQ(cash_report(), once);
    }
}

// A credit sale on each sales list paid by one giro recorded on the payment form and
// not yet cleared: its delete from its list is refused naming the giro, and nothing
// changes. Cleared afterwards, the giro settles each sale once.
TEST_F(PencairanGiro, ASaleAWaitingGiroPaysIsKeptOnEverySalesListUntilTheGiroIsCleared) {
    start_as("MASTER");
    fresh();
    const QStringList lists = {kSales, "f_transaksi_penjualan_partai", "f_transaksi_penjualan_lain"};
    QStringList sales;
    for (const QString &list : lists) sales << credit_sale(list);
    ASSERT_EQ(sales.filter(QRegularExpression("^$")), QStringList{});
    giro_waiting(sales);
    ASSERT_EQ(rows("select jumlah,cair from giroin where id=\"G-1\""), QStringList{"90000.00|False"});

    const QStringList before = stored();
    for (int i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE(lists[i].toStdString());
        const QStringList said = delete_from(lists[i], sales[i]);
        EXPECT_TRUE(said.contains("Penjualan " + sales[i] + " sedang dibayar dengan giro/cek ID : G-1, tidak bisa dihapus"))
            << said.join(" / ").toStdString();
        EXPECT_FALSE(said.contains("Hapus Data Error")) << said.join(" / ").toStdString();
    }
    EXPECT_EQ(stored(), before);

    giro_cleared_into_kp();
    for (const QString &sale : sales) {
        SCOPED_TRACE(sale.toStdString());
        EXPECT_EQ(rows("select piutang,lunas from penjualan where kode=\"" + sale + "\""), QStringList{"0.00|True"});
        EXPECT_EQ(rows("select kode,jumlah from itempiutang where kode_piutang=\"" + sale + "\""),
                  QStringList{"G-1|30000.00"});
    }
    EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode=\"P1\""), QStringList{"0.00"});
    EXPECT_EQ(balance(), "90000");
    EXPECT_EQ(cash_report(), (QStringList{"AWAL||0|0|0", "GIRO IN No. G-1|GIRO IN|90000|0|90000"}));
}
