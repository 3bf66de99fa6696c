/*
 * Moves an inner container behind a clipped view by finger, by timed scroll or by direct placing.
 * Touches on the view and those passed up from children run through press, drag and release; a
 * release may start a timed scroll, to spring back or to carry on a flick. Drags and timed steps
 * move the container through moveContainerTo, which fires events, while resizes use
 * placeContainerSilently, which fires none. Both note the view's size in placedView_, from which
 * the next resize works out how far the content was scrolled.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "base/Runtime.h"

namespace orv::engine::ui {
namespace {
// An end counts as reached within half a point, so rounding in the position does not hide an
// arrival.
constexpr float kEdgeEpsilon = 0.5f;
const char* const kAutoScrollKey = "orv.ui.autoscroll";

bool hasVertical(ScrollView::Direction d) {
  return d == ScrollView::Direction::Vertical || d == ScrollView::Direction::Both;
}
bool hasHorizontal(ScrollView::Direction d) {
  return d == ScrollView::Direction::Horizontal || d == ScrollView::Direction::Both;
}
}  // namespace

// The cast also covers a container that has no scroll view as its parent; the change then goes
// nowhere.
void ScrollInnerContainer::childLayoutChanged(Widget& child) {
  if (auto* view = dynamic_cast<ScrollView*>(getParent())) view->innerChildChanged(child);
}

ScrollView::ScrollView() {
  setTouchEnabled(true);
  setClippingEnabled(true);
}

// The cached pointer counts only while the container is still a child of this view. Otherwise the
// children are searched by type, which is how a clone, whose inner_ starts empty, finds its own
// container.
Layout* ScrollView::getInnerContainer() const {
  if (inner_ && inner_->getParent() == this) return inner_.get();
  for (auto& c : getChildren())
    if (auto* in = dynamic_cast<ScrollInnerContainer*>(c.get())) {
      inner_ = std::static_pointer_cast<Layout>(c);
      return in;
    }
  // None yet (a new view, or the caller removed it): make one the view's size.
  auto in = make<ScrollInnerContainer>();
  in->setAnchorPoint({0, 0});
  in->setContentSize(getContentSize());
  // Creation on demand happens inside a const getter, hence the cast here and the mutable fields.
  const_cast<ScrollView*>(this)->addChild(in);
  inner_ = in;
  placedView_ = getContentSize();
  return in.get();
}

Size ScrollView::getInnerContainerSize() const { return getInnerContainer()->getContentSize(); }
Vec2 ScrollView::getInnerContainerPosition() const { return getInnerContainer()->getPosition(); }

Vec2 ScrollView::minPosition() const {
  Size view = getContentSize(), in = getInnerContainerSize();
  // A view 100 high over a container 300 high gives -200. A container that fits gives 0, so the
  // lower bound never exceeds the upper one in clampPosition.
  return {std::min(0.0f, view.width - in.width), std::min(0.0f, view.height - in.height)};
}

Vec2 ScrollView::clampPosition(Vec2 p) const {
  Vec2 lo = minPosition();
  return {std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f)};
}

void ScrollView::setInnerContainerSize(Size s) {
  Layout* in = getInnerContainer();
  Size view = getContentSize();
  Size old = in->getContentSize();
  Vec2 pos = in->getPosition();
  // Uses the view height from the last placing, because pos belongs to that height and the view
  // may have been resized since. With view 100, container 300 and y = -200, fromTop is 0; growing
  // the container to 400 then gives y = 100 + 0 - 400 = -300, still the top.
  float fromTop = pos.y + old.height - placedView_.height;  // how far the view is scrolled down
  Size next(std::max(s.width, view.width), std::max(s.height, view.height));
  in->setContentSize(next);
  placeContainerSilently({pos.x, view.height + fromTop - next.height});
}

// Applying the present size again widens a container the view has outgrown and places it anew for
// the new view height.
void ScrollView::onSizeChanged() { setInnerContainerSize(getInnerContainerSize()); }

void ScrollView::placeContainerSilently(Vec2 p) {
  getInnerContainer()->setPosition(clampPosition(p));
  placedView_ = getContentSize();
  // The edge flags are refreshed without events, so that the next real move is compared with the
  // state after the layout.
  updateEdges(false);
}

void ScrollView::setInnerContainerPosition(Vec2 p) { moveContainerTo(clampPosition(p)); }

bool ScrollView::isAtTop() const { return getInnerContainerPosition().y <= minPosition().y + kEdgeEpsilon; }
bool ScrollView::isAtBottom() const { return getInnerContainerPosition().y >= -kEdgeEpsilon; }
bool ScrollView::isAtLeft() const { return getInnerContainerPosition().x >= -kEdgeEpsilon; }
bool ScrollView::isAtRight() const { return getInnerContainerPosition().x <= minPosition().x + kEdgeEpsilon; }

void ScrollView::fireEvent(EventType type) {
  if (!listener_) return;
  auto l = listener_;  // the listener may replace itself
  l(*this, type);
}

void ScrollView::updateEdges(bool fire) {
  bool top = isAtTop(), bottom = isAtBottom(), left = isAtLeft(), right = isAtRight();
  // Only a change from away to arrived counts. The flags are stored before any event fires, so a
  // listener that scrolls again from inside its call is compared with the new state.
  bool vTop = !atTop_ && top, vBottom = !atBottom_ && bottom, hLeft = !atLeft_ && left, hRight = !atRight_ && right;
  atTop_ = top;
  atBottom_ = bottom;
  atLeft_ = left;
  atRight_ = right;
  if (!fire) return;
  auto keep = weak_from_this().lock();
  if (hasVertical(direction_)) {
    if (vTop) fireEvent(EventType::ScrollToTop);
    if (vBottom) fireEvent(EventType::ScrollToBottom);
  }
  if (hasHorizontal(direction_)) {
    if (hLeft) fireEvent(EventType::ScrollToLeft);
    if (hRight) fireEvent(EventType::ScrollToRight);
  }
}

void ScrollView::moveContainerTo(Vec2 p) {
  Layout* in = getInnerContainer();
  // An unchanged position reports nothing, so a drag held against an end without bounce stays
  // quiet.
  if (in->getPosition() == p) return;
  // A listener may drop the last outside reference to the view; this one keeps it alive until
  // updateEdges is done.
  auto keep = weak_from_this().lock();
  in->setPosition(p);
  placedView_ = getContentSize();
  fireEvent(EventType::Scrolling);
  fireEvent(EventType::ContainerMoved);
  updateEdges(true);
}

// ---- jumps and automatic scrolls ----

void ScrollView::jumpToTop() { scrollToTop(0); }
void ScrollView::jumpToBottom() { scrollToBottom(0); }
void ScrollView::jumpToLeft() { scrollToLeft(0); }
void ScrollView::jumpToRight() { scrollToRight(0); }
void ScrollView::jumpToPercentVertical(float p) { scrollToPercentVertical(p, 0); }
void ScrollView::jumpToPercentHorizontal(float p) { scrollToPercentHorizontal(p, 0); }

void ScrollView::scrollToTop(float s, bool att) {
  startAutoScroll({getInnerContainerPosition().x, minPosition().y}, s, att);
}
void ScrollView::scrollToBottom(float s, bool att) { startAutoScroll({getInnerContainerPosition().x, 0}, s, att); }
void ScrollView::scrollToLeft(float s, bool att) { startAutoScroll({0, getInnerContainerPosition().y}, s, att); }
void ScrollView::scrollToRight(float s, bool att) {
  startAutoScroll({minPosition().x, getInnerContainerPosition().y}, s, att);
}

void ScrollView::scrollToPercentVertical(float percent, float s, bool att) {
  // NaN is replaced first because clamp would pass it through. With a lowest y of -200, 25 percent
  // gives -200 * 0.75 = -150.
  float k = std::clamp(std::isnan(percent) ? 0.0f : percent, 0.0f, 100.0f) / 100;
  startAutoScroll({getInnerContainerPosition().x, minPosition().y * (1 - k)}, s, att);
}

void ScrollView::scrollToPercentHorizontal(float percent, float s, bool att) {
  // Runs the other way from the vertical case, as the left end is x = 0: with a lowest x of -200,
  // 25 percent gives -50.
  float k = std::clamp(std::isnan(percent) ? 0.0f : percent, 0.0f, 100.0f) / 100;
  startAutoScroll({minPosition().x * k, getInnerContainerPosition().y}, s, att);
}

// A scroll stopped here fires no AutoscrollEnded; that event comes only from a scroll that reaches
// its end, or from a jump.
void ScrollView::stopAutoScroll() {
  if (!autoScroll_) return;
  autoScroll_.reset();
  unschedule(kAutoScrollKey);
}

// Replaces a running scroll. The target is clamped, so callers may aim past an end, as a flick
// does. Zero or negative seconds move at once and still report the end, even if the position did
// not change.
void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated) {
  stopAutoScroll();
  target = clampPosition(target);
  auto keep = weak_from_this().lock();
  if (seconds <= 0) {
    moveContainerTo(target);
    onAutoScrollEnded();
    return;
  }
  autoScroll_ = AutoScroll{getInnerContainerPosition(), target, seconds, 0, attenuated};
  // The callback holds a weak pointer, so a scheduled scroll does not keep the view alive.
  schedule(
      [w = weak_from_this()](float dt) {
        if (auto self = w.lock()) static_cast<ScrollView*>(self.get())->stepAutoScroll(dt);
      },
      0, kAutoScrollKey);
}

void ScrollView::stepAutoScroll(float dt) {
  if (!autoScroll_) return;
  auto keep = weak_from_this().lock();
  AutoScroll& a = *autoScroll_;
  a.elapsed += dt;
  float t = std::min(1.0f, a.elapsed / a.seconds);
  // The attenuated curve is fast first and slow at the end: at half the time, 1 - 0.5 * 0.5 * 0.5
  // = 0.875 of the way is done.
  float e = a.attenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
  // Everything needed later is read before the move, since a listener may stop the scroll and so
  // destroy what `a` refers to.
  Vec2 to = a.to;
  bool done = t >= 1;
  moveContainerTo(done ? to : a.from + (a.to - a.from) * e);
  if (!done) return;
  stopAutoScroll();
  onAutoScrollEnded();
}

void ScrollView::onAutoScrollEnded() { fireEvent(EventType::AutoscrollEnded); }

// ---- dragging ----

void ScrollView::press(const Touch& t) {
  if (dragTouch_) return;  // one finger scrolls
  // A finger put down halts a running scroll, inertia included, and drags on from where the
  // content stands.
  stopAutoScroll();
  dragTouch_ = t.id;
  dragMoved_ = false;
  lastDragPoint_ = convertToNodeSpace(t.location);
  samples_.assign(1, {clock().monotonicSeconds(), lastDragPoint_});
}

void ScrollView::drag(const Touch& t) {
  if (dragTouch_ != t.id) return;
  // Measured in the view's own space, which stays put while the container moves under the finger.
  Vec2 p = convertToNodeSpace(t.location);
  Vec2 d = p - lastDragPoint_;
  lastDragPoint_ = p;
  samples_.push_back({clock().monotonicSeconds(), p});
  if (samples_.size() > 5) samples_.erase(samples_.begin());
  if (!hasVertical(direction_)) d.y = 0;
  if (!hasHorizontal(direction_)) d.x = 0;
  // A purely sideways drag on a vertical view ends here, before ScrollingBegan, and so counts as
  // not moved on release.
  if (d.x == 0 && d.y == 0) return;
  auto keep = weak_from_this().lock();
  if (!dragMoved_) {
    dragMoved_ = true;
    fireEvent(EventType::ScrollingBegan);
  }
  Vec2 pos = getInnerContainerPosition();
  Vec2 next = pos + d;
  if (!bounce_) {
    next = clampPosition(next);
  } else {
    // Past an end the container follows the finger at half speed, and at
    // most half a view far.
    Vec2 inRange = clampPosition(pos);
    // Whether to halve depends on the position before the move, so the step that crosses the end
    // counts in full. From y = 0, a finger going up 10 and again 10 puts the container at 10, then
    // 15.
    if (pos.x != inRange.x) next.x = pos.x + d.x / 2;
    if (pos.y != inRange.y) next.y = pos.y + d.y / 2;
    Size view = getContentSize();
    Vec2 lo = minPosition();
    next.x = std::clamp(next.x, lo.x - view.width / 2, view.width / 2);
    next.y = std::clamp(next.y, lo.y - view.height / 2, view.height / 2);
  }
  moveContainerTo(next);
}

void ScrollView::release(const Touch& t) {
  if (dragTouch_ != t.id) return;
  // The drag state is cleared before the events, so a listener already sees isDragging() as false.
  dragTouch_.reset();
  auto keep = weak_from_this().lock();
  bool moved = dragMoved_;
  dragMoved_ = false;
  if (moved) fireEvent(EventType::ScrollingEnded);
  onDragReleased(moved);
}

void ScrollView::onDragReleased(bool moved) {
  Vec2 pos = getInnerContainerPosition(), inRange = clampPosition(pos);
  if (pos == inRange) {
    if (moved && inertia_) flick();
    return;
  }
  Vec2 lo = minPosition();
  // Below the lowest y the content is pulled down past its top, so that is the top bounce; above 0
  // it is the bottom one.
  if (pos.y < lo.y) fireEvent(EventType::BounceTop);
  if (pos.y > 0) fireEvent(EventType::BounceBottom);
  if (pos.x > 0) fireEvent(EventType::BounceLeft);
  if (pos.x < lo.x) fireEvent(EventType::BounceRight);
  startAutoScroll(inRange, kBounceBackSeconds, true);
}

void ScrollView::flick() {
  // The speed over the last moves (at most the last 0.1 s of them).
  if (samples_.size() < 2) return;
  const DragSample& last = samples_.back();
  if (clock().monotonicSeconds() - last.time > 0.1) return;  // the finger stopped before letting go
  size_t first = 0;
  while (first + 2 < samples_.size() && last.time - samples_[first].time > 0.1) ++first;
  double span = last.time - samples_[first].time;
  // At least two samples remain, but they may carry the same time, which would divide by zero
  // below.
  if (span <= 0) return;
  Vec2 v = (last.point - samples_[first].point) * static_cast<float>(1 / span);
  if (!hasVertical(direction_)) v.y = 0;
  if (!hasHorizontal(direction_)) v.x = 0;
  // The distance is speed times 0.2 s: at 900 points a second the content runs on 180 points in
  // 0.6 s, unless an end comes first.
  if (v.length() < kInertiaMinSpeed) return;
  // An attenuated scroll starts at three times its average speed.
  startAutoScroll(getInnerContainerPosition() + v * (kInertiaSeconds / 3), kInertiaSeconds, true);
}

void ScrollView::handleOwnTouch(TouchEventType type, const Touch& t) {
  if (t.id < 0) return;  // a tutorial tap does not scroll
  switch (type) {
    case TouchEventType::Began: press(t); break;
    case TouchEventType::Moved: drag(t); break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled: release(t); break;
  }
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& t) {
  if (!isTouchEnabled() || !isEnabled()) {
    Widget::interceptTouchEvent(type, sender, t);
    return;
  }
  switch (type) {
    case TouchEventType::Began: press(t); break;
    case TouchEventType::Moved:
      // Only the finger that scrolls may cancel the child's press. The distance is taken from
      // where the touch began, not summed over its moves.
      if (dragTouch_ == t.id && (t.location - t.start).length() > kChildCancelDistance) sender.cancelCurrentTouch();
      drag(t);
      break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled: release(t); break;
  }
}

// The container pointer and any drag or timed scroll stay with this view. placedView_ has to go
// along, because it is read together with the container's position at the next resize.
void ScrollView::copyPropertiesTo(Node& copy) const {
  Layout::copyPropertiesTo(copy);
  auto& v = static_cast<ScrollView&>(copy);
  v.direction_ = direction_;
  v.bounce_ = bounce_;
  v.placedView_ = placedView_;
  v.atTop_ = atTop_;
  v.atBottom_ = atBottom_;
  v.atLeft_ = atLeft_;
  v.atRight_ = atRight_;
}

}  // namespace orv::engine::ui
