// Keys act only where and when they were struck: a release acts only in the window its
// press went to, and a message box or message panel is answered only by a key struck
// after it showed; keys typed ahead while the program was busy reach the box and answer
// nothing, and the box stays until the person answers it. Real widgets, keys delivered
// as the window system delivers them, each stamped with the moment it was struck.
#include "app/penjaga_tombol.h"
#include "app/click_panel.h"
#include "app/vdialog.h"
#include "support/date_typing.h"
#include "support/modal_driver.h"
#include "support/offscreen.h"
#include "support/platform_keys.h"
#include "support/pointer_click.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

TEST(KeyGuardRule, AKeyIsBeforeABoxOnlyWhenItCannotHaveBeenStruckAfterIt) {
    // The last key before the box was stamped 15000 and arrived at 100 ms of the
    // program's clock; the box showed at 400 ms, the program busy in between.
    const WaktuKotak kotak{true, 15000, 100, 400};
    const struct {
        const char *nama;
        WaktuKotak kotak;
        unsigned long waktu;
        bool sebelum;
    } kasus[] = {
        {"no timed key was seen before the box", WaktuKotak{false, 0, 0, 400}, 15100, false},
        {"a key without a time", kotak, 0, false},
        {"the key that opened the box", kotak, 15000, true},
        {"a key struck before that one, sent on late", kotak, 14980, true},
        {"typed ahead 40 ms after it, the program busy", kotak, 15040, true},
        {"typed ahead 299 ms after it", kotak, 15299, true},
        {"struck as the box showed", kotak, 15300, false},
        {"a person's answer after reading the box", kotak, 15900, false},
        {"another device's clock, far behind", kotak, 2000, false},
    };
    for (const auto &k : kasus) {
        SCOPED_TRACE(k.nama);
        EXPECT_EQ(sebelum_kotak(k.kotak, k.waktu), k.sebelum);
    }
}

// A window with a field whose Enter keeps the program busy for a moment (a request),
// then asks its question.
class KeyGuard : public WidgetTest {
protected:
    void SetUp() override {
        window.resize(400, 300);
        auto *v = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        v->addWidget(field);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        click_to_focus(field, field->rect().center());
        ASSERT_TRUE(field->hasFocus());
    }
    // The Enter's key time, then busy_ms of work, then the question; once.
    void on_enter(int busy_ms, std::function<void()> ask) {
        QObject::connect(field, &QLineEdit::returnPressed, field, [this, busy_ms, ask] {
            if (enter_time != 0) return;
            enter_time = key_clock();
            QThread::msleep(busy_ms);
            ask();
        });
    }
    // Keys that waited in the window system while the program was busy reach whatever
    // has the keyboard now, each with the moment it was struck, after the Enter.
    void typed_ahead(std::initializer_list<std::pair<Qt::Key, unsigned long>> keys) {
        for (const auto &[key, after] : keys) {
            const char ascii = QTest::keyToAscii(key);
            deliver_key(key, ascii ? QString(QChar(ascii)) : QString(), enter_time + after);
        }
        keys_settle();
        QTest::qWait(150);
    }

    QWidget window;
    QLineEdit *field = nullptr;
    unsigned long enter_time = 0;
};

TEST_F(KeyGuard, KeysTypedAheadOfAMessageBoxNeverAnswerItAndAPersonsKeyDoes) {
    int answer = -1;
    on_enter(150, [&] {
        QMessageBox box(QMessageBox::Question, "Toko", "Simpan data ini?", QMessageBox::Yes | QMessageBox::No, &window);
        answer = box.exec();
    });
    bool stayed = false;
    when_modal_opens([&](QWidget *box) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->isAncestorOf(QApplication::focusWidget()); }, 60000));
        // Enter, Space (on the focused button) and Esc, struck while the program worked.
        typed_ahead({{Qt::Key_Return, 40}, {Qt::Key_Space, 80}, {Qt::Key_Escape, 120}});
        stayed = box->isVisible();
        if (stayed) press_as_person(Qt::Key_Return);
    });
    press_as_person(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer != -1; }, 60000));
    EXPECT_TRUE(stayed) << "a key struck before the box showed answered it";
    EXPECT_EQ(answer, QMessageBox::Yes);
}

TEST_F(KeyGuard, KeysTypedAheadOfAMessagePanelNeverAnswerItAndAPersonsKeyDoes) {
    TVDialog panel(&window);
    int answer = -1;
    on_enter(150, [&] { answer = panel.show_message_wait("Data telah disimpan", VmtInformation); });
    bool stayed = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!panel.shown()) return;
        watch.stop();
        ClickPanel *p = panel.current_panel();
        ASSERT_TRUE(QTest::qWaitFor([&] { return p->isAncestorOf(QApplication::focusWidget()); }, 60000));
        typed_ahead({{Qt::Key_Return, 30}, {Qt::Key_Space, 60}, {Qt::Key_Return, 100}});
        stayed = panel.shown();
        if (stayed) press_as_person(Qt::Key_Return);
    });
    watch.start();
    press_as_person(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer != -1; }, 60000));
    EXPECT_TRUE(stayed) << "a key struck before the panel showed answered it";
    EXPECT_EQ(answer, VMrYes);
    EXPECT_TRUE(field->hasFocus());
}

// A screen that acts on Esc's release (a page's grid closes the page) is not closed by
// the release of an Esc that closed a dialog over it.
TEST_F(KeyGuard, AReleaseActsOnlyInTheWindowItsPressWentTo) {
    int closes = 0;
    struct EscRelease : QObject {
        int *n;
        explicit EscRelease(int *count) : n(count) {}
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) ++*n;
            return false;
        }
    } page(&closes);
    field->installEventFilter(&page);

    // Esc in the window itself acts there.
    platform_click(Qt::Key_Escape, field);
    EXPECT_EQ(closes, 1);

    bool released = false;
    QDialog preview(&window);
    preview.resize(200, 100);
    when_modal_opens([&](QWidget *d) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == d->windowHandle(); }, 60000));
        press_closing_dialog(d, Qt::Key_Escape, [&] { released = true; });
    });
    preview.exec();
    ASSERT_TRUE(QTest::qWaitFor([&] { return released; }, 60000));
    QApplication::processEvents();
    EXPECT_EQ(closes, 1) << "the release of the Esc that closed the dialog acted on the window under it";
    // The next Esc struck in the window acts there again.
    QTest::qWait(50);
    platform_click(Qt::Key_Escape, field);
    EXPECT_EQ(closes, 2);
}

}  // namespace
