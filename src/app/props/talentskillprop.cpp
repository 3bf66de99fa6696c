/*
 * Maps the columns of the talent table onto TalentSkillRow and gives access to the loaded table.
 * Plain values, level formulas and texts in two languages are each declared in their own way, and
 * the shared loader does the reading.
 */
#include "app/props/talentskillprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<TalentSkillProp> TalentSkillProp::load(std::string_view text, const std::string& file) {
  using R = TalentSkillRow;
  Schema<R> s("talentskillprop", {"ID"});
  // Twelve talents a kind: attack, defence, common.
  s.keyRanges("ID", {{4, 15}, {50, 61}, {100, 111}}, "a talent id");
  // The formula columns name their variable `L`, the talent level. A new column needs both a
  // member in the row type and an entry in this chain.
  s.col("ID", &R::ID)
      .col("SubKind", &R::SubKind)
      .col("Layer", &R::Layer)
      .col("UpLvl", &R::UpLvl)
      .col("UnlockCdtID1", &R::UnlockCdtID1)
      .col("UnlockCdtID1TltP", &R::UnlockCdtID1TltP)
      .col("UnlockCdtID2", &R::UnlockCdtID2)
      .col("UnlockCdtID2TltP", &R::UnlockCdtID2TltP)
      .col("AddAttrID1", &R::AddAttrID1)
      .col("AddAttrID2", &R::AddAttrID2)
      .col("AddValOrRate1", &R::AddValOrRate1)
      .col("AddValOrRate2", &R::AddValOrRate2)
      .level("AddAttrVal1", &R::AddAttrVal1, "L")
      .level("AddAttrVal2", &R::AddAttrVal2, "L")
      .level("ExtParam1_1", &R::ExtParam1_1, "L")
      .level("ExtParam1_2", &R::ExtParam1_2, "L")
      .level("ExtParam2_1", &R::ExtParam2_1, "L")
      .level("ExtParam2_2", &R::ExtParam2_2, "L")
      .pair("Name", &R::Name)
      .pair("AttrDec", &R::AttrDec)
      .pair("FinalAddAttrDec", &R::FinalAddAttrDec)
      .pair("Rang", &R::Rang, PairNaming::BareChinese)
      .pair("CurAttrLvlDec", &R::CurAttrLvlDec)
      .pair("EachLvlAddAttrDec", &R::EachLvlAddAttrDec)
      .pair("UpFlyWords", &R::UpFlyWords, PairNaming::BareChinese);
  return loadTable<TalentSkillProp>(s, text, file);
}

const TalentSkillProp& talentskillprop() { return shippedTable<TalentSkillProp>(); }

}  // namespace orv::app::props
