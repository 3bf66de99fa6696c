/*
 * Loads the artifact feature's single settings row by binding six integer columns and passing them
 * to loadTable. The values are kept as read; load adds no range checks of its own.
 */
#include "app/props/artifactbaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ArtifactBaseProp> ArtifactBaseProp::load(std::string_view text, const std::string& file) {
  using R = ArtifactBaseRow;
  // No key column is named, since the one row is read as a whole.
  Schema<R> s("artifactbaseprop", {});
  s.col("MagicStoneItemID", &R::MagicStoneItemID)
      .col("BDArtifactCostGold", &R::BDArtifactCostGold)
      .col("BDArtifactGetMStoneRate", &R::BDArtifactGetMStoneRate)
      .col("FinalAttrNeedHeroNum", &R::FinalAttrNeedHeroNum)
      .col("FinalAttrNeedHeroStar", &R::FinalAttrNeedHeroStar)
      .col("UseArtifactHeroLvl", &R::UseArtifactHeroLvl);
  return loadTable<ArtifactBaseProp>(s, text, file);
}

const ArtifactBaseProp& artifactbaseprop() { return shippedTable<ArtifactBaseProp>(); }

}  // namespace orv::app::props
