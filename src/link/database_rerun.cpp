/*
 * Wraps database work in a single conditional retry: failures come back as text, and only a lost
 * connection earns the second run.
 */
#include "link/database_rerun.h"

#include <stdexcept>

QString run_once_more_when_dropped(Db *db, const std::function<void()> &work, const std::function<void()> &reconnect,
                                   const std::function<void(const QString &)> &note) {
    try {
        work();
        return {};
    } catch (const std::exception &e) {
        QString message = QString::fromUtf8(e.what());
        note(QStringLiteral("Mencoba restart koneksi MYSQL [0]"));
        // Either sign is enough, the connection's own state or the error text in any letter case;
        // a null db never leads to a rerun.
        const bool lost =
            db && (db->connection_lost() || message.toUpper().contains(QLatin1String("MYSQL SERVER HAS GONE AWAY")));
        if (!lost) return message;
        note(QStringLiteral("Mencoba restart koneksi MYSQL [1]"));
        reconnect();
        try {
            // Work starts again from its beginning, so whatever the first run changed in memory
            // must bear repeating.
            work();
            return {};
        } catch (const std::exception &again) {
            return QString::fromUtf8(again.what());
        }
    }
}
