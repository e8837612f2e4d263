// The main window's side of the relay link: the relay login `connect_to_p2p_2`, the
// link state shown on the connection page, the reconnection timers, and the
// procedures the link thread has run on the main thread (status lines, the pending
// command queue, the relay's user list, value replies). Owned by the connection page.
#pragma once

#include "data/db_login.h"
#include "link/link_thread.h"

#include <QMutex>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QDialog;
class QThread;
class THTTPDownload;
class TSettingKoneksi;
class Tf_utama;

class TLinkRelay : public QObject, public LinkWindow {
    Q_OBJECT
public:
    TLinkRelay(Tf_utama *main_window, TSettingKoneksi *page);
    ~TLinkRelay() override;

    // Makes, starts and returns the link thread of a main window (the main window's
    // `buat_link_thread` hook); none before its connection page exists.
    static QThread *buat_link_thread(Tf_utama *w);
    TIndyInaThread *link() const;

    // The relay login: checks and saves the fields, queues the connect and waits
    // until the link reads "Connected"; at most five tries (attempt 0 to 4).
    bool connect_to_p2p_2(int attempt);
    bool connect_to_p2p() { return connect_to_p2p_2(0); }
    // The link state on the connection page for states 0, 1 and 3 (2: the page's login part).
    void show_link_state(int state);
    void Timer_ReconnectTimer();
    void Timer_Reconnect_LagiTimer();
    // The eight readiness marks of the reconnect timer, "[]" or "[x]" each.
    QString status_marks() const;

    // The relay announced the archive of the pending request: fetch it into the
    // request's result folder (main thread).
    void download_result_file(const QString &file);
    // Aborts the running download (any thread); its end reports "Getting data[error]".
    void stop_download();
    bool download_running() const;

    // Web address shown when the relay lists no server for this user.
    static QString alamat_web_pembuat();

    // --- LinkWindow (main thread) ---
    Taken take_pending_command() override;
    LinkView view() override;
    void append_pending_command(const QString &line) override;
    void show_log_line(int kind, int direction, const QString &text, bool for_request, bool terminating) override;
    void set_caption(const QString &text) override;
    void store_value_reply(const QString &content) override;
    void request_failed() override;
    void peer_refused(const QString &code, const QString &report) override;
    AnswerOf answer_of(const QString &code, const QString &content) override;
    void log_late_answer(const QString &text) override;
    void link_state_changed(int state) override;
    void show_login_result(int state) override;
    void request_started(const QString &caption) override;
    void request_finished() override;
    void link_closed() override;
    void show_user_list(const QStringList &users) override;
    void show_hosted_users(const QString &text) override;
    void hosted_user_deleted() override;
    void stop_reconnect_timer() override;
    void queue_login_line() override;
    void disconnect_as_button() override;
    void restart_link_thread() override;
    QString window_caption() override;
    bool connect_server_mysql(Db &db) override;
    void ensure_shop_database(Db &db) override;

private:
    void on_download_done(THTTPDownload *d, const QString &folder);
    void status_line(int kind, const QString &text);
    void error_box(const QString &text);
    // The reconnect timer's own login, told apart from one a person starts.
    void reconnect_by_itself();
    bool login_relay(int attempt, bool automatic);
    // A login that found the relay out of reach; the outage's message closes once it is back.
    void outage_message(const QString &text, bool automatic);
    void outage_over();
    LoginHooks server_hooks();

    Tf_utama *w_;
    TSettingKoneksi *page_;
    // Seen since the login began, so a later status line cannot hide them.
    bool login_ditolak_ = false;
    bool soket_ditutup_ = false;
    bool otomatis_ = false;          // the next login is the reconnect timer's
    bool putus_diberitahu_ = false;  // this outage has been told
    QList<QPointer<QDialog>> kotak_putus_;
    // The running download; the link thread aborts it while the main thread owns it.
    mutable QMutex unduhan_lock_;
    THTTPDownload *unduhan_ = nullptr;
};
