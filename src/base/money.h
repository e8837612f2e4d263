// Money: a signed 64-bit count of ten-thousandths. Never a double.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class Money {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money from_units(int64_t ten_thousandths) { return Money(ten_thousandths); }
    static constexpr Money from_int(int64_t whole) { return Money(whole * kScale); }

    // Parses SQL-style text: optional sign, digits, optional "." and up to any number
    // of decimals (rounded half away from zero to four places). Blanks around are
    // allowed; an empty text is 0. Anything else gives nullopt.
    static std::optional<Money> parse(const QString &text);
    // As parse(), but unparsable text counts as 0.
    static Money parse_or_zero(const QString &text);

    int64_t units() const { return v_; }
    // Plain SQL number text with "." and only the decimals needed ("1250", "12.5", "-0.0001").
    QString to_sql() const;
    double to_double() const { return double(v_) / kScale; }

    // Rounded half away from zero to the given number of decimals (0..4).
    Money rounded(int decimals) const;

    // Multiplies by a decimal quantity given as SQL text ("2.5"); exact where the
    // product fits, rounded half away from zero to four decimals.
    Money times(const QString &quantity) const;
    Money times(int64_t n) const { return Money(v_ * n); }
    // Percentage of this amount (rate as text, "12.5" = 12.5 %), rounded to four decimals.
    Money percent(const QString &rate) const;

    friend constexpr Money operator+(Money a, Money b) { return Money(a.v_ + b.v_); }
    friend constexpr Money operator-(Money a, Money b) { return Money(a.v_ - b.v_); }
    constexpr Money operator-() const { return Money(-v_); }
    Money &operator+=(Money o) { v_ += o.v_; return *this; }
    Money &operator-=(Money o) { v_ -= o.v_; return *this; }
    friend constexpr auto operator<=>(Money a, Money b) = default;

private:
    constexpr explicit Money(int64_t v) : v_(v) {}
    int64_t v_ = 0;
};
