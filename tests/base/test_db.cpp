#include "support/test_database.h"

TEST(Db, RunsStatementsAndBuffersResults) {
    TestDatabase tdb(false);
    Db &db = tdb.db();
    ASSERT_TRUE(db.exec("create table t (kode varchar(20) primary key, n decimal(15,2), s varchar(20))"));
    ASSERT_TRUE(db.exec("insert into t values (\"A\", 1.5, null), (\"B\", \"\", \"é\")"));
    EXPECT_EQ(db.affected_rows(), 2u);
    DbResult r;
    ASSERT_TRUE(db.query("select kode, n, s from t order by kode", r));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.text(0, "n"), "1.50");
    EXPECT_FALSE(r.rows[0][2].has_value());  // NULL stays NULL
    EXPECT_EQ(r.text(1, "n"), "0.00");       // "" into a number column is accepted
    EXPECT_EQ(r.text(1, "s"), QString::fromUtf8("é"));
}

TEST(Db, ReportsErrorsAndRollsBack) {
    TestDatabase tdb(false);
    Db &db = tdb.db();
    ASSERT_TRUE(db.exec("create table t (kode varchar(20) primary key) engine=InnoDB"));
    EXPECT_FALSE(db.exec("select * from missing_table"));
    EXPECT_EQ(db.error_number(), 1146u);
    EXPECT_FALSE(db.error_text().isEmpty());
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.exec("insert into t values (\"A\")"));
    ASSERT_TRUE(db.rollback());
    EXPECT_EQ(db.scalar("select count(*) from t").value_or("?"), "0");
}

TEST(Db, RefusesAnUnreachableServer) {
    DbParams p = test_server_params();
    p.port = 1;  // nothing listens there
    p.connect_timeout_s = 2;
    Db db;
    EXPECT_FALSE(db.connect(p));
    EXPECT_FALSE(db.is_open());
    EXPECT_NE(db.error_number(), 0u);
}

// Held statements travel with the next statement sent, in order, and the first
// that fails stops the rest and is the error of that call.
TEST(Db, HeldStatementsRunInOrderWithTheNextAndStopAtTheFirstFailure) {
    TestDatabase tdb(false);
    Db &db = tdb.db();
    ASSERT_TRUE(db.exec("create table t (kode varchar(20) primary key, n int) engine=InnoDB"));

    ASSERT_TRUE(db.defer("insert into t values (\"A\", 1)"));
    ASSERT_TRUE(db.defer("update t set n=n*10 where kode=\"A\" -- a line comment ends with its line"));
    ASSERT_TRUE(db.defer("insert into t values (\"B\", (select n+1 from t as x where kode=\"A\"))"));
    EXPECT_TRUE(db.has_deferred());
    DbResult r;
    ASSERT_TRUE(db.query("select kode, n from t order by kode", r)) << db.error_text().toStdString();
    EXPECT_FALSE(db.has_deferred());
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.text(0, "n"), "10");
    EXPECT_EQ(r.text(1, "n"), "11");

    ASSERT_TRUE(db.defer("insert into t values (\"C\", 1)"));
    ASSERT_TRUE(db.defer("insert into t values (\"A\", 2)"));  // duplicate key
    ASSERT_TRUE(db.defer("insert into t values (\"D\", 1)"));
    EXPECT_FALSE(db.exec("update t set n=0"));
    EXPECT_EQ(db.error_number(), 1062u);
    EXPECT_FALSE(db.has_deferred());
    EXPECT_EQ(db.scalar("select group_concat(kode,n order by kode separator \"\") from t").value_or("?"), "A10B11C1");

    // What is held when the transaction is undone never reaches the server.
    ASSERT_TRUE(db.defer("insert into t values (\"E\", 1)"));
    ASSERT_TRUE(db.rollback());
    EXPECT_EQ(db.scalar("select count(*) from t where kode=\"E\"").value_or("?"), "0");

    // More than one packet's worth is sent in parts, all of it.
    const QString filler(30000, QChar('x'));
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(db.defer(QString("insert into t values (\"F%1\", length(\"%2\"))").arg(i).arg(filler)));
    ASSERT_TRUE(db.flush());
    EXPECT_EQ(db.scalar("select count(*) from t where kode like \"F%\" and n=30000").value_or("?"), "60");
}

TEST(Db, TwoStatementsInOneRoundTripEachKeepTheirResult) {
    TestDatabase tdb(false);
    Db &db = tdb.db();
    ASSERT_TRUE(db.exec("create table t (kode varchar(20) primary key) engine=InnoDB"));
    ASSERT_TRUE(db.defer("insert into t values (\"A\"), (\"B\"), (\"C\")"));
    DbResult count, page;
    ASSERT_TRUE(db.query_both("select count(*) from t", count, "select kode from t order by kode limit 1,5", page));
    EXPECT_EQ(count.text(0, 0), "3");
    ASSERT_EQ(page.rows.size(), 2u);
    EXPECT_EQ(page.text(0, 0), "B");

    // The second does not run when the first fails.
    EXPECT_FALSE(db.query_both("select * from tidak_ada", count, "insert into t values (\"D\")", page));
    EXPECT_EQ(db.error_number(), 1146u);
    EXPECT_EQ(db.scalar("select count(*) from t").value_or("?"), "3");
}

TEST(Db, EachResultCarriesItsOwnFieldsWhenStatementsFollowOneAnother) {
    TestDatabase tdb(false);
    Db &db = tdb.db();
    // Results one after another that share the number of fields, or their names, or
    // all but the type, width or case of a name: each must describe itself.
    struct Case { const char *sql; std::vector<const char *> names; std::vector<bool> numeric; std::vector<unsigned> decimals; };
    const Case cases[] = {
        {"select 1 as a, 'x' as b", {"a", "b"}, {true, false}, {0, 39}},
        {"select 1 as a, 'x' as b", {"a", "b"}, {true, false}, {0, 39}},
        {"select 'y' as a, 2 as b", {"a", "b"}, {false, true}, {39, 0}},
        {"select 1 as A, 'x' as b", {"A", "b"}, {true, false}, {0, 39}},
        {"select 1.5 as A, 'x' as b", {"A", "b"}, {true, false}, {1, 39}},
        {"select 1.25 as A, 'x' as b", {"A", "b"}, {true, false}, {2, 39}},
        {"select 1 as a", {"a"}, {true}, {0}},
        {"select 1 as a, 'x' as b, 2 as c", {"a", "b", "c"}, {true, false, true}, {0, 39, 0}},
        {"select 1 as `é`", {"é"}, {true}, {0}},
        {"select 1 as `Ã©`", {"Ã©"}, {true}, {0}},
    };
    for (const Case &c : cases) {
        DbResult r;
        ASSERT_TRUE(db.query(c.sql, r)) << c.sql;
        ASSERT_EQ(r.fields.size(), c.names.size()) << c.sql;
        for (size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(r.fields[i].name, QString::fromUtf8(c.names[i])) << c.sql;
            EXPECT_EQ(r.fields[i].numeric, c.numeric[i]) << c.sql;
            EXPECT_EQ(r.fields[i].decimals, c.decimals[i]) << c.sql;
        }
    }
    DbResult a, b;
    ASSERT_TRUE(db.query_both("select 'p' as x", a, "select 2 as x, 3 as y", b));
    ASSERT_EQ(a.fields.size(), 1u);
    ASSERT_EQ(b.fields.size(), 2u);
    EXPECT_FALSE(a.fields[0].numeric);
    EXPECT_TRUE(b.fields[0].numeric);
    EXPECT_EQ(b.fields[1].name, "y");
}

// While warnings are watched, a value the server cut on its way in is kept with the
// statement it came from; the rounding of a fraction (a note) and "" read as 0 are not
// such warnings, and the answers of the statements stay as they were. Watched after
// every statement, each write's warnings are read whether it was held or sent on its
// own. Watched by count, they are read only for a statement nothing ran after; one
// followed by others in its round trip is told unread.
TEST(Db, WatchedWarningsKeepEveryValueCutWithItsStatement) {
    TestDatabase tdb(false);
    Db &db = tdb.db();
    for (const bool setiap : {true, false}) {
        SCOPED_TRACE(setiap ? "every statement" : "by count");
        ASSERT_TRUE(db.exec("drop table if exists t"));
        ASSERT_TRUE(db.exec("create table t (kode varchar(5) primary key, n decimal(10,2), d date) engine=InnoDB"));
        db.watch_warnings(true, setiap);
        ASSERT_TRUE(db.defer("insert into t values (\"A\", \"\", \"0000-00-00\")"));
        ASSERT_TRUE(db.defer("update t set n=1.23456 where kode=\"A\""));
        const QString lewat = "update t set n=n+99999999.99 where kode=\"A\"";
        ASSERT_TRUE(db.defer(lewat));
        ASSERT_TRUE(db.defer("insert into t values (\"B\", 1, null)"));
        DbResult r;
        ASSERT_TRUE(db.query("select n from t where kode=\"A\"", r)) << db.error_text().toStdString();
        EXPECT_EQ(r.text(0, 0), "99999999.99");  // what a lax server stores
        EXPECT_EQ(db.warnings_unread(), !setiap);
        const QString potong = "insert into t values (\"CCCCCCC\", -100000000, null)";
        ASSERT_TRUE(db.exec(potong));
        EXPECT_EQ(db.affected_rows(), 1u);

        ASSERT_TRUE(db.has_warnings());
        const std::vector<DbWarning> w = db.take_warnings();
        std::vector<std::pair<unsigned, QString>> kept;
        for (const DbWarning &x : w) kept.emplace_back(x.code, x.statement);
        const std::vector<std::pair<unsigned, QString>> lewat_kept = {{1264u, lewat}};
        const std::vector<std::pair<unsigned, QString>> potong_kept = {{1265u, potong}, {1264u, potong}};
        std::vector<std::pair<unsigned, QString>> expected = setiap ? lewat_kept : decltype(lewat_kept){};
        expected.insert(expected.end(), potong_kept.begin(), potong_kept.end());
        EXPECT_EQ(kept, expected);
        EXPECT_TRUE(w[0].message.contains(setiap ? "'n'" : "'kode'")) << w[0].message.toStdString();
        EXPECT_FALSE(db.has_warnings());

        // Unwatched, nothing is kept.
        db.watch_warnings(false);
        EXPECT_FALSE(db.warnings_unread());
        ASSERT_TRUE(db.exec("update t set n=n+99999999.99"));
        EXPECT_FALSE(db.has_warnings());
    }
}

// By count, the warnings are asked for only when a statement's answer says it has any:
// a round trip of writes without warnings asks nothing more of the server.
TEST(Db, WatchedByCountAsksForWarningsOnlyWhenAStatementHasThem) {
    TestDatabase tdb(false);
    Db &db = tdb.db();
    ASSERT_TRUE(db.exec("create table t (kode varchar(5) primary key, n decimal(10,2)) engine=InnoDB"));
    const auto ditanya = [&] {
        return db.scalar("select variable_value from information_schema.session_status where "
                         "variable_name='COM_SHOW_WARNINGS'")
            .value_or("?")
            .toInt();
    };
    db.watch_warnings(true);
    const int awal = ditanya();
    ASSERT_TRUE(db.defer("insert into t values (\"A\", 1)"));
    ASSERT_TRUE(db.defer("update t set n=n+1.005 where kode=\"A\""));  // a note only
    ASSERT_TRUE(db.exec("update t set n=n+1 where kode=\"A\""));
    EXPECT_EQ(ditanya(), awal);
    EXPECT_FALSE(db.has_warnings());
    EXPECT_FALSE(db.warnings_unread());
    // The last statement of its round trip with a warning: asked once, right after it.
    ASSERT_TRUE(db.defer("insert into t values (\"B\", 1)"));
    ASSERT_TRUE(db.flush());
    ASSERT_TRUE(db.defer("insert into t values (\"C\", 1)"));
    const QString lewat = "update t set n=n+99999999.99 where kode=\"A\"";
    ASSERT_TRUE(db.defer(lewat));
    ASSERT_TRUE(db.flush());
    EXPECT_EQ(ditanya(), awal + 1);
    EXPECT_FALSE(db.warnings_unread());
    const std::vector<DbWarning> w = db.take_warnings();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].code, 1264u);
    EXPECT_EQ(w[0].statement, lewat);
    db.watch_warnings(false);
}
