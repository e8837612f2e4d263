// Small text and number helpers used all over the program, above all to compose
// fixed-width receipts. Positions count characters from 1 where the comments say so.
#pragma once

#include "base/money.h"

#include <QString>
#include <cstdint>
#include <optional>

class QObject;

// True exactly when the text, upper-cased, is "TRUE" (no trimming).
bool text_to_bool(const QString &text);
// The usual Boolean reading: "True" or "False" in any case, or a number (0 false,
// any other true); nothing for any other text.
std::optional<bool> str_to_bool(const QString &text);

// The number in Indonesian words, each word preceded by one blank; a zero part
// contributes a lone blank (20 gives " dua puluh "). Milliards ("miliar") and
// trillions ("triliun") are written out; empty for negative numbers and from a
// thousand trillion on, beyond any amount of money the program holds.
QString number_to_words(int64_t v);
// number_to_words without its first character, every word capitalised, then
// " Rupiah" (1500 gives "Seribu Lima Ratus  Rupiah").
QString amount_in_words(int64_t v);

// The text centred in width positions; each free position gets the whole fill text.
QString center_text(const QString &text, int width, const QString &fill);
// Exactly width characters: the text cut or filled with blanks on the right.
QString pad_text(int width, const QString &text);
// The text's trailing blanks moved to its front.
QString right_align_text(const QString &text);
// Drops leading blanks; with remove_line_breaks, a text that began with a blank
// loses every CR and LF, any other loses its CRs and gets "-" for each LF.
QString trim_receipt_text(const QString &text, bool remove_line_breaks);
// Without any double quote, single quote or asterisk.
QString strip_quotes(const QString &text);
// Without any carriage return or line feed.
QString strip_newlines(const QString &text);

// The whole part (toward zero), plus one when the fraction is above 0.01.
Money ceil_money(Money x);
Money identity_real(Money x);
void ignore_value(int64_t);
void ignore_text_real(const QString &, Money);
void empty_form_hook(QObject *component, QObject *form);

// The whole file as text, read with other writers shut out; nullopt when the file
// is missing or cannot be read.
std::optional<QString> read_file_text(const QString &path);

// The folder of the program file, ending with "/".
// Lower-case hexadecimal MD5 digest of the text (UTF-8), as passwords are kept in `karyawan`.
QString password_digest(const QString &text);

QString app_folder();
QString program_folder();
