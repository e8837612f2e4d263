// The executor run inside this process, for a local or network connection: its
// reply and status lines go to the main window's status caption and the program
// log, its value replies into the request engine's value results, and its result
// files into the pending request's result folder.
#pragma once

#include "link/executor.h"

#include <atomic>

class RequestScreen;

// Called from a worker thread, every call but the reconnect is carried out on the
// main thread, which owns the screen and the request engine's state.
class InProcessHost : public ExecHost {
public:
    explicit InProcessHost(RequestScreen &screen) : screen_(screen) {}

    void send_line(const QString &line) override;
    void log_status(int kind, int direction, const QString &text) override;
    void set_caption(const QString &text) override;
    bool in_process() const override { return true; }
    QString result_folder() const override;
    bool reconnect_database(Db &db) override;
    void clear_busy() override;

private:
    RequestScreen &screen_;
};

// The executor over the main database connection with its in-process host; the
// main window hands it every in-process request line.
class InProcessLink {
public:
    InProcessLink(Db &db, RequestScreen &screen,
                  CommandRegistry &registry = CommandRegistry::instance())
        : db_(db), host_(screen), executor_(db, host_, registry) {}
    void handle_sql_select_in(const QString &line) { executor_.handle_sql_select_in(line); }
    // Runs the line on a worker thread over the same connection while this thread
    // keeps its events going; nothing else uses the connection meanwhile, as the
    // request engine makes no second request while one is pending. Once cancelled
    // turns true the server is told to end the statement under way (again, until the
    // request has ended), which fails the request and rolls it back.
    void handle_sql_select_in_background(const QString &line, const bool &cancelled);
    // Ends the request running off the main thread, if any, and returns once it has
    // ended (events going meanwhile): before the connection may be closed.
    void end_running_request();
    bool running() const { return running_; }
    Executor &executor() { return executor_; }

private:
    Db &db_;
    std::atomic<bool> running_{false};
    InProcessHost host_;
    Executor executor_;
};
