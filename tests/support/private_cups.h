// A private print server for tests: its own cupsd on a loopback port, with a raw
// queue whose bytes land in this process (a socket catcher), so a receipt's exact
// bytes can be compared. CUPS_SERVER points the program at it while it lives.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Empty when the server runs; else what went wrong.
    QString error() const { return error_; }
    // Adds a raw queue that sends to the catcher; the first queue is the first printer.
    bool add_raw_queue(const QString &name);
    // Makes a queue refuse new jobs.
    bool reject_jobs(const QString &name);
    // Waits until the catcher holds at least n bytes (or the time runs out).
    QByteArray wait_bytes(int n, int timeout_ms = 10000);
    QByteArray bytes() const { return caught_; }
    int jobs_received() const { return connections_; }

private:
    bool run(const QString &program, const QStringList &args);
    QTemporaryDir dir_;
    QProcess cupsd_;
    QTcpServer catcher_;
    QByteArray caught_;
    int connections_ = 0;
    int port_ = 0;
    QString error_;
    QByteArray old_server_;
};
