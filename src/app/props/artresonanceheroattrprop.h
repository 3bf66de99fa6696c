#pragma once
// Resonance partners, keyed by hero and grid 1 to 4: the partner hero whose
// star and artifact level feed the grid, the flat value by the partner's star
// and the percentage per partner artifact level. Grid g raises the owner's
// artifact attribute g.
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ArtResonanceHeroAttrRow {
  int HeroID = 0;
  int ResGrid = 0;
  int ResHeroID = 0;                 // the partner
  double ResHeroArtLvlAddRate = 0;   // percent per partner artifact level
  LevelFormula ResHeroStarAddValue;  // of the partner's counted star
};

class ArtResonanceHeroAttrProp : public KeyedTable<ArtResonanceHeroAttrRow, 2> {
 public:
  static constexpr std::string_view kName = "artresonanceheroattrprop";
  static LoadResult<ArtResonanceHeroAttrProp> load(std::string_view text, const std::string& file);
};

const ArtResonanceHeroAttrProp& artresonanceheroattrprop();

}  // namespace orv::app::props
