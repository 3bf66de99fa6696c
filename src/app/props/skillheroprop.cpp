/*
 * Binds the columns of the unit body table to the fields of SkillHeroRow and answers size and list
 * lookups by unit id. Each lookup goes through getProp and has its own answer for an id without a
 * row, so callers need not test for the row first. The shared table comes from shippedTable.
 */
#include "app/props/skillheroprop.h"

#include <algorithm>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<SkillHeroProp> SkillHeroProp::load(std::string_view text, const std::string& file) {
  using R = SkillHeroRow;
  Schema<R> s("skillheroprop", {"HeroID"});
  s.col("HeroID", &R::HeroID)
      .col("Width", &R::Width)
      .col("Hight", &R::Hight)
      .col("HurtIntTime", &R::HurtIntTime)
      .col("BTime", &R::BTime)
      .col("BMustIntNum", &R::BMustIntNum)
      .col("AutoAttackBar", &R::AutoAttackBar)
      .col("BHeroInt", &R::BHeroInt)
      .col("BMonsterlInt", &R::BMonsterlInt)
      .col("IntID", &R::IntID)
      .col("DeIntID", &R::DeIntID);
  return loadTable<SkillHeroProp>(s, text, file);
}

std::pair<double, double> SkillHeroProp::getSize(int id) const {
  const SkillHeroRow* row = getProp(id);
  if (!row) return {100, 100};
  return {row->Width, row->Hight};
}

// The row is tested before its list is touched; an empty list gives false just as an absent row
// does.
bool SkillHeroProp::isIntID(int id, int x) const {
  const SkillHeroRow* row = getProp(id);
  return row && std::find(row->IntID.begin(), row->IntID.end(), x) != row->IntID.end();
}

bool SkillHeroProp::isDeIntID(int id, int x) const {
  const SkillHeroRow* row = getProp(id);
  return row && std::find(row->DeIntID.begin(), row->DeIntID.end(), x) != row->DeIntID.end();
}

const SkillHeroProp& skillheroprop() { return shippedTable<SkillHeroProp>(); }

}  // namespace orv::app::props
