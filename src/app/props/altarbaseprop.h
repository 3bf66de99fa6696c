#pragma once
// The summoning altar's constants (one row); the altar's own screens add
// their columns when they come.
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct AltarBaseRow {
  int ID = 1;
  int SoulOpenVipLvl = 0;  // the VIP level that opens soul summoning
  int MaxCoinFreeBuyNum = 0;  // free coin summons a day
};

class AltarBaseProp : public SettingsTable<AltarBaseRow> {
 public:
  static constexpr std::string_view kName = "altarbaseprop";
  static LoadResult<AltarBaseProp> load(std::string_view text, const std::string& file);
};

const AltarBaseProp& altarbaseprop();

}  // namespace orv::app::props
