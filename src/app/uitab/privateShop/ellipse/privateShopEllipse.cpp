#include "app/uitab/privateShop/ellipse/privateShopEllipse.h"

#include <algorithm>
#include <cmath>

#include "app/ObjNotificationM.h"
#include "app/common/events/ShopEvents.h"
#include "base/Log.h"

namespace orv::app::priShop {

namespace {

// Offsets this close to a multiple of the spacing are that multiple (the
// snap's steps of a spacing such as 360 / 7 leave rounding dust).
constexpr double kOffsetDust = 1e-6;

uint64_t nextCarouselId() {
  static uint64_t id = 0;
  return ++id;
}

bool isFront(double offset) { return offset == 0 || offset == 360; }

// Boxes meeting by less than this each way only touch.
constexpr float kMeets = 1;
// The cover of an item at the ring's middle height, give or take rounding.
constexpr double kCoverDust = 1e-6;

engine::Rect screenBox(const engine::Node& n) {
  const engine::Size s = n.getContentSize();
  const engine::Vec2 a = n.convertToWorldSpace({0, 0}), b = n.convertToWorldSpace({s.width, s.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Where an item draws: its own box and whatever of it hangs out of that
// box (an activity badge on its corner, a discount tag).
// A holder of no size adds nothing but what it holds.
void unionDrawn(const engine::Node& n, engine::Rect& box) {
  const engine::Rect own = screenBox(n);
  if (own.size.width > 0 && own.size.height > 0) box = box.unionWith(own);
  for (const auto& c : n.getChildren())
    if (c->isVisible()) unionDrawn(*c, box);
}

engine::Rect drawnBox(const engine::Node& n) {
  engine::Rect box = screenBox(n);
  unionDrawn(n, box);
  return box;
}

bool meets(const engine::Rect& a, const engine::Rect& b) {
  const engine::Rect x = a.intersection(b);
  return x.size.width >= kMeets && x.size.height >= kMeets;
}

}  // namespace

std::shared_ptr<privateShopEllipse> privateShopEllipse::create(double cx, double cy, double width, double height,
                                                               std::weak_ptr<engine::Node> timerHost) {
  return std::make_shared<privateShopEllipse>(cx, cy, width, height, std::move(timerHost));
}

privateShopEllipse::privateShopEllipse(double cx, double cy, double width, double height,
                                       std::weak_ptr<engine::Node> timerHost)
    : ellipseController(cx, cy, width, height),
      timerHost_(std::move(timerHost)),
      timerKey_("privateShopEllipse.snap." + std::to_string(nextCarouselId())) {
  if (ObjNotificationM)
    exitListener_ = ObjNotificationM->addEventListener(
        PRIVATE_SHOP_EXIT, guarded(life_, [this](EventData*) { removeSelf(); }), ListenerKey(timerKey_));
}

privateShopEllipse::~privateShopEllipse() { removeSelf(); }

void privateShopEllipse::removeSelf() {
  stopSnap();
  touchDownItem_.reset();
  if (exitListener_ && ObjNotificationM)
    ObjNotificationM->removeEventListener(PRIVATE_SHOP_EXIT, ListenerKey(timerKey_));
  exitListener_.reset();
  if (!removed_)
    for (const auto& item : lst_) item->itemWidget().addTouchEventListener(engine::ui::Widget::TouchEventListener{});
  removed_ = true;
}

void privateShopEllipse::setCount(int n) {
  count_ = std::max(0, n);
  subDeg_ = count_ > 0 ? 360.0 / count_ : 0;
}

EllipseLook privateShopEllipse::lookAt(double y) const {
  const double span = maxY() - minY();
  if (span <= 0) return {1, 0, 0};
  const double z = std::clamp(maxY() - y, 0.0, span);
  return {0.5 + 0.5 * z / span, static_cast<int>(std::lround(z)), kBackCover * (span - z) / span};
}

void privateShopEllipse::place(EllipseItem& item, double offset) {
  const EllipsePoint p = pointAt(kFrontAngle + offset);
  item.itemWidget().setPosition({static_cast<float>(p.x), static_cast<float>(p.y)});
  item.setStateEState(lookAt(p.y));
}

// The ring's items stand partly behind each other, and behind its middle
// height the darkening cover leaves too little of a word to read: a word cut
// by a nearer item, or darkened so, is not drawn at all. The goods' picture
// still shows what the item is, and turned to the front it reads whole.
void privateShopEllipse::showWordsWhereSeen() {
  std::vector<engine::Rect> boxes;
  boxes.reserve(lst_.size());
  for (const auto& item : lst_) boxes.push_back(drawnBox(item->itemWidget()));
  for (size_t i = 0; i < lst_.size(); ++i) {
    engine::ui::Widget& w = lst_[i]->itemWidget();
    const bool dark = lookAt(w.getPositionY()).opacity > kBackCover / 2 + kCoverDust;
    // Drawn over item i: a higher order, or the same order and added later.
    auto over = [&](size_t j) {
      const int zi = w.getLocalZOrder(), zj = lst_[j]->itemWidget().getLocalZOrder();
      return zj > zi || (zj == zi && j > i);
    };
    lst_[i]->showWords([&](const engine::Rect& word) {
      if (dark) return false;
      for (size_t j = 0; j < lst_.size(); ++j)
        if (j != i && over(j) && meets(boxes[j], word)) return false;
      return true;
    });
  }
}

void privateShopEllipse::setItem(std::vector<std::shared_ptr<EllipseItem>> items) {
  std::erase(items, nullptr);
  if (static_cast<int>(items.size()) != count_) {
    if (count_ != 0)
      logError("privateShopEllipse: %zu items for a count of %d; placing the items", items.size(), count_);
    setCount(static_cast<int>(items.size()));
  }
  lst_ = std::move(items);
  for (size_t i = 0; i < lst_.size(); ++i) {
    EllipseItem& item = *lst_[i];
    const double offset = i + 1 == lst_.size() ? 360.0 : subDeg_ * static_cast<double>(i + 1);
    item.oldDeg = item.tmpDeg = offset;
    place(item, offset);
    bindTouch(lst_[i]);
    if (isFront(offset)) item.setSelState(true, true);
  }
  showWordsWhereSeen();
}

void privateShopEllipse::bindTouch(const std::shared_ptr<EllipseItem>& item) {
  engine::ui::Widget& w = item->itemWidget();
  w.setTouchEnabled(true);
  std::weak_ptr<privateShopEllipse> self = weak_from_this();
  std::weak_ptr<EllipseItem> weakItem = item;
  w.addTouchEventListener([self, weakItem](engine::ui::Widget& sender, engine::ui::TouchEventType type) {
    auto me = self.lock();
    auto it = weakItem.lock();
    if (!me || !it || me->removed_) return;
    switch (type) {
      case engine::ui::TouchEventType::Began: me->onTouchBegan(*it, sender.getTouchBeganPosition()); break;
      case engine::ui::TouchEventType::Moved: me->onTouchMoved(*it, sender.getTouchMovePosition()); break;
      case engine::ui::TouchEventType::Ended: me->onTouchEnded(*it, sender.getTouchEndPosition()); break;
      case engine::ui::TouchEventType::Canceled: me->onTouchCancelled(*it, sender.getTouchEndPosition()); break;
    }
  });
}

void privateShopEllipse::onTouchBegan(EllipseItem&, engine::Vec2 at) {
  onItemMoveOK();
  stopSnap();
  touchStart_ = at;
  touchDownItem_.reset();
  isClick_ = true;
  dragging_ = false;
}

void privateShopEllipse::onTouchMoved(EllipseItem&, engine::Vec2 at) {
  const double dx = static_cast<double>(at.x) - touchStart_.x;
  const double dy = static_cast<double>(at.y) - touchStart_.y;
  if (!dragging_ && std::abs(dx) <= kTapSlop && std::abs(dy) <= kTapSlop) return;
  dragging_ = true;
  isClick_ = false;
  onItemTouchMove(dx, kFingerFactor);
}

void privateShopEllipse::onTouchEnded(EllipseItem& item, engine::Vec2) {
  if (!isClick_) {
    onItemTouchEnd();
    return;
  }
  // The item the tap lands on opens once it stands in front.
  for (const auto& it : lst_)
    if (it.get() == &item) touchDownItem_ = it;
  if (touchDownItem_.expired()) return;
  if (isFront(item.oldDeg)) {
    touchDownItem_.reset();
    item.execute(false);
    return;
  }
  moveToCenterAfterTouch(item.oldDeg > 180 ? 360 - item.oldDeg : -item.oldDeg);
}

void privateShopEllipse::onTouchCancelled(EllipseItem&, engine::Vec2) { onItemTouchEnd(); }

void privateShopEllipse::onItemTouchMove(double dx, double factor) {
  moveDir_ = dx > 0 ? 1 : -1;
  for (const auto& item : lst_) {
    double offset = item->oldDeg + dx * factor;
    while (offset > 360) offset -= 360;
    while (offset < 0) offset += 360;
    place(*item, offset);
    item->tmpDeg = offset;
  }
  showWordsWhereSeen();
}

void privateShopEllipse::onItemMoveOK() {
  for (const auto& item : lst_) item->oldDeg = item->tmpDeg;
}

void privateShopEllipse::onItemTouchEnd() {
  if (isClick_) return;
  onItemMoveOK();
  dragging_ = false;
  if (lst_.empty()) {
    isClick_ = true;
    return;
  }
  // An item already exactly in front stays there, whichever way the finger went.
  double d = 0;
  const bool frontTaken = std::any_of(lst_.begin(), lst_.end(), [](const auto& it) { return isFront(it->oldDeg); });
  if (!frontTaken) {
    auto byDeg = [](const auto& l, const auto& r) { return l->oldDeg < r->oldDeg; };
    d = moveDir_ == 1 ? 360 - (*std::max_element(lst_.begin(), lst_.end(), byDeg))->oldDeg
                      : -(*std::min_element(lst_.begin(), lst_.end(), byDeg))->oldDeg;
  }
  moveToCenterAfterTouch(d);
  isClick_ = true;
}

void privateShopEllipse::moveToCenterAfterTouch(double d) {
  stopSnap();
  snapRest_ = d;
  if (d == 0) {
    snapStep();
    return;
  }
  startSnapTimer();
}

void privateShopEllipse::startSnapTimer() {
  auto host = timerHost_.lock();
  if (!host) {
    // No screen to run on: the carousel stands where the finger left it.
    logError("privateShopEllipse: no timer host; the snap is dropped");
    snapRest_.reset();
    touchDownItem_.reset();
    return;
  }
  host->schedule(guarded(life_, [this](float) { snapStep(); }), kSnapInterval, timerKey_);
}

void privateShopEllipse::stopSnap() {
  if (auto host = timerHost_.lock()) host->unschedule(timerKey_);
  snapRest_.reset();
}

void privateShopEllipse::snapStep() {
  if (!snapRest_) return;
  const double rest = *snapRest_;
  if (rest != 0) {
    double step = std::abs(rest) < 1 ? rest : rest * 0.5;
    step = std::clamp(step, -kMaxSnapStep, kMaxSnapStep);
    onItemTouchMove(step, 1);
    onItemMoveOK();
    snapRest_ = rest - step;
    if (*snapRest_ != 0) return;
  }
  stopSnap();
  // Rounding dust off the offsets, so the front item is exactly in front.
  if (subDeg_ > 0)
    for (const auto& item : lst_) {
      const double k = std::round(item->oldDeg / subDeg_);
      if (std::abs(item->oldDeg - k * subDeg_) >= kOffsetDust) continue;
      double exact = k >= count_ ? 360.0 : k * subDeg_;
      if (k <= 0) exact = 0;
      if (exact != item->oldDeg) {
        item->oldDeg = item->tmpDeg = exact;
        place(*item, exact);
      }
    }
  showWordsWhereSeen();
  if (auto item = touchDownItem_.lock()) {
    touchDownItem_.reset();
    item->execute(false);
  }
}

}  // namespace orv::app::priShop
