// Date fields worked as a person works them: a click on the day, then the digits,
// which reach the field that has the focus; and the calendar opened with a click on
// the field's drop-down arrow.
#pragma once

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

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
