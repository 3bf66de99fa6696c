#pragma once
// The dwarves of an own-mine page, from the armature "airenkuanggong": a
// digger and a sleeper looping for good, and, after a random whole delay of
// 1 to 8 s, a runner crossing the page every 20 s in 4 s (left to right on
// a gold mine, mirrored right to left on a reputation mine). The delay is
// drawn from the dwarves' own random sequence.
#include <cstdint>
#include <memory>

#include "base/LifeToken.h"
#include "base/Random.h"
#include "engine/ui/Layout.h"

namespace orv::app {
class MyArm;
}

namespace orv::app::mineUi {

class mineDwarves : public engine::ui::Layout {
 public:
  static constexpr const char* kArmature = "airenkuanggong";
  static constexpr const char* kDir = "res/uitab/uiMine/animations/";
  static constexpr float kScale = 0.7f;
  static constexpr int kMinDelay = 1, kMaxDelay = 8;
  static constexpr double kRunEvery = 20, kRunSeconds = 4;
  static constexpr const char* kRunKey = "mineDwarfRun";

  explicit mineDwarves(int mineType);
  // Covers `size` (the page's).
  static std::shared_ptr<mineDwarves> create(int mineType, engine::Size size);
  const char* typeName() const override { return "mineDwarves"; }

  // Stops the runs and removes the dwarves.
  void stop();

  // ---- read by tests ----
  int mineType() const { return mineType_; }
  // The whole delay drawn before the first run, seconds.
  int firstDelay() const { return delay_; }
  // Runners started so far, and the one crossing now (none between runs).
  int runsStarted() const { return runs_; }
  MyArm* runner() const { return runner_.lock().get(); }
  MyArm* digger() const { return digger_.get(); }
  MyArm* sleeper() const { return sleeper_.get(); }

 private:
  void build(engine::Size size);
  void run();

  int mineType_;
  int delay_ = 0;
  int runs_ = 0;
  std::shared_ptr<MyArm> digger_, sleeper_;
  std::weak_ptr<MyArm> runner_;
  LifeToken life_;
};

// The dwarves' own random sequence (tests seed it).
Random& mineDwarfRandom();

}  // namespace orv::app::mineUi
