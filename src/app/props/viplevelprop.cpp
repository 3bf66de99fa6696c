/*
 * Loads the VIP levels and converts between a recharged total and a level. load refuses a table
 * with a gap or with needs that don't rise, so the number of rows is also the highest level. Level
 * 0 has no row, and each of the three reckonings handles it apart.
 */
#include "app/props/viplevelprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<VipLevelProp> VipLevelProp::load(std::string_view text, const std::string& file) {
  using R = VipLevelRow;
  Schema<R> s("viplevelprop", {"VipLvl"});
  s.keyRange("VipLvl", 1, 15, "a VIP level");
  s.col("VipLvl", &R::VipLvl).col("NeedRcGold", &R::NeedRcGold);
  auto result = loadTable<VipLevelProp>(s, text, file);
  if (!result.ok()) return result;
  // The levels run 1 to n without a gap and each needs more than the last,
  // which the reckonings below rely on.
  std::vector<LoadError> faults;
  const auto rows = result.table->rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string where = "VipLvl " + std::to_string(rows[i].VipLvl);
    if (rows[i].VipLvl != static_cast<int>(i) + 1)
      faults.push_back(LoadError{file, static_cast<int>(i + 1), where, "VipLvl", "expected the levels 1 to n in order"});
    else if (i > 0 && rows[i].NeedRcGold <= rows[i - 1].NeedRcGold)
      faults.push_back(LoadError{file, static_cast<int>(i + 1), where, "NeedRcGold", "expected more than the level below"});
  }
  if (!faults.empty()) return LoadResult<VipLevelProp>::failure(std::move(faults));
  return result;
}

int64_t VipLevelProp::getVipLvlNeedRcGold(int64_t vipLvl) const {
  if (vipLvl <= 0 || rows().empty()) return 0;
  const VipLevelRow& top = rows().back();
  // Levels above the top end here, before the cast to int could cut a large value short.
  if (vipLvl >= top.VipLvl) return top.NeedRcGold;
  const VipLevelRow* row = getProp(static_cast<int>(vipLvl));
  return row ? row->NeedRcGold : 0;
}

int64_t VipLevelProp::getToNextVipLvlNeedGold(int64_t vipLvl) const {
  if (rows().empty()) return 0;
  // From level 0 the whole need of level 1 is still to come. With needs of 10 and 60, level 0
  // gives 10, level 1 gives 50 and level 2, the top, gives 0.
  if (vipLvl == 0) return rows().front().NeedRcGold;
  if (vipLvl < 0 || vipLvl >= rows().back().VipLvl) return 0;
  const VipLevelRow* cur = getProp(static_cast<int>(vipLvl));
  const VipLevelRow* next = getProp(static_cast<int>(vipLvl + 1));
  if (cur && next && next->NeedRcGold > cur->NeedRcGold) return next->NeedRcGold - cur->NeedRcGold;
  return 0;
}

int64_t VipLevelProp::getVipLvl(int64_t total) const {
  if (total <= 0 || rows().empty()) return 0;
  if (total >= rows().back().NeedRcGold) return static_cast<int64_t>(rows().size());
  // The first row that needs more than the total lies one above the level reached. With needs of
  // 10, 60 and 100, a total of 60 stops at level 3 and gives 2, and a total of 5 gives 0.
  for (const VipLevelRow& r : rows())
    if (r.NeedRcGold > total) return r.VipLvl - 1;
  return static_cast<int64_t>(rows().size());
}

const VipLevelProp& viplevelprop() { return shippedTable<VipLevelProp>(); }

}  // namespace orv::app::props
