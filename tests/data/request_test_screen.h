// A small main window for request-engine tests: the busy bar, caption, Cancel
// button and a few lockable controls as real widgets, message boxes recorded
// instead of shown, the executor in-process over a test database, and a stand-in
// relay link that takes queued requests and answers (or not) after a delay.
#pragma once

#include "base/program_state.h"
#include "data/in_process_link.h"
#include "data/run_request.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct Shown {
    QString text;
    int kind;
    bool operator==(const Shown &) const = default;
};
// gtest finds this by argument-dependent lookup and prints the text and kind when a comparison
// fails, instead of the raw bytes.
inline void PrintTo(const Shown &s, std::ostream *os) {
    *os << "{\"" << s.text.toStdString() << "\", " << s.kind << "}";
}

class TestScreen : public RequestScreen {
public:
    // Without a database there is no link, so executed lines are just recorded unless the test
    // sets fake_executor.
    explicit TestScreen(Db *db = nullptr) {
        window.setObjectName("f_utama");
        window.resize(800, 600);
        pinto = new QFrame(&window);
        pinto->setObjectName("pinto");
        panel_keterangan = new QLabel(pinto);
        panel_keterangan->setObjectName("panel_keterangan");
        Panel1 = new QFrame(pinto);
        Panel1->setObjectName("Panel1");
        bcancel = new QPushButton("Batal", Panel1);
        bcancel->setObjectName("bcancel");
        QObject::connect(bcancel, &QPushButton::clicked, [] { buttoncancel_click(); });
        content = new QFrame(&window);
        content->setObjectName("side_content_utama");
        page_edit = new QLineEdit(content);
        page_edit->setObjectName("ecari");
        combo = new QComboBox(&window);
        combo->setObjectName("cbjenis");
        label = new QLabel("judul", &window);
        label->setObjectName("ljudul");
        pinto->hide();
        // isVisible is false for a child whose window is not shown, so busy_visible could not
        // report true without this.
        window.show();
        if (db) link = std::make_unique<InProcessLink>(*db, *this);
        set_request_screen(this);
        reset_request_state();
    }
    // Unregisters before the members are destroyed, so the engine keeps no pointer to a dead
    // screen.
    ~TestScreen() override { set_request_screen(nullptr); }

    // These are globals shared with the engine; a request left marked as running by one test would
    // carry over into the next.
    static void reset_request_state() {
        sedang_ada_request = false;
        sedang_bekerja = false;
        sedang_terima_file = false;
        request_terkirim = false;
        request_gagal = false;
        request_dibatalkan = false;
        pesan_request.clear();
        sql_result_values.clear();
        report_result_values.clear();
        custom_select_value.clear();
    }

    QWidget *main_window() override { return &window; }
    bool busy_visible() const override { return pinto->isVisible(); }
    void set_busy_visible(bool v) override { pinto->setVisible(v); }
    QString caption() const override { return panel_keterangan->text(); }
    // caption() gives the latest text, while captions keeps each one in order, so a test can check
    // the steps a request went through.
    void set_caption(const QString &t) override {
        panel_keterangan->setText(t);
        captions << t;
    }
    void set_cancel_panel_width(int w) override { Panel1->setFixedWidth(w); }
    void set_cancel_visible(bool v) override { bcancel->setVisible(v); }
    void set_watchdog_panel_visible(bool v) override { red_panel = v; }
    void tampilkanpesan(const QString &text, int kind) override { shown.push_back({text, kind}); }
    QString user() const override { return eUser; }
    QString addressee() const override { return euser_dituju; }
    int connection_type() const override { return tipe_koneksi; }
    QString link_state() const override { return pkoneksi; }
    void append_pending_command(const QString &line) override {
        lbPendingCommands << line;
        if (line.startsWith("SQL_SELECT_OUT#")) relay_take();
    }
    bool remove_pending_command(const QString &text) override {
        return lbPendingCommands.removeOne(text);
    }
    void handle_sql_select_in(const QString &line) override {
        ++executed;
        executed_lines << line;
        // Sampled before the line is executed, to record whether the engine had locked the control
        // while the request was running.
        lock_seen = (watched ? watched : page_edit)->isEnabled();
        if (fake_executor)
            fake_executor(line);
        else if (link)
            link->handle_sql_select_in(line);
    }
    void disconnect_click(bool) override { ++disconnects; }
    void close_relay_socket() override { ++socket_closes; }

    // The stand-in relay: "Sending request..." and sent at once, then the reply
    // (when there is one) after reply_after_ms.
    void relay_take() {
        // A zero timer runs when the event loop next turns, so append_pending_command returns
        // before the request counts as sent.
        QTimer::singleShot(0, [this] {
            set_caption("Sending request...");
            request_terkirim = true;
            // An empty reply plays a relay that takes the request and does not answer: the caption
            // stays at "Sending request..." for the engine to deal with.
            if (relay_reply.isEmpty()) return;
            // The reply text is read when the timer fires, so a test can still change relay_reply
            // during the delay.
            QTimer::singleShot(reply_after_ms, [this] { set_caption(relay_reply); });
        });
    }

    // The widgets below are children of this window, directly or through a panel, and are deleted
    // with it. The link is declared later and is therefore destroyed first, while the widgets
    // still exist.
    QWidget window;
    QFrame *pinto, *Panel1, *content;
    QLabel *panel_keterangan, *label;
    QPushButton *bcancel;
    QLineEdit *page_edit;
    QComboBox *combo;
    std::unique_ptr<InProcessLink> link;
    std::function<void(const QString &)> fake_executor;

    QString eUser = "MASTER", euser_dituju = "server", pkoneksi = "Connected";
    int tipe_koneksi = 1;
    QString relay_reply;
    int reply_after_ms = 50;
    QStringList lbPendingCommands, captions, executed_lines;
    std::vector<Shown> shown;
    bool red_panel = false;
    bool lock_seen = true;  // whether the watched control (else the page's edit) was enabled meanwhile
    QWidget *watched = nullptr;
    int executed = 0, disconnects = 0, socket_closes = 0;
};
