// Helpers for races between two connections on one test database.
#pragma once

#include "base/db.h"
#include "link/posting.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <functional>

// Connections of this database busy with a statement, other than the asking one (one
// held at a row lock stays so; one that is not held is done within milliseconds).
inline int sibuk_di_server(Db &db) {
    return db.scalar("select count(*) from information_schema.processlist where db=database() and "
                     "command='Query' and id<>connection_id()")
        .value_or("0")
        .toInt();
}

// True once syarat has held for a quarter of a second without a break.
inline bool tunggu_sampai(const std::function<bool()> &syarat, int ms = 20000) {
    QElapsedTimer t, tetap;
    t.start();
    bool berlaku = false;
    while (t.elapsed() < ms) {
        if (!syarat()) {
            berlaku = false;
        } else if (!berlaku) {
            berlaku = true;
            tetap.start();
        } else if (tetap.elapsed() >= 250) {
            return true;
        }
        QThread::msleep(5);
    }
    return false;
}

// Holds the first request that reaches the posting engine (its word has read and
// locked the document by then) until let_go().
class HoldReversal {
public:
    HoldReversal() {
        posting_statement_observer = [this](const QString &) {
            if (held_ || released_) return;
            held_ = true;
            while (!released_) QThread::msleep(1);
        };
    }
    ~HoldReversal() {
        let_go();
        posting_statement_observer = nullptr;
    }
    bool held() const { return held_; }
    void let_go() { released_ = true; }

private:
    std::atomic<bool> held_{false}, released_{false};
};
