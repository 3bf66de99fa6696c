#pragma once
// What the attribute tab shows for a hero, worked out apart from the
// widgets: the single totals of each attribute (each group rounded up on its
// own), the passive skills' additions, the normal attack's damage type, what
// one point of each primary is worth, and the experience caption.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/models/Decimal.h"

namespace orv::app {

class Hero;

namespace attrTab {

// Attribute kind of the holy attack line (a row of the attribute-kind table only).
inline constexpr int kHolyAttrId = 5;

struct PrimaryTotal {
  Decimal growth;
  Decimal total;
};

struct ShownTotals {
  PrimaryTotal primary[3];             // strength, intelligence, agility
  std::map<int, Decimal> combat;       // ids 11 to 17 and 51 to 76
  int damageType = 0;                  // 1 physical, 2 magic, 3 holy; 0 unknown
  Decimal holy;                        // the holy line's value (shown for damage type 3)
  Decimal power;                       // rounded up
};

// The passive skills' additions by attribute id (open passive skills only,
// the artifact's final-attribute rate applied to its attribute).
std::map<int, Decimal> passiveBonus(const Hero& hero);

ShownTotals shownTotals(const Hero& hero);

// The eight records the player record keeps of the fixed rows.
nlohmann::json storedRows(const ShownTotals& totals);

// One line of what a point of a primary gives.
struct PerPointEntry {
  int attrId = 0;
  double amount = 0;
};
// Ascending attribute id; empty without a conversion row or with all amounts 0.
std::vector<PerPointEntry> perPointEntries(int careerId, int primaryId, int mpType);

// The experience bar: percent and caption ("99/100"); experience at or above
// the maximum shows one less than it.
struct ExpShown {
  float percent = 0;
  std::string caption;
};
ExpShown expShown(int64_t exp, int64_t maxExp);

}  // namespace attrTab
}  // namespace orv::app
