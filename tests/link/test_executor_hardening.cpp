// Hostile requests against the executor on the real test server: each row is a
// request that must be refused (or must still run) with the data it must leave
// as it was. Rights are decided on the statement as the server reads it, no
// statement reaches another database or the server's files, and the rest of the
// request's guards hold.
#include "base/sql_quote.h"
#include "data/schema_upgrade.h"
#include "link/command_registry.h"
#include "link/executor.h"
#include "print_qstring.h"
#include "support/recording_host.h"
#include "support/test_database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

namespace {

// Gives the lower-case hex digest of the UTF-8 bytes, the form in which the fixture fills
// karyawan.password. The login row sends the plain word "ksr1" and succeeds against the digest
// stored here.
QString md5(const QString &s) {
    return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Rows are filled by position, so the order of the members matters. The last two have defaults and
// most rows stop after `want`; a row that sets `code` must first give `{}` for `names`.
struct Row {
    const char *name;
    QString sender;
    QString statements;
    QStringList replies;  // reply contents in order
    // An empty check skips the query, and the row then compares replies alone.
    QString check;        // a query whose first value must read as `want` afterwards
    QString want;
    // Result names joined by `;`, one for each statement by position: "a;b" names the results of a
    // request with two statements.
    QString names = {};
    QString code = reply::kode_langsung;
};

// The database, its levels and its employees are made once and shared by the tests, while host,
// registry and executor are new for each test. Whatever a test leaves in a table is therefore seen
// by the tests that run after it.
class ExecutorHardening : public DbSuite {
protected:
    // The base set-up has to run first, because everything below works through the database it
    // provides.
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        Db &d = db();
        // Upgraded, as every login leaves the shop database.
        ASSERT_TRUE(update_database(d));
        // Neither level names a right here, so both start with the defaults of the right columns.
        // The update that follows takes four rights from TSTNO, which makes TSTAL the level that
        // still holds them.
        ASSERT_TRUE(d.exec("insert into level (kode,nama) values (\"TSTAL\",\"semua\"),(\"TSTNO\",\"kasir\")"));
        ASSERT_TRUE(d.exec("update level set edit_f_karyawan=\"False\",insert_f_karyawan=\"False\","
                           "edit_f_level=\"False\",hapus_f_penjualan_toko=\"False\" where kode=\"TSTNO\""));
        // Three kinds of sender: ksr1 with some rights taken away, admin with the full level, and
        // hantu, who exists as an employee but whose level GHOST has no row. The name "siapa",
        // used by later rows, is not in karyawan at all.
        ASSERT_TRUE(d.exec("insert into karyawan (kode,nama,level,password) values "
                           "(\"ksr1\",\"Kasir\",\"TSTNO\",\"" + md5("ksr1") + "\"),"
                           "(\"admin\",\"Admin\",\"TSTAL\",\"" + md5("admin") + "\"),"
                           "(\"hantu\",\"Tanpa level\",\"GHOST\",\"\")"));
        // Derived from the test database's own name, so the second database belongs to this test
        // database alone.
        other_ = tdb().name() + "_lain";
        // Created through the same connection the executor uses, and the checks read it through
        // that connection too. The server's own grants therefore do not stop the statements in
        // these tests; a refusal has to come from the executor.
        ASSERT_TRUE(d.exec("create database " + other_));
        ASSERT_TRUE(d.exec("create table " + other_ + ".t (kode varchar(10) primary key, v int)"));
        ASSERT_TRUE(d.exec("insert into " + other_ + ".t values (\"L1\",1)"));
        // Uses the same key as the row in the other database, so a delete that picks its keys from
        // there would hit this row.
        ASSERT_TRUE(d.exec("insert into golongan (kode,kategori) values (\"L1\",\"lain\")"));
    }
    // The other database is dropped while the connection still exists, before the base tears down.
    // `if exists` covers a set-up that stopped before creating it.
    static void TearDownTestSuite() {
        db().exec("drop database if exists " + other_);
        DbSuite::TearDownTestSuite();
    }

    void SetUp() override {
        // The registry is a new, empty member for each test, so the handlers are installed every
        // time.
        install_command_handlers(registry);
        host.clear();
    }

    // Puts back what a row that got through would have changed, so rows stay apart.
    void restore() {
        // Only these three values are put back. Rows that change golongan or penjualan have to
        // leave them as later rows and tests expect. A failed ASSERT here leaves restore() only;
        // run_rows still goes on with the row.
        ASSERT_TRUE(db().exec("update karyawan set level=\"TSTNO\" where kode=\"ksr1\""));
        ASSERT_TRUE(db().exec("update level set edit_f_level=\"False\" where kode=\"TSTNO\""));
        ASSERT_TRUE(db().exec("update " + other_ + ".t set v=1"));
    }

    // Restoring before each row, not after it, also clears what an earlier test's last row
    // changed. Mismatches are EXPECTs, so one bad row does not hide the ones after it, and the
    // trace puts the row's name in the message.
    void run_rows(const std::vector<Row> &rows) {
        for (const Row &r : rows) {
            SCOPED_TRACE(r.name);
            restore();
            host.clear();
            executor.handle_sql_select_in(request(r.statements, r.names, r.code, r.sender));
            EXPECT_EQ(host.contents(), r.replies);
            if (!r.check.isEmpty()) {
                // A missing value reads as "<null>", so it cannot pass for a row that wants an
                // empty string or "0".
                EXPECT_EQ(db().scalar(r.check).value_or("<null>"), r.want);
            }
        }
    }

    // Static because the suite's static set-up fills it, and inline so that it can be defined
    // inside the class.
    static inline QString other_;
    RecordingHost host;
    CommandRegistry registry;
    // Declared last, since members are built in order and the executor is constructed from host
    // and registry. The handlers reach that same registry only later, in SetUp().
    Executor executor{db(), host, registry};
};

// Reads ksr1's level, the value that decides every right of that sender: "TSTNO" means a refused
// change left it alone, "TSTAL" means the change was made.
const QString ksr1_level = "select level from karyawan where kode=\"ksr1\"";
const QString tstno_edit_level = "select edit_f_level from level where kode=\"TSTNO\"";

TEST_F(ExecutorHardening, AnUpdateNamesItsTargetsAsTheServerReadsThem) {
    const QString karyawan = " set karyawan.level=\"TSTAL\" where karyawan.kode=\"ksr1\"";
    const QString level = " set level.edit_f_level=\"True\" where level.kode=\"TSTNO\"";
    // Order matters for the last two rows: the first of them sets L1's kategori to "set" and the
    // second puts it back to "lain", the value EveryResultNameIsChecked later compares with.
    run_rows({
        {"set in a comment", "ksr1", "update golongan /*set*/, karyawan" + karyawan, {"TIDAK_ADA_AKSES"},
         ksr1_level, "TSTNO"},
        {"set in a comment, on level", "ksr1", "update golongan /*set*/, level" + level, {"TIDAK_ADA_AKSES"},
         tstno_edit_level, "False"},
        {"backticked set as alias", "ksr1", "update golongan `set`, karyawan" + karyawan, {"TIDAK_ADA_AKSES"},
         ksr1_level, "TSTNO"},
        {"alias `SeT`", "ksr1", "update golongan as `SeT`, karyawan" + karyawan, {"TIDAK_ADA_AKSES"},
         ksr1_level, "TSTNO"},
        {"alias `set`, on level", "ksr1", "update golongan `set`, level" + level, {"TIDAK_ADA_AKSES"},
         tstno_edit_level, "False"},
        {"derived table with a set alias", "ksr1", "update (select 1 as `set`) x, karyawan" + karyawan,
         {"PERINTAH_SQL_INVALID"}, ksr1_level, "TSTNO"},
        {"derived table with a set value", "ksr1", "update (select \"set\") x, karyawan" + karyawan,
         {"PERINTAH_SQL_INVALID"}, ksr1_level, "TSTNO"},
        // What a cashier may do still runs.
        {"a set inside a value", "ksr1", "update golongan set kategori=\"set\" where kode=\"L1\"", {"INSERT_OK"},
         "select kategori from golongan where kode=\"L1\"", "set"},
        {"a comment in a plain update", "ksr1", "update golongan /* set */ set kategori=\"lain\" where kode=\"L1\"",
         {"INSERT_OK"}, "select kategori from golongan where kode=\"L1\"", "lain"},
    });
}

// Most of these rows are sent by admin, whose level has the rights, so the refusal cannot come
// from a missing right. The same reply goes to ksr1: naming another database makes the statement
// invalid whoever sends it.
TEST_F(ExecutorHardening, NoStatementReachesAnotherDatabase) {
    const QString t = other_ + ".t";
    // The checks run directly on the connection and not through the executor, which is why they
    // may read the other database.
    const QString v = "select v from " + t + " where kode=\"L1\"";
    // Several rows are built so that their effect would show. The copying insert adds "-x" to the
    // key, so a row that got through would be L1-x and not clash with the existing L1. The update
    // of the server accounts assigns a column to itself, so it would alter no value even if it
    // ran.
    run_rows({
        {"update of another database", "admin", "update " + t + " set v=2", {"PERINTAH_SQL_INVALID"}, v, "1"},
        {"backticked", "admin", "update `" + other_ + "`.`t` set v=2", {"PERINTAH_SQL_INVALID"}, v, "1"},
        {"comments around the dot", "admin", "update " + other_ + "/**/./**/t set v=2", {"PERINTAH_SQL_INVALID"},
         v, "1"},
        {"server accounts", "ksr1", "update mysql.global_priv set priv=priv where user=\"tidak-ada\"",
         {"PERINTAH_SQL_INVALID"}, "", ""},
        {"read into a shop table", "admin", "insert into golongan (kode) select concat(kode,\"-x\") from " + t,
         {"PERINTAH_SQL_INVALID"}, "select count(*) from golongan where kode=\"L1-x\"", "0"},
        {"delete by another database", "admin",
         "delete from golongan where kode in (select kode from " + t + ")", {"PERINTAH_SQL_INVALID"},
         "select count(*) from golongan where kode=\"L1\"", "1"},
        {"plain select", "ksr1", "select kode from " + t, {"PERINTAH_SQL_INVALID"}, "", ""},
        {"server accounts read", "ksr1", "select user from mysql.user", {"PERINTAH_SQL_INVALID"}, "", ""},
        {"second statement", "ksr1", "select kode from golongan;select user from mysql.user",
         {"PERINTAH_SQL_INVALID"}, "", "", "a;b"},
        // The shop's own database may be named.
        {"own database", "ksr1", "select kode from " + tdb().name() + ".golongan where kode=\"L1\"",
         {"LAPORAN_SQL#s#1", "SQL_RESULT#s#L1", "PROSES_TANPA_FILE_SELESAI"}, "", ""},
    });
}

TEST_F(ExecutorHardening, NoStatementUsesTheServersFiles) {
    // The name carries the test database's name, so runs on different test databases do not look
    // at each other's file.
    const QString file = QDir::tempPath() + "/esc_" + tdb().name() + ".txt";
    const QString outfile = " into outfile " + sql_value(file);
    // The closing bracket after `select 1` ends the bracket that the count query puts around a
    // select, and `-- x` turns the rest of that wrapper into a comment. Taken alone, the text has
    // a closing bracket with no opening one.
    const QString wrapper_escape = "select 1) as v union select password from karyawan" + outfile + " -- x";
    // The wrapper text is tried from a known sender, from an unknown one and as a second
    // statement, and the reply is the same each time: the form of the statement is judged, not who
    // sends it. The load_file rows use both a select and an insert, because the call can stand
    // inside any expression.
    run_rows({
        {"out of the count wrapper", "ksr1", wrapper_escape, {"PERINTAH_SQL_INVALID"}, "", ""},
        {"out of the wrapper, unknown sender", "siapa", wrapper_escape, {"PERINTAH_SQL_INVALID"}, "", ""},
        {"out of the wrapper, second statement", "ksr1", "select kode from golongan;" + wrapper_escape,
         {"PERINTAH_SQL_INVALID"}, "", "", "a;b"},
        {"into dumpfile", "ksr1", "select password from karyawan limit 1 into dumpfile " + sql_value(file),
         {"PERINTAH_SQL_INVALID"}, "", ""},
        {"load_file in a select", "ksr1", "select load_file(\"/etc/hostname\")", {"PERINTAH_SQL_INVALID"}, "", ""},
        {"load_file in an insert", "ksr1",
         "insert into golongan (kode,kategori) values (\"LF1\",load_file(\"/etc/hostname\"))",
         {"PERINTAH_SQL_INVALID"}, "select count(*) from golongan where kode=\"LF1\"", "0"},
        // What the count wrapper cannot hold is refused before it runs.
        {"line comment", "ksr1", "select kode from golongan # x", {"PERINTAH_SQL_INVALID"}, "", ""},
        {"unbalanced brackets", "ksr1", "select kode from golongan where (1", {"PERINTAH_SQL_INVALID"}, "", ""},
        {"a block comment still runs", "ksr1", "select /* x */ kode from golongan where kode=\"L1\"",
         {"LAPORAN_SQL#s#1", "SQL_RESULT#s#L1", "PROSES_TANPA_FILE_SELESAI"}, "", ""},
    });
    // One look after all the rows covers every statement that names this path. It looks on the
    // machine running the test, so it can only notice a file written where that machine sees it.
    EXPECT_FALSE(QFile::exists(file));
}

// A level renamed from its editor carries its employees along in the same request: that
// one statement, exactly, needs only the level's edit right, which already decides what
// those employees may do. Any other change of an employee still needs the employee right.
TEST_F(ExecutorHardening, ALevelsEmployeesFollowItsRenameWithTheLevelsEditRightOnly) {
    // A level that holds the level's edit right and nothing else.
    ASSERT_TRUE(db().exec("insert ignore into level (kode,nama) values (\"TSTLV\",\"penata level\")"));
    DbResult kolom;
    // Every column of level except kode and nama is taken as a right, so a right added to the
    // table later is switched off here as well without a change to this test.
    ASSERT_TRUE(db().query("select column_name from information_schema.columns where table_schema=database() and "
                           "table_name='level' and column_name not in ('kode','nama')",
                           kolom));
    QStringList tanpa_hak;
    for (const auto &k : kolom.rows) tanpa_hak << k[0].value_or("") + "=\"False\"";
    // edit_f_level stands twice in this update, first as "False" from the list and then as "True".
    // The server assigns from left to right in a single-table update, so the last one holds;
    // putting it before the list would leave the level with no right at all.
    ASSERT_TRUE(db().exec("update level set " + tanpa_hak.join(',') + ",edit_f_level=\"True\" where kode=\"TSTLV\""));
    ASSERT_TRUE(db().exec("insert ignore into karyawan (kode,nama,level,password) values "
                          "(\"penata\",\"Penata\",\"TSTLV\",\"" + md5("penata") + "\")"));
    // The exact form that is let through: it sets level alone and selects by level alone. ksr1 is
    // on TSTNO, so its level shows whether the statement ran.
    const QString ikut = "update karyawan set level=\"TSTAL\" where level=\"TSTNO\"";
    // The first row really moves ksr1 to TSTAL. Without restore() before the second, ksr1 would
    // send that request with all of TSTAL's rights and no longer be refused. The last row extends
    // the where clause with an `or`, so it is still one statement, but no longer the exact one.
    run_rows({
        {"follow, level's edit right only", "penata", ikut, {"INSERT_OK"}, ksr1_level, "TSTAL"},
        {"follow, no level right", "ksr1", ikut, {"TIDAK_ADA_AKSES"}, ksr1_level, "TSTNO"},
        {"one employee's level, level's edit right only", "penata",
         "update karyawan set level=\"TSTAL\" where kode=\"ksr1\"", {"TIDAK_ADA_AKSES"}, ksr1_level, "TSTNO"},
        {"follow with more set", "penata", "update karyawan set level=\"TSTAL\",password=\"\" where level=\"TSTNO\"",
         {"TIDAK_ADA_AKSES"}, ksr1_level, "TSTNO"},
        {"follow then another statement", "penata", ikut + " or kode=\"ksr1\"", {"TIDAK_ADA_AKSES"}, ksr1_level,
         "TSTNO"},
    });
}

// Covers a sender with no employee row and one whose level has no row; both are treated as having
// no rights. Asking for a new code is worded as a SELECT, yet it needs a right.
TEST_F(ExecutorHardening, UnknownSendersChangeNothing) {
    // The checks expect exactly 0 rows in these tables, which holds only while no other test in
    // this suite reserves a code in the shared database.
    const QString sales = "select count(*) from request_faktur_penjualan";
    const QString reserved = "select count(*) from request";
    // In the "second statement" row the login check comes first and would be allowed alone, as the
    // later "login check" row shows. The single TIDAK_ADA_AKSES reply means the whole request is
    // judged before its first statement answers.
    run_rows({
        {"sale code, unknown sender", "siapa", "SELECT KODE PENJUALAN BARU", {"TIDAK_ADA_AKSES"}, sales, "0"},
        {"sale code, level missing", "hantu", "SELECT KODE PENJUALAN BARU", {"TIDAK_ADA_AKSES"}, sales, "0"},
        {"purchase code, unknown sender", "siapa", "SELECT KODE PEMBELIAN BARU", {"TIDAK_ADA_AKSES"}, reserved, "0"},
        {"purchase code, level missing", "hantu", "SELECT KODE PEMBELIAN BARU", {"TIDAK_ADA_AKSES"}, reserved, "0"},
        {"expense code, unknown sender", "siapa", "SELECT KODE_PENGELUARAN_BARU", {"TIDAK_ADA_AKSES"}, reserved,
         "0"},
        {"expense code, level missing", "hantu", "SELECT KODE_PENGELUARAN_BARU", {"TIDAK_ADA_AKSES"}, reserved,
         "0"},
        {"second statement", "siapa", "SELECT VERIFIKASI_LOGIN_USER#ksr1#u#ksr1;SELECT KODE PEMBELIAN BARU",
         {"TIDAK_ADA_AKSES"}, reserved, "0"},
        // What a workstation asks before its login is checked still runs.
        {"login check", "siapa", "SELECT VERIFIKASI_LOGIN_USER#ksr1#u#ksr1",
         {"VERIFIKASI_SUKSES#ksr1", "LAPORAN_SQL#s#1", "SQL_RESULT#s#VERIFIKASI_SUKSES#ksr1",
          "PROSES_TANPA_FILE_SELESAI"},
         "", ""},
        {"right question", "siapa", "SELECT OTORISASI_USER#siapa#k#edit_f_level",
         {"LAPORAN_SQL#s#1", "SQL_RESULT#s#0", "PROSES_TANPA_FILE_SELESAI"}, "", ""},
    });
}

// The delete word needs no right of its own, but it counts only as the first statement of a
// request that then inserts the same code into penjualan's kode column. The refused rows each
// break one part of that: nothing after it, not first, another code, another table, another
// column, or the code only in a comment.
TEST_F(ExecutorHardening, ASaleIsTakenBackWithoutARightOnlyToBeSavedAgain) {
    // S2's receivable has received a payment.
    ASSERT_TRUE(db().exec("insert into penjualan (kode,jenis,po) values (\"S2\",\"PENJUALAN TOKO\",\"False\")"));
    // This payment points at S2 through kode_piutang. Its own code BP-S2 is the one quoted in the
    // refusal text below.
    ASSERT_TRUE(db().exec("insert into itempiutang (kode,kode_piutang,jumlah) values (\"BP-S2\",\"S2\",1000)"));
    const QString word = "DELETE PENJUALAN_BARANG_WITHOUT_AKSES#S2";
    const QString s2 = "select count(*) from penjualan where kode=\"S2\"";
    const QString resave = "INSERT INTO penjualan (`kode`,`jenis`,`po`) values (\"S2\",\"PENJUALAN TOKO\",\"False\")";
    const QString paid = "DELETE_ERROR#ALASAN#Penjualan S2 sudah dibayar dengan pembayaran BP-S2, tidak bisa dihapus";
    // The re-save comes last because it is the only row that replaces S2. A count of 1 afterwards
    // shows that the sale was neither lost nor doubled. It succeeds although S2 is paid, while the
    // two deletes that test rights are stopped by that payment.
    run_rows({
        {"alone", "ksr1", word, {"TIDAK_ADA_AKSES"}, s2, "1"},
        {"not first", "ksr1", "update golongan set kategori=\"lain\" where kode=\"L1\";" + word + ";" + resave,
         {"TIDAK_ADA_AKSES"}, s2, "1"},
        {"another code saved", "ksr1",
         word + ";INSERT INTO penjualan (`kode`,`jenis`) values (\"S3\",\"PENJUALAN TOKO\")", {"TIDAK_ADA_AKSES"},
         s2, "1"},
        {"the code in another table", "ksr1", word + ";insert into golongan (kode) values (\"S2\")",
         {"TIDAK_ADA_AKSES"}, s2, "1"},
        {"the code in another column", "ksr1",
         word + ";INSERT INTO penjualan (`kode`,`keterangan`) values (\"S9\",\"S2\")", {"TIDAK_ADA_AKSES"}, s2, "1"},
        {"the code in a comment", "ksr1", word + ";INSERT INTO penjualan (`kode`) values (\"S9\") /* \"S2\" */",
         {"TIDAK_ADA_AKSES"}, s2, "1"},
        // A paid sale is kept by the deletes that test rights.
        {"plain delete of a paid sale", "admin", "DELETE PENJUALAN_BARANG#S2", {paid}, s2, "1"},
        {"instalment delete of a paid sale", "admin", "DELETE PENJUALAN_BARANG_ANGSUR#S2", {paid}, s2, "1"},
        // The save of the reopened sale under its own code.
        {"saved again", "ksr1", word + ";" + resave, {"ALL_PROCCESS_OK"}, s2, "1"},
    });
}

// Names belong to statements by position, and a bad one is refused even when its statement is an
// insert, update or delete that returns no rows. In the last case the bad name is the second, so
// the names are checked before the first statement runs.
TEST_F(ExecutorHardening, EveryResultNameIsChecked) {
    host.in_process_ = false;
    // The names come before the statements here, the reverse of Row. Both are QStrings, so a swap
    // would still compile.
    const struct {
        QString names, statements, bad;
    } cases[] = {
        {"../../esc_r10;b", "insert into golongan (kode) values (\"N1\");select kode from golongan", "../../esc_r10"},
        {"x/../../y;b", "delete from golongan where kode=\"L1\";select kode from golongan", "x/../../y"},
        {"..;b", "update golongan set kategori=\"x\" where kode=\"L1\";select kode from golongan", ".."},
        {"a;b\\..\\c", "select kode from golongan;update golongan set kategori=\"x\" where kode=\"L1\"",
         "b\\..\\c"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.names.toStdString());
        host.clear();
        // Each case gets its own code, REQ-NAMA-1 to REQ-NAMA-4, so that none can be answered as a
        // repeat of an earlier request.
        executor.handle_sql_select_in(request(c.statements, c.names, QString("REQ-NAMA-%1").arg(++n)));
        // The refusal is the only reply. A relayed request that starts to run answers
        // "Processing..." first, so its absence shows that nothing was begun.
        EXPECT_EQ(host.contents(), QStringList{"PERINTAH_SQL_INVALID :Nama hasil tidak sah: " + c.bad});
        EXPECT_TRUE(host.archives.isEmpty()) << host.archives.join(' ').toStdString();
        EXPECT_EQ(db().scalar("select count(*) from golongan where kode=\"N1\"").value(), "0");
        // "lain" is what the suite set-up gave L1. This also fails if the row was deleted, as the
        // second case asks.
        EXPECT_EQ(db().scalar("select kategori from golongan where kode=\"L1\"").value(), "lain");
    }
}

// A `~` in a request stands for a line break and must come back as the two characters backslash
// and n. In the first case `ab~PESAN#...` has to stay inside one VERIFIKASI_GAGAL reply; a real
// break would make its tail look like a separate PESAN line. The second case takes the break
// through the server's own error text.
TEST_F(ExecutorHardening, RepliesStayOneLine) {
    const struct {
        QString statements, first_line;
    } cases[] = {
        {"SELECT VERIFIKASI_LOGIN_USER#ab~PESAN#server#d#ksr1#k#X#i#INSERT_OK#u#pw",
         "PESAN#server#d#ksr1#k#{-langsung-}#i#VERIFIKASI_GAGAL#ab\\nPESAN#server#d#ksr1#k#X#i#INSERT_OK"},
        {"SELECT OTORISASI_USER#ksr1#k#edit_f_level~x",
         "PESAN#server#d#ksr1#k#{-langsung-}#i#PERINTAH_SQL_INVALID :Unknown column 'edit_f_level\\nx' in "
         "'field list'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statements.toStdString());
        host.clear();
        executor.handle_sql_select_in(request(c.statements));
        // An ASSERT, because first() must not be called on an empty list.
        ASSERT_FALSE(host.lines.isEmpty());
        EXPECT_EQ(host.lines.first(), c.first_line);
        // The first line is compared in full; the others only have to be free of both kinds of
        // line break.
        for (const QString &line : host.lines) {
            EXPECT_FALSE(line.contains('\r') || line.contains('\n')) << line.toStdString();
        }
    }
}

TEST_F(ExecutorHardening, AStatementTooLargeForTheServerFailsAtOnce) {
    host.in_process_ = false;
    // 17 << 20 is 17,825,792 characters. The value has to stay above the server's limit for one
    // statement; with a higher limit the insert would simply run.
    const QString big = "insert into golongan (kode,kategori) values (\"BIG\",\"" + QString(17 << 20, 'x') + "\")";
    executor.handle_sql_select_in(request(big, {}, "REQ-BIG"));
    // An ASSERT, because the lines below index both replies. "Processing..." comes first, so the
    // size is refused after the request was taken up.
    ASSERT_EQ(host.contents().size(), 2);
    EXPECT_EQ(host.contents()[0], "Processing...");
    // Only the start of the text is compared, and a failure prints at most 200 characters, so a
    // long reply does not flood the log.
    EXPECT_TRUE(host.contents()[1].startsWith("PERINTAH_SQL_INVALID :Perintah terlalu besar"))
        << host.contents()[1].left(200).toStdString();
    // A statement over the limit can look like a lost connection. Treating it as one would mean
    // reconnecting and sending the same oversized text again, so no reconnect may happen.
    EXPECT_EQ(host.reconnects, 0);
    EXPECT_EQ(db().scalar("select count(*) from golongan where kode=\"BIG\"").value(), "0");
}

TEST_F(ExecutorHardening, RequestCodesAreComparedExactly) {
    host.in_process_ = false;
    // Exactly as long as the kode column, varchar(50). The row after it adds a "2": cut to 50
    // characters, that code would equal this one and be taken for a repeat, so it has to be
    // refused instead.
    const QString fifty(50, 'K');
    const auto insert = [](const QString &kode) {
        return "insert into golongan (kode) values (" + sql_value(kode) + ")";
    };
    const auto kept = [](const QString &kode) {
        return "select count(*) from golongan where kode=" + sql_value(kode);
    };
    // The rows depend on their order: the fourth is a repeat only because the first used REQ-CASE.
    // The two between them differ by case or by a trailing blank and must run. Each row inserts
    // its own key, KC1 to KC9, so its check shows whether that very request ran.
    run_rows({
        {"a code", "ksr1", insert("KC1"), {"Processing...", "INSERT_OK"}, kept("KC1"), "1", {}, "REQ-CASE"},
        {"the same code in lower case", "ksr1", insert("KC2"), {"Processing...", "INSERT_OK"}, kept("KC2"), "1", {},
         "req-case"},
        {"with a trailing blank", "ksr1", insert("KC3"), {"Processing...", "INSERT_OK"}, kept("KC3"), "1", {},
         "REQ-CASE "},
        {"the same code again", "ksr1", insert("KC4"), {"KODE_REQ_SUDAH_INPUT#REQ-CASE"}, kept("KC4"), "0", {},
         "REQ-CASE"},
        {"fifty characters", "ksr1", insert("KC5"), {"Processing...", "INSERT_OK"}, kept("KC5"), "1", {}, fifty},
        {"longer than fifty", "ksr1", insert("KC6"), {"PERINTAH_SQL_INVALID :Kode request lebih dari 50 karakter"},
         kept("KC6"), "0", {}, fifty + "2"},
        // A relayed request always has a code; without one it could never be told
        // from a retry, and its empty code would stand for every other.
        {"no code", "ksr1", insert("KC7"), {"PERINTAH_SQL_INVALID :Kode request kosong"}, kept("KC7"), "0", {}, ""},
        {"blanks for a code", "ksr1", insert("KC8"), {"PERINTAH_SQL_INVALID :Kode request kosong"}, kept("KC8"), "0",
         {}, "   "},
        {"a code login without a code", "ksr1", insert("KC9"), {"PERINTAH_SQL_INVALID :Kode request kosong"},
         kept("KC9"), "0", {}, "[ksr1#ksr1]"},
    });
    // Trimming makes this count both the empty code and the one made of blanks, so neither may
    // have been recorded by the refused rows.
    EXPECT_EQ(db().scalar("select count(*) from kodeprocessed where trim(kode)=\"\"").value_or("?"), "0");
    // A line that is nothing but garbage is refused the same way.
    host.clear();
    // Passed as it is and not built by request(), so the line has none of the fields a request
    // carries.
    executor.handle_sql_select_in("garbage");
    EXPECT_EQ(host.contents(), QStringList{"PERINTAH_SQL_INVALID :Kode request kosong"});
}

// The executor keys request codes byte for byte where it may change their column.
// Where the server refuses that change (here the account lacks the right to alter
// tables), requests still run and codes are still compared exactly: a repeat is
// refused, and a code differing only in case or a trailing blank is never taken for
// a repeat; where the column's own key cannot tell them apart, that request fails
// rather than be told it ran before.
TEST_F(ExecutorHardening, RequestCodesStayExactWhereTheirColumnCannotBeChanged) {
    // The account gets rights on rows only. It can record request codes but cannot alter the table
    // that holds them.
    const QString account = sql_value(tdb().name() + "_na") + "@'%'";
    ASSERT_TRUE(db().exec("create user " + account + " identified by 'na'"));
    ASSERT_TRUE(db().exec("grant select,insert,update,delete on " + tdb().name() + ".* to " + account));
    // Runs on every way out of the test, including a failed ASSERT, so neither the account nor the
    // hand-made table reaches the next test.
    const auto cleanup = qScopeGuard([&] {
        db().exec("drop user " + account);
        db().exec("drop table kodeprocessed");  // the next executor makes it anew
    });
    DbParams params = tdb().params();
    params.user = tdb().name() + "_na";
    params.password = "na";

    const QString created = "CREATE TABLE `kodeprocessed` (`kode` varchar(50) NOT NULL  Default '',"
                            "`tanggal` date Default NULL) ENGINE=InnoDB";
    const QString keyed = "ALTER TABLE kodeprocessed ADD PRIMARY KEY (`kode`)";
    const QStringList ran = {"Processing...", "INSERT_OK"};
    const QString clash = "PERINTAH_SQL_INVALID :Kode request bentrok dengan kode lain: ";
    const struct {
        const char *name;
        QStringList column;  // how the column was left
        // Whether the primary key itself tells "REQ-NA", "req-na" and "REQ-NA " apart.
        // utf8mb4_nopad_bin compares by code value and counts trailing blanks, so it does; the
        // collation the plain script leaves does not.
        bool exact_key;
    } states[] = {
        {"as the schema script makes it", {created, keyed}, false},
        {"collated exactly, as an earlier version left it",
         {created, keyed,
          "alter table kodeprocessed modify kode varchar(50) character set utf8mb4 collate utf8mb4_nopad_bin "
          "not null default ''"},
         true},
    };
    for (const auto &state : states) {
        SCOPED_TRACE(state.name);
        // The table is rebuilt with the suite's own connection, which may alter it, before the
        // limited executor exists. That executor then finds the column in the state under test.
        ASSERT_TRUE(db().exec("drop table if exists kodeprocessed"));
        for (const QString &sql : state.column) ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
        Db limited;
        ASSERT_TRUE(limited.connect(params)) << limited.error_text().toStdString();
        RecordingHost h;
        h.in_process_ = false;
        Executor ex(limited, h, registry);
        QStringList logs;
        const auto run = [&](const QString &code, const QString &kode) {
            h.clear();
            ex.handle_sql_select_in(request("insert into golongan (kode) values (" + sql_value(kode) + ")", {}, code));
            // Collected after each call because the host is cleared before the next; the message
            // about the column may come with any of them.
            logs << h.logs;
            return h.contents();
        };
        const auto kept = [&](const QString &kode) {
            return db().scalar("select count(*) from golongan where kode=" + sql_value(kode)).value_or("?");
        };
        EXPECT_EQ(run("REQ-NA", "NA1"), ran);
        EXPECT_EQ(run("REQ-NA", "NA2"), QStringList{"KODE_REQ_SUDAH_INPUT#REQ-NA"});
        // "Processing..." before the clash shows that the code was not taken for a repeat: only
        // the primary key turned it down. The reply therefore differs from KODE_REQ_SUDAH_INPUT,
        // and NA3 is not inserted.
        EXPECT_EQ(run("req-na", "NA3"), state.exact_key ? ran : QStringList({"Processing...", clash + "req-na"}));
        EXPECT_EQ(run("REQ-NA ", "NA4"), state.exact_key ? ran : QStringList({"Processing...", clash + "REQ-NA "}));
        EXPECT_EQ(kept("NA1"), "1");
        EXPECT_EQ(kept("NA2"), "0");
        EXPECT_EQ(kept("NA3"), state.exact_key ? "1" : "0");
        EXPECT_EQ(kept("NA4"), state.exact_key ? "1" : "0");
        // The column is as it was, and the log says the change was not made.
        EXPECT_EQ(db().scalar("select data_type from information_schema.columns where table_schema=database() and "
                              "table_name='kodeprocessed' and column_name='kode'").value_or("?"),
                  "varchar");
        EXPECT_FALSE(logs.filter("kodeprocessed").isEmpty()) << logs.join("\n").toStdString();
        // The underscore matches one character, so NA1 to NA4 are removed and the next state can
        // insert the same keys again.
        ASSERT_TRUE(db().exec("delete from golongan where kode like \"NA_\""));
    }
}

// Stands in for a connection lost while committing: the commit goes through (or
// not) and the connection is gone before its answer arrives.
class LosingCommit : public Executor {
public:
    // `db` goes to the base and is also kept here, so the override acts on the very connection the
    // executor is using. The killer has to be a second connection, since it must still work after
    // the first is gone, and this object owns it.
    LosingCommit(Db &db, ExecHost &host, CommandRegistry &registry, std::unique_ptr<Db> killer, bool committed)
        : Executor(db, host, registry), db_(db), killer_(std::move(killer)), committed_(committed) {}

protected:
    bool commit_transaction() override {
        // Only the first commit is disturbed. Later ones take the normal path, so a request that
        // is run again can finish.
        if (calls_++ > 0) return Executor::commit_transaction();
        // Asked before the commit, while the connection still answers; afterwards there would be
        // no way to learn its id.
        const QString id = db_.scalar("select connection_id()").value_or("0");
        if (committed_ && !db_.commit()) return false;
        killer_->exec("KILL " + id);
        if (committed_) {
            db_.exec("select 1");  // fails: the connection is gone
            return false;
        }
        // The connection was killed before this commit, so the server has already rolled the
        // transaction back and the failure returned is a true one.
        return db_.commit();
    }

private:
    Db &db_;
    std::unique_ptr<Db> killer_;
    bool committed_;
    int calls_ = 0;
};

// From the caller's side both outcomes look the same: the commit fails and the connection is gone.
// The executor has to find out which it was, then either report success without running the insert
// again or run it once more.
TEST_F(ExecutorHardening, ACommitWhoseAnswerWasLostIsAnsweredByWhatHappened) {
    const struct {
        const char *name;
        bool relayed, committed;
        QString code, kode;
    } cases[] = {
        {"in-process, committed", false, true, reply::kode_langsung, "CM1"},
        {"in-process, not committed", false, false, reply::kode_langsung, "CM2"},
        {"relayed, committed", true, true, "REQ-CM3", "CM3"},
        {"relayed, not committed", true, false, "REQ-CM4", "CM4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        host.clear();
        host.reconnects = 0;
        host.in_process_ = !c.relayed;
        // A new executor for each case, so the count of commits starts at zero and the loss
        // happens again. The killer is a fresh connection from the test database.
        LosingCommit ex(db(), host, registry, tdb().connect(), c.committed);
        ex.handle_sql_select_in(
            request("insert into golongan (kode) values (" + sql_value(c.kode) + ")", {}, c.code));
        ASSERT_FALSE(host.contents().isEmpty());
        // The last reply is compared because a relayed request may answer "Processing..." before
        // it.
        EXPECT_EQ(host.contents().last(), "INSERT_OK") << host.contents().join('|').toStdString();
        EXPECT_EQ(host.reconnects, 1);
        // Exactly 1 covers both mistakes: 0 would mean an uncommitted insert was reported as done,
        // 2 that a committed one was run again.
        EXPECT_EQ(db().scalar("select count(*) from golongan where kode=" + sql_value(c.kode)).value(), "1");
    }
    // The in-process markers are gone once the outcome is known.
    EXPECT_EQ(db().scalar("select count(*) from kodeprocessed where kode like \"{-langsung-}%\"").value(), "0");
}

}  // namespace
