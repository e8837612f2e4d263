// The receivable payment form, opened from the payment page's Tambah as the cashier
// does, worked by keys against the test database: two invoices paid in one request
// and the payment reversed by the page's delete; the grid's refusals; the browse list
// of open invoices; a giro recorded against an invoice and then cleared.
#include "backoffice/giro_invoices.h"
#include "backoffice/pelunasan.h"
#include "backoffice/u_input_giroin.h"
#include "backoffice/u_item_bayar_giro.h"
#include "backoffice/u_tambah_hutang.h"
#include "backoffice/u_view_hutang.h"
#include "pos/u_viewpelanggan.h"
#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "app/vcombo.h"
#include "base/memtable.h"
#include "data/run_request.h"
#include "data/u_dm.h"
#include "support/date_typing.h"
#include "link/executor.h"
#include "link/posting_fixture.h"
#include "support/header_penjualan.h"
#include "support/recording_host.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "support/kas_bayar.h"
#include "support/platform_keys.h"
#include "support/pointer_click.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>
#include <QMessageBox>
#include <QTimer>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class PaymentForm : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        for (const char *t : {"piutang", "itempiutang", "request", "kas", "pelanggan", "penjualan", "return_penjualan",
                              "giroin", "itemgiroin"})
            exec(QString("delete from ") + t);
        exec("insert into kas (kode,nama,saldo) values (\"BCA\",\"BANK BCA\",0),(\"KP\",\"KAS\",1000)");
        exec("insert into pelanggan (kode,nama,alamat,saldo_piutang) values (\"P1\",\"Budi\",\"Jl. Mawar\",300000),"
             "(\"P2\",\"Sari\",\"Jl. Melati\",0)");
        // J-1 and J-2 are Budi's open credit invoices; the others are not open for him.
        exec("insert into penjualan (kode,tanggal,pelanggan,jt,lunas,piutang) values "
             "(\"J-1\",\"2026-11-02\",\"P1\",30,\"False\",100000),(\"J-2\",\"2026-11-05\",\"P1\",30,\"False\",200000),"
             "(\"J-3\",\"2026-11-06\",\"P2\",30,\"False\",70000),(\"J-4\",\"2026-11-07\",\"P1\",0,\"False\",5000),"
             "(\"J-5\",\"2026-11-08\",\"P1\",30,\"True\",0),(\"J-6\",\"2026-11-09\",\"P2\",30,\"False\",0)");
        exec("insert into return_penjualan (kode,no_faktur,jumlah) values (\"R-1\",\"J-2\",30000),(\"R-2\",\"J-2\",20000)");
        start_as("MASTER");
        click_menu(kPage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(kPage) != nullptr; }, 60000));
        answerer.stop();  // the boxes are answered by each case's driver
    }
    void with_payment(std::function<void(Tf_tambah_hutang &)> act) {
        with_form<Tf_tambah_hutang>("btambah_", kPage, [act](Tf_tambah_hutang &f) {
            act(f);
            if (!f.isVisible()) return;
            ModalDriver leave;
            QTest::keyClick(f.esupplier, Qt::Key_Escape);
            EXPECT_EQ(leave.boxes, QStringList{"KELUAR DARI FORM INI"});
        });
    }
    // Chooses the customer by code and the cash account from the list, as typed.
    static void header(Tf_tambah_hutang &f, const QString &customer, const QString &cash) {
        type_into(f.esupplier, customer);
        QTest::keyClick(f.esupplier, Qt::Key_Return);
        ASSERT_TRUE(f.s1->isVisible());
        pilih_kas_bayar(f, cash);
    }
    static void keys(Tf_tambah_hutang &f, const QString &text, bool enter = true) {
        QTest::keyClicks(f.s1, text);
        if (enter) QTest::keyClick(f.s1, Qt::Key_Return);
    }
    static QStringList row(Tf_tambah_hutang &f, int r) {
        QStringList out;
        for (int c = 0; c < 5; ++c) out << f.sel(r, c);
        return out;
    }
    static inline const QString kPage = "f_transaksi_piutang";

    // Another workstation pays amount of J-1, P1's invoice of 100,000: its own
    // connection and executor, the payment form's statements.
    void j1_dibayar_di_komputer_lain(Money amount) {
        Pembayaran lain;
        lain.kode = "LAIN-1";
        lain.tanggal = "2026-12-16";
        lain.mitra = "P1";
        lain.kode_kas = "KP";
        lain.total = amount;
        lain.baris.push_back({"J-1", "2026-11-02", Money::from_int(100000), Money(), amount});
        auto conn = tdb().connect();
        RecordingHost host;
        Executor other(*conn, host);
        other.handle_sql_select_in(request(batch_pembayaran(lain).join(";"), {}, reply::kode_langsung, "MASTER"));
        ASSERT_EQ(host.contents(), QStringList{"ALL_PROCCESS_OK"});
    }
};

// Message boxes answered as a person answers them: Enter on the box, whose default
// button is Yes or OK; the release goes where the platform then sends it.
class EnterOnBoxes {
public:
    EnterOnBoxes() {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == answered_) return;
            answered_ = box;
            boxes << box->text();
            press_closing_dialog(box, Qt::Key_Return);
        });
        poll_.start();
    }
    QStringList boxes;

private:
    QTimer poll_;
    QPointer<QWidget> answered_;
};

// Keys pressed and released into whatever has the keyboard in the control's window.
// A person's keys, each a hand's pace after the key before: an Enter struck a moment
// after a digit does not stand on its own.
void press(QWidget *under, std::initializer_list<Qt::Key> keys) {
    for (Qt::Key k : keys) {
        QTest::qWait(110);
        platform_click(k, under);
    }
}
void type_keys(QWidget *under, const QString &text) { platform_type(text, under); }

TEST_F(PaymentForm, TwoInvoicesPaidInOneRequestAndTheDeleteReversesIt) {
    QString kode;
    with_payment([&](Tf_tambah_hutang &f) {
        kode = f.ekode->text();
        ASSERT_FALSE(kode.isEmpty());
        EXPECT_EQ(rows("select kode from request"), QStringList{kode});
        EXPECT_EQ(f.panel_footer->text(), "PEMBAYARAN PIUTANG");
        EXPECT_EQ(row(f, 0), QStringList({"NO. PIUTANG", "TGL. PIUTANG", "JML. PIUTANG", "RETURN ", "ANGSURAN PIUTANG"}));
        EXPECT_FALSE(f.s1->isVisible());
        header(f, "P1", "BCA");
        EXPECT_EQ(f.lnama->text(), "Budi");
        EXPECT_EQ(f.ealamat->text(), "Jl. Mawar");

        ModalDriver driver;
        keys(f, "J-1");
        EXPECT_EQ(row(f, 1).mid(2), QStringList({"100,000", "", ""}));
        EXPECT_EQ(f.s1->currentColumn(), 4);
        keys(f, "100000");
        EXPECT_EQ(f.s1->currentRow(), 2);
        EXPECT_EQ(f.s1->currentColumn(), 0);
        // With returns the invoice shows open amount plus returns; the open amount is the most.
        keys(f, "j-2");
        EXPECT_EQ(row(f, 2).mid(2), QStringList({"250,000", "50,000", ""}));
        // An amount over what is open is refused once typed, at its Enter; the cursor
        // stays on the cell for the amount to be typed again.
        keys(f, "200001", false);
        EXPECT_TRUE(driver.boxes.isEmpty());
        QTest::keyClick(f.s1, Qt::Key_Return);
        EXPECT_EQ(driver.boxes, QStringList{"INPUT MELEBIHI JUMLAH PIUTANG"});
        EXPECT_EQ(f.sel(2, 4), "");
        EXPECT_EQ(f.s1->currentRow(), 2);
        EXPECT_EQ(f.s1->currentColumn(), 4);
        keys(f, "150000");
        EXPECT_EQ(f.sel(2, 4), "150,000");
        EXPECT_EQ(f.Panel11->text(), "250,000");

        QTest::keyClick(f.s1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes.last(), "DATA TELAH DISIMPAN");
        // Emptied for the next payment under a new reserved code: the paid customer's
        // name and total go too.
        EXPECT_NE(f.ekode->text(), kode);
        EXPECT_TRUE(f.grid_masih_kosong());
        EXPECT_FALSE(f.s1->isVisible());
        EXPECT_EQ(f.esupplier->text(), "");
        EXPECT_EQ(f.lnama->text(), "");
        EXPECT_EQ(f.Panel11->text(), "");
        EXPECT_EQ(rows("select kode from request"), QStringList{f.ekode->text()});
    });
    EXPECT_TRUE(rows("select kode from request").isEmpty());
    EXPECT_EQ(rows("select kode,pelanggan,alamat,kode_kas,jumlah,member,operator from piutang"),
              QStringList{kode + "|P1|Jl. Mawar|BCA|250000.00|False|MASTER"});
    EXPECT_EQ(rows("select kode_piutang,tgl_piutang,jumlah_piutang,`return`,jumlah from itempiutang where kode=\"" +
                   kode + "\" order by kode_piutang"),
              QStringList({"J-1|2026-11-02|100000.00|0.00|100000.00", "J-2|2026-11-05|250000.00|50000.00|150000.00"}));
    // Settled flags change on the invoices paid only: J-6 (nothing open, not paid) keeps "False".
    const QStringList before = {"J-1|100000.00|False", "J-2|200000.00|False", "J-6|0.00|False"};
    const QString sales = "select kode,piutang,lunas from penjualan where kode in (\"J-1\",\"J-2\",\"J-6\") order by kode";
    EXPECT_EQ(rows(sales), QStringList({"J-1|0.00|True", "J-2|50000.00|False", "J-6|0.00|False"}));
    EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode=\"P1\""), QStringList{"50000.00"});
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|250000.00", "KP|1000.00"}));

    // The page's delete takes the payment back out.
    ModalDriver driver;
    driver.panels << w->VDialog1;
    MemTable *t = view_dataset(kPage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t->row_count() == 1; }, 60000));
    click(control<QWidget>("bhapus_", kPage));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows("select kode from piutang").isEmpty(); }, 60000));
    EXPECT_TRUE(rows("select kode from itempiutang").isEmpty());
    EXPECT_EQ(rows(sales), before);
    EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode=\"P1\""), QStringList{"300000.00"});
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|0.00", "KP|1000.00"}));
}

// The invoice on the form is paid in part on another workstation before F8: the save
// finds what is stored now and is refused, saying what the invoice still owes; nothing
// of it is stored and the payment stays on the form. Corrected to that, F8 stores it.
TEST_F(PaymentForm, AnInvoicePaidElsewhereMeanwhileIsRefusedSayingWhatItOwesNow) {
    QString kode;
    with_payment([&](Tf_tambah_hutang &f) {
        kode = f.ekode->text();
        header(f, "P1", "KP");
        keys(f, "J-1");
        keys(f, "100000");
        EXPECT_EQ(f.Panel11->text(), "100,000");

        ASSERT_NO_FATAL_FAILURE(j1_dibayar_di_komputer_lain(Money::from_int(60000)));

        ModalDriver driver;
        QTest::keyClick(f.s1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes, QStringList{"PENYIMPANAN GAGAL\nPembayaran faktur J-1 sebesar 100,000 melebihi sisa "
                                            "piutang sekarang: 40,000"});
        EXPECT_EQ(f.ekode->text(), kode);
        EXPECT_EQ(row(f, 1), QStringList({"J-1", "2026-11-02", "100,000", "", "100,000"}));
        EXPECT_EQ(rows("select kode from piutang"), QStringList{"LAIN-1"});
        EXPECT_EQ(rows("select piutang,lunas from penjualan where kode=\"J-1\""), QStringList{"40000.00|False"});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode=\"P1\""), QStringList{"240000.00"});
        EXPECT_EQ(rows("select saldo from kas where kode=\"KP\""), QStringList{"61000.00"});

        // What it owes now is typed over the amount, and F8 stores it.
        driver.boxes.clear();
        f.s1->setCurrentCell(1, 4);
        for (int i = 0; i < 7; ++i) QTest::keyClick(f.s1, Qt::Key_Backspace);
        keys(f, "40000");
        QTest::keyClick(f.s1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes, QStringList{"DATA TELAH DISIMPAN"});
    });
    EXPECT_EQ(rows("select kode,jumlah from piutang order by kode=\"LAIN-1\""),
              QStringList({kode + "|40000.00", "LAIN-1|60000.00"}));
    EXPECT_EQ(rows("select piutang,lunas from penjualan where kode=\"J-1\""), QStringList{"0.00|True"});
    EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode=\"P1\""), QStringList{"200000.00"});
    EXPECT_EQ(rows("select saldo from kas where kode=\"KP\""), QStringList{"101000.00"});
}

// A payment deleted on another workstation while this one still lists it: the page's
// delete is told it is gone, and nothing is taken back a second time.
TEST_F(PaymentForm, APaymentDeletedElsewhereMeanwhileIsToldGoneAndNothingMoves) {
    QString kode;
    with_payment([&](Tf_tambah_hutang &f) {
        kode = f.ekode->text();
        header(f, "P1", "BCA");
        keys(f, "J-1");
        keys(f, "100000");
        ModalDriver driver;
        QTest::keyClick(f.s1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes, QStringList{"DATA TELAH DISIMPAN"});
    });
    MemTable *t = view_dataset(kPage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t->row_count() == 1; }, 60000));

    auto conn = tdb().connect();
    RecordingHost host;
    Executor other(*conn, host);
    other.handle_sql_select_in(request("DELETE TRANSAKSI_PIUTANG#" + kode, {}, reply::kode_langsung, "MASTER"));
    ASSERT_EQ(host.contents(), QStringList{"DELETE_OK"});
    const auto figures = [&] {
        return rows("select kode,piutang,lunas from penjualan where kode=\"J-1\"") +
               rows("select saldo_piutang from pelanggan where kode=\"P1\"") +
               rows("select kode,saldo from kas order by kode") + rows("select kode from piutang");
    };
    const QStringList once = figures();
    EXPECT_EQ(once, QStringList({"J-1|100000.00|False", "300000.00", "BCA|0.00", "KP|1000.00"}));

    ModalDriver driver;
    driver.panels << w->VDialog1;
    messages.clear();
    click(control<QWidget>("bhapus_", kPage));
    const QString told = "Hapus Data Error\nPembayaran " + kode + " sudah dihapus di komputer lain";
    EXPECT_TRUE(QTest::qWaitFor([&] { return (driver.boxes + driver.messages + messages).contains(told); }, 60000))
        << (driver.boxes + driver.messages + messages).join(" | ").toStdString();
    EXPECT_EQ(figures(), once);
}

// A giro waits to pay J-1 while the counter takes J-1's money on another workstation.
// Clearing the giro then finds the invoice paid: refused, saying so; the giro still
// waits, and nothing of the clearing is stored.
TEST_F(PaymentForm, ClearingAGiroWhoseInvoiceWasPaidElsewhereIsRefusedSayingSo) {
    write_giro(db(), GiroDoc{.id = "G-1", .customer = "P1", .cash = "BCA", .paid = {{"J-1", "100000"}}}, false);
    with_payment([&](Tf_tambah_hutang &f) {
        header(f, "P1", "KP");
        ASSERT_NO_FATAL_FAILURE(j1_dibayar_di_komputer_lain(Money::from_int(100000)));

        ModalDriver driver;
        bool seen = false;
        const auto clearing = when_shown<Tf_input_giroin>(
            [&](Tf_input_giroin &g) {
                EXPECT_EQ(g.ekode->text(), "G-1");
                g.ekode_kas->setCurrentText("BCA");
                click(g.bcair);
                EXPECT_EQ(driver.boxes, QStringList{"Pembayaran faktur J-1 sebesar 100,000 melebihi sisa piutang "
                                                    "sekarang: 0"});
                EXPECT_TRUE(g.isVisible());
                QTest::keyClick(g.ekode_kas, Qt::Key_Escape);
            },
            &seen);
        click(f.bcairkan_giro);
        ASSERT_TRUE(seen);
    });
    EXPECT_EQ(rows("select id,cair from giroin"), QStringList{"G-1|False"});
    EXPECT_EQ(rows("select kode,kode_piutang,jumlah from itempiutang"), QStringList{"LAIN-1|J-1|100000.00"});
    EXPECT_EQ(rows("select kode from piutang"), QStringList{"LAIN-1"});
    EXPECT_EQ(rows("select piutang,lunas from penjualan where kode=\"J-1\""), QStringList{"0.00|True"});
    EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode=\"P1\""), QStringList{"200000.00"});
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|0.00", "KP|101000.00"}));
}

// Clearing a giro is refused with no reason of its own (the user lost its level on
// another workstation meanwhile): the giro editor still says it, in words, and keeps
// the giro; nothing is cleared.
TEST_F(PaymentForm, AGiroRefusedWithoutAReasonOfItsOwnIsStillToldInWords) {
    write_giro(db(), GiroDoc{.id = "G-1", .customer = "P1", .cash = "BCA", .paid = {{"J-1", "100000"}}}, false);
    with_payment([&](Tf_tambah_hutang &f) {
        header(f, "P1", "KP");
        ModalDriver driver;
        bool seen = false;
        const auto clearing = when_shown<Tf_input_giroin>(
            [&](Tf_input_giroin &g) {
                g.ekode_kas->setCurrentText("BCA");
                const QString level = rows("select level from karyawan where kode=\"MASTER\"").value(0);
                exec("update karyawan set level=\"HILANG\" where kode=\"MASTER\"");
                click(g.bcair);
                exec("update karyawan set level=\"" + level + "\" where kode=\"MASTER\"");
                EXPECT_EQ(driver.boxes, QStringList{"Anda tidak mendapatkan akses untuk ini"});
                EXPECT_TRUE(g.isVisible());
                QTest::keyClick(g.ekode_kas, Qt::Key_Escape);
            },
            &seen);
        click(f.bcairkan_giro);
        ASSERT_TRUE(seen);
    });
    EXPECT_EQ(rows("select id,cair from giroin"), QStringList{"G-1|False"});
    EXPECT_EQ(rows("select piutang,lunas from penjualan where kode=\"J-1\""), QStringList{"100000.00|False"});
}

// An amount over what is open, typed by a person with its Enter struck a moment after
// the last digit (each key let go 40 ms after its press): no box opens while the
// digits come; the Enter opens the refusal, and the Enter's release, which reaches the
// box, answers nothing: the box stays until the person answers it. The cell empties,
// the cursor stays on it, and nothing is stored.
TEST_F(PaymentForm, AnAmountOverWhatIsOpenIsRefusedOnceTypedAndTheBoxWaitsForThePerson) {
    for (const unsigned long enter_after : {180ul, 75ul, 50ul, 40ul}) {
        SCOPED_TRACE(enter_after);
        with_payment([&](Tf_tambah_hutang &f) {
            header(f, "P1", "KP");
            keys(f, "J-1");
            ASSERT_EQ(f.s1->currentColumn(), 4);
            click_to_focus(f.s1->viewport(), f.s1->visualRect(f.s1->model()->index(1, 4)).center());
            ASSERT_TRUE(f.s1->hasFocus());
            ASSERT_EQ(f.s1->currentColumn(), 4);
            QStringList boxes, cell_when_shown;
            bool stayed = false;
            QPointer<QWidget> seen;
            QTimer watch;
            watch.setInterval(5);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || box == seen) return;
                seen = box;
                boxes << box->text();
                cell_when_shown << f.sel(1, 4);
                QTimer::singleShot(400, box, [&, box] {
                    stayed = box->isVisible();
                    if (!stayed) return;
                    // The person reads it, the box has the keyboard, and Enter answers it.
                    box->activateWindow();
                    if (QTest::qWaitFor([box] { return box->isAncestorOf(QApplication::focusWidget()); }, 2000))
                        press_as_person(Qt::Key_Return);
                });
            });
            watch.start();
            strike_in_real_time("120000\r", {110, 125, 104, 130, 118, enter_after}, kPersonGap, -1, 50, 40);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !boxes.isEmpty() && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); },
                60000));
            watch.stop();
            EXPECT_EQ(boxes, QStringList{"INPUT MELEBIHI JUMLAH PIUTANG"});
            EXPECT_EQ(cell_when_shown, QStringList{"120,000"}) << "the box opened before the amount was typed";
            EXPECT_TRUE(stayed) << "the box closed before the person answered it";
            EXPECT_EQ(f.sel(1, 4), "");
            EXPECT_EQ(f.s1->currentRow(), 1);
            EXPECT_EQ(f.s1->currentColumn(), 4);
        });
        EXPECT_TRUE(rows("select kode from piutang").isEmpty());
        EXPECT_TRUE(rows("select kode from itempiutang").isEmpty());
        EXPECT_EQ(rows("select piutang from penjualan where kode=\"J-1\""), QStringList{"100000.00"});
    }
}

// A down-payment sale leaves its "DP" row in the payments' table; the next payment
// is still numbered from the day's payments, and it needs the cash account it is paid into.
TEST_F(PaymentForm, APaymentAfterADownPaymentSaleIsNumberedFromTheDaysPaymentsAndNeedsItsCash) {
    exec("delete from barang");
    exec("insert into barang (kode,nama,satuan,isi,harga_toko,harga_partai,hpp,toko) values "
         "(\"B1\",\"BARANG 1\",\"PCS\",1,100000,90000,60000,100)");
    ASSERT_TRUE(run_command("SELECT KODE PENJUALAN BARU"));
    const QString sale = custom_select_value;
    HeaderPenjualan h = header_tunai(sale);
    h.pelanggan = "P1";
    h.bayar = "Custom";
    h.hari = "30";
    h.nilai_dp = "40000";
    h.kas_dp = "KP";
    const Penjualan p = penjualan_satu_baris("B1", "BARANG 1", "100000", "60000");
    ASSERT_TRUE(run_command(teks_request(batch_penjualan(h, p, hitung_total(p), {}).perintah)));
    ASSERT_EQ(rows("select kode from piutang"), QStringList{"DP" + sale});

    const QString day = rows("select kd_bayar_piutang from setup_perusahaan").value(0) + "-" +
                        QDate::currentDate().toString("ddMMyy");
    with_payment([&](Tf_tambah_hutang &f) {
        EXPECT_EQ(f.ekode->text(), day + "001");
        type_into(f.esupplier, "P1");
        QTest::keyClick(f.esupplier, Qt::Key_Return);
        keys(f, sale);
        EXPECT_EQ(row(f, 1).mid(2), QStringList({"60,000", "", ""}));
        keys(f, "60000");
        // Without its cash account the payment would move no cash: refused, naming it.
        ModalDriver driver;
        messages.clear();
        QTest::keyClick(f.s1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes + messages, QStringList{"Isian \"KODE KAS\" harus diisi"});
        EXPECT_EQ(f.focusWidget(), f.ekode_kas);
        EXPECT_EQ(rows("select kode from piutang"), QStringList{"DP" + sale});
        QTest::keyClick(f.ekode_kas, Qt::Key_Return);
        ASSERT_TRUE(f.panelpilihkas->isVisible());
        QTest::keyClick(f.ListBox1, Qt::Key_Return);
        EXPECT_EQ(f.ekode_kas->text(), "BCA");
        QTest::keyClick(f.s1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes.last(), "DATA TELAH DISIMPAN");
        EXPECT_EQ(f.ekode->text(), day + "002");
    });
    EXPECT_EQ(rows("select kode,kode_kas,jumlah from piutang order by kode"),
              QStringList({"DP" + sale + "|KP|40000.00", day + "001|BCA|60000.00"}));
    EXPECT_EQ(rows("select piutang,lunas from penjualan where kode=\"" + sale + "\""), QStringList{"0.00|True"});
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|60000.00", "KP|41000.00"}));
}

TEST_F(PaymentForm, TheGridRefusesWhatCannotBePaidAndAnEmptyPaymentIsNotSent) {
    with_payment([&](Tf_tambah_hutang &f) {
        ModalDriver driver;
        QTest::keyClick(f.esupplier, Qt::Key_F8);
        EXPECT_EQ(driver.boxes, QStringList{"PEYIMPANAN GAGAL \nSILAHKAN DILENGKAPI ISIAN ANDA"});
        header(f, "P1", "KP");
        // Another customer's invoice, a settled one, a cash sale and an unknown code are
        // not found; No leaves the row as typed.
        driver.yes = {false, false, false, false};
        for (const QString code : {"J-3", "J-5", "J-4", "X-9"}) {
            driver.boxes.clear();
            keys(f, code);
            EXPECT_EQ(driver.boxes, QStringList{"MAAF TRANSAKSI TIDAK DITEMUKAN \nBROWSE NO. PIUTANG??"}) << code.toStdString();
            EXPECT_EQ(row(f, 1), QStringList({code, "", "", "", ""}));
            for (int i = 0; i < code.size(); ++i) QTest::keyClick(f.s1, Qt::Key_Backspace);
        }
        // Typing a paid amount on a row without invoice empties the row.
        f.s1->setCurrentCell(1, 4);
        keys(f, "5", false);
        EXPECT_EQ(row(f, 1), QStringList({"", "", "", "", ""}));
        // The same invoice typed on a second row is refused.
        f.s1->setCurrentCell(1, 0);
        keys(f, "J-1");
        keys(f, "1000");
        driver.boxes.clear();
        keys(f, "J-1");
        EXPECT_EQ(driver.boxes, QStringList{"DUPLICATED KODE TIDAK BOLEH"});
        EXPECT_EQ(row(f, 2), QStringList({"", "", "", "", ""}));
        EXPECT_EQ(f.Panel11->text(), "1,000");
    });
    EXPECT_TRUE(rows("select kode from piutang").isEmpty());
    EXPECT_TRUE(rows("select kode from request").isEmpty());
}

TEST_F(PaymentForm, TheBrowseListOffersTheCustomersOpenInvoices) {
    with_payment([&](Tf_tambah_hutang &f) {
        // A text naming several customers offers those in the customer picker.
        QStringList offered;
        bool picked = false;
        const auto picker = when_shown<Tf_viewpelanggan>(
            [&](Tf_viewpelanggan &p) {
                for (int r = 0; r < p.MemDataset1->row_count(); ++r)
                    offered << p.MemDataset1->text(r, p.MemDataset1->table_data().column("kode"));
                p.DBGrid1->setCurrentIndex(p.DBGrid1->model()->index(offered.indexOf("P1"), 0));
                QTest::keyClick(p.DBGrid1, Qt::Key_Return);
            },
            &picked);
        header(f, "i", "KP");
        EXPECT_TRUE(picked);
        offered.sort();
        EXPECT_EQ(offered, QStringList({"P1", "P2"}));
        EXPECT_EQ(f.esupplier->text(), "P1");
        EXPECT_EQ(f.lnama->text(), "Budi");
        ModalDriver driver;
        driver.yes = {true};
        keys(f, "J-9");
        EXPECT_EQ(driver.boxes.size(), 1);
        auto *grid = f.findChild<QTableView *>("gridname_view_f_tambah_hutang");
        ASSERT_NE(grid, nullptr);
        QStringList listed;
        for (int r = 0; r < grid->model()->rowCount(); ++r) listed << grid->model()->index(r, 0).data().toString();
        EXPECT_EQ(listed, QStringList({"J-1", "J-2"}));
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(row(f, 1).mid(0, 1) + row(f, 1).mid(2), QStringList({"J-2", "250,000", "50,000", ""}));
        EXPECT_EQ(f.s1->currentColumn(), 4);
        keys(f, "200000");
        EXPECT_EQ(f.Panel11->text(), "200,000");
    });
}

TEST_F(PaymentForm, TheOpenInvoiceListTakesTheClickedInvoiceOnOk) {
    with_payment([&](Tf_tambah_hutang &f) {
        header(f, "P1", "KP");
        ModalDriver driver;
        driver.yes = {true, true};
        // Browses the open invoices, clicks the second and then the button.
        auto pick = [&](const QString &caption) {
            keys(f, "J-9");
            QFrame *panel = f.findChild<QFrame *>("panel_view_f_tambah_hutang");
            ASSERT_NE(panel, nullptr);
            auto *grid = panel->findChild<QTableView *>("gridname_view_f_tambah_hutang");
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
            QWidget *button = nullptr;
            for (auto *b : panel->findChildren<FlatButton *>())
                if (b->caption() == caption) button = b;
            ASSERT_NE(button, nullptr) << caption.toStdString();
            QTest::mouseClick(button, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.findChild<QFrame *>("panel_view_f_tambah_hutang"); }, 60000));
        };
        pick("OK");
        EXPECT_EQ(row(f, 1).mid(0, 1) + row(f, 1).mid(2), QStringList({"J-2", "250,000", "50,000", ""}));
        EXPECT_EQ(f.s1->currentColumn(), 4);
        keys(f, "200000");
        EXPECT_EQ(f.Panel11->text(), "200,000");
        pick("Cancel");
        EXPECT_EQ(row(f, 2).mid(1), QStringList({"", "", "", ""}));
        EXPECT_EQ(f.Panel11->text(), "200,000");
    });
}

TEST_F(PaymentForm, AGiroIsRecordedAgainstAnInvoiceAndClearingItSettlesTheInvoice) {
    with_payment([&](Tf_tambah_hutang &f) {
        header(f, "P1", "KP");
        ModalDriver driver;
        // The last box shown since the previous look.
        const auto said = [&driver] {
            const QString last = driver.boxes.value(driver.boxes.size() - 1);
            driver.boxes.clear();
            return last;
        };
        bool seen = false;
        const auto first_giro = when_shown<Tf_input_giroin>(
            [&](Tf_input_giroin &g) {
                EXPECT_EQ(g.windowTitle(), "Input Giro IN");
                EXPECT_EQ(g.DBEdit2->text(), "Budi");
                EXPECT_FALSE(g.DBCheckBox1->isEnabled());
                EXPECT_FALSE(g.bcair->isVisible());
                EXPECT_FALSE(g.Button2->isVisible());  // no id yet
                click(g.bsimpan);
                EXPECT_EQ(said(), "Jumlah Giro yang dibayarkan belum ada");
                type_into(g.ekode, "G-1");
                type_into(g.DBEdit7, "NO-77");
                g.enama_bank->setEditText("BANK X");
                ASSERT_TRUE(g.Button2->isVisible());
                QStringList listed;
                add_invoice(g, "J-1", &listed);
                EXPECT_EQ(listed, QStringList({"J-1", "J-2"}));  // Budi's open credit invoices only
                EXPECT_EQ(g.daftar[1].kode, "J-1");
                EXPECT_EQ(g.daftar[1].bayar, "100,000");
                EXPECT_FALSE(g.DBEdit1->isEnabled());  // the customer of a giro with invoices stays
                click(g.bsimpan);
                EXPECT_EQ(said(), "Data Tersimpan");
            },
            &seen);
        click(f.bgiro);
        ASSERT_TRUE(seen);
        EXPECT_EQ(rows("select id,nomor,pelanggan,namapelanggan,tipe,jumlah,cair,nama_bank,operator from giroin"),
                  QStringList{"G-1|NO-77|P1|Budi|GIRO|100000.00|False|BANK X|MASTER"});
        EXPECT_EQ(rows("select id_giro,kode_piutang,tgl_piutang,jum_piutang,jum_bayar,kode from itemgiroin"),
                  QStringList{"G-1|J-1|2026-11-02|100000.00|100000.00|G-1-1"});
        // Not cleared yet: nothing is paid.
        EXPECT_EQ(rows("select piutang,lunas from penjualan where kode=\"J-1\""), QStringList{"100000.00|False"});

        // A second giro may not take the id, nor the invoice the first one pays.
        seen = false;
        const auto second_giro = when_shown<Tf_input_giroin>(
            [&](Tf_input_giroin &g) {
                type_into(g.ekode, "G-2");
                g.enama_bank->setEditText("BANK X");
                add_invoice(g, "J-1");
                EXPECT_EQ(said(), "Nomor Faktur J-1 sedang di gunakan di giro/cek dengan ID : G-1\n"
                                                   "Nomor faktur ini bisa digunakan sebelum giro tsb dicairkan");
                add_invoice(g, "J-2");
                type_into(g.ekode, "G-1");
                click(g.bsimpan);
                EXPECT_EQ(said(), "Maaf, Nomor ID G-1 sudah sudah digunakan");
                EXPECT_TRUE(g.isVisible());
                click(g.suiButton1);
            },
            &seen);
        click(f.bgiro);
        ASSERT_TRUE(seen);

        // Clearing the giro pays its invoice into the chosen cash account.
        seen = false;
        const auto clearing = when_shown<Tf_input_giroin>(
            [&](Tf_input_giroin &g) {
                EXPECT_EQ(g.windowTitle(), "Edit Giro IN");
                EXPECT_EQ(g.ekode->text(), "G-1");
                EXPECT_TRUE(g.bcair->isVisible());
                EXPECT_FALSE(g.bsimpan->isVisible());
                EXPECT_FALSE(g.ekode->isEnabled());
                EXPECT_TRUE(g.DBCheckBox1->isChecked());
                g.ekode_kas->setCurrentText("BCA");
                g.DateEdit2->setDate(QDate(2026, 12, 10));
                click(g.bcair);
                EXPECT_EQ(said(), "Data Tersimpan");
            },
            &seen);
        click(f.bcairkan_giro);
        ASSERT_TRUE(seen);
        // Nothing is left to clear.
        click(f.bcairkan_giro);
        EXPECT_EQ(said(), "data kosong");
    });
    EXPECT_EQ(rows("select id,cair,kode_kas,tanggalcair from giroin"), QStringList{"G-1|True|BCA|2026-12-10"});
    EXPECT_EQ(rows("select count(*) from itemgiroin"), QStringList{"1"});
    EXPECT_EQ(rows("select kode,tanggal,pelanggan,jumlah,ket,kode_kas from piutang"),
              QStringList{"G-1|2026-12-10|P1|100000.00|PEMBAYARAN PAKAI GIRO, CEK|NULL"});
    EXPECT_EQ(rows("select kode,kode_piutang,jumlah from itempiutang"), QStringList{"G-1|J-1|100000.00"});
    EXPECT_EQ(rows("select kode,piutang,lunas from penjualan where kode in (\"J-1\",\"J-2\",\"J-6\") order by kode"),
              QStringList({"J-1|0.00|True", "J-2|200000.00|False", "J-6|0.00|False"}));
    EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode=\"P1\""), QStringList{"200000.00"});
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|100000.00", "KP|1000.00"}));
}

// The open-invoice list of the payment form, opened by Enter on an empty invoice cell
// and worked by keys alone: Enter takes the invoice it highlights, Down moves to the
// next one, Esc takes none and leaves the cursor where a code is typed.
TEST_F(PaymentForm, TheOpenInvoiceListIsWorkedByKeysAlone) {
    QString kode;
    with_payment([&](Tf_tambah_hutang &f) {
        kode = f.ekode->text();
        header(f, "P1", "KP");
        EnterOnBoxes answers;
        // Enter on the empty code cell and Yes to the question open the list: the code
        // of the invoice it highlights.
        const auto browse = [&] {
            answers.boxes.clear();
            press(f.s1, {Qt::Key_Return});
            EXPECT_EQ(answers.boxes, QStringList{"MAAF TRANSAKSI TIDAK DITEMUKAN \nBROWSE NO. PIUTANG??"});
            for (auto *grid : f.findChildren<QTableView *>("gridname_view_f_tambah_hutang"))
                if (grid->isVisible()) return grid->currentIndex().siblingAtColumn(0).data().toString();
            return QString();
        };
        const auto closed = [&f] {
            return QTest::qWaitFor([&] {
                auto *panel = f.findChild<QFrame *>("panel_view_f_tambah_hutang");
                return !panel || !panel->isVisible();
            }, 2000);
        };

        ASSERT_EQ(browse(), "J-1");
        press(&f, {Qt::Key_Return});
        ASSERT_TRUE(closed());
        EXPECT_EQ(row(f, 1), QStringList({"J-1", "2026-11-02", "100,000", "", ""}));
        EXPECT_EQ(f.s1->currentColumn(), 4);
        type_keys(&f, "100000");
        press(&f, {Qt::Key_Return});
        ASSERT_EQ(f.s1->currentRow(), 2);

        ASSERT_EQ(browse(), "J-1");
        press(&f, {Qt::Key_Escape});
        ASSERT_TRUE(closed());
        EXPECT_EQ(row(f, 2), QStringList({"", "", "", "", ""}));
        EXPECT_EQ(f.s1->currentRow(), 2);
        EXPECT_EQ(f.s1->currentColumn(), 0);
        EXPECT_EQ(QApplication::focusWidget(), f.s1);

        ASSERT_EQ(browse(), "J-1");
        press(&f, {Qt::Key_Down, Qt::Key_Return});
        ASSERT_TRUE(closed());
        EXPECT_EQ(row(f, 2), QStringList({"J-2", "2026-11-05", "250,000", "50,000", ""}));
        type_keys(&f, "150000");
        press(&f, {Qt::Key_Return});
        EXPECT_EQ(f.Panel11->text(), "250,000");

        answers.boxes.clear();
        press(&f, {Qt::Key_F8});
        EXPECT_TRUE(QTest::qWaitFor([&] { return answers.boxes == QStringList{"DATA TELAH DISIMPAN"}; }, 60000))
            << answers.boxes.join(" | ").toStdString();
    });
    EXPECT_EQ(rows("select kode,pelanggan,kode_kas,jumlah from piutang"), QStringList{kode + "|P1|KP|250000.00"});
    EXPECT_EQ(rows("select kode_piutang,jumlah from itempiutang where kode=\"" + kode + "\" order by kode_piutang"),
              QStringList({"J-1|100000.00", "J-2|150000.00"}));
    EXPECT_EQ(rows("select kode,piutang,lunas from penjualan where kode in (\"J-1\",\"J-2\") order by kode"),
              QStringList({"J-1|0.00|True", "J-2|50000.00|False"}));
}

// The giro's open-invoice picker, reached from the payment form and worked as its hint
// says, "tekan ENTER untuk lanjut, ESC untuk batal": Enter takes the highlighted
// invoice, also after a search typed into its "kata kunci" box; Esc takes none.
TEST_F(PaymentForm, TheGirosInvoicePickerTakesTheHighlightedInvoiceOnEnter) {
    with_payment([&](Tf_tambah_hutang &f) {
        header(f, "P1", "KP");
        EnterOnBoxes answers;
        bool seen = false;
        const auto giro = when_shown<Tf_input_giroin>(
            [&](Tf_input_giroin &g) {
                type_into(g.ekode, "G-1");
                type_into(g.DBEdit7, "NO-77");
                type_into(g.enama_bank->lineEdit(), "BANK X");
                bool list_seen = false;
                const auto list = when_shown<Tf_item_bayar_giro>(
                    [&](Tf_item_bayar_giro &d) {
                        // Each picker is opened with Tambah and worked by act.
                        const auto pick = [&](std::function<void(Tf_view_hutang &)> act) {
                            bool picker_seen = false;
                            const auto picker = when_shown<Tf_view_hutang>(
                                [&](Tf_view_hutang &p) {
                                    EXPECT_EQ(p.DBGrid1->currentIndex().row(), 0);
                                    act(p);
                                    QTest::qWaitFor([&] { return !p.isVisible(); }, 2000);
                                },
                                &picker_seen);
                            click_as_seen(d.BitBtn1, d.BitBtn1->rect().center());
                            EXPECT_TRUE(picker_seen);
                        };
                        const auto codes = [&d] {
                            QStringList out;
                            for (int r = 1; !d.sel(r, 0).isEmpty(); ++r) out << d.sel(r, 0);
                            return out;
                        };
                        pick([](Tf_view_hutang &p) { press_closing_dialog(&p, Qt::Key_Return); });
                        EXPECT_EQ(codes(), QStringList{"J-1"});
                        pick([](Tf_view_hutang &p) { press_closing_dialog(&p, Qt::Key_Escape); });
                        EXPECT_EQ(codes(), QStringList{"J-1"});
                        // A search lists what it finds, the first highlighted, and the keys
                        // go on in the list.
                        pick([](Tf_view_hutang &p) {
                            // The picker has the keyboard once it is up, as the window manager
                            // gives it; the last one's Esc release may still be on its way.
                            p.activateWindow();
                            EXPECT_TRUE(QTest::qWaitFor([&p] { return QApplication::activeWindow() == &p; }, 60000));
                            click_as_seen(p.ecari, p.ecari->rect().center());
                            type_keys(p.ecari, "J-");
                            press(p.ecari, {Qt::Key_Return});
                            // The person sees the list take the keys before pressing Down.
                            EXPECT_TRUE(QTest::qWaitFor([&p] { return p.DBGrid1->hasFocus(); }, 60000));
                            press(p.ecari, {Qt::Key_Down});
                            EXPECT_EQ(p.MemDataset1->row_count(), 2);
                            EXPECT_EQ(p.DBGrid1->currentIndex().row(), 1);
                            press_closing_dialog(&p, Qt::Key_Return);
                        });
                        EXPECT_EQ(codes(), QStringList({"J-1", "J-2"}));
                        EXPECT_EQ(d.esubtotal->text(), "300,000");
                        click_as_seen(d.bsimpan, d.bsimpan->rect().center());
                    },
                    &list_seen);
                click_as_seen(g.Button2, g.Button2->rect().center());
                EXPECT_TRUE(list_seen);
                answers.boxes.clear();
                click_as_seen(g.bsimpan, g.bsimpan->rect().center());
                EXPECT_TRUE(QTest::qWaitFor([&] { return answers.boxes == QStringList{"Data Tersimpan"}; }, 60000))
                    << answers.boxes.join(" | ").toStdString();
            },
            &seen);
        click_as_seen(f.bgiro, f.bgiro->rect().center());
        ASSERT_TRUE(seen);
    });
    EXPECT_EQ(rows("select id,pelanggan,jumlah,cair from giroin"), QStringList{"G-1|P1|300000.00|False"});
    EXPECT_EQ(rows("select kode_piutang,jum_piutang,jum_bayar from itemgiroin order by kode_piutang"),
              QStringList({"J-1|100000.00|100000.00", "J-2|200000.00|200000.00"}));
}

// Enter on the customer field with nothing in it, or with blanks only, names no
// customer: not the shop's only customer, nor one stored under an empty code. The
// customer list opens on every customer; Esc there takes none, and no payment starts
// (the invoice grid stays hidden).
TEST_F(PaymentForm, AnEmptyOrBlankCustomerCodeTakesNoCustomer) {
    const struct {
        const char *nama;
        const char *toko;  // the shop's customers for the case
        QString ketik;
    } kasus[] = {
        {"empty, the shop's only customer", "delete from pelanggan where kode<>\"P1\"", ""},
        {"blanks, a customer stored under an empty code",
         "insert into pelanggan (kode,nama,alamat) values (\"\",\"Tanpa Kode\",\"Jl. Kosong\")", "   "},
    };
    for (const auto &k : kasus) {
        SCOPED_TRACE(k.nama);
        exec(k.toko);
        const QStringList semua = rows("select kode from pelanggan order by kode");
        with_payment([&](Tf_tambah_hutang &f) {
            QStringList ditawarkan;
            bool dibuka = false;
            {
                const auto daftar = when_shown<Tf_viewpelanggan>(
                    [&](Tf_viewpelanggan &p) {
                        for (int r = 0; r < p.MemDataset1->row_count(); ++r) ditawarkan << p.MemDataset1->text(r, 0);
                        QTest::keyClick(p.DBGrid1, Qt::Key_Escape);
                    },
                    &dibuka);
                type_into(f.esupplier, k.ketik);
                QTest::keyClick(f.esupplier, Qt::Key_Return);
            }
            ditawarkan.sort();
            EXPECT_EQ(ditawarkan, semua);
            EXPECT_EQ(f.esupplier->text(), k.ketik);
            EXPECT_EQ(f.lnama->text(), "");
            EXPECT_EQ(f.ealamat->text(), "");
            EXPECT_FALSE(f.s1->isVisible()) << "a payment started for a customer nobody chose";
        });
    }
}

// The giro editor opened from the payment form before a customer is chosen: Enter on
// its empty customer code, or on blanks, takes no customer, not one stored under a
// blank code; with a giro id typed the invoice list stays shut, and nothing is stored.
TEST_F(PaymentForm, AGirosEmptyOrBlankCustomerCodeTakesNoCustomer) {
    exec("insert into pelanggan (kode,nama,alamat) values (\" \",\"Tanpa Kode\",\"Jl. Kosong\")");
    for (const QString &ketik : {QString(), QString("   ")}) {
        SCOPED_TRACE("\"" + ketik.toStdString() + "\"");
        with_payment([&](Tf_tambah_hutang &f) {
            bool seen = false;
            {
                const auto giro = when_shown<Tf_input_giroin>(
                    [&](Tf_input_giroin &g) {
                        type_into(g.DBEdit1, ketik);
                        QTest::keyClick(g.DBEdit1, Qt::Key_Return);
                        EXPECT_EQ(g.DBEdit2->text(), "");
                        EXPECT_EQ(g.DBEdit3->text(), "");
                        type_into(g.ekode, "G-9");
                        EXPECT_EQ(g.DBEdit2->text(), "");
                        EXPECT_FALSE(g.Button2->isVisible()) << "the invoice list offered for a customer nobody chose";
                        click(g.suiButton1);
                    },
                    &seen);
                click(f.bgiro);
            }
            EXPECT_TRUE(seen);
        });
        EXPECT_EQ(rows("select count(*) from giroin"), QStringList{"0"});
    }
}

}  // namespace
