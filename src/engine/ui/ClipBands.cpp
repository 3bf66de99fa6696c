/*
 * Approximates a rounded rectangle by a stack of plain rectangles ordered by rising y, and tests
 * points against the true curve. Both limit the radius in the same way, so they agree on the
 * shape.
 */
#include "engine/ui/ClipBands.h"

#include <algorithm>
#include <cmath>

namespace orv::engine::ui {
namespace {
// The radius stops at half the shorter side: a 100 by 40 box asked for 30 gets 20.
float clampRadius(const Rect& box, float radius) {
  return std::clamp(radius, 0.0f, std::min(box.size.width, box.size.height) / 2);
}
}  // namespace

std::vector<Rect> roundedClipBands(const Rect& box, float radius) {
  float r = clampRadius(box, radius);
  if (r <= 0) return {box};
  // About one band per unit of radius, up to the cap: 3.5 gives 4 bands of 0.875.
  int n = std::clamp(static_cast<int>(std::ceil(r)), 1, kMaxBandsPerCorner);
  float step = r / static_cast<float>(n);
  std::vector<Rect> bands;
  bands.reserve(2 * n + 1);
  // With radius 10, a distance of 2 gives dy 8 and an inset of 10 - 6 = 4.
  auto inset = [&](float fromEdge) {  // horizontal inset at a distance from the top or bottom edge
    float dy = r - fromEdge;
    return r - std::sqrt(std::max(0.0f, r * r - dy * dy));
  };
  for (int i = 0; i < n; ++i) {  // bottom corners, outermost band first
    float mid = (static_cast<float>(i) + 0.5f) * step;
    float dx = inset(mid);
    bands.push_back(Rect(box.minX() + dx, box.minY() + i * step, box.size.width - 2 * dx, step));
  }
  // Left out when the corner bands already fill the height.
  if (box.size.height > 2 * r) bands.push_back(Rect(box.minX(), box.minY() + r, box.size.width, box.size.height - 2 * r));
  for (int i = n - 1; i >= 0; --i) {  // top corners
    float mid = (static_cast<float>(i) + 0.5f) * step;
    float dx = inset(mid);
    bands.push_back(Rect(box.minX() + dx, box.maxY() - (i + 1) * step, box.size.width - 2 * dx, step));
  }
  return bands;
}

bool roundedRectContains(const Rect& box, float radius, Vec2 p) {
  if (!box.contains(p)) return false;
  float r = clampRadius(box, radius);
  if (r <= 0) return true;
  // Distance to the nearest corner's circle centre, only in the corner squares.
  float cx = std::clamp(p.x, box.minX() + r, box.maxX() - r);
  float cy = std::clamp(p.y, box.minY() + r, box.maxY() - r);
  float dx = p.x - cx, dy = p.y - cy;
  return dx * dx + dy * dy <= r * r + 1e-3f;
}

}  // namespace orv::engine::ui
