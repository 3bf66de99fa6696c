// A unit's status-effect view on a battle the engine fights, its loop
// stopped so that only the notifications a case deals reach the views:
// where each armature sits, what the special kinds draw, the freeze, the
// cast-forbidding count and the rules of repeated and late notifications.
#include "BattleFixture.h"

#include "app/battle/BDefine.h"
#include "app/common/LangM.h"
#include "app/effects/MyShaderM.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/BattleStatusDefines.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app::battlem_test {
namespace {

class StatusViews : public BattleFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->battle(mySide({1, 2}), enemySide({1, 2}), paramsOf(EPVP_PVEIns), {});
    load();
    ASSERT_TRUE(BattleM->session().running());
    BattleM->unscheduleCliRun();
    runFor(0.2);
  }
  std::shared_ptr<UIBHero> mine(int k = 0) {
    auto it = screen()->player1()->heroLst().begin();
    std::advance(it, k);
    return it->second;
  }
  std::shared_ptr<UIBHero> theirs() { return screen()->player2()->heroLst().begin()->second; }
  void status(UIBHero& u, int id, int op = OPType_Add, UIBHero* caster = nullptr, std::optional<int> halo = 0) {
    NChangeStatus n;
    n.PID = u.getPID();
    n.ID = u.getFIdx();
    if (caster) {
      n.DPID = caster->getPID();
      n.DID = caster->getFIdx();
    } else {
      n.DPID = 77;  // no such side: no caster
    }
    n.Status = id;
    n.OpType = op;
    if (op == OPType_Add) {
      n.IntType = 0;
      n.HFlag = halo;
    }
    screen()->net()->deal(n);
  }
  static UIBHeroBuffView& view(UIBHero& u) { return u.buffV(); }
  static UIBSingleArmPtr arm(UIBHero& u, int id) {
    auto arms = u.buffV().armsOf(id);
    return arms.empty() ? nullptr : arms.front();
  }
  static std::vector<std::string> texts(UIBHero& u) {
    std::vector<std::string> out;
    for (const auto& c : u.heroV()->heroLayer()->getChildren())
      if (auto* t = dynamic_cast<engine::ui::TextBMFont*>(c.get())) out.push_back(t->getString());
    return out;
  }
};

TEST_F(StatusViews, EachArmatureSitsAtItsPositionKindInFrontOfTheBody) {
  auto u = mine();
  UIBHView& v = *u->heroV();
  const float midX = v.heroLayer()->getContentSize().width / 2;
  const float bodyY = v.getHPBGPos().y / 2;
  struct Case {
    int id;
    float y;
    const char* what;
  };
  const Case cases[] = {
      {10, 0, "an aura at the feet"},
      {6, bodyY, "a shield at the body"},
      {5, -10, "the armour 10 px below the feet"},
      {27, bodyY, "an id without a position kind at the body"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    status(*u, c.id);
    auto a = arm(*u, c.id);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getParent(), v.heroLayer().get());
    EXPECT_EQ(a->getLocalZOrder(), bdef::ZORDER_buff);
    EXPECT_GT(bdef::ZORDER_buff, bdef::ZORDER_hero);
    EXPECT_FLOAT_EQ(a->getPosition().x, midX);
    EXPECT_FLOAT_EQ(a->getPosition().y, c.y);
    EXPECT_EQ(a->getCurrentMovementID(), "buff_" + std::to_string(c.id) + "_1");
  }
  // The intro plays once, then the loop for good.
  runFor(1.0);
  EXPECT_EQ(arm(*u, 10)->getCurrentMovementID(), "buff_10_2");
  // The removal plays the end, after which the armature goes.
  auto aura = arm(*u, 10);
  status(*u, 10, OPType_Del);
  EXPECT_FALSE(view(*u).isShown(10));
  EXPECT_EQ(aura->getCurrentMovementID(), "buff_10_3");
  runFor(1.0);
  EXPECT_EQ(aura->getParent(), nullptr);
}

TEST_F(StatusViews, ThreeHeadEffectsSitOnTheHpBarAtZeroPlusFortyAndMinusFortyThirtyUp) {
  auto u = mine();
  const auto& bg = u->heroV()->hpBar().background;
  ASSERT_TRUE(bg);
  const float mid = bg->getContentSize().width / 2;
  const int ids[3] = {1, 3, 4};
  const float xs[3] = {mid, mid + 40, mid - 40};
  for (int k = 0; k < 3; ++k) {
    status(*u, ids[k]);
    auto a = arm(*u, ids[k]);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getParent(), bg.get());
    EXPECT_FLOAT_EQ(a->getPosition().x, xs[k]) << ids[k];
    EXPECT_FLOAT_EQ(a->getPosition().y, 30) << ids[k];
  }
  EXPECT_EQ(view(*u).headSlotCount(), 3u);
  // Slots come from the count: after a removal a new icon takes the slot
  // of the count it finds.
  status(*u, 3, OPType_Del);
  status(*u, 9);
  EXPECT_FLOAT_EQ(arm(*u, 9)->getPosition().x, mid - 40);  // beside 4's
  EXPECT_FLOAT_EQ(arm(*u, 4)->getPosition().x, mid - 40);
}

TEST_F(StatusViews, ARepeatedAddShowsNothingNewButStillInterruptsAndChecksTheFreeze) {
  auto u = mine();
  std::vector<int> faces;
  view(*u).setHooks({[&](UIBHero&, int face) { faces.push_back(face); }, nullptr, nullptr});
  status(*u, 4);  // charm: interrupts, does not freeze
  EXPECT_EQ(u->heroV()->getCurrentMovementID(), "hurt1_2");
  auto first = arm(*u, 4);
  const auto shownTexts = texts(*u);
  EXPECT_EQ(std::count(shownTexts.begin(), shownTexts.end(), getLangTxt("魅惑")), 1);
  EXPECT_EQ(faces, std::vector<int>{*bdef::FACE_ADDBUFF(4)});

  u->heroV()->play("run");
  status(*u, 4);
  EXPECT_EQ(arm(*u, 4), first);
  EXPECT_EQ(view(*u).armsOf(4).size(), 1u);
  EXPECT_EQ(texts(*u).size(), shownTexts.size());
  EXPECT_EQ(faces.size(), 1u);
  EXPECT_EQ(u->heroV()->getCurrentMovementID(), "hurt1_2");  // the reaction again

  // A stun added twice freezes on each check.
  status(*u, 1);
  status(*u, 1);
  EXPECT_TRUE(view(*u).stopFlag());
  EXPECT_EQ(u->heroV()->getCurrentMovementID(), "hurt2_3");
  EXPECT_TRUE(u->heroV()->heroArm()->getAnimation().isPaused());
}

TEST_F(StatusViews, ARemovalForTheDeadPlaysItsEndLateAndNothingReachesAFallenUnit) {
  auto u = theirs();
  status(*u, 10);
  auto aura = arm(*u, 10);
  runFor(0.5);
  status(*u, 10, OPType_Del2);
  EXPECT_FALSE(view(*u).isShown(10));
  runFor(0.25);
  EXPECT_EQ(aura->getCurrentMovementID(), "buff_10_2");
  runFor(0.1);
  EXPECT_EQ(aura->getCurrentMovementID(), "buff_10_3");
  runFor(1.0);
  EXPECT_EQ(aura->getParent(), nullptr);

  // The death clears everything; what comes after it is ignored.
  status(*u, 6);
  screen()->net()->deal(NChangeState{u->getPID(), u->getFIdx(), {}, 0, 0, STATE_die});
  EXPECT_TRUE(view(*u).shownIds().empty());
  status(*u, 7);
  status(*u, 6, OPType_Del2);
  EXPECT_TRUE(view(*u).shownIds().empty());
}

TEST_F(StatusViews, WhileTheSelfDestructShowsNothingIsRemovedFromViewAlsoAtDeath) {
  auto u = theirs();
  status(*u, 35);
  status(*u, 10);
  EXPECT_TRUE(view(*u).haveDeadActionBuff());
  EXPECT_TRUE(view(*u).armsOf(35).empty());  // drawn without an armature
  status(*u, 10, OPType_Del);
  EXPECT_TRUE(view(*u).isShown(10));
  screen()->net()->deal(NChangeState{u->getPID(), u->getFIdx(), {}, 0, 0, STATE_die});
  EXPECT_TRUE(view(*u).isShown(10));
  EXPECT_EQ(u->heroV()->getCurrentMovementID(), "skill1_3");
}

TEST_F(StatusViews, StunAndLockFreezeTogetherAndOnlyTheLastRemovalResumesStand) {
  auto u = theirs();
  auto caster = mine();
  UIBSingleArm& body = *u->heroV()->heroArm();
  status(*u, 1);
  status(*u, 21, OPType_Add, caster.get());
  ASSERT_EQ(view(*u).armsOf(21).size(), 2u);  // the bearer's armature and the beam
  auto beam = view(*u).armsOf(21)[1];
  EXPECT_EQ(beam->getParent(), screen()->player1()->moveLayer().get());
  EXPECT_TRUE(view(*u).stopFlag());
  EXPECT_FALSE(u->heroV()->play("run"));  // the body stays frozen
  screen()->player1()->armM()->resume(true);
  EXPECT_TRUE(u->heroV()->heroArm()->getAnimation().isPaused());

  status(*u, 1, OPType_Del);
  EXPECT_TRUE(view(*u).stopFlag());
  EXPECT_EQ(body.getCurrentMovementID(), "stand");  // the lock's pose
  EXPECT_TRUE(body.getAnimation().isPaused());
  EXPECT_FALSE(u->heroV()->play("run"));

  status(*u, 21, OPType_Del);
  EXPECT_FALSE(view(*u).stopFlag());
  EXPECT_EQ(beam->getParent(), nullptr);  // the beam goes at once
  EXPECT_EQ(body.getCurrentMovementID(), "stand");
  EXPECT_FALSE(body.getAnimation().isPaused());
  // The body takes its movements again, with its own follow-ups.
  EXPECT_TRUE(u->heroV()->play("hurt1_2"));
  runFor(1.5);
  EXPECT_EQ(body.getCurrentMovementID(), "stand");
}

TEST_F(StatusViews, ALockWithoutCasterShowsNothingAndAKnockUpWithoutOneDoesNotJump) {
  auto u = theirs();
  status(*u, 21);
  EXPECT_FALSE(view(*u).isShown(21));
  EXPECT_EQ(view(*u).castForbiddingCount(), 0);
  const engine::Vec2 at = u->heroV()->heroLayer()->getPosition();
  status(*u, 25);
  EXPECT_TRUE(view(*u).isShown(25));
  runFor(0.2);
  EXPECT_EQ(u->heroV()->heroLayer()->getPosition(), at);
  status(*u, 25, OPType_Del);
  // With a caster the unit is thrown 200 px away from it.
  auto caster = mine();
  caster->setPos({300, 150});
  u->setPos({600, 150});
  status(*u, 25, OPType_Add, caster.get());
  runFor(0.5);
  EXPECT_NEAR(u->heroV()->heroLayer()->getPosition().x, 800, 0.5);
  EXPECT_NEAR(u->heroV()->heroLayer()->getPosition().y, 150, 0.5);
  // Never off the walkable field.
  status(*u, 25, OPType_Del);
  u->setPos({1100, 150});
  status(*u, 25, OPType_Add, caster.get());
  runFor(0.5);
  EXPECT_NEAR(u->heroV()->heroLayer()->getPosition().x, 1140, 0.5);
}

TEST_F(StatusViews, TheCastForbiddingCountFollowsTheShownEffectsAndTellsTheCard) {
  auto u = mine();
  int hidden = 0, bursts = 0;
  view(*u).setHooks({nullptr, [&](UIBHero&) { ++hidden; }, [&](UIBHero&) { ++bursts; }});
  screen()->net()->deal(NHpMpRef{u->getPID(), u->getFIdx(), 0, u->hp(), u->maxHp(), 0, MaxMP});
  ASSERT_GE(u->mp(), MaxMP);
  status(*u, 1);
  status(*u, 3);
  status(*u, 10);
  EXPECT_EQ(view(*u).castForbiddingCount(), 2);
  EXPECT_FALSE(view(*u).canUseSkill());
  EXPECT_EQ(hidden, 2);
  status(*u, 3, OPType_Del);
  EXPECT_EQ(view(*u).castForbiddingCount(), 1);
  EXPECT_EQ(bursts, 0);  // still forbidden
  status(*u, 3, OPType_Del);  // not shown: nothing
  EXPECT_EQ(view(*u).castForbiddingCount(), 1);
  status(*u, 1, OPType_Del);
  EXPECT_TRUE(view(*u).canUseSkill());
  EXPECT_EQ(bursts, 1);
  status(*u, 10, OPType_Del);  // any removal at full energy while free
  EXPECT_EQ(bursts, 2);
  // The count never goes below 0, and the lock and the bind count as well.
  status(*u, 23);
  status(*u, 21, OPType_Add, theirs().get());
  EXPECT_EQ(view(*u).castForbiddingCount(), 2);
  view(*u).clrAll();
  EXPECT_EQ(view(*u).castForbiddingCount(), 0);
}

TEST_F(StatusViews, ANewBatchOfHealingSpritesReplacesTheSpringsSprites) {
  auto u = mine();
  status(*u, 51);
  screen()->net()->deal(NChangeStatusParam{u->getPID(), u->getFIdx(), 51, {}});
  EXPECT_EQ(view(*u).armsOf(51).size(), 2u);
  EXPECT_EQ(view(*u).spriteCureLayers().size(), 2u);
  // Each carrier starts 71 degrees on from the one before.
  EXPECT_FLOAT_EQ(view(*u).spriteCureLayers()[1]->getRotation(), 71);
  screen()->net()->deal(NChangeStatusParam{u->getPID(), u->getFIdx(), 24, {}});  // only 51 reacts
  EXPECT_EQ(view(*u).armsOf(51).size(), 2u);

  status(*u, 24);
  EXPECT_FALSE(view(*u).isShown(51));
  EXPECT_EQ(view(*u).armsOf(24).size(), 5u);
  EXPECT_EQ(view(*u).spriteCureLayers().size(), 5u);
  // They orbit at 180 degrees a second.
  runFor(0.25);
  EXPECT_GT(view(*u).spriteCureLayers()[0]->getRotation(), 30);

  // A heal sends the first sprite to the healed unit; the last one drops the entry.
  auto other = mine(1);
  for (int k = 0; k < 5; ++k)
    screen()->net()->deal(NBuffHPEffect{other->getPID(), other->getFIdx(), u->getPID(), u->getFIdx(), 24,
                                        other->maxHp(), other->hp(), 10, false});
  EXPECT_FALSE(view(*u).isShown(24));
  EXPECT_TRUE(view(*u).spriteCureLayers().empty());
  orv::test::LogCapture log;
  screen()->net()->deal(NBuffHPEffect{other->getPID(), other->getFIdx(), u->getPID(), u->getFIdx(), 24,
                                      other->maxHp(), other->hp(), 10, false});
  EXPECT_FALSE(log.contains("cure arm nil"));  // no carrier left: nothing at all
  runFor(1.0);
  for (const auto& c : u->heroV()->heroLayer()->getChildren()) EXPECT_NE(c->getLocalZOrder(), bdef::ZORDER_buff);
}

TEST_F(StatusViews, AReflectedBoltOnItsOwnBearerIsNotDrawn) {
  auto bearer = mine();
  auto attacker = theirs();
  auto field = screen()->player1()->moveLayer();
  auto bolts = [&] {
    int n = 0;
    for (const auto& c : field->getChildren())
      if (auto* a = dynamic_cast<UIBSingleArm*>(c.get()); a && a->getArmatureName() == "fly_45") ++n;
    return n;
  };
  screen()->net()->deal(NBuffHPEffect{bearer->getPID(), bearer->getFIdx(), bearer->getPID(), bearer->getFIdx(), 54,
                                      bearer->maxHp(), bearer->hp(), -5, false});
  EXPECT_EQ(bolts(), 0);
  screen()->net()->deal(NBuffHPEffect{attacker->getPID(), attacker->getFIdx(), bearer->getPID(), bearer->getFIdx(), 54,
                                      attacker->maxHp(), attacker->hp(), -5, false});
  EXPECT_EQ(bolts(), 1);
  runFor(0.3);
  EXPECT_EQ(bolts(), 0);  // it reached its target and went
}

TEST_F(StatusViews, TheSheepStandsInForTheBodyAndTakesItsMovements) {
  auto u = mine();
  auto body = u->heroV()->heroArm();
  status(*u, 26);
  EXPECT_TRUE(view(*u).sheep());
  const UIBSingleArmPtr sheep = view(*u).sheepArm();
  ASSERT_TRUE(sheep);
  EXPECT_EQ(sheep->getArmatureName(), "act_1001");
  EXPECT_EQ(sheep->getParent(), u->heroV()->heroLayer().get());
  EXPECT_EQ(sheep->getLocalZOrder(), bdef::ZORDER_hero);
  EXPECT_EQ(sheep->getCurrentMovementID(), "into");  // the interrupt reaction waits for it
  EXPECT_FALSE(body->isVisible());
  runFor(1.0);
  EXPECT_EQ(sheep->getCurrentMovementID(), "stand");
  u->heroV()->play("run");
  EXPECT_EQ(sheep->getCurrentMovementID(), "run");
  u->setDir(-1);
  EXPECT_LT(sheep->getScaleX(), 0);
  status(*u, 26, OPType_Del);
  EXPECT_FALSE(view(*u).sheepArm());
  EXPECT_EQ(sheep->getParent(), nullptr);
  EXPECT_TRUE(body->isVisible());
}

TEST_F(StatusViews, TintsShadersScalesAndPausesComeAndGoWithTheirEffects) {
  auto u = mine();
  UIBSingleArm& body = *u->heroV()->heroArm();
  const engine::Color3B white{255, 255, 255};
  status(*u, 11);
  EXPECT_EQ(body.getColor(), (engine::Color3B{140, 220, 255}));
  status(*u, 11, OPType_Del);
  EXPECT_EQ(body.getColor(), white);

  status(*u, 36);
  EXPECT_EQ(body.getOpacity(), 100);
  status(*u, 36, OPType_Del);
  EXPECT_EQ(body.getOpacity(), 255);

  status(*u, 66);
  EXPECT_EQ(body.getColor(), (engine::Color3B{255, 0, 255}));
  EXPECT_EQ(body.getOpacity(), 120);
  status(*u, 66, OPType_Del);
  EXPECT_EQ(body.getColor(), white);
  EXPECT_EQ(body.getOpacity(), 255);

  const float sy = body.getScaleY();
  status(*u, 37);
  EXPECT_FLOAT_EQ(body.getScaleY(), sy * 1.3f);
  status(*u, 37, OPType_Del);
  EXPECT_FLOAT_EQ(body.getScaleY(), sy);

  status(*u, 16);
  EXPECT_NE(body.getShaderState(), engine::ShaderState::Normal);
  EXPECT_TRUE(view(*u).stopFlag());
  status(*u, 16, OPType_Del);
  EXPECT_EQ(body.getShaderState(), engine::ShaderState::Normal);
  EXPECT_FALSE(view(*u).stopFlag());

  status(*u, 76);
  EXPECT_TRUE(body.getAnimation().isPaused());
  EXPECT_FALSE(u->heroV()->play("run"));  // held in the frame it was caught in
  screen()->player1()->armM()->resume(true);  // the end of a spotlight or of the pause
  EXPECT_TRUE(body.getAnimation().isPaused());
  status(*u, 76, OPType_Del);
  EXPECT_FALSE(body.getAnimation().isPaused());
}

TEST_F(StatusViews, TheFloatJumpsInPlaceTheEarthFormGreysAndGrowsAndASoulDriftsIntoTheUnitItHit) {
  auto u = theirs();
  UIBHView& v = *u->heroV();
  u->setPos({600, 150});
  const engine::Vec2 at = v.heroLayer()->getPosition();
  status(*u, 70);
  EXPECT_TRUE(view(*u).armsOf(70).empty());
  runFor(0.15);
  EXPECT_GT(v.heroLayer()->getPosition().y, at.y + 20);  // up in the air
  runFor(0.3);
  EXPECT_EQ(v.heroLayer()->getPosition(), at);  // and back where it was
  status(*u, 70, OPType_Del);

  UIBSingleArm& body = *v.heroArm();
  const float sy = body.getScaleY();
  status(*u, 65);
  EXPECT_NE(body.getShaderState(), engine::ShaderState::Normal);
  EXPECT_FLOAT_EQ(body.getScaleY(), sy * 1.5f);
  status(*u, 65, OPType_Del);
  EXPECT_EQ(body.getShaderState(), engine::ShaderState::Normal);
  EXPECT_FLOAT_EQ(body.getScaleY(), sy);

  // The soul of effect 52 starts at its caster and ends at (50, 0) of the
  // unit whose HP it changed, inside that unit's layer.
  auto caster = mine();
  caster->setPos({300, 150});
  screen()->net()->deal(NBuffHPEffect{u->getPID(), u->getFIdx(), caster->getPID(), caster->getFIdx(), 52, u->maxHp(),
                                      u->hp(), -5, false});
  UIBSingleArmPtr soul;
  for (const auto& c : v.heroLayer()->getChildren())
    if (auto a = std::dynamic_pointer_cast<UIBSingleArm>(c); a && a->getArmatureName() == "buff_52") soul = a;
  ASSERT_TRUE(soul);
  EXPECT_FLOAT_EQ(soul->getPosition().x, -300);
  EXPECT_GT(soul->getScaleX(), 0);  // not mirrored: the unit lies right of its caster
  runFor(0.45);
  EXPECT_FLOAT_EQ(soul->getPosition().x, 50);
  EXPECT_EQ(soul->getCurrentMovementID(), "buff_52_3");
}

TEST_F(StatusViews, BadIdsAreIgnoredAndMissingArtDrawsOurPlaceholderLoggedOnce) {
  auto u = mine();
  status(*u, 0);
  status(*u, 101);
  status(*u, -3);
  EXPECT_TRUE(view(*u).shownIds().empty());
  orv::test::LogCapture log;
  status(*u, 100);  // no armature of its own is shipped
  auto a = arm(*u, 100);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->getArmatureName(), UIBArmM::kPlaceholderName);
  EXPECT_EQ(a->getCurrentMovementID(), UIBArmM::kPlaceholderName);
  status(*u, 100, OPType_Del);
  runFor(1.0);
  EXPECT_EQ(a->getParent(), nullptr);
  status(*u, 100);
  int lines = 0;
  for (const auto& l : log.lines()) lines += l.find("buff_100 is missing") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // Halo-granted effects name the halo first.
  status(*u, 5, OPType_Add, nullptr, 2);
  const auto shown = texts(*u);
  ASSERT_GE(shown.size(), 1u);
  EXPECT_EQ(shown.back(), getLangTxt("光环加持"));
}

}  // namespace
}  // namespace orv::app::battlem_test
