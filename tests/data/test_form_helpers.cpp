/*
 * Checks two helpers that act directly on live widgets. One walks a form and sets mouse cursors by
 * kind of control, the other refills a combo box with recent years; each test first puts the
 * widgets in a wrong state, so a helper that did nothing would fail.
 */
#include "data/form_helpers.h"

#include "support/offscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using FormHelpers = WidgetTest;

TEST_F(FormHelpers, StandardCursorsByKindOfControl) {
    QWidget form;
    auto *panel = new QFrame(&form);  // controls inside panels count as well
    struct Case { QWidget *w; Qt::CursorShape shape; };
    const Case cases[] = {
        {new QLineEdit(panel), Qt::IBeamCursor},    {new QDateEdit(&form), Qt::IBeamCursor},
        {new QLabel(panel), Qt::ArrowCursor},       {new QCheckBox(&form), Qt::ArrowCursor},
        {new QComboBox(panel), Qt::ArrowCursor},    {new QPushButton(&form), Qt::ArrowCursor},
        {new QSlider(&form), Qt::CrossCursor},      // left as it was
    };
    // The cross is neither shape the helper hands out, so an arrow or I-beam afterwards was really
    // set, while the slider keeping its cross was passed over.
    for (const auto &c : cases) c.w->setCursor(Qt::CrossCursor);
    set_standard_cursors(&form);
    for (const auto &c : cases) EXPECT_EQ(c.w->cursor().shape(), c.shape) << c.w->metaObject()->className();
}

TEST_F(FormHelpers, YearListHoldsTheLastFiveYears) {
    for (bool editable : {false, true}) {
        QComboBox box;
        box.setEditable(editable);
        // A leftover entry: if the years were appended to it, the count would be 6 instead of 5.
        box.addItem("lama");
        fill_year_list(&box);
        const int year = QDate::currentDate().year();
        ASSERT_EQ(box.count(), 5);
        // Oldest first: in 2024 the items run from 2020 at index 0 to 2024 at index 4, and the
        // last one is selected.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(box.itemText(i), QString::number(year - 4 + i));
        EXPECT_EQ(box.currentText(), QString::number(year));
    }
}
