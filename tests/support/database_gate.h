// A gate between the program and the test's database server, on a thread of its own so
// that it passes bytes while the program waits on the database on the main thread.
// Closing it drops every connection through it and refuses new ones, as a database
// server that went down does; opening it again on the same port is the server back.
// It can also answer statements of a form another server refuses with that server's
// error, so the program is tried against a server of another make.
#pragma once

#include "support/test_database.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

// Whether a statement reads the isolation variable by its old name, which MySQL 8
// refuses ("Unknown system variable"): @@tx_isolation, with or without its scope.
inline bool refers_to_tx_isolation(const QByteArray &statement) {
    const QByteArray s = statement.toLower();
    return s.contains("@@tx_isolation") || s.contains("@@session.tx_isolation") ||
           s.contains("@@local.tx_isolation") || s.contains("@@global.tx_isolation");
}

class DatabaseGate {
public:
    DatabaseGate() {
        worker_.moveToThread(&thread_);
        thread_.start();
    }
    ~DatabaseGate() {
        close();
        on_thread([this] { delete listener_; });
        thread_.quit();
        thread_.wait();
    }
    // Listens on the port it had, or on a free one the first time.
    bool open() {
        bool ok = false;
        on_thread([this, &ok] {
            if (!listener_) {
                listener_ = new QTcpServer;
                QObject::connect(listener_, &QTcpServer::newConnection, [this] {
                    while (QTcpSocket *in = listener_->nextPendingConnection()) pass(in);
                });
            }
            ok = listener_->isListening() || listener_->listen(QHostAddress::LocalHost, port_);
            if (ok) port_ = listener_->serverPort();
        });
        return ok;
    }
    quint16 port() const { return port_; }
    // A database's connection parameters, leading through this gate.
    DbParams params(const TestDatabase &database) const {
        DbParams p = database.params();
        p.host = "127.0.0.1";
        p.port = port_;
        return p;
    }
    // An error as a server sends it.
    struct ServerError {
        quint16 code;
        QByteArray state;  // five characters
        QByteArray message;
    };
    static ServerError syntax_error() {
        return {1064, "42000",
                "You have an error in your SQL syntax; check the manual that corresponds to your MySQL server "
                "version for the right syntax to use"};
    }
    // What MySQL 8 answers to a statement that reads @@tx_isolation.
    static ServerError unknown_tx_isolation() {
        return {1193, "HY000", "Unknown system variable 'tx_isolation'"};
    }
    // From the next connection on, a statement for which refused holds (given its
    // text) is not passed on: the program gets a syntax error (1064) as a MySQL
    // server gives for a form it does not know, or the error given.
    void refuse_statements(std::function<bool(const QByteArray &statement)> refused,
                           ServerError error = syntax_error()) {
        on_thread([this, refused, error] {
            refused_ = refused;
            error_ = error;
        });
    }
    // From the next connection on, the statement for which cut holds goes to the
    // server and runs there, but its answer never comes back: the connection drops
    // when the answer arrives and the gate stops taking connections, as a network
    // that went down right after the statement passed. open() brings it back.
    void cut_answer_of(std::function<bool(const QByteArray &statement)> cut) {
        on_thread([this, cut] { cut_ = cut; });
    }
    // From now on no byte passes either way, on the connections open and on new ones,
    // which are taken and never answered: a server gone off the network. After
    // give_up_ms the connections held so are dropped, as the network at last gives up
    // on them. speak() lets bytes pass again on the connections made after it.
    void go_silent(int give_up_ms) {
        on_thread([this, give_up_ms] {
            silent_ = true;
            QTimer::singleShot(give_up_ms, &worker_, [this, era = ++silence_] {
                if (!silent_ || era != silence_) return;
                for (const QPointer<QTcpSocket> &s : sockets_)
                    if (s) s->abort();
                sockets_.clear();
            });
        });
    }
    // From now on every answer of the server reaches the program delay_ms late: a
    // server that is busy, or a machine too loaded to run it promptly, yet answers.
    void delay_answers(int delay_ms) {
        on_thread([this, delay_ms] { answer_delay_ms_ = delay_ms; });
    }
    void speak() {
        on_thread([this] {
            silent_ = false;
            ++silence_;
            // What was held stays held: those connections lost their bytes.
            for (const QPointer<QTcpSocket> &s : sockets_)
                if (s) s->setProperty("silenced", true);
        });
    }
    // The answer of the statement for which late holds reaches the program delay_ms
    // late, from the connections made now on (those open now drop): the one slow answer
    // of a save, where delay_answers makes every answer slow.
    bool delay_answer_now(std::function<bool(const QByteArray &statement)> late, int delay_ms) {
        on_thread([this, late, delay_ms] {
            late_ = late;
            late_delay_ms_ = delay_ms;
        });
        close();
        return open();
    }
    // The answers of statements for which cut holds are lost from now on: the
    // connections open now drop, so the next request meets the cut.
    bool cut_answers_now(std::function<bool(const QByteArray &statement)> cut) {
        cut_answer_of(std::move(cut));
        close();
        return open();
    }
    // The network back: nothing cut, the gate open.
    bool heal() {
        cut_answer_of(nullptr);
        on_thread([this] { late_ = nullptr; });
        return open();
    }
    void close() {
        on_thread([this] {
            if (listener_) listener_->close();
            for (const QPointer<QTcpSocket> &s : sockets_)
                if (s) s->abort();
            sockets_.clear();
        });
    }

private:
    void on_thread(const std::function<void()> &fn) {
        QMetaObject::invokeMethod(&worker_, fn, Qt::BlockingQueuedConnection);
    }
    void pass(QTcpSocket *in) {
        if (silent_) {
            sockets_ << in;
            QObject::connect(in, &QTcpSocket::readyRead, in, [in] { in->readAll(); });
            return;
        }
        auto *out = new QTcpSocket(in);
        sockets_ << in << out;
        // The database server speaks first, so nothing reaches out before it connects.
        if (refused_ || cut_ || late_) {
            // Set once the statement to be cut has passed: its answer is dropped.
            auto cutting = std::make_shared<bool>(false);
            // Set while the answer of the statement to be delayed comes.
            auto delaying = std::make_shared<bool>(false);
            // The program's packets: 3 bytes of length, a sequence number, then the
            // command; a statement is command 3 opening an exchange (sequence 0).
            auto pending = std::make_shared<QByteArray>();
            QObject::connect(out, &QTcpSocket::readyRead, in, [this, in, out, cutting, delaying,
                                                                 delay_ms = late_delay_ms_] {
                if (*delaying) {
                    QTimer::singleShot(delay_ms, Qt::PreciseTimer, in, [in, bytes = out->readAll()] { in->write(bytes); });
                    return;
                }
                if (!*cutting) {
                    in->write(out->readAll());
                    return;
                }
                out->readAll();
                in->abort();
                out->abort();
                if (listener_) listener_->close();
            });
            QObject::connect(in, &QTcpSocket::readyRead, out, [in, out, pending, cutting, delaying, refused = refused_,
                                                                 cut = cut_, late = late_, e = error_] {
                *pending += in->readAll();
                while (pending->size() >= 4) {
                    const auto byte = [&](int i) { return quint32(quint8(pending->at(i))); };
                    const qsizetype size = 4 + qsizetype(byte(0) | byte(1) << 8 | byte(2) << 16);
                    if (pending->size() < size) break;
                    const QByteArray packet = pending->left(size);
                    pending->remove(0, size);
                    const bool statement = size > 5 && size < 0xFFFFFF && byte(3) == 0 && packet.at(4) == 3;
                    if (statement && cut && cut(packet.mid(5))) *cutting = true;
                    if (statement) *delaying = late && late(packet.mid(5));
                    if (statement && refused && refused(packet.mid(5))) {
                        const QByteArray error = QByteArray("\xff") + char(e.code & 0xff) + char(e.code >> 8) +
                                                 '#' + e.state + e.message;
                        const int n = int(error.size());
                        in->write(QByteArray(1, char(n & 0xff)) + char(n >> 8 & 0xff) + char(n >> 16) + char(1) + error);
                        continue;
                    }
                    out->write(packet);
                }
            });
        } else {
            // Bytes that met a silence are lost, and so is that connection's exchange.
            // The server's bytes wait out the delay, in the order they came.
            const auto held = std::make_shared<QList<QByteArray>>();
            const auto pass_on = [this, out, held](QTcpSocket *from, QTcpSocket *to) {
                const QByteArray bytes = from->readAll();
                if (silent_) from->setProperty("silenced", true);
                if (from->property("silenced").toBool()) return;
                if (from != out || (answer_delay_ms_ <= 0 && held->isEmpty())) {
                    to->write(bytes);
                    return;
                }
                held->append(bytes);
                QTimer::singleShot(std::max(answer_delay_ms_, 0), Qt::PreciseTimer, to, [to, held] {
                    if (!held->isEmpty()) to->write(held->takeFirst());
                });
            };
            QObject::connect(in, &QTcpSocket::readyRead, out, [pass_on, in, out] { pass_on(in, out); });
            QObject::connect(out, &QTcpSocket::readyRead, in, [pass_on, in, out] { pass_on(out, in); });
        }
        QObject::connect(in, &QTcpSocket::disconnected, out, [out] { out->disconnectFromHost(); });
        QObject::connect(out, &QTcpSocket::disconnected, in, [in] { in->disconnectFromHost(); });
        out->connectToHost(QHostAddress::LocalHost, test_server_params().port);
    }

    QThread thread_;
    QObject worker_;
    QTcpServer *listener_ = nullptr;  // lives on the gate's thread
    QList<QPointer<QTcpSocket>> sockets_;
    std::function<bool(const QByteArray &)> refused_, cut_, late_;
    int late_delay_ms_ = 0;
    ServerError error_ = syntax_error();
    quint16 port_ = 0;
    bool silent_ = false;
    int silence_ = 0;
    int answer_delay_ms_ = 0;
};

// Which answer a save loses on the connection that writes its document: the COMMIT's,
// once a statement holding writes went through (stored, its answer lost), or that
// statement's own (the executor may send it joined to the ones before it), before the
// COMMIT (nothing stored).
inline std::function<bool(const QByteArray &statement)> answer_lost(const QByteArray &writes, bool after_commit) {
    auto written = std::make_shared<std::atomic<bool>>(false);
    return [=](const QByteArray &statement) {
        if (statement.contains(writes)) *written = true;
        return after_commit ? *written && statement == "COMMIT" : statement.contains(writes);
    };
}

// The COMMIT of the save holding writes, once: its answer alone is held, where
// answer_lost goes on matching every later COMMIT of that connection (the mark asked
// after it, the list read again).
inline std::function<bool(const QByteArray &statement)> commit_of(const QByteArray &writes) {
    auto written = std::make_shared<std::atomic<bool>>(false);
    auto held = std::make_shared<std::atomic<bool>>(false);
    return [=](const QByteArray &statement) {
        if (statement.contains(writes)) *written = true;
        return *written && statement == "COMMIT" && !held->exchange(true);
    };
}

// The answer to a save's COMMIT held past the request engine's wait bound: it comes
// tahan_ms late, or, lost, the connection drops 2 s before that, after the commit went
// through. Lives as long as the case.
class CommitLewatBatas {
public:
    enum Nasib { terlambat, hilang_setelah_commit };
    // False when the gate could not hold it.
    bool tahan(DatabaseGate &gate, const QByteArray &writes, Nasib nasib, int tahan_ms) {
        if (!gate.delay_answer_now(commit_of(writes), nasib == terlambat ? tahan_ms : tahan_ms + 60000)) return false;
        putus_.setSingleShot(true);
        QObject::connect(&putus_, &QTimer::timeout, [&gate] {
            gate.close();
            EXPECT_TRUE(gate.heal());
        });
        if (nasib == hilang_setelah_commit) putus_.start(tahan_ms - 2000);
        return true;
    }

private:
    QTimer putus_;
};

// A gate the program's database connections go through once it leads them; the port
// they had comes back when it goes, however the test ends.
class GateForProgram : public DatabaseGate {
public:
    ~GateForProgram() {
        if (led_) qputenv("POS_MYSQL_PORT", port_before_);
    }
    // From now on the program connects through the gate; false when it cannot listen.
    bool lead_program() {
        if (!led_) port_before_ = qgetenv("POS_MYSQL_PORT");
        led_ = true;
        if (!open()) return false;
        qputenv("POS_MYSQL_PORT", QByteArray::number(port()));
        return true;
    }

private:
    QByteArray port_before_;
    bool led_ = false;
};
