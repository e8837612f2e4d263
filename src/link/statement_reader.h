// Reads one SQL statement of a request the way the server's lexer reads it:
// blanks, comments ("-- ", "#", "/* */"), quoted values ('...' and "..." with
// backslash escapes and doubled quotes), backticked names and brackets. Every
// decision the executor takes on a statement's text (what it writes, which
// databases it names, whether it may be wrapped for counting) is taken on this
// reading, never on a search of the raw text, so a word inside a comment, a
// value or a quoted name cannot steer it.
//
// A statement that cannot be read with certainty (unclosed quote or comment,
// unbalanced brackets, a ";" or a control character outside a value, a comment
// the server would execute) is unreadable; the executor refuses it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct SqlToken {
    enum Kind {
        Word,    // keyword or plain identifier, as written
        Name,    // `backticked` identifier, backticks removed and doubles undone
        Text,    // '...' or "..." value, unescaped
        Symbol,  // any other single character: ( ) , . = @ ...
    };
    Kind kind;
    QString text;
    int depth = 0;        // brackets open before the token (a "(" counts itself only after it)
    qsizetype pos = 0;    // where the token starts in the statement
    qsizetype len = 0;    // its length there, quotes included

    bool is_word(const char *upper) const;   // unquoted word, compared without case
    bool is_symbol(char c) const { return kind == Symbol && text.size() == 1 && text[0] == QChar(c); }
    bool is_identifier() const { return kind == Word || kind == Name; }
};

struct StatementReading {
    QString fault;  // empty when the statement reads with certainty
    std::vector<SqlToken> tokens;
    bool line_comment = false;   // a "-- " or "#" comment: wrapping the text would comment out the rest
    bool readable() const { return fault.isEmpty(); }
};

StatementReading read_statement(const QString &statement);

// The first word as the server reads it, upper-cased; empty when the statement
// does not begin with a word or holds nothing after it.
QString reading_first_word(const StatementReading &reading);

// The tables a change statement writes (INSERT, REPLACE, UPDATE, DELETE), without
// a database part. An UPDATE lists every table named before its SET; a DELETE is
// read in its single-table form only. fault says why the targets cannot be told
// (a derived table or subquery among an UPDATE's targets, a multi-table DELETE).
struct WrittenTables {
    QStringList tables;
    QString fault;
};
WrittenTables written_tables(const StatementReading &reading);

// The value written into column by a one-row INSERT or REPLACE with a column list
// ("insert into t (a,`b`) values ("x","y")"); nullopt when the statement is not of
// that shape or the value is not a quoted text.
std::optional<QString> inserted_value(const StatementReading &reading, const QString &column);

// The values written into column by every row of "insert into t (...) values
// (...),(...)" and nothing after the rows; a null text for each row when the column
// list does not name the column (the row takes its default). nullopt for any other
// shape, or when a row's value is not one quoted text.
std::optional<QStringList> inserted_rows(const StatementReading &reading, const QString &column);

// Databases the statement names in front of a "." (db.table, db.table.column).
// With a two-part name the first part may be a table or alias; it counts as a
// database only when it is one of known_databases (compared without case).
QStringList databases_named(const StatementReading &reading, const QStringList &known_databases);

// What in the statement would use the server's file access (INTO OUTFILE, INTO
// DUMPFILE, LOAD DATA, LOAD XML, LOAD_FILE); empty when nothing.
QString file_access(const StatementReading &reading);

// The statement with every occurrence of the unquoted word (compared without
// case) replaced by one blank; quoted values and names keep it.
QString without_word(const QString &statement, const StatementReading &reading, const char *upper_word);
