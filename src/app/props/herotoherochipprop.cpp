/*
 * Loads the shard count for each initial star; the key range admits only 1 to 4, so a row for star
 * 5 is a load fault.
 */
#include "app/props/herotoherochipprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<HeroToHeroChipProp> HeroToHeroChipProp::load(std::string_view text, const std::string& file) {
  using R = HeroToHeroChipRow;
  Schema<R> s("herotoherochipprop", {"Star"});
  s.keyRange("Star", 1, 4, "an initial star");
  s.col("Star", &R::Star).col("HeroChipNum", &R::HeroChipNum);
  return loadTable<HeroToHeroChipProp>(s, text, file);
}

const HeroToHeroChipProp& herotoherochipprop() { return shippedTable<HeroToHeroChipProp>(); }

}  // namespace orv::app::props
