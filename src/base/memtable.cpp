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

int MemTable::add_field(const QString &name, FieldType type, int size) {
    beginResetModel();
    rows_.clear();
    fields_.append(MemField{name, type, size, {}, {}});
    endResetModel();
    return int(fields_.size()) - 1;
}

void MemTable::clear_fields() {
    beginResetModel();
    rows_.clear();
    fields_.clear();
    open_ = false;
    endResetModel();
}

int MemTable::field_index(const QString &name) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList MemTable::field_names() const {
    QStringList out;
    for (const auto &f : fields_) out << f.name;
    return out;
}

void MemTable::set_display_format(int field, const QString &pattern) {
    fields_[field].display_format = pattern;
    if (!rows_.isEmpty()) emit dataChanged(index(0, field), index(row_count() - 1, field));
}

void MemTable::set_edit_format(int field, const QString &pattern) {
    fields_[field].edit_format = pattern;
}

bool MemTable::open() {
    if (fields_.isEmpty()) return false;
    open_ = true;
    return true;
}

void MemTable::close() { open_ = false; }

int MemTable::append_row(const QList<Value> &values) {
    QList<Value> row = values;
    row.resize(fields_.size());
    const int r = row_count();
    beginInsertRows({}, r, r);
    rows_.append(row);
    endInsertRows();
    return r;
}

void MemTable::clear_rows() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

MemTable::Value MemTable::value(int row, int field) const {
    if (row < 0 || row >= rows_.size() || field < 0 || field >= fields_.size()) return std::nullopt;
    return rows_[row][field];
}

void MemTable::set_value(int row, int field, const Value &v) {
    rows_[row][field] = v;
    emit dataChanged(index(row, field), index(row, field));
}

QString MemTable::display_text(int row, int field) const {
    if (field < 0 || field >= fields_.size()) return {};
    return apply_pattern(fields_[field].display_format, text(row, field));
}

QString MemTable::edit_text(int row, int field) const {
    if (field < 0 || field >= fields_.size()) return {};
    return apply_pattern(fields_[field].edit_format, text(row, field));
}

int MemTable::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : row_count();
}

int MemTable::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : field_count();
}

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
        return fields_[section].name;
    return QAbstractTableModel::headerData(section, o, role);
}
