#pragma once
// The stamina counter: between two server values it counts the points that
// regenerate (one every VitRefreshCD seconds of server time, up to the cap of
// the squad level) into the player record's stamina, once a second and at
// once on the return to the foreground, which catches up the points of the
// time away. The server's countdown, when the record carries one, is taken
// over at the next count. One exists per login.
#include <cstdint>
#include <optional>

#include "base/LifeToken.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

class PlayerRecord;

class VitM {
 public:
  static constexpr double subTime = 1;  // seconds between counts

  // Starts the 1 s timer (when a scheduler runs), subscribes to the
  // foreground and level events, reads the cap and the interval, takes the
  // record's countdown and counts once.
  explicit VitM(PlayerRecord& player);
  ~VitM();
  VitM(const VitM&) = delete;
  VitM& operator=(const VitM&) = delete;

  void countVit();
  void countMaxVit();
  int64_t getVit() const;
  int64_t getMaxVit() const { return maxVit_; }
  int64_t getVitRefr() const { return vitRefr_; }
  int64_t getCurrVitRefrCD() const { return vitRefrCD_; }
  int64_t getCurrVitRefrTotalCD() const { return currVitRefrTotalCD_; }
  // Stops the timer and both subscriptions.
  void doClear();
  bool running() const { return sHandle_ != 0; }

 private:
  static int64_t serverNow();

  PlayerRecord& player_;
  engine::TimerId sHandle_ = 0;
  bool subscribed_ = false;
  int64_t vitRefr_ = 360;
  int64_t vitRefrCD_ = 360;
  int64_t oldSeconds_ = 0;
  int64_t maxVit_ = 0;
  int64_t currVitRefrTotalCD_ = 0;
  LifeToken alive_;
};

}  // namespace orv::app
