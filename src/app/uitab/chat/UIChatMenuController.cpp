#include "app/uitab/chat/UIChatMenuController.h"

#include "app/uitab/common/MenuButtons.h"

namespace orv::app {

void UIChatMenuController::onEnter() {
  if (auto* layout = uiWidget()) bindMenuButtons(*layout);
}

}  // namespace orv::app
