/*
 * Loads the task table, unpacks its rewards and serves its tasks by line and by kind. The schema
 * pass fills the rows, a second pass checks them and reads the reward cells, and then the
 * stamina-meal windows are checked against one another. The index by kind is built last, from rows
 * that passed, and getLineIDByTaskKind reads it afterwards. Faults are gathered over the whole
 * table, and one is enough to refuse it.
 */
#include "app/props/taskprop.h"

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

// Returns nothing on success, or the text of the first fault. It stops there, so when the second
// reward is bad, out still holds the first; callers must not use out after a fault.
std::optional<std::string> readTaskEnc(const std::vector<int>& cells, std::vector<TaskEncEntry>& out) {
  out.clear();
  // The loop below reads three cells at a time, so a size such as 4 would make it read past the
  // end. No cells at all is accepted and gives no entries.
  if (cells.size() % 3 != 0) return "expected whole rewards of three numbers (kind, amount, id)";
  for (size_t i = 0; i < cells.size(); i += 3) {
    TaskEncEntry e{cells[i], cells[i + 1], cells[i + 2]};
    // Rewards are counted from 1 for the reader of the message: the one starting at cell 3 is
    // reward 2.
    const std::string which = "reward " + std::to_string(i / 3 + 1);
    if (e.ID < ERK_Coin || e.ID > ERK_SkyCoin) return which + ": expected a reward kind (1 to 18)";
    if (e.Param1 <= 0) return which + ": expected an amount above 0";
    const bool needsId = e.ID == ERK_Item || e.ID == ERK_Hero;
    // Compares two yes/no answers, so it catches both mismatches: a hero with id 0, and coins with
    // id 7.
    if (needsId != (e.Param2 > 0)) return which + (needsId ? ": expected a goods or hero id" : ": expected id 0");
    out.push_back(e);
  }
  return std::nullopt;
}

LoadResult<TaskProp> TaskProp::load(std::string_view text, const std::string& file) {
  using R = TaskRow;
  Schema<R> s("taskprop", {"LineID", "Idx"});
  s.keyRange("Idx", 1, 99, "an index in the task line");
  s.col("LineID", &R::LineID)
      .col("Idx", &R::Idx)
      .col("TaskKind", &R::TaskKind)
      .col("NeedPlayerLvl", &R::NeedPlayerLvl)
      .pair("TaskTile", &R::TaskTile, PairNaming::BareChinese)
      .pair("Task_Desc", &R::Task_Desc, PairNaming::BareChinese)
      .pair("Task_Target_Desc", &R::Task_Target_Desc, PairNaming::BareChinese)
      .pair("Task_Sender", &R::Task_Sender, PairNaming::BareChinese)
      .col("TaskEnc", &R::TaskEncCells)
      .col("Liveness", &R::Liveness)
      .col("BarFlag", &R::BarFlag)
      .col("isHMSeffect", &R::isHMSeffect)
      .col("NeedStartTime", &R::NeedStartTime)
      .col("NeedEndTime", &R::NeedEndTime)
      .col("Target_Param1", &R::Target_Param1)
      .col("Target_Param2", &R::Target_Param2)
      .col("Target_Param3", &R::Target_Param3)
      .col("Target_Param4", &R::Target_Param4);
  auto result = loadTable<TaskProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  // Rows are taken by mutable reference because readTaskEnc writes the entries into row.TaskEnc.
  for (TaskRow& row : result.table->rows_) {
    ++rowNo;
    const std::string where = "LineID " + std::to_string(row.LineID) + ", Idx " + std::to_string(row.Idx);
    auto fault = [&](const char* column, std::string message) {
      faults.push_back(LoadError{file, rowNo, where, column, std::move(message)});
    };
    if (row.TaskKind < kFirstKind || row.TaskKind > kLastKind) fault("TaskKind", "expected a task kind (1 to 5)");
    if (row.NeedPlayerLvl < 0) fault("NeedPlayerLvl", "expected a level of 0 or more");
    if (row.TaskTile.cn.empty() || row.TaskTile.en.empty()) fault("TaskTile", "expected a title in both languages");
    if (row.Task_Target_Desc.cn.empty() || row.Task_Target_Desc.en.empty())
      fault("Task_Target_Desc", "expected a target text in both languages");
    // A task without rewards passes, unlike a liveness box, which must give something.
    if (auto bad = readTaskEnc(row.TaskEncCells, row.TaskEnc)) fault("TaskEnc", *bad);
    if (row.Liveness < 0) fault("Liveness", "expected 0 or more liveness");
    // Equal times pass here, so a row with both left at 0 loads. The stamina-meal check below is
    // stricter and wants the end later than the start.
    if (row.NeedEndTime < row.NeedStartTime) fault("NeedEndTime", "expected a window that ends after it starts");
  }
  // The stamina-meal line's windows follow one another through the day.
  const auto meals = result.table->lineRows(luaDefine::TASK_LINE_VITENC_ID);
  // Row number 0 marks a fault that belongs to the table rather than to one row.
  if (meals.empty()) faults.push_back(LoadError{file, 0, "", "LineID", "no row for the stamina-meal line"});
  for (size_t i = 0; i < meals.size(); ++i) {
    // Indexes must run 1, 2, 3 without a gap, and windows may touch but not overlap: if the first
    // ends at 200, the second may start at 200 but not at 199. The test on i keeps the first
    // window from looking at one before it.
    if (meals[i]->Idx != static_cast<int>(i) + 1 || meals[i]->NeedStartTime >= meals[i]->NeedEndTime ||
        (i > 0 && meals[i]->NeedStartTime < meals[i - 1]->NeedEndTime))
      faults.push_back(LoadError{file, 0, "", "NeedStartTime",
                                 "expected the stamina meals' windows 1, 2, 3 ... one after another (window " +
                                     std::to_string(i + 1) + ")"});
  }
  if (!faults.empty()) return LoadResult<TaskProp>::failure(std::move(faults));
  // Must come after the fault check: TaskKind is used as an array index, and only kinds 1 to 5 fit
  // the five lists. Kind 5 goes to kinds_[4].
  for (const TaskRow& row : result.table->rows_)
    result.table->kinds_[row.TaskKind - 1].push_back(TaskRef{row.LineID, row.Idx});
  // Sorts by line first, then by index, so (2, 9) comes before (3, 1) whatever the order of rows
  // in the file.
  for (auto& kind : result.table->kinds_)
    std::sort(kind.begin(), kind.end(),
              [](const TaskRef& a, const TaskRef& b) { return a.LineID != b.LineID ? a.LineID < b.LineID : a.Idx < b.Idx; });
  return result;
}

// Takes its order from keysUnder, and load leans on that order when it compares each meal window
// with the one before.
std::vector<const TaskRow*> TaskProp::lineRows(int lineId) const {
  std::vector<const TaskRow*> out;
  if (const auto* idxs = keysUnder(lineId))
    for (int idx : *idxs) out.push_back(getProp(lineId, idx));
  return out;
}

// The range check guards the array index. The span views the table's own list, so it must not
// outlive the table.
std::span<const TaskRef> TaskProp::getLineIDByTaskKind(int kind) const {
  if (kind < kFirstKind || kind > kLastKind) return {};
  return kinds_[kind - 1];
}

const TaskProp& taskprop() { return shippedTable<TaskProp>(); }

}  // namespace orv::app::props
