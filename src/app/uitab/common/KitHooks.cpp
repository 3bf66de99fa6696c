#include "app/uitab/common/KitHooks.h"

namespace orv::app {

KitHooks& kitHooks() {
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
