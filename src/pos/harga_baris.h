// A sale line's money as a function of where the line ends: its quantity, unit and
// buyer, and what the cashier typed on it. A line of a reopened sale back where it was
// stored is what was stored; anywhere else it is what a fresh line gets today. The
// form hands over what the cashier did and today's values of the item; nothing here
// reads the database, so the rule is tested without a screen.
#pragma once

#include "base/money.h"
#include "pos/aturan_diskon.h"

#include <QString>
#include <functional>
#include <optional>

// A reopened line as it was stored, and where: its quantity, unit and buyer.
struct BarisTersimpan {
    Money qty;
    QString satuan;
    QString pembeli;  // the buyer's key (kunci_pembeli)
    Money harga;
    QString dsc_persen;
    Money dsc_rp;
};

// A rupiah discount typed on a line: that many rupiah while the line's quantity stays
// where it was typed; at another quantity its percentage of the line at that quantity
// and the price the line has now. Not the price shown when it was typed: a price typed
// over it since would otherwise leave the line's money hanging on one no longer shown.
// One typed when a reopened line was sold goes as its stored percentage (persen).
struct DiskonRupiahTangan {
    Money rp;
    Money qty;
    std::optional<QString> persen;
};

// What keys struck on the form typed into the line. A discount typed replaces the
// discount typed before it, in whichever form.
struct TanganBaris {
    std::optional<Money> harga;
    std::optional<QString> dsc_persen;
    std::optional<DiskonRupiahTangan> dsc_rp;
    bool ada() const { return harga || dsc_persen || dsc_rp; }
};

// Where the line ends.
struct KeadaanBaris {
    Money qty;
    QString satuan;
    QString pembeli;
};

// What a fresh line of the item gets today for the buyer now: its price (group price
// included) and standard discount, the quantity rules, and a member's discount.
struct NilaiHariIni {
    Money harga;
    QString tanda_diskon;
    QList<AturanDiskon> aturan;
    bool pembeli_member = false;
    QString tipe_disc_member;   // "DISKON PERSEN", or any other: an amount per unit
    QString jum_diskon_member;  // as the item has it
    // The item's price or discount is always typed at the till: an open-price item
    // whose price comes to nothing, an open-discount item that gives no discount.
    bool nol_price = false, nol_price_diskon = false;
};

// A bonus line taken from an offer: the offer's price and discount percentage.
struct TawaranDiambil {
    Money harga;
    QString diskon;  // as DSC.% shows it
};

// The line's price and discount where it ends, and the offer it earns there.
struct HargaBaris {
    Money harga;
    QString dsc_persen;
    // The discount in rupiah when it governs the line: it is kept and DSC.% derived.
    std::optional<Money> dsc_rp;
    std::optional<AturanDiskon> tawaran;
    QString pemicu_diskon() const { return dsc_rp ? QString("2") : QString("1"); }
};

// The line's money. hari_ini is asked only where today's values count.
HargaBaris harga_baris(const KeadaanBaris &k, const std::optional<BarisTersimpan> &tersimpan,
                       const TanganBaris &tangan, const std::optional<TawaranDiambil> &bonus,
                       const std::function<NilaiHariIni()> &hari_ini);

// The stored line's discount was one of rupiah: its stored percentage, a rounded share of
// the line, does not give its rupiah back to the cent.
bool diskon_rupiah(const BarisTersimpan &s);

// The line is back where it was stored: quantity, unit and buyer.
bool di_tempat_tersimpan(const KeadaanBaris &k, const BarisTersimpan &s);

// Of a reopened line, what may have been typed at the till when it was sold: the price
// of an open-price item, a rupiah discount of an open-discount item, and its discount
// where today's line there has none. Any other stored value that differs from today's
// is a price changed since, not a value typed.
TanganBaris tangan_tersimpan(const BarisTersimpan &s, const NilaiHariIni &n);
