// Writers of result files in the web formats and the text file writer. A web
// requester's browser reads these, so text is escaped for JSON and HTML.
#pragma once

#include "base/memtable_file.h"

#include <QString>

// Plain JSON: [{"field":"value",...},CR{...}]; "[]" for no rows. Floating-point
// fields as "###.00" with "." as the point.
QString dataset_to_json(const MemTableData &data);
// The DataTables grid's JSON with the total as recordsTotal and recordsFiltered;
// empty text for no rows. Floating-point fields as "#,###.##"; other texts lose
// their double quotes.
QString dataset_to_datatables_json(const MemTableData &data, const QString &total);
// <table class="hovertable"> with a header row of the field names ("_" as blank,
// upper case) and one row per record, rows separated by CR LF.
QString dataset_to_html_table(const MemTableData &data);
// One <option value="first field">second field (or first)</option> CR per row.
QString dataset_to_select_options(const MemTableData &data);

// Replaces the file with the UTF-8 bytes of text; false with error text on failure.
bool save_text_to_file(const QString &path, const QString &text, QString *error = nullptr);
