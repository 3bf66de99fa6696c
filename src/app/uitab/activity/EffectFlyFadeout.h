#pragma once
// A short text effect: a line of text on an optional stretched background
// that either pops up, holds and vanishes, or rises while it fades; then it
// calls its end callback and removes itself from its parent.
//
// Pop: shrunk to nothing, grows to 1.2 in 0.1 s, settles to 1 in 0.1 s,
// holds flyTime, shrinks to nothing in 0.1 s (flyTime + 0.3 s in all).
// Fly: waits 0.4 x delayTime, rises flyHeight over flyTime while every part
// of it fades out over the same time.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class EffectFlyFadeout : public engine::ui::Layout {
 public:
  static constexpr const char* kDefaultBg = "res/common/texture/background/bg_10.png";
  static constexpr float kMinBgWidth = 500;
  static constexpr float kBgPadX = 40, kBgPadY = 16;
  static constexpr double kPopStep = 0.1;
  static constexpr float kPopOvershoot = 1.2f;
  static constexpr double kFlyDelayShare = 0.4;

  struct Params {
    std::string text;
    engine::Color3B color{0, 255, 42};
    engine::Color4B outlineColor{0, 0, 0, 255};
    float size = 18;
    bool hasBg = true;
    std::string bgPath = kDefaultBg;
    std::function<void()> endBackFun;
    engine::Node* parTarget = nullptr;
    std::optional<engine::Vec2> point;
    double delayTime = 0;
    float flyHeight = 80;
    double flyTime = 1.3;
    std::string effType = "pop";  // "fly" rises; anything else pops
  };

  // Builds the effect, adds it to parTarget (at point) and starts it.
  static std::shared_ptr<EffectFlyFadeout> create(Params params);

  bool flies() const { return fly_; }
  engine::Node* background() const { return bg_.get(); }
  engine::Node* label() const { return label_.get(); }
  // The whole animation's length, from the start to the end callback.
  double duration() const;

 private:
  void build();
  void start();

  Params params_;
  bool fly_ = false;
  std::shared_ptr<engine::Node> bg_;
  std::shared_ptr<engine::Node> label_;
};

}  // namespace orv::app
