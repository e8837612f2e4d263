/*
 * Splits an SQL statement into tokens and answers questions about it from them: which tables it
 * changes, which values it inserts, which databases it names. read_statement comes first and stops
 * with a fault at text it does not accept; the other functions work on its result. Each token
 * carries its bracket depth, which separates a row's own commas from those inside function calls,
 * and its place in the source, which allows cutting words out of the original text. Statements
 * that do not fit the expected forms give a fault or no value instead of a guess.
 */
#include "link/statement_reader.h"

#include <initializer_list>

// Quoted tokens do not match, so a column written `set` or a value 'set' is not taken for the
// keyword.
bool SqlToken::is_word(const char *upper) const {
    return kind == Word && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

namespace {

bool is_blank(char16_t u) { return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\v' || u == '\f'; }
bool is_control(char16_t u) { return u < 0x20 || u == 0x7f; }
// Characters of an unquoted identifier, keyword or number; the server's lexer
// takes every character above ASCII as part of an identifier.
bool is_word_char(char16_t u) {
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '$' || u >= 0x80;
}

// A quoted value from s[i] (the opening quote); out receives it unescaped. Returns
// the index after the closing quote, or -1 when it is not closed.
qsizetype read_quoted(const QString &s, qsizetype i, QString &out) {
    const QChar quote = s[i];
    const bool backslash = quote != QLatin1Char('`');
    for (++i; i < s.size(); ++i) {
        const QChar c = s[i];
        if (backslash && c == QLatin1Char('\\')) {
            // Steps onto the escaped character, so an escaped quote does not close the value; a
            // backslash at the very end leaves it open.
            if (++i >= s.size()) return -1;
            switch (s[i].unicode()) {
            case '0': out += QChar(0); break;
            case 'b': out += QChar('\b'); break;
            case 'n': out += QChar('\n'); break;
            case 'r': out += QChar('\r'); break;
            case 't': out += QChar('\t'); break;
            case 'Z': out += QChar(26); break;
            case '%': case '_': out += QLatin1Char('\\'); out += s[i]; break;
            default: out += s[i];
            }
            continue;
        }
        if (c == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                out += c;
                ++i;
                continue;
            }
            return i + 1;
        }
        out += c;
    }
    return -1;
}

}  // namespace

// Tokens read before a fault stay in the result, so a caller has to look at the fault before
// relying on them. Comments leave no token, and words on either side of one become neighbours.
StatementReading read_statement(const QString &s) {
    StatementReading r;
    const qsizetype n = s.size();
    int depth = 0;
    qsizetype i = 0;
    // The text is unescaped while start and end cover the source including its quotes, so len can
    // be larger than the text.
    const auto token = [&](SqlToken::Kind kind, const QString &text, qsizetype start, qsizetype end) {
        r.tokens.push_back({kind, text, depth, start, end - start});
    };
    while (i < n) {
        const char16_t u = s[i].unicode();
        if (is_blank(u)) {
            ++i;
            continue;
        }
        // Tabs and line breaks were passed as blanks above; other control characters are accepted
        // only inside quotes or comments.
        if (u == 0 || is_control(u)) {
            r.fault = QStringLiteral("karakter kendali di luar nilai");
            return r;
        }
        // "#" and "-- " (two dashes before a blank, a control character or the end)
        // comment out the rest of the line.
        if (u == '#' || (u == '-' && i + 1 < n && s[i + 1] == QLatin1Char('-') &&
                         (i + 2 >= n || is_blank(s[i + 2].unicode()) || is_control(s[i + 2].unicode())))) {
            // Noted for the caller, and reading goes on after the line break. Two dashes followed
            // directly by a digit, as in "5--3", do not get here and become two symbols.
            r.line_comment = true;
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        if (u == '/' && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            // "/*!" and "/*M!" hold code the server runs; a comment inside a comment
            // is read differently by server versions.
            if (i + 2 < n && (s[i + 2] == QLatin1Char('!') ||
                              (s[i + 2] == QLatin1Char('M') && i + 3 < n && s[i + 3] == QLatin1Char('!')))) {
                r.fault = QStringLiteral("komentar yang dijalankan server");
                return r;
            }
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) {
                r.fault = QStringLiteral("komentar tidak ditutup");
                return r;
            }
            const qsizetype inner = s.indexOf(QLatin1String("/*"), i + 2);
            if (inner >= 0 && inner < end) {
                r.fault = QStringLiteral("komentar di dalam komentar");
                return r;
            }
            i = end + 2;
            continue;
        }
        if (u == '\'' || u == '"' || u == '`') {
            QString text;
            const qsizetype end = read_quoted(s, i, text);
            if (end < 0) {
                r.fault = u == '`' ? QStringLiteral("nama tidak ditutup") : QStringLiteral("nilai tidak ditutup");
                return r;
            }
            token(u == '`' ? SqlToken::Name : SqlToken::Text, text, i, end);
            i = end;
            continue;
        }
        if (is_word_char(u)) {
            qsizetype end = i + 1;
            while (end < n && is_word_char(s[end].unicode())) ++end;
            token(SqlToken::Word, s.mid(i, end - i), i, end);
            i = end;
            continue;
        }
        // Refused even at the very end, so one reading holds one statement. A semicolon inside
        // quotes was consumed above.
        if (u == ';') {
            r.fault = QStringLiteral("\";\" di luar nilai");
            return r;
        }
        if (u == ')') {
            // Lowered before the token is stored, while "(" is stored before the depth rises. A
            // pair of brackets thus carries the depth outside it: "f(a)" gives f 0, ( 0, a 1, ) 0.
            if (--depth < 0) {
                r.fault = QStringLiteral("kurung tutup tanpa kurung buka");
                return r;
            }
        }
        // Any other character is a symbol by itself, so ">=" becomes two tokens and "db.t" three.
        token(SqlToken::Symbol, QString(s[i]), i, i + 1);
        if (u == '(') ++depth;
        ++i;
    }
    if (depth != 0) r.fault = QStringLiteral("kurung tidak seimbang");
    return r;
}

// Needs at least two tokens: a statement of one word, such as "commit", gives an empty text.
QString reading_first_word(const StatementReading &r) {
    if (r.tokens.size() < 2 || r.tokens[0].kind != SqlToken::Word) return {};
    return r.tokens[0].text.toUpper();
}

namespace {

// Walks the tokens of a change statement from its first word on.
struct Cursor {
    const std::vector<SqlToken> &t;
    size_t i = 1;

    bool at_end() const { return i >= t.size(); }
    bool word(const char *upper) const { return !at_end() && t[i].is_word(upper); }
    bool symbol(char c) const { return !at_end() && t[i].is_symbol(c); }
    // Passes the words in any order and number, and stops at the first token that is none of them.
    void skip(std::initializer_list<const char *> words) {
        for (bool again = true; again && !at_end();) {
            again = false;
            for (const char *w : words)
                if (t[i].is_word(w)) {
                    ++i;
                    again = true;
                    break;
                }
        }
    }
    // A name with its database part ("db.table", "`db`.`table`"): its last part.
    std::optional<QString> name() {
        if (at_end() || !t[i].is_identifier()) return std::nullopt;
        QString last = t[i++].text;
        while (i + 1 < t.size() && t[i].is_symbol('.') && t[i + 1].is_identifier()) {
            last = t[i + 1].text;
            i += 2;
        }
        return last;
    }
};

bool is_insert(const StatementReading &r) {
    return !r.tokens.empty() && (r.tokens[0].is_word("INSERT") || r.tokens[0].is_word("REPLACE"));
}

// Past the modifiers and INTO of an INSERT or REPLACE, at its table.
Cursor insert_target(const StatementReading &r) {
    Cursor c{r.tokens};
    c.skip({"LOW_PRIORITY", "DELAYED", "HIGH_PRIORITY", "IGNORE"});
    if (c.word("INTO")) ++c.i;
    return c;
}

}  // namespace

// When fault is set the tables are not a usable list: the refusal of a bracket in an UPDATE can
// leave names already gathered in it.
WrittenTables written_tables(const StatementReading &r) {
    WrittenTables w;
    if (!r.readable()) {
        w.fault = r.fault;
        return w;
    }
    if (r.tokens.empty()) {
        w.fault = QStringLiteral("perintah kosong");
        return w;
    }
    const SqlToken &first = r.tokens[0];
    if (is_insert(r)) {
        // Just the target counts; tables read by an INSERT ... SELECT are not listed.
        Cursor c = insert_target(r);
        if (const auto name = c.name())
            w.tables << *name;
        else
            w.fault = QStringLiteral("tabel tujuan tidak terbaca");
        return w;
    }
    if (first.is_word("UPDATE")) {
        Cursor c{r.tokens};
        c.skip({"LOW_PRIORITY", "IGNORE"});
        // Table references up to the SET of this statement (not one inside brackets).
        bool expect_table = true;
        // A name is expected at the start and after a comma or JOIN; aliases and ON conditions are
        // stepped over. "update a join b on a.id=b.id set ..." gives a and b, so a table that is
        // merely joined is listed too. Any bracket before SET is refused, even one around an ON
        // condition.
        while (!c.at_end()) {
            const SqlToken &tok = c.t[c.i];
            if (tok.depth == 0 && tok.is_word("SET")) break;
            if (tok.is_symbol('(')) {
                w.fault = QStringLiteral("tabel turunan atau subquery di antara tabel yang diubah");
                return w;
            }
            if (expect_table) {
                const auto name = c.name();
                if (!name) break;
                w.tables << *name;
                expect_table = false;
                continue;
            }
            if (tok.is_symbol(',') || tok.is_word("JOIN") || tok.is_word("STRAIGHT_JOIN")) expect_table = true;
            ++c.i;
        }
        // Reached without a SET, or with a table still expected as in "update a, set x=1", the
        // list is incomplete and is dropped.
        if (c.at_end() || expect_table || !c.t[c.i].is_word("SET")) {
            w.tables.clear();
            w.fault = QStringLiteral("tabel yang diubah tidak terbaca");
        }
        return w;
    }
    if (first.is_word("DELETE")) {
        Cursor c{r.tokens};
        c.skip({"LOW_PRIORITY", "QUICK", "IGNORE"});
        std::optional<QString> name;
        if (c.word("FROM")) {
            ++c.i;
            name = c.name();
        }
        // The name must be followed by the end or a clause of a single-table DELETE. "delete from
        // t where ..." passes, while "delete a from a join b", a USING clause and an alias after
        // the table are refused.
        if (!name || !(c.at_end() || c.word("WHERE") || c.word("ORDER") || c.word("LIMIT") ||
                       c.word("RETURNING") || c.word("PARTITION"))) {
            w.fault = QStringLiteral("hapus lebih dari satu tabel");
            return w;
        }
        w.tables << *name;
        return w;
    }
    w.fault = QStringLiteral("bukan perintah perubahan");
    return w;
}

namespace {
// The cursor on the first row of "insert into t (a,`b`) values (...)" and the
// position of column in the column list (-1 when the list does not name it).
std::optional<std::pair<Cursor, int>> first_values_row(const StatementReading &r, const QString &column) {
    if (!r.readable() || !is_insert(r)) return std::nullopt;
    Cursor c = insert_target(r);
    if (!c.name() || !c.symbol('(')) return std::nullopt;
    int wanted = -1;
    int index = 0;
    for (++c.i; !c.at_end() && !c.symbol(')'); ++c.i) {
        const SqlToken &tok = c.t[c.i];
        if (tok.is_symbol(','))
            ++index;
        else if (tok.is_identifier() && tok.text.compare(column, Qt::CaseInsensitive) == 0)
            wanted = index;
        else if (!tok.is_identifier())
            return std::nullopt;
    }
    if (c.at_end()) return std::nullopt;
    ++c.i;
    if (!c.word("VALUES") && !c.word("VALUE")) return std::nullopt;
    ++c.i;
    return std::pair{c, wanted};
}

// The value at position wanted of the row the cursor stands on, which must be one
// quoted text alone; the cursor is left on the row's closing bracket.
std::optional<QString> row_value(Cursor &c, int wanted) {
    if (!c.symbol('(')) return std::nullopt;
    const int depth = c.t[c.i].depth + 1;
    int index = 0;
    std::vector<const SqlToken *> value;
    for (++c.i; !c.at_end(); ++c.i) {
        const SqlToken &tok = c.t[c.i];
        if (tok.depth < depth) break;  // the closing bracket
        if (tok.depth == depth && tok.is_symbol(',')) {
            ++index;
            continue;
        }
        if (index == wanted) value.push_back(&tok);
    }
    if (c.at_end() || value.size() != 1 || value[0]->kind != SqlToken::Text) return std::nullopt;
    return value[0]->text;
}
}  // namespace

// Looks at the first row alone, and a column missing from the list gives no value; inserted_rows
// gives an empty text there.
std::optional<QString> inserted_value(const StatementReading &r, const QString &column) {
    auto start = first_values_row(r, column);
    if (!start || start->second < 0) return std::nullopt;
    return row_value(start->first, start->second);
}

// Gives one element per row or nothing at all. For column b, "(a,b) values (1,'x'),(2,'y')" gives
// x and y; a single row without a quoted text in that place voids the whole answer.
std::optional<QStringList> inserted_rows(const StatementReading &r, const QString &column) {
    auto start = first_values_row(r, column);
    if (!start) return std::nullopt;
    Cursor &c = start->first;
    QStringList out;
    while (true) {
        if (start->second < 0) {
            // Not named: the row takes the column's default. Its bracket is skipped whole.
            if (!c.symbol('(')) return std::nullopt;
            const int depth = c.t[c.i].depth;
            // Brackets of function calls inside the row lie deeper, so the loop stops at the row's
            // own closing bracket.
            for (++c.i; !c.at_end() && !(c.t[c.i].depth == depth && c.symbol(')')); ++c.i) {
            }
            if (c.at_end()) return std::nullopt;
            out << QString();
        } else {
            const std::optional<QString> value = row_value(c, start->second);
            if (!value) return std::nullopt;
            out << *value;
        }
        // Both branches leave the cursor on the closing bracket. Past it, either the statement
        // ends or a comma leads to the next row.
        ++c.i;
        if (c.at_end()) return out;
        if (!c.symbol(',')) return std::nullopt;  // ON DUPLICATE KEY UPDATE, RETURNING, ...
        ++c.i;
    }
}

// A two-part name may be database.table or table.column, so its first part counts only if it is in
// known_databases, compared without case. "a.b.c" and "a.b.*" count without that. Names are
// returned as the statement spells them, so two spellings of one database can both appear.
QStringList databases_named(const StatementReading &r, const QStringList &known_databases) {
    QStringList out;
    const auto &t = r.tokens;
    for (size_t i = 0; i + 2 < t.size(); ++i) {
        if (!t[i].is_identifier() || !t[i + 1].is_symbol('.')) continue;
        if (i > 0 && t[i - 1].is_symbol('.')) continue;  // not the start of a name
        if (!t[i + 2].is_identifier() && !t[i + 2].is_symbol('*')) continue;
        // Three parts: the first is always a database.
        const bool three = i + 4 < t.size() && t[i + 2].is_identifier() && t[i + 3].is_symbol('.') &&
                           (t[i + 4].is_identifier() || t[i + 4].is_symbol('*'));
        bool known = three;
        for (const QString &db : known_databases)
            known = known || db.compare(t[i].text, Qt::CaseInsensitive) == 0;
        if (known && !out.contains(t[i].text)) out << t[i].text;
    }
    return out;
}

QString file_access(const StatementReading &r) {
    const auto &t = r.tokens;
    for (size_t i = 0; i < t.size(); ++i) {
        const bool has_next = i + 1 < t.size();
        if (t[i].is_word("INTO") && has_next && (t[i + 1].is_word("OUTFILE") || t[i + 1].is_word("DUMPFILE")))
            return "INTO " + t[i + 1].text.toUpper();
        if (t[i].is_word("LOAD") && has_next && (t[i + 1].is_word("DATA") || t[i + 1].is_word("XML")))
            return "LOAD " + t[i + 1].text.toUpper();
        if (t[i].is_identifier() && t[i].text.compare(QLatin1String("LOAD_FILE"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("LOAD_FILE");
    }
    return {};
}

// Cuts by source positions, so r must be the reading of this same statement. A blank replaces the
// word to keep its neighbours apart when only comments stood between them. For IGNORE in "insert
// ignore into t", positions 7 to 12 are dropped and the text from 13 on is kept.
QString without_word(const QString &statement, const StatementReading &r, const char *upper_word) {
    QString out;
    qsizetype from = 0;
    for (const SqlToken &t : r.tokens) {
        if (!t.is_word(upper_word)) continue;
        out += statement.mid(from, t.pos - from);
        out += QLatin1Char(' ');
        from = t.pos + t.len;
    }
    // from moves past 0 with the first match, so 0 means the word does not occur.
    if (from == 0) return statement;
    return out + statement.mid(from);
}
