// dBase III tables: a memory table written as a .dbf file of character fields, and
// read back. Local copies of small lookup tables are kept in this format.
#pragma once

#include "base/memtable_file.h"

#include <QString>
#include <optional>

// Replaces the file with every field of the table as a character field (wide enough
// for its longest value, at most 254 bytes of UTF-8; field names cut to 10 letters).
// NULL is written as blanks. False with error text when it cannot be written.
bool write_dbase_file(const QString &path, const MemTableData &table, QString *error = nullptr);
// Every record that is not marked deleted, as text fields with trailing blanks cut.
std::optional<MemTableData> read_dbase_file(const QString &path, QString *error = nullptr);
