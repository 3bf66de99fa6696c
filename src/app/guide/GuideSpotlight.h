#pragma once
// The spotlight around a step's target: a dark sheet with a soft clear hole
// in its middle, drawn at `scale` times its picture's size so that it covers
// the screen wherever the target lies. Only the hole is drawn from the
// picture; the rest of the sheet, which is one even shade, is drawn as four
// plain bands of the picture's edge colour. Stretching the whole picture
// over several screens' worth of pixels every frame is what the software
// renderer cannot afford.
#include <string>

#include "engine/core/Node.h"

namespace orv::app {

// The spotlight node, anchored at its centre (the hole). A missing picture
// draws as the placeholder skin.
engine::NodePtr makeGuideSpotlight(const std::string& picture, float scale);

// Side of the square taken from the middle of the picture, in its pixels;
// the hole and its soft edge lie within it.
inline constexpr int kSpotlightCore = 64;

}  // namespace orv::app
