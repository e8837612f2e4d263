#include "data/in_process_link.h"

#include "base/program_log.h"
#include "base/program_state.h"
#include "data/run_request.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <functional>
#include <mysql.h>
#include <thread>

namespace {

// Runs fn on the main thread; from a worker the worker waits until it has run, so
// replies keep their order and the executor reads what the main thread wrote.
void on_main(const std::function<void()> &fn) {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, fn, Qt::BlockingQueuedConnection);
}

// Ends the statement that connection id runs, over a connection of its own.
void end_statement(const DbParams &params, unsigned long id) {
    Db killer;
    DbParams p = params;
    p.connect_timeout_s = 3;
    if (killer.connect(p)) killer.exec("KILL QUERY " + QString::number(id));
}

}  // namespace

void InProcessHost::send_line(const QString &line) {
    on_main([&] {
        store_value_results(line);
        write_log(0, 1, line);
        note_in_process_line(line);
        screen_.set_caption(line);
    });
}

void InProcessHost::log_status(int kind, int direction, const QString &text) {
    on_main([&] {
        write_log(kind, direction, text);
        note_in_process_line(text);
        screen_.set_caption(text);
    });
}

void InProcessHost::set_caption(const QString &text) {
    on_main([&] {
        note_in_process_line(text);
        screen_.set_caption(text);
    });
}

QString InProcessHost::result_folder() const {
    QString folder;
    on_main([&] { folder = request_result_folder(); });
    return folder;
}

bool InProcessHost::reconnect_database(Db &db) { return db.connect(db.params()); }

void InProcessHost::clear_busy() {
    on_main([] { sedang_bekerja = false; });
}

void InProcessLink::handle_sql_select_in_background(const QString &line, const bool &cancelled) {
    running_ = true;
    const unsigned long id = db_.handle() ? mysql_thread_id(db_.handle()) : 0;
    // The worker's end cuts the current turn short, so that the rows are shown as soon
    // as they stand, not at the next tick; the tick still looks at a cancel.
    QObject waker;
    QEventLoop *turn = nullptr;
    std::thread worker([this, &line, &waker, &turn] {
        mysql_thread_init();
        executor_.handle_sql_select_in(line);
        mysql_thread_end();
        running_ = false;
        QMetaObject::invokeMethod(&waker, [&turn] { if (turn) turn->quit(); }, Qt::QueuedConnection);
    });
    QElapsedTimer since_end;
    bool ended = false;
    while (running_) {
        QEventLoop loop;
        turn = &loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        if (running_) loop.exec();
        turn = nullptr;
        // A statement after the one ended would run on: it is ended too.
        if (cancelled && id != 0 && (!ended || since_end.elapsed() > 250)) {
            end_statement(db_.params(), id);
            ended = true;
            since_end.start();
        }
    }
    worker.join();
}

void InProcessLink::end_running_request() {
    if (!running_) return;
    const unsigned long id = db_.handle() ? mysql_thread_id(db_.handle()) : 0;
    QElapsedTimer since_end;
    since_end.start();
    if (id != 0) end_statement(db_.params(), id);
    while (running_) {
        wait_turn();
        if (id != 0 && since_end.elapsed() > 250) {
            end_statement(db_.params(), id);
            since_end.restart();
        }
    }
}
