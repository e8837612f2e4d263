// Keys as the platform delivers them: each press and each release goes to the window
// that has the keyboard when it arrives, and Qt hands it to that window's focused
// control, or to the window itself when no control has the focus. A press that closes
// a dialog leaves its release, a moment later, to the window under the dialog.
#pragma once

#include "app/pembaca_pemindai.h"
#include "data/run_request.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

// A request answered within its call takes one turn of its own that takes no input:
// the window system keeps the keys struck meanwhile for the turn after it. A test's
// timer is no input, and would hand a key to the program in the middle of that turn,
// ahead of the key whose work made the request.
inline bool turn_takes_no_input() {
    const RequestScreen *s = request_screen();
    return request_pending() && !(s && s->busy_visible());
}
// Keys the window system holds, in the order struck.
inline std::deque<std::function<void()>> &keys_held_by_window_system() {
    static std::deque<std::function<void()>> held;
    return held;
}
inline void deliver_keys_held() {
    auto &held = keys_held_by_window_system();
    while (!held.empty()) {
        if (turn_takes_no_input()) {
            QTimer::singleShot(1, Qt::PreciseTimer, qApp, deliver_keys_held);
            return;
        }
        const std::function<void()> key = std::move(held.front());
        held.pop_front();
        key();
    }
}
// A key struck at this moment reaches the program now, or once the turn that takes no
// input is over, after the keys struck before it.
inline void as_window_system_delivers(std::function<void()> key) {
    auto &held = keys_held_by_window_system();
    if (held.empty() && !turn_takes_no_input()) return key();
    held.push_back(std::move(key));
    if (held.size() == 1) QTimer::singleShot(1, Qt::PreciseTimer, qApp, deliver_keys_held);
}

// The window that has the keyboard. When none has it (the offscreen platform names none
// after a dialog closed), the window under gets it, as a window manager gives it to the
// closed dialog's parent.
inline QWindow *keyboard_window(QWidget *under) {
    if (QWindow *w = QGuiApplication::focusWindow(); w && w->isVisible()) return w;
    if (!under || !under->window()->isVisible()) return nullptr;
    QWidget *top = under->window();
    top->activateWindow();
    if (!QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == top->windowHandle(); }, 60000)) return nullptr;
    return QGuiApplication::focusWindow();
}

inline void platform_press(Qt::Key key, QWidget *under, Qt::KeyboardModifiers mod = {}) {
    if (QWindow *w = keyboard_window(under)) QTest::keyPress(w, key, mod);
}

inline void platform_release(Qt::Key key, QWidget *under, Qt::KeyboardModifiers mod = {}) {
    if (QWindow *w = keyboard_window(under)) QTest::keyRelease(w, key, mod);
}

inline void platform_click(Qt::Key key, QWidget *under, Qt::KeyboardModifiers mod = {}) {
    platform_press(key, under, mod);
    platform_release(key, under, mod);
}

// A person typing text into whatever has the keyboard, at a hand's pace: the keys
// come further apart than a scanner sends its code, each pressed and released.
inline void platform_type(const QString &text, QWidget *under) {
    for (const QChar c : text) {
        QWindow *w = keyboard_window(under);
        if (!w) return;
        QTest::qWait(110);  // a hand's pace; the keys' times are the clock's: this toolkit's delay argument waits for nothing
        QTest::keyClick(w, c.toLatin1());
    }
}

// The window system's clock, in ms, as it stamps the keys it delivers (those the
// toolkit's test keys send to a window among them): read once, from a key it stamps
// for a window nobody sees, which the key never reaches.
inline unsigned long window_clock_now() {
    struct Probe : QObject {
        QObject *window = nullptr;
        unsigned long stamp = 0;
        bool eventFilter(QObject *o, QEvent *e) override {
            if (o != window || (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease &&
                                e->type() != QEvent::ShortcutOverride))
                return false;
            stamp = static_cast<QKeyEvent *>(e)->timestamp();
            return true;
        }
    };
    static QElapsedTimer mine;
    static const qint64 offset = [] {
        QWindow hidden;
        Probe probe;
        probe.window = &hidden;
        qApp->installEventFilter(&probe);
        mine.start();
        qt_handleKeyEvent(&hidden, QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier);
        qApp->removeEventFilter(&probe);
        if (probe.stamp == 0) ADD_FAILURE() << "the window system's clock could not be read";
        return qint64(probe.stamp) - mine.elapsed();
    }();
    return static_cast<unsigned long>(mine.elapsed() + offset);
}

// A key's press or release as the window system delivers it, stamped with the moment t
// it was struck: to the control that has the focus in the window that has the keyboard
// (or that window), a press offered as a shortcut first.
inline void platform_key_at(bool press, Qt::Key key, const QString &text, unsigned long t, QWidget *under) {
    QWindow *w = keyboard_window(under);
    if (!w) return;
    QWidget *top = nullptr;
    for (QWidget *x : QApplication::topLevelWidgets())
        if (x->windowHandle() == w) top = x;
    if (!top) return;
    QWidget *to = QWidget::keyboardGrabber();
    if (!to) to = top->focusWidget() ? top->focusWidget() : top;
    if (press && qt_sendShortcutOverrideEvent(to, t, key, Qt::NoModifier, text)) return;
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, text);
    e.setTimestamp(t);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(to, &e);
}

// Keys struck in real time ('\r' Enter): each sent by a precise timer at the moment it
// is struck, gap ms after the one before, with the event loop running between them, and
// stamped with that moment, so a key that a busy machine delivers late still carries
// it. Returns once the last key is in.
inline void platform_strike(const QString &keys, const QList<unsigned long> &gaps, QWidget *under) {
    QApplication::processEvents();
    const unsigned long base = window_clock_now();
    const auto sent = std::make_shared<int>(0);  // the timers may outlive a wait that gave up
    QPointer<QWidget> u = under;
    unsigned long at = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0) at += gaps[(i - 1) % gaps.size()];
        const QChar c = keys[i];
        const Qt::Key key = c == '\r' ? Qt::Key_Return : QTest::asciiToKey(c.toLatin1());
        QTimer::singleShot(int(at), Qt::PreciseTimer, qApp, [key, c, t = base + at, sent, u] {
            as_window_system_delivers([key, c, t, sent, u] {
                platform_key_at(true, key, QString(c), t, u);
                platform_key_at(false, key, QString(c), t + 1, u);
                ++*sent;
            });
        });
    }
    if (!QTest::qWaitFor([&] { return *sent == keys.size(); }, int(at) + 60000)) ADD_FAILURE() << "keys not sent";
    // A run's end that waits for the code lookup is decided once its answer is in.
    if (kode_ditunggu() && !QTest::qWaitFor([] { return !kode_ditunggu(); }, 60000))
        ADD_FAILURE() << "the code lookup never answered";
}

// A barcode scanner: the code's characters as one burst of presses and releases, 2 ms
// apart by their stamps however the machine delivers them, ended by Enter, into whatever
// has the keyboard.
inline void scanner(const QString &code, QWidget *under) {
    unsigned long t = window_clock_now();
    for (const QChar c : code + '\r') {
        const Qt::Key key = c == '\r' ? Qt::Key_Return : QTest::asciiToKey(c.toLatin1());
        platform_key_at(true, key, QString(c), t, under);
        platform_key_at(false, key, QString(c), t + 1, under);
        QApplication::processEvents();
        t += 2;
    }
    // The keys after it come after it by the clock too.
    while (window_clock_now() <= t) QTest::qWait(1);
}

// Presses the key in the dialog that has the keyboard; when the press closed it, the
// release goes where the platform then sends it, once the dialog is gone, and after it
// `then` runs. Returns at once: the dialog's own wait may still be running.
inline void press_closing_dialog(QWidget *dialog, Qt::Key key, std::function<void()> then = {}) {
    QPointer<QWidget> d = dialog;
    QPointer<QWidget> under = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (QWindow *w = dialog->window()->windowHandle()) QTest::keyPress(w, key);
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, d, under, key, then] {
        if (d && d->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        // From a fresh turn of the loop: the dialog's own wait has ended by then.
        QTimer::singleShot(0, [d, under, key, then] {
            platform_release(key, d && d->isVisible() ? d.data() : under.data());
            if (then) then();
        });
    });
    poll->start();
}
