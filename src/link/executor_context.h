// What the executor shares with whoever hosts it and with the command-word handlers.
//
// ExecHost is the executor's only road out: reply lines, status/log lines, the
// status caption, where result files go, the reconnect of a lost database
// connection and the sending of a relayed request's result archive. The main
// window (in-process) and the link thread (relayed) implement it; tests use a
// recording host, so the executor runs headless.
//
// ExecContext is what one statement sees. A command-word handler is a plain
// function `void handler(ExecContext &ctx)` registered in command_registry.cpp. It
// runs inside the request's transaction and:
//   - runs SQL with ctx.exec / ctx.query / ctx.scalar, which throw ExecError on a
//     database error (the request then stops, is rolled back and answered
//     "PERINTAH_SQL_INVALID :" + message);
//   - puts every value into SQL through base/sql_quote.h;
//   - answers with ctx.reply(content) (buffered: sent only when the request
//     succeeds) or ctx.reply_by_rule(marker) for statements that change data;
//   - refuses with ctx.refuse(content) ("TIDAK_ADA_AKSES", "DELETE_ERROR", ...),
//     which stops the request, rolls it back and sends only that content;
//   - leaves rows for the statement's result file in ctx.rows (SELECT words);
//   - adds to the value lists ctx.nilai_sql_result / ctx.nilai_laporan_sql.
#pragma once

#include "base/db.h"
#include "base/money.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

// A database error inside a request: ends the request.
class ExecError : public std::runtime_error {
public:
    explicit ExecError(const QString &message, bool connection_lost = false)
        : std::runtime_error(message.toStdString()), message_(message), lost_(connection_lost) {}
    const QString &message() const { return message_; }
    bool connection_lost() const { return lost_; }

private:
    QString message_;
    bool lost_;
};

class ExecHost {
public:
    virtual ~ExecHost() = default;
    // A reply line ("PESAN#..."). In-process it becomes the status caption and feeds
    // the value stores; relayed it goes to the relay.
    virtual void send_line(const QString &line) = 0;
    // A status line: kind 0 ordinary, 1 notice, 2 error; direction 0 none, 1 received, 2 sent.
    virtual void log_status(int kind, int direction, const QString &text) = 0;
    // The status caption alone (the in-process "Getting data[ok]").
    virtual void set_caption(const QString &text) = 0;
    // True when requests run in this process (local or network connection).
    virtual bool in_process() const = 0;
    // Folder of the pending in-process request's result files, ending with "/".
    virtual QString result_folder() const = 0;
    // Folder under which a relayed requester's folder is made (the working folder).
    virtual QString working_folder() const;
    // Reconnects the main database connection after it was lost; true when it is back.
    virtual bool reconnect_database(Db &db) = 0;
    // Relayed only: packs the named results of folder into archive_path and sends it
    // from addressee to sender under code.
    virtual void send_result_archive(const QStringList &names, const QString &folder,
                                     const QString &format, const QString &archive_path,
                                     const QString &addressee, const QString &sender,
                                     const QString &code);
    // Relayed only: uploads one file from responder to requester under code; true when sent.
    virtual bool send_file(const QString &, const QString &, const QString &, const QString &) { return false; }
    // The relay's own user name of this workstation (its folder for branch stock).
    virtual QString relay_user() const { return {}; }
    // Address of the relay's backup area (for the backup completion text).
    virtual QString backup_area_address() const { return {}; }
    // The link's "working on a line" flag is cleared when a request has been handled.
    virtual void clear_busy() {}
};

// Facts about the schema that hold across requests: the columns of `level`, the
// tables known to exist and the columns of the lookup tables a list is ordered by.
// The executor forgets them after an ALTER or a reconnect.
struct SchemaCache {
    std::optional<QStringList> level_columns;
    QSet<QString> known_tables;
    QHash<QString, QStringList> columns;  // table -> its column names, lower case
    std::optional<QStringList> databases;  // every database on the server
    QString current_database;              // the shop's, read with the list
};

// Per-request state shared by the statements of one request.
struct RequestState {
    QString sender, addressee, code;  // code: without a carried login
    QString rights_user;              // whose level the rights come from
    QString request_line;             // whole line, password cut out
    QStringList statements;           // the request's statements, as split
    QString names_field, last_word;   // for the replies after the commit
    int last_index = 0;
    bool writes = false;              // a statement that may change data ran
    bool committed = false;           // the transaction ended with the request's one read
    QString marker;                   // kodeprocessed row written with the transaction
    QString format, offset, count;
    QString nilai_sql_result, nilai_laporan_sql;
    bool akses_ditolak = false;
    bool stopped = false;             // refused: rolled back, nothing more runs
    QString refusal;                  // the one content sent for a refusal
    struct Out {
        bool caption;  // status caption only, else a reply content
        QString text;
    };
    std::vector<Out> pending;         // buffered until the request succeeds
    bool lookups_written = false;     // the names' lookup tables are in their files
    bool backup_dikirim = false;
    // The warnings of every statement that writes are read with it, not by their count.
    bool setiap_peringatan = false;
    QString nama_backup;
    QString found_rows;               // last "SELECT FOUND_ROWS()" of the request
    // Looked up once per request.
    std::optional<QString> level;     // level of rights_user ("" when unknown or missing)
    // That level's row of rights, read with the level; forgotten after a statement
    // that may have changed it.
    std::optional<DbResult> level_row;
    // Where the request's result files go, ending with "/"; asked of the host when
    // the first one is written (an in-process host may still be making it before).
    std::optional<QString> result_folder;
    // Documents a delete word took back to be written again by a later statement of
    // the request: (table, code) -> the edit right that writes them.
    std::map<std::pair<QString, QString>, QString> rewrites;
    // Stock rows a sale's save locked before taking its reopened version back, with the
    // stock they held then.
    std::map<QString, Money> stok_sebelum;
    // A list's delete behind the guard of what the list showed: the delete answers as
    // it does alone.
    bool hapus_daftar = false;
    SchemaCache own_cache;            // used when no executor-wide cache is given
    SchemaCache *schema = &own_cache;
};

struct ExecContext {
    ExecContext(Db &d, ExecHost &h, RequestState &r, QString &last_sql)
        : db(d), host(h), request(r), sql_terakhir(last_sql) {}

    Db &db;
    ExecHost &host;
    RequestState &request;
    QString &sql_terakhir;      // last plain SELECT (or report) of this sender
    QString first_word;         // upper-cased
    QString statement;          // as split from the request
    int index = 0;              // position from 0
    int last_index = 0;         // 0 for a one-statement request
    QString nama_tabel_hasil;   // result name of this statement ("" or "[NO_TABLE]": no file)
    bool may_commit = false;    // the request's only statement, in a transaction of its own
    // The statement was read and writes only tables other than `level`: the rights
    // read before it still hold after it.
    bool leaves_rights = false;
    DbResult rows;              // rows a SELECT leaves for its result file
    bool rows_in_file = false;  // its result file is written already (rows holds the first row only)

    // Convenience views of the request.
    const QString &sender() const { return request.sender; }
    const QString &request_line() const { return request.request_line; }
    const QString &format() const { return request.format; }
    QString &nilai_sql_result() { return request.nilai_sql_result; }
    QString &nilai_laporan_sql() { return request.nilai_laporan_sql; }

    // SQL; every failure throws ExecError.
    void check_size(const QString &sql);
    void exec(const QString &sql);
    // Runs sql with the next statement sent (Db::defer): for statements whose only
    // answer is success.
    void exec_held(const QString &sql);
    void query(const QString &sql, DbResult &out);
    QString scalar(const QString &sql);  // first column of the first row, "" when none

    void reply(const QString &content);
    // Statements that change data: their own marker in a one-statement request,
    // "ALL_PROCCESS_OK" at the last statement of several, nothing otherwise.
    void reply_by_rule(const QString &marker);
    // The statement answers as the request's only one: it is, or it is a list's
    // delete behind its guard.
    bool answers_alone() const { return last_index == 0 || (request.hapus_daftar && index == last_index); }
    void refuse(const QString &content);
    void log(int kind, const QString &text, int direction = 0);

    // Level of the request's user ("" when unknown) and whether it holds a right
    // column of table `level` (the name is checked against the table's columns).
    QString user_level();
    bool has_right(const QString &right_column);
    bool level_has_column(const QString &column);
    // True when the current database has a table of exactly this name.
    bool table_exists(const QString &table);
    // The databases on the server and the one the shop's statements run in.
    const QStringList &server_databases();
    const QString &current_database();
};

using CommandHandler = std::function<void(ExecContext &)>;

// The right column of `level` for an action ("insert", "edit", "hapus") on a sale of
// kind jenis: the kind's own; canvas sales go with the other sales, a sale of no known
// kind with the shop's.
QString sale_kind_right(const QString &action, const QString &jenis);

// True when a later statement of the request writes the document of table under code
// again: an INSERT or REPLACE of that table of one row with that code.
bool writes_again(const ExecContext &ctx, const QString &table, const QString &code);
