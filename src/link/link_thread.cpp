#include "link/link_thread.h"

#include "base/number_format.h"
#include "base/program_log.h"
#include "base/program_state.h"
#include "link/database_rerun.h"
#include "link/pairing.h"
#include "link/relay_protocol.h"
#include "link/request_line.h"
#include "link/result_archive.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QTcpSocket>
#include <stdexcept>

namespace {
// How long a connect may take before the loop gives up on it; the login's own
// 30 seconds cancel it sooner.
constexpr int kConnectLimitMs = 60000;
// A relay that sends this much without a line break is not speaking the protocol.
constexpr qint64 kLongestLine = 64 * 1024 * 1024;

QString upper(const QString &s) { return s.toUpper(); }
// The log line of what a peer asked of a workstation that is not in the server role.
QString refused_not_server(const QString &what, const QString &sender) {
    return what + " dari " + sender + " ditolak: komputer ini bukan server";
}
}  // namespace

TIndyInaThread::TIndyInaThread(LinkWindow &window, Db *db, QObject *parent)
    : QThread(parent), window_(window), db_(db) {
    setStackSize(4 * 1024 * 1024);
    ping_terakhir_.start();
    soket_mati_sejak_.start();
}

TIndyInaThread::~TIndyInaThread() {
    requestInterruption();
    wait();
}

template <class F> void TIndyInaThread::on_main(F &&f) {
    if (QThread::currentThread() == thread()) {
        f();
        return;
    }
    QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::BlockingQueuedConnection);
}

QStringList TIndyInaThread::terkirim() const {
    QMutexLocker lock(&send_lock_);
    return terkirim_;
}

// ---- status lines and state ---------------------------------------------------------

void TIndyInaThread::log_status(int kind, int direction, const QString &text) {
    log_status(kind, direction, text, direction == 0);
}

void TIndyInaThread::log_status(int kind, int direction, const QString &text, bool for_request) {
    if (!log_status_passes(text, view_.mode == QLatin1String("user"), view_.tampilkan_ping)) return;
    const bool terminating = isInterruptionRequested();
    on_main([&] { window_.show_log_line(kind, direction, text, for_request, terminating); });
}

void TIndyInaThread::set_caption(const QString &text) {
    on_main([&] { window_.set_caption(text); });
}

void TIndyInaThread::set_link_state(int state) {
    status_link_ = state;
    on_main([&] { window_.link_state_changed(state); });
}

bool TIndyInaThread::reconnect_database(Db &db) {
    bool ok = false;
    on_main([&] { ok = window_.connect_server_mysql(db); });
    return ok;
}

QString TIndyInaThread::run_on_database(const std::function<void()> &work) {
    return run_once_more_when_dropped(
        db_, work, [this] { reconnect_database(*db_); }, [this](const QString &text) { log_status(2, 0, text); });
}

void TIndyInaThread::clear_busy() { sedang_bekerja = false; }

// The relay answers the login and lists the users in either order. The window learns
// of the login once the list is there too: whether this workstation is the server
// is read from the list, and "Connected" needs it.
void TIndyInaThread::login_reached() {
    status_link_ = 2;
    login_tertunda_ = daftar_user_p2p.isEmpty();
    if (!login_tertunda_) set_link_state(2);
    on_main([&] { window_.show_login_result(2); });
}

// ---- socket --------------------------------------------------------------------------

bool TIndyInaThread::link_open() const {
    return soket_relay_ && soket_relay_->state() == QAbstractSocket::ConnectedState;
}

bool TIndyInaThread::socket_is_dead() {
    if (!soket_relay_ || soket_relay_->state() != QAbstractSocket::ConnectedState) return true;
    if (soket_relay_->bytesAvailable() > 0) return false;
    // Readable with nothing to read: the peer has closed it.
    soket_relay_->waitForReadyRead(0);
    return soket_relay_->state() != QAbstractSocket::ConnectedState;
}

QString TIndyInaThread::receive_line_wait(int ms) {
    if (!soket_relay_) return {};
    if (!soket_relay_->canReadLine()) {
        if (soket_relay_->bytesAvailable() > kLongestLine) soket_relay_->readAll();
        if (soket_relay_->state() == QAbstractSocket::ConnectedState) soket_relay_->waitForReadyRead(ms);
        if (!soket_relay_->canReadLine()) return {};
    }
    QByteArray bytes = soket_relay_->readLine();
    while (bytes.endsWith('\n') || bytes.endsWith('\r')) bytes.chop(1);
    return QString::fromUtf8(bytes);
}

QString TIndyInaThread::receive_line() { return take_received(receive_line_wait(0)); }

QString TIndyInaThread::take_received(const QString &line) {
    if (line.isEmpty()) return line;
    const ReceivedLine r = classify_received_line(line, view_.user);
    switch (r.kind) {
    case ReceivedLine::pong: pong_diterima = true; return line;
    case ReceivedLine::login_ok:
        sedang_bekerja = false;
        login_reached();
        return line;
    case ReceivedLine::taken_over:
        link_aktif = false;
        log_status(0, 1, line, false);
        on_main([&] { window_.stop_reconnect_timer(); });
        link_disconnect();
        return {};
    case ReceivedLine::other: break;
    }
    if (r.busy) sedang_bekerja = *r.busy;
    if (r.show) {
        const bool terminating = isInterruptionRequested();
        on_main([&] { window_.show_log_line(0, 1, line, false, terminating); });
    }
    return line;
}

void TIndyInaThread::write_line(const QString &line) {
    QMutexLocker lock(&send_lock_);
    terkirim_ << (line.contains(QLatin1String("nick="), Qt::CaseInsensitive) ? mask_log_secrets(line) : line);
    if (terkirim_.size() > 1000) terkirim_.removeFirst();
    if (!soket_relay_ || soket_relay_->state() != QAbstractSocket::ConnectedState) {
        lock.unlock();
        // The link is reopened; the line itself is not sent again.
        const QString connect = "CONNECT " + view_.address + " " + view_.port;
        on_main([&] { window_.append_pending_command(connect); });
        return;
    }
    soket_relay_->write(line.toUtf8() + "\r\n");
    soket_relay_->waitForBytesWritten(5000);
    if (soket_relay_->state() != QAbstractSocket::ConnectedState) {
        lock.unlock();
        link_disconnect();
    }
}

bool TIndyInaThread::send_raw(const QByteArray &bytes) {
    QMutexLocker lock(&send_lock_);
    if (!soket_relay_ || soket_relay_->state() != QAbstractSocket::ConnectedState) return false;
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = soket_relay_->write(bytes.constData() + done, bytes.size() - done);
        if (n < 0) return false;
        done += n;
        if (!soket_relay_->waitForBytesWritten(30000)) return false;
    }
    return true;
}

void TIndyInaThread::send_result_archive(const QStringList &names, const QString &folder, const QString &format,
                                         const QString &archive_path, const QString &addressee,
                                         const QString &sender, const QString &code) {
    QString error;
    bool sent = build_result_package(names, folder, format, archive_path, &error);
    if (!sent) log_status(2, 0, error);
    else sent = send_file(archive_path, addressee, sender, code);
    // Without its archive the requester would only wait out its time limit.
    if (!sent)
        send_line(build_reply_line(addressee, sender, code,
                                   "SYSTEM_ERROR : File hasil gagal dikirim" + (error.isEmpty() ? QString() : " (" + error + ")")));
}

bool TIndyInaThread::send_file(const QString &path, const QString &responder, const QString &requester,
                               const QString &code) {
    QFile file(path);
    if (!file.exists()) {
        log_status(1, 0, "FILE (file not found): " + path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        log_status(2, 0, "FILE (cannot be read): " + path);
        return false;
    }
    // The bytes announced are the bytes sent, however the file changes meanwhile.
    const QByteArray bytes = file.readAll();
    file.close();
    send_line("TRM_FILE_V2#" + responder + "#d#" + requester + "#k#" + QFileInfo(path).fileName() + "#n#" +
              QString::number(bytes.size()) + "#s#" + code + "#x#");
    QElapsedTimer t;
    t.start();
    bool go = false;
    while (!go && t.elapsed() <= tunggu_ack_file && soket_relay_ &&
           soket_relay_->state() == QAbstractSocket::ConnectedState && !isInterruptionRequested()) {
        const QString line = receive_line_wait(20);
        if (strip_thousand_separators(line) == QLatin1String("0")) continue;
        if (line.contains(QLatin1String("TRM_OK_FILE_V2"))) {
            go = true;
        } else if (line.startsWith(QLatin1String("TRM_FILE_ERROR"))) {
            break;
        } else {
            // Not the answer: kept for the line handler, which reads it next.
            tertahan_ << line;
        }
    }
    if (!go) {
        log_status(2, 0, "Upload tanpa jawaban relay: " + QFileInfo(path).fileName());
        return false;
    }
    return send_raw(bytes);
}

void TIndyInaThread::flush_outbox() {
    QStringList lines;
    {
        QMutexLocker lock(&send_lock_);
        lines.swap(outbox_);
    }
    for (const QString &l : lines) write_line(l);
}

void TIndyInaThread::send_line(const QString &line) {
    if (line == QLatin1String("PING")) {
        const QString refusal = ping_refusal(sedang_ada_request, sedang_bekerja, sedang_terima_file);
        if (!refusal.isEmpty()) {
            log_status(0, 0, refusal, false);
            return;
        }
    }
    log_status(0, 2, line, false);
    if (view_.connection_type != 0) {
        // Requests run in this process: the line is the reply itself.
        on_main([&] {
            window_.set_caption(line);
            window_.store_value_reply(line);
        });
        return;
    }
    if (QThread::currentThread() != this) {
        // Only the link thread writes to its socket; whole lines never interleave.
        QMutexLocker lock(&send_lock_);
        outbox_ << line;
        return;
    }
    write_line(line);
}

void TIndyInaThread::link_connect(const QStringList &args) {
    const QString host = args.value(0);
    const QString port = args.value(1);
    log_status(0, 0, QStringLiteral("Connecting to server"));
    tutup_diminta_ = false;
    login_tertunda_ = false;
    set_link_state(3);
    soket_relay_->abort();
    soket_terbuka_ = true;
    bool ok = false;
    const quint16 number = port.toUShort(&ok);
    if (ok && number > 0 && !host.isEmpty()) {
        soket_relay_->connectToHost(host, number);
        QElapsedTimer t;
        t.start();
        while (soket_relay_->state() != QAbstractSocket::ConnectedState &&
               soket_relay_->state() != QAbstractSocket::UnconnectedState && t.elapsed() < kConnectLimitMs &&
               !tutup_diminta_ && !isInterruptionRequested())
            soket_relay_->waitForConnected(100);
    }
    if (soket_relay_->state() != QAbstractSocket::ConnectedState) {
        // A connect that failed is closed again, so the login tries once more.
        log_status(2, 0, QStringLiteral("Failed to connect "));
        on_main([&] { window_.request_finished(); });
        tutup_diminta_ = false;
        link_disconnect();
        return;
    }
    // After-connect hook, then the connect status.
    on_main([&] { window_.queue_login_line(); });
    daftar_user_p2p.clear();
    on_main([&] { window_.request_started(QString()); });
    set_link_state(1);
    on_main([&] { window_.show_login_result(1); });
    daftar_user_p2p.clear();
    soket_mati_ = false;
}

void TIndyInaThread::link_disconnect() {
    if (sedang_terima_file && stop_download) stop_download(*this);
    if (!soket_relay_) return;
    {
        QMutexLocker lock(&send_lock_);
        soket_relay_->abort();
    }
    if (soket_terbuka_) on_socket_closed();
}

void TIndyInaThread::on_socket_closed() {
    soket_terbuka_ = false;
    login_tertunda_ = false;
    sedang_bekerja = false;
    sedang_ada_request = false;
    // First, so that a request waiting for its reply learns why it ended in the same
    // call that hides its busy bar; the status line comes before the state, so
    // whoever waits for "Disconnected" has seen it.
    on_main([&] { window_.link_closed(); });
    log_status(0, 0, QStringLiteral("[status] Close connection"));
    set_link_state(0);
}

// ---- received lines ------------------------------------------------------------------

void TIndyInaThread::handle_line(const QString &line) {
    if (line.isEmpty()) return;
    if (is_login_refusal(line)) log_status(2, 1, line, false);
    switch (line_action(line)) {
    case LineAction::download: {
        const QString file = line.mid(line.indexOf('#') + 1);
        if (download_result_file) {
            download_result_file(*this, file);
        } else {
            // Without the download the request cannot get its results.
            log_status(2, 0, QStringLiteral("Getting data[error]"));
        }
        break;
    }
    case LineAction::answer_ping: send_line(QStringLiteral("PONG")); break;
    case LineAction::answer_version: send_line("VERSION#" + versi_program); break;
    case LineAction::queue: on_main([&] { window_.append_pending_command(line); }); break;
    case LineAction::hosted_users: {
        QString text = line.mid(line.indexOf('#') + 1);
        text.replace(';', '\r');
        on_main([&] { window_.show_hosted_users(text); });
        break;
    }
    case LineAction::delete_ok: on_main([&] { window_.hosted_user_deleted(); }); break;
    case LineAction::connection_request: {
        const ConnectionRequest r = parse_connection_request(line);
        // Only the server role pairs devices: a user workstation has no database of
        // its own to check PINs in, and must not make one for a peer's line.
        if (view_.mode != QLatin1String("server")) {
            log_status(2, 0, refused_not_server(QStringLiteral("Permintaan sambungan"), r.requester));
            send_line(connection_reply(r.requester, r.addressee, QStringLiteral("TOLAK")));
            break;
        }
        if (!connection_request) break;
        const QString message = run_on_database([&] { connection_request(*this, line); });
        if (message.isEmpty()) break;
        // A PIN that could not be checked is no wrong PIN: the requester hears of the failure.
        log_status(2, 0, message);
        send_line(connection_reply(r.requester, r.addressee, "SYSTEM_ERROR : " + message));
        break;
    }
    case LineAction::none: break;
    }
}

// ---- dispatch ------------------------------------------------------------------------

bool TIndyInaThread::from_addressee(const QString &sender) const {
    return !tujuan_request_.isEmpty() && sender.compare(tujuan_request_, Qt::CaseInsensitive) == 0;
}

void TIndyInaThread::dispatch_request() {
    const QString &line = perintah_sekarang;
    switch (dispatch_kind(line)) {
    case DispatchKind::start_mysql: {
        QString caption;
        on_main([&] { caption = window_.window_caption(); });
        log_status(0, 0, "Program : " + caption);
        log_status(0, 0, QStringLiteral("Sedang mengaktivkan MYSQL "));
        if (db_) reconnect_database(*db_);
        break;
    }
    case DispatchKind::connect_db:
        if (db_) on_main([&] { window_.ensure_shop_database(*db_); });
        break;
    case DispatchKind::sql_select_in: {
        log_status(0, 0, QStringLiteral("Fungsi SQL_SELECT_IN sedang dijalankan [waiting]"));
        const ProtocolLine p = parse_request(line);
        pengirim_terakhir = p.sender;
        tujuan_terakhir = p.addressee;
        kode_terakhir = split_code_login(p.code).code;
        // Only the server role serves peers; a user workstation's connection is its own.
        if (view_.mode != QLatin1String("server")) {
            const QString refusal = refused_not_server(QStringLiteral("Permintaan"), p.sender);
            log_status(2, 0, refusal);
            // Answered at once, so the requester does not wait out its time limit.
            send_line(build_reply_line(p.addressee, p.sender, kode_terakhir, reply::sql_error + refusal));
            sedang_bekerja = false;
            break;
        }
        if (!db_) {
            log_status(2, 0, QStringLiteral("Tidak ada koneksi database untuk request"));
            sedang_bekerja = false;
            break;
        }
        if (!executor_) executor_ = std::make_unique<Executor>(*db_, *this);
        executor_->handle_sql_select_in(p.rest);
        log_status(0, 0, QStringLiteral("Fungsi SQL_SELECT_IN sedang dijalankan [OK]"));
        break;
    }
    case DispatchKind::sql_select_out:
        log_status(0, 0, QStringLiteral("Sending request..."));
        tujuan_request_ = parse_request(line).addressee;
        send_line(line);
        request_terkirim = true;
        break;
    case DispatchKind::tes_kirim_file:
        if (tes_kirim_file) tes_kirim_file(*this);
        sedang_bekerja = false;
        break;
    case DispatchKind::kode_cabang:
        send_line(kKodeCabangLine);
        request_terkirim = true;
        break;
    case DispatchKind::send_unchanged: send_line(line); break;
    case DispatchKind::list_user:
        daftar_user_p2p = relay_user_list(line);
        on_main([&] { window_.show_user_list(daftar_user_p2p); });
        if (login_tertunda_ && status_link_ == 2) login_reached();
        break;
    case DispatchKind::backup: {
        const QString file = line.mid(line.indexOf(QLatin1String("_FULL#")) + 6);
        log_status(0, 0, "Backup database to : " + file);
        log_status(0, 0, QStringLiteral("Backup database begin..."));
        sedang_bekerja = true;
        QString error = QStringLiteral("tidak tersedia");
        const bool ok = backup_database && backup_database(*this, file, &error);
        sedang_bekerja = false;
        // A failed dump ends the command as any failed dispatch does: logged, and run
        // once more on a fresh connection when the database server dropped it.
        if (!ok) throw std::runtime_error(("Backup database gagal : " + file + " : " + error).toStdString());
        log_status(0, 0, QStringLiteral("Backup database end..."));
        break;
    }
    case DispatchKind::link_control: dispatch_link_control(line); break;
    case DispatchKind::peer_message: dispatch_peer_message(line); break;
    }
}

void TIndyInaThread::dispatch_link_control(const QString &line) {
    const LinkControl c = parse_link_control(line);
    switch (c.kind) {
    case LinkControl::connect: link_connect(c.args); break;
    case LinkControl::disconnect: link_disconnect(); break;
    case LinkControl::download_terminated:
        if (stop_download) stop_download(*this);
        break;
    case LinkControl::ping: ping_server(); break;
    case LinkControl::login: send_line(line); break;
    case LinkControl::process:
    case LinkControl::unknown: break;
    }
}

void TIndyInaThread::dispatch_peer_message(const QString &line) {
    const ProtocolLine p = parse_request(line);
    // Values and markers count only from the server the pending request went to;
    // anything else is shown and logged, never taken as an answer.
    const bool answer = from_addressee(p.sender);
    const PeerContent kind = classify_peer_content(p.content);
    const bool user_mode = view_.mode == QLatin1String("user");
    const QString text = "[" + p.sender + "] " + p.content;
    const bool terminating = isInterruptionRequested();
    LinkWindow::AnswerOf of = LinkWindow::AnswerOf::pending_request;
    // Whose answer it is, its line and what it brings are one call: a request that
    // ended between two calls would have the outcome it told rewritten by its own
    // late answer, or a value stored after it was read.
    on_main([&] {
        if (answer && kind != PeerContent::ping && kind != PeerContent::nick_ok && kind != PeerContent::join)
            of = window_.answer_of(p.code, p.content);
        const bool shown = log_status_passes(text, user_mode, view_.tampilkan_ping);
        // An answer whose request has ended: its outcome stands as it was told.
        if (of == LinkWindow::AnswerOf::ended_request) {
            if (shown) window_.log_late_answer(text);
            return;
        }
        // Not known yet whose it is: shown, and the pending request reads nothing from it.
        const bool own = answer && of == LinkWindow::AnswerOf::pending_request;
        if (shown) window_.show_log_line(0, 0, text, own, terminating);
        if (!own) return;
        switch (kind) {
        case PeerContent::error: window_.peer_refused(p.code, peer_error_text(p.content)); break;
        case PeerContent::laporan:
        case PeerContent::sql_result: window_.store_value_reply(p.content); break;
        case PeerContent::custom:
            window_.store_value_reply(p.content);
            // The value is stored before the marker the request waits for.
            if (log_status_passes(reply::tanpa_file_selesai, user_mode, view_.tampilkan_ping))
                window_.show_log_line(0, 0, reply::tanpa_file_selesai, true, terminating);
            break;
        default: break;  // dealt with on this thread
        }
    });
    if (of == LinkWindow::AnswerOf::ended_request) {
        if (!sedang_ada_request) sedang_bekerja = false;
        return;
    }
    if (of == LinkWindow::AnswerOf::not_known_yet) return;
    switch (kind) {
    case PeerContent::dest_offline:
        log_status(2, 0, QStringLiteral("Error, Destination user offline..."));
        link_disconnect();
        break;
    case PeerContent::laporan:
        if (answer) teks_laporan_terakhir = text_between_markers("#s#", {}, p.content);
        break;
    case PeerContent::custom:
        if (answer) nilai_custom = text_between_markers(reply::custom_ok, {}, p.content);
        break;
    case PeerContent::join: {
        pengirim_terakhir = p.sender;
        tujuan_terakhir = p.addressee;
        kode_terakhir = QStringLiteral("--");  // as the join's other answers
        QString error;
        // Users are made for peers only by the server role, as its requests are run.
        const bool server = view_.mode == QLatin1String("server");
        if (!server) log_status(2, 0, refused_not_server(QStringLiteral("Permintaan gabung"), p.sender));
        const bool ok = server && handle_join_request && handle_join_request(*this, p.content, &error);
        // A database error is no refusal: it is answered as any failed dispatch is.
        if (!error.isEmpty()) throw std::runtime_error(("SQL Error: " + error).toStdString());
        send_line("PESAN#" + upper(view_.user) + "#d#" + p.sender + "#k#--#i#" +
                  (ok ? QStringLiteral("MINTA_OK___GABUNG") : QStringLiteral("SQL Error: Gagal menyambungkan data")));
        break;
    }
    // Answers to the relay belong to the link the line came on: once that has closed
    // they are dropped, so they do not reopen a link the request engine closed.
    case PeerContent::ping:
        if (link_open()) send_line("PESAN#" + upper(view_.user) + "#d#" + p.sender + "#k#PONG");
        break;
    case PeerContent::nick_ok:
        if (link_open()) send_line(QStringLiteral("LIST#SEMUA"));
        break;
    case PeerContent::error:
    case PeerContent::sql_result:
    case PeerContent::other: break;
    }
    // Receiving the line marked the link busy. Only a reply the pending request still
    // waits on keeps it so; anything else (the relay's NICK_OK, a peer's PING, a join)
    // has been dealt with now, and a busy flag left set would stop the keep-alive.
    if (!(answer && sedang_ada_request)) sedang_bekerja = false;
}

// ---- keep-alive ----------------------------------------------------------------------

void TIndyInaThread::ping_server() {
    if (status_link_ != 2 || !link_aktif) return;
    QElapsedTimer t;
    t.start();
    if (!soket_relay_) return;
    pong_diterima = false;
    baca_ditahan_ = true;
    send_line(QStringLiteral("PING"));
    while (!pong_diterima && t.elapsed() < tunggu_pong) {
        const QString line = receive_line_wait(qMin<qint64>(20, qMax<qint64>(1, tunggu_pong - t.elapsed())));
        // Lines arriving meanwhile are classified as usual; the answer sets pong_diterima.
        if (!line.isEmpty()) handle_line(take_received(line));
    }
    waktu_ping_ms = t.elapsed();
    baca_ditahan_ = false;
    if (pong_diterima) {
        jumlah_ping_gagal = 0;
        if (view_.tampilkan_ping) log_status(0, 0, "Ping time is " + QString::number(waktu_ping_ms) + "ms");
        interval_ping_sekarang = int(interval_ping);
        return;
    }
    log_status(0, 0, QStringLiteral("Request Time Out"));
    interval_ping_sekarang = int(interval_ping_gagal);
    if (++jumlah_ping_gagal >= 5) {
        // The reconnect timer brings the link back.
        link_aktif = true;
        link_disconnect();
    }
}

// ---- the loop ------------------------------------------------------------------------

void TIndyInaThread::run() {
    QTcpSocket socket;
    soket_relay_ = &socket;
    on_main([&] { view_ = window_.view(); });
    if (socket_is_dead()) log_status(2, 0, QStringLiteral("Koneksi terputus..."));
    perintah_pending.clear();

    // Anything that escapes the steps below ends the thread; the window then starts a new one.
    try {
    while (!isInterruptionRequested()) {
        if (program_ditutup) break;
        flush_outbox();
        if (tutup_diminta_.exchange(false)) link_disconnect();

        try {
            if (status_link_ == 2 && !sedang_bekerja && !sedang_ada_request && !sedang_terima_file &&
                view_.ping_otomatis && link_aktif && view_.pkoneksi != QLatin1String("Disconnected") &&
                ping_terakhir_.elapsed() >= interval_ping_sekarang) {
                ping_terakhir_.restart();
                ping_server();
            }
        } catch (...) {
        }

        if (status_link_ == 1 || status_link_ == 2) {
            try {
                if (socket_is_dead()) {
                    if (!soket_mati_) {
                        soket_mati_ = true;
                        soket_mati_sejak_.restart();
                    }
                    // A request of this workstation waiting on a closed socket can get
                    // no reply: it is not kept waiting out the dead time.
                    if (soket_mati_sejak_.elapsed() >= batas_soket_mati || sedang_ada_request) {
                        soket_mati_ = false;
                        // The close reports state 0 after its status line.
                        if (!soket_terbuka_) set_link_state(0);
                        link_disconnect();
                    }
                } else {
                    soket_mati_ = false;
                    soket_mati_sejak_.restart();
                }
                if (!tertahan_.isEmpty())
                    handle_line(take_received(tertahan_.takeFirst()));
                else if (!baca_ditahan_)
                    handle_line(receive_line());
            } catch (...) {
                on_main([&] { window_.disconnect_as_button(); });
            }
        }

        LinkWindow::Taken taken;
        on_main([&] { taken = window_.take_pending_command(); });
        view_ = taken.view;
        perintah_pending = taken.command;
        if (perintah_pending.isEmpty()) {
            msleep(10);
            continue;
        }
        perintah_sekarang = perintah_pending;
        // Set by the dispatch of a peer's request: only that peer is told of its failure.
        pengirim_terakhir.clear();
        tujuan_terakhir.clear();
        kode_terakhir.clear();
        const QString message = run_on_database([this] { dispatch_request(); });
        if (!message.isEmpty()) {
            log_status(2, 0, message);
            // Under the request's code and as the reply's content, where the requester
            // looks for errors: without them its request would wait out its time limit.
            if (!pengirim_terakhir.isEmpty())
                send_line(build_reply_line(tujuan_terakhir, pengirim_terakhir, kode_terakhir,
                                           "SYSTEM_ERROR : " + message));
        }
    }
    } catch (...) {
        log_status(2, 0, QStringLiteral("Thread berhenti karena error"));
    }

    log_status(0, 0, QStringLiteral("Keluar dari thread..."));
    if (status_link_ != 0) {
        {
            QMutexLocker lock(&send_lock_);
            socket.abort();
        }
        log_status(0, 0, QStringLiteral("Disconnected End"));
        status_link_ = 0;
        on_main([&] { window_.link_state_changed(0); });
    }
    soket_relay_ = nullptr;
    executor_.reset();
    on_main([&] { window_.restart_link_thread(); });
}
