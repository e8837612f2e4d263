// The receipt template chosen from the selector at the foot of the sales form, by
// mouse, as the shop chooses it.
#pragma once

#include "support/pointer_click.h"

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
    const int i = c->findText(nama);
    ASSERT_GE(i, 0);
    ASSERT_TRUE(click_list_entry(c, i));
    ASSERT_EQ(c->currentText(), nama);
}
