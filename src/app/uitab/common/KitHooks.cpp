/*
 * Supplies the default sources of the player level and the current screen, and the readers that
 * reach them through one shared, replaceable set of hooks.
 */
#include "app/uitab/common/KitHooks.h"

#include "app/MenuM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"

namespace orv::app {

int routerPlayerLevel() { return MenuM ? MenuM->playerLevel() : 1; }

std::optional<ScreenRef> activeRootScreen() {
  auto controller = screenGlobals().CurUiControler.lock();
  return controller ? screenRefOf(controller->uiC()) : std::nullopt;
}

KitHooks& kitHooks() {
  // One instance for all callers: a replaced hook stays in force until it is set again.
  static KitHooks hooks;
  return hooks;
}

int kitPlayerLevel() {
  const auto& fn = kitHooks().playerLevel;
  return fn ? fn() : 1;
}

std::optional<ScreenRef> kitCurrentScreen() {
  const auto& fn = kitHooks().currentScreen;
  return fn ? fn() : std::nullopt;
}

}  // namespace orv::app
