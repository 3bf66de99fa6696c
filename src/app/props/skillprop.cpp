#include "app/props/skillprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<SkillProp> SkillProp::load(std::string_view text, const std::string& file) {
  using R = SkillRow;
  Schema<R> s("skillprop", {"HeroID", "SkillIdx"});
  s.keyRange("HeroID", HERO_MIN_ID, MONSTER_MAX_ID, "a unit id").keyRange("SkillIdx", 0, 4, "a skill index");
  s.col("HeroID", &R::HeroID)
      .col("SkillIdx", &R::SkillIdx)
      .col("AttrID1", &R::AttrID1)
      .col("AttrID2", &R::AttrID2)
      .col("IsPassive", &R::IsPassive)
      .pair("L_Name", &R::L_Name, PairNaming::BareChinese)
      .pair("R_Name", &R::R_Name, PairNaming::BareChinese)
      .pair("S_Name", &R::S_Name, PairNaming::BareChinese)
      .pair("V2_Name", &R::V2_Name, PairNaming::BareChinese)
      .pair("V_Name", &R::V_Name, PairNaming::BareChinese)
      .level("Power", &R::Power, "level")
      .level("V_Value", &R::V_Value, "level")
      .level("V2_Value", &R::V2_Value, "level")
      .level("R_Rate", &R::R_Rate, "level")
      .level("L_Level", &R::L_Level, "level")
      .level("S_Second", &R::S_Second, "level")
      .pair("LvlDsc", &R::LvlDsc);
  return loadTable<SkillProp>(s, text, file);
}

const SkillProp& skillprop() { return shippedTable<SkillProp>(); }

}  // namespace orv::app::props
