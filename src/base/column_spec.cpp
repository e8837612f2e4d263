/*
 * Turns the column line of a grid into fields with their titles. split_column_spec() builds a
 * field list and a caption list that match by position, and parse_column_spec() pairs them and
 * passes each caption through column_title().
 */
#include "base/column_spec.h"

namespace {

// Blanks and control characters around a piece are ignored.
QString trim_controls(const QString &s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= ' ') ++b;
    while (e > b && s[e - 1].unicode() <= ' ') --e;
    return s.mid(b, e - b);
}

QStringList split_pieces(const QString &text) {
    QStringList out;
    for (const QString &piece : trim_controls(text).split(',')) {
        const QString p = trim_controls(piece);
        if (!p.isEmpty()) out << p;
    }
    return out;
}

}  // namespace

ColumnSpecLists split_column_spec(const QString &spec) {
    QString fields, captions, title;
    int quotes = 0;
    bool in_title = false, after_title = false;
    // For "KODE BARANG"kode,nama the closing quote moves the title to the captions, and
    // after_title keeps kode out of them until the comma. The results are kode,nama and KODE
    // BARANG,nama.
    for (const QChar ch : spec) {
        if (ch == '"') ++quotes;
        if (ch == ',') after_title = false;
        if (quotes == 1) in_title = true;
        if (in_title) {
            if (ch != '"') title += ch;
        } else {
            fields += ch;
            if (quotes != 1 && !after_title && ch != '"') captions += ch;
        }
        if (quotes == 2) {
            // The field name after a title goes into the fields only; the title
            // stands in its place among the captions.
            captions += title;
            after_title = true;
            in_title = false;
            quotes = 0;
            title.clear();
        }
    }
    return {split_pieces(fields), split_pieces(captions)};
}

QString column_title(const QString &caption) {
    return caption.toUpper().replace('_', ' ');
}

QList<ColumnSpecEntry> parse_column_spec(const QString &spec) {
    const ColumnSpecLists lists = split_column_spec(spec);
    QList<ColumnSpecEntry> out;
    for (const QString &field : lists.fields) {
        // The search needs no end check, since field comes from this same list; a repeated field
        // stops at its first position.
        qsizetype at = 0;
        while (lists.fields[at].compare(field, Qt::CaseInsensitive) != 0) ++at;
        const QString caption = at < lists.captions.size() ? lists.captions[at] : field;
        out.append({field, column_title(caption)});
    }
    return out;
}
