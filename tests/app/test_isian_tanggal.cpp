// Every date field of the program, worked as a person works it: the screen opened from
// the side menu and its lists, a click where the pointer lands in the field (before
// the day, inside it, at its end, inside the month, after the year), digits typed to
// the field that has the focus, then a click elsewhere on the screen. What the field
// shows and the date it holds must be the typed date, a date that does not exist must
// stay in view and keep the person in the field, and the screens that save store the
// date shown.
#include "backoffice/u_input_giroin.h"
#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
#include "backoffice/u_tambah_hutang.h"
#include "backoffice/u_tambah_pembelian.h"
#include "master/u_input_barang.h"
#include "master/u_input_member.h"
#include "master/u_input_pelanggan.h"
#include "pos/u_pengembalian_uang.h"
#include "pos/u_tambah_penjualan.h"
#include "app/vcombo.h"
#include "app/vdialog.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"
#include "support/date_typing.h"
#include "support/modal_driver.h"
#include "support/pointer_click.h"
#include "windows/u_dialog_tanggal.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>

namespace {

const QDate kAwal(2026, 12, 14);  // the date each case starts from: 14/12/2026

// Where a click lands: the cursor place in "dd/MM/yyyy" under the pointer.
struct Tempat {
    const char *nama;
    int posisi;
};
const Tempat kAwalField{"before the day", 0}, kDalamHari{"inside the day", 1}, kAkhirHari{"at the end of the day", 2},
    kTengah{"inside the month", 4}, kAkhir{"after the year", 10};

struct Ketikan {
    Tempat klik;
    const char *digits;
    const char *tampil;  // shown after typing
    QDate tanggal;       // held after a click elsewhere; null: no date, the field keeps the person
};

const Ketikan kKetikan[] = {
    // A whole date after a click anywhere.
    {kAwalField, "01012026", "01/01/2026", QDate(2026, 1, 1)},
    {kTengah, "01012026", "01/01/2026", QDate(2026, 1, 1)},
    {kAkhir, "25112025", "25/11/2025", QDate(2025, 11, 25)},
    {kDalamHari, "14122026", "14/12/2026", QDate(2026, 12, 14)},
    // Digits replace the part clicked, wherever the cursor lies in it.
    {kDalamHari, "03", "03/12/2026", QDate(2026, 12, 3)},
    {kAkhirHari, "13", "13/12/2026", QDate(2026, 12, 13)},
    {kTengah, "03", "14/03/2026", QDate(2026, 3, 14)},
    {kAkhir, "2027", "14/12/2027", QDate(2027, 12, 14)},
    {kAwalField, "0702", "07/02/2026", QDate(2026, 2, 7)},
    // Separators end a part; a part half typed is its number.
    {kAwalField, "5/3/2027", "05/03/2027", QDate(2027, 3, 5)},
    // Dates that do not exist stay as typed, never another date.
    {kAwalField, "31022026", "31/02/2026", QDate()},
    {kTengah, "13", "14/13/2026", QDate()},
    {kAwalField, "00122026", "00/12/2026", QDate()},
};

// The x of a cursor place in the field's text: the middle of the stretch of pixels
// that puts the cursor there.
int x_dari(QLineEdit *t, int posisi) {
    int dari = -1, sampai = -1;
    for (int x = 0; x < t->width(); ++x)
        if (t->cursorPositionAt(QPoint(x, t->height() / 2)) == posisi) {
            if (dari < 0) dari = x;
            sampai = x;
        }
    return dari < 0 ? -1 : (dari + sampai) / 2;
}

QLineEdit *teks(QDateEdit *d) { return d->findChild<QLineEdit *>(); }

// Somewhere else on the field's screen a person clicks: another edit, else a grid,
// else another date field, where the pointer lands on it.
QWidget *di_tempat_lain(QDateEdit *d) {
    QList<QWidget *> calon;
    const auto kena = [](QWidget *w) {
        QWidget *hit = under_pointer(w, w->rect().center());
        return hit == w || w->isAncestorOf(hit);
    };
    const auto boleh = [&](QWidget *w) {
        return w->isVisible() && w->isEnabled() && !d->isAncestorOf(w) && w->window() == d->window() && kena(w);
    };
    for (QLineEdit *e : d->window()->findChildren<QLineEdit *>())
        if (boleh(e) && !qobject_cast<QAbstractSpinBox *>(e->parentWidget())) return e;
    for (QAbstractItemView *v : d->window()->findChildren<QAbstractItemView *>())
        if (boleh(v->viewport())) return v->viewport();
    for (QLineEdit *e : d->window()->findChildren<QLineEdit *>())
        if (boleh(e)) return e;
    return nullptr;
}

void klik(QDateEdit *d, int posisi) {
    QLineEdit *t = teks(d);
    const int x = x_dari(t, posisi);
    ASSERT_GE(x, 0) << "cursor place " << posisi << " in " << t->text().toStdString();
    click_as_seen(t, QPoint(x, t->height() / 2));
    QApplication::processEvents();
}

void ketik(const QString &digits) {
    QWidget *fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr) << "the click gave no field the focus";
    QTest::keyClicks(fokus, digits);
}

// Clicks in the field and types; what it shows.
std::string ketik_di(QDateEdit *d, const Tempat &tempat, const QString &digits) {
    klik(d, tempat.posisi);
    EXPECT_TRUE(d->hasFocus() || d->isAncestorOf(QApplication::focusWidget()));
    ketik(digits);
    return teks(d)->text().toStdString();
}

// Every typing case on one field, each from 14/12/2026.
void semua_ketikan(QDateEdit *d, const std::string &nama) {
    QWidget *lain = di_tempat_lain(d);
    ASSERT_NE(lain, nullptr) << nama;
    for (const Ketikan &k : kKetikan) {
        SCOPED_TRACE(nama + ": click " + k.klik.nama + ", typed " + k.digits);
        d->setDate(kAwal);
        ASSERT_EQ(teks(d)->text().toStdString(), "14/12/2026");
        EXPECT_EQ(ketik_di(d, k.klik, k.digits), k.tampil);
        click_as_seen(lain, lain->rect().center());
        QTest::qWait(20);
        if (k.tanggal.isValid()) {
            EXPECT_EQ(d->date().toString(Qt::ISODate).toStdString(), k.tanggal.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(teks(d)->text().toStdString(), k.tampil);
            EXPECT_FALSE(d->hasFocus()) << "the click elsewhere took the focus";
        } else {
            // Held in the field with the digits as typed and a note; Escape gives the date back.
            EXPECT_EQ(teks(d)->text().toStdString(), k.tampil);
            EXPECT_EQ(d->date(), kAwal);
            EXPECT_TRUE(d->hasFocus());
            EXPECT_EQ(QToolTip::text().toStdString(), std::string("Tanggal ") + k.tampil + " tidak ada");
            QTest::keyClick(d, Qt::Key_Escape);
            EXPECT_EQ(teks(d)->text().toStdString(), "14/12/2026");
            EXPECT_EQ(d->date(), kAwal);
        }
    }
    // The calendar, opened by a click on the field's arrow, names the month in Indonesian.
    if (!d->calendarPopup()) return;
    d->setDate(kAwal);
    QCalendarWidget *c = open_calendar(d);
    ASSERT_NE(c, nullptr) << nama;
    auto *bulan = c->findChild<QToolButton *>("qt_calendar_monthbutton");
    ASSERT_NE(bulan, nullptr);
    EXPECT_EQ(bulan->text().toStdString(), "Desember") << nama;
    EXPECT_EQ(c->locale().language(), QLocale::Indonesian) << nama;
    const QString shots = qEnvironmentVariable("POS_TEST_SHOTS");
    if (!shots.isEmpty()) c->window()->grab().save(shots + "/kalender_" + QString::fromStdString(nama).replace(' ', '_') + ".png");
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_EQ(d->date(), kAwal);
    // The offscreen platform gives the window no activation back when a popup closes.
    d->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d->window()));
}

class DateFields : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        for (const char *t : {"piutang", "itempiutang", "request", "kas", "pelanggan", "penjualan", "pengeluaran",
                              "mutasikas", "biaya", "member", "giroin", "itemgiroin"})
            exec(QString("delete from ") + t);
        exec("insert into kas (kode,nama,saldo) values (\"BCA\",\"BANK BCA\",0),(\"KP\",\"KAS\",1000000)");
        exec("insert into biaya (kode,nama) values (\"LST\",\"Listrik\")");
        exec("insert into pelanggan (kode,nama,alamat,saldo_piutang) values (\"P1\",\"Budi\",\"Jl. Mawar\",100000)");
        exec("insert into penjualan (kode,tanggal,pelanggan,jt,lunas,piutang) values "
             "(\"J-1\",\"2026-11-02\",\"P1\",30,\"False\",100000)");
        start_as("MASTER");
    }
    QWidget *buka(const QString &id) {
        click_menu(id);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 5000)) << id.toStdString();
        return page(id);
    }
    // The editor a page's Tambah opens, worked while it is shown.
    template <class Form>
    void tambah(const QString &id, std::function<void(Form &)> act) {
        ASSERT_NE(buka(id), nullptr);
        with_form<Form>("btambah_", id, act);
    }
    static QString satu(const QString &sql) { return db().scalar(sql).value_or("<null>"); }
};

// The report row and the calendar of its end date.
TEST_F(DateFields, TheReportPeriodRow) {
    const QString id = "f_laporan_penjualan_periode";
    w->resize(1366, 768);  // the period row is laid out for the window's width
    ASSERT_NE(buka(id), nullptr);
    semua_ketikan(control<QDateEdit>("tanggal_mulai_", id), "report start");
    semua_ketikan(control<QDateEdit>("tanggal_akhir_", id), "report end");
}

TEST_F(DateFields, TheDateRangeDialog) {
    const QString id = "f_transaksi_pengeluaran";
    QWidget *p = buka(id);
    ASSERT_NE(p, nullptr);
    bool seen = false;
    when_modal_opens([&](QWidget *w) {
        auto *d = qobject_cast<Tf_dialog_tanggal *>(w);
        ASSERT_NE(d, nullptr);
        seen = true;
        semua_ketikan(d->DateEdit1, "range start");
        semua_ketikan(d->DateEdit2, "range end");
        click(d->Button2);
    });
    p->findChild<QAction *>("menu_tampilan_periode_" + id)->trigger();
    EXPECT_TRUE(seen);
}

TEST_F(DateFields, TheExpenseEditorStoresTheDateShown) {
    QString kode;
    tambah<Tf_input_pengeluaran>("f_transaksi_pengeluaran", [&](Tf_input_pengeluaran &f) {
        semua_ketikan(f.DateEdit1, "expense");
        kode = f.DBEdit1->text();
        choose(f.DBLookupComboBox1, "Listrik");
        choose(f.ekode_kas, "KP");
        type_into(f.DBEdit3, "125000");
        f.DateEdit1->setDate(kAwal);
        EXPECT_EQ(ketik_di(f.DateEdit1, kAkhirHari, "13"), "13/12/2026");
        click(f.bsimpan);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(satu("select tanggal from pengeluaran where kode=\"" + kode + "\""), "2026-12-13");
}

TEST_F(DateFields, TheTransferEditorStoresTheDateShown) {
    QString kode;
    tambah<Tf_input_mutasi_kas>("f_transaksi_mutasi_kas", [&](Tf_input_mutasi_kas &f) {
        semua_ketikan(f.DateEdit1, "transfer");
        kode = f.DBEdit1->text();
        choose(f.DBLookupComboBox1, "KP");
        choose(f.DBLookupComboBox2, "BCA");
        type_into(f.DBEdit3, "50000");
        f.DateEdit1->setDate(kAwal);
        EXPECT_EQ(ketik_di(f.DateEdit1, kTengah, "05012027"), "05/01/2027");
        click(f.bsimpan);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(satu("select tanggal from mutasikas where kode=\"" + kode + "\""), "2027-01-05");
}

TEST_F(DateFields, ThePaymentFormStoresTheDateShown) {
    ASSERT_NE(buka("f_transaksi_piutang"), nullptr);
    answerer.stop();
    QString kode;
    with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
        semua_ketikan(f.etanggal, "payment");
        kode = f.ekode->text();
        f.etanggal->setDate(kAwal);
        EXPECT_EQ(ketik_di(f.etanggal, kAkhirHari, "13"), "13/12/2026");
        type_into(f.esupplier, "P1");
        QTest::keyClick(f.esupplier, Qt::Key_Return);
        ASSERT_TRUE(f.s1->isVisible());
        EXPECT_EQ(f.etanggal->date(), QDate(2026, 12, 13));
        QTest::keyClick(f.ekode_kas, Qt::Key_Return);
        const auto items = f.ListBox1->findItems("BCA", Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        f.ListBox1->setCurrentItem(items[0]);
        QTest::keyClick(f.ListBox1, Qt::Key_Return);
        QTest::keyClick(f.ekode_kas, Qt::Key_Return);
        ModalDriver driver;
        QTest::keyClicks(f.s1, "J-1");
        QTest::keyClick(f.s1, Qt::Key_Return);
        QTest::keyClicks(f.s1, "100000");
        QTest::keyClick(f.s1, Qt::Key_Return);
        QTest::keyClick(f.s1, Qt::Key_F8);
        EXPECT_EQ(driver.boxes.value(0), "DATA TELAH DISIMPAN");
        ModalDriver leave;
        QTest::keyClick(f.esupplier, Qt::Key_Escape);
    });
    EXPECT_EQ(satu("select tanggal from piutang where kode=\"" + kode + "\""), "2026-12-13");
}

TEST_F(DateFields, TheGiroEditor) {
    ASSERT_NE(buka("f_transaksi_piutang"), nullptr);
    answerer.stop();
    with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
        bool giro = false;
        when_shown<Tf_input_giroin>(
            [&](Tf_input_giroin &g) {
                semua_ketikan(g.DateEdit1, "giro date");
                semua_ketikan(g.DateEdit2, "giro clearing date");
            },
            &giro);
        click(f.bgiro);
        EXPECT_TRUE(giro);
        ModalDriver leave;
        QTest::keyClick(f.esupplier, Qt::Key_Escape);
    });
}

TEST_F(DateFields, ThePurchaseForm) {
    ASSERT_NE(buka("f_transaksi_pembelian"), nullptr);
    answerer.stop();
    bool seen = false;
    when_shown<Tf_tambah_pembelian>(
        [&](Tf_tambah_pembelian &f) {
            semua_ketikan(f.tglpo, "purchase");
            ModalDriver leave;
            leave.yes << true;
            QTest::keyClick(f.Edit1, Qt::Key_Escape);
        },
        &seen);
    click(control<QWidget>("btambah_", "f_transaksi_pembelian"));
    EXPECT_TRUE(seen);
}

TEST_F(DateFields, TheCustomerEditorStoresTheDateShown) {
    tambah<Tf_input_pelanggan>("f_data_pelanggan", [&](Tf_input_pelanggan &f) {
        semua_ketikan(f.DateEdit1, "customer birthday");
        QTest::keyClicks(f.DBEdit1, "P9");
        type_into(f.DBEdit2, "DEWI");
        f.DateEdit1->setDate(kAwal);
        EXPECT_EQ(ketik_di(f.DateEdit1, kAkhir, "03041990"), "03/04/1990");
        click(f.bsimpan);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(satu("select tgl_lahir from pelanggan where kode=\"P9\""), "1990-04-03");
}

TEST_F(DateFields, TheMemberEditorStoresTheDatesShown) {
    tambah<Tf_input_member>("f_data_member", [&](Tf_input_member &f) {
        semua_ketikan(f.DateEdit1, "member birthday");
        semua_ketikan(f.DateEdit2, "member expiry");
        QTest::keyClicks(f.DBEdit1, "778899");
        type_into(f.DBEdit2, "SITI");
        f.DateEdit1->setDate(kAwal);
        f.DateEdit2->setDate(kAwal);
        EXPECT_EQ(ketik_di(f.DateEdit1, kDalamHari, "02"), "02/12/2026");
        EXPECT_EQ(ketik_di(f.DateEdit2, kTengah, "13"), "14/13/2026");
        // Held in the field until it reads as a date.
        click(f.bsimpan);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(ketik_di(f.DateEdit2, kTengah, "11"), "14/11/2026");
        click(f.bsimpan);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(satu("select concat(tgl_lahir,'|',expired) from member where nama=\"SITI\""), "2026-12-02|2026-11-14");
}

TEST_F(DateFields, TheItemEditor) {
    tambah<Tf_input_barang>("f_data_barang", [&](Tf_input_barang &f) {
        // Its dates lie on a tab of their own: a click on that tab's title.
        auto *tabs = f.findChild<QTabWidget *>();
        ASSERT_NE(tabs, nullptr);
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(f.tgl_beli))
                click_as_seen(tabs->tabBar(), tabs->tabBar()->tabRect(i).center());
        ASSERT_TRUE(f.tgl_beli->isVisible());
        semua_ketikan(f.tgl_beli, "item bought");
        semua_ketikan(f.tgl_expired, "item expiry");
    });
}

TEST_F(DateFields, TheTillsSaleDate) {
    exec("update level set edittgljual=\"True\"");
    start_as("MASTER");
    ASSERT_NE(buka("f_transaksi_penjualan_toko"), nullptr);
    EXPECT_TRUE(di_form_penjualan([&] { click(control<QWidget>("btambah_", "f_transaksi_penjualan_toko")); },
                                  [&](Tf_tambah_penjualan *f) {
                                      ASSERT_TRUE(f->tglpo->isEnabled());
                                      f->resize(1366, 768);
                                      QTest::qWait(20);
                                      QLineEdit *t = teks(f->tglpo);
                                      // The whole date is in view in its field.
                                      EXPECT_GE(t->width(), t->fontMetrics().horizontalAdvance(t->text()) + 4)
                                          << t->width() << " " << t->fontMetrics().horizontalAdvance(t->text());
                                      semua_ketikan(f->tglpo, "sale date");
                                      QPointer<Tf_tambah_penjualan> form = f;
                                      f->activateWindow();
                                      QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, 5000);
                                      ModalDriver keluar;
                                      keluar.panels << f->VDialog1;
                                      f->Edit1->setFocus();
                                      QTest::keyClick(f->Edit1, Qt::Key_Escape);
                                      QTest::qWaitFor([&] { return form.isNull() || !form->isVisible(); }, 10000);
                                  }));
}

// The due date of a down payment's rest, in the dialog the tender opens when the money
// received is short: a whole date typed after a click inside the month is the due
// date, taken once, so the days to it follow and no refusal of the dates between shows.
TEST_F(DateFields, TheTillsDueDateOfADownPayment) {
    exec("delete from barang");
    exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis) values "
         "(\"A1\",\"Sabun Mandi\",\"PCS\",1,1000,50000,10,\"BARANG\")");
    ASSERT_NE(buka("f_transaksi_penjualan_toko"), nullptr);
    answerer.stop();  // the boxes are answered by the drivers below, never the due-date dialog
    const QDate jatuh_tempo = QDate::currentDate().addDays(30);
    bool dibuka = false;
    EXPECT_TRUE(di_form_penjualan(
        [&] { click(control<QWidget>("btambah_", "f_transaksi_penjualan_toko")); },
        [&](Tf_tambah_penjualan *f) {
            f->c_uang_kembali->setChecked(true);
            f->pilih_sel(1, 0);
            f->Edit1->setFocus();
            QTest::keyClicks(f->Edit1, "A1");
            QTest::keyClick(f->Edit1, Qt::Key_Return);
            bool tender_seen = false;
            when_shown<Tf_pengembalian_uang>([&](Tf_pengembalian_uang &tender) {
                Tf_pengembalian_uang *t = &tender;
                bool dp_seen = false;
                when_shown<Tf_pembayaran_dp>(
                    [&](Tf_pembayaran_dp &dp) {
                        ModalDriver tolak;
                        EXPECT_EQ(ketik_di(dp.DateEdit1, kTengah, jatuh_tempo.toString("ddMMyyyy")),
                                  jatuh_tempo.toString("dd/MM/yyyy").toStdString());
                        click_as_seen(dp.Edit5, dp.Edit5->rect().center());
                        EXPECT_EQ(dp.DateEdit1->date(), jatuh_tempo);
                        EXPECT_EQ(dp.Edit4->text(), "30");
                        EXPECT_TRUE(tolak.boxes.isEmpty()) << tolak.boxes.join(" | ").toStdString();
                        dibuka = true;
                        click(dp.Button2);
                    },
                    &dp_seen);
                // Short of the total: Yes (the driver of the sale below) makes it a down payment.
                QTest::keyClicks(t->lbayar, "100");
                QTest::keyClick(t->lbayar, Qt::Key_Return);
                QTest::keyClick(t->lbayar, Qt::Key_Escape);
                EXPECT_TRUE(dp_seen);
                if (t->isVisible()) t->close();
            }, &tender_seen);
            ModalDriver panel;
            panel.panels << f->VDialog1;
            type_into(f->ekode_kas, "KP");
            f->Edit1->setFocus();
            QTest::keyClick(f->Edit1, Qt::Key_F8);
            EXPECT_TRUE(tender_seen) << panel.messages.join(" | ").toStdString();
            QPointer<Tf_tambah_penjualan> form = f;
            ModalDriver keluar;
            keluar.panels << f->VDialog1;
            keluar.yes = {true, true};
            f->activateWindow();
            QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, 5000);
            f->Edit1->setFocus();
            QTest::keyClick(f->Edit1, Qt::Key_Escape);
            QTest::qWaitFor([&] { return form.isNull() || !form->isVisible(); }, 10000);
        }));
    EXPECT_TRUE(dibuka);
}

// The chart picks a month and a year from lists; the report row's date fields are
// hidden on its page, so it has no date to type.
TEST_F(DateFields, TheChartShowsNoDateField) {
    QWidget *p = buka("f_grafik_pemasukan");
    ASSERT_NE(p, nullptr);
    for (QDateEdit *d : p->findChildren<QDateEdit *>()) EXPECT_FALSE(d->isVisible()) << d->objectName().toStdString();
}

}  // namespace
