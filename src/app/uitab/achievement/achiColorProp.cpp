#include "app/uitab/achievement/achiColorProp.h"

#include <array>

namespace orv::app::achiColorProp {

engine::Color3B getColor(int index) {
  static constexpr std::array<engine::Color3B, 4> kColors{{
      {0, 0, 0},       // plain text
      {255, 0, 0},     // the highlighted value
      {120, 52, 8},    // the title: dark amber on the light strip
      {70, 96, 150},   // the date: slate blue
  }};
  return index >= 0 && index < static_cast<int>(kColors.size()) ? kColors[static_cast<size_t>(index)] : kColors[0];
}

}  // namespace orv::app::achiColorProp
