// Handles and claims must name objects, not memory: these tests place each
// successor exactly where its predecessor lived, so that anything comparing
// addresses mistakes one for the other every time.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"
#include "support/EngineFixture.h"

namespace orv::engine {
namespace {

// An action that always lives in one and the same block of memory.
class SlotAction final : public ActionInterval {
 public:
  // The step counter belongs to the test, so it can still be read once the action is gone.
  SlotAction(double duration, int* steps) : ActionInterval(duration), steps_(steps) {}
  // std::make_unique allocates through this operator, which puts each SlotAction at slot_. While
  // one action lives, or if the object needs more than 256 bytes, it throws, so an action is never
  // quietly placed somewhere else.
  static void* operator new(std::size_t size) {
    if (size > sizeof(slot_) || inUse_) throw std::bad_alloc();
    inUse_ = true;
    return slot_;
  }
  // Runs after the destructor. Clearing the flag shows the test that the action is gone and frees
  // the block for the next one.
  static void operator delete(void*) { inUse_ = false; }
  static const void* address() { return slot_; }
  static bool inUse() { return inUse_; }

  void update(double) override { ++*steps_; }
  std::unique_ptr<Action> clone() const override { return nullptr; }

 private:
  int* steps_;
  // Aligned for any ordinary type, because the action is constructed directly in these bytes.
  alignas(std::max_align_t) static inline unsigned char slot_[256];
  static inline bool inUse_ = false;
};

class HandleIdentity : public test::EngineFixture {
 protected:
  NodePtr onScene() {
    auto n = Node::create();
    scene->addChild(n);
    return n;
  }
};

TEST_F(HandleIdentity, AStaleActionHandleNeverStopsTheActionThatTookItsPlace) {
  struct Case {
    const char* name;
    double firstDuration;
    bool stopFirst;  // else it runs to its end
  };
  // A duration of 1/32 s is short enough for the single frame() below to run the action to its
  // end.
  const std::vector<Case> cases = {{"stopped", 1.0, true}, {"finished", 1.0 / 32, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto n = onScene();
    int firstSteps = 0, secondSteps = 0;
    ActionHandle first = n->runAction(std::make_unique<SlotAction>(c.firstDuration, &firstSteps));
    ASSERT_TRUE(n->isActionRunning(first));
    if (c.stopFirst) n->stopAction(first);
    else frame();
    // If the first action were still alive here, building the second would throw bad_alloc.
    ASSERT_FALSE(SlotAction::inUse()) << "the first action is gone";
    EXPECT_FALSE(n->isActionRunning(first));

    ActionHandle second = n->runAction(std::make_unique<SlotAction>(1.0, &secondSteps));
    ASSERT_TRUE(SlotAction::inUse());  // and it lives where the first one did
    EXPECT_NE(first, second);
    // The stale handle has to be refused on every use, not just the first.
    for (int i = 0; i < 50; ++i) {
      n->stopAction(first);
      EXPECT_TRUE(n->isActionRunning(second));
    }
    frame();
    // The one frame stepped the second action once; had a stale handle stopped it, the count would
    // be 0.
    EXPECT_EQ(secondSteps, 1);
    // Ending the second action also empties the slot, which the next case needs for its own first
    // action.
    n->stopAction(second);
    EXPECT_FALSE(n->isActionRunning(second));
    n->removeFromParent();
  }
}

TEST_F(HandleIdentity, ActionHandlesBelongToOneRunOnOneNode) {
  auto a = onScene(), b = onScene();
  ActionHandle onA = a->runAction(MoveBy::create(1, {10, 0}));
  ActionHandle onB = b->runAction(MoveBy::create(1, {10, 0}));
  b->stopAction(onA);  // another node's handle
  // An empty handle names no action, so stopping it changes nothing.
  b->stopAction(ActionHandle{});
  EXPECT_TRUE(b->isActionRunning(onB));
  EXPECT_TRUE(a->isActionRunning(onA));
  EXPECT_FALSE(b->isActionRunning(onA));
  EXPECT_FALSE(a->runAction(nullptr));

  auto tagged = FadeOut::create(1);
  tagged->setTag(7);
  ActionHandle byRun = a->runAction(std::move(tagged));
  EXPECT_EQ(a->getActionByTag(7), byRun);
  // The tag lookup returns the same handle runAction gave, so it can be passed straight to
  // stopAction.
  a->stopAction(a->getActionByTag(7));
  EXPECT_FALSE(a->getActionByTag(7));
  EXPECT_TRUE(a->isActionRunning(onA));
}

// A listener built in one fixed block of memory.
alignas(TouchListener) unsigned char gListenerSlot[sizeof(TouchListener)];

// Builds a listener in the shared block and has it log each phase under its name. The block holds
// one object, so the previous listener must be destroyed before the next call. The log is captured
// by reference and must outlive the listener.
std::shared_ptr<TouchListener> listenerInSlot(std::vector<std::string>& log, const std::string& name) {
  // The deleter only runs the destructor, since the static block must not be passed to delete.
  auto l = std::shared_ptr<TouchListener>(new (gListenerSlot) TouchListener,
                                          [](TouchListener* p) { p->~TouchListener(); });
  l->swallowTouches = true;
  // Returning true claims the touch for this listener.
  l->onBegan = [&log, name](const Touch&) {
    log.push_back(name + " began");
    return true;
  };
  l->onMoved = [&log, name](const Touch&) { log.push_back(name + " moved"); };
  l->onEnded = [&log, name](const Touch&) { log.push_back(name + " ended"); };
  l->onCancelled = [&log, name](const Touch&) { log.push_back(name + " cancelled"); };
  return l;
}

TEST_F(HandleIdentity, AListenerBornWhereAClaimantDiedGetsNothingOfItsTouch) {
  struct Case {
    const char* name;
    std::function<void()> next;
    const char* phase;
  };
  const std::vector<Case> cases = {
      {"moved", [this] { touch(TouchPhase::Moved, 20, 20); }, "moved"},
      {"ended", [this] { touch(TouchPhase::Ended, 20, 20); }, "ended"},
      {"cancelled by going to the background", [this] { director->enterBackground(); }, "cancelled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    auto n = onScene();
    n->setContentSize({100, 100});
    {
      // The test's own reference ends with this block, leaving the node as the holder, so clearing
      // the node's listener below destroys it.
      auto first = listenerInSlot(log, "first");
      n->setTouchListener(first);
    }
    touch(TouchPhase::Began, 10, 10);
    n->setTouchListener(nullptr);  // the claimant is destroyed ...
    n->setTouchListener(listenerInSlot(log, "second"));  // ... and a new one is born in its place
    // Proves that the successor has the old address; otherwise the check on the log would show
    // nothing.
    ASSERT_EQ(static_cast<void*>(n->getTouchListener()), static_cast<void*>(gListenerSlot));
    c.next();
    EXPECT_EQ(log, (std::vector<std::string>{"first began"}));

    // The new listener takes the next touch of its own as usual.
    director->enterForeground();
    log.clear();
    touch(TouchPhase::Began, 10, 10);
    c.next();
    EXPECT_EQ(log, (std::vector<std::string>{"second began", std::string("second ") + c.phase}));
    // After "moved" the touch is still down, so it is cancelled before the next case begins.
    touch(TouchPhase::Cancelled, 10, 10);
    director->enterForeground();
    n->removeFromParent();
    // Destroys the second listener while its log still exists, and empties the block for the next
    // case.
    n->setTouchListener(nullptr);
  }
}

// A copy gets an id of its own and assignment leaves the target's id alone, while settings such as
// swallowTouches are copied.
TEST_F(HandleIdentity, ACopiedListenerIsAnotherListener) {
  TouchListener a;
  a.swallowTouches = true;
  TouchListener b = a;
  EXPECT_NE(a.id(), b.id());
  EXPECT_TRUE(b.swallowTouches);
  TouchListener c;
  uint64_t before = c.id();
  c = a;
  EXPECT_EQ(c.id(), before);
}

}  // namespace
}  // namespace orv::engine
