#pragma once
// Which building of the main city is being pressed. Only one building can be
// held at a time; a release counts as a tap only when the building stood
// still (it moved less than kTapSlack units on both axes since the press),
// so that a drag which starts on a building scrolls the city and opens
// nothing. A release or cancel on another building while one is held ends
// that press: the held building's own release then opens nothing.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/ui/UiTypes.h"

namespace orv::app {

class CityBuildingTouch {
 public:
  static constexpr float kTapSlack = 60;

  struct Hooks {
    // The building's pressed look (true) or its resting tint (false).
    std::function<void(const std::string& name, bool pressed)> tint;
    // A completed tap on the building.
    std::function<void(const std::string& name)> tapped;
  };

  explicit CityBuildingTouch(Hooks hooks) : hooks_(std::move(hooks)) {}

  // One phase on the touch area `name`, which now stands at `worldPos`.
  // True when the phase completed a tap (what a guide step waits for).
  bool onTouch(const std::string& name, engine::ui::TouchEventType phase, engine::Vec2 worldPos);

  const std::optional<std::string>& pressed() const { return pressed_; }

 private:
  void release(const std::string& name);

  Hooks hooks_;
  std::optional<std::string> pressed_;
  engine::Vec2 pressedAt_;
};

}  // namespace orv::app
