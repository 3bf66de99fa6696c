#pragma once
// The power-gain pop-up: "战力" followed by "+" and the gain on the power
// plate. It pops in, holds, rises while it fades out and removes itself,
// 1.53 s after the gain is set; gains in a row give pop-ups over each other.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

class ObjNotification;

class powerUp : public engine::ui::ImageView {
 public:
  static constexpr const char* kPlate = "res/common/texture/powerBg.png";
  static constexpr const char* kFont = "res/common/fonts/break.fnt";
  static constexpr float kX = 568, kY = 320;
  static constexpr double kPopTime = 0.18, kSettleTime = 0.05, kHoldTime = 0.8, kRiseTime = 0.5;
  static constexpr float kPopScale = 1.75f, kRise = 100;
  static constexpr double kLifetime = kPopTime + kSettleTime + kHoldTime + kRiseTime;

  powerUp();
  static std::shared_ptr<powerUp> create();
  const char* typeName() const override { return "powerUp"; }

  // Shows the gain and starts the animation that ends by removing the pop-up.
  void setPowerValue(int64_t value);
  int64_t getPowerValue() const { return value_; }
  const std::string& getText() const { return lab_->getString(); }
  engine::ui::TextBMFont& lab() { return *lab_; }

 private:
  std::shared_ptr<engine::ui::TextBMFont> lab_;
  int64_t value_ = 0;
};

// A pop-up for a gain on the active root screen's layer, above everything on
// it (MAXPRIORITY + 1); on the running scene while there is no such screen.
// Nothing for a gain that is not above 0, or when there is nowhere to show it.
void showPowerUp(int64_t gain);
// Shows a pop-up for every HERO_POWER_GAIN on the bus (one listener; a second
// call while it listens adds none). Listeners end with the return to login,
// so this is called at each entry into the game.
void listenForPowerGains(ObjNotification& bus);

}  // namespace orv::app
