#pragma once
// Gem attributes that suit a hero on each equipment sub-kind (1 accessory,
// 2 weapon, 3 armour), most recommended first.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct HeroGemRecRow {
  int HeroID = 0;
  int EKind = 0;
  // Gem attribute ids, most recommended first; 0 = no further entry.
  int GemAttrID1 = 0, GemAttrID2 = 0, GemAttrID3 = 0, GemAttrID4 = 0, GemAttrID5 = 0;
  int GemAttrID6 = 0, GemAttrID7 = 0, GemAttrID8 = 0, GemAttrID9 = 0, GemAttrID10 = 0;

  std::array<int, 10> gemAttrIds() const {
    return {GemAttrID1, GemAttrID2, GemAttrID3, GemAttrID4, GemAttrID5,
            GemAttrID6, GemAttrID7, GemAttrID8, GemAttrID9, GemAttrID10};
  }
};

class HeroGemRecProp : public KeyedTable<HeroGemRecRow, 2> {
 public:
  static constexpr std::string_view kName = "herogemrecprop";
  static LoadResult<HeroGemRecProp> load(std::string_view text, const std::string& file);

  // The non-zero attribute ids in column order (position = preference rank);
  // empty when there is no row.
  std::vector<int> getRecommendGemAttrLst(int heroId, int equipSubKind) const;
};

const HeroGemRecProp& herogemrecprop();

}  // namespace orv::app::props
