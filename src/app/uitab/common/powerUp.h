#pragma once
// The power-gain pop-up: "战力" and "+gain" on the power plate, scaled in,
// held, then rising as it fades out, and gone. The full panel of the UI kit
// takes its place; this one already shows the gain and removes itself.
#include <cstdint>
#include <memory>

#include "engine/core/Node.h"

namespace orv::app {

class powerUp : public engine::Node {
 public:
  static constexpr const char* kPlate = "res/common/texture/powerBg.png";
  static constexpr float kX = 568, kY = 320;
  // Scale in 0.18 s, settle 0.05 s, hold 0.8 s, rise while fading 0.5 s.
  static constexpr double kLifetime = 0.18 + 0.05 + 0.8 + 0.5;

  static std::shared_ptr<powerUp> create();
  const char* typeName() const override { return "powerUp"; }

  // Shows the gain and starts the animation that ends by removing the panel.
  void setPowerValue(int64_t gain);
  int64_t getPowerValue() const { return gain_; }
  const std::string& getText() const { return text_; }

 private:
  int64_t gain_ = 0;
  std::string text_;
};

// A pop-up for the gain, on the current root screen's layer above everything
// (MAXPRIORITY + 1); until screens stand on the screen stack, on the running
// scene. Nothing without a running scene.
void showPowerUp(int64_t gain);

}  // namespace orv::app
