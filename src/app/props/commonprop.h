#pragma once
// The global settings of the game (one row). Rates are per thousand.
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct CommonRow {
  int MaxPlayerLvl = 0;
  int HeroRestrictedLvl = 0;
  int HeroMidOPenColor = 0;
  int MaxSkillP = 0;
  int SkillPRefreshCD = 0;  // seconds per skill point
  int VitRefreshCD = 0;     // seconds per stamina point
  int HeroRebornCostGold = 0;
  int HeroRebornBaseBackRate = 0;
  int MaxHeroRebornBackRate = 0;
  LevelFormula HRBackRateByReptLvl;  // of the reputation level r
  int RuneGoodsID = 0;
  int VipQueNeedGoldPerOne = 0;
  LevelFormula ChgNameCostGold;  // of the rename count n
  LevelFormula SummonNeedCoin;   // of the hero's initial star
  int RecordDataToSqlInterval = 0;
  int RecordDataToSqlMaxCount = 0;
  int TimeCfgReLoadInterval = 0;
};

class CommonProp : public SettingsTable<CommonRow> {
 public:
  static constexpr std::string_view kName = "commonprop";
  static LoadResult<CommonProp> load(std::string_view text, const std::string& file);
};

const CommonProp& commonprop();

}  // namespace orv::app::props
