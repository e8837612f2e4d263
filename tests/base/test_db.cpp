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
