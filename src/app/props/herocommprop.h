#pragma once
// Two hero caps (one row).
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct HeroCommRow {
  int MaxHeroColor = 0;  // colour may rise while the code is at least 10 and below this
  int MaxHeroStar = 0;   // not read by the client: the star limits are fixed in the hero record
};

class HeroCommProp : public SettingsTable<HeroCommRow> {
 public:
  static constexpr std::string_view kName = "herocommprop";
  static LoadResult<HeroCommProp> load(std::string_view text, const std::string& file);
};

const HeroCommProp& herocommprop();

}  // namespace orv::app::props
