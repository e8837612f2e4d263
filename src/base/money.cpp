/*
 * Turns decimal text into Money and back, and does the arithmetic whose intermediate values
 * outgrow 64 bits. Text passes through parse_decimal, which keeps its digits exactly, and then
 * scaled, which shifts them to ten-thousandths and rounds. For a quantity or a rate, multiply
 * comes between the two, so the product is still exact when it is rounded. rounded and mul_div
 * work on 128-bit magnitudes instead. Results are narrowed to 64 bits only after a range check.
 */
#include "base/money.h"

#include <algorithm>
#include <string>

namespace {

const char *const kOutOfRange = "Nilai di luar jangkauan angka uang";

// A decimal text as its digits without the point and the count of decimals:
// "-12.50" is {negative, "1250", 2}. Only ASCII digits count.
struct Decimal {
    bool negative = false;
    std::string digits;
    int decimals = 0;
};

bool ascii_digit(QChar c) { return c >= u'0' && c <= u'9'; }

// Empty text reads as "0", so an empty quantity multiplies to 0 instead of throwing.
std::optional<Decimal> parse_decimal(const QString &raw) {
    const QString t = raw.trimmed();
    Decimal d;
    if (t.isEmpty()) {
        d.digits = "0";
        return d;
    }
    qsizetype i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        d.negative = t[0] == u'-';
        ++i;
    }
    for (; i < t.size() && ascii_digit(t[i]); ++i) d.digits += char(t[i].unicode());
    if (i < t.size() && t[i] == u'.') {
        for (++i; i < t.size() && ascii_digit(t[i]); ++i) {
            d.digits += char(t[i].unicode());
            ++d.decimals;
        }
    }
    // The scan must have used up the text and met at least one digit: "5." and ".5" pass, while
    // "-", "." and "1e5" fail.
    if (i != t.size() || d.digits.empty()) return std::nullopt;
    return d;
}

// The integer of `digits` (most significant first) divided by 10^shift, its
// magnitude rounded half away from zero; nullopt when it does not fit in Money.
std::optional<int64_t> scaled(bool negative, const std::string &digits, int shift) {
    // Dividing by a power of ten drops the last `shift` digits; the first one dropped
    // decides the rounding (a leading zero when all are dropped and more).
    const size_t dropped = shift > 0 ? std::min(digits.size(), size_t(shift)) : 0;
    const size_t keep = digits.size() - dropped;
    // The negative side of int64_t reaches one unit further than the positive side.
    const unsigned __int128 limit = (unsigned __int128)INT64_MAX + (negative ? 1 : 0);
    unsigned __int128 mag = 0;
    // Checking after each digit keeps mag from wrapping, however long the text is.
    for (size_t i = 0; i < keep; ++i) {
        mag = mag * 10 + unsigned(digits[i] - '0');
        if (mag > limit) return std::nullopt;
    }
    // A negative shift appends zeros: "12.5" from parse is digits "125" with shift -3, giving
    // 125000 units.
    for (int k = 0; k < -shift; ++k) {
        mag *= 10;
        if (mag > limit) return std::nullopt;
    }
    // With more places to drop than digits, the first dropped digit is an implied zero. Digits "7"
    // with shift 2 mean 0.07, and looking at the '7' would wrongly round it up to 1.
    if (shift > 0 && size_t(shift) <= digits.size() && digits[keep] >= '5') ++mag;
    if (mag > limit) return std::nullopt;
    return negative ? int64_t(0 - uint64_t(mag)) : int64_t(mag);
}

// |units| times the digits of a decimal, as decimal digits (most significant first).
std::string multiply(int64_t units, const std::string &digits) {
    // Widened before negating, because the magnitude of INT64_MIN has no int64_t form.
    const unsigned __int128 m = units < 0 ? 0 - (unsigned __int128)units : (unsigned __int128)units;
    std::string out;
    unsigned __int128 carry = 0;
    // Long multiplication from the last digit, so the product may have more digits than an integer
    // type could hold; out is built backwards and reversed at the end.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const unsigned __int128 t = m * unsigned(*it - '0') + carry;
        out += char('0' + int(t % 10));
        carry = t / 10;
    }
    for (; carry; carry /= 10) out += char('0' + int(carry % 10));
    return {out.rbegin(), out.rend()};
}

// The extra shift divides by a further power of ten. 12.5 percent of 200 is 2000000 x 125 =
// 250000000 with shift 1 + 2, giving 250000 units, or 25.
Money product(int64_t units, const QString &factor, int extra_shift, const char *what) {
    const std::optional<Decimal> d = parse_decimal(factor);
    if (!d) throw MoneyError(std::string(what) + " bukan angka: " + factor.toStdString());
    const std::optional<int64_t> v =
        scaled((units < 0) != d->negative, multiply(units, d->digits), d->decimals + extra_shift);
    if (!v) throw MoneyError(kOutOfRange);
    return Money::from_units(*v);
}

}  // namespace

void Money::overflow() { throw MoneyError(kOutOfRange); }

std::optional<Money> Money::parse(const QString &text) {
    const std::optional<Decimal> d = parse_decimal(text);
    if (!d) return std::nullopt;
    const std::optional<int64_t> v = scaled(d->negative, d->digits, d->decimals - 4);
    if (!v) return std::nullopt;
    return Money(*v);
}

Money Money::parse_or_zero(const QString &text) {
    // parse gives nullopt both for text that is no number and for one out of range; parsing here
    // first tells the two apart.
    const std::optional<Decimal> d = parse_decimal(text);
    if (!d) return Money();
    const std::optional<Money> m = parse(text);
    if (!m) overflow();
    return *m;
}

QString Money::to_sql() const {
    const bool neg = v_ < 0;
    const unsigned long long a = neg ? 0ULL - (unsigned long long)v_ : (unsigned long long)v_;
    QString s = QString::number(a / kScale);
    unsigned long long frac = a % kScale;
    if (frac) {
        // Padding keeps the zeros after the point: 500 units are "0500" and end as "0.05", not
        // "0.5".
        QString f = QString::number(frac).rightJustified(4, '0');
        while (f.endsWith('0')) f.chop(1);
        s += '.' + f;
    }
    return neg ? '-' + s : s;
}

Money Money::rounded(int decimals) const {
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    __int128 step = 1;
    // With decimals 2 the step is 100 units: 1.2350 is 12350 units, remainder 50, so q goes from
    // 123 to 124 and the result is 1.24.
    for (int k = decimals; k < 4; ++k) step *= 10;
    __int128 mag = v_ < 0 ? -__int128(v_) : __int128(v_);
    __int128 q = mag / step;
    if ((mag % step) * 2 >= step) ++q;
    const __int128 r = (v_ < 0 ? -q : q) * step;
    // Rounding up close to the limits can leave the 64-bit range.
    if (r > INT64_MAX || r < INT64_MIN) overflow();
    return Money(int64_t(r));
}

Money Money::mul_div(Money a, Money b, Money c) {
    if (c.v_ == 0) throw MoneyError("Pembagian dengan nol");
    // |a x b| < 2^126 fits; the quotient is checked before it is narrowed.
    __int128 n = __int128(a.v_) * b.v_;
    __int128 d = c.v_;
    if (d < 0) n = -n, d = -d;
    const bool neg = n < 0;
    const unsigned __int128 mag = neg ? 0 - (unsigned __int128)n : (unsigned __int128)n;
    unsigned __int128 q = mag / (unsigned __int128)d;
    if ((mag % (unsigned __int128)d) * 2 >= (unsigned __int128)d) ++q;
    if (q > (unsigned __int128)INT64_MAX + (neg ? 1 : 0)) overflow();
    return Money(neg ? int64_t(0 - uint64_t(q)) : int64_t(q));
}

Money Money::times(const QString &quantity) const { return product(v_, quantity, 0, "Jumlah"); }

Money Money::percent(const QString &rate) const { return product(v_, rate, 2, "Persentase"); }
