#pragma once
// Nine-slice geometry: the four corners keep their size, the edges stretch
// along one axis and the centre along both. When the target is smaller than
// the two borders together, the borders shrink in proportion.
#include <vector>

#include "engine/ui/TextureRef.h"
#include "engine/ui/UiTypes.h"

namespace orv::engine::ui {

struct Slice {
  Rect source;  // picture pixels, top-left origin
  Rect dest;    // node space, y up
};

// The insets actually used for a picture of `picture` size: an empty rectangle
// becomes the middle third, and insets that reach past the picture are clamped.
CapInsets effectiveCapInsets(const CapInsets& insets, Size picture);

// Up to nine slices (empty ones are left out), in row order from the top left.
std::vector<Slice> nineSlices(Size picture, const CapInsets& insets, Size target);

// Draws a picture as nine slices over (0, 0, target); a placeholder draws one box.
void drawNineSlice(Renderer& r, const DrawState& s, const TextureRef& ref, const CapInsets& insets, Size target,
                   const PictureDraw& how = {});

}  // namespace orv::engine::ui
