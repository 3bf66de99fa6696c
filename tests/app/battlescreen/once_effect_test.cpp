// One-shot effects on a unit: the HP kinds show their number, most kinds
// play their armature once on the unit layer, and what is not in the table
// or does not read shows nothing of it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/battlescreen/BattleArmFixture.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBSOnceEffect.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

// Plays one-shot effects by id through UIBSOnceEffect and checks the two places where they can
// appear. The fake unit records each HP number it is asked to show, and the armatures turn up as
// children of the unit layer. The fixture writes art for ids 1 to 18 and binds the view to unit,
// layer and arm manager before a test body runs. An id from that range that plays nothing is
// therefore held back by the view, not by a missing file.
struct FakeUnit : UIBOnceEffectUnit {
  struct Shown {
    UIBOnceEffectUnit* doer;
    double maxHP, curHP, value;
    bool crit;
  };
  std::vector<Shown> shown;
  void oeHPEffect(UIBOnceEffectUnit* doer, double maxHP, double curHP, double value, bool crit) override {
    shown.push_back({doer, maxHP, curHP, value, crit});
  }
  float unitWidth() const override { return 80; }
  float cfgHeight() const override { return 120; }
};

class OnceEffect : public test::BattleArmFixture {
 protected:
  OnceEffect() {
    scene->addChild(layer);
    for (int id = 1; id <= 18; ++id) {
      std::string n = "oncee_" + std::to_string(id);
      writeArm(UIBSOnceEffect::kFolder, n, {n});
    }
    view.init(unit, layer, armM);
  }
  // Filters the layer's children by type on each call, so a wait loop can call it again every
  // frame and see the current state. The result shares ownership, so an arm in it stays readable
  // after it leaves the layer.
  std::vector<std::shared_ptr<UIBSingleArm>> arms() const {
    std::vector<std::shared_ptr<UIBSingleArm>> v;
    for (const auto& c : layer->getChildren())
      if (auto a = std::dynamic_pointer_cast<UIBSingleArm>(c)) v.push_back(a);
    return v;
  }
  std::shared_ptr<FakeUnit> unit = std::make_shared<FakeUnit>();
  std::shared_ptr<engine::Node> layer = engine::Node::create();
  UIBSOnceEffect view;
};

TEST_F(OnceEffect, ACriticalHealShowsItsNumberAndPlaysAtTheFeet) {
  FakeUnit doer;
  // The record is written as current HP, change, maximum, crit, while oeHPEffect takes the maximum
  // first. So {400, 250, 1000, true} must arrive as maxHP 1000, curHP 400, value 250, and the
  // distinct numbers would expose a swap.
  view.skillOnceEffect(1, &doer, {battle::OnceEffectHP{400, 250, 1000, true}});
  ASSERT_EQ(unit->shown.size(), 1u);
  EXPECT_EQ(unit->shown[0].doer, &doer);
  EXPECT_EQ(unit->shown[0].maxHP, 1000);
  EXPECT_EQ(unit->shown[0].curHP, 400);
  EXPECT_EQ(unit->shown[0].value, 250);
  EXPECT_TRUE(unit->shown[0].crit);
  auto a = arms();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0]->getCurrentMovementID(), "oncee_1");
  EXPECT_EQ(a[0]->getLocalZOrder(), bdef::ZORDER_oe);
  // Half of the fake unit's width of 80.
  EXPECT_FLOAT_EQ(a[0]->getPositionX(), 40);
  EXPECT_FLOAT_EQ(a[0]->getPositionY(), 0);
  EXPECT_EQ(a[0]->heroLayer(), layer);
  // Played once, then it removes itself.
  EXPECT_NEAR(framesUntil([&] { return arms().empty(); }), 8, 1);
  // The list `a` still holds the arm here, so an empty manager means it dropped its own entry.
  EXPECT_EQ(armM->size(), 0u);
}

TEST_F(OnceEffect, EachIdItsNumberAndArmature) {
  const battle::OnceEffectReport hp{battle::OnceEffectHP{500, -120, 500, false}};
  struct Case {
    int id;
    bool number, arm;
    float y;
  };
  // Height 60 is half of cfgHeight's 120, and 0 is the feet. Ids 12 and 16 play without a number
  // although the report carries a readable one. Ids 0 and 19 lie just outside the range that has
  // art.
  for (const Case& c : {Case{3, true, true, 0}, Case{4, true, true, 60}, Case{7, true, true, 60},
                        Case{10, true, true, 0}, Case{11, false, false, 0}, Case{12, false, true, 0},
                        Case{15, false, false, 0}, Case{16, false, true, 0}, Case{17, false, false, 0},
                        Case{18, false, false, 0}, Case{0, false, false, 0}, Case{19, false, false, 0}}) {
    unit->shown.clear();
    // No frames run between the cases, so the previous arm would still be on the layer and be
    // counted again.
    armM->clrAll();
    view.skillOnceEffect(c.id, nullptr, hp);
    EXPECT_EQ(unit->shown.size(), c.number ? 1u : 0u) << c.id;
    auto a = arms();
    ASSERT_EQ(a.size(), c.arm ? 1u : 0u) << c.id;
    if (c.arm) {
      EXPECT_EQ(a[0]->getCurrentMovementID(), "oncee_" + std::to_string(c.id));
      EXPECT_FLOAT_EQ(a[0]->getPositionY(), c.y) << c.id;
    }
  }
}

TEST_F(OnceEffect, AnEffectWithoutAReadableHPRecordShowsNoNumberButStillPlays) {
  test::LogCapture log;
  const double inf = std::numeric_limits<double>::infinity();
  for (const battle::OnceEffectReport& bad :
       {battle::OnceEffectReport{}, battle::OnceEffectReport{battle::OnceEffectHP{500, inf, 500, false}},
        battle::OnceEffectReport{battle::OnceEffectHP{std::nan(""), 3, 500, false}}}) {
    view.skillOnceEffect(2, nullptr, bad);
  }
  EXPECT_TRUE(unit->shown.empty());
  EXPECT_TRUE(log.contains("without a readable HP record"));
  // One arm for each bad report. No frame has run, so none has finished and removed itself.
  EXPECT_EQ(arms().size(), 3u);
}

TEST_F(OnceEffect, NothingOnceTheUnitOrItsLayerIsGone) {
  // The fixture's pointer is the owner the test gives up, so the view must not keep the unit alive
  // itself. The layer stays on the scene, where an arm played by mistake would still be found.
  unit.reset();
  view.skillOnceEffect(1, nullptr, {battle::OnceEffectHP{1, 1, 1, false}});
  EXPECT_TRUE(arms().empty());
  EXPECT_EQ(armM->size(), 0u);
}

}  // namespace
}  // namespace orv::app
