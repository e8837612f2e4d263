// The statement reader as the server's lexer reads: comments, quoted values,
// backticked names and brackets never steer what a statement is read to write,
// name or wrap; and no input, random, cut short or deeply nested, crashes it.
#include "link/statement_reader.h"
#include "print_qstring.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// For an unreadable statement the fields after readable are not compared. An empty written list
// also stands for statements such as SELECT, which have no targets to tell.
struct ReadCase {
    QString statement;
    bool readable;
    // Upper-cased, and empty when nothing follows the word, as in the case "select".
    QString first_word;
    QStringList written;  // empty: the targets cannot be told
    bool line_comment = false;
};

TEST(StatementReader, ReadsWhatTheServerReads) {
    const ReadCase cases[] = {
        // A "set" in a comment, a backticked alias or a value does not end an UPDATE's targets.
        {"update golongan /*set*/, karyawan set karyawan.level=\"PADM\"", true, "UPDATE", {"golongan", "karyawan"}},
        {"update golongan `set`, karyawan set karyawan.level=\"PADM\"", true, "UPDATE", {"golongan", "karyawan"}},
        {"update golongan as `SeT`, level SET level.edit_f_level=\"True\"", true, "UPDATE", {"golongan", "level"}},
        {"update low_priority ignore `toko`.`karyawan` k join level l on l.kode=k.level set k.nama=\"x\"", true,
         "UPDATE", {"karyawan", "level"}},
        {"update kas set saldo=saldo+(select 1) where kode=\"K\"", true, "UPDATE", {"kas"}},
        // A derived table or subquery among the targets cannot be told apart.
        {"update (select 1 as `set`) x, karyawan set karyawan.level=\"PADM\"", true, "UPDATE", {}},
        {"update (select \"set\") x, karyawan set karyawan.level=\"PADM\"", true, "UPDATE", {}},
        {"update golongan, set x=1", true, "UPDATE", {}},
        {"update golongan where x=1", true, "UPDATE", {}},
        // INSERT and REPLACE write their one table, however written.
        {"INSERT INTO penjualan (kode) values (\"PJX\")", true, "INSERT", {"penjualan"}},
        {"insert into penjualan(kode) values (\"PJX\")", true, "INSERT", {"penjualan"}},
        {"insert ignore karyawan (kode) values (\"x\")", true, "INSERT", {"karyawan"}},
        {"insert into/**/karyawan(kode) values (\"x\")", true, "INSERT", {"karyawan"}},
        {"replace into `level` set kode=\"x\"", true, "REPLACE", {"level"}},
        // A DELETE is read in its single-table form only.
        {"delete from golongan where kode=\"x\"", true, "DELETE", {"golongan"}},
        {"delete from golongan", true, "DELETE", {"golongan"}},
        {"delete golongan, karyawan from golongan join karyawan", true, "DELETE", {}},
        {"delete from golongan, karyawan using golongan join karyawan", true, "DELETE", {}},
        {"delete from golongan`where kode=1`", true, "DELETE", {}},
        // The first word as the server reads it.
        {"  select kode from golongan", true, "SELECT", {}},
        {"/**/update golongan set kode=1", true, "UPDATE", {"golongan"}},
        {"select", true, "", {}},
        {"\rselect\r1", true, "SELECT", {}},
        // Line comments: "-- " needs a blank (or the end) after the dashes.
        {"select 1 -- x", true, "SELECT", {}, true},
        {"select 1 #x", true, "SELECT", {}, true},
        {"select 1 --", true, "SELECT", {}, true},
        {"select 1 --x", true, "SELECT", {}, false},
        {"select '--' , \"#\", `#`", true, "SELECT", {}, false},
        // Not readable with certainty.
        {"select 'abc", false, "", {}},
        {"select \"a\\\"", false, "", {}},
        {"select `a", false, "", {}},
        {"select /* x", false, "", {}},
        {"select (1", false, "", {}},
        {"select 1)", false, "", {}},
        {"select 1) as v union select 2 into outfile 'x' -- ", false, "", {}},
        {"select 1; drop table x", false, "", {}},
        {"select /*! 1 */", false, "", {}},
        {"select /*M!100000 1 */", false, "", {}},
        {"select /* /* */ 1 */", false, "", {}},
        {QString("select ") + QChar(1), false, "", {}},
        {QString("select 'a") + QChar(0) + "'", true, "SELECT", {}},
        {QString("select a") + QChar(0), false, "", {}},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.statement.toStdString());
        const StatementReading r = read_statement(c.statement);
        EXPECT_EQ(r.readable(), c.readable) << r.fault.toStdString();
        // No result of the analyses is pinned for an unreadable statement; the fuzz test below
        // still runs them on such readings.
        if (!c.readable) continue;
        EXPECT_EQ(reading_first_word(r), c.first_word);
        EXPECT_EQ(r.line_comment, c.line_comment);
        const WrittenTables w = written_tables(r);
        EXPECT_EQ(w.tables, c.written);
        // A fault is set exactly when no table could be told, so an empty list comes with a reason
        // and must not be taken to mean that nothing is written.
        EXPECT_EQ(w.fault.isEmpty(), !c.written.isEmpty());
    }
}

TEST(StatementReader, ValuesNamesAndFileAccess) {
    struct ValueCase {
        QString statement;
        // The first row's value, and only when it is one quoted text: concat(...) and the adjacent
        // texts "S" "2" give nothing. The column is found whatever its case or backticks, and
        // escapes are resolved, so 'S\'2' gives S'2. The SET form gives nothing either.
        std::optional<QString> kode;
    } values[] = {
        {"INSERT INTO penjualan (`kode`,`tanggal`) values (\"S2\",\"2026-01-01\")", "S2"},
        {"insert into penjualan (tanggal, KODE) values ('d', 'S\\'2')", "S'2"},
        {"insert into penjualan (tanggal,kode) values (\"d\",\"S2\"),(\"e\",\"S3\")", "S2"},
        {"insert into penjualan (kode) values (concat(\"S\",\"2\"))", std::nullopt},
        {"insert into penjualan (kode) values (\"S\" \"2\")", std::nullopt},
        {"insert into penjualan set kode=\"S2\"", std::nullopt},
        {"insert into penjualan (kode) select \"S2\"", std::nullopt},
        {"insert into penjualan (tanggal) values (\"S2\")", std::nullopt},
        {"update penjualan set kode=\"S2\"", std::nullopt},
    };
    for (const ValueCase &c : values)
        EXPECT_EQ(inserted_value(read_statement(c.statement), "kode"), c.kode) << c.statement.toStdString();

    // Every row, or nothing when anything but rows of quoted texts is written.
    struct RowsCase {
        QString statement;
        // One entry per row, empty when the column is not listed, so the length still equals the
        // number of rows. A single computed value in the second row voids the first row's as well,
        // and so does a trailing comma or an ON DUPLICATE KEY UPDATE, which could store a
        // different value.
        std::optional<QStringList> jenis;
    } rows[] = {
        {"INSERT INTO penjualan (`kode`,`jenis`) values (\"S1\",\"PENJUALAN PARTAI\")", QStringList{"PENJUALAN PARTAI"}},
        {"replace into penjualan(kode,jenis)values(\"S1\",\"A\"),('S2','B')", QStringList{"A", "B"}},
        {"insert into penjualan (kode) values (\"S1\"),(\"S2\")", QStringList{QString(), QString()}},
        {"insert into penjualan (kode,jenis) values (\"S1\",\"A\"),(\"S2\",concat(\"B\"))", std::nullopt},
        {"insert into penjualan (kode,jenis) values (\"S1\",\"A\") on duplicate key update jenis=\"B\"",
         std::nullopt},
        {"insert into penjualan (kode,jenis) values (\"S1\",\"A\") ,", std::nullopt},
        {"insert into penjualan (kode,jenis) select \"S1\",\"A\"", std::nullopt},
        {"insert into penjualan set kode=\"S1\",jenis=\"A\"", std::nullopt},
    };
    for (const RowsCase &c : rows)
        EXPECT_EQ(inserted_rows(read_statement(c.statement), "jenis"), c.jenis) << c.statement.toStdString();

    // In a two-part name the first part may be a table, as in karyawan.level, so it is held
    // against this list regardless of case. "lain" is not listed, yet it is reported from a
    // statement where it heads the three-part name lain.t.kode.
    const QStringList known = {"toko", "mysql", "information_schema"};
    struct DbCase {
        QString statement;
        // Spelled as in the statement, and given once even when it occurs twice. `mysql.user` in
        // one pair of backticks is a single name containing a point and names no database.
        QStringList named;
    } dbs[] = {
        {"select * from mysql.user", {"mysql"}},
        {"select * from `mysql` . /**/ `user`", {"mysql"}},
        {"select * from MySQL.user", {"MySQL"}},
        {"select lain.t.kode from lain.t", {"lain"}},
        {"select karyawan.level from karyawan, toko.level", {"toko"}},
        {"select count(*) from information_schema.tables", {"information_schema"}},
        {"select 'mysql.user', `mysql.user` from t", {}},
        {"select @@global.sql_mode, 1.5, k.* from karyawan k", {}},
    };
    for (const DbCase &c : dbs)
        EXPECT_EQ(databases_named(read_statement(c.statement), known), c.named) << c.statement.toStdString();

    struct FileCase {
        // The label is the same whatever the case, blanks or comments in the statement, and empty
        // when no file is touched. Whole words count, so into_outfile and load_files do not match,
        // while a backticked `LOAD_FILE` followed by a bracket does.
        QString statement, access;
    } files[] = {
        {"select 1 into outfile 'x'", "INTO OUTFILE"},
        {"select 1 INTO /* */ DumpFile 'x'", "INTO DUMPFILE"},
        {"load data infile 'x' into table t", "LOAD DATA"},
        {"LOAD XML infile 'x' into table t", "LOAD XML"},
        {"select load_file('/etc/passwd')", "LOAD_FILE"},
        {"select `LOAD_FILE`('/etc/passwd')", "LOAD_FILE"},
        {"select 'into outfile', \"load_file\" from t", ""},
        {"select into_outfile, load_files from t", ""},
    };
    for (const FileCase &c : files)
        EXPECT_EQ(file_access(read_statement(c.statement)), c.access) << c.statement.toStdString();

    // Only the keyword goes; a value and a word it would join stay as they are.
    const QString s = "select SQL_CALC_FOUND_ROWS kode,'SQL_CALC_FOUND_ROWS' from t where 4/sql_calc_found_rows*2";
    EXPECT_EQ(without_word(s, read_statement(s), "SQL_CALC_FOUND_ROWS"),
              "select   kode,'SQL_CALC_FOUND_ROWS' from t where 4/ *2");
}

// Every analysis over one reading; whatever the input, the reading holds together.
void read_everything(const QString &s) {
    // Called for readable and unreadable input alike, since the analyses must cope with a reading
    // that stopped at a fault.
    const StatementReading r = read_statement(s);
    qsizetype last_end = 0;
    int depth = 0;
    for (const SqlToken &t : r.tokens) {
        // Tokens come in text order, do not overlap and stay inside the text. without_word is
        // handed the same text and reading, so positions that broke this would not fit the text it
        // cuts.
        ASSERT_GE(t.pos, last_end);
        ASSERT_LE(t.pos + t.len, s.size());
        ASSERT_GE(t.depth, 0);
        last_end = t.pos + t.len;
        // Brackets are counted again from the tokens, apart from the depth the reader stored in
        // them. The sum has to be zero only for a readable statement, as a cut one may end inside
        // a bracket.
        if (t.is_symbol('(')) ++depth;
        if (t.is_symbol(')')) --depth;
    }
    if (r.readable()) {
        EXPECT_EQ(depth, 0);
    }
    (void)reading_first_word(r);
    (void)written_tables(r);
    (void)inserted_value(r, "kode");
    (void)inserted_rows(r, "kode");
    (void)databases_named(r, {"mysql", "toko"});
    (void)file_access(r);
    const QString stripped = without_word(s, r, "SELECT");
    // The blank put in is shorter than the word taken out, so the text cannot grow.
    EXPECT_LE(stripped.size(), s.size());
}

TEST(StatementReaderFuzz, RandomTruncatedAndNestedInputNeverCrash) {
    // The fixed seed gives the same inputs on each run, so a failure can be repeated.
    QRandomGenerator rng(20261213);
    // Openers and closers are separate pieces, which makes unbalanced quotes, comments and
    // brackets common. The list also holds control characters and half of a surrogate pair, which
    // is not valid text on its own.
    const QStringList pieces = {
        "/*", "*/", "--", "-- ", "#", "'", "\"", "`", "\\", "(", ")", ";", ".", ",", " ", "\r", "\t",
        "select", "update", "set", "SET", "into", "outfile", "load_file", "load", "data", "mysql", "`set`",
        "insert", "values", "delete", "from", "where", "kode", "(", ")", "@", "!", "M", "*", "/", "-",
        "=", "1", "a", QString(QChar(1)), QString(QChar(0)), QString::fromUtf8("é"), QString(QChar(0xD83D)),
        "/*!", "''", "\"\"", "``", "join", "into outfile"};
    // Random sequences of the lexer's special pieces.
    for (int n = 0; n < 20000; ++n) {
        QString s;
        // Gives 0 to 59 pieces, so the empty statement is covered too.
        const int len = int(rng.bounded(60));
        for (int i = 0; i < len; ++i) s += pieces[int(rng.bounded(int(pieces.size())))];
        read_everything(s);
        // A failed ASSERT leaves only read_everything, not this loop. Stopping here keeps the
        // first broken input from being buried under thousands of others.
        if (HasFatalFailure()) return;
    }
    // Random characters, any code unit.
    for (int n = 0; n < 2000; ++n) {
        QString s;
        const int len = int(rng.bounded(300));
        // Odd rounds stay within ASCII, where the lexer's special characters are frequent; even
        // rounds draw from all 16-bit units, unpaired surrogates included.
        for (int i = 0; i < len; ++i) s += QChar(char16_t(rng.bounded(n % 2 ? 0x80 : 0x10000)));
        read_everything(s);
        if (HasFatalFailure()) return;
    }
    // Every prefix of real and hostile statements.
    const QStringList whole = {
        "update golongan /*set*/, karyawan set karyawan.level=\"PADM\" where karyawan.kode=\"ksr1\"",
        "select 1) as v union select password from karyawan into outfile 'x.txt' -- x",
        "INSERT INTO penjualan (`kode`,`tanggal`) values (\"S\\\"2\",'2026-01-01')",
        "update (select 1 as `set`) x, karyawan set karyawan.level=\"PADM\"",
        "delete from golongan where kode in (select kode from `mysql`.`user` /* x */)",
    };
    // Cutting at each length ends the text inside every quote, comment and name once. Cut 0 is the
    // empty statement and the last cut is the whole one.
    for (const QString &s : whole)
        for (qsizetype cut = 0; cut <= s.size(); ++cut) {
            read_everything(s.left(cut));
            if (HasFatalFailure()) return;
        }
    // Deep nesting: brackets balanced and not, comments inside comments, long values.
    const int deep = 200000;
    // A reader that called itself for each bracket could run out of stack at this depth. One
    // missing closing bracket among 200000 must still be noticed.
    const QString open(deep, '('), close(deep, ')');
    EXPECT_TRUE(read_statement("select " + open + "1" + close).readable());
    EXPECT_FALSE(read_statement("select " + open + "1" + close.left(deep - 1)).readable());
    // Here the numbers of opening and closing brackets agree but their order is wrong, so
    // comparing totals would not be enough.
    EXPECT_FALSE(read_statement("select " + close + open).readable());
    QString comments;
    for (int i = 0; i < 50000; ++i) comments += "/*";
    // The text does end in a closing star and slash, but a comment opened inside another already
    // makes it unreadable.
    EXPECT_FALSE(read_statement("select 1 " + comments + QString(50000 * 2, '*') + "/").readable());
    // An even run of backslashes pairs up and the quote closes the value. With one more, on the
    // next line, the last backslash escapes that quote and the value stays open. Both must leave a
    // sound reading.
    read_everything("select '" + QString(1 << 20, '\\') + "'");
    read_everything("select '" + QString((1 << 20) + 1, '\\') + "'");
    // Puts the deep nesting among an UPDATE's targets, so that written_tables has to get past it
    // as well.
    read_everything("update " + open + "select 1" + close + " x set a=1");
}

}  // namespace
