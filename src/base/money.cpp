#include "base/money.h"

namespace {

// Parses a decimal text into an integer scaled by 10^scale, rounding half away
// from zero. Returns false on anything but [sign]digits[.digits].
bool parse_scaled(const QString &raw, int scale, __int128 &out) {
    const QString t = raw.trimmed();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    int i = 0;
    bool neg = false;
    if (t[0] == '-' || t[0] == '+') {
        neg = t[0] == '-';
        ++i;
    }
    __int128 whole = 0;
    bool digits = false;
    for (; i < t.size() && t[i].isDigit(); ++i) {
        whole = whole * 10 + (t[i].unicode() - '0');
        digits = true;
        if (whole > (__int128(1) << 100)) return false;
    }
    __int128 frac = 0;
    int fd = 0;
    bool round_up = false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        for (; i < t.size() && t[i].isDigit(); ++i) {
            digits = true;
            if (fd < scale) {
                frac = frac * 10 + (t[i].unicode() - '0');
                ++fd;
            } else if (fd == scale) {
                round_up = t[i].unicode() >= '5';
                ++fd;
            }
        }
    }
    if (i != t.size() || !digits) return false;
    for (; fd < scale; ++fd) frac *= 10;
    __int128 pow = 1;
    for (int k = 0; k < scale; ++k) pow *= 10;
    __int128 v = whole * pow + frac + (round_up ? 1 : 0);
    out = neg ? -v : v;
    return true;
}

int64_t round_div(__int128 num, __int128 den) {
    const bool neg = (num < 0) != (den < 0);
    if (num < 0) num = -num;
    if (den < 0) den = -den;
    __int128 q = num / den;
    if ((num % den) * 2 >= den) ++q;
    return int64_t(neg ? -q : q);
}

}  // namespace

std::optional<Money> Money::parse(const QString &text) {
    __int128 v;
    if (!parse_scaled(text, 4, v)) return std::nullopt;
    if (v > INT64_MAX || v < INT64_MIN) return std::nullopt;
    return Money(int64_t(v));
}

Money Money::parse_or_zero(const QString &text) { return parse(text).value_or(Money()); }

QString Money::to_sql() const {
    const bool neg = v_ < 0;
    const unsigned long long a = neg ? 0ULL - (unsigned long long)v_ : (unsigned long long)v_;
    QString s = QString::number(a / kScale);
    unsigned long long frac = a % kScale;
    if (frac) {
        QString f = QString::number(frac).rightJustified(4, '0');
        while (f.endsWith('0')) f.chop(1);
        s += '.' + f;
    }
    return neg ? '-' + s : s;
}

Money Money::rounded(int decimals) const {
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    int64_t step = 1;
    for (int k = decimals; k < 4; ++k) step *= 10;
    return Money(round_div(v_, step) * step);
}

Money Money::times(const QString &quantity) const {
    __int128 q;
    if (!parse_scaled(quantity, 6, q)) return Money();
    return Money(round_div(__int128(v_) * q, 1000000));
}

Money Money::percent(const QString &rate) const {
    __int128 r;
    if (!parse_scaled(rate, 6, r)) return Money();
    return Money(round_div(__int128(v_) * r, __int128(100) * 1000000));
}
