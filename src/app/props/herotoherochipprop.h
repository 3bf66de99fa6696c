#pragma once
// Shards given for a duplicate hero, keyed by the hero's initial star.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct HeroToHeroChipRow {
  int Star = 0;
  int HeroChipNum = 0;
};

class HeroToHeroChipProp : public KeyedTable<HeroToHeroChipRow, 1> {
 public:
  static constexpr std::string_view kName = "herotoherochipprop";
  static LoadResult<HeroToHeroChipProp> load(std::string_view text, const std::string& file);
};

const HeroToHeroChipProp& herotoherochipprop();

}  // namespace orv::app::props
