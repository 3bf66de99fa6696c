#pragma once
// The artifact feature's constants (one row). The client prices the
// break-down and names the item of the resonance star ceiling from it; the
// server's own rules read the rest, kept here as the table ships them.
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ArtifactBaseRow {
  // The bag item each step of the resonance star ceiling uses up: the same
  // unlock stone as the grids', not the magic-stone currency of the levels.
  int MagicStoneItemID = 0;
  int BDArtifactCostGold = 0;       // diamonds a break-down costs
  int BDArtifactGetMStoneRate = 0;  // percent of the stones back; the server's totals are what count
  int FinalAttrNeedHeroNum = 0;     // grids whose partners must qualify for the trait
  int FinalAttrNeedHeroStar = 0;    // the star each of those partners needs
  int UseArtifactHeroLvl = 0;       // the feature-unlock table gives the level that counts
};

class ArtifactBaseProp : public SettingsTable<ArtifactBaseRow> {
 public:
  static constexpr std::string_view kName = "artifactbaseprop";
  static LoadResult<ArtifactBaseProp> load(std::string_view text, const std::string& file);
};

const ArtifactBaseProp& artifactbaseprop();

}  // namespace orv::app::props
