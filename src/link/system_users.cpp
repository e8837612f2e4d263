/*
 * Adds the level and user rows the program needs for itself, each looked up by kode first and
 * inserted when the select returns no row. The user path runs the level path before anything else,
 * so the level is there even when the user turns out to exist. The first failed statement ends the
 * call with the database's error text.
 */
#include "link/system_users.h"

#include "base/sql_quote.h"
#include "base/text_functions.h"

#include <QStringList>

namespace {
bool failed(Db &db, QString *error) {
    if (error) *error = db.error_text();
    return false;
}
}  // namespace

bool ensure_system_level(Db &db, const QString &kode, const QString &nama, QString *error) {
    DbResult found;
    if (!db.query("select kode from level where kode=" + sql_value(kode), found)) return failed(db, error);
    if (!found.rows.empty()) return true;
    DbResult cols;
    if (!db.query(QStringLiteral("show columns from level"), cols)) return failed(db, error);
    QStringList names{"kode", "nama"}, values{sql_value(kode), sql_value(nama)};
    // The right columns come from the table itself, so one added to level later is set to "False"
    // too. kode and nama already head both lists, and naming a column twice would make the insert
    // fail.
    for (size_t i = 0; i < cols.rows.size(); ++i) {
        const QString c = cols.text(i, 0);
        if (c.compare(QLatin1String("kode"), Qt::CaseInsensitive) == 0 ||
            c.compare(QLatin1String("nama"), Qt::CaseInsensitive) == 0)
            continue;
        names << "`" + QString(c).replace("`", "``") + "`";
        values << sql_value(QStringLiteral("False"));
    }
    if (!db.exec("insert into level (" + names.join(',') + ") values (" + values.join(',') + ")"))
        return failed(db, error);
    return true;
}

bool create_local_p2p_user(Db &db, const QString &user, const QString &password, bool *existed, QString *error) {
    if (existed) *existed = false;
    if (!ensure_system_level(db, QStringLiteral("P2P"), QStringLiteral("P2P User"), error)) return false;
    DbResult found;
    if (!db.query("select kode from karyawan where kode=" + sql_value(user), found)) return failed(db, error);
    if (!found.rows.empty()) {
        if (existed) *existed = true;
        return true;
    }
    if (!db.exec("insert into karyawan (kode,nama,password,level) values (" + sql_value(user) + "," +
                 sql_value(user) + "," + sql_value(password_digest(password)) + "," + sql_value("P2P") + ")"))
        return failed(db, error);
    return true;
}
