#include <gtest/gtest.h>

#include "engine/nodes/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/WidgetHelper.h"
#include "support/EngineFixture.h"

namespace orv::engine::ui {
namespace {

using TE = TouchEventType;

const char* phaseName(TE t) {
  switch (t) {
    case TE::Began: return "began";
    case TE::Moved: return "moved";
    case TE::Ended: return "ended";
    case TE::Canceled: return "cancelled";
  }
  return "?";
}

class WidgetTouchTest : public test::EngineFixture {
 protected:
  // A touchable 100 x 100 widget at (x, y) that logs its phases.
  std::shared_ptr<Layout> box(const std::string& name, float x, float y, int z = 0, Node* parent = nullptr) {
    auto w = Layout::create();
    w->setName(name);
    w->setContentSize({100, 100});
    w->setPosition(x, y);
    w->setTouchEnabled(true);
    w->addTouchEventListener([this, name](Widget&, TE t) { log.push_back(name + " " + phaseName(t)); });
    (parent ? parent : scene.get())->addChild(w, z);
    return w;
  }
  std::vector<std::string> log;
};

TEST_F(WidgetTouchTest, EndedOnlyWhenReleasedInsideOtherwiseCancelled) {
  auto a = box("a", 0, 0);
  int clicks = 0;
  a->addClickEventListener([&](Widget&) { ++clicks; });
  struct Case {
    Vec2 move, release;
    const char* last;
  };
  const Case cases[] = {
      {{20, 20}, {30, 30}, "a ended"},      // stays inside
      {{200, 200}, {200, 200}, "a cancelled"},  // leaves and is let go outside
      {{200, 200}, {40, 40}, "a ended"},    // leaves and comes back
  };
  for (auto& c : cases) {
    log.clear();
    touch(TouchPhase::Began, 10, 10);
    EXPECT_TRUE(a->isHighlighted());
    touch(TouchPhase::Moved, c.move.x, c.move.y);
    touch(TouchPhase::Ended, c.release.x, c.release.y);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), c.last);
    EXPECT_FALSE(a->isHighlighted());
  }
  EXPECT_EQ(clicks, 2);
  log.clear();
  tap(150, 150);  // outside: not claimed at all
  EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTouchTest, SwallowingStopsTheTouchAndPassThroughSharesIt) {
  auto under = box("under", 0, 0, 0);
  auto over = box("over", 50, 50, 1);
  tap(60, 60);
  EXPECT_EQ(log, (std::vector<std::string>{"over began", "over ended"}));
  log.clear();
  over->setSwallowTouches(false);
  tap(60, 60);
  EXPECT_EQ(log, (std::vector<std::string>{"over began", "under began", "over ended", "under ended"}));
  log.clear();
  // Switched while the touch is on: later phases stop at the upper widget.
  touch(TouchPhase::Began, 60, 60);
  over->setSwallowTouches(true);
  touch(TouchPhase::Ended, 60, 60);
  EXPECT_EQ(log, (std::vector<std::string>{"over began", "under began", "over ended"}));
}

TEST_F(WidgetTouchTest, DisabledHiddenOrTouchOffWidgetsAndTheirChildrenTakeNoTouch) {
  auto under = box("under", 0, 0, 0);
  auto parent = box("parent", 0, 0, 1);
  auto child = box("child", 0, 0, 0, parent.get());
  struct Case {
    const char* what;
    std::function<void()> apply, undo;
    std::vector<std::string> expected;
  };
  std::vector<Case> cases = {
      {"parent disabled", [&] { parent->setEnabled(false); }, [&] { parent->setEnabled(true); },
       {"under began", "under ended"}},
      {"parent hidden", [&] { parent->setVisible(false); }, [&] { parent->setVisible(true); },
       {"under began", "under ended"}},
      {"child touch off", [&] { child->setTouchEnabled(false); }, [&] { child->setTouchEnabled(true); },
       {"parent began", "parent ended"}},
      {"nothing changed", [] {}, [] {}, {"child began", "child ended"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    c.apply();
    tap(50, 50);
    EXPECT_EQ(log, c.expected);
    c.undo();
  }
  // A disabled widget is not drawn either, and enabling shows it again.
  parent->setEnabled(false);
  EXPECT_FALSE(parent->isVisible());
  parent->setVisible(true);  // its own flag does not override the disabled state
  EXPECT_FALSE(parent->isVisible());
  parent->setEnabled(true);
  EXPECT_TRUE(parent->isVisible());
}

TEST_F(WidgetTouchTest, DisablingDuringATouchEndsNothingLater) {
  auto a = box("a", 0, 0);
  touch(TouchPhase::Began, 10, 10);
  a->setEnabled(false);
  touch(TouchPhase::Ended, 10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"a began"}));
  EXPECT_FALSE(a->isHighlighted());
}

TEST_F(WidgetTouchTest, ClippingAncestorHidesChildrenOutsideIt) {
  auto clip = Layout::create();
  clip->setContentSize({100, 100});
  clip->setClippingEnabled(true);
  scene->addChild(clip);
  auto inner = box("inner", 50, 0, 0, clip.get());  // half of it sticks out to the right
  tap(120, 50);
  EXPECT_TRUE(log.empty());
  tap(80, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"inner began", "inner ended"}));
  log.clear();
  clip->setRoundedClipping(20);
  tap(97, 97);  // inside the child, but cut off by the clip's rounded top-right corner
  EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTouchTest, HitTestUsesTheNodeSpaceOfScaledAndRotatedWidgets) {
  auto a = box("a", 300, 300);
  a->setAnchorPoint({0.5f, 0.5f});
  a->setScale(0.5f);
  a->setRotation(45);
  EXPECT_TRUE(a->hitTest({300, 300}));
  EXPECT_FALSE(a->hitTest({330, 330}));  // inside the unrotated square, outside the turned one
  EXPECT_TRUE(a->hitTest({300, 333}));   // the turned square's top corner reaches 35 up
}

TEST_F(WidgetTouchTest, LeaningQuadrilateralsAreHitTestedInTheirNodeSpace) {
  // A grid drawn in perspective: its slots lean, and the grid is scaled.
  auto grid = Node::create();
  grid->setPosition(100, 100);
  grid->setScale(2);
  scene->addChild(grid);
  Quad slot{{0, 0}, {100, 0}, {90, 50}, {10, 50}};
  struct Probe {
    Vec2 world;
    bool inside;
  };
  const Probe probes[] = {{{200, 150}, true},   // (50, 25) in the grid
                          {{290, 120}, true},   // (95, 10): inside the leaning right edge
                          {{298, 190}, false},  // (99, 45): past it
                          {{110, 190}, false},  // (5, 45): past the left edge
                          {{300, 100}, true}};  // a corner counts
  for (auto& p : probes)
    EXPECT_EQ(quadContains(slot, grid->convertToNodeSpace(p.world)), p.inside) << p.world.x << "," << p.world.y;
}

TEST_F(WidgetTouchTest, TutorialRunsTheWidgetsOwnHandlerWhileItsTouchIsOff) {
  auto button = Button::create();
  button->setContentSize({100, 50});
  scene->addChild(button);
  std::vector<std::pair<TE, std::optional<int>>> seen;
  int clicks = 0;
  button->addTouchEventListener([&](Widget&, TE t, std::optional<int> gesture) {
    seen.push_back({t, gesture});
    return t == TE::Ended;
  });
  button->addClickEventListener([&](Widget&) { ++clicks; });

  // The tutorial's target area lies above the button and lets the touch
  // through; it switches the button's own touch off for that touch and
  // forwards the phases with its gesture code.
  auto area = Layer::create();
  area->setTouchEnabled(true);
  area->setSwallowTouches(false);
  bool answer = false;
  area->getTouchListener()->onBegan = [&](const Touch&) {
    button->setTouchEnabled(false);
    button->simulateTouch(TE::Began, 0);
    EXPECT_TRUE(button->isHighlighted());
    return true;
  };
  area->getTouchListener()->onEnded = [&](const Touch&) {
    answer = button->simulateTouch(TE::Ended, 0);
    button->setTouchEnabled(true);
  };
  scene->addChild(area, 100);
  tap(50, 25);
  EXPECT_TRUE(answer);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::pair<TE, std::optional<int>>{TE::Began, 0}));
  EXPECT_EQ(seen[1], (std::pair<TE, std::optional<int>>{TE::Ended, 0}));
  EXPECT_EQ(clicks, 1);  // the real touch did not reach the button a second time
  EXPECT_FALSE(button->isHighlighted());

  // Real touches carry no gesture code; a plain handler answers "acted" on release.
  seen.clear();
  area->removeFromParent();
  tap(50, 25);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[1].second.has_value());
  bool released = false;
  button->addTouchEventListener([&](Widget&, TE t) { released = released || t == TE::Ended; });
  EXPECT_FALSE(button->simulateTouch(TE::Began));
  EXPECT_TRUE(button->simulateTouch(TE::Ended));
  EXPECT_TRUE(released);
  button->setEnabled(false);
  EXPECT_FALSE(button->simulateTouch(TE::Ended));
}

TEST_F(WidgetTouchTest, DraggingAListItemScrollsTheListAndCancelsTheItemsPress) {
  auto list = ListView::create();
  list->setContentSize({100, 200});
  scene->addChild(list);
  for (int i = 0; i < 5; ++i) {
    auto item = Button::create();
    item->setContentSize({100, 100});
    item->setName("item" + std::to_string(i));
    item->addTouchEventListener([this, i](Widget&, TE t) { log.push_back("item" + std::to_string(i) + " " + phaseName(t)); });
    list->pushBackCustomItem(item);
  }
  ASSERT_EQ(list->getInnerContainerPosition().y, -300);
  // A short wobble is still a tap.
  touch(TouchPhase::Began, 50, 150);
  touch(TouchPhase::Moved, 50, 154);
  touch(TouchPhase::Ended, 50, 154);
  EXPECT_EQ(log.back(), "item0 ended");
  EXPECT_EQ(list->getInnerContainerPosition().y, -296);
  // A drag scrolls and ends the press as cancelled, even back over the item.
  log.clear();
  touch(TouchPhase::Began, 50, 150);
  touch(TouchPhase::Moved, 50, 200);
  touch(TouchPhase::Moved, 50, 151);
  touch(TouchPhase::Ended, 50, 151);
  EXPECT_EQ(log.back(), "item0 cancelled");
  EXPECT_EQ(list->getInnerContainerPosition().y, -295);
  // With the list's touch off, the drag neither scrolls nor cancels.
  log.clear();
  list->setTouchEnabled(false);
  touch(TouchPhase::Began, 50, 150);
  touch(TouchPhase::Moved, 50, 190);
  touch(TouchPhase::Ended, 50, 160);
  EXPECT_EQ(log.back(), "item0 ended");
  EXPECT_EQ(list->getInnerContainerPosition().y, -295);
}

TEST_F(WidgetTouchTest, CheckBoxTogglesOnReleaseInsideAfterItsHandler) {
  auto box = CheckBox::create();
  box->setContentSize({40, 40});
  scene->addChild(box);
  std::vector<std::string> events;
  box->addTouchEventListener([&](Widget& w, TE t) {
    if (t == TE::Ended) events.push_back(static_cast<CheckBox&>(w).isSelected() ? "handler sees on" : "handler sees off");
  });
  box->addEventListener([&](CheckBox&, CheckBox::EventType e) {
    events.push_back(e == CheckBox::EventType::Selected ? "selected" : "unselected");
  });
  tap(20, 20);
  tap(20, 20);
  touch(TouchPhase::Began, 20, 20);
  touch(TouchPhase::Ended, 200, 200);  // released outside: no toggle
  EXPECT_EQ(events, (std::vector<std::string>{"handler sees off", "selected", "handler sees on", "unselected"}));
  EXPECT_FALSE(box->isSelected());
}

}  // namespace
}  // namespace orv::engine::ui
