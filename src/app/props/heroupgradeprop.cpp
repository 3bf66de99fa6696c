/*
 * Loads the level table and answers stamina and experience queries, with a fixed fallback where no
 * row applies. Callers therefore get a number for any level.
 */
#include "app/props/heroupgradeprop.h"

#include <climits>

#include "app/props/core/LookupPatterns.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<HeroUpgradeProp> HeroUpgradeProp::load(std::string_view text, const std::string& file) {
  using R = HeroUpgradeRow;
  Schema<R> s("heroupgradeprop", {"Level"});
  s.keyRange("Level", 1, HeroUpgradeProp::kHighestLevel, "a level");
  s.col("Level", &R::Level)
      .col("HeroNextLvlNeedExp", &R::HeroNextLvlNeedExp)
      .col("PlayerNextLvlNeedExp", &R::PlayerNextLvlNeedExp)
      .col("MaxVit", &R::MaxVit);
  return loadTable<HeroUpgradeProp>(s, text, file);
}

int HeroUpgradeProp::getPlayerMaxVit(int level) const {
  return valueOr(getProp(level), &HeroUpgradeRow::MaxVit, kDefaultMaxVit);
}

int HeroUpgradeProp::getToNextLvlNeedHeroExp(int level) const {
  // The lookup needs level + 1, which would overflow here.
  if (level == INT_MAX) return kExpBeyondLastLevel;
  // A row holds the cost of arriving at its level, so level 5 reads row 6. Level 90 would need row
  // 91, which the key range excludes, and gets the fallback.
  return nextRowValue(*this, level, &HeroUpgradeRow::HeroNextLvlNeedExp).value_or(kExpBeyondLastLevel);
}

int HeroUpgradeProp::getToNextLvlNeedPlayerExp(int level) const {
  if (level == INT_MAX) return kExpBeyondLastLevel;
  return nextRowValue(*this, level, &HeroUpgradeRow::PlayerNextLvlNeedExp).value_or(kExpBeyondLastLevel);
}

const HeroUpgradeProp& heroupgradeprop() { return shippedTable<HeroUpgradeProp>(); }

}  // namespace orv::app::props
