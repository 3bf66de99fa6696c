/*
 * Blends one colour over a rectangle of 32-bit pixels, clipped to the span. The colour is
 * multiplied by its alpha once up front, leaving one multiplication and one addition per channel.
 */
#include "engine/backend/sdl/BlendFill.h"

#include <algorithm>

#include "engine/backend/sdl/SoftPixel.h"

namespace orv::engine {
namespace {

using softpx::div255;

// 16 bits all the way, so the compiler can work on eight channels at once.
constexpr uint8_t fillOver(uint8_t below, uint16_t inva, uint8_t add) {
  // With alpha 51, inva is 204: a channel of 100 under a colour value of 255 gives 80 + 51 = 131.
  // The product is at most 255 * 255 = 65025, which fits 16 bits.
  return static_cast<uint8_t>(div255(static_cast<uint16_t>(inva * below)) + add);
}

}  // namespace

void blendFillArgb8888(const PixelSpan& span, int x0, int y0, int x1, int y1, Color4B c) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, span.width);
  y1 = std::min(y1, span.height);
  // x1 and y1 are exclusive, so an empty or fully clipped rectangle ends here.
  if (!span.pixels || x1 <= x0 || y1 <= y0) return;
  const uint16_t a = c.a, inva = static_cast<uint16_t>(255 - a);
  const auto premul = [a](uint8_t v) { return static_cast<uint8_t>(div255(static_cast<uint16_t>(v * a))); };
  // In memory a pixel is blue, green, red, alpha.
  const uint8_t add[4] = {premul(c.b), premul(c.g), premul(c.r), static_cast<uint8_t>(a)};
  auto* row = reinterpret_cast<uint8_t*>(span.pixels) + static_cast<std::ptrdiff_t>(y0) * span.pitch;
  for (int y = y0; y < y1; ++y, row += span.pitch) {
    uint8_t* p = row + static_cast<std::ptrdiff_t>(x0) * 4;
    const int n = x1 - x0;
    for (int i = 0; i < n; ++i, p += 4) {
      p[0] = fillOver(p[0], inva, add[0]);
      p[1] = fillOver(p[1], inva, add[1]);
      p[2] = fillOver(p[2], inva, add[2]);
      p[3] = fillOver(p[3], inva, add[3]);
    }
  }
}

}  // namespace orv::engine
