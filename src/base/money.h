// Money: a signed 64-bit count of ten-thousandths. Never a double.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

// Thrown when a result leaves the range of Money, or a quantity or rate is no
// number. A request that meets it fails as a whole, so nothing half-done is kept.
class MoneyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Money {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money from_units(int64_t ten_thousandths) { return Money(ten_thousandths); }
    static constexpr Money from_int(int64_t whole) { return Money(checked_mul(whole, kScale)); }

    // Parses SQL-style text: optional sign, ASCII digits, optional "." and up to any
    // number of decimals (rounded half away from zero to four places). Blanks around
    // are allowed; an empty text is 0. Anything else, and a number outside the range,
    // gives nullopt.
    static std::optional<Money> parse(const QString &text);
    // As parse(), but text that is no number counts as 0; a number outside the range
    // throws MoneyError.
    static Money parse_or_zero(const QString &text);

    int64_t units() const { return v_; }
    // Plain SQL number text with "." and only the decimals needed ("1250", "12.5", "-0.0001").
    QString to_sql() const;
    double to_double() const { return double(v_) / kScale; }

    // Rounded half away from zero to the given number of decimals (0..4).
    Money rounded(int decimals) const;

    // Multiplies by a decimal quantity given as SQL text ("2.5"): the exact product,
    // rounded once half away from zero to four decimals. A quantity that is no
    // number throws MoneyError.
    Money times(const QString &quantity) const;
    Money times(int64_t n) const { return Money(checked_mul(v_, n)); }
    // Percentage of this amount (rate as text, "12.5" = 12.5 %), exact and then
    // rounded once to four decimals. A rate that is no number throws MoneyError.
    Money percent(const QString &rate) const;

    // a x b / c, exact and then rounded once half away from zero to four decimals.
    // A c of 0, or a result outside the range, throws MoneyError.
    static Money mul_div(Money a, Money b, Money c);

    // Sums and differences that leave the range throw MoneyError.
    friend constexpr Money operator+(Money a, Money b) { return Money(checked_add(a.v_, b.v_)); }
    friend constexpr Money operator-(Money a, Money b) { return Money(checked_sub(a.v_, b.v_)); }
    constexpr Money operator-() const { return Money(checked_sub(0, v_)); }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    friend constexpr auto operator<=>(Money a, Money b) = default;

    // Throws the MoneyError of a result outside the range.
    [[noreturn]] static void overflow();

private:
    constexpr explicit Money(int64_t v) : v_(v) {}
    static constexpr int64_t checked_add(int64_t a, int64_t b) {
        int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r)) overflow();
        return r;
    }
    static constexpr int64_t checked_sub(int64_t a, int64_t b) {
        int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r)) overflow();
        return r;
    }
    static constexpr int64_t checked_mul(int64_t a, int64_t b) {
        int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r)) overflow();
        return r;
    }
    int64_t v_ = 0;
};
