/*
 * Shows a chest over a pulsing halo and passes a tap on it to the owner's callback. The id and the
 * state are stored separately and both feed the one picture path, so they may be set in either
 * order. Showing the opened chest ends the halo, while starting it is left to the owner.
 */
#include "app/uitab/task/taskLiveBox.h"

#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr int kPictures = 5;
}  // namespace

taskLiveBox::taskLiveBox(OpenFn onOpen) : onOpen_(std::move(onOpen)) {
  setContentSize({kSize, kSize});
  glow_ = ui::Layout::create();
  glow_->setContentSize({kSize + 2 * kGlowMargin, kSize + 2 * kGlowMargin});
  glow_->setBackGroundColor(kGlowColor);
  glow_->setBackGroundColorOpacity(200);
  glow_->setAnchorPoint({0.5f, 0.5f});
  glow_->setPosition(kSize / 2, kSize / 2);
  glow_->setVisible(false);
  addChild(glow_, 0);
  chest_ = ui::ImageView::create();
  chest_->setAnchorPoint({0.5f, 0.5f});
  chest_->setPosition(kSize / 2, kSize / 2);
  addChild(chest_, 1);
  setTouchEnabled(true);
  addTouchEventListener([this](ui::Widget&, ui::TouchEventType type) {
    if (type == ui::TouchEventType::Ended) tap();
  });
  refresh();
}

std::shared_ptr<taskLiveBox> taskLiveBox::create(OpenFn onOpen) { return make<taskLiveBox>(std::move(onOpen)); }

void taskLiveBox::setBoxID(int id) {
  // Id 7 is kept as 5 and id 0 as 1, so boxID returns the clamped value, not the one passed in.
  boxId_ = std::clamp(id, 1, kPictures);
  refresh();
}

void taskLiveBox::showBox(int state) {
  state_ = state == kOpened ? kOpened : kClosed;
  if (state_ == kOpened) clearEffect();
  refresh();
}

void taskLiveBox::showEffect() {
  // Calls while the halo shows do nothing, so repeated updates don't restart the pulse.
  if (!glow_ || glow_->isVisible()) return;
  glow_->setVisible(true);
  glow_->stopAllActions();
  glow_->runAction(RepeatForever::create(
      Sequence::create(FadeTo::create(kGlowPeriod / 2, 90), FadeTo::create(kGlowPeriod / 2, 255))));
}

void taskLiveBox::clearEffect() {
  if (!glow_) return;
  glow_->stopAllActions();
  // The stop can catch the fade at any point, so full opacity is restored for the next showing.
  glow_->setOpacity(255);
  glow_->setVisible(false);
}

void taskLiveBox::tap() {
  if (onOpen_) onOpen_(*this);
}

void taskLiveBox::refresh() {
  picture_ = "res/common/texture/box/box_" + std::to_string(boxId_) + (state_ == kOpened ? "_open" : "") + ".png";
  if (chest_) chest_->loadTexture(picture_);
}

}  // namespace orv::app
