// Thin RAII wrapper over the MySQL C API: one connection, statements as text,
// buffered result sets. Knows no screen.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct st_mysql;
struct st_mysql_res;

// Where the MySQL server is and which account to use. The defaults are the
// system's fixed values; a shop's own server or the private one of the run and
// test scripts override them (see mysql_settings()).
struct DbParams {
    QString host = "localhost";
    unsigned port = 0;  // 0: the client library's default port
    QString user = "root";
    QString password;
    QString database;  // empty: none selected
    QString unix_socket;
    unsigned connect_timeout_s = 10;
};

// One value of a result set: nullopt is SQL NULL.
using DbValue = std::optional<QString>;

struct DbField {
    QString name;
    int type = 0;         // enum_field_types of the C API
    unsigned length = 0;  // display width
    unsigned decimals = 0;
    bool numeric = false;
};

// Position of the first field called name, without regard to case; -1 when none.
// Names of another length never match, so their letters are not compared: screens
// ask a table of over a hundred columns for one column after another.
template <typename Field>
int field_position(const std::vector<Field> &fields, const QString &name) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.size() == name.size() && fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// A fully buffered result set (mysql_store_result).
struct DbResult {
    std::vector<DbField> fields;
    std::vector<std::vector<DbValue>> rows;

    int column(const QString &name) const;  // -1 when absent (case-insensitive)
    // Value as text; NULL and an absent column give "".
    QString text(size_t row, int col) const;
    QString text(size_t row, const QString &name) const;
    bool empty() const { return rows.empty(); }
};

// A warning the server gave a statement that writes: what it changed on its way in.
struct DbWarning {
    unsigned code = 0;  // 1264 out of range, 1265 data truncated, 1406 data too long
    QString message;    // the server's words, naming the column
    QString statement;  // the statement it was given for
};

// Receives a result set one row at a time (Db::query_rows); the rows are not kept.
class DbRowSink {
public:
    virtual ~DbRowSink() = default;
    // The result's fields and its number of rows, before the first row.
    virtual bool start(const std::vector<DbField> &fields, quint64 row_count) = 0;
    // One row: values as the server sent them (nullptr is SQL NULL) and their byte lengths.
    virtual bool row(const char *const *values, const unsigned long *lengths) = 0;
};

class Db {
public:
    Db();
    ~Db();
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;

    // Opens a connection (closing a previous one) and sets the session:
    // utf8mb4, sql_mode NO_ENGINE_SUBSTITUTION, automatic reconnect off.
    bool connect(const DbParams &params);
    void close();
    bool is_open() const { return conn_ != nullptr; }
    const DbParams &params() const { return params_; }

    // Runs one statement; a result set, if any, is read and discarded.
    bool exec(const QString &sql);
    // Runs one statement and buffers its result set (empty for statements without one).
    bool query(const QString &sql, DbResult &out);
    // Runs a query and hands its rows to sink without keeping them: the rows are held
    // once, in the client library's buffer. False from the sink stops the reading
    // (the sink keeps its own reason; the call then returns false with no error set).
    bool query_rows(const QString &sql, DbRowSink &sink);
    // Runs two statements in one round trip, each buffering its result set, and
    // then `then` (if given) in the same trip; nothing runs after one that fails.
    bool query_both(const QString &first, DbResult &first_out, const QString &second, DbResult &second_out,
                    const QString &then = QString());
    // Runs a query and returns the first column of the first row, or nullopt.
    std::optional<QString> scalar(const QString &sql);

    // Holds a statement whose only answer is success: it goes to the server in
    // front of the next statement sent, in one round trip. A held statement that
    // fails makes that next call fail with its error, and the server runs nothing
    // after it. rollback(), connect() and close() drop what is held.
    bool defer(const QString &sql);
    // Sends what is held, if anything.
    bool flush();
    bool has_deferred() const { return deferred_count_ > 0; }
    // The server's max_allowed_packet, read once per connection.
    std::optional<qint64> max_allowed_packet();

    // While on, the warnings of every statement that writes (INSERT, UPDATE, REPLACE,
    // DELETE) are looked at, and those of level Warning that say a value was cut or
    // changed are kept until taken. The server being lax, a value past its column is
    // stored cut with only such a warning. Each statement's answer carries its count
    // of warnings; they are asked for only when it is not 0, right after the statement
    // when nothing was sent after it. A statement with warnings followed by others in
    // the same round trip leaves them unread (its diagnostics went with the next
    // statement): the caller then runs its work again with every_statement, where each
    // write is followed in its round trip by a look at its warnings.
    void watch_warnings(bool on, bool every_statement = false);
    bool watching_warnings() const { return watch_ != Watch::Off; }
    // The kept warnings, in the order their statements ran; taking empties the list.
    bool has_warnings() const { return !warnings_.empty(); }
    std::vector<DbWarning> take_warnings() { return std::exchange(warnings_, {}); }
    // A watched statement had warnings that could not be read.
    bool warnings_unread() const { return warnings_unread_; }

    bool select_database(const QString &name);
    bool begin();
    bool commit();
    bool rollback();

    unsigned long long affected_rows() const { return affected_; }
    unsigned error_number() const { return errno_; }
    QString error_text() const { return error_; }
    // True when the last error means the connection was lost (2006, 2013, 2055).
    bool connection_lost() const;
    bool ping();

    st_mysql *handle() const { return conn_; }

private:
    void take_error();
    bool set_session();
    void drop_deferred();
    // How long a text joined of several statements may be; nullopt when the limit could not be read.
    std::optional<qint64> joined_room();
    // Runs texts, one sink each, behind what is held: in one round trip when they fit.
    bool run(const std::vector<QByteArray> &texts, const std::vector<DbRowSink *> &sinks);
    // Sends text; the first `held` results are those of held statements and are skipped.
    // watched: the statements of the text followed by a look at their warnings, in order.
    // order: one entry per statement of the text, the statement when it writes, else
    // empty; by count, the writes' warning counts are looked at through it.
    bool send(const QByteArray &text, int held, const std::vector<DbRowSink *> &sinks,
              std::vector<QByteArray> watched = {}, std::vector<QByteArray> order = {});
    // The statement as it is sent: followed by its warnings' look when every statement
    // is watched (then noted in watched).
    QByteArray watched_text(const QByteArray &statement, std::vector<QByteArray> &watched) const;
    // Reads the warnings' look of a watched statement.
    void keep_warnings(st_mysql_res *res, const QByteArray &statement);
    // Asks for the warnings of the statement that ran last.
    bool read_warnings(const QByteArray &statement);

    // The fields of the last result read, with their names as the server sent them:
    // the same statement asked again gives the same fields, which are then not built anew.
    const std::vector<DbField> &fields_of(st_mysql_res *res);
    std::vector<DbField> last_fields_;
    std::vector<QByteArray> last_field_names_;

    st_mysql *conn_ = nullptr;
    QByteArray deferred_;  // held statements, each ended by "\n;"
    int deferred_count_ = 0;
    std::vector<QByteArray> deferred_watched_;  // the held statements followed by their warnings' look
    std::vector<QByteArray> deferred_order_;    // each held statement when it writes, else empty
    enum class Watch { Off, ByCount, EveryStatement };
    Watch watch_ = Watch::Off;
    std::vector<DbWarning> warnings_;
    bool warnings_unread_ = false;
    bool multi_statements_ = false;
    std::optional<qint64> max_packet_;
    DbParams params_;
    unsigned long long affected_ = 0;
    unsigned errno_ = 0;
    QString error_;
};

// Work for the calling thread to do once while its next statement is with a server:
// the statement is sent, the work runs, and then the answer is read. It must not use
// a connection. New work replaces work that has not run.
void work_while_server_answers(std::function<void()> work);
// The calling thread's work that has not run yet (empty when none), taken back to be
// done now.
std::function<void()> take_work_while_server_answers();

// Connection settings of this workstation: the fixed defaults, then `mysql.ini`
// in the working directory (lines: host, port, user, password, socket), then the
// environment (POS_MYSQL_HOST, POS_MYSQL_PORT, POS_MYSQL_USER, POS_MYSQL_PASSWORD,
// POS_MYSQL_SOCKET), which the run and test scripts use for the private server.
DbParams mysql_settings();
