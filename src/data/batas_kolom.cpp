#include "data/batas_kolom.h"

#include "base/number_format.h"
#include "data/schema.h"
#include "data/schema_upgrade.h"

#include <QRegularExpression>
#include <limits>

namespace {

constexpr int64_t kMaks = std::numeric_limits<int64_t>::max();

// 10^n ten-thousandths, held at the largest amount past what Money holds.
int64_t pangkat_sepuluh(int n) {
    int64_t v = 1;
    for (int i = 0; i < n; ++i) {
        if (v > kMaks / 10) return kMaks;
        v *= 10;
    }
    return v;
}

BatasKolom angka(int64_t terbesar_satuan, bool unsigned_) {
    BatasKolom b;
    b.angka = true;
    b.terbesar = Money::from_units(terbesar_satuan);
    b.terkecil = unsigned_ ? Money() : Money::from_units(-terbesar_satuan);
    return b;
}

BatasKolom bulat(int64_t terbesar, int64_t terkecil) {
    BatasKolom b;
    b.angka = true;
    const int64_t batas = kMaks / Money::kScale;
    b.terbesar = Money::from_int(std::min(terbesar, batas));
    b.terkecil = Money::from_int(std::max(terkecil, -batas));
    return b;
}

// The column type as the schema writes it: "decimal" with "10,2", "varchar" with "50".
BatasKolom dari_tipe(const QString &tipe, const QString &ukuran, bool unsigned_) {
    const QString t = tipe.toLower();
    const QStringList u = ukuran.split(',');
    if (t == "decimal" || t == "numeric" || t == "dec") {
        const int m = ukuran.isEmpty() ? 10 : u.value(0).trimmed().toInt();
        const int d = u.value(1).trimmed().toInt();
        // The largest value is m - d nines before the point and d after it.
        const int64_t semua = pangkat_sepuluh(m - d + 4);
        const int64_t langkah = d >= 4 ? 1 : pangkat_sepuluh(4 - d);
        return angka(semua == kMaks ? kMaks : semua - langkah, unsigned_);
    }
    static const QHash<QString, int> bit = {{"tinyint", 8}, {"smallint", 16}, {"mediumint", 24},
                                            {"int", 32},    {"integer", 32},  {"bigint", 64}};
    if (bit.contains(t)) {
        const int n = bit.value(t);
        if (n == 64) return unsigned_ ? bulat(kMaks, 0) : bulat(kMaks, -kMaks);
        return unsigned_ ? bulat((int64_t(1) << n) - 1, 0)
                         : bulat((int64_t(1) << (n - 1)) - 1, -(int64_t(1) << (n - 1)));
    }
    BatasKolom b;
    if (t == "varchar" || t == "char") b.panjang = ukuran.trimmed().toInt();
    return b;
}

QString kunci(const QString &tabel, const QString &kolom) { return (tabel + "." + kolom).toLower(); }

}  // namespace

QHash<QString, BatasKolom> batas_kolom_dari(const QStringList &statements) {
    static const QRegularExpression create(
        R"(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?`?(\w+)`?\s*\((.*)\))",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression baris(R"(^\s*`(\w+)`\s+(\w+)(?:\s*\(([^)]*)\))?(\s+unsigned)?)",
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alter(R"(^\s*ALTER\s+(?:IGNORE\s+)?TABLE\s+`?(\w+)`?\s+(.*)$)",
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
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
                               dari_tipe(c.captured(2), c.captured(3), !c.captured(4).isEmpty()));
            }
        } else if (const auto a = alter.match(s); a.hasMatch()) {
            for (auto it = ubah.globalMatch(a.captured(2)); it.hasNext();) {
                const auto c = it.next();
                // CHANGE names the column twice, old and new.
                const QString kolom = c.captured(3).isEmpty() ? c.captured(2) : c.captured(3);
                if (!c.captured(3).isEmpty()) out.remove(kunci(a.captured(1), c.captured(2)));
                out.insert(kunci(a.captured(1), kolom), dari_tipe(c.captured(4), c.captured(5), !c.captured(6).isEmpty()));
            }
        }
    }
    return out;
}

std::optional<BatasKolom> batas_kolom(const QString &tabel, const QString &kolom) {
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
    const QString pola = QStringLiteral("#,##0.##");
    return "Isian \"" + nama + "\" harus antara " + format_float(pola, batas.terkecil) + " dan " +
           format_float(pola, batas.terbesar) + ", bukan \"" + teks + "\"";
}

void PeriksaKolom::uang(const QString &nama, Money nilai, const QString &tabel, const QString &kolom) {
    if (!tolakan_.isEmpty()) return;
    const std::optional<BatasKolom> b = batas_kolom(tabel, kolom);
    if (!b || b->muat(nilai)) return;
    const QString pola = QStringLiteral("#,##0.##");
    tolakan_ = "\"" + nama + "\" " + format_float(pola, nilai) + " tidak bisa disimpan, harus antara " +
               format_float(pola, b->terkecil) + " dan " + format_float(pola, b->terbesar);
}
