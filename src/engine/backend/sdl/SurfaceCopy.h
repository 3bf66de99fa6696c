#pragma once
// Upright pictures copied texel for pixel (unscaled, perhaps mirrored) into
// a 32-bit ARGB surface, with the very pixels SDL's software renderer gives
// them (SoftPixel.h) at several times its speed: SDL blends one pixel at a
// time, and most of a software-drawn frame is such copies (sprites, icons
// and labels at the design size). Four pixels go at once where the
// processor has SSE2.
#include <cstdint>

#include "engine/backend/sdl/BlendFill.h"
#include "engine/backend/sdl/PixelQuad.h"
#include "engine/core/Geometry.h"

namespace orv::engine {

// A picture's pixels as 32-bit ARGB values, rows top to bottom, no padding.
struct ArgbPixels {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;
};

enum class CopyBlend {
  Replace,  // the picture's pixels replace those beneath (an opaque picture)
  Alpha,
  Add,
};

struct SurfaceCopy {
  // The picture's box, in texels; it lies inside the picture.
  int srcX = 0, srcY = 0, width = 0, height = 0;
  // Where the box's top left lands, in pixels of the surface.
  int dstX = 0, dstY = 0;
  // Mirrored: the box's right column (bottom row) lands at dstX (dstY).
  bool flipX = false, flipY = false;
  Color4B tint{255, 255, 255, 255};
  CopyBlend blend = CopyBlend::Alpha;
};

// Copies into `dst`, touching only the pixels inside `clip` (whole pixels).
// A replacing copy with a tint or a fade is blended as SDL's general blitter
// does; for an opaque picture, which is what a replacing copy is for, that
// is the tinted picture itself. A box outside the picture draws nothing.
void copyIntoSurface(const PixelSpan& dst, const PixelBox& clip, const ArgbPixels& src, const SurfaceCopy& c);

// How a row of pixels is laid on the surface (SoftPixel.h).
enum class RowBlend {
  Replace,  // copied
  Plain,    // the pixel-alpha blitter
  Tinted,   // the general blitter's alpha blending
  Added,    // the general blitter's additive blending
};

// What SDL's unscaled copy of this kind lays its rows with.
RowBlend rowBlendFor(CopyBlend blend, Color4B tint);

// `n` pixels of `src` laid over `dst` (a row whose texels were gathered:
// a triangle's, a scaled copy's).
void blendRow(uint32_t* dst, const uint32_t* src, int n, RowBlend how, Color4B tint);

}  // namespace orv::engine
