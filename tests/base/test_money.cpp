/*
 * Checks a decimal amount held as a 64-bit count of ten-thousandths. Text is parsed into that
 * count, arithmetic works on it, and the result is written back as SQL text, which is what the
 * tests compare. Results finer than one unit are rounded half away from zero, and those outside
 * the range raise MoneyError instead of wrapping. Text that is no number gives an empty optional
 * from parse, zero from parse_or_zero, and an error when used as a factor or rate.
 */
#include "base/money.h"

#include <gtest/gtest.h>

#include <functional>

TEST(Money, ParsesSqlTextAndWritesItBack) {
    struct Case { const char *in; const char *sql; };
    // Trailing zeros are dropped on output, surrounding blanks are ignored and empty text counts
    // as 0. 0.00005 is exactly half a unit, so it becomes 0.0001, and its negative becomes
    // -0.0001.
    const Case cases[] = {
        {"0", "0"},          {"", "0"},           {"1250", "1250"},
        {"12.5", "12.5"},    {"-0.0001", "-0.0001"}, {"1234567.89", "1234567.89"},
        {"0.00005", "0.0001"}, {"-0.00005", "-0.0001"}, {" 7.10 ", "7.1"},
        {"922337203685477.5807", "922337203685477.5807"},
    };
    for (const auto &c : cases) {
        auto m = Money::parse(c.in);
        ASSERT_TRUE(m.has_value()) << c.in;
        EXPECT_EQ(m->to_sql(), c.sql) << c.in;
    }
}

TEST(Money, RefusesWhatIsNoNumber) {
    // Thousands separators and exponents are refused, and so is the last text, which is all digits
    // but too large for the range.
    for (const char *bad : {"abc", "1,000", "1.2.3", "-", ".", "12a", "1e5", "99999999999999999999"})
        EXPECT_FALSE(Money::parse(bad).has_value()) << bad;
}

TEST(Money, ArithmeticStaysExact) {
    Money sum;
    // Ten additions of 0.1 in binary floating point would end just below 1; here each adds exactly
    // 1000 units.
    for (int i = 0; i < 10; ++i) sum += *Money::parse("0.1");
    EXPECT_EQ(sum.to_sql(), "1");
    EXPECT_EQ(Money::parse("19.99")->times("3").to_sql(), "59.97");
    EXPECT_EQ(Money::parse("10000")->times("2.5").to_sql(), "25000");
    EXPECT_EQ(Money::parse("0.0003")->times("0.5").to_sql(), "0.0002");  // half away from zero
    EXPECT_EQ(Money::parse("15000")->percent("10").to_sql(), "1500");
    // 2.345 lies exactly between 2.34 and 2.35, and the negative case below shows that the half
    // moves away from zero, not upwards.
    EXPECT_EQ(Money::parse("2.345")->rounded(2).to_sql(), "2.35");
    EXPECT_EQ(Money::parse("-2.345")->rounded(2).to_sql(), "-2.35");
}

// Each case: an operation on text operands and its result, or the error it must raise.
TEST(Money, OnlyAsciiDigitsExactProductsAndNoWrapping) {
    // These are the ends of the range, 922337203685477.5807 and -922337203685477.5808. The low end
    // reaches one unit further, so negating it can't be represented.
    const Money max = Money::from_units(INT64_MAX), min = Money::from_units(INT64_MIN);
    // Dereferences without a check, so it may be given only text that parses.
    const auto m = [](const char *t) { return *Money::parse(t); };
    struct Case {
        const char *what;
        // Holding the operation as a function delays it until the loop runs it, so an expected
        // throw happens inside the check and not while the array is being built.
        std::function<Money()> op;
        const char *expect;  // SQL text, or "error" for MoneyError
    };
    // Several cases catch rounding in two steps. Rounding 0.00004999995 to ten decimals first
    // would give 0.00005 and then 0.0001, but the exact product is below half a unit and must be
    // 0. Likewise, 100000000 at 0.00000000005 % is exactly 0.00005 and becomes 0.0001, so the rate
    // can't be cut to four decimals beforehand. In mul_div, max times 3 exceeds 64 bits yet must
    // divide back to max, so only the final quotient has to fit.
    const Case cases[] = {
        {"full-width digits are no number", [] { return Money::parse_or_zero("１２"); }, "0"},
        {"Arabic-Indic digits are no number", [] { return Money::parse_or_zero("١٢"); }, "0"},
        {"max + 0.0001", [&] { return max + m("0.0001"); }, "error"},
        {"min - 0.0001", [&] { return min - m("0.0001"); }, "error"},
        {"max += 1", [&] { Money a = max; a += m("1"); return a; }, "error"},
        {"-min", [&] { return -min; }, "error"},
        {"max - max + min", [&] { return max - max + min; }, "-922337203685477.5808"},
        {"max times 2", [&] { return max.times("2"); }, "error"},
        {"max times int 2", [&] { return max.times(int64_t(2)); }, "error"},
        {"min times 1", [&] { return min.times("1"); }, "-922337203685477.5808"},
        {"min times -1", [&] { return min.times("-1"); }, "error"},
        {"max rounded to whole", [&] { return max.rounded(0); }, "error"},
        {"whole number out of range", [] { return Money::from_int(INT64_MAX / 1000); }, "error"},
        {"parse_or_zero of a number out of range", [] { return Money::parse_or_zero("1000000000000000"); }, "error"},
        {"1 times 0.00004999995", [&] { return m("1").times("0.00004999995"); }, "0"},
        {"1 times 0.00005", [&] { return m("1").times("0.00005"); }, "0.0001"},
        {"-1 times 0.00005", [&] { return m("-1").times("0.00005"); }, "-0.0001"},
        {"long quantity rounds once", [&] { return m("3").times("0.333333333333333333333333333333"); }, "1"},
        {"tiny quantity", [&] { return m("922337203685477").times("0.000000000000000000000000000001"); }, "0"},
        {"100000000 at 0.0000004 %", [&] { return m("100000000").percent("0.0000004"); }, "0.4"},
        {"100000000 at 0.000000000049999 %", [&] { return m("100000000").percent("0.000000000049999"); }, "0"},
        {"100000000 at 0.00000000005 %", [&] { return m("100000000").percent("0.00000000005"); }, "0.0001"},
        {"10 at 33.3333 %", [&] { return m("10").percent("33.3333"); }, "3.3333"},
        {"-0.0001 at 50 %", [&] { return m("-0.0001").percent("50"); }, "-0.0001"},
        {"rate out of range", [&] { return m("1000000").percent("999999999999999"); }, "error"},
        {"quantity that is no number", [&] { return m("5").times("2,5"); }, "error"},
        {"full-width quantity", [&] { return m("5").times("２"); }, "error"},
        {"rate that is no number", [&] { return m("5").percent("5+3"); }, "error"},
        {"empty rate is 0", [&] { return m("5").percent(""); }, "0"},
        {"a x b / c rounds once", [&] { return Money::mul_div(m("10"), m("1"), m("3")); }, "3.3333"},
        {"a x b / c half away from zero", [&] { return Money::mul_div(m("-0.0001"), m("1"), m("2")); }, "-0.0001"},
        {"negative divisor", [&] { return Money::mul_div(m("2"), m("3"), m("-4")); }, "-1.5"},
        {"wide product divided back", [&] { return Money::mul_div(max, m("3"), m("3")); }, "922337203685477.5807"},
        {"lowest value", [&] { return Money::mul_div(min, m("1"), m("1")); }, "-922337203685477.5808"},
        {"product past the range", [&] { return Money::mul_div(m("99999999999"), m("10000"), m("1")); }, "error"},
        {"quotient past the range", [&] { return Money::mul_div(max, m("1"), m("0.5")); }, "error"},
        {"divisor 0", [&] { return Money::mul_div(m("1"), m("1"), m("0")); }, "error"},
    };
    for (const Case &c : cases) {
        if (QLatin1String(c.expect) == QLatin1String("error")) {
            EXPECT_THROW(c.op(), MoneyError) << c.what;
            continue;
        }
        try {
            EXPECT_EQ(c.op().to_sql().toStdString(), c.expect) << c.what;
        } catch (const MoneyError &e) {
            // Reports an unexpected MoneyError under the case's name and lets the loop go on to
            // the remaining cases.
            ADD_FAILURE() << c.what << ": " << e.what();
        }
    }
    EXPECT_FALSE(Money::parse("１２").has_value());
    // One unit above the maximum is refused, while the same digits with a minus sign are exactly
    // the minimum and must parse.
    EXPECT_FALSE(Money::parse("922337203685477.5808").has_value());
    EXPECT_TRUE(Money::parse("-922337203685477.5808").has_value());
}
