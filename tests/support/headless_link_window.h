// A main window for a link thread without widgets: its command queue, the values the
// thread reads, and a record of what the thread showed. Serves as a server peer in
// the end-to-end tests (with the executor over the test database) and as a plain
// workstation in the link thread's own tests. All of it runs on the main thread.
#pragma once

#include "link/link_thread.h"
#include "link/request_line.h"
#include "relay/relay_server.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

class HeadlessLinkWindow : public LinkWindow {
public:
    LinkView v;
    QStringList queue;           // `lbPendingCommands`
    QStringList shown;           // status lines, as shown
    QStringList request_lines;   // those noted for the pending request
    QList<int> states;           // link states reported
    QStringList users;           // the relay's user list
    ValueReplies values;
    int failures = 0, restarts = 0, closed = 0, disconnects = 0;
    QString hosted;

    Taken take_pending_command() override {
        Taken t;
        if (!queue.isEmpty()) t.command = queue.takeFirst();
        t.view = v;
        return t;
    }
    LinkView view() override { return v; }
    void append_pending_command(const QString &line) override { queue << line; }
    void show_log_line(int, int, const QString &text, bool for_request, bool) override {
        shown << text;
        if (for_request) request_lines << text;
    }
    void set_caption(const QString &text) override { shown << text; }
    void store_value_reply(const QString &content) override { ::store_value_reply(content, values); }
    void request_failed() override { ++failures; }
    void link_state_changed(int state) override {
        states << state;
        v.pkoneksi = state == 0 ? "Disconnected" : state == 3 ? "Connecting" : v.pkoneksi;
    }
    void show_login_result(int state) override {
        if (state == 2 && !users.isEmpty()) v.pkoneksi = "Connected";
    }
    void request_started(const QString &) override {}
    void request_finished() override {}
    void link_closed() override { ++closed; }
    void show_user_list(const QStringList &list) override { users = list; }
    void show_hosted_users(const QString &text) override { hosted = text; }
    void hosted_user_deleted() override {}
    void stop_reconnect_timer() override {}
    void queue_login_line() override { queue << "nick=" + v.user.toUpper() + "#pass=" + v.password; }
    void disconnect_as_button() override { ++disconnects; }
    void restart_link_thread() override { ++restarts; }

    bool showed(const QString &part) const {
        for (const QString &s : shown)
            if (s.contains(part)) return true;
        return false;
    }
};

inline const QString kServer = QStringLiteral("TOKOPUSAT");

// The relay's accounts of the tests: the server, a cashier the shop database knows
// with every right, and a guest it does not know.
inline bool start_relay(StandInRelay &relay) {
    relay.add_server(kServer, "pusat123");
    relay.add_user("KASIR1", "kasir", kServer);
    relay.add_user("TAMU1", "tamu", kServer);
    return relay.start();
}
inline void seed_relay_accounts(Db &db) {
    ASSERT_TRUE(db.exec("insert into level (kode,nama) values (\"TSTAL\",\"semua\")"));
    ASSERT_TRUE(db.exec("insert into karyawan (kode,nama,level,password) values (\"KASIR1\",\"Kasir\",\"TSTAL\",\"\")"));
}

inline bool wait_for(const std::function<bool()> &done, int ms = 60000) { return QTest::qWaitFor(done, ms); }

// One link thread with its headless window: a server peer (with a database) or a
// plain workstation.
template <class Window = HeadlessLinkWindow> struct LinkPeerOf {
    LinkPeerOf(const QString &user, const QString &password, quint16 port, Db *db, const QString &mode) {
        window.v.user = user;
        window.v.password = password;
        window.v.address = "127.0.0.1";
        window.v.port = QString::number(port);
        window.v.mode = mode;
        window.v.pkoneksi = "Disconnected";
        link = std::make_unique<TIndyInaThread>(window, db);
        link->start();
    }
    ~LinkPeerOf() {
        link->requestInterruption();
        // The thread's last calls run on this thread.
        wait_for([&] { return link->isFinished(); });
    }
    void connect() { window.queue << "CONNECT " + window.v.address + " " + window.v.port; }
    bool logged_in() { return wait_for([&] { return link->status_link() == 2 && window.v.pkoneksi == "Connected"; }); }
    void request(const QString &statements, const QString &names = {}) {
        window.queue << "SQL_SELECT_OUT#" + window.v.user + "#d#" + kServer + "#k#" + names + "#t#0#l#0#s#XML#f#" +
                            statements;
    }
    bool answered(const QString &part) {
        const bool ok = wait_for([&] {
            for (const QString &l : window.request_lines)
                if (l.contains(part)) return true;
            return false;
        });
        if (!ok) ADD_FAILURE() << "shown: " << window.shown.join("\n").toStdString();
        return ok;
    }

    Window window;
    std::unique_ptr<TIndyInaThread> link;
};
using LinkPeer = LinkPeerOf<>;
