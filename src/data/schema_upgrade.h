// In-place upgrade of a shop database of any earlier version to the columns and
// tables this program uses.
#pragma once

#include <QString>
#include <QStringList>

class Db;

// The version row that marks a database as upgraded.
inline constexpr const char *upgrade_version = "p2p-09";

struct UpgradeResult {
    bool already_done = false;  // the version row was there: nothing else ran
    QStringList failed_steps;   // change statements the server refused
    bool version_written = false;
};

// Runs the upgrade on the database selected on db. Steps whose probe shows the
// change is needed run their change; a refused change does not stop the others, but
// the version row is written only when every step succeeded, so the next start
// tries again. Returns false (error into *error) only when the version row could not
// be read or written: the caller treats that as its own failure.
bool update_database(Db &db, QString *error = nullptr, UpgradeResult *result = nullptr);

// The upgrade's statements that add or change columns and tables, in the order it runs them.
QStringList upgrade_column_statements();
