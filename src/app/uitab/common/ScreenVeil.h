#pragma once
// The dark layer under a popup: it covers the whole screen and takes every
// touch, so nothing behind the popup reacts while it is open.
#include <cstdint>

#include "app/uitab/common/KitScene.h"
#include "engine/ui/Layout.h"

namespace orv::app {

inline constexpr uint8_t kScreenVeilOpacity = 180;

inline void veilScreen(engine::ui::Layout& layer, uint8_t opacity = kScreenVeilOpacity) {
  layer.setContentSize(screenSize());
  layer.setBackGroundColor({0, 0, 0});
  layer.setBackGroundColorOpacity(opacity);
  layer.setTouchEnabled(true);
  layer.setSwallowTouches(true);
}

}  // namespace orv::app
