// The link thread: one per process. It owns the TCP socket to the relay, reads one
// protocol line at a time, keeps the link alive with PING/PONG, drops a socket that
// stays dead, takes the command lines the main window queues and dispatches them,
// and on a server executes the requests the relay delivers.
//
// The thread never touches a widget: everything it shows or reads of the main window
// goes through LinkWindow, whose calls it makes on the main thread (a blocking
// queued call; at once when the caller is the main thread already).
#pragma once

#include "link/executor.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

class QTcpSocket;

// Copies of main-window values the link thread reads, refreshed at every pass.
struct LinkView {
    bool ping_otomatis = false;    // `cpause_ping` ticked
    bool tampilkan_ping = false;   // `ctampilkanpesanping` ticked
    QString pkoneksi;              // caption of the link lamp
    QString user, password;        // `eUser`, `ePass`
    QString address, port;         // `eAddress`, `ePort`
    int connection_type = 0;       // 0 relay, 1 local, 2 network
    QString mode;                  // "server", "user" or empty
};

// What the link thread asks of the main window. Every call runs on the main thread.
class LinkWindow {
public:
    virtual ~LinkWindow() = default;

    // Moves the first queued command line out of `lbPendingCommands` (empty when
    // none), marks the link as active and gives the current view.
    struct Taken {
        QString command;
        LinkView view;
    };
    virtual Taken take_pending_command() = 0;
    virtual LinkView view() = 0;
    virtual void append_pending_command(const QString &line) = 0;
    // The status line for the program log and the status caption, with the
    // reactions to error texts. for_request: the line answers or concerns this
    // workstation's pending request (a local line, or a reply of its addressee).
    // terminating: the thread has been told to end (no reactions then).
    virtual void show_log_line(int kind, int direction, const QString &text, bool for_request,
                               bool terminating) = 0;
    virtual void set_caption(const QString &text) = 0;
    // A value reply of the pending request ("SQL_RESULT", "LAPORAN_SQL", "SELECT_SQL_CUSTOM_OK").
    virtual void store_value_reply(const QString &content) = 0;
    // The addressee refused the pending request: it failed.
    virtual void request_failed() = 0;
    // The addressee refused the request it gave code: report is the refusal's log line.
    // Told only while that request is pending; a refusal whose request has ended by the
    // time it is shown (its outcome told, maybe after asking the save's mark) is only
    // logged, so it neither shows a box nor rewrites the caption nor fails a later request.
    virtual void peer_refused(const QString &code, const QString &report) {
        (void)code;
        show_log_line(0, 0, report, true, false);
        request_failed();
    }
    virtual void link_state_changed(int state) = 0;  // the status procedure
    virtual void show_login_result(int state) = 0;
    virtual void request_started(const QString &caption) = 0;
    virtual void request_finished() = 0;
    virtual void link_closed() = 0;
    virtual void show_user_list(const QStringList &users) = 0;
    virtual void show_hosted_users(const QString &text) = 0;
    virtual void hosted_user_deleted() = 0;  // the relay confirmed a deletion
    virtual void stop_reconnect_timer() = 0;
    // Appends the login line "nick=" + upper-cased user + "#pass=" + password.
    virtual void queue_login_line() = 0;
    // Disconnect as if the operator pressed the button (no automatic reconnection).
    virtual void disconnect_as_button() = 0;
    // The thread has ended: a new one replaces it unless the program is closing.
    virtual void restart_link_thread() = 0;
    // Server role: connect the local MySQL server afresh and make sure the shop
    // database exists, is selected and upgraded; true when it is open. Also how a
    // relayed request comes back after the server went away. Without a window of
    // its own the connection is simply opened again.
    virtual bool connect_server_mysql(Db &db) { return db.connect(db.params()); }
    virtual void ensure_shop_database(Db &) {}
    // The main window's caption, for the log.
    virtual QString window_caption() { return QStringLiteral("QIB Retail-P2P"); }
    // Whose answer a line of the addressee is, by the code the relay gave its request
    // and its content: the pending request's; one of a request that has ended (its
    // outcome decided, maybe after asking the save's mark), only logged, so it never
    // rewrites what the screen said nor answers a later request; or not known yet
    // (shown, never taken as an answer).
    enum class AnswerOf { pending_request, ended_request, not_known_yet };
    virtual AnswerOf answer_of(const QString &code, const QString &content) {
        (void)code;
        (void)content;
        return AnswerOf::pending_request;
    }
    virtual void log_late_answer(const QString &text) { show_log_line(0, 0, text, false, false); }
};

class TIndyInaThread : public QThread, public ExecHost {
    Q_OBJECT
public:
    // db: the connection that relayed requests run on (server role); may be null on
    // a workstation that only sends requests.
    TIndyInaThread(LinkWindow &window, Db *db, QObject *parent = nullptr);
    ~TIndyInaThread() override;

    // 0 disconnected, 1 socket connected, 2 logged in, 3 connecting.
    int status_link() const { return status_link_; }

    // Keep-alive timing in milliseconds (fields, so a test can shorten them).
    std::atomic<int> interval_ping{30000};          // between exchanges while answered
    std::atomic<int> interval_ping_sekarang{30000};  // now: interval_ping, or the retry after a miss
    std::atomic<int> interval_ping_gagal{1000};      // retry after a miss
    std::atomic<int> tunggu_pong{5000};              // how long a PING waits for its PONG
    std::atomic<int> batas_soket_mati{10000};        // a socket dead this long is dropped
    std::atomic<int> jumlah_ping_gagal{0};
    std::atomic<int> tunggu_ack_file{10000};         // how long an upload waits for the relay's go-ahead
    std::atomic<qint64> waktu_ping_ms{0};

    // Lines sent, in order (the login line with its password cut), for diagnosis.
    QStringList terkirim() const;

    // Closes the relay socket from any thread: the loop closes it at its next pass.
    void close_relay_socket() { tutup_diminta_ = true; }

    // Seams for the result transfer, set before the thread starts. Each runs on the
    // link thread.
    std::function<void(TIndyInaThread &, const QString &file)> download_result_file;
    std::function<void(TIndyInaThread &)> stop_download;
    std::function<void(TIndyInaThread &)> tes_kirim_file;
    // Pairing and connection requests; join answers true when the join succeeded,
    // and sets *error when the database failed it.
    std::function<bool(TIndyInaThread &, const QString &content, QString *error)> handle_join_request;
    std::function<void(TIndyInaThread &, const QString &line)> connection_request;
    // Full dump of the shop database into a file; true when written, else why in *error.
    std::function<bool(TIndyInaThread &, const QString &file, QString *error)> backup_database;

    // Writes raw bytes after a line under the same send lock (link thread only);
    // false when the socket is not connected.
    bool send_raw(const QByteArray &bytes);
    // Reads one complete line, waiting at most ms (link thread only); empty when none.
    QString receive_line_wait(int ms);
    // Whether the link thread holds its reading (a keep-alive exchange is under way).
    bool baca_ditahan() const { return baca_ditahan_; }

    // --- ExecHost: relayed requests executed on this thread ---
    void send_line(const QString &line) override;
    void log_status(int kind, int direction, const QString &text) override;
    void set_caption(const QString &text) override;
    bool in_process() const override { return false; }
    QString result_folder() const override { return {}; }
    bool reconnect_database(Db &db) override;
    void clear_busy() override;
    // Packs the results and uploads the archive; a failure is reported to the requester.
    void send_result_archive(const QStringList &names, const QString &folder, const QString &format,
                             const QString &archive_path, const QString &addressee, const QString &sender,
                             const QString &code) override;
    QString relay_user() const override { return view_.user; }

    // Uploads one file to the relay for requester (link thread only): the upload line,
    // the relay's go-ahead, then exactly the announced bytes. True when the bytes went.
    bool send_file(const QString &path, const QString &responder, const QString &requester,
                   const QString &code) override;

    void log_status(int kind, int direction, const QString &text, bool for_request);
    const LinkView &view() const { return view_; }

protected:
    void run() override;

private:
    template <class F> void on_main(F &&f);
    void set_link_state(int state);
    void login_reached();
    bool socket_is_dead();
    bool link_open() const;
    QString receive_line();
    // The reaction to a line just read (keep-alive answer, login answer, busy flag).
    QString take_received(const QString &line);
    void handle_line(const QString &line);
    void dispatch_request();
    // Database work of the server role: run once more on a fresh connection when the
    // database server dropped the old one; empty when it went through, else why not.
    QString run_on_database(const std::function<void()> &work);
    void dispatch_peer_message(const QString &line);
    void dispatch_link_control(const QString &line);
    void ping_server();
    void link_connect(const QStringList &args);
    void link_disconnect();
    void on_socket_closed();
    void write_line(const QString &line);
    void flush_outbox();
    bool from_addressee(const QString &sender) const;

    LinkWindow &window_;
    Db *db_;
    std::unique_ptr<Executor> executor_;
    QTcpSocket *soket_relay_ = nullptr;  // lives on the link thread
    bool soket_terbuka_ = false;
    std::atomic<int> status_link_{0};
    std::atomic<bool> tutup_diminta_{false};
    std::atomic<bool> baca_ditahan_{false};
    LinkView view_;
    QString perintah_pending, perintah_sekarang;
    // Of the last request line dispatched: a failure of its dispatch is answered to
    // its sender under its code.
    QString pengirim_terakhir, tujuan_terakhir, kode_terakhir;
    QString tujuan_request_;   // addressee of this workstation's last request
    QStringList daftar_user_p2p;
    QString teks_laporan_terakhir, nilai_custom;
    bool soket_mati_ = false;
    bool login_tertunda_ = false;  // the relay accepted the login before listing the users
    QElapsedTimer soket_mati_sejak_, ping_terakhir_;

    mutable QMutex send_lock_;
    QStringList outbox_;       // lines sent from another thread, written by the loop
    QStringList tertahan_;     // lines read while an upload waited for its go-ahead
    QStringList terkirim_;     // for diagnosis
};
