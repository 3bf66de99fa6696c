#pragma once
// A node's box on the screen: its content rectangle carried to world space
// (design units from the bottom left), whatever its anchor, scale or flip.
#include <algorithm>
#include <cmath>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace orv::test {

inline engine::Rect worldBox(const engine::Node& n) {
  const engine::Size s = n.getContentSize();
  const engine::Vec2 a = n.convertToWorldSpace({0, 0}), b = n.convertToWorldSpace({s.width, s.height});
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

}  // namespace orv::test
