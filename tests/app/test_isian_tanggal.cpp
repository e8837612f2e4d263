// Every date field of the program, worked as a hurried hand works it: the screen
// opened from the side menu and its lists; the field reached by a click where the
// pointer lands in its text (before the day, inside it, at its end, inside the month,
// after the year), by a click on its spin arrow, by the wheel or by Tab; digits typed
// to the field that has the focus; then left by a click elsewhere, Tab or a scanned
// code, and on the screens that save or run, by F8, Enter or OK. What the field shows
// while typing is the date it will take or plainly unfinished, the date is taken once,
// when the person leaves; a date that does not exist is never taken: the field puts
// its date back and says so, and the key or button that left it does not act.
#include "app/isian_tanggal.h"
#include "backoffice/u_input_giroin.h"
#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
#include "backoffice/u_tambah_hutang.h"
#include "backoffice/u_tambah_pembelian.h"
#include "master/u_input_barang.h"
#include "master/u_input_member.h"
#include "master/u_input_pelanggan.h"
#include "pos/penjualan_model.h"
#include "pos/u_pengembalian_uang.h"
#include "pos/u_tambah_penjualan.h"
#include "pos/u_tambah_pinjaman.h"
#include "app/flat_panel.h"
#include "app/vcombo.h"
#include "app/vdialog.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"
#include "support/date_typing.h"
#include "support/modal_driver.h"
#include "support/pointer_click.h"
#include "support/kas_bayar.h"
#include "pos/dialog_driver.h"
#include "app/page_grid.h"
#include "windows/u_dialog_tanggal.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace {

const QDate kAwal(2026, 12, 14);  // the date each case starts from: 14/12/2026

// How the hand reaches the field.
enum class Datang { Klik, Panah, Roda, Tab };
struct Cara {
    Datang datang;
    int posisi;  // of a click: the cursor place in "dd/MM/yyyy" under the pointer
    const char *nama;
};
const Cara kAwalField{Datang::Klik, 0, "a click before the day"}, kDalamHari{Datang::Klik, 1, "a click inside the day"},
    kAkhirHari{Datang::Klik, 2, "a click at the end of the day"}, kTengah{Datang::Klik, 4, "a click inside the month"},
    kAkhir{Datang::Klik, 10, "a click after the year"}, kPanah{Datang::Panah, -1, "a click on the down arrow"},
    kRoda{Datang::Roda, -1, "a wheel notch"}, kTab{Datang::Tab, -1, "Tab"};

struct Ketikan {
    Cara cara;
    const char *tombol;  // digits and separators; '<' and '>' are Left and Right, '^' is Shift
    const char *tampil;  // shown after typing
    QDate tanggal;       // taken when the person leaves; null: none, the date it had comes back
    const char *tidak_ada = nullptr;  // the date the note names when none is taken
};

const Ketikan kKetikan[] = {
    // Reached by the arrows, the wheel or Tab, digits work as after a click; first,
    // while the field has seen no typing yet.
    {kPanah, "12122026", "12/12/2026", QDate(2026, 12, 12)},
    {kRoda, "30112027", "30/11/2027", QDate(2027, 11, 30)},
    {kPanah, "31022026", "31/02/2026", QDate(), "31/02/2026"},
    {kRoda, "12122026", "12/12/2026", QDate(2026, 12, 12)},
    {kTab, "05012027", "05/01/2027", QDate(2027, 1, 5)},
    {kTab, "3", "3_/12/2026", QDate(2026, 12, 3)},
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
    // One digit shows its part unfinished, never as another date; leaving makes it
    // the number typed.
    {kDalamHari, "7", "7_/12/2026", QDate(2026, 12, 7)},
    {kTengah, "5", "14/5_/2026", QDate(2026, 5, 14)},
    {kAkhir, "5", "14/12/5___", QDate(), "14/12/0005"},
    // Separators, Left and Right end a part; Shift does nothing: none of them takes
    // a date half typed.
    {kAwalField, "5/3/2027", "05/03/2027", QDate(2027, 3, 5)},
    {kAwalField, "2^>05", "02/05/2026", QDate(2026, 5, 2)},
    {kTengah, "1<3", "3_/01/2026", QDate(2026, 1, 3)},
    // Dates that do not exist are shown as typed, and never taken.
    {kAwalField, "31022026", "31/02/2026", QDate(), "31/02/2026"},
    {kTengah, "13", "14/13/2026", QDate(), "14/13/2026"},
    {kAwalField, "00122026", "00/12/2026", QDate(), "00/12/2026"},
};

std::string tampil(const QDate &d) { return d.toString("dd/MM/yyyy").toStdString(); }
std::string tidak_ada(const char *tanggal) {
    return std::string("Tanggal ") + tanggal + " tidak ada, tanggal tidak diubah";
}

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

// The note the field shows beside it; empty while none is in view.
std::string catatan(QDateEdit *d) {
    auto *c = d->window()->findChild<QLabel *>(kNamaCatatanTanggal);
    return c && c->isVisible() ? c->text().toStdString() : std::string();
}

// Somewhere else on the field's screen a person clicks: another edit, else a grid,
// else another date field, where the pointer lands on it.
QWidget *di_tempat_lain(QDateEdit *d) {
    const auto kena = [](QWidget *w) {
        QWidget *hit = under_pointer(w, w->rect().center());
        return hit == w || w->isAncestorOf(hit);
    };
    const auto boleh = [&](QWidget *w) {
        return w->isVisible() && w->isEnabled() && !d->isAncestorOf(w) && w->window() == d->window() && kena(w);
    };
    for (QLineEdit *e : d->window()->findChildren<QLineEdit *>())
        if (boleh(e) && !qobject_cast<QAbstractSpinBox *>(e->parentWidget()) && !e->isReadOnly()) return e;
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
}

QRect panah_bawah(QDateEdit *d) {
    QStyleOptionSpinBox opt;
    opt.initFrom(d);
    opt.subControls = QStyle::SC_All;
    opt.buttonSymbols = d->buttonSymbols();
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return d->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxDown, d);
}

// One notch of the wheel where the pointer rests on the field's text.
void roda(QDateEdit *d) { wheel_notch(teks(d), teks(d)->rect().center()); }

// Tab from the control before the field in the tab order (Backtab from the one after
// it when that one keeps Tab for itself, as a grid does).
void tab_ke(QDateEdit *d) {
    const auto boleh = [d](QWidget *w) {
        return w != d && !d->isAncestorOf(w) && w->window() == d->window() && (w->focusPolicy() & Qt::TabFocus) &&
               w->isVisible() && w->isEnabled() && !w->focusProxy();
    };
    for (const bool maju : {true, false}) {
        QWidget *w = d;
        do w = maju ? w->previousInFocusChain() : w->nextInFocusChain();
        while (w != d && !boleh(w));
        if (w == d) continue;
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w, maju ? Qt::Key_Tab : Qt::Key_Backtab);
        QApplication::processEvents();
        if (d->hasFocus()) return;
    }
    FAIL() << "Tab does not reach " << d->objectName().toStdString();
}

void datang(QDateEdit *d, const Cara &c) {
    switch (c.datang) {
    case Datang::Klik: klik(d, c.posisi); break;
    case Datang::Panah: click_as_seen(d, panah_bawah(d).center()); break;
    case Datang::Roda: roda(d); break;
    case Datang::Tab: tab_ke(d); break;
    }
    QApplication::processEvents();
}

// Keys to the control that has the focus.
void tekan(const char *tombol) {
    QWidget *fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr) << "no field has the focus";
    for (const char *c = tombol; *c; ++c) {
        if (*c == '<') QTest::keyClick(fokus, Qt::Key_Left);
        else if (*c == '>') QTest::keyClick(fokus, Qt::Key_Right);
        else if (*c == '^') QTest::keyClick(fokus, Qt::Key_Shift);
        else QTest::keyClick(fokus, *c);
    }
}

// Reaches the field and types; what it shows.
std::string ketik_di(QDateEdit *d, const Cara &cara, const char *tombol) {
    datang(d, cara);
    EXPECT_TRUE(d->hasFocus()) << cara.nama;
    tekan(tombol);
    return teks(d)->text().toStdString();
}

int digits(const char *s) { return int(std::count_if(s, s + strlen(s), [](char c) { return c >= '0' && c <= '9'; })); }

// Every typing case on one field, each from 14/12/2026, left by a click elsewhere;
// then the other ways of leaving it.
void semua_ketikan(QDateEdit *d, const std::string &nama) {
    QWidget *lain = di_tempat_lain(d);
    ASSERT_NE(lain, nullptr) << nama;
    for (const Ketikan &k : kKetikan) {
        // A field with a calendar has its button where the arrows would be.
        if (k.cara.datang == Datang::Panah && d->calendarPopup()) continue;
        SCOPED_TRACE(nama + ": " + k.cara.nama + ", typed " + k.tombol);
        d->setDate(kAwal);
        datang(d, k.cara);
        ASSERT_TRUE(d->hasFocus());
        const QDate semula = d->date();  // a step by the arrows or the wheel moved it
        QSignalSpy berubah(d, &QDateEdit::dateChanged);
        tekan(k.tombol);
        EXPECT_EQ(teks(d)->text().toStdString(), k.tampil);
        if (digits(k.tombol) < 8) EXPECT_EQ(d->date(), semula) << "taken before the person left it";
        click_as_seen(lain, lain->rect().center());
        QApplication::processEvents();
        EXPECT_FALSE(d->hasFocus()) << "the click elsewhere did not take the focus";
        const QDate hasil = k.tanggal.isValid() ? k.tanggal : semula;
        EXPECT_EQ(d->date(), hasil);
        EXPECT_EQ(teks(d)->text().toStdString(), tampil(hasil));
        EXPECT_EQ(catatan(d), k.tanggal.isValid() ? std::string() : tidak_ada(k.tidak_ada));
        EXPECT_LE(berubah.count(), 1) << "taken more than once";
    }
    // Left by Tab, or ended by letters typed into it, which never go into the date.
    const struct {
        const char *nama;
        std::function<void()> pergi;
        bool pindah;  // the focus moves on
    } pergi[] = {
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }, true},
        {"letters", [] { QTest::keyClicks(QApplication::focusWidget(), "BRG001"); }, false},
    };
    const struct {
        const char *tombol;
        QDate tanggal;
        const char *tidak_ada;
    } isi[] = {{"05012027", QDate(2027, 1, 5), nullptr}, {"3", QDate(2026, 12, 3), nullptr},
               {"31022026", QDate(), "31/02/2026"}};
    for (const auto &p : pergi)
        for (const auto &i : isi) {
            SCOPED_TRACE(nama + ": typed " + i.tombol + ", left by " + p.nama);
            d->setDate(kAwal);
            ketik_di(d, kAwalField, i.tombol);
            p.pergi();
            QApplication::processEvents();
            const QDate hasil = i.tanggal.isValid() ? i.tanggal : kAwal;
            EXPECT_EQ(d->date(), hasil);
            EXPECT_EQ(teks(d)->text().toStdString(), tampil(hasil));
            EXPECT_EQ(catatan(d), i.tanggal.isValid() ? std::string() : tidak_ada(i.tidak_ada));
            EXPECT_EQ(d->hasFocus(), !p.pindah);
            click_as_seen(lain, lain->rect().center());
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

// Types a date that does not exist after a click on the day; the field shows it red.
void ketik_tidak_ada(QDateEdit *d) {
    EXPECT_EQ(ketik_di(d, kAwalField, "31022026"), "31/02/2026");
    EXPECT_EQ(teks(d)->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(catatan(d), "Tanggal 31/02/2026 tidak ada");
}

// A picture of the window for a person to look at, when pictures are asked for.
void potret(QWidget *w, const QString &nama) {
    const QString shots = qEnvironmentVariable("POS_TEST_SHOTS");
    if (!shots.isEmpty()) w->window()->grab().save(shots + "/" + nama + ".png");
}

// Backspace, Delete, Home and End while a date is half typed edit the typing: nothing
// is taken until the person leaves the field, and the digits after them go where the
// person put the cursor. Each case after a click on the day of the date the field
// has (in December 2026), the keys struck by a person's hand.
void koreksi(QDateEdit *d, const std::string &nama) {
    QWidget *lain = di_tempat_lain(d);
    ASSERT_NE(lain, nullptr) << nama;
    const struct {
        const char *sebelum;
        Qt::Key tombol;
        const char *tampil;  // after the key; null: the date the field has
        const char *sesudah, *akhir;
        QDate tanggal;
    } kasus[] = {
        {"10", Qt::Key_Backspace, "1_/12/2026", "5", "15/12/2026", QDate(2026, 12, 15)},
        {"1", Qt::Key_Delete, nullptr, "16", "16/12/2026", QDate(2026, 12, 16)},
        {"05", Qt::Key_Home, "05/12/2026", "28", "28/12/2026", QDate(2026, 12, 28)},
        {"27", Qt::Key_End, "27/12/2026", "2027", "27/12/2027", QDate(2027, 12, 27)},
    };
    for (const auto &k : kasus) {
        SCOPED_TRACE(nama + ": " + k.sebelum + " then " + QTest::toString(k.tombol));
        const QDate semula = d->date();
        const QString teks_semula = teks(d)->text();
        QSignalSpy berubah(d, &QDateEdit::dateChanged);
        klik(d, 0);
        ASSERT_TRUE(d->hasFocus());
        type_as_person(k.sebelum);
        press_as_person(k.tombol);
        EXPECT_EQ(teks(d)->text(), k.tampil ? QString(k.tampil) : teks_semula);
        type_as_person(k.sesudah);
        EXPECT_EQ(teks(d)->text().toStdString(), k.akhir);
        EXPECT_EQ(d->date(), semula) << "taken before the person left it";
        EXPECT_TRUE(d->hasFocus());
        click_as_seen(lain, lain->rect().center());
        EXPECT_EQ(d->date(), k.tanggal);
        EXPECT_EQ(teks(d)->text().toStdString(), k.akhir);
        EXPECT_EQ(catatan(d), "");
        EXPECT_EQ(berubah.count(), 1);
    }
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000)) << id.toStdString();
        return page(id);
    }
    // The editor a page's Tambah opens, worked while it is shown.
    template <class Form>
    void tambah(const QString &id, std::function<void(Form &)> act) {
        ASSERT_NE(buka(id), nullptr);
        with_form<Form>("btambah_", id, act);
    }
    static QString satu(const QString &sql) { return db().scalar(sql).value_or("<null>"); }

    // The till opened from its list, item A1 in stock: kerja works the form, which is
    // then left by Escape.
    void di_kasir(const std::function<void(Tf_tambah_penjualan *)> &kerja) {
        exec("delete from barang");
        exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis) values "
             "(\"A1\",\"Sabun Mandi\",\"PCS\",1,1000,50000,10,\"BARANG\")");
        ASSERT_NE(buka("f_transaksi_penjualan_toko"), nullptr);
        EXPECT_TRUE(di_form_penjualan([&] { click(control<QWidget>("btambah_", "f_transaksi_penjualan_toko")); },
                                      [&](Tf_tambah_penjualan *f) {
                                          QPointer<Tf_tambah_penjualan> form = f;
                                          kerja(f);
                                          ModalDriver keluar;
                                          keluar.panels << f->VDialog1;
                                          keluar.yes = {true, true};
                                          f->activateWindow();
                                          QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, 5000);
                                          f->Edit1->setFocus();
                                          QTest::keyClick(f->Edit1, Qt::Key_Escape);
                                          QTest::qWaitFor([&] { return form.isNull() || !form->isVisible(); }, 10000);
                                      }));
    }
    void jual_a1(Tf_tambah_penjualan *f) {
        f->pilih_sel(1, 0);
        f->Edit1->setFocus();
        QTest::keyClicks(f->Edit1, "A1");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
    }
    // F8 with the cash account KP; true when the dialog kerja works was shown.
    template <class Dialog>
    bool f8_ke(Tf_tambah_penjualan *f, std::function<void(Dialog &)> kerja) {
        bool dilihat = false;
        const auto dialog = when_shown<Dialog>(kerja, &dilihat);
        ModalDriver panel;
        panel.panels << f->VDialog1;
        type_into(f->ekode_kas, "KP");
        f->Edit1->setFocus();
        QTest::keyClick(f->Edit1, Qt::Key_F8);
        EXPECT_TRUE(dilihat) << panel.messages.join(" | ").toStdString();
        return dilihat;
    }

    // F8 struck at the till, 20,000 received in the tender: the sale's code, once it
    // is stored, and the till active again.
    QString f8_lunas(Tf_tambah_penjualan *f, const ModalDriver &kasir) {
        const QString kode = f->ekode->text();
        DialogDriver<Tf_pengembalian_uang> tender;
        tender.isi = [](Tf_pengembalian_uang *t) {
            QTest::keyClicks(t->lbayar, "20000");
            QTest::keyClick(t->lbayar, Qt::Key_Return);
        };
        press_as_person(Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return satu("select count(*) from penjualan where kode=\"" + kode + "\"") == "1"; }, 60000))
            << kasir.messages.join(" | ").toStdString();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, 60000));
        return kode;
    }

    // Customer P1's sale J-1 paid whole into BCA on the payment form, dated 14/12/2026.
    static void bayar_j1(Tf_tambah_hutang &f) {
        f.etanggal->setDate(kAwal);
        type_into(f.esupplier, "P1");
        QTest::keyClick(f.esupplier, Qt::Key_Return);
        ASSERT_TRUE(f.s1->isVisible());
        pilih_kas_bayar(f, "BCA");
        QTest::keyClicks(f.s1, "J-1");
        QTest::keyClick(f.s1, Qt::Key_Return);
        QTest::keyClicks(f.s1, "100000");
        QTest::keyClick(f.s1, Qt::Key_Return);
    }

    // J-1 owed whole again, whatever payment a case before stored.
    void j1_terutang_lagi() {
        for (const char *t : {"piutang", "itempiutang"}) exec(QString("delete from ") + t);
        exec("update penjualan set lunas=\"False\",piutang=100000 where kode=\"J-1\"");
        exec("update pelanggan set saldo_piutang=100000 where kode=\"P1\"");
    }
    // A payment of J-1 on a new payment form, worked by kerja; its code.
    QString pembayaran_j1(const std::function<void(Tf_tambah_hutang &)> &kerja) {
        QString kode;
        EXPECT_NE(buka("f_transaksi_piutang"), nullptr);
        answerer.stop();
        with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
            kode = f.ekode->text();
            bayar_j1(f);
            kerja(f);
        });
        return kode;
    }
    // F8 struck on the payment form saves it; Escape then leaves it.
    static void simpan_lalu_keluar(Tf_tambah_hutang &f) {
        {
            ModalDriver driver;
            press_as_person(Qt::Key_F8);
            EXPECT_EQ(driver.boxes.value(0), "DATA TELAH DISIMPAN");
        }
        ModalDriver leave;
        QTest::keyClick(f.esupplier, Qt::Key_Escape);
    }

    // A sale of that date paid short at the till: Yes makes it a down payment, and
    // kerja works the down-payment dialog.
    void uang_muka(const QDate &tanggal_jual, const std::function<void(Tf_pembayaran_dp &)> &kerja) {
        answerer.stop();  // the boxes are answered by the drivers, never the due-date dialog
        bool dibuka = false;
        di_kasir([&](Tf_tambah_penjualan *f) {
            f->tglpo->setDate(tanggal_jual);
            f->c_uang_kembali->setChecked(true);
            jual_a1(f);
            f8_ke<Tf_pengembalian_uang>(f, [&](Tf_pengembalian_uang &t) {
                bool dp_seen = false;
                const auto dp_dialog = when_shown<Tf_pembayaran_dp>(
                    [&](Tf_pembayaran_dp &dp) {
                        kerja(dp);
                        dibuka = true;
                        click(dp.Button2);
                    },
                    &dp_seen);
                QTest::keyClicks(t.lbayar, "100");
                QTest::keyClick(t.lbayar, Qt::Key_Return);
                QTest::keyClick(t.lbayar, Qt::Key_Escape);
                EXPECT_TRUE(dp_seen);
            });
        });
        EXPECT_TRUE(dibuka);
    }
};

// The report row and the calendar of its end date. Its OK runs the report on the
// dates shown; the click that leaves a date that does not exist puts the date back
// and runs nothing.
TEST_F(DateFields, TheReportPeriodRow) {
    const QString id = "f_laporan_penjualan_periode";
    w->resize(1366, 768);  // the period row is laid out for the window's width
    ASSERT_NE(buka(id), nullptr);
    auto *mulai = control<QDateEdit>("tanggal_mulai_", id), *akhir = control<QDateEdit>("tanggal_akhir_", id);
    semua_ketikan(mulai, "report start");
    semua_ketikan(akhir, "report end");

    auto *grid = control<PageGrid>("dbgrid_", id);
    const auto ada_j1 = [grid] {
        const QAbstractItemModel *m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString() == "J-1") return true;
        return false;
    };
    w->resize(Tf_utama::start_geometry(QRect(0, 0, 1366, 768)).size());  // as it opens on a 1366x768 screen
    EXPECT_EQ(ketik_di(mulai, kAwalField, "01112026"), "01/11/2026");
    EXPECT_EQ(ketik_di(akhir, kAwalField, "30112026"), "30/11/2026");
    click(control<FlatButton>("buttonOKPeriode_", id));
    ASSERT_TRUE(QTest::qWaitFor(ada_j1, 60000)) << "the November sale is not in the report";
    exec("delete from penjualan");
    ketik_tidak_ada(akhir);
    potret(akhir, "tanggal_merah_laporan");
    click(control<FlatButton>("buttonOKPeriode_", id));
    QTest::qWait(100);
    EXPECT_TRUE(ada_j1()) << "the report ran";
    EXPECT_EQ(akhir->date(), QDate(2026, 11, 30));
    EXPECT_EQ(teks(akhir)->text(), "30/11/2026");
    EXPECT_EQ(catatan(akhir), tidak_ada("31/02/2026"));
    potret(akhir, "tanggal_kembali_laporan");
    // The next click runs it, on the dates in view.
    click(control<FlatButton>("buttonOKPeriode_", id));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ada_j1(); }, 60000)) << "the report did not run";
}

// Its OK and Enter look for the documents of the dates shown; a date that does not
// exist typed, the press that leaves it puts it back and looks for nothing.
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
        const struct {
            const char *nama;
            std::function<void()> tekan;
        } jalan[] = {{"OK", [&] { click(d->Button1); }},
                     {"Enter", [&] { QTest::keyClick(d->DateEdit2, Qt::Key_Return); }}};
        for (const auto &j : jalan) {
            SCOPED_TRACE(j.nama);
            d->DateEdit2->setDate(kAwal);
            messages.clear();
            ketik_tidak_ada(d->DateEdit2);
            j.tekan();
            QTest::qWait(100);
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
            EXPECT_EQ(d->DateEdit2->date(), kAwal);
            EXPECT_EQ(teks(d->DateEdit2)->text(), "14/12/2026");
            EXPECT_EQ(catatan(d->DateEdit2), tidak_ada("31/02/2026"));
            // Pressed again, it looks for the dates in view: no expense there.
            j.tekan();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
            EXPECT_EQ(messages, QStringList{"Maaf, tidak ada yang ditemukan"});
            EXPECT_TRUE(d->isVisible());
            // The offscreen platform gives the dialog no activation back when the box closes.
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        }
        // A date typed whole and left by Enter is the one looked for.
        messages.clear();
        EXPECT_EQ(ketik_di(d->DateEdit2, kAwalField, "15122026"), "15/12/2026");
        QTest::keyClick(d->DateEdit2, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
        EXPECT_EQ(d->DateEdit2->date(), QDate(2026, 12, 15));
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

// The payment form saves on F8's release. A date that does not exist typed, F8
// pressed and released puts the date back and saves nothing; the next F8 saves the
// date in view, and one typed and left by F8 is the one stored.
TEST_F(DateFields, ThePaymentFormStoresTheDateShown) {
    ASSERT_NE(buka("f_transaksi_piutang"), nullptr);
    answerer.stop();
    QString kode;
    with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
        semua_ketikan(f.etanggal, "payment");
        kode = f.ekode->text();
        bayar_j1(f);
        {
            ModalDriver driver;
            ketik_tidak_ada(f.etanggal);
            potret(&f, "tanggal_merah_pembayaran");
            QTest::keyClick(f.etanggal, Qt::Key_F8);
            QTest::qWait(50);
            EXPECT_TRUE(driver.boxes.isEmpty()) << driver.boxes.join(" | ").toStdString();
            EXPECT_EQ(satu("select count(*) from piutang"), "0");
            EXPECT_EQ(teks(f.etanggal)->text(), "14/12/2026");
            EXPECT_EQ(catatan(f.etanggal), tidak_ada("31/02/2026"));
            potret(&f, "tanggal_kembali_pembayaran");
        }
        {
            ModalDriver driver;
            EXPECT_EQ(ketik_di(f.etanggal, kAkhirHari, "13"), "13/12/2026");
            QTest::keyClick(f.etanggal, Qt::Key_F8);
            EXPECT_EQ(driver.boxes.value(0), "DATA TELAH DISIMPAN");
        }
        ModalDriver leave;
        QTest::keyClick(f.esupplier, Qt::Key_Escape);
    });
    EXPECT_EQ(satu("select tanggal from piutang where kode=\"" + kode + "\""), "2026-12-13");
    EXPECT_EQ(satu("select count(*) from piutang"), "1");
}

TEST_F(DateFields, TheGiroEditor) {
    ASSERT_NE(buka("f_transaksi_piutang"), nullptr);
    answerer.stop();
    with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
        bool giro = false;
        const auto giro_dialog = when_shown<Tf_input_giroin>(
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
    const auto form = when_shown<Tf_tambah_pembelian>(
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
        // The click on Simpan that leaves a month 13 puts the date back and saves nothing.
        click(f.bsimpan);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.DateEdit2->date(), kAwal);
        EXPECT_EQ(catatan(f.DateEdit2), tidak_ada("14/13/2026"));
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

// A stored date that may be empty, corrected as a person corrects it in its editor: a
// key struck to correct a part never loses the date, the date is emptied only with
// the whole of it selected, and Simpan stores what the field shows; Tab leaves the
// field whatever it shows. Each case from the stored date, made through the editor;
// keys: digits, B Backspace, D Delete, A the select-all key, T Tab, M Select All in
// the field's own menu (a right click on the day) chosen by a click, K the same
// chosen by keys.
struct KoreksiTersimpan {
    const char *nama;
    int klik;            // the cursor place clicked in "dd/MM/yyyy"
    const char *tombol;
    const char *tampil;  // shown before Tab
    QDate hasil;         // stored; null: no date
    const char *catatan = "";
};

void tekan_orang(QDateEdit *d, const char *tombol) {
    for (const char *c = tombol; *c; ++c) {
        if (*c == 'M' || *c == 'K') {
            QLineEdit *t = teks(d);
            const QStringList menu = choose_from_menu(t, QPoint(x_dari(t, 1), t->height() / 2), "Select All", *c == 'K');
            EXPECT_TRUE(menu.contains("Select All")) << menu.join(",").toStdString();
            EXPECT_EQ(t->selectedText(), t->text()) << "not the whole date selected";
        } else if (*c == 'B') press_as_person(Qt::Key_Backspace);
        else if (*c == 'D') press_as_person(Qt::Key_Delete);
        else if (*c == 'A') press_as_person(Qt::Key_A, Qt::ControlModifier);
        else if (*c == 'T') press_as_person(Qt::Key_Tab);
        else type_as_person(QString(QChar(*c)));
    }
}

std::vector<KoreksiTersimpan> koreksi_tersimpan(const QDate &d) {
    const auto hari = [&](int h) { return QDate(d.year(), d.month(), h); };
    const auto teks_dengan = [&](int dari, const QString &isi) {
        return d.toString("dd/MM/yyyy").replace(dari, isi.size(), isi).toStdString();
    };
    static std::vector<std::string> simpan;  // the texts live as long as the cases
    simpan = {teks_dengan(0, "15"), teks_dengan(6, "2027"), teks_dengan(6, "15__"),
              "Tanggal " + teks_dengan(6, "0015") + " tidak ada, tanggal tidak diubah", teks_dengan(0, "2_")};
    return {
        {"Backspace on the day, then 15", 0, "B15", simpan[0].c_str(), hari(15)},
        {"Delete on the day, then 15", 1, "D15", simpan[0].c_str(), hari(15)},
        {"a click on the year, Backspace empties it, then 2027", 10, "B2027", simpan[1].c_str(),
         QDate(2027, d.month(), d.day())},
        {"a click on the year, Backspace, then 15: the year 0015 is put back", 10, "B15", simpan[2].c_str(), d,
         simpan[3].c_str()},
        {"a digit in the day taken back by Backspace, then another", 1, "1B2", simpan[4].c_str(), hari(2)},
        {"the whole date selected, then Delete", 4, "AD", "__/__/____", QDate()},
        {"the whole date selected, then Backspace", 0, "AB", "__/__/____", QDate()},
        {"Select All from the field's menu, then Delete", 4, "MD", "__/__/____", QDate()},
        {"Select All from the field's menu by keys, then Backspace", 0, "KB", "__/__/____", QDate()},
        {"Select All from the field's menu, then a whole date", 10, "M01022027", "01/02/2027", QDate(2027, 2, 1)},
    };
}

TEST_F(DateFields, ACorrectionKeepsAStoredDateAndOnlyTheWholeDateSelectedEmptiesIt) {
    // The stored date as the database gives it.
    const auto tersimpan = [](const QString &sql) { return satu(sql).toStdString(); };
    // No date is written as day zero, as the data module writes an empty date.
    const auto disimpan = [](const QDate &d) { return (d.isValid() ? d : QDate(1899, 12, 30)).toString("yyyy-MM-dd").toStdString(); };
    const QDate lahir(1990, 4, 3), beli(2026, 11, 20);
    const auto ketik_tanggal = [](QDateEdit *d, const QDate &t) {
        klik(d, 0);
        type_as_person(t.toString("ddMMyyyy"));
        press_as_person(Qt::Key_Tab);
    };
    const auto tab_tanggal = [](QDialog &f, QDateEdit *d) {
        auto *tabs = f.findChild<QTabWidget *>();
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(d)) click_as_seen(tabs->tabBar(), tabs->tabBar()->tabRect(i).center());
    };
    const struct {
        const char *nama, *halaman, *cari, *nilai, *kolom;
        QDate semula;
        std::function<QDateEdit *(QDialog &)> field;
    } fields[] = {
        {"member birth date", "f_data_member", "nama", "SITI", "select tgl_lahir from member where nama=\"SITI\"", lahir,
         [](QDialog &f) { return static_cast<Tf_input_member &>(f).DateEdit1; }},
        {"member expiry", "f_data_member", "nama", "SITI", "select expired from member where nama=\"SITI\"",
         QDate(2027, 12, 31), [](QDialog &f) { return static_cast<Tf_input_member &>(f).DateEdit2; }},
        {"item Tgl Beli", "f_data_barang", "kode", "TG1", "select tgl_terakhir from barang where kode=\"TG1\"", beli,
         [](QDialog &f) { return static_cast<Tf_input_barang &>(f).tgl_beli; }},
        {"item Expired", "f_data_barang", "kode", "TG1", "select expired from barang where kode=\"TG1\"",
         QDate(2028, 6, 30), [](QDialog &f) { return static_cast<Tf_input_barang &>(f).tgl_expired; }},
    };
    // The member and the item, their dates typed in their editors.
    tambah<Tf_input_member>("f_data_member", [&](Tf_input_member &f) {
        QTest::keyClicks(f.DBEdit1, "778899");
        type_into(f.DBEdit2, "SITI");
        ketik_tanggal(f.DateEdit1, lahir);
        ketik_tanggal(f.DateEdit2, QDate(2027, 12, 31));
        click(f.bsimpan);
        EXPECT_FALSE(f.isVisible());
    });
    tambah<Tf_input_barang>("f_data_barang", [&](Tf_input_barang &f) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.siap; }, 60000));
        type_into(f.DBEdit1, "TG1");
        type_into(f.DBEdit2, "TEH TUBRUK");
        choose(f.DBLookupComboBox3, "PCS");
        choose(f.DBLookupComboBox4, "PCS");
        type_into(f.findChild<QLineEdit *>("DBEdit4"), "1");
        type_into(f.findChild<QLineEdit *>("DBEdit5"), "1000");
        type_into(f.findChild<QLineEdit *>("DBEdit6"), "1500");
        tab_tanggal(f, f.tgl_beli);
        ketik_tanggal(f.tgl_beli, beli);
        ketik_tanggal(f.tgl_expired, QDate(2028, 6, 30));
        click(f.bsimpan);
    });
    for (const auto &fl : fields) ASSERT_EQ(tersimpan(fl.kolom), disimpan(fl.semula)) << fl.nama;

    // Opens the row's editor with Edit, works the field and stores it with Simpan.
    const auto di_editor = [&](const auto &fl, const std::function<void(QDateEdit *)> &kerja) {
        click_row(fl.halaman, fl.cari, fl.nilai);
        bool dilihat = false;
        when_modal_opens([&](QWidget *w) {
            auto *f = qobject_cast<QDialog *>(w);
            ASSERT_NE(f, nullptr);
            dilihat = true;
            if (auto *barang = qobject_cast<Tf_input_barang *>(f)) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return barang->siap; }, 60000));
            }
            QDateEdit *d = fl.field(*f);
            tab_tanggal(*f, d);
            kerja(d);
            click(f->findChild<QPushButton *>("bsimpan"));
            EXPECT_FALSE(f->isVisible()) << messages.join(" | ").toStdString();
        });
        click(control<QWidget>("bedit_", fl.halaman));
        EXPECT_TRUE(dilihat) << fl.nama;
    };
    for (const auto &fl : fields)
        for (const KoreksiTersimpan &k : koreksi_tersimpan(fl.semula)) {
            SCOPED_TRACE(std::string(fl.nama) + ": " + k.nama);
            di_editor(fl, [&](QDateEdit *d) {
                EXPECT_EQ(tampil(d->date()), tampil(fl.semula));
                klik(d, k.klik);
                tekan_orang(d, k.tombol);
                EXPECT_EQ(teks(d)->text().toStdString(), k.tampil);
                press_as_person(Qt::Key_Tab);
                EXPECT_FALSE(d->hasFocus()) << "Tab stayed in the field";
                EXPECT_EQ(catatan(d), k.catatan);
            });
            EXPECT_EQ(tersimpan(fl.kolom), disimpan(k.hasil));
            if (k.hasil == fl.semula) continue;
            // The stored date typed back for the next case.
            di_editor(fl, [&](QDateEdit *d) { ketik_tanggal(d, fl.semula); });
            ASSERT_EQ(tersimpan(fl.kolom), disimpan(fl.semula));
        }
}

// The till's sale date. F8 saves on its press there: a date that does not exist
// typed, F8 puts the date back and opens no tender. A click on the item input and a
// scanned code then add the item, and the date stays as it was.
TEST_F(DateFields, TheTillsSaleDate) {
    exec("update level set edittgljual=\"True\"");
    start_as("MASTER");
    di_kasir([&](Tf_tambah_penjualan *f) {
        ASSERT_TRUE(f->tglpo->isEnabled());
        f->resize(1366, 768);
        QTest::qWait(20);
        QLineEdit *t = teks(f->tglpo);
        // The whole date is in view in its field.
        EXPECT_GE(t->width(), t->fontMetrics().horizontalAdvance(t->text()) + 4)
            << t->width() << " " << t->fontMetrics().horizontalAdvance(t->text());
        semua_ketikan(f->tglpo, "sale date");
        f->activateWindow();
        QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, 5000);

        f->tglpo->setDate(kAwal);
        f->pilih_sel(1, 0);
        ModalDriver kasir;
        kasir.panels << f->VDialog1;
        DialogDriver<Tf_pengembalian_uang> tender;
        tender.isi = [](Tf_pengembalian_uang *t) { t->close(); };
        ketik_tidak_ada(f->tglpo);
        QTest::keyClick(f->tglpo, Qt::Key_F8);
        QTest::qWait(100);
        EXPECT_EQ(tender.dibuka, 0);
        EXPECT_TRUE(kasir.messages.isEmpty()) << kasir.messages.join(" | ").toStdString();
        EXPECT_EQ(f->tglpo->date(), kAwal);
        EXPECT_EQ(catatan(f->tglpo), tidak_ada("31/02/2026"));

        ketik_tidak_ada(f->tglpo);
        click_as_seen(f->Edit1, f->Edit1->rect().center());
        EXPECT_TRUE(f->Edit1->hasFocus());
        QTest::keyClicks(f->Edit1, "A1");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return f->s1->model()->index(1, k_nama).data().toString() == "Sabun Mandi"; }, 60000));
        EXPECT_EQ(f->tglpo->date(), kAwal);
        EXPECT_EQ(teks(f->tglpo)->text(), "14/12/2026");
        EXPECT_EQ(satu("select count(*) from penjualan where kode<>\"J-1\""), "0");
    });
}

// The due date of a down payment's rest, in the dialog the tender opens when the money
// received is short: a whole date typed after a click on the day, Shift pressed between
// its digits, is the due date, taken once, so the days to it follow and no refusal of
// the dates between shows.
TEST_F(DateFields, TheTillsDueDateOfADownPayment) {
    uang_muka(kAwal, [](Tf_pembayaran_dp &dp) {  // the due date starts a week after the sale
        ModalDriver tolak;
        EXPECT_EQ(dp.DateEdit1->date(), QDate(2026, 12, 21));
        QSignalSpy berubah(dp.DateEdit1, &QDateEdit::dateChanged);
        EXPECT_EQ(ketik_di(dp.DateEdit1, kAwalField, "1^4012027"), "14/01/2027");
        click_as_seen(dp.Edit5, dp.Edit5->rect().center());
        EXPECT_EQ(dp.DateEdit1->date(), QDate(2027, 1, 14));
        EXPECT_EQ(dp.Edit4->text(), "31");
        EXPECT_EQ(berubah.count(), 1);
        EXPECT_TRUE(tolak.boxes.isEmpty()) << tolak.boxes.join(" | ").toStdString();
        // A day that does not exist, left by Tab: the due date stays.
        ketik_tidak_ada(dp.DateEdit1);
        QTest::keyClick(dp.DateEdit1, Qt::Key_Tab);
        EXPECT_EQ(dp.DateEdit1->date(), QDate(2027, 1, 14));
        EXPECT_EQ(dp.Edit4->text(), "31");
        EXPECT_TRUE(tolak.boxes.isEmpty()) << tolak.boxes.join(" | ").toStdString();
    });
}

// Every typing case on the due date, of a sale dated before all of them.
TEST_F(DateFields, TheTillsDueDateField) {
    uang_muka(QDate(2000, 1, 3), [](Tf_pembayaran_dp &dp) {
        ModalDriver tolak;
        semua_ketikan(dp.DateEdit1, "due date");
        EXPECT_TRUE(tolak.boxes.isEmpty()) << tolak.boxes.join(" | ").toStdString();
    });
}

// The instalment schedule's start date, in the dialog F8 opens for a sale on
// instalments (to a customer who owes nothing).
TEST_F(DateFields, TheTillsInstalmentDate) {
    exec("insert into pelanggan (kode,nama,alamat) values (\"P2\",\"Sari\",\"Jl. Melati\")");
    answerer.stop();
    di_kasir([&](Tf_tambah_penjualan *f) {
        jual_a1(f);
        f->eno_member->setFocus();
        QTest::keyClicks(f->eno_member, "P2");
        QTest::keyClick(f->eno_member, Qt::Key_Return);
        ASSERT_FALSE(f->enama->text().isEmpty());
        click_as_seen(f->ebayar->tombol_turun(), f->ebayar->tombol_turun()->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->list_open(); }, 60000));
        QListWidget *l = f->ebayar->daftar_turun();
        const auto pilihan = l->findItems("ANGSURAN", Qt::MatchExactly);
        ASSERT_EQ(pilihan.size(), 1);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(pilihan[0]).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->text() == "ANGSURAN"; }, 60000));
        f8_ke<Tf_tambah_pinjaman>(f, [&](Tf_tambah_pinjaman &p) {
            semua_ketikan(p.DBDateEdit1, "instalment date");
            click(p.Button2);
        });
    });
}

// The chart picks a month and a year from lists; the report row's date fields are
// hidden on its page, so it has no date to type.
TEST_F(DateFields, TheChartShowsNoDateField) {
    QWidget *p = buka("f_grafik_pemasukan");
    ASSERT_NE(p, nullptr);
    for (QDateEdit *d : p->findChildren<QDateEdit *>()) EXPECT_FALSE(d->isVisible()) << d->objectName().toStdString();
}

}  // namespace

// Corrections while typing the down payment's due date: the refusal of a due date not
// after the sale's never shows for a date half typed. And on the report row's start.
TEST_F(DateFields, CorrectionKeysEditTheTypingAndTakeNothingEarly) {
    const QString id = "f_laporan_penjualan_periode";
    w->resize(1366, 768);
    ASSERT_NE(buka(id), nullptr);
    auto *mulai = control<QDateEdit>("tanggal_mulai_", id);
    mulai->setDate(kAwal);
    koreksi(mulai, "report start");
    uang_muka(kAwal, [](Tf_pembayaran_dp &dp) {
        ModalDriver tolak;
        koreksi(dp.DateEdit1, "due date");
        EXPECT_TRUE(tolak.boxes.isEmpty()) << tolak.boxes.join(" | ").toStdString();
    });
}

// The next item's code scanned while the focus is still in the till's sale date, after
// a date typed whole or half: the date keeps what it had, the code reaches the item
// input and its item is added, and F8 stores the sale under the date shown.
TEST_F(DateFields, AScanIntoTheSaleDateAddsTheItemAndTheSaleKeepsTheDateShown) {
    exec("update level set edittgljual=\"True\"");
    start_as("MASTER");
    di_kasir([&](Tf_tambah_penjualan *f) {
        exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis,kode_barcode) values "
             "(\"K1\",\"Kopi Bubuk\",\"PCS\",1,1000,20000,10,\"BARANG\",\"2012345678905\")");
        const struct {
            const char *ketik;
            QDate tanggal;
        } kasus[] = {{"13122026", QDate(2026, 12, 13)}, {"10", QDate(2026, 12, 10)}};
        for (const auto &k : kasus) {
            SCOPED_TRACE(std::string("typed ") + k.ketik);
            ModalDriver kasir;
            kasir.panels << f->VDialog1;
            type_into(f->ekode_kas, "KP");
            f->tglpo->setDate(kAwal);
            klik(f->tglpo, 0);
            type_as_person(k.ketik);
            scan_code("2012345678905");
            EXPECT_EQ(f->tglpo->date(), k.tanggal);
            EXPECT_EQ(teks(f->tglpo)->text().toStdString(), tampil(k.tanggal));
            EXPECT_EQ(catatan(f->tglpo), "");
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return f->s1->model()->index(1, k_nama).data().toString() == "Kopi Bubuk"; }, 60000))
                << f->s1->model()->index(1, k_nama).data().toString().toStdString();
            EXPECT_TRUE(f->Edit1->hasFocus());
            const QString kode = f8_lunas(f, kasir);
            EXPECT_EQ(satu("select tanggal from penjualan where kode=\"" + kode + "\""),
                      k.tanggal.toString("yyyy-MM-dd"));
        }
    });
}

// The till's sale date, after a click on its day, fed the keys of a scanner, or a
// person's whole date and what ends it (keys without the window system's times are a
// person's). A scan's item is added and the date keeps what it had. A person's whole
// date is taken when the typing ends.
// Then F8 stores the sale: its date and its lines.
TEST_F(DateFields, TheSaleDateTakesACodeAtAnyPaceAsTheItemsAndADateWhenTheTypingEnds) {
    exec("update level set edittgljual=\"True\"");
    start_as("MASTER");
    di_kasir([&](Tf_tambah_penjualan *f) {
        exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis,kode_barcode) values "
             "(\"K1\",\"Kopi Bubuk\",\"PCS\",1,1000,20000,10,\"BARANG\",\"2012345678905\")");
        const QString kode_barang = "2012345678905";
        const struct {
            const char *nama;
            QString tombol;        // '\r' Enter, '\t' Tab
            unsigned long jeda;    // between two keys; the first comes after a person's pause
            bool berwaktu;         // the keys carry the window system's time
            int lain_di;           // the key that comes after another gap; -1: none
            unsigned long lain;
            bool klik_lain;        // then a click on the item input
            QDate tanggal;
        } kasus[] = {
            {"13 digits and Enter, 40 ms a key", kode_barang + "\r", 40, true, -1, 0, false, kAwal},
            {"a person's 15122026 without key times, then Enter", "15122026\r", 40, false, -1, 0, false,
             QDate(2026, 12, 15)},
            {"a 5 ms burst with one 50 ms gap", kode_barang + "\r", 5, true, 7, 50, false, kAwal},
            {"a person's 15122026, then Enter", "15122026\r", kPersonGap, true, -1, 0, false, QDate(2026, 12, 15)},
            {"a person's 15122026, then Tab", "15122026\t", kPersonGap, true, -1, 0, false, QDate(2026, 12, 15)},
            {"a person's 15122026, then a click elsewhere", "15122026", kPersonGap, true, -1, 0, true,
             QDate(2026, 12, 15)},
        };
        for (const auto &k : kasus) {
            SCOPED_TRACE(k.nama);
            ModalDriver kasir;
            kasir.panels << f->VDialog1;
            type_into(f->ekode_kas, "KP");
            f->tglpo->setDate(kAwal);
            klik(f->tglpo, 0);
            ASSERT_TRUE(f->tglpo->hasFocus());
            for (int i = 0; i < k.tombol.size(); ++i) {
                const QChar c = k.tombol[i];
                const Qt::Key key = c == '\r' ? Qt::Key_Return : c == '\t' ? Qt::Key_Tab : QTest::asciiToKey(c.toLatin1());
                stamped_key(key, QString(c), i == 0 ? kPersonGap : i == k.lain_di ? k.lain : k.jeda, {}, k.berwaktu);
            }
            if (k.klik_lain) click_as_seen(f->Edit1, f->Edit1->rect().center());
            QApplication::processEvents();
            EXPECT_EQ(tampil(f->tglpo->date()), tampil(k.tanggal));
            EXPECT_EQ(teks(f->tglpo)->text().toStdString(), tampil(k.tanggal));
            EXPECT_EQ(catatan(f->tglpo), "");
            const auto baris = [&](int r) { return f->s1->model()->index(r, k_nama).data().toString(); };
            if (baris(1).isEmpty() && k.tanggal != kAwal) {
                // The person's date taken, the item is scanned at the item input.
                click_as_seen(f->Edit1, f->Edit1->rect().center());
                scan_code(kode_barang);
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return baris(1) == "Kopi Bubuk"; }, 60000)) << baris(1).toStdString();
            EXPECT_EQ(baris(2), "");
            const QString kode = f8_lunas(f, kasir);
            EXPECT_EQ(satu("select tanggal from penjualan where kode=\"" + kode + "\"").toStdString(),
                      k.tanggal.toString("yyyy-MM-dd").toStdString());
            EXPECT_EQ(rows("select concat(kode_barang,'|',qty) from itempenjualan where kode=\"" + kode + "\"")
                          .join(" ; ")
                          .toStdString(),
                      "K1|1.00");
        }
    });
}

// The payment form's date takes no scanned code: it keeps the date typed, says the
// code was not taken, and F8 stores the date shown. A scanner's burst after a date
// typed whole; then a slower scanner's code.
TEST_F(DateFields, AScanIntoThePaymentDateIsNotTakenAndTheDateShownIsStored) {
    const QString kode = pembayaran_j1([&](Tf_tambah_hutang &f) {
        klik(f.etanggal, 0);
        type_as_person("13122026");
        scan_code("2012345678905");
        EXPECT_EQ(teks(f.etanggal)->text(), "13/12/2026");
        EXPECT_EQ(catatan(f.etanggal), "Kode tidak diterima di sini: pindai di kolom kode atau pencarian");
        press_as_person(Qt::Key_Tab);
        EXPECT_EQ(f.etanggal->date(), QDate(2026, 12, 13));
        klik(f.etanggal, 0);
        for (const QChar c : QString("2012345678905")) stamped_key(QTest::asciiToKey(c.toLatin1()), c, 40);
        stamped_key(Qt::Key_Return, "\r", 40);
        EXPECT_EQ(teks(f.etanggal)->text().toStdString(), "13/12/2026");
        EXPECT_EQ(tampil(f.etanggal->date()), "13/12/2026");
        EXPECT_EQ(catatan(f.etanggal), "Kode tidak diterima di sini: pindai di kolom kode atau pencarian");
        simpan_lalu_keluar(f);
    });
    EXPECT_EQ(satu("select tanggal from piutang where kode=\"" + kode + "\"").toStdString(), "2026-12-13");
}

// A date pasted from the field's own menu, opened by the pointer's right button, is
// typed as the keys it holds are: the field shows it and takes it, and F8 stores it.
TEST_F(DateFields, ThePaymentFormStoresADatePastedFromTheFieldsMenu) {
    const QString kode = pembayaran_j1([&](Tf_tambah_hutang &f) {
        QApplication::clipboard()->setText("13122026");
        QLineEdit *t = teks(f.etanggal);
        const QStringList menu = paste_from_menu(t, QPoint(x_dari(t, 1), t->height() / 2));
        EXPECT_TRUE(menu.contains("&Paste")) << menu.join(",").toStdString();
        EXPECT_FALSE(menu.contains("Cu&t")) << "a cut would change the text behind the typing";
        EXPECT_EQ(teks(f.etanggal)->text(), "13/12/2026");
        EXPECT_EQ(f.etanggal->date(), QDate(2026, 12, 13));
        simpan_lalu_keluar(f);
    });
    EXPECT_EQ(satu("select tanggal from piutang where kode=\"" + kode + "\""), "2026-12-13");
}

// A slip of the hand past a whole date: a ninth digit after it, at a person's pace or
// a quick person's. The field shows the date of the first eight, and that is the date
// the key or the click ending the typing acts on; the ninth goes nowhere. Eight digits
// that make no date are put back with a note, and the end does nothing. On each
// screen, from 14/12/2026, a click in the day, the digits, the end.
TEST_F(DateFields, ASlipPastAWholeDateLeavesTheDateShownAsTheOneUsed) {
    exec("update level set edittgljual=\"True\"");
    start_as("MASTER");
    exec("insert into pengeluaran (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah) values "
         "(\"B-15\",\"2026-12-15\",\"LST\",\"Listrik\",\"KP\",125000)");
    struct Selipan {
        const char *nama;
        const char *ketik;
        unsigned long jeda;  // before the ninth digit
        const char *tampil;  // shown before the end
        QDate tanggal;       // used; null: the end does nothing
        bool kode;           // the digits are a code
        const char *catatan;  // after the end, but at the till
    };
    // Those whose end does nothing first: each screen then stores once.
    const Selipan selipan[] = {
        {"a slip after a day that does not exist", "310220266", kPersonGap, "31/02/2026", QDate(), false,
         "Tanggal 31/02/2026 tidak ada, tanggal tidak diubah"},
        {"a ninth digit 60 ms after the eighth", "151220266", 60, "15/12/2026", QDate(2026, 12, 15), false, ""},
        {"a slip after a whole date", "151220266", kPersonGap, "15/12/2026", QDate(2026, 12, 15), false, ""},
    };
    // Typed over 14/12/2026 after a click in the day.
    const auto ketik = [](QDateEdit *d, const Selipan &s) {
        d->setDate(kAwal);
        klik(d, 1);
        ASSERT_TRUE(d->hasFocus());
        type_as_person(QString(s.ketik).left(8));
        stamped_key(QTest::asciiToKey(s.ketik[8]), QString(QChar(s.ketik[8])), s.jeda);
        EXPECT_EQ(teks(d)->text().toStdString(), s.tampil);
    };
    // After the end: the date in view is the one used, or the one put back, said in the note.
    // A form that starts afresh once its document is stored (the payment form, the till)
    // shows today's date then.
    const auto sesudah = [](QDateEdit *d, const Selipan &s, bool dengan_catatan = true, bool baru = false) {
        const QDate tampak = !s.tanggal.isValid() ? kAwal : baru ? QDate::currentDate() : s.tanggal;
        EXPECT_EQ(tampil(d->date()), tampil(tampak));
        EXPECT_EQ(teks(d)->text().toStdString(), tampil(tampak));
        if (dengan_catatan) EXPECT_EQ(catatan(d), s.catatan);
    };
    const auto tersimpan = [](const QString &s) { return s == "<null>" ? std::string() : s.toStdString(); };
    const auto hasil = [](const Selipan &s) {
        return s.tanggal.isValid() ? s.tanggal.toString("yyyy-MM-dd").toStdString() : std::string();
    };

    for (const Selipan &s : selipan) {
        SCOPED_TRACE(std::string(s.nama) + " on the payment form, then F8");
        j1_terutang_lagi();
        const QString kode = pembayaran_j1([&](Tf_tambah_hutang &f) {
            ketik(f.etanggal, s);
            {
                ModalDriver driver;
                press_as_person(Qt::Key_F8);
                if (s.tanggal.isValid()) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !driver.boxes.isEmpty(); }, 60000));
                } else {
                    QTest::qWait(50);
                }
                EXPECT_EQ(driver.boxes.value(0).toStdString(), s.tanggal.isValid() ? "DATA TELAH DISIMPAN" : "");
            }
            sesudah(f.etanggal, s, true, true);
            ModalDriver leave;
            QTest::keyClick(f.esupplier, Qt::Key_Escape);
        });
        EXPECT_EQ(tersimpan(satu("select tanggal from piutang where kode=\"" + kode + "\"")), hasil(s));
    }
    answerer.start();  // the payment form's boxes were answered by its drivers

    for (const Selipan &s : selipan) {
        SCOPED_TRACE(std::string(s.nama) + " in the member editor, then a click on Simpan");
        exec("delete from member");
        tambah<Tf_input_member>("f_data_member", [&](Tf_input_member &f) {
            QTest::keyClicks(f.DBEdit1, "778899");
            type_into(f.DBEdit2, "SITI");
            ketik(f.DateEdit1, s);
            click_as_seen(f.bsimpan, f.bsimpan->rect().center());
            EXPECT_EQ(f.isVisible(), !s.tanggal.isValid());
            sesudah(f.DateEdit1, s);
        });
        EXPECT_EQ(tersimpan(satu("select tgl_lahir from member where nama=\"SITI\"")), hasil(s));
    }

    // The period from 15/12/2026 to the date used holds the expense of the 15th: the
    // dialog closes on it. To the 14th, it holds none and stays.
    const QString id = "f_transaksi_pengeluaran";
    QWidget *halaman = buka(id);
    ASSERT_NE(halaman, nullptr);
    for (const bool enter : {true, false})
        for (const Selipan &s : selipan) {
            SCOPED_TRACE(std::string(s.nama) + " as the end of the period, then " + (enter ? "Enter" : "a click on OK"));
            bool dilihat = false, ditutup = false;
            when_modal_opens([&](QWidget *w) {
                auto *d = qobject_cast<Tf_dialog_tanggal *>(w);
                ASSERT_NE(d, nullptr);
                dilihat = true;
                messages.clear();
                d->DateEdit1->setDate(QDate(2026, 12, 15));
                ketik(d->DateEdit2, s);
                const QPointer<QDialog> dialog(d);
                if (enter) press_as_person(Qt::Key_Return);
                else click_as_seen(d->Button1, d->Button1->rect().center());
                QTest::qWait(100);
                ditutup = !dialog || !dialog->isVisible();
                if (ditutup) return;
                EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
                sesudah(d->DateEdit2, s);
                click(d->Button2);
            });
            halaman->findChild<QAction *>("menu_tampilan_periode_" + id)->trigger();
            EXPECT_TRUE(dilihat);
            EXPECT_EQ(ditutup, s.tanggal.isValid());
        }

    for (const Selipan &s : selipan) {
        SCOPED_TRACE(std::string(s.nama) + " as the sale date at the till, then F8");
        QString kode;
        di_kasir([&](Tf_tambah_penjualan *f) {
            exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis) values "
                 "(\"K1\",\"Kopi Bubuk\",\"PCS\",1,1000,20000,10,\"BARANG\")");
            f->pilih_sel(1, 0);
            f->Edit1->setFocus();
            QTest::keyClicks(f->Edit1, "K1");
            QTest::keyClick(f->Edit1, Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return f->s1->model()->index(1, k_nama).data().toString() == "Kopi Bubuk"; }, 60000));
            ModalDriver kasir;
            kasir.panels << f->VDialog1;
            type_into(f->ekode_kas, "KP");
            ketik(f->tglpo, s);
            kode = f->ekode->text();
            if (s.tanggal.isValid()) {
                f8_lunas(f, kasir);
            } else {
                DialogDriver<Tf_pengembalian_uang> tender;
                tender.isi = [](Tf_pengembalian_uang *t) { t->close(); };
                press_as_person(Qt::Key_F8);
                QTest::qWait(100);
                EXPECT_EQ(tender.dibuka, 0);
                EXPECT_TRUE(kasir.messages.isEmpty()) << kasir.messages.join(" | ").toStdString();
            }
            // A code goes on to the item input, with no note; a slip goes nowhere.
            sesudah(f->tglpo, s, !s.kode, true);
            EXPECT_EQ(f->Edit1->text().toStdString(), s.kode ? s.ketik : "");
        });
        EXPECT_EQ(tersimpan(satu("select tanggal from penjualan where kode=\"" + kode + "\"")), hasil(s));
        EXPECT_EQ(rows("select concat(kode_barang,'|',qty) from itempenjualan where kode=\"" + kode + "\"")
                      .join(" ; ")
                      .toStdString(),
                  s.tanggal.isValid() ? "K1|1.00" : "");
    }
}

namespace {

// A code's keys and its Enter, the first after a person's pause, then each the gap
// given after the one before (the last gap is the Enter's).
void pindai_berirama(const QString &kode, const std::vector<unsigned long> &jeda) {
    const QString tombol = kode + "\r";
    for (int i = 0; i < tombol.size(); ++i) {
        const QChar c = tombol[i];
        const unsigned long gap = i == 0 ? kPersonGap : jeda.at(std::min<size_t>(i - 1, jeda.size() - 1));
        stamped_key(c == '\r' ? Qt::Key_Return : QTest::asciiToKey(c.toLatin1()), QString(c), gap);
    }
}

// A scanner's keys as they fall: between 2 and 45 ms apart, steady, with one faster
// pair at each place of a 13-digit code and its Enter, or with no two gaps alike.
struct Irama {
    std::string nama;
    std::vector<unsigned long> jeda;  // 13: before the 2nd to the 13th digit, then the Enter's
};
std::vector<Irama> irama_tidak_rata() {
    std::vector<Irama> out;
    for (const unsigned long rata : {2ul, 20ul, 40ul}) out.push_back({"steady " + std::to_string(rata) + " ms", std::vector<unsigned long>(13, rata)});
    for (const auto &[rata, cepat] : {std::pair{40ul, 25ul}, std::pair{45ul, 5ul}})
        for (int i = 0; i < 13; ++i) {
            std::vector<unsigned long> j(13, rata);
            j[i] = cepat;
            out.push_back({std::to_string(rata) + " ms a key, " + std::to_string(cepat) + " ms before key " + std::to_string(i + 2),
                           j});
        }
    out.push_back({"5 and 45 ms by turns", {5, 45, 5, 45, 5, 45, 5, 45, 5, 45, 5, 45, 5}});
    out.push_back({"uneven, no two alike", {33, 21, 44, 39, 38, 42, 24, 45, 29, 41, 35, 26, 43}});
    out.push_back({"slowing down", {2, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 43, 45}});
    return out;
}

}  // namespace

// A scanner's code is never a date, however unevenly its keys fall. On the payment form, after a date the person typed: the date stays and the note
// says the code was not taken, and F8 stores the date shown. At the till's sale date:
// the date stays, the code reaches the item input whole and its item is added each
// time; F8 stores the sale under the date shown with every item scanned.
TEST_F(DateFields, AScannersCodeAtAnUnevenPaceIsNeverADate) {
    exec("update level set edittgljual=\"True\"");
    start_as("MASTER");
    const QString kode_barang = "2012345678905";
    // An item the shop stocks, in stock for every scan, and all of them paid by the
    // 20,000 the tender takes.
    exec("replace into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis,kode_barcode) values "
         "(\"K1\",\"Kopi Bubuk\",\"PCS\",1,100,500,100,\"BARANG\",\"" + kode_barang + "\")");
    const std::vector<Irama> irama = irama_tidak_rata();
    const QString kode = pembayaran_j1([&](Tf_tambah_hutang &f) {
        klik(f.etanggal, 0);
        type_as_person("13122026");
        press_as_person(Qt::Key_Tab);
        ASSERT_EQ(f.etanggal->date(), QDate(2026, 12, 13));
        for (const Irama &r : irama) {
            SCOPED_TRACE("payment date, " + r.nama);
            klik(f.etanggal, 0);
            ASSERT_TRUE(f.etanggal->hasFocus());
            pindai_berirama(kode_barang, r.jeda);
            EXPECT_EQ(teks(f.etanggal)->text().toStdString(), "13/12/2026");
            EXPECT_EQ(tampil(f.etanggal->date()), "13/12/2026");
            EXPECT_EQ(catatan(f.etanggal), "Kode tidak diterima di sini: pindai di kolom kode atau pencarian");
        }
        simpan_lalu_keluar(f);
    });
    EXPECT_EQ(satu("select tanggal from piutang where kode=\"" + kode + "\"").toStdString(), "2026-12-13");

    QString jual;
    di_kasir([&](Tf_tambah_penjualan *f) {
        // The till's list leaves only its own item: the scanned one again.
        exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis,kode_barcode) values "
             "(\"K1\",\"Kopi Bubuk\",\"PCS\",1,100,500,100,\"BARANG\",\"" + kode_barang + "\")");
        ModalDriver kasir;
        kasir.panels << f->VDialog1;
        type_into(f->ekode_kas, "KP");
        f->tglpo->setDate(kAwal);
        f->pilih_sel(1, 0);
        // The quantity of Kopi Bubuk on the sale's lines.
        const auto qty = [&] {
            double n = 0;
            for (int r = 1; r < f->s1->model()->rowCount(); ++r)
                if (f->s1->model()->index(r, k_nama).data().toString() == "Kopi Bubuk")
                    n += f->s1->model()->index(r, k_qty).data().toString().toDouble();
            return n;
        };
        int n = 0;
        for (const Irama &r : irama) {
            SCOPED_TRACE("sale date, " + r.nama);
            klik(f->tglpo, 0);
            ASSERT_TRUE(f->tglpo->hasFocus());
            pindai_berirama(kode_barang, r.jeda);
            ++n;
            EXPECT_TRUE(QTest::qWaitFor([&] { return qty() == n; }, 60000)) << qty();
            EXPECT_EQ(tampil(f->tglpo->date()), tampil(kAwal));
            EXPECT_EQ(teks(f->tglpo)->text().toStdString(), tampil(kAwal));
            EXPECT_EQ(catatan(f->tglpo), "");
            EXPECT_EQ(f->Edit1->text().toStdString(), "");
            n = int(qty());  // a case that failed does not fail the ones after it
        }
        jual = f8_lunas(f, kasir);
    });
    EXPECT_EQ(satu("select tanggal from penjualan where kode=\"" + jual + "\"").toStdString(), "2026-12-14");
    EXPECT_EQ(satu("select sum(qty) from itempenjualan where kode=\"" + jual + "\" and kode_barang=\"K1\"").toStdString(),
              std::to_string(irama.size()) + ".00");
}

// After a code the date takes none of is refused, what the person types after it, at
// once or seconds later, is typed into the date. On the payment form the
// date typed and left by Tab is the one F8 stores; in the date-range dialog the start
// typed and left by Enter gives the period looked for.
TEST_F(DateFields, TypingAfterARefusedCodeIsTyping) {
    const struct {
        const char *nama;
        const char *kode;
        unsigned long jeda;       // between the code's keys
        bool enter;               // the code ends with its Enter; else with Tab
        const char *catatan;      // of the refused code
        unsigned long sesudah;    // from the code's end to the person's first digit
    } kasus[] = {
        {"a scanner's code and Enter, typing at once", "2012345678905", 2, true,
         "Kode tidak diterima di sini: pindai di kolom kode atau pencarian", kPersonGap},
        {"a scanner's code and Enter, typing 3 s later", "2012345678905", 2, true,
         "Kode tidak diterima di sini: pindai di kolom kode atau pencarian", 3000},
        {"nine digits at 20 ms and Enter", "123456789", 20, true, "Kode tidak diterima di sini: pindai di kolom kode atau pencarian", kPersonGap},
        {"a letter code at 20 ms and Tab", "K01", 20, false, "Kode tidak diterima di sini: pindai di kolom kode atau pencarian", kPersonGap},
    };
    // The code into the field that has the focus, after a click on its day, then
    // the person's digits.
    const auto kode_lalu_ketik = [](QDateEdit *d, const auto &k, const char *ketik) {
        klik(d, 0);
        ASSERT_TRUE(d->hasFocus());
        const QString kode = k.kode;
        for (int i = 0; i < kode.size(); ++i)
            stamped_key(QTest::asciiToKey(kode[i].toLatin1()), kode.mid(i, 1), i == 0 ? kPersonGap : k.jeda);
        if (k.enter) stamped_key(Qt::Key_Return, "\r", k.jeda);
        else stamped_key(Qt::Key_Tab, "\t", k.jeda);
        EXPECT_EQ(teks(d)->text().toStdString(), tampil(d->date()));
        EXPECT_EQ(catatan(d), k.catatan);
        stamped_key(QTest::asciiToKey(ketik[0]), QString(QChar(ketik[0])), k.sesudah);
        type_as_person(QString(ketik).mid(1));
    };
    for (const auto &k : kasus) {
        SCOPED_TRACE(std::string(k.nama) + " on the payment form, then Tab and F8");
        j1_terutang_lagi();
        const QString kode = pembayaran_j1([&](Tf_tambah_hutang &f) {
            kode_lalu_ketik(f.etanggal, k, "12122026");
            EXPECT_EQ(teks(f.etanggal)->text().toStdString(), "12/12/2026");
            press_as_person(Qt::Key_Tab);
            EXPECT_FALSE(f.etanggal->hasFocus());
            EXPECT_EQ(tampil(f.etanggal->date()), "12/12/2026");
            simpan_lalu_keluar(f);
        });
        EXPECT_EQ(satu("select tanggal from piutang where kode=\"" + kode + "\"").toStdString(), "2026-12-12");
    }
    answerer.start();  // the payment form's boxes were answered by its drivers

    // An expense on the 10th: the period from the 9th to the 14th holds it and the
    // dialog closes on it; the 14th alone holds none.
    exec("insert into pengeluaran (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah) values "
         "(\"B-10\",\"2026-12-10\",\"LST\",\"Listrik\",\"KP\",125000)");
    const QString id = "f_transaksi_pengeluaran";
    QWidget *halaman = buka(id);
    ASSERT_NE(halaman, nullptr);
    for (const auto &k : kasus) {
        SCOPED_TRACE(std::string(k.nama) + " in the date-range dialog's start, then Enter");
        bool dilihat = false, ditutup = false;
        QDate mulai;
        when_modal_opens([&](QWidget *w) {
            auto *d = qobject_cast<Tf_dialog_tanggal *>(w);
            ASSERT_NE(d, nullptr);
            dilihat = true;
            messages.clear();
            d->DateEdit1->setDate(kAwal);
            d->DateEdit2->setDate(kAwal);
            kode_lalu_ketik(d->DateEdit1, k, "09122026");
            EXPECT_EQ(teks(d->DateEdit1)->text().toStdString(), "09/12/2026");
            const QPointer<QDialog> dialog(d);
            press_as_person(Qt::Key_Return);
            QTest::qWait(100);
            ditutup = !dialog || !dialog->isVisible();
            if (dialog) mulai = d->DateEdit1->date();
            if (ditutup) return;
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
            click(d->Button2);
        });
        halaman->findChild<QAction *>("menu_tampilan_periode_" + id)->trigger();
        EXPECT_TRUE(dilihat);
        EXPECT_TRUE(ditutup) << "the period typed was not looked for";
        EXPECT_EQ(tampil(mulai), "09/12/2026");
    }
}
