/*
 * Rewrites text character by character so that it stays data inside a statement, and reduces codes
 * to the form in which they are compared.
 */
#include "base/sql_quote.h"

QString sql_escape(const QString &value) {
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\'': out += "\\'"; break;
        case '\0': out += "\\0"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case 0x1a: out += "\\Z"; break;
        default: out += c;
        }
    }
    return out;
}

QString sql_value(const QString &value) { return '"' + sql_escape(value) + '"'; }

QString like_escape(const QString &value) {
    QString out;
    out.reserve(value.size() + 4);
    for (const QChar c : value) {
        // "5%" becomes "5\%" here; sql_escape then doubles that backslash, and the string literal
        // turns it back into one before LIKE reads it.
        if (c == '\\' || c == '%' || c == '_') out += '\\';
        out += c;
    }
    return out;
}

bool is_plain_identifier(const QString &name) {
    if (name.isEmpty() || name.size() > 64) return false;
    // The bound of 128 is needed because isLetterOrNumber also accepts letters such as "é".
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '_') return false;
    return true;
}

QString code_key(const QString &code) {
    // "ab1  " gives "AB1"; leading blanks stay.
    QString k = code.toUpper();
    while (k.endsWith(' ')) k.chop(1);
    return k;
}
