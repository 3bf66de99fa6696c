#pragma once
// What a place on the world boss's damage list is paid, as the world-boss
// screens show it: the coins and the battle souls of the place's band, each
// after its icon, on one line.
#include <memory>
#include <string>

#include "app/models/worldboss/WorldBossM.h"
#include "engine/ui/Layout.h"

namespace orv::app {

struct WorldBossAwardStrip {
  static constexpr const char* kCoinIcon = "res/common/texture/coin.png";
  static constexpr const char* kSoulIcon = "res/common/texture/zhanhun.png";

  // A whole amount as the reward lists show it: up to 99999 as it is, then
  // in units of ten thousand ("万").
  static std::string amount(double v);
  // The line, its content size that of what it shows, anchored at its left
  // middle; `iconSide` the icons' height. A `column` width lets the battle
  // souls of a list's lines start at one place whatever the coins' width.
  static std::shared_ptr<engine::ui::Layout> create(const WorldBossAwardRank& band, float fontSize, float iconSide,
                                                    float column = 0);
};

}  // namespace orv::app
