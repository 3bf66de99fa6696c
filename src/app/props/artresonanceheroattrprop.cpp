/*
 * Loads the resonance partners under a two-part key, the owning hero and the grid, so a hero can
 * have one row for each grid.
 */
#include "app/props/artresonanceheroattrprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ArtResonanceHeroAttrProp> ArtResonanceHeroAttrProp::load(std::string_view text, const std::string& file) {
  using R = ArtResonanceHeroAttrRow;
  Schema<R> s("artresonanceheroattrprop", {"HeroID", "ResGrid"});
  // The order of the key columns matches the schema's key list: hero first, then grid.
  s.keyRange("HeroID", HERO_MIN_ID, HERO_MAX_ID, "a hero id").keyRange("ResGrid", 1, 4, "a resonance grid");
  // The flat value is a formula in "star", while the rate is a plain number.
  s.col("HeroID", &R::HeroID)
      .col("ResGrid", &R::ResGrid)
      .col("ResHeroID", &R::ResHeroID)
      .col("ResHeroArtLvlAddRate", &R::ResHeroArtLvlAddRate)
      .level("ResHeroStarAddValue", &R::ResHeroStarAddValue, "star");
  return loadTable<ArtResonanceHeroAttrProp>(s, text, file);
}

const ArtResonanceHeroAttrProp& artresonanceheroattrprop() { return shippedTable<ArtResonanceHeroAttrProp>(); }

}  // namespace orv::app::props
