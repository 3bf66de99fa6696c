/*
 * Pins down how nodes behave as a tree: child order, lookup, enter and exit, refused parents,
 * coordinate conversion, cascading and cloning. Each test builds a small tree and asks the nodes
 * about it. A tree counts as running only once it hangs from the fixture's running scene, so the
 * tests that depend on this attach their root there and the others leave it detached.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "support/EngineFixture.h"

namespace orv::engine {
namespace {

class NodeTree : public test::EngineFixture {};

// Lists the names in the order getChildren gives, which the sorting test reads as the draw order.
std::vector<std::string> names(const Node& n) {
  std::vector<std::string> out;
  for (auto& c : n.getChildren()) out.push_back(c->getName());
  return out;
}

TEST_F(NodeTree, ChildrenDrawBySortedZAndKeepInsertionOrderForEqualZ) {
  auto root = Node::create();
  for (auto [name, z] : std::vector<std::pair<const char*, int>>{
           {"a", 5}, {"b", -3}, {"c", 5}, {"d", 0}, {"e", 999999999}, {"f", -99999}, {"g", 5}})
    root->addChild(Node::create(), z, name);
  EXPECT_EQ(names(*root), (std::vector<std::string>{"f", "b", "d", "a", "c", "g", "e"}));
  // At z 6 the node moves past c and g, which stay at 5, but remains below e.
  root->getChildByName("a")->setLocalZOrder(6);
  EXPECT_EQ(names(*root), (std::vector<std::string>{"f", "b", "d", "c", "g", "a", "e"}));
}

TEST_F(NodeTree, LookupByNameIsRecursiveAndByTagDirect) {
  auto root = Node::create();
  auto mid = Node::create();
  auto leaf = Node::create();
  mid->addChild(leaf, 0, "leaf");
  // An integer as the third argument sets the tag, where a string sets the name.
  root->addChild(mid, 0, 7);
  EXPECT_EQ(root->seekByName("leaf"), leaf.get());
  // The leaf is a grandchild, and getChildByName looks at direct children only.
  EXPECT_EQ(root->getChildByName("leaf"), nullptr);
  EXPECT_EQ(root->getChildByTag(7), mid.get());
  EXPECT_EQ(root->seekByName("nothing"), nullptr);
}

TEST_F(NodeTree, EnterAndExitFollowTheRunningScene) {
  std::vector<std::string> log;
  auto parent = Node::create();
  auto child = Node::create();
  parent->setOnEnterCallback([&] { log.push_back("parent enter"); });
  parent->setOnExitCallback([&] { log.push_back("parent exit"); });
  child->setOnEnterCallback([&] { log.push_back("child enter"); });
  child->setOnExitCallback([&] { log.push_back("child exit"); });
  parent->addChild(child);
  EXPECT_TRUE(log.empty());  // not on a scene yet
  scene->addChild(parent);
  EXPECT_TRUE(child->isRunning());
  parent->removeFromParent();
  EXPECT_FALSE(child->isRunning());
  // Entering reaches the child before its parent; leaving runs the other way round.
  EXPECT_EQ(log, (std::vector<std::string>{"child enter", "parent enter", "parent exit", "child exit"}));
}

TEST_F(NodeTree, RefusesCyclesAndSecondParents) {
  auto a = Node::create();
  auto b = Node::create();
  a->addChild(b);
  b->addChild(a);  // a is b's ancestor
  EXPECT_EQ(a->getParent(), nullptr);
  auto c = Node::create();
  c->addChild(b);  // b already has a parent
  EXPECT_EQ(b->getParent(), a.get());
  a->addChild(a);
  // The one child is b: adding a node to itself leaves the list as it was.
  EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTree, WorldConversionHonoursAnchorScaleRotationAndMirroring) {
  auto parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  auto child = Node::create();
  child->setContentSize({10, 20});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10, 10);
  parent->addChild(child);
  // The anchor point lies at the child's position, so the parent maps it to 100 + 2 * 10 = 120 and
  // 50 + 2 * 10 = 70.
  Vec2 w = child->convertToWorldSpace({5, 10});  // the anchor point
  EXPECT_FLOAT_EQ(w.x, 120);
  EXPECT_FLOAT_EQ(w.y, 70);
  Vec2 back = child->convertToNodeSpace(w);
  EXPECT_NEAR(back.x, 5, 1e-4);
  EXPECT_NEAR(back.y, 10, 1e-4);

  child->setScaleX(-1);  // mirrored: the right edge swaps to the left
  // The right edge is 5 from the anchor; mirrored it lies at 10 - 5 = 5, so 100 + 2 * 5 = 110.
  EXPECT_NEAR(child->convertToWorldSpace({10, 10}).x, 110, 1e-4);
  child->setScaleX(1);
  child->setRotation(90);  // clockwise: local +x points down the screen
  // The offset (5, 0) from the anchor turns into (0, -5), giving (10, 5) in the parent and (120,
  // 60) in the world.
  Vec2 r = child->convertToWorldSpace({10, 10});
  EXPECT_NEAR(r.x, 120, 1e-3);
  EXPECT_NEAR(r.y, 60, 1e-3);
}

TEST_F(NodeTree, OpacityAndColourCascadeOnlyWhenAsked) {
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  parent->setColor({100, 200, 255});
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
  // Switching the cascade on applies the values the parent already has; they need not be set
  // again.
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{100, 200, 255}));
}

TEST_F(NodeTree, CloneCopiesPropertiesAndSubtreeButNotActions) {
  auto root = Node::create();
  root->setName("root");
  root->setPosition(3, 4);
  auto kid = Node::create();
  kid->setName("kid");
  root->addChild(kid, 2);
  scene->addChild(root);
  // The schedule runs on the original, so the check below shows that the copy did not take it
  // over.
  root->schedule([](float) {}, 1, "t");
  auto copy = root->clone();
  EXPECT_EQ(copy->getName(), "root");
  EXPECT_EQ(copy->getPosition(), Vec2(3, 4));
  ASSERT_NE(copy->seekByName("kid"), nullptr);
  EXPECT_EQ(copy->seekByName("kid")->getLocalZOrder(), 2);
  EXPECT_FALSE(copy->isScheduled("t"));
  EXPECT_NE(copy->seekByName("kid"), kid.get());
}

}  // namespace
}  // namespace orv::engine
