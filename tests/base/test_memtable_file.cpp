#include "base/memtable_file.h"
#include "support/damaged_bytes.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

MemTableData awkward_table() {
    MemTableData t;
    t.fields = {{"kode", MemFieldType::Text, 25, 0},    {"harga", MemFieldType::Decimal, 15, 2},
                {"rate", MemFieldType::Float, 22, 31},  {"tanggal", MemFieldType::Date, 10, 0},
                {"jam", MemFieldType::DateTime, 19, 0}, {"qty", MemFieldType::Integer, 11, 0},
                {"nama\tkolom", MemFieldType::Text, 50, 0}};
    t.rows = {
        {"A-1", "1234.50", "0.1", "2024-02-29", "2024-02-29 23:59:59", "-7", "biasa"},
        {"", std::nullopt, std::nullopt, "0000-00-00", std::nullopt, "0", ""},
        {"\\N", "0.00", "1e-05", "1899-12-30", "0000-00-00 00:00:00", "9223372036854775807",
         "tab\there\r\nline\\back \"quote\" 'apos' ~;^ ünïcödé"},
    };
    return t;
}

TEST(MemtableFile, RoundTripIsExact) {
    QTemporaryDir dir;
    const MemTableData t = awkward_table();
    const QString path = dir.filePath("hasil");
    ASSERT_TRUE(save_memtable_file(path, t));
    const auto back = load_memtable_file(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, t);
    // NULL and the text "\N" stay apart, as do NULL and the empty text.
    EXPECT_FALSE(back->rows[1][1].has_value());
    EXPECT_EQ(back->rows[2][0], "\\N");
    EXPECT_EQ(back->rows[1][0], "");

    MemTableData empty;
    ASSERT_TRUE(save_memtable_file(path, empty));
    EXPECT_EQ(load_memtable_file(path), empty);
    MemTableData no_rows;
    no_rows.fields = t.fields;
    ASSERT_TRUE(save_memtable_file(path, no_rows));
    EXPECT_EQ(load_memtable_file(path), no_rows);
}

// A report's column holds the same value row after row; a value next to one that
// differs from it only as NULL, the empty text, the text "\N" or by an escape is read
// as its own, and a value read once for several rows changes in one row alone.
TEST(MemtableFile, RepeatedCellsAreReadAsWritten) {
    const std::vector<DbValue> column = {
        "",   "",     std::nullopt, std::nullopt, "\\N", "\\N", "",        "a\tb",   "a\tb", "a\\tb", "a\\tb",
        "0",  "0",    "0.0000",     "0.0000",     "",       std::nullopt, "ünï", "ünï", "\n",   "\\n",   "\\n",
    };
    for (const int fields : {1, 3}) {
        MemTableData t;
        for (int f = 0; f < fields; ++f) t.fields.push_back({QString("f%1").arg(f), MemFieldType::Text, 20, 0});
        for (size_t r = 0; r < column.size(); ++r) {
            std::vector<DbValue> row;
            // Beside the column under test, one that repeats and one that never does.
            for (int f = 0; f < fields; ++f)
                row.push_back(f == 0 ? column[r] : f == 1 ? DbValue("SAMA") : DbValue(QString::number(r)));
            t.rows.push_back(row);
        }
        auto back = memtable_from_bytes(memtable_to_bytes(t));
        ASSERT_TRUE(back) << fields;
        for (size_t r = 0; r < column.size(); ++r) EXPECT_EQ(back->rows[r], t.rows[r]) << "row " << r;
        back->rows[1][0]->append("x");
        EXPECT_EQ(back->rows[0][0], "");
        EXPECT_EQ(back->rows[2][0], std::nullopt);
        if (fields > 1) {
            back->rows[0][1]->append("x");
            EXPECT_EQ(back->rows[1][1], "SAMA");
        }
    }
}

TEST(MemtableFile, DamagedFilesAreRefused) {
    const QByteArray good = memtable_to_bytes(awkward_table());
    struct Case {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"other format", "<xml/>"},
        {"newer version", QByteArray(good).replace("QIBMEMTABLE 1", "QIBMEMTABLE 2")},
        {"row cut short", good.left(good.size() - 10)},
        {"unknown type", QByteArray(good).replace("\tdecimal\t", "\tmoney\t")},
        {"bad escape", QByteArray(good).replace("A-1", "A\\x1")},
        {"missing row", QByteArray(good).replace("rows 3", "rows 4")},
        {"row too many", QByteArray(good).replace("rows 3", "rows 2")},
        {"cell too many", QByteArray(good).replace("\t-7\tbiasa\n", "\t-7\tbiasa\tlagi\n")},
        {"cell too few", QByteArray(good).replace("\t-7\tbiasa\n", "\t-7\n")},
        {"field part too many", QByteArray(good).replace("\tdecimal\t15\t2\n", "\tdecimal\t15\t2\t0\n")},
        {"field size no number", QByteArray(good).replace("\tdecimal\t15\t2\n", "\tdecimal\tx\t2\n")},
        {"no end line", QByteArray(good).replace("\nend\n", "\n")},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(memtable_from_bytes(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    EXPECT_FALSE(load_memtable_file("/nonexistent/file"));
}

// Result files come from peers: a count that the file cannot hold is refused before
// anything is reserved for it, and a file cut anywhere is refused.
TEST(MemtableFile, CountsTheFileCannotHoldAndCutFilesAreRefused) {
    const QByteArray good = memtable_to_bytes(awkward_table());
    for (const char *fields : {"fields 2147483647", "fields 100000000", "fields 8"}) {
        QString error;
        EXPECT_FALSE(memtable_from_bytes(QByteArray(good).replace("fields 7", fields), &error)) << fields;
        EXPECT_FALSE(error.isEmpty()) << fields;
    }
    for (const DamagedBytes &d : truncations(good)) {
        QString error;
        EXPECT_FALSE(memtable_from_bytes(d.bytes, &error)) << d.what.toStdString();
        EXPECT_FALSE(error.isEmpty()) << d.what.toStdString();
    }
    // A changed number may still be a table (a size, a value); then it is this one.
    for (const DamagedBytes &d : text_count_mutations(good)) {
        const auto t = memtable_from_bytes(d.bytes);
        if (!t) continue;
        EXPECT_EQ(t->fields.size(), 7u) << d.what.toStdString();
        EXPECT_EQ(t->rows.size(), 3u) << d.what.toStdString();
    }
}

// A reader opening the file while it is rewritten again and again gets one of the
// versions, whole; a reader that opened the old file keeps reading it to its end.
TEST(MemtableFile, AReaderSeesTheOldFileOrTheNewOneWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("hasil");
    MemTableData small = awkward_table(), large = awkward_table();
    for (int i = 0; i < 3000; ++i) large.rows.push_back(large.rows[size_t(i % 3)]);
    ASSERT_TRUE(save_memtable_file(path, small));

    QFile held(path);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int i = 0; i < 150; ++i) save_memtable_file(path, i % 2 ? small : large);
        done = true;
    });
    int reads = 0, bad = 0;
    while (!done || reads == 0) {
        const auto seen = load_memtable_file(path);
        ++reads;
        if (!seen || (*seen != small && *seen != large)) ++bad;
    }
    writer.join();
    EXPECT_EQ(bad, 0) << reads << " reads";
    EXPECT_EQ(memtable_from_bytes(held.readAll()), small);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"hasil"});
}

// Rows given one at a time, as text or as the server's bytes, make the same file as
// the whole table; a file that fails keeps the previous one in place.
TEST(MemtableFile, WriterRowByRowAndItsFailures) {
    QTemporaryDir dir;
    const QString path = dir.filePath("hasil");
    const MemTableData t = awkward_table();
    {
        MemTableFileWriter w(path);
        ASSERT_TRUE(w.start(t.fields, t.rows.size()));
        w.add_row(t.rows[0]);
        for (size_t r = 1; r < t.rows.size(); ++r) {
            std::vector<QByteArray> bytes;
            std::vector<const char *> values;
            std::vector<unsigned long> lengths;
            for (const DbValue &v : t.rows[r]) bytes.push_back(v ? v->toUtf8() : QByteArray());
            for (size_t i = 0; i < bytes.size(); ++i) {
                values.push_back(t.rows[r][i] ? bytes[i].constData() : nullptr);
                lengths.push_back((unsigned long)bytes[i].size());
            }
            w.add_row(values.data(), lengths.data(), values.size());
        }
        ASSERT_TRUE(w.finish());
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), memtable_to_bytes(t));

    struct Case {
        const char *what;
        int declared, given;
        bool finish;
    } cases[] = {{"fewer rows than declared", 3, 2, true},
                 {"more rows than declared", 1, 2, true},
                 {"never finished", 1, 1, false}};
    for (const Case &c : cases) {
        {
            MemTableFileWriter w(path);
            ASSERT_TRUE(w.start(t.fields, quint64(c.declared)));
            for (int i = 0; i < c.given; ++i) w.add_row(t.rows[0]);
            QString error;
            if (c.finish) {
                EXPECT_FALSE(w.finish(&error)) << c.what;
                EXPECT_FALSE(error.isEmpty()) << c.what;
            }
        }
        EXPECT_EQ(load_memtable_file(path), t) << c.what;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"hasil"}) << c.what;
    }
    MemTableFileWriter nowhere(dir.filePath("tidak/ada"));
    EXPECT_FALSE(nowhere.start(t.fields, 0));
    QString error;
    EXPECT_FALSE(nowhere.finish(&error));
    EXPECT_FALSE(error.isEmpty());
}

class MemtableFromServer : public DbSuite {};

TEST_F(MemtableFromServer, ServerValuesRoundTrip) {
    ASSERT_TRUE(db().exec("create temporary table mt (k varchar(10), d decimal(15,2), f double, "
                          "t date, dt datetime, n int, b text)"));
    ASSERT_TRUE(db().exec("insert into mt values (\"a\",2500.50,0.125,\"2024-01-31\",\"2024-01-31 08:00:00\",3,\"x\\ny\"),"
                          "(\"\",NULL,NULL,\"0000-00-00\",NULL,NULL,\"\")"));
    DbResult r;
    ASSERT_TRUE(db().query("select * from mt", r));
    const MemTableData t = memtable_from_result(r);
    EXPECT_EQ(t.fields[1].type, MemFieldType::Decimal);
    EXPECT_TRUE(t.fields[1].is_floating());
    EXPECT_TRUE(t.fields[2].is_floating());
    EXPECT_EQ(t.fields[3].type, MemFieldType::Date);
    EXPECT_EQ(t.fields[4].type, MemFieldType::DateTime);
    EXPECT_FALSE(t.fields[5].is_floating());
    EXPECT_EQ(t.rows[0][1], "2500.50");
    const auto back = memtable_from_bytes(memtable_to_bytes(t));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, t);
}

}  // namespace
