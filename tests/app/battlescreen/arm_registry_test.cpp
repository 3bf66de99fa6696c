// The battle animation registry: pause and resume, nested spotlights with
// the mask, the target highlight and the final clearing.
#include <gtest/gtest.h>

#include "app/battlescreen/BattleArmFixture.h"
#include "app/common/GlobalDefine.h"
#include "engine/ui/Layout.h"

namespace orv::app {
namespace {

// A unit's sprite view: a layer on the field with a body animation.
class FakeView : public UIBArmView {
 public:
  std::shared_ptr<engine::Node> layer = engine::Node::create();
  bool top = false;
  // Effects that stand outside the unit's layer; the registry can reach them only through
  // skillExtEffectArms.
  std::vector<UIBSingleArmPtr> ext;
  std::shared_ptr<engine::Node> heroLayer() const override { return layer; }
  // Keeps the flag so that a test can see the registry both set and clear it.
  void setTopFlag(bool on) override { top = on; }
  bool topFlag() const override { return top; }
  std::vector<UIBSingleArmPtr> skillExtEffectArms() const override { return ext; }
};

class ArmRegistry : public test::BattleArmFixture {
 protected:
  ArmRegistry() {
    scene->addChild(mask);
    mask->setVisible(false);
    armM->setUIB(mask);
  }
  // A view at z-order `z` with a running body.
  std::shared_ptr<FakeView> unit(int z) {
    auto v = std::make_shared<FakeView>();
    scene->addChild(v->layer, z);
    // The layer passed here ties the arm to its unit in the registry; a spotlight finds the
    // caster's animations through it.
    auto body = armM->createArm(kDir, "body", v->layer);
    v->layer->addChild(body);
    // The long loop keeps the body from ending by itself during a test.
    body->play("stand", UIBSingleArm::kMaxLoopNum);
    // Indexed in the order of the unit() calls, so bodies[0] belongs to the first unit made.
    bodies.push_back(body);
    return v;
  }
  static bool paused(const UIBSingleArmPtr& a) { return a->getAnimation().isPaused(); }

  std::shared_ptr<engine::ui::Layout> mask = engine::ui::Layout::create();
  std::vector<UIBSingleArmPtr> bodies;
};

TEST_F(ArmRegistry, OverlappingSpotlightsKeepTheMaskUntilTheLastEnds) {
  auto a = unit(10), b = unit(20), c = unit(30);
  auto loose = armM->createArm(kDir, "body");  // an effect without a layer
  scene->addChild(loose);
  loose->play("fx_2", 1);

  // a is the caster and b its target. Both layers rise, but only a's body keeps running: b's is
  // paused like those of the bystanders.
  armM->toTopPauseOther(a, b);
  EXPECT_EQ(armM->pauseRef(), 1);
  EXPECT_EQ(a->layer->getLocalZOrder(), 10 + MAXPRIORITY);
  EXPECT_EQ(b->layer->getLocalZOrder(), 20 + MAXPRIORITY);
  EXPECT_TRUE(a->top && b->top);
  EXPECT_TRUE(mask->isVisible());
  EXPECT_TRUE(mask->isTouchEnabled() && mask->isSwallowTouches());
  EXPECT_EQ(mask->getOpacity(), 200);
  EXPECT_FALSE(paused(bodies[0]));
  EXPECT_TRUE(paused(bodies[1]) && paused(bodies[2]) && paused(loose));

  armM->toTopPauseOther(c);  // c on itself: raised twice
  EXPECT_EQ(c->layer->getLocalZOrder(), 30 + 2 * MAXPRIORITY);
  // The newer spotlight also pauses the caster of the one before it.
  EXPECT_TRUE(paused(bodies[0]));

  // The spotlights end in the order they began, not nested. a and b drop back to their own
  // z-orders at once, while the mask and the pauses stay for c.
  armM->resumeRef(a);
  EXPECT_EQ(a->layer->getLocalZOrder(), 10);
  EXPECT_EQ(b->layer->getLocalZOrder(), 20);
  EXPECT_FALSE(a->top || b->top);
  EXPECT_TRUE(mask->isVisible());
  EXPECT_TRUE(paused(bodies[0]) && paused(loose));

  armM->resume();  // a plain resume leaves what a spotlight holds
  EXPECT_TRUE(paused(bodies[0]));
  // loose was made without a layer and the plain resume frees it, even though c's spotlight is
  // still running.
  EXPECT_FALSE(paused(loose));

  armM->resumeRef(c);
  EXPECT_EQ(armM->pauseRef(), 0);
  // One resumeRef takes back both raises of c, from 30 + 2 * MAXPRIORITY to 30.
  EXPECT_EQ(c->layer->getLocalZOrder(), 30);
  EXPECT_FALSE(mask->isVisible() || mask->isTouchEnabled() || mask->isSwallowTouches());
  for (auto& body : bodies) EXPECT_FALSE(paused(body));
}

TEST_F(ArmRegistry, SpotlightsThatDoNotStartOrDoNotRunChangeNothing) {
  auto a = unit(10);
  auto bare = std::make_shared<FakeView>();  // a layer without animations
  scene->addChild(bare->layer, 5);
  // The caster's layer has no arm registered, so the spotlight is refused as a whole: the target a
  // is not raised either.
  armM->toTopPauseOther(bare, a);
  EXPECT_EQ(armM->pauseRef(), 0);
  EXPECT_FALSE(mask->isVisible());
  EXPECT_EQ(a->layer->getLocalZOrder(), 10);

  armM->resumeRef(a);  // no spotlight running
  EXPECT_EQ(armM->pauseRef(), 0);
  auto b = unit(20);
  armM->toTopPauseOther(b);
  // Spotlights are matched by caster, so a call for another unit must not use up b's count.
  armM->resumeRef(a);  // running, but not a's
  EXPECT_EQ(armM->pauseRef(), 1);
  EXPECT_TRUE(mask->isVisible());
}

TEST_F(ArmRegistry, ASecondSpotlightOfOneCasterDoesNotStrandTheMask) {
  auto a = unit(10);
  armM->toTopPauseOther(a);
  armM->toTopPauseOther(a);
  // The same caster is counted once although its layer is raised twice. A count of 2 would leave
  // the mask up after the single resumeRef below.
  EXPECT_EQ(armM->pauseRef(), 1);
  EXPECT_EQ(a->layer->getLocalZOrder(), 10 + 2 * MAXPRIORITY);
  armM->resumeRef(a);
  EXPECT_EQ(a->layer->getLocalZOrder(), 10);
  EXPECT_FALSE(mask->isVisible());
}

TEST_F(ArmRegistry, ExtraEffectsOfTheSkillRiseWithTheCaster) {
  auto a = unit(10);
  auto fx = armM->createArm(kDir, "body");
  // The effect hangs on the scene, not on a's layer, so raising the layer alone would leave it
  // behind at 7.
  scene->addChild(fx, 7);
  a->ext.push_back(fx);
  armM->toTopPauseOther(a);
  EXPECT_EQ(fx->getLocalZOrder(), 7 + MAXPRIORITY);
  armM->resumeRef(a);
  EXPECT_EQ(fx->getLocalZOrder(), 7);
}

TEST_F(ArmRegistry, HighlightLiftsWithoutPausing) {
  auto a = unit(10), b = unit(20);
  armM->toTop({a});
  EXPECT_EQ(a->layer->getLocalZOrder(), 10 + MAXPRIORITY);
  // One below MAXPRIORITY puts the mask under the lifted layer, which is at 10 + MAXPRIORITY.
  // Unlike in a spotlight, the mask takes no touches.
  EXPECT_EQ(mask->getLocalZOrder(), MAXPRIORITY - 1);
  EXPECT_TRUE(mask->isVisible());
  EXPECT_FALSE(mask->isTouchEnabled());
  EXPECT_FALSE(paused(bodies[1]));
  armM->toTop({b});  // replaces the first
  EXPECT_EQ(a->layer->getLocalZOrder(), 10);
  EXPECT_FALSE(a->top);
  EXPECT_TRUE(b->top);
  armM->notToTop();
  EXPECT_EQ(b->layer->getLocalZOrder(), 20);
  EXPECT_FALSE(mask->isVisible());
}

TEST_F(ArmRegistry, TopLayerArmsAndClearing) {
  auto top = engine::Node::create();
  scene->addChild(top);
  armM->setTopArmLayer(top);
  auto onTop = armM->createArm(kDir, "body", top);
  // The order is already set by createArm, before the arm has a parent, because its layer is the
  // registered top layer.
  EXPECT_EQ(onTop->getLocalZOrder(), MAXPRIORITY);
  top->addChild(onTop);
  auto a = unit(10);
  // Counts onTop and the body that unit() made.
  EXPECT_EQ(armM->size(), 2u);
  armM->pause();
  EXPECT_TRUE(paused(onTop) && paused(bodies[0]));
  armM->resume(true);
  EXPECT_FALSE(paused(onTop));
  // Clearing also detaches the arms from their parents. The test's own pointers keep them alive
  // for the checks that follow.
  armM->clrAll();
  EXPECT_EQ(armM->size(), 0u);
  EXPECT_EQ(onTop->getParent(), nullptr);
  EXPECT_EQ(bodies[0]->getParent(), nullptr);
  armM->toTopPauseOther(a);  // its layer has nothing registered any more
  EXPECT_EQ(armM->pauseRef(), 0);
}

}  // namespace
}  // namespace orv::app
