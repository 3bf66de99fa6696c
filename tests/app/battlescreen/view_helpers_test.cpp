// The battle view helpers: HP ticks, the animated HP change and the shake.
#include <gtest/gtest.h>

#include "app/uitab/uiBattle/UIBFunc.h"
#include "support/EngineFixture.h"

namespace orv::app {
namespace {

// Checks the view helpers in three groups: the tick and percent arithmetic, the HP bar with its
// delayed trail, and the shake of a root node. Bar changes and shakes are started by one call and
// then carried on by engine actions, so the tests run the clock in steps and read the nodes in
// between. The owner's isDead decides whether the bar disappears once the change has finished.
struct Owner : UIBHpOwner {
  bool dead = false;
  bool isDead() const override { return dead; }
};

// Counts by tag, so other nodes under the background do not disturb the number.
int ticksOn(const engine::Node& bg) {
  int n = 0;
  for (const auto& c : bg.getChildren()) n += c->getTag() == UIBFunc::kTickTag;
  return n;
}

TEST(HpTicks, CountFollowsTheBattlesTickValue) {
  struct Case {
    double maxHP, grid;
    int ticks;
  };
  // The counts fit the rounded quotient less one, as ticks stand between segments: 1499 / 1000
  // rounds to 1 and gives 0, while 1500 / 1000 rounds to 2 and gives 1. Huge values stop at the
  // cap, and a zero tick value or an HP of 0 or less gives none.
  for (Case c : {Case{1499, 1000, 0}, Case{1500, 1000, 1}, Case{2499, 1000, 1}, Case{2500, 1000, 2},
                 Case{10000, 1000, 9}, Case{1e9, 1000, UIBFunc::kMaxHpGridNum2}, Case{5000, 0, 0},
                 Case{0, 1000, 0}, Case{-5, 1000, 0}}) {
    SCOPED_TRACE(c.maxHP);
    EXPECT_EQ(UIBFunc::hpGridCount(c.maxHP, c.grid), c.ticks);
  }
}

TEST(HpTicks, PercentClampsToTheBar) {
  EXPECT_FLOAT_EQ(UIBFunc::getPerc(-10, 100), 0);
  // A full bar reads 99.99, not 100, so comparisons against a full bar must use that value.
  EXPECT_FLOAT_EQ(UIBFunc::getPerc(150, 100), 99.99f);
  EXPECT_FLOAT_EQ(UIBFunc::getPerc(100, 100), 99.99f);
  EXPECT_FLOAT_EQ(UIBFunc::getPerc(25, 100), 25);
  // A maximum of 0 yields 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(UIBFunc::getPerc(5, 0), 0);
}

class HpBar : public test::EngineFixture {};

TEST_F(HpBar, TicksAreRedrawnNotAdded) {
  UIBFunc f;
  f.setHPGridValue(1000);
  auto bar = f.initHPBar(4000, true);
  scene->addChild(bar.background);
  EXPECT_EQ(ticksOn(*bar.background), 3);
  EXPECT_FLOAT_EQ(bar.main->getPercentage(), 99.99f);
  // Ticks from the earlier call must go first: 4000 left three, and adding the one for 2000 would
  // make four.
  f.initHPGrid(*bar.background, *bar.main, 2000);
  EXPECT_EQ(ticksOn(*bar.background), 1);
  f.initHPGrid(*bar.background, *bar.main, 1400);
  EXPECT_EQ(ticksOn(*bar.background), 0);
}

TEST_F(HpBar, ChangeMovesTheMainBarThenTheTrailAndHidesForTheDead) {
  UIBFunc f;
  auto bar = f.initHPBar(1000, false);
  scene->addChild(bar.background);
  auto owner = std::make_shared<Owner>();
  owner->dead = true;
  f.hpChangeBar(owner, bar, 1000, 600, -800, 0);  // below 0: stops at 0 %
  // Both bars jump to the HP before the change at once, 600 of 1000, before any time has passed.
  EXPECT_FLOAT_EQ(bar.main->getPercentage(), 60);
  EXPECT_FLOAT_EQ(bar.trail->getPercentage(), 60);
  runFor(0.0625);
  EXPECT_LT(bar.main->getPercentage(), 60);
  EXPECT_FLOAT_EQ(bar.trail->getPercentage(), 60);  // the trail waits
  // Together with the step before this makes 0.125 s, by which the main bar has arrived while the
  // trail still has its way to go.
  runFor(0.0625);
  EXPECT_FLOAT_EQ(bar.main->getPercentage(), 0);
  EXPECT_TRUE(bar.background->isVisible());
  runFor(0.5);
  EXPECT_FLOAT_EQ(bar.trail->getPercentage(), 0);
  EXPECT_FALSE(bar.background->isVisible());

  auto heal = f.initHPBar(1000, true);
  scene->addChild(heal.background);
  heal.hideFlag = true;
  heal.background->setVisible(false);
  // 900 + 500 = 1400 of 1000 would be 140 %, so the upper clamp applies.
  f.hpChangeBar(owner, heal, 1000, 900, 500, 0);  // above the maximum: 99.99 %
  runFor(0.7);
  EXPECT_FLOAT_EQ(heal.main->getPercentage(), 99.99f);
  EXPECT_FALSE(heal.background->isVisible());  // kept hidden

  auto gone = f.initHPBar(1000, true);
  scene->addChild(gone.background);
  f.hpChangeBar(std::make_shared<Owner>(), gone, 1000, 500, -100, 0);
  gone.background->removeFromParent();
  // Drops the test's last hold on the bar while its change is still pending. Nothing is compared
  // afterwards; the test passes if the remaining steps run without touching released nodes.
  gone = {};
  runFor(0.7);  // the trail's end finds nothing to reach
}

TEST_F(HpBar, OneShakeAtATime) {
  UIBFunc f;
  auto root = engine::Node::create();
  scene->addChild(root);
  root->setPosition(100, 50);
  // A duration of 0 or less starts nothing and returns an empty action.
  EXPECT_FALSE(f.shake(root, 0, 5, 5));
  EXPECT_FALSE(f.shake(root, -1, 5, 5));
  auto first = f.shake(root, 0.5, 5, 5);
  ASSERT_TRUE(first);
  runFor(0.1);
  auto second = f.shake(root, 0.2, 3, 3);
  EXPECT_FALSE(root->isActionRunning(first));
  EXPECT_TRUE(root->isActionRunning(second));
  EXPECT_TRUE(f.shaking());
  // 0.2 s of shake and 0.2 s of delay end at 0.4 s, inside this wait.
  runFor(0.5);  // the shake and its delay of the same length
  EXPECT_FALSE(f.shaking());
  // The second shake began while the first was still moving the node, so the resting place must
  // not be taken from its position at that moment.
  EXPECT_FLOAT_EQ(root->getPositionX(), 100);
  f.shake(root, 1, 4, 4);
  runFor(0.1);
  // Stops a 1 s shake after 0.1 s, and the node must be back in place without another frame.
  f.shakeStop();
  EXPECT_FALSE(f.shaking());
  EXPECT_FLOAT_EQ(root->getPositionY(), 50);
}

}  // namespace
}  // namespace orv::app
