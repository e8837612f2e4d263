/*
 * Pins how text enters an SQL statement: sql_value quotes and escapes it, like_escape makes
 * wildcards literal, and is_plain_identifier accepts a name or refuses it.
 */
#include "base/sql_quote.h"

#include <gtest/gtest.h>

TEST(SqlQuote, EscapesEverythingThatEndsAValue) {
    struct Case { QString in, out; };
    const Case cases[] = {
        {"abc", "\"abc\""},
        {"a\"b", "\"a\\\"b\""},
        {"a'b", "\"a\\'b\""},
        {"a\\b", "\"a\\\\b\""},
        {QString("a") + QChar(0) + "b", "\"a\\0b\""},
        {"a\r\nb", "\"a\\r\\nb\""},
        {"\" or 1=1 -- ", "\"\\\" or 1=1 -- \""},
    };
    for (const auto &c : cases) EXPECT_EQ(sql_value(c.in), c.out) << c.in.toStdString();
}

TEST(SqlQuote, LikeEscapeKeepsWildcardsLiteral) {
    // The backslash is doubled too; otherwise a trailing one would escape whatever follows it in
    // the pattern.
    EXPECT_EQ(like_escape("50%_off\\"), "50\\%\\_off\\\\");
}

TEST(SqlQuote, PlainIdentifiers) {
    EXPECT_TRUE(is_plain_identifier("insert_f_master_pelanggan"));
    for (const char *bad : {"", "a b", "a;drop", "a`b", "kode-1", "x.y"})
        EXPECT_FALSE(is_plain_identifier(bad)) << bad;
}
