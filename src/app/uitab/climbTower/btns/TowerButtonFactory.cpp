/*
 * Builds a strip button from optional parameters and puts an outlined title on it. createButton()
 * works in a fixed order, images, nine-slice, size, then title, because each step reads what the
 * one before it set.
 */
#include "app/uitab/climbTower/btns/TowerBtnsController.h"
#include "app/uitab/common/text/MyLabel.h"

// The strip's button factory, apart from the strip's work on the run.
namespace orv::app {

using engine::ui::Button;

std::shared_ptr<Button> TowerBtnsController::createButton(const TowerButtonParams& params) {
  auto btn = Button::create();
  if (params.textureNormal) btn->loadTextureNormal(*params.textureNormal);
  if (params.texturePressed) btn->loadTexturePressed(*params.texturePressed);
  if (params.setScale9Enabled && params.setCapInsets) {
    btn->setScale9Enabled(true);
    btn->setCapInsets(*params.setCapInsets);
  }
  // Read after the images are loaded, so a missing side falls back to the picture's own: a 120 x
  // 50 image with only width 200 gives 200 x 50.
  const engine::Size own = btn->getVirtualRendererSize();
  if (params.width || params.height) {
    btn->ignoreContentAdaptWithSize(false);
    btn->setContentSize({params.width.value_or(own.width), params.height.value_or(own.height)});
  }
  if (params.title) setBtnTitle(*btn, *params.title);
  btn->setName(params.name);
  return btn;
}

void TowerBtnsController::setBtnTitle(Button& obj, const std::string& title, float size) {
  auto label = MyLabel::newOutline(title, size);
  // The title is centred once from the current size; a later resize would not move it.
  const engine::Size s = obj.getContentSize();
  label->setPosition(s.width / 2, s.height / 2);
  label->setName("title");
  obj.addChild(label, 2);
}

}  // namespace orv::app
