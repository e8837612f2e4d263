// Program users and levels that the system creates for itself (relay users, device
// and branch joins). An existing user is never changed, and a level the system
// creates grants nothing until someone gives it rights.
#pragma once

#include "base/db.h"

#include <QString>

// Makes level kode with name nama when it is missing, every right column "False".
// False with the error when a statement fails.
bool ensure_system_level(Db &db, const QString &kode, const QString &nama, QString *error = nullptr);

// The program user a new relay user logs in with: code and name the user, the
// digest of the password, level "P2P" ("P2P User"). A user of that code already
// there is kept as it is (*existed set). False with the error on a failed statement.
bool create_local_p2p_user(Db &db, const QString &user, const QString &password, bool *existed = nullptr,
                           QString *error = nullptr);
