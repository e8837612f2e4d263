// A gate between the program and the test's database server, on a thread of its own so
// that it passes bytes while the program waits on the database on the main thread.
// Closing it drops every connection through it and refuses new ones, as a database
// server that went down does; opening it again on the same port is the server back.
#pragma once

#include "support/test_database.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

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
            ok = listener_->listen(QHostAddress::LocalHost, port_);
            if (ok) port_ = listener_->serverPort();
        });
        return ok;
    }
    quint16 port() const { return port_; }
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
        auto *out = new QTcpSocket(in);
        sockets_ << in << out;
        // The database server speaks first, so nothing reaches out before it connects.
        QObject::connect(in, &QTcpSocket::readyRead, out, [in, out] { out->write(in->readAll()); });
        QObject::connect(out, &QTcpSocket::readyRead, in, [in, out] { in->write(out->readAll()); });
        QObject::connect(in, &QTcpSocket::disconnected, out, [out] { out->disconnectFromHost(); });
        QObject::connect(out, &QTcpSocket::disconnected, in, [in] { in->disconnectFromHost(); });
        out->connectToHost(QHostAddress::LocalHost, test_server_params().port);
    }

    QThread thread_;
    QObject worker_;
    QTcpServer *listener_ = nullptr;  // lives on the gate's thread
    QList<QPointer<QTcpSocket>> sockets_;
    quint16 port_ = 0;
};
