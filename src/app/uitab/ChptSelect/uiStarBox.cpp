/*
 * Draws a star box and switches its claimable look on and off. The constructor builds the lasting
 * parts, and create() adds the touch listener. The glow and marker are made on the first
 * showEffect, then hidden and reused, with effect_ telling whether the animations run.
 */
#include "app/uitab/ChptSelect/uiStarBox.h"

#include "app/uitab/common/text/MyLabel.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

uiStarBox::uiStarBox(OnTouch onTouch) : onTouch_(std::move(onTouch)) {
  box_ = ui::ImageView::create(kBox);
  box_->setScale(kBoxScale);
  box_->setTouchEnabled(true);
  addChild(box_, 1);

  const Size b = boxSize();
  star_ = ui::ImageView::create(kStar);
  star_->setScale(kStarScale);
  // Offsets count from the box's centre at the origin: a box drawn 80 wide puts the star at x =
  // -20 + 8 = -12.
  star_->setPosition(-b.width * 0.25f + 8, -b.height * 0.25f + 10);
  addChild(star_, 2);

  LabelParams lp;
  lp.size = kLabelSize;
  lp.color = kLabelColor;
  label_ = MyLabel::newOutline(lp);
  label_->setAnchorPoint({0, 0.5f});
  const Size s = star_->getContentSize();
  label_->setPosition(star_->getPositionX() + s.width * kStarScale / 2 + 2, star_->getPositionY());
  addChild(label_, 2);
}

std::shared_ptr<uiStarBox> uiStarBox::create(OnTouch onTouch) {
  auto w = make<uiStarBox>(std::move(onTouch));
  // The listener is held by box_, which this widget owns, so a shared pointer here would form a
  // cycle and keep both alive.
  std::weak_ptr<uiStarBox> self = w;
  w->box_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    if (auto me = self.lock(); me && me->onTouch_) me->onTouch_();
  });
  return w;
}

Size uiStarBox::boxSize() const {
  // The content size leaves out the node's own scale, so it is applied here: 100 x 80 becomes 50 x
  // 40.
  const Size s = box_->getContentSize();
  return {s.width * kBoxScale, s.height * kBoxScale};
}

void uiStarBox::showBox(int state) { setVisible(state != kHidden); }

void uiStarBox::setString(const std::string& text) { label_->setString(text); }

void uiStarBox::showEffect() {
  if (!glow_) {
    glow_ = ui::ImageView::create(kGlow);
    glow_->setScale(kGlowScale);
    addChild(glow_, 0);
  }
  if (!marker_) {
    marker_ = ui::ImageView::create(kMarker);
    marker_->setScale(kMarkerScale);
    const Size b = boxSize();
    marker_->setPosition(b.width / 2, b.height / 2);
    addChild(marker_, 3);
  }
  // A repeated call stops here, or a second turn and shake would run on top of the first.
  if (effect_) return;
  effect_ = true;
  glow_->setVisible(true);
  marker_->setVisible(true);
  glow_->runAction(RepeatForever::create(RotateBy::create(kGlowTurn, 180)));
  // One round takes 1.5 s: five steps of 0.1 s, the last back to upright, then a 1 s pause.
  auto shake = RepeatForever::create(Sequence::create(
      RotateTo::create(kShakeStep, -kShakeAngle), RotateTo::create(kShakeStep, kShakeAngle),
      RotateTo::create(kShakeStep, -kShakeAngle), RotateTo::create(kShakeStep, kShakeAngle),
      RotateTo::create(kShakeStep, 0), DelayTime::create(kShakePause)));
  box_->runAction(std::move(shake));
}

void uiStarBox::clearEffect() {
  // Also covers a box whose effect never ran, where glow_ and marker_ are still null.
  if (!effect_) return;
  effect_ = false;
  glow_->stopAllActions();
  glow_->setVisible(false);
  marker_->setVisible(false);
  box_->stopAllActions();
  // The shake may be cut off mid-swing, so the box is set upright by hand.
  box_->setRotation(0);
}

}  // namespace orv::app
