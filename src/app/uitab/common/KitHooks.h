#pragma once
// What the kit reads of parts of the client that own it elsewhere: the
// player's level (the router's view of the player record) and the active
// root screen. Every read goes through here; tests put their own in.
#include <functional>
#include <optional>

#include "app/uitab/common/ScreenRef.h"

namespace orv::app {

// The router's player level, and the wrapper of the root screen that entered
// or resumed last.
int routerPlayerLevel();
std::optional<ScreenRef> activeRootScreen();

struct KitHooks {
  // The player's level; 1 before a player record exists.
  std::function<int()> playerLevel = routerPlayerLevel;
  // The active root screen (its sound owner and layer); none before the
  // first screen. Overlays of the current screen go on its layer.
  std::function<std::optional<ScreenRef>()> currentScreen = activeRootScreen;
};

KitHooks& kitHooks();

// The hooks' values, read safely (an empty hook gives its default).
int kitPlayerLevel();
std::optional<ScreenRef> kitCurrentScreen();

}  // namespace orv::app
