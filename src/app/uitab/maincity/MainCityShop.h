#pragma once
// The main city's part of the mystery shop: on entry it takes the shop's
// pushes under the city's wrapper; a global timer then runs the merchant's
// stay countdown every second, whatever screen is on top; on the return to
// the foreground, while the merchant is present, it asks quietly for the
// current guard and installs it.
#include <cstdint>

#include "base/LifeToken.h"
#include "engine/core/Scheduler.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

class UIControl;

class MainCityShop {
 public:
  static constexpr double kCallSecs = 1.0;
  static constexpr const char* kListenerKey = "mainCityShop";

  MainCityShop() = default;
  ~MainCityShop();
  MainCityShop(const MainCityShop&) = delete;
  MainCityShop& operator=(const MainCityShop&) = delete;

  // `city` owns the registrations; `node` ends the foreground listener.
  void start(UIControl* city, engine::Node* node);
  void stop();
  // One second of the merchant's stay.
  static void step();

 private:
  LifeToken alive_;
  engine::TimerId timer_ = 0;
  uint64_t timerGeneration_ = 0;
};

}  // namespace orv::app
