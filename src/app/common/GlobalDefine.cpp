/*
 * Builds the session globals on the first call; every later call gets the same object.
 */
#include "app/common/GlobalDefine.h"

namespace orv::app {

SessionGlobals& sessionGlobals() {
  static SessionGlobals globals;
  return globals;
}

}  // namespace orv::app
