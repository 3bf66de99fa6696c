#pragma once
// The arithmetic of SDL 2's software blitters for 32-bit ARGB pixels laid
// over 32-bit ARGB pixels, one pixel at a time. The engine's own loops for
// software-drawn frames (BlendFill, SurfaceCopy, SurfaceTriangle) must give
// SDL's pixels exactly: the headless screenshots and the automated player's
// pixel checks read them. Their tests compare each loop with SDL itself.
//
// SDL blends with one of two formulas:
// - its pixel-alpha blitter, for a picture copied with neither a tint nor a
//   fade: products are divided by 256 (shifted), the picture's own alpha
//   weighed by 255 as well (so it comes out one short), opaque pixels are
//   copied whole and transparent ones left alone;
// - its general blitter, for tinted or faded copies, additive blending and
//   every textured triangle: the colour is tinted, then premultiplied by its
//   alpha, and every product is divided by 255, rounding down.
#include <algorithm>
#include <cstdint>

#include "engine/core/Geometry.h"

namespace orv::engine::softpx {

// x / 255 rounded down, exact for every product of two bytes, and never
// above 16 bits on the way, so that vector loops can use 16-bit lanes.
constexpr uint16_t div255(uint16_t x) { return static_cast<uint16_t>((x + 1u + (x >> 8)) >> 8); }
static_assert(div255(65025) == 255 && div255(254) == 0 && div255(255) == 1 && div255(65024) == 254);

constexpr uint32_t mul255(uint32_t a, uint32_t b) { return div255(static_cast<uint16_t>(a * b)); }

constexpr uint32_t byteAt(uint32_t pixel, int shift) { return pixel >> shift & 0xffu; }

constexpr uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// The pixel-alpha blitter: `s` over `d` untinted.
constexpr uint32_t overPlain(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t inv = 255 - a;
  auto mix = [&](int shift) { return ((byteAt(s, shift) * a) >> 8) + ((byteAt(d, shift) * inv) >> 8); };
  // No sum passes 255: a * 255 / 256 plus (255 - a) * 255 / 256.
  return argb(((a * 255) >> 8) + ((byteAt(d, 24) * inv) >> 8), mix(16), mix(8), mix(0));
}

// The general blitter's source: tinted, faded, then premultiplied. A
// channel's tint of 255 leaves it as it is, as SDL's skipped step does.
struct Premultiplied {
  uint32_t a, r, g, b;
};
constexpr Premultiplied premultiply(uint32_t s, Color4B tint) {
  const uint32_t a = mul255(byteAt(s, 24), tint.a);
  return {a, mul255(mul255(byteAt(s, 16), tint.r), a), mul255(mul255(byteAt(s, 8), tint.g), a),
          mul255(mul255(byteAt(s, 0), tint.b), a)};
}

// The general blitter's alpha blending.
constexpr uint32_t overTinted(uint32_t s, uint32_t d, Color4B tint) {
  const Premultiplied p = premultiply(s, tint);
  const uint32_t inv = 255 - p.a;
  return argb(p.a + mul255(byteAt(d, 24), inv), p.r + mul255(byteAt(d, 16), inv), p.g + mul255(byteAt(d, 8), inv),
              p.b + mul255(byteAt(d, 0), inv));
}

// The general blitter's additive blending: the colour added, capped at 255,
// the alpha beneath kept.
constexpr uint32_t addTinted(uint32_t s, uint32_t d, Color4B tint) {
  const Premultiplied p = premultiply(s, tint);
  auto sum = [](uint32_t x, uint32_t y) { return std::min(x + y, 255u); };
  return argb(byteAt(d, 24), sum(p.r, byteAt(d, 16)), sum(p.g, byteAt(d, 8)), sum(p.b, byteAt(d, 0)));
}

}  // namespace orv::engine::softpx
