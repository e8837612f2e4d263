#include "base/memtable.h"

#include "base/number_format.h"

namespace {

// The one place a field's number pattern is applied.
QString apply_pattern(const QString &pattern, const QString &raw) {
    if (pattern.isEmpty() || raw.isEmpty()) return raw;
    return format_float(pattern, raw);
}

}  // namespace

MemTable::MemTable(const QString &name, QObject *parent) : QAbstractTableModel(parent) {
    setObjectName(name);
}

int MemTable::add_field(const QString &name, MemFieldType type, int size, int decimals) {
    beginResetModel();
    data_.rows.clear();
    data_.fields.push_back(MemField{name, type, size, decimals});
    display_formats_.append(QString());
    edit_formats_.append(QString());
    endResetModel();
    return field_count() - 1;
}

void MemTable::clear_fields() {
    beginResetModel();
    data_ = {};
    display_formats_.clear();
    edit_formats_.clear();
    open_ = false;
    endResetModel();
}

QStringList MemTable::field_names() const {
    QStringList out;
    for (const auto &f : data_.fields) out << f.name;
    return out;
}

void MemTable::set_display_format(int field, const QString &pattern) {
    display_formats_[field] = pattern;
    if (row_count() > 0) emit dataChanged(index(0, field), index(row_count() - 1, field));
}

void MemTable::set_edit_format(int field, const QString &pattern) { edit_formats_[field] = pattern; }

void MemTable::set_table_data(const MemTableData &d) {
    beginResetModel();
    data_ = d;
    display_formats_.clear();
    edit_formats_.clear();
    for (int i = 0; i < field_count(); ++i) {
        display_formats_.append(QString());
        edit_formats_.append(QString());
    }
    endResetModel();
}

bool MemTable::open() {
    if (data_.fields.empty()) return false;
    open_ = true;
    return true;
}

int MemTable::append_row(const QList<Value> &values) {
    std::vector<Value> row(values.begin(), values.end());
    row.resize(data_.fields.size());
    const int r = row_count();
    beginInsertRows({}, r, r);
    data_.rows.push_back(std::move(row));
    endInsertRows();
    return r;
}

void MemTable::clear_rows() {
    beginResetModel();
    data_.rows.clear();
    endResetModel();
}

MemTable::Value MemTable::value(int row, int field) const {
    if (row < 0 || row >= row_count() || field < 0 || field >= field_count()) return std::nullopt;
    return data_.rows[size_t(row)][size_t(field)];
}

void MemTable::set_value(int row, int field, const Value &v) {
    data_.rows[size_t(row)][size_t(field)] = v;
    emit dataChanged(index(row, field), index(row, field));
}

QString MemTable::display_text(int row, int field) const {
    return apply_pattern(display_format(field), text(row, field));
}

QString MemTable::edit_text(int row, int field) const {
    return apply_pattern(edit_format(field), text(row, field));
}

int MemTable::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : row_count(); }

int MemTable::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : field_count(); }

QVariant MemTable::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole: return display_text(index.row(), index.column());
    case Qt::EditRole: return edit_text(index.row(), index.column());
    default: return {};
    }
}

QVariant MemTable::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < field_count())
        return field(section).name;
    return QAbstractTableModel::headerData(section, o, role);
}
