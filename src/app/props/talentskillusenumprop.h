#pragma once
// How many talents may be selected for battle at each player level.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct TalentSkillUseNumRow {
  int ID = 0;  // 0 to 6
  int PlayerLvlFloor = 0;
  int PlayerLvlCeil = 0;
  int UswTltSklNum = 0;
};

class TalentSkillUseNumProp : public KeyedTable<TalentSkillUseNumRow, 1> {
 public:
  static constexpr std::string_view kName = "talentskillusenumprop";
  static LoadResult<TalentSkillUseNumProp> load(std::string_view text, const std::string& file);

  // UswTltSklNum of the row whose level range holds the level (ends
  // included); 0 for level 0 and for a level no row holds.
  int GetSelTltSklNum(int playerLevel) const;
};

const TalentSkillUseNumProp& talentskillusenumprop();

}  // namespace orv::app::props
