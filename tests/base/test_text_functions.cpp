/*
 * Checks the text helpers used around receipts and typed input: flags, amounts in words,
 * fixed-width layout, character filters, rounding up and reading a whole file. Nearly all are
 * tables of input and exact output in which blanks count, since a lost or extra blank shifts a
 * printed column. The file test works in a temporary folder and takes a real lock.
 */
#include "base/text_functions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/file.h>

TEST(TextFunctions, TextToBoolAcceptsOnlyTrueInAnyCase) {
    // Case is ignored but nothing is trimmed, so a blank before or after the word makes it false.
    for (const char *t : {"True", "true", "TRUE", "tRuE"}) EXPECT_TRUE(text_to_bool(t)) << t;
    for (const char *t : {"", " True", "True ", "False", "1", "T", "yes"}) EXPECT_FALSE(text_to_bool(t)) << t;
}

TEST(TextFunctions, NumberWordsKeepTheBlankOfEveryZeroPart) {
    struct Case { int64_t v; const char *words; };
    // Each word brings its own leading blank, and a part that is zero still leaves one. For 100000
    // the hundreds give " seratus" and a blank for the zero rest, then " ribu" and another blank
    // follow, hence the two blanks in " seratus  ribu ". From 1000000000000000 on up, as for
    // negative values, no words are given.
    const Case cases[] = {
        {0, " "},
        {1, " satu"},
        {11, " sebelas"},
        {12, " dua belas"},
        {19, " sembilan belas"},
        {20, " dua puluh "},
        {21, " dua puluh satu"},
        {100, " seratus "},
        {111, " seratus sebelas"},
        {215, " dua ratus lima belas"},
        {1000, " seribu "},
        {1500, " seribu lima ratus "},
        {2000, " dua ribu "},
        {100000, " seratus  ribu "},
        {1000000, " satu juta "},
        {1001001, " satu juta seribu satu"},
        {999999999, " sembilan ratus sembilan puluh sembilan juta sembilan ratus sembilan puluh sembilan ribu "
                    "sembilan ratus sembilan puluh sembilan"},
        {1000000000, " satu miliar "},
        {2147483648, " dua miliar seratus empat puluh tujuh juta empat ratus delapan puluh tiga ribu "
                     "enam ratus empat puluh delapan"},
        {1000000000000, " satu triliun "},
        {922337203685477, " sembilan ratus dua puluh dua triliun tiga ratus tiga puluh tujuh miliar dua "
                          "ratus tiga juta enam ratus delapan puluh lima ribu empat ratus tujuh puluh tujuh"},
        {1000000000000000, ""},
        {-5, ""},
    };
    for (const auto &c : cases) EXPECT_EQ(number_to_words(c.v), c.words) << c.v;
}

TEST(TextFunctions, AmountInWordsCapitalisesAndEndsWithRupiah) {
    struct Case { int64_t v; const char *words; };
    // The first blank of the words is dropped and " Rupiah" is appended, so a zero rest shows as
    // two blanks: 1500 gives "Seribu Lima Ratus  Rupiah", while 21 has one. Zero and negative
    // amounts leave just " Rupiah".
    const Case cases[] = {
        {1500, "Seribu Lima Ratus  Rupiah"},
        {21, "Dua Puluh Satu Rupiah"},
        {12500, "Dua Belas Ribu Lima Ratus  Rupiah"},
        {100000, "Seratus  Ribu  Rupiah"},
        {0, " Rupiah"},
        {1000000000, "Satu Miliar  Rupiah"},
        {1250000000, "Satu Miliar Dua Ratus Lima Puluh  Juta  Rupiah"},
        {-1, " Rupiah"},
    };
    for (const auto &c : cases) EXPECT_EQ(amount_in_words(c.v), c.words) << c.v;
}

TEST(TextFunctions, ReceiptWidths) {
    struct Center { const char *text; int width; const char *fill; const char *out; };
    // An odd remainder goes to the right: "ABC" in 6 leaves three places, one before and two
    // after. The fill is repeated per place whatever its own length, so "<>" around "AB" in 4
    // gives six characters. Text that is too long is cut.
    const Center centers[] = {
        {"AB", 6, "-", "--AB--"}, {"ABC", 6, " ", " ABC  "}, {"ABCDEFGH", 3, "-", "ABC"},
        {"AB", 4, "<>", "<>AB<>"}, {"AB", 0, "-", ""}, {"AB", -3, "-", ""}, {"", 3, "*", "***"},
    };
    for (const auto &c : centers) EXPECT_EQ(center_text(c.text, c.width, c.fill), c.out) << c.text << " " << c.width;

    struct Pad { int width; const char *text; const char *out; };
    const Pad pads[] = {{3, "abcdef", "abc"}, {5, "ab", "ab   "}, {3, "", "   "}, {0, "ab", ""}, {-1, "ab", ""}};
    for (const auto &p : pads) EXPECT_EQ(pad_text(p.width, p.text), p.out) << p.text << " " << p.width;

    struct Right { const char *text; const char *out; };
    const Right rights[] = {{"ab  ", "  ab"}, {"a b ", " a b"}, {"ab", "ab"}, {"", ""}, {"   ", "   "}, {" ab", " ab"}};
    for (const auto &r : rights) EXPECT_EQ(right_align_text(r.text), r.out) << "[" << r.text << "]";
    // Alignment moves trailing blanks to the front and keeps the length, so the text has to be
    // padded to the column width first: "12,500" padded to 8 has two blanks to move.
    EXPECT_EQ(right_align_text(pad_text(8, "12,500")), "  12,500");
}

TEST(TextFunctions, TrimReceiptText) {
    struct Case { const char *text; bool remove; const char *out; };
    // Leading blanks go in both modes and inner blanks stay. With remove false, line breaks are
    // kept as they are.
    const Case cases[] = {
        {"ab\r\ncd", true, "ab-cd"},  {" ab\r\ncd", true, "abcd"},   {"ab\r\ncd", false, "ab\r\ncd"},
        {"  ab\r\ncd", false, "ab\r\ncd"}, {"  a  b", true, "a  b"}, {"", true, ""}, {"   ", true, ""},
        {"a\nb\nc", true, "a-b-c"},
    };
    for (const auto &c : cases) EXPECT_EQ(trim_receipt_text(c.text, c.remove), c.out) << c.text;
}

TEST(TextFunctions, CharacterFilters) {
    EXPECT_EQ(strip_quotes("\"'*'\"**"), "");
    EXPECT_EQ(strip_quotes("INV\"01'*x"), "INV01x");
    EXPECT_EQ(strip_newlines("a\r\nb\nc\rd"), "abcd");
}

TEST(TextFunctions, CeilMoney) {
    struct Case { const char *in; const char *out; };
    // Rounds towards the larger number, but a fraction of 0.01 or less does not count: 10.01 stays
    // 10 and 10.02 becomes 11. Negative amounts move towards zero, and -0.99 gives "0" without a
    // sign.
    const Case cases[] = {{"0.5", "1"}, {"0.005", "0"}, {"10.02", "11"}, {"10.01", "10"}, {"10.005", "10"},
                          {"-2.5", "-2"}, {"7", "7"}, {"0", "0"}, {"-0.99", "0"}};
    for (const auto &c : cases) EXPECT_EQ(ceil_money(*Money::parse(c.in)).to_sql(), c.out) << c.in;
}

TEST(TextFunctions, ReadFileTextKeepsTheContentAndRefusesLockedOrMissingFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("response.txt");
    EXPECT_FALSE(read_file_text(path).has_value());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("VALID\r\nbaris 2 \xc3\xa9\n");
    }
    // The bytes c3 a9 are one UTF-8 character, and "\r\n" must come back unchanged.
    EXPECT_EQ(read_file_text(path).value_or("?"), QString::fromUtf8("VALID\r\nbaris 2 \xc3\xa9\n"));
    QFile writer(path);
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
    // A flock lock belongs to the open file, so it also stands against a second open in the same
    // process. LOCK_NB makes a lock that cannot be had fail the test instead of hanging it.
    ASSERT_EQ(flock(writer.handle(), LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(read_file_text(path).has_value());
    flock(writer.handle(), LOCK_UN);
    QFile empty(dir.filePath("empty.txt"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // An empty file is a successful read with empty text; the "?" fallback tells it apart from a
    // refused one.
    EXPECT_EQ(read_file_text(empty.fileName()).value_or("?"), "");
}
