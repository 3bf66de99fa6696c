#pragma once
// Skill slots 1 to 4: the quality colour that opens each slot and the coin
// price of raising a skill of that slot by one level.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct SkillUpRow {
  int Idx = 0;                   // the slot
  int OpenNeedHeroColor = 0;     // colour code that opens the slot
  int UpBaseCoin = 0;            // fixed part of every level's price
  LevelFormula UpIncCoinPerLvl;  // of the level L being left: coins from L to L + 1; 0 outside 1 to 90
};

class SkillUpProp : public KeyedTable<SkillUpRow, 1> {
 public:
  static constexpr std::string_view kName = "skillupprop";
  static LoadResult<SkillUpProp> load(std::string_view text, const std::string& file);

  // Coins to raise a skill of `slot` from `level` by one: the level's price
  // plus the fixed part; 0 for a slot without a row.
  int64_t getUpCost(int slot, int level) const;
};

const SkillUpProp& skillupprop();

}  // namespace orv::app::props
