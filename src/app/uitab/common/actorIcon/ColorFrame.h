#pragma once
// The quality frame of a hero colour. Colours come from the server and the
// frames from the colour table: a colour the table does not hold (a plus step
// past its tier's last, a tier it has no frame for) is drawn with the nearest
// frame below it, its own tier's when it has one, and logged once, so that
// the icon never shows a missing picture.
#include <cstdint>
#include <string>

namespace orv::app {

inline constexpr const char* kColorFrameDir = "res/common/texture/color/actor/";

// The colour whose frame is drawn for `color` (0: the plain frame).
int64_t colorFrameCode(int64_t color);
// The frame's picture.
std::string colorFramePath(int64_t color);

}  // namespace orv::app
