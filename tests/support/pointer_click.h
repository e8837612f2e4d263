// Clicks as a person's pointer makes them: a click at a point of a control lands on
// whatever lies on top there, which is not always the control itself.
#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>

// The topmost control of the window at that point of the control.
inline QWidget *under_pointer(const QWidget *w, QPoint local) {
    QWidget *window = w->window();
    QWidget *hit = window->childAt(w->mapTo(window, local));
    return hit ? hit : window;
}

inline void click_as_seen(const QWidget *w, QPoint local) {
    QWidget *hit = under_pointer(w, local);
    const QPoint at = hit->mapFrom(w->window(), w->mapTo(w->window(), local));
    QTest::mouseMove(hit, at);
    QTest::mouseClick(hit, Qt::LeftButton, {}, at);
}
