/*
 * Checks which nodes hear a touch, and in what order, through one log that the listeners share. A
 * test lays boxes over each other on the fixture's scene, gives them listeners, sends whole taps
 * or single phases, and compares the log. Comparing the full log also catches a call that should
 * not have come.
 */
#include <gtest/gtest.h>

#include "engine/input/TouchListener.h"
#include "engine/nodes/Layer.h"
#include "support/EngineFixture.h"

namespace orv::engine {
namespace {

class TouchTest : public test::EngineFixture {
 protected:
  // A node that claims touches inside its content rectangle and logs phases.
  std::shared_ptr<TouchListener> listen(const NodePtr& n, const std::string& name, bool swallow) {
    auto l = std::make_shared<TouchListener>();
    l->swallowTouches = swallow;
    // The node is captured as a plain pointer, so the listener does not keep its own node alive;
    // the removal test below depends on that.
    l->onBegan = [this, raw = n.get(), name](const Touch& t) {
      Vec2 p = raw->convertToNodeSpace(t.location);
      Size s = raw->getContentSize();
      // Edges count as inside: a 100 by 100 box claims (100, 100) but not (101, 50).
      bool in = p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
      if (in) log.push_back(name + " began");
      return in;
    };
    l->onMoved = [this, name](const Touch&) { log.push_back(name + " moved"); };
    l->onEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
    l->onCancelled = [this, name](const Touch&) { log.push_back(name + " cancelled"); };
    n->setTouchListener(l);
    return l;
  }
  NodePtr box(const std::string& name, int z, Vec2 pos = {0, 0}, Size size = {100, 100}) {
    auto n = Node::create();
    n->setName(name);
    n->setContentSize(size);
    n->setPosition(pos);
    scene->addChild(n, z);
    return n;
  }
  std::vector<std::string> log;
};

TEST_F(TouchTest, TopmostFirstAndEqualZByInsertionOrder) {
  auto a = box("a", 0);
  auto b = box("b", 0);  // added later at the same z: drawn above a
  auto c = box("c", -1);
  listen(a, "a", false);
  listen(b, "b", true);
  listen(c, "c", false);
  tap(50, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"b began", "b ended"}));
  log.clear();
  b->getTouchListener()->swallowTouches = false;
  tap(50, 50);
  // Each phase goes to all claimants from the top down before the next phase starts, so the two
  // "began" and "ended" groups do not interleave.
  EXPECT_EQ(log, (std::vector<std::string>{"b began", "a began", "c began", "b ended", "a ended", "c ended"}));
}

TEST_F(TouchTest, HiddenOrPausedNodesAndMissesTakeNoTouch) {
  auto a = box("a", 0);
  auto b = box("b", 1);
  listen(a, "a", true);
  listen(b, "b", true);
  b->setVisible(false);
  tap(50, 50);
  b->setVisible(true);
  b->pause();
  tap(60, 60);
  tap(500, 500);  // outside both
  EXPECT_EQ(log, (std::vector<std::string>{"a began", "a ended", "a began", "a ended"}));
}

TEST_F(TouchTest, SwallowFlagIsReadAtEveryPhase) {
  auto a = box("a", 0);
  auto b = box("b", 1);
  listen(a, "a", false);
  auto lb = listen(b, "b", false);
  touch(TouchPhase::Began, 10, 10);
  // Both boxes have claimed the touch by now. From here b keeps the later phases to itself, so a
  // gets neither "moved" nor "ended".
  lb->swallowTouches = true;  // switched while the touch is on
  touch(TouchPhase::Moved, 20, 20);
  touch(TouchPhase::Ended, 20, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"b began", "a began", "b moved", "b ended"}));
}

TEST_F(TouchTest, SwallowingLayerBlocksEverythingBelowAndNonSwallowingOverlaySeesAll) {
  auto under = box("under", 0);
  listen(under, "under", true);
  auto overlay = Layer::create();
  overlay->setTouchEnabled(true);
  overlay->setSwallowTouches(false);
  int overlaySaw = 0;
  overlay->getTouchListener()->onBegan = [&](const Touch&) {
    ++overlaySaw;
    return true;
  };
  scene->addChild(overlay, 99999);
  tap(50, 50);
  EXPECT_EQ(overlaySaw, 1);
  EXPECT_EQ(log.front(), "under began");

  log.clear();
  auto blocker = Layer::create();
  blocker->setTouchEnabled(true);
  blocker->setSwallowTouches(true);
  // At z 10 the blocker sits between the box at 0 and the overlay at 99999, so only the box goes
  // silent.
  scene->addChild(blocker, 10);
  tap(50, 50);
  EXPECT_EQ(overlaySaw, 2);
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, ARemovedClaimantGetsNoLaterPhases) {
  auto a = box("a", 0);
  listen(a, "a", true);
  touch(TouchPhase::Began, 10, 10);
  a->removeFromParent();
  // Drops the test's own reference too, so "ended" must not reach for the claimant.
  a.reset();
  touch(TouchPhase::Ended, 10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"a began"}));
}

TEST_F(TouchTest, TouchesAreIgnoredDuringASceneFade) {
  auto a = box("a", 0);
  listen(a, "a", true);
  director->replaceScene(Scene::create(), 0.6);
  // One frame moves into the 0.6 s change before the tap.
  frame();
  tap(50, 50);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace orv::engine
