/*
 * Assembles one bar button as a small node tree and keeps two flags on it, one for the current
 * screen and one for grey. create runs init before it hands the button out, so the other methods
 * use the child pointers unchecked.
 */
#include "app/uitab/mainmenu/menuButton.h"

#include "app/common/LangM.h"
#include "app/effects/MyShaderM.h"
#include "app/props/mainmenuprop.h"
#include "app/uitab/common/nodeGray.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

std::shared_ptr<menuButton> menuButton::create() {
  auto b = make<menuButton>();
  b->init();
  return b;
}

void menuButton::init() {
  img_ = ui::ImageView::create(kPlate);
  img_->setName("menuButtonPlate");
  img_->setAnchorPoint({0.5f, 0.5f});
  addChild(img_, 0);
  button_ = ui::Button::create();
  button_->setAnchorPoint({0.5f, 0.5f});
  button_->setPosition(0, kRaise);
  button_->setTouchEnabled(false);
  addChild(button_, 1);
  caption_ = MyLabel::newOutline("", kCaptionSize);
  caption_->setAnchorPoint({0.5f, 0.5f});
  caption_->setPosition(0, -kCaptionBelow);
  addChild(caption_, 2);
  // Attached to the picture, so it grows with it when pressed.
  touch_ = ui::Layout::create();
  touch_->setName("menuButtonTouch");
  touch_->setAnchorPoint({0.5f, 0.5f});
  touch_->setContentSize({kTouchWidth, kTouchHeight});
  touch_->setTouchEnabled(true);
  button_->addChild(touch_, 3);
}

void menuButton::setButton(const std::string& picture, const std::string& caption) {
  picture_ = std::string(props::MainMenuProp::kPictureDir) + picture;
  button_->loadTextures(picture_, picture_, "");
  // The size is read after the textures are loaded, because the touch area is placed in the
  // picture's own coordinates: over a picture of 100 by 100 it is centred at (50, 40).
  const Size s = button_->getContentSize();
  touch_->setPosition(s.width / 2, s.height / 2 - kTouchLower);
  caption_->setString(getLangTxt(caption));
}

void menuButton::onBeginOpenedOrClose() { touch_->setTouchEnabled(false); }

void menuButton::onOpened() {
  touch_->setEnabled(true);
  // current_ outlasts the move, so a button marked before the bar folds comes back inert.
  touch_->setTouchEnabled(!current_);
}

void menuButton::setCurrent(bool current) {
  current_ = current;
  touch_->setTouchEnabled(!current);
}

void menuButton::setGrey(bool grey) {
  grey_ = grey;
  // The caption is not in this list and keeps its colour.
  for (Node* n : {static_cast<Node*>(img_.get()), static_cast<Node*>(button_.get())}) {
    if (grey) nodeGray::setGray(n, SHADERE_GRAY);
    else if (MyShaderM) MyShaderM->resetDefault(n);
  }
}

}  // namespace orv::app
