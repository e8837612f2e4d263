// The report objects of the report windows: a table printed with its title, period,
// column headers on every page, page numbers and a totals row; preview and print go
// through the platform's print preview, tests print to PDF.
#pragma once

#include "base/money.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class MemTable;
class QPrinter;
class QTextDocument;
class QWidget;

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

    std::unique_ptr<QTextDocument> document() const;
    // The document laid out as it is printed on the printer's paper, the footer line
    // kept free on every page. A table wider than the paper is laid out on a wider page
    // and printed smaller by `scale` (1 when it fits), so no value is ever broken.
    std::unique_ptr<QTextDocument> laid_out(QPrinter *printer, qreal *scale = nullptr) const;
    // Pages of the report on the printer's paper.
    int page_count(QPrinter *printer) const;
    // Prints every page, or the printer's page range when one is chosen; the number
    // of pages printed.
    int print(QPrinter *printer) const;
    bool print_to_pdf(const QString &path, int *pages = nullptr) const;
    // The print preview with its print button; modal.
    void preview(QWidget *parent) const;

private:
    QList<ReportColumn> shown_columns() const;
};
