#pragma once
// The stars of a unit's card on the battle screen (the head cards and the
// world boss's portrait): at most five star images show, an even count
// centred between them, and every star above five turns one of the shown
// stars into an awakened one with its sparkle.
#include <string_view>

#include "app/uitab/uiBattle/BattleDefines.h"

namespace orv::engine {
class Node;
}

namespace orv::app::bcard {

inline constexpr int kShownStarsMax = 5;
// The card's star images, "Image_Star_" followed by 1 to 5, stand centre-out
// (1 in the middle, 2 and 3 beside it, 4 and 5 outside), so that the range
// below sits centred for every count.
inline constexpr std::string_view kStarPrefix = "Image_Star_";
inline constexpr const char* kStarPic = "res/common/texture/head/hero_star.png";
inline constexpr const char* kAwakenStarPic = "res/common/texture/head/hero_star_1.png";
// The card images an awakened star turns, the first for the sixth star.
inline constexpr const auto& BImageStarLst = bdef::BImageStarLst;

struct StarRange {
  int first = 1;  // the first star image shown
  int count = 0;  // how many show
  int awakened = 0;  // how many of BImageStarLst turn awakened
};
// The stars a unit of `stars` shows (an absent or non-positive star shows one).
StarRange shownStars(int stars);

// Shows `stars` on `card`: the star images of the range, the awakened ones
// re-drawn with the sparkle, every other star image hidden.
void showCardStars(engine::Node& card, int stars);

}  // namespace orv::app::bcard
