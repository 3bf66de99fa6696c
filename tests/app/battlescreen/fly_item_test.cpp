// Projectiles: straight flights a logic frame behind the engine, arcs that
// land where they were thrown, beams stretched from their start, two-stage
// ends, and kinds or points the art cannot be named by.
#include <gtest/gtest.h>

#include <cmath>

#include "app/battlescreen/BattleArmFixture.h"
#include "app/uitab/uiBattle/UIBattleFlyItem.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

constexpr double kStep = 1.0 / 12;

class FlyItem : public test::BattleArmFixture {
 protected:
  FlyItem() {
    scene->addChild(moveLayer);
    // Every kind gets the "_2" and "_3" movements, so when kind 5 vanishes at once on clearing,
    // that comes from its kind and not from missing art.
    for (int kind : {1, 2, 5, 20, 30, 33}) {
      std::string n = "fly_" + std::to_string(kind);
      writeArm(UIBattleFlyItem::kFolder, n, {n, n + "_2", n + "_3"});
    }
  }
  std::unique_ptr<UIBattleFlyItem> make(int kind, battle::BPos s, battle::BPos e, int rncn = 4) {
    auto f = std::make_unique<UIBattleFlyItem>();
    // The next point (999, 999) lies far from every path, so a projectile that wrongly used it at
    // creation would show up in the position checks.
    EXPECT_TRUE(f->init(armM, moveLayer, 7, kind, s, e, {999, 999}, rncn));
    return f;
  }
  // Created before the constructor's body runs, although it is declared below it, so the body can
  // already attach it to the scene.
  std::shared_ptr<engine::Node> moveLayer = engine::Node::create();
};

TEST_F(FlyItem, StraightFlightStandsAtItsStartThenFollowsEachStep) {
  auto f = make(1, {100, 100}, {400, 400});
  auto arm = f->flyItem();
  EXPECT_EQ(arm->getParent(), moveLayer.get());
  EXPECT_EQ(arm->getCurrentMovementID(), "fly_1");
  // The angle is in degrees and grows clockwise, so a flight up and to the right at equal steps
  // gives -45.
  EXPECT_FLOAT_EQ(f->rad(), -45.0f);
  EXPECT_EQ(arm->getLocalZOrder(), 380 - 100);
  runFor(kStep);
  EXPECT_FLOAT_EQ(arm->getPositionX(), 100);  // the notified next point is not used

  f->changePos({100, 100}, {400, 400}, {130, 130}, 0.1, 1);
  EXPECT_EQ(f->lastPos(), (battle::BPos{100, 100}));
  // The depth takes the new next point at once, 380 - 130 = 250, while the position still has to
  // travel there. A lower point is drawn in front.
  EXPECT_EQ(arm->getLocalZOrder(), 380 - 130);
  runFor(kStep, kStep / 4);
  EXPECT_NEAR(arm->getPositionX(), 130, 1e-3);
  EXPECT_NEAR(arm->getPositionY(), 130, 1e-3);

  // A step that comes before the tween ended snaps to the last next point.
  f->changePos({130, 130}, {400, 400}, {160, 160}, 0.1, 1);
  // A quarter of a step leaves the move to 160 unfinished, so the next call has something to snap.
  frame(kStep / 4);
  f->changePos({160, 160}, {400, 400}, {190, 190}, 0.1, 1);
  EXPECT_FLOAT_EQ(arm->getPositionX(), 160);
}

TEST_F(FlyItem, FacingFollowsTheDirectionAndZeroKeepsIt) {
  auto f = make(1, {400, 100}, {100, 100});
  auto arm = f->flyItem();
  EXPECT_LT(arm->getScaleX(), 0);  // it starts facing left
  // Zero is tried while facing left and again while facing right, so a fixed default direction
  // would fail one of the two checks.
  f->changePos({400, 100}, {100, 100}, {380, 100}, 0.1, 0);
  EXPECT_LT(arm->getScaleX(), 0);
  f->changePos({380, 100}, {600, 100}, {400, 100}, 0.1, 1);
  EXPECT_GT(arm->getScaleX(), 0);
  f->changePos({400, 100}, {600, 100}, {420, 100}, 0.1, 0);
  EXPECT_GT(arm->getScaleX(), 0);
}

TEST_F(FlyItem, ArcHeights) {
  struct Case {
    double d, h;
  };
  // Short throws rise 100. From 200 the height is half the distance, 399 / 2 = 199.5. At 400 the
  // formula changes to distance / 900 * 200, so the height drops to 88.9 and reaches 200 at 900.
  for (const Case& c : {Case{150, 100}, Case{199, 100}, Case{200, 100}, Case{399, 199.5}, Case{400, 800.0 / 9},
                        Case{900, 200}}) {
    EXPECT_NEAR(UIBattleFlyItem::arcHeight(c.d), c.h, 1e-9) << c.d;
  }
}

TEST_F(FlyItem, AnArcLandsOnItsEndWhateverTheStepsSay) {
  auto f = make(2, {100, 100}, {500, 100}, 4);
  auto arm = f->flyItem();
  EXPECT_TRUE(f->noMovePro());
  EXPECT_FLOAT_EQ(arm->getRotation(), 45.0f);
  EXPECT_NEAR(f->hight(), 400.0 / 900 * 200, 1e-9);
  for (int i = 1; i <= 3; ++i) {
    // The steps report y = 300, well off the arc. The depth follows them, 380 - 300 = 80, but the
    // position must not.
    f->changePos({100, 100}, {500, 100}, {100.0 + 50 * i, 300}, 0.1, 1);
    frame(kStep);
    EXPECT_EQ(arm->getLocalZOrder(), 380 - 300);
  }
  EXPECT_GT(arm->getPositionY(), 100);  // in the air
  // This fourth step completes the flight of 4 steps given at creation; the short frame after it
  // carries the arc past its end, where noMovePro turns false.
  frame(kStep);
  frame(1.0 / 32);
  EXPECT_FALSE(f->noMovePro());
  EXPECT_NEAR(arm->getPositionX(), 500, 1e-3);
  EXPECT_NEAR(arm->getPositionY(), 100, 1e-3);
  EXPECT_NEAR(arm->getRotation(), -45.0f, 1e-3);
  // Landed, it stands at each step's previous next point.
  f->changePos({100, 100}, {500, 100}, {480, 100}, 0.1, 1);
  // This call puts the projectile at 480, the point before it, and the run that follows must not
  // move it on to 470.
  f->changePos({100, 100}, {500, 100}, {470, 100}, 0.1, 1);
  runFor(kStep);
  EXPECT_FLOAT_EQ(arm->getPositionX(), 480);

  // Leftward throws tilt the other way.
  auto back = make(2, {500, 100}, {100, 100});
  EXPECT_FLOAT_EQ(back->flyItem()->getRotation(), -45.0f);
}

TEST_F(FlyItem, BeamsStretchFromTheirStartAndAreNeverShorterThanOnePixel) {
  auto beam = make(30, {100, 100}, {300, 100});
  auto arm = beam->flyItem();
  // The content size is not affected by scaling, so each expected scale is simply the wanted
  // length divided by this width.
  const float width = arm->getContentSize().width;
  ASSERT_GT(width, 0);
  // Anchored at its left edge, the beam grows away from its start when scaled instead of spreading
  // to both sides.
  EXPECT_FLOAT_EQ(arm->getAnchorPoint().x, 0);
  EXPECT_FLOAT_EQ(arm->getScaleX(), 1 / width);  // next point at the start
  beam->changePos({100, 100}, {300, 100}, {250, 100}, 0.1, 1);
  EXPECT_FLOAT_EQ(arm->getScaleX(), 150 / width);
  EXPECT_FLOAT_EQ(arm->getPositionX(), 100);
  // A next point left of the start gives a negative scale: 40 - 100 = -60, so the beam is mirrored
  // and runs left.
  beam->changePos({100, 100}, {300, 100}, {40, 100}, 0.1, -1);
  EXPECT_FLOAT_EQ(arm->getScaleX(), -60 / width);

  auto toEnd = make(33, {100, 100}, {300, 100});
  toEnd->changePos({100, 100}, {300, 100}, {150, 100}, 0.1, 1);
  // Kind 33 reaches for the end, 300 - 100 = 200, and ignores the next point at 150.
  EXPECT_FLOAT_EQ(toEnd->flyItem()->getScaleX(), 200 / toEnd->flyItem()->getContentSize().width);
}

TEST_F(FlyItem, ClearingPlaysATwoStageEndAndRemovesOthersAtOnce) {
  auto two = make(20, {100, 100}, {300, 200});
  auto arm = two->flyItem();
  EXPECT_EQ(arm->getCurrentMovementID(), "fly_20_2");
  two->changePos({100, 100}, {300, 200}, {140, 120}, 0.1, 1);
  two->clr();
  EXPECT_EQ(arm->getCurrentMovementID(), "fly_20_3");
  // Clearing ends the move at once: the closing animation plays at the last next point, 140,
  // upright.
  EXPECT_FLOAT_EQ(arm->getPositionX(), 140);
  EXPECT_FLOAT_EQ(arm->getRotation(), 0);
  // The armature stays until the closing movement has played out and then removes itself.
  EXPECT_NEAR(framesUntil([&] { return arm->getParent() == nullptr; }), 8, 1);

  auto plain = make(5, {100, 100}, {300, 200});
  auto plainArm = plain->flyItem();
  EXPECT_FLOAT_EQ(plainArm->getRotation(), 0);  // never rotated
  plain->clr();
  EXPECT_EQ(plainArm->getParent(), nullptr);
  plain->changePos({100, 100}, {300, 200}, {140, 120}, 0.1, 1);  // after clearing: nothing
  EXPECT_EQ(armM->size(), 0u);

  // An arc cleared in flight never reaches its landing callback.
  auto arc = make(2, {100, 100}, {500, 100});
  arc->clr();
  arc.reset();
  // A second is longer than the flight of 4 / 12 s, so a landing callback left behind would fire
  // here on an item that no longer exists.
  runFor(1);
}

TEST_F(FlyItem, BadKindsAndPointsShowNothing) {
  test::LogCapture log;
  // 0 and 75 lie just outside the valid range. Clearing after a refused init must also work, since
  // nothing was created.
  for (int kind : {0, -1, 75, 100000}) {
    UIBattleFlyItem f;
    EXPECT_FALSE(f.init(armM, moveLayer, 3, kind, {1, 1}, {2, 2}, {1, 1}, 2));
    f.clr();
  }
  UIBattleFlyItem nan;
  // Kind 1 is valid, so the refusal can come from the start point alone.
  EXPECT_FALSE(nan.init(armM, moveLayer, 3, 1, {std::nan(""), 1}, {2, 2}, {1, 1}, 2));
  EXPECT_TRUE(log.contains("outside 1 to 74"));
  EXPECT_TRUE(moveLayer->getChildren().empty());

  auto f = make(1, {100, 100}, {300, 100});
  f->changePos({100, 100}, {300, 100}, {std::nan(""), 100}, 0.1, 1);
  // A bad step is dropped whole: the next point stays at the start and does not take over the
  // valid y.
  EXPECT_EQ(f->nPos(), (battle::BPos{100, 100}));
  EXPECT_TRUE(log.contains("not finite; dropped"));
}

}  // namespace
}  // namespace orv::app
