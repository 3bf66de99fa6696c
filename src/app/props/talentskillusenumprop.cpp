/*
 * Loads the level bands and finds how many talents a player may select. Each lookup searches the
 * rows for the band holding the level and falls back to 0.
 */
#include "app/props/talentskillusenumprop.h"

#include "app/props/core/LookupPatterns.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<TalentSkillUseNumProp> TalentSkillUseNumProp::load(std::string_view text, const std::string& file) {
  using R = TalentSkillUseNumRow;
  Schema<R> s("talentskillusenumprop", {"ID"});
  s.keyRange("ID", 0, 6, "a level band");
  s.col("ID", &R::ID)
      .col("PlayerLvlFloor", &R::PlayerLvlFloor)
      .col("PlayerLvlCeil", &R::PlayerLvlCeil)
      .col("UswTltSklNum", &R::UswTltSklNum);
  return loadTable<TalentSkillUseNumProp>(s, text, file);
}

int TalentSkillUseNumProp::GetSelTltSklNum(int playerLevel) const {
  // Answered before the search, so level 0 gives 0 even if a band's floor is 0.
  if (playerLevel == 0) return 0;
  const auto* band = findBand(rows(), playerLevel, &TalentSkillUseNumRow::PlayerLvlFloor,
                              &TalentSkillUseNumRow::PlayerLvlCeil);
  // The last argument is the result for a level outside the bands.
  return valueOr(band, &TalentSkillUseNumRow::UswTltSklNum, 0);
}

const TalentSkillUseNumProp& talentskillusenumprop() { return shippedTable<TalentSkillUseNumProp>(); }

}  // namespace orv::app::props
