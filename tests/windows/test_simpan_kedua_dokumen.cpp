// The document forms that save on their own, on a workstation that reaches the
// database itself: the till of every kind of sale, the purchase form and the
// receivable payment (the program's own list of the pages that open them), the payable
// payment, and the giro entered and cleared from the payment form. While the save's
// answer is late, a second F8, a click on the save button or Enter on it is refused in
// the request engine's words and never saves once the first answer is in: one
// document is stored and the cash, the stock and the partner's balance move once. A
// scan struck at the till meanwhile goes on the next sale, once.
#include "backoffice/u_input_giroin.h"
#include "backoffice/u_tambah_hutang.h"
#include "backoffice/u_tambah_pembelian.h"
#include "base/sql_quote.h"
#include "data/settings_files.h"
#include "pos/penjualan_model.h"
#include "pos/u_pengembalian_uang.h"
#include "pos/u_tambah_penjualan.h"
#include "backoffice/giro_invoices.h"
#include "backoffice/isian_pembelian.h"
#include "support/database_gate.h"
#include "support/date_typing.h"
#include "support/form_penjualan.h"
#include "support/kas_bayar.h"
#include "support/ketukan_x11.h"
#include "support/logged_in_window.h"
#include "support/pointer_click.h"
#include "windows/data_window_catalogue.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kTunggu = "Tunggu dulu sampai proses sebelumnya selesai";
const QString kEan = "2012345678905";  // GULA's barcode

// The second strike, and the first one it follows.
enum class Ketuk { f8, klik, enter };
struct Cara {
    const char *nama;
    Ketuk pertama, kedua;
};
// The ways a form offers: F8 where it saves with F8, its save button where it has one,
// and Enter on that button where a click gives it the keys.
QList<Cara> cara_form(bool f8, const QPushButton *tombol) {
    QList<Cara> out;
    if (f8) out << Cara{"F8 lagi", Ketuk::f8, Ketuk::f8};
    if (f8 && tombol) out << Cara{"F8 lalu klik simpan", Ketuk::f8, Ketuk::klik};
    if (tombol) out << Cara{"klik simpan dua kali", Ketuk::klik, Ketuk::klik};
    if (tombol && (tombol->focusPolicy() & Qt::ClickFocus)) out << Cara{"klik lalu Enter pada simpan", Ketuk::klik, Ketuk::enter};
    return out;
}

class SimpanKeduaDokumen : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        // The boxes and panels are answered here, each text kept.
        answerer.stop();
        jawab_.setInterval(10);
        QObject::connect(&jawab_, &QTimer::timeout, [this] { jawab(); });
        jawab_.start();
        // The till shows its touch buttons, SIMPAN (F8) among them.
        ASSERT_TRUE(write_option_file("formatdiskon.ini", {"", "3", "1", "0", "False", "True", "False"}));
        for (const char *t : {"kas", "barang", "supplier", "pelanggan", "cabang", "penjualan", "itempenjualan",
                              "piutang", "itempiutang", "pembelian", "itempembelian", "itemhutang", "giroin",
                              "itemgiroin", "labarugi", "histori"})
            exec(QString("delete from ") + t);
        exec("insert into kas (kode,nama,saldo,default_toko,default_pembelian) values "
             "('KP','KAS',1000000,'True','True'),('BANK','BANK',0,'False','False')");
        exec("insert into barang (kode,nama,satuan,isi,harga_toko,harga_partai,harga_cabang,harga_lain,toko,hpp,jenis,"
             "kode_barcode) values ('B01','BERAS','PCS',1,10000,10000,10000,10000,100,7000,'BARANG','8990000000017'),"
             "('G01','GULA','PCS',1,5000,5000,5000,5000,100,4000,'BARANG','" + kEan + "')");
        exec("insert into supplier (kode,nama) values ('S1','CV SUMBER')");
        exec("insert into pelanggan (kode,nama,alamat) values ('C1','BUDI','JL MAWAR')");
        // The payable payment looks its payer up among the customers.
        exec("insert into pelanggan (kode,nama,alamat) values ('S1','CV SUMBER','JL PASAR')");
        exec("insert into cabang (kode,nama,alamat) values ('CB1','CABANG SATU','JL A')");
        // A credit sale of 150,000 paid 50,000 down, and a purchase on credit.
        exec("insert into penjualan (kode,tanggal,jenis,pelanggan,nama_pelanggan,jt,lunas,jumlah,bayar,piutang) values "
             "('J-1',curdate(),'PENJUALAN TOKO','C1','BUDI',30,'False',150000,50000,100000)");
        exec("insert into pembelian (kode,tanggal,supplier,jt,lunas,jumlah,hutang,po,receive) values "
             "('PB-1',curdate(),'S1',14,'False',100000,100000,'False','True')");
        ASSERT_TRUE(gate.lead_program());
        // Once armed, the answer of the first statement that writes the document (in
        // whatever case its words are written) comes 3 s late.
        ASSERT_TRUE(gate.delay_answer_now(
            [tahan = tahan, ditahan = ditahan, tulis = tulis](const QByteArray &s) {
                if (!*tahan || !s.toLower().contains(*tulis)) return false;
                *tahan = false;
                *ditahan = true;
                return true;
            },
            3000));
        start_as("MASTER");
    }
    void TearDown() override {
        jawab_.stop();
        LoggedInWindow::TearDown();
    }

    // The starting shop before each save.
    void awal() {
        for (const char *t : {"piutang", "itempiutang", "itemhutang", "giroin", "itemgiroin"})
            exec(QString("delete from ") + t);
        exec("delete from penjualan where kode<>'J-1'");
        exec("delete from pembelian where kode<>'PB-1'");
        exec("update penjualan set piutang=100000,lunas='False' where kode='J-1'");
        exec("update pembelian set hutang=100000,lunas='False' where kode='PB-1'");
        exec("update kas set saldo=if(kode='KP',1000000,0)");
        exec("update pelanggan set saldo_piutang=if(kode='C1',100000,0)");
        exec("update supplier set saldo_piutang=100000");
        exec("update barang set toko=100");
    }
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }

    // Message boxes are accepted (Yes where they ask), message panels get Yes, a
    // receipt is not printed; the tender gets the amount typed and Enter.
    void jawab() {
        QWidget *m = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(m)) {
            if (box == dijawab_) return;
            dijawab_ = box;
            kata << box->text();
            if (box->text() == kTunggu) tunggu_saat_menunggu = tunggu_saat_menunggu && request_pending();
            QTimer::singleShot(150, box, [box] {
                box->done(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
            });
            return;
        }
        if (auto *t = qobject_cast<Tf_pengembalian_uang *>(m); t && t->isVisible() && t != tender_) {
            tender_ = t;
            QTimer::singleShot(100, t, [t = QPointer<Tf_pengembalian_uang>(t), this] {
                if (!t || !t->isVisible()) return;
                t->lbayar->setFocus();
                type_as_person(bayar);
                press_as_person(Qt::Key_Return);
            });
            return;
        }
        for (const QPointer<TVDialog> &d : panel) {
            if (!d) continue;
            // A panel answered is answered again only once it has gone.
            if (!d->shown() || !d->current_panel()) {
                if (d == panel_dijawab_) panel_dijawab_ = nullptr;
                continue;
            }
            ClickPanel *p = d->current_panel();
            auto *ya = p->findChild<QPushButton *>("tombol_ya");
            auto *tidak = p->findChild<QPushButton *>("tombol_tidak");
            if (!ya || !ya->isVisible() || !ya->isEnabled() || d == panel_dijawab_) continue;
            panel_dijawab_ = d;
            const QString teks = d->Isi;
            kata << teks;
            QPushButton *b = teks.startsWith("Cetak") && tidak && tidak->isVisible() ? tidak : ya;
            QTimer::singleShot(150, b, [b = QPointer<QPushButton>(b)] {
                if (b) QTest::mouseClick(b, Qt::LeftButton);
            });
            return;
        }
    }

    // Opens the form with buka and works it with kerja once it is shown, ready for keys
    // and waiting on no request; returns when buka does (the form gone).
    template <class Form>
    void di_form(const std::function<void()> &buka, const std::function<void(Form &)> &kerja) {
        bool seen = false;
        {
            const auto watch = when_shown<Form>(
                [&](Form &f) {
                    EXPECT_TRUE(QTest::qWaitFor(
                        [&] { return !request_pending() && QApplication::activeWindow() == &f; }, 60000));
                    kerja(f);
                },
                &seen);
            buka();
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return !request_pending(); }, 60000));
    }

    // The first strike, and a second a second into the wait for the answer of the
    // statement that writes the document; returns once saved (selesai) and a moment
    // more, for a save held behind the first to go out.
    void simpan_dua_kali(QWidget &form, QPushButton *tombol, const Cara &c, const QByteArray &menulis,
                         const std::function<bool()> &selesai, const std::function<void()> &kedua_lain = {}) {
        *tulis = menulis;
        *ditahan = false;
        *tahan = true;
        kata.clear();
        tunggu_saat_menunggu = true;
        bool beku = false, dipukul = false;
        QElapsedTimer jam;
        QTimer detik;
        detik.setSingleShot(true);
        detik.setInterval(1000);
        QObject::connect(&detik, &QTimer::timeout, [&] {
            // A screen frozen under the wait would take the strike only once the answer is in.
            beku = !request_pending() || jam.elapsed() > 2000;
            if (beku) return;
            dipukul = true;
            if (kedua_lain) return kedua_lain();
            switch (c.kedua) {
            case Ketuk::f8: press_as_person(Qt::Key_F8); break;
            case Ketuk::klik: click_as_seen(tombol, tombol->rect().center()); break;
            case Ketuk::enter: press_as_person(Qt::Key_Return); break;
            }
        });
        QTimer lihat;
        lihat.setInterval(5);
        QObject::connect(&lihat, &QTimer::timeout, [&] {
            if (!*ditahan) return;
            lihat.stop();
            jam.start();
            detik.start();
        });
        lihat.start();
        if (c.pertama == Ketuk::klik)
            click_as_seen(tombol, tombol->rect().center());
        else
            press_as_person(Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor([&] { return *ditahan && !detik.isActive() && !request_pending() && selesai(); },
                                    60000))
            << kata.join(" / ").toStdString();
        *tahan = false;
        QTest::qWait(1500);
        EXPECT_TRUE(*ditahan) << "the save never wrote";
        EXPECT_FALSE(beku) << "the screen was frozen while the save's answer was late";
        EXPECT_TRUE(dipukul);
        (void)form;
    }
    // What a second strike leaves said: the refusal once, while the first save still
    // waited, and no failure.
    void kata_sekali_tunggu(int kali = 1) {
        EXPECT_EQ(kata.count(kTunggu), kali) << kata.join(" / ").toStdString();
        EXPECT_TRUE(tunggu_saat_menunggu) << "the refusal came after the first save was done";
        for (const QString &k : kata) {
            EXPECT_FALSE(k.contains("gagal", Qt::CaseInsensitive)) << k.toStdString();
            EXPECT_FALSE(k.contains("error", Qt::CaseInsensitive)) << k.toStdString();
        }
    }

    // The page opened from the side menu, waiting on nothing.
    void buka_halaman(const QString &id) {
        click_menu(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr && !request_pending(); }, 60000));
    }
    // Esc, a question answered Yes, and the form gone.
    static void keluar_dengan_esc(QWidget *fokus) {
        QPointer<QWidget> form = fokus->window();
        click_to_focus(fokus, QPoint(4, fokus->height() / 2));
        press_as_person(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form || !form->isVisible(); }, 60000)) << "the form stayed open";
    }

    // The till of the sale page: a cash sale of one BERAS (10,000), kept in the stock of
    // the shop; for a branch sale, to CB1 first. What kerja does with it, from inside
    // the till's own wait; the till is left with Esc.
    void di_kasir(const QString &page_id, const std::function<void(Tf_tambah_penjualan &)> &kerja) {
        buka_halaman(page_id);
        EXPECT_TRUE(di_form_penjualan([&] { click(control<QWidget>("btambah_", page_id)); },
                                      [&](Tf_tambah_penjualan *f) {
                                          panel << f->VDialog1;
                                          kerja(*f);
                                          if (f->isVisible()) keluar_dengan_esc(f->Edit1);
                                      }));
        EXPECT_TRUE(QTest::qWaitFor([] { return !request_pending(); }, 60000));
    }
    static void isi_penjualan(Tf_tambah_penjualan &f) {
        // No printer here: the till's print mark is off, as its options leave it.
        f.cprint_after_save->setChecked(false);
        if (f.jenis_penjualan == "PENJUALAN CABANG") {
            click_to_focus(f.eno_member, QPoint(4, f.eno_member->height() / 2));
            type_as_person("CB1");
            press_as_person(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.enama->text() == "CABANG SATU" && !request_pending(); }, 60000));
        }
        click_to_focus(f.Edit1, QPoint(4, f.Edit1->height() / 2));
        type_as_person("B01");
        press_as_person(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.egrandtotal->text() == "10,000" && !request_pending(); }, 60000));
        click_to_focus(f.Edit1, QPoint(4, f.Edit1->height() / 2));
    }
    // The payment form emptied for the next payment, as after a save.
    static bool kosong(Tf_tambah_hutang &f) { return f.esupplier->text().isEmpty() && !f.s1->isVisible(); }
    // The names on the till's lines, in order.
    static QStringList barang(Tf_tambah_penjualan &f) {
        QStringList out;
        for (int r = 1; r < f.s1->model()->rowCount(); ++r) {
            const QString n = f.s1->model()->index(r, k_nama).data().toString();
            if (!n.isEmpty()) out << n;
        }
        return out;
    }

    GateForProgram gate;
    std::shared_ptr<std::atomic<bool>> tahan = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> ditahan = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<QByteArray> tulis = std::make_shared<QByteArray>();
    QTimer jawab_;
    QPointer<QMessageBox> dijawab_;
    QPointer<TVDialog> panel_dijawab_;
    QPointer<QWidget> tender_;
    QList<QPointer<TVDialog>> panel;
    QStringList kata;  // every box and panel said, in order
    bool tunggu_saat_menunggu = true;
    QString bayar = "20000";
};

TEST_F(SimpanKeduaDokumen, ASecondSaveStruckWhileTheAnswerIsLateIsRefusedInWordsAndEveryFormStoresOnce) {
    panel << w->VDialog1;
    // The pages that open a document form of their own, each filled as a person fills it.
    const QStringList halaman = halaman_dengan_form_dokumen();
    for (const QString &id : halaman) {
        const bool penjualan = !sales_kind(id).isEmpty();
        ASSERT_TRUE(penjualan || id == "f_transaksi_pembelian" || id == "f_transaksi_piutang")
            << "no case for a page that opens a document form: " << id.toStdString();
        if (penjualan) {
            QList<Cara> semua;
            di_kasir(id, [&](Tf_tambah_penjualan &f) { semua = cara_form(true, f.bsimpan); });
            for (const Cara &c : semua) {
                SCOPED_TRACE(id.toStdString() + ", " + c.nama);
                awal();
                QString kode;
                di_kasir(id, [&](Tf_tambah_penjualan &f) {
                    kode = f.ekode->text();
                    isi_penjualan(f);
                    simpan_dua_kali(f, f.bsimpan, c, "insert into penjualan",
                                    [&] { return f.simpan_berhasil && f.ekode->text() != kode; });
                    EXPECT_EQ(barang(f), QStringList{}) << "the till did not start the next sale empty";
                });
                kata_sekali_tunggu();
                const QString k = sql_value(kode);
                EXPECT_EQ(one("select count(*) from penjualan where kode<>'J-1' and jenis=" + sql_value(sales_kind(id))), "1");
                EXPECT_EQ(one("select concat_ws('|',jumlah,bayar,kembali) from penjualan where kode=" + k),
                          "10000.00|20000.00|10000.00");
                EXPECT_EQ(one("select count(*) from itempenjualan where kode=" + k), "1");
                EXPECT_EQ(one("select saldo from kas where kode='KP'"), "1010000.00");
                EXPECT_EQ(one("select toko from barang where kode='B01'"), "99.00");
            }
            continue;
        }
        if (id == "f_transaksi_pembelian") {
            for (const Cara &c : cara_form(true, nullptr)) {
                SCOPED_TRACE(id.toStdString() + ", " + c.nama);
                awal();
                buka_halaman(id);
                QString kode;
                di_form<Tf_tambah_pembelian>([&] { click(control<QWidget>("btambah_", id)); },
                                             [&](Tf_tambah_pembelian &f) {
                                                 kode = f.ekode->text();
                                                 choose_supplier(f, "S1");
                                                 f.s1->setFocus();
                                                 f.s1->setCurrentCell(1, 0);
                                                 enter_line(f, "B01", "5", "7000");
                                                 ASSERT_EQ(f.egrandtotal->text(), "35000");
                                                 simpan_dua_kali(f, nullptr, c, "insert into pembelian",
                                                                 [&] { return f.ekode->text() != kode; });
                                                 keluar_dengan_esc(f.Edit1);
                                             });
                kata_sekali_tunggu();
                EXPECT_EQ(one("select count(*) from pembelian where kode=" + sql_value(kode)), "1");
                EXPECT_EQ(one("select count(*) from itempembelian where kode=" + sql_value(kode)), "1");
                EXPECT_EQ(one("select saldo from kas where kode='KP'"), "965000.00");
                EXPECT_EQ(one("select toko from barang where kode='B01'"), "105.00");
            }
            continue;
        }
        // The receivable payment: 40,000 of the sale paid in part, into KP.
        for (const Cara &c : cara_form(true, nullptr)) {
            SCOPED_TRACE(id.toStdString() + ", " + c.nama);
            awal();
            buka_halaman(id);
            QString kode;
            di_form<Tf_tambah_hutang>([&] { click(control<QWidget>("btambah_", id)); },
                                      [&](Tf_tambah_hutang &f) {
                                          kode = f.ekode->text();
                                          type_into(f.esupplier, "C1");
                                          QTest::keyClick(f.esupplier, Qt::Key_Return);
                                          ASSERT_TRUE(f.s1->isVisible());
                                          pilih_kas_bayar(f, "KP");
                                          for (const char *t : {"J-1", "40000"}) {
                                              QTest::keyClicks(f.s1, t);
                                              QTest::keyClick(f.s1, Qt::Key_Return);
                                          }
                                          simpan_dua_kali(f, nullptr, c, "insert into piutang ", [&] { return kosong(f); });
                                          keluar_dengan_esc(f.esupplier);
                                      });
            kata_sekali_tunggu();
            EXPECT_EQ(one("select count(*) from piutang"), "1");
            EXPECT_EQ(one("select count(*) from itempiutang where kode=" + sql_value(kode)), "1");
            EXPECT_EQ(one("select concat_ws('|',piutang,lunas) from penjualan where kode='J-1'"), "60000.00|False");
            EXPECT_EQ(one("select saldo_piutang from pelanggan where kode='C1'"), "60000.00");
            EXPECT_EQ(one("select saldo from kas where kode='KP'"), "1040000.00");
        }
    }
}

// The payable payment (the payment form in its payables mode, which no page opens: the
// main window's hook does) pays 40,000 of the credit purchase out of KP once.
TEST_F(SimpanKeduaDokumen, APayablePaymentStruckTwiceWhileItsAnswerIsLatePaysOnce) {
    panel << w->VDialog1;
    for (const Cara &c : cara_form(true, nullptr)) {
        SCOPED_TRACE(c.nama);
        awal();
        QString kode;
        di_form<Tf_tambah_hutang>([&] { w->buka_tambah_hutang("HUTANG"); },
                                  [&](Tf_tambah_hutang &f) {
                                      kode = f.ekode->text();
                                      type_into(f.esupplier, "S1");
                                      QTest::keyClick(f.esupplier, Qt::Key_Return);
                                      ASSERT_TRUE(f.s1->isVisible());
                                      pilih_kas_bayar(f, "KP");
                                      for (const char *t : {"PB-1", "40000"}) {
                                          QTest::keyClicks(f.s1, t);
                                          QTest::keyClick(f.s1, Qt::Key_Return);
                                      }
                                      simpan_dua_kali(f, nullptr, c, "insert into piutang ", [&] { return kosong(f); });
                                      keluar_dengan_esc(f.esupplier);
                                  });
        kata_sekali_tunggu();
        EXPECT_EQ(one("select count(*) from itemhutang where kode=" + sql_value(kode)), "1");
        EXPECT_EQ(one("select count(*) from itemhutang"), "1");
        EXPECT_EQ(one("select concat_ws('|',hutang,lunas) from pembelian where kode='PB-1'"), "60000.00|False");
        EXPECT_EQ(one("select saldo from kas where kode='KP'"), "960000.00");
    }
}

// A giro entered from the payment form for the whole open 100,000 of the sale, then
// cleared into KP from the same form: each save struck twice stores the giro once and
// clears it once, the cash, the customer's balance and the sale moving once.
TEST_F(SimpanKeduaDokumen, AGiroAndItsClearingStruckTwiceWhileTheAnswerIsLateAreStoredOnce) {
    panel << w->VDialog1;
    buka_halaman("f_transaksi_piutang");
    QList<Cara> semua;
    di_form<Tf_tambah_hutang>([&] { click(control<QWidget>("btambah_", "f_transaksi_piutang")); },
                              [&](Tf_tambah_hutang &f) {
                                  di_form<Tf_input_giroin>([&] { click(f.bgiro); },
                                                           [&](Tf_input_giroin &g) { semua = cara_form(false, g.bsimpan); });
                                  keluar_dengan_esc(f.esupplier);
                              });
    ASSERT_FALSE(semua.isEmpty());
    int n = 0;
    for (const Cara &c : semua) {
        SCOPED_TRACE(c.nama);
        awal();
        const QString id = "G-" + QString::number(++n);
        const auto di_form_bayar = [&](const std::function<void(Tf_tambah_hutang &)> &kerja) {
            di_form<Tf_tambah_hutang>([&] { click(control<QWidget>("btambah_", "f_transaksi_piutang")); },
                                      [&](Tf_tambah_hutang &f) {
                                          type_into(f.esupplier, "C1");
                                          QTest::keyClick(f.esupplier, Qt::Key_Return);
                                          ASSERT_EQ(f.lnama->text(), "BUDI");
                                          kerja(f);
                                          keluar_dengan_esc(f.esupplier);
                                      });
        };
        di_form_bayar([&](Tf_tambah_hutang &f) {
            di_form<Tf_input_giroin>([&] { click(f.bgiro); },
                                     [&](Tf_input_giroin &g) {
                                         type_into(g.ekode, id);
                                         type_into(g.DBEdit7, "NO-77");
                                         type_into(g.enama_bank->lineEdit(), "BANK X");
                                         add_invoice(g, "J-1");
                                         simpan_dua_kali(g, g.bsimpan, c, "insert into giroin",
                                                         [&] { return !g.isVisible(); });
                                     });
        });
        {
            SCOPED_TRACE("giro");
            kata_sekali_tunggu();
            EXPECT_EQ(one("select count(*) from giroin"), "1");
            EXPECT_EQ(one("select concat_ws('|',id,jumlah,cair) from giroin"), id + "|100000.00|False");
            EXPECT_EQ(one("select count(*) from itemgiroin"), "1");
            EXPECT_EQ(one("select saldo from kas where kode='KP'"), "1000000.00");
        }
        // Its clearing, struck the same way on OK CAIRKAN.
        const Cara cair{c.nama, c.pertama, c.kedua};
        di_form_bayar([&](Tf_tambah_hutang &f) {
            di_form<Tf_input_giroin>([&] { click(f.bcairkan_giro); },
                                     [&](Tf_input_giroin &g) {
                                         ASSERT_EQ(g.ekode->text(), id);
                                         pick(g.ekode_kas, "KP");
                                         simpan_dua_kali(g, g.bcair, cair, "insert into giroin",
                                                         [&] { return !g.isVisible(); });
                                     });
        });
        SCOPED_TRACE("clearing");
        kata_sekali_tunggu();
        EXPECT_EQ(one("select concat_ws('|',count(*),min(cair)) from giroin"), "1|True");
        EXPECT_EQ(one("select count(*) from piutang where kode=" + sql_value(id)), "1");
        EXPECT_EQ(one("select count(*) from itempiutang where kode=" + sql_value(id)), "1");
        EXPECT_EQ(one("select concat_ws('|',piutang,lunas) from penjualan where kode='J-1'"), "0.00|True");
        EXPECT_EQ(one("select saldo_piutang from pelanggan where kode='C1'"), "0.00");
        EXPECT_EQ(one("select saldo from kas where kode='KP'"), "1100000.00");
    }
}

// A loaded 40 ms scanner struck at the till a second into the wait for F8's answer: the
// code goes on the next sale once, after the answer; the stored sale holds only its own.
TEST_F(SimpanKeduaDokumen, AScanStruckWhileTheTillsSaveWaitsGoesOnTheNextSaleOnce) {
    panel << w->VDialog1;
    awal();
    QString kode;
    di_kasir("f_transaksi_penjualan_toko", [&](Tf_tambah_penjualan &f) {
        kode = f.ekode->text();
        isi_penjualan(f);
        // 44-62 ms apart, the Enter 45 ms after the last digit, in real time.
        const QList<unsigned long> jeda = {44, 52, 46, 62, 45, 48, 44, 50, 47, 44, 46, 48, 45};
        simpan_dua_kali(
            f, f.bsimpan, Cara{"F8", Ketuk::f8, Ketuk::f8}, "insert into penjualan",
            [&] { return f.simpan_berhasil && f.ekode->text() != kode; },
            [&] { strike_as_x11_reader(kEan + "\r", jeda, 0); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return barang(f) == QStringList{"GULA"} && !request_pending(); }, 60000))
            << barang(f).join(",").toStdString() << " / " << kata.join(" / ").toStdString();
        QTest::qWait(500);
        EXPECT_EQ(barang(f), QStringList{"GULA"});
        EXPECT_EQ(f.s1->model()->index(1, k_qty).data().toString(), "1");
    });
    kata_sekali_tunggu(0);
    EXPECT_EQ(one("select group_concat(kode_barang) from itempenjualan where kode=" + sql_value(kode)), "B01");
    EXPECT_EQ(one("select count(*) from penjualan where jenis='PENJUALAN TOKO'"), "2");  // J-1 and the sale
    EXPECT_EQ(one("select saldo from kas where kode='KP'"), "1010000.00");
}

}  // namespace
