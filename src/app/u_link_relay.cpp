/*
 * Drives the relay link for the connection page: it logs in, tries again when the link is lost,
 * starts the link thread, fetches result archives and turns the thread's reports into changes on
 * the screen. Commands travel through lbPendingCommands, from which the link thread takes one at a
 * time; answers come back mostly as log lines, and show_log_line reads them to set the request and
 * login flags. login_relay queues a CONNECT and then waits until show_login_result turns the lamp
 * to Connected or one of those flags ends the try. The download runs on a thread of its own, and a
 * lock guards the pointer to it.
 */
#include "app/u_link_relay.h"

#include "app/click_panel.h"
#include "app/flat_panel.h"
#include "app/panel_win10.h"
#include "app/u_list_user_hosted_server.h"
#include "app/u_permintaan_sambungan.h"
#include "app/u_setting_koneksi.h"
#include "app/u_utama.h"
#include "app/vdialog.h"
#include "base/bgr_color.h"
#include "base/number_format.h"
#include "base/program_log.h"
#include "base/program_state.h"
#include "base/relay_defaults.h"
#include "data/kotak_pesan.h"
#include "data/run_request.h"
#include "data/settings_files.h"
#include "base/file_name.h"
#include "link/kata_balasan.h"
#include "link/backup.h"
#include "link/pairing.h"
#include "link/request_line.h"
#include "link/result_archive.h"
#include "link/result_download.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QMutexLocker>
#include <QPointer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <utility>

namespace {
// These lamp texts are the link's state, not only its display: login_relay and both timers compare
// the lamp's text with them.
const QString kConnected = QStringLiteral("Connected");
const QString kDisconnected = QStringLiteral("Disconnected");
const QString kConnecting = QStringLiteral("Connecting");

// A field that doesn't exist reads as empty, which the callers treat like one not filled in.
QString text_of(const QLineEdit *e) { return e ? e->text() : QString(); }
// A caption counts as blank when strip_thousand_separators makes "0" of it, so a caption that is
// just a zero is blank too.
bool blank(const QString &caption) { return strip_thousand_separators(caption) == QLatin1String("0"); }
void set_visible(QWidget *w, bool visible) {
    if (w) w->setVisible(visible);
}
}  // namespace

// The page owns this object, while the timers belong to the main window. Timer_Reconnect is
// started by each login, Timer_Reconnect_Lagi by link state 1.
TLinkRelay::TLinkRelay(Tf_utama *main_window, TSettingKoneksi *page)
    : QObject(page), w_(main_window), page_(page) {
    connect(w_->Timer_Reconnect, &QTimer::timeout, this, &TLinkRelay::Timer_ReconnectTimer);
    connect(w_->Timer_Reconnect_Lagi, &QTimer::timeout, this, &TLinkRelay::Timer_Reconnect_LagiTimer);
}

QString TLinkRelay::alamat_web_pembuat() { return maker_web_address(); }

// The download thread is a child of this object, and destroying a QThread that still runs ends the
// program; hence abort, then wait. Holding the lock meanwhile blocks nothing the wait depends on,
// as on_download_done is delivered to this object's thread, not run by the download.
TLinkRelay::~TLinkRelay() {
    QMutexLocker lock(&unduhan_lock_);
    if (unduhan_) {
        unduhan_->abort();
        unduhan_->wait();
    }
}

// Connection requests, joins and the full backup run on the link thread over the
// main window's connection; a request that passed its PIN check is shown on the
// main thread.
static void pasang_permintaan_sambungan(TIndyInaThread &t, Tf_utama *w) {
    // Points into the main window, so the link thread has to end before the window is destroyed.
    Db *db = &w->ZConnection1;
    QPointer<Tf_utama> window(w);
    t.connection_request = [db, window](TIndyInaThread &link, const QString &line) {
        const ConnectionRequest r = parse_connection_request(line);
        // A wrong PIN is answered on the link thread at once and never reaches the screen.
        if (pin_not_found(*db, r.pin)) {
            link.send_line(connection_reply(r.requester, r.addressee, QStringLiteral("PIN SALAH")));
            return;
        }
        // Queued, so the link thread goes on without waiting for the person's decision.
        if (Tf_utama *target = window.data())
            QMetaObject::invokeMethod(
                target, [window, r] { if (window) show_join_request_panel(window, r); }, Qt::QueuedConnection);
    };
    t.handle_join_request = [db](TIndyInaThread &, const QString &content, QString *error) {
        return handle_join_request(*db, content, error);
    };
    t.backup_database = [db](TIndyInaThread &link, const QString &file, QString *error) {
        return backup_database(*db, file, true, [&link](const QString &text) { link.log_status(0, 0, text); }, error);
    };
}

// Returns null while the page or its relay object doesn't exist. The hooks are all set before
// start(), since the running thread may need them from its first moment.
QThread *TLinkRelay::buat_link_thread(Tf_utama *w) {
    if (!w->setting_koneksi || !w->setting_koneksi->relay) return nullptr;
    TLinkRelay *relay = w->setting_koneksi->relay;
    auto *t = new TIndyInaThread(*relay, &w->ZConnection1, w);
    QPointer<TLinkRelay> guard(relay);
    t->download_result_file = [guard](TIndyInaThread &link, const QString &file) {
        // The thread object lives in the thread that created it, so the lambda runs there and not
        // in the link thread. Blocking holds the link thread until download_result_file returns,
        // that is until the download has been started or refused, not until it is done. Called
        // from the creating thread itself, this would wait for itself forever.
        QMetaObject::invokeMethod(
            &link, [guard, file] { if (guard) guard->download_result_file(file); }, Qt::BlockingQueuedConnection);
    };
    // Called directly, without a hop to the main thread; the lock in stop_download is there for
    // that.
    t->stop_download = [relay](TIndyInaThread &) { relay->stop_download(); };
    pasang_permintaan_sambungan(*t, w);
    t->start();
    return t;
}

// Null when the window has no link thread. Callers ask anew instead of keeping the pointer,
// because restart_link_thread can replace the thread while they wait.
TIndyInaThread *TLinkRelay::link() const { return qobject_cast<TIndyInaThread *>(w_->link_thread.data()); }

QString TLinkRelay::window_caption() { return w_->windowTitle(); }

// Passes the line on as one for the request, so it also becomes the caption and reaches
// note_request_line; the outcome of a download gets to the waiting request this way.
void TLinkRelay::status_line(int kind, const QString &text) { show_log_line(kind, 0, text, true, false); }

void TLinkRelay::error_box(const QString &text) { w_->tampilkanpesan(text, 1); }

// ---- the server role's database -----------------------------------------------------------

LoginHooks TLinkRelay::server_hooks() {
    LoginHooks h;
    h.log = [this](int kind, const QString &text) { status_line(kind, text); };
    return h;
}

bool TLinkRelay::connect_server_mysql(Db &db) {
    if (w_->bcancel) w_->bcancel->hide();
    // The :: is needed: without it the name would find this method, not the free function that
    // does the work.
    return ::connect_server_mysql(db, db_login_settings(), page_->connection_type() == 0, server_hooks(),
                                  window_caption());
}

void TLinkRelay::ensure_shop_database(Db &db) {
    ::ensure_shop_database(db, db_login_settings(), server_hooks(), window_caption());
}

// ---- the relay login -------------------------------------------------------------------

bool TLinkRelay::connect_to_p2p_2(int attempt) { return login_relay(attempt, std::exchange(otomatis_, false)); }

// automatic: the reconnect timer started this login, not a person (whose Connect or
// request may come while the timer's login waits, and is told how it ended).
bool TLinkRelay::login_relay(int attempt, bool automatic) {
    // Type 0 is the relay; with any other type there is no relay login to make.
    if (page_->connection_type() != 0) return false;
    // The server workstation logs in as a user workstation does: the relay's user list
    // then tells which of the two it is.
    const QString mode = w_->mode_server_user;
    // The copy of the mode is taken before the wait, so the choice made after a refusal doesn't
    // depend on what the disconnect does to mode_server_user.
    QLineEdit *user = page_->eUser, *pass = page_->ePass, *address = page_->eAddress, *port = page_->ePort;
    if (text_of(user).isEmpty()) {
        w_->VDialog1->show_message_wait("Masukkan dulu username \rSetelah itu klik Connect", VmtError);
        return false;
    }
    if (text_of(pass).isEmpty()) {
        w_->VDialog1->show_message_wait("Masukkan dulu password \rSetelah itu klik Connect", VmtError);
        return false;
    }
    // The service account is not remembered as the person's relay user, though the file below
    // records whatever was typed.
    if (text_of(user) != relay_service_account()) {
        w_->p2p_user = text_of(user);
        w_->p2p_password = text_of(pass);
    }
    w_->p2p_port = text_of(port);
    w_->p2p_address = text_of(address);
    // Written before the outcome is known, so the typed values are kept after a failed try as
    // well.
    write_server_p2p_ini({w_->p2p_address, w_->p2p_port, text_of(user), text_of(pass)});
    // Results are fetched from the relay logged in to, under the user typed now.
    host_relay = with_relay_fallbacks({w_->p2p_address, w_->p2p_port, {}, {}}).address;
    url_web_p2p = relay_web_url(host_relay);
    page_->set_result_base_url();

    if (!link()) {
        // Without a link thread nothing would ever take the connect.
        error_box(QStringLiteral("Maaf, tidak bisa konek ke server p2p, cek internet anda"));
        return false;
    }
    // The window is ending its link thread (it waits for it, events flowing): a request
    // made meanwhile starts no login and no reconnect that would outlive the window.
    if (link()->isInterruptionRequested()) return false;
    // The link thread takes commands from the front; lines left from an earlier link would go out
    // before the CONNECT.
    w_->lbPendingCommands.clear();
    reset_form();
    w_->pinto->show();
    w_->pinto->raise();
    // The outcomes of an earlier try are cleared first, or the wait below would end at once on an
    // old refusal or close.
    request_dibatalkan = false;
    login_ditolak_ = false;
    soket_ditutup_ = false;
    w_->lbPendingCommands << "CONNECT " + text_of(address) + " " + text_of(port);
    w_->Timer_Reconnect->start();
    QElapsedTimer started;
    started.start();
    // The wait reads the caption for signs of failure, so the text of the last try must not be
    // found there.
    w_->set_caption(QString());

    // Nothing in the loop itself makes the connection: the lamp is changed by show_login_result,
    // for which wait_turn gives the opportunity.
    while (!w_->pkoneksi || w_->pkoneksi->text() != kConnected) {
        // show_link_state hides pinto in states 0 and 3, also in the middle of a login; it is put
        // back for as long as the login is wanted.
        if (!w_->pinto->isVisible() && !request_dibatalkan) w_->pinto->show();
        if (request_dibatalkan) return false;
        // The window is closing: its link thread is being stopped and will never connect.
        if (!link() || link()->isInterruptionRequested()) return false;
        const QString caption = w_->caption();
        // The flag stands beside the caption because a later log line may replace the caption
        // before this turn of the loop looks at it.
        if (login_ditolak_ || caption.contains(QLatin1String("Otorisasi server P2P gagal"))) {
            error_box(QStringLiteral("Username dan password salah atau tidak terdaftar"));
            w_->pinto->hide();
            page_->bDisconnectClick(w_->bDisconnect);
            // After a refusal the person is taken to the account dialog's button: joining on a
            // user workstation, creating a server where no role is set. The server workstation
            // only gets the message.
            if (mode != QLatin1String("server")) {
                FlatButton *b = mode == QLatin1String("user") ? page_->buttonjoin.data() : page_->buttoncreate.data();
                if (b) {
                    b->set_caption(mode == QLatin1String("user") ? "Join to server" : "Create Server");
                    page_->butondaftarOnClick(b);
                }
            }
            return false;
        }
        if (soket_ditutup_ || caption.contains(QLatin1String("[status] Close connection"))) {
            write_log(0, 0, "Sambungkan kembali ccc:" + QString::number(attempt));
            w_->pinto->hide();
            w_->set_caption(QString());
            // Counting from attempt 1, a closed socket leads to attempts 2, 3 and 4, and the close
            // at 4 gives up: four logins in all. Each one runs inside the previous call and starts
            // its own clock, and its result becomes the result of all of them.
            if (attempt < 4) return login_relay(attempt + 1, automatic);
            if (w_->bcancel && w_->bcancel->isVisible()) w_->buttoncancelOnClick(w_->bcancel);
            outage_message(QStringLiteral("Koneksi internet terputus"), automatic);
            return false;
        }
        // Still connecting after 30 s; and whatever the caption, no login waits longer
        // than a request may.
        if (((caption.contains(QLatin1String("[status] Connecting")) ||
              caption.contains(QLatin1String("[status] Resolving connection")) ||
              caption.contains(QLatin1String("Connecting to"))) &&
             started.elapsed() / 1000 > 30) ||
            started.elapsed() / 1000 > batas_tunggu_request) {
            // Whole seconds are compared: 30,999 ms gives 30 and waits on, 31,000 ms gives 31 and
            // ends the login here.
            write_log(2, 0, "Request time out to " + text_of(address) + ":" + text_of(port));
            w_->buttoncancelOnClick(w_->bkonek);
            w_->pinto->hide();
            outage_message(QStringLiteral("Maaf, tidak bisa konek ke server p2p, cek internet anda"), automatic);
            w_->set_caption(QString());
            return false;
        }
        wait_turn();
    }
    return true;
}

// ---- result download --------------------------------------------------------------------

void TLinkRelay::download_result_file(const QString &file) {
    // The request has already failed, so its archive is not fetched; lowering the flags lets the
    // next request begin.
    if (request_gagal) {
        write_log(0, 0, "Request done...");
        sedang_ada_request = false;
        sedang_bekerja = false;
        sedang_terima_file = false;
        request_finished();
        return;
    }
    if (file.isEmpty()) return;
    // Only the pending request's own archive is fetched, and only into its folder.
    if (!sedang_ada_request || result_folder.isEmpty()) {
        write_log(1, 1, "Archive without a pending request ignored: " + file);
        return;
    }
    // The name is joined both to the web address and to the result folder; one carrying a path
    // would lead out of them.
    if (!is_plain_base_name(file)) {
        write_log(2, 1, "Archive name refused: " + file);
        return;
    }
    // unduhan_ has room for one download, and replacing it would leave the running one beyond the
    // reach of stop_download and the destructor.
    if (download_running()) {
        write_log(1, 1, "A download is running; ignored: " + file);
        return;
    }
    status_line(0, QStringLiteral("Getting data[waiting]"));
    QDir().mkpath(QDir::currentPath() + "/In");
    const QString url = result_base_url + "/" + file;
    // A copy, because result_folder may belong to another request by the time the download ends;
    // the archive is unpacked where it was asked for.
    const QString folder = result_folder;
    auto *d = new THTTPDownload(url, folder + file_name_from_url(url), this);
    // Connected before start(), so even a download that ends at once is noticed. With this object
    // as the context, the lambda runs on its thread.
    connect(d, &QThread::finished, this, [this, d, folder] { on_download_done(d, folder); });
    {
        // Stored before the thread starts, so that stop_download can abort it from its first
        // moment.
        QMutexLocker lock(&unduhan_lock_);
        unduhan_ = d;
    }
    sedang_terima_file = true;
    d->start();
}

// Only asks the download to stop. The pointer stays until on_download_done clears it, so
// download_running() remains true in between.
void TLinkRelay::stop_download() {
    QMutexLocker lock(&unduhan_lock_);
    if (unduhan_) unduhan_->abort();
}

bool TLinkRelay::download_running() const {
    QMutexLocker lock(&unduhan_lock_);
    return unduhan_ != nullptr;
}

void TLinkRelay::on_download_done(THTTPDownload *d, const QString &folder) {
    {
        // Cleared under the lock before d is given up for deletion, so stop_download on another
        // thread can't call into a deleted object. The lock is released before the unpacking,
        // which may take long.
        QMutexLocker lock(&unduhan_lock_);
        unduhan_ = nullptr;
    }
    sedang_terima_file = false;
    // The outcome starts as an error: only a download that reports SUKSES and an archive that
    // unpacks cleanly turn it into getting_data_ok.
    QString outcome = reply::getting_data_error, reason = d->alasan();
    if (d->status_download() == QLatin1String("SUKSES")) {
        QString error;
        outcome = unzip_package(0, d->tujuan, folder, &error, &reason) ? reply::getting_data_ok
                                                                       : reply::getting_data_error + " " + error;
    }
    // A refused or broken download says why in the log, before its outcome.
    if (outcome != reply::getting_data_ok && !reason.isEmpty()) status_line(2, "Download hasil gagal: " + reason);
    d->deleteLater();
    // Told last: when the line reaches the waiting request, the files are in their folder and
    // sedang_terima_file is down.
    status_line(outcome == reply::getting_data_ok ? 0 : 2, outcome);
}

// ---- the link state on the connection page ---------------------------------------------

void TLinkRelay::show_link_state(int state) {
    TSettingKoneksi &p = *page_;
    // A workstation that has no role yet is treated like the server: without a link, the server's
    // own buttons are hidden.
    const bool server_or_empty = w_->mode_server_user.isEmpty() || w_->mode_server_user == QLatin1String("server");
    auto hide_server_parts = [&] {
        set_visible(p.paneldaftar, true);
        if (menu_samping) {
            set_visible(menu_samping->get_left_panel(), false);
            set_visible(menu_samping->get_menu_column(), false);
        }
        for (QWidget *b : {static_cast<QWidget *>(p.bshutdownserver.data()), static_cast<QWidget *>(p.buttonbackup.data()),
                           static_cast<QWidget *>(p.bcreatenewuser.data()), static_cast<QWidget *>(p.blistofuser.data())})
            set_visible(b, false);
    };
    auto enable_fields = [&] {
        for (QLineEdit *e : {p.eUser.data(), p.ePass.data(), p.ePort.data(), p.eAddress.data()})
            if (e) e->setEnabled(true);
        if (p.paneljudulkoneksi) p.paneljudulkoneksi->set_caption("Setting koneksi");
    };
    if (state == 0 || state == 3) {
        set_visible(p.radioGroupPilihKoneksi, true);
        set_visible(p.panel_info_pilihan_f_koneksi, true);
        set_visible(w_->bkonek, true);
        set_visible(w_->bDisconnect, false);
        // show_login_result takes an empty list to mean that the login brought no server, so names
        // from the last link must not stay in it.
        if (p.list_server) p.list_server->clear();
        if (w_->pkoneksi) {
            w_->pkoneksi->set_colour(bgr_color(state == 3 ? 0x00FFFF : 0x0000FF));
            w_->pkoneksi->setText(state == 3 ? kConnecting : kDisconnected);
        }
        if (state == 3) set_visible(w_->bcancel, true);
        enable_fields();
        if (p.connection_type() == 0) {
            set_visible(p.panel_kiri_koneksi, true);
            set_visible(p.panelatas, true);
        }
        w_->pinto->hide();
        set_visible(p.buttonbackup, false);
        if (server_or_empty) hide_server_parts();
    } else if (state == 1) {
        set_visible(w_->bkonek, false);
        set_visible(w_->bDisconnect, false);
        set_visible(w_->bcancel, true);
        enable_fields();
        w_->Timer_Reconnect_Lagi->start();
        if (server_or_empty) hide_server_parts();
    }
}

// Eight marks, "[]" for ready and "[x]" for not: Connect button there, link_aktif, lamp
// Disconnected, pinto hidden, user filled in, password filled in, no command pending, server mode.
// Timer_Reconnect_LagiTimer compares the whole string, so number and order must change in both
// places together.
QString TLinkRelay::status_marks() const {
    const bool pinto = w_->pinto->isVisible();
    const QString lamp = w_->pkoneksi ? w_->pkoneksi->text() : QString();
    auto mark = [](bool ready) { return ready ? QStringLiteral("[]") : QStringLiteral("[x]"); };
    return mark(!w_->bkonek.isNull()) + mark(link_aktif) + mark(lamp == kDisconnected) + mark(!pinto) +
           mark(!text_of(page_->eUser).isEmpty()) + mark(!text_of(page_->ePass).isEmpty()) +
           mark(w_->lbPendingCommands.isEmpty()) + mark(w_->mode_server_user == QLatin1String("server"));
}

void TLinkRelay::Timer_ReconnectTimer() {
    const QString marks = status_marks();
    if (page_->panelbawah) {
        page_->panelbawah->set_text_alignment(Qt::AlignCenter);
        page_->panelbawah->set_caption(w_->mode_server_user == QLatin1String("server") ? marks : QString());
    }
    const QString lamp = w_->pkoneksi ? w_->pkoneksi->text() : QString();
    const bool pinto = w_->pinto->isVisible();
    // A request waiting on the lost link ends first; then the link comes back, on the
    // server workstation as on every other: the shop's tills reach nothing without it.
    if (w_->bkonek && link_aktif && lamp == kDisconnected && !pinto && !relay_request_waiting() &&
        !text_of(page_->eUser).isEmpty() && !text_of(page_->ePass).isEmpty() && w_->lbPendingCommands.isEmpty()) {
        // Returning right after keeps the second way below from starting another login in the same
        // tick.
        reconnect_by_itself();
        return;
    }
    // Catches what the first test passed over because pinto was up. With a blank caption, the lamp
    // at Disconnected and the cancel button visible, this tick hides pinto and goes straight on to
    // the new login.
    if (w_->pinto->isVisible() && blank(w_->caption())) w_->pinto->hide();
    if (lamp == kDisconnected && blank(w_->caption()) && w_->bkonek && w_->bcancel && w_->bcancel->isVisible()) {
        w_->bcancel->hide();
        w_->pinto->hide();
        reconnect_by_itself();
    }
}

void TLinkRelay::reconnect_by_itself() {
    // Marks the login as the timer's own; connect_to_p2p_2 takes the mark down as it reads it. It
    // is lowered again afterwards in case no login came of the click, or the person's next one
    // would pass for automatic.
    otomatis_ = true;
    page_->bConnectClick();
    otomatis_ = false;
}

// The reconnect timer tries again and again while the relay is out of reach: the
// outage is told once, and its message goes away when the link is back. A try a
// person starts (Connect, a request) always says how it ended.
void TLinkRelay::outage_message(const QString &text, bool automatic) {
    // Logged at every try, also when the box is held back.
    write_log(2, 0, text);
    if (automatic && putus_diberitahu_) return;
    // Set before the box opens: the reconnect timer can tick while it stands, and must find the
    // outage already told.
    putus_diberitahu_ = true;
    // The callback hands over the open box, so that outage_over can close it when the link
    // returns.
    kotak_pesan(w_, JenisKotak::Salah, w_->windowTitle(), text, [this](QDialog *box) { kotak_putus_ << box; });
    // The box is gone now: its entry is a null pointer.
    kotak_putus_.removeIf([](const QPointer<QDialog> &box) { return !box; });
}

// Lowers the flag, so the next outage is told again, and closes what is still open. That can be
// several boxes, since a try by a person adds its own to the timer's.
void TLinkRelay::outage_over() {
    putus_diberitahu_ = false;
    for (const QPointer<QDialog> &box : std::as_const(kotak_putus_))
        if (box) box->accept();
}

void TLinkRelay::Timer_Reconnect_LagiTimer() {
    const QString lamp = w_->pkoneksi ? w_->pkoneksi->text() : QString();
    if (lamp == kConnecting || lamp == kConnected) return;
    // Read with status_marks: only the fourth mark is "[x]", so pinto is visible while all else is
    // ready and nothing is pending. That is a server workstation stuck behind pinto, and the
    // cancel click frees it. A user workstation ends in "[x]" and never matches.
    if (status_marks() != QLatin1String("[][][][x][][][][]")) return;
    write_log(2, 0, "Timer_Reconnect_Lagi Bekerja");
    w_->buttoncancelOnClick(w_->bkonek);
}

// ---- procedures for the link thread -------------------------------------------------------

LinkView TLinkRelay::view() {
    // A snapshot by value: the link thread gets the settings without touching a widget. Missing
    // check boxes read as unchecked, missing fields as empty.
    LinkView v;
    const TSettingKoneksi &p = *page_;
    v.ping_otomatis = p.cpause_ping && p.cpause_ping->isChecked();
    v.tampilkan_ping = p.ctampilkanpesanping && p.ctampilkanpesanping->isChecked();
    v.pkoneksi = w_->pkoneksi ? w_->pkoneksi->text() : QString();
    v.user = text_of(p.eUser);
    v.password = text_of(p.ePass);
    v.address = text_of(p.eAddress);
    v.port = text_of(p.ePort);
    v.connection_type = p.connection_type();
    v.mode = w_->mode_server_user;
    return v;
}

// Gives at most one command, the oldest; an empty command means there was nothing to send. The
// view is filled in either way, so the thread sees changed settings on each call.
LinkWindow::Taken TLinkRelay::take_pending_command() {
    // Stamped even when nothing is pending, as the call itself shows that the link thread is
    // alive.
    last_link_activity = QDateTime::currentMSecsSinceEpoch();
    if (auto *lamp = qobject_cast<ClickPanel *>(w_->pindikator_work.data())) lamp->set_colour(bgr_color(0x0000FF));
    Taken t;
    if (!w_->lbPendingCommands.isEmpty()) t.command = w_->lbPendingCommands.takeFirst();
    t.view = view();
    return t;
}

void TLinkRelay::append_pending_command(const QString &line) { w_->lbPendingCommands << line; }

void TLinkRelay::set_caption(const QString &text) { w_->set_caption(text); }

void TLinkRelay::store_value_reply(const QString &content) { store_value_results(content); }

// The one place where log lines turn into state. The line is first recorded and the login flags
// set, in every case; only then, unless the thread is ending, come the reactions that open boxes,
// disconnect or fail the request.
void TLinkRelay::show_log_line(int kind, int direction, const QString &text, bool for_request, bool terminating) {
    write_log(kind, direction, text);
    w_->set_caption(text);
    if (for_request) note_request_line(text);
    // Kept as flags because login_relay looks only once a turn, and several lines may have passed
    // through the caption by then.
    if (text.contains(QLatin1String("Otorisasi server P2P gagal"))) login_ditolak_ = true;
    if (text.contains(QLatin1String("[status] Close connection"))) soket_ditutup_ = true;
    // A window that is closing waits for its link thread: an answer that arrives then
    // is logged, never asked about in a box nobody is left to answer.
    if (terminating || (w_->link_thread && w_->link_thread->isInterruptionRequested())) return;

    const QString upper = text.toUpper();
    const QString user = text_of(page_->eUser).toUpper();
    // The relay's line names the user in capitals or not, so both sides are compared in capitals:
    // user toko1 matches "TOKO1 DISCONNECT FROM SERVER". The visible button shows that there is a
    // link to end.
    if (upper.contains(user + " DISCONNECT FROM SERVER") && w_->bDisconnect && w_->bDisconnect->isVisible())
        page_->bDisconnectClick(w_->bDisconnect);
    if (upper.contains(user + " CONNECTED TO SYSTEM")) reset_form();
    if (upper.contains(QLatin1String("ERROR REPORT : ")) || upper.contains(QLatin1String("ERROR SQL DUPLICATED"))) {
        // The request waiting for this answer tells the person once, in words; an
        // answer no request waits for is told here.
        if (!relay_request_waiting())
            error_box(upper.contains(QLatin1String("ERROR SQL DUPLICATED"))
                          ? QStringLiteral("Maaf, data yang diinputkan sudah ada")
                          : kata_penolakan(text).isEmpty() ? text : kata_penolakan(text));
    } else if (text.contains(QLatin1String("Error, Destination user offline"))) {
        const QString server =
            page_->list_server && page_->list_server->count() > 0 ? page_->list_server->item(0)->text() : QString();
        error_box("Servername : " + server + " saat ini sedang offline" + "\r" +
                  "Pastikan PC server sudah online sebelum anda akses");
        w_->pinto->hide();
    } else if (text.contains(QLatin1String("Otorisasi server P2P gagal"))) {
        // With link_aktif down, the first test in Timer_ReconnectTimer no longer passes, so it
        // doesn't repeat a login that was just refused.
        link_aktif = false;
        request_gagal = true;
        sedang_ada_request = false;
        sedang_bekerja = false;
        w_->pinto->hide();
        return;
    }
    // One hit is enough, and the search is for parts of the line in capitals. "DISCONNECTED" needs
    // its ending: a line with "DISCONNECT FROM SERVER" alone doesn't fail the request.
    for (const char *failure : {"DOWNLOAD ERROR", "DISCONNECTED END", "GETTING DATA[ERROR]", "REQUEST TIME OUT",
                                "DISCONNECTED", "ERROR, DESTINATION USER OFFLINE"}) {
        if (!upper.contains(QLatin1String(failure))) continue;
        request_gagal = true;
        sedang_ada_request = false;
        sedang_bekerja = false;
        break;
    }
}

// Translates the request's own view of an answer into the link's terms. An answer whose owner
// can't be told yet leaves the switch and is reported as not known yet.
LinkWindow::AnswerOf TLinkRelay::answer_of(const QString &code, const QString &content) {
    switch (pemilik_jawaban(code, content)) {
    case PemilikJawaban::request_ini: return AnswerOf::pending_request;
    case PemilikJawaban::request_selesai: return AnswerOf::ended_request;
    case PemilikJawaban::belum_dikenal: break;
    }
    return AnswerOf::not_known_yet;
}

void TLinkRelay::log_late_answer(const QString &text) { write_log(0, 0, "Jawaban terlambat, diabaikan: " + text); }

// The failure is noted first, so it stands even when request_finished returns early because the
// thread is ending.
void TLinkRelay::request_failed() {
    request_gagal = true;
    request_finished();
}

// Reports may come before the page has made its widgets; those are dropped.
void TLinkRelay::link_state_changed(int state) {
    if (page_->built()) page_->on_link_state_changed(state);
}

// Judges the login by the server list, which has to be filled before this call. An empty list is a
// failure whatever the state: the reason goes into the caption and pinto stays up to show it.
void TLinkRelay::show_login_result(int state) {
    QListWidget *list = page_->list_server;
    if (!list || list->count() == 0) {
        w_->set_caption(state == 2 ? "Link ke server belum disetting, hubungi " + alamat_web_pembuat()
                                   : QStringLiteral("Koneksi gagal ke server atau server offline..."));
        w_->pinto->show();
        w_->pinto->raise();
        return;
    }
    if (state != 2) return;
    if (w_->pkoneksi) {
        w_->pkoneksi->set_colour(bgr_color(0x008000));
        // This text is what login_relay waits for; its loop ends at the next look.
        w_->pkoneksi->setText(kConnected);
    }
    if (page_->euser_dituju) page_->euser_dituju->setText(list->item(0)->text());
    status_line(0, QStringLiteral("[status] Verifikasi sukses..."));
    w_->pinto->hide();
    outage_over();
}

void TLinkRelay::request_started(const QString &) {
    w_->pinto->show();
    w_->pinto->raise();
}

void TLinkRelay::peer_refused(const QString &code, const QString &report) {
    // A refusal for a request no longer waited for is only logged, so it can't fail the one that
    // runs now.
    if (!answer_pending(code)) return log_late_answer(report);
    // The report goes out before request_failed lowers sedang_ada_request, while the request it
    // answers is still open.
    show_log_line(0, 0, report, true, false);
    request_failed();
}

void TLinkRelay::request_finished() {
    TIndyInaThread *t = link();
    // A closing window keeps its screen and flags as they are.
    if (t && t->isInterruptionRequested()) return;
    w_->pinto->hide();
    sedang_ada_request = false;
}

void TLinkRelay::link_closed() {
    // The waiting request is told of the loss before the page is cleared.
    request_link_lost();
    if (page_->list_server) page_->list_server->clear();
    w_->pinto->hide();
}

void TLinkRelay::show_user_list(const QStringList &users) {
    QListWidget *list = page_->list_server;
    if (!list) return;
    list->clear();
    list->addItems(users);
    if (list->count() > 0) list->setCurrentRow(0);
    // The first name becomes the addressee. An empty list leaves the earlier one in place.
    if (!users.isEmpty() && page_->euser_dituju) page_->euser_dituju->setText(users.first());
}

void TLinkRelay::show_hosted_users(const QString &text) {
    auto *list = new Tf_list_user_hosted_server(w_);
    // A text that comes down to "0" means no users and leaves the list empty; otherwise "A\rB"
    // gives two rows.
    if (strip_thousand_separators(text) != QLatin1String("0"))
        list->ListBox1->addItems(QString(text).split('\r'));
    list->show();
    list->raise();
}

void TLinkRelay::hosted_user_deleted() {
    // A confirmation nobody asked for shows nothing.
    if (!::hosted_user_deleted.exchange(false)) return;
    w_->VDialog1->show_message_wait(QStringLiteral("Hapus data user sukses"), VmtInformation);
}

void TLinkRelay::stop_reconnect_timer() { w_->Timer_Reconnect->stop(); }

void TLinkRelay::queue_login_line() {
    // The name goes out in capitals, the password as typed: user toko1 is sent as nick=TOKO1.
    w_->lbPendingCommands << "nick=" + text_of(page_->eUser).toUpper() + "#pass=" + text_of(page_->ePass);
}

void TLinkRelay::disconnect_as_button() { page_->bDisconnectClick(w_->bDisconnect); }

// Replaces the link thread: the old link is ended on the page, the old thread is left to delete
// itself, and a new one is started. link_aktif is down in between, which holds back the first test
// of Timer_ReconnectTimer, and stays down when the program is closing.
void TLinkRelay::restart_link_thread() {
    link_aktif = false;
    write_log(1, 0, "System restart ulang");
    TIndyInaThread *ended = link();
    // Closing, or the window ends its thread itself: no new one.
    if (program_ditutup || (ended && ended->isInterruptionRequested())) return;
    if (w_->bDisconnect && w_->bDisconnect->isVisible()) page_->bDisconnectClick(w_);
    // Deleted only once it has finished, since it may still be in its last steps when the new
    // thread starts.
    if (ended) connect(ended, &QThread::finished, ended, &QObject::deleteLater);
    w_->startthread();
    link_aktif = true;
}
