#pragma once
// Textured triangles drawn into a 32-bit ARGB surface with the very pixels
// SDL's software renderer gives them, at a fraction of its time. SDL finds
// every pixel's texel with two 64-bit divisions and blends it through its
// most general loop; here the texel steps from pixel to pixel with exact
// remainders and the blend is the general blitter's (SoftPixel.h).
//
// The rules are SDL's: corners on whole pixels, a pixel drawn when its
// centre is inside (edges by the top-left rule) and within the box SDL
// derives from the corners; the texel found by flooring the corners' texels
// weighted by the pixel's barycentric weights, corners on the texels' far
// edge pulled in by one.
#include <cstdint>

#include "engine/backend/sdl/BlendFill.h"
#include "engine/backend/sdl/PixelQuad.h"
#include "engine/backend/sdl/SurfaceCopy.h"

namespace orv::engine {

// A corner as SDL takes it from a vertex: the position truncated to whole
// pixels, the texel coordinate as the truncated product of the normalised
// coordinate and the picture's size.
struct TriangleCorner {
  int x = 0, y = 0;  // pixels
  int u = 0, v = 0;  // texels
};

// The corner SDL makes of a vertex at `position` (pixels) showing `texel` of
// a picture of the given size; nothing when it lies beyond what SDL's
// integers hold (the caller cuts triangles well inside that).
bool triangleCorner(Vec2 position, Vec2 texel, int texWidth, int texHeight, TriangleCorner& out);

// Draws the triangle into `dst` within `clip` (whole pixels), blended with
// SDL's general blitter (alpha or additive) under the tint.
void drawTriangleIntoSurface(const PixelSpan& dst, const PixelBox& clip, const ArgbPixels& src,
                             const TriangleCorner (&corners)[3], Color4B tint, bool additive);

}  // namespace orv::engine
