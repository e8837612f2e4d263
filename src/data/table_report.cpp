/*
 * Turns an in-memory table into a printed report with title, period, column headers, rows and
 * totals. The constructor of ReportPages measures every value once and fixes column widths, scale
 * and sheet size; pages are then cut one after another, each starting at the row where the last
 * one stopped. Row heights are worked out twice, when a page is cut and when its cells are
 * visited, and both must agree. Painting and the cell list go through the same visit, so they show
 * the same boxes. Page counting, printing and PDF output are built on top and lay out the whole
 * report first.
 */
#include "data/table_report.h"

#include "base/memtable.h"
#include "base/number_format.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <array>
#include <vector>

namespace {
const QString kMoneyPattern = QStringLiteral("#,###.##");
// The printed text's size in points.
constexpr int kPrintPoints = 9;
// In layout units the title is 14 * 600 / 72 = 116.7, set as a font of 117 pixels; the 9 point
// text becomes 75.
constexpr int kTitlePoints = 14;
// Pages are laid out in units of 1/600 inch, whatever device they are painted on.
constexpr qreal kUnitsPerInch = 600;
constexpr qreal kUnitsPerPoint = kUnitsPerInch / 72;
// Padding of a cell, in 1/96 inch as a screen's pixels.
constexpr qreal kPadding = 3 * kUnitsPerInch / 96;
// A name column keeps at least this many average characters a line, or the width of
// its longest name when that is less, however narrow the paper: a name broken into a
// word a line cannot be read.
constexpr int kNameChars = 26;
}

TableReport::TableReport(const QString &name, QObject *parent) : QObject(parent) { setObjectName(name); }

// Columns set on the report win. Without them each field of the table becomes a column titled by
// its own name, and without a table the list is empty.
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

// Gives the rows only, without headers or totals; no table gives an empty list. A computed column
// is asked by row number and its field is not looked up.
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

// Adds the stored text of the field, not the displayed one. A column out of range or a missing
// table gives the zero sum.
Money TableReport::total(int column) const {
    const QList<ReportColumn> cols = shown_columns();
    Money sum;
    if (!table || column < 0 || column >= cols.size()) return sum;
    const int f = table->field_index(cols[column].field);
    for (int r = 0; r < table->row_count(); ++r)
        sum += Money::parse_or_zero(table->text(r, f));
    return sum;
}

// Keeps one entry for each column, empty where no total is asked, so the indexes match the
// columns. The layout takes any entry that is not empty as a sign that a totals row is needed.
QStringList TableReport::totals() const {
    QStringList out;
    const QList<ReportColumn> cols = shown_columns();
    for (int c = 0; c < cols.size(); ++c)
        out << (cols[c].total ? format_float(kMoneyPattern, total(c)) : QString());
    return out;
}


namespace {

// The width of a text as the sum of its characters' advances, each measured once: a
// report's values are measured by the hundred thousand, and no value wider than its
// column may be printed. The sum is never less than the shaped text's width.
class Advances {
public:
    // -1 marks a character not measured yet, as zero is a possible advance.
    explicit Advances(const QFont &font) : fm_(font) { latin_.fill(-1); }
    qreal of(QChar c) {
        const char16_t u = c.unicode();
        if (u < latin_.size()) {
            // A reference, so that the measured advance stays in the array for the next call.
            qreal &a = latin_[u];
            if (a < 0) a = fm_.horizontalAdvance(c);
            return a;
        }
        auto it = other_.find(u);
        if (it == other_.end()) it = other_.insert(u, fm_.horizontalAdvance(c));
        return *it;
    }
    qreal width(const QString &text) {
        qreal w = 0;
        for (QChar c : text) w += of(c);
        return w;
    }
    const QFontMetricsF &metrics() const { return fm_; }

private:
    QFontMetricsF fm_;
    std::array<qreal, 256> latin_;
    QHash<char16_t, qreal> other_;
};

// The size is set in pixels, one pixel being one layout unit, so text measures the same whatever
// the resolution of the screen or printer.
QFont font_of(qreal points, bool bold) {
    QFont f(QGuiApplication::font().family());
    f.setPixelSize(qRound(points * kUnitsPerPoint));
    f.setBold(bold);
    return f;
}

// The text broken into lines no wider than `room`, between words; a word wider than
// the room alone is broken where it must be.
QStringList wrap(const QString &text, qreal room, Advances &adv) {
    // With a room of 10 and characters 1 wide, "AB CDEFGHIJKLMN OP" gives "AB", "CDEFGHIJKL" and
    // "MN OP": the rest of a broken word stays open for the next one. Runs of spaces shrink to
    // one.
    QStringList lines;
    QString line;
    qreal width = 0;
    const qreal space = adv.of(' ');
    for (const QString &word : text.split(' ', Qt::SkipEmptyParts)) {
        const qreal w = adv.width(word);
        if (!line.isEmpty() && width + space + w <= room) {
            line += ' ' + word;
            width += space + w;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line.clear();
        width = 0;
        if (w <= room) {
            line = word;
            width = w;
            continue;
        }
        for (QChar c : word) {
            const qreal a = adv.of(c);
            // A line takes at least one character even when the room is narrower than that, so no
            // empty lines arise here.
            if (!line.isEmpty() && width + a > room) {
                lines << line;
                line.clear();
                width = 0;
            }
            line += c;
            width += a;
        }
    }
    // Empty text still gives one empty line, so its cell counts as one line high.
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

// first equals end on a page that holds the totals alone, and on the single page of a report
// without rows.
struct Page {
    int first = 0, end = 0;  // rows [first, end)
    bool totals = false;
};

}  // namespace

struct ReportPages::Impl {
    // Only a reference: the report and its table must outlive the pages, and the rows must stay as
    // they were measured.
    const TableReport &report;
    QList<ReportColumn> cols;
    std::vector<int> fields;
    std::vector<bool> right;
    QStringList titles, totals;
    bool any_total = false;
    int rows = 0;
    QFont font = font_of(kPrintPoints, false), bold = font_of(kPrintPoints, true),
          title_font = font_of(kTitlePoints, true);
    // Members are initialised in the order they are declared, so the fonts must stay above the
    // measurers built from them.
    Advances adv{font}, adv_bold{bold};
    qreal line = 0, title_h = 0, period_h = 0, header_h = 0, totals_h = 0, footer = 0;
    QSizeF body;  // printed area without the footer, in layout units
    qreal scale = 1;
    QSizeF sheet;  // body / scale
    std::vector<qreal> x, w;
    std::vector<Page> pages;
    int next_row = 0;
    bool complete = false;

    Impl(const TableReport &r) : report(r) {}

    // Takes the field numbers looked up once in the constructor. A field the table lacks reads as
    // empty instead of being asked for.
    QString text(int row, int c) const {
        if (cols[c].computed) return cols[c].computed(row);
        return fields[size_t(c)] >= 0 ? report.table->display_text(row, fields[size_t(c)]) : QString();
    }
    // The tallest wrapped cell sets the height; columns that do not wrap count as one line. Keep
    // this the same as the sum in visit, or rows would be drawn past the place where the page was
    // cut.
    qreal row_height(int row) {
        int n = 1;
        for (int c = 0; c < cols.size(); ++c)
            if (cols[c].wraps) n = std::max<int>(n, int(wrap(text(row, c), w[size_t(c)] - 2 * kPadding, adv).size()));
        return n * line + 2 * kPadding;
    }
    // Title and period stand on the first page only, the header row on every page.
    qreal top_of(int page) const { return (page == 0 ? title_h + period_h : 0) + header_h; }

    void lay_out_page() {
        Page p;
        p.first = p.end = next_row;
        // The page is added at the end, so the number of finished pages is the index of this one.
        qreal y = top_of(int(pages.size()));
        while (next_row < rows) {
            const qreal h = row_height(next_row);
            // The first row of a page is taken even when it is taller than the sheet; otherwise
            // next_row would not move and the layout would add pages without end.
            if (y + h > sheet.height() && next_row > p.first) break;
            y += h;
            p.end = ++next_row;
        }
        // When the totals do not fit, the page is stored with complete still false. The next call
        // then finds no rows left, so p.end equals p.first and the totals get their own page. A
        // report without rows ends here on its first page.
        if (next_row >= rows) {
            // The totals stand under the last row, or alone under the header of a page of their own.
            if (!any_total || y + totals_h <= sheet.height() || p.end == p.first) {
                p.totals = any_total;
                complete = true;
            }
        }
        pages.push_back(p);
    }

    template <class Visit>
    void visit(int page, Visit &&fn) {
        const Page &p = pages.at(size_t(page));
        // top_of is where the rows begin, so the header row starts one header height above it.
        qreal y = top_of(page) - header_h;
        auto cell = [&](int row, int c, QStringList lines, qreal top, qreal h, const QString &value) {
            ReportPages::Cell cell;
            cell.row = row;
            cell.column = c;
            cell.text = value;
            cell.lines = std::move(lines);
            cell.box = QRectF(x[size_t(c)], top, w[size_t(c)], h);
            // Row -1 is the header, which is not set to the right; the totals carry the row number
            // m.rows and follow their column's side.
            cell.right = row != -1 && right[size_t(c)];
            fn(cell);
        };
        for (int c = 0; c < cols.size(); ++c) cell(-1, c, {titles[c]}, y, header_h, titles[c]);
        y += header_h;
        for (int r = p.first; r < p.end; ++r) {
            QStringList values;
            QList<QStringList> lines;
            int n = 1;
            for (int c = 0; c < cols.size(); ++c) {
                values << text(r, c);
                lines << (cols[c].wraps ? wrap(values[c], w[size_t(c)] - 2 * kPadding, adv) : QStringList{values[c]});
                n = std::max<int>(n, int(lines.last().size()));
            }
            // The same height as row_height gives, worked out from the lines already wrapped.
            const qreal h = n * line + 2 * kPadding;
            for (int c = 0; c < cols.size(); ++c) cell(r, c, lines[c], y, h, values[c]);
            y += h;
        }
        if (p.totals)
            for (int c = 0; c < cols.size(); ++c) cell(rows, c, {totals[c]}, y, totals_h, totals[c]);
    }
};

ReportPages::ReportPages(const TableReport &report, QPrinter *printer) : d(std::make_unique<Impl>(report)) {
    Impl &m = *d;
    m.cols = report.shown_columns();
    m.rows = report.table ? report.table->row_count() : 0;
    m.titles = report.headers();
    m.totals = report.totals();
    for (const QString &t : m.totals) m.any_total = m.any_total || !t.isEmpty();
    for (const ReportColumn &c : m.cols) {
        const int f = report.table ? report.table->field_index(c.field) : -1;
        m.fields.push_back(f);
        // Computed columns and floating point fields are set to the right; other fields stay left.
        m.right.push_back(c.computed || (f >= 0 && report.table->field(f).is_floating()));
    }
    m.line = m.adv.metrics().lineSpacing();
    m.header_h = QFontMetricsF(m.bold).lineSpacing() + 2 * kPadding;
    m.totals_h = m.header_h;
    m.title_h = QFontMetricsF(m.title_font).lineSpacing() * 1.6;
    m.period_h = report.period.isEmpty() ? 0 : m.line * 1.8;

    // The printable area in inches, turned into units: 8 by 11 inches is 4800 by 6600, from which
    // the footer's two lines are taken.
    const QRectF inch = printer->pageRect(QPrinter::Inch);
    m.footer = m.line * 2;
    m.body = QSizeF(inch.width() * kUnitsPerInch, inch.height() * kUnitsPerInch - m.footer);

    // Every value that is no name stands whole on one line: its column is as wide as
    // its widest value. A name column keeps at least kNameChars average characters a
    // line, or its longest name when that is less.
    const int n = int(m.cols.size());
    std::vector<qreal> widest(size_t(n), 0);
    for (int c = 0; c < n; ++c) {
        // Titles and totals are printed in bold, so they are measured in bold, unlike the values.
        widest[size_t(c)] = m.adv_bold.width(m.titles[c]);
        if (!m.totals[c].isEmpty()) widest[size_t(c)] = std::max(widest[size_t(c)], m.adv_bold.width(m.totals[c]));
    }
    std::vector<qreal> names(size_t(n), 0);
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < n; ++c) {
            // Names are gathered apart from the other widths, because their longest value is only
            // an upper limit for the column and not a demand.
            qreal &to = m.cols[c].wraps ? names[size_t(c)] : widest[size_t(c)];
            to = std::max(to, m.adv.width(m.text(r, c)));
        }
    const qreal name_room = m.adv.metrics().averageCharWidth() * kNameChars;
    qreal total = 0;
    for (int c = 0; c < n; ++c) {
        qreal need = widest[size_t(c)];
        if (m.cols[c].wraps)  // the title stands whole on its one line
            need = std::max(m.adv_bold.width(m.titles[c]), std::min(names[size_t(c)], name_room));
        // The extra unit keeps the room left after padding above the measured width, so a name
        // that sets its column's width is not broken by rounding.
        m.w.push_back(need + 2 * kPadding + 1);
        total += m.w.back();
    }
    // Columns narrower together than the paper share what is left, as a table as wide
    // as the page; wider together, the sheet is widened in the paper's proportions and
    // printed smaller.
    if (total > m.body.width()) {
        // Columns of 6000 units on a body of 4800 give a scale of 0.8. The sheet is then 6000 wide
        // and its height grows by the same 1.25, so more rows fit on a page.
        m.scale = m.body.width() / total;
    } else if (total > 0) {
        // Columns of 4000 units on a body of 4800 each grow by 1.2, names included, before any row
        // is wrapped.
        const qreal grow = m.body.width() / total;
        for (qreal &cw : m.w) cw *= grow;
    }
    m.sheet = m.body / m.scale;
    qreal at = 0;
    for (qreal cw : m.w) {
        m.x.push_back(at);
        at += cw;
    }
}

ReportPages::~ReportPages() = default;

// pages is the total wanted, not a number to add. At least one page is made per call even when the
// time is used up, so repeated calls get to the end. Returns true while there is more to lay out.
bool ReportPages::lay_out(int pages, int budget_ms) {
    QElapsedTimer t;
    t.start();
    bool first = true;
    while (!d->complete && int(d->pages.size()) < pages && (first || t.elapsed() < budget_ms)) {
        d->lay_out_page();
        first = false;
    }
    return !d->complete;
}

bool ReportPages::complete() const { return d->complete; }
int ReportPages::pages_ready() const { return int(d->pages.size()); }
int ReportPages::rows_laid_out() const { return d->next_row; }
int ReportPages::row_count() const { return d->rows; }
qreal ReportPages::scale() const { return d->scale; }
QStringList ReportPages::titles() const { return d->titles; }
qreal ReportPages::sheet_width() const { return d->sheet.width(); }
qreal ReportPages::table_width() const { return d->x.empty() ? 0 : d->x.back() + d->w.back(); }

// The whole printable area, footer included, in device pixels and without the table's scale: 4800
// by 6600 units at 96 dpi is 768 by 1056.
QSizeF ReportPages::paper(qreal dpi) const {
    return QSizeF(d->body.width(), d->body.height() + d->footer) * (dpi / kUnitsPerInch);
}

// The page must be laid out already; an index beyond the finished pages throws from the vector's
// at().
QList<ReportPages::Cell> ReportPages::cells_of(int page) const {
    QList<Cell> out;
    d->visit(page, [&](const Cell &c) { out << c; });
    return out;
}

void ReportPages::paint(QPainter &painter, int page, qreal dpi) const {
    Impl &m = *d;
    painter.save();
    // Two nested scales: the outer one turns layout units into device pixels, the inner one
    // shrinks a sheet that was widened for its columns.
    painter.scale(dpi / kUnitsPerInch, dpi / kUnitsPerInch);
    painter.save();
    painter.scale(m.scale, m.scale);
    painter.setPen(QPen(Qt::black, kUnitsPerInch / 144));
    if (page == 0) {
        painter.setFont(m.title_font);
        painter.drawText(QRectF(0, 0, m.sheet.width(), m.title_h), Qt::AlignHCenter | Qt::AlignVCenter,
                         m.report.title);
        if (!m.report.period.isEmpty()) {
            painter.setFont(m.font);
            painter.drawText(QRectF(0, m.title_h, m.sheet.width(), m.period_h), Qt::AlignHCenter | Qt::AlignVCenter,
                             m.report.period);
        }
    }
    // drawText at a point takes the baseline, so the ascent is added to the top of each line.
    const qreal ascent = m.adv.metrics().ascent();
    m.visit(page, [&](const Cell &c) {
        painter.drawRect(c.box);
        const bool strong = c.row == -1 || c.row == m.rows;
        painter.setFont(strong ? m.bold : m.font);
        qreal y = c.box.top() + kPadding;
        for (const QString &l : c.lines) {
            if (c.row == -1) {
                painter.drawText(c.box, Qt::AlignCenter | Qt::TextSingleLine, l);
                break;
            }
            qreal x = c.box.left() + kPadding;
            // The same advances that set the column width are used here, so a right-set value
            // starts inside its cell.
            if (c.right) x = c.box.right() - kPadding - (strong ? m.adv_bold : m.adv).width(l);
            painter.drawText(QPointF(x, y + ascent), l);
            y += m.line;
        }
    });
    // Leaves the inner scale, so the page number keeps its full size at the foot of the paper
    // however much the table was shrunk.
    painter.restore();
    painter.setFont(m.font);
    QString number = QString::number(page + 1);
    // The number of pages is known only once the layout is complete; until then the footer shows
    // "3" and not "3 / 12".
    if (m.complete) number += " / " + QString::number(m.pages.size());
    painter.drawText(QRectF(0, m.body.height(), m.body.width(), m.footer), Qt::AlignRight | Qt::AlignBottom, number);
    painter.restore();
}

// The result refers to this report and must not outlive it.
std::unique_ptr<ReportPages> TableReport::pages(QPrinter *printer) const {
    return std::make_unique<ReportPages>(*this, printer);
}

int TableReport::page_count(QPrinter *printer) const {
    auto p = pages(printer);
    p->lay_out(INT_MAX);
    return p->pages_ready();
}

int TableReport::print(QPrinter *printer, const std::function<bool(int, int)> &going_on) const {
    auto p = pages(printer);
    p->lay_out(INT_MAX);
    const int count = p->pages_ready();
    int first = 1, last = count;
    // A range is cut to the pages there are: 2 to 9 of 5 prints 2 to 5, and an end of 0 means the
    // last page. A start beyond the last page prints nothing.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        first = qMax(1, printer->fromPage());
        last = qMin(count, printer->toPage() > 0 ? printer->toPage() : count);
    }
    QPainter painter(printer);
    if (!painter.isActive()) return 0;
    const qreal dpi = printer->resolution();
    int printed = 0;
    for (int i = first - 1; i < last; ++i) {
        // A new page is begun only between two pages, as the painter opens on the first one; this
        // leaves no blank sheet at either end.
        if (printed > 0) printer->newPage();
        p->paint(painter, i, dpi);
        ++printed;
        // Told after each page how many are done and how many the range holds. An answer of false
        // aborts the job, and the page just painted still counts in the result.
        if (going_on && !going_on(printed, last - first + 1)) {
            printer->abort();
            break;
        }
    }
    return printed;
}

bool TableReport::print_to_pdf(const QString &path, int *pages) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const int n = print(&printer);
    if (pages) *pages = n;
    // The painter inside print has ended by now, so the state also covers the closing of the file.
    return printer.printerState() != QPrinter::Error;
}
