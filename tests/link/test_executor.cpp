// The executor against the real test server: replies and their order, rights on
// every statement, one transaction per request, duplicates, web logins, paging,
// placeholder rows and result files.
#include "base/memtable_file.h"
#include "base/sql_quote.h"
#include "link/executor.h"
#include "print_qstring.h"
#include "support/recording_host.h"
#include "support/test_database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

// Gives the hex digest of the UTF-8 bytes as text, the form in which this suite fills
// karyawan.password. The web login test sends the plain "admin123" and is accepted against the
// digest stored here, so the seed and the login check have to agree on this form.
QString md5(const QString &s) {
    return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Fixture whose host, registry and executor are built anew for each test, while the database rows
// belong to the suite and outlive a test. That is why the tests write under codes of their own
// ("r1", "ref1", "err1"), and why a row that could disturb another test has to be removed again or
// avoided by choosing another code.
class ExecutorTest : public DbSuite {
protected:
    // Hides the static function of the same name in the base, so the base has to be called by
    // hand, and before db() is used. The levels and employees inserted here are the ones that the
    // senders "ksr1", "admin" and "hantu" refer to throughout the tests.
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        Db &d = db();
        // TSTALL holds every right (the column defaults); TSTNO lacks the rights below.
        ASSERT_TRUE(d.exec("insert into level (kode,nama) values (\"TSTAL\",\"semua\")"));
        ASSERT_TRUE(d.exec("insert into level (kode,nama) values (\"TSTNO\",\"terbatas\")"));
        // Rights are text columns holding "True" or "False". TSTNO loses just the columns named
        // here and keeps the defaults for the rest, which is why ksr1 may still insert into
        // golongan in nearly every test.
        ASSERT_TRUE(d.exec("update level set insert_f_master_barang_qty=\"False\","
                           "hapus_f_master_barang_qty=\"False\",insert_f_penjualan_toko=\"False\","
                           "edit_f_karyawan=\"False\",insert_f_karyawan=\"False\",edit_f_level=\"False\" "
                           "where kode=\"TSTNO\""));
        // The level of "hantu" is a code for which no level row is inserted, giving an employee
        // who exists but has no rights to look up. Note that the kode of ksr1 differs from its
        // nama "Kasir"; the test on points depends on that difference.
        ASSERT_TRUE(d.exec("insert into karyawan (kode,nama,level,password) values "
                           "(\"ksr1\",\"Kasir\",\"TSTNO\",\"" + md5("ksr1") + "\"),"
                           "(\"admin\",\"Admin\",\"TSTAL\",\"" + md5("admin123") + "\"),"
                           "(\"hantu\",\"Tanpa level\",\"GHOST\",\"\")"));
    }

    void SetUp() override { host.clear(); }

    // A query that yields no value counts as -1, so a broken query cannot pass for an expected 0.
    // Text that is not a number becomes 0 through toInt, so use this for numeric results.
    int count(const QString &sql) { return db().scalar(sql).value_or("-1").toInt(); }
    // Returns the number of rows with this code, not just whether one exists. golongan accepts the
    // same code twice, so a result of 2 reveals a statement that ran twice.
    int golongan(const QString &kode) {
        return count("select count(*) from golongan where kode=" + sql_value(kode));
    }
    // Hands one request line to the executor. The tests check replies and tables directly after
    // this call, so they rely on the request being finished when it returns.
    void run(const QString &line) { executor.handle_sql_select_in(line); }

    RecordingHost host;
    CommandRegistry registry;  // the vocabulary without the areas' handlers
    // Declared after host and registry because it is built from them; members are destroyed in
    // reverse order, so the executor goes first, while both still exist. Moving it above them
    // would break both ends of its life.
    Executor executor{db(), host, registry};
};

// A request of one insert or update answers INSERT_OK and one of a single delete answers
// DELETE_OK. With two or more statements there is one ALL_PROCCESS_OK for the whole request,
// whatever the last statement is: the third case ends in an update, the fourth in a delete.
TEST_F(ExecutorTest, ChangeRepliesFollowTheReplyRule) {
    struct Case {
        QString statements;
        QStringList replies;
    } cases[] = {
        {"insert into golongan (kategori,kode) values (\"X\",\"r1\")", {"INSERT_OK"}},
        {"update golongan set kategori=\"Y\" where kode=\"r1\"", {"INSERT_OK"}},
        {"insert into golongan (kode) values (\"r2\");update golongan set kategori=\"Z\" where kode=\"r2\"",
         {"ALL_PROCCESS_OK"}},
        {"insert into golongan (kode) values (\"r3\");insert into golongan (kode) values (\"r4\");"
         "delete from golongan where kode=\"r3\"",
         {"ALL_PROCCESS_OK"}},
        {"delete from golongan where kode=\"r4\"", {"DELETE_OK"}},
    };
    // The cases run in order and build on each other: the second updates the r1 that the first
    // inserted, and the last deletes the r4 left by the batch before it. Reordering them changes
    // the row counts checked below.
    for (const Case &c : cases) {
        host.clear();
        run(request(c.statements));
        EXPECT_EQ(host.contents(), c.replies) << c.statements.toStdString();
        // The busy state has to be cleared exactly once per request, also for a batch of three
        // statements. The expected value stays 1 in each round because host.clear() starts the
        // count again.
        EXPECT_EQ(host.busy_cleared, 1);
    }
    EXPECT_EQ(count("select count(*) from golongan where kode=\"r1\" and kategori=\"Y\""), 1);
    EXPECT_EQ(count("select count(*) from golongan where kode=\"r2\" and kategori=\"Z\""), 1);
    EXPECT_EQ(golongan("r3"), 0);
    EXPECT_EQ(golongan("r4"), 0);
}

// The second of three statements is refused. The insert before it must be undone and the one after
// it must not take effect, so all three codes are looked up, and the client sees one reply instead
// of one per statement.
TEST_F(ExecutorTest, RefusalAtTheSecondStatementWritesNothing) {
    // ksr1 lacks insert_f_master_barang_qty: rights hold for every statement.
    run(request("insert into golongan (kode) values (\"ref1\");"
                "insert into barang (kode,nama) values (\"B-REF\",\"x\");"
                "insert into golongan (kode) values (\"ref2\")"));
    EXPECT_EQ(host.contents(), QStringList{"TIDAK_ADA_AKSES"});
    EXPECT_EQ(golongan("ref1"), 0);
    EXPECT_EQ(golongan("ref2"), 0);
    EXPECT_EQ(count("select count(*) from barang where kode=\"B-REF\""), 0);
    // The log entries are compared word for word, including the leading "20" and the "(2)", so
    // rewording a log message in the executor breaks this test.
    EXPECT_TRUE(host.logs.contains("20 Tabel barang tidak ada akses utk hapus (2)"));
    // The third statement is one that ksr1 may normally run, yet it is logged as refused. A
    // refusal therefore holds for the rest of the request, and the later statements are still gone
    // through and logged.
    EXPECT_TRUE(host.logs.contains("20 Tidak ada akses insert into golongan (kode) values (\"ref2\")"));
}

// The second statement names a column that golongan does not have, so the server itself reports
// the error. By then err1 has been inserted, and its absence afterwards shows that the transaction
// was rolled back.
TEST_F(ExecutorTest, ErrorMidBatchWritesNothing) {
    run(request("insert into golongan (kode) values (\"err1\");"
                "insert into golongan (kode,tidak_ada) values (\"err2\",1);"
                "insert into golongan (kode) values (\"err3\")"));
    // A fatal assertion, because the next lines index the first reply; with an empty list they
    // would read out of range.
    ASSERT_EQ(host.contents().size(), 1);
    EXPECT_TRUE(host.contents()[0].startsWith("PERINTAH_SQL_INVALID :Unknown column"))
        << host.contents()[0].toStdString();
    EXPECT_EQ(golongan("err1") + golongan("err2") + golongan("err3"), 0);
}

// A statement that fails is what the request answers, even when something after it
// is refused or cannot run.
TEST_F(ExecutorTest, TheFirstFailingStatementIsTheAnswer) {
    // Ends with a semicolon so that the rest of each case can be appended directly. It can be
    // reused for both cases because fe1 is rolled back each time.
    const QString failing = "insert into golongan (kode) values (\"fe1\");"
                            "insert into golongan (kode,tidak_ada) values (\"fe2\",1);";
    struct Case {
        QString rest, names;
    } cases[] = {
        {"insert into barang (kode,nama) values (\"B-FE\",\"x\")", {}},  // ksr1 lacks the right
        {"select 1 from golongan;select 2 from golongan", "a;b"},          // fewer names than statements
    };
    // Each rest would give an answer of its own: a refusal for barang, or an error because four
    // statements come with only two names. Both times the reply must still be the unknown column
    // of the second statement, since that one failed first.
    for (const Case &c : cases) {
        host.clear();
        run(request(failing + c.rest, c.names));
        ASSERT_EQ(host.contents().size(), 1) << c.rest.toStdString();
        EXPECT_TRUE(host.contents()[0].startsWith("PERINTAH_SQL_INVALID :Unknown column"))
            << host.contents()[0].toStdString();
        EXPECT_EQ(golongan("fe1"), 0);
    }
    EXPECT_EQ(count("select count(*) from barang where kode=\"B-FE\""), 0);
}

// Except for the last case and the two with unknown or levelless senders, each request starts with
// an insert that would succeed alone, followed by one that stops the request. The code in
// "untouched" belongs to that first insert and must be gone afterwards, whichever kind of refusal
// ended the request.
TEST_F(ExecutorTest, RefusalsStopTheRequest) {
    struct Case {
        QString sender, statements, reply, untouched;
    } cases[] = {
        // a statement the executor does not run
        {"ksr1", "insert into golongan (kode) values (\"s1\");TRUNCATE golongan", "PERINTAH_SQL_INVALID", "s1"},
        // INSERT into a table that does not exist
        {"ksr1", "insert into golongan (kode) values (\"s2\");insert into tidak_ada values (1)",
         "TIDAK_ADA_AKSES", "s2"},
        // a plain delete whose WHERE is upper case names no table
        {"ksr1", "insert into golongan (kode) values (\"s3\");delete from golongan WHERE kode=\"UMUM\"",
         "DELETE_ERROR", "s3"},
        // a plain delete of a listed table without its right
        {"ksr1", "insert into golongan (kode) values (\"s4\");delete from barang where kode=\"x\"",
         "TIDAK_ADA_AKSES", "s4"},
        // nobody may raise their own rights
        {"ksr1", "insert into golongan (kode) values (\"s5\");update karyawan set level=\"TSTAL\" where kode=\"ksr1\"",
         "TIDAK_ADA_AKSES", "s5"},
        {"ksr1", "insert into golongan (kode) values (\"s6\");update level set edit_f_level=\"True\"",
         "TIDAK_ADA_AKSES", "s6"},
        // a sender unknown to karyawan, or whose level is missing, changes nothing
        {"siapa", "insert into golongan (kode) values (\"s7\")", "TIDAK_ADA_AKSES", "s7"},
        {"hantu", "insert into golongan (kode) values (\"s8\")", "TIDAK_ADA_AKSES", "s8"},
        // ALTER commits on its own: never inside a batch
        {"admin", "insert into golongan (kode) values (\"s9\");alter table golongan add column x int",
         "PERINTAH_SQL_INVALID", "s9"},
        {"ksr1", "alter table golongan add column x int", "TIDAK_ADA_AKSES", ""},
    };
    for (const Case &c : cases) {
        host.clear();
        run(request(c.statements, {}, reply::kode_langsung, c.sender));
        EXPECT_EQ(host.contents(), QStringList{c.reply}) << c.statements.toStdString();
        // The last case consists of the ALTER alone and has no witness row, so it leaves the code
        // empty and is checked through the column lookup below.
        if (!c.untouched.isEmpty()) {
            EXPECT_EQ(golongan(c.untouched), 0) << c.statements.toStdString();
        }
    }
    // The reply alone would not show whether ksr1 had gained the stronger level, so the stored row
    // is checked as well.
    EXPECT_EQ(count("select count(*) from karyawan where kode=\"ksr1\" and level=\"TSTNO\""), 1);
    // MySQL commits an ALTER implicitly and no rollback takes it back. The test therefore asks
    // information_schema whether column x ever came to exist, both for the admin's batch and for
    // the cashier's single statement.
    EXPECT_EQ(count("select count(*) from information_schema.columns where table_schema=database() "
                    "and table_name=\"golongan\" and column_name=\"x\""),
              0);
}

// The one accepted form adds a positive quoted amount to point, with a WHERE that compares nama to
// the sender's code and nothing more. Another name, a fixed value, a negative amount, a second
// column or an extra OR condition is refused.
TEST_F(ExecutorTest, ACashierAddsItemPointsOnlyToHimselfAndChangesNothingElseOfStaff) {
    struct Case {
        QString statement, reply;
    } cases[] = {
        {"update karyawan set point=point+\"2.5\" where nama=\"ksr1\"", "INSERT_OK"},
        {"update karyawan set point=point+\"3\" where nama=\"admin\"", "TIDAK_ADA_AKSES"},
        {"update karyawan set point=\"100\" where nama=\"ksr1\"", "TIDAK_ADA_AKSES"},
        {"update karyawan set point=point+\"-9\" where nama=\"ksr1\"", "TIDAK_ADA_AKSES"},
        {"update karyawan set point=point+\"1\",level=\"TSTAL\" where nama=\"ksr1\"", "TIDAK_ADA_AKSES"},
        {"update karyawan set point=point+\"1\" where nama=\"ksr1\" or 1=1", "TIDAK_ADA_AKSES"},
    };
    // Sets all employees to 0 so that the totals read at the end come from these cases alone.
    ASSERT_TRUE(db().exec("update karyawan set point=0"));
    // The accepted statement matches on nama, and the employee ksr1 is named "Kasir", so without
    // this row it would change nothing. ksr9 carries nama "ksr1" and is the row on which the added
    // 2.5 can be seen.
    ASSERT_TRUE(db().exec("insert into karyawan (kode,nama,level) values (\"ksr9\",\"ksr1\",\"TSTNO\")"));
    for (const Case &c : cases) {
        host.clear();
        run(request(c.statement, {}, reply::kode_langsung, "ksr1"));
        EXPECT_EQ(host.contents(), QStringList{c.reply}) << c.statement.toStdString();
    }
    // Joins the three rows into one string, so a single comparison shows who gained what. Only the
    // first case took effect: ksr9 has 2.50, whereas the 3 meant for admin, the fixed 100 and the
    // -9 left no trace.
    EXPECT_EQ(db().scalar("select group_concat(concat(kode,':',point) order by kode) from karyawan "
                          "where kode in (\"admin\",\"ksr1\",\"ksr9\")").value_or(""),
              "admin:0.00,ksr1:0.00,ksr9:2.50");
    // The fifth case hid a change of level behind a permitted addition of points; admin must still
    // be the only employee with TSTAL.
    EXPECT_EQ(count("select count(*) from karyawan where level=\"TSTAL\" and kode<>\"admin\""), 0);
    // The rows are shared by the suite, so the second employee named "ksr1" is removed before
    // other tests run.
    ASSERT_TRUE(db().exec("delete from karyawan where kode=\"ksr9\""));
}

// The table name is found through a lower-case "where", so this statement leaves it empty and the
// log shows two spaces after "Tabel". The delete is not sent on in that state: the row UMUM, which
// other tests also select, has to survive.
TEST_F(ExecutorTest, UpperCaseWhereDeleteLogsAnEmptyTableName) {
    run(request("delete from golongan WHERE kode=\"UMUM\""));
    EXPECT_EQ(host.contents(), QStringList{"DELETE_ERROR"});
    EXPECT_TRUE(host.logs.contains("20 Tabel  tidak ditemukan"));
    EXPECT_EQ(golongan("UMUM"), 1);
}

// One spelling has upper-case keywords, the other has the bracket directly after the table name.
// If either one hid the name penjualan, the right would not be looked up under that table and the
// log lines would differ.
TEST_F(ExecutorTest, InsertTableNameIsFoundInBothSpellings) {
    // ksr1 lacks insert_f_penjualan_toko; both spellings name penjualan.
    for (const QString &stmt : {QString("INSERT INTO penjualan (kode) values (\"PJX\")"),
                                QString("insert into penjualan(kode) values (\"PJX\")")}) {
        host.clear();
        run(request(stmt));
        EXPECT_EQ(host.contents(), QStringList{"TIDAK_ADA_AKSES"}) << stmt.toStdString();
        EXPECT_TRUE(host.logs.contains("20 Tabel penjualan tidak ada akses utk hapus (2)"));
        EXPECT_TRUE(host.logs.contains("21 penjualan"));
    }
    // The counterpart to the refusals: the same insert passes for a sender with the right, so it
    // was the right and not the statement that stopped ksr1.
    host.clear();
    run(request("insert into penjualan (kode) values (\"PJX\")", {}, reply::kode_langsung, "admin"));
    EXPECT_EQ(host.contents(), QStringList{"INSERT_OK"});
}

// Which right an insert into penjualan needs depends on the value of jenis in its rows, not on the
// table alone. Whatever is not plainly a wholesale sale needs the shop right: a missing kind,
// another kind, an expression or an INSERT from a SELECT.
TEST_F(ExecutorTest, ASaleIsWrittenWithTheRightOfItsKind) {
    // Each level holds one kind's sale right and nothing else.
    level_with_only(db(), "JPART", {"insert_f_penjualan_partai"});
    level_with_only(db(), "JTOKO", {"insert_f_penjualan_toko"});
    ASSERT_TRUE(db().exec("insert into karyawan (kode,nama,level) values (\"grosir\",\"Grosir\",\"JPART\"),"
                          "(\"eceran\",\"Eceran\",\"JTOKO\")"));
    // Existing sales of both kinds, the targets of the REPLACE and ON DUPLICATE KEY cases. Such
    // statements can alter a row already stored, so the kind of that row counts as well as the
    // kind of the new one.
    ASSERT_TRUE(db().exec("insert into penjualan (kode,jenis) values (\"J-TOKO\",\"PENJUALAN TOKO\"),"
                          "(\"J-PARTAI\",\"PENJUALAN PARTAI\")"));
    // Here jenis is the third column and in backquotes, while other cases give it second and bare.
    // The kind has to be found by its position in the column list, for example the third value
    // "PENJUALAN PARTAI" for J1.
    const QString sale = "INSERT INTO penjualan (`kode`,`tanggal`,`jenis`,`jumlah`) values ";
    struct Case {
        const char *why, *sender;
        QString statements, reply;
    } cases[] = {
        {"a wholesale sale", "grosir", sale + "(\"J1\",\"2026-12-01\",\"PENJUALAN PARTAI\",\"1000\")", "INSERT_OK"},
        {"its batch goes through", "grosir",
         "insert into golongan (kode) values (\"J2\");" + sale +
             "(\"J2\",\"2026-12-01\",\"PENJUALAN PARTAI\",\"1000\");update barang set toko=toko-1 where kode=\"x\"",
         "ALL_PROCCESS_OK"},
        {"a shop sale", "grosir", sale + "(\"J3\",\"2026-12-01\",\"PENJUALAN TOKO\",\"1000\")", "TIDAK_ADA_AKSES"},
        {"a shop sale later in the batch", "grosir",
         "insert into golongan (kode) values (\"J4\");" + sale + "(\"J4\",\"2026-12-01\",\"PENJUALAN TOKO\",\"1\")",
         "TIDAK_ADA_AKSES"},
        {"a sale of no stated kind is a shop sale", "grosir", "insert into penjualan (kode) values (\"J5\")",
         "TIDAK_ADA_AKSES"},
        {"a canvas sale goes with the other sales", "grosir",
         "insert into penjualan (kode,jenis) values (\"J6\",\"PENJUALAN CANVAS\")", "TIDAK_ADA_AKSES"},
        {"a second row of another kind", "grosir",
         "insert into penjualan (kode,jenis) values (\"J7\",\"PENJUALAN PARTAI\"),(\"J8\",\"PENJUALAN TOKO\")",
         "TIDAK_ADA_AKSES"},
        {"a kind that cannot be read", "grosir",
         "insert into penjualan (kode,jenis) select \"J9\",\"PENJUALAN PARTAI\"", "TIDAK_ADA_AKSES"},
        {"a kind written as an expression", "grosir",
         "insert into penjualan (kode,jenis) values (\"J10\",concat(\"PENJUALAN \",\"PARTAI\"))", "TIDAK_ADA_AKSES"},
        {"replacing another kind's sale", "grosir",
         "replace into penjualan (kode,jenis) values (\"J-TOKO\",\"PENJUALAN PARTAI\")", "TIDAK_ADA_AKSES"},
        {"taking another kind's sale over on a duplicate", "grosir",
         "insert into penjualan (kode,jenis) values (\"J-TOKO\",\"PENJUALAN PARTAI\") on duplicate key update "
         "jenis=\"PENJUALAN PARTAI\"",
         "TIDAK_ADA_AKSES"},
        {"replacing its own kind's sale", "grosir",
         "replace into penjualan (kode,jenis) values (\"J-PARTAI\",\"PENJUALAN PARTAI\")", "INSERT_OK"},
        {"the shop level's own sale", "eceran", sale + "(\"J11\",\"2026-12-01\",\"PENJUALAN TOKO\",\"1\")",
         "INSERT_OK"},
        {"the shop level's wholesale sale", "eceran", sale + "(\"J12\",\"2026-12-01\",\"PENJUALAN PARTAI\",\"1\")",
         "TIDAK_ADA_AKSES"},
    };
    // The cases share their rows and the final listing depends on all of them, so a new case
    // should take a code of its own.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        host.clear();
        run(request(c.statements, {}, reply::kode_langsung, c.sender));
        EXPECT_EQ(host.contents(), QStringList{c.reply});
    }
    // Lists what is really stored. J3, J5 to J10 and J12 are absent, and J-TOKO still has its shop
    // kind after the refused REPLACE and duplicate cases. The order is that of text, so J11 comes
    // before J2, and the pattern leaves out the PJX written by another test.
    EXPECT_EQ(db().scalar("select group_concat(concat(kode,':',jenis) order by kode) from penjualan where kode like "
                          "'J%'").value_or(""),
              "J-PARTAI:PENJUALAN PARTAI,J-TOKO:PENJUALAN TOKO,J1:PENJUALAN PARTAI,J11:PENJUALAN TOKO,"
              "J2:PENJUALAN PARTAI");
    // J4 was also the code of a golongan row inserted before the refused sale in the same request,
    // and it must have been rolled back with it.
    EXPECT_EQ(golongan("J4"), 0);
}

// Splitting at ";" and turning "~" into a line break must both respect quotes, double and single
// alike. If the splitter cut at the quoted ";", the first two statements would fall apart into
// broken SQL and the request would not end in ALL_PROCCESS_OK.
TEST_F(ExecutorTest, SemicolonAndTildeInsideQuotedValuesAreKept) {
    run(request("insert into golongan (kategori,kode) values (\"a;b~c\",\"q1\");"
                "insert into golongan (kategori,kode) values ('x;~y','q2');"
                "insert~into golongan (kode) values (\"q3\")"));
    EXPECT_EQ(host.contents(), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(db().scalar("select kategori from golongan where kode=\"q1\""), "a;b~c");
    EXPECT_EQ(db().scalar("select kategori from golongan where kode=\"q2\""), "x;~y");
    EXPECT_EQ(golongan("q3"), 1);  // "~" outside a value is a line break
}

TEST_F(ExecutorTest, EmptyAndOneWordStatementsAreSkipped) {
    // The list holds two inserts, empty statements between and after them, and a lone COMMIT. The
    // single word is skipped like an empty statement, so a client cannot end the request's
    // transaction halfway through with it.
    run(request("insert into golongan (kode) values (\"e1\");;COMMIT;insert into golongan (kode) values (\"e2\");;"));
    EXPECT_TRUE(host.contents().isEmpty()) << host.contents().join('|').toStdString();
    // The request ended with an empty statement: no ALL_PROCCESS_OK, but the batch ran.
    EXPECT_EQ(golongan("e1"), 1);
    EXPECT_EQ(golongan("e2"), 1);
}

// A relayed request is recorded in kodeprocessed under its code, and a second one with the same
// code is turned away. The first run shows the normal replies, led by "Processing...", which the
// duplicate does not even receive.
TEST_F(ExecutorTest, RelayedDuplicateCodeIsRefusedBeforeAnythingRuns) {
    host.in_process_ = false;
    const QString line = request("insert into golongan (kode) values (\"d1\")", {}, "REQ-D1");
    run(line);
    EXPECT_EQ(host.contents(), (QStringList{"Processing...", "INSERT_OK"}));
    EXPECT_EQ(count("select count(*) from kodeprocessed where kode=\"REQ-D1\""), 1);

    host.clear();
    run(line);
    // Compares the whole line, as the code appears twice in it: once after "#k#" as the request's
    // address and once behind the reply word. The insert is then counted to prove that the second
    // sending wrote nothing.
    EXPECT_EQ(host.lines, QStringList{"PESAN#server#d#ksr1#k#REQ-D1#i#KODE_REQ_SUDAH_INPUT#REQ-D1"});
    EXPECT_EQ(golongan("d1"), 1);

    // A refused relayed request is not recorded, so it may be sent again.
    host.clear();
    // A record written for a refused request would block the client from repeating it once the
    // right is given, so the record must be undone together with the rest.
    run(request("insert into barang (kode) values (\"B-D2\")", {}, "REQ-D2"));
    EXPECT_EQ(host.contents(), (QStringList{"Processing...", "TIDAK_ADA_AKSES"}));
    EXPECT_EQ(count("select count(*) from kodeprocessed where kode=\"REQ-D2\""), 0);

    // Codes older than two days are purged by the next relayed request.
    ASSERT_TRUE(db().exec("insert into kodeprocessed values (\"OLD\",date_sub(curdate(),interval 3 day))"));
    host.clear();
    run(request("insert into golongan (kode) values (\"d3\")", {}, "REQ-D3"));
    EXPECT_EQ(count("select count(*) from kodeprocessed where kode=\"OLD\""), 0);
}

// Requests from within the process all share one fixed code. Were that code checked for
// duplicates, the second of these two identical lines would be refused; instead both insert,
// giving two rows.
TEST_F(ExecutorTest, InProcessRequestsAreNeverRecorded) {
    const QString line = request("insert into golongan (kode) values (\"ip1\")");
    run(line);
    run(line);
    EXPECT_EQ(golongan("ip1"), 2);
    EXPECT_EQ(count("select count(*) from kodeprocessed where kode=\"{-langsung-}\""), 0);
}

// An in-process write leaves one marker, which the executor's next write takes over
// in its own transaction (a refused one leaves it) and which goes when the executor
// closes.
TEST_F(ExecutorTest, AnInProcessWriteLeavesOneMarkerUntilTheExecutorCloses) {
    const QString markers = "select kode from kodeprocessed where kode like \"{-langsung-}%\"";
    // Reads the markers afresh at each call. It returns a value, and the ASSERT macros need a
    // function returning void, so the query is checked with EXPECT here.
    auto marker_rows = [&] {
        DbResult r;
        EXPECT_TRUE(db().query(markers, r));
        QStringList out;
        for (size_t i = 0; i < r.rows.size(); ++i) out << r.text(i, 0);
        return out;
    };
    {
        // A separate executor in its own block, so that its destructor runs before the check
        // behind the block. The fixture's executor sends nothing in this test and so adds no
        // marker to the count.
        Executor own(db(), host, registry);
        own.handle_sql_select_in(request("insert into golongan (kode) values (\"mk1\")"));
        const QStringList first = marker_rows();
        ASSERT_EQ(first.size(), 1);
        own.handle_sql_select_in(request("insert into golongan (kode) values (\"mk2\")"));
        const QStringList second = marker_rows();
        ASSERT_EQ(second.size(), 1);
        // Still one marker, but with a different code: the second write replaced the first marker
        // instead of adding to it or leaving it as it was.
        EXPECT_NE(second, first);
        host.clear();
        own.handle_sql_select_in(request("insert into barang (kode) values (\"B-MK3\")"));
        EXPECT_EQ(host.contents(), QStringList{"TIDAK_ADA_AKSES"});
        // The refused request is rolled back, and with it any change to the marker, so the code
        // from the last successful write is still there.
        EXPECT_EQ(marker_rows(), second);
        // Someone removed it meanwhile: the next write leaves a new one all the same.
        ASSERT_TRUE(db().exec("delete from kodeprocessed where kode=" + sql_value(second.first())));
        own.handle_sql_select_in(request("insert into golongan (kode) values (\"mk4\")"));
        EXPECT_EQ(marker_rows().size(), 1);
    }
    // The executor has been destroyed at this point and took its marker with it. The sum below
    // counts the three accepted inserts; the refused one went to barang.
    EXPECT_EQ(marker_rows(), QStringList{});
    EXPECT_EQ(golongan("mk1") + golongan("mk2") + golongan("mk4"), 3);
}

// A web sender puts its login in front of the request code, as "[employee#password]code". The
// three requests cover a code without a login, a wrong password and a valid one.
TEST_F(ExecutorTest, WebRequesterLogin) {
    host.in_process_ = false;
    // No "[" in the code.
    run(request("select kode from golongan", "g", "W0", "WEB-P2P!toko"));
    // The refusal comes even before "Processing...", so this is the only reply.
    EXPECT_EQ(host.contents(), QStringList{"PERINTAH_SQL_INVALID kode 12"});

    // A wrong password refuses the whole request; nothing runs.
    host.clear();
    run(request("insert into golongan (kode) values (\"w1\");select kode from golongan", "a;b",
                "[admin#salah]W1", "WEB-P2P!toko", "0", "0", "JSON"));
    // The order of the lines matters: the failure is announced with the employee's code, and then
    // a report line and a result line follow, the result carrying the failure word. All of them
    // are addressed to W1, without the login in brackets.
    EXPECT_EQ(host.lines, (QStringList{"PESAN#server#d#WEB-P2P!toko#k#W1#i#Processing...",
                                       "PESAN#server#d#WEB-P2P!toko#k#W1#i#VERIFIKASI_GAGAL#admin",
                                       "PESAN#server#d#WEB-P2P!toko#k#W1#i#LAPORAN_SQL#s#1",
                                       "PESAN#server#d#WEB-P2P!toko#k#W1#i#SQL_RESULT#s#VERIFIKASI_GAGAL"}));
    EXPECT_EQ(golongan("w1"), 0);

    // The right password: the request acts with the employee's level, under the code proper.
    host.clear();
    // The insert into barang is the right that ksr1's level lacks and admin's has, so INSERT_OK
    // shows that the rights came from the employee in the login and not from the web sender's
    // name.
    run(request("insert into barang (kode,nama) values (\"B-W2\",\"web\")", {}, "[admin#admin123]W2",
                "WEB-P2P!toko"));
    EXPECT_EQ(host.contents(), (QStringList{"Processing...", "INSERT_OK"}));
    for (const QString &l : host.lines) EXPECT_TRUE(l.contains("#k#W2#i#")) << l.toStdString();
    EXPECT_EQ(count("select count(*) from kodeprocessed where kode=\"W2\""), 1);
    // Both the lines sent and the log are searched, so echoing the raw request code in either
    // place would make this fail.
    for (const QString &l : host.lines + host.logs) EXPECT_FALSE(l.contains("admin123"));
}

// In the names text the first part names the result file, each "~" adds a lookup table, and "^"
// gives the column it is ordered by. The space after "^" is tolerated, and golongan shows that the
// order may be left out.
TEST_F(ExecutorTest, SelectWithLookupsRepliesInOrderAndWritesFiles) {
    run(request("select kode,nama,saldo from kas order by kode", "kas~kategori^ kode~golongan"));
    const QStringList c = host.contents();
    ASSERT_EQ(c.size(), 3);
    EXPECT_TRUE(c[0].startsWith("LAPORAN_SQL#s#"));
    EXPECT_TRUE(c[1].startsWith("SQL_RESULT#s#"));
    EXPECT_EQ(c[2], "PROSES_TANPA_FILE_SELESAI");
    EXPECT_EQ(host.captions.first(), "Getting data[ok]");
    // The count in the report line is that of the SELECT on kas alone; the lookup tables add
    // nothing to it.
    EXPECT_EQ(c[0], "LAPORAN_SQL#s#" + db().scalar("select count(*) from kas").value());

    const QString dir = host.result_folder();
    const auto kas = load_memtable_file(dir + "kas");
    ASSERT_TRUE(kas);
    DbResult want;
    ASSERT_TRUE(db().query("select kode,nama,saldo from kas order by kode", want));
    // Compares the file with a fresh query as whole tables, so columns and their order count too.
    // For kategori below, the rows alone are compared.
    EXPECT_EQ(*kas, memtable_from_result(want));
    const auto kategori = load_memtable_file(dir + "kategori");
    ASSERT_TRUE(kategori);
    ASSERT_TRUE(db().query("select * from kategori order by kode", want));
    EXPECT_EQ(kategori->rows, want.rows);
    EXPECT_TRUE(QFile::exists(dir + "golongan"));
    EXPECT_EQ(host.values.report_result_values, QStringList{QString::number(kas->rows.size())});
}

// The paging numbers are an offset and a page size. The report value gives the total without the
// limit, the value list takes the first row of the page, and the result file holds the page
// itself.
TEST_F(ExecutorTest, PagingCountsAndValueLists) {
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(db().exec(QString("insert into golongan (kategori,kode) values (\"PG\",\"pg%1\")").arg(i)));
    const QString stmt = "select kode from golongan where kategori=\"PG\" order by kode";
    // Seven rows pg0 to pg6 with offset 5 and size 5 leave pg5 and pg6. So the total is 7, the
    // value list holds pg5 and the file has two rows.
    run(request(stmt, "g", reply::kode_langsung, "ksr1", "5", "5"));
    EXPECT_EQ(host.values.report_result_values, QStringList{"7"});
    EXPECT_EQ(host.values.sql_result_values, QStringList{"pg5"});
    // The remembered statement is the one with the limit already appended. The same request
    // without paging below is remembered exactly as it was sent.
    EXPECT_EQ(executor.sql_terakhir("ksr1"), stmt + " limit 5,5");
    EXPECT_EQ(load_memtable_file(host.result_folder() + "g")->rows.size(), 2u);

    host.clear();
    run(request(stmt, "g"));
    EXPECT_EQ(executor.sql_terakhir("ksr1"), stmt);
    EXPECT_EQ(load_memtable_file(host.result_folder() + "g")->rows.size(), 7u);
    EXPECT_EQ(executor.sql_terakhir("admin"), "");  // kept per sender

    // Two one-field SELECTs: values and counts in statement order.
    host.clear();
    // The lone ";" stands for two empty names, one for each statement, so the number of names
    // still matches.
    run(request("select kode from golongan where kode=\"pg1\";select kategori from golongan where kode=\"pg2\"", ";"));
    EXPECT_EQ(host.values.sql_result_values, (QStringList{"pg1", "PG"}));
    EXPECT_EQ(host.values.report_result_values, (QStringList{"1", "1"}));

    // Several fields; no row gives "0" for each; line breaks travel as "\n".
    host.clear();
    ASSERT_TRUE(db().exec("insert into golongan (kategori,kode) values (\"a\\r\\nb\",\"pgnl\")"));
    run(request("select kode,kategori from golongan where kode=\"pgnl\";"
                "select kode,kategori from golongan where kode=\"tidak ada\"", ";"));
    // The values of all statements form one flat list: two fields from the first SELECT, then "0"
    // twice for the one without rows. The stored CR LF pair arrives as one backslash and one n.
    // The counts, by contrast, have one entry per statement.
    EXPECT_EQ(host.values.sql_result_values, (QStringList{"pgnl", "a\\nb", "0", "0"}));
    EXPECT_EQ(host.values.report_result_values, (QStringList{"1", "0"}));

    // Paging values are numbers.
    host.clear();
    // The page size would be pasted into the statement behind "limit", so text that is not a
    // number has to be refused before it gets there.
    run(request(stmt, "g", reply::kode_langsung, "ksr1", "0", "5;drop table x"));
    EXPECT_EQ(host.contents(), QStringList{"PERINTAH_SQL_INVALID"});
}

// The stored name is: Kas "utama" a\b. In all three formats the value list drops the quotes and
// doubles the backslash. The money field 2500.5 is written "2500.50" for XML and JSON but
// "2,500.5", with a thousands separator, for AJAXJSON.
TEST_F(ExecutorTest, ValueListFormatsMoneyOnlyForWebFormats) {
    ASSERT_TRUE(db().exec("insert into kas (kode,nama,saldo) values (\"VL1\",\"Kas \\\"utama\\\" a\\\\b\",2500.5)"));
    const QString stmt = "select saldo,nama from kas where kode=\"VL1\"";
    struct Case {
        QString format;
        QStringList values;
    } cases[] = {
        {"XML", {"2500.50", "Kas utama a\\\\b"}},
        {"AJAXJSON", {"2,500.5", "Kas utama a\\\\b"}},
        {"JSON", {"2500.50", "Kas utama a\\\\b"}},
    };
    for (const Case &c : cases) {
        host.clear();
        run(request(stmt, "[NO_TABLE]", reply::kode_langsung, "ksr1", "0", "0", c.format));
        EXPECT_EQ(host.values.sql_result_values, c.values) << c.format.toStdString();
    }
}

// The hook is called with write false before a change statement and, if it returned true, once
// more with write true after it. A false answer means no second call.
TEST_F(ExecutorTest, NoticeHookWrapsTheChangeStatement) {
    QStringList calls;
    registry.notify_shipping_payment = [&](ExecContext &ctx, bool write) {
        calls << QString("%1 %2").arg(write ? "write" : "test").arg(golongan("nt1"));
        return ctx.statement.contains("nt1");
    };
    run(request("insert into golongan (kode) values (\"nt1\");insert into golongan (kode) values (\"nt2\")"));
    // For nt1 the test call sees 0 rows and the write call sees 1, so the insert ran between them.
    // The third entry belongs to nt2: its statement does not contain "nt1", the hook returns false
    // and no write call follows.
    EXPECT_EQ(calls, (QStringList{"test 0", "write 1", "test 1"}));
}

// A SELECT on the emptied cabang still reports one row, and the file holds "--" and "Data Kosong".
// The table itself must stay empty, as clients would otherwise find the placeholder stored as a
// real branch.
TEST_F(ExecutorTest, PlaceholderRowReachesTheResultFileOnly) {
    ASSERT_TRUE(db().exec("delete from cabang"));
    run(request("select kode,nama from cabang", "cabang"));
    EXPECT_EQ(host.values.report_result_values, QStringList{"1"});
    const auto file = load_memtable_file(host.result_folder() + "cabang");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->rows.size(), 1u);
    EXPECT_EQ(file->rows[0][0], "--");
    EXPECT_EQ(file->rows[0][1], "Data Kosong");
    EXPECT_EQ(count("select count(*) from cabang"), 0);

    // A filtered SELECT that the placeholder does not match stays empty.
    host.clear();
    run(request("select kode,nama from cabang where nama=\"x\"", "cabang"));
    EXPECT_EQ(host.values.report_result_values, QStringList{"0"});
    EXPECT_TRUE(load_memtable_file(host.result_folder() + "cabang")->rows.empty());

    // An empty lookup table gains a row (first column 0) in its file, not in the table.
    host.clear();
    // A lookup table gets a different filler from a selected one: its first column is "0" here,
    // where the SELECT above gave "--".
    run(request("select kode from golongan where kode=\"UMUM\"", "g~cabang"));
    const auto lookup = load_memtable_file(host.result_folder() + "cabang");
    ASSERT_TRUE(lookup);
    ASSERT_EQ(lookup->rows.size(), 1u);
    EXPECT_EQ(lookup->rows[0][0], "0");
    EXPECT_EQ(count("select count(*) from cabang"), 0);
}

// A lookup table goes to its file row by row: values the file must escape, NULL and
// text beyond ASCII come back exactly as the table holds them, in the asked order.
TEST_F(ExecutorTest, LookupFileHoldsTheTableExactly) {
    // Among the values is the two-character text \N, which must not come back as NULL, next to a
    // real NULL and an empty string. Tabs, line breaks and backslashes would split or alter a row
    // if the file did not escape them.
    ASSERT_TRUE(db().exec("insert into golongan1 (kategori,golongan,kode) values (\"tab\\there\",NULL,\"a\"),"
                          "(\"line\\r\\nbreak\",\"\",\"b\"),(\"back\\\\slash\",\"\\\\N\",\"c\"),"
                          "(NULL,\"ünïcödé\",\"d\"),(\"\",NULL,NULL)"));
    run(request("select kode from golongan where kode=\"UMUM\"", "g~golongan1^kode"));
    const auto file = load_memtable_file(host.result_folder() + "golongan1");
    ASSERT_TRUE(file);
    DbResult want;
    // The last row has NULL as its kode; MySQL sorts NULL first in ascending order. Asking with
    // the same order makes the expected table match the file row by row.
    ASSERT_TRUE(db().query("select * from golongan1 order by kode", want));
    EXPECT_EQ(*file, memtable_from_result(want));
    EXPECT_EQ(file->rows.size(), 5u);
}

// Rights come from the level as it stands when each statement runs: a right given or
// taken earlier in the same request holds for the statements after it, however the
// statement that changes it names the level table, and after the rights were read.
TEST_F(ExecutorTest, ARightGivenOrTakenEarlierInTheRequestHolds) {
    ASSERT_TRUE(db().exec("insert into level (kode,nama) values (\"TSTGV\",\"diberi\")"));
    ASSERT_TRUE(db().exec("insert into karyawan (kode,nama,level) values (\"gv1\",\"Diberi\",\"TSTGV\")"));
    const QString database = db().scalar("select database()").value_or(QString());
    ASSERT_FALSE(database.isEmpty());
    const QString set = "insert_f_master_barang_qty=\"%1\"";
    // Four spellings of the same change: the plain name, backquotes, the database name in front,
    // and a join starting from karyawan. Code that looked for the words "update level" would miss
    // the last three. The "%1" in each is filled with "True" or "False" later.
    const QString changes[] = {
        "update level set " + set + " where kode=\"TSTGV\"",
        "update `level` set " + set + " where kode=\"TSTGV\"",
        "update " + database + ".level set " + set + " where kode=\"TSTGV\"",
        "update karyawan k join level l on l.kode=k.level set l." + set + " where k.kode=\"gv1\"",
    };
    const auto insert = [](int n) { return "insert into barang (kode,nama) values (\"B-GV" + QString::number(n) + "\",\"x\")"; };
    const auto stored = [this](int n) { return count("select count(*) from barang where kode=\"B-GV" + QString::number(n) + "\""); };
    int n = 0;
    for (const QString &change : changes) {
        SCOPED_TRACE(change.toStdString());
        // Given: an insert the level may not make, after a statement that read the rights.
        ASSERT_TRUE(db().exec("update level set insert_f_master_barang_qty=\"False\" where kode=\"TSTGV\""));
        host.clear();
        // The first update matches no row but needs the rights, so they have been read as "False"
        // before the second statement changes them. Without it, the rights might be read for the
        // first time after the change and an outdated copy would go unnoticed.
        run(request("update barang set nama=nama where kode=\"-\";" + change.arg("True") + ";" + insert(++n), {},
                    reply::kode_langsung, "gv1"));
        EXPECT_EQ(host.contents(), QStringList{"ALL_PROCCESS_OK"});
        EXPECT_EQ(stored(n), 1);
        // Taken: the insert after it is refused and the whole request undone.
        host.clear();
        // Each change uses three codes in turn, so for the first one the given insert is B-GV1,
        // and the taken pair is B-GV2 and B-GV3. Fresh codes keep rows from an earlier change out
        // of the counts.
        const int before = ++n, after = ++n;
        // The first insert is allowed because the request before it committed the right as "True",
        // and it also makes the executor read the rights. Both inserts must be missing at the end,
        // since the refusal undoes the accepted one too.
        run(request(insert(before) + ";" + change.arg("False") + ";" + insert(after), {}, reply::kode_langsung, "gv1"));
        EXPECT_EQ(host.contents(), QStringList{"TIDAK_ADA_AKSES"});
        EXPECT_EQ(stored(before) + stored(after), 0);
    }
}

// The item list's request: the right check, then the list, with its eight lookup
// tables, sent again for every search. Each lookup table is read once a request,
// however many of its statements select, and the columns its order is checked
// against are asked of the server once, not with every request.
TEST_F(ExecutorTest, LookupTablesAreReadOnceARequestAndTheirColumnsOnce) {
    const QString lookups = "~kategori^kode~golongan^kode~satuanbeli^nama~satuanjual^nama~ukuran^kode~"
                            "warna^kode~lokasi^kode~supplier^nama";
    // The first statement selects a constant and the second the list, so there are two SELECTs in
    // one request. Lookups read once per statement would cost 16 reads instead of 8.
    const QString statements = "select \"True\" as hasil;select kode,nama from barang order by nama limit 0,50";
    const auto status = [this](const char *name) {
        return count(QString("select variable_value from information_schema.session_status where variable_name='%1'")
                         .arg(name));
    };
    struct Sent {
        int selects, show_columns;
    };
    // Reads the counters before and after one request. The status queries are SELECTs themselves,
    // but they add the same amount to each call, so they cancel out when the results are compared
    // with the bare request.
    const auto send = [&](const QString &names) {
        const int selects = status("COM_SELECT"), show_columns = status("COM_SHOW_FIELDS");
        host.clear();
        run(request(statements, "lvl_cek;" + names));
        EXPECT_TRUE(host.contents().value(0).startsWith("LAPORAN_SQL#s#1;")) << names.toStdString();
        // Less the status read itself.
        return Sent{status("COM_SELECT") - selects - 1, status("COM_SHOW_FIELDS") - show_columns};
    };
    send("barang");  // what the executor looks up once, before the counts
    // The bare request is the baseline. The one with lookups must cost 8 more SELECTs both times,
    // one per table, whereas the 8 column queries occur the first time and drop to 0 when the same
    // request is repeated.
    const Sent bare = send("barang");
    const Sent opened = send("barang" + lookups), searched = send("barang" + lookups);
    EXPECT_EQ(opened.selects - bare.selects, 8);
    EXPECT_EQ(searched.selects - bare.selects, 8);
    EXPECT_EQ(opened.show_columns, 8);
    EXPECT_EQ(searched.show_columns, 0);
    for (const char *table : {"kategori", "supplier"})
        EXPECT_TRUE(load_memtable_file(host.result_folder() + table)) << table;
}

// Result names become file names, and lookup names become both table names in SQL and file names.
// The cases try a path upwards, a subfolder, a backquote, extra words behind the order column and
// a table that does not exist.
TEST_F(ExecutorTest, ResultAndLookupNamesMustBeSafe) {
    struct Case {
        QString names;
    } cases[] = {{"../escape"}, {"a/b"}, {"g~kas`x"}, {"g~kas^nama desc"}, {"g~tidak_ada"}};
    for (const Case &c : cases) {
        host.clear();
        run(request("select kode from golongan where kode=\"UMUM\"", c.names));
        ASSERT_EQ(host.contents().size(), 1) << c.names.toStdString();
        EXPECT_TRUE(host.contents()[0].startsWith("PERINTAH_SQL_INVALID :")) << c.names.toStdString();
    }
    EXPECT_FALSE(QFile::exists(host.result_folder() + "../escape"));
    EXPECT_GT(count("select count(*) from kas"), 0);
}

// The insert does not care about the format, so the error arises when the first SELECT is reached.
// By then f1 has been written and must be rolled back.
TEST_F(ExecutorTest, UnknownFormatStopsAtTheFirstSelect) {
    run(request("insert into golongan (kode) values (\"f1\");select kode from golongan", "a;b",
                reply::kode_langsung, "ksr1", "0", "0", "CSV"));
    EXPECT_EQ(host.contents(), QStringList{"FORMAT_REQUEST_ERROR"});
    EXPECT_EQ(golongan("f1"), 0);
}

TEST_F(ExecutorTest, FewerNamesThanStatementsIsAnError) {
    // Names are matched to statements by position, and the insert uses up a name too. With "a;b"
    // the third statement has none, which fails the request and takes n1 back with it.
    run(request("insert into golongan (kode) values (\"n1\");select 1 from golongan;select 2 from golongan",
                "a;b"));
    ASSERT_EQ(host.contents().size(), 1);
    EXPECT_TRUE(host.contents()[0].startsWith("PERINTAH_SQL_INVALID :"));
    EXPECT_EQ(golongan("n1"), 0);
}

// Command words are looked up in the registry before a statement is treated as SQL. The test
// covers a word without a handler, handlers that reply, refuse or throw, and the recognition of
// the word itself.
TEST_F(ExecutorTest, CommandWordsRouteToTheirHandlers) {
    // A word without a handler is refused.
    run(request("insert into golongan (kode) values (\"c1\");SELECT KODE PENJUALAN BARU"));
    EXPECT_EQ(host.contents(), QStringList{"PERINTAH_SQL_INVALID"});
    EXPECT_EQ(golongan("c1"), 0);

    QStringList seen;
    // set_handler returns true for a word in the vocabulary and false for an unknown one, as the
    // last registration below shows. A misspelt word is thus noticed when registering.
    ASSERT_TRUE(registry.set_handler("SELECT KODE PENJUALAN BARU", [&](ExecContext &ctx) {
        seen << ctx.statement;
        ctx.exec("insert into golongan (kode) values (\"c2\")");
        ctx.reply(reply::custom_ok + "PJ-1");
    }));
    ASSERT_TRUE(registry.set_handler("DELETE PENJUALAN_BARANG", [&](ExecContext &ctx) {
        seen << ctx.statement;
        if (ctx.statement.contains("TIDAK_ADA"))
            ctx.refuse(reply::delete_error);
        else
            ctx.reply_by_rule(reply::delete_ok);
    }));
    EXPECT_FALSE(registry.set_handler("SELECT BUKAN_KATA", [](ExecContext &) {}));

    host.clear();
    run(request("  select kode penjualan baru "));
    // The input was in lower case with spaces around it and still reached the handler. After the
    // handler's own reply come a report line and a result line with nothing in them, and then the
    // closing word.
    EXPECT_EQ(host.contents(), (QStringList{"SELECT_SQL_CUSTOM_OK#PJ-1", "LAPORAN_SQL#s#", "SQL_RESULT#s#",
                                            "PROSES_TANPA_FILE_SELESAI"}));
    EXPECT_EQ(host.values.custom_select_value, "PJ-1");
    EXPECT_EQ(golongan("c2"), 1);

    // Recognised only at the start of a statement.
    host.clear();
    run(request("select kode from golongan where kode=\"SELECT KODE PENJUALAN BARU\""));
    // The handler's words appear here inside a quoted value of a normal SELECT. The list has not
    // grown since the previous request, so the handler was not called.
    EXPECT_EQ(seen.size(), 1);

    host.clear();
    // The statement continues beyond the registered word, with "_ANGSUR" and a code, and still
    // reaches the handler. The handler gets the full statement and has to tell such variants apart
    // itself.
    run(request("DELETE PENJUALAN_BARANG_ANGSUR#PJ-9"));
    EXPECT_EQ(host.contents(), QStringList{"DELETE_OK"});
    EXPECT_EQ(seen.last(), "DELETE PENJUALAN_BARANG_ANGSUR#PJ-9");

    // A handler's refusal rolls back what the request wrote before it.
    host.clear();
    run(request("insert into golongan (kode) values (\"c3\");DELETE PENJUALAN_BARANG#TIDAK_ADA"));
    EXPECT_EQ(host.contents(), QStringList{"DELETE_ERROR"});
    EXPECT_EQ(golongan("c3"), 0);

    // Whatever else a handler throws fails the request as a whole.
    ASSERT_TRUE(registry.set_handler("SELECT KODE PEMBELIAN BARU", [](ExecContext &ctx) {
        ctx.exec("insert into golongan (kode) values (\"c4\")");
        throw std::runtime_error("rusak");
    }));
    host.clear();
    run(request("SELECT KODE PEMBELIAN BARU"));
    EXPECT_EQ(host.contents(), QStringList{"PERINTAH_SQL_INVALID :rusak"});
    EXPECT_EQ(golongan("c4"), 0);

    // Delete words need a known sender.
    host.clear();
    run(request("DELETE PENJUALAN_BARANG#PJ-1", {}, reply::kode_langsung, "siapa"));
    EXPECT_EQ(host.contents(), QStringList{"TIDAK_ADA_AKSES"});
}

// The placeholder appears twice in one statement, but the code is issued once and put in both
// places. A second call would give KD-2 and leave the two columns different.
TEST_F(ExecutorTest, PlaceholdersTakeTheIssuedDocumentCode) {
    int issued = 0;
    registry.next_document_code = [&](ExecContext &ctx, const QString &table, const QString &column) {
        ++issued;
        // Leaves a trace of the table and column that the hook was given, which the last check
        // reads back: the column handed over was kd_pengeluaran. This insert does not count as a
        // statement of the request, so the reply stays INSERT_OK.
        ctx.exec("insert into golongan (kategori,kode) values (" + sql_value(table) + "," +
                 sql_value(column) + ")");
        return QString("KD-%1").arg(issued);
    };
    run(request("insert into golongan (kategori,kode) values (\"[otopengeluaran]\",\"[otopengeluaran]\")"));
    EXPECT_EQ(host.contents(), QStringList{"INSERT_OK"});
    EXPECT_EQ(count("select count(*) from golongan where kategori=\"KD-1\" and kode=\"KD-1\""), 1);
    EXPECT_EQ(golongan("kd_pengeluaran"), 1);
}

TEST_F(ExecutorTest, LostConnectionRerunsWithoutRunningAStatementTwice) {
    host.in_process_ = false;
    // A second connection is needed for the KILL, as the first one is to be cut off while the
    // request is using it.
    auto killer = tdb().connect();
    int calls = 0;
    ASSERT_TRUE(registry.set_handler("SELECT KODE KOREKSI BARU", [&](ExecContext &ctx) {
        // Kills the connection in the first call and not in the second, so the rerun can succeed.
        // The loss shows at the "select 1" after it, the next time the dead connection is used.
        if (calls++ == 0) {
            const QString id = ctx.scalar("select connection_id()");
            killer->exec("KILL " + id);
        }
        ctx.scalar("select 1");
        ctx.reply(reply::custom_ok + "KR-1");
    }));
    run(request("insert into golongan (kode) values (\"lost1\");SELECT KODE KOREKSI BARU", {}, "REQ-LOST"));
    // Two calls and one reconnect, yet lost1 is there once: the server rolled back the first
    // attempt when its connection died, and the rerun wrote the row again. The request code is
    // recorded once as well.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(host.reconnects, 1);
    EXPECT_EQ(golongan("lost1"), 1);
    EXPECT_TRUE(host.contents().contains("SELECT_SQL_CUSTOM_OK#KR-1"));
    EXPECT_EQ(count("select count(*) from kodeprocessed where kode=\"REQ-LOST\""), 1);

    // A connection lost at every attempt: three reruns, then the error, nothing written.
    host.clear();
    calls = 0;
    // Registering the same word again replaces the earlier handler. This one cuts the connection
    // at each attempt, so no rerun can succeed.
    ASSERT_TRUE(registry.set_handler("SELECT KODE KOREKSI BARU", [&](ExecContext &ctx) {
        ++calls;
        killer->exec("KILL " + ctx.scalar("select connection_id()"));
        ctx.scalar("select 1");
    }));
    executor.set_jumlah_restart_mysql(0);
    run(request("insert into golongan (kode) values (\"lost2\");SELECT KODE KOREKSI BARU", {}, "REQ-LOST2"));
    // One first attempt plus three reruns make four calls. Afterwards the restart counter is back
    // at 0, so the next request again has its full number of reruns.
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(host.contents().last().startsWith("PERINTAH_SQL_INVALID :"));
    EXPECT_EQ(executor.jumlah_restart_mysql(), 0);
    // The last attempt left the shared connection dead. It has to be opened again before the
    // count, which would otherwise find no value, and for the tests that follow.
    ASSERT_TRUE(db().connect(db().params()));
    EXPECT_EQ(golongan("lost2"), 0);
}

TEST_F(ExecutorTest, NothingRunsAgainAfterTheCommit) {
    // The archive is sent after the commit; a loss there must not run the request again.
    struct LosingHost : RecordingHost {
        // Throws the error with its second argument true, the mark of a lost connection, at a
        // point where the request's writes are already committed.
        void send_result_archive(const QStringList &, const QString &, const QString &, const QString &,
                                 const QString &, const QString &, const QString &) override {
            throw ExecError("MySQL server has gone away", true);
        }
    } losing;
    losing.in_process_ = false;
    // The fixture's executor is bound to the recording host, so this test needs its own to work
    // with the losing one.
    Executor ex(db(), losing, registry);
    ex.handle_sql_select_in(request("insert into golongan (kode) values (\"ac1\");select kode from golongan", "a;b",
                                    "REQ-AC1"));
    // A connection loss normally leads to a reconnect and a rerun. Here there must be neither,
    // because a rerun would insert ac1 a second time; the client gets the error although the row
    // is stored.
    EXPECT_EQ(losing.reconnects, 0);
    EXPECT_EQ(golongan("ac1"), 1);
    EXPECT_TRUE(losing.contents().last().startsWith("PERINTAH_SQL_INVALID :MySQL server has gone away"));
}

// For a relayed request the result files go into a folder named after the sender. Both files stay
// there, and a single archive, named after the first result, is sent for the two SELECTs.
TEST_F(ExecutorTest, RelayedSelectsGoIntoOneArchive) {
    host.in_process_ = false;
    run(request("select kode from golongan where kode=\"UMUM\";select kode from kas", "a;b", "REQ-AR"));
    const QString folder = host.working_folder() + "/ksr1/";
    EXPECT_TRUE(QFile::exists(folder + "a"));
    EXPECT_TRUE(QFile::exists(folder + "b"));
    EXPECT_EQ(host.archives, QStringList{folder + "a.qvix"});
    EXPECT_TRUE(host.logs.contains("00 Send file to server [OK]"));
}

// Each format turns the same single row into its own kind of file. Only the beginning is compared,
// so what a format may append after that text is not pinned down here.
TEST_F(ExecutorTest, WebFormatsWriteTheirFiles) {
    host.in_process_ = false;
    struct Case {
        QString format, file, starts;
    } cases[] = {
        {"JSON", "w.json", "[{\"kode\":\"UMUM\",\"kategori\":\"MAKANAN\"}]"},
        {"AJAXJSON", "w.json", "{\"draw\"__DRAW,\"recordsTotal\":1,\"recordsFiltered\":1,\"data\":[[\"UMUM\",\"MAKANAN\"]]}"},
        {"JWEBSON", "w.jwebson", "<table class=\"hovertable\"><tr><th>KODE</th><th>KATEGORI</th></tr><tr><td>UMUM</td>"},
        {"WEBSELOPTION", "w.webseloption", "<option value=\"UMUM\">MAKANAN</option>\r"},
    };
    for (const Case &c : cases) {
        host.clear();
        // AJAXJSON reports a total next to the rows, and its SELECT is sent with
        // SQL_CALC_FOUND_ROWS, which makes MySQL count the matches regardless of a limit.
        const QString calc = c.format == "AJAXJSON" ? "SQL_CALC_FOUND_ROWS " : "";
        // The request code contains the format because relayed codes are accepted once; with a
        // shared code the second case would be turned away as a duplicate.
        run(request("select " + calc + "kode,kategori from golongan where kode=\"UMUM\"", "w",
                    "REQ-W-" + c.format, "ksr1", "0", "0", c.format));
        // JSON and AJAXJSON both write w.json, so the second case has to replace the first one's
        // file. Content left over from it would fail the comparison of the beginning.
        QFile f(host.working_folder() + "/ksr1/" + c.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.format.toStdString();
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).startsWith(c.starts)) << c.format.toStdString();
        EXPECT_EQ(host.archives.size(), 1);
    }
}

}  // namespace
