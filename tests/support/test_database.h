// A fresh database on the private test server for each test suite, dropped afterwards.
#pragma once

#include "base/db.h"

#include <gtest/gtest.h>
#include <memory>

// Connection parameters of the private test server (127.0.0.1, POS_TEST_MYSQL_PORT,
// root with an empty password), with no database selected.
DbParams test_server_params();

class TestDatabase {
public:
    // Creates a uniquely named database; with_schema runs the program's schema script in it.
    explicit TestDatabase(bool with_schema = true);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const QString &name() const { return name_; }
    DbParams params() const;  // the test server with this database selected
    Db &db() { return *db_; }  // an open connection to it
    // Opens another connection to the same database (for concurrency tests).
    std::unique_ptr<Db> connect() const;

private:
    QString name_;
    std::unique_ptr<Db> db_;
};

// Makes user level kode (replacing one of that code) whose only rights are the named
// right columns: every other True/False column of `level` reads "False".
void level_with_only(Db &db, const QString &kode, const QStringList &rights);

// Base fixture: one TestDatabase per suite (SetUpTestSuite / TearDownTestSuite).
class DbSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static TestDatabase &tdb() { return *suite_db_; }
    static Db &db() { return suite_db_->db(); }

private:
    static inline std::unique_ptr<TestDatabase> suite_db_;
};
