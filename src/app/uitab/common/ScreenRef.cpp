#include "app/uitab/common/ScreenRef.h"

namespace orv::app {

std::optional<ScreenRef> maincityOwner() {
  // The main city is not a screen of this client yet: no owner.
  return std::nullopt;
}

}  // namespace orv::app
