#include "pos/save/point_member.h"

namespace {

// How many whole times d fits into n (d above 0), cut toward zero.
int64_t kali_muat(Money n, Money d) { return n.units() / d.units(); }

// An amount rounded to the whole rupiah, half away from zero.
Money bulat(Money m) { return m.rounded(0); }

}  // namespace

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
