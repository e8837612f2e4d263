/*
 * Turns relay text into enum values, small structs or strings and keeps no state between calls. A
 * received line can be judged in two ways: classify_received_line mostly looks for markers
 * anywhere in the text, while line_action compares the exact command word. Queued lines go through
 * dispatch_kind, and those it answers with link_control are in the form parse_link_control takes
 * apart. Peer message content is sorted by classify_peer_content. The first matching test decides,
 * so the order of the tests is part of the behaviour.
 */
#include "link/relay_protocol.h"

#include "link/request_line.h"

namespace {

// The search is case-sensitive and finds a part anywhere, so a marker inside carried content
// counts as much as one at the start.
bool contains_any(const QString &text, std::initializer_list<const char *> parts) {
    for (const char *p : parts)
        if (text.contains(QLatin1String(p))) return true;
    return false;
}

}  // namespace

QString relay_command_word(const QString &line) {
    const qsizetype hash = line.indexOf('#');
    return hash < 0 ? line : line.left(hash);
}

ReceivedLine classify_received_line(const QString &line, const QString &own_user) {
    ReceivedLine r;
    if (line == QLatin1String("PONG")) {
        r.kind = ReceivedLine::pong;
        return r;
    }
    // Only the own name is upper-cased; the line is compared as received, so a notice showing the
    // name in lower case does not count as the login.
    if (line.contains(own_user.toUpper() + QLatin1String(" Connected to system"))) {
        r.kind = ReceivedLine::login_ok;
        r.busy = false;
        return r;
    }
    if (line.toUpper().contains(QLatin1String("ADA YANG LOGIN MENGGUNAKAN"))) {
        r.kind = ReceivedLine::taken_over;
        return r;
    }
    // A greeting leaves with the defaults, so marker words later in its text change neither busy
    // nor show. An unset busy means "leave the flag alone", which is not the same as false.
    if (line.contains(QLatin1String("Welcome to "))) return r;
    // A peer message sets busy unless its text holds one of the finishing replies: "Processing..."
    // gives true, "INSERT_OK" gives false. Returning here also keeps show false when the content
    // happens to hold "FILE_OK".
    if (line.contains(QLatin1String("PESAN_IN"))) {
        r.busy = !contains_any(line, {"INSERT_OK", "DELETE_OK", "UPDATE_OK", "ALL_PROCCESS_OK"});
        return r;
    }
    if (contains_any(line, {"MINTA_KODE_SAMBUNG_CABANG_REPLAY", "SQL_SELECT_IN", "SQL_SUKSES_TERKIRIM", "FILE_OK"})) {
        // The first two markers set busy and the last two clear it; a line holding both sorts
        // clears it.
        r.busy = !contains_any(line, {"SQL_SUKSES_TERKIRIM", "FILE_OK"});
        r.show = true;
    }
    return r;
}

// The whole word must match: "PING" and "PING#x" are both answered, "PINGS" gives none.
LineAction line_action(const QString &line) {
    const QString word = relay_command_word(line);
    if (word == QLatin1String("SQL_SUKSES_TERKIRIM")) return LineAction::download;
    if (word == QLatin1String("PING")) return LineAction::answer_ping;
    if (word == QLatin1String("VERSION")) return LineAction::answer_version;
    if (word == QLatin1String("PESAN_IN") || word == QLatin1String("SQL_SELECT_IN") ||
        word == QLatin1String("LIST_USER"))
        return LineAction::queue;
    if (word == QLatin1String("REPLAY_LIST_USER_HOST")) return LineAction::hosted_users;
    if (word == QLatin1String("DELETE_OK")) return LineAction::delete_ok;
    if (word == QLatin1String("MINTA_SAMBUNG")) return LineAction::connection_request;
    return LineAction::none;
}

bool is_login_refusal(const QString &line) { return line.contains(QLatin1String("Otorisasi server P2P gagal")); }

DispatchKind dispatch_kind(const QString &command_line) {
    // Without "#" the word stays empty, so a bare "LIST_USER" fails all the word tests and ends as
    // link_control, although line_action accepts the same text.
    const QString word = command_line.contains('#') ? relay_command_word(command_line) : QString();
    if (word == QLatin1String("START_MYSQL_SERVICE")) return DispatchKind::start_mysql;
    if (word == QLatin1String("SQL_SELECT_IN")) return DispatchKind::sql_select_in;
    if (word == QLatin1String("SQL_SELECT_OUT")) return DispatchKind::sql_select_out;
    if (word == QLatin1String("MINTA_KODE_SAMBUNG_CABANG")) return DispatchKind::kode_cabang;
    if (word == QLatin1String("MINTA_FILE_BATAL") || word == QLatin1String("MINTA_SAMBUNG") ||
        word == QLatin1String("LIST_OF_USER_HOSTED") || word == QLatin1String("DEL_USER_HOSTED"))
        return DispatchKind::send_unchanged;
    if (word == QLatin1String("LIST_USER")) return DispatchKind::list_user;
    if (word == QLatin1String("BACKUP_DATABASE_FULL")) return DispatchKind::backup;
    // Commands without "#" are whole lines.
    if (command_line == QLatin1String("CONNECT_DB_MYSQL")) return DispatchKind::connect_db;
    if (command_line == QLatin1String("TES_KIRIM_FILE_COBA")) return DispatchKind::tes_kirim_file;
    if (command_line.left(8) == QLatin1String("PESAN_IN")) return DispatchKind::peer_message;
    // The login line arrives here too: its text before "#" is no command word, and
    // parse_link_control knows it by its "NICK=" and "#PASS=" parts.
    return DispatchKind::link_control;
}

QStringList split_command_words(const QString &line) {
    QStringList words;
    QString word;
    // have records that a word has begun even if it is still empty, so a pair of quotes yields an
    // empty word while repeated separators yield none: a,,b gives two words, a,"",b gives three.
    bool quoted = false, have = false;
    for (const QChar c : line) {
        if (c == '"') {
            quoted = !quoted;
            have = true;
            continue;
        }
        if (!quoted && (c == ' ' || c == ',')) {
            if (have) words << word;
            word.clear();
            have = false;
            continue;
        }
        word += c;
        have = true;
    }
    // The last word has no separator behind it and is added here. After an unclosed quote it holds
    // the rest of the line, blanks and commas included.
    if (have) words << word;
    return words;
}

LinkControl parse_link_control(const QString &line) {
    LinkControl c;
    QStringList words = split_command_words(line);
    if (words.isEmpty()) return c;
    // The arguments keep their case. The first word is not among them, so the name and password of
    // a login line must be read from the original line.
    const QString first = words.takeFirst().toUpper();
    c.args = words;
    if (first == QLatin1String("CONNECT")) c.kind = LinkControl::connect;
    else if (first == QLatin1String("DISCONNECT")) c.kind = LinkControl::disconnect;
    else if (first == QLatin1String("DOWNLOAD_TERMINATED")) c.kind = LinkControl::download_terminated;
    else if (first == QLatin1String("PING")) c.kind = LinkControl::ping;
    else if (first == QLatin1String("PROCESS")) c.kind = LinkControl::process;
    else if (first.contains(QLatin1String("NICK=")) && first.contains(QLatin1String("#PASS=")))
        c.kind = LinkControl::login;
    return c;
}

PeerContent classify_peer_content(const QString &content) {
    // Errors are tested first, so a value reply that also mentions "SQL_ERROR" is treated as an
    // error. Being a substring test, "PERINTAH_SQL_INVALID" also covers refusals with a message
    // behind it.
    if (contains_any(content, {"SQL_ERROR", "SYSTEM_ERROR", "PERINTAH_SQL_INVALID", "FORMAT_REQUEST_ERROR"}))
        return PeerContent::error;
    if (content.contains(QLatin1String("DEST_OFFLINE"))) return PeerContent::dest_offline;
    if (content.contains(QLatin1String("LAPORAN_SQL"))) return PeerContent::laporan;
    if (content.contains(QLatin1String("SELECT_SQL_CUSTOM_OK"))) return PeerContent::custom;
    if (content.contains(QLatin1String("MINTA_GABUNG#"))) return PeerContent::join;
    if (content.contains(QLatin1String("SQL_RESULT"))) return PeerContent::sql_result;
    if (content == QLatin1String("PING")) return PeerContent::ping;
    if (content == QLatin1String("NICK_OK")) return PeerContent::nick_ok;
    return PeerContent::other;
}

QString peer_error_text(const QString &content) {
    // A duplicate key report becomes a fixed text without the server's details; other errors are
    // passed on in full.
    if (content.contains(QLatin1String("SQL Error: Duplicate entry"))) return QStringLiteral("Error sql duplicated");
    return QStringLiteral("Error Report : ") + content;
}

bool log_status_passes(const QString &text, bool mode_user, bool tampilkan_ping) {
    // Case is ignored because parse_link_control accepts the login line in any case.
    if (text.contains(QLatin1String("nick="), Qt::CaseInsensitive)) return false;
    if (text.trimmed().isEmpty()) return false;
    if (mode_user && contains_any(text, {"SQL_RESULT#", "SQL_SELECT_OUT#", "LAPORAN_SQL#s#"})) return false;
    if (text == QLatin1String("PING") && !tampilkan_ping) return false;
    return true;
}

QString ping_refusal(bool ada_request, bool bekerja, bool terima_file) {
    if (ada_request) return QStringLiteral("gagal send, sedang_ada_request");
    if (bekerja) return QStringLiteral("gagal send, sedang_bekerja");
    if (terima_file) return QStringLiteral("gagal send, sedang_terima_file");
    return {};
}

QStringList relay_user_list(const QString &line) {
    const qsizetype hash = line.indexOf('#');
    if (hash < 0) return {};
    // As lines of a list: a final separator adds no empty user.
    QStringList users = split_text(";", line.mid(hash + 1));
    // "LIST_USER#" gives an empty list, on which last() must not be called. Just one empty piece
    // is dropped: "u1;;" still yields "u1" and one empty user.
    if (!users.isEmpty() && users.last().isEmpty()) users.removeLast();
    return users;
}
