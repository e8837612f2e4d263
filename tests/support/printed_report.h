// A report's pages as the printer lays them out: the lines each cell was given, so a
// test reads where the paper broke a value. A value breaks when a column that holds
// no names takes more than one line, or when a name's lines are not its words; an
// amount reads as one when it stands right-aligned, and a name when its lines are not
// cut down to a word or two.
#pragma once

#include "data/table_report.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace printed_report {

// The pages of a PDF file; -1 when it cannot be read.
inline int pdf_pages(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString pdf = QString::fromLatin1(f.readAll());
    int n = 0;
    for (auto it = QRegularExpression("/Type\\s*/Page(?!s)").globalMatch(pdf); it.hasNext(); it.next()) ++n;
    return n;
}

// Every cell of every page laid out, the header and totals rows included.
inline QList<ReportPages::Cell> cells(const ReportPages &pages) {
    QList<ReportPages::Cell> out;
    for (int p = 0; p < pages.pages_ready(); ++p) out += pages.cells_of(p);
    return out;
}

inline QString where(const ReportPages &pages, const ReportPages::Cell &c) {
    return QString("%1 row %2: %3").arg(pages.titles().value(c.column)).arg(c.row + 1).arg(c.lines.join(" | "));
}

// Every broken value, as "TITLE row n: line | line"; columns whose titles are in
// `names` may wrap between words. A table wider than its sheet is a finding as well.
inline QStringList broken_values(const ReportPages &pages, const QSet<QString> &names) {
    QStringList found;
    if (pages.table_width() > pages.sheet_width() + 0.5)
        found << QString("table %1 wide on a sheet of %2").arg(pages.table_width()).arg(pages.sheet_width());
    for (const ReportPages::Cell &c : cells(pages)) {
        if (c.row < 0) continue;
        const bool name = names.contains(pages.titles().value(c.column));
        if (name ? c.lines.join(' ') != c.text.simplified() : c.lines.size() > 1) found << where(pages, c);
    }
    return found;
}

// Every amount that does not stand against its cell's right edge, as "TITLE row n:
// text"; the columns are those whose titles are in `amounts`, the totals row included.
inline QStringList misaligned_amounts(const ReportPages &pages, const QSet<QString> &amounts) {
    QStringList found;
    for (const ReportPages::Cell &c : cells(pages))
        if (c.row >= 0 && !c.text.isEmpty() && amounts.contains(pages.titles().value(c.column)) && !c.right)
            found << where(pages, c);
    return found;
}

// Every name broken into lines a person cannot read it in: a line of a name, but its
// last, that holds fewer than `readable` characters. The columns are those whose
// titles are in `names`.
inline QStringList cramped_names(const ReportPages &pages, const QSet<QString> &names, int readable = 12) {
    QStringList found;
    for (const ReportPages::Cell &c : cells(pages)) {
        if (c.row < 0 || !names.contains(pages.titles().value(c.column))) continue;
        for (int i = 0; i + 1 < c.lines.size(); ++i)
            if (c.lines[i].trimmed().size() < readable) {
                found << where(pages, c);
                break;
            }
    }
    return found;
}

}  // namespace printed_report
