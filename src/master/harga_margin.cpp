/*
 * Derives price and margin from each other, and holds the table that ties a list and unit to its
 * columns, edits and codes. kolom_dari_kode finds the row for a code, biaya_satuan gives the cost
 * both formulas start from, and teks_margin and teks_harga turn the results into column text.
 */
#include "master/harga_margin.h"

#include "base/number_format.h"

#include <cstdint>

namespace {

// Rounds halves away from zero: -5/2 gives q -2 and r -1, and 2 x 1 >= 2 moves q to -3, while 7/3
// stays 2. den must not be 0; hitung_margin returns before that can happen.
int64_t round_div(__int128 num, __int128 den) {
    if (den < 0) num = -num, den = -den;
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * (r < 0 ? -r : r) >= den) q += num < 0 ? -1 : 1;
    if (q > INT64_MAX || q < INT64_MIN) throw MoneyError("margin out of range");
    return int64_t(q);
}

// A formatted number as the column stores it: empty is 0, "." the point.
QString sebagai_sql(const QString &formatted) {
    return decimal_to_sql(strip_thousand_separators(formatted));
}

}  // namespace

const QList<KolomHarga> &daftar_kolom_harga() {
    static const QList<KolomHarga> rows = [] {
        const char *lists[] = {"toko", "partai", "cabang", "lain"};
        // Edit names per list and unit: price, margin.
        const char *edits[4][4][2] = {
            {{"DBEdit10", "DBEdit16"}, {"DBEdit14", "DBEdit25"}, {"DBEdit34", "DBEdit41"}, {"DBEdit60", "DBEdit61"}},
            {{"DBEdit12", "DBEdit17"}, {"DBEdit27", "DBEdit28"}, {"DBEdit42", "DBEdit43"}, {"DBEdit62", "DBEdit63"}},
            {{"DBEdit13", "DBEdit18"}, {"DBEdit32", "DBEdit33"}, {"DBEdit44", "DBEdit45"}, {"DBEdit64", "DBEdit65"}},
            {{"DBEdit53", "DBEdit56"}, {"DBEdit54", "DBEdit57"}, {"DBEdit55", "DBEdit58"}, {"DBEdit66", "DBEdit67"}},
        };
        const char *prefix[] = {"", "b", "c", "d"};
        QList<KolomHarga> out;
        for (int d = 0; d < 4; ++d)
            for (int s = 1; s <= 4; ++s) {
                const QString suffix = s == 1 ? QString() : QString::number(s);
                KolomHarga k;
                k.daftar = d;
                k.satuan = s;
                k.kolom_harga = QString("harga_") + lists[d] + suffix;
                k.kolom_margin = QString("margin_") + lists[d] + suffix;
                k.edit_harga = edits[d][s - 1][0];
                k.edit_margin = edits[d][s - 1][1];
                // The letter tells the unit, the number of digits the list, and 1 or 2 price or
                // margin, so no two codes are alike: wholesale unit 3 (d 1, s 3) has c11 and c22.
                k.kode_harga = prefix[s - 1] + QString("1").repeated(d + 1);
                k.kode_margin = prefix[s - 1] + QString("2").repeated(d + 1);
                out << k;
            }
        return out;
    }();
    return rows;
}

const KolomHarga *kolom_dari_kode(const QString &code, bool *is_price) {
    // The list is static, so the pointer handed out stays valid. An unknown code leaves *is_price
    // untouched.
    for (const KolomHarga &k : daftar_kolom_harga()) {
        if (k.kode_harga == code || k.kode_margin == code) {
            if (is_price) *is_price = k.kode_harga == code;
            return &k;
        }
    }
    return nullptr;
}

QString kolom_isi(int satuan) { return satuan <= 1 ? QString("isi") : "isi" + QString::number(satuan); }

Money biaya_satuan(Money hpp, int satuan, const QString &isi_text) {
    // Unit 1 ignores isi_text altogether; for the others a blank content counts as 0, which makes
    // the cost 0 and the margin 0 with it.
    if (satuan <= 1) return hpp;
    return hpp.times(isi_text.trimmed().isEmpty() ? QString("0") : isi_text);
}

Money hitung_margin(Money harga, Money biaya) {
    if (biaya == Money()) return Money();
    // The scale of the two amounts cancels in the division, so kScale is multiplied back in: price
    // 12 on cost 10 gives 2 x 100 / 10 = 20 percent. The 128-bit product has room where 64 bits
    // could overflow.
    const __int128 num = (__int128(harga.units()) - biaya.units()) * 100 * Money::kScale;
    return Money::from_units(round_div(num, biaya.units()));
}

Money hitung_harga(Money margin, Money biaya) { return biaya + biaya.percent(margin.to_sql()); }

QString teks_margin(const KolomHarga &k, Money harga, Money biaya) {
    const Money m = hitung_margin(harga, biaya);
    const bool shop_unit_1 = k.daftar == 0 && k.satuan == 1;
    // Price 0 on cost 50 gives (0 - 50) x 100 / 50 = -100, which is how an unset price is
    // recognised here.
    if (!shop_unit_1 && m == Money::from_int(-100)) return "0";
    return sebagai_sql(format_float("###.##", m));
}

QString teks_harga(Money margin, Money biaya) {
    return sebagai_sql(format_float("###", hitung_harga(margin, biaya)));
}
