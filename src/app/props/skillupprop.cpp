/*
 * Loads the skill slot table, whose keys are limited to 1 to 4, and works out the price of a skill
 * level from a per-level formula and a fixed part.
 */
#include "app/props/skillupprop.h"

#include <cmath>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<SkillUpProp> SkillUpProp::load(std::string_view text, const std::string& file) {
  using R = SkillUpRow;
  Schema<R> s("skillupprop", {"Idx"});
  s.keyRange("Idx", 1, 4, "a skill slot");
  s.col("Idx", &R::Idx)
      .col("OpenNeedHeroColor", &R::OpenNeedHeroColor)
      .col("UpBaseCoin", &R::UpBaseCoin)
      .level("UpIncCoinPerLvl", &R::UpIncCoinPerLvl, "L");
  return loadTable<SkillUpProp>(s, text, file);
}

int64_t SkillUpProp::getUpCost(int slot, int level) const {
  const SkillUpRow* row = getProp(slot);
  if (!row) return 0;
  // The prices are whole coins; llround keeps a formula's binary noise out.
  double perLevel = getLvlAttr(row->UpIncCoinPerLvl, level).value_or(0);
  // Only the formula's part is rounded, before the whole base is added: 249.9999999 with a base of
  // 100 gives 350.
  return std::llround(perLevel) + row->UpBaseCoin;
}

const SkillUpProp& skillupprop() { return shippedTable<SkillUpProp>(); }

}  // namespace orv::app::props
