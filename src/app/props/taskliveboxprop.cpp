/*
 * Loads the daily liveness boxes and finds one by the player level that opens it. Loading goes in
 * two passes: the schema reads the columns, and if that succeeds a loop checks the values and
 * turns the flat reward cells into entries through readTaskEnc of the task table. Faults from all
 * rows are gathered before the table is refused.
 */
#include "app/props/taskliveboxprop.h"

#include <set>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<TaskLiveBoxProp> TaskLiveBoxProp::load(std::string_view text, const std::string& file) {
  using R = TaskLiveBoxRow;
  Schema<R> s("taskliveboxprop", {"LiveBoxID"});
  s.keyRange("LiveBoxID", 1, 99, "a liveness box");
  s.col("LiveBoxID", &R::LiveBoxID)
      .col("OpenLvl", &R::OpenLvl)
      .col("NeedLiveness", &R::NeedLiveness)
      .col("BoxEnc", &R::BoxEncCells);
  auto result = loadTable<TaskLiveBoxProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  std::set<int> levels;
  int rowNo = 0;
  for (TaskLiveBoxRow& row : result.table->rows_) {
    ++rowNo;
    const std::string where = "LiveBoxID " + std::to_string(row.LiveBoxID);
    // A level below 1 is reported and kept out of the set. Otherwise a failed insert means a
    // repeat: of two rows with OpenLvl 20, the second is reported.
    if (row.OpenLvl < 1) faults.push_back(LoadError{file, rowNo, where, "OpenLvl", "expected a level from 1"});
    else if (!levels.insert(row.OpenLvl).second)
      faults.push_back(LoadError{file, rowNo, where, "OpenLvl", "expected one box per opening level"});
    if (row.NeedLiveness < 1)
      faults.push_back(LoadError{file, rowNo, where, "NeedLiveness", "expected a need above 0"});
    // Fills BoxEnc as well as checking it. An empty cell list counts as whole rewards (0 % 3 is
    // 0), so a box without a reward needs its own check.
    if (auto bad = readTaskEnc(row.BoxEncCells, row.BoxEnc)) faults.push_back(LoadError{file, rowNo, where, "BoxEnc", *bad});
    else if (row.BoxEnc.empty()) faults.push_back(LoadError{file, rowNo, where, "BoxEnc", "expected a reward"});
  }
  if (!faults.empty()) return LoadResult<TaskLiveBoxProp>::failure(std::move(faults));
  return result;
}

// Matches the exact level: with boxes at 10 and 20, level 15 gives null.
const TaskLiveBoxRow* TaskLiveBoxProp::getPropByPlayerLvl(int level) const {
  for (const TaskLiveBoxRow& row : rows())
    if (row.OpenLvl == level) return &row;
  return nullptr;
}

const TaskLiveBoxProp& taskliveboxprop() { return shippedTable<TaskLiveBoxProp>(); }

}  // namespace orv::app::props
