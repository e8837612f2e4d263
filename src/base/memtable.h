// In-memory table: field definitions and rows of nullable text, shown to views as a
// table model. Grids, edits and result files all work on this one class.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

enum class FieldType { String, Integer, Float, Currency, Date, DateTime, Boolean, Memo };

struct MemField {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;
    // Number patterns applied when the value is shown or edited; empty = raw text.
    QString display_format;
    QString edit_format;
};

class MemTable : public QAbstractTableModel {
    Q_OBJECT
public:
    using Value = std::optional<QString>;  // nullopt is NULL

    explicit MemTable(const QString &name = {}, QObject *parent = nullptr);

    // Fields. Changing the fields drops every row.
    int add_field(const QString &name, FieldType type, int size = 0);
    void clear_fields();
    int field_count() const { return int(fields_.size()); }
    const MemField &field(int i) const { return fields_.at(i); }
    // Case-insensitive, as field names are; -1 when the table has no such field.
    int field_index(const QString &name) const;
    QStringList field_names() const;
    void set_display_format(int field, const QString &pattern);
    void set_edit_format(int field, const QString &pattern);

    // A table with no fields cannot be opened; every other table opens.
    bool is_open() const { return open_; }
    bool open();
    void close();

    // Rows.
    int row_count() const { return int(rows_.size()); }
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
    QList<MemField> fields_;
    QList<QList<Value>> rows_;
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
