/*
 * Binds the game-wide settings to the members of CommonRow and serves them through one shared
 * accessor. Most are plain values; three are formulas evaluated by the code that needs them.
 */
#include "app/props/commonprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<CommonProp> CommonProp::load(std::string_view text, const std::string& file) {
  using R = CommonRow;
  // The key list is empty because these settings are read by member and not looked up by an id.
  Schema<R> s("commonprop", {});
  // The last argument of level names the formula's variable, which the text in the file has to
  // use: r, n and star.
  s.col("MaxPlayerLvl", &R::MaxPlayerLvl)
      .col("HeroRestrictedLvl", &R::HeroRestrictedLvl)
      .col("HeroMidOPenColor", &R::HeroMidOPenColor)
      .col("MaxSkillP", &R::MaxSkillP)
      .col("SkillPRefreshCD", &R::SkillPRefreshCD)
      .col("VitRefreshCD", &R::VitRefreshCD)
      .col("HeroRebornCostGold", &R::HeroRebornCostGold)
      .col("HeroRebornBaseBackRate", &R::HeroRebornBaseBackRate)
      .col("MaxHeroRebornBackRate", &R::MaxHeroRebornBackRate)
      .level("HRBackRateByReptLvl", &R::HRBackRateByReptLvl, "r")
      .col("RuneGoodsID", &R::RuneGoodsID)
      .col("VipQueNeedGoldPerOne", &R::VipQueNeedGoldPerOne)
      .level("ChgNameCostGold", &R::ChgNameCostGold, "n")
      .level("SummonNeedCoin", &R::SummonNeedCoin, "star")
      .col("RecordDataToSqlInterval", &R::RecordDataToSqlInterval)
      .col("RecordDataToSqlMaxCount", &R::RecordDataToSqlMaxCount)
      .col("TimeCfgReLoadInterval", &R::TimeCfgReLoadInterval);
  return loadTable<CommonProp>(s, text, file);
}

const CommonProp& commonprop() { return shippedTable<CommonProp>(); }

}  // namespace orv::app::props
