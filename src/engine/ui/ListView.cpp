/*
 * Keeps an ordered list of widgets beside the inner container's own children and places them one
 * after another along the scroll direction. Edits to the items, margin, gravity or view size lead
 * to refreshView, which sizes the container and then positions the visible items. A copy at first
 * holds just child places; getItems turns these into pointers on first use, so methods call it
 * before they touch items_ directly.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "base/Log.h"

namespace orv::engine::ui {

ListView::ListView() { setDirection(Direction::Vertical); }

// Places are stored in list order, so items_ gets that order even when the children are stored
// differently: with places 1, 0 the second child becomes item 0. A place past the end, or a child
// that is not a Widget, is skipped.
void ListView::adoptClonedItems() const {
  if (clonedItemPlaces_.empty()) return;
  const auto& kids = getInnerContainer()->getChildren();
  for (size_t place : clonedItemPlaces_)
    if (place < kids.size())
      if (auto w = std::dynamic_pointer_cast<Widget>(kids[place])) items_.push_back(w);
  clonedItemPlaces_.clear();
}

const std::vector<WidgetPtr>& ListView::getItems() const {
  adoptClonedItems();
  return items_;
}

Widget* ListView::getItem(size_t index) const {
  const auto& items = getItems();
  return index < items.size() ? items[index].get() : nullptr;
}

std::optional<size_t> ListView::getIndex(const Widget* item) const {
  const auto& items = getItems();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].get() == item) return i;
  return std::nullopt;
}

void ListView::pushBackDefaultItem() { insertDefaultItem(getItems().size()); }

void ListView::insertDefaultItem(size_t index) {
  if (!model_) {
    logError("list view %s has no item model", getName().c_str());
    return;
  }
  insertCustomItem(std::static_pointer_cast<Widget>(model_->clone()), index);
}

void ListView::pushBackCustomItem(const WidgetPtr& item) { insertCustomItem(item, getItems().size()); }

void ListView::insertCustomItem(const WidgetPtr& item, size_t index) {
  if (!item) return;
  if (item->getParent()) {
    logError("list view %s: item %s already has a parent", getName().c_str(), item->getName().c_str());
    return;
  }
  getItems();
  // An index past the end appends: 9 in a list of 3 becomes 3.
  index = std::min(index, items_.size());
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
  getInnerContainer()->addChild(item);
  refreshView();
}

void ListView::removeItem(size_t index) {
  getItems();
  if (index >= items_.size()) return;
  // Keeps the item alive once erase drops the list's pointer. A change reported while it is being
  // detached then fails the getIndex test in innerChildChanged.
  WidgetPtr item = items_[index];
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  item->removeFromParent();
  refreshView();
}

void ListView::removeLastItem() {
  if (!getItems().empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
  getItems();
  auto old = std::move(items_);
  items_.clear();
  for (auto& i : old) i->removeFromParent();
  refreshView();
}

void ListView::setItemsMargin(float m) {
  margin_ = m;
  refreshView();
}

void ListView::setGravity(Gravity g) {
  gravity_ = g;
  refreshView();
}

void ListView::onSizeChanged() {
  ScrollView::onSizeChanged();
  refreshView();
}

void ListView::innerChildChanged(Widget& child) {
  if (!laying_ && getIndex(&child)) refreshView();
}

void ListView::refreshView() {
  // Sizing the container and moving items can report back through innerChildChanged; the flag
  // stops a nested layout.
  if (laying_) return;
  laying_ = true;
  getItems();
  bool vertical = getDirection() != Direction::Horizontal;
  std::vector<Widget*> shown;
  float total = 0;
  for (auto& item : items_) {
    if (!item->isVisible() || item->getParent() != getInnerContainer()) continue;
    Rect bb = item->getBoundingBox();
    total += vertical ? bb.size.height : bb.size.width;
    shown.push_back(item.get());
  }
  if (shown.size() > 1) total += margin_ * static_cast<float>(shown.size() - 1);
  Size view = getContentSize();
  setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
  Size in = getInnerContainerSize();
  // Columns start at the container's top edge because y grows upwards. In a container 55 high,
  // items of 30 and 20 with margin 5 get their bottoms at 25 and 0.
  float cursor = vertical ? in.height : 0;
  for (Widget* item : shown) {
    Rect bb = item->getBoundingBox();
    Vec2 target;  // where the bounding box's bottom left goes
    if (vertical) {
      float x = (in.width - bb.size.width) / 2;
      if (gravity_ == Gravity::Left) x = 0;
      else if (gravity_ == Gravity::Right) x = in.width - bb.size.width;
      target = {x, cursor - bb.size.height};
      cursor -= bb.size.height + margin_;
    } else {
      float y = (in.height - bb.size.height) / 2;
      if (gravity_ == Gravity::Bottom) y = 0;
      else if (gravity_ == Gravity::Top) y = in.height - bb.size.height;
      target = {cursor, y};
      cursor += bb.size.width + margin_;
    }
    // Shifting by the distance between box corners works wherever the item's own position point
    // lies.
    item->setPosition(item->getPosition() + (target - bb.origin));
  }
  laying_ = false;
}

void ListView::copyPropertiesTo(Node& copy) const {
  ScrollView::copyPropertiesTo(copy);
  auto& l = static_cast<ListView&>(copy);
  l.margin_ = margin_;
  l.gravity_ = gravity_;
  l.model_ = model_ ? std::static_pointer_cast<Widget>(model_->clone()) : nullptr;
  const auto& kids = getInnerContainer()->getChildren();
  // The source's pointers would be wrong in the copy, so the items' child places are handed over
  // instead.
  for (auto& item : getItems())
    for (size_t i = 0; i < kids.size(); ++i)
      if (kids[i] == item) l.clonedItemPlaces_.push_back(i);
}

}  // namespace orv::engine::ui
