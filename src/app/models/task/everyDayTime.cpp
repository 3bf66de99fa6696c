/*
 * Hands out repeating server-clock timers under small local ids and splits times into hours,
 * minutes and seconds. One static registry holds the timers: addTimeEvent fills it, rmvTimeEvent
 * takes single ones out, and closeRegistry, run by the TASK_EXIT event, stops the rest. Without a
 * server clock no timer starts, and the queries that need the clock give zeros.
 */
#include "app/models/task/everyDayTime.h"

#include <optional>
#include <string>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/events/TaskEvents.h"

namespace orv::app::everyDayTime {

namespace {

constexpr const char* kExitKey = "task_everyDayTime";

struct Registry {
  int lastId = 0;
  std::map<int, int> timers;  // registry id -> server-clock event id
};

Registry& registry() {
  static Registry r;
  return r;
}

void closeRegistry() {
  Registry& r = registry();
  // The listener goes too, so that the next addTimeEvent subscribes anew and thereby knows that a
  // new registry life begins.
  if (ObjNotificationM) ObjNotificationM->removeEventListener(TASK_EXIT, ListenerKey(kExitKey));
  if (TimeEventM)
    for (const auto& [id, event] : r.timers) TimeEventM->delEvent(event);
  r = Registry{};
}

}  // namespace

int addTimeEvent(std::function<void()> fn, double interval, std::weak_ptr<void> owner) {
  Registry& r = registry();
  // A new subscription means a new life: the registry was closed, or the
  // bus (and with it the server clock) is a new one whose timers the old
  // ids do not name.
  if (ObjNotificationM &&
      ObjNotificationM->addEventListener(TASK_EXIT, [] { closeRegistry(); }, ListenerKey(kExitKey)))
    r = Registry{};
  const int id = ++r.lastId;
  // Without a clock the id is used up but names no timer, so rmvTimeEvent on it does nothing.
  if (TimeEventM) r.timers[id] = TimeEventM->addForeverDealyEvent(interval, std::move(fn), std::move(owner));
  return id;
}

void rmvTimeEvent(int id) {
  Registry& r = registry();
  auto it = r.timers.find(id);
  if (it == r.timers.end()) return;
  if (TimeEventM) TimeEventM->delEvent(it->second);
  r.timers.erase(it);
}

size_t timeEventCount() { return registry().timers.size(); }

// 3725 seconds give 1, 2 and 5; a negative duration counts as 0, and hours run on past 24.
HMS getNotYmdHMS(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return HMS{seconds / 3600, seconds % 3600 / 60, seconds % 60};
}

HMS getHMS(int64_t serverTime) {
  if (!TimeEventM) return {};
  return HMS{std::stoll(TimeEventM->getHourByTimes(serverTime)), std::stoll(TimeEventM->getMinByTimes(serverTime)),
             std::stoll(TimeEventM->getSecByTimes(serverTime))};
}

int64_t getSecondByHMS(int64_t serverTime) {
  const HMS t = getHMS(serverTime);
  return t.H * 3600 + t.M * 60 + t.S;
}

int64_t getSecondByYmdHMS(int year, int month, int day, int hour, int minute, int second) {
  return TimeEventM ? TimeEventM->time(year, month, day, hour, minute, second) : 0;
}

}  // namespace orv::app::everyDayTime
