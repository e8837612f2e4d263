// The receipt template chosen from the selector at the foot of the sales form, by
// mouse, as the shop chooses it.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

inline void pilih_template(QComboBox *c, const QString &nama) {
    ASSERT_TRUE(c->isVisible());
    QTest::mouseClick(c, Qt::LeftButton);
    QAbstractItemView *v = c->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->isVisible(); }, 60000));
    // A release that quickly follows the opening press is taken as part of it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const int i = c->findText(nama);
    ASSERT_GE(i, 0);
    v->scrollTo(c->model()->index(i, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(c->model()->index(i, 0)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->isVisible(); }, 60000));
    ASSERT_EQ(c->currentText(), nama);
}
