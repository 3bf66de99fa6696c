#pragma once
// One touch phase handed to the main city's scroll, in screen coordinates:
// "began" (the previous point is the press point), "moved" (the previous
// point is the last one) or "ended" (the previous point is left as it was).
#include <string>

namespace orv::app {

struct CityTouch {
  std::string name;
  float prevX = 0, prevY = 0, x = 0, y = 0;
  bool operator==(const CityTouch&) const = default;
};

}  // namespace orv::app
