/*
 * Stacks a plate, the talent's picture and an outlined name in a 64-unit square, building all
 * three at once so that the accessors can return references.
 */
#include "app/uitab/battleReadyNew/TalentIconSmall.h"

#include "app/models/talentM.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

std::string TalentIconSmall::picturePath(int talentId) {
  return "res/common/icons/talent/" + std::to_string(talentId) + ".png";
}

TalentIconSmall::TalentIconSmall(int talentId) : id_(talentId) {
  setAnchorPoint({0, 0});
  setContentSize({kSide, kSide});
  bg_ = ui::ImageView::create(kPlate);
  bg_->setScale9Enabled(true);
  bg_->setContentSize({kSide, kSide});
  bg_->setAnchorPoint({0.5f, 0.5f});
  bg_->setPosition(kSide / 2, kSide / 2);
  addChild(bg_);
  icon_ = ui::ImageView::create(picturePath(talentId));
  // Keeps the size set next instead of the picture's own, so each talent picture fills 56 by 56
  // and leaves a rim of 4 around it.
  icon_->ignoreContentAdaptWithSize(false);
  icon_->setContentSize({kSide - 8, kSide - 8});
  icon_->setAnchorPoint({0.5f, 0.5f});
  icon_->setPosition(kSide / 2, kSide / 2);
  addChild(icon_);
  // Stays empty without the talent model or a matching row; the label is still created, because
  // label() dereferences it.
  std::string name;
  if (talentM) {
    if (const auto* row = talentM->getTalentProp().getProp(talentId)) name = row->Name.pick();
  }
  LabelParams p;
  p.text = name;
  p.size = 16;
  label_ = MyLabel::newOutline(p);
  // Anchored at its top edge, the name hangs below the square, outside the content size.
  label_->setAnchorPoint({0.5f, 1});
  label_->setPosition(kSide / 2, -2);
  addChild(label_);
}

std::shared_ptr<TalentIconSmall> TalentIconSmall::create(int talentId) { return make<TalentIconSmall>(talentId); }

void TalentIconSmall::setTouchable(ui::Widget::TouchEventListener onTouch) {
  setTouchEnabled(true);
  addTouchEventListener(std::move(onTouch));
}

}  // namespace orv::app
