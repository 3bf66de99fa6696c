/*
 * Builds the touch card's fixed parts once and places them anew after each change. The setters
 * store their content in a label, the icon slot or the list of extra lines, then call relayout,
 * which computes every position from the current sizes. A label changed directly through labs() is
 * therefore not accounted for until the next setter runs.
 */
#include "app/uitab/common/touchInfo/touchInfoBase.h"

#include <algorithm>

#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"

namespace orv::app {

using namespace engine;

namespace {

std::shared_ptr<ui::Text> touchInfoLabel(float size, Color3B color) {
  LabelParams p;
  p.size = size;
  p.color = color;
  auto t = MyLabel::create(p);
  t->setAnchorPoint({0, 0});
  return t;
}

// The height a label takes in the card: none while it is empty.
float shownHeight(const ui::Text& t) { return t.getString().empty() ? 0 : t.getContentSize().height; }

// Moves `n` so that its box (scale and anchor included) is centred on `c`.
void centreOn(Node& n, Vec2 c) {
  // Shifts the node by the distance between its box's centre and `c`, so its anchor need not be
  // known: at x 10 with a box from 0 to 40, a target of 37 moves it by 17 to 27.
  const Rect box = n.getBoundingBox();
  const Vec2 at = n.getPosition();
  n.setPosition(at.x + c.x - (box.origin.x + box.size.width / 2), at.y + c.y - (box.origin.y + box.size.height / 2));
}

}  // namespace

touchInfoBase::touchInfoBase(bool hideArrow) : hideArrow_(hideArrow) {
  setAnchorPoint({0, 0});
  bg_ = ui::Layout::create();
  bg_->setAnchorPoint({0, 0});
  addChild(bg_);
  labs_[kNameLab] = touchInfoLabel(m_nNameFontSize, colorProp_.title);
  labs_[kLvlDesLab] = touchInfoLabel(kTextFontSize, colorProp_.title);
  labs_[kLvlLab] = touchInfoLabel(kTextFontSize, colorProp_.value);
  labs_[kDescLab] = touchInfoLabel(kTextFontSize, colorProp_.desc);
  // The description wraps at 276 points, the card's 300 less a margin of 12 on both sides.
  labs_[kDescLab]->setMaxLineWidth(kWidth - 2 * kMargin);
  for (const char* name : {kNameLab, kLvlDesLab, kLvlLab, kDescLab}) bg_->addChild(labs_[name], 1);
  if (!hideArrow_) {
    arrow_ = ui::ImageView::create(kArrow);
    bg_->addChild(arrow_, 1);
  }
  // relayout dereferences the four labels without a check, so it can run only once they are in the
  // map.
  relayout();
}

void touchInfoBase::setLvlDesLabString(const std::string& caption) {
  lvlDes_ = caption;
  labs_[kLvlDesLab]->setString(caption);
  relayout();
}

void touchInfoBase::setName_(const std::string& name) {
  labs_[kNameLab]->setString(name);
  relayout();
}

void touchInfoBase::setLvl_(int level) {
  labs_[kLvlLab]->setString(std::to_string(level));
  relayout();
}

void touchInfoBase::setDesc_(const std::string& desc) {
  labs_[kDescLab]->setString(desc);
  relayout();
}

void touchInfoBase::addIcon_(NodePtr icon) {
  // The old icon must leave the background first, or it would stay visible under the new one. A
  // null icon just clears the slot.
  if (icon_) icon_->removeFromParent();
  icon_ = std::move(icon);
  if (icon_) bg_->addChild(icon_, 1);
  relayout();
}

void touchInfoBase::addLine_(std::vector<NodePtr> nodes) {
  for (const NodePtr& n : nodes) {
    // relayout places nodes by their bottom-left corner, so any other anchor would shift them off
    // the line. The nodes must not be null.
    n->setAnchorPoint({0, 0});
    bg_->addChild(n, 1);
  }
  lines_.push_back(std::move(nodes));
  relayout();
}

void touchInfoBase::relayout() {
  // From the bottom up: the arrow's room, the description, the extra lines
  // (the first added on top), then the icon with the name and level beside it.
  const float arrowRoom = arrow_ ? arrow_->getContentSize().height / 2 : 0;
  // Half the arrow's height stays free below the background: an arrow 20 high lifts everything by
  // 10.
  float y = kMargin + arrowRoom;
  ui::Text& desc = *labs_[kDescLab];
  desc.setPosition(kMargin, y);
  // An empty description takes neither height nor gap.
  if (const float h = shownHeight(desc); h > 0) y += h + kGap;
  // Walked backwards because y grows upwards: the line added last is placed first and so ends up
  // lowest.
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
    float x = kMargin, h = 0;
    for (const NodePtr& n : *line) {
      n->setPosition(x, y);
      // The scale is applied by hand because the content size does not include it.
      x += n->getContentSize().width * n->getScaleX();
      h = std::max(h, n->getContentSize().height * n->getScaleY());
    }
    y += h + kGap;
  }
  ui::Text& name = *labs_[kNameLab];
  ui::Text& lvlDes = *labs_[kLvlDesLab];
  ui::Text& lvl = *labs_[kLvlLab];
  const float textX = kMargin + kIconSide + kGap;
  const float levelH = std::max(shownHeight(lvlDes), shownHeight(lvl));
  // The row is at least as high as the icon, 50, and grows when the texts need more: a name of 26
  // and a level of 22 with the gap of 6 make 54.
  const float block = std::max(kIconSide, shownHeight(name) + kGap + levelH);
  // Centres the two text rows in the block. With a name 20 high and a level 18 high, 44 of 50 is
  // used, so the level starts 3 above y and the name 27 above it.
  lvlDes.setPosition(textX, y + (block - shownHeight(name) - kGap - levelH) / 2);
  lvl.setPosition(textX + lvlDes.getContentSize().width, lvlDes.getPositionY());
  name.setPosition(textX, lvlDes.getPositionY() + levelH + kGap);
  if (icon_) centreOn(*icon_, {kMargin + kIconSide / 2, y + block / 2});
  y += block + kMargin;

  // The background stretched over the whole card, the arrow half under it.
  if (back_) back_->removeFromParent();
  NineSliceParams bp;
  bp.path = kBackground;
  bp.width = kWidth;
  // y already contains the arrow's room, which the background must not cover: with no texts or
  // lines and an arrow 20 high, y is 84 and the background 74 high, starting at 10.
  bp.height = y - arrowRoom;
  back_ = NineEnabledImageView::create(bp);
  back_->setAnchorPoint({0, 0});
  back_->setPosition(0, arrowRoom);
  // Depth 0 keeps the new background behind the labels, icon and arrow at depth 1, although it is
  // added after them.
  bg_->addChild(back_, 0);
  if (arrow_) {
    arrow_->setAnchorPoint({0.5f, 0});
    arrow_->setPosition(kMargin + kIconSide / 2, 0);
  }
  // The inner layout and the card get the same size, so callers that measure the card see the
  // arrow's room too.
  bg_->setContentSize({kWidth, y});
  setContentSize({kWidth, y});
}

}  // namespace orv::app
