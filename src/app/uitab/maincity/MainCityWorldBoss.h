#pragma once
// The main city's part of the world boss: on entry it sets the boss's
// status and, when the feature is open in the zone, asks quietly for the
// world-boss record (no spinner, no screen); from then on a global timer
// runs the status check every second, so the end of a window reaches a
// boss battle under other screens.
#include <cstdint>

#include "base/LifeToken.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

class MainCityWorldBoss {
 public:
  static constexpr double kCallSecs = 1.0;

  MainCityWorldBoss() = default;
  ~MainCityWorldBoss();
  MainCityWorldBoss(const MainCityWorldBoss&) = delete;
  MainCityWorldBoss& operator=(const MainCityWorldBoss&) = delete;

  void start();
  void stop();
  // One second of the world boss: its status from the server clock.
  static void step();

 private:
  LifeToken alive_;
  engine::TimerId timer_ = 0;
  uint64_t timerGeneration_ = 0;
};

}  // namespace orv::app
