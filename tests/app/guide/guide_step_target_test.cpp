// Finding a step's target: a name registered late is found within a poll, a
// name never registered ends the guide after 3 s, the newest registration is
// pointed at, a target off screen gets one second's retry, and the area
// lies on the control with the control's size.
#include <gtest/gtest.h>

#include "app/guide/GuideStepFixture.h"
#include "support/LogCapture.h"

namespace orv::app::guide_test {
namespace {

// Registers controls under names, shows steps that point at those names and moves the clock on to
// see when a target is found, followed or given up. A found control is handed out as cbNode and
// gives the target area its place and size; a step that ends is reported to the recording owner,
// whose ends() tells stepDone from recordAndClose. The checks depend on three waits: 3 s for a
// name to be registered, about 0.3 s before the area shows, and 1 s before an off-screen target is
// tried again.
class GuideStepTarget : public GuideStepFixture {};

TEST_F(GuideStepTarget, ANameRegisteredLateIsFoundWithinOnePoll) {
  ASSERT_TRUE(display->createGuide(targetStep("Fendohero")));
  stepFor(1.0);
  EXPECT_EQ(display->targetArea(), nullptr);
  auto b = control("Fendohero");
  // One 5 ms frame after the registration is enough: the waiting step looks the name up again by
  // itself.
  frame(0.005);
  ASSERT_NE(display->targetArea(), nullptr);
  EXPECT_EQ(display->cbNode(), b.get());
  EXPECT_EQ(display->stencilNode(), b.get());
  ASSERT_TRUE(guide.cbNodeProp());
  EXPECT_EQ(guide.cbNodeProp()->name, "Fendohero");
  // Five more seconds pass the 3 s limit, so finding the control must have stopped the wait.
  stepFor(5);
  EXPECT_TRUE(owner.ends().empty());
}

TEST_F(GuideStepTarget, ANameNotRegisteredWithinThreeSecondsEndsTheGuideAsDone) {
  struct Case {
    std::string name;
    double registerAt;  // < 0: never
    bool found;
  };
  // The limit is exclusive: a name registered at 2.99 s is found, one registered at 3.0 s comes
  // too late.
  for (const Case& c :
       {Case{"Fendohero", 2.99, true}, Case{"Fendohero", 3.0, false}, Case{"", 2.0, false}, Case{"task", -1, false}}) {
    SCOPED_TRACE(c.name + " at " + std::to_string(c.registerAt));
    useScreenWidth(1136);  // a fresh scene: the last case's controls are gone
    owner = RecordingOwner();
    ownerRemovesLayers();
    orv::test::LogCapture logs;
    ASSERT_TRUE(display->createGuide(targetStep(c.name)));
    const double start = now();
    std::shared_ptr<engine::ui::Button> b;
    while (now() - start < 4) {
      // The 1e-9 makes up for rounding in the sum of 5 ms frames, which could otherwise push the
      // registration one frame late, from 2.99 s to 2.995 s.
      if (c.registerAt >= 0 && !b && now() - start + 1e-9 >= c.registerAt) b = control(c.name.empty() ? "x" : c.name);
      if (!c.found && now() - start < 2.99) {
        EXPECT_TRUE(owner.ends().empty());
      }
      frame(0.005);
    }
    if (c.found) {
      EXPECT_TRUE(owner.ends().empty());
      EXPECT_EQ(display->cbNode(), b.get());
    } else {
      EXPECT_EQ(owner.ends(), std::vector<std::string>{"recordAndClose"});
      EXPECT_TRUE(logs.contains("traceback error !!! CBNodeID " + c.name + " not reg"));
      EXPECT_FALSE(display->showing());
    }
  }
}

TEST_F(GuideStepTarget, TheNewestRegistrationIsPointedAtAndTheOlderOneTakesOver) {
  ownerRemovesLayers();
  auto older = control("arena_jjc", {300, 300});
  auto newer = control("arena_jjc", {800, 300});
  ASSERT_TRUE(display->createGuide(targetStep("arena_jjc")));
  EXPECT_EQ(display->cbNode(), newer.get());
  stepFor(0.4);
  EXPECT_NEAR(display->targetArea()->getPositionX(), 800, 0.01);

  // The test still holds newer, so it is leaving the scene, not being destroyed, that retires its
  // registration.
  newer->removeFromParent();
  display->removeCurGuideLayer();
  ASSERT_TRUE(display->createGuide(targetStep("arena_jjc")));
  EXPECT_EQ(display->cbNode(), older.get());
  stepFor(0.4);
  EXPECT_NEAR(display->targetArea()->getPositionX(), 300, 0.01);
  tap(300, 300);
  EXPECT_EQ(owner.ends(), std::vector<std::string>{"stepDone"});
}

TEST_F(GuideStepTarget, TheAreaFollowsTheControlThatSettlesAndEndsTheStepWhenItWent) {
  auto b = control("Fendobag", {200, 200});
  ASSERT_TRUE(display->createGuide(targetStep("Fendobag")));
  EXPECT_FALSE(display->targetArea()->isVisible());
  // The area takes its place when it shows, not when the step is created: it ends up at (400,
  // 250), not at (200, 200).
  b->setPosition(400, 250);  // the screen's layout settles
  stepFor(0.31);
  EXPECT_TRUE(display->targetArea()->isVisible());
  EXPECT_EQ(display->targetArea()->getPosition(), engine::Vec2(400, 250));

  // Gone before the area showed: the area could never be tapped.
  display->removeCurGuideLayer();
  ASSERT_TRUE(display->createGuide(targetStep("Fendobag")));
  b->removeFromParent();
  stepFor(0.31);
  // Just one end: taking the first step down with removeCurGuideLayer reported none, and a control
  // that has gone counts as a step done, not as a guide to close.
  EXPECT_EQ(owner.ends(), std::vector<std::string>{"stepDone"});
}

TEST_F(GuideStepTarget, ATargetOffScreenIsTriedOnceMoreASecondLater) {
  ownerRemovesLayers();
  orv::test::LogCapture logs;
  control("tower", {-1200, 300});  // beyond one screen width to the left
  ASSERT_TRUE(display->createGuide(targetStep("tower")));
  EXPECT_FALSE(display->finger()->isVisible());
  tap(100, 100);
  EXPECT_EQ(display->hint(), nullptr);  // no hint where no finger points
  stepFor(0.99);
  EXPECT_TRUE(owner.ends().empty());
  stepFor(0.02);
  EXPECT_EQ(owner.ends(), std::vector<std::string>{"recordAndClose"});

  // Back in range for the second try: pointed at, with the mask's own dimming.
  owner.calls.clear();
  auto c = control("union", {-1200, 300});
  ASSERT_TRUE(display->createGuide(targetStep("union")));
  // The first try has failed by now, at -1200; the control is moved so that the retry finds it at
  // 500, within range.
  c->setPosition(500, 300);
  stepFor(1.5);
  EXPECT_TRUE(owner.ends().empty());
  EXPECT_TRUE(display->finger()->isVisible());
  EXPECT_TRUE(display->targetArea()->isVisible());
  // A target found on the retry gets no spotlight, so the mask itself has to darken the screen.
  EXPECT_EQ(display->spotlight(), nullptr);
  EXPECT_TRUE(display->maskDims());
}

TEST_F(GuideStepTarget, TheScreenRangeReachesOneScreenBeyondEachEdge) {
  const engine::Size screen{1136, 640};
  struct Case {
    engine::Vec2 p;
    bool in;
  };
  // Both ends are inclusive: x runs from -1136 to 2 * 1136 = 2272 and y from -640 to 2 * 640 =
  // 1280.
  for (const Case& c : {Case{{-1136, 0}, true}, Case{{-1137, 0}, false}, Case{{2272, 0}, true}, Case{{2273, 0}, false},
                        Case{{0, -640}, true}, Case{{0, -641}, false}, Case{{0, 1280}, true}, Case{{0, 1281}, false}}) {
    EXPECT_EQ(guide_look::withinScreenRange(c.p, screen), c.in) << c.p.x << ", " << c.p.y;
  }
}

TEST_F(GuideStepTarget, TheAreaTakesTheControlsSizeUnlessItHasNoneOrSpansTheScreen) {
  struct Case {
    engine::Size content;
    float scale;
    engine::Size area;
    engine::Vec2 anchor;
  };
  // The area is the content size times the scale, 200 by 80 at 0.5 giving 100 by 40. One missing
  // dimension, or a size equal to the screen's, replaces both sides with 100.
  for (const Case& c : {Case{{200, 80}, 1, {200, 80}, {0.5f, 0.5f}}, Case{{200, 80}, 0.5f, {100, 40}, {0.5f, 0.5f}},
                        Case{{0, 80}, 1, {100, 100}, {0.5f, 0.5f}}, Case{{1136, 640}, 1, {100, 100}, {0.5f, 0.5f}}}) {
    SCOPED_TRACE(c.content.width);
    display->removeAllNow();
    auto b = control("instance_1_0", {568, 320}, c.content);
    b->setScale(c.scale);
    ASSERT_TRUE(display->createGuide(targetStep("instance_1_0")));
    auto* area = display->targetArea();
    EXPECT_EQ(area->getContentSize(), c.area);
    EXPECT_EQ(area->getAnchorPoint(), c.anchor);
    EXPECT_EQ(display->finger()->getPosition(), engine::Vec2(c.area.width / 2, c.area.height / 2));
    b->removeFromParent();
  }
}

TEST_F(GuideStepTarget, TheMainCityScrollsToTheBuildingsSideFirst) {
  struct Case {
    std::string name;
    std::vector<std::string> sides;
  };
  owner.mainCity = true;
  for (const Case& c :
       {Case{"union", {"align left", "align top"}}, Case{"ladder", {"align right", "align bottom"}},
        Case{"dixiakuangxue", {"align right", "align bottom"}}, Case{"privateShop", {"align left", "align bottom"}},
        Case{"mailbox", {"align left", "align bottom"}}}) {
    display->removeAllNow();
    owner.calls.clear();
    auto b = control(c.name);
    ASSERT_TRUE(display->createGuide(targetStep(c.name)));
    // The sides are compared as an ordered list, horizontal before vertical, and no frame runs in
    // between, so the scrolling is asked for inside createGuide itself.
    EXPECT_EQ(owner.calls, c.sides) << c.name;
    b->removeFromParent();
  }
  // Outside the main-city list nothing scrolls.
  owner.mainCity = false;
  owner.calls.clear();
  display->removeAllNow();
  auto b = control("union");
  ASSERT_TRUE(display->createGuide(targetStep("union")));
  EXPECT_TRUE(owner.calls.empty());
}

}  // namespace
}  // namespace orv::app::guide_test
