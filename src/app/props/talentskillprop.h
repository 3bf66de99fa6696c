#pragma once
// The 36 talents: place in the talent tree, unlock conditions, attribute
// bonuses per level (level formulas) and texts, some of them templates of
// the talent level.
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"
#include "app/props/core/TextTemplate.h"

namespace orv::app::props {

struct TalentSkillRow {
  int ID = 0;
  int SubKind = 0;  // 1 attack, 2 defence, 3 common
  int Layer = 0;    // 1 to 6
  int UpLvl = 0;    // maximum level
  int UnlockCdtID1 = 0;      // kind in which points must be invested (0: none)
  int UnlockCdtID1TltP = 0;  // points to invest there
  int UnlockCdtID2 = 0;      // prerequisite talent (0: none)
  int UnlockCdtID2TltP = 0;  // level the prerequisite must have
  int AddAttrID1 = 0;
  int AddAttrID2 = 0;
  int AddValOrRate1 = 0;  // 0 an amount, 1 a percentage
  int AddValOrRate2 = 0;
  LevelFormula AddAttrVal1;  // of the talent level
  LevelFormula AddAttrVal2;
  LevelFormula ExtParam1_1;
  LevelFormula ExtParam1_2;
  LevelFormula ExtParam2_1;
  LevelFormula ExtParam2_2;
  TextPair Name;
  TextPair AttrDec;
  TextPair FinalAddAttrDec;  // effect at the maximum level, stored text
  TextPair Rang;             // which heroes benefit (Rang / Rang_EN)
  LangPair<SegmentTemplate> CurAttrLvlDec;
  LangPair<SegmentTemplate> EachLvlAddAttrDec;
  LangPair<PieceTemplate> UpFlyWords;  // (UpFlyWords / UpFlyWords_EN)
};

class TalentSkillProp : public KeyedTable<TalentSkillRow, 1> {
 public:
  static constexpr std::string_view kName = "talentskillprop";
  static LoadResult<TalentSkillProp> load(std::string_view text, const std::string& file);
};

const TalentSkillProp& talentskillprop();

}  // namespace orv::app::props
