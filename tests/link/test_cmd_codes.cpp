/*
 * Checks the command words that issue document codes, verify logins, read rights, look up items
 * and sum columns, first by calling each word's function directly and then through the executor. A
 * WordRun holds the value lists, replies, log and rows that one direct call writes, so each call
 * starts empty and its results are read from the same object. The database is set up once per
 * suite, and rows stay from one step to the next, so tests that depend on the item list empty
 * barang first. Suites that issue codes add the reservation keys before their first test.
 */
#include "support/test_database.h"

#include "base/memtable_file.h"
#include "base/sql_quote.h"
#include "link/cmd_codes.h"
#include "link/executor.h"
#include "link/numbering.h"
#include "print_qstring.h"
#include "support/recording_host.h"
#include "reservation_keys.h"

#include <QCryptographicHash>
#include <QDate>
#include <stdexcept>

namespace {

// One word run with its own value lists, replies, log and rows.
struct WordRun {
    // io is wired to this object's own members: the value lists and rows are filled in place, and
    // the callbacks capture this. A copy would therefore write into the object it was copied from,
    // so a run is built where it is used and passed on only by its io.
    QString sql_result, laporan_sql, sql_terakhir;
    QStringList replies, log;
    DbResult rows;
    CodeWordIo io;
    QString error;

    // index is the statement's place in a request and last_index that of the last one; the
    // defaults stand for a request with a single statement. The log keeps kind and text, as in
    // 2|1:select, and drops the middle number.
    WordRun(Db &db, const QString &sender = "MASTER", int index = 0, int last_index = 0)
        : io{db, sender, "SERVER1", index, last_index, sql_result, laporan_sql,
             [this](const QString &c) { replies << c; },
             [this](int kind, int, const QString &t) { log << QString::number(kind) + "|" + t; },
             &rows, &sql_terakhir, {}} {}
};

class CodeWords : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        add_reservation_keys(db());
    }
    // ASSERT_TRUE leaves only this function; the calling test goes on after a failed statement,
    // marked as failed.
    void exec(const QString &sql) { ASSERT_TRUE(db().exec(sql)) << db().error_text().toStdString(); }
    // A query that fails or finds no row gives -1, so it cannot pass for a count of 0.
    int count(const QString &sql) { return db().scalar(sql).value_or("-1").toInt(); }
    void add_item(const QString &kode, const QString &nama, const QString &b1 = {}, const QString &b2 = {},
                  const QString &b3 = {}, const QString &b4 = {}) {
        exec("insert into barang (kode,nama,kode_barcode,kode_barcode2,kode_barcode3,kode_barcode4,toko,gudang) "
             "values (" +
             sql_value(kode) + "," + sql_value(nama) + "," + sql_value(b1) + "," + sql_value(b2) + "," +
             sql_value(b3) + "," + sql_value(b4) + ",2,3)");
    }
};

TEST(CodeWordText, ArgumentsAreTheRestOfTheStatementAfterTheWord) {
    struct Case {
        const char *statement, *word, *rest;
    } cases[] = {
        {"SELECT CEK_NOMOR_FAKTUR#R43-1", "SELECT CEK_NOMOR_FAKTUR#", "R43-1"},
        {"  select cek_nomor_faktur#R43-1", "SELECT CEK_NOMOR_FAKTUR#", "R43-1"},
        {"\rSELECT VIEW_TABEL_BARANG#sabun mandi", "SELECT VIEW_TABEL_BARANG#", "sabun mandi"},
        {"SELECT VIEW_TABEL_BARANG", "SELECT VIEW_TABEL_BARANG#", ""},
        {"SELECT x; SELECT CEK_NOMOR_FAKTUR#R43-1", "SELECT CEK_NOMOR_FAKTUR#", ""},
    };
    // The word has to open the statement, after blanks or a carriage return and in either case of
    // letters. The fourth text lacks the final # and the last has the word behind another
    // statement; both give an empty rest, the same as a word sent without arguments.
    for (const auto &c : cases) EXPECT_EQ(text_after_word(c.statement, c.word), c.rest) << c.statement;
}

TEST_F(CodeWords, NewCodeWordsReplyAndFillTheValueLists) {
    const QString day = QDate::currentDate().toString("ddMMyy");
    // values is false for the three words with underscores: they send the reply but leave both
    // value lists empty. The two KODE_MUTASI words share the prefix R34 and the same reservation
    // table, so neither may repeat a code the other has issued.
    struct Case {
        QString word, prefix, reservation_table;
        bool values;
    } cases[] = {
        {"SELECT KODE PENJUALAN BARU", "R43", "request_faktur_penjualan", true},
        {"SELECT KODE PEMBELIAN BARU", "R21", "request", true},
        {"SELECT KODE KOREKSI BARU", "R35", "request", true},
        {"SELECT KODE BAYARPIUTANG BARU", "R33", "request", true},
        {"SELECT KODE BAYARHUTANG BARU", "R32", "request", true},
        {"SELECT KODE_PENGELUARAN_BARU", "R31", "request", false},
        {"SELECT KODE_MUTASI_KAS_BARU", "R34", "request", false},
        {"SELECT KODE_MUTASIKAS_BARU", "R34", "request", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        WordRun first(db());
        ASSERT_TRUE(run_new_code_word(first.io, c.word, &first.error)) << first.error.toStdString();
        ASSERT_EQ(first.replies.size(), 1);
        const QString code = first.replies[0].mid(QString("SELECT_SQL_CUSTOM_OK#").size());
        EXPECT_EQ(first.replies[0], "SELECT_SQL_CUSTOM_OK#" + code);
        EXPECT_TRUE(code.startsWith(c.prefix + "-" + day)) << code.toStdString();
        EXPECT_EQ(first.laporan_sql, c.values ? "1" : "");
        EXPECT_EQ(first.sql_result, c.values ? code : "");
        // The reservation is what makes the second run differ: no document is saved in between, so
        // only this row tells the next request that the code is taken.
        EXPECT_EQ(count("select count(*) from " + c.reservation_table + " where kode=" + sql_value(code)), 1);
        // Asked again without saving: another code, both reserved.
        WordRun second(db());
        ASSERT_TRUE(run_new_code_word(second.io, c.word, &second.error));
        EXPECT_NE(second.replies.value(0), first.replies[0]);
    }
    // The sales reservation carries the serving account as operator.
    EXPECT_EQ(count("select count(*) from request_faktur_penjualan where operator=\"SERVER1\""), 2);
}

TEST_F(CodeWords, LoginCheck) {
    // Passwords are stored as the hex text of their MD5 digest, so a login is checked by digest;
    // rahasia and Rahasia give different ones, which makes the check sensitive to case.
    exec("insert into karyawan (kode,nama,level,password) values (\"ANI\",\"ANI\",\"KSR\"," +
         sql_value(QString::fromLatin1(QCryptographicHash::hash("rahasia", QCryptographicHash::Md5).toHex())) +
         ")");
    // The user is the first field and the password the third. MASTER with an empty password
    // matches the fixture; a quote in the name stays part of the name and is echoed in the reply;
    // a text without any # has no user field, so the reply names nobody.
    struct Case {
        QString args, reply;
    } cases[] = {
        {"MASTER#u#", "VERIFIKASI_SUKSES#MASTER"},
        {"MASTER#u#salah", "VERIFIKASI_GAGAL#MASTER"},
        {"ANI#u#rahasia", "VERIFIKASI_SUKSES#ANI"},
        {"ANI#u#Rahasia", "VERIFIKASI_GAGAL#ANI"},
        {"NOBODY#u#", "VERIFIKASI_GAGAL#NOBODY"},
        {"MASTER\" or \"1\"=\"1#u#x", "VERIFIKASI_GAGAL#MASTER\" or \"1\"=\"1"},
        {"MASTER", "VERIFIKASI_GAGAL#"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.toStdString());
        WordRun r(db());
        ASSERT_TRUE(run_login_check_word(r.io, "SELECT VERIFIKASI_LOGIN_USER#" + c.args, &r.error))
            << r.error.toStdString();
        EXPECT_EQ(r.replies, QStringList{c.reply});
        EXPECT_EQ(r.laporan_sql, "1");
        EXPECT_EQ(r.sql_result, c.reply);
        // The password's digest never reaches the log.
        for (const QString &line : r.log) EXPECT_FALSE(line.contains("Password", Qt::CaseInsensitive));
    }
}

TEST_F(CodeWords, RightQueryReadsOneRightAndNeverCreatesAUser) {
    exec("insert into karyawan (kode,nama,level) values (\"TANPA\",\"TANPA\",\"\")");
    // Counted after TANPA is added; the same count at the end shows that no query made a user, and
    // that karyawan was not dropped, as that would give -1.
    const int users = count("select count(*) from karyawan");
    // A statement that is not the last of its request adds the separators ~^~ and ; to its value
    // and count, so True becomes True~^~ and 1 becomes 1;. A user without a level has no right and
    // gets False, while an unknown user gets 0. The right's name may be in capitals, and its value
    // need not be True or False, as Default shows.
    struct Case {
        QString args;
        int index, last_index;
        QString sql_result, laporan_sql;
    } cases[] = {
        {"MASTER#k#f_level", 0, 0, "True", "1"},
        {"KASIR#k#f_level", 0, 0, "False", "1"},
        {"KASIR#k#F_PENJUALAN_TOKO", 0, 0, "True", "1"},
        {"KASIR#k#tampilan_stok_mst_brg", 0, 0, "Default", "1"},
        {"MASTER#k#f_level", 0, 1, "True~^~", "1;"},
        {"TANPA#k#f_level", 0, 0, "False", "1"},
        {"TANPA#k#f_level", 0, 2, "False~^~", "1;"},
        {"ORANG_BARU#k#f_level", 0, 0, "0", "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.toStdString());
        WordRun r(db(), "MASTER", c.index, c.last_index);
        ASSERT_TRUE(run_right_query_word(r.io, "SELECT OTORISASI_USER#" + c.args, &r.error))
            << r.error.toStdString();
        EXPECT_EQ(r.sql_result, c.sql_result);
        EXPECT_EQ(r.laporan_sql, c.laporan_sql);
        EXPECT_TRUE(r.replies.isEmpty());
    }
    EXPECT_EQ(count("select count(*) from karyawan where kode=\"ORANG_BARU\""), 0);
    EXPECT_EQ(count("select count(*) from level where kode=\"P2P\""), 0);

    // A right column that is not a column of `level` never reaches a statement.
    for (const QString args : {"MASTER#k#hak_palsu", "MASTER#k#f_level from level; drop table karyawan; --",
                               "MASTER#k#", "MASTER"}) {
        SCOPED_TRACE(args.toStdString());
        WordRun r(db());
        // A column name cannot be passed as a quoted value, so it has to be checked against the
        // columns of level instead. An empty or missing name is refused the same way, and nothing
        // is added to the value list.
        EXPECT_FALSE(run_right_query_word(r.io, "SELECT OTORISASI_USER#" + args, &r.error));
        EXPECT_TRUE(r.error.startsWith("Unknown column")) << r.error.toStdString();
        EXPECT_TRUE(r.sql_result.isEmpty());
    }
    EXPECT_EQ(count("select count(*) from karyawan"), users);
}

TEST_F(CodeWords, InvoiceCheck) {
    exec("insert into penjualan (kode) values (\"R43-010126001\")");
    // The last text would turn the condition into kode="" or ""="" if it were pasted in as it is,
    // which is true for every row and would answer SUDAH_ADA.
    struct Case {
        QString statement, answer;
    } cases[] = {
        {"SELECT CEK_NOMOR_FAKTUR#R43-010126001", "SUDAH_ADA"},
        {"select cek_nomor_faktur#R43-010126001", "SUDAH_ADA"},
        {"SELECT CEK_NOMOR_FAKTUR#R43-010126002", "BELUM_ADA"},
        {"SELECT CEK_NOMOR_FAKTUR#\" or \"\"=\"", "BELUM_ADA"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statement.toStdString());
        WordRun r(db());
        ASSERT_TRUE(run_invoice_check_word(r.io, c.statement, &r.error)) << r.error.toStdString();
        EXPECT_EQ(r.replies, QStringList{"SELECT_SQL_CUSTOM_OK#" + c.answer});
        EXPECT_EQ(r.laporan_sql, "1");
        EXPECT_EQ(r.sql_result, c.answer);
    }
}

TEST_F(CodeWords, ServerFormatsAndTheCashierRight) {
    // The answer has five parts joined by ~^~: short date, long date, decimal sign, thousand sign
    // and the sender's right. The separators are passed on as given, even an apostrophe or x, and
    // the unknown sender NOBODY gets False.
    struct Case {
        QString sender, decimal, thousand, expected;
    } cases[] = {
        {"MASTER", ".", "'", "d/m/y~^~dd\" \"mmmm\" \"yyyy~^~.~^~,~^~True"},
        {"kasir", ".", ",", "d/m/y~^~dd\" \"mmmm\" \"yyyy~^~.~^~,~^~False"},
        {"NOBODY", ",", ".", "d/m/y~^~dd\" \"mmmm\" \"yyyy~^~,~^~.~^~False"},
        {"MASTER", ",", "'", "d/m/y~^~dd\" \"mmmm\" \"yyyy~^~,~^~.~^~True"},
        {"MASTER", "'", "x", "d/m/y~^~dd\" \"mmmm\" \"yyyy~^~'~^~x~^~True"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.sender + c.decimal).toStdString());
        WordRun r(db(), c.sender);
        // Both lists start filled: the word replaces sql_result instead of adding to it, and
        // leaves laporan_sql alone.
        r.sql_result = "old~^~";
        r.laporan_sql = "7";
        r.io.formats.decimal_separator = c.decimal;
        r.io.formats.thousand_separator = c.thousand;
        ASSERT_TRUE(run_server_format_word(r.io, &r.error)) << r.error.toStdString();
        EXPECT_EQ(r.sql_result, c.expected);
        EXPECT_EQ(r.laporan_sql, "7");
        EXPECT_TRUE(r.replies.isEmpty());
    }
}

TEST_F(CodeWords, ItemLookupPrecedenceCodeThenBarcodesThenName) {
    exec("delete from barang");
    add_item("A1", "ZETA", "B1");
    add_item("B1", "YOTA");            // its code is A1's first barcode: the code wins
    add_item("C1", "XENA", "", "B2");  // second barcode
    add_item("D1", "WINA", "", "", "B3");
    add_item("E1", "VIVA", "", "", "", "B4");  // the fourth barcode is not searched
    add_item("F1", "DISKON 50% BESAR");
    add_item("F2", "DISKON 500 KECIL");
    add_item("F3", "MIE_GORENG");
    add_item("F4", "MIEXGORENG");
    // The queries run in the order kode, three barcodes, name, and stop at the first that finds
    // rows: B2 is C1's second barcode, so the third query answers. NA is in two names and comes
    // back sorted by name, WINA before XENA. The signs % and _ count as plain characters; as
    // wildcards, 50% would also find DISKON 500 KECIL and MIE_ would also find MIEXGORENG.
    struct Case {
        QString text;
        int tries;          // queries run until one found rows
        QStringList codes;  // expected, in order
    } cases[] = {
        {"B1", 1, {"B1"}},   {"A1", 1, {"A1"}},          {"B2", 3, {"C1"}},  {"B3", 4, {"D1"}},
        {"B4", 5, {}},       {"NA", 5, {"D1", "C1"}},    {"50%", 5, {"F1"}}, {"MIE_", 5, {"F3"}},
        {"%", 5, {"F1"}},    {"\" or \"\"=\"", 5, {}},
    };
    for (const char *word : {"SELECT VIEW_TABEL_BARANG#", "SELECT VIEW_TABEL_BARANP#"}) {
        // The two words differ in one letter. The one ending in G reads 111 columns starting with
        // kode and logs its queries; the one ending in P reads 26 starting with nama and logs
        // nothing, but searches in the same way.
        const bool full = QString(word).endsWith("G#");
        for (const auto &c : cases) {
            SCOPED_TRACE((word + c.text).toStdString());
            WordRun r(db());
            ASSERT_TRUE(run_item_lookup_word(r.io, word + c.text, &r.error)) << r.error.toStdString();
            QStringList got;
            for (size_t i = 0; i < r.rows.rows.size(); ++i) got << r.rows.text(i, "kode");
            EXPECT_EQ(got, c.codes);
            EXPECT_EQ(r.laporan_sql, QString::number(c.codes.size()));
            EXPECT_EQ(int(r.rows.fields.size()), full ? 111 : 26);
            EXPECT_EQ(r.rows.fields.at(0).name, full ? "kode" : "nama");
            EXPECT_TRUE(r.replies.isEmpty());
            // The full lookup logs every query it tries, numbered.
            EXPECT_EQ(r.log.size(), full ? c.tries : 0);
            for (int i = 0; i < r.log.size(); ++i)
                EXPECT_TRUE(r.log[i].startsWith("2|" + QString::number(i + 1) + ":select ")) << r.log[i].toStdString();
        }
    }
    // Each logged try is the statement as it runs, in full.
    WordRun r(db());
    // N"A matches no item, so all five queries run and are logged. The quote also shows that the
    // logged text holds the escaped value.
    ASSERT_TRUE(run_item_lookup_word(r.io, "SELECT VIEW_TABEL_BARANG#N\"A", &r.error)) << r.error.toStdString();
    const QString head = "select " + item_columns_full() + " from barang where ";
    const QString key = sql_value("N\"A"), tail = " order by nama limit 0,50";
    EXPECT_EQ(r.log, QStringList({"2|1:" + head + "kode=" + key + tail, "2|2:" + head + "kode_barcode=" + key + tail,
                                  "2|3:" + head + "kode_barcode2=" + key + tail,
                                  "2|4:" + head + "kode_barcode3=" + key + tail,
                                  "2|5:" + head + "nama like " + sql_value("%N\"A%") + tail}));
}

// Items stored by earlier versions with empty or blank barcodes: an empty text, or
// blanks (which the server pads to it), finds no item by a code; only the name try
// runs, as a list's search, and lists them by name. A code still finds its item.
TEST_F(CodeWords, ItemLookupOfAnEmptyTextFindsNoItemByACode) {
    exec("delete from barang");
    add_item("A1", "ZETA", "", "", "");
    add_item("B1", "YOTA", "   ", "  ", " ");
    add_item("C1", "XENA", "C1", "899002");
    for (const char *word : {"SELECT VIEW_TABEL_BARANG#", "SELECT VIEW_TABEL_BARANP#"}) {
        const bool full = QString(word).endsWith("G#");
        for (const QString text : {"", " ", "   "}) {
            SCOPED_TRACE((word + text + "|").toStdString());
            WordRun r(db());
            ASSERT_TRUE(run_item_lookup_word(r.io, word + text, &r.error)) << r.error.toStdString();
            QStringList got;
            for (size_t i = 0; i < r.rows.rows.size(); ++i) got << r.rows.text(i, "kode");
            // Every name holds the empty text; none holds blanks.
            EXPECT_EQ(got, text.isEmpty() ? QStringList({"C1", "B1", "A1"}) : QStringList());
            // One logged query, numbered 5: the four code queries were skipped but the name query
            // keeps its number.
            EXPECT_EQ(r.log.size(), full ? 1 : 0);
            if (full) EXPECT_TRUE(r.log.value(0).startsWith("2|5:select ")) << r.log.value(0).toStdString();
        }
        WordRun r(db());
        ASSERT_TRUE(run_item_lookup_word(r.io, word + QString("899002"), &r.error)) << r.error.toStdString();
        ASSERT_EQ(r.rows.rows.size(), 1u);
        EXPECT_EQ(r.rows.text(0, "kode"), "C1");
    }
}

// A piece, a box of 12 and a carton of 120, each with its own barcode: the till's
// lookup answers with the unit whose barcode was scanned, in the columns the till
// reads; stock and cost stay counted in pieces. The purchase lookup answers with the
// first unit whichever barcode it is given.
TEST_F(CodeWords, ItemLookupAtTheTillGivesTheUnitOfTheScannedBarcode) {
    exec("delete from barang");
    exec("insert into barang (kode,nama,satuan,isi,satuan2,isi2,satuan3,isi3,nama2,nama3,kode_barcode,kode_barcode2,"
         "kode_barcode3,hpp,toko,harga_toko,harga_toko2,harga_toko3,harga_partai,harga_partai2,harga_partai3,"
         "harga_cabang,harga_cabang2,harga_cabang3,harga_lain,harga_lain2,harga_lain3) values "
         "('SUSU','SUSU KOTAK','PCS',1,'BOX',12,'CTN',120,'   ','SUSU KOTAK SEKARTON','8990001','8990002','8990003',"
         "1200,240,1500,16800,160000,1450,16500,158000,1400,16000,155000,1480,16700,159000)");
    const QString piece = "PCS|1.00|SUSU KOTAK|1500.00|1450.00|1400.00";
    struct Case {
        QString text, till, till_other;  // satuan|isi|nama|harga_toko|harga_partai|harga_cabang; harga_lain
    } cases[] = {
        {"SUSU", piece, "1480.00"},
        {"8990001", piece, "1480.00"},
        // No name of its own for the box: the item's name.
        {"8990002", "BOX|12.00|SUSU KOTAK|16800.00|16500.00|16000.00", "16700.00"},
        {"8990003", "CTN|120.00|SUSU KOTAK SEKARTON|160000.00|158000.00|155000.00", "159000.00"},
    };
    // Reads the columns by the first unit's names: for 8990002 the lookup has to return the values
    // of satuan2, isi2 and harga_toko2 under satuan, isi and harga_toko, giving BOX, 12.00 and
    // 16800.00.
    const auto unit = [](const DbResult &rows) {
        QStringList cells;
        for (const char *c : {"satuan", "isi", "nama", "harga_toko", "harga_partai", "harga_cabang"})
            cells << rows.text(0, c);
        return cells.join('|');
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        WordRun till(db());
        ASSERT_TRUE(run_item_lookup_word(till.io, "SELECT VIEW_TABEL_BARANG#" + c.text, &till.error))
            << till.error.toStdString();
        ASSERT_EQ(till.rows.rows.size(), 1u);
        EXPECT_EQ(unit(till.rows), c.till);
        EXPECT_EQ(till.rows.text(0, "harga_lain"), c.till_other);
        EXPECT_EQ(till.rows.text(0, "kode"), "SUSU");
        // Cost and stock are the item's own whichever unit was scanned: a box still shows 1200.00,
        // not 12 times that, and 240.00, not 20.
        EXPECT_EQ(till.rows.text(0, "hpp") + "|" + till.rows.text(0, "toko"), "1200.00|240.00");

        WordRun purchase(db());
        ASSERT_TRUE(run_item_lookup_word(purchase.io, "SELECT VIEW_TABEL_BARANP#" + c.text, &purchase.error))
            << purchase.error.toStdString();
        ASSERT_EQ(purchase.rows.rows.size(), 1u);
        EXPECT_EQ(unit(purchase.rows), piece);
        EXPECT_EQ(purchase.rows.text(0, "hpp") + "|" + purchase.rows.text(0, "satuan2") + "|" +
                      purchase.rows.text(0, "isi2"),
                  "1200.00|BOX|12.00");
    }
}

TEST_F(CodeWords, ItemLookupByNameGivesTheFirst50ByName) {
    exec("delete from barang");
    // Items go in from 70 down to 1, so insertion order cannot pass for name order, and the zeros
    // make the names sort as numbers: 001 first, 050 last on a page of 50.
    for (int i = 70; i >= 1; --i)
        add_item(QString("K%1").arg(i), QString("SABUN %1").arg(i, 3, 10, QChar('0')));
    WordRun r(db());
    ASSERT_TRUE(run_item_lookup_word(r.io, "SELECT VIEW_TABEL_BARANG#abun", &r.error)) << r.error.toStdString();
    ASSERT_EQ(r.rows.rows.size(), 50u);
    EXPECT_EQ(r.rows.text(0, "nama"), "SABUN 001");
    EXPECT_EQ(r.rows.text(49, "nama"), "SABUN 050");
    EXPECT_EQ(r.laporan_sql, "50");
}

TEST_F(CodeWords, ColumnSumsOverTheLastListPage) {
    exec("delete from barang");
    for (int i = 1; i <= 4; ++i) add_item(QString("S%1").arg(i), QString("ITEM %1").arg(i));
    // Powers of ten show which rows were summed: the page holds S1 and S2, so 1 + 10 = 11.00,
    // while all four items would give 1111.00. gudang is 3 in each item, so two rows give 6.00.
    exec("update barang set toko=1 where kode=\"S1\"");
    exec("update barang set toko=10 where kode=\"S2\"");
    exec("update barang set toko=100 where kode=\"S3\"");
    exec("update barang set toko=1000 where kode=\"S4\"");
    const QString page = "select SQL_CALC_FOUND_ROWS kode,toko,gudang,nama as `nama barang` from barang order by kode limit 0,2";
    struct Case {
        QString list;
        QStringList values;  // first row, by column
        QStringList names;
    } cases[] = {
        {"toko", {"11.00"}, {"sum(toko)"}},
        {"toko,gudang", {"11.00", "6.00"}, {"sum(toko)", "sum(gudang)"}},
        {"TOKO, gudang", {"11.00", "6.00"}, {"sum(TOKO)", "sum(gudang)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        WordRun r(db());
        r.sql_terakhir = page;
        ASSERT_TRUE(run_column_sums_word(r.io, "SELECT KOLOM_REQ_SQL_TERAKHIR#" + c.list, &r.error))
            << r.error.toStdString();
        QStringList values, names;
        for (size_t i = 0; i < r.rows.fields.size(); ++i) {
            values << r.rows.text(0, int(i));
            names << r.rows.fields[i].name;
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(r.laporan_sql, "1");
        EXPECT_FALSE(r.sql_terakhir.contains("SQL_CALC_FOUND_ROWS"));
    }
    // Only columns of the last result reach the statement.
    for (const QString list : {"harga", "toko,", "toko) from barang; delete from barang; --", ""}) {
        SCOPED_TRACE(list.toStdString());
        WordRun r(db());
        r.sql_terakhir = page;
        // harga exists in barang but not in the page; a comma at the end leaves an empty second
        // name; an empty list names nothing. Each counts as an unknown column, and the row count
        // after the loop shows that the pasted delete did not run.
        EXPECT_FALSE(run_column_sums_word(r.io, "SELECT KOLOM_REQ_SQL_TERAKHIR#" + list, &r.error));
        EXPECT_TRUE(r.error.startsWith("Unknown column")) << r.error.toStdString();
    }
    EXPECT_EQ(count("select count(*) from barang"), 4);
    // Nothing listed yet: the database refuses the empty statement.
    WordRun none(db());
    EXPECT_FALSE(run_column_sums_word(none.io, "SELECT KOLOM_REQ_SQL_TERAKHIR#toko", &none.error));
    EXPECT_FALSE(none.error.isEmpty());
}

// The words as a workstation sends them: through the executor entry, with the
// replies in the order the requester sees them.
class CodeWordsThroughTheExecutor : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        add_reservation_keys(db());
    }
    void SetUp() override {
        host.clear();
        register_code_commands(registry);
    }
    // names gives the result file for each statement, parted by semicolons like the statements
    // themselves; offset and count choose the page. The host is cleared first, so the returned
    // replies belong to this request alone.
    QStringList run(const QString &statements, const QString &names = {}, const QString &sender = "MASTER",
                    const QString &offset = "0", const QString &count = "0") {
        host.clear();
        executor.handle_sql_select_in(request(statements, names, reply::kode_langsung, sender, offset, count));
        return host.contents();
    }
    int count(const QString &sql) { return db().scalar(sql).value_or("-1").toInt(); }
    // n is the running number of the prefix for today, so a test that expects 1 relies on no
    // earlier request in this suite having issued a code with that prefix.
    static QString today_code(const QString &prefix, int n) {
        return compose_document_code(prefix, QDate::currentDate(), n);
    }

    RecordingHost host;
    CommandRegistry registry;
    Executor executor{db(), host, registry};
};

TEST_F(CodeWordsThroughTheExecutor, RepliesInOrder) {
    ASSERT_TRUE(db().exec("insert into penjualan (kode) values (\"R43-010126009\")"));
    const QString done = reply::tanpa_file_selesai;
    // The cases run in order on one database: the two sales requests get numbers 1 and 2, so an
    // added case for the same prefix moves the numbers behind it.
    struct Case {
        QString statements, names;
        QStringList replies;
    } cases[] = {
        {"SELECT KODE BAYARHUTANG BARU", "",
         {"SELECT_SQL_CUSTOM_OK#" + today_code("R32", 1), "LAPORAN_SQL#s#1", "SQL_RESULT#s#" + today_code("R32", 1), done}},
        {"  select kode penjualan baru", "",
         {"SELECT_SQL_CUSTOM_OK#" + today_code("R43", 1), "LAPORAN_SQL#s#1", "SQL_RESULT#s#" + today_code("R43", 1), done}},
        {"SELECT KODE PENJUALAN BARU", "",
         {"SELECT_SQL_CUSTOM_OK#" + today_code("R43", 2), "LAPORAN_SQL#s#1", "SQL_RESULT#s#" + today_code("R43", 2), done}},
        {"SELECT KODE_PENGELUARAN_BARU", "",
         {"SELECT_SQL_CUSTOM_OK#" + today_code("R31", 1), "LAPORAN_SQL#s#", "SQL_RESULT#s#", done}},
        {"SELECT VERIFIKASI_LOGIN_USER#MASTER#u#", "",
         {"VERIFIKASI_SUKSES#MASTER", "LAPORAN_SQL#s#1", "SQL_RESULT#s#VERIFIKASI_SUKSES#MASTER", done}},
        {"SELECT VERIFIKASI_LOGIN_USER#KASIR#u#salah", "",
         {"VERIFIKASI_GAGAL#KASIR", "LAPORAN_SQL#s#1", "SQL_RESULT#s#VERIFIKASI_GAGAL#KASIR", done}},
        // A page opening: the right, then the page's own statement.
        {"SELECT OTORISASI_USER#KASIR#k#f_level;select kode,nama from level where kode=\"KSR\"", "lvl_cek;level",
         {"LAPORAN_SQL#s#1;1", "SQL_RESULT#s#False~^~KSR~^~KASIR", done}},
        {"SELECT OTORISASI_USER#MASTER#k#hak_palsu;select kode from level", "lvl_cek;level",
         {"PERINTAH_SQL_INVALID :Unknown column 'hak_palsu' in 'field list'"}},
        {"SELECT CEK_NOMOR_FAKTUR#R43-010126009", "",
         {"SELECT_SQL_CUSTOM_OK#SUDAH_ADA", "LAPORAN_SQL#s#1", "SQL_RESULT#s#SUDAH_ADA", done}},
        {"SELECT CEK_NOMOR_FAKTUR#R43-010126010", "",
         {"SELECT_SQL_CUSTOM_OK#BELUM_ADA", "LAPORAN_SQL#s#1", "SQL_RESULT#s#BELUM_ADA", done}},
        {"SELECT DATE_FORMAT_SERVER_STATUS", "",
         {"LAPORAN_SQL#s#", "SQL_RESULT#s#d/m/y~^~dd\" \"mmmm\" \"yyyy~^~.~^~,~^~True", done}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statements.toStdString());
        // A word's own reply comes ahead of the two list lines and the closing line.
        // KODE_PENGELUARAN_BARU leaves both lists empty. In the request with two statements the
        // values are joined as False~^~KSR~^~KASIR and the counts as 1;1; with a bad right the
        // error is the only reply.
        EXPECT_EQ(run(c.statements, c.names), c.replies);
    }
}

TEST_F(CodeWordsThroughTheExecutor, LookupLeavesItsRowsAsTheResultFile) {
    ASSERT_TRUE(db().exec("delete from barang"));
    ASSERT_TRUE(db().exec("insert into barang (kode,nama,kode_barcode3,toko) values (\"X9\",\"KOPI\",\"8991\",4)"));
    EXPECT_EQ(run("SELECT VIEW_TABEL_BARANG#8991", "barang"),
              (QStringList{"LAPORAN_SQL#s#1", "SQL_RESULT#s#", reply::tanpa_file_selesai}));
    const auto file = load_memtable_file(host.result_folder() + "barang");
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->rows.size(), 1u);
    EXPECT_EQ(file->fields.at(0).name, "kode");
    EXPECT_EQ(file->rows[0][0], QString("X9"));
    EXPECT_TRUE(host.logs.join('\n').contains("4:select ")) << host.logs.join('\n').toStdString();
}

TEST_F(CodeWordsThroughTheExecutor, SumsOverTheSendersLastPage) {
    ASSERT_TRUE(db().exec("delete from barang"));
    ASSERT_TRUE(db().exec("insert into barang (kode,nama,toko) values (\"A\",\"A\",1),(\"B\",\"B\",10),(\"C\",\"C\",100)"));
    // A page of two rows out of three: LAPORAN_SQL counts all 3, but the statement remembered for
    // the sender covers A and B, so the later sum is 1 + 10 = 11.00.
    EXPECT_EQ(run("select kode,toko from barang order by kode", "barang", "MASTER", "0", "2").value(0), "LAPORAN_SQL#s#3");
    EXPECT_EQ(run("SELECT KOLOM_REQ_SQL_TERAKHIR#toko", "jumlah"),
              (QStringList{"LAPORAN_SQL#s#1", "SQL_RESULT#s#", reply::tanpa_file_selesai}));
    const auto file = load_memtable_file(host.result_folder() + "jumlah");
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->rows.size(), 1u);
    EXPECT_EQ(file->rows[0][0], QString("11.00"));
    // Another sender has no list of its own to sum.
    EXPECT_TRUE(run("SELECT KOLOM_REQ_SQL_TERAKHIR#toko", "jumlah", "KASIR").value(0).startsWith(reply::sql_error));
}

TEST_F(CodeWordsThroughTheExecutor, AFailedRequestKeepsNoReservation) {
    // The code is reserved inside the request; the failing statement after it
    // undoes the reservation with everything else.
    const int reserved = count("select count(*) from request");
    EXPECT_TRUE(run("SELECT KODE KOREKSI BARU;select * from tabel_tidak_ada").value(0).startsWith(reply::sql_error));
    EXPECT_EQ(count("select count(*) from request"), reserved);

    // Placeholders take a fresh expense code, reserved with the saved expense.
    EXPECT_EQ(run("insert into pengeluaran (kode,keterangan) values (\"[otopengeluaran]\",\"listrik\")"),
              QStringList{"INSERT_OK"});
    const QString kode = db().scalar("select kode from pengeluaran where keterangan=\"listrik\"").value_or("");
    EXPECT_TRUE(kode.startsWith("R31-" + QDate::currentDate().toString("ddMMyy"))) << kode.toStdString();
    EXPECT_EQ(count("select count(*) from request where kode=" + sql_value(kode)), 1);
    // The second insert names a table that does not exist, so the first insert and its reservation
    // are undone together and the answer is no_access.
    EXPECT_EQ(run("insert into pengeluaran (kode,keterangan) values (\"[otopengeluaran]\",\"air\");"
                  "insert into tabel_tidak_ada values (1)")
                  .value(0),
              reply::no_access);
    EXPECT_EQ(count("select count(*) from pengeluaran where keterangan=\"air\""), 0);
    // One more than at the start: the code of listrik. Codes drawn by the two failed requests left
    // no row.
    EXPECT_EQ(count("select count(*) from request"), reserved + 1);
}

}  // namespace
