/*
 * Runs the pop-in, press and light-turning animations of a few small widgets as actions on their
 * nodes. Each appear form hides its node at once and lets a delayed Show reveal it, so the
 * starting scale is not seen before the delay ends. BaseUI_CCS::destroy stops whatever runs on the
 * widget, whereas EffectUI::destroy stops only the light.
 */
#include "app/uitab/common/effect/AppearBases.h"

#include "app/uitab/common/PlateWord.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

void BaseUI::appear(double delay, double time, const void*, std::function<void()>) {
  setVisible(false);
  // With delay 0.5 and time 0.4 the node shows at 0.5 s at scale 5, reaches 1.2 at 0.7 s and 1 at
  // 0.9 s.
  setScale(5);
  runAction(Sequence::create(DelayTime::create(delay), Show::create(), ScaleTo::create(time / 2, 1.2f),
                             ScaleTo::create(time / 2, 1.0f)));
}

void BaseUI_CCS::appear(double delay, double time, const void*, std::function<void()> onShow) {
  setVisible(false);
  setScale(1.5f);
  // onShow runs while the widget is still hidden, so what it changes is in place when Show
  // follows.
  runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([onShow = std::move(onShow)] {
                               if (onShow) onShow();
                             }),
                             Show::create(), ScaleTo::create(time, 1.0f)));
}

void BaseUI_CCS::appear2(double delay) {
  setVisible(false);
  runAction(Sequence::create(DelayTime::create(delay), Show::create()));
}

void BaseUI_CCS::appear3(double delay, double time) {
  setVisible(false);
  setScale(0.5f);
  runAction(Sequence::create(DelayTime::create(delay), Show::create(), ScaleTo::create(time / 2, 1.2f),
                             ScaleTo::create(time / 2, 1.0f)));
}

// Press feedback is stopped too. A widget stopped before its Show has run stays hidden.
void BaseUI_CCS::destroy() { stopAllActions(); }

void BaseButtonUI::mousedown() {
  setScale(1.5f);
  runAction(Sequence::create(ScaleTo::create(0.05, 0.8f), ScaleTo::create(0.1, 1.0f)));
}

void BaseButtonUI_CCS::mousedown() {
  setScale(1.0f);
  runAction(Sequence::create(ScaleTo::create(0.05, 0.8f), ScaleTo::create(0.1, 1.0f)));
}

void EffectUI::createImageWithRotateBG(const std::string& imagePath, const std::string& lightPath) {
  effectBg_ = Sprite::create(lightPath);
  effectBg_->setAnchorPoint({0.5f, 0.5f});
  effectBg_->setScale(0.5f);
  effectBg_->runAction(RepeatForever::create(RotateBy::create(2, 180)));
  addChild(effectBg_);
  // The plate is the kit's picture widget, as every other title plate is:
  // its word is laid out, and read, as standing on the plate, while the
  // plate itself may straddle its panel's top edge.
  auto image = ui::ImageView::create(imagePath);
  image->setAnchorPoint({0.5f, 0.5f});
  writePlateWord(*image, imagePath);
  addChild(image);
}

void EffectUI::destroy() {
  // There is no light until createImageWithRotateBG has run.
  if (effectBg_) effectBg_->stopAllActions();
}

}  // namespace orv::app
