// What the data module sends before a memory-table row is posted or deleted: the
// statements of the fifteen posting tables (with the item defaults and the opening
// documents of new customers, branches and suppliers) and the delete of every table
// that has one. Pure functions over a copy of the row, so they know no table class.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

enum class RowFieldKind { Data, Date, DateTime, Calculated };

struct RowField {
    QString name;
    RowFieldKind kind = RowFieldKind::Data;
    std::optional<QString> value;     // as the table holds it; nullopt is empty/NULL
    std::optional<QString> original;  // the value before the edit began
};

struct PostRow {
    QString table;           // component name of the memory table ("tbarang")
    bool inserting = false;  // insert state; otherwise edit state
    QList<RowField> fields;

    int index(const QString &name) const;  // case-insensitive; -1 when absent
    QString text(const QString &name) const;
    void set_text(const QString &name, const QString &text);
};

struct PostContext {
    QString user;  // the logged-in user
    QDate today;
    QTime now;
};

struct PostRequest {
    QStringList parts;  // the statements and command words, in order
    QString names;      // result names
    QString statements() const { return parts.join(';'); }
};

// Columns whose value the server keeps up to date through documents (stock, cost, cash
// and account balances, points): an edit never writes back what was read earlier, and
// a statement that moves one relative to what it holds is a document's.
bool is_saldo_server(const QString &column);
// Header tables of the documents: the posted rows that have a delete word, and the
// tables the forms' save batches write.
QStringList tabel_dokumen();

// The tables of the master rows the posting tables write (items, customers, branches,
// members, suppliers, employees, salespersons, levels, cash accounts, expense groups...):
// those of the posting tables that are no document.
QStringList tabel_master();

// The key column of a master memory table's rows ("kode", "id_kartu" of a member);
// empty for another table.
QString kolom_kunci(const QString &memtable);

// The fifteen memory tables whose rows are posted to the server.
bool is_posting_table(const QString &table);
// Table a posting table's generic statement writes.
QString post_table_name(const QString &table);

// Item defaults, applied to the row itself before anything is built.
void apply_item_defaults(PostRow &row);

// One value as the statements write it (before quoting): dates "yyyy-mm-dd",
// date-times "yyyy-mm-dd hh:mm:ss", an empty date as the date of day zero.
QString field_value_text(const RowField &field);
// Names of the data fields joined by "," and their quoted values, in field order.
QString nama_field(const PostRow &row);
QString value_field(const PostRow &row);

// The opening receivable and savings of a new customer; amounts as typed.
QStringList insert_opening_documents(const QString &receivable, const QString &savings,
                                     const QString &document_code, const QString &customer_code,
                                     const QString &name, const QString &address,
                                     const PostContext &ctx);

// The whole post request of a row, opening documents first, so that one request
// writes them together. nullopt with an error text when the row cannot be written
// (no table, an amount that is no number, a field name that is no plain name, a
// document code that would break the command word).
std::optional<PostRequest> build_post_request(const PostRow &row, const PostContext &ctx,
                                              QString *error = nullptr);

enum class DeleteRule { Statement, NoRule, BadValue };
struct DeleteRequest {
    DeleteRule rule = DeleteRule::NoRule;
    QString statement;  // the guard of the row as the list shows it, then the delete
    QString delete_part;  // the delete alone
};
// The delete of the current row of a memory table.
DeleteRequest build_delete_request(const PostRow &row);
// The statements are a list's delete as build_delete_request makes it: the guard of
// the row as the list shows it, then the delete.
bool is_list_delete(const QString &statements);
