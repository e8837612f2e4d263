/*
 * Checks an in-memory table whose cells are optional texts, addressed by row and field index.
 * Fields are added before the rows that fill them, and the table can be opened only while it has
 * fields. Display and edit patterns act on the way out: the stored value stays as given, while the
 * shown text and the Qt model data are formatted. Loading a whole table replaces fields, rows and
 * patterns together.
 */
#include "base/memtable.h"

#include <gtest/gtest.h>

TEST(MemTable, KeepsNullApartFromEmptyText) {
    MemTable t("tbarang");
    t.add_field("kode", MemFieldType::Text, 30);
    t.add_field("nama", MemFieldType::Text, 100);
    t.append_row({QString("A1"), std::nullopt});
    t.append_row({QString(""), QString("")});
    t.append_row();  // every value NULL
    EXPECT_EQ(t.value(0, 0), QString("A1"));
    EXPECT_FALSE(t.value(0, 1).has_value());
    // This has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(t.value(1, 0).has_value());
    EXPECT_TRUE(t.value(1, 0)->isEmpty());
    EXPECT_FALSE(t.value(2, 0).has_value());
    EXPECT_FALSE(t.value(2, 1).has_value());
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.columnCount(), 2);
}

TEST(MemTable, FindsFieldsWithoutRegardToCase) {
    MemTable t;
    // "Kode" and "KODE" are the same name when case is ignored; the lookup must return the first,
    // index 0. "kode_barcode" shares their beginning but must stay a separate match.
    for (const char *name : {"Kode", "harga_jual", "kode_barcode", "KODE", "Ürün", "isi"})
        t.add_field(name, MemFieldType::Text);
    struct Case { const char *name; int index; };
    // Prefixes, a trailing blank and the empty name find nothing, and case folding has to cover
    // letters outside ASCII such as Ü.
    const Case cases[] = {
        {"kode", 0},  {"HARGA_JUAL", 1}, {"nama", -1}, {"kode_barcode", 2}, {"KODE_BARCODE", 2},
        {"kod", -1},  {"kode_", -1},     {"", -1},     {"üRÜN", 4},         {"is", -1},
        {"isi ", -1}, {"ISI", 5},
    };
    for (const Case &c : cases) EXPECT_EQ(t.field_index(c.name), c.index) << c.name;
}

TEST(MemTable, OpensOnlyWithFields) {
    MemTable t;
    EXPECT_FALSE(t.open());
    EXPECT_FALSE(t.is_open());
    t.add_field("kode", MemFieldType::Text);
    EXPECT_TRUE(t.open());
    // Removing the fields also closes the table, since an open one must have fields.
    t.clear_fields();
    EXPECT_FALSE(t.is_open());
}

TEST(MemTable, PatternsChangeOnlyHowValuesAreShown) {
    MemTable t;
    const int harga = t.add_field("harga", MemFieldType::Float);
    t.append_row({QString("1234567.891")});
    t.append_row({QString("-0.5")});
    t.append_row({std::nullopt});
    EXPECT_EQ(t.display_text(0, harga), "1234567.891");
    t.set_display_format(harga, "#,###.##");
    t.set_edit_format(harga, "###.##");
    EXPECT_EQ(t.display_text(0, harga), "1,234,567.89");
    EXPECT_EQ(t.edit_text(0, harga), "1234567.89");
    // A # shows no digit for a leading zero, so -0.5 loses its 0, and the missing second decimal
    // isn't padded.
    EXPECT_EQ(t.display_text(1, harga), "-.5");
    EXPECT_EQ(t.display_text(2, harga), "");
    EXPECT_EQ(t.text(0, harga), "1234567.891");  // the stored value is untouched
    EXPECT_EQ(t.data(t.index(0, harga)).toString(), "1,234,567.89");
}

TEST(MemTable, ShowsWhatAMemoryTableFileHolds) {
    MemTableData d;
    d.fields = {{"kode", MemFieldType::Text, 20, 0}, {"harga", MemFieldType::Decimal, 15, 2}};
    d.rows = {{QString("A1"), QString("1500.5")}, {std::nullopt, QString("")}};
    MemTable t;
    t.add_field("lama", MemFieldType::Text);
    // The pattern is set on index 0, which "kode" takes over after the load, so a leftover pattern
    // would show up there.
    t.set_display_format(0, "#,###.##");
    t.set_table_data(d);
    EXPECT_EQ(t.field_names(), QStringList({"kode", "harga"}));
    EXPECT_EQ(t.display_format(0), "");  // patterns belong to the fields replaced
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_FALSE(t.value(1, 0).has_value());
    EXPECT_EQ(t.table_data(), d);
}
