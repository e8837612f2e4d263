#include "data/schema.h"

#include "base/db.h"

#include <QFile>

QString schema_script_text() {
    QFile f(":/schema/toko_1_3.sql");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

namespace {

// Splits a script at ";" outside quoted text and comments.
QStringList split_script(const QString &script) {
    QStringList out;
    QString cur;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (!quote.isNull()) {
            cur += c;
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

}  // namespace

bool run_schema_script(Db &db, QString *error) {
    for (const QString &stmt : split_script(schema_script_text())) {
        if (!db.exec(stmt)) {
            if (error) *error = db.error_text() + " in: " + stmt.left(200);
            return false;
        }
    }
    return true;
}
