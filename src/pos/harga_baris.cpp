#include "pos/harga_baris.h"

#include "base/number_format.h"
#include "pos/penjualan_model.h"

namespace {

void pasang_diskon_tangan(HargaBaris &r, const KeadaanBaris &k, const TanganBaris &t) {
    if (t.dsc_rp) {
        const Money gross = kali_angka(t.dsc_rp->qty, r.harga);
        r.dsc_persen = t.dsc_rp->persen                ? *t.dsc_rp->persen
                       : gross.units() == 0 ? QString()
                                            : format_float("##.##", persen_dari(t.dsc_rp->rp, gross));
        if (t.dsc_rp->qty == k.qty) r.dsc_rp = t.dsc_rp->rp;
        else r.dsc_rp.reset();
    } else if (t.dsc_persen) {
        r.dsc_persen = *t.dsc_persen;
        r.dsc_rp.reset();
    }
}

// A member buying an item with a member discount of its own: that discount goes over
// any other, a rule's or one typed.
bool diskon_member_berlaku(const NilaiHariIni &n) {
    const std::optional<Money> member = baca_angka(n.jum_diskon_member);
    return n.pembeli_member && member && member->units() > 0;
}

HargaBaris baris_baru(const KeadaanBaris &k, const TanganBaris &t, const NilaiHariIni &n) {
    // A member whose item has a member discount of its own takes no rule; the member
    // discount goes over any other.
    const std::optional<Money> member = baca_angka(n.jum_diskon_member);
    const bool diskon_member = diskon_member_berlaku(n);
    BarisUntukAturan b;
    b.qty = k.qty;
    b.harga_normal = n.harga;
    b.tanda_diskon = n.tanda_diskon;
    b.harga_tangan = t.harga;
    b.tipe_disc_member = n.tipe_disc_member;
    b.pembeli_member = n.pembeli_member;
    const HasilAturanDiskon h = terapkan_aturan_diskon(diskon_member ? QList<AturanDiskon>() : n.aturan, b);
    HargaBaris r{h.harga, h.dsc_persen, h.dsc_rp, h.tawaran};
    pasang_diskon_tangan(r, k, t);
    if (diskon_member) {
        if (n.tipe_disc_member == "DISKON PERSEN") {
            r.dsc_persen = strip_thousand_separators(n.jum_diskon_member);
            r.dsc_rp.reset();
        } else {
            r.dsc_rp = kali_angka(k.qty, *member);
        }
    }
    return r;
}

}  // namespace

bool diskon_rupiah(const BarisTersimpan &s) {
    if (s.dsc_rp.units() == 0) return false;
    // Compared in whole cents, as the row stores its rupiah: a percentage's rupiah is kept
    // rounded, and that rounding is no sign of a discount typed in rupiah.
    const Money gross = kali_angka(s.qty, s.harga);
    return diskon_tingkat(s.dsc_persen, gross).diskon_rp.value_or(Money()).rounded(2) != s.dsc_rp.rounded(2);
}

bool di_tempat_tersimpan(const KeadaanBaris &k, const BarisTersimpan &s) {
    return k.qty == s.qty && k.satuan.compare(s.satuan, Qt::CaseInsensitive) == 0 &&
           k.pembeli.compare(s.pembeli, Qt::CaseInsensitive) == 0;
}

HargaBaris harga_baris(const KeadaanBaris &k, const std::optional<BarisTersimpan> &tersimpan,
                       const TanganBaris &tangan, const std::optional<TawaranDiambil> &bonus,
                       const std::function<NilaiHariIni()> &hari_ini) {
    if (tersimpan && di_tempat_tersimpan(k, *tersimpan)) {
        // As stored, whatever was typed on the way; a price typed now keeps a rupiah
        // discount at its rupiah and a percentage at its percentage; a discount typed now
        // stands as typed.
        HargaBaris r{tersimpan->harga, tersimpan->dsc_persen, tersimpan->dsc_rp, std::nullopt};
        const bool tangan_diskon = tangan.dsc_persen || tangan.dsc_rp;
        const std::optional<NilaiHariIni> n =
            tangan.harga || tangan_diskon ? std::optional<NilaiHariIni>(hari_ini()) : std::nullopt;
        // A member's own discount of the item stands over a discount typed, as on a
        // fresh line of his.
        const bool member = n && diskon_member_berlaku(*n);
        if (tangan.harga) {
            r.harga = *tangan.harga;
            // A member's discount in rupiah stays rupiah, also where it happens to be a
            // round percentage of the stored line. So does a round rupiah amount where the
            // discount is typed at the till: the row does not tell it from the percentage
            // it also is. A percentage's rupiah with cents was no amount typed.
            const Money &rp = tersimpan->dsc_rp;
            const bool rupiah = diskon_rupiah(*tersimpan) ||
                                (member ? n->tipe_disc_member != "DISKON PERSEN"
                                        : n->nol_price_diskon && rp.units() != 0 && rp == rp.rounded(0));
            if (!rupiah) r.dsc_rp.reset();
        }
        if (tangan_diskon && !member) pasang_diskon_tangan(r, k, tangan);
        return r;
    }
    if (bonus) {
        HargaBaris r{bonus->harga, bonus->diskon, std::nullopt, std::nullopt};
        pasang_diskon_tangan(r, k, tangan);
        return r;
    }
    const NilaiHariIni n = hari_ini();
    if (!tersimpan) return baris_baru(k, tangan, n);
    // A reopened line elsewhere: what was always typed at the till when it was sold
    // stands beside what is typed now.
    TanganBaris t = tangan_tersimpan(*tersimpan, n);
    if (tangan.harga) t.harga = tangan.harga;
    if (tangan.dsc_persen || tangan.dsc_rp) {
        t.dsc_persen = tangan.dsc_persen;
        t.dsc_rp = tangan.dsc_rp;
    }
    return baris_baru(k, t, n);
}

TanganBaris tangan_tersimpan(const BarisTersimpan &s, const NilaiHariIni &n) {
    TanganBaris t;
    if (!n.nol_price && !n.nol_price_diskon) return t;
    // An open price stored is the line's own: the row does not tell a price typed apart
    // from the list price of its day, and a fresh line keeps a typed one wherever it goes.
    if (n.nol_price) t.harga = s.harga;
    if (!n.nol_price_diskon || s.dsc_rp.units() == 0) return t;
    // Rupiah no percentage gives back was typed as rupiah; so was any discount where
    // today's line has none. Each stands at its quantity, elsewhere as its percentage.
    bool tangan = diskon_rupiah(s);
    if (!tangan) {
        const HargaBaris hari_ini = baris_baru(KeadaanBaris{s.qty, s.satuan, s.pembeli}, {}, n);
        tangan = hari_ini.dsc_rp ? hari_ini.dsc_rp->units() == 0
                                 : diskon_tingkat(hari_ini.dsc_persen, Money::from_int(100))
                                           .diskon_rp.value_or(Money())
                                           .units() == 0;
    }
    if (tangan) t.dsc_rp = DiskonRupiahTangan{s.dsc_rp, s.qty, s.dsc_persen};
    return t;
}
