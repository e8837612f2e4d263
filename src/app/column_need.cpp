/*
 * Measures column widths in pixels: column_need takes the wider of title and sample, each with its
 * own margins, while name_need goes by the cell font alone.
 */
#include "app/column_need.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

int column_need(const QTableView *grid, int column, const QString &sample) {
    const QHeaderView *header = grid->horizontalHeader();
    const int cell_margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const int title_margin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QString title = grid->model() ? grid->model()->headerData(column, Qt::Horizontal).toString() : QString();
    return std::max(grid->fontMetrics().horizontalAdvance(sample) + cell_margin,
                    header->fontMetrics().horizontalAdvance(title) + title_margin);
}

int name_need(const QTableView *grid) {
    const int cell_margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    // Multiplied before dividing, as 30 / 26 alone is 1 in integers: an alphabet 260 pixels wide
    // gives 300.
    return grid->fontMetrics().horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZ") * 30 / 26 + cell_margin;
}
