/*
 * Works out which values a database column can take from its type text, and puts a number range
 * into words. The one-argument batas_tipe() cuts the text into name, size and sign for the
 * three-argument one, which hands decimals to angka() and integers to bulat(). A type outside
 * these and the character types gives the default BatasKolom, whose muat() accepts everything.
 */
#include "base/batas_tipe.h"

#include "base/number_format.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace {

constexpr int64_t kMaks = std::numeric_limits<int64_t>::max();

// 10^n ten-thousandths, held at the largest amount past what Money holds.
int64_t pangkat_sepuluh(int n) {
    // 10^18 still fits; for n = 19 the check before the multiplication returns kMaks, which the
    // caller takes to mean "no smaller limit".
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
    // Keeps the bound times kScale within int64, so a bigint is held at what Money can carry.
    const int64_t batas = kMaks / Money::kScale;
    b.terbesar = Money::from_int(std::min(terbesar, batas));
    b.terkecil = Money::from_int(std::max(terkecil, -batas));
    return b;
}

}  // namespace

BatasKolom batas_tipe(const QString &tipe, const QString &ukuran, bool unsigned_) {
    const QString t = tipe.toLower();
    const QStringList u = ukuran.split(',');
    if (t == "decimal" || t == "numeric" || t == "dec") {
        const int m = ukuran.isEmpty() ? 10 : u.value(0).trimmed().toInt();
        const int d = u.value(1).trimmed().toInt();
        // The largest value is m - d nines before the point and d after it.
        const int64_t semua = pangkat_sepuluh(m - d + 4);
        // One step of the last decimal place: for decimal(10,2), semua is 10^12 and langkah 100,
        // giving 99,999,999.99. From four places on, the step is Money's smallest unit.
        const int64_t langkah = d >= 4 ? 1 : pangkat_sepuluh(4 - d);
        return angka(semua == kMaks ? kMaks : semua - langkah, unsigned_);
    }
    static const QHash<QString, int> bit = {{"tinyint", 8}, {"smallint", 16}, {"mediumint", 24},
                                            {"int", 32},    {"integer", 32},  {"bigint", 64}};
    if (bit.contains(t)) {
        const int n = bit.value(t);
        // Apart from the others because shifting a 64-bit one by 64 is undefined.
        if (n == 64) return unsigned_ ? bulat(kMaks, 0) : bulat(kMaks, -kMaks);
        return unsigned_ ? bulat((int64_t(1) << n) - 1, 0)
                         : bulat((int64_t(1) << (n - 1)) - 1, -(int64_t(1) << (n - 1)));
    }
    BatasKolom b;
    // A missing or unreadable size becomes 0, which muat() takes as no limit.
    if (t == "varchar" || t == "char") b.panjang = ukuran.trimmed().toInt();
    return b;
}


BatasKolom batas_tipe(const QString &tipe_lengkap) {
    static const QRegularExpression pola(R"(^\s*(\w+)(?:\s*\(([^)]*)\))?(\s+unsigned)?)",
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = pola.match(tipe_lengkap);
    if (!m.hasMatch()) return {};
    return batas_tipe(m.captured(1), m.captured(2), !m.captured(3).isEmpty());
}

QString teks_rentang(const BatasKolom &batas) {
    // Up to the four places an amount holds: a column of six is not shown rounded past its limit.
    const QString pola = QStringLiteral("#,##0.####");
    return "antara " + format_float(pola, batas.terkecil) + " dan " + format_float(pola, batas.terbesar);
}
