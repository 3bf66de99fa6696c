/*
 * Keeps one shared object, built on first use and reset in place, so references already held stay
 * valid.
 */
#include "app/ScreenGlobals.h"

namespace orv::app {

ScreenGlobals& screenGlobals() {
  static ScreenGlobals globals;
  return globals;
}

void resetScreenGlobals() { screenGlobals() = ScreenGlobals{}; }

}  // namespace orv::app
