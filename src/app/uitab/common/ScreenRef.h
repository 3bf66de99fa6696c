#pragma once
// What the kit needs of a screen: who owns the sounds it plays and the layer
// its overlays go on. A screen wrapper hands both over explicitly, so the kit
// never holds the wrapper itself; the layer is a weak handle and may be gone.
#include <memory>
#include <optional>

#include "engine/core/Node.h"

namespace orv::app {

struct ScreenRef {
  // The identity under which sounds are played and later released; only
  // compared, never read through.
  const void* soundOwner = nullptr;
  // The screen's own layer (overlays and popups of the screen are added to it).
  std::weak_ptr<engine::Node> uiLayer;
};

// The main city's screen, owner of sounds and dialogs that belong to no
// particular screen. Nothing until the main city's wrapper exists; the screen
// stack supplies it once it is built.
std::optional<ScreenRef> maincityOwner();

// The sound owner of an optional screen (none without a screen).
inline const void* soundOwnerOf(const std::optional<ScreenRef>& screen) {
  return screen ? screen->soundOwner : nullptr;
}

}  // namespace orv::app
