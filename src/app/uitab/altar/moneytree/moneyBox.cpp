/*
 * Draws one cumulative box as a closed or opened picture over a glow, with a label beneath, and
 * turns taps into calls on the owning screen. The state passed to setBoxState drives both the look
 * and what onTap does next. Nothing here changes that state after a tap: an open request goes out
 * through the screen, and the box stays as it was until setBoxState is called again.
 */
#include "app/uitab/altar/moneytree/moneyBox.h"

#include "app/Audio.h"
#include "app/common/LangM.h"
#include "app/models/activity/ActivityMoneyTree.h"
#include "app/uitab/altar/moneytree/UIMoneyTreeController.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/actions/Actions.h"

namespace orv::app::moneytree {

using namespace engine;

namespace {
constexpr int kGlowTag = 7301;
}

moneyBox::moneyBox(std::weak_ptr<UIMoneyTreeController> screen, int num) : screen_(std::move(screen)), num_(num) {
  setContentSize({kSide, kSide});
  setAnchorPoint({0.5f, 0.5f});
  setTouchEnabled(true);
  glow_ = ui::ImageView::create(kGlowPic);
  glow_->setAnchorPoint({0.5f, 0.5f});
  glow_->setPosition(kSide / 2, kSide / 2);
  glow_->setScale(kGlowScale);
  glow_->setVisible(false);
  addChild(glow_, 0);
  box_ = ui::ImageView::create(kClosedPic);
  box_->setAnchorPoint({0.5f, 0.5f});
  box_->setPosition(kSide / 2, kSide / 2);
  box_->setScale(kBoxScale);
  addChild(box_, 1);
  picture_ = kClosedPic;
  label_ = MyLabel::newOutline("", 18);
  label_->setPosition(kSide / 2, -8);
  addChild(label_, 2);
}

std::shared_ptr<moneyBox> moneyBox::create(std::weak_ptr<UIMoneyTreeController> screen, int num) {
  auto box = make<moneyBox>(std::move(screen), num);
  std::weak_ptr<moneyBox> weak = box;
  // The box holds this listener, so capturing a shared pointer to itself would form a cycle and
  // keep it alive.
  box->addClickEventListener([weak](ui::Widget&) {
    if (auto me = weak.lock()) me->onTap();
  });
  return box;
}

void moneyBox::setNum(const std::string& text) { label_->setString(text); }

// The glow is hidden and its action stopped by tag first, so repeated calls with the openable
// state never stack several rotations.
void moneyBox::setBoxState(int state) {
  glow_->setVisible(false);
  glow_->stopAllActionsByTag(kGlowTag);
  state_ = state;
  picture_ = state == ActivityObjMoneytree::kBoxOpened ? kOpenedPic : kClosedPic;
  box_->loadTexture(picture_);
  if (state == ActivityObjMoneytree::kBoxOpenable) {
    glow_->setVisible(true);
    // One degree per 0.01 s, so a full turn takes about 3.6 s.
    auto turn = RepeatForever::create(RotateBy::create(0.01, 1));
    turn->setTag(kGlowTag);
    glow_->runAction(std::move(turn));
  }
}

bool moneyBox::glowTurning() const { return glow_->isVisible() && glow_->getNumberOfRunningActions() > 0; }

void moneyBox::doOpenBox() {
  if (auto s = screen_.lock()) s->sendOpenBox(num_);
}

// Once the screen is gone a tap does nothing, not even the sound. States other than openable and
// opened fall through to the preview.
void moneyBox::onTap() {
  auto s = screen_.lock();
  if (!s) return;
  if (state_ == ActivityObjMoneytree::kBoxOpenable) doOpenBox();
  else if (state_ == ActivityObjMoneytree::kBoxOpened) s->toast(getLangTxt("奖励已领取"));
  else s->previewBox(num_);
  if (Audio) Audio->playEffByKey("bd_box_close", this);
}

}  // namespace orv::app::moneytree
