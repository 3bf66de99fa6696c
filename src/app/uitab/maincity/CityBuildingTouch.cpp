#include "app/uitab/maincity/CityBuildingTouch.h"

#include <cmath>

namespace orv::app {

using engine::ui::TouchEventType;

void CityBuildingTouch::release(const std::string& name) {
  pressed_.reset();
  if (hooks_.tint) hooks_.tint(name, false);
}

bool CityBuildingTouch::onTouch(const std::string& name, TouchEventType phase, engine::Vec2 worldPos) {
  if (pressed_ && *pressed_ != name) {
    // Another building is held: this one's release or cancel ends that press,
    // and the held building takes back its resting tint.
    if (phase == TouchEventType::Ended || phase == TouchEventType::Canceled) release(*pressed_);
    return false;
  }
  switch (phase) {
    case TouchEventType::Began:
      pressed_ = name;
      pressedAt_ = worldPos;
      if (hooks_.tint) hooks_.tint(name, true);
      return false;
    case TouchEventType::Canceled:
      if (pressed_) release(name);
      return false;
    case TouchEventType::Ended: {
      if (!pressed_) return false;  // a release without a press
      const bool still =
          std::fabs(worldPos.x - pressedAt_.x) < kTapSlack && std::fabs(worldPos.y - pressedAt_.y) < kTapSlack;
      release(name);
      if (!still) return false;
      if (hooks_.tapped) hooks_.tapped(name);
      return true;
    }
    case TouchEventType::Moved:
      return false;
  }
  return false;
}

}  // namespace orv::app
