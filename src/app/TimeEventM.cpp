/*
 * Turns device seconds into the server's dates and runs timed calls from a single poll. The
 * constructor fixes the zone shift, and each accepted heartbeat resets difTime_ through
 * syncSevTime; getTimes adds both to the device clock for the current-time texts and the
 * wall-clock timers. Three scales are in use, device epoch, server epoch and server wall-clock
 * seconds, and two values can be compared only on the same one. Callbacks may add or delete
 * entries, so both runners loop over a snapshot.
 */
#include "app/TimeEventM.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "app/NetworkM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "engine/core/Scheduler.h"
#include "native/QzDateTime.h"
#include "native/QzTime.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {
std::string two(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}
std::string four(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d", v);
  return b;
}
}  // namespace

TimeEvent::TimeEvent(int serverTimeZoneHours, DeviceZone zone) : zone_(zone) {
  // Worked out once: a server at UTC+8 and a device at UTC+1 give 28800 - 3600 = 25200, or 21600
  // with daylight saving on.
  timeZoneDifTime_ = static_cast<int64_t>(serverTimeZoneHours) * 3600 - zone_.standardOffsetSeconds;
  if (zone_.daylightSaving) timeZoneDifTime_ -= 3600;
}

TimeEvent::~TimeEvent() {
  // Zero means that init made no timer; the scheduler may also be gone by now.
  if (schedulerId_)
    if (auto* s = engine::Scheduler::current()) s->unschedule(schedulerId_);
}

void TimeEvent::init() {
  if (NetworkM) {
    NetworkM->registerMsg(
        MsgID::msgid_P_HEARTBEAT_ACK,
        [this](int32_t, uint32_t, int32_t, MsgData& data) {
          auto svrTime = platform::readInt(data, "SvrTime", kEarliestServerSecs, kLatestServerSecs,
                                           "TimeEventM heartbeat");
          if (svrTime.present()) syncSevTime(*svrTime.value);
        },
        this);
  }
  if (auto* s = engine::Scheduler::current()) {
    // A repeated init replaces the old poll, so two never run side by side.
    if (schedulerId_) s->unschedule(schedulerId_);
    schedulerId_ = s->schedule(guarded(alive_, [this](float) { onUpdate(); }), kPollInterval);
  }
}

// ---- clock ----

bool TimeEvent::syncSevTime(int64_t serverSecs) {
  if (serverSecs < kEarliestServerSecs || serverSecs > kLatestServerSecs) {
    logError("TimeEventM.syncSevTime: server time %lld is outside %lld..%lld; the offset stays %lld",
             static_cast<long long>(serverSecs), static_cast<long long>(kEarliestServerSecs),
             static_cast<long long>(kLatestServerSecs), static_cast<long long>(difTime_));
    return false;
  }
  // A server time of 1000 taken at device time 940 stores 60. Later readings add it to the device
  // clock, so server time runs on between heartbeats.
  difTime_ = satSub(serverSecs, QzTimeSecs());
  return true;
}

int64_t TimeEvent::getTimes() const { return getServTimes(QzTimeSecs()); }

// Reverses getServTZTimes: the fields give server wall-clock seconds, and taking off the zone
// shift leaves epoch seconds. With a shift of 25200, a wall-clock value of 30000 returns 4800.
int64_t TimeEvent::time(int year, int month, int day, int hour, int minute, int second) const {
  return satSub(CQzDateTime::FromFields(year, month, day, hour, minute, second, deviceShift()).GetTimeValue(),
                timeZoneDifTime_);
}

double TimeEvent::getLocalTimeZone() const { return static_cast<double>(zone_.standardOffsetSeconds) / 3600.0; }

// ---- date and clock now ----

std::string TimeEvent::getYearTime() const { return four(serverNow().GetYear()); }
std::string TimeEvent::getMonthTime() const { return two(serverNow().GetMonth()); }
std::string TimeEvent::getDayTime() const { return two(serverNow().GetDay()); }
std::string TimeEvent::getHourTime() const { return two(serverNow().GetHour()); }
std::string TimeEvent::getMinTime() const { return two(serverNow().GetMinute()); }
std::string TimeEvent::getSecTime() const { return two(serverNow().GetSecond()); }

std::tuple<std::string, std::string, std::string> TimeEvent::getHMSTime() const {
  // One reading feeds all three parts; separate readings could fall on either side of a new minute
  // and give a mixed time.
  CQzDateTime t = serverNow();
  return {two(t.GetHour()), two(t.GetMinute()), two(t.GetSecond())};
}

std::string TimeEvent::getSecTimeStr() const { return serverNow().ToString(); }

// ---- fields of a server time ----

std::string TimeEvent::getYearByTimes(int64_t t) const {
  return four(serverAt(t).GetYear());
}
std::string TimeEvent::getMonthByTimes(int64_t t) const {
  return two(serverAt(t).GetMonth());
}
std::string TimeEvent::getDayByTimes(int64_t t) const {
  return two(serverAt(t).GetDay());
}
std::string TimeEvent::getHourByTimes(int64_t t) const {
  return two(serverAt(t).GetHour());
}
std::string TimeEvent::getMinByTimes(int64_t t) const {
  return two(serverAt(t).GetMinute());
}
std::string TimeEvent::getSecByTimes(int64_t t) const {
  return two(serverAt(t).GetSecond());
}

// ---- day tests ----

bool TimeEvent::isToday(std::optional<int64_t> serverEpochSecs) const {
  if (!serverEpochSecs) return false;
  // The given time needs only the zone shift, since it is already server time; the current time
  // also gets difTime_. Both then sit on one scale.
  CQzDateTime a = serverAt(*serverEpochSecs), b = serverNow();
  return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

bool TimeEvent::isTodayLocal(std::optional<int64_t> deviceSecs) const {
  if (!deviceSecs) return false;
  // Neither offset is added: both moments are device times read in the device's zone, so near
  // midnight the answer can differ from isToday.
  CQzDateTime a(*deviceSecs, deviceShift()), b(QzTimeSecs(), deviceShift());
  return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

int64_t TimeEvent::getTodayPassSecs() const {
  CQzDateTime t = serverNow();
  return getTodayPassSecsByHMS(t.GetHour(), t.GetMinute(), t.GetSecond());
}

// The result is in server wall-clock seconds, the scale of getTimes, and not in the epoch seconds
// that time returns.
int64_t TimeEvent::getSecTimeByHMS(int h, int m, int s) const {
  CQzDateTime today = serverNow();
  return CQzDateTime::FromFields(today.GetYear(), today.GetMonth(), today.GetDay(), h, m, s, deviceShift())
      .GetTimeValue();
}

// Takes the date from the device's calendar, so the result compares with QzTimeSecs, not with
// getTimes.
int64_t TimeEvent::getLocalSecTimeByHMS(int h, int m, int s) const {
  CQzDateTime today(QzTimeSecs(), deviceShift());
  return CQzDateTime::FromFields(today.GetYear(), today.GetMonth(), today.GetDay(), h, m, s, deviceShift())
      .GetTimeValue();
}

std::tuple<int, int, int> TimeEvent::getPropHMS(int64_t epochSecs) {
  // A fixed eight hours and no device shift make the result independent of the device's zone: 0
  // gives 8, 0, 0.
  CQzDateTime t(epochSecs + 28800, 0);
  return {t.GetHour(), t.GetMinute(), t.GetSecond()};
}

// ---- timers ----

int TimeEvent::addOnceDealyEvent(double delaySecs, Callback cb, std::weak_ptr<void> owner) {
  // Must be read before the owner is moved below. An empty pointer counts as expired, so a call
  // made without an owner is not dropped later for lacking one.
  bool hasOwner = !owner.expired();
  delayHandleMap_[++eventID_] = DelayEntry{true, QzTimeSecs(), delaySecs, std::move(cb), std::move(owner), hasOwner};
  return eventID_;
}

int TimeEvent::addForeverDealyEvent(double periodSecs, Callback cb, std::weak_ptr<void> owner) {
  bool hasOwner = !owner.expired();
  delayHandleMap_[++eventID_] =
      DelayEntry{false, QzTimeSecs(), periodSecs, std::move(cb), std::move(owner), hasOwner};
  return eventID_;
}

std::optional<int> TimeEvent::addOnceSpeTimeEvent(int h, int m, int s, Callback cb, std::weak_ptr<void> owner) {
  // Hour 24 and second 60 are accepted. A refused time uses up no id.
  if (h < 0 || h > 24 || m < 0 || m > 59 || s < 0 || s > 60) {
    logError("addOnceSpeTimeEvent");
    return std::nullopt;
  }
  bool hasOwner = !owner.expired();
  speTimeHandleMap_[++eventID_] = TimedEntry{getSecTimeByHMS(h, m, s), std::move(cb), std::move(owner), hasOwner};
  return eventID_;
}

std::optional<int> TimeEvent::addOnceToadaySpeTimeEvent(int h, int m, int s, Callback cb,
                                                        std::weak_ptr<void> owner) {
  auto id = addOnceSpeTimeEvent(h, m, s, std::move(cb), std::move(owner));
  // Moves the entry from today to the same clock time one day later. The test keeps operator[]
  // from adding a blank entry after a refusal.
  if (id) speTimeHandleMap_[*id].times = satAdd(speTimeHandleMap_[*id].times, 86400);
  return id;
}

void TimeEvent::delEvent(int id) {
  // Both maps share one id counter, so the id is in one of them at most; erasing an absent id does
  // nothing.
  delayHandleMap_.erase(id);
  speTimeHandleMap_.erase(id);
}

void TimeEvent::delAllEvent() {
  delayHandleMap_.clear();
  speTimeHandleMap_.clear();
  // Numbering starts again at 1, so ids handed out earlier must not be used after this. With
  // difTime_ at zero, server time follows the device clock until the next sync.
  eventID_ = 0;
  difTime_ = 0;
}

bool TimeEvent::runProtected(const Callback& cb, const std::weak_ptr<void>& owner, bool hasOwner) {
  if (hasOwner && owner.expired()) return false;
  if (!cb) return false;
  // An exception that escaped would end the runner's loop and skip the calls still due in that
  // poll.
  try {
    cb();
    return true;
  } catch (const std::exception&) {
    return false;  // a failing call is dropped without a report
  } catch (...) {
    return false;
  }
}

void TimeEvent::onUpdate() {
  delayRun();
  speTimeRun();
}

// Entries added by a callback are not in the snapshot and wait for the next poll. Time is in whole
// seconds: a 2.5 s delay started at 100 is not due at 102 and runs at 103.
void TimeEvent::delayRun() {
  struct Due {
    int id;
    int64_t start;
    double delay;
  };
  std::vector<Due> snapshot;
  snapshot.reserve(delayHandleMap_.size());
  for (auto& [id, e] : delayHandleMap_) snapshot.push_back({id, e.startTime, e.delayTime});
  int64_t now = QzTimeSecs();
  for (auto& d : snapshot) {
    if (static_cast<double>(d.start) + d.delay > static_cast<double>(now)) continue;
    auto it = delayHandleMap_.find(d.id);
    // An earlier callback in this pass may have deleted the entry.
    if (it == delayHandleMap_.end()) continue;
    DelayEntry e = it->second;  // the call may delete or replace its own entry
    bool ok = runProtected(e.callBack, e.owner, e.hasOwner);
    // The callback may have erased the entry, which would leave the old iterator dangling.
    it = delayHandleMap_.find(d.id);
    if (it == delayHandleMap_.end()) continue;
    // A repeating call also ends here when it threw, was empty or lost its owner. Otherwise the
    // next period counts from this poll, not from the due moment, so late polls cause no burst of
    // catch-up calls.
    if (e.Once || !ok) delayHandleMap_.erase(it);
    else it->second.startTime = now;
  }
}

void TimeEvent::speTimeRun() {
  std::vector<std::pair<int, int64_t>> snapshot;
  for (auto& [id, e] : speTimeHandleMap_) snapshot.emplace_back(id, e.times);
  int64_t now = getTimes();
  for (auto& [id, times] : snapshot) {
    // A call set for 1000 runs when now is 1000 to 1005; at 1006 it is passed over. The window
    // leaves room for a late poll or a small clock correction.
    if (now < times || now > satAdd(times, kWallClockWindow)) continue;
    auto it = speTimeHandleMap_.find(id);
    if (it == speTimeHandleMap_.end()) continue;
    TimedEntry e = std::move(it->second);
    // Removed before the call, so it runs at most once even if it throws, and the callback can
    // change the map freely.
    speTimeHandleMap_.erase(it);
    runProtected(e.callBack, e.owner, e.hasOwner);
  }
}

}  // namespace orv::app
