// Keys as the platform delivers them: each press and each release goes to the window
// that has the keyboard when it arrives, and Qt hands it to that window's focused
// control, or to the window itself when no control has the focus. A press that closes
// a dialog leaves its release, a moment later, to the window under the dialog.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

// The window that has the keyboard. When none has it (the offscreen platform names none
// after a dialog closed), the window under gets it, as a window manager gives it to the
// closed dialog's parent.
inline QWindow *keyboard_window(QWidget *under) {
    if (QWindow *w = QGuiApplication::focusWindow(); w && w->isVisible()) return w;
    if (!under || !under->window()->isVisible()) return nullptr;
    QWidget *top = under->window();
    top->activateWindow();
    if (!QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == top->windowHandle(); }, 2000)) return nullptr;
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

// A barcode scanner: the code's characters as one burst of presses and releases, ended
// by Enter, into whatever has the keyboard.
inline void scanner(const QString &code, QWidget *under) {
    for (const QChar c : code) {
        QWindow *w = keyboard_window(under);
        if (!w) return;
        QTest::keyClick(w, c.toLatin1());
    }
    platform_click(Qt::Key_Return, under);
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
