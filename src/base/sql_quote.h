// The one quoting helper: every value that goes into a statement passes here.
#pragma once

#include <QString>

// Escapes backslash, both quotes, NUL, CR and LF so the value stays one value
// inside a double- or single-quoted SQL string.
QString sql_escape(const QString &value);

// The value escaped and enclosed in double quotes, as the system writes values.
QString sql_value(const QString &value);

// Escapes % and _ (and the escape character) for use inside a LIKE pattern;
// the result still has to pass sql_escape / sql_value.
QString like_escape(const QString &value);

// True when name is a plain identifier (letters, digits, underscore) that may be
// placed unquoted into a statement after it was checked against a fixed list.
bool is_plain_identifier(const QString &name);

// A code as the server compares codes under the tables' collation: letter case and
// trailing blanks aside.
QString code_key(const QString &code);
