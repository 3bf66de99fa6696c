// The orbit seen flat: the width follows the cosines of both angles through
// the run and lands on its end angles, a scale tween beside it keeps its
// share, a quarter turn (zero width) loses nothing, and a stopped orbit
// gives the node its own width back.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

namespace orv::engine {
namespace {

float cosDeg(double a) { return static_cast<float>(std::cos(a * std::numbers::pi / 180.0)); }

TEST(OrbitAction, TheWidthFollowsBothAnglesToTheirEnd) {
  struct Case {
    double at;  // seconds into a 0.2 s tilt from (0, 0) by (-30, -50)
    float z, x;
  };
  for (const Case c : {Case{0, 0, 0}, Case{0.05, -7.5f, -12.5f}, Case{0.1, -15, -25}, Case{0.2, -30, -50}}) {
    SCOPED_TRACE(c.at);
    auto n = Node::create();
    n->setScale(2, 3);
    Orbit tilt(0.2, 0, -30, 0, -50);
    tilt.startWithTarget(n.get());
    if (c.at > 0) tilt.step(c.at);
    EXPECT_NEAR(n->getScaleX(), 2 * cosDeg(c.z) * cosDeg(c.x), 1e-5);
    EXPECT_FLOAT_EQ(n->getScaleY(), 3);  // height is never projected
  }
}

TEST(OrbitAction, TiltAndBackEndOnTheNodesOwnWidth) {
  auto n = Node::create();
  n->setScaleX(1.5f);
  auto seq = Sequence::create(Orbit::create(0.2, 0, -30, 0, -50), Orbit::create(0.1, -30, 30, -50, 50));
  seq->startWithTarget(n.get());
  for (int i = 0; i < 8 && !seq->isDone(); ++i) seq->step(1.0 / 24);
  ASSERT_TRUE(seq->isDone());
  EXPECT_NEAR(n->getScaleX(), 1.5f, 1e-6);
}

TEST(OrbitAction, AScaleTweenBesideItKeepsItsShare) {
  auto n = Node::create();
  // The tween first, then the orbit, as the card's stretch runs them.
  auto run = Spawn::create(ScaleTo::create(0.2, 0.5f), Orbit::create(0.2, 0, -60, 0, 0));
  run->startWithTarget(n.get());
  run->step(0.1);
  EXPECT_NEAR(n->getScaleX(), 0.75f * cosDeg(-30), 1e-5);
  EXPECT_NEAR(n->getScaleY(), 0.75f, 1e-6);
  run->step(0.1);
  EXPECT_NEAR(n->getScaleX(), 0.5f * cosDeg(-60), 1e-5);
}

TEST(OrbitAction, AQuarterTurnLosesNothing) {
  auto n = Node::create();
  n->setScaleX(1.2f);
  Orbit turn(0.2, 0, 180, 0, 0);
  turn.startWithTarget(n.get());
  turn.step(0.1);  // 90 degrees: edge on
  EXPECT_NEAR(n->getScaleX(), 0, 1e-6);
  turn.step(0.1);  // face on again, mirrored
  EXPECT_NEAR(n->getScaleX(), -1.2f, 1e-5);
}

class OrbitOnScene : public test::EngineFixture {};

TEST_F(OrbitOnScene, AStoppedOrbitGivesTheOwnWidthBack) {
  auto n = Node::create();
  scene->addChild(n);
  n->setScaleX(0.8f);
  n->runAction(Orbit::create(0.3, 0, -30, 0, -50));
  frame(0.1);
  frame(0.1);
  EXPECT_LT(n->getScaleX(), 0.8f);
  n->stopAllActions();
  EXPECT_FLOAT_EQ(n->getScaleX(), 0.8f);
  // One that ran to its end keeps the end angles' width.
  n->runAction(Orbit::create(0.1, 0, 0, 0, -60));
  for (int i = 0; i < 6; ++i) frame(0.05);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_NEAR(n->getScaleX(), 0.4f, 1e-5);
}

}  // namespace
}  // namespace orv::engine
