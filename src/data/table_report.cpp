#include "data/table_report.h"

#include "base/memtable.h"
#include "base/number_format.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace {
const QString kMoneyPattern = QStringLiteral("#,###.##");
}

TableReport::TableReport(const QString &name, QObject *parent) : QObject(parent) { setObjectName(name); }

QList<ReportColumn> TableReport::shown_columns() const {
    if (!columns.isEmpty() || !table) return columns;
    QList<ReportColumn> all;
    for (const QString &f : table->field_names()) all << ReportColumn{f, f, false, {}};
    return all;
}

QStringList TableReport::headers() const {
    QStringList out;
    for (const ReportColumn &c : shown_columns()) out << (c.title.isEmpty() ? c.field : c.title);
    return out;
}

QList<QStringList> TableReport::cells() const {
    QList<QStringList> out;
    const QList<ReportColumn> cols = shown_columns();
    for (int r = 0; table && r < table->row_count(); ++r) {
        QStringList row;
        for (const ReportColumn &c : cols)
            row << (c.computed ? c.computed(r) : table->display_text(r, table->field_index(c.field)));
        out << row;
    }
    return out;
}

Money TableReport::total(int column) const {
    const QList<ReportColumn> cols = shown_columns();
    Money sum;
    if (!table || column < 0 || column >= cols.size()) return sum;
    const int f = table->field_index(cols[column].field);
    for (int r = 0; r < table->row_count(); ++r)
        sum += Money::parse_or_zero(table->text(r, f));
    return sum;
}

QStringList TableReport::totals() const {
    QStringList out;
    const QList<ReportColumn> cols = shown_columns();
    for (int c = 0; c < cols.size(); ++c)
        out << (cols[c].total ? format_float(kMoneyPattern, total(c)) : QString());
    return out;
}

std::unique_ptr<QTextDocument> TableReport::document() const {
    auto esc = [](const QString &s) { return s.toHtmlEscaped(); };
    QString html = "<html><body><h2 align=\"center\">" + esc(title) + "</h2>";
    if (!period.isEmpty()) html += "<p align=\"center\">" + esc(period) + "</p>";
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><thead><tr>";
    for (const QString &h : headers()) html += "<th>" + esc(h) + "</th>";
    html += "</tr></thead>";
    for (const QStringList &row : cells()) {
        html += "<tr>";
        for (const QString &v : row) html += "<td>" + esc(v) + "</td>";
        html += "</tr>";
    }
    const QStringList sums = totals();
    bool any = false;
    for (const QString &s : sums) any = any || !s.isEmpty();
    if (any) {
        html += "<tr>";
        for (const QString &s : sums) html += "<td><b>" + esc(s) + "</b></td>";
        html += "</tr>";
    }
    html += "</table></body></html>";
    auto doc = std::make_unique<QTextDocument>();
    doc->setHtml(html);
    return doc;
}

int TableReport::print(QPrinter *printer) const {
    auto doc = document();
    QPainter painter(printer);
    if (!painter.isActive()) return 0;
    doc->documentLayout()->setPaintDevice(printer);
    doc->setDefaultFont(QFont(doc->defaultFont().family(), 9));
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    const qreal footer = QFontMetricsF(doc->defaultFont(), printer).height() * 2;
    const QSizeF body(page.width(), page.height() - footer);
    doc->setPageSize(body);
    const int pages = doc->pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0) printer->newPage();
        painter.save();
        painter.translate(0, -i * body.height());
        doc->drawContents(&painter, QRectF(0, i * body.height(), body.width(), body.height()));
        painter.restore();
        painter.setFont(QFont(doc->defaultFont().family(), 9));
        painter.drawText(QRectF(0, body.height(), body.width(), footer), Qt::AlignRight | Qt::AlignBottom,
                         QString::number(i + 1) + " / " + QString::number(pages));
    }
    return pages;
}

bool TableReport::print_to_pdf(const QString &path, int *pages) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const int n = print(&printer);
    if (pages) *pages = n;
    return printer.printerState() != QPrinter::Error;
}

void TableReport::preview(QWidget *parent) const {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter *p) { print(p); });
    dialog.exec();
}
