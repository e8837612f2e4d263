/*
 * Listens on two loopback ports: one carries a line protocol between logged-in peers, the other a
 * small HTTP service that creates accounts and hands out files. The object lives in its own
 * thread, and sockets and peers_ are used only there, through in_relay or slots; accounts,
 * recorded lines and most test settings are shared with callers under mutex_. A request passes
 * from on_ready through on_line to forward_request, and its answer returns through forward_reply.
 * A file goes up through start_upload into the file area, from where the requester fetches it over
 * HTTP. An account must exist before its peer can log in.
 */
#include "relay_server.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <utility>

namespace {

const QString kRelay = QStringLiteral("RELAY");
// 268,435,456 bytes; start_upload compares the announced size with it before it touches the disk.
constexpr qint64 kLargestUpload = 256 * 1024 * 1024;

// A plain file name: no folder, no way up.
bool plain_name(const QString &name) {
    // Names that pass become single path parts under the file area, for uploads and downloads
    // alike: "a.b" passes, "a/b" and ".." do not.
    return !name.isEmpty() && !name.contains('/') && !name.contains('\\') && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

// Returns what lies between the first start and the next end, or up to the end of the text when
// end is empty. In "x#d#AB#k#c" with "#d#" and "#k#", from is 4 and b is 6, which gives "AB". A
// missing marker gives an empty string, just as an empty field does.
QString between(const QString &text, const QString &start, const QString &end) {
    const qsizetype a = text.indexOf(start);
    if (a < 0) return {};
    const qsizetype from = a + start.size();
    if (end.isEmpty()) return text.mid(from);
    const qsizetype b = text.indexOf(end, from);
    return b < 0 ? QString() : text.mid(from, b - from);
}

}  // namespace

// After the move, slots and timers that have this object as their context run in thread_, which is
// why public calls that touch sockets must go through in_relay.
StandInRelay::StandInRelay() {
    moveToThread(&thread_);
    thread_.start();
}

// Sockets and servers must be deleted in the thread they belong to, so that happens first, while
// its event loop still runs; only then is the thread ended and waited for.
StandInRelay::~StandInRelay() {
    in_relay([this] {
        std::map<QTcpSocket *, Peer> peers;
        peers.swap(peers_);
        for (auto &[socket, peer] : peers) {
            // abort() emits disconnected at once; cutting the connection first keeps the handler
            // from on_connection out of this loop, which deletes the socket itself.
            socket->disconnect(this);
            socket->abort();
            delete socket;
        }
        delete lines_;
        delete http_;
        lines_ = nullptr;
        http_ = nullptr;
    });
    thread_.quit();
    thread_.wait();
}

// Runs f in the relay's thread and returns when it is done, so f may capture the caller's locals
// by reference. Already in that thread it calls f directly, as a blocking queued call to itself
// would deadlock. Don't call it with mutex_ held: an f that takes the lock would wait for ever.
template <class F> void StandInRelay::in_relay(F &&f) {
    if (QThread::currentThread() == &thread_) {
        f();
        return;
    }
    QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::BlockingQueuedConnection);
}

// Returns true only when both ports listen. It may be called again after stop, with the accounts
// still in place.
bool StandInRelay::start(quint16 line_port, quint16 http_port, const QString &file_area) {
    bool ok = false;
    if (file_area.isEmpty()) {
        // Starting again without a file area replaces the earlier temporary folder, which is
        // deleted together with its files.
        own_area_ = std::make_unique<QTemporaryDir>();
        file_area_ = own_area_->path();
    } else {
        file_area_ = file_area;
    }
    QDir().mkpath(file_area_);
    in_relay([&] {
        // The servers are created inside the relay's thread so that they belong to it. stop only
        // closes them, so a restart reuses them and no signal is connected twice.
        if (!lines_) {
            lines_ = new QTcpServer(this);
            http_ = new QTcpServer(this);
            connect(lines_, &QTcpServer::newConnection, this, &StandInRelay::on_connection);
            connect(http_, &QTcpServer::newConnection, this, &StandInRelay::on_http_connection);
        }
        // Port 0 takes any free port, so the real numbers are read back below. If the first listen
        // fails, the second isn't tried.
        ok = lines_->listen(QHostAddress::LocalHost, line_port) && http_->listen(QHostAddress::LocalHost, http_port);
        line_port_ = lines_->serverPort();
        http_port_ = http_->serverPort();
    });
    return ok;
}

// Closes the listeners and drops the line peers, but keeps accounts, recorded lines and versions
// for a later start.
void StandInRelay::stop() {
    in_relay([this] {
        if (lines_) lines_->close();
        if (http_) http_->close();
        std::map<QTcpSocket *, Peer> peers;
        peers.swap(peers_);
        for (auto &[socket, peer] : peers) {
            socket->disconnect(this);
            socket->abort();
            // in_relay may be running this directly in the relay's thread, possibly from a signal
            // of this very socket, so deletion waits for the event loop.
            socket->deleteLater();
        }
        QMutexLocker lock(&mutex_);
        // The disconnected handler normally takes names off this list, but it was cut off above.
        online_.clear();
    });
}

// Names are stored in upper case, the form later lookups use. An empty entry in server_of_ marks
// the account as a server itself.
void StandInRelay::add_server(const QString &name, const QString &password) {
    QMutexLocker lock(&mutex_);
    passwords_[name.toUpper()] = password;
    server_of_[name.toUpper()] = QString();
}

// The server need not be registered yet, since only its name is stored; adding a name again
// overwrites its password and server.
void StandInRelay::add_user(const QString &name, const QString &password, const QString &server) {
    QMutexLocker lock(&mutex_);
    passwords_[name.toUpper()] = password;
    server_of_[name.toUpper()] = server.toUpper();
}

QStringList StandInRelay::online() const {
    QMutexLocker lock(&mutex_);
    return online_;
}

QStringList StandInRelay::received(const QString &name) const {
    QMutexLocker lock(&mutex_);
    return received_.value(name.toUpper());
}

QString StandInRelay::version_of(const QString &name) const {
    QMutexLocker lock(&mutex_);
    return versions_.value(name.toUpper());
}

void StandInRelay::set_delay(const QString &name, int ms) {
    QMutexLocker lock(&mutex_);
    delays_[name.toUpper()] = ms;
}

void StandInRelay::set_branch_code(const QString &code) {
    QMutexLocker lock(&mutex_);
    branch_code_ = code;
}

void StandInRelay::close_socket(const QString &name) {
    in_relay([&] {
        // abort() runs the disconnected handler, which erases the peer, so p must not be used
        // after it.
        if (Peer *p = peer_named(name.toUpper())) p->socket->abort();
    });
}

// Expects the name in upper case already. The result is empty both for a server and for an unknown
// name.
QString StandInRelay::server_of(const QString &name) const {
    QMutexLocker lock(&mutex_);
    return server_of_.value(name);
}

// A user talks to its own server, a server to its own users.
bool StandInRelay::related(const QString &a, const QString &b) const {
    // With user A on server S, (A, S) and (S, A) are related; two users of the same S are not.
    // Names must be in upper case.
    QMutexLocker lock(&mutex_);
    return server_of_.value(a) == b || server_of_.value(b) == a;
}

// For the relay's thread only. The pointer leads into peers_ and holds until that peer's entry is
// erased; connections not logged in have an empty name and are skipped.
StandInRelay::Peer *StandInRelay::peer_named(const QString &name) {
    for (auto &[socket, peer] : peers_)
        if (!peer.name.isEmpty() && peer.name == name) return &peer;
    return nullptr;
}

void StandInRelay::on_connection() {
    while (QTcpSocket *s = lines_->nextPendingConnection()) {
        // A std::map keeps its references valid while other peers come and go, which on_ready and
        // login rely on.
        Peer &p = peers_[s];
        p.socket = s;
        connect(s, &QTcpSocket::readyRead, this, [this, s] { on_ready(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            const auto it = peers_.find(s);
            if (it == peers_.end()) return;
            // Copied before the erase, which destroys the peer that holds it.
            const QString name = it->second.name;
            peers_.erase(it);
            if (!name.isEmpty()) {
                QMutexLocker lock(&mutex_);
                online_.removeAll(name);
            }
            s->deleteLater();
        });
        send(p, QStringLiteral("Welcome to stand-in relay"));
    }
}

// Takes mutex_ itself, so callers release it first. The delay goes by login name, so the greeting
// and a first failed login go by the empty name. A line with a shorter delay can overtake an
// earlier one.
void StandInRelay::send(Peer &peer, const QString &line) {
    int delay = 0;
    {
        QMutexLocker lock(&mutex_);
        delay = delays_.value(peer.name);
    }
    const QByteArray bytes = line.toUtf8() + "\r\n";
    QTcpSocket *s = peer.socket;
    if (delay <= 0) {
        s->write(bytes);
        return;
    }
    // With the socket as context, the timer drops the line if the socket is deleted before it
    // fires.
    QTimer::singleShot(delay, s, [s, bytes] { s->write(bytes); });
}

// With an empty from, answers to name are held at once, until name sends a request that contains
// text. Otherwise holding starts only with a request that contains from: with from "A" and text
// "B", request A passes, its answer waits, and request B releases it. Answers held before this
// call are discarded.
void StandInRelay::hold_answers_until(const QString &name, const QString &text, const QString &from) {
    QMutexLocker lock(&mutex_);
    held_.remove(name.toUpper());
    if (from.isEmpty()) {
        hold_until_[name.toUpper()] = text;
        return;
    }
    hold_from_[name.toUpper()] = from;
    hold_until_.remove(name.toUpper());
    hold_text_[name.toUpper()] = text;
}

// Works once, for the first forwarded request from any peer that contains text; an empty text
// switches it off.
void StandInRelay::hold_next_request(const QString &text, int ms) {
    QMutexLocker lock(&mutex_);
    hold_request_text_ = text;
    hold_request_ms_ = ms;
}

// The name must be in upper case; a line for someone not connected is dropped silently.
void StandInRelay::send_to(const QString &name, const QString &line) {
    if (Peer *p = peer_named(name)) send(*p, line);
}

// TCP may split or join what a peer wrote, so bytes collect in peer.buffer and are taken as file
// content while an upload is open, as lines otherwise.
void StandInRelay::on_ready(QTcpSocket *socket) {
    auto it = peers_.find(socket);
    if (it == peers_.end()) return;
    Peer &peer = it->second;
    peer.buffer += socket->readAll();
    while (true) {
        if (peer.upload_left > 0) {
            // With 10 bytes left to upload and 14 in the buffer, 10 go to the file and the other 4
            // are then read as the start of a line.
            const qint64 n = qMin<qint64>(peer.upload_left, peer.buffer.size());
            QFile f(peer.upload_path);
            if (f.open(QIODevice::Append)) f.write(peer.buffer.left(n));
            peer.buffer.remove(0, n);
            peer.upload_left -= n;
            if (peer.upload_left > 0) return;
            finish_upload(peer);
            continue;
        }
        const qsizetype nl = peer.buffer.indexOf('\n');
        if (nl < 0) return;
        QByteArray raw = peer.buffer.left(nl);
        // The line leaves the buffer before it is handled, so if it opens an upload, the buffer
        // already starts at the first file byte.
        peer.buffer.remove(0, nl + 1);
        if (raw.endsWith('\r')) raw.chop(1);
        on_line(peer, QString::fromUtf8(raw));
        // Handling the line may have removed this peer, and the reference would then point at
        // nothing.
        if (!peers_.count(socket)) return;
    }
}

void StandInRelay::on_line(Peer &peer, const QString &line) {
    if (line.startsWith(QLatin1String("nick="), Qt::CaseInsensitive)) return login(peer, line);
    if (peer.name.isEmpty()) return;  // nothing but the login before it
    {
        QMutexLocker lock(&mutex_);
        received_[peer.name] << line;
    }
    const qsizetype hash = line.indexOf('#');
    const QString word = hash < 0 ? line : line.left(hash);
    if (line == QLatin1String("PING")) {
        // The PING is still recorded and counted; only its answer is withheld.
        if (drop_pong_) {
            ++pongs_dropped_;
            return;
        }
        send(peer, QStringLiteral("PONG"));
    } else if (word == QLatin1String("VERSION")) {
        QMutexLocker lock(&mutex_);
        versions_[peer.name] = line.mid(hash + 1);
    } else if (line == QLatin1String("LIST#SEMUA")) {
        // The server first: for a user its own server, for a server itself.
        const QString server = server_of(peer.name);
        QStringList list;
        if (server.isEmpty()) {
            list << peer.name;
            QMutexLocker lock(&mutex_);
            for (auto i = server_of_.cbegin(); i != server_of_.cend(); ++i)
                if (i.value() == peer.name) list << i.key();
        } else {
            list << server;
        }
        send(peer, "LIST_USER#" + list.join(';'));
    } else if (word == QLatin1String("SQL_SELECT_OUT")) {
        forward_request(peer, line);
    } else if (word == QLatin1String("PESAN")) {
        forward_reply(peer, line);
    } else if (word == QLatin1String("LIST_OF_USER_HOSTED")) {
        QStringList users;
        {
            QMutexLocker lock(&mutex_);
            for (auto i = server_of_.cbegin(); i != server_of_.cend(); ++i)
                if (i.value() == peer.name) users << i.key();
        }
        users.sort();
        send(peer, "REPLAY_LIST_USER_HOST#" + users.join(';'));
    } else if (word == QLatin1String("DEL_USER_HOSTED")) {
        const QString user = line.mid(hash + 1).toUpper();
        bool removed = false;
        {
            QMutexLocker lock(&mutex_);
            // Only the user's own server can remove it. A session the user still has open stays,
            // but related() now fails, so its requests get DEST_OFFLINE.
            if (server_of_.value(user) == peer.name) {
                server_of_.remove(user);
                passwords_.remove(user);
                removed = true;
            }
        }
        if (removed) send(peer, QStringLiteral("DELETE_OK"));
    } else if (word == QLatin1String("MINTA_KODE_SAMBUNG_CABANG")) {
        QString code;
        {
            QMutexLocker lock(&mutex_);
            // Copied out because send takes mutex_ too.
            code = branch_code_;
        }
        send(peer, "MINTA_KODE_SAMBUNG_CABANG_REPLAY#" + code);
    } else if (word == QLatin1String("TRM_FILE_V2")) {
        start_upload(peer, line);
    }
    // "PONG", "MINTA_FILE_BATAL" and anything else: kept in received() only.
}

// The name ignores case, the password doesn't and runs to the end of the line: "nick=ab#pass=x#y"
// gives "AB" and "x#y". A failed login leaves the connection open for another try.
void StandInRelay::login(Peer &peer, const QString &line) {
    const QString name = between(line, QStringLiteral("nick="), QStringLiteral("#pass=")).toUpper();
    const QString password = between(line, QStringLiteral("#pass="), QString());
    bool ok = false;
    {
        QMutexLocker lock(&mutex_);
        ok = !name.isEmpty() && passwords_.contains(name) && passwords_.value(name) == password;
    }
    if (!ok) {
        send(peer, QStringLiteral("Otorisasi server P2P gagal"));
        return;
    }
    if (Peer *older = peer_named(name); older && older != &peer) {
        send(*older, "Ada yang login menggunakan " + name + " di komputer lain");
        older->socket->flush();
        // Cleared before the socket closes, or its disconnected handler would take the name off
        // online_ although the new connection now holds it.
        older->name.clear();
        older->socket->disconnectFromHost();
    }
    peer.name = name;
    ++logins_;
    {
        QMutexLocker lock(&mutex_);
        // Logging in again keeps one entry and moves it to the end.
        online_.removeAll(name);
        online_ << name;
    }
    // As a relay answers a login: the success line, then the nick's acceptance; the
    // user list comes only when the workstation asks for it with "LIST#SEMUA".
    if (list_first_) on_line(peer, QStringLiteral("LIST#SEMUA"));
    send(peer, name + " Connected to system");
    send(peer, "PESAN_IN#" + kRelay + "#d#" + name + "#k#--#i#NICK_OK");
    send(peer, QStringLiteral("VERSION"));
}

// "SQL_SELECT_OUT#<sender>#d#<addressee>#k#<names>#t#..." goes to the addressee as
// "SQL_SELECT_IN#<sender>#d#<addressee>#k#<code>#i#<names>#t#...".
void StandInRelay::forward_request(Peer &peer, const QString &line) {
    // The sender written in the line is ignored; the logged-in name takes its place. An addressee
    // who isn't connected and one who isn't related get the same DEST_OFFLINE.
    const QString addressee = between(line, QStringLiteral("#d#"), QStringLiteral("#k#")).toUpper();
    const QString rest = between(line, QStringLiteral("#k#"), QString());
    if (!peer_named(addressee) || !related(peer.name, addressee)) {
        send(peer, "PESAN_IN#" + addressee + "#d#" + peer.name + "#k#--#i#DEST_OFFLINE");
        return;
    }
    // Unique across relay runs too: servers remember codes for days.
    const QString code = QString("RLY%1-%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(++next_code_);
    const QString in = "SQL_SELECT_IN#" + peer.name + "#d#" + addressee + "#k#" + code + "#i#" + rest;
    QStringList released;
    {
        QMutexLocker lock(&mutex_);
        // The release is checked before the start, so a request that contains both texts begins
        // the hold and doesn't also end it.
        if (hold_until_.contains(peer.name) && line.contains(hold_until_.value(peer.name))) {
            hold_until_.remove(peer.name);
            released = held_.take(peer.name);
        }
        if (hold_from_.contains(peer.name) && line.contains(hold_from_.value(peer.name))) {
            hold_from_.remove(peer.name);
            hold_until_[peer.name] = hold_text_.take(peer.name);
        }
    }
    // Held answers go out in their order of arrival, before the new request is forwarded.
    for (const QString &answer : released) send(peer, answer);
    int hold_ms = 0;
    {
        QMutexLocker lock(&mutex_);
        if (!hold_request_text_.isEmpty() && line.contains(hold_request_text_)) {
            hold_ms = hold_request_ms_;
            hold_request_text_.clear();
        }
    }
    if (hold_ms > 0) {
        // The addressee is looked up again when the timer fires, so one who reconnected still gets
        // the request. Later requests can overtake it.
        QTimer::singleShot(hold_ms, this, [this, addressee, in] { send_to(addressee, in); });
        return;
    }
    send_to(addressee, in);
    // Sends one request twice with the same code. A request delayed above returns earlier and
    // leaves the flag set for the next.
    if (twice_.exchange(false)) send_to(addressee, in);
}

// "PESAN#<responder>#d#<requester>#k#..." goes to the requester as "PESAN_IN#...".
void StandInRelay::forward_reply(Peer &peer, const QString &line) {
    const QString requester = between(line, QStringLiteral("#d#"), QStringLiteral("#k#")).toUpper();
    const QString rest = between(line, QStringLiteral("#k#"), QString());
    if (!peer_named(requester) || !related(peer.name, requester)) return;
    const QString out = "PESAN_IN#" + peer.name + "#d#" + requester + "#k#" + rest;
    {
        QMutexLocker lock(&mutex_);
        // Only these answers are held; the notice from finish_upload still goes straight through.
        if (hold_until_.contains(requester)) {
            held_[requester] << out;
            return;
        }
    }
    send_to(requester, out);
}

// "TRM_FILE_V2#<responder>#d#<requester>#k#<file>#n#<size>#s#<code>#x#", then the bytes.
void StandInRelay::start_upload(Peer &peer, const QString &line) {
    const QString requester = between(line, QStringLiteral("#d#"), QStringLiteral("#k#")).toUpper();
    const QString file = between(line, QStringLiteral("#k#"), QStringLiteral("#n#"));
    bool ok = false;
    const qint64 size = between(line, QStringLiteral("#n#"), QStringLiteral("#s#")).toLongLong(&ok);
    // A missing or non-numeric size leaves ok false and is refused as well. After a refusal
    // upload_left stays 0, so whatever the peer sends next is read as lines.
    if (!plain_name(file) || !plain_name(requester) || !ok || size < 0 || size > kLargestUpload ||
        !related(peer.name, requester)) {
        send(peer, QStringLiteral("TRM_FILE_ERROR"));
        return;
    }
    if (ignore_uploads_) return;
    QString preface;
    {
        QMutexLocker lock(&mutex_);
        preface = upload_preface_;
    }
    if (!preface.isEmpty()) send(peer, preface);
    const QString folder = file_area_ + "/" + requester;
    QDir().mkpath(folder);
    peer.upload_path = folder + "/" + file;
    // An older file of that name goes first, because on_ready appends. Creating it empty here also
    // makes a file of size 0 exist.
    QFile::remove(peer.upload_path);
    QFile(peer.upload_path).open(QIODevice::WriteOnly);
    peer.upload_to = requester;
    peer.upload_file = file;
    peer.upload_left = size;
    send(peer, QStringLiteral("TRM_OK_FILE_V2"));
    // on_ready finishes an upload only after counting down from above zero, so an empty one must
    // be finished here.
    if (size == 0) finish_upload(peer);
}

// The requester's GET is served by this same thread, so it can't run before on_ready has returned
// and closed the file. If the requester is offline the notice is lost but the file stays.
void StandInRelay::finish_upload(Peer &peer) {
    send(peer, QStringLiteral("FILE_OK"));
    send_to(peer.upload_to, "SQL_SUKSES_TERKIRIM#" + peer.upload_file);
    peer.upload_to.clear();
}

void StandInRelay::on_http_connection() {
    while (QTcpSocket *s = http_->nextPendingConnection()) {
        // One buffer for each connection, freed by the disconnected handler below.
        auto *buffer = new QByteArray;
        connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
            *buffer += s->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            const QByteArray head = buffer->left(end);
            qsizetype length = 0;
            // "content-length:" is 15 characters long. Without that header length stays 0, and the
            // request is complete at the blank line.
            for (const QByteArray &h : head.split('\n'))
                if (h.toLower().startsWith("content-length:")) length = h.mid(15).trimmed().toLongLong();
            // The 4 is the blank line: headers ending at 100 with a length of 20 need 124 bytes in
            // all.
            if (buffer->size() < end + 4 + length) return;
            bool stall = false, cut = false;
            const QByteArray answer = http_answer(*buffer, &stall, &cut);
            buffer->clear();
            if (stall || cut) {
                // Headers and half of the body; the rest never comes.
                const qsizetype body = answer.indexOf("\r\n\r\n") + 4;
                // Of a 100-byte body 50 bytes are sent, though the header may promise 100. With
                // cut the connection then closes; with stall alone it stays open and silent.
                s->write(answer.left(body + (answer.size() - body) / 2));
                if (cut) s->disconnectFromHost();
                return;
            }
            const auto kirim = [s, answer] {
                s->write(answer);
                s->disconnectFromHost();
            };
            // The socket is the timer's context, so a client that gives up during the wait cancels
            // the answer.
            if (const int ms = web_delay_ms_; ms > 0) QTimer::singleShot(ms, s, kirim);
            else kirim();
        });
        connect(s, &QTcpSocket::disconnected, this, [s, buffer] {
            delete buffer;
            s->deleteLater();
        });
    }
}

// Sends as the relay itself, without checking who is related to whom.
void StandInRelay::say(const QString &name, const QString &line) {
    in_relay([&] { send_to(name.toUpper(), line); });
}

void StandInRelay::set_upload_preface(const QString &line) {
    QMutexLocker lock(&mutex_);
    upload_preface_ = line;
}

// Arms the next file download only; status 0 means nothing is armed.
void StandInRelay::set_next_download(int status, const QByteArray &body) {
    QMutexLocker lock(&mutex_);
    next_status_ = status;
    next_body_ = body;
}

QByteArray StandInRelay::last_download_headers() const {
    QMutexLocker lock(&mutex_);
    return last_headers_;
}

QByteArray StandInRelay::http_answer(const QByteArray &request, bool *stall, bool *cut) {
    const qsizetype end = request.indexOf("\r\n\r\n");
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    const QByteArray method = first.value(0);
    // The query is cut off before decoding, and the path is split into parts only after it, so
    // plain_name below checks the decoded names.
    const QString path = QUrl::fromPercentEncoding(first.value(1).split('?').first());
    bool unsized = false;
    // Reads unsized when it is called, so the value set further down counts for downloads while
    // POST answers keep their length.
    auto answer = [&unsized](int status, const QByteArray &body) {
        const QByteArray reason = status == 200 ? " OK" : status == 404 ? " Not Found" : " Error";
        const QByteArray length = unsized ? QByteArray() : "\r\nContent-Length: " + QByteArray::number(body.size());
        return "HTTP/1.1 " + QByteArray::number(status) + reason + length + "\r\nConnection: close\r\n\r\n" + body;
    };
    if (method == "POST") {
        // QUrlQuery leaves "+" as it is, so it becomes a space first; a "%2B" is decoded later and
        // stays a plus.
        const QUrlQuery form(QString::fromUtf8(request.mid(end + 4)).replace('+', ' '));
        // Held for the whole POST, so that no other thread can add the same name between the check
        // and the insert.
        QMutexLocker lock(&mutex_);
        if (path == QLatin1String("/createserver_user.php")) {
            const QString name = form.queryItemValue("servername", QUrl::FullyDecoded).toUpper();
            const QString pass = form.queryItemValue("pass", QUrl::FullyDecoded);
            const QString mode = form.queryItemValue("tipe", QUrl::FullyDecoded);
            if (name.isEmpty() || !plain_name(name)) return answer(200, "Nama tidak valid");
            if (mode == QLatin1String("CREATE_USER")) {
                const QString server = form.queryItemValue("servername_asli", QUrl::FullyDecoded).toUpper();
                // A taken name is refused and keeps its password. The status is 200 even so; the
                // text alone tells the outcome.
                if (passwords_.contains(name)) return answer(200, "User sudah ada");
                passwords_[name] = pass;
                server_of_[name] = server;
                return answer(200, "Create user success");
            }
            if (passwords_.contains(name)) return answer(200, "Server sudah ada, gunakan ini??");
            passwords_[name] = pass;
            server_of_[name] = QString();
            return answer(200, "Create server success");
        }
        if (path == QLatin1String("/cekuser.php")) {
            const QString name = form.queryItemValue("username", QUrl::FullyDecoded).toUpper();
            if (!passwords_.contains(name)) return answer(200, "TIDAK TERDAFTAR");
            return answer(200, passwords_.value(name) == form.queryItemValue("pass", QUrl::FullyDecoded)
                                   ? "VALID"
                                   : "PASSWORD SALAH");
        }
        return answer(404, "");
    }
    // GET /<USER>/<file> or /p2pserver/<folder>/<file> from the file area.
    QStringList parts = path.split('/', Qt::SkipEmptyParts);
    if (method != "GET") return answer(404, "");
    for (const QString &p : parts)
        if (!plain_name(p)) return answer(404, "");
    QString file;
    // The user's folder is put in upper case to match the one start_upload creates; the p2pserver
    // folder is used as written.
    if (parts.size() == 2)
        file = file_area_ + "/" + parts[0].toUpper() + "/" + parts[1];
    else if (parts.size() == 3 && parts[0] == QLatin1String("p2pserver"))
        file = file_area_ + "/p2pserver/" + parts[1] + "/" + parts[2];
    else
        return answer(404, "");
    // Counts requests with a well-formed path, including those that then end in 404.
    ++downloads_;
    *stall = stall_;
    *cut = cut_;
    unsized = unsized_.exchange(false);
    {
        QMutexLocker lock(&mutex_);
        last_headers_ = request.left(end);
        // The prepared answer is used up here, without opening the file, so the next download is
        // served normally again.
        if (next_status_ != 0) {
            const int status = std::exchange(next_status_, 0);
            return answer(status, std::exchange(next_body_, {}));
        }
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return answer(404, "");
    return answer(200, f.readAll());
}
