#pragma once
// The level table, levels 1 to 90: experience for hero and player to reach
// each level, and the player's maximum stamina at each level.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct HeroUpgradeRow {
  int Level = 0;
  int HeroNextLvlNeedExp = 0;    // from level - 1 to this level
  int PlayerNextLvlNeedExp = 0;  // the same for the player
  int MaxVit = 0;
};

class HeroUpgradeProp : public KeyedTable<HeroUpgradeRow, 1> {
 public:
  static constexpr std::string_view kName = "heroupgradeprop";
  // Levels run 1 to 90, the highest player and hero level.
  static constexpr int kHighestLevel = 90;
  static constexpr int kDefaultMaxVit = 150;
  static constexpr int kExpBeyondLastLevel = 999999999;

  static LoadResult<HeroUpgradeProp> load(std::string_view text, const std::string& file);

  // MaxVit of the level; 150 beyond the table.
  int getPlayerMaxVit(int level) const;
  // Experience from `level` to the next, read from row level + 1; 999999999 at the top.
  int getToNextLvlNeedHeroExp(int level) const;
  int getToNextLvlNeedPlayerExp(int level) const;
};

const HeroUpgradeProp& heroupgradeprop();

}  // namespace orv::app::props
