// A report's table as the printer lays it out: the lines the layout made of every
// cell, so a test reads where the paper broke a value. A value breaks when a line
// ends inside a word, or when a column that holds no names takes more than one line;
// an amount reads as one when it stands right-aligned, and a name when its lines are
// not cut down to a word or two.
#pragma once

#include <QSet>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

namespace printed_report {

inline QTextTable *table_of(const QTextDocument &doc) {
    for (QTextFrame *f : doc.rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(f)) return t;
    return nullptr;
}

// The laid-out lines of one cell, blocks one after the other.
inline QStringList lines_of(const QTextTableCell &cell) {
    QStringList out;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock b = it.currentBlock();
        if (!b.isValid() || !b.layout()) continue;
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine line = b.layout()->lineAt(i);
            out << b.text().mid(line.textStart(), line.textLength());
        }
    }
    return out;
}

// Every broken value of the laid-out table, as "TITLE row n: line | line"; columns
// whose titles are in `names` may wrap between words. A table that runs past the
// page's right edge is a finding as well.
inline QStringList broken_values(const QTextDocument &doc, const QSet<QString> &names) {
    QStringList found;
    QTextTable *t = table_of(doc);
    if (!t) return {"no table"};
    if (doc.size().width() > doc.pageSize().width() + 0.5)
        found << QString("table %1 wide on a page of %2").arg(doc.size().width()).arg(doc.pageSize().width());
    for (int c = 0; c < t->columns(); ++c) {
        const QString title = lines_of(t->cellAt(0, c)).join("").simplified();
        const bool name = names.contains(title);
        for (int r = 1; r < t->rows(); ++r) {
            const QStringList lines = lines_of(t->cellAt(r, c));
            bool broken = !name && lines.size() > 1;
            for (int i = 0; i + 1 < lines.size(); ++i)
                broken = broken || !lines[i].endsWith(' ');
            if (broken) found << QString("%1 row %2: %3").arg(title).arg(r).arg(lines.join(" | "));
        }
    }
    return found;
}

// The columns of the table whose titles are among `titles`.
inline QList<int> columns_titled(QTextTable *t, const QSet<QString> &titles) {
    QList<int> out;
    for (int c = 0; c < t->columns(); ++c)
        if (titles.contains(lines_of(t->cellAt(0, c)).join("").simplified())) out << c;
    return out;
}

inline QString title_of(QTextTable *t, int column) { return lines_of(t->cellAt(0, column)).join("").simplified(); }

// Every amount of the laid-out table that does not stand against its cell's right
// edge, as "TITLE row n: text"; the columns are those whose titles are in `amounts`,
// the totals row included.
inline QStringList misaligned_amounts(const QTextDocument &doc, const QSet<QString> &amounts) {
    QStringList found;
    QTextTable *t = table_of(doc);
    if (!t) return {"no table"};
    for (int c : columns_titled(t, amounts)) {
        const QString title = title_of(t, c);
        for (int r = 1; r < t->rows(); ++r) {
            const QTextTableCell cell = t->cellAt(r, c);
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                const QTextBlock b = it.currentBlock();
                if (!b.isValid() || !b.layout() || b.text().isEmpty()) continue;
                for (int i = 0; i < b.layout()->lineCount(); ++i) {
                    const QTextLine line = b.layout()->lineAt(i);
                    // The room the line leaves at its right.
                    if (line.x() + line.width() - line.naturalTextRect().right() > 1.0)
                        found << QString("%1 row %2: %3").arg(title).arg(r).arg(b.text());
                }
            }
        }
    }
    return found;
}

// Every name of the laid-out table that is broken into lines a person cannot read it
// in, as "TITLE row n: line | line": a line of a name, but its last, that holds fewer
// than `readable` characters. The columns are those whose titles are in `names`.
inline QStringList cramped_names(const QTextDocument &doc, const QSet<QString> &names, int readable = 12) {
    QStringList found;
    QTextTable *t = table_of(doc);
    if (!t) return {"no table"};
    for (int c : columns_titled(t, names)) {
        const QString title = title_of(t, c);
        for (int r = 1; r < t->rows(); ++r) {
            const QStringList lines = lines_of(t->cellAt(r, c));
            for (int i = 0; i + 1 < lines.size(); ++i)
                if (lines[i].trimmed().size() < readable) {
                    found << QString("%1 row %2: %3").arg(title).arg(r).arg(lines.join(" | "));
                    break;
                }
        }
    }
    return found;
}

}  // namespace printed_report
