// Price and margin arithmetic of the item's four price lists.
#include "base/number_format.h"
#include "master/harga_margin.h"

#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced unchecked, so each literal given here has to be a readable
// amount.
Money m(const char *t) { return *Money::parse(t); }

// A name that matches nothing throws, so a misspelt column ends the test instead of comparing the
// wrong row. The reference points into the list itself and is good only while that list lives.
const KolomHarga &kolom(const QString &price_column) {
    for (const KolomHarga &k : daftar_kolom_harga())
        if (k.kolom_harga == price_column) return k;
    throw std::runtime_error("no column");
}

}  // namespace

TEST(HargaMargin, CodesNameEveryListAndUnit) {
    struct Case { const char *code; const char *price_column; bool price; };
    // A letter picks the unit (none is 1, then b, c, d for 2 to 4), the digit picks price (1) or
    // margin (2), and its repeat count picks the list. So "c111" is a price, three digits for
    // cabang, unit 3: harga_cabang3.
    const Case cases[] = {
        {"1", "harga_toko", true},      {"2", "harga_toko", false},       {"b1", "harga_toko2", true},
        {"d2", "harga_toko4", false},   {"11", "harga_partai", true},     {"b22", "harga_partai2", false},
        {"c111", "harga_cabang3", true}, {"d222", "harga_cabang4", false}, {"1111", "harga_lain", true},
        {"c2222", "harga_lain3", false},
    };
    for (const Case &c : cases) {
        // Starts as the opposite of the expected value, so the check below passes only if the call
        // really wrote the flag.
        bool price = !c.price;
        const KolomHarga *k = kolom_dari_kode(c.code, &price);
        ASSERT_NE(k, nullptr) << c.code;
        EXPECT_EQ(k->kolom_harga, c.price_column) << c.code;
        EXPECT_EQ(price, c.price) << c.code;
    }
    EXPECT_EQ(kolom_dari_kode("e1"), nullptr);
    EXPECT_EQ(kolom_dari_kode(""), nullptr);
    // Four lists times four units.
    EXPECT_EQ(daftar_kolom_harga().size(), 16);
    EXPECT_EQ(kolom("harga_lain4").kolom_margin, "margin_lain4");
    EXPECT_EQ(kolom("harga_lain4").edit_margin, "DBEdit67");
}

TEST(HargaMargin, PriceToMargin) {
    set_number_separators({'.', ','});
    struct Case { const char *column; const char *hpp; const char *isi; const char *price; const char *margin; };
    // Row harga_toko2: 1000 a piece times 12 is a cost of 12000, and 13200 lies 1200 above it,
    // which is 10 percent.
    const Case cases[] = {
        {"harga_toko", "1000", "1", "1250", "25"},
        {"harga_toko", "3", "1", "4", "33.33"},
        {"harga_toko", "1000", "1", "0", "-100"},   // shop unit 1 keeps -100
        {"harga_cabang", "1000", "1", "0", "0"},    // every other row writes 0 then
        {"harga_partai2", "1000", "12", "0", "0"},
        {"harga_toko", "0", "1", "5000", "0"},      // no cost, no margin
        {"harga_toko2", "1000", "12", "13200", "10"},
        {"harga_lain3", "2500", "6", "15000", "0"},
        {"harga_toko", "1000", "1", "999", "-.1"},   // the pattern has no required digit
        {"harga_toko", "7", "1", "10", "42.86"},
    };
    for (const Case &c : cases) {
        const KolomHarga &k = kolom(c.column);
        const Money biaya = biaya_satuan(m(c.hpp), k.satuan, c.isi);
        EXPECT_EQ(teks_margin(k, m(c.price), biaya), c.margin) << c.column << " " << c.price;
    }
}

TEST(HargaMargin, MarginToPrice) {
    set_number_separators({'.', ','});
    struct Case { const char *column; const char *hpp; const char *isi; const char *margin; const char *price; };
    // Prices come out as whole amounts, rounded and not cut off: 1250.50 times 3 is 3751.50, plus
    // 20 percent is 4501.80, written 4502.
    const Case cases[] = {
        {"harga_partai2", "1000", "12", "10", "13200"},
        {"harga_toko", "1000", "1", "12.345", "1123"},
        {"harga_toko", "0", "1", "50", "0"},
        {"harga_cabang3", "1250.50", "3", "20", "4502"},
        {"harga_toko", "1000", "1", "-100", "0"},
    };
    for (const Case &c : cases) {
        const KolomHarga &k = kolom(c.column);
        EXPECT_EQ(teks_harga(m(c.margin), biaya_satuan(m(c.hpp), k.satuan, c.isi)), c.price) << c.column;
    }
}

TEST(HargaMargin, DecimalCommaWorkstationStoresAPoint) {
    // The decimal sign comes first, then the thousands sign. The results must still carry a point
    // and no grouping, as they are stored and not shown.
    set_number_separators({',', '.'});
    const KolomHarga &k = kolom("harga_toko");
    EXPECT_EQ(teks_margin(k, m("4"), m("3")), "33.33");
    EXPECT_EQ(teks_harga(m("10"), biaya_satuan(m("1000"), 2, "12")), "13200");
    // The setting is shared by the whole process, so it is put back for the tests that run later.
    set_number_separators({'.', ','});
}

TEST(HargaMargin, LargeAmountsStayExact) {
    // 9 999 999 999.99 at 12 units: the product does not fit a double's exact range.
    const KolomHarga &k = kolom("harga_toko2");
    const Money biaya = biaya_satuan(m("999999999.99"), 2, "12");
    EXPECT_EQ(biaya, m("11999999999.88"));
    EXPECT_EQ(teks_margin(k, biaya, biaya), "0");
    // A price of twice the cost is a margin of exactly 100, with no rounding remainder even at
    // this size.
    EXPECT_EQ(hitung_margin(biaya + biaya, biaya), Money::from_int(100));
}

TEST(HargaMargin, OutOfRangeAndNoNumberRaise) {
    const KolomHarga &k = kolom("harga_toko2");
    EXPECT_THROW(biaya_satuan(m("1000"), 2, "dua"), MoneyError);
    // The quotient alone is 9 followed by 18 zeros; a result that large has to raise and not wrap
    // around.
    EXPECT_THROW(teks_margin(k, m("900000000000000"), m("0.0001")), MoneyError);
}
