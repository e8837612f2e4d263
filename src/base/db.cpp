/*
 * Talks to a MySQL server over one connection, and reads the settings for it. exec(), scalar() and
 * the transaction calls go through query() to query_rows() and run(), which puts held statements
 * in front and passes one joined text to send(). send() reads the answers in statement order and
 * deals them out to the row sinks. The affected count and the error describe the latest send, so
 * callers read them before the next call. connect() must come first, and close() forgets whatever
 * belonged to the old connection.
 */
#include "base/db.h"

#include <QFile>
#include <QTextStream>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <mysql.h>

int DbResult::column(const QString &name) const { return field_position(fields, name); }

QString DbResult::text(size_t row, int col) const {
    // column() gives -1 for an unknown name, which ends here as an empty text.
    if (row >= rows.size() || col < 0 || size_t(col) >= rows[row].size()) return {};
    return rows[row][size_t(col)].value_or(QString());
}

QString DbResult::text(size_t row, const QString &name) const { return text(row, column(name)); }

Db::Db() = default;
Db::~Db() { close(); }

void Db::close() {
    if (conn_) mysql_close(conn_);
    conn_ = nullptr;
    drop_deferred();
    multi_statements_ = false;
    max_packet_.reset();
}

void Db::drop_deferred() {
    deferred_.clear();
    deferred_count_ = 0;
    deferred_watched_.clear();
    deferred_order_.clear();
}

// Switching in either direction discards warnings not yet taken, so take_warnings() has to come
// before it.
void Db::watch_warnings(bool on, bool every_statement) {
    watch_ = !on ? Watch::Off : every_statement ? Watch::EveryStatement : Watch::ByCount;
    warnings_.clear();
    warnings_unread_ = false;
}

namespace {
// Judges by the first word alone: a statement that opens with a comment or a bracket does not
// count as writing. The casts matter because isspace() and isalpha() are undefined for negative
// char values, which UTF-8 bytes can be.
bool writes(const QByteArray &statement) {
    qsizetype i = 0;
    while (i < statement.size() && std::isspace(static_cast<unsigned char>(statement[i]))) ++i;
    qsizetype j = i;
    while (j < statement.size() && std::isalpha(static_cast<unsigned char>(statement[j]))) ++j;
    const QByteArray word = statement.mid(i, j - i).toUpper();
    return word == "INSERT" || word == "UPDATE" || word == "REPLACE" || word == "DELETE";
}

// The answer of "SHOW WARNINGS": Level, Code, Message.
bool warnings_look(MYSQL_RES *res) {
    // The count comes first, as the comparison reads three fields.
    if (mysql_num_fields(res) != 3) return false;
    const MYSQL_FIELD *f = mysql_fetch_fields(res);
    return std::strcmp(f[0].name, "Level") == 0 && std::strcmp(f[1].name, "Code") == 0 &&
           std::strcmp(f[2].name, "Message") == 0;
}
}  // namespace

QByteArray Db::watched_text(const QByteArray &statement, std::vector<QByteArray> &watched) const {
    if (watch_ != Watch::EveryStatement || !writes(statement)) return statement;
    watched.push_back(statement);
    return statement + "\n;SHOW WARNINGS";
}

namespace {
// A statement's entry in the order of its text.
QByteArray order_entry(const QByteArray &statement) { return writes(statement) ? statement : QByteArray(); }
}  // namespace

// Must be the next command after the statement, because the server keeps diagnostics only for the
// latest one. It goes past send(), which would reset the error and affected count and take the
// thread's waiting work.
bool Db::read_warnings(const QByteArray &statement) {
    const unsigned long long affected = affected_;
    static const char show[] = "SHOW WARNINGS";
    if (mysql_real_query(conn_, show, sizeof show - 1) != 0) {
        take_error();
        return false;
    }
    MYSQL_RES *res = mysql_store_result(conn_);
    if (!res) {
        take_error();
        return false;
    }
    keep_warnings(res, statement);
    mysql_free_result(res);
    affected_ = affected;
    return true;
}

// Keeps rows of level Warning with one of three codes: a Warning 1265 is stored with its
// statement, while a Note 1265 or a Warning 1292 is passed over.
void Db::keep_warnings(MYSQL_RES *res, const QByteArray &statement) {
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        if (!row[0] || !row[1] || std::strcmp(row[0], "Warning") != 0) continue;
        const unsigned code = unsigned(std::strtoul(row[1], nullptr, 10));
        // Notes (a fraction rounded to the column's places) and other warnings ("" read
        // as 0) are what the shop's statements rely on.
        if (code != 1264 && code != 1265 && code != 1406) continue;
        warnings_.push_back({code, QString::fromUtf8(row[2] ? row[2] : ""), QString::fromUtf8(statement)});
    }
}

void Db::take_error() {
    if (!conn_) return;
    errno_ = mysql_errno(conn_);
    error_ = QString::fromUtf8(mysql_error(conn_));
}

bool Db::connect(const DbParams &params) {
    close();
    params_ = params;
    errno_ = 0;
    error_.clear();
    conn_ = mysql_init(nullptr);
    if (!conn_) {
        // Without a handle there is nothing to ask for an error, so the client library's
        // out-of-memory code is set by hand.
        errno_ = 2008;
        error_ = "MySQL client ran out of memory";
        return false;
    }
    // A silent reconnect would start a new session without the sql_mode, the open transaction or
    // the multi-statement setting that this object counts on.
    my_bool off = 0;
    mysql_optionsv(conn_, MYSQL_OPT_RECONNECT, &off);
    unsigned timeout = params.connect_timeout_s;
    mysql_optionsv(conn_, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_optionsv(conn_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const QByteArray host = params.host.toUtf8(), user = params.user.toUtf8(),
                     pass = params.password.toUtf8(), db = params.database.toUtf8(),
                     sock = params.unix_socket.toUtf8();
    if (!mysql_real_connect(conn_, host.constData(), user.constData(), pass.constData(),
                            db.isEmpty() ? nullptr : db.constData(), params.port,
                            sock.isEmpty() ? nullptr : sock.constData(), CLIENT_MULTI_RESULTS)) {
        // The error lives in the handle, so it is copied before the handle is closed.
        take_error();
        mysql_close(conn_);
        conn_ = nullptr;
        return false;
    }
    return set_session();
}

bool Db::set_session() {
    if (mysql_set_character_set(conn_, "utf8mb4") != 0) {
        take_error();
        return false;
    }
    // Notes (a fraction rounded to its column's places) are no warning the program acts
    // on: unrecorded, they leave a statement's warning count to the warnings.
    return exec("SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION',sql_notes=0");
}

namespace {
// One slot per thread, so work left by one thread never runs inside another thread's statement.
thread_local std::function<void()> g_work_while_server_answers;
}  // namespace

void work_while_server_answers(std::function<void()> work) { g_work_while_server_answers = std::move(work); }

// Empties the slot as it reads it, so the same work cannot run twice.
std::function<void()> take_work_while_server_answers() { return std::exchange(g_work_while_server_answers, {}); }

namespace {
// Keeps the rows of a result set as text.
class ResultSink : public DbRowSink {
public:
    explicit ResultSink(DbResult &out) : out_(out) {}
    bool start(const std::vector<DbField> &fields, quint64 row_count) override {
        out_.fields = fields;
        out_.rows.reserve(size_t(row_count));
        return true;
    }
    bool row(const char *const *values, const unsigned long *lengths) override {
        const size_t n = out_.fields.size();
        // Values start as nullopt, so SQL NULL stays distinct from an empty text. The byte lengths
        // are used because a value may contain a zero byte.
        std::vector<DbValue> r(n);
        for (size_t i = 0; i < n; ++i)
            if (values[i]) r[i] = QString::fromUtf8(values[i], qsizetype(lengths[i]));
        out_.rows.push_back(std::move(r));
        return true;
    }

private:
    DbResult &out_;
};

// Keeps nothing: the answer of a statement that has none worth keeping.
class DiscardSink : public DbRowSink {
public:
    bool start(const std::vector<DbField> &, quint64) override { return true; }
    bool row(const char *const *, const unsigned long *) override { return true; }
};

// Held statements go out together with the next one, but never in a packet the
// server or the client library would refuse.
constexpr qint64 kLargestJoinedText = 1 << 20;
}  // namespace

// Compares the raw server names with the last result's and rebuilds the list only when something
// differs. The reference returned is good until the next result is read, so a sink that needs the
// fields longer must copy them, as ResultSink does.
const std::vector<DbField> &Db::fields_of(MYSQL_RES *res) {
    const unsigned n = mysql_num_fields(res);
    const MYSQL_FIELD *f = mysql_fetch_fields(res);
    const auto same = [&](unsigned i) {
        const DbField &d = last_fields_[i];
        const QByteArray &name = last_field_names_[i];
        return d.type == int(f[i].type) && d.length == unsigned(f[i].length) && d.decimals == f[i].decimals &&
               std::strcmp(name.constData(), f[i].name) == 0;
    };
    // The sizes are compared first, so same() never indexes past the kept list.
    bool reuse = last_fields_.size() == n;
    for (unsigned i = 0; reuse && i < n; ++i) reuse = same(i);
    if (reuse) return last_fields_;
    last_fields_.clear();
    last_field_names_.clear();
    last_fields_.reserve(n);
    last_field_names_.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        DbField fld;
        fld.name = QString::fromUtf8(f[i].name);
        fld.type = int(f[i].type);
        fld.length = unsigned(f[i].length);
        fld.decimals = f[i].decimals;
        fld.numeric = IS_NUM(f[i].type);
        last_fields_.push_back(std::move(fld));
        last_field_names_.emplace_back(f[i].name);
    }
    return last_fields_;
}

bool Db::query(const QString &sql, DbResult &out) {
    // Emptied before sending, so a failed query does not leave rows of an earlier one in out.
    out = DbResult{};
    ResultSink sink(out);
    return query_rows(sql, sink);
}

bool Db::query_rows(const QString &sql, DbRowSink &sink) { return run({sql.toUtf8()}, {&sink}); }

bool Db::query_both(const QString &first, DbResult &first_out, const QString &second, DbResult &second_out,
                    const QString &then) {
    first_out = DbResult{};
    second_out = DbResult{};
    ResultSink a(first_out), b(second_out);
    if (then.isEmpty()) return run({first.toUtf8(), second.toUtf8()}, {&a, &b});
    // Sinks are matched to statements by position, so the third one needs its own even though its
    // answer is dropped.
    DiscardSink c;
    return run({first.toUtf8(), second.toUtf8(), then.toUtf8()}, {&a, &b, &c});
}

// Joins the new statements behind the held ones if the text fits in joined_room(). A single
// statement with nothing held skips that question and is sent whatever its size.
bool Db::run(const std::vector<QByteArray> &statements, const std::vector<DbRowSink *> &sinks) {
    std::vector<QByteArray> texts, watched, order;
    for (const QByteArray &s : statements) {
        texts.push_back(watched_text(s, watched));
        order.push_back(order_entry(s));
    }
    if (deferred_count_ > 0 || texts.size() > 1) {
        const std::optional<qint64> room = joined_room();
        if (!room) return false;
        qint64 own = 0;
        // Two bytes per text allow for the "\n;" separator: texts of 100 and 50 bytes count as
        // 154.
        for (const QByteArray &t : texts) own += t.size() + 2;
        // When held and new texts do not fit together, the held ones go first in their own round
        // trip; if one of them fails, nothing new is sent.
        if (deferred_count_ > 0 && deferred_.size() + own > *room && !flush()) return false;
        if (texts.size() > 1 && own > *room) {
            for (size_t i = 0; i < texts.size(); ++i) {
                std::vector<QByteArray> one;
                // Called again only to fill the list for this one statement; its text is already
                // in texts.
                watched_text(statements[i], one);
                if (!send(texts[i], 0, {sinks[i]}, std::move(one), {order[i]})) return false;
            }
            return true;
        }
    }
    QByteArray text = deferred_;
    const int held = deferred_count_;
    std::vector<QByteArray> all = std::move(deferred_watched_);
    std::vector<QByteArray> all_order = std::move(deferred_order_);
    // Cleared before sending, so a failed send does not leave the held statements to go out a
    // second time.
    drop_deferred();
    all.insert(all.end(), watched.begin(), watched.end());
    all_order.insert(all_order.end(), order.begin(), order.end());
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) text += "\n;";
        text += texts[i];
    }
    return send(text, held, sinks, std::move(all), std::move(all_order));
}

bool Db::flush() {
    if (deferred_count_ == 0) return true;
    QByteArray text = deferred_;
    text.chop(2);  // the last one's "\n;"
    // The last held statement takes the sink and the others are skipped: three held give held = 2
    // and one sink.
    const int held = deferred_count_ - 1;
    std::vector<QByteArray> watched = std::move(deferred_watched_);
    std::vector<QByteArray> order = std::move(deferred_order_);
    drop_deferred();
    DiscardSink sink;
    return send(text, held, {&sink}, std::move(watched), std::move(order));
}

// True usually means held and not yet run; an error in the statement then shows up in a later
// call.
bool Db::defer(const QString &sql) {
    const std::optional<qint64> room = joined_room();
    if (!room) return false;
    std::vector<QByteArray> watched;
    const QByteArray statement = sql.toUtf8();
    const QByteArray own = watched_text(statement, watched);
    if (deferred_count_ > 0 && deferred_.size() + own.size() + 2 > *room && !flush()) return false;
    // Too long to join any other, so it runs at once. Anything held was flushed by the check
    // above, which keeps the order.
    if (own.size() + 2 > *room) return exec(sql);
    // A line comment at the end of a statement ends with its line, not with ";".
    deferred_ += own;
    deferred_ += "\n;";
    ++deferred_count_;
    deferred_watched_.insert(deferred_watched_.end(), watched.begin(), watched.end());
    // Noted whatever the watch mode is, since send() looks at the mode in force when the text goes
    // out.
    deferred_order_.push_back(order_entry(statement));
    return true;
}

std::optional<qint64> Db::joined_room() {
    const std::optional<qint64> limit = max_allowed_packet();
    if (!limit) return std::nullopt;
    // Leaves 1024 bytes below the server's limit and never passes 1 MiB: a limit of 65536 gives
    // 64512, one of 16777216 gives 1048576.
    return std::min(*limit - 1024, kLargestJoinedText);
}

std::optional<qint64> Db::max_allowed_packet() {
    if (!max_packet_) {
        // Sent on its own: whatever is held waits for a known limit.
        DbResult r;
        ResultSink sink(r);
        // Goes straight to send(), because with statements held query() would lead through run()
        // and joined_room() back to here. A failure is not remembered, so the next call asks
        // again.
        if (!send("select @@max_allowed_packet", 0, {&sink})) return std::nullopt;
        max_packet_ = r.text(0, 0).toLongLong();
    }
    return max_packet_;
}

// Sends one text and reads every answer it brings. held, sinks, watched and order must describe
// the statements in the order of the text, because answers are matched to them by counting alone.
bool Db::send(const QByteArray &text, int held, const std::vector<DbRowSink *> &sinks,
              std::vector<QByteArray> watched, std::vector<QByteArray> order) {
    affected_ = 0;
    errno_ = 0;
    error_.clear();
    if (!conn_) {
        // Set by hand so that connection_lost() also answers true for a connection that is not
        // open.
        errno_ = 2006;
        error_ = "MySQL server has gone away";
        return false;
    }
    // Several statements in one text need the connection's consent, asked once.
    if (held + sinks.size() > 1 && !multi_statements_) {
        if (mysql_set_server_option(conn_, MYSQL_OPTION_MULTI_STATEMENTS_ON) != 0) {
            take_error();
            return false;
        }
        multi_statements_ = true;
    }
    if (mysql_send_query(conn_, text.constData(), (unsigned long)text.size()) != 0) {
        take_error();
        return false;
    }
    // Runs in whichever send of this thread comes first, the packet limit question included. A
    // send that fails before this point leaves the work waiting.
    if (const std::function<void()> work = take_work_while_server_answers()) work();
    if (mysql_read_query_result(conn_) != 0) {
        take_error();
        return false;
    }
    // Results come in statement order: the held ones' are dropped, then each of the
    // others gives its first result to its sink (further results of one statement,
    // as a procedure gives, are read and dropped).
    size_t next_sink = 0, next_watched = 0, next_statement = 0;
    // Once a sink refuses, later rows are skipped but the loop goes on, since the connection takes
    // no new command while results are unread.
    bool stopped = false;
    QByteArray warned_last;  // the text's last statement, when its warnings are to be read
    do {
        QByteArray warned;  // this statement, when it is watched and had warnings
        MYSQL_RES *res = mysql_store_result(conn_);
        // A watched statement's warnings come right after its own answer.
        if (res && next_watched < watched.size() && warnings_look(res)) {
            // This answer uses up neither a held place nor a sink, so the counts below stay in
            // step with the real statements.
            keep_warnings(res, watched[next_watched++]);
            mysql_free_result(res);
        } else {
            if (next_statement < order.size() && watch_ == Watch::ByCount && !order[next_statement].isEmpty() &&
                mysql_warning_count(conn_) > 0)
                warned = order[next_statement];
            ++next_statement;
            // Chosen before held is lowered, so the last held statement gets none: with held = 2
            // and two sinks, answers one and two are dropped and three and four are delivered.
            DbRowSink *sink = held == 0 && next_sink < sinks.size() ? sinks[next_sink++] : nullptr;
            if (held > 0) --held;
            if (res) {
                if (sink && !stopped) {
                    const std::vector<DbField> &fields = fields_of(res);
                    const quint64 count = mysql_num_rows(res);
                    stopped = !sink->start(fields, count);
                    while (!stopped) {
                        MYSQL_ROW row = mysql_fetch_row(res);
                        if (!row) break;
                        stopped = !sink->row(row, mysql_fetch_lengths(res));
                    }
                    // For a result set the affected count is its number of rows; with several
                    // sinks the last statement's count remains.
                    affected_ = count;
                }
                mysql_free_result(res);
            } else if (mysql_field_count(conn_) != 0) {
                // Fields were announced but no result came, so fetching it failed; a statement
                // without a result set announces none.
                take_error();
                return false;
            } else if (sink) {
                affected_ = mysql_affected_rows(conn_);
            }
        }
        // 0 means another answer follows, -1 that there are no more, and above 0 that the next
        // statement failed. An error in any statement after the first surfaces here.
        const int next = mysql_next_result(conn_);
        if (next > 0) {
            take_error();
            return false;
        }
        // Its warnings stay readable only while nothing has run after it.
        if (!warned.isEmpty()) {
            if (next == 0) warnings_unread_ = true;
            else warned_last = warned;
        }
        if (next < 0) break;
    } while (true);
    // Waits until after the loop, because a new command needs all earlier answers to have been
    // read.
    if (!warned_last.isEmpty() && !read_warnings(warned_last)) return false;
    return !stopped;
}

bool Db::exec(const QString &sql) {
    DbResult ignored;
    return query(sql, ignored);
}

// A failed query, no rows and SQL NULL all give nullopt; error_number() tells the failure apart.
std::optional<QString> Db::scalar(const QString &sql) {
    DbResult r;
    if (!query(sql, r) || r.rows.empty() || r.rows[0].empty()) return std::nullopt;
    return r.rows[0][0];
}

// Does not go through send(), so held statements stay held and later run with the new database
// selected; call flush() first if they belong to the old one.
bool Db::select_database(const QString &name) {
    if (!conn_) return false;
    if (mysql_select_db(conn_, name.toUtf8().constData()) != 0) {
        take_error();
        return false;
    }
    params_.database = name;
    return true;
}

// Held statements go out in front of START TRANSACTION and so run outside the new transaction.
bool Db::begin() { return exec("START TRANSACTION"); }
// Held statements travel in front of COMMIT, and if one fails the server does not reach the
// COMMIT.
bool Db::commit() { return exec("COMMIT"); }
bool Db::rollback() {
    // Without this the held statements would be sent and run in front of the ROLLBACK.
    drop_deferred();
    return exec("ROLLBACK");
}

bool Db::connection_lost() const {
    return errno_ == 2006 || errno_ == 2013 || errno_ == 2055;
}

// With reconnect off, a lost connection is reported here and not reopened.
bool Db::ping() {
    if (!conn_) return false;
    if (mysql_ping(conn_) != 0) {
        take_error();
        return false;
    }
    return true;
}

DbParams mysql_settings() {
    DbParams p;
    QFile f("mysql.ini");
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&f);
        QStringList lines;
        while (!in.atEnd()) lines << in.readLine();
        // A line past the end of the file reads as empty, so a short file leaves the remaining
        // defaults in place.
        auto line = [&](int i) { return i < lines.size() ? lines[i].trimmed() : QString(); };
        if (!line(0).isEmpty()) p.host = line(0);
        if (!line(1).isEmpty()) p.port = line(1).toUInt();
        if (!line(2).isEmpty()) p.user = line(2);
        // Not trimmed, as blanks may belong to the password; an empty line counts too.
        if (lines.size() > 3) p.password = lines[3];
        if (!line(4).isEmpty()) p.unix_socket = line(4);
    }
    auto env = [](const char *name) { return qEnvironmentVariable(name); };
    if (!env("POS_MYSQL_HOST").isEmpty()) p.host = env("POS_MYSQL_HOST");
    if (!env("POS_MYSQL_PORT").isEmpty()) p.port = env("POS_MYSQL_PORT").toUInt();
    if (!env("POS_MYSQL_USER").isEmpty()) p.user = env("POS_MYSQL_USER");
    // Tests for being set and not for content, so an empty variable can replace a password from
    // the file.
    if (qEnvironmentVariableIsSet("POS_MYSQL_PASSWORD")) p.password = env("POS_MYSQL_PASSWORD");
    if (!env("POS_MYSQL_SOCKET").isEmpty()) p.unix_socket = env("POS_MYSQL_SOCKET");
    return p;
}
