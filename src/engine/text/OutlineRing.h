#pragma once
// The outline of a rendered line: the body's coverage grown by a disc of the
// outline's radius, in one colour. Made from the body itself, so every glyph
// of the ring sits exactly around its glyph and the line keeps the body's
// advance widths (an outlined font's own glyphs advance further, and a ring
// rendered with it drifts away from the body letter by letter).
#include "engine/render/Image.h"

namespace orv::engine {

// An image `radius` pixels larger on every side than `body`; a pixel's alpha
// is the highest body alpha within the disc around it, times the colour's.
Image outlineRing(const Image& body, int radius, Color4B colour);

}  // namespace orv::engine
