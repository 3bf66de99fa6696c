#pragma once
// The world's clock: the machine's wall clock plus an offset the control
// path moves (a day forward to try the day change), and the server day it
// gives in the server's time zone, the zone the client reads its dates in.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Clock.h"

namespace orv::devserver::world {

// A wall clock that stands still at one moment: the world of a player run
// on a virtual clock (the journey) takes its time from that player alone,
// which moves it with the control path's clock steps, so that what the world
// counts (stamina, the day) and what it does a while later (a push, a
// duel's frames: GameTimers) follow the player's clock and not the
// machine's pace. Its steady time runs with the machine: connections still
// time out in real time.
class HeldClock final : public Clock {
 public:
  explicit HeldClock(int64_t epochSecs) : epochSecs_(epochSecs) {}
  double deviceSeconds() const override { return static_cast<double>(epochSecs_); }
  int64_t deviceMillis() const override { return epochSecs_ * 1000; }
  double processSeconds() const override { return machine_.processSeconds(); }
  double monotonicSeconds() const override { return machine_.monotonicSeconds(); }

 private:
  int64_t epochSecs_;
  SystemClock machine_;
};

// On a held clock (above) the offset is all that moves the world's time.
class ServerClock {
 public:
  ServerClock(const Clock& wall, int zoneHours)
      : wall_(wall), zoneHours_(zoneHours), held_(dynamic_cast<const HeldClock*>(&wall) != nullptr) {}

  // Whole epoch seconds of the server.
  int64_t nowSecs() const;
  // Epoch milliseconds of the server.
  int64_t nowMillis() const { return wall_.deviceMillis() + offsetMillis_.load(); }
  // Days since the epoch in the server's zone.
  int64_t today() const { return dayOf(nowSecs()); }
  int64_t dayOf(int64_t epochSecs) const;
  // The epoch seconds of a server day's midnight.
  int64_t midnightOf(int64_t day) const { return day * 86400 - static_cast<int64_t>(zoneHours_) * 3600; }
  // "2026-01-02 07:00:00" in the server's zone.
  std::string describe(int64_t epochSecs) const;

  // The offset is read on the session threads too.
  int64_t offsetMillis() const { return offsetMillis_.load(); }
  void setOffsetMillis(int64_t ms) { offsetMillis_ = ms; }
  // Whole seconds of the offset (rounded down).
  int64_t offsetSecs() const;
  void setOffsetSecs(int64_t secs) { offsetMillis_ = secs * 1000; }
  // Steady seconds for time-outs: the machine's, on any clock.
  double steadySecs() const { return wall_.monotonicSeconds(); }
  // Whether the clock stands still but for the control path's moves.
  bool held() const { return held_; }
  // Seconds for what the world paces (a duel's frames, a timed push): the
  // machine's steady time, or on a held clock the server's time, so that
  // they follow the player who holds it.
  double gameSecs() const { return held_ ? static_cast<double>(nowMillis()) / 1000.0 : steadySecs(); }

 private:
  const Clock& wall_;
  int zoneHours_;
  bool held_;
  std::atomic<int64_t> offsetMillis_{0};
};

// A move of the clock as the control path writes it: "+1d", "-2h", "+30m",
// "45s", "+90" (seconds), "+250ms", "reset" back to the machine's clock, or
// "midnight-90s" to that long before the server's next midnight (a test
// that wants the day to turn while it watches).
struct ClockStep {
  ClockStep() = default;
  ClockStep(bool r, int64_t s, std::optional<int64_t> before = std::nullopt)
      : reset(r), secs(s), beforeMidnight(before) {}
  // "+250ms": a step of milliseconds (a held clock moved frame by frame).
  static ClockStep ofMillis(int64_t ms) {
    ClockStep s;
    s.millis = ms;
    return s;
  }
  bool reset = false;
  int64_t secs = 0;
  int64_t millis = 0;  // besides secs
  std::optional<int64_t> beforeMidnight;
};
// Nothing for any other text, or a step past ten years.
std::optional<ClockStep> parseClockStep(std::string_view text);

}  // namespace orv::devserver::world
