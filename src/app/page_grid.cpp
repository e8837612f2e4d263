#include "app/page_grid.h"

#include "base/bgr_color.h"
#include "base/memtable.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <cmath>

namespace {

// Column lines without row lines.
class ColumnLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override {
        QStyledItemDelegate::paint(p, o, i);
        p->save();
        p->setPen(bgr_color(0x404040));
        p->drawLine(o.rect.topRight(), o.rect.bottomRight());
        p->restore();
    }
};

// The width of a text as the sum of its characters' advances, each character
// measured once: a grid sizes its columns over a thousand rows, and shaping each
// value would cost more than reading the rows. The sum is never less than the
// shaped text's width, so no value is cut.
class CharWidths {
public:
    explicit CharWidths(const QFont &font) : fm_(font) {}
    int width(const QString &text) {
        qreal w = 0;
        for (QChar c : text) {
            auto it = known_.find(c.unicode());
            if (it == known_.end()) it = known_.insert(c.unicode(), fm_.horizontalAdvance(c));
            w += *it;
        }
        return int(std::ceil(w));
    }

private:
    QFontMetricsF fm_;
    QHash<char16_t, qreal> known_;
};

}  // namespace

void GridColumnModel::set_table(MemTable *t) {
    beginResetModel();
    for (const auto &c : links_) disconnect(c);
    links_.clear();
    table_ = t;
    if (t) {
        auto reset = [this] {
            beginResetModel();
            rebuild();
            endResetModel();
        };
        links_ << connect(t, &QAbstractItemModel::modelReset, this, reset)
               << connect(t, &QAbstractItemModel::rowsInserted, this, reset)
               << connect(t, &QAbstractItemModel::rowsRemoved, this, reset)
               << connect(t, &QAbstractItemModel::layoutChanged, this, reset)
               << connect(t, &QAbstractItemModel::dataChanged, this,
                          [this](const QModelIndex &a, const QModelIndex &b) {
                              // Only the columns that show the changed fields.
                              int first = -1, last = -1;
                              for (int c = 0; c < columnCount(); ++c)
                                  if (fields_[c] >= a.column() && fields_[c] <= b.column()) {
                                      if (first < 0) first = c;
                                      last = c;
                                  }
                              if (first >= 0) emit dataChanged(index(a.row(), first), index(b.row(), last));
                          })
               << connect(t, &QObject::destroyed, this, [this] { set_table(nullptr); });
    }
    rebuild();
    endResetModel();
}

void GridColumnModel::set_columns(const QList<GridColumn> &columns) {
    beginResetModel();
    own_ = columns;
    rebuild();
    endResetModel();
}

QList<GridColumn> GridColumnModel::columns() const { return shown_; }

void GridColumnModel::rebuild() {
    shown_ = own_;
    if (shown_.isEmpty() && table_)
        for (const QString &f : table_->field_names()) shown_.append({f, f});
    fields_.clear();
    for (const auto &c : shown_) fields_ << (table_ ? table_->field_index(c.field_name) : -1);
}

int GridColumnModel::field_of(int column) const { return fields_.value(column, -1); }

int GridColumnModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() || !table_ ? 0 : table_->row_count();
}

int GridColumnModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant GridColumnModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || !table_) return {};
    const int f = field_of(index.column());
    if (f < 0) return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return table_->display_text(index.row(), f);
    case Qt::EditRole: return table_->edit_text(index.row(), f);
    default: return {};
    }
}

QVariant GridColumnModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole) return shown_.value(section).title;
    return QAbstractTableModel::headerData(section, o, role);
}

PageGrid::PageGrid(QWidget *parent) : QTableView(parent), model_(new GridColumnModel(this)) {
    setModel(model_);
    setItemDelegate(new ColumnLineDelegate(this));
    apply_list_options();
    // Rows that arrive or change after the columns were sized (a document an editor
    // posted into the list) widen the columns that cannot show them whole.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (!sizing_held_) widen_to_cells();
    });
    // A whole column changed (its number pattern) is sized over the rows a reset is
    // sized over, not row by row through the whole table.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
        if (sizing_held_) return;
        const int last = std::min(b.row(), a.row() + 999);
        for (int c = a.column(); c <= b.column(); ++c)
            if (const int need = cells_width(c, a.row(), last); need > column_width(c)) set_column_width(c, need);
    });
}

void PageGrid::apply_list_options() {
    horizontalHeader()->setVisible(true);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setVisible(false);
    setShowGrid(false);
    setTabKeyNavigation(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideRight);
    // Columns past the right edge are reached with the mouse too, not by arrow keys alone.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void PageGrid::set_datasource(DataSource *ds) {
    if (ds_) disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    if (ds) connect(ds, &DataSource::dataset_changed, this, &PageGrid::bind);
    bind();
}

void PageGrid::bind() {
    for (const auto &c : table_links_) disconnect(c);
    table_links_.clear();
    MemTable *t = ds_ ? ds_->dataset() : nullptr;
    model_->set_table(t);
    if (!t) return;
    // The grid's row is the table's current row, as a data-aware grid moves its
    // dataset. A row being inserted or edited stays current: only a browsing table
    // follows the grid, so a model reset cannot post a pending edit.
    table_links_ << connect(selectionModel(), &QItemSelectionModel::currentRowChanged, t,
                            [t](const QModelIndex &i) {
                                if (i.isValid() && t->state() == TableState::Browse) t->set_current_row(i.row());
                            })
                 << connect(t, &MemTable::current_changed, this, &PageGrid::show_current_row)
                 << connect(model_, &QAbstractItemModel::modelReset, this, &PageGrid::show_current_row);
    show_current_row();
}

void PageGrid::show_current_row() {
    MemTable *t = dataset();
    if (!t || t->current_row() < 0 || model_->columnCount() == 0) return;
    const QModelIndex now = currentIndex();
    if (now.isValid() && now.row() == t->current_row()) return;
    setCurrentIndex(model_->index(t->current_row(), now.isValid() ? now.column() : 0));
}

void PageGrid::clear_columns() { set_columns({}); }

void PageGrid::set_columns(const QList<GridColumn> &columns) {
    pending_ = columns;
    model_->set_columns(pending_);
}

void PageGrid::add_column(const QString &field_name, const QString &title) {
    pending_.append({field_name, title});
    model_->set_columns(pending_);
}

void PageGrid::widen_to_titles() {
    const QFontMetrics fm(horizontalHeader()->font());
    const QList<GridColumn> cols = columns();
    for (int c = 0; c < cols.size(); ++c)
        if (column_width(c) < fm.horizontalAdvance(cols[c].title + "A"))
            set_column_width(c, fm.horizontalAdvance(cols[c].title + "AA"));
}

int PageGrid::column_width(int column) const { return horizontalHeader()->sectionSize(column); }

void PageGrid::set_column_width(int column, int width) { horizontalHeader()->resizeSection(column, width); }

int PageGrid::cells_width(int column, int first, int last) const {
    // Over the rows of the page, not only those the view shows: the columns are
    // sized while the grid may still be hidden or not yet laid out.
    CharWidths widths(font());
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    last = std::min(last, model_->rowCount() - 1);
    int widest = 1;
    for (int r = std::max(first, 0); r <= last; ++r)
        widest = std::max(widest, widths.width(model_->index(r, column).data().toString()) + margin);
    return widest;
}

int PageGrid::cells_width(int column) const { return cells_width(column, 0, 999); }

void PageGrid::auto_size_columns() {
    for (int c = 0; c < model_->columnCount(); ++c) set_column_width(c, cells_width(c));
}

void PageGrid::widen_to_cells() { widen_to_rows(0, 999); }

void PageGrid::widen_to_rows(int first, int last) {
    for (int c = 0; c < model_->columnCount(); ++c)
        if (const int need = cells_width(c, first, last); need > column_width(c)) set_column_width(c, need);
}
