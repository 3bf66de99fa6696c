/*
 * Holds the one process-wide set of resource hooks, built on first use with every hook unset.
 */
#include "app/scenes/SceneResourceOps.h"

namespace orv::app {

SceneResourceOps& SceneResourceOps::current() {
  static SceneResourceOps ops;
  return ops;
}

}  // namespace orv::app
