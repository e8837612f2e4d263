/*
 * Writes amounts by a pattern of digit places and reads typed amounts back into Money. For output,
 * Money or decimal text becomes a Decimal of digit strings; format_decimal then picks a pattern
 * section, rounds and puts in the separators, without going through a double. For input, thousands
 * separators are removed, a decimal comma becomes a point, and Money::parse does the rest. Both
 * directions use the process-wide separators, except for the format_float overloads that are given
 * their own. The system's separators take effect only when a caller passes them to
 * set_number_separators.
 */
#include "base/number_format.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <atomic>

namespace {

// Until set_number_separators is called, numbers are written like 1,234.5.
std::atomic<char16_t> g_decimal{u'.'};
std::atomic<char16_t> g_thousands{u','};

// An exact decimal: sign, integer digits (no leading zeros but at least "0"), fraction digits.
struct Decimal {
    // May be set on a zero, as in "-0"; code that writes the sign checks is_zero() first.
    bool negative = false;
    QString whole = "0";
    QString frac;
    bool is_zero() const {
        for (QChar c : whole)
            if (c != '0') return false;
        for (QChar c : frac)
            if (c != '0') return false;
        return true;
    }
};

Decimal from_money(Money m) {
    Decimal d;
    const int64_t u = m.units();
    d.negative = u < 0;
    const unsigned long long a = d.negative ? 0ULL - (unsigned long long)u : (unsigned long long)u;
    d.whole = QString::number(a / Money::kScale);
    d.frac = QString::number(a % Money::kScale).rightJustified(4, '0');
    return d;
}

// Only ASCII digits: other scripts' digits are no number here.
bool all_digits(const QString &s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Text that is no number gives 0, not an error: "1e5" does, and so does "1.2.3", whose second
// point is left in the fraction. A fraction of any length is kept, beyond the four places of
// Money.
Decimal from_text(const QString &raw) {
    Decimal d;
    QString t = raw.trimmed();
    if (t.startsWith('-') || t.startsWith('+')) {
        d.negative = t.startsWith('-');
        t.remove(0, 1);
    }
    const int dot = t.indexOf('.');
    QString w = dot < 0 ? t : t.left(dot);
    QString f = dot < 0 ? QString() : t.mid(dot + 1);
    if ((w.isEmpty() && f.isEmpty()) || !all_digits(w) || !all_digits(f)) return Decimal();
    while (w.size() > 1 && w.startsWith('0')) w.remove(0, 1);
    d.whole = w.isEmpty() ? "0" : w;
    d.frac = f;
    return d;
}

// Rounds to `places` decimals, half away from zero (on the magnitude).
void round_to(Decimal &d, int places) {
    if (d.frac.size() <= places) {
        d.frac = d.frac.leftJustified(places, '0');
        return;
    }
    const bool up = d.frac[places].unicode() >= '5';
    // Whole and fraction are joined so that a carry can cross the point: 9.996 to two places is
    // "999", rounds up to "1000", and splits into "10" and "00".
    QString digits = d.whole + d.frac.left(places);
    if (up) {
        int i = digits.size() - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i < 0) digits.prepend('1');
        else digits[i] = QChar(digits[i].unicode() + 1);
    }
    d.whole = digits.left(digits.size() - places);
    d.frac = digits.right(places);
    while (d.whole.size() > 1 && d.whole.startsWith('0')) d.whole.remove(0, 1);
    if (d.whole.isEmpty()) d.whole = "0";
}

QString plain_text(const Decimal &d, NumberSeparators seps) {
    QString f = d.frac;
    while (f.endsWith('0')) f.chop(1);
    QString s = d.whole;
    if (!f.isEmpty()) s += seps.decimal + f;
    return (d.negative && !d.is_zero() ? "-" : "") + s;
}

// Splits a pattern into its sections at ";" outside quoted text.
QStringList sections_of(const QString &pattern) {
    // Starting with one empty section means that index 0 exists even for an empty pattern. Quote
    // marks stay in the text, as parse_section needs them again.
    QStringList out{QString()};
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out << QString();
            continue;
        }
        out.last() += c;
    }
    return out;
}

// What one section asks for. "#,##0.00" gives grouping, int_required 1, decimals 2 and
// dec_required 2, so 1234.5 is written 1,234.50.
struct Section {
    QString prefix, suffix;  // literal text before the first and after the last digit place
    bool grouping = false;
    int int_required = 0;  // digit places from the leftmost integer "0" to the point
    int decimals = 0;
    int dec_required = 0;  // decimal places up to the last "0"
};

Section parse_section(const QString &s) {
    Section sec;
    bool seen_digit = false, after_point = false;
    int int_places = 0, first_int_zero = -1;
    QString pending;  // literal text since the last digit place
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else pending += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '0' || c == '#') {
            if (!seen_digit) sec.prefix = pending;
            // Literal text between two digit places is dropped; only what stands before the first
            // or after the last is kept.
            pending.clear();
            seen_digit = true;
            if (after_point) {
                ++sec.decimals;
                if (c == '0') sec.dec_required = sec.decimals;
            } else {
                // Later "#" places count as required too: "0##" needs three digits and writes 5 as
                // 005.
                if (c == '0' && first_int_zero < 0) first_int_zero = int_places;
                ++int_places;
            }
        } else if (c == '.') {
            after_point = true;
        } else if (c == ',') {
            // A comma outside quotes turns grouping on wherever it stands; its position does not
            // set the group size.
            sec.grouping = true;
        } else {
            pending += c;
        }
    }
    if (seen_digit) sec.suffix = pending;
    else sec.prefix = pending;
    sec.int_required = first_int_zero < 0 ? 0 : int_places - first_int_zero;
    if (!seen_digit) sec.int_required = -1;  // only literal text
    return sec;
}

QString format_decimal(const QString &pattern, Decimal d, NumberSeparators seps) {
    const QStringList secs = sections_of(pattern);
    // Taken before rounding, so 0.001 is not sent to the zero section even when the pattern rounds
    // it to 0.
    const bool exact_zero = d.is_zero();
    const bool negative = d.negative && !exact_zero;
    int index = 0;
    if (negative && secs.size() > 1) index = 1;
    else if (exact_zero && secs.size() > 2) index = 2;
    // An empty section (or pattern) gives the plain number.
    if (secs[index].isEmpty()) return plain_text(d, seps);
    const QString chosen = secs[index];
    // A negative section of its own gets no minus from here; a pattern such as "0;(0)" shows the
    // sign itself.
    const bool write_sign = negative && index == 0;
    const Section sec = parse_section(chosen);
    const QString sign = write_sign ? "-" : "";
    if (sec.int_required < 0) return sign + sec.prefix;

    round_to(d, sec.decimals);
    // A value that only rounds to zero keeps its decimal places: under "0.##", 0.001 gives "0.00"
    // while an exact 0 gives "0".
    const bool rounded_away = !exact_zero && d.is_zero();

    // A zero whole part is left blank unless the pattern requires digits: 0.5 is ".50" under
    // "#.00" and "0.50" under "0.00".
    QString whole = d.whole == "0" ? QString() : d.whole;
    if (whole.size() < sec.int_required) whole = whole.rightJustified(sec.int_required, '0');
    // Runs after the zero padding, so padded digits are grouped too: 5 under "0,000" becomes
    // 0,005. Going from the right keeps the positions still to come valid.
    if (sec.grouping)
        for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, seps.thousands);

    QString frac = d.frac;
    if (!rounded_away)
        while (frac.size() > sec.dec_required && frac.endsWith('0')) frac.chop(1);

    QString out = sign + sec.prefix + whole;
    if (!frac.isEmpty()) out += seps.decimal + frac;
    return out + sec.suffix;
}

}  // namespace

NumberSeparators number_separators() {
    return NumberSeparators{QChar(g_decimal.load()), QChar(g_thousands.load())};
}

void set_number_separators(NumberSeparators s) {
    g_decimal = s.decimal.unicode();
    g_thousands = s.thousands.unicode();
}

NumberSeparators system_number_separators() {
    const QString point = QLocale::system().decimalPoint();
    NumberSeparators s;
    s.decimal = point.isEmpty() ? QChar('.') : point[0];
    // Derived from the decimal separator, not asked of the system, so the two always differ.
    s.thousands = s.decimal == ',' ? QChar('.') : QChar(',');
    return s;
}

bool pemisah_desimal_koma() { return number_separators().decimal == ','; }

QString format_float(const QString &pattern, Money value) {
    return format_float(pattern, value, number_separators());
}

QString format_float(const QString &pattern, Money value, NumberSeparators seps) {
    return format_decimal(pattern, from_money(value), seps);
}

QString format_float(const QString &pattern, const QString &decimal_text) {
    return format_float(pattern, decimal_text, number_separators());
}

QString format_float(const QString &pattern, const QString &decimal_text, NumberSeparators seps) {
    return format_decimal(pattern, from_text(decimal_text), seps);
}

// The result still has the user's decimal separator. Reading stops at "@", so "5000@2" gives
// "5000".
QString strip_thousand_separators(const QString &text) {
    if (text.isEmpty() || (text.size() <= 4 && text.count(' ') == text.size())) return "0";
    const QChar sep = pemisah_desimal_koma() ? QChar('.') : QChar(',');
    QString out;
    for (QChar c : text) {
        if (c == '@') break;
        if (c != sep) out += c;
    }
    return out;
}

QString decimal_to_sql(const QString &text) {
    if (!pemisah_desimal_koma()) return text;
    QString out = text;
    return out.replace(',', '.');
}

// Stripping must come first. With a decimal comma, "1.234,5" becomes "1234,5" and then "1234.5";
// in the other order both points would be stripped, leaving 12345.
std::optional<Money> parse_typed_amount(const QString &text) {
    return Money::parse(decimal_to_sql(strip_thousand_separators(text)));
}

// Money::parse refuses malformed text and excessive numbers alike. The pattern lets through only
// plain numbers, so for these a refusal can only mean the range.
bool typed_amount_out_of_range(const QString &text) {
    static const QRegularExpression angka("^\\s*-?\\d+(\\.\\d*)?\\s*$");
    const QString polos = decimal_to_sql(strip_thousand_separators(text));
    return angka.match(polos).hasMatch() && !Money::parse(polos);
}
