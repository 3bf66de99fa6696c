#include "app/uitab/maincity/UIMainMenuController.h"

#include "app/uitab/common/MenuButtons.h"

namespace orv::app {

void UIMainMenuController::onEnter() {
  if (auto* layout = uiWidget()) bindMenuButtons(*layout);
}

}  // namespace orv::app
