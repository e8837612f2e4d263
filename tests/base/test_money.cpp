#include "base/money.h"

#include <gtest/gtest.h>

TEST(Money, ParsesSqlTextAndWritesItBack) {
    struct Case { const char *in; const char *sql; };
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
    for (const char *bad : {"abc", "1,000", "1.2.3", "-", ".", "12a", "1e5", "99999999999999999999"})
        EXPECT_FALSE(Money::parse(bad).has_value()) << bad;
}

TEST(Money, ArithmeticStaysExact) {
    Money sum;
    for (int i = 0; i < 10; ++i) sum += *Money::parse("0.1");
    EXPECT_EQ(sum.to_sql(), "1");
    EXPECT_EQ(Money::parse("19.99")->times("3").to_sql(), "59.97");
    EXPECT_EQ(Money::parse("10000")->times("2.5").to_sql(), "25000");
    EXPECT_EQ(Money::parse("0.0003")->times("0.5").to_sql(), "0.0002");  // half away from zero
    EXPECT_EQ(Money::parse("15000")->percent("10").to_sql(), "1500");
    EXPECT_EQ(Money::parse("2.345")->rounded(2).to_sql(), "2.35");
    EXPECT_EQ(Money::parse("-2.345")->rounded(2).to_sql(), "-2.35");
}
