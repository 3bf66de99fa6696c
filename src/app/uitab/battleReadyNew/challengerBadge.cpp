/*
 * Builds a fixed-size panel once from a copied ChallengerInfo and places its parts by hand.
 * Children are added from back to front: background, frame, portrait, level plate, then the texts.
 */
#include "app/uitab/battleReadyNew/challengerBadge.h"

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

std::shared_ptr<challengerBadge> challengerBadge::create(const ChallengerInfo& who, float screenWidth) {
  auto b = std::make_shared<challengerBadge>();
  // build reads who_ for the portrait path, level and nickname, so the copy has to come first.
  b->who_ = who;
  b->build(screenWidth);
  return b;
}

void challengerBadge::build(float screenWidth) {
  setName("challengerBadge");
  setContentSize({kWidth, kHeight});
  setAnchorPoint({1, 0});
  setPosition(screenWidth - kRight, kUp);

  auto bg = ui::ImageView::create(kBg);
  bg->setScale9Enabled(true);
  bg->ignoreContentAdaptWithSize(false);
  bg->setContentSize({kWidth, kHeight});
  bg->setAnchorPoint({0, 0});
  addChild(bg);

  // The portrait in its frame, the frame scaled to the portrait's size.
  auto frame = ui::ImageView::create(kFrame);
  // A frame image reporting no width counts as 110 wide, which avoids a division by zero and gives
  // scale 1. A 220 wide frame would get 110 / 220 = 0.5.
  const float side = frame->getContentSize().width > 0 ? frame->getContentSize().width : kPortrait;
  frame->setScale(kPortrait / side);
  frame->setAnchorPoint({0.5f, 0.5f});
  frame->setPosition(kWidth / 2, kHeight / 2);
  addChild(frame);
  head_ = ui::ImageView::create(kHeadDir + std::to_string(who_.MID) + ".png");
  head_->ignoreContentAdaptWithSize(false);
  // The portrait is 100 points square, leaving 5 points of the 110 point frame visible on each
  // side.
  head_->setContentSize({kPortrait - 10, kPortrait - 10});
  head_->setAnchorPoint({0.5f, 0.5f});
  head_->setPosition(kWidth / 2, kHeight / 2);
  addChild(head_);
  auto plate = ui::ImageView::create(kLvlPlate);
  plate->setAnchorPoint({0, 0});
  // This is the frame's bottom left corner: (150 - 110) / 2 = 20 across and (180 - 110) / 2 = 35
  // up.
  plate->setPosition((kWidth - kPortrait) / 2, (kHeight - kPortrait) / 2);
  addChild(plate);
  LabelParams lp;
  lp.text = std::to_string(who_.Lvl);
  lp.size = 16;
  lvl_ = MyLabel::newOutline(lp);
  lvl_->setPosition(plate->getPositionX() + plate->getContentSize().width / 2,
                    plate->getPositionY() + plate->getContentSize().height / 2);
  addChild(lvl_);

  LabelParams tp;
  tp.size = kFontSize;
  tp.color = kGreen;
  tp.text = getLangTxt("挑战中") + "...";
  title_ = MyLabel::create(tp);
  title_->setAnchorPoint({0.5f, 1});
  title_->setPosition(kWidth / 2, kHeight - kEdge);
  addChild(title_);
  // The nickname reuses the title's parameters, so it keeps the same size and green colour.
  tp.text = who_.Nickname;
  name_ = MyLabel::create(tp);
  name_->setAnchorPoint({0.5f, 0});
  name_->setPosition(kWidth / 2, kEdge);
  addChild(name_);
}

}  // namespace orv::app
