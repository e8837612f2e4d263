// Another workstation on the test database: its own connection and executor, sending
// requests as its operator does, and the list rows its editors start from.
#pragma once

#include "base/sql_quote.h"
#include "data/posting_rules.h"
#include "link/executor.h"
#include "link/request_line.h"
#include "support/recording_host.h"
#include "support/test_database.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

struct KomputerLain {
    KomputerLain(const TestDatabase &t, const QString &operator_)
        : conn(t.connect()), exec(*conn, host), user(operator_) {}
    QStringList send(const QString &statements) {
        host.clear();
        exec.handle_sql_select_in(request(statements, {}, reply::kode_langsung, user));
        return host.contents();
    }
    // The row of a list as its page loads it from the table, ready to be edited.
    PostRow list_row(const QString &memtable, const QString &table, const QString &code) {
        DbResult r;
        EXPECT_TRUE(conn->query("select * from " + table + " where kode=" + sql_value(code), r));
        PostRow row{memtable, false, {}};
        for (size_t c = 0; c < r.fields.size(); ++c) {
            RowField f;
            f.name = r.fields[c].name;
            if (f.name == "tanggal") f.kind = RowFieldKind::Date;
            if (!r.rows.empty()) f.value = f.original = r.rows[0][c];
            row.fields << f;
        }
        return row;
    }
    // The row posted as its editor posts it; the reply.
    QStringList post(const PostRow &row) {
        QString error;
        const auto req = build_post_request(row, {user, QDate::currentDate(), QTime(9, 0)}, &error);
        EXPECT_TRUE(req.has_value()) << error.toStdString();
        return req ? send(req->statements()) : QStringList{};
    }
    std::unique_ptr<Db> conn;
    RecordingHost host;
    Executor exec;
    QString user;
};
