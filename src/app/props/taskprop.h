#pragma once
// The task table: one row per task of a task line (line id, index in the
// line), with its kind (the task list it shows in), the level it needs, its
// texts in both languages, its rewards, the liveness it gives, how its
// progress shows, its time window and its targets. The stamina-meal line
// (30009) holds one row per meal window, in window order.
//
// Rewards are written flat, three numbers an entry: the reward kind (an ERK_
// constant), the amount and the goods or hero id (0 for the other kinds).
// Window times are stored as instants whose time of day is read in UTC+8.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct TaskEncEntry {
  int ID = 0;      // the reward kind
  int Param1 = 0;  // the amount
  int Param2 = 0;  // the goods or hero id
};

struct TaskRow {
  int LineID = 0;
  int Idx = 0;
  int TaskKind = 0;
  int NeedPlayerLvl = 0;
  TextPair TaskTile;          // TaskTile and TaskTile_EN
  TextPair Task_Desc;         // Task_Desc and Task_Desc_EN
  TextPair Task_Target_Desc;  // Task_Target_Desc and Task_Target_Desc_EN
  TextPair Task_Sender;       // Task_Sender and Task_Sender_EN
  std::vector<int> TaskEncCells;     // as written
  std::vector<TaskEncEntry> TaskEnc;  // read from the cells
  int Liveness = 0;
  int BarFlag = 0;
  int isHMSeffect = 0;
  int NeedStartTime = 0;
  int NeedEndTime = 0;
  int Target_Param1 = 0, Target_Param2 = 0, Target_Param3 = 0, Target_Param4 = 0;
};

struct TaskRef {
  int LineID = 0;
  int Idx = 0;
  bool operator==(const TaskRef&) const = default;
};

class TaskProp : public KeyedTable<TaskRow, 2> {
 public:
  static constexpr std::string_view kName = "taskprop";
  static constexpr int kFirstKind = 1, kLastKind = 5;
  static LoadResult<TaskProp> load(std::string_view text, const std::string& file);

  // The rows of a line in index order; empty for an unknown line.
  std::vector<const TaskRow*> lineRows(int lineId) const;
  // The tasks of a kind (1 to 5) in line and index order; empty otherwise.
  std::span<const TaskRef> getLineIDByTaskKind(int kind) const;

 private:
  std::vector<TaskRef> kinds_[kLastKind];
};

// Reads flat reward cells (kind, amount, id, ...) into entries; a fault text
// when they do not make whole entries of known kinds with amounts above 0
// and ids where the kind needs one.
std::optional<std::string> readTaskEnc(const std::vector<int>& cells, std::vector<TaskEncEntry>& out);

const TaskProp& taskprop();

}  // namespace orv::app::props
