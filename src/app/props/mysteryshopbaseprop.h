#pragma once
// The mystery shop's constants (one row); the shop's own screens add their
// columns when they come.
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct MysteryShopBaseRow {
  int ID = 1;
  int GetHeroChipPerHC = 0;  // hero-spirit shards gained per soul stone broken down
};

class MysteryShopBaseProp : public SettingsTable<MysteryShopBaseRow> {
 public:
  static constexpr std::string_view kName = "mysteryshopbaseprop";
  static LoadResult<MysteryShopBaseProp> load(std::string_view text, const std::string& file);
};

const MysteryShopBaseProp& mysteryshopbaseprop();

}  // namespace orv::app::props
