#pragma once
// Reading a drawn frame in design coordinates: the frame's rows run top
// down, the design area's y runs bottom up, and the software renderer's
// blending may differ from the exact colour by a step or two. Also which
// way a drawn shape points.
#include <algorithm>
#include <cstdlib>

#include "engine/render/Image.h"

namespace orv::test {

inline constexpr int kDesignHeight = 640;

// The pixel at a design point (y up); a point off the frame reads as {}.
inline engine::Color4B designPixel(const engine::Image& frame, float x, float y) {
  return frame.pixel(static_cast<int>(x), kDesignHeight - 1 - static_cast<int>(y)).value_or(engine::Color4B{});
}

// Whether two colours agree in red, green and blue within a tolerance.
inline bool nearColour(engine::Color4B got, engine::Color4B want, int tol = 2) {
  return std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol;
}

// Which way a shape points: towards its narrower end, along the axis whose
// two ends differ the most (an arrow's tip against its tail, a pointer's tip
// against its base). `ink` tells the shape's pixels; only those inside the
// box (pixels, rows from the top, ends excluded) count.
enum class Pointing { Left, Right, Up, Down, Unclear };

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
};

inline const char* pointingName(Pointing p) {
  switch (p) {
    case Pointing::Left: return "left";
    case Pointing::Right: return "right";
    case Pointing::Up: return "up";
    case Pointing::Down: return "down";
    case Pointing::Unclear: break;
  }
  return "unclear";
}

template <typename Ink>
Pointing pointingOf(const engine::Image& img, Ink ink, PixelBox box = {}) {
  const int x0 = std::max(0, box.x0), y0 = std::max(0, box.y0);
  const int x1 = std::min(img.width, box.x1), y1 = std::min(img.height, box.y1);
  auto inked = [&](int x, int y) {
    auto p = img.pixel(x, y);
    return p && ink(*p);
  };
  int minX = x1, maxX = -1, minY = y1, maxY = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (inked(x, y)) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  if (maxX < minX || maxX - minX < 4 || maxY - minY < 4) return Pointing::Unclear;
  // The runs of ink a thirty-second in from each end: close enough to a tip
  // that a drawn point with a shaded edge still reads narrower than its tail.
  const int kx = std::max(1, (maxX - minX) / 32), ky = std::max(1, (maxY - minY) / 32);
  auto column = [&](int x) {
    int n = 0;
    for (int y = minY; y <= maxY; ++y) n += inked(x, y);
    return n;
  };
  auto row = [&](int y) {
    int n = 0;
    for (int x = minX; x <= maxX; ++x) n += inked(x, y);
    return n;
  };
  const int left = column(minX + kx), right = column(maxX - kx), top = row(minY + ky), bottom = row(maxY - ky);
  auto contrast = [](int a, int b) { return std::max(a, b) == 0 ? 0.0 : std::abs(a - b) / double(std::max(a, b)); };
  const double across = contrast(left, right), along = contrast(top, bottom);
  if (std::max(across, along) < 0.4) return Pointing::Unclear;
  if (across >= along) return left < right ? Pointing::Left : Pointing::Right;
  return top < bottom ? Pointing::Up : Pointing::Down;
}

}  // namespace orv::test
