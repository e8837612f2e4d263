// Keys struck while a key's or a click's request waits on the relay (the busy bar up,
// the screen taking turns meanwhile): nothing they would do happens under the bar, and
// once the input that set the request off has been handled (its follow-up on the next
// turn included) they come, in order, where the focus is then. Work that goes on to wait
// for the person (a dialog the key opened) takes keys as before: a request inside it
// holds them only until that request's own key has been handled, never until the dialog
// closes. Keys come from timers at their moments.
#include "data/run_request.h"
#include "request_test_screen.h"
#include "data/kotak_pesan.h"
#include "support/date_typing.h"
#include "support/offscreen.h"
#include "support/pointer_click.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// A 40 ms scanner or a quick hand on a loaded desktop: keys 44-62 ms apart.
const QList<unsigned long> kCepat = {44, 52, 46, 62, 45, 48};

class KetukanPermintaan : public WidgetTest {
protected:
    void SetUp() override {
        screen = std::make_unique<TestScreen>();
        screen->tipe_koneksi = 0;  // through the relay
        screen->relay_reply = "PESAN#server#d#MASTER#k#K1#i#INSERT_OK";
        screen->reply_after_ms = 600;
        auto *l = new QVBoxLayout(&w);
        for (QLineEdit *e : {&a, &b}) l->addWidget(e);
        tombol.setFocusPolicy(Qt::NoFocus);  // a toolbar's button: the keys stay in the field
        l->addWidget(&tombol);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // What the fields showed while a request was out.
        for (QLineEdit *e : {&a, &b})
            QObject::connect(e, &QLineEdit::textChanged, e, [this, e](const QString &t) {
                if (request_pending()) di_bawah_bar << e->objectName() + ":" + t;
            });
        a.setObjectName("a");
        b.setObjectName("b");
    }
    // The request a key or a click sets off, then, on the next turn, the focus on to b,
    // as the till moves on to the next line once a line's request is answered.
    void minta_lalu_pindah() {
        ASSERT_TRUE(run_request("insert into kas values ()", "", "0", "0", 30, false, true, nullptr, "", false));
        QTimer::singleShot(1, &b, [this] { b.setFocus(); });
    }
    std::unique_ptr<TestScreen> screen;
    QWidget w;
    QLineEdit a, b;
    QPushButton tombol{"Simpan"};
    QStringList di_bawah_bar;
};

TEST_F(KetukanPermintaan, KeysStruckUnderAKeysOrAClicksRequestComeAfterItWhereTheFocusHasMoved) {
    struct Kasus {
        const char *nama;
        bool klik;
    };
    for (const Kasus k : {Kasus{"Enter", false}, Kasus{"klik", true}}) {
        SCOPED_TRACE(k.nama);
        a.clear();
        b.clear();
        di_bawah_bar.clear();
        QObject::disconnect(&a, &QLineEdit::returnPressed, &w, nullptr);
        QObject::disconnect(&tombol, &QPushButton::clicked, &w, nullptr);
        if (k.klik)
            QObject::connect(&tombol, &QPushButton::clicked, &w, [this] { minta_lalu_pindah(); });
        else
            QObject::connect(&a, &QLineEdit::returnPressed, &w, [this] { minta_lalu_pindah(); });
        click_to_focus(&a, QPoint(4, a.height() / 2));
        ASSERT_TRUE(a.hasFocus());

        // The click 100 ms in, or Enter; then "123" from 250 ms after it, while the
        // relay takes 600 ms to answer.
        if (k.klik) {
            QTimer::singleShot(100, &w, [this] { click_as_seen(&tombol, tombol.rect().center()); });
            strike_in_real_time("123", kCepat, 350);
        } else {
            QList<unsigned long> jeda{250};
            jeda << kCepat;
            strike_in_real_time("\r123", jeda, kPersonGap);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return b.text() == "123" && !request_pending(); }, 60000))
            << "a: " << a.text().toStdString() << ", b: " << b.text().toStdString();
        keys_settle();
        EXPECT_EQ(a.text(), "");
        EXPECT_EQ(b.text(), "123");
        EXPECT_EQ(di_bawah_bar, QStringList()) << "keys acted while the busy bar was up";
    }
}

// Enter opens a dialog that waits for the person; there Enter sets off a request and,
// once it is answered, marks the field. Keys struck under that request come after the
// mark, while the dialog is still up, and the person's Esc closes it.
TEST_F(KetukanPermintaan, InADialogAKeyOpenedKeysWaitOnlyForTheRequestOfTheirOwnDialog) {
    QDialog d(&w);
    QLineEdit c(&d);
    c.setObjectName("c");
    QObject::connect(&c, &QLineEdit::textChanged, &c, [&](const QString &t) {
        if (request_pending()) di_bawah_bar << "c:" + t;
    });
    QObject::connect(&c, &QLineEdit::returnPressed, &d, [&] {
        ASSERT_TRUE(run_request("insert into kas values ()", "", "0", "0", 30, false, true, nullptr, "", false));
        c.insert("*");
    });
    // The person at the dialog, in its own turns.
    bool ditandai = false, masih_terbuka = false;
    const auto di_dialog = [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.isVisible() && c.hasFocus(); }, 60000));
        QList<unsigned long> jeda{250};
        jeda << kCepat;
        strike_in_real_time("\r45", jeda, kPersonGap);
        ditandai = QTest::qWaitFor([&] { return c.text() == "*45" && !request_pending(); }, 60000);
        keys_settle();
        masih_terbuka = d.isVisible();
        press_as_person(Qt::Key_Escape);
    };
    bool tutup = false;
    QObject::connect(&a, &QLineEdit::returnPressed, &w, [&] {
        QTimer::singleShot(0, &d, di_dialog);
        d.exec();
        tutup = true;
    });
    click_to_focus(&a, QPoint(4, a.height() / 2));
    ASSERT_TRUE(a.hasFocus());
    type_as_person("\r");
    EXPECT_TRUE(ditandai) << c.text().toStdString();
    EXPECT_TRUE(masih_terbuka) << "the dialog closed";
    EXPECT_EQ(di_bawah_bar, QStringList()) << "keys acted while the busy bar was up";
    EXPECT_TRUE(tutup) << "the person's Esc did not close the dialog";
    EXPECT_EQ(a.text(), "");
}

// What the request engine says of a command struck while a request is pending.
const QString kTunggu = "Tunggu dulu sampai proses sebelumnya selesai";

// F8 saves (a request); the save button does the same. While the first save waits on
// the relay, a second F8 (also held down, repeating), or a click on the button, is
// refused in the request engine's words and never saves once the first is done; the
// digits typed after it still reach the field.
TEST_F(KetukanPermintaan, ACommandStruckWhileASaveWaitsIsRefusedInWordsAndNeverRunsAfterIt) {
    int simpan = 0;
    const auto simpan_sekarang = [&] {
        ++simpan;
        ASSERT_TRUE(run_request("insert into kas values ()", "", "0", "0", 30, false, true, nullptr, "", false));
    };
    QShortcut f8(Qt::Key_F8, &w);
    QObject::connect(&f8, &QShortcut::activated, &w, simpan_sekarang);
    QObject::connect(&tombol, &QPushButton::clicked, &w, simpan_sekarang);
    struct Kasus {
        const char *nama;
        std::function<void()> kedua;  // struck 200 ms into the wait
    };
    const auto f8_lagi = [] {
        as_window_system_delivers([] {
            stamp_key_clock(key_clock_now());
            deliver_key(Qt::Key_F8, {}, key_clock_now());
        });
    };
    const auto f8_ditahan = [] {
        // Held down: the press, two repeats, then the release.
        as_window_system_delivers([] {
            const unsigned long t = key_clock_now();
            stamp_key_clock(t);
            deliver_key_event(true, Qt::Key_F8, {}, t);
            for (int i = 1; i <= 2; ++i) {
                QKeyEvent ulang(QEvent::KeyPress, Qt::Key_F8, {}, {}, true);
                ulang.setTimestamp(t + 500 + 33 * i);
                QSpontaneKeyEvent::setSpontaneous(&ulang);
                qApp->notify(QApplication::focusWidget(), &ulang);
            }
            deliver_key_event(false, Qt::Key_F8, {}, t + 600);
        });
    };
    for (const Kasus &k : {Kasus{"F8 lagi", f8_lagi}, Kasus{"F8 ditahan", f8_ditahan},
                           Kasus{"klik Simpan", [this] { click_as_seen(&tombol, tombol.rect().center()); }}}) {
        SCOPED_TRACE(k.nama);
        simpan = 0;
        screen->shown.clear();
        a.clear();
        di_bawah_bar.clear();
        click_to_focus(&a, QPoint(4, a.height() / 2));
        ASSERT_TRUE(a.hasFocus());
        QTimer::singleShot(200, &w, k.kedua);
        QTimer::singleShot(350, &w, [] { press_as_person(Qt::Key_7); });
        press_as_person(Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor([&] { return a.text() == "7" && !request_pending(); }, 60000)) << a.text().toStdString();
        keys_settle();
        QTest::qWait(300);
        EXPECT_EQ(simpan, 1) << "a command struck under the first save saved again";
        EXPECT_EQ(screen->shown, (std::vector<Shown>{{kTunggu, 1}}));
        EXPECT_EQ(a.text(), "7");
        EXPECT_EQ(di_bawah_bar, QStringList()) << "keys acted while the busy bar was up";
    }
}

// The request over, the next F8 is a save of its own however soon it follows, also
// while what was typed under the bar is still on its way to the field.
TEST_F(KetukanPermintaan, ACommandStruckTheMomentTheRequestEndsIsNoSecondRequest) {
    int simpan = 0;
    QShortcut f8(Qt::Key_F8, &w);
    QObject::connect(&f8, &QShortcut::activated, &w, [&] {
        ++simpan;
        ASSERT_TRUE(run_request("insert into kas values ()", "", "0", "0", 30, false, true, nullptr, "", false));
    });
    click_to_focus(&a, QPoint(4, a.height() / 2));
    ASSERT_TRUE(a.hasFocus());
    QTimer::singleShot(200, &w, [] { press_as_person(Qt::Key_7); });
    press_as_person(Qt::Key_F8);
    ASSERT_FALSE(request_pending());
    press_as_person(Qt::Key_F8);
    EXPECT_TRUE(QTest::qWaitFor([&] { return simpan == 2 && !request_pending(); }, 60000)) << simpan;
    keys_settle();
    EXPECT_EQ(simpan, 2);
    EXPECT_EQ(screen->shown, std::vector<Shown>{});
    EXPECT_EQ(a.text(), "7");
}

// Keys, then a click on another field, then keys, all while Enter's request waits (the
// window locked by it, or left as it was): the keys before the click reach the field
// they were struck in, those after it the field clicked, as the person aimed them.
TEST_F(KetukanPermintaan, AClickOnAFieldUnderARequestIsHeldInItsPlaceAmongTheKeys) {
    for (const bool kunci : {false, true}) {
        SCOPED_TRACE(kunci ? "locked" : "not locked");
        a.clear();
        b.clear();
        di_bawah_bar.clear();
        QObject::disconnect(&a, &QLineEdit::returnPressed, &w, nullptr);
        QObject::connect(&a, &QLineEdit::returnPressed, &w, [&] {
            ASSERT_TRUE(run_request("insert into kas values ()", "", "0", "0", 30, false, true, kunci ? &w : nullptr, "",
                                    false));
        });
        click_to_focus(&a, QPoint(4, a.height() / 2));
        ASSERT_TRUE(a.hasFocus());
        QTimer::singleShot(480, &w, [this] { click_as_seen(&b, QPoint(4, b.height() / 2)); });
        QList<unsigned long> jeda{150, 46, 200, 48};
        strike_in_real_time("\r1234", jeda, kPersonGap);
        EXPECT_TRUE(QTest::qWaitFor([&] { return b.text() == "34" && !request_pending(); }, 60000))
            << "a: " << a.text().toStdString() << ", b: " << b.text().toStdString();
        keys_settle();
        EXPECT_EQ(a.text(), "12");
        EXPECT_EQ(b.text(), "34");
        EXPECT_TRUE(b.hasFocus());
        EXPECT_EQ(di_bawah_bar, QStringList()) << "keys acted while the busy bar was up";
    }
}

// A box the request shows before its bar hides (a failure told in the middle of the
// wait) takes the Enter struck at it, and the digit struck before it opened still
// reaches its field once the request is done; a repeating key keeps its repeat mark.
TEST_F(KetukanPermintaan, ABoxShownUnderTheRequestTakesItsOwnKeysAndHeldKeysKeepTheirRepeat) {
    QList<bool> ulang;
    struct Catat : QObject {
        QList<bool> *ulang;
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_1)
                *ulang << static_cast<QKeyEvent *>(e)->isAutoRepeat();
            return false;
        }
    } catat;
    catat.ulang = &ulang;
    a.installEventFilter(&catat);
    bool dijawab = false, ditutup_paksa = false;
    QObject::connect(&a, &QLineEdit::returnPressed, &w, [&] {
        QTimer::singleShot(500, &w, [&] {
            QTimer::singleShot(8000, &w, [&] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    ditutup_paksa = true;
                    box->reject();
                }
            });
            dijawab = kotak_pesan(&w, JenisKotak::Salah, "", "Gagal");
        });
        ASSERT_TRUE(run_request("insert into kas values ()", "", "0", "0", 30, false, true, nullptr, "", false));
    });
    screen->reply_after_ms = 1500;
    click_to_focus(&a, QPoint(4, a.height() / 2));
    ASSERT_TRUE(a.hasFocus());
    // "1" held down from 100 ms in, repeating; Enter at the box from 900 ms in.
    QTimer::singleShot(100, &w, [] {
        as_window_system_delivers([] {
            const unsigned long t = key_clock_now();
            stamp_key_clock(t);
            deliver_key_event(true, Qt::Key_1, "1", t);
            for (int i = 1; i <= 2; ++i) {
                QKeyEvent e(QEvent::KeyPress, Qt::Key_1, {}, "1", true);
                e.setTimestamp(t + 33 * i);
                QSpontaneKeyEvent::setSpontaneous(&e);
                qApp->notify(QApplication::focusWidget(), &e);
            }
            deliver_key_event(false, Qt::Key_1, "1", t + 100);
        });
    });
    QTimer::singleShot(900, &w, [] { press_as_person(Qt::Key_Return); });
    type_as_person("\r");
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.text() == "111" && !request_pending(); }, 60000)) << a.text().toStdString();
    keys_settle();
    EXPECT_TRUE(dijawab) << "the box's own Enter did not answer it";
    EXPECT_FALSE(ditutup_paksa);
    EXPECT_EQ(a.text(), "111");
    EXPECT_EQ(ulang, (QList<bool>{false, true, true}));
    EXPECT_EQ(di_bawah_bar, QStringList()) << "keys acted while the busy bar was up";
}

// A request no input set off (a timer's, as a field left by the hand settles what it
// holds): keys struck under it are held the same way and come once it is done.
TEST_F(KetukanPermintaan, KeysStruckUnderATimersRequestComeOnceItIsDone) {
    click_to_focus(&a, QPoint(4, a.height() / 2));
    ASSERT_TRUE(a.hasFocus());
    QTimer::singleShot(100, &w, [] {
        ASSERT_TRUE(run_request("insert into kas values ()", "", "0", "0", 30, false, true, nullptr, "", false));
    });
    strike_in_real_time("123", kCepat, 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.text() == "123" && !request_pending(); }, 60000)) << a.text().toStdString();
    keys_settle();
    EXPECT_EQ(a.text(), "123");
    EXPECT_EQ(di_bawah_bar, QStringList()) << "keys acted while the busy bar was up";
}

}  // namespace
