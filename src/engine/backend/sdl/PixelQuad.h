#pragma once
// The shape of a quad once its corners are on pixels (y downward). Most of
// what a 2D screen draws is upright: unturned, unskewed pictures, perhaps
// mirrored. Those are drawn as plain scaled copies, which are several times
// faster than two textured triangles in the software renderer and avoid its
// triangle path altogether; everything else stays triangles.
#include <optional>
#include <vector>

#include "engine/core/Geometry.h"

namespace orv::engine {

struct PixelBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return !(x1 > x0 && y1 > y0); }
};

struct UprightQuad {
  // Edges on whole pixels: a pixel is covered when its centre is inside the
  // quad, as the triangle path decides it. May be empty (a quad thinner than
  // a pixel that covers no centre).
  PixelBox box;
  bool flipX = false;  // the quad's left edge is on the right
  bool flipY = false;  // the quad's bottom edge is at the top
};

// The pixel corners of a quad: bottom left, bottom right, top right, top left
// of the picture it shows.
struct PixelCorners {
  Vec2 bl, br, tr, tl;
};

// Nothing when the quad is turned or skewed.
std::optional<UprightQuad> uprightQuad(const PixelCorners& c);

// Whether the quad's sides run along the pixel axes: upright (perhaps
// mirrored) or turned by a quarter or three.
bool alongPixelAxes(const PixelCorners& c);

// The box around the corners; nothing when a corner is not a finite number.
std::optional<PixelBox> boundsOf(const PixelCorners& c);

// The part of `a` inside `b` (empty when they do not meet).
PixelBox intersect(const PixelBox& a, const PixelBox& b);

}  // namespace orv::engine

namespace orv::engine {

// A triangle corner on pixels with its texture coordinate in texels.
struct RasterVertex {
  Vec2 position;
  Vec2 texel;
};

// SDL's software triangle filler computes in 32-bit integers: a triangle
// whose pixel area times its texel coordinates is large (a picture of about
// the screen's size turned a little) overflows and samples outside the
// texture, and far-off corners overflow its edge tests. Such triangles are
// cut into pieces it takes.
//
// How many times the sides must be halved; nothing when no depth up to the
// limit will do (absurd coordinates), and such a triangle is not drawn.
// Triangles that share sides must be cut to one depth, or the pieces' corners
// fall on each other's sides and leave cracks.
std::optional<int> cutDepth(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c);

// Appends three vertices per piece of the triangle cut to `depth`; pieces
// that do not reach `view` are dropped, so far-off geometry costs nothing.
void cutForSoftwareRaster(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, int depth,
                          const PixelBox& view, std::vector<RasterVertex>& out);

}  // namespace orv::engine
