#pragma once
// Reading a drawn frame in design coordinates: the frame's rows run top
// down, the design area's y runs bottom up, and the software renderer's
// blending may differ from the exact colour by a step or two.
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

}  // namespace orv::test
