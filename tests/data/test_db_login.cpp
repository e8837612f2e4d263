// Local and network login against the real server: database creation on the first
// start, the upgrade, the user check and what the operator sees and the log gets.
#include "support/test_database.h"

#include "base/sql_quote.h"
#include "data/db_login.h"
#include "data/schema.h"
#include "data/schema_upgrade.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {

// What the login told the window around it.
struct Recorder {
    // The number in front is the kind passed by the login, so one comparison checks kind, text and
    // order together.
    QStringList log;       // "kind:text"
    QStringList messages;  // "kind:text"
    QList<int> states;
    // Names are recorded as they arrive, for refused logins too.
    QStringList users;
    int cancels = 0;

    // The callbacks capture this recorder's address, so it must stay where it is, neither moved
    // nor destroyed, for as long as the hooks may be called.
    LoginHooks hooks() {
        LoginHooks h;
        h.log = [this](int kind, const QString &t) { log << QString::number(kind) + ":" + t; };
        h.show_message = [this](int kind, const QString &t) { messages << QString::number(kind) + ":" + t; };
        h.link_state_changed = [this](int s) { states << s; };
        h.set_user = [this](const QString &u) { users << u; };
        h.cancel_busy = [this] { ++cancels; };
        return h;
    }
};

// Dropping in the destructor also cleans up when an ASSERT leaves the test early. It uses a
// connection of its own, so the state of the tested Db does not matter, and IF EXISTS covers tests
// that never create the database. Declare it before the tested Db, so that it runs after that one
// is gone.
struct DropAfter {
    QString name;
    ~DropAfter() {
        Db admin;
        if (admin.connect(test_server_params())) admin.exec("DROP DATABASE IF EXISTS `" + name + "`");
    }
};

// The process id and a random number keep simultaneous runs apart. The fixed ending "_1_3" puts an
// underscore at the second last position, which the lookalike test replaces.
QString unique_name() {
    return QString("t_login_%1_%2_1_3").arg(QCoreApplication::applicationPid()).arg(
        QRandomGenerator::global()->bounded(100000000));
}

DbLoginSettings settings_for(const QString &database) {
    DbLoginSettings s;
    s.server = test_server_params();
    // The short timeout keeps the tests that expect a failure from waiting long.
    s.server.connect_timeout_s = 3;
    s.database = database;
    return s;
}

// In the recorder's format: kind 1, then the text. The same wording is expected for an unknown
// user and for a wrong password.
const QString k_wrong = "1:Maaf, username atau password tidak valid";

}  // namespace

TEST(LocalLogin, FirstStartCreatesUpgradesAndLogsIn) {
    const QString name = unique_name();
    DropAfter cleanup{name};
    Db db;
    Recorder rec;
    EXPECT_EQ(login_local(db, settings_for(name), "MASTER", "", rec.hooks()), LoginOutcome::logged_in);
    // The whole list is compared, so the order counts: connect to the server, create the database,
    // then connect again to the new one.
    EXPECT_EQ(rec.log, QStringList({"0:Connecting to 127.0.0.1", "0:[success] Connected to 127.0.0.1",
                                    "0:Tunggu, Sedang membuat database baru", "0:[success] Database baru selesai dibuat",
                                    "0:Reconnecting to mysql server",
                                    "0:Success connected to database mysql " + name}));
    // The state is reported once, although the login connected twice.
    EXPECT_EQ(rec.states, QList<int>({2}));
    EXPECT_EQ(rec.users, QStringList({"MASTER"}));
    EXPECT_EQ(rec.messages, QStringList());
    EXPECT_EQ(db.params().database, name);  // stays open on the shop database
    EXPECT_EQ(db.scalar("select count(*) from update_database where version='" + QString(upgrade_version) + "'")
                  .value_or("?"),
              "1");
    EXPECT_EQ(db.scalar("select count(*) from information_schema.tables where table_schema=database()").value_or("?"),
              "145");

    // Second start: the database is found, and the upgrade stops at its version check.
    ASSERT_TRUE(db.exec("ALTER TABLE penjualan DROP COLUMN kota"));
    Recorder again;
    // The same Db is passed in while still open from the first login.
    EXPECT_EQ(login_local(db, settings_for(name), "KASIR", "", again.hooks()), LoginOutcome::logged_in);
    EXPECT_FALSE(again.log.contains("0:Tunggu, Sedang membuat database baru"));
    // These are the six lines of the first start without the two about creating the database.
    EXPECT_EQ(again.log.size(), 4);
    // The column dropped above serves as a marker: had the upgrade put it back, the count would be
    // 1.
    EXPECT_EQ(db.scalar("select count(*) from information_schema.columns where table_schema=database() and "
                        "table_name='penjualan' and column_name='kota'").value_or("?"),
              "0");
    EXPECT_EQ(again.states, QList<int>({2}));
}

// A database whose name differs from the shop's only where the shop's has "_" is
// another database: the shop's own is still created.
TEST(LocalLogin, ALookalikeNameDoesNotCountAsTheShopDatabase) {
    const QString name = unique_name();
    QString lookalike = name;
    // A name ending in "_1_3" becomes one ending in "_1x3". In a LIKE pattern "_" matches any one
    // character, so a search by pattern would take this database for the shop's.
    lookalike[lookalike.size() - 2] = 'x';
    DropAfter c1{name}, c2{lookalike};
    Db admin;
    ASSERT_TRUE(admin.connect(test_server_params()));
    ASSERT_TRUE(admin.exec("CREATE DATABASE `" + lookalike + "`"));
    Db db;
    Recorder rec;
    EXPECT_EQ(login_local(db, settings_for(name), "MASTER", "", rec.hooks()), LoginOutcome::logged_in);
    EXPECT_TRUE(rec.log.contains("0:Tunggu, Sedang membuat database baru"));
    // The count is asked with "=" on a separate connection, so tables in the lookalike cannot be
    // counted.
    EXPECT_EQ(admin.scalar("select count(*) from information_schema.tables where table_schema=" + sql_value(name))
                  .value_or("?"),
              "145");
}

TEST(LocalLogin, UnreachableServerTellsTheOperatorHowToFixIt) {
    DbLoginSettings s = settings_for(unique_name());
    s.server.port = 1;  // nothing listens there
    Db db;
    Recorder rec;
    EXPECT_EQ(login_local(db, s, "MASTER", "", rec.hooks()), LoginOutcome::failed);
    // Two attempts are made, each announced with kind 2 and its number and followed by its
    // failure, before the final line gives up.
    EXPECT_EQ(rec.log, QStringList({"0:Connecting to 127.0.0.1", "2:sedang mencoba koneksi kembali-1",
                                    "0:Koneksi gagal ke database", "2:sedang mencoba koneksi kembali-2",
                                    "0:Koneksi gagal ke database",
                                    "2:Gagal koneksi ke localhost,sedang mencoba kembali"}));
    ASSERT_EQ(rec.messages.size(), 1);
    // The message is one text with '\r' between its lines; the "1:" added by the recorder stands
    // only before the first.
    const QStringList lines = rec.messages[0].split('\r');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "1:Gagal koneksi ke 127.0.0.1");
    EXPECT_EQ(lines[1], "Pastikan MySQL-debuginfo-5.0.95-1.glibc23.i386.rpm sudah tersintall");
    EXPECT_EQ(lines[2], "Dan sudah aktiv berjalan dikomputer anda");
    EXPECT_EQ(lines[3], "Jika belum terinstall silahkan download dari link berikut : ");
    EXPECT_TRUE(lines[4].startsWith("http"));
    EXPECT_EQ(rec.states, QList<int>());
}

// These logins use the database that the suite has already prepared, since a network login does
// not create one.
class LoginCheck : public DbSuite {};

TEST_F(LoginCheck, UsersAndPasswords) {
    struct Case {
        QString user, password;
        LoginOutcome want;
    };
    // The table holds the digest, not the password. The quotes in the password check that it is
    // hashed exactly as typed.
    ASSERT_TRUE(db().exec("insert into karyawan (kode,nama,level,password) values (\"ANI\",\"ANI\",\"KSR\"," +
                          sql_value(password_digest("rahasia \"1\"")) + ")"));
    const Case cases[] = {
        {"MASTER", "", LoginOutcome::logged_in},
        {"KASIR", "", LoginOutcome::logged_in},
        {"kasir", "", LoginOutcome::logged_in},  // the server compares codes without case
        {"ANI", "rahasia \"1\"", LoginOutcome::logged_in},
        {"ANI", "rahasia", LoginOutcome::rejected},
        {"MASTER", "x", LoginOutcome::rejected},
        {"NOBODY", "", LoginOutcome::rejected},
        {"MASTER\" or \"1\"=\"1", "", LoginOutcome::rejected},  // typed text stays a value
        {"", "", LoginOutcome::rejected},
    };
    // Each case gets a new connection and recorder, so nothing carries over from the login before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user.toStdString() + " / " + c.password.toStdString());
        Db conn;
        Recorder rec;
        const LoginOutcome got =
            login_network(conn, settings_for(tdb().name()), "127.0.0.1", c.user, c.password, rec.hooks());
        EXPECT_EQ(got, c.want);
        // The user is set even when the login is refused, and with the typed spelling: "kasir"
        // does not become "KASIR".
        EXPECT_EQ(rec.users, QStringList({c.user}));
        // The busy display is ended once, whatever the outcome.
        EXPECT_EQ(rec.cancels, 1);
        if (c.want == LoginOutcome::logged_in) {
            EXPECT_EQ(rec.states, QList<int>({2}));
            EXPECT_EQ(rec.messages, QStringList());
        } else {
            EXPECT_EQ(rec.states, QList<int>());
            EXPECT_EQ(rec.messages, QStringList({k_wrong}));
            EXPECT_TRUE(conn.is_open());  // stays on the shop database
        }
        EXPECT_EQ(rec.log.mid(0, 2), QStringList({"0:Connecting to 127.0.0.1", "0:[success] Connected to 127.0.0.1"}));
    }
    EXPECT_EQ(password_digest(""), "d47674ac2c7e54972b55dccb0338e717");
    // After nine logins the version is still recorded only once.
    EXPECT_EQ(db().scalar("select count(*) from update_database where version='" + QString(upgrade_version) + "'")
                  .value_or("?"),
              "1");
}

TEST(NetworkLogin, NeverCreatesTheDatabase) {
    const QString name = unique_name();
    DropAfter cleanup{name};
    Db db;
    Recorder rec;
    EXPECT_EQ(login_network(db, settings_for(name), "127.0.0.1", "MASTER", "", rec.hooks()), LoginOutcome::failed);
    // Only the attempt and its failure are logged: no success line and no line about creating a
    // database.
    ASSERT_EQ(rec.log.size(), 2);
    EXPECT_TRUE(rec.log[1].startsWith("2:Gagal koneksi ke jaringan, IP : 127.0.0.1/")) << rec.log[1].toStdString();
    EXPECT_TRUE(rec.log[1].contains(name)) << rec.log[1].toStdString();  // the server's own text
    EXPECT_EQ(rec.messages, QStringList());
    EXPECT_EQ(rec.states, QList<int>());
    Db admin;
    ASSERT_TRUE(admin.connect(test_server_params()));
    // Starting from true means the check below passes only if database_exists really writes its
    // answer.
    bool exists = true;
    ASSERT_TRUE(database_exists(admin, name, &exists));
    EXPECT_FALSE(exists);
}

TEST(NetworkLogin, AFailedUpgradeIsALoginFailure) {
    TestDatabase t;
    // The connection still succeeds; it is the upgrade that fails, because the table holding its
    // version is gone.
    ASSERT_TRUE(t.db().exec("DROP TABLE update_database"));
    Db db;
    Recorder rec;
    EXPECT_EQ(login_network(db, settings_for(t.name()), "127.0.0.1", "MASTER", "", rec.hooks()), LoginOutcome::failed);
    // The two connection lines come first, so the failure is the third entry. Its text names the
    // table the server missed.
    ASSERT_EQ(rec.log.size(), 3);
    EXPECT_TRUE(rec.log[2].startsWith("2:Gagal koneksi ke jaringan, IP : 127.0.0.1/")) << rec.log[2].toStdString();
    EXPECT_TRUE(rec.log[2].contains("update_database")) << rec.log[2].toStdString();
    // No state is reported, although the connection itself was made: the upgrade has to succeed
    // first.
    EXPECT_EQ(rec.states, QList<int>());
}
