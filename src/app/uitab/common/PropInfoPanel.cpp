/*
 * Lays out a card from the bottom up: y starts at 0 and grows by each part's height plus kGap,
 * through the attribute rows, a line, the description, another line and finally the icon with name
 * and level. The constructor makes the texts once and calls setID, which rebuilds everything
 * around them. The id only selects the icon picture; the strings do not depend on it.
 */
#include "app/uitab/common/PropInfoPanel.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"

namespace orv::app {

using namespace engine;

namespace {
std::shared_ptr<ui::Text> text(float size, Vec2 anchor) {
  LabelParams p;
  p.size = size;
  auto t = MyLabel::create(p);
  t->setAnchorPoint(anchor);
  return t;
}
}  // namespace

PropInfoPanel::PropInfoPanel() {
  setAnchorPoint({0, 0});
  // Even indexes are anchored at their left edge and odd ones at their right, so a pair sits flush
  // with both sides of the content.
  for (int i = 0; i < 4; ++i) attrs_[i] = text(18, {i % 2 == 0 ? 0.0f : 1.0f, 0});
  desc_ = text(20, {0, 0});
  name_ = text(22, {0, 1});
  lvl_ = text(18, {0, 1});
  setID(1);
}

void PropInfoPanel::setID(int64_t id) {
  // The texts are kept; the layout around them is built again.
  for (auto* t : {&attrs_[0], &attrs_[1], &attrs_[2], &attrs_[3], &desc_, &name_, &lvl_}) (*t)->removeFromParent();
  removeAllChildren();
  attrs_[0]->setString(getLangTxt("攻击+30"));
  attrs_[1]->setString(getLangTxt("敏捷"));
  attrs_[2]->setString(getLangTxt("攻速"));
  attrs_[3]->setString(getLangTxt("闪避"));
  desc_->setString(getLangTxt("最爱的神器"));
  name_->setString(getLangTxt("蝴蝶"));
  lvl_->setString("");

  auto content = Node::create();
  float y = 0;
  // From the bottom: two rows of two texts.
  for (int row = 1; row >= 0; --row) {
    // Row 1 takes texts 2 and 3 and is placed first, which puts texts 0 and 1 above it.
    const auto& left = attrs_[row * 2 == 0 ? 0 : 2];
    const auto& right = attrs_[row * 2 == 0 ? 1 : 3];
    left->setPosition(0, y);
    right->setPosition(kContentWidth, y);
    content->addChild(left);
    content->addChild(right);
    y += std::max(left->getContentSize().height, right->getContentSize().height) + kGap;
  }
  // Captures y by reference, so each call also moves the layout position past the line it adds.
  auto separator = [&] {
    auto s = ui::ImageView::create("res/common/textures/Separator_Line3.png");
    s->setAnchorPoint({0.2f, 0});
    s->setPosition(55, y);
    content->addChild(s);
    y += s->getContentSize().height + kGap;
  };
  separator();
  desc_->setPosition(0, y);
  content->addChild(desc_);
  y += desc_->getContentSize().height + kGap;
  separator();
  NineSliceParams fp;
  fp.path = "res/common/icons/item_frame/1.png";
  fp.width = 50;
  fp.height = 50;
  auto frame = NineEnabledImageView::create(fp);
  frame->setAnchorPoint({0, 0});
  frame->setPosition(0, y);
  content->addChild(frame);
  icon_ = ui::ImageView::create("res/common/icons/item/" + std::to_string(id) + ".png");
  icon_->setAnchorPoint({0.5f, 0.5f});
  const float w = icon_->getContentSize().width;
  // Fits the picture to the frame's width of 50, so one 100 wide is scaled by 0.5; a width of 0
  // would divide by zero.
  if (w > 0) icon_->setScale(50 / w);
  icon_->setPosition(25, y + 25);
  content->addChild(icon_, 1);
  const float top = y + 50;
  name_->setPosition(55, top);
  content->addChild(name_);
  lvl_->setPosition(55, top - name_->getContentSize().height - kGap);
  content->addChild(lvl_);

  NineSliceParams bp;
  bp.path = "res/common/textures/Backframe1.png";
  bp.width = kContentWidth + 2 * kMarginX;
  // The height is known only after the layout is done, so the background is made last and the
  // content goes above it at order 1.
  bp.height = top + 2 * kMarginY;
  auto back = NineEnabledImageView::create(bp);
  back->setAnchorPoint({0, 0});
  addChild(back);
  content->setPosition(kMarginX, kMarginY);
  addChild(content, 1);
  setContentSize({*bp.width, *bp.height});
}

}  // namespace orv::app
