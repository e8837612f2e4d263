/*
 * Reads column limits out of SQL text and checks amounts against them. Regular expressions take
 * the name, type, size and unsigned mark of each column from CREATE and ALTER statements, and
 * batas_tipe turns these into a limit. The map for the program's own schema is built at the first
 * lookup and kept from then on. PeriksaKolom looks amounts up in it and keeps the first refusal as
 * its only state.
 */
#include "data/batas_kolom.h"

#include "base/number_format.h"
#include "data/schema.h"
#include "data/schema_upgrade.h"

#include <QRegularExpression>

namespace {

// Inserts, removals and lookups must share this lower-case key, or names differing in case would
// miss each other.
QString kunci(const QString &tabel, const QString &kolom) { return (tabel + "." + kolom).toLower(); }

}  // namespace

QHash<QString, BatasKolom> batas_kolom_dari(const QStringList &statements) {
    // The body match is greedy up to the last ")", so the bracket of a size such as decimal(12,2)
    // does not end it early.
    static const QRegularExpression create(
        R"(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?`?(\w+)`?\s*\((.*)\))",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Matches one column per line: "`harga` decimal(12,2) unsigned" yields harga, decimal, "12,2"
    // and the unsigned mark. Key lines start with a word instead of a backquoted name and fall
    // through.
    static const QRegularExpression baris(R"(^\s*`(\w+)`\s+(\w+)(?:\s*\(([^)]*)\))?(\s+unsigned)?)",
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alter(R"(^\s*ALTER\s+(?:IGNORE\s+)?TABLE\s+`?(\w+)`?\s+(.*)$)",
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    // One ALTER may hold several clauses, hence the global match below. Clauses such as ADD INDEX
    // do not match, as a backquoted name must follow the verb or COLUMN.
    static const QRegularExpression ubah(
        R"(\b(ADD|MODIFY|CHANGE)\s+(?:COLUMN\s+)?`(\w+)`(?:\s+`(\w+)`)?\s+(\w+)(?:\s*\(([^)]*)\))?(\s+unsigned)?)",
        QRegularExpression::CaseInsensitiveOption);
    QHash<QString, BatasKolom> out;
    for (const QString &s : statements) {
        if (const auto m = create.match(s); m.hasMatch()) {
            for (const QString &l : m.captured(2).split('\n')) {
                const auto c = baris.match(l);
                if (c.hasMatch())
                    out.insert(kunci(m.captured(1), c.captured(1)),
                               batas_tipe(c.captured(2), c.captured(3), !c.captured(4).isEmpty()));
            }
        } else if (const auto a = alter.match(s); a.hasMatch()) {
            for (auto it = ubah.globalMatch(a.captured(2)); it.hasNext();) {
                const auto c = it.next();
                // CHANGE names the column twice, old and new.
                const QString kolom = c.captured(3).isEmpty() ? c.captured(2) : c.captured(3);
                // The old name goes before the new one is inserted, so a CHANGE that keeps the
                // name does not lose its entry.
                if (!c.captured(3).isEmpty()) out.remove(kunci(a.captured(1), c.captured(2)));
                out.insert(kunci(a.captured(1), kolom), batas_tipe(c.captured(4), c.captured(5), !c.captured(6).isEmpty()));
            }
        }
    }
    return out;
}

std::optional<BatasKolom> batas_kolom(const QString &tabel, const QString &kolom) {
    // The upgrade statements come last so that their column sizes replace those of the schema
    // script.
    static const QHash<QString, BatasKolom> semua =
        batas_kolom_dari(script_statements(schema_script_text()) + upgrade_column_statements());
    const auto it = semua.constFind(kunci(tabel, kolom));
    if (it == semua.constEnd()) return std::nullopt;
    return *it;
}

QString pesan_di_luar_kolom(const QString &nama, const QString &teks, const BatasKolom &batas) {
    if (!batas.angka)
        return "Isian \"" + nama + "\" paling banyak " + QString::number(batas.panjang) + " huruf, bukan \"" + teks +
               "\"";
    return "Isian \"" + nama + "\" harus " + teks_rentang(batas) + ", bukan \"" + teks + "\"";
}

void PeriksaKolom::uang(const QString &nama, Money nilai, const QString &tabel, const QString &kolom) {
    // A later amount never replaces the first refusal, so one object serves a single save.
    if (!tolakan_.isEmpty()) return;
    const std::optional<BatasKolom> b = batas_kolom(tabel, kolom);
    if (!b || b->muat(nilai)) return;
    // The pattern shows up to two decimals and at least one whole digit: with "." as decimal
    // separator and "," for thousands, 1234.5 reads 1,234.5.
    const QString pola = QStringLiteral("#,##0.##");
    tolakan_ = "\"" + nama + "\" " + format_float(pola, nilai) + " tidak bisa disimpan, harus " + teks_rentang(*b);
}
