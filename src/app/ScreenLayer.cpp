/*
 * Sets up a named, touch-swallowing layer numbered from a process-wide counter; the first id is 1,
 * so 0 is never given.
 */
#include "app/ScreenLayer.h"

namespace orv::app {
namespace {
uint64_t nextLayerId() {
  static uint64_t last = 0;
  return ++last;
}
}  // namespace

ScreenLayer::ScreenLayer(const std::string& uiName) : id_(nextLayerId()) {
  setName(kNamePrefix + uiName);
  setSwallowTouches(true);
  setTouchEnabled(true);
}

}  // namespace orv::app
