#pragma once
// The banner: a marquee over whatever screen is open that scrolls the lines
// concerning the player while the main city's ticker is out of sight. The
// chat service asks for it through the source installed here; it is made on
// the running scene when first needed and goes when the service removes it.
#include "engine/core/Geometry.h"

namespace orv::app {

void installChatBanner();

// Where the banner runs on a screen of that size: along the bottom edge,
// right of the chat bar and left of the round menu button, a band that
// screens keep clear; at the top it ran over every screen's title.
engine::Vec2 chatBannerPosition(engine::Size screen);
inline constexpr float kChatBannerRightGap = 130;  // the round menu button's room
inline constexpr float kChatBannerBottom = 2;

}  // namespace orv::app
