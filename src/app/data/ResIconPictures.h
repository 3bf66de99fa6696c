#pragma once
// The pictures of the resource kinds (coins, diamonds, stamina, medals and
// the other ERK_ kinds), as the resource icons and reward icons show them:
// bare, or in the goods frame.
#include <optional>
#include <string>

namespace orv::app {

// The frame that gives a resource icon its size.
inline constexpr const char* kResIconFrame = "res/common/texture/color/goods/2.png";

struct ResIconPicture {
  std::string path;
  // The frame shows around the picture (a bare icon hides it, keeping its size).
  bool framed = true;
};

// The picture of a resource kind, bare (`bare`) or in the frame. Some kinds
// show in the frame even when a bare icon is asked for (experience, VIP
// experience) and plunder energy is always bare. Nothing for a kind without
// a picture (skill points, items, heroes and unknown kinds).
std::optional<ResIconPicture> resIconPicture(int kind, bool bare);

}  // namespace orv::app
