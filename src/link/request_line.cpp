/*
 * Builds and takes apart the tagged text lines that carry requests and replies, keeping no state
 * of its own. Fields are found by the first occurrence of their tags and the last field runs to
 * the end of the line, so statements and content may hold tag text themselves, but the fields
 * before them must not, since the builders do not escape tags. A request goes through
 * parse_request_line, and its names and statements then suit parse_request_fields and
 * split_statements. Answers are written by build_reply_line, and store_value_reply picks the
 * values out of value replies.
 */
#include "link/request_line.h"

// The comparison is exact, so "xml" in lower case is not known.
bool result_format::is_known(const QString &format) {
    return format == xml || format == json || format == ajaxjson || format == jwebson ||
           format == webseloption;
}

QStringList split_text(const QString &separator, const QString &text, int maximum) {
    QStringList out;
    if (text.isEmpty() || maximum < 0) return out;
    // An empty separator would match at the same position again and again, and the loop below
    // would never end.
    if (separator.isEmpty()) return {text};
    qsizetype from = 0;
    while (true) {
        // Checked before each cut, so "a;b;c" with maximum 2 gives "a" and "b", and "c" is dropped
        // rather than joined to the last piece.
        if (maximum > 0 && out.size() == maximum) return out;
        const qsizetype at = text.indexOf(separator, from);
        if (at < 0) {
            // The remainder is added even when empty: "a;" gives "a" and an empty piece, which
            // callers such as relay_user_list have to expect.
            out << text.mid(from);
            return out;
        }
        out << text.mid(from, at - from);
        from = at + separator.size();
    }
}

QString text_after_last_semicolon(const QString &text) {
    const qsizetype at = text.lastIndexOf(';');
    return at < 0 ? text : text.mid(at + 1);
}

QString text_before_caret(const QString &text) {
    const qsizetype at = text.indexOf('^');
    return at < 0 ? text : text.left(at);
}

// Only the first "^" divides, so an entry "barang^nama" gives "barang" from text_before_caret and
// "nama" here.
QString text_after_caret(const QString &text) {
    const qsizetype at = text.indexOf('^');
    return at < 0 ? QString() : text.mid(at + 1).trimmed();
}

QString text_before_tilde(const QString &text) {
    const qsizetype at = text.indexOf('~');
    return at < 0 ? text : text.left(at);
}

QString text_between_markers(const QString &start, const QString &end, const QString &text) {
    const qsizetype s = text.indexOf(start);
    if (s < 0) return {};
    const qsizetype from = s + start.size();
    if (end.isEmpty()) return text.mid(from);
    // The end marker is searched only behind the start marker, so an earlier occurrence does not
    // matter; between_first differs in this.
    const qsizetype e = text.indexOf(end, from);
    return e < 0 ? QString() : text.mid(from, e - from);
}

QString refusal_reason(const QString &reply_text) {
    const qsizetype i = reply_text.indexOf(reply::alasan);
    return i < 0 ? QString() : reply_text.mid(i + reply::alasan.size()).trimmed();
}

QString escape_newlines(const QString &text) {
    if (text.isEmpty()) return QStringLiteral("0");
    QString out = text;
    // LF goes first, so a CR LF pair becomes one "\n" mark. A lone LF leaves no mark, unlike in
    // reply_field.
    out.remove('\n');
    out.replace('\r', QStringLiteral("\\n"));
    return out;
}

namespace {
// Text between the first occurrence of tag a and the first occurrence of tag b (both
// searched from the start); empty when either is missing or b comes first.
QString between_first(const QString &text, const QString &a, const QString &b) {
    const qsizetype s = text.indexOf(a);
    if (s < 0) return {};
    const qsizetype from = s + a.size();
    if (b.isEmpty()) return text.mid(from);
    const qsizetype e = text.indexOf(b);
    // One test covers both a missing b, where e is -1, and a b standing before the field. When b
    // follows a directly, e equals from and the field is simply empty.
    return e < from ? QString() : text.mid(from, e - from);
}
}  // namespace

ProtocolLine parse_request(const QString &line) {
    ProtocolLine p;
    const qsizetype hash = line.indexOf('#');
    p.command = hash < 0 ? line : line.left(hash);
    p.rest = hash < 0 ? QString() : line.mid(hash + 1);
    // For "PESAN#SRV#d#KASIR#k#7#i#INSERT_OK" the rest starts at "SRV", and the fields become
    // "SRV", "KASIR", "7" and "INSERT_OK". Without "#d#" the whole rest counts as the sender.
    const qsizetype d = p.rest.indexOf(QLatin1String("#d#"));
    p.sender = d < 0 ? p.rest : p.rest.left(d);
    p.addressee = between_first(p.rest, "#d#", "#k#");
    p.code = between_first(p.rest, "#k#", "#i#");
    p.content = between_first(p.rest, "#i#", {});
    return p;
}

ResultNames parse_request_fields(const QString &names_field) {
    ResultNames r;
    const QString text = text_after_last_semicolon(names_field);
    if (!text.contains('~')) {
        r.hasil = text;
        return r;
    }
    // The number of tildes passed selects the target: "h~t1^a~t2" puts "h" in hasil, "t1^a" in
    // lookup[0] and "t2" in lookup[1]. Text after an eleventh tilde is dropped, which keeps the
    // index within the array's ten entries.
    int tildes = 0;
    for (const QChar c : text) {
        if (c == '~') {
            ++tildes;
            continue;
        }
        if (tildes == 0)
            r.hasil += c;
        else if (tildes <= 10)
            r.lookup[size_t(tildes - 1)] += c;
    }
    return r;
}

RequestLine parse_request_line(const QString &line) {
    RequestLine r;
    const qsizetype d = line.indexOf(QLatin1String("#d#"));
    r.sender = d < 0 ? line : line.left(d);
    r.addressee = between_first(line, "#d#", "#k#");
    r.code = between_first(line, "#k#", "#i#");
    r.names = between_first(line, "#i#", "#t#");
    r.offset = between_first(line, "#t#", "#l#");
    r.count = between_first(line, "#l#", "#s#");
    r.format = between_first(line, "#s#", "#f#");
    // The empty end tag takes everything to the end of the line, so a statement may contain any
    // tag text without being cut.
    r.statements = between_first(line, "#f#", {});
    return r;
}

QString build_request_line(const RequestLine &r) {
    return r.sender + "#d#" + r.addressee + "#k#" + r.code + "#i#" + r.names + "#t#" + r.offset +
           "#l#" + r.count + "#s#" + r.format + "#f#" + r.statements;
}

// parse_request_line cannot read this form back: without "#i#" both code and names come out empty.
QString build_select_out_line(const RequestLine &r) {
    return "SQL_SELECT_OUT#" + r.sender + "#d#" + r.addressee + "#k#" + r.names + "#t#" + r.offset +
           "#l#" + r.count + "#s#" + r.format + "#f#" + r.statements;
}

namespace {
// A reply travels as one line: a line break inside a field would end the line
// there and let the rest pass for a line of its own.
QString reply_field(const QString &text) {
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) return text;
    QString out = text;
    // The pair must be replaced before the single characters, or one CR LF would be written as two
    // marks.
    out.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    out.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return out;
}
}  // namespace

QString build_reply_line(const QString &responder, const QString &requester, const QString &code,
                         const QString &content) {
    return "PESAN#" + reply_field(responder) + "#d#" + reply_field(requester) + "#k#" + reply_field(code) +
           "#i#" + reply_field(content);
}

namespace {
// Walks a statements field and calls on_char for every character with whether it
// stands outside a quoted value. Quotes are ', " and `; a backslash inside ' or "
// escapes the next character, and a doubled quote stays inside the value.
template <typename F>
void walk_outside_quotes(const QString &text, F on_char) {
    // A null quote means outside; otherwise it holds the character that closes the value. Both the
    // opening and the closing quote are reported as inside.
    QChar quote;
    bool escaped = false;
    for (const QChar c : text) {
        if (quote.isNull()) {
            if (c == '\'' || c == '"' || c == '`') quote = c;
            on_char(c, quote.isNull());
            continue;
        }
        on_char(c, false);
        if (escaped)
            escaped = false;
        else if (c == '\\' && quote != '`')
            escaped = true;
        else if (c == quote)
            quote = QChar();
    }
}
}  // namespace

QStringList split_statements(const QString &field) {
    QString text = field;
    // Line breaks are removed before the walk, inside quoted values too; done afterwards, this
    // would also delete the carriage returns that stand for "~".
    text.remove('\r');
    text.remove('\n');
    if (text.endsWith(';')) text.chop(1);
    QStringList out;
    if (text.isEmpty()) return out;
    QString current;
    // For "INSERT INTO t VALUES('a;b~c');DELETE~FROM t;" the first statement keeps its quoted
    // value unchanged and the second gets a carriage return after DELETE, which first_word accepts
    // as a blank.
    walk_outside_quotes(text, [&](QChar c, bool outside) {
        if (outside && c == ';') {
            out << current;
            current.clear();
        } else if (outside && c == '~') {
            current += '\r';
        } else {
            current += c;
        }
    });
    out << current;
    return out;
}

QString first_word(const QString &statement) {
    qsizetype i = 0;
    while (i < statement.size() && (statement[i].isSpace() || statement[i].category() == QChar::Other_Control))
        ++i;
    const qsizetype start = i;
    while (i < statement.size() && !statement[i].isSpace()) ++i;
    // "COMMIT" alone gives an empty word, while "COMMIT " with a blank behind it gives "COMMIT".
    if (i >= statement.size()) return {};  // one word and nothing after it
    return statement.mid(start, i - start).toUpper();
}

CodeLogin split_code_login(const QString &code) {
    CodeLogin l;
    if (!code.contains('[') || !code.contains(']')) {
        l.code = code;
        return l;
    }
    l.present = true;
    const qsizetype hash = code.indexOf('#');
    // The name is read from index 1, so the bracket must open the code: "[E01#pw]77" has its "#"
    // at 4 and gives "E01", "pw" and "77". Without "#" the login still counts as present, with
    // employee and password empty.
    l.employee = hash < 0 ? QString() : code.mid(1, hash - 1);
    l.password = text_between_markers("#", "]", code);
    l.code = code.mid(code.indexOf(']') + 1);
    return l;
}

QString mask_code_password(const QString &line) {
    const qsizetype k = line.indexOf(QLatin1String("#k#"));
    const qsizetype i = line.indexOf(QLatin1String("#i#"));
    // This also covers a missing "#i#", since i is then -1.
    if (k < 0 || i < k) return line;
    const qsizetype code_start = k + 3;
    const QString code = line.mid(code_start, i - code_start);
    const CodeLogin login = split_code_login(code);
    if (!login.present || login.password.isEmpty()) return line;
    const qsizetype hash = code.indexOf('#');
    // These are the same two positions split_code_login reads the password between, so exactly
    // that text is cut: "[E01#pw]77" becomes "[E01#]77", and the rest of the line stays as it was.
    const qsizetype close = code.indexOf(']', hash + 1);
    if (hash < 0 || close < 0) return line;
    QString masked = code;
    masked.remove(hash + 1, close - hash - 1);
    return line.left(code_start) + masked + line.mid(i);
}

bool store_value_reply(const QString &line, ValueReplies &values) {
    if (line.contains(QLatin1String("SQL_RESULT"))) {
        QString text = text_between_markers(reply::sql_result, {}, line);
        // Lines from build_reply_line hold no carriage return, so it can stand in for the
        // separator without clashing with a value. Empty values keep their place: "A~^~~^~B" gives
        // three.
        text.replace(reply::value_separator, QStringLiteral("\r"));
        values.sql_result_values = split_text("\r", text);
        return true;
    }
    if (line.contains(QLatin1String("LAPORAN_SQL"))) {
        // Values are cut at each ";" after the first "#s#", so "10;;5" gives "10", an empty value
        // and "5". Each reply replaces its own store and leaves the other two untouched.
        values.report_result_values = split_text(";", text_between_markers("#s#", {}, line));
        return true;
    }
    if (line.contains(QLatin1String("SELECT_SQL_CUSTOM_OK"))) {
        values.custom_select_value = text_between_markers(reply::custom_ok, {}, line);
        return true;
    }
    return false;
}
