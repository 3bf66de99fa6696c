#pragma once
// Star steps per hero: growth per level, shard and coin costs, and the
// awakening stars 6 to 10 with their colour, rune and refining caps.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct HeroStarRow {
  int ID = 0;
  int Star = 0;
  double UpForza = 0;  // gained per hero level from this star
  double UpAgility = 0;
  double UpWit = 0;
  int ClipNum = 0;   // shards to reach this star
  int CostCoin = 0;  // coins for a star-up to this star (0 for awakening)
  int AwakenNeedColor = 0;
  int AwakenCostRune = 0;
  double AwakenForzaMax = 0;
  double AwakenAgilityMax = 0;
  double AwakenWitMax = 0;
  int WashCostBSoul = 0;
};

class HeroStarProp : public KeyedTable<HeroStarRow, 2> {
 public:
  static constexpr std::string_view kName = "herostarprop";
  static LoadResult<HeroStarProp> load(std::string_view text, const std::string& file);
};

const HeroStarProp& herostarprop();

}  // namespace orv::app::props
