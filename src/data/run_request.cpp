#include "data/run_request.h"

#include "data/perintah_request.h"

#include "base/program_log.h"
#include "base/program_state.h"
#include "data/simpan_dokumen.h"
#include "data/u_log_list.h"
#include "link/kata_balasan.h"
#include "link/cmd_tanda_simpan.h"
#include "link/relay_protocol.h"
#include "link/request_line.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>

QString result_folder;
QString pesan_request;
bool request_gagal = false;
bool request_dibatalkan = false;
QStringList sql_result_values;
QStringList report_result_values;
QString custom_select_value;

namespace {

RequestScreen *screen_ = nullptr;
// The request being made runs its in-process statements off the main thread.
bool long_request_ = false;
// Set during the one event turn of a request answered within the call.
bool answering_in_call = false;
// Status lines of the pending relayed request, in arrival order, and the latest of
// them: the request's own time limit runs while that is still "Sending request...",
// whatever lines of the link itself (the user list, a version answer) show meanwhile.
QStringList request_lines_;
QString request_status_;
// The in-process executor's latest line for the pending request.
QString jawaban_proses_;
bool relay_waiting_ = false;
bool link_lost_ = false;
// The last request may have been stored although no answer said so.
bool belum_pasti_ = false;
// A relayed request restarts the link itself, and a lost link ends it before the link
// comes back: nothing else reconnects while it runs.
bool relay_restarting_ = false;
// Requests asked for and not yet returned: a relayed one shows its busy bar only once it
// is handed to the link, and a save asks about its mark after its own answer.
int permintaan_berjalan_ = 0;
// The pending request stores a document under a mark: a lost answer, or a refusal by the
// mark, is not told by the request engine; run_request finds out what is stored first.
bool simpan_bertanda_ = false;
// A save's mark is being asked about: what the question meets is told by the save's outcome.
bool menanya_tanda_ = false;
// The caller says a refusal of the server's itself (TolakanDikatakanPemanggil), and the
// last request's refusal was left to it.
bool tolakan_di_pemanggil_ = false;
bool tolakan_ditinggalkan_ = false;
// The pending request is a list's delete under its mark: a server out of reach is told
// as the delete's outcome, once.
bool hapus_bertanda_ = false;
// Every relayed answer carries the code the relay gave its request. The codes the
// pending request was answered under, and those of requests that have ended: an answer
// of an ended request that comes late is never read as a later request's.
QStringList kode_request_;
QStringList kode_selesai_;
// Relayed requests that ended before any answer of theirs came: an answer under a code
// not seen before may be one of theirs, still on its way.
int tanpa_kode_ = 0;
// The pending request asks a save's mark: only its value tells which code is its own,
// as a late answer of the save it asks about may come first.
bool tanya_tanda_ = false;
QString tanda_ditanya_;  // the mark the pending question asks about

RequestScreen &screen() {
    Q_ASSERT(screen_);
    return *screen_;
}

const QString kTunggu = QStringLiteral("Tunggu dulu sampai proses sebelumnya selesai");
const QString kKoneksiPutus = QStringLiteral("Koneksi putus, silahkan reconnect dulu");
const QString kGagalHapus = QStringLiteral("Gagal menghapus file temporary");
const QString kTimeOut = QStringLiteral("Request Time Out");
const QString kSendingRequest = QStringLiteral("Sending request...");
const QString kResetGagal = QStringLiteral("Tidak bisa melakukan reset koneksi, silahkan ulangi kembali");
constexpr int kBatasReset = 60;
const QString kServerTakTerjangkau = reply::server_tak_terjangkau +
                                     QStringLiteral(". Periksa server database dan jaringannya, lalu ulangi kembali.");

constexpr int kError = 1;
constexpr int kInfo = 0;

struct ReplyRule {
    QString marker;
    bool success;
    QString message;  // empty: pesan_request keeps its text and nothing is shown
};

// Without an expected reply the first matching row decides; the order matters
// ("DELETE_OK" wins over "INSERT_OK").
const std::array<ReplyRule, 9> kRules = {{
    {"DELETE_OK", true, "Hapus Data Sukses"},
    {"DELETE_ERROR", false, "Hapus Data Error"},
    {"#i#PERINTAH_SQL_INVALID", false, reply::sql_invalid},
    {"TIDAK_ADA_AKSES", false, "Anda tidak mendapatkan akses untuk ini"},
    {"INSERT_OK", true, "Input data sukses"},
    {"ALL_PROCCESS_OK", true, "Transaksi sukses"},
    {"Getting data[ok]", true, "Transaksi sukses"},
    {"Getting data[error]", false, "Download data error, ulangi kembali"},
    {"PROSES_TANPA_FILE_SELESAI", true, {}},
}};

// With an expected reply: failures first, then the expected reply itself. An SQL
// error is a failure here too, so that it does not wait out the whole time limit.
const std::array<ReplyRule, 4> kExpectedFailures = {{
    {"DELETE_ERROR", false, "Hapus Data Error"},
    {"TIDAK_ADA_AKSES", false, "Anda tidak mendapatkan akses untuk ini"},
    {"PERINTAH_SQL_INVALID", false, "PERINTAH_SQL_INVALID"},
    {"Getting data[error]", false, "Download data error, ulangi kembali"},
}};

// Whether the caption holds a marker that ends a request as failed. In-process, an
// expected reply stands in for the executor's answer only when this is false.
bool shows_failure(const QString &caption) {
    for (const ReplyRule &r : kExpectedFailures)
        if (caption.contains(r.marker)) return true;
    return false;
}

QString expected_success_text(const QString &caption) {
    if (caption.contains(QLatin1String("DELETE_OK"))) return QStringLiteral("Hapus Data Sukses");
    if (caption.contains(QLatin1String("INSERT_OK"))) return QStringLiteral("Input data sukses");
    if (caption.contains(QLatin1String("ALL_PROCCESS_OK"))) return QStringLiteral("Transaksi sukses");
    return QStringLiteral("Sukses");
}

// Makes path as a request's folder: true when the folder is the request's own (made
// now, or there was no In/ and the path is taken as it is), false when the name is
// taken.
bool make_request_folder(const QString &path) {
    QDir dir;
    if (dir.mkdir(path)) return true;
    if (QFileInfo::exists(path)) return false;
    // No In/ yet (or it cannot be made): make the path and take the name as it is.
    dir.mkpath(path);
    return true;
}

// A folder of its own for every request, even two in one second. The name is chosen
// here; a request answered in this process has its folder made while its first
// statement is with the server (the file system can take as long over it as the
// server over the statement), and finish() has it, under its final name.
class ResultFolders {
public:
    // The next request's folder, ending with "/": made here, or while this thread's
    // next statement is with the server when overlapped; then only finish() tells
    // whether the name held.
    QString start(bool overlapped) {
        finish();
        in_ = QDir::currentPath() + "/In/";
        // The stamp is written out once a second, not once a request.
        const qint64 second = QDateTime::currentSecsSinceEpoch();
        if (second == last_second_) {
            ++n_;
        } else {
            last_second_ = second;
            last_stamp_ = QDateTime::fromSecsSinceEpoch(second).toString("ddMMyyyyHHmmss");
            n_ = 1;
        }
        const QString path = in_ + name(n_);
        if (!overlapped) return made_from(path, make_request_folder(path));
        making_ = true;
        own_ = false;
        work_while_server_answers([this, path] { own_ = make_request_folder(path); });
        return path + "/";
    }

    // Makes a folder not made yet and gives the request's folder (the current folder
    // when none is being made).
    QString finish() {
        if (!std::exchange(making_, false)) return result_folder;
        if (const std::function<void()> work = take_work_while_server_answers()) work();
        return result_folder = made_from(in_ + name(n_), own_);
    }

private:
    QString name(int n) const { return n == 1 ? last_stamp_ : last_stamp_ + "_" + QString::number(n); }

    // Names already taken this second by this program are skipped without a look, so
    // a busy second costs one mkdir, not one look per earlier request; mkdir itself
    // refuses a folder that exists, so another program's folders are skipped too.
    QString made_from(QString path, bool own) {
        while (!own) path = in_ + name(++n_), own = make_request_folder(path);
        return path + "/";
    }

    QString in_, last_stamp_;
    qint64 last_second_ = -1;
    int n_ = 0;
    bool making_ = false, own_ = false;
};

ResultFolders &result_folders() {
    static ResultFolders folders;
    return folders;
}

qint64 whole_seconds(const QElapsedTimer &t) { return t.elapsed() / 1000; }

bool same_text(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The time-out path: a time-out and a cancel both end here.
void time_out(bool cancellable, bool silent) {
    RequestScreen &s = screen();
    pesan_request = kTimeOut;
    if (!silent && !simpan_bertanda_) s.tampilkanpesan(kTimeOut, kError);
    sedang_ada_request = false;
    sedang_bekerja = false;
    sedang_terima_file = false;
    request_gagal = true;
    s.set_caption(QStringLiteral("Request time out"));
    if (cancellable)
        s.append_pending_command("MINTA_FILE_BATAL#" + s.user() + "#d#" + s.addressee() + "#k#");
    wait_turn(0);
    reset_form();
}

// The relay link closed under a waiting request.
void link_lost(bool silent) {
    link_lost_ = false;
    pesan_request = pesan_koneksi_terputus;
    if (!silent && !simpan_bertanda_) screen().tampilkanpesan(pesan_koneksi_terputus, kError);
    sedang_ada_request = false;
    sedang_bekerja = false;
    request_gagal = true;
    screen().set_busy_visible(false);
}

// A failure's message, followed by the reason the server gave the person, if any, in
// words. A refusal of the statements themselves says what the server refused.
QString with_reason(const QString &message, const QString &caption) {
    if (message == reply::sql_invalid) return kata_penolakan(caption);
    const QString alasan = alasan_dalam_kata(refusal_reason(caption));
    return alasan.isEmpty() ? message : message + "\n" + alasan;
}

// One reply test of one status text; true when it ended the request.
bool reply_test(const QString &caption, const QString &expected, bool silent, bool announce) {
    RequestScreen &s = screen();
    // Whatever asked, the operator learns that the server is out of reach rather than
    // a code word or nothing: no work on any screen can go on until it is back.
    if (caption.contains(reply::sql_error + reply::server_tak_terjangkau)) {
        request_gagal = true;
        pesan_request = kServerTakTerjangkau;
        if (!menanya_tanda_ && !hapus_bertanda_) s.tampilkanpesan(kServerTakTerjangkau, kError);
        s.set_busy_visible(false);
        return true;
    }
    // The connection broke while the request was committed: stored or not, the
    // caller finds out; it is never reported as failed without asking.
    if (hasil_belum_pasti(caption)) {
        request_gagal = true;
        belum_pasti_ = true;
        pesan_request = reply::hasil_belum_pasti;
        if (!silent && !simpan_bertanda_) s.tampilkanpesan(pesan_request, kError);
        s.set_busy_visible(false);
        return true;
    }
    // An error of the statements, as a relayed answer brings it ("[SERVER] PERINTAH_SQL_INVALID
    // :...") or in-process: told in words, as every other failure.
    if (caption.contains(reply::sql_error)) {
        request_gagal = true;
        pesan_request = kata_penolakan(caption);
        const bool oleh_tanda = simpan_bertanda_ && (caption.contains(reply::sudah_tersimpan) ||
                                                     caption.contains(reply::simpan_dilepas));
        tolakan_ditinggalkan_ = !silent && !oleh_tanda && tolakan_di_pemanggil_;
        if (!silent && !oleh_tanda && !tolakan_di_pemanggil_)
            s.tampilkanpesan(pesan_request, expected.isEmpty() ? kError : kInfo);
        s.set_busy_visible(false);
        return true;
    }
    if (!expected.isEmpty()) {
        pesan_request.clear();
        for (const ReplyRule &r : kExpectedFailures) {
            if (!caption.contains(r.marker)) continue;
            request_gagal = true;
            pesan_request = with_reason(r.message, caption);
            if (!silent) s.tampilkanpesan(pesan_request, kInfo);
            s.set_busy_visible(false);
            return true;
        }
        if (!caption.contains(expected)) return false;
        if (!silent) {
            pesan_request = expected_success_text(caption);
            if (announce) s.tampilkanpesan(pesan_request, kInfo);
        }
        request_gagal = false;
        s.set_busy_visible(false);
        return true;
    }
    for (const ReplyRule &r : kRules) {
        if (!caption.contains(r.marker)) continue;
        if (!r.message.isEmpty()) {
            pesan_request = r.success ? r.message : with_reason(r.message, caption);
            if (!silent && (!r.success || announce))
                s.tampilkanpesan(pesan_request, r.success ? kInfo : kError);
        }
        request_gagal = !r.success;
        s.set_busy_visible(false);
        return true;
    }
    return false;
}

}  // namespace

RequestScreen *request_screen() { return screen_; }

QString request_result_folder() { return result_folders().finish(); }

bool request_pending() { return answering_in_call || (screen_ && screen_->busy_visible()); }
bool request_berjalan() { return permintaan_berjalan_ > 0 || request_pending(); }
void set_request_screen(RequestScreen *s) { screen_ = s; }

namespace {

QHash<QString, QString> &lookup_files() {
    static QHash<QString, QString> files;
    return files;
}

}  // namespace

void catat_lookup(const QString &names) {
    for (const QString &entry : parse_request_fields(names).lookup) {
        const QString name = text_before_caret(entry);
        if (!name.isEmpty() && QFileInfo::exists(result_folder + name)) catat_lookup_file(name, result_folder + name);
    }
}

void catat_lookup_file(const QString &result_name, const QString &path) {
    if (path.isEmpty()) lookup_files().remove(result_name);
    else lookup_files()[result_name] = path;
}

QString lookup_file(const QString &result_name) { return lookup_files().value(result_name); }

bool store_value_results(const QString &line) {
    ValueReplies v{sql_result_values, report_result_values, custom_select_value};
    if (!store_value_reply(line, v)) return false;
    sql_result_values = v.sql_result_values;
    report_result_values = v.report_result_values;
    custom_select_value = v.custom_select_value;
    return true;
}

void wait_turn(int ms, QEventLoop::ProcessEventsFlags flags) {
    QEventLoop loop;
    if (ms <= 0) {
        loop.processEvents(flags);
        return;
    }
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(flags);
}

void note_request_line(const QString &text) {
    if (!sedang_ada_request) return;
    request_lines_ << text;
    request_status_ = text;
}

void note_in_process_line(const QString &text) {
    if (sedang_ada_request) jawaban_proses_ = text;
}

bool relay_request_waiting() { return relay_waiting_ || relay_restarting_; }

namespace {

void kode_berakhir(const QString &code) {
    if (kode_selesai_.contains(code)) return;
    // Seen for the first time after its request ended: one of those left without answer.
    if (!kode_request_.contains(code) && tanpa_kode_ > 0) --tanpa_kode_;
    kode_selesai_ << code;
    // A relay holds an answer minutes at most; a few dozen requests back is plenty.
    while (kode_selesai_.size() > 64) kode_selesai_.removeFirst();
}

bool jawaban_gagal(const QString &content) {
    return classify_peer_content(content) == PeerContent::error || shows_failure(content) ||
           content.contains(reply::kode_sudah_input);
}

// The relayed request ended: its codes are done with.
void request_relay_berakhir() {
    // Answered under several codes: all but one were of requests left without answer.
    if (kode_request_.isEmpty()) tanpa_kode_ = qMin(tanpa_kode_ + 1, 8);
    else tanpa_kode_ = qMax(0, tanpa_kode_ - int(kode_request_.size() - 1));
    for (const QString &code : std::as_const(kode_request_)) kode_berakhir(code);
    kode_request_.clear();
    tanya_tanda_ = false;
}

}  // namespace

PemilikJawaban pemilik_jawaban(const QString &code, const QString &content) {
    if (!relay_waiting_) {
        kode_berakhir(code);
        return PemilikJawaban::request_selesai;
    }
    // The relay's own word that the addressee is away comes under no request's code.
    if (classify_peer_content(content) == PeerContent::dest_offline) return PemilikJawaban::request_ini;
    if (kode_request_.contains(code)) return PemilikJawaban::request_ini;
    if (kode_selesai_.contains(code)) return PemilikJawaban::request_selesai;
    if (!tanya_tanda_) {
        // With no earlier request left unanswered, a new code is this request's; else it
        // cannot be told apart here, and is read as this request's, as ever.
        if (kode_request_.isEmpty() || tanpa_kode_ > 0) kode_request_ << code;
        else return kode_berakhir(code), PemilikJawaban::request_selesai;
        return PemilikJawaban::request_ini;
    }
    // The mark's question is answered by its value; its code is the one that value came under.
    if (!kode_request_.isEmpty()) return kode_berakhir(code), PemilikJawaban::request_selesai;
    // An answer about another mark (a late one to an earlier question) is not this one's;
    // one the relay line shows without its mark is told by the value it brings.
    const auto jawaban_ini = [&](const QString &kata) {
        return content == reply::custom_ok + kata || content == reply::custom_ok + jawaban_tanda(kata, tanda_ditanya_);
    };
    if (jawaban_ini(reply::sudah_ada) || jawaban_ini(reply::belum_ada)) {
        kode_request_ << code;
        return PemilikJawaban::request_ini;
    }
    if (content == reply::processing) return PemilikJawaban::belum_dikenal;
    // A refusal under a new code is the question's own, unless a request left without
    // answer may be the one refused: the question then waits on for its value.
    if (jawaban_gagal(content) && tanpa_kode_ == 0) {
        kode_request_ << code;
        return PemilikJawaban::request_ini;
    }
    // Any other answer (a save's success, a value) is never the question's.
    kode_berakhir(code);
    return PemilikJawaban::request_selesai;
}

bool answer_pending(const QString &code) { return relay_waiting_ && kode_request_.contains(code); }

bool request_belum_pasti() { return belum_pasti_; }

void request_link_lost() {
    if (relay_waiting_) link_lost_ = true;
}

namespace {

bool run_request_satu(const QString &statements, const QString &names, const QString &offset,
                      const QString &count, int timeout_s, bool cancellable, bool silent,
                      QWidget *lock_control, const QString &expected, bool announce) {
    RequestScreen &s = screen();
    const bool long_request = std::exchange(long_request_, false);

    // A second request while one is pending changes nothing of the running one,
    // not even its result folder.
    if (request_pending()) {
        s.tampilkanpesan(kTunggu, kError);
        pesan_request = kTunggu;
        return false;
    }
    const bool relay = s.connection_type() == 0;
    // A request this process answers within the call has its folder made while its
    // first statement runs: nothing reads or writes the folder before its result files.
    const bool answered_in_call = !relay && !long_request;
    result_folder = result_folders().start(answered_in_call);
    s.hide_connection_image();

    QElapsedTimer reset_started;
    reset_started.start();
    struct Restarting {
        explicit Restarting(bool on) { relay_restarting_ = on; }
        ~Restarting() { relay_restarting_ = false; }
    } restarting(relay);
    // A user workstation drops and re-establishes its relay link before every request.
    if (relay && s.workstation_mode() == QLatin1String("user") &&
        s.link_state() != QLatin1String("Disconnected")) {
        request_dibatalkan = false;
        s.disconnect_click(false);
        s.set_busy_visible(true);
        write_log(0, 0, QString());
        s.set_caption(QStringLiteral("Restart connection"));
        while (s.link_state() != QLatin1String("Disconnected") && !request_dibatalkan) {
            if (whole_seconds(reset_started) > kBatasReset) {
                s.set_busy_visible(false);
                request_gagal = true;
                pesan_request = kResetGagal;
                s.tampilkanpesan(kResetGagal, kError);
                return false;
            }
            wait_turn();
        }
    }
    if (relay && s.workstation_mode() == QLatin1String("user") &&
        s.link_state() == QLatin1String("Disconnected") && !s.connect_to_p2p()) {
        s.set_busy_visible(false);
        request_gagal = true;
        return false;
    }
    if (relay && same_text(s.link_state(), QStringLiteral("Disconnected"))) {
        pesan_request = kKoneksiPutus;
        if (!silent) s.tampilkanpesan(kKoneksiPutus, kError);
        return false;
    }

    // A folder still being made for this request holds no file yet.
    if (!answered_in_call && !names.isEmpty() && QFile::exists(result_folder + names) &&
        !QFile::remove(result_folder + names)) {
        if (!silent) s.tampilkanpesan(kGagalHapus, kError);
        pesan_request = kGagalHapus;
        return false;
    }

    // A request this process answers within the call has no wait to lock the controls
    // for: locking them would only grey the window for one frame. Its one event turn
    // takes no user input instead; it locks them only if it has to wait after all.
    bool locked = false;
    auto lock = [&](bool on) {
        if (!lock_control || locked == on) return;
        lock_controls(lock_control, !on);
        locked = on;
    };
    if (!answered_in_call) lock(true);
    s.set_cancel_panel_width(cancellable ? 61 : 0);
    s.remove_pending_command(QStringLiteral("PING"));
    s.set_caption(QString());
    QElapsedTimer started;
    started.start();
    // The Connect button logs in at the relay: a request to a local or network database
    // never waits on that login (nor is cut short by its time limit).
    if (relay && s.connect_button_visible()) s.connect_click();

    if (relay && !s.server_selected() && s.fill_server_list() > 0) {
        lock(false);
        return false;
    }

    request_gagal = false;
    s.set_caption(QString());
    s.set_cancel_visible(cancellable);
    request_dibatalkan = false;
    sedang_ada_request = true;
    // The value results of a request are its own.
    sql_result_values.clear();
    report_result_values.clear();
    custom_select_value.clear();
    request_terkirim = false;
    request_lines_.clear();
    request_status_.clear();
    jawaban_proses_.clear();
    link_lost_ = false;
    belum_pasti_ = false;

    RequestLine line;
    line.sender = s.user();
    line.addressee = s.addressee();
    line.names = names;
    line.offset = offset;
    line.count = count;
    line.format = QStringLiteral("XML");
    line.statements = statements;
    if (!relay) {
        line.code = reply::kode_langsung;
        if (long_request) {
            // Shown at once, so that a second request waits its turn while this runs.
            s.set_busy_visible(true);
            s.handle_sql_select_in_background(build_request_line(line), request_dibatalkan);
            if (request_dibatalkan) {
                time_out(false, silent || program_ditutup);
                lock(false);
                return false;
            }
        } else {
            const LogListBatch batch;
            s.handle_sql_select_in(build_request_line(line));
            result_folders().finish();
        }
        // The expected reply stands for success only when the executor did not fail.
        if (!expected.isEmpty() && !shows_failure(jawaban_proses_)) {
            jawaban_proses_ = expected;
            s.set_caption(expected);
        }
        request_terkirim = true;
    } else {
        s.show_pending_commands();
        kode_request_.clear();
        tanya_tanda_ = statements.trimmed().startsWith(tanda_words::tanya);
        tanda_ditanya_ = tanya_tanda_ ? statements.trimmed().mid(tanda_words::tanya.size()).trimmed() : QString();
        // From here a lost link loses the reply, even before the line is reported sent.
        relay_waiting_ = true;
        s.append_pending_command(build_select_out_line(line));
    }

    while (!request_terkirim) wait_turn();
    request_terkirim = false;

    const bool noted = relay && s.notes_request_lines();
    // What the request has been answered so far. In-process, the executor's own lines:
    // a relay link running beside it (a server workstation's) writes its status into the
    // caption too, and that must neither hide the answer nor stand for one.
    const auto status_now = [&]() -> QString {
        return noted ? request_status_ : relay ? s.caption() : jawaban_proses_;
    };
    const auto timed_out = [&] {
        const qint64 secs = whole_seconds(started);
        const QString status = status_now();
        return (secs > timeout_s && same_text(status, kSendingRequest)) || request_dibatalkan ||
               secs > batas_tunggu_request;
    };
    bool ended = false;
    if (answered_in_call) {
        // The executor has answered by now and its reply is in the caption. One turn
        // handles what is pending, without waiting, without user input and without
        // the busy bar (the request counts as pending meanwhile), so a quick request
        // costs no idle wait and no repaint under the bar.
        answering_in_call = true;
        wait_turn(0, QEventLoop::ExcludeUserInputEvents);
        answering_in_call = false;
        // The executor's answer, however long it took to come, is what the request did;
        // a save timed out with none may have been stored, and is asked about.
        ended = reply_test(status_now(), expected, silent, announce);
        if (!ended && timed_out()) {
            belum_pasti_ = true;
            time_out(cancellable, silent);
            ended = true;
        }
    }
    if (!ended && !link_lost_) {
        s.set_busy_visible(true);
        // A relayed reply, or one not there after the first turn, is waited for in
        // 10 ms turns with the controls locked.
        bool idle_wait = relay || answered_in_call;
        while (s.busy_visible()) {
            lock(true);
            wait_turn(idle_wait ? 10 : 0);
            idle_wait = true;
            if (link_lost_) {
                belum_pasti_ = true;
                link_lost(silent);
                break;
            }
            if (timed_out()) {
                // A request left without an answer may have reached the server: relayed, or
                // still running on this workstation's executor.
                belum_pasti_ = true;
                time_out(cancellable, silent);
                break;
            }
            if (noted) {
                bool reply_ended = false;
                while (!request_lines_.isEmpty() && !reply_ended)
                    reply_ended = reply_test(request_lines_.takeFirst(), expected, silent, announce);
                if (reply_ended) break;
            } else if (reply_test(status_now(), expected, silent, announce)) {
                break;
            }
        }
    }

    relay_waiting_ = false;
    if (relay) request_relay_berakhir();
    if (link_lost_) {
        belum_pasti_ = true;
        link_lost(silent);
    }
    lock(false);
    if (request_dibatalkan) return false;
    return !request_gagal;
}

}  // namespace

bool run_request(const QString &statements, const QString &names, const QString &offset,
                 const QString &count, int timeout_s, bool cancellable, bool silent,
                 QWidget *lock_control, const QString &expected, bool announce) {
    ++permintaan_berjalan_;
    const auto selesai = qScopeGuard([] { --permintaan_berjalan_; });
    lupakan_hasil_simpan();
    tolakan_ditinggalkan_ = false;
    // A second request while one is pending is refused as it stands, unmarked.
    const SimpanBertanda simpan = request_pending() ? SimpanBertanda() : mulai_simpan(statements, lock_control);
    if (!simpan.aktif)
        return run_request_satu(statements, names, offset, count, timeout_s, cancellable, silent, lock_control,
                                expected, announce);
    // Result names go by statement when there are several: the mark, added first, takes
    // the first one's name, which it writes no result under.
    QString nama = names;
    if (simpan.statements != statements && split_text(";", names).size() >= 2)
        nama = split_text(";", names).first() + ";" + names;
    simpan_bertanda_ = true;
    hapus_bertanda_ = simpan.hapus && !silent;
    // On this workstation's own executor a save runs beside the screen, as it does through
    // the relay: the window stays alive while its answer is late, and a second save struck
    // meanwhile is refused in words instead of running once the first is done.
    if (!simpan.hapus && screen().connection_type() != 0) long_request_ = true;
    const bool berhasil = run_request_satu(simpan.statements, nama, offset, count, timeout_s, cancellable, silent,
                                           lock_control, expected, announce);
    simpan_bertanda_ = false;
    hapus_bertanda_ = false;
    const QString pesan = pesan_request;
    const bool belum_pasti = belum_pasti_ || request_dibatalkan;
    const QStringList nilai_sql = sql_result_values;
    const QStringList nilai_laporan = report_result_values;
    const QString nilai_custom = custom_select_value;
    menanya_tanda_ = true;
    const HasilSimpan hasil = selesaikan_simpan(simpan, berhasil, belum_pasti, pesan, lock_control);
    menanya_tanda_ = false;
    RequestScreen &s = screen();
    if (berhasil) {
        // The values came with the save's own answer.
        sql_result_values = nilai_sql;
        report_result_values = nilai_laporan;
        custom_select_value = nilai_custom;
        pesan_request = pesan;
        return true;
    }
    // What the screen says of the save is what the server holds: the caption and the
    // outcome agree, whatever a late answer or a lost one showed on the way.
    belum_pasti_ = hasil == HasilSimpan::belum_diketahui;
    request_dibatalkan = false;
    if (hasil == HasilSimpan::tersimpan) {
        request_gagal = false;
        // The values the save's lost answer held are not known (a next code is asked anew).
        sql_result_values.clear();
        report_result_values.clear();
        custom_select_value.clear();
        pesan_request = simpan.hapus ? QStringLiteral("Hapus Data Sukses") : QStringLiteral("Transaksi sukses");
        s.set_caption(pesan_request);
        if (!silent && announce) s.tampilkanpesan(pesan_request, kInfo);
        return true;
    }
    request_gagal = true;
    if (const QString kata = kata_simpan_terakhir(); !kata.isEmpty()) {
        pesan_request = kata;
        s.set_caption(kata.section('\r', 0, 0));
        if (!silent) s.tampilkanpesan(kata, kError);
    } else {
        pesan_request = pesan;
    }
    return false;
}

bool run_request_expect(const QString &statements, const QString &names, const QString &offset,
                        const QString &count, int timeout_s, bool cancellable, bool silent,
                        QWidget *lock_control, const QString &expected) {
    return run_request(statements, names, offset, count, timeout_s, cancellable, silent,
                       lock_control, expected, false);
}

bool run_request_ctl(const QString &statements, const QString &names, const QString &offset,
                     const QString &count, int timeout_s, bool cancellable, bool silent,
                     QWidget *lock_control) {
    return run_request_expect(statements, names, offset, count, timeout_s, cancellable, silent,
                              lock_control, QString());
}

bool run_request_until_reply(const QString &statements, const QString &names,
                             const QString &offset, const QString &count, int timeout_s,
                             bool cancellable, bool silent, const QString &expected) {
    return run_request_expect(statements, names, offset, count, timeout_s, cancellable, silent,
                              screen().main_window(), expected);
}

bool run_request_expect_silent(const QString &statements, const QString &names,
                               const QString &offset, const QString &count, int timeout_s,
                               bool cancellable, const QString &expected) {
    return run_request_expect(statements, names, offset, count, timeout_s, cancellable, true,
                              screen().main_window(), expected);
}

bool run_request_paged_opt(const QString &statements, const QString &names, const QString &offset,
                           const QString &count, int timeout_s, bool cancellable, bool silent) {
    return run_request_ctl(statements, names, offset, count, timeout_s, cancellable, silent,
                           screen().main_window());
}

bool run_request_paged(const QString &statements, const QString &names, const QString &offset,
                       const QString &count, int timeout_s, bool cancellable) {
    return run_request_ctl(statements, names, offset, count, timeout_s, cancellable, false,
                           screen().main_window());
}

bool run_command_expect(const QString &statements, const QString &expected) {
    return run_request_expect(statements, QString(), "0", "0", 30, false, true,
                              screen().main_window(), expected);
}

bool run_query_ctl(const QString &statements, const QString &names, QWidget *lock_control) {
    return run_request_ctl(statements, names, "0", "0", 30, false, true, lock_control);
}

bool run_query(const QString &statements, const QString &names) {
    return run_query_ctl(statements, names, screen().main_window());
}

bool run_command_ctl(const QString &statements, QWidget *lock_control) {
    return run_request_ctl(statements, QString(), "0", "0", 30, false, true, lock_control);
}

TolakanDikatakanPemanggil::TolakanDikatakanPemanggil() : sebelumnya_(std::exchange(tolakan_di_pemanggil_, true)) {}
TolakanDikatakanPemanggil::~TolakanDikatakanPemanggil() { tolakan_di_pemanggil_ = sebelumnya_; }
bool tolakan_ditinggalkan() { return tolakan_ditinggalkan_; }

QString alasan_executor() {
    // A save's outcome found out after its answer was lost says it all.
    if (const QString kata = kata_simpan_terakhir(); !kata.isEmpty()) return kata;
    const QString caption = request_screen() ? request_screen()->caption() : QString();
    if (const QString alasan = refusal_reason(caption); !alasan.isEmpty()) return alasan_dalam_kata(alasan);
    const qsizetype i = caption.indexOf(reply::sql_error);
    return i >= 0 ? alasan_dalam_kata(caption.mid(i + reply::sql_error.size())) : QString();
}

QString alasan_request_gagal() {
    const QString alasan = alasan_executor();
    return alasan.isEmpty() ? pesan_request : alasan;
}

bool run_command(const QString &statements) {
    return run_command_ctl(statements, screen().main_window());
}

bool run_long_request(const QString &statements, const QString &names, QWidget *lock_control, bool silent) {
    long_request_ = true;
    return run_request(statements, names, "0", "0", 30, true, silent, lock_control, QString(), false);
}

namespace {

// A panel: a frame of the program's own kind, not a label or a scroll area.
bool is_panel(const QWidget *w) {
    for (const QMetaObject *m = w->metaObject(); m; m = m->superClass()) {
        const QLatin1String name(m->className());
        if (name.startsWith(QLatin1String("Q"))) return name == QLatin1String("QFrame");
    }
    return false;
}

}  // namespace

namespace {
const QStringList kKendaliRequest = {"bcancel", "panel_keterangan", "pinto", "Panel4", "Panel1"};
}  // namespace

bool kendali_request(const QWidget *w) {
    RequestScreen *s = request_screen();
    const QWidget *utama = s ? s->main_window() : nullptr;
    for (; w && w != utama; w = w->parentWidget())
        if (kKendaliRequest.contains(w->objectName()) || w->objectName() == QLatin1String("panelinfokoneksiputus"))
            return true;
    return false;
}

void tolak_perintah_saat_request() {
    if (screen_) screen_->tampilkanpesan(kTunggu, kError);
}

void lock_controls(QWidget *control, bool enabled) {
    if (!control) return;
    RequestScreen *s = request_screen();
    if (s && control == s->main_window()) {
        const QStringList &kept = kKendaliRequest;
        // A disabled parent disables what it holds, and enabling it again gives each
        // child back its own state, so the window's direct children are enough.
        const auto children = control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *w : children) {
            if (kept.contains(w->objectName())) continue;
            if (is_panel(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QTableWidget *>(w) ||
                qobject_cast<QComboBox *>(w))
                w->setEnabled(enabled);
        }
        for (const char *name : {"pinto", "panel_keterangan", "bcancel"})
            if (QWidget *w = control->findChild<QWidget *>(name)) w->setEnabled(true);
    } else {
        control->setEnabled(enabled);
    }
    if (s) s->enable_header();
}

void reset_form() {
    screen().set_busy_visible(false);
    request_gagal = true;
}

void buttoncancel_click(bool from_connect_button) {
    RequestScreen &s = screen();
    if (sedang_terima_file && s.connection_type() == 0)
        s.append_pending_command(QStringLiteral("DOWNLOAD_TERMINATED"));
    while (sedang_terima_file) wait_turn();
    request_dibatalkan = true;
    if (s.caption().contains(QLatin1String("Connecting to"), Qt::CaseInsensitive) ||
        reset_koneksi_saat_batal) {
        s.close_relay_socket();
        s.disconnect_click(from_connect_button);
    }
    sedang_ada_request = false;
    s.set_busy_visible(false);
}

void watchdog_tick(int &watchdog_ticks) {
    RequestScreen &s = screen();
    if (sedang_terima_file && sedang_ada_request && s.busy_visible()) {
        ++watchdog_ticks;
        if (watchdog_ticks > 30) s.set_watchdog_panel_visible(true);
    } else {
        s.set_watchdog_panel_visible(false);
        watchdog_ticks = 0;
    }
}

void bok_server_not_respon_click() {
    RequestScreen &s = screen();
    if (sedang_terima_file) s.append_pending_command(QStringLiteral("DOWNLOAD_TERMINATED"));
    while (sedang_terima_file) wait_turn();
    sedang_ada_request = false;
    sedang_bekerja = false;
    s.set_busy_visible(false);
    s.set_watchdog_panel_visible(false);
    s.disconnect_click(false);
}
