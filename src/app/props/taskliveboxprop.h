#pragma once
// The liveness boxes of the daily tasks: each opens at a player level and
// can be claimed once a day when the day's liveness reaches its need. Its
// rewards are written as the task table's are (kind, amount, id, ...). Each
// level opens at most one box.
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"
#include "app/props/taskprop.h"

namespace orv::app::props {

struct TaskLiveBoxRow {
  int LiveBoxID = 0;
  int OpenLvl = 0;
  int NeedLiveness = 0;
  std::vector<int> BoxEncCells;
  std::vector<TaskEncEntry> BoxEnc;
};

class TaskLiveBoxProp : public KeyedTable<TaskLiveBoxRow, 1> {
 public:
  static constexpr std::string_view kName = "taskliveboxprop";
  static LoadResult<TaskLiveBoxProp> load(std::string_view text, const std::string& file);
  // The box that the level opens, or null.
  const TaskLiveBoxRow* getPropByPlayerLvl(int level) const;
};

const TaskLiveBoxProp& taskliveboxprop();

}  // namespace orv::app::props
