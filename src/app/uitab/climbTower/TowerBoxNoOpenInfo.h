#pragma once
// The box preview of a tower floor: a small plate telling what the floor's
// box holds before it is opened (the coins for the player's level, the sun
// money of some floors, a mystery reward). It pops in, waits a second and
// closes by itself; a tap outside the plate closes it at once. The callback
// runs once, when the preview has gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class TowerBoxNoOpenInfo : public engine::ui::Layout {
 public:
  using Done = std::function<void()>;
  static constexpr const char* kPlate = "res/common/texture/background/bg_18.png";
  static constexpr const char* kCoin = "res/common/texture/coin.png";
  static constexpr const char* kSunMoney = "res/common/texture/SunMoney.png";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr float kPlateW = 300, kPlateH = 200;
  static constexpr float kIconH = 40, kIconX = 70, kLabelX = 150, kTop = 20, kGap = 10;
  static constexpr float kLabelSize = 22;
  static constexpr double kGrow = 0.2, kSettle = 0.1, kWait = 1.0, kFade = 0.2;

  // The lines of one floor's preview; nothing when the floor has no row.
  struct Lines {
    int64_t coins = 0;
    std::optional<int64_t> sunMoney;  // only when present and not 0
  };
  static std::optional<Lines> linesFor(int floorIndex, int playerLevel);

  explicit TowerBoxNoOpenInfo(int floorIndex);
  // Nothing (logged) for a floor without a row: the preview opens nothing.
  static std::shared_ptr<TowerBoxNoOpenInfo> create(int floorIndex);
  const char* typeName() const override { return "TowerBoxNoOpenInfo"; }

  // Touchable layer, backdrop, plate (pops in), close-on-touch.
  void doInit(Done callback);
  void doEnter();
  void initWaitClose();
  // Closes once: touch off, pending steps stopped, fade out, callback, gone.
  void doClose();
  void removeEvent();

  int floorIndex() const { return floorIndex_; }
  engine::ui::Layout* plate() const { return plate_.get(); }
  engine::ui::Text* coinLabel() const { return coinLabel_.get(); }
  engine::ui::Text* sunLabel() const { return sunLabel_.get(); }
  engine::ui::Text* mysteryLabel() const { return mysteryLabel_.get(); }
  bool closing() const { return closing_; }

 private:
  void createLayoutBgcolor();
  void createUI();
  void initEvent();
  std::weak_ptr<TowerBoxNoOpenInfo> weakSelf();

  int floorIndex_ = 0;
  Lines lines_;
  Done callBack_;
  bool closing_ = false;
  std::shared_ptr<engine::ui::Layout> plate_;
  std::shared_ptr<engine::ui::Text> coinLabel_, sunLabel_, mysteryLabel_;
};

}  // namespace orv::app
