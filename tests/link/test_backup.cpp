// The full backup: a dump of a fixture database played back by the mariadb client
// into a fresh database gives the same tables, keys and rows; the zipped backup
// goes only to a sender who may change levels.
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "link/backup.h"
#include "link/command_registry.h"
#include "link/executor.h"
#include "print_qstring.h"
#include "support/recording_host.h"
#include "support/test_database.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <zip.h>

// QString in failure messages.
inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }

namespace {

// Plays a dump back with the mariadb client into database target.
bool restore(const QString &dump_path, const QString &source, const QString &target, QString *output) {
    QFile f(dump_path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray text = f.readAll();
    // The dump names its own database; the copy goes into the fresh one.
    text.replace("create database " + source.toUtf8() + ";", "create database " + target.toUtf8() + ";");
    // Both lines must change together: with only the first changed, the tables would be aimed at
    // the source database instead. The replacement runs over the whole text, so no fixture row may
    // hold either line as data.
    text.replace("use " + source.toUtf8() + ";", "use " + target.toUtf8() + ";");
    const DbParams p = test_server_params();
    QProcess client;
    client.start("mariadb", {"-h", p.host, "-P", QString::number(p.port), "-u", p.user, "--batch"});
    if (!client.waitForStarted(10000)) return false;
    client.write(text);
    // The client reads statements until its input ends, so without this it would go on waiting for
    // more and never exit.
    client.closeWriteChannel();
    client.waitForFinished(120000);
    *output = QString::fromUtf8(client.readAllStandardError());
    // An exit code means something only after a normal exit, so a crashed client is ruled out
    // first. In batch mode the client stops at the first failing statement and exits with a
    // nonzero code.
    return client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
}

// Turns a table into one text per row so that two tables compare as lists. A value stands in
// brackets and NULL does not, which keeps an empty text apart from a missing one: the Z0 row below
// begins [Z0]|[nol]|[]|[0.00], the N1 row [N1]|NULL|NULL|NULL. Sorting by the first column gives
// both copies the same order, as it is the unique key in the tables compared here.
QStringList all_rows(Db &db, const QString &table) {
    DbResult r;
    if (!db.query("select * from " + table + " order by 1", r)) return {"<error " + db.error_text() + ">"};
    QStringList out;
    for (const auto &row : r.rows) {
        QStringList values;
        for (const DbValue &v : row) values << (v ? "[" + *v + "]" : "NULL");
        out << values.join('|');
    }
    return out;
}

TEST(Backup, ADumpPlayedBackGivesTheSameTablesKeysAndRows) {
    TestDatabase source(false);
    Db &d = source.db();
    ASSERT_TRUE(d.exec("create table barang (kode varchar(25) not null default '', nama varchar(100) default null, "
                       "catatan text, harga decimal(15,2) default 0, stok decimal(15,6), tanggal date, "
                       "jam datetime, aktif varchar(5) default 'True', primary key (kode), "
                       "key nama_stok (nama, stok)) engine=InnoDB default charset=utf8mb4"));
    ASSERT_TRUE(d.exec("create table kosong (kode varchar(10) not null, unique key (kode)) engine=InnoDB"));
    ASSERT_TRUE(d.exec("create table banyak (no int not null, isi varchar(200), primary key (no)) engine=InnoDB"));
    const QStringList nasty = {
        "kutip \"dua\" dan 'satu'", "garis\\miring \\\\ dua", "baris\r\nbaru\nlagi\rCR", "kopi susu ☕ — Café ñ 日本",
        "titik;koma ~ tilde * bintang", "", "akhir\\",
    };
    // Each text is stored twice, as nama of one row and as catatan of the row before, so both a
    // varchar and a text column get it; the modulo gives the last row, B6, the first text as its
    // catatan. A text ending in a backslash would swallow the closing quote if the dump did not
    // escape it.
    for (int i = 0; i < nasty.size(); ++i)
        ASSERT_TRUE(d.exec("insert into barang values (" + sql_value(QString("B%1").arg(i)) + "," + sql_value(nasty[i]) +
                           "," + sql_value(nasty[(i + 1) % nasty.size()]) + ",\"1234567.89\",\"0.000125\","
                           "\"2024-02-29\",\"2024-12-31 23:59:58\",\"False\")"));
    // N1 sets NULL where harga and aktif have defaults, so a dump that left NULLs out would bring
    // back 0.00 and True. The zero dates in Z0 are refused by a server in a strict mode that
    // forbids them, so the playback has to allow them.
    ASSERT_TRUE(d.exec("insert into barang (kode,nama,catatan,harga,stok,tanggal,jam,aktif) values "
                       "(\"N1\",NULL,NULL,NULL,NULL,NULL,NULL,NULL),(\"Z0\",\"nol\",\"\",0,0,\"0000-00-00\","
                       "\"0000-00-00 00:00:00\",\"\")"));
    // Enough rows for several INSERT statements.
    QStringList groups;
    for (int i = 0; i < 600; ++i) groups << QString("(%1,%2)").arg(i).arg(sql_value(QString(60, QChar('a' + i % 26))));
    ASSERT_TRUE(d.exec("insert into banyak values " + groups.join(',')));

    QTemporaryDir dir;
    const QString dump = dir.filePath("dump.sql");
    QStringList logged;
    QString error;
    ASSERT_TRUE(write_database_dump(d, dump, [&](const QString &t) { logged << t; }, &error)) << error;
    EXPECT_TRUE(logged.contains("Export table barang"));
    QFile f(dump);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith("create database " + source.name() + ";\r\nuse " + source.name() + ";\r\n"));
    // The 600 rows come to about 40,000 characters and must be split over at least two statements,
    // while the nine rows of barang fit in one.
    EXPECT_GT(text.count("INSERT INTO `banyak` VALUES "), 1);
    EXPECT_EQ(text.count("INSERT INTO `barang` VALUES "), 1);

    // This object supplies an unused name and a connection. Its database is dropped right away
    // because the dump starts with create database, which fails on a name that exists.
    TestDatabase target(false);
    ASSERT_TRUE(target.db().exec("drop database " + target.name()));
    QString output;
    ASSERT_TRUE(restore(dump, source.name(), target.name(), &output)) << output;
    auto copy = target.connect();
    ASSERT_TRUE(copy->select_database(target.name()));
    for (const QString table : {"barang", "kosong", "banyak"}) {
        DbResult a, b;
        ASSERT_TRUE(d.query("show create table " + table, a));
        ASSERT_TRUE(copy->query("show create table " + table, b)) << copy->error_text();
        // Column 1 of show create table is the full definition, so columns, defaults, keys, engine
        // and character set are compared in one step.
        EXPECT_EQ(b.text(0, 1), a.text(0, 1)) << table;
        EXPECT_EQ(all_rows(*copy, table), all_rows(d, table)) << table;
    }
}

TEST(Backup, ADatabaseWithoutTablesGivesOnlyItsHeader) {
    TestDatabase empty(false);
    QTemporaryDir dir;
    const QString dump = dir.filePath("dump.sql");
    ASSERT_TRUE(write_database_dump(empty.db(), dump, {}));
    QFile f(dump);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "create database " + empty.name() + ";\r\nuse " + empty.name() +
                                                  ";\r\n/*!40101 SET NAMES utf8mb4 */;\r\n");
}

TEST(Backup, TheCopyFormReplacesTheChosenFileAndAnUnwritableTargetFails) {
    TestDatabase source;
    QTemporaryDir dir;
    const QString target = dir.filePath("toko.sql");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("lama");
    old.close();
    QString error;
    ASSERT_TRUE(backup_database(source.db(), target, true, {}, &error)) << error;
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("CREATE TABLE `karyawan`"));
    EXPECT_FALSE(backup_database(source.db(), dir.filePath("tidak/ada/toko.sql"), true, {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A relayed requester: the archive goes back over the relay.
class SendingHost : public RecordingHost {
public:
    // Records the call instead of sending and reports success, so a test can compare path,
    // responder, requester and code as one text.
    bool send_file(const QString &path, const QString &responder, const QString &requester,
                   const QString &code) override {
        sent << path + " " + responder + ">" + requester + " " + code;
        return true;
    }
    QStringList sent;
};

// Returns the names of the entries and appends the unpacked content of the first one to *first. An
// archive that does not open gives an empty list, which fails the comparison in the test.
QStringList zip_entries(const QString &path, QByteArray *first) {
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!z) return {};
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) names << zip_get_name(z, zip_uint64_t(i), 0);
    if (zip_file_t *f = zip_fopen_index(z, 0, 0)) {
        char buffer[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) first->append(buffer, qsizetype(n));
        zip_fclose(f);
    }
    zip_close(z);
    return names;
}

class BackupWord : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        Db &d = db();
        ASSERT_TRUE(d.exec("insert into level (kode,nama) values (\"BKALL\",\"semua\"),(\"BKNO\",\"kasir\")"));
        // Only BKNO loses edit_f_level; BKALL keeps the column's default, which the second half of
        // the first test needs to allow the backup.
        ASSERT_TRUE(d.exec("update level set edit_f_level=\"False\" where kode=\"BKNO\""));
        ASSERT_TRUE(d.exec("insert into karyawan (kode,nama,level,password) values (\"bos\",\"Bos\",\"BKALL\"," +
                           sql_value(password_digest("bos")) + "),(\"kasir9\",\"Kasir\",\"BKNO\"," + sql_value(password_digest("k")) + ")"));
    }
    SendingHost host;
    CommandRegistry registry;
    Executor executor{db(), host, registry};
    void SetUp() override { install_command_handlers(registry); }
};

TEST_F(BackupWord, OnlyWhoMayChangeLevelsGetsTheZippedBackup) {
    host.in_process_ = false;
    const QString zip = program_folder() + "BK-0001.zip";
    QFile::remove(zip);
    // The third argument is the request code that names the zip, the fourth the sender whose level
    // decides.
    executor.handle_sql_select_in(request("SELECT BACKUP_DB_QIB_P2P", {}, "BK-0001", "kasir9"));
    EXPECT_TRUE(host.contents().contains("TIDAK_ADA_AKSES")) << host.contents().join('|');
    EXPECT_FALSE(QFile::exists(zip));
    EXPECT_TRUE(host.sent.isEmpty());

    host.clear();
    executor.handle_sql_select_in(request("SELECT BACKUP_DB_QIB_P2P", {}, "BK-0002", "bos"));
    const QString made = program_folder() + "BK-0002.zip";
    ASSERT_TRUE(QFile::exists(made)) << host.contents().join('|').toStdString();
    EXPECT_EQ(host.sent, QStringList{made + " server>bos BK-0002"});
    QByteArray sql;
    EXPECT_EQ(zip_entries(made, &sql), QStringList{"backup.sql"});
    // The password digests travel with it, which is why the right is asked.
    EXPECT_TRUE(sql.contains(password_digest("bos").toUtf8()));
    EXPECT_TRUE(sql.contains("CREATE TABLE `level`"));
    QFile::remove(made);
}

TEST_F(BackupWord, ARequestCodeThatIsNoPlainFileNameIsRefused) {
    host.in_process_ = false;
    // bos has the right, so the refusal can come only from the code: joined to the program folder,
    // ../luar would put the zip one folder higher.
    executor.handle_sql_select_in(request("SELECT BACKUP_DB_QIB_P2P", {}, "../luar", "bos"));
    EXPECT_TRUE(host.sent.isEmpty());
    EXPECT_FALSE(QFile::exists(program_folder() + "../luar.zip"));
}

}  // namespace
