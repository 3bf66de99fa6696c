/*
 * Places a back arrow by screen coordinates and gives it a touch area larger than its picture. The
 * area is a child that takes the touches and passes them to onAreaTouch, which scales the arrow
 * and, on release, plays the sound, hides the notice bars and runs the back action in that order.
 */
#include "app/uitab/common/button/PanelBackButton.h"

#include "app/Audio.h"
#include "app/uitab/common/FloatInfoBar.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/ScreenRef.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

PanelBackButton::PanelBackButton(BackAction backFun) : backFun_(std::move(backFun)) {
  loadTextures(kPicture, kPicture, kPicture);
  setAnchorPoint({0.5f, 0.5f});
  // Touches go to the enlarged area alone.
  ui::Button::setTouchEnabled(false);
  Size s = getContentSize();
  touchLayout_ = ui::Layout::create();
  touchLayout_->setContentSize({s.width + kExtraRight, s.height + kExtraBelow});
  // Lowered by the extra height, so the area's top stays level with the picture's and the surplus
  // lies below.
  touchLayout_->setPosition(0, -kExtraBelow);
  touchLayout_->setTouchEnabled(true);
  // The area's handler reaches this button through its parent, so it does
  // nothing once the area stands alone.
  touchLayout_->addTouchEventListener([](ui::Widget& area, TouchEventType type) {
    if (auto* self = dynamic_cast<PanelBackButton*>(area.getParent())) self->onAreaTouch(area, type);
  });
  addChild(touchLayout_);
}

std::shared_ptr<PanelBackButton> PanelBackButton::create(Node* parUi, BackAction backFun) {
  auto b = make<PanelBackButton>(std::move(backFun));
  // Without a parent the button is returned unplaced, and parUi() gives null.
  if (!parUi) {
    logError("PanelBackButton: no parent to stand on");
    return b;
  }
  Size s = b->getContentSize();
  // The centre, as the anchor is in the middle: an 80 by 60 picture on a screen 640 high goes to
  // (45, 607).
  Vec2 target(kLeft + s.width / 2, screenSize().height - kTop - s.height / 2);
  b->setPosition(parUi->convertToNodeSpace(target));
  b->parUi_ = parUi->weak_from_this();
  parUi->addChild(b);
  return b;
}

void PanelBackButton::setTouchEnabled(bool enabled) {
  touchLayout_->setTouchEnabled(enabled);
  // An area switched off during a press might get no release, which would leave the arrow shrunk.
  if (!enabled) setScale(1);
}

void PanelBackButton::onAreaTouch(ui::Widget& area, TouchEventType type) {
  switch (type) {
    case TouchEventType::Began: setScale(kPressScale); break;
    case TouchEventType::Canceled: setScale(1); break;
    case TouchEventType::Ended: {
      setScale(1);
      auto keep = ptr();  // the back action may remove this button
      if (Audio) Audio->playSound(kSound, soundOwnerOf(maincityOwner()));
      FloatInfoBar::hideInstance();
      if (backFun_) {
        auto fn = backFun_;
        fn(area, TouchEventType::Ended);
      }
      break;
    }
    case TouchEventType::Moved: break;
  }
}

}  // namespace orv::app
