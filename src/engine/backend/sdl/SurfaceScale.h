#pragma once
// Upright pictures stretched or shrunk into a 32-bit ARGB surface with the
// very pixels SDL's software renderer gives them: the nearest texel of each
// pixel, picked as SDL picks it, blended as SDL blends it (SoftPixel.h).
//
// SDL scales in one of two ways, which pick different texels near a clip:
// - a box that lies inside the surface, unmirrored, is scaled straight onto
//   it: the box is first cut to the clip (in doubles, then rounded), and
//   what is left steps across its texels in 16.16 fixed point, blended by
//   the general blitter (untinted as well);
// - a box reaching past the surface's edge, or a mirrored one, is first
//   scaled whole into a picture of its own, which is then mirrored and laid
//   on the surface as an unscaled copy is (SurfaceCopy.h).
#include "engine/backend/sdl/SurfaceCopy.h"

namespace orv::engine {

struct ScaledCopy {
  // The picture's box, in texels, inside the picture.
  int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
  // The box on the surface, in pixels.
  int dstX = 0, dstY = 0, dstWidth = 0, dstHeight = 0;
  bool flipX = false, flipY = false;
  Color4B tint{255, 255, 255, 255};
  CopyBlend blend = CopyBlend::Alpha;  // Replace only for an opaque picture
};

// Draws the copy within `clip` (whole pixels); false, drawing nothing, for
// what SDL refuses or handles otherwise (sizes beyond 16 bits, boxes
// outside the picture, a clip that leaves nothing), which the caller leaves
// to SDL.
bool scaleIntoSurface(const PixelSpan& dst, const PixelBox& clip, const ArgbPixels& src, const ScaledCopy& c);

}  // namespace orv::engine
