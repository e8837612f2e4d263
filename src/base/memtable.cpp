/*
 * Keeps rows, a cursor and one pending insert or edit, and tells bound views about changes through
 * the Qt model signals. insert_row() and edit() take snapshots of the current row; post() drops
 * the undo snapshot, while cancel() uses it to go back. Moving the cursor or inserting another row
 * first goes through leave_pending(), which posts a changed row and cancels an untouched one. Two
 * snapshots serve different questions: original_ is what cancel() restores, begun_ is what
 * modified() compares with.
 */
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

// Rows go because each must be as wide as the field list: value() checks a field against
// field_count(), not against the row's own length. The two pattern lists grow in step with the
// fields.
int MemTable::add_field(const QString &name, MemFieldType type, int size, int decimals) {
    beginResetModel();
    data_.rows.clear();
    data_.fields.push_back(MemField{name, type, size, decimals});
    display_formats_.append(QString());
    edit_formats_.append(QString());
    current_ = -1;
    state_ = TableState::Browse;
    endResetModel();
    return field_count() - 1;
}

void MemTable::clear_fields() {
    beginResetModel();
    data_ = {};
    display_formats_.clear();
    edit_formats_.clear();
    open_ = false;
    current_ = -1;
    state_ = TableState::Browse;
    endResetModel();
    emit structure_changed();
    emit current_changed();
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

void MemTable::set_table_data(const MemTableData &d) { set_table_data(MemTableData(d)); }

void MemTable::set_table_data(MemTableData &&d) {
    beginResetModel();
    data_ = std::move(d);
    display_formats_.clear();
    edit_formats_.clear();
    // One empty pattern per field, so that the setters can index the lists by field number.
    for (int i = 0; i < field_count(); ++i) {
        display_formats_.append(QString());
        edit_formats_.append(QString());
    }
    current_ = row_count() > 0 ? 0 : -1;
    state_ = TableState::Browse;
    original_.clear();
    endResetModel();
    emit structure_changed();
    emit current_changed();
}

bool MemTable::open() {
    error_.clear();
    if (!file_name_.isEmpty()) return load_from_file(file_name_, &error_);
    if (data_.fields.empty()) return false;
    open_ = true;
    return true;
}

void MemTable::close() {
    // Only the pending change is undone; the fields and rows stay in memory.
    if (state_ != TableState::Browse) cancel();
    open_ = false;
}

bool MemTable::save_to_file(const QString &path, QString *error) const {
    return save_memtable_file(path, data_, error);
}

bool MemTable::load_from_file(const QString &path, QString *error) {
    auto d = load_memtable_file(path, error);
    if (!d) {
        open_ = false;
        return false;
    }
    // The rows read are taken over, not copied: a year's report holds a million values.
    set_table_data(std::move(*d));
    open_ = !data_.fields.empty();
    return true;
}

int MemTable::append_row(const QList<Value> &values) {
    std::vector<Value> row(values.begin(), values.end());
    // Missing values become NULL and surplus ones are dropped: 3 values in a table of 5 fields
    // give a row ending in two NULLs.
    row.resize(data_.fields.size());
    const int r = row_count();
    beginInsertRows({}, r, r);
    data_.rows.push_back(std::move(row));
    endInsertRows();
    if (current_ < 0) set_current_row(0);
    return r;
}

void MemTable::clear_rows() {
    beginResetModel();
    data_.rows.clear();
    current_ = -1;
    state_ = TableState::Browse;
    endResetModel();
    emit current_changed();
}

void MemTable::set_current_row(int row) {
    if (row < -1 || row >= row_count() || row == current_) return;
    // Moving away stores a pending edit, as a dataset does.
    if (!leave_pending()) return;
    // Checked again because ending the pending row can change the rows and the cursor. With an
    // untouched new row 3 pending, a move to row 2 cancels it, and remove_current_row() has then
    // already made row 2 current.
    if (row >= row_count() || row == current_) return;
    current_ = row;
    emit current_changed();
}

void MemTable::set_state(TableState s) {
    if (s == state_) return;
    state_ = s;
    emit state_changed();
}

// Needs a current row. The cursor stays at the same index, now the following row, or steps back at
// the end: removing row 2 of 3 gives min(2, 1) = 1, and removing the only row gives -1.
void MemTable::remove_current_row() {
    const int r = current_;
    beginRemoveRows({}, r, r);
    data_.rows.erase(data_.rows.begin() + r);
    endRemoveRows();
    current_ = std::min(r, row_count() - 1);
    emit current_changed();
}

bool MemTable::leave_pending() {
    if (state_ == TableState::Browse) return true;
    // A row nobody changed is not stored: a new one would go to the server blank.
    if (!modified()) {
        cancel();
        return true;
    }
    return post();
}

bool MemTable::modified() const {
    if (state_ == TableState::Browse || current_ < 0) return false;
    return data_.rows[size_t(current_)] != begun_;
}

void MemTable::insert_row() {
    if (!leave_pending()) return;
    const int r = row_count();
    beginInsertRows({}, r, r);
    data_.rows.emplace_back(data_.fields.size());
    endInsertRows();
    // Taken before after_insert runs, so original_value() gives NULL for a new row even where the
    // hook fills in a default.
    original_ = data_.rows.back();
    current_ = r;
    set_state(TableState::Insert);
    emit current_changed();
    if (after_insert) after_insert(*this);
    // Taken after the hook, so its defaults do not count as changes and a row left at them is
    // dropped by leave_pending().
    begun_ = data_.rows.back();
}

bool MemTable::edit() {
    // A row already pending keeps its first snapshots, so several edits in a row are undone
    // together.
    if (state_ != TableState::Browse) return true;
    if (current_ < 0) return false;
    original_ = data_.rows[size_t(current_)];
    begun_ = original_;
    set_state(TableState::Edit);
    return true;
}

bool MemTable::post() {
    if (state_ == TableState::Browse) return true;
    // The hook runs while the row is still pending, so it can compare with original_value(). A
    // refusal leaves the state and both snapshots untouched; after_post sees the table back in
    // browse state.
    if (before_post && !before_post(*this)) return false;
    original_.clear();
    set_state(TableState::Browse);
    if (after_post) after_post(*this);
    return true;
}

void MemTable::cancel() {
    if (state_ == TableState::Insert) {
        remove_current_row();
    } else if (state_ == TableState::Edit) {
        // Must come before original_ is cleared below, as it is the only copy of the old values.
        data_.rows[size_t(current_)] = original_;
        emit dataChanged(index(current_, 0), index(current_, field_count() - 1));
    }
    original_.clear();
    set_state(TableState::Browse);
}

bool MemTable::delete_row() {
    // Cancelling a pending row does not run the delete hooks; for an edited row it restores the
    // old values and the row itself stays.
    if (state_ != TableState::Browse) {
        cancel();
        return true;
    }
    if (current_ < 0) return false;
    if (before_delete && !before_delete(*this)) return false;
    remove_current_row();
    if (after_delete) after_delete(*this);
    return true;
}

MemTable::Value MemTable::field_value(const QString &name) const {
    // An unknown name or a missing current row gives index -1, which value() answers with nullopt,
    // the same as NULL.
    return value(current_, field_index(name));
}

bool MemTable::set_field_value(const QString &name, const Value &v) {
    const int f = field_index(name);
    if (f < 0 || current_ < 0 || !edit()) return false;
    // Setting an equal value still begins the edit, but sends no dataChanged.
    if (value(current_, f) != v) set_value(current_, f, v);
    return true;
}

bool MemTable::set_stored_value(const QString &name, const Value &v) {
    const int f = field_index(name);
    if (f < 0 || current_ < 0) return false;
    if (state_ != TableState::Browse) {
        // Both snapshots follow the stored value. If a field goes from 10 to 12 during an edit,
        // modified() sees no difference in it and cancel() restores 12, not 10.
        if (size_t(f) < original_.size()) original_[size_t(f)] = v;
        if (size_t(f) < begun_.size()) begun_[size_t(f)] = v;
    }
    if (value(current_, f) != v) set_value(current_, f, v);
    return true;
}

MemTable::Value MemTable::original_value(int field) const {
    if (state_ == TableState::Browse || field < 0 || size_t(field) >= original_.size())
        return value(current_, field);
    return original_[size_t(field)];
}

MemTable::Value MemTable::value(int row, int field) const {
    if (row < 0 || row >= row_count() || field < 0 || field >= field_count()) return std::nullopt;
    return data_.rows[size_t(row)][size_t(field)];
}

// Writes straight to the row without beginning an edit or checking the range, so callers must pass
// a valid row and field.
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

// The table is flat: a valid parent is a cell, and cells have no children.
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
    // Row headers and other roles get Qt's defaults, which number sections from 1.
    return QAbstractTableModel::headerData(section, o, role);
}
