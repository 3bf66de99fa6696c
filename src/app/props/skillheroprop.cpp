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
  auto r = loadTable<SkillHeroProp>(s, text, file);
  if (!r.table) return r;
  // A row is found by its position as well as by its key elsewhere in the
  // client, so the row of id n must be the n-th.
  const auto rows = r.table->rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].HeroID != static_cast<int>(i + 1))
      return LoadResult<SkillHeroProp>::failure({LoadError{file, static_cast<int>(i + 1),
                                                           "HeroID " + std::to_string(rows[i].HeroID), "HeroID",
                                                           "the row of id n must be the n-th row"}});
  }
  return r;
}

std::pair<double, double> SkillHeroProp::getSize(int id) const {
  const SkillHeroRow* row = getProp(id);
  if (!row) return {100, 100};
  return {row->Width, row->Hight};
}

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
