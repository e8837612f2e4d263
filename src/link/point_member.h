// Member points of a sale from the point table `set_point_member`: by amount steps
// (tiers 8 down to 1, the lowest tier counting whole multiples and carrying the
// rest over in `member`.`sisa`) or by plain multiples of the first step. Exact in
// Money: a sum with cents counts like any other.
#pragma once

#include "base/money.h"

#include <QString>
#include <array>
#include <optional>

// The one row of `set_point_member`; index 1..8 of jumlah and point are used.
struct SetPointMember {
    std::array<Money, 9> jumlah{}, point{};
    QString berlakukelipatan = "False";
};

struct HasilPointMember {
    Money point;                  // the points the sale earns by its amount
    std::optional<Money> sisa;    // the member's new remainder, when it changes
};

// The points of an amount for a member carrying remainder sisa. Without a point
// table (nullopt) the amount earns nothing.
HasilPointMember hitung_point(const std::optional<SetPointMember> &set, Money sisa, Money jumlah);
