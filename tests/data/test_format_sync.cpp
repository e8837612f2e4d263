// Settling the date and number formats: a workstation on the database keeps its own,
// one behind the relay takes the server's five values, all of them or none.
#include "base/date_formats.h"
#include "base/number_format.h"
#include "base/program_state.h"
#include "data/format_sync.h"
#include "data/saved_login.h"

#include <gtest/gtest.h>

namespace {

class FormatSync : public ::testing::Test {
protected:
    // The separators, date formats and both flags are global to the program, so the first two are
    // kept for restoring and the flags start from false, whatever an earlier test left.
    void SetUp() override {
        saved_seps_ = number_separators();
        saved_dates_ = date_formats();
        format_tanggal_tersinkron = false;
        akses_transaksi_user_lain = false;
    }
    void TearDown() override {
        set_number_separators(saved_seps_);
        set_date_formats(saved_dates_);
        format_tanggal_tersinkron = false;
        akses_transaksi_user_lain = false;
    }
    NumberSeparators saved_seps_;
    DateFormats saved_dates_;
};

}  // namespace

// Types 1 and 2 take the database path, where the thousands separator follows from the decimal
// one: a decimal point gives a comma, while a decimal comma or apostrophe gives a point. The
// thousands separator held before plays no part, as the case starting with a space shows.
TEST_F(FormatSync, DatabaseConnectionsKeepTheirOwnDecimalAndDeriveTheThousands) {
    struct Case {
        int type;
        QChar decimal, thousands_before, thousands_after;
    };
    for (const Case &c : {Case{1, ',', ',', '.'}, Case{2, '.', '.', ','}, Case{1, '.', ' ', ','},
                          Case{2, '\'', '\'', '.'}}) {
        set_number_separators({c.decimal, c.thousands_before});
        set_date_formats({"yyyy-mm-dd", "dddd"});
        format_tanggal_tersinkron = false;
        int fetches = 0;
        // The answer offered here differs from the local date format, so taking any of it would
        // show in the checks below, besides the count of fetches.
        sinkronkan_format_tanggal(c.type, [&]() -> std::optional<QStringList> {
            ++fetches;
            return QStringList{"d/m/y", "x", ".", ",", "False"};
        });
        EXPECT_TRUE(format_tanggal_tersinkron) << c.type;
        EXPECT_EQ(fetches, 0) << "a database connection asks the server nothing";
        EXPECT_EQ(number_separators().decimal, c.decimal);
        EXPECT_EQ(number_separators().thousands, c.thousands_after) << QString(c.decimal).toStdString();
        EXPECT_EQ(date_formats().short_date, "yyyy-mm-dd");
        EXPECT_FALSE(akses_transaksi_user_lain) << "the right comes with the login, not with the formats";
    }
}

TEST_F(FormatSync, RelayTakesTheServersValuesWithTheOperatorsRight) {
    struct Case {
        QStringList values;
        bool access;
    };
    const QStringList base{"dd/mm/yyyy", "dd mmmm yyyy", ",", "."};
    // Only the fifth value "False" withholds the right. "True", an empty text, "0", "1", "tidak"
    // and a list of just four values all grant it, so a missing fifth value does not make the
    // answer incomplete.
    for (const Case &c : {Case{base + QStringList{"False"}, false}, Case{base + QStringList{"True"}, true},
                          Case{base + QStringList{""}, true}, Case{base + QStringList{"0"}, true},
                          Case{base + QStringList{"1"}, true}, Case{base + QStringList{"tidak"}, true},
                          Case{base, true}}) {
        // Separators start as the reverse of the server's, and the access flag as the opposite of
        // the expected result, so each must be written for the checks to pass.
        set_number_separators({'.', ','});
        akses_transaksi_user_lain = !c.access;
        format_tanggal_tersinkron = false;
        sinkronkan_format_tanggal(0, [&] { return std::optional<QStringList>(c.values); });
        EXPECT_TRUE(format_tanggal_tersinkron);
        EXPECT_EQ(akses_transaksi_user_lain, c.access) << c.values.join("|").toStdString();
        EXPECT_EQ(date_formats().short_date, "dd/mm/yyyy");
        EXPECT_EQ(date_formats().long_date, "dd mmmm yyyy");
        EXPECT_EQ(number_separators().decimal, ',');
        // Commas and points in the pattern are placeholders, replaced by the current separators.
        // The units are ten-thousandths: 1234567800 stands for 123456.78, written 123.456,78.
        EXPECT_EQ(number_separators().thousands, '.');
        // A server with a decimal comma: amounts are now written with one.
        EXPECT_EQ(format_float("#,###.##", Money::from_units(1234567800)), "123.456,78");
    }
}

TEST_F(FormatSync, AFailedOrIncompleteAnswerChangesNothingAndIsTriedAgain) {
    struct Case {
        const char *what;
        std::optional<QStringList> answer;
    };
    // Each answer has a usable short date but fails elsewhere: no list at all, an empty decimal, a
    // thousands value of "0", which counts as empty, or a list ending before the separators. The
    // date must not be applied before the rest is known to be good.
    for (const Case &c : {Case{"request failed", std::nullopt},
                          Case{"decimal empty", QStringList{"dd/mm/yyyy", "x", "", ".", "True"}},
                          Case{"thousands read as empty", QStringList{"dd/mm/yyyy", "x", ",", "0", "True"}},
                          Case{"only dates", QStringList{"dd/mm/yyyy", "x"}}}) {
        set_number_separators({'.', ','});
        set_date_formats({"d/m/y", "long"});
        akses_transaksi_user_lain = false;
        // Starting from true shows that a failed attempt clears the flag itself, which leaves the
        // formats marked as unsettled.
        format_tanggal_tersinkron = true;
        sinkronkan_format_tanggal(0, [&] { return c.answer; });
        EXPECT_FALSE(format_tanggal_tersinkron) << c.what;
        EXPECT_EQ(date_formats().short_date, "d/m/y") << c.what;
        EXPECT_EQ(number_separators().decimal, '.') << c.what;
        EXPECT_EQ(number_separators().thousands, ',') << c.what;
        EXPECT_FALSE(akses_transaksi_user_lain) << c.what;
    }
    // Without a way to reach the server the relay stays unsettled.
    sinkronkan_format_tanggal(0, nullptr);
    EXPECT_FALSE(format_tanggal_tersinkron);
}

// The "md5:" prefix tells the two kinds of line apart: with it the rest is taken as the digest,
// without it the whole line is a typed password and gets digested. An empty line therefore gives
// the digest of an empty password.
TEST(SavedLogin, KeepsTheDigestAndStillReadsATypedPassword) {
    const QString line = saved_password_line(LoginPassword("rahasia"));
    EXPECT_FALSE(line.contains("rahasia"));
    EXPECT_EQ(line, "md5:" + password_digest("rahasia"));
    EXPECT_EQ(password_from_saved_line(line).digest, password_digest("rahasia"));
    EXPECT_EQ(password_from_saved_line("rahasia").digest, password_digest("rahasia"));
    EXPECT_EQ(password_from_saved_line("").digest, password_digest(""));
}
