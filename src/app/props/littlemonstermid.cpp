/*
 * Loads the avatar monsters and answers which of them a player level has unlocked. After the
 * schema has read the columns, load goes over the rows once for the rules of a single row and then
 * judges the table as a whole. A table with any fault is refused entirely, so getMonsterIDsByLvl
 * can rely on ids and levels in range.
 */
#include "app/props/littlemonstermid.h"

#include <algorithm>
#include <set>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {
// The key range in load spans 10001 to 10049 in one piece; this cuts out the gap 10026 to 10029.
// The two ranges hold 25 and 20 models, the 45 of kRows.
bool avatarModel(int id) { return (id >= 10001 && id <= 10025) || (id >= 10030 && id <= 10049); }
// The avatars a new player has: the level-1 row set is part of the first
// minutes' content, so the table must keep it.
const std::set<int> kLevelOne = {10036, 10037, 10041, 10048};
}  // namespace

LoadResult<LittleMonsterMidProp> LittleMonsterMidProp::load(std::string_view text, const std::string& file) {
  using R = LittleMonsterMidRow;
  Schema<R> s("littlemonstermid", {"ID"});
  s.keyRange("ID", 10001, 10049, "an avatar monster's model id");
  s.col("ID", &R::ID).col("MonsterMID", &R::MonsterMID).col("OpenrLvl", &R::OpenrLvl);
  auto result = loadTable<LittleMonsterMidProp>(s, text, file);
  // The checks below read result.table, so a failed load has to leave here.
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  std::set<int> atOne;
  for (const auto& row : result.table->rows()) {
    ++rowNo;
    const std::string where = "ID " + std::to_string(row.ID);
    if (!avatarModel(row.ID))
      faults.push_back(LoadError{file, rowNo, where, "ID", "expected a model of 10001 to 10025 or 10030 to 10049"});
    if (row.MonsterMID != row.ID)
      faults.push_back(LoadError{file, rowNo, where, "MonsterMID", "expected the row's own ID"});
    if (row.OpenrLvl < 1 || row.OpenrLvl > 90)
      faults.push_back(LoadError{file, rowNo, where, "OpenrLvl", "expected a player level of 1 to 90"});
    if (row.OpenrLvl == 1) atOne.insert(row.ID);
  }
  if (static_cast<int>(result.table->rows().size()) != kRows)
    faults.push_back(LoadError{file, 0, "", "ID", "expected 45 rows, one per avatar monster"});
  // Comparing whole sets catches both a missing and an extra avatar, whatever the row order.
  if (atOne != kLevelOne)
    faults.push_back(LoadError{file, 0, "", "OpenrLvl", "expected exactly 10036, 10037, 10041 and 10048 open at level 1"});
  if (!faults.empty()) return LoadResult<LittleMonsterMidProp>::failure(std::move(faults));
  return result;
}

std::vector<int> LittleMonsterMidProp::getMonsterIDsByLvl(int lvl) const {
  std::vector<int> ids;
  for (const auto& row : rows())
    if (row.OpenrLvl <= lvl) ids.push_back(row.MonsterMID);
  // Row order is not checked at load, so the ascending order is made here. Level 1 gives 10036,
  // 10037, 10041 and 10048.
  std::sort(ids.begin(), ids.end());
  return ids;
}

const LittleMonsterMidProp& littlemonstermid() { return shippedTable<LittleMonsterMidProp>(); }

}  // namespace orv::app::props
