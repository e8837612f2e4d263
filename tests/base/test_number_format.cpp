/*
 * Checks how numbers become text: format_float applies a pattern to a decimal given as text or as
 * Money, and the remaining helpers turn typed input back into something SQL can take. Most
 * formatting cases pass their separators as an argument and so do not depend on the machine. Cases
 * that call set_number_separators change a process-wide setting and hold a SeparatorGuard, so the
 * tests after them see the old values again.
 */
#include "base/number_format.h"

#include <gtest/gtest.h>

namespace {

// Restores the process-wide separators after a test changed them.
struct SeparatorGuard {
    // Read when the guard is constructed, so a test has to declare its guard before its first
    // set_number_separators call; a guard made later would save and restore the changed value.
    NumberSeparators saved = number_separators();
    ~SeparatorGuard() { set_number_separators(saved); }
};

// The decimal separator comes first, the thousands separator second.
const NumberSeparators kPoint{'.', ','};
const NumberSeparators kComma{',', '.'};

}  // namespace

// Results printed by the reference runtime's pattern formatter (decimal point ".",
// thousands ","), pinned here. Values are exact decimals.
TEST(FormatFloat, MatchesTheReferenceRuntime) {
    // Values are text so that they reach the formatter exactly. As a double, 1.005 is stored
    // slightly below 1.005 and would round to 1.00 instead of the expected 1.01.
    struct Case { const char *value; const char *pattern; const char *expected; };
    const Case cases[] = {
        // zero: only required places survive
        {"0", "#,###.##", ""}, {"0", "###.##", ""}, {"0", "###,###,###.##", ""},
        {"0", "#,##0", "0"}, {"0", "0.00", "0.00"}, {"0", "###.00", ".00"},
        {"0", "0.##", "0"}, {"0", "0.0#", "0.0"}, {"0", "###", ""}, {"0", "##0", "0"},
        // halves round away from zero
        {"0.5", "#,###.##", ".5"}, {"0.5", "#,##0", "1"}, {"0.5", "0.00", "0.50"}, {"0.5", "###", "1"},
        {"-0.5", "#,###.##", "-.5"}, {"-0.5", "#,##0", "-1"}, {"-0.5", "000", "-001"},
        {"0.005", "#,###.##", ".01"}, {"0.005", "0.00", "0.01"}, {"0.005", "#,##0", "0"},
        {"-0.005", "#,###.##", "-.01"}, {"-0.005", "#,##0", "-0"}, {"-0.005", "###", "-"},
        {"0.125", "#,###.##", ".13"}, {"-12.345", "#,###.##", "-12.35"}, {"-7.125", "###.00", "-7.13"},
        {"1.005", "#,###.##", "1.01"}, {"1234.5", "#,##0", "1,235"},
        // a value that rounds to zero keeps its sign and every decimal place
        {"0.004", "#,###.##", ".00"}, {"-0.004", "#,###.##", "-.00"}, {"0.004", "0.##", "0.00"},
        {"0.0001", "#,###.###", ".000"}, {"-0.004", "##0", "-0"}, {"0.004", "###", ""},
        {"-0.04", "#.#", "-.0"}, {"0.006", "0.#", "0.0"},
        // optional decimals are trimmed, required ones kept
        {"12.001", "#,###.##", "12"}, {"12.001", "###.00", "12.00"}, {"12.001", "0.000000", "12.001000"},
        {"10.004", "0.0#", "10.0"}, {"0.0999", "#.##", ".1"}, {"999.995", "#,###.##", "1,000"},
        {"999.995", "#,##0.00", "1,000.00"}, {"12.5", "#,###.##", "12.5"}, {"7", "000", "007"},
        // grouping wherever the "," stands, and whatever the number of "#"
        {"1234567.891", "#,###.##", "1,234,567.89"}, {"1234567.891", "###.##", "1234567.89"},
        {"1234567.891", "###,###,###.##", "1,234,567.89"}, {"1234567.891", "###,###,###", "1,234,568"},
        {"-1000000", "#,###.##", "-1,000,000"}, {"-1000000", "#,##0.00", "-1,000,000.00"},
        {"1234.25", "#.#,#", "1,234.25"}, {"5", "0,000", "0,005"}, {"1234.5678", "#,###.###", "1,234.568"},
        {"1234567890123.45", "#,###.##", "1,234,567,890,123.45"},
        {"922337203685477.5807", "#,###.##", "922,337,203,685,477.58"},
        {"1000000000000000", "#,###.##", "1,000,000,000,000,000"},
        // sections, literals, a second point
        {"-1.5", "#,###.##;(#,###.##);zero", "(1.5)"}, {"0", "#,###.##;(#,###.##);zero", "zero"},
        {"-0.0000000001", "#,###.##;(#,###.##);zero", "(.00)"}, {"-1.5", "0.00;-0.00", "-1.50"},
        {"0", "#,##0.00;;nol", "nol"}, {"-0.001", "#,##0.00;x", "x"}, {"0", "#,##0.00;x", "0.00"},
        // an empty section gives the plain number
        {"-5", "#,##0.00;;nol", "-5"}, {"-1234.5", "#,##0.00;", "-1234.5"}, {"0", "#,##0.00;;", "0"},
        {"5.5", ";#", "5.5"}, {"-5", ";#", "5"},
        {"-1234.5", "Rp #,###.##", "-Rp 1,234.5"}, {"-1234.5", "Rp #,###.## ,-", "-Rp 1,234.5 -"},
        {"1234.5", "#,##0.00 Rp", "1,234.50 Rp"}, {"12", "'#'#", "#12"}, {"-12", "abc", "-abc"},
        {"1.234", "#.##.#", "1.234"}, {"-5.5", "", "-5.5"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every row that differs;
    // value and pattern are printed because all rows share this assertion.
    for (const auto &c : cases)
        EXPECT_EQ(format_float(c.pattern, QString(c.value), kPoint), c.expected)
            << c.value << " with " << c.pattern;
}

// The two overloads must agree up to the ends of the Money range. With four decimals in an int64,
// 922337203685477.5807 is the largest amount; the smallest ends in 5808, and its magnitude does
// not fit in an int64, so simply negating it would overflow.
TEST(FormatFloat, MoneyGivesTheSameTextAsItsDecimal) {
    for (const char *v : {"0", "0.5", "0.005", "-0.005", "-1234.5", "1234567.891", "922337203685477.5807",
                          "-922337203685477.5808", "0.0001"}) {
        const Money m = *Money::parse(v);
        for (const char *p : {"#,###.##", "###,###,###.##", "0.00", "##0", "###.00"})
            EXPECT_EQ(format_float(p, m, kPoint), format_float(p, QString(v), kPoint)) << v << " " << p;
    }
    // The loop above compares the overloads with each other and would pass if both were wrong in
    // the same way, so the text for the smallest amount is pinned here as well.
    EXPECT_EQ(format_float("#,###.##", *Money::parse("-922337203685477.5808"), kPoint), "-922,337,203,685,477.58");
}

TEST(FormatFloat, UsesTheWorkstationSeparators) {
    SeparatorGuard guard;
    const Money m = *Money::parse("1234567.5");
    EXPECT_EQ(format_float("#,###.##", m, kComma), "1.234.567,5");
    EXPECT_EQ(format_float("###.00", *Money::parse("1234.5"), kComma), "1234,50");
    EXPECT_EQ(format_float("0.00", *Money::parse("-0.004"), kComma), "-0,00");
    // Without a third argument format_float uses the process-wide separators, so the same amount
    // changes its text after each set call. pemisah_desimal_koma is true while the decimal
    // separator is a comma.
    set_number_separators(kComma);
    EXPECT_EQ(format_float("#,###.##", m), "1.234.567,5");
    EXPECT_TRUE(pemisah_desimal_koma());
    set_number_separators(kPoint);
    EXPECT_EQ(format_float("#,###.##", m), "1,234,567.5");
    EXPECT_FALSE(pemisah_desimal_koma());
}

// Unreadable text counts as zero and the pattern then decides what zero looks like: "0.00" prints
// it, while "#,###.##" has no required place and gives an empty string.
TEST(FormatFloat, TextThatIsNoNumberFormatsAsZero) {
    EXPECT_EQ(format_float("0.00", QString("abc"), kPoint), "0.00");
    EXPECT_EQ(format_float("#,###.##", QString(""), kPoint), "");
    // Only ASCII digits are digits: full-width ones would round into ":".
    EXPECT_EQ(format_float("0.00", QString("９９.９９９"), kPoint), "0.00");
    // This pattern shows nothing for zero, so any text in the result would mean that the
    // Arabic-Indic digits had been accepted.
    EXPECT_EQ(format_float("#.##", QString("٩٩.٩٩٩"), kPoint), "");
}

TEST(NumberText, StripThousandSeparatorsFollowsTheDecimalSeparator) {
    SeparatorGuard guard;
    struct Case { NumberSeparators seps; const char *in; const char *out; };
    // An "@" and what follows it are cut off, so "12.000@3" gives "12000" and "@2" gives an empty
    // string rather than "0". The decimal separator stays as the workstation writes it, as in
    // "1250000,50", which is why SQL text needs decimal_to_sql afterwards.
    const Case cases[] = {
        {kPoint, "", "0"}, {kPoint, " ", "0"}, {kPoint, "   ", "0"}, {kPoint, "    ", "0"},
        {kPoint, "     ", "     "},  // five blanks are not "empty"
        {kPoint, "1,250.75", "1250.75"}, {kPoint, "5@2", "5"}, {kPoint, "@2", ""},
        {kPoint, "1.250.000", "1.250.000"}, {kPoint, "-1,000", "-1000"},
        {kComma, "1.250.000,50", "1250000,50"}, {kComma, "12.000@3", "12000"}, {kComma, "1,5", "1,5"},
        {kComma, "", "0"},
    };
    for (const auto &c : cases) {
        // strip_thousand_separators takes no separators argument, so each row has to set the
        // process-wide pair first.
        set_number_separators(c.seps);
        EXPECT_EQ(strip_thousand_separators(c.in), c.out) << "[" << c.in << "] decimal " << c.seps.decimal.toLatin1();
    }
}

TEST(NumberText, DecimalToSqlTurnsACommaIntoAPointOnlyOnCommaWorkstations) {
    SeparatorGuard guard;
    set_number_separators(kComma);
    EXPECT_EQ(decimal_to_sql("12,5"), "12.5");
    // The order matters: stripping gives "1250,50" and converting then gives "1250.50". Converted
    // first, the decimal comma would become a point, which the strip would remove as a thousands
    // separator.
    EXPECT_EQ(decimal_to_sql(strip_thousand_separators("1.250,50")), "1250.50");
    EXPECT_EQ(decimal_to_sql(strip_thousand_separators("")), "0");
    set_number_separators(kPoint);
    EXPECT_EQ(decimal_to_sql("12,5"), "12,5");
    EXPECT_EQ(decimal_to_sql(strip_thousand_separators("1,250.50")), "1250.50");
}

// The decimal separator depends on the machine running the test, so the check covers just the
// relation: a comma decimal goes with a point for thousands, any other decimal with a comma.
TEST(NumberText, SystemSeparatorsDeriveTheThousandsSeparator) {
    const NumberSeparators s = system_number_separators();
    EXPECT_EQ(s.thousands, s.decimal == ',' ? QChar('.') : QChar(','));
}
