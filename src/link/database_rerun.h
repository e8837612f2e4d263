// The database server drops a connection left idle too long, and the server role's
// workstation may sit idle for a night. Its database work runs through here, so that
// work which fails on a dropped connection runs once more on a fresh one instead of
// failing, or being taken for a refusal.
#pragma once

#include "base/db.h"

#include <QString>
#include <functional>

// Runs work, which throws std::exception when it fails. When it failed because db's
// connection was lost, reconnect opens a fresh one and work runs once more. note is
// told of the failure and of the reconnect. Empty when work went through, else the
// last failure's text.
QString run_once_more_when_dropped(Db *db, const std::function<void()> &work, const std::function<void()> &reconnect,
                                   const std::function<void(const QString &)> &note);
