/*
 * Writes a small table to a dBase file in a temporary directory, then checks what the reader
 * returns for it, both untouched and after its bytes have been altered. One helper supplies the
 * table, another the bytes as written, and a third finds where the header ends and the records
 * begin. The damage tests build on these: they patch a copy of the good bytes, write it over the
 * same path and read that path again.
 */
#include "base/dbase_file.h"
#include "support/damaged_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Each row covers its own case: plain text, NULL, accented letters with trailing blanks, and empty
// text. The tests rely on there being four rows in this order.
MemTableData groups() {
    MemTableData t;
    t.fields = {{"kategori", MemFieldType::Text, 50, 0}, {"kode", MemFieldType::Text, 50, 0}};
    t.rows = {{QString("MAKANAN"), QString("ROTI")},
              {QString("MINUMAN"), std::nullopt},
              {QString("KUE ÉCLAIR"), QString("Señor  ")},
              {QString(""), QString("X")}};
    return t;
}

// The bytes of the groups' dBase file, as written at path.
QByteArray groups_file(const QString &path) {
    // A failed write or open gives an empty array, so callers assert that it isn't empty before
    // indexing into it.
    if (!write_dbase_file(path, groups())) return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The size is stored low byte first: 0x61 0x00 gives 97. The quint8 casts keep bytes above 127
// from turning negative before they are combined.
int header_size(const QByteArray &b) { return quint8(b[8]) | quint8(b[9]) << 8; }

}  // namespace

TEST(DbaseFile, RowsComeBackAsTextWithTrailingBlanksCutAndNullAsEmpty) {
    QTemporaryDir dir;
    const QString path = dir.filePath("golongan.dbf");
    ASSERT_TRUE(write_dbase_file(path, groups()));
    const auto back = read_dbase_file(path);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->fields.size(), 2u);
    EXPECT_EQ(back->fields[0].name, "kategori");
    EXPECT_EQ(back->fields[1].name, "kode");
    ASSERT_EQ(back->rows.size(), 4u);
    const QStringList expected[] = {{"MAKANAN", "ROTI"}, {"MINUMAN", ""}, {"KUE ÉCLAIR", "Señor"}, {"", "X"}};
    // The "<null>" fallback differs from every expected text, so a NULL coming back where "" is
    // expected would fail.
    for (size_t r = 0; r < 4; ++r)
        for (size_t f = 0; f < 2; ++f) EXPECT_EQ(back->rows[r][f].value_or("<null>"), expected[r][int(f)]) << r;
}

TEST(DbaseFile, HeaderIsDbaseThreeAndDeletedRecordsAreSkipped) {
    QTemporaryDir dir;
    const QString path = dir.filePath("g.dbf");
    QByteArray b = groups_file(path);
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(quint8(b[0]), 0x03);
    EXPECT_EQ(b.back(), char(0x1A));
    const int header = header_size(b);
    // 32 bytes for the file, 32 for each of the two fields and one closing byte make 97, so the
    // records start at offset 97.
    EXPECT_EQ(header, 32 + 2 * 32 + 1);
    EXPECT_EQ(b[header - 1], char(0x0D));
    // Mark the first record deleted.
    b[header] = '*';
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    // Closing flushes the buffered bytes, which must reach the disk before the reader opens the
    // path by itself.
    f.close();
    const auto back = read_dbase_file(path);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->rows.size(), 3u);
    // MINUMAN was the second record, so the marked record itself was dropped and the later ones
    // moved up.
    EXPECT_EQ(back->rows[0][0].value_or(""), "MINUMAN");
}

TEST(DbaseFile, AFileThatIsNoTableIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.dbf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a table");
    f.close();
    QString error;
    EXPECT_FALSE(read_dbase_file(path, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(read_dbase_file(dir.filePath("missing.dbf")).has_value());
}

// A dBase file holds its own counts (records, header and record sizes, field
// widths): a file whose counts do not fit its bytes is refused, never read past.
TEST(DbaseFile, CountsTheFileCannotHoldAndCutFilesAreRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("g.dbf");
    const QByteArray good = groups_file(path);
    ASSERT_FALSE(good.isEmpty());
    const int header = header_size(good);
    // Replaces the file with the given bytes and reads it, checking on the way that every refusal
    // comes with a message.
    auto read = [&](const QByteArray &bytes) {
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        QString error;
        auto t = read_dbase_file(path, &error);
        if (!t) {
            EXPECT_FALSE(error.isEmpty());
        }
        return t;
    };
    // The closing 0x1A is the only byte a reader may go without.
    for (const DamagedBytes &d : truncations(good.chopped(1)))
        EXPECT_FALSE(read(d.bytes)) << d.what.toStdString();
    QByteArray wide = good;
    // In a 97-byte header the closing byte is at 96, the last field's 32-byte entry starts at 64,
    // and its width is at 80.
    wide[header - 1 - 32 + 16] = char(200);  // the last field wider than a record
    EXPECT_FALSE(read(wide));
    QByteArray short_header = good;
    short_header[8] = char(10);
    short_header[9] = 0;
    EXPECT_FALSE(read(short_header));
    // Whatever a damaged header says, what is read lies inside the file.
    for (const DamagedBytes &d : binary_count_mutations(good, 0, header)) {
        const auto t = read(d.bytes);
        // Refusing a mutated file is a correct outcome; only tables that were accepted have to be
        // consistent.
        if (!t) continue;
        for (const auto &row : t->rows) EXPECT_EQ(row.size(), t->fields.size()) << d.what.toStdString();
        EXPECT_LE(t->rows.size(), 4u) << d.what.toStdString();
    }
}
