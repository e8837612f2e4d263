// The page registry: what a list or report page id stands for. Result name (also the
// result file's name and, for master pages, the table), memory table, the right
// columns of table `level` that guard each action, the search field and the built-in
// column specification of its grid. Lookups are exact (case-sensitive); an unknown
// key gives an empty text.
#pragma once

#include <QList>
#include <QString>

struct PageEntry {
    QString page_id;
    QString result_name;
    QString memtable;      // component name of the memory table in `dm`
    QString open_right;
    QString insert_right;  // empty when the right does not depend on the action
    QString edit_right;
    QString delete_right;
    bool same_right = false;  // every action asks the right to open
    QString search_field;
    QString columns;          // built-in column specification
};

// Every page of the registry, in registry order.
const QList<PageEntry> &page_registry();
// The entry of a page id, or null.
const PageEntry *find_page(const QString &page_id);

// Result name of a page id or of a memory table name.
QString view_table_name(const QString &key);
// Right column for an action: "" open, "ins", "edt", "del".
QString view_right_column(const QString &page_id, const QString &action);
QString view_open_right(const QString &page_id);
QString view_search_field(const QString &page_id);
// The page's column specification: the working folder's "set_kolom_<id>.ini" when it
// holds more than 3 characters, else the built-in one.
QString view_columns(const QString &page_id);
QString view_columns_from(const QString &page_id, bool builtin_only);
// The whole file, or an empty text when it is missing or cannot be read.
QString read_text_file_if_exists(const QString &path);
