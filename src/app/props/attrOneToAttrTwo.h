#pragma once
// Conversion of primary attributes into combat and secondary ones, and the
// battle power of attribute amounts. Functions only; no state between calls.
#include <optional>

#include "app/props/AttrAmounts.h"

namespace orv::app::props::attrOneToAttrTwo {

// amount x the per-point value of each of the nine conversion columns (zeros
// included). With a main attribute the row comes with its bonus; without one,
// as stored. No conversion row (no or unknown damage type) gives no entries.
AttrAmounts getAttr2ByAttr1(int primaryId, double amount, std::optional<int> mainAttr = std::nullopt,
                            std::optional<int> damageType = std::nullopt);

// The attribute's power weight x amount; nothing for an id without a kind row.
std::optional<double> getPowerByAttr2(int attrId, double amount);

// Battle power of a set of attributes: primaries count through what they
// convert into (with neither main attribute nor damage type), the others by
// their weight; ids without a kind row count for nothing.
double getPowerByAttrs(const AttrAmounts& attrs);
double getPowerByHeroAttrs(const AttrAmounts& attrs);

}  // namespace orv::app::props::attrOneToAttrTwo
