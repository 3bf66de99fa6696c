#pragma once
// The main city's part of the demon invasion: on entry it registers the
// invasion's two permanent handlers under the city's handle and asks
// quietly for the invasion list; it asks again after a reconnect re-entry
// and when the application returns to the foreground, and it counts every
// invasion down on each frame while the city lives.
#include <cstdint>
#include <memory>

#include "app/MsgOwner.h"
#include "base/LifeToken.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

class MainCityEvil {
 public:
  explicit MainCityEvil(std::weak_ptr<MsgOwner> owner) : owner_(std::move(owner)) {}
  ~MainCityEvil();
  MainCityEvil(const MainCityEvil&) = delete;
  MainCityEvil& operator=(const MainCityEvil&) = delete;

  // `onForeground`: also ask again on each return to the foreground (the
  // caller may ask then itself).
  void start(bool onForeground = true);
  void stop();

 private:
  std::weak_ptr<MsgOwner> owner_;
  LifeToken alive_;
  engine::TimerId timer_ = 0;
  uint64_t timerGeneration_ = 0;
  bool listening_ = false;
};

}  // namespace orv::app
