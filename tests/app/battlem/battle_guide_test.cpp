// The battle screen in a guided battle: the unit layers and the rally
// button are nodes the tutorial may point at and tap, a step's pressed point
// and enemy force the drag's release and target, and the first guided
// battles hide the top controls. Also the skill range display stepping
// aside while the selected unit attacks.
#include "BattleFixture.h"

#include "app/BattleM.h"
#include "app/guide/GuideM.h"
#include "app/uitab/uiBattle/BattleControlRules.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHSkillView.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/skill/BSkillView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "support/CampaignProgress.h"

namespace orv::app::battlem_test {
namespace {

using engine::ui::TouchEventType;

class BattleGuide : public BattleFixture {
 protected:
  ~BattleGuide() override {
    if (GuideM) GuideM->guideCloseAll();
  }
  void open(bool guided, InsKey ins = {1, 1}) {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->battle(mySide({1, 2}), enemySide({1, 3, 5}), paramsOf(EPVP_PVEIns, ins), {});
    // No instance has a tutorial script yet: the battle is marked as one.
    BattleM->BattleGuide_HaveGuide = guided;
    load();
    ASSERT_TRUE(BattleM->session().running());
    BattleM->unscheduleCliRun();
    runFor(0.2);
    int k = 0;
    for (const auto& [fmt, u] : my().heroLst()) u->setPos({200.0 + 10 * k, 60.0 + 120 * k++});
    k = 0;
    for (const auto& [fmt, u] : enemy().heroLst()) u->setPos({700.0 + 120 * k, 40.0 + 110 * k++});
    BattleM->pvpType = EPVP_Ladder;  // requests go out through the relay
  }
  UIBPlayer& my() { return *screen()->player1(); }
  UIBPlayer& enemy() { return *screen()->player2(); }
  std::vector<nlohmann::json> sent(int msgId) {
    for (int i = 0; i < 4; ++i) pump();
    std::vector<nlohmann::json> out;
    for (const auto& f : framesOf(MsgID::msgid_P_PVPB_DATA_REQ)) {
      auto body = nlohmann::json::parse(f.body);
      if (body["MsgID"] == msgId) out.push_back(body["Msg"]);
    }
    return out;
  }
  engine::Vec2 world(BPos p) {
    auto* field = screen()->uiWidget()->seekByName("Panel_Move");
    return field->convertToWorldSpace({static_cast<float>(p.x), static_cast<float>(p.y)});
  }
  engine::Node* widget(const char* name) { return screen()->uiWidget()->seekByName(name); }
};

TEST_F(BattleGuide, UnitLayersAndTheRallyButtonAreTutorialNodesByTheirSidesRunningIndex) {
  ASSERT_NO_FATAL_FAILURE(open(true, {1, 2}));
  for (int i = 1; i <= 2; ++i) {
    auto target = GuideM->getGuideTarget("BattleMyArm_" + std::to_string(i));
    ASSERT_TRUE(target) << i;
    EXPECT_EQ(target->node, my().heroByIdx(i)->heroV()->heroLayer());
  }
  for (int i = 1; i <= 3; ++i) {
    auto target = GuideM->getGuideTarget("BattleEnemyArm_" + std::to_string(i));
    ASSERT_TRUE(target) << i;
    EXPECT_EQ(target->node, enemy().heroByIdx(i)->heroV()->heroLayer());
  }
  // The rally button takes the tutorial's name.
  ASSERT_TRUE(GuideM->getGuideTarget("BJihuo"));
  EXPECT_EQ(GuideM->getGuideTarget("BJihuo")->node.get(), widget("BJihuo"));
  EXPECT_FALSE(widget("Button_JiHuo"));

  // A guided tap on my unit selects it; the step ends with its release.
  auto second = my().heroByIdx(2);
  EXPECT_EQ(GuideM->forwardGuideTouch("BattleMyArm_2", TouchEventType::Began), false);
  EXPECT_EQ(uibGlobals().SelectMyUIBHero.lock().get(), second.get());
  EXPECT_EQ(GuideM->forwardGuideTouch("BattleMyArm_2", TouchEventType::Ended), true);
  my().haveSelectHero.reset();

  // A guided touch on an enemy marks it and leaves its layer touchable,
  // where the touch system's own switches it off.
  auto foe = enemy().heroByIdx(2);
  GuideM->forwardGuideTouch("BattleEnemyArm_2", TouchEventType::Began);
  EXPECT_EQ(uibGlobals().SelectEnemyUIBHero.lock().get(), foe.get());
  EXPECT_EQ(GuideM->forwardGuideTouch("BattleEnemyArm_2", TouchEventType::Ended), true);
  EXPECT_FALSE(uibGlobals().SelectEnemyUIBHero.lock());
  EXPECT_TRUE(foe->heroV()->heroLayer()->getTouchListener()->enabled);
  foe->onLayerTouch(TouchEventType::Ended);
  EXPECT_FALSE(foe->heroV()->heroLayer()->getTouchListener()->enabled);

  // The rally button toggles on the tutorial's release only.
  EXPECT_EQ(GuideM->forwardGuideTouch("BJihuo", TouchEventType::Began), false);
  EXPECT_FALSE(my().jihuoFlag());
  EXPECT_EQ(GuideM->forwardGuideTouch("BJihuo", TouchEventType::Ended), true);
  EXPECT_TRUE(my().jihuoFlag());
  GuideM->forwardGuideTouch("BJihuo", TouchEventType::Ended);
  EXPECT_FALSE(my().jihuoFlag());
}

TEST_F(BattleGuide, TheAutomaticPlayAndSpeedUpControlsAreTutorialNodesThatActOnTheRelease) {
  orv::test::setCampaign(7, 0, 56, {{2, 2}});  // automatic play free, speed-up up to level 3
  ASSERT_NO_FATAL_FAILURE(open(true, {1, 2}));
  ASSERT_EQ(my().autoState(), UIBPlayer::AutoState::Free);
  ASSERT_GT(my().speedUpMaxLvl(), 0);
  auto autoTarget = GuideM->getGuideTarget("BAuto");
  auto speedTarget = GuideM->getGuideTarget("BSpeedUp");
  ASSERT_TRUE(autoTarget);
  ASSERT_TRUE(speedTarget);
  // The controls take the tutorial's names.
  EXPECT_EQ(autoTarget->node.get(), widget("BAuto"));
  EXPECT_EQ(speedTarget->node.get(), widget("BSpeedUp"));
  EXPECT_FALSE(widget("Panel_Auto"));
  EXPECT_FALSE(widget("Panel_SpeedUp"));
  const bool autoBefore = my().autoPlay();
  EXPECT_EQ(GuideM->forwardGuideTouch("BAuto", TouchEventType::Began), false);
  EXPECT_EQ(my().autoPlay(), autoBefore);
  EXPECT_EQ(GuideM->forwardGuideTouch("BAuto", TouchEventType::Ended), true);
  EXPECT_EQ(my().autoPlay(), !autoBefore);
  // The renamed controls still show their state.
  auto* autoBg = autoTarget->node->seekByNameAs<engine::ui::ImageView>("Image_AutoBG");
  ASSERT_TRUE(autoBg);
  EXPECT_EQ(autoBg->getTexture().name, bctl::speedUpBackground(my().autoPlay() ? 1 : 0));
  const int lvlBefore = my().speedUpLvl();
  EXPECT_EQ(GuideM->forwardGuideTouch("BSpeedUp", TouchEventType::Began), false);
  EXPECT_EQ(my().speedUpLvl(), lvlBefore);
  EXPECT_EQ(GuideM->forwardGuideTouch("BSpeedUp", TouchEventType::Ended), true);
  EXPECT_EQ(my().speedUpLvl(), (lvlBefore + 1) % (my().speedUpMaxLvl() + 1));
  auto* speedImage = speedTarget->node->seekByNameAs<engine::ui::ImageView>("Image_SpeedUp");
  ASSERT_TRUE(speedImage);
  EXPECT_EQ(speedImage->getTexture().name, bctl::speedUpImage(my().speedUpLvl()));
}

TEST_F(BattleGuide, ALockedAutomaticPlayIsNoTutorialNode) {
  orv::test::setCampaign(2, 0, 0, {{2, 2}});
  ASSERT_NO_FATAL_FAILURE(open(true, {2, 0}));  // two stars, no VIP: locked
  ASSERT_EQ(my().autoState(), UIBPlayer::AutoState::Locked);
  EXPECT_FALSE(GuideM->getGuideTarget("BAuto"));
  EXPECT_FALSE(GuideM->getGuideTarget("BSpeedUp"));
}

TEST_F(BattleGuide, AnUnguidedBattleRegistersNoNodes) {
  ASSERT_NO_FATAL_FAILURE(open(false));
  for (const std::string& name : GuideM->registeredNames()) {
    EXPECT_FALSE(name.starts_with("BattleMyArm_") || name.starts_with("BattleEnemyArm_") || name == "BJihuo" ||
                 name == "BAuto" || name == "BSpeedUp")
        << name;
  }
  EXPECT_TRUE(my().heroByIdx(1)->guideNodeName().empty());
}

TEST_F(BattleGuide, AStepsPressedPointIsTheReleasePointAndPicksNoEnemy) {
  ASSERT_NO_FATAL_FAILURE(open(true));
  auto u = my().heroByIdx(1);
  u->onSelectHero();
  auto foe = enemy().heroByIdx(1);
  const BPos forced{420, 300};
  GuideM->setHitStartPos(world(forced));
  // The finger goes over an enemy and ends elsewhere: the step's point wins.
  ASSERT_TRUE(my().onTouchBegan(world(foe->getCenterShowPos())));
  ASSERT_TRUE(my().guideHitStartPos());
  EXPECT_NEAR(my().guideHitStartPos()->x, forced.x, 0.01);
  EXPECT_FALSE(my().selectEnemyHero());
  my().onTouchMoved(world(foe->getCenterShowPos()));
  EXPECT_FALSE(my().selectEnemyHero());
  my().onTouchEnded(world({900, 50}));
  EXPECT_FALSE(my().guideHitStartPos());  // forgotten with the touch
  EXPECT_TRUE(sent(MSGID_forcea_REQ).empty());
  const auto moves = sent(MSGID_move_REQ);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0]["ID"], u->getFIdx());
  EXPECT_NEAR(moves[0]["Pos"]["x"].get<double>(), forced.x, 0.01);
  EXPECT_NEAR(moves[0]["Pos"]["y"].get<double>(), forced.y, 0.01);
}

TEST_F(BattleGuide, AStepOnAnEnemyNodeForcesTheEnemyLastTouched) {
  ASSERT_NO_FATAL_FAILURE(open(true));
  auto u = my().heroByIdx(1);
  u->onSelectHero();
  auto foe = enemy().heroByIdx(3);
  GuideM->setCbNodeProp(GuideNodeProp{"BattleEnemyArm_3"});
  uibGlobals().SelectEnemyUIBHero = foe;
  // Released on empty ground, far from every enemy: the step's enemy is attacked.
  ASSERT_TRUE(my().onTouchBegan(world(u->getLayerPos())));
  EXPECT_EQ(my().guideEnemy(), foe);
  EXPECT_EQ(my().selectEnemyHero(), foe);
  my().onTouchEnded(world({300, 550}));
  EXPECT_FALSE(my().guideEnemy());
  const auto attacks = sent(MSGID_forcea_REQ);
  ASSERT_EQ(attacks.size(), 1u);
  EXPECT_EQ(attacks[0]["TID"], foe->getFIdx());

  // A step on any other node forces nothing.
  GuideM->setCbNodeProp(GuideNodeProp{"BattleMyArm_1"});
  ASSERT_TRUE(my().onTouchBegan(world(u->getLayerPos())));
  EXPECT_FALSE(my().guideEnemy());
  my().onTouchEnded(world({300, 550}));
  EXPECT_EQ(sent(MSGID_forcea_REQ).size(), 1u);
  EXPECT_EQ(sent(MSGID_move_REQ).size(), 1u);
}

TEST_F(BattleGuide, OutsideAGuidedBattleTheTutorialsPointIsIgnored) {
  ASSERT_NO_FATAL_FAILURE(open(false));
  my().heroByIdx(1)->onSelectHero();
  GuideM->setHitStartPos(world({420, 300}));
  ASSERT_TRUE(my().onTouchBegan(world({250, 100})));
  EXPECT_FALSE(my().guideHitStartPos());
  my().onTouchEnded(world({600, 500}));
  const auto moves = sent(MSGID_move_REQ);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_NEAR(moves[0]["Pos"]["x"].get<double>(), 600, 0.01);
}

TEST_F(BattleGuide, TheFirstGuidedBattlesHideTheTopControlsAndTheRally) {
  struct Case {
    bool guided;
    InsKey ins;
    bool hidden;
  };
  for (const Case& c : {Case{true, {1, 0}, true}, Case{true, {1, 1}, true}, Case{true, {1, 2}, false},
                        Case{true, {2, 1}, false}, Case{false, {1, 1}, false}}) {
    SCOPED_TRACE(testing::Message() << c.guided << " " << c.ins.ID << "-" << c.ins.SID);
    BattleM->BattleInsID = c.ins;
    BattleM->BattleGuide_HaveGuide = c.guided;
    EXPECT_EQ(UIBPlayer::hidesGuideButtons(), c.hidden);
  }
  ASSERT_NO_FATAL_FAILURE(open(true, {1, 1}));
  for (const char* name : {"Button_Pause", "Panel_Auto", "Panel_SpeedUp", "BJihuo", "Image_JiHuoDsc"}) {
    ASSERT_TRUE(widget(name)) << name;
    EXPECT_FALSE(widget(name)->isVisible()) << name;
  }
}

TEST_F(BattleGuide, TheSkillRangeDisplayStepsAsideWhileTheSelectedUnitAttacks) {
  ASSERT_NO_FATAL_FAILURE(open(false));
  auto range = uibGlobals().SKILLV.lock();
  ASSERT_TRUE(range);
  EXPECT_TRUE(uibGlobals().OPENSKILLVFLAG);
  const int updates = range->updates();
  runFor(0.1);
  EXPECT_GT(range->updates(), updates);  // the side updates it every frame

  auto u = my().heroByIdx(1);
  auto other = my().heroByIdx(2);
  BSkillView* skill = u->getSkillV(0);
  BSkillView* otherSkill = other->getSkillV(0);
  ASSERT_TRUE(skill && otherSkill);
  u->onSelectHero();
  skill->preAttack(0, 1, u->getLayerPos());
  EXPECT_EQ(range->closes(), 1);
  EXPECT_EQ(range->opens(), 0);
  skill->lastAttack(1, u->getLayerPos(), true);  // also after an interruption
  EXPECT_EQ(range->opens(), 1);
  // Another unit's attack, or the display switched off: nothing.
  otherSkill->preAttack(0, 1, other->getLayerPos());
  otherSkill->lastAttack(1, other->getLayerPos(), false);
  uibGlobals().OPENSKILLVFLAG = false;
  skill->preAttack(0, 1, u->getLayerPos());
  skill->lastAttack(1, u->getLayerPos(), false);
  EXPECT_EQ(range->closes(), 1);
  EXPECT_EQ(range->opens(), 1);
}

}  // namespace
}  // namespace orv::app::battlem_test
