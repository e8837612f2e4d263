/*
 * Turns texts and amounts into the forms that receipts, settings and stored values need. Most
 * helpers work only on their arguments and keep no state; the file reader and the folder lookup
 * depend on the system and the running application. Amounts in words are built by recursion over
 * ever smaller groups of digits and then capitalised. Fixed-width helpers count QChar units, not
 * printed width.
 */
#include "base/text_functions.h"

#include <QCryptographicHash>

#include <QCoreApplication>
#include <QFile>
#include <sys/file.h>

bool text_to_bool(const QString &text) { return text.toUpper() == "TRUE"; }

std::optional<bool> str_to_bool(const QString &text) {
    // The number reading comes first, so "0.0" is false and "-1" true; an empty text fails all
    // three readings and gives nullopt.
    bool number = false;
    const double d = text.toDouble(&number);
    if (number) return d != 0;
    if (text.compare("TRUE", Qt::CaseInsensitive) == 0) return true;
    if (text.compare("FALSE", Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

// Each step names the highest group and recurses on the rest: 1500 gives " seribu" plus the words
// of 500, which are " lima" + " ratus" + the lone blank of 0.
QString number_to_words(int64_t v) {
    static const char *const small[] = {"",      "satu",  "dua",      "tiga",     "empat",   "lima",
                                        "enam",  "tujuh", "delapan", "sembilan", "sepuluh", "sebelas"};
    if (v < 0 || v >= 1000000000000000) return QString();
    if (v < 12) return " " + QString::fromLatin1(small[v]);
    if (v < 20) return number_to_words(v - 10) + " belas";
    if (v < 100) return number_to_words(v / 10) + " puluh" + number_to_words(v % 10);
    // One hundred and one thousand have their own words, "seratus" and "seribu", so 100 to 199 and
    // 1000 to 1999 must be caught before the general branches.
    if (v < 200) return " seratus" + number_to_words(v - 100);
    if (v < 1000) return number_to_words(v / 100) + " ratus" + number_to_words(v % 100);
    if (v < 2000) return " seribu" + number_to_words(v - 1000);
    if (v < 1000000) return number_to_words(v / 1000) + " ribu" + number_to_words(v % 1000);
    if (v < 1000000000) return number_to_words(v / 1000000) + " juta" + number_to_words(v % 1000000);
    // An invoice total of a milliard or more is still written out.
    if (v < 1000000000000) return number_to_words(v / 1000000000) + " miliar" + number_to_words(v % 1000000000);
    return number_to_words(v / 1000000000000) + " triliun" + number_to_words(v % 1000000000000);
}

QString amount_in_words(int64_t v) {
    // Zero and numbers out of range leave nothing here, so the result is just " Rupiah".
    QString s = number_to_words(v).mid(1);
    for (int i = 0; i < s.size(); ++i)
        if (i == 0 || s[i - 1] == ' ') s[i] = s[i].toUpper();
    return s + " Rupiah";
}

QString center_text(const QString &text, int width, const QString &fill) {
    // Width 10 with 5 characters gives start 3 and end 7, so an odd spare position falls on the
    // right. For a text longer than width, start is 1 or less and end at least width, so its first
    // width characters are kept.
    const int start = (width - int(text.size())) / 2 + 1;  // C++ division truncates toward zero
    const int end = int(text.size()) + start - 1;
    QString out;
    int next = 0;
    for (int i = 1; i <= width; ++i) {
        if (i < start || i > end) out += fill;
        else out += text[next++];
    }
    return out;
}

QString pad_text(int width, const QString &text) {
    if (width <= 0) return QString();
    return text.leftJustified(width, ' ', true);
}

QString right_align_text(const QString &text) {
    int n = int(text.size());
    while (n > 0 && text[n - 1] == ' ') --n;
    // A text of blanks alone, or an empty one, is returned as it is.
    if (n == 0) return text;
    return text.mid(n) + text.left(n);
}

QString trim_receipt_text(const QString &text, bool remove_line_breaks) {
    if (text.isEmpty()) return text;
    QString out;
    // The first character decides how breaks are treated: " a\nb" gives "ab", while "a\nb" gives
    // "a-b".
    if (text[0] == ' ') {
        int i = 0;
        while (i < text.size() && text[i] == ' ') ++i;
        out = text.mid(i);
        if (remove_line_breaks) out = strip_newlines(out);
        return out;
    }
    if (!remove_line_breaks) return text;
    for (QChar c : text) {
        if (c == '\r') continue;
        out += c == '\n' ? QChar('-') : c;
    }
    return out;
}

QString strip_quotes(const QString &text) {
    QString out;
    for (QChar c : text)
        if (c != '"' && c != '\'' && c != '*') out += c;
    return out;
}

QString strip_newlines(const QString &text) {
    QString out;
    for (QChar c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

Money ceil_money(Money x) {
    const int64_t whole = x.units() / Money::kScale;  // toward zero
    const int64_t frac = x.units() - whole * Money::kScale;
    // 2.01 stays 2 and 2.02 becomes 3. A negative amount has a fraction of zero or less, so -2.50
    // becomes -2.
    return Money::from_int(frac > Money::kScale / 100 ? whole + 1 : whole);
}

Money identity_real(Money x) { return x; }
void ignore_value(int64_t) {}
void ignore_text_real(const QString &, Money) {}
void empty_form_hook(QObject *, QObject *) {}

std::optional<QString> read_file_text(const QString &path) {
    QFile f(path);
    // LOCK_NB makes this fail at once instead of waiting, so a file that another process holds
    // exclusively locked also gives nullopt.
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // Shut other writers out while reading (they take the same advisory lock).
    if (flock(f.handle(), LOCK_SH | LOCK_NB) != 0) return std::nullopt;
    const QByteArray bytes = f.readAll();
    // readAll alone cannot tell an empty file from a failed read; an empty file gives an empty
    // text, not nullopt.
    const bool ok = f.error() == QFileDevice::NoError;
    flock(f.handle(), LOCK_UN);
    if (!ok) return std::nullopt;
    return QString::fromUtf8(bytes);
}

// Qt needs the QCoreApplication object to exist before it can tell this folder.
QString app_folder() { return QCoreApplication::applicationDirPath() + "/"; }
QString program_folder() { return app_folder(); }

QString password_digest(const QString &text) {
    // The 32 digits form the kind of run that mask_log_secrets blanks out in the log.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
