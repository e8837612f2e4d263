// Date fields worked as a person works them: a click on the day, then the digits,
// which reach the field that has the focus; and the calendar opened with a click on
// the field's drop-down arrow. Keys as the window system delivers them, stamped with
// the time they were struck: a person's, and a scanner's burst; and a wheel notch.
#pragma once

#include "support/platform_keys.h"
#include "support/pointer_click.h"

#include "app/pembaca_pemindai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

inline void type_date(QDateEdit *edit, const QString &digits) {
    QLineEdit *text = edit->findChild<QLineEdit *>();
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(3, text->height() / 2));
    QApplication::processEvents();
    QTest::keyClicks(edit, digits);
}

inline QCalendarWidget *open_calendar(QDateEdit *edit) {
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
    QCalendarWidget *c = edit->calendarWidget();
    return c && c->isVisible() ? c : nullptr;
}

// The window system's clock for the keys below, in milliseconds.
inline unsigned long &key_clock() {
    static unsigned long t = 1000000;
    return t;
}

// The window system's clock runs on while nobody types: when the last key was stamped,
// on this program's clock, and the clock caught up with the time that passed since.
inline QElapsedTimer &real_key_clock() {
    static QElapsedTimer t;
    if (!t.isValid()) t.start();
    return t;
}
inline qint64 &key_clock_stamped_at() {
    static qint64 at = -1;
    return at;
}
inline unsigned long key_clock_now() {
    const qint64 at = key_clock_stamped_at(), now = real_key_clock().elapsed();
    return at >= 0 && now > at ? key_clock() + static_cast<unsigned long>(now - at) : key_clock();
}
// t struck at the moment struck_at of this program's clock (-1: now).
inline void stamp_key_clock(unsigned long t, qint64 struck_at = -1) {
    key_clock() = std::max(key_clock(), t);
    key_clock_stamped_at() = struck_at >= 0 ? struck_at : real_key_clock().elapsed();
}

// A run's end that waits for the code lookup is decided once its answer is in, through
// the event loop: keys delivered one after another without it look a moment later.
inline void lookup_answered() {
    if (kode_ditunggu() && !QTest::qWaitFor([] { return !kode_ditunggu(); }, 60000))
        ADD_FAILURE() << "the code lookup never answered";
}

// A key struck gap milliseconds after the one before: its press, then its release,
// each to the control that has the focus when it arrives, as the window system sends
// them; the press is offered as a shortcut first, as the window system offers it.
// Untimed, the keys carry no time, as an on-screen keyboard's or a remote desktop's.
// With repeat, the key comes marked as a held key's repeat.
inline void deliver_key_event(bool press, Qt::Key key, const QString &text, unsigned long t,
                              Qt::KeyboardModifiers mods = {}, bool repeat = false) {
    QWidget *w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    if (!w) {
        // The offscreen platform names no window with the keyboard once a dialog over a
        // modal window closed (a request's busy screen, a picker); a window manager gives
        // it back to that window, and the key struck reaches it, never nothing.
        QWidget *m = QApplication::activeModalWidget();
        if (m && keyboard_window(m)) w = m->focusWidget() ? m->focusWidget() : m;
    }
    if (!w) return;
    if (press && qt_sendShortcutOverrideEvent(w, t, key, mods, text, repeat)) return;
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, key, mods, text, repeat);
    e.setTimestamp(t);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
}
inline void deliver_key(Qt::Key key, const QString &text, unsigned long t, Qt::KeyboardModifiers mods = {}) {
    deliver_key_event(true, key, text, t, mods);
    deliver_key_event(false, key, text, t == 0 ? 0 : t + 1, mods);
}
inline void stamped_key(Qt::Key key, const QString &text, unsigned long gap, Qt::KeyboardModifiers mods = {},
                        bool timed = true) {
    // In a person's pause the program has done what was waiting, and the clock ran on
    // for as long as that took.
    unsigned long t = key_clock() + gap;
    if (gap >= 100) {
        QApplication::processEvents();
        t = std::max(t, key_clock_now());
    }
    stamp_key_clock(t);
    deliver_key(key, text, timed ? t : 0, mods);
    lookup_answered();
}

// Keys struck in real time: each sent by a precise timer at the moment it is struck,
// gap ms after the one before ('\r' Enter, '\t' Tab), with the event loop running
// between them, and stamped with that moment; a key struck while the program takes a
// turn that takes no input comes after that turn, as the window system holds it. With busy_after set, the program is busy
// for busy_ms right after that key: the keys struck meanwhile arrive late, together,
// each with the time it was struck. With hold_ms, each key is let go hold_ms after its
// press, by a timer of its own, to whatever has the keyboard then (a box its press
// opened). Returns once the last key is in.
inline void strike_in_real_time(const QString &keys, const QList<unsigned long> &gaps, unsigned long first_gap,
                                int busy_after = -1, int busy_ms = 50, unsigned long hold_ms = 0) {
    QApplication::processEvents();
    const unsigned long base = key_clock_now();
    const qint64 base_real = real_key_clock().elapsed();
    const auto sent = std::make_shared<int>(0);  // the timers may outlive a wait that gave up
    unsigned long at = first_gap;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0) at += gaps[(i - 1) % gaps.size()];
        const QChar c = keys[i];
        const Qt::Key key = c == '\r' ? Qt::Key_Return : c == '\t' ? Qt::Key_Tab : QTest::asciiToKey(c.toLatin1());
        // A key held up by a busy program still carries the moment it was struck.
        QTimer::singleShot(int(at), Qt::PreciseTimer, qApp,
                           [key, c, t = base + at, struck = base_real + qint64(at), sent, hold_ms] {
                               stamp_key_clock(t, struck);
                               as_window_system_delivers([key, c, t, sent, hold_ms] {
                                   if (hold_ms == 0) deliver_key(key, QString(c), t);
                                   else deliver_key_event(true, key, QString(c), t);
                                   ++*sent;
                               });
                           });
        if (hold_ms > 0)
            QTimer::singleShot(int(at + hold_ms), Qt::PreciseTimer, qApp, [key, c, t = base + at + hold_ms, sent] {
                as_window_system_delivers([key, c, t, sent] {
                    deliver_key_event(false, key, QString(c), t);
                    ++*sent;
                });
            });
        if (i == busy_after)
            QTimer::singleShot(int(at) + 2, Qt::PreciseTimer, qApp, [busy_ms] { QThread::msleep(busy_ms); });
    }
    const int all = int(keys.size()) * (hold_ms > 0 ? 2 : 1);
    if (!QTest::qWaitFor([&] { return *sent == all; }, int(at + hold_ms) + 60000)) ADD_FAILURE() << "keys not sent";
    lookup_answered();
    key_clock() = std::max(key_clock(), base + at);
}

// Keys struck in real time from now on, as strike_in_real_time strikes them ('\x1f'
// Down), without waiting for them: for keys that follow one that opens a modal picker,
// whose work goes on once the picker closes. sent counts them. A first key struck with
// no gap reaches the program at once, in the turn it is at.
inline void strike_from_now(const QString &keys, const QList<unsigned long> &gaps, unsigned long first_gap,
                            const std::shared_ptr<int> &sent) {
    const unsigned long base = key_clock_now();
    const qint64 base_real = real_key_clock().elapsed();
    unsigned long at = first_gap;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0) at += gaps[(i - 1) % gaps.size()];
        const QChar c = keys[i];
        const Qt::Key key = c == '\r'     ? Qt::Key_Return
                            : c == '\t'   ? Qt::Key_Tab
                            : c == '\x1f' ? Qt::Key_Down
                                          : Qt::Key(QTest::asciiToKey(c.toLatin1()));
        const QString text = c == '\x1f' ? QString() : QString(c);
        const auto ketuk = [key, text, t = base + at, struck = base_real + qint64(at), sent] {
            stamp_key_clock(t, struck);
            as_window_system_delivers([key, text, t, sent] {
                deliver_key(key, text, t);
                ++*sent;
            });
        };
        if (at == 0) ketuk();
        else QTimer::singleShot(int(at), Qt::PreciseTimer, qApp, ketuk);
    }
}

// The person looks up from the keys: the scanner reader has let what they typed go
// on to its control, as it does within a moment of the last key.
inline void keys_settle() {
    if (!QTest::qWaitFor([] { return ketukan_tertahan() == 0; }, 60000)) ADD_FAILURE() << "the scanner reader still holds keys";
    QApplication::processEvents();
}

// A person's hand leaves a good part of a second between two keys.
constexpr unsigned long kPersonGap = 180;
inline void type_as_person(const QString &keys) {
    for (const QChar c : keys) stamped_key(QTest::asciiToKey(c.toLatin1()), QString(c), kPersonGap);
    keys_settle();
}
inline void press_as_person(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    const char ascii = QTest::keyToAscii(key);
    stamped_key(key, ascii ? QString(QChar(ascii)) : QString(), kPersonGap, mods);
}

// A barcode scanner sends its code a few milliseconds a key, ended by Enter.
inline void scan_code(const QString &code) {
    stamped_key(QTest::asciiToKey(code[0].toLatin1()), code.left(1), kPersonGap);
    for (const QChar c : code.mid(1)) stamped_key(QTest::asciiToKey(c.toLatin1()), QString(c), 2);
    stamped_key(Qt::Key_Return, "\r", 2);
}

// One notch of the wheel where the pointer rests on the control.
inline void wheel_notch(QWidget *w, QPoint at) {
    QWidget *hit = under_pointer(w, at);
    const QPointF local = hit->mapFrom(w, at);
    QWheelEvent e(local, hit->mapToGlobal(local), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(hit, &e);  // as the window system delivers it: the wheel gives the focus
}
