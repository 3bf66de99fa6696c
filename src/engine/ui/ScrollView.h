#pragma once
// A clipped view onto a larger inner container that the player drags.
//
// Coordinates: the inner container is anchored at its bottom left and placed
// in the view's node space. At the top of a vertical view its top edge meets
// the view's top (position y = view height - inner height, at most 0); at the
// bottom its bottom edge meets the view's bottom (y = 0). Horizontally the
// left end is x = 0 and the right end x = view width - inner width.
//
// Content goes into getInnerContainer(), not into the view itself. A drag
// that starts on a child widget scrolls the view too; once it has moved more
// than a few points the child's press is cancelled, so it does not click.
// Without bounce the container stays inside its range; with bounce it may be
// pulled past an end and springs back on release. A quick flick keeps the
// content moving for a moment after the release (inertia, timed on the
// runtime clock). Events report arriving at
// an end (edge-triggered), every move, bounces and the end of an automatic
// scroll. With touch switched off the view neither scrolls nor cancels its
// children's presses.
#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/Layout.h"

namespace orv::engine::ui {

// The inner container of a scroll view (a plain layout of its own type so a
// cloned view finds its cloned container).
class ScrollInnerContainer final : public Layout {
 public:
  ScrollInnerContainer() = default;
  const char* typeName() const override { return "ScrollInnerContainer"; }

 protected:
  void childLayoutChanged(Widget& child) override;
  NodePtr makeEmptyCopy() const override { return make<ScrollInnerContainer>(); }
};

class ScrollView : public Layout {
 public:
  enum class Direction { None, Vertical, Horizontal, Both };
  enum class EventType {
    ScrollToTop,
    ScrollToBottom,
    ScrollToLeft,
    ScrollToRight,
    Scrolling,
    BounceTop,
    BounceBottom,
    BounceLeft,
    BounceRight,
    ContainerMoved,
    ScrollingBegan,
    ScrollingEnded,
    AutoscrollEnded,
  };
  using EventListener = std::function<void(ScrollView& sender, EventType type)>;

  // How far (points) a drag on a child goes before the child's press is cancelled.
  static constexpr float kChildCancelDistance = 10;
  static constexpr float kBounceBackSeconds = 0.3f;
  // How long content keeps moving after a flick, and the slowest flick that does.
  static constexpr float kInertiaSeconds = 0.6f;
  static constexpr float kInertiaMinSpeed = 100;

  ScrollView();
  static std::shared_ptr<ScrollView> create() { return make<ScrollView>(); }
  const char* typeName() const override { return "ScrollView"; }

  void setDirection(Direction d) { direction_ = d; }
  Direction getDirection() const { return direction_; }
  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool on) { inertia_ = on; }
  bool isInertiaScrollEnabled() const { return inertia_; }

  // Made on first use, so that a cloned view adopts its cloned container.
  Layout* getInnerContainer() const;
  // Never smaller than the view; the distance scrolled from the top is kept.
  void setInnerContainerSize(Size s);
  Size getInnerContainerSize() const;
  // Kept inside the scroll range.
  void setInnerContainerPosition(Vec2 p);
  Vec2 getInnerContainerPosition() const;

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // 0 is the top (left), 100 the bottom (right).
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  // Automatic scrolls over `seconds` (0: at once); attenuated ones slow down at the end.
  void scrollToTop(float seconds, bool attenuated = true);
  void scrollToBottom(float seconds, bool attenuated = true);
  void scrollToLeft(float seconds, bool attenuated = true);
  void scrollToRight(float seconds, bool attenuated = true);
  void scrollToPercentVertical(float percent, float seconds, bool attenuated = true);
  void scrollToPercentHorizontal(float percent, float seconds, bool attenuated = true);
  void stopAutoScroll();
  bool isAutoScrolling() const { return autoScroll_.has_value(); }
  bool isDragging() const { return dragTouch_.has_value(); }

  bool isAtTop() const;
  bool isAtBottom() const;
  bool isAtLeft() const;
  bool isAtRight() const;

  void addEventListener(EventListener l) { listener_ = std::move(l); }

 protected:
  // The lowest allowed position (both coordinates at most 0).
  Vec2 minPosition() const;
  Vec2 clampPosition(Vec2 p) const;
  // Moves the container to `p` as a scroll (events fire).
  void moveContainerTo(Vec2 p);
  // Moves or resizes it as part of a re-layout (no events).
  void placeContainerSilently(Vec2 p);
  void startAutoScroll(Vec2 target, float seconds, bool attenuated);
  void fireEvent(EventType type);
  // A touch on the view was let go (`moved`: it dragged the content); by
  // default the content springs back inside its range.
  virtual void onDragReleased(bool moved);
  virtual void onAutoScrollEnded();
  // A widget inside the inner container changed its size.
  virtual void innerChildChanged(Widget&) {}
  friend class ScrollInnerContainer;

  void onSizeChanged() override;
  void handleOwnTouch(TouchEventType type, const Touch& t) override;
  void interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& t) override;
  bool wantsTouch(const Touch& t) const override { return dragTouch_ != t.id; }
  NodePtr makeEmptyCopy() const override { return make<ScrollView>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  void press(const Touch& t);
  void drag(const Touch& t);
  void release(const Touch& t);
  void flick();
  void stepAutoScroll(float dt);
  void updateEdges(bool fire);

  Direction direction_ = Direction::Vertical;
  bool bounce_ = false;
  bool inertia_ = true;
  struct DragSample {
    double time;
    Vec2 point;
  };
  std::vector<DragSample> samples_;  // the last moves of the drag
  mutable std::shared_ptr<Layout> inner_;
  mutable Size placedView_;  // the view's size when the container was last placed
  std::optional<int> dragTouch_;
  bool dragMoved_ = false;
  Vec2 lastDragPoint_;
  struct AutoScroll {
    Vec2 from, to;
    float seconds = 0;
    float elapsed = 0;
    bool attenuated = true;
  };
  std::optional<AutoScroll> autoScroll_;
  bool atTop_ = true, atBottom_ = true, atLeft_ = true, atRight_ = true;
  EventListener listener_;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace orv::engine::ui
