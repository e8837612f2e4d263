// The purchase form's supplier and lines entered as a person enters them: typed into
// the field or the overlay editor over the current cell, each ended by Enter.
#pragma once

#include "backoffice/u_tambah_pembelian.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

// Types text into the overlay editor over the current cell and presses Enter.
inline void enter_cell(Tf_tambah_pembelian &f, const QString &text) {
    f.Edit1->selectAll();
    if (text.isEmpty()) QTest::keyClick(f.Edit1, Qt::Key_Delete);
    QTest::keyClicks(f.Edit1, text);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
}

// Enters one line: the item code, then the quantity, and Enter through the row.
inline void enter_line(Tf_tambah_pembelian &f, const QString &code, const QString &qty, const QString &price = {}) {
    enter_cell(f, code);
    ASSERT_EQ(f.s1->currentColumn(), 2) << code.toStdString();
    enter_cell(f, qty);
    if (!price.isEmpty()) enter_cell(f, price);
    for (int i = price.isEmpty() ? 0 : 1; i < 5; ++i) QTest::keyClick(f.Edit1, Qt::Key_Return);  // price .. disc, next row
    ASSERT_EQ(f.s1->currentColumn(), 0);
}

inline void choose_supplier(Tf_tambah_pembelian &f, const QString &text) {
    f.ekodep->setFocus();
    QTest::keyClicks(f.ekodep, text);
    QTest::keyClick(f.ekodep, Qt::Key_Return);
}
