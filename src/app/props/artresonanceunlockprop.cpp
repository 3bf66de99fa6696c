/*
 * Loads the unlock conditions of the resonance grids, one row per grid, from four integer columns.
 */
#include "app/props/artresonanceunlockprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ArtResonanceUnlockProp> ArtResonanceUnlockProp::load(std::string_view text, const std::string& file) {
  using R = ArtResonanceUnlockRow;
  Schema<R> s("artresonanceunlockprop", {"ResGrid"});
  // The same bounds of 1 to 4 apply to ResGrid in artresonanceheroattrprop; a change to the number
  // of grids has to reach both.
  s.keyRange("ResGrid", 1, 4, "a resonance grid");
  s.col("ResGrid", &R::ResGrid)
      .col("NeedLvl", &R::NeedLvl)
      .col("NeedItemID", &R::NeedItemID)
      .col("NeedItemNum", &R::NeedItemNum);
  return loadTable<ArtResonanceUnlockProp>(s, text, file);
}

const ArtResonanceUnlockProp& artresonanceunlockprop() { return shippedTable<ArtResonanceUnlockProp>(); }

}  // namespace orv::app::props
