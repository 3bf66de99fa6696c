/*
 * Passes the radius to the engine and remembers both values; coreClip falls back to the engine's
 * radius when clipping was set without setCoreRectClipp.
 */
#include "app/uitab/common/ClipLayout.h"

namespace orv::app {

void ClipLayout::setCoreRectClipp(float radius, std::optional<float> second) {
  setRoundedClipping(radius);
  clip_ = CoreRectClip{radius, second};
}

std::optional<CoreRectClip> ClipLayout::coreClip() const {
  if (!isClippingEnabled()) return std::nullopt;
  return clip_ ? clip_ : std::optional<CoreRectClip>(CoreRectClip{getRoundedClipRadius(), std::nullopt});
}

}  // namespace orv::app
