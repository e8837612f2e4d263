// The cash account of a payment chosen as a cashier chooses it: Enter in its field
// opens the list, the account picked there, Enter takes it, Enter moves on.
#pragma once

#include "app/vcombo.h"
#include "backoffice/u_tambah_hutang.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

inline void pilih_kas_bayar(Tf_tambah_hutang &f, const QString &kas) {
    QTest::keyClick(f.ekode_kas, Qt::Key_Return);
    ASSERT_TRUE(f.panelpilihkas->isVisible());
    const auto items = f.ListBox1->findItems(kas, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << kas.toStdString();
    f.ListBox1->setCurrentItem(items[0]);
    QTest::keyClick(f.ListBox1, Qt::Key_Return);
    EXPECT_EQ(f.ekode_kas->text(), kas);
    QTest::keyClick(f.ekode_kas, Qt::Key_Return);
}
