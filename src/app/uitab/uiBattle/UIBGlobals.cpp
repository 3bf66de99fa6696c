/*
 * Keeps one shared state object, built on first use; a reset overwrites it in place, so references
 * to it stay valid.
 */
#include "app/uitab/uiBattle/UIBGlobals.h"

namespace orv::app {

UIBGlobals& uibGlobals() {
  static UIBGlobals g;
  return g;
}

void resetUIBGlobals() { uibGlobals() = UIBGlobals{}; }

}  // namespace orv::app
