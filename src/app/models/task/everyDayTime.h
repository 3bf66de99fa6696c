#pragma once
// Time of day for the task screens, and their registry of repeating timers.
// The registry opens with its first timer and closes when the task screen
// does (the TASK_EXIT event): then every timer it holds stops and ids count
// from 1 again.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace orv::app::everyDayTime {

struct HMS {
  int64_t H = 0;
  int64_t M = 0;
  int64_t S = 0;
  bool operator==(const HMS&) const = default;
};

// Starts a timer that calls `fn` every `interval` seconds; a new id (1, 2 ...
// per registry life). With an owner the timer stops with it.
int addTimeEvent(std::function<void()> fn, double interval, std::weak_ptr<void> owner = {});
void rmvTimeEvent(int id);
// The timers the registry holds.
size_t timeEventCount();

// A duration as whole hours, remaining minutes and seconds.
HMS getNotYmdHMS(int64_t seconds);
// The time of day of a server time, in the server's zone.
HMS getHMS(int64_t serverTime);
// The seconds since midnight of that time of day, in the server's zone.
int64_t getSecondByHMS(int64_t serverTime);
// The instant of that server-zone date and time.
int64_t getSecondByYmdHMS(int year, int month, int day, int hour, int minute, int second);

}  // namespace orv::app::everyDayTime
