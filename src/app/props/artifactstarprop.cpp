/*
 * Loads the item cost of each resonance star step, keyed by the star the step leads to.
 */
#include "app/props/artifactstarprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ArtifactStarProp> ArtifactStarProp::load(std::string_view text, const std::string& file) {
  using R = ArtifactStarRow;
  Schema<R> s("artifactstarprop", {"Star"});
  // The ceiling has five steps, so a further star needs this range widened as well as a new row.
  s.keyRange("Star", 1, 5, "an artifact star");
  s.col("Star", &R::Star).col("NeedItemNum", &R::NeedItemNum);
  return loadTable<ArtifactStarProp>(s, text, file);
}

const ArtifactStarProp& artifactstarprop() { return shippedTable<ArtifactStarProp>(); }

}  // namespace orv::app::props
