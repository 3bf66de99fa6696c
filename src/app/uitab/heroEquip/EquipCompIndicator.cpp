/*
 * Keeps a list of ids and a horizontal list view in step, one crumb for each id, and moves a
 * single frame picture to the last crumb through placeFrame() after each change. Only
 * removeItems() runs the callback; addItem() and removeAllItems() do not, so the owner can fill or
 * empty the strip without being called back.
 */
#include "app/uitab/heroEquip/EquipCompIndicator.h"

#include "app/uitab/common/equip/EquipUI.h"

namespace orv::app {

using namespace engine;

EquipCompIndicator::EquipCompIndicator(std::function<void()> callback) : callback_(std::move(callback)) {
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<EquipCompIndicator> EquipCompIndicator::create(std::function<void()> callback) {
  auto p = make<EquipCompIndicator>(std::move(callback));
  p->build();
  return p;
}

void EquipCompIndicator::build() {
  list_ = ui::ListView::create();
  list_->setDirection(ui::ScrollView::Direction::Horizontal);
  list_->setGravity(ui::ListView::Gravity::CenterVertical);
  list_->setContentSize({kWidth, kHeight});
  addChild(list_);
  frame_ = ui::ImageView::create(kFrame);
  frame_->setScale9Enabled(true);
  frame_->setContentSize({kFrameSide, kFrameSide});
  frame_->setVisible(false);
}

void EquipCompIndicator::addItem(bool arrow, int64_t id) {
  const float iconSide = kFrameSide - 18;
  auto crumb = ui::Layout::create();
  // The first crumb alone has a margin, on both sides: 9 + 70 + 9 makes it 88 wide. A later one
  // with an arrow is the arrow's width plus 70.
  float x = ids_.empty() ? kMargin : 0;
  if (arrow && !ids_.empty()) {
    auto a = ui::ImageView::create(kArrow);
    a->setAnchorPoint({0, 0.5f});
    a->setPosition(x, kHeight / 2);
    crumb->addChild(a);
    x += a->getContentSize().width;
  }
  auto icon = EquipUI::create(id);
  icon->setTouchEnabled(false);
  icon->setScale(iconSide / EquipUI::kSide);
  icon->setPosition(x + (kFrameSide - iconSide) / 2, (kHeight - iconSide) / 2);
  crumb->addChild(icon, 1);
  const float frameX = x;
  x += kFrameSide + (ids_.empty() ? kMargin : 0);
  crumb->setContentSize({x, kHeight});
  // The tag carries the frame's x, cut to a whole number, for placeFrame() to read back.
  crumb->setTag(static_cast<int>(frameX));
  ids_.push_back(id);
  // Taken after the push, so the first crumb is 1 and a release on it removes from 2 onwards.
  const int position = static_cast<int>(ids_.size());
  std::weak_ptr<EquipCompIndicator> self = std::static_pointer_cast<EquipCompIndicator>(ptr());
  crumb->setSwallowTouches(false);
  crumb->addTouchEventListener([self, position](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->removeItems(position + 1);
  });
  list_->pushBackCustomItem(crumb);
  placeFrame();
  list_->refreshView();
  list_->jumpToRight();
}

void EquipCompIndicator::removeItems(int from) {
  if (from < 1) return;
  // Ids and crumbs leave in pairs, from the end. A `from` past the end removes nothing, yet the
  // callback still runs.
  while (static_cast<int>(ids_.size()) >= from && !ids_.empty()) {
    ids_.pop_back();
    list_->removeLastItem();
  }
  placeFrame();
  if (callback_) {
    auto cb = callback_;  // the tree may rebuild around this strip
    cb();
  }
}

void EquipCompIndicator::removeAllItems() {
  ids_.clear();
  list_->removeAllItems();
  placeFrame();
  list_->jumpToLeft();
}

void EquipCompIndicator::stClipType() { list_->setClippingEnabled(true); }

ui::Widget* EquipCompIndicator::crumb(int position) const {
  if (position < 1 || position > static_cast<int>(ids_.size())) return nullptr;
  return list_->getItem(static_cast<size_t>(position - 1));
}

void EquipCompIndicator::placeFrame() {
  // A crumb leads back to its piece; the last, framed, is where the player is.
  for (size_t i = 0; i < ids_.size(); ++i)
    if (ui::Widget* c = list_->getItem(i)) c->setTouchEnabled(i + 1 < ids_.size());
  // The member holds its own reference, so the picture outlives the crumb it was on.
  frame_->removeFromParent();
  if (ids_.empty()) {
    frame_->setVisible(false);
    return;
  }
  ui::Widget* last = list_->getItem(ids_.size() - 1);
  if (!last) return;
  frame_->setAnchorPoint({0, 0.5f});
  frame_->setPosition(static_cast<float>(last->getTag()), kHeight / 2);
  frame_->setVisible(true);
  last->addChild(frame_, 0);
}

}  // namespace orv::app
