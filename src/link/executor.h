// The executor: runs request lines against the shop database on behalf of their
// sender, in-process (local or network connection) or for relayed requests on a
// server workstation. One request is one transaction: a refusal or an error rolls
// everything back and is the only answer sent.
#pragma once

#include "base/memtable_file.h"
#include "link/command_registry.h"
#include "link/executor_context.h"
#include "link/request_line.h"
#include "link/statement_reader.h"

#include <QString>
#include <map>

class Executor {
public:
    Executor(Db &db, ExecHost &host, CommandRegistry &registry = CommandRegistry::instance());
    virtual ~Executor();

    // Executes one request line (in-process shape); every outcome is a reply line
    // sent through the host.
    void handle_sql_select_in(const QString &line);

    // Last plain SELECT (with its limit clause) or report of a sender.
    QString sql_terakhir(const QString &sender) const;
    void set_sql_terakhir(const QString &sender, const QString &sql) { sql_terakhir_[sender] = sql; }
    // Consecutive reconnects after a lost server connection (shared with the link's own retry).
    int jumlah_restart_mysql() const { return restarts_; }
    void set_jumlah_restart_mysql(int n) { restarts_ = n; }

    // Runs one statement of a request (the part of a request after its checks).
    void execute_request(ExecContext &ctx);

protected:
    // Commits the request's transaction (tests stand in for a connection lost here).
    virtual bool commit_transaction();

private:
    // Refused: answered before anything ran (the link's busy flag stays for its next line).
    enum class Attempt { Refused, Handled };
    enum class Phase { Running, Committing, Committed };
    Attempt run_attempt(const QString &line, Phase &phase, RequestState &st);
    Attempt after_commit(RequestState &st);
    // lost: the server could not be reached; the reply says so in words a cashier reads.
    void fail_request(const QString &line, const QString &message, bool lost = false);
    void send(const RequestState &st, const QString &content);
    void flush(RequestState &st);
    void ensure_kodeprocessed();

    bool statement_allowed(ExecContext &ctx, const StatementReading &reading);
    void plain_select(ExecContext &ctx);
    void delete_path(ExecContext &ctx);
    void run_checked(ExecContext &ctx, const StatementReading &reading);
    // The error a request ends with: a held statement's failure comes before what
    // went wrong after it.
    ExecError first_error(const ExecError &later);
    void change_path(ExecContext &ctx);
    void run_word(ExecContext &ctx, const CommandWord *word);
    void write_results(ExecContext &ctx, const ResultNames &names);
    void export_query_result(ExecContext &ctx, const ResultNames &names, const QString &folder);
    QString folder_peminta(const QString &sender) const;

    Db &db_;
    ExecHost &host_;
    CommandRegistry &registry_;
    std::map<QString, QString> sql_terakhir_;
    int restarts_ = 0;
    bool kodeprocessed_ok_ = false;
    // The marker of this executor's last committed in-process write: the next write
    // moves it to its own code inside its transaction (or the executor removes it
    // when it closes), so a write commits once.
    QString left_marker_;
    SchemaCache schema_;
};

// The statement that puts the placeholder row ("--", "Data Kosong") into the table
// behind a result name, so that an empty list still shows one row; empty for names
// without one. The executor runs it inside a savepoint that it rolls back, so the
// row reaches the result file only.
QString placeholder_insert(const QString &result_name);
