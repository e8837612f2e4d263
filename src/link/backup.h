// The full backup of the shop database: an SQL dump that the mariadb client plays
// back into an empty database (each table as the server defines it, with its keys,
// then its rows with every value escaped and NULL kept), copied to a file of the
// operator's choice or packed as "backup.sql" into a zip for a relayed requester.
#pragma once

#include "base/db.h"

#include <QString>
#include <functional>

class CommandRegistry;

using BackupLog = std::function<void(const QString &text)>;

// Writes the dump of db's current database to path. A table that cannot be read is
// skipped (and logged); a file that cannot be written fails with *error.
bool write_database_dump(Db &db, const QString &path, const BackupLog &log, QString *error = nullptr);

// The dump into "temp.SQL" in the program folder, then either copied over target
// (copy) or packed into the program folder's target + ".zip" as "backup.sql".
// Without copy, target must be a plain base name.
bool backup_database(Db &db, const QString &target, bool copy, const BackupLog &log, QString *error = nullptr);

// "SELECT BACKUP_DB_QIB_P2P": the zipped backup sent to the requester.
void register_backup_command(CommandRegistry &registry);
