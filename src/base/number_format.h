// Number patterns ("#,###.##" and friends), the workstation's number separators and
// the two cleaners that turn typed amounts into SQL number text.
#pragma once

#include "base/money.h"

#include <QChar>
#include <QString>
#include <optional>

// The separators every number conversion of the program uses. Process-wide; the
// format synchronisation sets them, the link thread reads them.
struct NumberSeparators {
    QChar decimal = '.';
    QChar thousands = ',';
};

NumberSeparators number_separators();
void set_number_separators(NumberSeparators s);
// The system's own separators: its decimal point, and "." as thousands separator
// when that point is ",", else ",".
NumberSeparators system_number_separators();
// True exactly when the decimal separator is ",".
bool pemisah_desimal_koma();

// Formats a value with a number pattern the way the reference runtime's pattern
// formatter does: "0" a required digit, "#" an optional one, the first "." the
// decimal point, a "," anywhere turns on grouping by three, quoted text and other
// characters are copied, up to three sections "positive;negative;zero". Rounds half
// away from zero. A value that rounds to zero keeps its sign and all its decimal
// places ("-.00"), while an exact zero keeps only the required ones (""). An empty
// pattern or chosen section gives the plain number.
QString format_float(const QString &pattern, Money value);
QString format_float(const QString &pattern, Money value, NumberSeparators seps);
// The same for a decimal text with "." as point ("12.345678", "-0.5"); a text that
// is no number formats as 0.
QString format_float(const QString &pattern, const QString &decimal_text);
QString format_float(const QString &pattern, const QString &decimal_text, NumberSeparators seps);

// Typed amount to number text: an empty text or one of one to four blanks gives
// "0"; otherwise the text up to the first "@" without the thousands separator ("."
// when the decimal separator is ",", else ",").
QString strip_thousand_separators(const QString &text);
// A decimal comma becomes a point when the workstation uses one; else unchanged.
QString decimal_to_sql(const QString &text);
// A typed amount (both cleaners applied) as Money; nullopt when it is no number.
std::optional<Money> parse_typed_amount(const QString &text);
// True when the typed text is a plain number, only one too large for an amount.
bool typed_amount_out_of_range(const QString &text);
