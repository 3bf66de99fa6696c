/*
 * Turns touches into began, moved, ended and cancelled phases for a widget, and keeps its shown
 * state, press look and content size. setTouchEnabled installs a listener that runs the onTouch
 * methods; each tells the ancestors first, then runs handleOwnTouch, then fire, which calls the
 * handler, the click listener and afterTouchHandled. trackedTouch_ holds the id of the one touch
 * being followed, and later phases of other touches are ignored. Changes of size or visibility are
 * reported to a direct parent widget.
 */
#include "engine/ui/Widget.h"

namespace orv::engine::ui {

Widget::Widget() {
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

Widget::~Widget() = default;

void Widget::onExit() {
  resetTouchState();  // a press in progress does not survive leaving the screen
  Node::onExit();
}

// ---- state ----

void Widget::applyVisibility() {
  // The node is shown when both flags are set, so setVisible(true) on a disabled widget only
  // stores the flag and takes effect at setEnabled(true). The early return keeps the parent from
  // being told when nothing changed.
  bool shown = visibleFlag_ && enabled_;
  if (shown == isVisible()) return;
  Node::setVisible(shown);
  if (Widget* p = parentWidget()) p->childLayoutChanged(*this);
}

void Widget::setVisible(bool v) {
  visibleFlag_ = v;
  applyVisibility();
}

void Widget::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  applyVisibility();
  if (!on) resetTouchState();
  onEnabledChanged();
}

void Widget::setBright(bool on) {
  if (bright_ == on) return;
  bright_ = on;
  onPressStateChanged();
}

void Widget::setHighlighted(bool on) {
  if (highlighted_ == on) return;
  highlighted_ = on;
  onPressStateChanged();
}

void Widget::resetTouchState() {
  // With the id cleared, later phases of the same touch no longer match and are dropped without
  // reaching the handler.
  trackedTouch_.reset();
  touchCancelled_ = false;
  setHighlighted(false);
}

// ---- touch ----

void Widget::setTouchEnabled(bool on) {
  if (on == touchEnabled_) return;
  touchEnabled_ = on;
  if (!on) {
    // A touch in progress is forgotten: the dispatcher drops claims whose
    // listener was replaced.
    setTouchListener(nullptr);
    resetTouchState();
    return;
  }
  // The dispatcher holds the node while it calls these, so `this` is alive.
  auto l = std::make_shared<TouchListener>();
  l->swallowTouches = swallow_;
  l->onBegan = [this](const Touch& t) { return onTouchBegan(t); };
  l->onMoved = [this](const Touch& t) { onTouchMoved(t); };
  l->onEnded = [this](const Touch& t) { onTouchEnded(t); };
  l->onCancelled = [this](const Touch& t) { onTouchCancelled(t); };
  setTouchListener(l);
}

void Widget::setSwallowTouches(bool on) {
  swallow_ = on;
  // The live listener is changed in place, so a touch in progress is not lost as it would be by
  // installing a new one.
  if (auto* l = getTouchListener()) l->swallowTouches = on;
}

void Widget::addTouchEventListener(TouchEventListener listener) {
  if (!listener) {
    touchHandler_ = nullptr;
    return;
  }
  // The plain listener has no answer and no gesture, so the wrapper drops the gesture and answers
  // true for Ended alone; simulateTouch returns that answer.
  touchHandler_ = [listener = std::move(listener)](Widget& w, TouchEventType type, std::optional<int>) {
    listener(w, type);
    return type == TouchEventType::Ended;
  };
}

void Widget::addTouchEventListener(TouchHandler handler) { touchHandler_ = std::move(handler); }

void Widget::addClickEventListener(ClickListener listener) { clickListener_ = std::move(listener); }

Widget* Widget::parentWidget() const { return dynamic_cast<Widget*>(getParent()); }

Widget* Widget::ancestorWidget() const {
  for (Node* p = getParent(); p; p = p->getParent())
    if (auto* w = dynamic_cast<Widget*>(p)) return w;
  return nullptr;
}

bool Widget::isInsideClippingAncestors(Vec2 world) const {
  for (Node* p = getParent(); p; p = p->getParent())
    if (auto* w = dynamic_cast<Widget*>(p); w && !w->clipContainsWorld(world)) return false;
  return true;
}

bool Widget::hitTest(Vec2 world) const {
  Size s = getContentSize();
  if (s.width <= 0 || s.height <= 0) return false;
  Vec2 p = convertToNodeSpace(world);
  if (!Rect(0, 0, s.width, s.height).contains(p)) return false;
  return isInsideClippingAncestors(world);
}

bool Widget::fire(TouchEventType type, std::optional<int> gesture) {
  bool acted = false;
  if (touchHandler_) {
    auto h = touchHandler_;  // the handler may replace itself
    acted = h(*this, type, gesture);
  }
  if (type == TouchEventType::Ended && clickListener_) {
    auto c = clickListener_;
    c(*this);
  }
  afterTouchHandled(type);
  return acted;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& t) {
  if (Widget* p = ancestorWidget()) p->interceptTouchEvent(type, sender, t);
}

void Widget::propagate(TouchEventType type, const Touch& t) {
  if (!propagate_) return;
  if (Widget* p = ancestorWidget()) p->interceptTouchEvent(type, *this, t);
}

void Widget::cancelCurrentTouch() {
  if (!trackedTouch_) return;
  // The id stays tracked, so the release still reaches onTouchEnded, where this flag turns it into
  // Canceled. Until then onTouchMoved keeps the highlight off, even with the finger inside.
  touchCancelled_ = true;
  setHighlighted(false);
}

bool Widget::onTouchBegan(const Touch& t) {
  // One touch at a time: a second finger is declined while the first is followed.
  if (trackedTouch_ || !touchEnabled_ || !enabled_ || !isVisible()) return false;
  if (!hitTest(t.location) || !wantsTouch(t)) return false;
  auto keep = weak_from_this().lock();  // a handler may remove this widget
  trackedTouch_ = t.id;
  touchCancelled_ = false;
  touchBegan_ = touchMoved_ = t.location;
  setHighlighted(true);
  propagate(TouchEventType::Began, t);
  handleOwnTouch(TouchEventType::Began, t);
  fire(TouchEventType::Began, std::nullopt);
  // Still following it unless a handler switched the touch off meanwhile.
  return trackedTouch_ == t.id;
}

void Widget::onTouchMoved(const Touch& t) {
  if (trackedTouch_ != t.id) return;
  auto keep = weak_from_this().lock();
  touchMoved_ = t.location;
  setHighlighted(!touchCancelled_ && hitTest(t.location));
  propagate(TouchEventType::Moved, t);
  // Checked again because an ancestor told of the move may have disabled this widget, which clears
  // the id.
  if (trackedTouch_ != t.id) return;
  handleOwnTouch(TouchEventType::Moved, t);
  fire(TouchEventType::Moved, std::nullopt);
}

void Widget::onTouchEnded(const Touch& t) {
  if (trackedTouch_ != t.id) return;
  auto keep = weak_from_this().lock();
  touchEnded_ = t.location;
  // Ancestors hear Ended even when the release is outside or the press was cancelled; only this
  // widget's own phase becomes Canceled. This runs before the test below, so an ancestor can still
  // cancel the press here.
  propagate(TouchEventType::Ended, t);
  bool inside = !touchCancelled_ && hitTest(t.location);
  // The state is cleared before the handlers run, so they see a widget that is no longer pressed
  // and can claim a new touch.
  trackedTouch_.reset();
  touchCancelled_ = false;
  setHighlighted(false);
  TouchEventType type = inside ? TouchEventType::Ended : TouchEventType::Canceled;
  handleOwnTouch(type, t);
  fire(type, std::nullopt);
}

void Widget::onTouchCancelled(const Touch& t) {
  if (trackedTouch_ != t.id) return;
  auto keep = weak_from_this().lock();
  touchEnded_ = t.location;
  propagate(TouchEventType::Canceled, t);
  trackedTouch_.reset();
  touchCancelled_ = false;
  setHighlighted(false);
  handleOwnTouch(TouchEventType::Canceled, t);
  fire(TouchEventType::Canceled, std::nullopt);
}

bool Widget::simulateTouch(TouchEventType type, int gesture) {
  if (!enabled_) return false;
  auto keep = weak_from_this().lock();
  Size s = getContentSize();
  Touch t;
  t.id = -1;
  // The touch is placed at the centre: a 100 x 40 widget gets local point (50, 20). trackedTouch_
  // is left alone and ancestors are not told through propagate.
  t.location = t.previous = t.start = convertToWorldSpace({s.width / 2, s.height / 2});
  switch (type) {
    case TouchEventType::Began:
      touchBegan_ = touchMoved_ = t.location;
      setHighlighted(true);
      break;
    case TouchEventType::Moved: touchMoved_ = t.location; break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
      touchEnded_ = t.location;
      setHighlighted(false);
      break;
  }
  handleOwnTouch(type, t);
  return fire(type, gesture);
}

// ---- size ----

void Widget::applyContentSize(Size s) {
  if (s == getContentSize()) return;
  Node::setContentSize(s);
  onSizeChanged();
  if (Widget* p = parentWidget()) p->childLayoutChanged(*this);
}

void Widget::setContentSize(Size s) {
  // From here on adaptContentSize does nothing, until ignoreContentAdaptWithSize(true) clears the
  // flag.
  customSize_ = true;
  applyContentSize(s);
}

void Widget::adaptContentSize(Size s) {
  if (!customSize_) applyContentSize(s);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  customSize_ = !ignore;
  // Turning it on takes the picture's or text's size at once; turning it off keeps the present
  // size as the fixed one.
  if (ignore) applyContentSize(getVirtualRendererSize());
}

// ---- cloning ----

void Widget::copyPropertiesTo(Node& copy) const {
  Node::copyPropertiesTo(copy);
  // The cast is unchecked: the copy must be a Widget or a type derived from it.
  auto& w = static_cast<Widget&>(copy);
  w.enabled_ = enabled_;
  w.visibleFlag_ = visibleFlag_;
  w.bright_ = bright_;
  w.swallow_ = swallow_;
  w.propagate_ = propagate_;
  w.customSize_ = customSize_;
  // Uses the setter so that the copy gets a listener bound to itself. It must follow the swallow_
  // copy, as the new listener reads that flag when it is built.
  w.setTouchEnabled(touchEnabled_);
}

}  // namespace orv::engine::ui
