#include "app/uitab/maincity/UIResMenuController.h"

namespace orv::app {

void UIResMenuController::showButton(const char* name, bool on) {
  auto* layout = uiWidget();
  if (!layout) return;
  if (auto* button = layout->seekByName(name)) button->setVisible(on);
}

}  // namespace orv::app
