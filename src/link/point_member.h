// Member points of a sale from the point table `set_point_member`: by amount steps
// (tiers 8 down to 1, the lowest tier counting whole multiples and carrying the
// rest over in `member`.`sisa`) or by plain multiples of the first step. Exact in
// Money: a sum with cents counts like any other.
#pragma once

#include "base/money.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

// The one row of `set_point_member`; index 1..8 of jumlah and point are used.
struct SetPointMember {
    std::array<Money, 9> jumlah{}, point{};
    QString berlakukelipatan = "False";
};

// The row read through a column's text by its name; numbers that are no number count as 0.
SetPointMember baca_set_point_member(const std::function<QString(const QString &)> &kolom);

struct HasilPointMember {
    Money point;                  // the points the sale earns by its amount
    std::optional<Money> sisa;    // the member's new remainder, when it changes
};

// The points of an amount for a member carrying remainder sisa. Without a point
// table (nullopt) the amount earns nothing.
HasilPointMember hitung_point(const std::optional<SetPointMember> &set, Money sisa, Money jumlah);

// The remainder a member carried before a stored sale of `jumlah` that earned
// `point_tingkat` points by its amount (its points less the items' own): the sale
// moved the remainder only when its points are whole steps of the lowest tier, by its
// amount less those steps, and that share is taken off the remainder the member
// carries now (never below 0). When nothing changed the remainder since, this is the
// remainder the sale started from. nullopt when the sale moved nothing.
std::optional<Money> sisa_sebelum_penjualan(const std::optional<SetPointMember> &set, Money jumlah,
                                            Money point_tingkat, Money sisa_sekarang);
