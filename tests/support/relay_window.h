// The program's main window on a workstation whose relay login was saved: relay
// address 127.0.0.1 and port, user and password in server-p2p.ini, the relay as
// the connection type and the workstation mode, wired and shown as main() does.
#pragma once

#include "app/u_utama.h"
#include "relay/relay_server.h"
#include "support/offscreen.h"
#include "wiring.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

inline std::unique_ptr<Tf_utama> open_relay_window(quint16 port, const QString &user, const QString &password,
                                                   const QString &mode) {
    write_home_file("server-p2p.ini", ("127.0.0.1\n" + QString::number(port) + "\n" + user + "\n" + password).toUtf8());
    write_home_file("tipe_koneksi.ini", "0");
    write_home_file("modeserveruser.txt", mode.toUtf8());
    auto w = std::make_unique<Tf_utama>();
    f_utama = w.get();
    pasang_hook(*w);
    w->show();
    return w;
}

// Every message box shown while it lives, by its text, whoever answers it.
class ShownBoxes : public QObject {
public:
    ShownBoxes() { qApp->installEventFilter(this); }
    ~ShownBoxes() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show)
            if (auto *box = qobject_cast<QMessageBox *>(watched)) texts << box->text();
        return false;
    }
};

// Whole rounds of relay logins that found the relay gone (five tries each), in a log.
inline qsizetype failed_login_rounds(const QString &log_file, qsizetype from = 0) {
    QFile f(log_file);
    return f.open(QIODevice::ReadOnly) ? f.readAll().mid(from).count("Sambungkan kembali ccc:4") : 0;
}
inline qsizetype file_size_of(const QString &path) { return QFile(path).size(); }

// The relay goes down and comes back on the same ports once each workstation whose
// log is named has failed `rounds` whole rounds of logins meanwhile. Driven by a timer,
// so that it goes on under a message box left open. True once `back` holds; a box
// still open past the limit is closed, so that a failure ends the test.
inline bool relay_outage(StandInRelay &relay, const QStringList &logs, int rounds, const std::function<bool()> &back,
                         int limit_ms = 120000) {
    QList<qsizetype> from;
    for (const QString &log : logs) from << file_size_of(log);
    const quint16 line_port = relay.line_port(), http_port = relay.http_port();
    bool restarted = false;
    QDeadlineTimer deadline(limit_ms);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (deadline.hasExpired()) {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) box->reject();
            return;
        }
        if (restarted) return;
        for (int i = 0; i < logs.size(); ++i)
            if (failed_login_rounds(logs[i], from[i]) < rounds) return;
        restarted = relay.start(line_port, http_port, relay.file_area());
    });
    relay.stop();
    poll.start(50);
    return QTest::qWaitFor([&] { return restarted && back(); }, limit_ms + 5000);
}
