// Creation of the shop database from the schema script compiled into the program.
#pragma once

#include <QString>

class Db;

// The schema script as compiled in.
QString schema_script_text();

// Runs the schema script in the database currently selected on db, statement by
// statement, stopping at the first failing statement (its error into *error).
bool run_schema_script(Db &db, QString *error = nullptr);
