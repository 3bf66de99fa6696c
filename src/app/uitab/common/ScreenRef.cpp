#include "app/uitab/common/ScreenRef.h"

#include "app/ScreenGlobals.h"
#include "app/UIControl.h"

namespace orv::app {

std::optional<ScreenRef> screenRefOf(const UIControl* uiC) {
  if (!uiC) return std::nullopt;
  return ScreenRef{uiC, uiC->getLayer()};
}

std::optional<ScreenRef> maincityOwner() {
  auto city = screenGlobals().MaincityUIC.lock();
  return screenRefOf(city.get());
}

}  // namespace orv::app
