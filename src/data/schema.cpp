/*
 * Reads the SQL script from the program's resources, cuts it into statements and runs them one by
 * one to fill a new database. Creation goes through create_database_from_script: check the name,
 * create, select, run, and drop again on failure. Failures come back as false, with the server's
 * text or a message made here in the optional error pointer.
 */
#include "data/schema.h"

#include "base/db.h"
#include "base/sql_quote.h"

#include <QFile>

QString schema_script_text() {
    QFile f(":/schema/toko_1_3.sql");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QStringList script_statements(const QString &script) {
    QStringList out;
    QString cur;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (!quote.isNull()) {
            cur += c;
            // A backslash takes the next character with it, so the quote in 'it\'s; ok' doesn't
            // close the text and the semicolon stays inside.
            if (c == '\\' && i + 1 < script.size()) {
                cur += script[++i];
            } else if (c == quote) {
                quote = QChar();
            }
            continue;
        }
        if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            while (i < script.size() && script[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < script.size() && script[i + 1] == '*') {
            const qsizetype end = script.indexOf("*/", i + 2);
            i = end < 0 ? script.size() : end + 1;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') quote = c;
        if (c == ';') {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

bool run_script(Db &db, const QString &script, QString *error) {
    const QStringList statements = script_statements(script);
    // A script resource that could not be opened arrives here as empty text, so it is reported
    // instead of passing as a finished run.
    if (statements.isEmpty()) {
        if (error) *error = "empty schema script";
        return false;
    }
    for (const QString &stmt : statements) {
        if (!db.exec(stmt)) {
            if (error) *error = db.error_text() + " in: " + stmt.left(200);
            return false;
        }
    }
    return true;
}

bool run_schema_script(Db &db, QString *error) { return run_script(db, schema_script_text(), error); }

bool database_exists(Db &db, const QString &name, bool *exists, QString *error) {
    *exists = false;
    DbResult r;
    // The column compares without case; the exact match is made here.
    if (!db.query("select schema_name from information_schema.schemata where schema_name=" + sql_value(name), r)) {
        if (error) *error = db.error_text();
        return false;
    }
    for (size_t i = 0; i < r.rows.size(); ++i)
        if (r.text(i, 0) == name) *exists = true;
    return true;
}

bool create_database_from_script(Db &db, const QString &name, const QString &script, QString *error) {
    if (!is_plain_identifier(name)) {
        if (error) *error = "invalid database name: " + name;
        return false;
    }
    // Without IF NOT EXISTS an existing database fails here, before the drop below can be reached,
    // so only a database made by this call is dropped.
    if (!db.exec("CREATE DATABASE `" + name + "`")) {
        if (error) *error = db.error_text();
        return false;
    }
    QString why;
    if (db.select_database(name) ? run_script(db, script, &why) : (why = db.error_text(), false)) return true;
    // DDL commits on its own, so a transaction cannot undo a half-run script: the
    // database this call created goes away instead.
    const QString drop = "DROP DATABASE `" + name + "`";
    bool dropped = db.exec(drop);
    if (!dropped && db.connection_lost()) {
        // The new connection names no database, as the DROP carries its own target.
        DbParams p = db.params();
        p.database.clear();
        dropped = db.connect(p) && db.exec(drop);
    }
    if (!dropped) why += " (and dropping the new database failed: " + db.error_text() + ")";
    if (error) *error = why;
    return false;
}

bool create_shop_database(Db &db, const QString &name, QString *error) {
    return create_database_from_script(db, name, schema_script_text(), error);
}
