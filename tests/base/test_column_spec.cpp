#include "base/column_spec.h"

#include <gtest/gtest.h>

namespace {

QString shown(const QList<ColumnSpecEntry> &entries) {
    QStringList out;
    for (const auto &e : entries) out << e.field + "=" + e.title;
    return out.join(" | ");
}

}  // namespace

TEST(ColumnSpec, ParsesFieldsAndTitles) {
    struct Case { const char *spec; const char *columns; };
    const Case cases[] = {
        {R"("KODE BARANG"kode,kode_barcode,nama)",
         "kode=KODE BARANG | kode_barcode=KODE BARCODE | nama=NAMA"},
        {R"("Harga Partai"harga_partai, "Harga Cabang"harga_cabang)",
         "harga_partai=HARGA PARTAI | harga_cabang=HARGA CABANG"},
        {R"("KODE BARANG"kode,kode_barcode,nama,kategori,golongan,"Satuan Beli"satuanbeli)",
         "kode=KODE BARANG | kode_barcode=KODE BARCODE | nama=NAMA | kategori=KATEGORI | "
         "golongan=GOLONGAN | satuanbeli=SATUAN BELI"},
        // A trailing comma gives no extra column; a one-letter last entry is a column.
        {"kode,nama,", "kode=KODE | nama=NAMA"},
        {"kode,x", "kode=KODE | x=X"},
        // Blanks and control characters around entries are ignored, blanks inside titles kept.
        {"  kode ,\t nama\r\n", "kode=KODE | nama=NAMA"},
        {R"(" Harga  Jual "harga)", "harga=HARGA  JUAL"},
        {"kode,,nama", "kode=KODE | nama=NAMA"},
        // Titles may hold any character but the quote and the comma.
        {R"("Qty (pcs) #1"qty)", "qty=QTY (PCS) #1"},
        // A field listed twice takes its first title both times.
        {R"("Kode A"kode,nama,"Kode B"kode)", "kode=KODE A | nama=NAMA | kode=KODE A"},
        // Field names compare without regard to case, as the table's do.
        {R"("Kode A"kode,KODE)", "kode=KODE A | KODE=KODE A"},
        // Titles that do not pair with field names shift along.
        {R"("A"kode,"B")", "kode=A"},
        {R"("A",nama)", "nama=A"},
        {"", ""},
        {"  ,  ", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(shown(parse_column_spec(c.spec)), c.columns) << c.spec;
}

TEST(ColumnSpec, FieldWithoutCaptionShowsItsOwnName) {
    // An empty title leaves one caption less than fields: the last field has none.
    EXPECT_EQ(shown(parse_column_spec(R"(""kode,nama_barang)")), "kode=NAMA BARANG | nama_barang=NAMA BARANG");
}

TEST(ColumnSpec, SplitsIntoFieldAndCaptionLists) {
    const ColumnSpecLists l = split_column_spec(R"("KODE BARANG"kode, kode_barcode ,"Satuan Beli"satuanbeli,)");
    EXPECT_EQ(l.fields, QStringList({"kode", "kode_barcode", "satuanbeli"}));
    EXPECT_EQ(l.captions, QStringList({"KODE BARANG", "kode_barcode", "Satuan Beli"}));
}
