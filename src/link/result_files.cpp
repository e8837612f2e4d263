/*
 * Turns the rows of a memory table into text for a browser and writes text to a file. The writers
 * walk rows and fields in step, so a row needs a value for every field. Floating-point fields go
 * through format_float with a pattern, other fields are taken as text, and a NULL becomes empty
 * text before the escaping for JSON or HTML. The JSON writers build rows with a trailing separator
 * and cut the last one off at the end.
 */
#include "link/result_files.h"

#include "base/number_format.h"

#include <QFile>

namespace {
QString value_text(const DbValue &v) { return v.value_or(QString()); }

QString amount(const QString &pattern, const DbValue &v) {
    return format_float(pattern, Money::parse_or_zero(value_text(v)));
}

QString json_escape(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
            else
                out += c;
        }
    }
    return out;
}

QString html_escape(const QString &text) { return text.toHtmlEscaped(); }

// Numbers are quoted like texts, so all values reach the reader as strings. The closing comma
// belongs to the row; dataset_to_json removes the last one.
QString json_row(const MemTableData &d, const std::vector<DbValue> &row) {
    QStringList values;
    for (size_t i = 0; i < d.fields.size(); ++i) {
        const MemField &f = d.fields[i];
        const QString v = f.is_floating() ? amount("###.00", row[i]).replace(',', '.')
                                          : json_escape(value_text(row[i]));
        values << "\"" + json_escape(f.name) + "\":\"" + v + "\"";
    }
    return "{" + values.join(',') + "},";
}

// Values go out by position, without field names, so the reader depends on the order of d.fields.
// The double quotes are removed before the escaping, which then handles backslashes and control
// characters.
QString datatables_row(const MemTableData &d, const std::vector<DbValue> &row) {
    QStringList values;
    for (size_t i = 0; i < d.fields.size(); ++i) {
        if (d.fields[i].is_floating()) {
            values << "\"" + json_escape(amount("#,###.##", row[i])) + "\"";
        } else {
            QString t = value_text(row[i]);
            t.remove('"');
            values << "\"" + json_escape(t) + "\"";
        }
    }
    return "[" + values.join(',') + "],";
}

QString html_value(const MemField &f, const DbValue &v) {
    return f.is_floating() ? html_escape(amount("#,###.##", v).replace(',', '.'))
                           : html_escape(value_text(v));
}
}  // namespace

QString dataset_to_json(const MemTableData &data) {
    QString text;
    for (const auto &row : data.rows) text += json_row(data, row) + "\r";
    // Cuts the comma and the CR after the last row: two rows end as "[{...},CR{...}]". With no
    // rows there is nothing to cut.
    if (!text.isEmpty()) text.chop(2);
    return "[" + text + "]";
}

// total is inserted without quotes or escaping, so it has to be the text of a number. __DRAW goes
// out literally; a colon and a value must take its place before a JSON parser can read the text.
QString dataset_to_datatables_json(const MemTableData &data, const QString &total) {
    QString text;
    for (const auto &row : data.rows) text += datatables_row(data, row) + "\r";
    if (text.isEmpty()) return {};
    text.chop(2);
    return "{\"draw\"__DRAW,\"recordsTotal\":" + total + ",\"recordsFiltered\":" + total +
           ",\"data\":[" + text + "]}";
}

// With no rows the table still has its header. CR LF stands between records, not after the header
// or the last one.
QString dataset_to_html_table(const MemTableData &data) {
    QString text = "<tr>";
    for (const MemField &f : data.fields)
        text += "<th>" + html_escape(QString(f.name).replace('_', ' ').toUpper()) + "</th>";
    text += "</tr>";
    QStringList rows;
    for (const auto &row : data.rows) {
        QString r = "<tr>";
        for (size_t i = 0; i < data.fields.size(); ++i)
            r += "<td>" + html_value(data.fields[i], row[i]) + "</td>";
        rows << r + "</tr>";
    }
    return "<table class=\"hovertable\">" + text + rows.join("\r\n") + "</table>";
}

QString dataset_to_select_options(const MemTableData &data) {
    QString text;
    if (data.fields.empty()) return text;
    // A table with a single field uses it as both value and label; fields past the second are
    // ignored.
    const size_t label = data.fields.size() > 1 ? 1 : 0;
    for (const auto &row : data.rows)
        text += "<option value=\"" + html_escape(value_text(row[0])) + "\">" +
                html_escape(value_text(row[label])) + "</option>\r";
    return text;
}

// The result of the removal is not looked at, since a missing file is no failure. An empty text is
// written as an empty file and counts as success.
bool save_text_to_file(const QString &path, const QString &text, QString *error) {
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0) {
        if (error) *error = "Tidak bisa membuat file " + path + ": " + f.errorString();
        return false;
    }
    return true;
}
