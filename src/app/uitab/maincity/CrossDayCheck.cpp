#include "app/uitab/maincity/CrossDayCheck.h"

#include <climits>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/common/events/TaskEvents.h"
#include "app/models/ModM.h"
#include "app/models/ServerFields.h"
#include "app/models/altar/AltarM.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "app/models/task/TaskM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"

namespace orv::app {
namespace {

// The server date now as "YYYY-MM-DD", from one reading of the clock, so
// that no field comes from the other side of midnight. Fixed-width fields:
// a later date is a greater text.
std::string serverDate(const TimeEvent& clock) {
  const int64_t serverEpoch = satSub(clock.getTimes(), clock.timeZoneDifTime());
  return clock.getYearByTimes(serverEpoch) + "-" + clock.getMonthByTimes(serverEpoch) + "-" +
         clock.getDayByTimes(serverEpoch);
}

}  // namespace

CrossDayCheck::CrossDayCheck(std::weak_ptr<MsgOwner> owner) : owner_(std::move(owner)) {}

CrossDayCheck::~CrossDayCheck() { stop(); }

void CrossDayCheck::start() {
  stop();
  auto* s = engine::Scheduler::current();
  if (!s) return;
  timer_ = s->schedule(guarded(alive_, [this](float) { tick(); }), kCallSecs);
  timerGeneration_ = s->generation();
}

void CrossDayCheck::stop() {
  if (!timer_) return;
  // Only on the scheduler the timer was made on; one that has gone took it along.
  if (auto* s = engine::Scheduler::current(); s && s->generation() == timerGeneration_) s->unschedule(timer_);
  timer_ = 0;
}

void CrossDayCheck::tick() {
  TimeEvent* clock = TimeEventM.tryGet();
  if (!clock) return;
  const int64_t now = clock->getTimes();
  if (!firstCallDone_) {
    std::shared_ptr<MsgOwner> owner = owner_.lock();
    if (!owner || !NetworkM) return;
    NetworkM->registerMsg(
        MsgID::msgid_P_CROSS_DAY_ACK,
        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& reply) { onReply(reply); }), owner.get(),
        true);
    firstCallDone_ = true;
    lastCompare_ = now;
    notedDate_ = serverDate(*clock);
    return;
  }
  // A server clock set back (a new time from the server) compares at once.
  if (now >= lastCompare_ && now - lastCompare_ < kCompareSecs) return;
  lastCompare_ = now;
  if (sentAt_) {
    if (now >= *sentAt_ && now - *sentAt_ < kReplyWaitSecs) return;
    logError("UIMainCityController: the day-change request got no reply in %lld s; it may go again",
             static_cast<long long>(kReplyWaitSecs));
    sentAt_.reset();
  }
  // Only a later date is a new day: a clock set back over midnight must not
  // pass the same day twice.
  if (serverDate(*clock) <= notedDate_ || !NetworkM) return;
  sentAt_ = now;
  NetworkM->sendMsg(MsgID::msgid_P_CROSS_DAY_REQ, MsgData{{"Ext", 0}}, false);
}

void CrossDayCheck::onReply(const nlohmann::json& reply) {
  sentAt_.reset();
  if (!reply.is_object()) {
    logError("UIMainCityController: the day-change reply is not a record; the day is not passed");
    return;
  }
  const auto code = platform::readInt(reply, "ErrCode", INT32_MIN, INT32_MAX, "day-change reply");
  if (code.invalid() || code.valueOr(0) != 0) {
    // The day is not passed; the next comparison asks again.
    std::optional<int> errCode;
    if (code.present()) errCode = static_cast<int>(*code.value);
    if (NetworkM) NetworkM->showReplyError(errCode, owner_.lock().get());
    return;
  }
  // A reply that comes after its request was given up for lost and asked
  // again finds the day passed already.
  TimeEvent* clock = TimeEventM.tryGet();
  if (clock && serverDate(*clock) <= notedDate_) {
    logInfo("UIMainCityController: a day-change reply for a day already passed is ignored");
    return;
  }
  startNewDay(reply);
}

void CrossDayCheck::startNewDay(const nlohmann::json& reply) {
  ServerFieldReader r("day-change reply");
  const auto taskFlag = r.whole(reply, "TaskFlag", INT32_MIN, INT32_MAX);
  const nlohmann::json* taskRecord = nullptr;
  if (taskFlag.valueOr(0) != 0) {
    const nlohmann::json* tasks = r.list(reply, "TaskIf", 1000);
    if (tasks && !tasks->empty() && tasks->front().is_object()) taskRecord = &tasks->front();
    else r.fault("TaskIf", "no task record first; the kept tasks pass the day");
  }
  const nlohmann::json* altar = r.object(reply, "AltarIf");
  const nlohmann::json* onlineBag = r.object(reply, "OLBagIf");
  r.logFaults();

  if (TaskM) {
    if (taskRecord) {
      TaskM->clear();
      TaskM->init(*taskRecord);
    } else {
      TaskM->passToday();
    }
  }
  if (altarM) {
    if (altar) altarM->init(*altar);
    altarM->passToday();
  }
  if (OnlineBagM && onlineBag) {
    OnlineBagM->init(*onlineBag);
    OnlineBagM->passToday();
  }
  if (passTodayHook_) passTodayHook_();
  if (ObjNotificationM) ObjNotificationM->postEvent(TASK_PASSTODAY_UPDATE);
  if (ModM) ModM->passToday();
  if (TimeEvent* clock = TimeEventM.tryGet()) notedDate_ = serverDate(*clock);
}

}  // namespace orv::app
