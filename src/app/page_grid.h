// The grid of a page: a table view over the page's memory table whose columns (field,
// title, order) are chosen by the page, as a column specification lists them.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QTableView>

#include "base/memtable.h"

struct GridColumn {
    QString field_name;
    QString title;
};

class GridColumnModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridColumnModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void set_table(MemTable *t);
    MemTable *table() const { return table_; }
    void set_columns(const QList<GridColumn> &columns);
    // Without columns of its own the grid shows every field under its name.
    QList<GridColumn> columns() const;
    // Field of the table behind a grid column, -1 when the table has no such field.
    int field_of(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    void rebuild();
    QPointer<MemTable> table_;
    QList<GridColumn> own_;
    QList<GridColumn> shown_;
    QList<int> fields_;
    QList<QMetaObject::Connection> links_;
};

class PageGrid : public QTableView {
    Q_OBJECT
public:
    explicit PageGrid(QWidget *parent = nullptr);

    void set_datasource(DataSource *ds);
    DataSource *datasource() const { return ds_; }
    MemTable *dataset() const { return model_->table(); }

    // The options every list page grid has: titles, sizable and movable columns,
    // column lines, no editing, no row indicator, single cells selected.
    void apply_list_options();

    void clear_columns();
    void add_column(const QString &field_name, const QString &title);
    // All columns at once: one reset of the model and the header instead of one a column.
    void set_columns(const QList<GridColumn> &columns);
    QList<GridColumn> columns() const { return model_->columns(); }
    int column_width(int column) const;
    void set_column_width(int column, int width);
    // Sizes every column to its cells.
    void auto_size_columns();
    // Widens every column narrower than its widest cell; none is made narrower.
    void widen_to_cells();
    // The same over the rows first to last only.
    void widen_to_rows(int first, int last);
    // Widens every column narrower than its title and an "A" to its title and "AA",
    // measured in the header's font.
    void widen_to_titles();

    // While one is alive the grid leaves its columns' widths alone when rows are
    // replaced or a column's pattern changes: the holder sizes every column itself
    // once it is done, so each pass over the rows in between would be thrown away.
    class SizingHeld {
    public:
        explicit SizingHeld(PageGrid *g) : grid_(g) {
            if (grid_) ++grid_->sizing_held_;
        }
        ~SizingHeld() {
            if (grid_) --grid_->sizing_held_;
        }
        SizingHeld(const SizingHeld &) = delete;
        SizingHeld &operator=(const SizingHeld &) = delete;

    private:
        QPointer<PageGrid> grid_;
    };

private:
    // The width the widest of the cells of the column in rows first to last needs.
    int cells_width(int column, int first, int last) const;
    // Over the first thousand rows.
    int cells_width(int column) const;
    void bind();
    void show_current_row();
    GridColumnModel *model_;
    QList<QMetaObject::Connection> table_links_;
    QPointer<DataSource> ds_;
    QList<GridColumn> pending_;
    int sizing_held_ = 0;
};
