// Creation of the shop database from the schema script compiled into the program.
#pragma once

#include <QString>
#include <QStringList>

class Db;

// The schema script as compiled in.
QString schema_script_text();

// The statements of a script: split at ";" outside quoted text, comments dropped.
QStringList script_statements(const QString &script);

// Runs a script in the database currently selected on db, statement by statement,
// stopping at the first failing statement (its error and text into *error).
bool run_script(Db &db, const QString &script, QString *error = nullptr);

// run_script with the compiled-in schema script.
bool run_schema_script(Db &db, QString *error = nullptr);

// Whether a database of exactly this name exists ("_" is no wildcard). False with
// *error set when the server could not be asked.
bool database_exists(Db &db, const QString &name, bool *exists, QString *error = nullptr);

// Creates the database `name`, selects it on db and fills it from the script. When
// any statement fails the new database is dropped again, so a later start never finds
// a half-built one by name. The name must be a plain identifier.
bool create_database_from_script(Db &db, const QString &name, const QString &script,
                                 QString *error = nullptr);
bool create_shop_database(Db &db, const QString &name, QString *error = nullptr);
