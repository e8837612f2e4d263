// A stand-in relay server for tests of the relay link. It speaks the workstation's
// line protocol on a TCP port (login with server and user accounts, the user list,
// PING/PONG and VERSION, forwarding of requests and replies, the hosted-user
// commands, the branch code, file uploads) and serves uploaded files and the two
// account pages over HTTP. Each forwarded line carries the sender's logged-in name,
// whatever the sender wrote. Test hooks drop PONGs, close a socket, delay lines and
// deliver a request twice.
//
// The relay runs on a thread of its own: every public member may be called from
// any thread.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <map>
#include <memory>

class QTcpServer;
class QTcpSocket;

class StandInRelay : public QObject {
    Q_OBJECT
public:
    StandInRelay();
    ~StandInRelay() override;

    // Starts listening on 127.0.0.1 (port 0: a free port); false when it cannot.
    bool start(quint16 line_port = 0, quint16 http_port = 0, const QString &file_area = QString());
    // Closes its ports and drops every workstation, as a relay that goes down does;
    // start() on the same ports brings it back with its accounts.
    void stop();
    quint16 line_port() const { return line_port_; }
    quint16 http_port() const { return http_port_; }
    QString file_area() const { return file_area_; }

    // Accounts. Names are kept upper-cased, as workstations log in with them.
    void add_server(const QString &name, const QString &password);
    void add_user(const QString &name, const QString &password, const QString &server);
    QStringList online() const;                 // logged-in names
    QStringList received(const QString &name) const;  // lines received from name, in order
    QString version_of(const QString &name) const;

    // --- test hooks ---
    void set_drop_pong(bool drop) { drop_pong_ = drop; }
    int pongs_dropped() const { return pongs_dropped_; }
    // Closes the socket of a logged-in name.
    void close_socket(const QString &name);
    // Lines to name wait this long before they are sent (0: at once).
    void set_delay(const QString &name, int ms);
    // Answers to name are kept back until a request of name holding text reaches the
    // relay; they then go first, on the connection name has by then, as a relay that
    // held them delivers them late.
    // With from given, the keeping begins once a request of name holding from arrives.
    void hold_answers_until(const QString &name, const QString &text, const QString &from = {});
    // The next request holding text reaches its addressee only after ms, as a relay
    // that held it on the way delivers it late; requests after it pass at once.
    void hold_next_request(const QString &text, int ms);
    // The next request is delivered twice with the same request code.
    void deliver_next_request_twice() { twice_ = true; }
    // The branch code handed out.
    void set_branch_code(const QString &code);
    int logins() const { return logins_; }
    // The next file download is answered with this HTTP status and body in place
    // of the stored file.
    void set_next_download(int status, const QByteArray &body);
    // File downloads send half of their body and then hold the connection open.
    void set_stall_downloads(bool stall) { stall_ = stall; }
    // Answers to the web pages (account checks and the like) are sent ms late.
    void set_web_delay(int ms) { web_delay_ms_ = ms; }
    // File downloads send half of their body and then close the connection.
    void set_cut_downloads(bool cut) { cut_ = cut; }
    // The next file download names no length: its body ends where the connection does.
    void set_next_download_unsized() { unsized_ = true; }
    int downloads() const { return downloads_; }
    // The user list comes before the login's success line, unasked (an order the
    // workstation accepts too).
    void set_list_before_login(bool first) { list_first_ = first; }
    // Sends a line to a logged-in name as the relay.
    void say(const QString &name, const QString &line);
    // Uploads: a line sent before the go-ahead, or no answer at all.
    void set_upload_preface(const QString &line);
    void set_ignore_uploads(bool ignore) { ignore_uploads_ = ignore; }
    // Headers of the last file download, as received.
    QByteArray last_download_headers() const;

private:
    struct Peer {
        QTcpSocket *socket = nullptr;
        QString name;             // empty until logged in
        QByteArray buffer;
        qint64 upload_left = 0;   // bytes of an upload still expected
        QString upload_path, upload_to, upload_file;
    };
    void on_connection();
    void on_http_connection();
    void on_ready(QTcpSocket *socket);
    void on_line(Peer &peer, const QString &line);
    void login(Peer &peer, const QString &line);
    void forward_request(Peer &peer, const QString &line);
    void forward_reply(Peer &peer, const QString &line);
    void start_upload(Peer &peer, const QString &line);
    void finish_upload(Peer &peer);
    void send(Peer &peer, const QString &line);
    void send_to(const QString &name, const QString &line);
    Peer *peer_named(const QString &name);
    bool related(const QString &a, const QString &b) const;
    QString server_of(const QString &name) const;
    QByteArray http_answer(const QByteArray &request, bool *stall, bool *cut);
    template <class F> void in_relay(F &&f);

    QThread thread_;
    QTcpServer *lines_ = nullptr;
    QTcpServer *http_ = nullptr;
    quint16 line_port_ = 0, http_port_ = 0;
    QString file_area_;
    std::unique_ptr<QTemporaryDir> own_area_;  // a fresh file area when none is given
    std::map<QTcpSocket *, Peer> peers_;  // stable references while sockets come and go
    mutable QMutex mutex_;  // guards what the public members read
    QHash<QString, QString> passwords_;   // name -> password
    QHash<QString, QString> server_of_;   // user -> server ("" for a server)
    QHash<QString, QStringList> received_;
    QHash<QString, QString> versions_;
    QHash<QString, int> delays_;
    QString hold_request_text_;
    int hold_request_ms_ = 0;
    QHash<QString, QString> hold_until_;   // name -> text of the request that releases
    QHash<QString, QString> hold_from_;    // name -> text of the request that begins the keeping
    QHash<QString, QString> hold_text_;    // name -> its releasing text meanwhile
    QHash<QString, QStringList> held_;     // answers kept back, in order
    QStringList online_;
    QString branch_code_ = QStringLiteral("CB-000001");
    std::atomic<int> web_delay_ms_{0};
    std::atomic<bool> drop_pong_{false}, twice_{false}, stall_{false}, cut_{false}, unsized_{false},
        ignore_uploads_{false}, list_first_{false};
    QString upload_preface_;
    std::atomic<int> pongs_dropped_{0}, logins_{0}, downloads_{0};
    int next_status_ = 0;
    QByteArray next_body_, last_headers_;
    int next_code_ = 0;
};
