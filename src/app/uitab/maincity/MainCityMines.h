#pragma once
// The main city's part of the mines: on entry it registers the mine
// handlers under the city (so they live as long as it does) and sends the
// first requests; from then on a global timer runs the mine tick every
// second, whatever screen is on top, and the marker check it posts is what
// the city's mine building follows.
#include <cstdint>

#include "app/MsgOwner.h"
#include "base/LifeToken.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

class MainCityMines {
 public:
  static constexpr double kCallSecs = 1.0;

  MainCityMines() = default;
  ~MainCityMines();
  MainCityMines(const MainCityMines&) = delete;
  MainCityMines& operator=(const MainCityMines&) = delete;

  void start(MsgOwner* city);
  void stop();
  // One second of the mines (assist invitations, finished mines, energy).
  static void step();

 private:
  LifeToken alive_;
  engine::TimerId timer_ = 0;
  uint64_t timerGeneration_ = 0;
};

}  // namespace orv::app
