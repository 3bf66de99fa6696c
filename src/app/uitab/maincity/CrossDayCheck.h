#pragma once
// The main city's watch on the server date. A global timer asks it every
// second (it keeps running under other screens, and the city's layer being
// paused does not stop it). The first call registers the day-change reply
// with the city's wrapper and notes the server date; from then on, every
// 5 s of server time, a server date later than the noted one sends
// msgid_P_CROSS_DAY_REQ {Ext 0} without the spinner.
//
// The reply starts the new day: the tasks (replaced when TaskFlag is not 0,
// else passing the day), the altar and the online bag from the reply's own
// sections, TASK_PASSTODAY_UPDATE, then the models' day change (ModM, which
// posts PASS_TODAY_EVENT); only then does the noted date move on.
//
// One request is out at a time: a slow reply would otherwise be asked for
// again every 5 s, and every reply would pass the day once more. An error
// reply gets the usual sound and prompt and lets the next comparison ask
// again; a request with no reply after kReplyWaitSecs counts as lost, and a
// reply that still comes for a day already passed changes nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/MsgOwner.h"
#include "base/LifeToken.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

class CrossDayCheck {
 public:
  static constexpr double kCallSecs = 1.0;
  static constexpr int64_t kCompareSecs = 5;
  static constexpr int64_t kReplyWaitSecs = 30;

  // `owner` (the city's wrapper) owns the reply's registration.
  explicit CrossDayCheck(std::weak_ptr<MsgOwner> owner);
  ~CrossDayCheck();
  CrossDayCheck(const CrossDayCheck&) = delete;
  CrossDayCheck& operator=(const CrossDayCheck&) = delete;

  // What else starts the new day, between the online bag and
  // TASK_PASSTODAY_UPDATE (the city's main entry panel).
  void setPassTodayHook(std::function<void()> hook) { passTodayHook_ = std::move(hook); }
  // Starts the timer; the first call comes one second later.
  void start();
  void stop();
  // One call of the check (what the timer runs).
  void tick();

  // The server date last acknowledged (or noted at the first call), as
  // "YYYY-MM-DD"; empty before the first call.
  const std::string& notedDate() const { return notedDate_; }
  bool requestOut() const { return sentAt_.has_value(); }

 private:
  void onReply(const nlohmann::json& reply);
  void startNewDay(const nlohmann::json& reply);

  std::weak_ptr<MsgOwner> owner_;
  bool firstCallDone_ = false;
  int64_t lastCompare_ = 0;
  std::string notedDate_;
  std::optional<int64_t> sentAt_;
  std::function<void()> passTodayHook_;  // server time of the request that is out
  engine::TimerId timer_ = 0;
  uint64_t timerGeneration_ = 0;
  LifeToken alive_;
};

}  // namespace orv::app
