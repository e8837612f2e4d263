#include "data/table_report.h"

#include "base/memtable.h"
#include "base/number_format.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QtMath>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace {
const QString kMoneyPattern = QStringLiteral("#,###.##");
// The printed text's size in points.
constexpr int kPrintPoints = 9;
// A name column keeps at least this many average characters a line, or the width of
// its longest name when that is less, however narrow the paper: a name broken into a
// word a line cannot be read.
constexpr int kNameChars = 26;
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
    // A value that is no name stands whole on one line: its column is as wide as its
    // longest value needs. Amounts stand against the right edge, so that their digits
    // line up.
    const QString whole = QStringLiteral("<td style=\"white-space:nowrap\">");
    const QString amount = QStringLiteral("<td align=\"right\" style=\"white-space:nowrap\">");
    const QList<ReportColumn> cols = shown_columns();
    const QList<QStringList> rows = cells();
    QList<bool> amounts;
    for (const ReportColumn &c : cols) {
        const int f = table ? table->field_index(c.field) : -1;
        amounts << (c.computed || (f >= 0 && table->field(f).is_floating()));
    }
    // The width a name column keeps, in the pixels the document's fixed widths are
    // given in, its cell's padding and border included.
    const QFontMetricsF fm(QFont(QTextDocument().defaultFont().family(), kPrintPoints));
    auto name_width = [&](int column) {
        qreal widest = 0;
        for (const QStringList &row : rows) widest = std::max(widest, fm.horizontalAdvance(row.value(column)));
        return qCeil(std::min(widest, fm.averageCharWidth() * kNameChars)) + 10;
    };
    QString html = "<html><body><h2 align=\"center\">" + esc(title) + "</h2>";
    if (!period.isEmpty()) html += "<p align=\"center\">" + esc(period) + "</p>";
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><thead><tr>";
    const QStringList titles = headers();
    for (int c = 0; c < titles.size(); ++c)
        html += (cols[c].wraps ? "<th width=\"" + QString::number(name_width(c)) + "\">" : QStringLiteral("<th>")) +
                esc(titles[c]) + "</th>";
    html += "</tr></thead>";
    for (const QStringList &row : rows) {
        html += "<tr>";
        for (int c = 0; c < row.size(); ++c)
            html += (cols[c].wraps ? QStringLiteral("<td>") : amounts[c] ? amount : whole) + esc(row[c]) + "</td>";
        html += "</tr>";
    }
    const QStringList sums = totals();
    bool any = false;
    for (const QString &s : sums) any = any || !s.isEmpty();
    if (any) {
        html += "<tr>";
        for (const QString &s : sums) html += amount + "<b>" + esc(s) + "</b></td>";
        html += "</tr>";
    }
    html += "</table></body></html>";
    auto doc = std::make_unique<QTextDocument>();
    // Names wrap between words only, never inside one.
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc->setDefaultTextOption(option);
    doc->setHtml(html);
    return doc;
}

namespace {

// The document laid out on the printer's paper, a footer line kept free for the page numbers.
struct PrintLayout {
    std::unique_ptr<QTextDocument> doc;
    QSizeF body;  // printed area of a page without its footer, in printer pixels
    qreal footer = 0;
    qreal scale = 1;  // printer pixels per document unit
};

PrintLayout lay_out(std::unique_ptr<QTextDocument> doc, QPrinter *printer) {
    PrintLayout l;
    l.doc = std::move(doc);
    l.doc->documentLayout()->setPaintDevice(printer);
    l.doc->setDefaultFont(QFont(l.doc->defaultFont().family(), kPrintPoints));
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    l.footer = QFontMetricsF(l.doc->defaultFont(), printer).height() * 2;
    l.body = QSizeF(page.width(), page.height() - l.footer);
    l.doc->setPageSize(l.body);
    // Columns whose values are wider together than the paper: the page is widened to
    // what they need, in the paper's proportions, and printed smaller, rather than
    // cutting an amount or a code.
    const qreal needed = l.doc->size().width();
    if (needed > l.body.width()) {
        l.scale = l.body.width() / needed;
        l.doc->setPageSize(l.body / l.scale);
    }
    return l;
}

}  // namespace

std::unique_ptr<QTextDocument> TableReport::laid_out(QPrinter *printer, qreal *scale) const {
    PrintLayout l = lay_out(document(), printer);
    if (scale) *scale = l.scale;
    return std::move(l.doc);
}

int TableReport::page_count(QPrinter *printer) const {
    return lay_out(document(), printer).doc->pageCount();
}

int TableReport::print(QPrinter *printer) const {
    PrintLayout l = lay_out(document(), printer);
    QPainter painter(printer);
    if (!painter.isActive()) return 0;
    const int pages = l.doc->pageCount();
    int first = 1, last = pages;
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        first = qMax(1, printer->fromPage());
        last = qMin(pages, printer->toPage() > 0 ? printer->toPage() : pages);
    }
    const QSizeF sheet = l.doc->pageSize();
    int printed = 0;
    for (int i = first - 1; i < last; ++i) {
        if (printed++ > 0) printer->newPage();
        painter.save();
        painter.scale(l.scale, l.scale);
        painter.translate(0, -i * sheet.height());
        l.doc->drawContents(&painter, QRectF(0, i * sheet.height(), sheet.width(), sheet.height()));
        painter.restore();
        painter.setFont(QFont(l.doc->defaultFont().family(), kPrintPoints));
        painter.drawText(QRectF(0, l.body.height(), l.body.width(), l.footer), Qt::AlignRight | Qt::AlignBottom,
                         QString::number(i + 1) + " / " + QString::number(pages));
    }
    return printed;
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
