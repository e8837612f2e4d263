#include "link/point_member.h"

namespace {

// How many whole times d fits into n (d above 0), cut toward zero.
int64_t kali_muat(Money n, Money d) { return n.units() / d.units(); }

// An amount rounded to the whole rupiah, half away from zero.
Money bulat(Money m) { return m.rounded(0); }

}  // namespace

SetPointMember baca_set_point_member(const std::function<QString(const QString &)> &kolom) {
    SetPointMember s;
    for (int n = 1; n <= 8; ++n) {
        s.jumlah[size_t(n)] = Money::parse_or_zero(kolom("jumlah" + QString::number(n)));
        s.point[size_t(n)] = Money::parse_or_zero(kolom("point" + QString::number(n)));
    }
    s.berlakukelipatan = kolom("berlakukelipatan");
    return s;
}

HasilPointMember hitung_point(const std::optional<SetPointMember> &set, Money sisa, Money jumlah) {
    HasilPointMember h;
    if (!set) return h;
    const SetPointMember &t = *set;
    const Money nol;
    if (t.berlakukelipatan != "False") {
        // Multiples of the first step, each figure taken to the whole rupiah first;
        // the rest is not carried over.
        const Money a = bulat(jumlah), j = bulat(t.jumlah[1]), p = bulat(t.point[1]);
        if (j <= nol) return h;
        h.point = p.times(kali_muat(a, j));
        return h;
    }
    const Money s = sisa + jumlah;
    if (t.jumlah[8] > nol && s >= t.jumlah[8]) {
        h.point = t.point[8].times(kali_muat(s, t.jumlah[8]));
        return h;
    }
    for (int n = 7; n >= 2; --n) {
        if (t.jumlah[size_t(n)] != nol && s >= t.jumlah[size_t(n)]) {
            h.point = t.point[size_t(n)];
            return h;
        }
    }
    if (t.jumlah[1] > nol && s >= t.jumlah[1]) {
        const int64_t k = kali_muat(s, t.jumlah[1]);
        h.point = t.point[1].times(k);
        h.sisa = s - t.jumlah[1].times(k);
    }
    return h;
}

std::optional<Money> sisa_sebelum_penjualan(const std::optional<SetPointMember> &set, Money jumlah,
                                            Money point_tingkat, Money sisa_sekarang) {
    const Money nol;
    if (!set || set->berlakukelipatan != "False") return std::nullopt;
    const Money langkah = set->jumlah[1], point = set->point[1];
    // Only the lowest step moves the remainder: k whole steps of its amount.
    if (langkah <= nol || point <= nol || point_tingkat <= nol || point_tingkat.units() % point.units() != 0)
        return std::nullopt;
    const int64_t k = point_tingkat.units() / point.units();
    // The sum it counted lay within its k steps, at least the amount itself and below
    // every higher step; else a higher step gave the points and moved nothing.
    Money dari = langkah.times(k), sampai = langkah.times(k + 1);
    if (jumlah > dari) dari = jumlah;
    for (int n = 2; n <= 8; ++n)
        if (set->jumlah[size_t(n)] > nol && set->jumlah[size_t(n)] < sampai) sampai = set->jumlah[size_t(n)];
    if (dari >= sampai) return std::nullopt;
    // The sale moved the remainder by its amount less the steps it filled; that share
    // comes off the remainder as it stands, never below nothing.
    const Money bagian = jumlah - langkah.times(k);
    if (bagian == nol) return std::nullopt;
    const Money sebelum = sisa_sekarang - bagian;
    return sebelum < nol ? nol : sebelum;
}
