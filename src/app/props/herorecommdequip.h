#pragma once
// Equipment recommended per hero and level band, keyed by hero, band start
// and band end, with the band index hero -> band start -> {end, items}.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct HeroRecommdEquipRow {
  int HeroID = 0;
  int BeginLvl = 0;
  int EndLvl = 0;
  int ItemID1 = 0, ItemID2 = 0, ItemID3 = 0, ItemID4 = 0, ItemID5 = 0, ItemID6 = 0;  // 0 = none

  std::array<int, 6> itemIds() const { return {ItemID1, ItemID2, ItemID3, ItemID4, ItemID5, ItemID6}; }
};

struct RecommendBand {
  int EndLvl = 0;
  std::vector<int> Items;  // the non-zero item ids in column order
};

class HeroRecommdEquip : public KeyedTable<HeroRecommdEquipRow, 3> {
 public:
  static constexpr std::string_view kName = "herorecommdequip";
  static LoadResult<HeroRecommdEquip> load(std::string_view text, const std::string& file);

  // The items of the band that holds the level; empty for level 0, a hero
  // without bands or a level no band holds.
  const std::vector<int>& getRecommendEquipLst(int heroId, int level) const;
  // Band start -> band; empty for a hero without bands.
  const std::map<int, RecommendBand>& getAllRecommendEquiLstById(int heroId) const;

 private:
  std::unordered_map<int, std::map<int, RecommendBand>> bands_;
};

const HeroRecommdEquip& herorecommdequip();

}  // namespace orv::app::props
