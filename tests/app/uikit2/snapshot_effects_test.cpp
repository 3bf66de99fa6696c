// Snapshot effects: the picture of a node animates on the running scene in
// the node's place; a node destroyed meanwhile is neither hidden nor called
// back, and the picture still goes.
#include <gtest/gtest.h>

#include "app/common/GlobalDefine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Layout.h"
#include "support/LogCapture.h"
#include "app/uikit2/Kit2Support.h"

namespace orv::app {
namespace {

using engine::Vec2;

class SnapshotEffects : public test::Kit2Fixture {
 protected:
  // A 60 x 40 layout at (100, 100) in a parent at the origin.
  std::shared_ptr<engine::ui::Layout> makeNode() {
    auto holder = engine::Node::create();
    scene->addChild(holder);
    auto node = engine::ui::Layout::create();
    node->setContentSize({60, 40});
    node->setPosition(100, 100);
    holder->addChild(node);
    return node;
  }
  // The snapshot pictures standing on the scene.
  std::vector<engine::Sprite*> snapshots() {
    std::vector<engine::Sprite*> out;
    for (auto& c : scene->getChildren())
      if (auto* s = dynamic_cast<engine::Sprite*>(c.get()); s && c->getLocalZOrder() == MAXPRIORITY + 1) out.push_back(s);
    return out;
  }
};

TEST_F(SnapshotEffects, FaceInOutHidesTheNodeAtOnceAndCallsBackAtTheEnd) {
  auto node = makeNode();
  int calls = 0;
  double calledAt = -1;
  MyEffectM->FaceInOut(node, 0, 0.5, 0.5, [&] {
    ++calls;
    calledAt = now();
  });
  ASSERT_EQ(snapshots().size(), 1u);
  EXPECT_EQ(snapshots()[0]->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(snapshots()[0]->getPosition(), Vec2(0, 0));
  EXPECT_EQ(snapshots()[0]->getContentSize(), (engine::Size{1136, 640}));
  frame(kStep);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(snapshots()[0]->getOpacity(), 255);  // no fade-in: fully shown
  stepFor(0.74);
  EXPECT_NEAR(snapshots()[0]->getOpacity(), 127, 4);  // halfway through the fade-out
  EXPECT_EQ(calls, 0);
  stepUntil([&] { return calls > 0; });
  EXPECT_NEAR(calledAt, 1.0, 0.011);
  EXPECT_TRUE(snapshots().empty());
  stepFor(0.5);
  EXPECT_EQ(calls, 1);

  // With a place given, the picture stands there.
  MyEffectM->FaceInOut(node, 0.1, 0, 0.1, nullptr, Vec2(30, -20));
  ASSERT_EQ(snapshots().size(), 1u);
  EXPECT_EQ(snapshots()[0]->getPosition(), Vec2(30, -20));
  stepFor(0.3);
  EXPECT_TRUE(snapshots().empty());
}

TEST_F(SnapshotEffects, MoveOutEndsWithTheLongerOfMoveAndFade) {
  struct Case {
    double fadeTime;
    double endsAt;
  };
  for (Case c : {Case{0.4, 1.0}, Case{1.5, 1.5}}) {
    auto node = makeNode();  // its origin at (100, 100); the target is 700 points away
    double calledAt = -1;
    double start = now();
    MyEffectM->MoveOut(node, Vec2(800, 100), c.fadeTime, 700, [&] { calledAt = now() - start; });
    ASSERT_EQ(snapshots().size(), 1u);
    engine::Sprite* pic = snapshots()[0];
    stepFor(0.5);
    EXPECT_FALSE(node->isVisible());
    EXPECT_NEAR(pic->getPositionX(), 350, 8);  // halfway to where the node's image meets the target
    stepUntil([&] { return calledAt >= 0; });
    EXPECT_NEAR(calledAt, c.endsAt, 0.011) << c.fadeTime;
    EXPECT_TRUE(snapshots().empty());
  }
}

TEST_F(SnapshotEffects, RealPositionPutsTheImageOnTheTarget) {
  auto parent = engine::Node::create();
  parent->setPosition(200, 50);
  scene->addChild(parent);
  auto node = engine::ui::Layout::create();
  node->setContentSize({10, 10});
  node->setPosition(30, 40);
  parent->addChild(node);
  auto pic = MyEffectM->GetEffectSprite(node.get());
  ASSERT_TRUE(pic);
  pic->setPosition(5, 6);
  // The node stands at (230, 90) on the screen.
  EXPECT_EQ(MyEffectM->getRealPos(*node, *pic, Vec2(300, 300)), Vec2(75, 216));
}

TEST_F(SnapshotEffects, CustomEffectRunsTheActionThenCallsBackAndKeepsTheNodeShown) {
  auto node = makeNode();
  int calls = 0;
  MyEffectM->CustomEffect(node, nullptr, [&] { ++calls; });
  EXPECT_TRUE(snapshots().empty());
  stepFor(0.5);
  EXPECT_EQ(calls, 0);

  double calledAt = -1;
  MyEffectM->CustomEffect(node, engine::MoveBy::create(0.3, Vec2(0, 50)), [&] { calledAt = now(); });
  double start = now();
  ASSERT_EQ(snapshots().size(), 1u);
  stepUntil([&] { return calledAt >= 0; });
  EXPECT_NEAR(calledAt - start, 0.3, 0.011);
  EXPECT_TRUE(node->isVisible());
  EXPECT_TRUE(snapshots().empty());
}

TEST_F(SnapshotEffects, ANodeDestroyedMidEffectIsNotTouchedAndThePictureStillGoes) {
  for (int kind = 0; kind < 3; ++kind) {
    auto node = makeNode();
    std::weak_ptr<engine::Node> watch = node;
    int calls = 0;
    auto cb = [&] { ++calls; };
    if (kind == 0) MyEffectM->FaceInOut(node, 0, 0.5, 0.5, cb);
    if (kind == 1) MyEffectM->MoveOut(node, Vec2(800, 100), 0.4, 700, cb);
    if (kind == 2) MyEffectM->CustomEffect(node, engine::DelayTime::create(0.5), cb);
    // Removed before the first frame: not even the hide reaches it.
    node->removeFromParent();
    node.reset();
    ASSERT_TRUE(watch.expired());
    stepFor(1.6);
    EXPECT_EQ(calls, 0) << kind;
    EXPECT_TRUE(snapshots().empty()) << kind;
  }
}

TEST_F(SnapshotEffects, RefusedSnapshotsDoNothing) {
  orv::test::LogCapture logs;
  auto alone = engine::ui::Layout::create();
  alone->setContentSize({50, 50});
  int calls = 0;
  MyEffectM->FaceInOut(alone, 0, 0.1, 0.1, [&] { ++calls; });
  EXPECT_TRUE(logs.contains("MyEffectM tab invalid"));
  EXPECT_EQ(MyEffectM->GetEffectSprite(nullptr), nullptr);

  logs.clear();
  auto empty = engine::ui::Layout::create();  // no size, nothing under it
  scene->addChild(empty);
  MyEffectM->FaceInOut(empty, 0, 0.1, 0.1, [&] { ++calls; });
  MyEffectM->MoveOut(empty, Vec2(10, 10), 0.1, 100, [&] { ++calls; });
  EXPECT_FALSE(logs.errors().empty());
  EXPECT_TRUE(snapshots().empty());
  stepFor(0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(alone->isVisible());
  EXPECT_TRUE(empty->isVisible());

  // A plain node with a sized child draws something, so it is taken.
  auto group = engine::Node::create();
  auto inner = engine::ui::Layout::create();
  inner->setContentSize({5, 5});
  group->addChild(inner);
  scene->addChild(group);
  EXPECT_TRUE(MyEffectM->GetEffectSprite(group.get()));
}

class SnapshotPicture : public test::Kit2Fixture {
 protected:
  SnapshotPicture() : test::Kit2Fixture(engine::HeadlessOptions{true}) {}
};

TEST_F(SnapshotPicture, ThePictureStandsUprightWhereTheNodeWas) {
  scene->addChild(engine::LayerColor::create({0, 0, 255, 255}, {1136, 640}), -10);
  auto holder = engine::Node::create();
  scene->addChild(holder);
  auto red = engine::LayerColor::create({255, 0, 0, 255}, {40, 20});
  red->setPosition(100, 500);  // near the top of the screen
  holder->addChild(red);
  auto pic = MyEffectM->GetEffectSprite(red.get());
  ASSERT_TRUE(pic);
  red->setVisible(false);
  frame();
  auto img = director->readLastFrame();
  ASSERT_TRUE(img);
  auto at = [&](int x, int y) { return img->pixel(x, 639 - y).value_or(engine::Color4B{}); };
  EXPECT_EQ(at(110, 510), (engine::Color4B{255, 0, 0, 255}));
  EXPECT_EQ(at(110, 130), (engine::Color4B{0, 0, 255, 255}));  // not mirrored to the bottom
}

}  // namespace
}  // namespace orv::app
