// The relay line protocol as text: what a received line means, how a queued command
// line is dispatched, how a peer message's content is read, and which status lines
// reach the log. Pure text, no socket: the link thread acts on these answers.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The text before the first "#", or the whole line when it holds none.
QString relay_command_word(const QString &line);

// A line as read from the relay, before it is classified by its command word.
struct ReceivedLine {
    enum Kind {
        pong,        // exactly "PONG": answer to a keep-alive
        login_ok,    // own user (upper-cased) + " Connected to system"
        taken_over,  // someone else logged in with this user: the line is dropped
        other,       // classified further by its command word
    } kind = other;
    std::optional<bool> busy;  // new value of the "working on a line" flag, when it changes
    bool show = false;         // shown in the log and the status caption as received
};
ReceivedLine classify_received_line(const QString &line, const QString &own_user);

// What the link does with a received line, by its command word.
enum class LineAction {
    none,
    download,      // "SQL_SUKSES_TERKIRIM#<file>": a result archive is ready
    answer_ping,   // "PING": answer "PONG"
    answer_version,
    queue,         // "PESAN_IN", "SQL_SELECT_IN", "LIST_USER": queued for the dispatcher
    hosted_users,  // "REPLAY_LIST_USER_HOST#u1;u2"
    delete_ok,     // "DELETE_OK": a hosted user was deleted
    connection_request,  // "MINTA_SAMBUNG"
};
LineAction line_action(const QString &line);
// Whether the line is the relay's refusal of a login (logged as a received error).
bool is_login_refusal(const QString &line);

// How a command line taken from the queue is dispatched.
enum class DispatchKind {
    start_mysql,     // "START_MYSQL_SERVICE"
    connect_db,      // "CONNECT_DB_MYSQL"
    sql_select_in,   // a relayed request for this server
    sql_select_out,  // a request of this workstation, to the relay
    tes_kirim_file,  // "TES_KIRIM_FILE_COBA"
    kode_cabang,     // "MINTA_KODE_SAMBUNG_CABANG": sent as the fixed line
    send_unchanged,  // "MINTA_FILE_BATAL", "MINTA_SAMBUNG", "LIST_OF_USER_HOSTED", "DEL_USER_HOSTED"
    list_user,       // "LIST_USER#u1;u2"
    backup,          // "BACKUP_DATABASE_FULL#<file>"
    link_control,    // "CONNECT host port", "DISCONNECT", ..., or the login line
    peer_message,    // "PESAN_IN..."
};
DispatchKind dispatch_kind(const QString &command_line);
inline const QString kKodeCabangLine = QStringLiteral("MINTA_KODE_SAMBUNG_CABANG###]");

// A link-control line split into words (at blanks and commas; a double-quoted part
// stays one word), its first word upper-cased.
struct LinkControl {
    enum Kind { connect, disconnect, download_terminated, ping, process, login, unknown } kind = unknown;
    QStringList args;  // the words after the first
};
QStringList split_command_words(const QString &line);
LinkControl parse_link_control(const QString &line);

// The content of a peer message ("PESAN_IN"), tested in this order.
enum class PeerContent {
    error,         // "SQL_ERROR", "SYSTEM_ERROR", "PERINTAH_SQL_INVALID", "FORMAT_REQUEST_ERROR"
    dest_offline,  // the addressee is not online
    laporan,       // "LAPORAN_SQL" value reply
    custom,        // "SELECT_SQL_CUSTOM_OK" value reply
    join,          // "MINTA_GABUNG#user#n#token"
    sql_result,    // "SQL_RESULT" value reply
    ping,          // exactly "PING"
    nick_ok,       // exactly "NICK_OK"
    other,         // only logged ("Processing...", "INSERT_OK", ...)
};
PeerContent classify_peer_content(const QString &content);
// The status line an error content becomes.
QString peer_error_text(const QString &content);

// Whether a status line goes to the log and the status caption. The login line
// never does (it carries the password).
bool log_status_passes(const QString &text, bool mode_user, bool tampilkan_ping);

// A "PING" refused while the link is busy: the refusal text, or empty when it may go.
QString ping_refusal(bool ada_request, bool bekerja, bool terima_file);

// Users of a "LIST_USER#u1;u2" or "REPLAY_LIST_USER_HOST#u1;u2" line, in order.
QStringList relay_user_list(const QString &line);
