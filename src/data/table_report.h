// The report objects of the report windows: a table printed with its title, period,
// column headers on every page, page numbers and a totals row. Pages are laid out one
// after another from the table's rows as they are needed, so a long report's first
// page is there at once and no page is held as a picture; tests print to PDF.
#pragma once

#include "base/money.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class MemTable;
class QPainter;
class QPrinter;
class ReportPages;

struct ReportColumn {
    QString field;
    QString title;
    bool total = false;  // summed into the totals row
    // A value computed for a row instead of read from the table (running balances).
    std::function<QString(int row)> computed;
    // A name or description, which may wrap at word boundaries; every other value
    // (amounts, codes, dates) is printed whole on one line.
    bool wraps = false;
};

class TableReport : public QObject {
    Q_OBJECT
public:
    explicit TableReport(const QString &name, QObject *parent = nullptr);

    QString title;
    QString period;
    QList<ReportColumn> columns;  // empty: every field of the table
    MemTable *table = nullptr;

    // The cells as printed, and the totals row ("" where a column has none).
    QStringList headers() const;
    QList<QStringList> cells() const;
    QStringList totals() const;
    Money total(int column) const;

    // The report on the printer's paper, no page laid out yet.
    std::unique_ptr<ReportPages> pages(QPrinter *printer) const;
    // Pages of the report on the printer's paper.
    int page_count(QPrinter *printer) const;
    // Prints every page, or the printer's page range when one is chosen; the number
    // of pages printed. `going_on` is asked after each page (done, of how many) and
    // stops the printing when it answers false.
    int print(QPrinter *printer, const std::function<bool(int, int)> &going_on = {}) const;
    bool print_to_pdf(const QString &path, int *pages = nullptr) const;

    QList<ReportColumn> shown_columns() const;
};

// One report laid out on one paper, page by page. The column widths come from every
// row when it is made (values are measured, never laid out); the pages are made as
// they are asked for and hold only where their rows begin and end, so a page is
// painted from the table each time it is shown. A table wider than the paper is laid
// out on a wider sheet and printed smaller by scale() (1 when it fits), so that no
// amount or code is ever broken; names wrap between their words.
class ReportPages {
public:
    ReportPages(const TableReport &report, QPrinter *printer);
    ~ReportPages();
    ReportPages(const ReportPages &) = delete;
    ReportPages &operator=(const ReportPages &) = delete;

    // Lays out further pages until `pages` are made, or for about `budget_ms` (at
    // least one page a call); true while pages remain to be made.
    bool lay_out(int pages, int budget_ms = 1 << 30);
    bool complete() const;
    int pages_ready() const;
    int rows_laid_out() const;
    int row_count() const;
    qreal scale() const;
    // The paper's printed area in printer pixels at `dpi`.
    QSizeF paper(qreal dpi) const;
    // Paints a page that is ready on a painter whose device has `dpi` dots an inch,
    // the page number below it.
    void paint(QPainter &painter, int page, qreal dpi) const;

    // One cell of a page as it is painted: its lines, its box on the sheet and whether
    // it stands against its right edge. Row -1 is the header row, row_count() the totals.
    struct Cell {
        int row = 0;
        int column = 0;
        QString text;  // the value
        QStringList lines;
        QRectF box;
        bool right = false;
    };
    QList<Cell> cells_of(int page) const;
    QStringList titles() const;
    // The sheet's width and the table's, in the layout's units.
    qreal sheet_width() const;
    qreal table_width() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
