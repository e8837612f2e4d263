// In-memory table shown to views as a table model: the field definitions and rows of
// a memory-table file, plus the number patterns a field is shown and edited with.
// Grids, edits and result files all work on this one class.
//
// Like a dataset it has a current row and the states browse, insert and edit; a post
// or delete goes through the table's before-hooks, which may refuse it.
#pragma once

#include "base/memtable_file.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <functional>

enum class TableState { Browse, Insert, Edit };

class MemTable : public QAbstractTableModel {
    Q_OBJECT
public:
    using Value = DbValue;  // nullopt is NULL
    using Hook = std::function<bool(MemTable &)>;
    using Handler = std::function<void(MemTable &)>;

    explicit MemTable(const QString &name = {}, QObject *parent = nullptr);

    // Fields. Changing the fields drops every row.
    int add_field(const QString &name, MemFieldType type, int size = 0, int decimals = 0);
    void clear_fields();
    int field_count() const { return int(data_.fields.size()); }
    const MemField &field(int i) const { return data_.fields.at(size_t(i)); }
    // Case-insensitive, as field names are; -1 when the table has no such field.
    int field_index(const QString &name) const { return data_.column(name); }
    QStringList field_names() const;
    // Number patterns applied when a value is shown or edited; empty = raw text.
    QString display_format(int field) const { return display_formats_.value(field); }
    QString edit_format(int field) const { return edit_formats_.value(field); }
    void set_display_format(int field, const QString &pattern);
    void set_edit_format(int field, const QString &pattern);

    // The whole content, as memory-table files hold it; replacing it drops the patterns.
    const MemTableData &table_data() const { return data_; }
    void set_table_data(const MemTableData &d);
    void set_table_data(MemTableData &&d);

    // A table with a file name opens by loading that file (fields and rows); one
    // without opens when it has fields. A failed load leaves the table closed and
    // says why in last_error().
    bool is_open() const { return open_; }
    bool open();
    void close();
    QString file_name() const { return file_name_; }
    void set_file_name(const QString &path) { file_name_ = path; }
    QString last_error() const { return error_; }
    bool save_to_file(const QString &path, QString *error = nullptr) const;
    bool load_from_file(const QString &path, QString *error = nullptr);

    // Rows.
    int row_count() const { return int(data_.rows.size()); }
    int append_row(const QList<Value> &values = {});
    void clear_rows();
    Value value(int row, int field) const;
    QString text(int row, int field) const { return value(row, field).value_or(QString()); }
    void set_value(int row, int field, const Value &v);

    // The value as a grid shows it (display pattern) or an edit starts with it (edit pattern).
    QString display_text(int row, int field) const;
    QString edit_text(int row, int field) const;

    // Current row (-1 when there is none) and dataset states.
    int current_row() const { return current_; }
    void set_current_row(int row);
    TableState state() const { return state_; }
    // A new empty row at the end becomes current, in insert state. A pending row is
    // stored first, or dropped when nothing was changed in it.
    void insert_row();
    // The current row in edit state; its values before the edit are kept.
    bool edit();
    // Stores the edited row when the before-post hook lets it; true when stored.
    bool post();
    // Drops the edit: a new row goes away, an edited row gets its old values back.
    void cancel();
    // The row being inserted or edited differs from what it held when that began
    // (values a new row got while it was being added count as its start).
    bool modified() const;
    // Deletes the current row when the before-delete hook lets it (a row being
    // inserted or edited is cancelled instead); true when it went.
    bool delete_row();

    // The current row by field name; setting a value of a browsed row begins an edit.
    Value field_value(const QString &name) const;
    QString field_text(const QString &name) const { return field_value(name).value_or(QString()); }
    bool set_field_value(const QString &name, const Value &v);
    // The current row's field set to what the server stores now, during an edit too:
    // the edit then carries no change of it, so its post does not write it back.
    bool set_stored_value(const QString &name, const Value &v);
    // A field's value when the edit began (nullopt for a new row).
    Value original_value(int field) const;

    // Event hooks, as datasets have them.
    Hook before_post, before_delete;
    Handler after_post, after_delete, after_insert;

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

signals:
    void current_changed();
    void state_changed();
    // Fields or rows were replaced as a whole (load, clear).
    void structure_changed();

private:
    void set_state(TableState s);
    void remove_current_row();
    // Ends a pending insert or edit before the cursor moves; false when a refused post
    // keeps it.
    bool leave_pending();

    MemTableData data_;
    QStringList display_formats_, edit_formats_;
    bool open_ = false;
    QString file_name_;
    QString error_;
    int current_ = -1;
    TableState state_ = TableState::Browse;
    std::vector<Value> original_;
    std::vector<Value> begun_;  // the pending row as its insert or edit began
};

// Binds views to a memory table; the table may be swapped while views stay bound.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr) : QObject(parent) {}
    MemTable *dataset() const { return dataset_; }
    void set_dataset(MemTable *t) {
        if (dataset_ == t) return;
        dataset_ = t;
        emit dataset_changed();
    }
signals:
    void dataset_changed();

private:
    QPointer<MemTable> dataset_;
};
