#pragma once
// Skill texts and level values per unit and skill index (0 the normal
// attack, 1 to 4 the skill slots): the name, description and area text, the
// power weight, the five level values with their captions, the level
// description, the attributes a passive skill raises outside battle and the
// skill's kind.
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"
#include "app/props/core/TextTemplate.h"

namespace orv::app::props {

struct SkillRow {
  int HeroID = 0;
  int SkillIdx = 0;
  int AttrID1 = 0;    // raised by V_Value outside battle (0 none)
  int AttrID2 = 0;    // raised by V2_Value outside battle (0 none)
  int IsPassive = 0;  // 0 active (may be cast), 1 triggered passive, 2 to 4 halos
  TextPair Name;      // the skill's name (Name_CN / Name_EN)
  TextPair Dsc;       // a one-sentence description (Dsc_CN / Dsc_EN)
  TextPair Rang;      // the area or target the skill reaches (Rang / Rang_EN)
  TextPair L_Name;    // captions; empty where the skill has no such value
  TextPair R_Name;
  TextPair S_Name;
  TextPair V2_Name;
  TextPair V_Name;
  LevelFormula Power;  // power per skill level (the same at every level)
  LevelFormula V_Value;
  LevelFormula V2_Value;
  LevelFormula R_Rate;    // a percentage
  LevelFormula L_Level;   // the level of what the skill summons
  LevelFormula S_Second;  // seconds
  LangPair<SegmentTemplate> LvlDsc;  // the level description
};

class SkillProp : public KeyedTable<SkillRow, 2> {
 public:
  static constexpr std::string_view kName = "skillprop";
  // Besides the table form, each level description must be zero to four
  // segments of a text and one of the row's level values (never Power), then
  // one text alone; a file that breaks this is refused, naming the row.
  static LoadResult<SkillProp> load(std::string_view text, const std::string& file);

  // How many skills a unit has counted from index 1 until the first index
  // without a row (its normal attack, index 0, is never counted).
  int skillRunFromOne(int unitId) const;
};

const SkillProp& skillprop();

}  // namespace orv::app::props
