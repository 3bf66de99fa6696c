#pragma once
// What a task's type decides: which target column holds its count, which
// key of its progress record holds its progress, whether it is a VIP or a
// timed task, which go-to action takes the player to where it is done, and
// that action's target.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/props/taskprop.h"

namespace orv::app::taskType {

// The group of a type in the count table: 1 to 4 name the target column,
// 5 means no count; 0 for a type in no group.
int countGroupOf(int type);
// The target count: the row's Target_Param column of the type's group; 0
// for group 5 and for types in no group.
int getMaxCountByType(int type, const props::TaskRow& row);
// "FstSendT", "Ext" or "Num".
std::string_view getTCondKey(int type);
bool isVip(int type);
bool isTime(int type);
// The go-to action (a TASK_GOTO_ constant), or nothing.
std::optional<int> getGotoEvent(int type);

// A go-to target: its kind (1 an instance star task, 2 a goods task, 0
// otherwise) and its entries, the first two of which the action takes.
struct TaskTarget {
  int type = 0;
  std::vector<int64_t> entries;
  bool operator==(const TaskTarget&) const = default;
};
std::optional<TaskTarget> getTager(int type, const props::TaskRow& row);

}  // namespace orv::app::taskType
