// Clicks as a person's pointer makes them: a click at a point of a control lands on
// whatever lies on top there, which is not always the control itself.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

// The topmost control of the window at that point of the control.
inline QWidget *under_pointer(const QWidget *w, QPoint local) {
    QWidget *window = w->window();
    QWidget *hit = window->childAt(w->mapTo(window, local));
    return hit ? hit : window;
}

inline void click_as_seen(const QWidget *w, QPoint local) {
    // A person clicks a control once he sees it: one a form hides while it works (the
    // till's header during a save, until its timer shows it) is waited for, not missed.
    if (!w->isVisible()) {
        const QPointer<const QWidget> tunggu(w);
        (void)QTest::qWaitFor([&] { return !tunggu || tunggu->isVisible(); }, 60000);
        if (!tunggu) return;
    }
    QWidget *hit = under_pointer(w, local);
    const QPoint at = hit->mapFrom(w->window(), w->mapTo(w->window(), local));
    QTest::mouseMove(hit, at);
    QTest::mouseClick(hit, Qt::LeftButton, {}, at);
}

// A right click at a point of the control, then the entry whose text begins with
// entry chosen in the menu the platform opens for it, with or without a loop of its
// own (closed unchosen when it has none): by a click on it, or by keys, Down to it
// and Enter. The texts of the menu's entries, without their shortcuts.
inline QStringList choose_from_menu(QWidget *w, QPoint at, const QString &entry, bool by_keys = false) {
    QStringList menu;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!m) return;
        poll.stop();
        QAction *chosen = nullptr;
        for (QAction *a : m->actions()) {
            menu << a->text().section('\t', 0, 0);
            if (!chosen && !a->isSeparator() && a->isEnabled() && a->text().startsWith(entry)) chosen = a;
        }
        if (!chosen) {
            m->close();
        } else if (by_keys) {
            for (qsizetype i = 0; i < m->actions().size() && m->activeAction() != chosen; ++i)
                QTest::keyClick(m, Qt::Key_Down);
            if (m->activeAction() == chosen) QTest::keyClick(m, Qt::Key_Return);
            else m->close();
        } else {
            QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(chosen).center());
        }
    });
    poll.start();
    QTest::mousePress(w, Qt::RightButton, {}, at);
    QTest::mouseRelease(w, Qt::RightButton, {}, at);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
    // A menu that pops up without its own loop is chosen from after the event.
    (void)QTest::qWaitFor([&] { return !poll.isActive(); }, 60000);
    // The person types on once the menu is gone and the window under it has the keyboard
    // back: a busy platform hands it back a while after the menu closed.
    QWidget *window = w->window();
    if (window->isVisible() &&
        !QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 60000))
        window->activateWindow();
    return menu;
}

inline QStringList paste_from_menu(QWidget *w, QPoint at) { return choose_from_menu(w, at, "&Paste"); }

// A press in a window that has not the keyboard first makes it the active window, as
// the X11 platform asks the window manager to on every press (the offscreen platform
// does not); then the click lands as above. After a message box has closed, the next
// click in the dialog under it gives that dialog the keyboard again.
inline void click_to_focus(const QWidget *w, QPoint local) {
    QWidget *window = under_pointer(w, local)->window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        (void)QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
    }
    click_as_seen(w, local);
}

// A click on entry i of a list box's open list, as a person makes it: a double click's
// time after the list opened, since a release sooner is taken as the opening's own.
// A process the machine let run late may still find the list's own block on early
// releases standing; a person whose click did nothing clicks again, and so does this,
// only while the list is still open. True once the list has closed.
inline bool click_list_entry(QComboBox *box, int i) {
    QAbstractItemView *list = box->view();
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QDeadlineTimer batas(60000);
    while (list->isVisible() && !batas.hasExpired()) {
        list->scrollTo(box->model()->index(i, 0));
        const QPoint at = list->visualRect(box->model()->index(i, 0)).center();
        QTest::mouseMove(list->viewport(), at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (QTest::qWaitFor([list] { return !list->isVisible(); }, 3000)) break;
    }
    return !list->isVisible();
}
