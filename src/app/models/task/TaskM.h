#pragma once
// The player's tasks: a mirror of the server's task records (one per task
// line and index), grouped into the five task kinds the task lists show; the
// day's liveness points and liveness boxes; the stamina-meal line, whose
// record moves from meal window to meal window on the server clock; the
// tasks that arrived while the player played and were not looked at yet
// (kept in the player's settings file); and the task markers, posted as bus
// events (TASK_EFF, TASK_UPDATA, TASK_RMV_ITEM, TASK_RED_LIGHT,
// TASK_LIVE_REFRESH, TASK_LIVE_BOX_OPEN).
//
// The server owns every task: records change through its change push, the
// replies to the claims sent from here and the meal windows' timers.
// Replies and timers of a model that was cleared in between are dropped.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/MsgOwner.h"
#include "app/models/SectionModel.h"
#include "app/models/task/taskObj.h"
#include "app/props/taskprop.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv::app {

class TaskModel : public SectionModel {
 public:
  using TaskPtr = std::shared_ptr<taskObj>;
  using Table = std::map<int, std::map<int, TaskPtr>>;
  struct LiveBox {
    int LiveBoxID = 0;
    bool hasGet = false;  // claimed today
    bool canGet = false;  // claimable now
    bool operator==(const LiveBox&) const = default;
  };
  struct LiveBoxChange {
    bool add = false;
    bool remove = false;
  };

  static constexpr const char* kNewTasksKey = "NEW_STASKS";
  // Lists from outside longer than these are cut there (logged).
  static constexpr size_t kMaxRecords = 2000;
  static constexpr size_t kMaxBoxes = 64;
  static constexpr size_t kMaxRewards = 200;

  TaskModel();
  ~TaskModel() override;

  // Takes the change push under `owner` (the main city's wrapper).
  void setListenNetWork(MsgOwner* owner);
  // Applies one changed record; `setType` travels with TASK_UPDATA.
  void setTaskData(const TaskData& data, std::string_view setType = "notRmv");
  void setUpCount(int n) { upDataNum_ = n; }
  int upCount() const { return upDataNum_; }
  void rmv(int lineId, int idx);

  // ---- the claims ----
  // Claims a done task's rewards; the reply pays them, removes the task and
  // sets the day's liveness, then runs `onDone`. False (logged) when nothing
  // was sent.
  bool getTaskEnc(int lineId, int idx, MsgOwner* owner, std::function<void()> onDone = nullptr);
  // Claims a liveness box; the reply pays it and marks the box claimed.
  bool getLiveBox(int boxId, MsgOwner* owner, std::function<void()> onDone = nullptr);

  // ---- queries ----
  bool loaded() const { return info_.has_value(); }
  TaskPtr getTaskObjByLineID(int lineId, int idx) const;
  // The visible tasks of a kind (1 to 5), claimable ones first.
  std::vector<TaskPtr> getTaskObjsByKind(int kind) const;
  // Per kind, how many of its visible tasks are done.
  std::vector<int> getOkCounts() const;
  // The first kind whose list holds the task.
  std::optional<int> kindOf(int lineId, int idx) const;
  const std::optional<std::vector<props::TaskRef>>& newTasks() const { return newTasks_; }
  size_t timeEventCount() const { return timeEventVector_.size(); }

  // Recomputes and posts the three task markers.
  void effTest() const;
  void rmvAllNewTask();

  // ---- liveness ----
  void setLivenessInfo(const nlohmann::json& section);
  void setLiveness(int points);
  int getLiveness() const { return liveness_; }
  const std::vector<int>& getLiveBoxLst() const { return liveBoxLst_; }
  const std::map<int, LiveBox>& getLiveBoxLstOpen() const { return liveLstOpen_; }
  void initLiveOpen();
  // Opens the box the player's level reaches, once (the main city calls it on a level-up).
  void checkLiveOpen();
  LiveBoxChange checkLiveBox();
  int checkLiveBoxCanGet() const;
  void setDailyOkCount(int n) { dailayOkCount_ = n; }
  int getDailyOkCount() const { return dailayOkCount_; }

  void clearTimeEventVector();

 protected:
  void onInit(const nlohmann::json* section) override;
  void onClear() override;
  void onPassToday() override;

 private:
  enum class From { Init, Change };
  void addOrUpdate(const TaskData& data, From from);
  void readLiveness(const nlohmann::json& section, bool& today);
  void postRedLight() const;
  void postLiveRefresh() const;
  // The stamina-meal record placed in its window for the moment.
  void placeMeal(TaskData& record) const;
  void armMealTimers(const TaskData& placed);
  bool mealWindowEnded(const taskObj& task) const;
  void dropNewTask(int lineId, int idx);
  void loadNewTasks();
  void storeNewTasks() const;
  bool applyRewards(const nlohmann::json& reply, const char* what);
  void onTaskEncReply(const nlohmann::json& reply);
  void onLiveBoxReply(const nlohmann::json& reply);

  std::optional<Table> info_;
  std::vector<props::TaskRef> kinds_[props::TaskProp::kLastKind];
  int liveness_ = 0;
  std::vector<int> liveBoxLst_;
  std::map<int, LiveBox> liveLstOpen_;
  int dailayOkCount_ = 0;
  std::optional<std::vector<props::TaskRef>> newTasks_;
  int upDataNum_ = 0;
  std::vector<int> timeEventVector_;
  // The claims that wait, by task and by box, with what runs after them.
  std::map<std::pair<int, int>, std::function<void()>> taskClaims_;
  std::map<int, std::function<void()>> boxClaims_;
  LifeToken alive_;
  // Renewed by clear: what was started before it does nothing after it.
  std::unique_ptr<LifeToken> life_;
};

inline ServiceRef<TaskModel> TaskM{"TaskM"};  // 8

}  // namespace orv::app
