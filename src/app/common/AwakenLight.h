#pragma once
// The awakening light of a figure of six stars or more: an "awaken"
// armature shown on each of the figure's bones "awaken" and "awaken2" (its
// aura behind the figure and its sparks in front), playing the light of the
// figure's awakening step, star - 5, for good. A figure without those bones,
// or of five stars or fewer, gets none.
//
// The light is loaded straight from its folder, outside any registry of
// its screen, so that what pauses the screen's own animations (the battle's
// spotlight) leaves it shining.
#include <memory>
#include <string>
#include <vector>

#include "app/common/MyArm.h"
#include "engine/armature/Armature.h"

namespace orv::app {

class AwakenLight {
 public:
  static constexpr const char* kFolder = "res/common/animations/awaken/";
  static constexpr const char* kArmature = "awaken";
  static constexpr int kFirstStar = 6;
  static constexpr int kLastStep = 5;
  // The display of the bone that shows the light (display 0 is the bone's
  // own still picture).
  static constexpr int kDisplay = 1;

  // The step of a star count: 0 below six stars, else star - 5 up to 5.
  static int stepOf(int star);
  // "awaken_" and the step.
  static std::string movementOf(int step);

  // Puts the light on `figure`'s bones at `speed` (the armature's speed
  // scale) and starts it. Nothing for step 0 or a figure without the bones.
  void attach(engine::Armature& figure, int star, float speed);
  // Every kept bone shows its light again and every light starts over,
  // visible (after a death, a change of body or anything that hid them).
  void restart();
  bool empty() const { return lights_.empty(); }
  size_t size() const { return lights_.size(); }

 private:
  struct Light {
    std::weak_ptr<engine::Node> bone;
    std::shared_ptr<MyArm> arm;
    int display = kDisplay;
  };
  std::vector<Light> lights_;
  std::string movement_;
};

}  // namespace orv::app
