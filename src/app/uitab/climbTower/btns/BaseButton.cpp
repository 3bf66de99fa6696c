/*
 * Takes the title out of the params before calling the strip's factory and sets it afterwards, so
 * that it is drawn at size 18 instead of the factory's own 22.
 */
#include "app/uitab/climbTower/btns/BaseButton.h"

#include "app/uitab/climbTower/btns/TowerBtnsController.h"

namespace orv::app::BaseButton {

std::shared_ptr<engine::ui::Button> createButton(TowerButtonParams params) {
  if (!params.textureNormal) params.textureNormal = kDefaultNormal;
  auto title = std::move(params.title);
  params.title.reset();
  auto btn = TowerBtnsController::createButton(params);
  if (title) setBtnTitle(*btn, *title);
  return btn;
}

void setBtnTitle(engine::ui::Button& obj, const std::string& title) {
  TowerBtnsController::setBtnTitle(obj, title, kTitleSize);
}

}  // namespace orv::app::BaseButton
