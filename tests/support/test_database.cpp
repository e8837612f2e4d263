#include "test_database.h"

#include "data/schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <atomic>
#include <stdexcept>

DbParams test_server_params() {
    DbParams p;
    p.host = "127.0.0.1";
    const QString port = qEnvironmentVariable("POS_TEST_MYSQL_PORT");
    p.port = port.isEmpty() ? 33307 : port.toUInt();
    p.user = "root";
    p.password = "";
    return p;
}

namespace {
std::atomic<int> counter{0};
}

TestDatabase::TestDatabase(bool with_schema) : db_(std::make_unique<Db>()) {
    name_ = QString("t_%1_%2_%3")
                .arg(QCoreApplication::applicationPid())
                .arg(counter++)
                .arg(QRandomGenerator::global()->bounded(1000000));
    if (!db_->connect(test_server_params()))
        throw std::runtime_error("test server unreachable: " + db_->error_text().toStdString() +
                                 " (start it with scripts/mariadb-start.sh test)");
    if (!db_->exec("CREATE DATABASE `" + name_ + "`") || !db_->select_database(name_))
        throw std::runtime_error("cannot create test database: " + db_->error_text().toStdString());
    if (with_schema) {
        QString error;
        if (!run_schema_script(*db_, &error))
            throw std::runtime_error("schema script failed: " + error.toStdString());
    }
}

TestDatabase::~TestDatabase() {
    Db admin;
    if (admin.connect(test_server_params())) admin.exec("DROP DATABASE IF EXISTS `" + name_ + "`");
}

DbParams TestDatabase::params() const {
    DbParams p = test_server_params();
    p.database = name_;
    return p;
}

std::unique_ptr<Db> TestDatabase::connect() const {
    auto d = std::make_unique<Db>();
    if (!d->connect(params())) throw std::runtime_error(d->error_text().toStdString());
    return d;
}

void DbSuite::SetUpTestSuite() { suite_db_ = std::make_unique<TestDatabase>(); }
void DbSuite::TearDownTestSuite() { suite_db_.reset(); }
