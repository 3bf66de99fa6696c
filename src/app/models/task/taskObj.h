#pragma once
// One task of the player: the server's task record joined with its row of
// the task table. The row and the type decide the target count, the key of
// the progress, the VIP and timed flags, the rewards and the go-to action;
// the server record alone moves its state (and a timed task's window, which
// makes a task in progress claimable while the moment lies inside it).
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/models/task/typeprop/taskType.h"
#include "app/props/taskprop.h"

namespace orv::app {

// The server's task record, read through the checked readers.
struct TaskData {
  int TLineID = 0;
  int TIdx = 0;
  int TState = 0;
  int TType = 0;
  int64_t TUpdateT = 0;
  nlohmann::json TCond = nlohmann::json::object();  // an object, empty when the server sent none or no record

  // Nothing (with a log line) when the line or the index is no integer.
  static std::optional<TaskData> read(const nlohmann::json& record);
  nlohmann::json toJson() const;
};

struct TaskGoods {
  int64_t id = 0;
  int64_t num = 0;
  bool operator==(const TaskGoods&) const = default;
};

// A reward kind with its sum, in display order; the goods kind carries its list.
struct TaskEncSum {
  int key = 0;
  int64_t value = 0;
  std::vector<TaskGoods> goods;
};

// Why a task cannot be started yet.
struct TaskCloseReason {
  bool isLvl = false;
  bool isIns = false;
  bool open() const { return !isLvl && !isIns; }
};

class taskObj {
 public:
  taskObj(TaskData data, const props::TaskRow& prop);

  int getLineID() const { return data_.TLineID; }
  int getIndex() const { return data_.TIdx; }
  int getType() const { return data_.TType; }
  // The state and record after the window test.
  int getState();
  const TaskData& getData();
  // The server record as it stands, without the window test.
  const TaskData& rawData() const { return data_; }
  // Replaces the server record (a change arrived); the row and what was
  // derived from it stay.
  void setData(TaskData data) { data_ = std::move(data); }
  void setPorp(const props::TaskRow& prop) { prop_ = prop; }

  bool isOk();
  bool isPer() const;
  int getMaxCount() const { return maxCount_; }
  int64_t getPerCount() const;
  bool isVip() const { return vip_; }
  bool isTime() const { return time_; }
  std::string_view condKey() const { return condKey_; }

  const std::string& getTitle() const { return prop_.TaskTile.pick(); }
  const std::string& getTargetDesc() const { return prop_.Task_Target_Desc.pick(); }
  const std::string& getDesc() const { return prop_.Task_Desc.pick(); }
  const std::string& getSender() const { return prop_.Task_Sender.pick(); }
  int getLiveness() const { return prop_.Liveness; }
  const std::vector<props::TaskEncEntry>& getEnc() const { return prop_.TaskEnc; }
  const props::TaskRow& getPorp() const { return prop_; }
  int getStarTime() const { return prop_.NeedStartTime; }
  int getEndTime() const { return prop_.NeedEndTime; }
  int IsHMSeffect() const { return prop_.isHMSeffect; }

  const std::vector<int>& getEncourIDs() const { return encourID_; }
  // The sum of a reward kind (0 for a kind that counts nowhere).
  int64_t getEncour(int kind) const;
  const std::vector<TaskGoods>& getEncourGoods() const { return goods_; }
  const std::vector<TaskEncSum>& getEncoursDirVector() const { return dirEncVector_; }

  // The go-to action (a TASK_GOTO_ constant) and its target; either may be none.
  std::optional<int> getGotoEvent() const { return gotoEvent_; }
  const std::optional<taskType::TaskTarget>& getGotoTab() const { return gotoTab_; }

  bool isMainLine() const;
  bool isMainOpen() const { return getCloseBecause().open(); }
  TaskCloseReason getCloseBecause() const;

  // Whether the moment lies inside the row's window, by its time mode
  // (1 seconds of the day, 2 today's instants, else the stored instants).
  bool inWindow() const;
  // Whether the row's window has ended today (by its time mode).
  bool windowEnded() const;

  // The reward kinds in display order.
  static const std::vector<int>& displayOrder();

 private:
  void windowTest();
  void sumRewards();
  void findGoto();

  TaskData data_;
  props::TaskRow prop_;
  int maxCount_ = 0;
  std::string_view condKey_;
  bool vip_ = false;
  bool time_ = false;
  std::vector<int> encourID_;
  std::map<int, int64_t> encour_;
  std::vector<TaskGoods> goods_;
  std::vector<TaskEncSum> dirEncVector_;
  std::optional<int> gotoEvent_;
  std::optional<taskType::TaskTarget> gotoTab_;
};

}  // namespace orv::app
