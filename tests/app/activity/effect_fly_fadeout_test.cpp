// The fly-out text effect: its background, the pop mode's length, the fly
// mode's rise and fade, and the end callback before it leaves its parent.
#include <gtest/gtest.h>

#include "app/uitab/activity/EffectFlyFadeout.h"
#include "app/uikit/KitTestSupport.h"

namespace orv::app {
namespace {

// Steps the effect through time and checks it just before and just after each change. Each test
// fills a Params, creates the effect under the fixture's scene and counts end callbacks in a
// local. The returned handle keeps the effect readable after it has left its parent.
class FlyFadeout : public test::KitFixture {};

TEST_F(FlyFadeout, ANarrowTextGetsABackgroundFiveHundredWideAndThePopLastsFlyTimeAndAThird) {
  int ended = 0;
  EffectFlyFadeout::Params p;
  p.text = "+5";
  p.parTarget = scene.get();
  p.point = engine::Vec2{100, 200};
  p.endBackFun = [&] { ++ended; };
  auto effect = EffectFlyFadeout::create(p);
  ASSERT_NE(effect->background(), nullptr);
  EXPECT_FLOAT_EQ(effect->background()->getContentSize().width, 500);
  EXPECT_FLOAT_EQ(effect->background()->getContentSize().height, 18 + 16);
  EXPECT_EQ(effect->getPosition(), (engine::Vec2{100, 200}));
  EXPECT_DOUBLE_EQ(effect->duration(), 1.6);
  runFor(0.2, 0.05);
  EXPECT_TRUE(effect->isVisible());
  EXPECT_NEAR(effect->getScale(), 1.0f, 1e-4);
  // This brings the total to 1.55 s, just short of the 1.6 s duration; the next 0.1 s crosses it
  // at 1.65 s.
  runFor(1.35, 0.05);
  EXPECT_EQ(effect->getParent(), scene.get());  // still shrinking
  EXPECT_EQ(ended, 0);
  runFor(0.1, 0.05);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(effect->getParent(), nullptr);
}

TEST_F(FlyFadeout, TheFlyModeWaitsPartOfItsDelayRisesAndFadesEveryPart) {
  int ended = 0;
  EffectFlyFadeout::Params p;
  p.text = "Correct!";
  p.effType = "fly";
  p.hasBg = false;
  p.delayTime = 1.0;
  p.flyTime = 1.0;
  p.parTarget = scene.get();
  p.point = engine::Vec2{0, 0};
  p.endBackFun = [&] { ++ended; };
  auto effect = EffectFlyFadeout::create(p);
  EXPECT_EQ(effect->background(), nullptr);
  EXPECT_FALSE(effect->isVisible());
  // Hidden at 0.35 s and shown at 0.45 s, which brackets the 0.4 s wait.
  runFor(0.35, 0.05);
  EXPECT_FALSE(effect->isVisible());  // 0.4 of the delay, not all of it
  runFor(0.1, 0.05);
  EXPECT_TRUE(effect->isVisible());
  runFor(0.5, 0.05);
  EXPECT_GT(effect->getPosition().y, 20);
  EXPECT_LT(effect->label()->getOpacity(), 255);
  // The total is now 1.55 s, past the 0.4 s wait plus the 1.0 s flight, so the rise has stopped at
  // 80.
  runFor(0.6, 0.05);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(effect->getParent(), nullptr);
  EXPECT_NEAR(effect->getPosition().y, 80, 1e-3);
}

}  // namespace
}  // namespace orv::app
