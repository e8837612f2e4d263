#pragma once

#include "base/db.h"

#include <QStringList>

#include <gtest/gtest.h>

// The rows of a query, each as its cells joined by "|" ("NULL" for a null).
inline QStringList query_rows(Db &db, const QString &sql) {
    DbResult r;
    EXPECT_TRUE(db.query(sql, r)) << sql.toStdString();
    QStringList out;
    for (const auto &row : r.rows) {
        QStringList cells;
        for (const auto &c : row) cells << c.value_or("NULL");
        out << cells.join("|");
    }
    return out;
}
