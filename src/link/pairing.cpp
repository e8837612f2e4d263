#include "link/pairing.h"

#include "base/relay_defaults.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "link/request_line.h"
#include "link/system_users.h"

#include <algorithm>
#include <stdexcept>

ConnectionRequest parse_connection_request(const QString &line) {
    ConnectionRequest r;
    r.requester = text_between_markers("MINTA_SAMBUNG#", "#d#", line);
    r.addressee = text_between_markers("#d#", "#k#", line);
    r.imei = text_between_markers("#k#", "#n#", line);
    r.pin = text_between_markers("#l#", {}, line);
    return r;
}

QString connection_reply(const QString &requester, const QString &addressee, const QString &answer) {
    return "MINTA_SAMBUNG_REPLAY#" + requester + "#d#" + addressee + "#k#" + answer;
}

bool pin_not_found(Db &db, const QString &pin) {
    DbResult found;
    // A failed check is no wrong PIN: the caller tells the requester of the failure.
    if (!db.query("select pin from pin_sambungan where pin=" + sql_value(pin), found))
        throw std::runtime_error(("SQL Error: " + db.error_text()).toStdString());
    return found.rows.empty();
}

QString connection_request_caption(const ConnectionRequest &r) {
    return ("Permintaan sambungan dari " + r.requester + ", IMEI " + r.imei).toUpper();
}

namespace {
// Whether an earlier join made the user. The table of joined users is the server's
// own and its one column may have any name, so its rows are read whole and their
// first value compared as the server compares codes.
bool made_by_a_join(Db &db, const QString &user, bool *made) {
    DbResult joined;
    if (!db.query("select * from user_baru_android", joined)) return false;
    const QString wanted = code_key(user);
    *made = std::any_of(joined.rows.begin(), joined.rows.end(), [&](const std::vector<DbValue> &row) {
        return !row.empty() && row[0] && code_key(*row[0]) == wanted;
    });
    return true;
}

// Runs the join's statements; false with *error on a database error, *refused when
// the join is not allowed.
bool join_statements(Db &db, const QString &user, const QString &token, bool *refused, QString *error) {
    auto failed = [&] {
        if (error) *error = db.error_text();
        return false;
    };
    DbResult issued;
    if (!db.query("select kode from token where hardwareid=" + sql_value(QString()), issued)) return failed();
    const bool central = token.contains(central_link_marker());
    const bool token_ok = central || (!issued.rows.empty() && !token.isEmpty() && issued.text(0, 0) == token);
    if (!token_ok) {
        *refused = true;
        return false;
    }
    const QString level = central ? QStringLiteral("LP2P") : QStringLiteral("ANR");
    const QString level_name = central ? QStringLiteral("Link P2P Pusat") : QStringLiteral("ANDROID USER");
    DbResult existing;
    if (!db.query("select level from karyawan where kode=" + sql_value(user), existing)) return failed();
    const QString digest = sql_value(password_digest(token));
    if (existing.rows.empty()) {
        if (!db.exec("insert into karyawan (kode,nama,level,password)values(" + sql_value(user) + "," +
                     sql_value(user) + "," + sql_value(level) + "," + digest + ")"))
            return failed();
    } else {
        // A device or the central office joins again: the user an earlier join of
        // the same kind made gets the new token. Anyone else's login (the shop's own
        // people) is never handed to whoever holds a token.
        bool joined = false;
        if (!made_by_a_join(db, user, &joined)) return failed();
        if (!joined || existing.text(0, 0).compare(level, Qt::CaseInsensitive) != 0) {
            *refused = true;
            return false;
        }
        if (!db.exec("update karyawan set password=" + digest + " where kode=" + sql_value(user))) return failed();
    }
    if (!ensure_system_level(db, level, level_name, error)) return false;
    if (!db.exec("delete from token where kode=" + sql_value(token))) return failed();
    // A user joining again is listed already.
    if (existing.rows.empty() && !db.exec("insert into user_baru_android values(" + sql_value(user) + ")"))
        return failed();
    return true;
}
}  // namespace

bool handle_join_request(Db &db, const QString &content, QString *error) {
    const QString token = text_between_markers("#n#", {}, content);
    const QString user = text_between_markers("MINTA_GABUNG#", "#n#", content);
    if (user.trimmed().isEmpty()) return false;
    if (!db.begin()) {
        if (error) *error = db.error_text();
        return false;
    }
    bool refused = false;
    if (!join_statements(db, user, token, &refused, error)) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        if (error) *error = db.error_text();
        db.rollback();
        return false;
    }
    return true;
}
