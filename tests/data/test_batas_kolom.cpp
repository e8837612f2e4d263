// What the screens take a column to hold, against the database the program makes:
// the schema script and its upgrade, as the server reports every column.
#include "support/test_database.h"

#include "base/number_format.h"
#include "data/batas_kolom.h"
#include "data/schema_upgrade.h"

#include <limits>

namespace {

class BatasKolomSuite : public DbSuite {};

// The server's own word on every number and text column, and what the limits make
// of it: a number column's largest and smallest value, a text column's characters.
TEST_F(BatasKolomSuite, EveryNumberAndTextColumnOfTheUpgradedDatabaseHasTheServersRange) {
    ASSERT_TRUE(update_database(db()));
    DbResult r;
    ASSERT_TRUE(db().query("select table_name,column_name,data_type,numeric_precision,numeric_scale,"
                           "character_maximum_length,column_type like '%unsigned%' from information_schema.columns "
                           "where table_schema=database() and data_type in ('decimal','tinyint','smallint',"
                           "'mediumint','int','varchar','char') order by table_name,ordinal_position",
                           r));
    ASSERT_GT(r.rows.size(), 1000u);
    int checked = 0;
    for (const auto &row : r.rows) {
        const QString table = *row[0], column = *row[1], type = *row[2];
        SCOPED_TRACE((table + "." + column + " " + type).toStdString());
        const std::optional<BatasKolom> b = batas_kolom(table, column);
        ASSERT_TRUE(b.has_value());
        if (type == "varchar" || type == "char") {
            EXPECT_FALSE(b->angka);
            EXPECT_EQ(b->panjang, row[5]->toInt());
            continue;
        }
        ASSERT_TRUE(b->angka);
        const bool unsigned_ = *row[6] == "1";
        Money largest, smallest;
        if (type == "decimal") {
            const int m = row[3]->toInt(), d = row[4]->toInt();
            // Money keeps four decimals, and no more than its own range of a wider column.
            largest = Money::parse(QString(m - d, '9') + (d > 0 ? "." + QString(std::min(d, 4), '9') : QString()))
                          .value_or(Money::from_units(std::numeric_limits<int64_t>::max()));
            smallest = unsigned_ ? Money() : -largest;
        } else {
            static const QHash<QString, int> bits = {{"tinyint", 8}, {"smallint", 16}, {"mediumint", 24}, {"int", 32}};
            const int n = bits.value(type);
            largest = Money::from_int(unsigned_ ? (qint64(1) << n) - 1 : (qint64(1) << (n - 1)) - 1);
            smallest = unsigned_ ? Money() : Money::from_int(-(qint64(1) << (n - 1)));
        }
        EXPECT_EQ(b->terbesar, largest);
        EXPECT_EQ(b->terkecil, smallest);
        ++checked;
    }
    EXPECT_GT(checked, 300);
    EXPECT_EQ(pesan_di_luar_kolom("Stok", "99999999999999", *batas_kolom("BARANG", "Toko")),
              "Isian \"Stok\" harus antara -99,999,999.99 dan 99,999,999.99, bukan \"99999999999999\"");
    EXPECT_EQ(pesan_di_luar_kolom("Nama", "ABC", *batas_kolom("pelanggan", "nama")),
              "Isian \"Nama\" paling banyak 50 huruf, bukan \"ABC\"");
    EXPECT_EQ(batas_kolom("barang", "tidak_ada"), std::nullopt);
}

}  // namespace
