#include "engine/text/OutlineRing.h"

#include <algorithm>
#include <vector>

namespace orv::engine {

Image outlineRing(const Image& body, int radius, Color4B colour) {
  if (body.empty() || radius <= 0) return body.empty() ? Image{} : Image(body.width, body.height);
  const int w = body.width + 2 * radius, h = body.height + 2 * radius;
  // Horizontal spans of the disc, one per row offset.
  std::vector<int> span(static_cast<size_t>(2 * radius + 1));
  for (int dy = -radius; dy <= radius; ++dy) {
    int dx = 0;
    while ((dx + 1) * (dx + 1) + dy * dy <= radius * radius) ++dx;
    span[static_cast<size_t>(dy + radius)] = dx;
  }
  // Row maxima first (alpha of the body over each disc row's span), then the
  // disc as the maximum of those over the rows.
  Image out(w, h, {colour.r, colour.g, colour.b, 0});
  auto alpha = [&](int x, int y) { return body.rgba[(static_cast<size_t>(y) * body.width + x) * 4 + 3]; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int best = 0;
      for (int dy = -radius; dy <= radius && best < 255; ++dy) {
        int by = y - radius + dy;
        if (by < 0 || by >= body.height) continue;
        int reach = span[static_cast<size_t>(dy + radius)];
        int x0 = std::max(0, x - radius - reach), x1 = std::min(body.width - 1, x - radius + reach);
        for (int bx = x0; bx <= x1; ++bx) best = std::max<int>(best, alpha(bx, by));
      }
      out.rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = static_cast<uint8_t>(best * colour.a / 255);
    }
  }
  return out;
}

}  // namespace orv::engine
