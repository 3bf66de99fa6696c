/*
 * Places child nodes in rows with a running cursor, curX_ and curY_, and reports the covered width
 * and depth as the content size. The radio lists add their buttons through addItem, each inside a
 * holder box, and find them again by a position counted from 1. A tap runs select, which releases
 * the old button, presses the new one and then calls the owner's callback. KeyList reuses buttons
 * between key sets, relying on the extents recorded per item to shrink its size.
 */
#include "app/uitab/handbook/BaseList.h"

#include <cmath>

#include "app/common/LangM.h"

namespace orv::app {

using namespace engine;

BaseList::BaseList(std::optional<float> row, std::optional<float> col, std::optional<float> spaceX,
                   std::optional<float> spaceY)
    : col_(col) {
  // A missing row, or one below 1, keeps the default of 1, so the modulo in addItem never divides
  // by zero. A fraction is cut off: 2.7 gives 2.
  if (row && *row >= 1) row_ = static_cast<int>(*row);
  if (spaceX) spaceX_ = *spaceX;
  if (spaceY) spaceY_ = *spaceY;
  setAnchorPoint({0, 0});
  setContentSize({0, 0});
}

std::shared_ptr<BaseList> BaseList::create(std::optional<float> row, std::optional<float> col,
                                           std::optional<float> spaceX, std::optional<float> spaceY) {
  return make<BaseList>(row, col, spaceX, spaceY);
}

// Uses the item's anchor, size and scale as they are at the call, so they must be set beforehand.
// With one item to a row, a gap of 10 and boxes of 115 by 46 anchored at their centre, the first
// lands at (57.5, -23) with depth 46. The cursor then drops to -56, so the second lands at y -79
// with depth 102.
NodePtr BaseList::addItem(NodePtr item, std::optional<float> spaceX, std::optional<float> spaceY) {
  if (!item) item = ui::Layout::create();
  childs_.push_back(item);
  addChild(item);
  const Vec2 a = item->getAnchorPoint();
  const Size s = item->getContentSize();
  const float sx = item->getScaleX(), sy = item->getScaleY();
  const float x = curX_ + a.x * s.width * sx;
  const float y = curY_ - (1 - a.y) * s.height * sy;
  item->setPosition(x, y);
  curX_ = x + (1 - a.x) * s.width * sx;
  // Distance from the origin down to the item's bottom edge; y runs negative here, hence the
  // absolute value.
  const float depth = std::fabs(y - a.y * s.height * sy);
  bool grew = false;
  if (depth > h_) {
    h_ = depth;
    grew = true;
  }
  if (curX_ > w_) {
    w_ = curX_;
    grew = true;
  }
  if (grew) setContentSize({w_, -h_});
  // The gap is added after w_ has been taken, so the reported width has no trailing gap.
  curX_ += spaceX.value_or(spaceX_);
  if (static_cast<int>(childs_.size()) % row_ == 0) {
    curX_ = 0;
    curY_ = -h_ - spaceY.value_or(spaceY_);
  }
  // Recorded even when the extent did not grow, which keeps extents_ parallel to childs_ so that
  // reSize can index it by count.
  extents_.push_back({w_, h_});
  return item;
}

void BaseList::removeLastItem() {
  if (childs_.empty()) return;
  childs_.back()->removeFromParent();
  childs_.pop_back();
  extents_.pop_back();
  reSize(static_cast<int>(childs_.size()));
}

// Changes the reported extent only: no item moves and the cursor stays put. A count above the
// number of items takes the last extent.
void BaseList::reSize(int count) {
  if (count < 1 || extents_.empty()) {
    w_ = h_ = 0;
  } else {
    const size_t i = std::min(static_cast<size_t>(count), extents_.size()) - 1;
    w_ = extents_[i].w;
    h_ = extents_[i].h;
  }
  setContentSize({w_, -h_});
}

// ---- MainMenuList ----

MainMenuList::MainMenuList(std::optional<float> row, std::optional<float> col, std::optional<float> spaceX,
                           std::optional<float> spaceY, Callback callback)
    : BaseList(row, col, spaceX, spaceY), callback_(std::move(callback)) {}

std::shared_ptr<MainMenuList> MainMenuList::create(std::optional<float> row, std::optional<float> col,
                                                   std::optional<float> spaceX, std::optional<float> spaceY,
                                                   Callback callback) {
  auto l = make<MainMenuList>(row, col, spaceX, spaceY, std::move(callback));
  // build calls weak_from_this, which is empty until a shared_ptr owns the list, so this cannot be
  // done in the constructor.
  l->build();
  return l;
}

void MainMenuList::build() {
  const char* titles[] = {"装 备", "宝 石", "英 雄"};
  std::weak_ptr<Node> weak = weak_from_this();
  for (int i = 0; i < 3; ++i) {
    const int position = i + 1;
    // The list owns the button, so the button's callback holds the list weakly; a strong pointer
    // would make a cycle that keeps both alive.
    auto b = CustomButton::create(getLangTxt(titles[i]), position,
                                  [weak](int id) {
                                    if (auto self = std::static_pointer_cast<MainMenuList>(weak.lock())) self->select(id);
                                  },
                                  std::string(kNormal), std::string(kPressed));
    b->createTitleLab(24);
    b->setOutlineTitle(getLangTxt(titles[i]));
    if (auto* lab = b->outlineLab()) lab->setPosition(lab->getPosition().x + 10, lab->getPosition().y);
    addItem(holderOf(b));
  }
}

NodePtr MainMenuList::holderOf(const std::shared_ptr<CustomButton>& b) {
  // The button draws about its origin; the holder gives it a box to stack.
  auto holder = ui::Layout::create();
  // The size is read once, here, so a button that needs another size must be resized before it is
  // passed in, as KeyList::setData does.
  const Size s = b->getTarget()->getContentSize();
  holder->setContentSize(s);
  holder->setAnchorPoint({0.5f, 0.5f});
  b->setPosition(s.width / 2, s.height / 2);
  holder->addChild(b);
  return holder;
}

ui::Widget* MainMenuList::holder(int position) const {
  if (position < 1 || position > static_cast<int>(getChilds().size())) return nullptr;
  return dynamic_cast<ui::Widget*>(getChilds()[static_cast<size_t>(position - 1)].get());
}

CustomButton* MainMenuList::button(int position) const {
  auto* h = holder(position);
  if (!h || h->getChildren().empty()) return nullptr;
  return dynamic_cast<CustomButton*>(h->getChildren().front().get());
}

void MainMenuList::select(int position) {
  // Releasing the old button first means that selecting the same position again leaves it pressed.
  // The callback runs even then.
  if (selectedID_)
    if (auto* old = button(*selectedID_)) old->setNormal();
  if (auto* b = button(position)) b->setPressed();
  selectedID_ = position;
  if (callback_) callback_(position);
}

// ---- KeyList ----

KeyList::KeyList(std::optional<float> row, std::optional<float> col, std::optional<float> spaceX,
                 std::optional<float> spaceY, Callback callback)
    : MainMenuList(row, col, spaceX, spaceY, std::move(callback)) {}

std::shared_ptr<KeyList> KeyList::create(std::optional<float> row, std::optional<float> col,
                                         std::optional<float> spaceX, std::optional<float> spaceY, Callback callback) {
  auto l = make<KeyList>(row, col, spaceX, spaceY, std::move(callback));
  // Unlike the main menu, this list starts without buttons; setData makes them. The arrow goes in
  // through addChild rather than addItem, so it takes no slot and does not shift the button
  // positions.
  l->pointImg_ = ui::ImageView::create(kArrow);
  l->pointImg_->setVisible(false);
  l->addChild(l->pointImg_, 10);
  return l;
}

void KeyList::setData(const std::vector<HandBookKey>* keys, std::optional<float> fontSize) {
  // Lists are compared by address and only the pointer is kept: the vector must outlive its use
  // here, and editing it in place does not refresh the buttons.
  if (!keys || keys == data_) return;
  data_ = keys;
  std::weak_ptr<Node> weak = weak_from_this();
  const int n = static_cast<int>(keys->size());
  for (int i = 1; i <= n; ++i) {
    const std::string& title = (*keys)[static_cast<size_t>(i - 1)].Key_CN;
    // Going from 5 keys to 3 retitles buttons 1 to 3 and disables 4 and 5; a later set of 6
    // enables those two again and builds only the sixth. The font size reaches newly built buttons
    // only.
    if (auto* b = button(i)) {
      holder(i)->setEnabled(true);
      b->setOutlineTitle(title);
      continue;
    }
    auto b = CustomButton::create(title, i, [weak](int id) {
      if (auto self = std::static_pointer_cast<KeyList>(weak.lock())) self->select(id);
    });
    b->getTarget()->setScale9Enabled(true);
    b->getTarget()->setContentSize({kKeyWidth, kKeyHeight});
    b->createTitleLab(fontSize.value_or(18));
    b->setOutlineTitle(title);
    addItem(holderOf(b));
  }
  reSize(n);
  for (int i = n + 1; i <= static_cast<int>(getChilds().size()); ++i)
    if (auto* h = holder(i)) h->setEnabled(false);
  shown_ = n;
}

void KeyList::select(int position) {
  if (selectedID_)
    if (auto* old = button(*selectedID_)) old->setNormal();
  if (auto* b = button(position)) {
    b->setPressed();
    // The holder is anchored at its centre, so half the key width leads to its right edge and 10
    // more makes the gap: a holder at x 57.5 puts the arrow's left edge at 125.
    const Vec2 p = holder(position)->getPosition();
    pointImg_->setAnchorPoint({0, 0.5f});
    pointImg_->setPosition(p.x + kKeyWidth / 2 + 10, p.y);
    pointImg_->setVisible(true);
  }
  selectedID_ = position;
  if (callback_) callback_(position);
}

}  // namespace orv::app
