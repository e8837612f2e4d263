/*
 * Gives a test suite its own database on the test server and removes it when the suite ends.
 * DbSuite holds one TestDatabase in a static member; its constructor connects, creates and selects
 * the database, and by default runs the schema script there. Further connections come from
 * params(), which adds the database name to the server's parameters. Setup failures surface as
 * std::runtime_error carrying the server's or the script's text.
 */
#include "test_database.h"

#include "app/pembaca_pemindai.h"
#include "data/kode_dikenal.h"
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
    // The process id parts test programs running at once and the counter parts databases within
    // one program. A name already taken makes CREATE DATABASE fail, so two tests cannot silently
    // share data.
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
    // Drops through a connection of its own, so the state db_ was left in does not matter. A
    // failed connection is passed over, since a destructor must not throw.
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

void level_with_only(Db &db, const QString &kode, const QStringList &rights) {
    DbResult cols;
    // The rights are found by their True/False default, not by a fixed list. The trim accepts the
    // default with or without quotes around it.
    if (!db.query("select column_name from information_schema.columns where table_schema=database() and "
                  "table_name='level' and trim(both '\\'' from column_default) in ('True','False')",
                  cols))
        throw std::runtime_error(db.error_text().toStdString());
    QStringList set, names;
    for (size_t i = 0; i < cols.rows.size(); ++i) {
        const QString column = cols.text(i, 0);
        names << column.toLower();
        set << "`" + column + "`=" + (rights.contains(column, Qt::CaseInsensitive) ? "'True'" : "'False'");
    }
    // A misspelt right stops here, before anything is written, instead of yielding a level that
    // lacks it.
    for (const QString &right : rights)
        if (!names.contains(right.toLower())) throw std::runtime_error("no right column " + right.toStdString());
    const QString k = "'" + QString(kode).replace("'", "''") + "'";
    if (!db.exec("replace into level (kode,nama) values (" + k + "," + k + ")") ||
        !db.exec("update level set " + set.join(',') + " where kode=" + k))
        throw std::runtime_error(db.error_text().toStdString());
}

void DbSuite::SetUpTestSuite() {
    suite_db_ = std::make_unique<TestDatabase>();
    // Forms made without the main window ask the suite's shop which codes it knows, as
    // the program's wiring has them ask the shop logged in to.
    static KodeToko toko;
    // The parameters are captured by value, so the callback holds no reference to suite_db_.
    pasang_kode_dikenal([p = suite_db_->params()](const QString &kode, std::function<void(bool)> jawab) {
        toko.tanya(p, kode, std::move(jawab));
    });
}
void DbSuite::TearDownTestSuite() { suite_db_.reset(); }
