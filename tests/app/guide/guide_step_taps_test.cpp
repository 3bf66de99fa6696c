// Touches on a step: a tap on the target reaches the control's handler (not
// the control itself) and ends the step once; a tap beside a forced target
// only repeats the hint, beside one that is not forced it ends the guide; a
// step that passes the touch lets the screen below take it too; a swipe
// tells the direction the script asks for.
#include <gtest/gtest.h>

#include "app/guide/GuideStepFixture.h"
#include "engine/ui/Layout.h"

namespace orv::app::guide_test {
namespace {

class GuideStepTaps : public GuideStepFixture {
 protected:
  // A full-screen layer under everything that records the phases it gets.
  void screenBelow() {
    below = engine::ui::Layout::create();
    below->setContentSize({1136, 640});
    below->setTouchEnabled(true);
    below->addTouchEventListener(
        [this](engine::ui::Widget&, TouchEventType t) { belowSaw.push_back(static_cast<int>(t)); });
    scene->addChild(below, -1);
  }
  // Shows the step and lets its area settle.
  void show(const props::GuideStep& step) {
    ASSERT_TRUE(display->createGuide(step));
    stepFor(0.35);
  }
  engine::ui::LayoutPtr below;
  std::vector<int> belowSaw;
};

TEST_F(GuideStepTaps, ATapOnTheTargetGoesToItsHandlerAndTheControlsOwnStateComesBack) {
  auto b = control("Fendohero");
  b->setSwallowTouches(true);
  show(targetStep("Fendohero"));
  touch(TouchPhase::Began, 568, 320);
  EXPECT_FALSE(b->isTouchEnabled());  // the control does not take the touch by itself
  ASSERT_TRUE(guide.hitStartPos());
  EXPECT_EQ(*guide.hitStartPos(), engine::Vec2(568, 320));
  EXPECT_TRUE(display->hitPosButton());
  touch(TouchPhase::Ended, 568, 320);
  EXPECT_EQ(handled, (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}}));
  EXPECT_EQ(owner.ends(), std::vector<std::string>{"stepDone"});
  EXPECT_EQ(ownClicks, 0);
  EXPECT_TRUE(b->isTouchEnabled());
  EXPECT_TRUE(b->isSwallowTouches());
}

TEST_F(GuideStepTaps, ATapBesideTheTargetRepeatsTheHintOnAForcedStepAndEndsTheGuideOtherwise) {
  ownerRemovesLayers();
  control("Fendohero");
  show(targetStep("Fendohero", 1));
  touch(TouchPhase::Began, 100, 100);
  ASSERT_NE(display->hint(), nullptr);
  EXPECT_EQ(display->hint()->getPosition(), display->targetArea()->getPosition());
  EXPECT_EQ(display->hint()->getContentSize(), display->targetArea()->getContentSize());
  touch(TouchPhase::Ended, 100, 100);
  EXPECT_TRUE(owner.ends().empty());
  EXPECT_TRUE(handled.empty());
  EXPECT_TRUE(display->showing());

  // A swipe finger has no hint; beside it the forced step still waits.
  display->removeCurGuideLayer();
  props::GuideStep swipe = targetStep("Fendohero", 1);
  swipe.PosArm = "tab_32";
  show(swipe);
  tap(100, 100);
  EXPECT_EQ(display->hint(), nullptr);
  EXPECT_TRUE(owner.ends().empty());

  display->removeCurGuideLayer();
  show(targetStep("Fendohero", 0));
  touch(TouchPhase::Began, 100, 100);
  EXPECT_EQ(owner.ends(), std::vector<std::string>{"recordAndClose"});
  EXPECT_FALSE(display->showing());
  touch(TouchPhase::Ended, 100, 100);
  EXPECT_EQ(owner.ends(), std::vector<std::string>{"recordAndClose"});
}

TEST_F(GuideStepTaps, AStepEndsOnceAndPassesTheTouchOnlyWhenAsked) {
  // The owner leaves the layers up, so a second end would show.
  struct Case {
    int passTouch;
    bool handlerActs;  // on the release
    std::vector<std::string> ends;
    std::vector<int> below;  // phases the screen below got
  };
  for (const Case& c : {Case{0, true, {"stepDone"}, {}}, Case{0, false, {}, {}}, Case{1, true, {"stepDone"}, {0, 2}},
                        Case{1, false, {"stepDone"}, {0, 2}}}) {
    SCOPED_TRACE(std::to_string(c.passTouch) + (c.handlerActs ? " acts" : " does not act"));
    useScreenWidth(1136);
    owner = RecordingOwner();
    handled.clear();
    belowSaw.clear();
    screenBelow();
    auto b = control("lineupFightBtn");
    answer = [&](TouchEventType t) { return c.handlerActs && t == TouchEventType::Ended; };
    props::GuideStep step = targetStep("lineupFightBtn");
    step.PassTouch = c.passTouch;
    show(step);
    tap(568, 320);
    EXPECT_EQ(owner.ends(), c.ends);
    EXPECT_EQ(belowSaw, c.below);
    EXPECT_EQ(handled.size(), 2u);
    EXPECT_EQ(ownClicks, 0);  // the control never takes the touch itself
    EXPECT_TRUE(b->isTouchEnabled());
  }
}

TEST_F(GuideStepTaps, AReleaseSeenByTheAreaAndTheMaskMovesTheListOnByOneStep) {
  // The engine shows the next step from inside the done step's release.
  ownerRemovesLayers();
  control("Fendohero");
  props::GuideStep first = targetStep("Fendohero");
  first.PassTouch = 1;
  owner.next = {messageStep(1, "second"), messageStep(2, "third")};
  show(first);
  tap(568, 320);
  EXPECT_EQ(owner.ends(), std::vector<std::string>{"stepDone"});
  ASSERT_TRUE(display->showing());
  EXPECT_EQ(display->currentStep()->Msg, "second");
  EXPECT_EQ(owner.next.size(), 1u);
  tap(100, 100);
  EXPECT_EQ(display->currentStep()->Msg, "third");
  EXPECT_EQ(owner.ends(), (std::vector<std::string>{"stepDone", "stepDone"}));
}

TEST_F(GuideStepTaps, APositionStepEndsAtTheReleaseAndTheScreenBelowTakesTheTouch) {
  screenBelow();
  show(positionStep(300, 200));
  touch(TouchPhase::Began, 300, 200);
  ASSERT_TRUE(guide.hitStartPos());
  EXPECT_EQ(*guide.hitStartPos(), engine::Vec2(300, 200));
  touch(TouchPhase::Ended, 300, 200);
  EXPECT_EQ(owner.ends(), std::vector<std::string>{"stepDone"});
  EXPECT_EQ(belowSaw, (std::vector<int>{0, 2}));
}

TEST_F(GuideStepTaps, AMessageStepIsForcedAndAnyTapEndsIt) {
  ownerRemovesLayers();
  props::GuideStep step = messageStep();
  step.Force = 0;
  show(step);
  EXPECT_EQ(display->currentStep()->Force, 1);
  EXPECT_EQ(display->speechBox(), nullptr);  // no NPC, no speech, no face: only the dimmed screen
  EXPECT_EQ(display->targetArea(), nullptr);
  touch(TouchPhase::Began, 10, 600);
  EXPECT_TRUE(owner.ends().empty());
  touch(TouchPhase::Ended, 900, 20);
  EXPECT_EQ(owner.ends(), std::vector<std::string>{"stepDone"});
  EXPECT_FALSE(display->showing());
}

TEST_F(GuideStepTaps, ASwipeReportsTheScriptsDirectionWhateverTheFingerDid) {
  struct Case {
    int flip;
    float dy;  // how the player moved
    int direction;
  };
  for (const Case& c : {Case{1, 120, 1}, Case{1, -120, 1}, Case{2, 120, 2}, Case{2, -120, 2}, Case{3, 0, 2}}) {
    SCOPED_TRACE(std::to_string(c.flip) + " moved " + std::to_string(c.dy));
    display->removeAllNow();
    handled.clear();
    auto b = control("HeroBase_1", {568, 320}, {300, 300});
    answer = [](TouchEventType t) { return t == TouchEventType::Ended; };
    props::GuideStep step = targetStep("HeroBase_1");
    step.PosArm = "tab_32";
    step.PosArmFlipY = c.flip;
    show(step);
    touch(TouchPhase::Began, 568, 320 - c.dy / 2);
    touch(TouchPhase::Moved, 568, 320);
    touch(TouchPhase::Ended, 568, 320 + c.dy / 2);
    EXPECT_EQ(handled, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, c.direction}}));
    b->removeFromParent();
  }
  // A plain target ignores the moves.
  display->removeAllNow();
  handled.clear();
  control("HeroBase_2", {568, 320}, {300, 300});
  show(targetStep("HeroBase_2"));
  touch(TouchPhase::Began, 568, 300);
  touch(TouchPhase::Moved, 568, 320);
  touch(TouchPhase::Ended, 568, 340);
  EXPECT_EQ(handled, (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}}));
}

TEST_F(GuideStepTaps, ABattleStepKeepsTheBattleBlockInStepWithTheMask) {
  owner.battle = true;
  control("BattleMyArm_1");
  props::GuideStep step = targetStep("BattleMyArm_1");
  step.NotOP = 1;
  step.PassTouch = 1;
  show(step);
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"block", "pause"}));
  owner.calls.clear();
  tap(100, 100);  // beside the target: the block swallows
  EXPECT_EQ(owner.calls, std::vector<std::string>{"blockSwallows"});
  owner.calls.clear();
  answer = [](TouchEventType) { return false; };
  tap(568, 320);  // on it: the touch goes on to the battle, then the block closes again
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"blockPasses", "blockSwallows", "stepDone"}));
}

TEST_F(GuideStepTaps, AControlThatLeavesDuringItsHandlerEndsTheStep) {
  auto b = control("instance_back_btn");
  answer = [&](TouchEventType t) {
    if (t == TouchEventType::Ended) b->removeFromParent();  // its screen closed
    return false;
  };
  show(targetStep("instance_back_btn"));
  tap(568, 320);
  EXPECT_EQ(owner.ends(), std::vector<std::string>{"stepDone"});
}

TEST_F(GuideStepTaps, AControlRegisteredWithoutAHandlerActsThroughItsOwnHandling) {
  auto b = engine::ui::Button::create("res/common/texture/button/btn_1.png");
  b->ignoreContentAdaptWithSize(false);
  b->setContentSize({120, 60});
  b->setAnchorPoint({0.5f, 0.5f});
  b->setPosition(568, 320);
  b->setTouchEnabled(true);
  int own = 0;
  b->addTouchEventListener([&](engine::ui::Widget&, TouchEventType t) {
    if (t == TouchEventType::Ended) ++own;
  });
  scene->addChild(b);
  guide.regGuidNodeClickEvent(b, "chatIcon", nullptr);
  show(targetStep("chatIcon"));
  tap(568, 320);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(owner.ends(), std::vector<std::string>{"stepDone"});
}

}  // namespace
}  // namespace orv::app::guide_test
