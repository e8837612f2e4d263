// In-memory table shown to views as a table model: the field definitions and rows of
// a memory-table file, plus the number patterns a field is shown and edited with.
// Grids, edits and result files all work on this one class.
#pragma once

#include "base/memtable_file.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class MemTable : public QAbstractTableModel {
    Q_OBJECT
public:
    using Value = DbValue;  // nullopt is NULL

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

    // A table with no fields cannot be opened; every other table opens.
    bool is_open() const { return open_; }
    bool open();
    void close() { open_ = false; }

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

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    MemTableData data_;
    QStringList display_formats_, edit_formats_;
    bool open_ = false;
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
