#pragma once
// The base of every UI widget: a node with touch handling, an enabled state
// and the press look.
//
// Touch: a touch-enabled widget claims a touch that begins inside its content
// rectangle (in its own node space, and inside every clipping ancestor). Its
// handler then sees began, moved and, at the release, ended when the finger
// is let go inside the widget, or cancelled otherwise. Widgets swallow by
// default (the touch stops at them); the flag may change during a touch.
// Ancestor widgets are told about a child's touch (scroll views use this to
// scroll when a drag starts on one of their items).
//
// Enabled: a disabled widget is neither drawn nor touchable, nor is anything
// under it; enabling it shows it again. `isVisible()` answers for both, while
// `setVisible` sets only the widget's own flag.
//
// Opacity and colour cascade to the children of a widget (fading a panel
// fades what is on it). Like every node, a widget is anchored at its bottom
// left unless told otherwise.
//
// Cloning (Node::clone) copies the widget type and its properties. Handlers
// and listeners are NOT copied: a copy has none until the caller adds them.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/UiTypes.h"

namespace orv::engine::ui {

class Widget;
using WidgetPtr = std::shared_ptr<Widget>;

class Widget : public Node {
 public:
  // A full touch handler. `gesture` is empty for touches from the screen; the
  // tutorial forwards taps with its gesture code (0 a tap, 1 or 2 a swipe).
  // The answer tells the tutorial whether the handler acted.
  using TouchHandler = std::function<bool(Widget& sender, TouchEventType type, std::optional<int> gesture)>;
  // A plain handler; for the tutorial it counts as having acted on a release.
  using TouchEventListener = std::function<void(Widget& sender, TouchEventType type)>;
  using ClickListener = std::function<void(Widget& sender)>;

  Widget();
  ~Widget() override;
  static std::shared_ptr<Widget> create() { return make<Widget>(); }
  const char* typeName() const override { return "Widget"; }

  // ---- state ----
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  void setVisible(bool v) override;
  // The widget's own visibility flag (shown when it is also enabled).
  bool isVisibleFlagSet() const { return visibleFlag_; }
  // Bright is the normal look; not bright is the disabled (greyed) look.
  void setBright(bool on);
  bool isBright() const { return bright_; }
  // Highlighted is the pressed look.
  void setHighlighted(bool on);
  bool isHighlighted() const { return highlighted_; }

  // ---- touch ----
  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool on);
  bool isSwallowTouches() const { return swallow_; }
  // Whether ancestor widgets hear about this widget's touches (on by default).
  void setPropagateTouchEvents(bool on) { propagate_ = on; }
  bool isPropagateTouchEvents() const { return propagate_; }
  // Replaces the touch handler.
  void addTouchEventListener(TouchEventListener listener);
  void addTouchEventListener(TouchHandler handler);
  // Runs after the touch handler when a touch ends inside the widget.
  void addClickEventListener(ClickListener listener);
  bool hasTouchHandler() const { return static_cast<bool>(touchHandler_); }
  bool hasClickListener() const { return static_cast<bool>(clickListener_); }

  // Inside the content rectangle (a world point) and not clipped away.
  virtual bool hitTest(Vec2 world) const;
  // False when a clipping ancestor hides the world point.
  bool isInsideClippingAncestors(Vec2 world) const;
  Vec2 getTouchBeganPosition() const { return touchBegan_; }
  Vec2 getTouchMovePosition() const { return touchMoved_; }
  Vec2 getTouchEndPosition() const { return touchEnded_; }

  // Runs this widget's own handling of one phase as if touched, with the
  // tutorial's gesture code, whether or not its touch is switched on (the
  // tutorial switches it off so the real touch does not reach it twice).
  // Returns the handler's answer; false for a disabled widget.
  bool simulateTouch(TouchEventType type, int gesture = 0);

  // A parent scroll view took the touch over: the press ends as cancelled.
  void cancelCurrentTouch();

  // ---- size ----
  // A size chosen by the caller; the widget stretches what it draws to it.
  void setContentSize(Size s) override;
  // True: the size follows the widget's picture or text again.
  void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return !customSize_; }
  // Size of what the widget draws by itself (picture, text) before stretching.
  virtual Size getVirtualRendererSize() const { return getContentSize(); }

  void onExit() override;

  // A clipping widget answers whether a world point lies inside its clip.
  virtual bool clipContainsWorld(Vec2) const { return true; }

 protected:
  // Sets the content size that comes from the picture or text, unless the
  // caller fixed one.
  void adaptContentSize(Size s);
  // Sets the content size without marking it as the caller's.
  void applyContentSize(Size s);
  virtual void onSizeChanged() {}
  virtual void onPressStateChanged() {}
  virtual void onEnabledChanged() {}
  // A child widget changed its size or was shown or hidden (lists re-lay
  // themselves out).
  virtual void childLayoutChanged(Widget&) {}
  // The widget's own reaction to a phase of its touch, before the handler
  // runs. Ended only comes for a release inside; a release outside comes as
  // Canceled.
  virtual void handleOwnTouch(TouchEventType, const Touch&) {}
  // Runs after the handler and the click listener of a phase.
  virtual void afterTouchHandled(TouchEventType) {}
  // Ancestors hear of a descendant's touch; the default passes it upward.
  virtual void interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& touch);
  // Whether to claim a new touch that landed inside (scroll views decline a
  // touch they already follow through a child).
  virtual bool wantsTouch(const Touch&) const { return true; }
  // The direct parent when it is a widget.
  Widget* parentWidget() const;
  // The nearest widget among the ancestors (plain nodes in between are skipped).
  Widget* ancestorWidget() const;

  NodePtr makeEmptyCopy() const override { return make<Widget>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  bool onTouchBegan(const Touch& t);
  void onTouchMoved(const Touch& t);
  void onTouchEnded(const Touch& t);
  void onTouchCancelled(const Touch& t);
  void propagate(TouchEventType type, const Touch& t);
  bool fire(TouchEventType type, std::optional<int> gesture);  // then afterTouchHandled
  void resetTouchState();
  void applyVisibility();

  bool enabled_ = true;
  bool visibleFlag_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  bool touchEnabled_ = false;
  bool swallow_ = true;
  bool propagate_ = true;
  bool customSize_ = false;
  std::optional<int> trackedTouch_;
  bool touchCancelled_ = false;
  Vec2 touchBegan_, touchMoved_, touchEnded_;
  TouchHandler touchHandler_;
  ClickListener clickListener_;
};

}  // namespace orv::engine::ui
