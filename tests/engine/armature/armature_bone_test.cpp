#include <gtest/gtest.h>

#include <algorithm>

#include "ArmatureFixture.h"
#include "engine/render/Renderer.h"
#include "support/LogCapture.h"

namespace orv::engine {
namespace {

using Bones = test::ArmatureFixture;

TEST_F(Bones, TheNodeStandsOnTheSkeletonOriginAndItsBoxHoldsTheBones) {
  auto a = makeOnScene();
  // Body 4 x 2 centred on the origin, hand 2 x 2 centred at x 10: x -2 .. 11, y -1 .. 1.
  EXPECT_EQ(a->getContentSize(), Size(13, 2));
  a->setPosition(100, 100);
  Rect box = a->getBoundingBox();
  EXPECT_NEAR(box.minX(), 98, 1e-4);
  EXPECT_NEAR(box.minY(), 99, 1e-4);
  EXPECT_NEAR(box.maxX(), 111, 1e-4);

  ASSERT_NE(a->getBone("hand"), nullptr);
  EXPECT_EQ(a->getBone("hand")->getParentBone(), a->getBone("body"));
  EXPECT_EQ(a->getBone("awaken")->getDisplayRenderNode(), nullptr);  // "display": -1
  EXPECT_EQ(a->getBone("nope"), nullptr);
}

TEST_F(Bones, ABoneShowsAChildArmatureAsItsSecondDisplayAndItPlaysByItself) {
  auto hero = makeOnScene();
  Bone* bone = hero->getBone("awaken");
  ASSERT_NE(bone, nullptr);
  auto overlay = Armature::create("overlay");
  bone->addDisplay(overlay, 1);
  EXPECT_EQ(bone->getDisplayCount(), 2);
  EXPECT_FALSE(overlay->isVisible());  // added, not yet chosen
  bone->changeDisplayWithIndex(1, true);
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_EQ(bone->getChildArmature(), overlay.get());
  EXPECT_TRUE(overlay->isRunning());

  test::MovementLog heroLog, overlayLog;
  heroLog.attach(*hero);
  overlayLog.attach(*overlay);
  hero->getAnimation().play("swap", ArmatureAnimation::kLoopForever);
  overlay->getAnimation().play("pulse", 2);
  hero->getAnimation().pause();  // pausing the parent's animation leaves the child's alone
  for (int i = 1; i <= 8; ++i) {
    overlayLog.now = heroLog.now = i;
    frame();
  }
  EXPECT_EQ(overlayLog.events.back(), std::make_pair(6, MovementEventType::COMPLETE));
  EXPECT_TRUE(heroLog.events.empty());

  // The parent's movement does not key this bone's display, so the overlay stays.
  hero->getAnimation().resume();
  runFor(6.0 / 32);
  EXPECT_EQ(bone->getCurrentDisplayIndex(), 1);

  // Replacing the display takes the old one off the bone; -1 shows nothing.
  auto other = Armature::create("overlay");
  bone->addDisplay(other, 1);
  EXPECT_EQ(overlay->getParent(), nullptr);
  EXPECT_FALSE(overlay->isRunning());
  EXPECT_TRUE(other->isVisible());
  bone->changeDisplayWithIndex(-1);
  EXPECT_FALSE(other->isVisible());
  EXPECT_EQ(bone->getDisplayRenderNode(), nullptr);

  test::LogCapture logs;
  bone->changeDisplayWithIndex(7);
  EXPECT_EQ(bone->getCurrentDisplayIndex(), -1);
  auto owned = Node::create();
  scene->addChild(owned);
  bone->addDisplay(owned, 2);
  EXPECT_EQ(bone->getDisplayCount(), 2);
  EXPECT_EQ(logs.errors().size(), 2u);
}

TEST_F(Bones, AFrameMissingFromTheAtlasDrawsAsALabelledPlaceholder) {
  test::LogCapture logs;
  auto a = makeOnScene("ghostly");
  EXPECT_TRUE(logs.contains("nothere.png"));
  frame();
  const auto& labels = director->renderer().stats().placeholderLabels;
  EXPECT_NE(std::find(labels.begin(), labels.end(), "nothere.png"), labels.end());
}

TEST_F(Bones, ADisplayKeyframeOverridesAChosenDisplay) {
  auto a = makeOnScene();
  Bone* body = a->getBone("body");
  body->changeDisplayWithIndex(1);
  a->getAnimation().play("swap", 0);  // keys display 0 at frame 0, 1 at frame 2
  EXPECT_EQ(body->getCurrentDisplayIndex(), 0);
  body->changeDisplayWithIndex(1);
  frame();
  EXPECT_EQ(body->getCurrentDisplayIndex(), 1);  // no keyframe passed: the choice stays
  body->changeDisplayWithIndex(0);
  frame();
  EXPECT_EQ(body->getCurrentDisplayIndex(), 1);  // frame 2 keys display 1
}

}  // namespace
}  // namespace orv::engine
