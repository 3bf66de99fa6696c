#pragma once
// A translucent colour laid over a box of 32-bit ARGB pixels, with exactly
// the arithmetic of SDL's software renderer: the colour premultiplied by its
// alpha, the pixel beneath weighted by the rest, every product divided by
// 255 and rounded down. SDL's own per-pixel loop is several times slower,
// and a screen's dimming backdrop fills every pixel of it.
#include <cstdint>

#include "engine/core/Geometry.h"

namespace orv::engine {

struct PixelSpan {
  uint32_t* pixels = nullptr;  // the first row
  int pitch = 0;               // bytes from one row to the next
  int width = 0, height = 0;
};

// Blends `c` over the pixels of [x0, x1) × [y0, y1), cut to the span.
void blendFillArgb8888(const PixelSpan& span, int x0, int y0, int x1, int y1, Color4B c);

}  // namespace orv::engine
