// The battle screen's unit views on a battle the engine fights: both sides
// with their units on the field, the sprite's floating numbers, bars,
// animation rules, death and revival, the skill effects and the wind-up
// warnings' fill times. The engine's loop is stopped once the battle runs,
// so that only the notifications a case deals reach the views.
#include "BattleFixture.h"

#include <map>
#include <string>

#include "app/ObjNotificationM.h"
#include "app/battle/BDefine.h"
#include "app/common/AwakenLight.h"
#include "app/common/events/BattleEvents.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBPreAView.h"
#include "app/uitab/uiBattle/skill/BSkillView.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app::battlem_test {
namespace {

// Every case deals notifications by hand to the screen's net handler and then reads the unit
// views. That works only because open() stops the engine's loop: otherwise the engine's own hits
// and moves would mix with those of the case. Time passes only in runFor(), which plays the
// animations, so a result that slides or fades in has to be given its time first. Cases that need
// other units, stars or skill rows repeat the steps of open() with their own data.
class BattleViews : public BattleFixture {
 protected:
  // The loop is stopped only after load() has brought the screen up and the session runs; the
  // short run that follows lets the views settle.
  void open(int mode = EPVP_PVEIns) {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->battle(mySide({1, 2}), enemySide({1, 2}), paramsOf(mode), {});
    load();
    ASSERT_TRUE(BattleM->session().running());
    BattleM->unscheduleCliRun();
    runFor(0.2);
  }
  UIBPlayer& my() { return *screen()->player1(); }
  UIBPlayer& enemy() { return *screen()->player2(); }
  std::shared_ptr<UIBHero> myUnit() { return my().heroLst().begin()->second; }
  std::shared_ptr<UIBHero> enemyUnit() { return enemy().heroLst().begin()->second; }
  // The floating texts on a unit layer, oldest first.
  static std::vector<engine::ui::TextBMFont*> texts(UIBHero& u) {
    std::vector<engine::ui::TextBMFont*> out;
    for (const auto& c : u.heroV()->heroLayer()->getChildren())
      if (auto* t = dynamic_cast<engine::ui::TextBMFont*>(c.get())) out.push_back(t);
    return out;
  }
  // Cur is the HP before the hit and Value what the hit takes, so the unit ends at Cur - Value.
  // Since Cur is read from the unit at the call, hits must be built one by one, each after the
  // last was dealt. A het of 0 makes a hit that shows no number.
  NBeHurt hit(const UIBHero& u, double value, int het = 1) {
    NBeHurt n;
    n.PID = u.getPID();
    n.ID = u.getFIdx();
    n.Max = u.maxHp();
    n.Cur = u.hp();
    n.Value = value;
    n.HET = het;
    return n;
  }
};

TEST_F(BattleViews, BothSidesStandOnTheFieldWithTheirUnitsByFormationIndex) {
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(uibGlobals().MyBPlayer.lock().get(), &my());
  EXPECT_EQ(uibGlobals().EnemyBPlayer.lock().get(), &enemy());
  EXPECT_TRUE(my().myFlag());
  EXPECT_FALSE(enemy().myFlag());
  // The player's side is compared with the data the screen was given, the enemy's with the fixed
  // two units of open().
  ASSERT_EQ(my().heroLst().size(), screen()->myData().HeroIf.size());
  ASSERT_EQ(enemy().heroLst().size(), 2u);
  auto* field = screen()->uiWidget()->seekByName("Panel_Move");
  ASSERT_TRUE(field);
  EXPECT_FALSE(screen()->uiWidget()->seekByName("placeholder"));
  for (UIBPlayer* side : {&my(), &enemy()}) {
    for (const auto& [fmt, unit] : side->heroLst()) {
      SCOPED_TRACE(fmt);
      EXPECT_EQ(screen()->net()->getUIBHero(side->getPID(), fmt), unit.get());
      auto layer = unit->heroV()->heroLayer();
      EXPECT_EQ(layer->getParent(), field);
      // The sign of the horizontal scale is the facing: positive for the player's side, negative
      // for the enemy's.
      EXPECT_EQ(side == &my(), unit->heroV()->heroArm()->getScaleX() > 0);  // the challenger faces right
      // A small body still gets a minimum height, scaled like the body itself; the 0.01 allows for
      // float rounding.
      EXPECT_GE(unit->heroV()->size().height, UIBHView::kMinHeight * UIBHView::kBaseRate - 0.01f);
    }
  }
  // An index without a unit gives null rather than a new entry.
  EXPECT_EQ(screen()->net()->getUIBHero(my().getPID(), 77), nullptr);
}

TEST_F(BattleViews, HpNumbersCycleTenTwentyThirtyAboveTheirBarsAcrossUnits) {
  ASSERT_NO_FATAL_FAILURE(open());
  // The offset is one counter for all units and outlives a case, so it is set back for the
  // sequence to start at 10.
  UIBHView::hpTipOffset() = 0;
  auto a = enemyUnit();
  auto b = myUnit();
  // The units alternate to show that the counter is shared: the first unit's second number stands
  // at 30, not at 20, and the fourth number wraps to 10.
  const std::vector<std::pair<UIBHero*, float>> expect = {{a.get(), 10}, {b.get(), 20}, {a.get(), 30}, {b.get(), 10}};
  for (const auto& [u, offset] : expect) {
    screen()->net()->deal(hit(*u, 7));
    auto t = texts(*u);
    ASSERT_FALSE(t.empty());
    EXPECT_FLOAT_EQ(t.back()->getPositionY(), u->heroV()->getHPBGPos().y + offset);
    EXPECT_EQ(t.back()->getString(), "-7");
  }
  // The player's units lose HP in orange, the enemy's in red.
  EXPECT_NE(texts(*a).back()->getFntFile().find("RedNum"), std::string::npos);
  EXPECT_NE(texts(*b).back()->getFntFile().find("OrangeNum"), std::string::npos);
  // The texts rise, fade and go.
  runFor(0.8);
  EXPECT_TRUE(texts(*a).empty());
}

TEST_F(BattleViews, AnEffectHealOfZeroShowsMinusZeroInPurpleAndAPositiveOneGreen) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = myUnit();
  // The last argument picks the look: false gives a minus sign in purple, true a plus sign in
  // green. A zero is still shown, as "-0", and not left out.
  u->oeHPEffect(nullptr, u->maxHp(), u->hp() - 50, 0, false);
  ASSERT_FALSE(texts(*u).empty());
  EXPECT_EQ(texts(*u).back()->getString(), "-0");
  EXPECT_NE(texts(*u).back()->getFntFile().find("PurpleNum"), std::string::npos);
  u->oeHPEffect(nullptr, u->maxHp(), u->hp() - 50, 12.9, true);
  // The fraction is cut, not rounded: 12.9 reads "+12".
  EXPECT_EQ(texts(*u).back()->getString(), "+12");
  EXPECT_NE(texts(*u).back()->getFntFile().find("GreenNum"), std::string::npos);
}

TEST_F(BattleViews, AHitWithoutKindShowsNoNumberYetMovesTheBarAndKeepsTheHp) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = enemyUnit();
  const double max = u->maxHp();
  const std::size_t before = texts(*u).size();
  screen()->net()->deal(hit(*u, max / 2, 0));
  EXPECT_EQ(texts(*u).size(), before);
  // The HP changes at once while the bar slides, which is why the bar is checked only after a
  // second has run.
  EXPECT_DOUBLE_EQ(u->hp(), max / 2);
  runFor(1.0);
  EXPECT_NEAR(u->heroV()->hpBar().main->getPercentage(), 50, 0.01);
  // A hit taking more than is left stops the number at 0 HP, not below the bar.
  screen()->net()->deal(hit(*u, max));
  runFor(1.0);
  // Half the maximum less the whole maximum leaves minus half, so the check accepts an HP below 0.
  // The bar, in contrast, must stop at exactly 0.
  EXPECT_LE(u->hp(), 0);
  EXPECT_FLOAT_EQ(u->heroV()->hpBar().main->getPercentage(), 0);
}

// A boss's kill runs the slow motion of the player's side; only the hit that
// takes it from above 0 to 0 or less does.
TEST_F(BattleViews, OnlyTheHitThatCrossesToZeroRunsTheKillEffect) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto boss = enemyUnit();
  // Whether a unit is a boss is looked up in the battle's list by its BIdx, so the list can be
  // filled after the units were created.
  BattleM->bossIdxLst = {boss->getBIdx()};
  ASSERT_TRUE(boss->bossFlag());
  // Leaves exactly 1 HP. The next hit of 1 is then the one that crosses to 0.
  screen()->net()->deal(hit(*boss, boss->hp() - 1));
  EXPECT_FALSE(my().inBulletTime());
  screen()->net()->deal(hit(*boss, 1));
  EXPECT_TRUE(my().inBulletTime());
  // Ends the slow motion by hand; otherwise it might still run from the kill, and the check after
  // the last hit could not tell a new start from the old one.
  my().doBulletTime(true);
  screen()->net()->deal(hit(*boss, 5));  // already at 0
  EXPECT_FALSE(my().inBulletTime());
}

// play() returns whether the body took the movement. While "into" runs, standing and running are
// refused and the current movement stays; death breaks through. After that only the return to
// life, as a state change, frees the body again.
TEST_F(BattleViews, TheBodyTakesOnlyDieDuringIntoAndNothingAfterItsDeath) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = enemyUnit();
  UIBHView& v = *u->heroV();
  ASSERT_TRUE(v.play("into"));
  EXPECT_FALSE(v.play("stand"));
  EXPECT_FALSE(v.play("run"));
  EXPECT_EQ(v.getCurrentMovementID(), "into");
  screen()->net()->deal(NChangeState{u->getPID(), u->getFIdx(), {}, 0, 0, STATE_die});
  EXPECT_TRUE(u->isDead());
  EXPECT_EQ(v.getCurrentMovementID(), "die");
  EXPECT_FALSE(v.play("stand"));
  // The body stays visible for its fall and is hidden once that has played.
  runFor(1.0);
  EXPECT_FALSE(v.heroLayer()->isVisible());
  // Back to life: visible and standing again.
  screen()->net()->deal(NChangeState{u->getPID(), u->getFIdx(), {}, 0, 0, STATE_alive});
  EXPECT_FALSE(u->isDead());
  EXPECT_TRUE(v.heroLayer()->isVisible());
  EXPECT_EQ(v.getCurrentMovementID(), "stand");
  EXPECT_TRUE(v.play("run"));
}

TEST_F(BattleViews, AnImmobileSummonNeverRunsAndATimedOneGetsItsTimerBar) {
  ASSERT_NO_FATAL_FAILURE(open());
  NMonsterBirth n;
  n.PID = my().getPID();
  n.OFID = myUnit()->getFIdx();
  // The 31 is the summon's formation index, by which it is looked up below.
  n.HData = BattleFixture::monster(1002, 31, 300);
  n.HData.ID = 1002;
  n.Pos = {400, 120};
  n.KP = 20;
  screen()->net()->deal(n);
  auto summon = my().hero(31);
  ASSERT_TRUE(summon);
  EXPECT_TRUE(summon->isCaller());
  EXPECT_TRUE(summon->noRunArm());
  // The owner is found through OFID, the formation index of the unit that called it.
  EXPECT_EQ(summon->owner(), myUnit());
  // A body without a running movement refuses it and keeps standing, so that a move order does not
  // leave it without an animation.
  EXPECT_FALSE(summon->heroV()->play("run"));
  EXPECT_EQ(summon->getCurrentAniName(), "stand");
  EXPECT_TRUE(summon->heroV()->callerTimeBar());
  EXPECT_FLOAT_EQ(summon->heroV()->heroLayer()->getPositionX(), 400);
  // The drawing order falls with the height on the field: at y 120 the unit is drawn at the base
  // less 120, behind one standing lower down.
  EXPECT_EQ(summon->heroV()->heroLayer()->getLocalZOrder(), bdef::kUnitLayerBase - 120);
}

TEST_F(BattleViews, TheFieldDepthScalesUnitsAndMovesKeepTheirDrawingOrder) {
  ASSERT_NO_FATAL_FAILURE(open());
  // The three points lie on one line that loses 0.001 of the size for each pixel of height: 1.15
  // at the bottom edge, 1.15 - 0.15 = 1.0 at 150 and 0.85 at 300.
  EXPECT_FLOAT_EQ(UIBHView::ratePosOf(0), 1.15f);
  EXPECT_FLOAT_EQ(UIBHView::ratePosOf(150), 1.0f);
  EXPECT_FLOAT_EQ(UIBHView::ratePosOf(300), 0.85f);
  auto u = myUnit();
  NChangePos p;
  p.PID = u->getPID();
  p.ID = u->getFIdx();
  p.SPos = u->getPos();
  p.Pos = {300, 40};
  p.Time = 0.5;
  p.Dir = -1;
  screen()->net()->deal(p);
  EXPECT_EQ(u->getCurrentAniName(), "run");
  // A little longer than the move's 0.5 seconds, so that the unit has arrived when its place,
  // order and scale are read.
  runFor(0.6);
  EXPECT_NEAR(u->heroV()->heroLayer()->getPositionX(), 300, 0.01);
  EXPECT_EQ(u->heroV()->heroLayer()->getLocalZOrder(), bdef::kUnitLayerBase - 40);
  // Three factors meet in the scale: the sign from Dir -1, the base rate, and the depth rate at
  // the new height of 40.
  EXPECT_FLOAT_EQ(u->heroV()->heroArm()->getScaleX(), -UIBHView::kBaseRate * UIBHView::ratePosOf(40));
}

TEST_F(BattleViews, OnlyUnitsFiveAndSixTurnTheirSkillEffectsWithThem) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = myUnit();
  // The model is handed to the view directly, so one unit serves for all three; 7 stands between
  // the two mirrored ones as the counter-example.
  for (const auto& [model, mirrored] : {std::pair{5, true}, std::pair{7, false}, std::pair{6, true}}) {
    SCOPED_TRACE(model);
    BSkillView view;
    view.init(1, u, model);
    // Empties the list so that front() below is the effect of this round and not of the one
    // before.
    u->skillPreMidExtEffectArmLst().clear();
    view.playSkillExtEffect(view.getAniName(4), -1, {200, 100}, 0, true, BSkillView::kPreEffectSpeed);
    ASSERT_EQ(u->skillPreMidExtEffectArmLst().size(), 1u);
    const auto& arm = u->skillPreMidExtEffectArmLst().front();
    EXPECT_EQ(arm->getScaleX() < 0, mirrored);
    EXPECT_EQ(arm->getLocalZOrder(), MAXPRIORITY);  // order 0 stands for the top
    EXPECT_FLOAT_EQ(arm->speedFactor(), BSkillView::kPreEffectSpeed);
  }
  u->removePreMidExtArm();
  EXPECT_TRUE(u->skillPreMidExtEffectArmLst().empty());
}

// Four fifths of the frames are used: 20 less its fifth is 16. For a monster's skill that time is
// divided by the speed rate. The function is static, so no battle is opened.
TEST_F(BattleViews, AWindUpWarningFillsInFourFifthsOfTheWindUpSlowerForMonsters) {
  EXPECT_DOUBLE_EQ(UIBPreAView::preTimeOf(20, 1, false), 16 * SesPerFrame);
  EXPECT_DOUBLE_EQ(UIBPreAView::preTimeOf(20, 1, true), 16 * SesPerFrame / MonsterPreASpeedRate);
  EXPECT_DOUBLE_EQ(UIBPreAView::preTimeOf(20, 0, true), 16 * SesPerFrame);  // the normal attack is not slowed
  // The fifth is not taken in whole numbers: one frame gives 0.8 of a frame, neither 0 nor 1.
  EXPECT_DOUBLE_EQ(UIBPreAView::preTimeOf(1, 1, false), 0.8 * SesPerFrame);
  EXPECT_DOUBLE_EQ(UIBPreAView::preTimeOf(0, 1, false), 0);
  // A negative length counts as none, so a bad row cannot give a negative time.
  EXPECT_DOUBLE_EQ(UIBPreAView::preTimeOf(-4, 1, true), 0);
}

TEST_F(BattleViews, ATransformationSwapsTheBodyAndTheRestoreBringsTheOwnOneBack) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = myUnit();
  UIBHView& v = *u->heroV();
  // Taken before the change, because heroArm() returns whichever body the unit wears at the
  // moment.
  const auto own = v.heroArm();
  BSkillView* energy = u->getOPSkillV();
  screen()->net()->deal(NTransb{u->getPID(), u->getFIdx(), 1, 55, 10});
  // The id changes as soon as the notification is dealt, but the body only after the change
  // movement has played. Between the two the unit still wears its own body.
  EXPECT_EQ(u->transbHeroID(), 55);
  EXPECT_EQ(v.getCurrentMovementID(), "skill1_5");
  EXPECT_FALSE(v.play("run"));  // the body takes nothing else meanwhile
  runFor(1.5);
  ASSERT_TRUE(v.transbArm());
  EXPECT_EQ(v.heroArm(), v.transbArm());
  // The own body is hidden and kept, so that the restore can bring back the very same one.
  EXPECT_FALSE(own->isVisible());
  EXPECT_TRUE(v.transbTimeBar());
  // The new form has no skill rows: the energy skill's view of the own form stays.
  EXPECT_EQ(u->getOPSkillV(), energy);
  screen()->net()->deal(NTransbRestore{u->getPID(), u->getFIdx(), 1});
  runFor(1.5);
  EXPECT_EQ(v.heroArm(), own);
  EXPECT_TRUE(own->isVisible());
  EXPECT_EQ(u->transbHeroID(), 0);
  EXPECT_TRUE(v.play("run"));
  // A dead unit transforms no more.
  u->killMyself();
  screen()->net()->deal(NTransb{u->getPID(), u->getFIdx(), 1, 55, 10});
  EXPECT_EQ(u->transbHeroID(), 0);
}

// The skirmish's rows: monster 10001's skill 1 strikes around where it
// stands (area kind 4) after a wind-up of 24 frames.
TEST_F(BattleViews, AnEnemyWindUpLaysItsAreaWhoseFillStandsStillWhilePaused) {
  ASSERT_NO_FATAL_FAILURE(connect());
  // The rows and the skill level have to be in place before battle() is called, since the warnings
  // are built with the units.
  useSkirmishSkillRows();
  SideBattleData enemies = enemySide({1});
  enemies.HeroIf[0].SkillLv[0] = 1;  // skill 1
  BattleM->battle(mySide({1}), enemies, paramsOf(EPVP_PVEIns), {});
  load();
  ASSERT_TRUE(BattleM->session().running());
  BattleM->unscheduleCliRun();
  runFor(0.2);
  auto e = enemyUnit();
  e->setPos({700, 150});
  const auto& lst = e->skillPreAViewLst();
  // The warnings are listed by skill id, here one for skill 1.
  ASSERT_EQ(lst.count(1), 1u);
  ASSERT_EQ(lst.at(1).size(), 1u);
  UIBPreAView& w = *lst.at(1).front();
  // 24 frames less a fifth is 19.2, divided by the speed rate of monsters. The 5.0 keeps the
  // fraction; in whole numbers it would be 20.
  EXPECT_DOUBLE_EQ(w.preTime(), (24 - 24 / 5.0) * SesPerFrame / MonsterPreASpeedRate);
  EXPECT_TRUE(myUnit()->skillPreAViewLst().empty());  // the player's own units warn of nothing

  NPreAttack pre;
  pre.PID = e->getPID();
  pre.ID = e->getFIdx();
  pre.SID = 1;
  // The direction to the left, which shows below as a negative horizontal scale of the area.
  pre.Dir = -1;
  pre.Pos = {700, 150};
  pre.MPos = BPos{700, 150};
  screen()->net()->deal(pre);
  EXPECT_TRUE(w.openFlag());
  auto area = w.areaSprite();
  auto fill = w.fillSprite();
  ASSERT_TRUE(area && fill);
  EXPECT_EQ(area->getParent(), screen()->uiWidget()->seekByName("Panel_Move"));
  EXPECT_FLOAT_EQ(area->getPositionX(), 700);
  EXPECT_LT(area->getScaleX(), 0);  // the caster faces left
  ObjNotificationM->postEvent(Battle_Pause_Event);
  // Read after the pause event, so any growth in the 0.3 seconds that follow would show.
  const float held = fill->getScaleX();
  runFor(0.3);
  EXPECT_FLOAT_EQ(fill->getScaleX(), held);
  ObjNotificationM->postEvent(Battle_Resume_Event);
  // The full time and a margin. The fill had already begun before the pause, so this is more than
  // it still needs.
  runFor(w.preTime() + 0.2);
  // The fill grows to the area's own scale, sign included. It then leaves the field, while the
  // area stays until the strike itself.
  EXPECT_FLOAT_EQ(fill->getScaleX(), area->getScaleX());  // grown to the area
  EXPECT_EQ(fill->getParent(), nullptr);                   // and gone
  EXPECT_TRUE(area->getParent());

  // The strike closes the warning: the flag falls at once, the area goes shortly after.
  NLastAttack last;
  last.PID = e->getPID();
  last.ID = e->getFIdx();
  last.SID = 1;
  screen()->net()->deal(last);
  EXPECT_FALSE(w.openFlag());
  runFor(0.1);
  EXPECT_EQ(area->getParent(), nullptr);
}

// The light on a bone of a unit's body: the armature its display 1 shows,
// or none.
engine::Armature* awakenLightOn(UIBHero& u, const char* bone) {
  engine::Bone* b = u.heroV()->heroArm()->getBone(bone);
  // A light counts only if the bone shows the light's display at this moment, so one that is
  // attached but switched off gives null. The armature's name is checked as well, so that another
  // armature on the same display is not taken for the light.
  if (!b || b->getCurrentDisplayIndex() != AwakenLight::kDisplay) return nullptr;
  auto* arm = b->getChildArmature();
  return arm && arm->getArmatureName() == AwakenLight::kArmature ? arm : nullptr;
}

TEST_F(BattleViews, UnitsOfSixStarsOrMoreStandInTheLightOfTheirAwakeningStep) {
  ASSERT_NO_FATAL_FAILURE(connect());
  SideBattleData mine = mySide({1, 2, 3, 4});
  // The loop below steps through the four cases once per unit; more units than cases would run the
  // iterator past the end of the map.
  ASSERT_EQ(mine.HeroIf.size(), 4u);
  // Star count -> the light's movement ("" for none).
  const std::map<int, std::string> cases = {{5, ""}, {6, "awaken_1"}, {7, "awaken_2"}, {10, "awaken_5"}};
  auto star = cases.begin();
  for (auto& h : mine.HeroIf) h.Star = (star++)->first;
  BattleM->battle(std::move(mine), enemySide({1}), paramsOf(EPVP_PVEIns), {});
  load();
  BattleM->unscheduleCliRun();
  runFor(0.2);
  ASSERT_EQ(my().heroLst().size(), 4u);
  for (const auto& [fmt, unit] : my().heroLst()) {
    // Looked up by the unit's own star count, so the order of heroLst() does not matter.
    const std::string& want = cases.at(unit->getStar());
    SCOPED_TRACE(unit->getStar());
    for (const char* name : {"awaken", "awaken2"}) {
      engine::Bone* bone = unit->heroV()->heroArm()->getBone(name);
      ASSERT_NE(bone, nullptr) << name;
      engine::Armature* light = awakenLightOn(*unit, name);
      if (want.empty()) {
        // Below six stars the bone shows nothing and carries no light.
        EXPECT_EQ(bone->getCurrentDisplayIndex(), -1) << name;
        // An unlit bone has just the display it came with; the light would be a second one.
        EXPECT_EQ(bone->getDisplayCount(), 1) << name;
        continue;
      }
      ASSERT_NE(light, nullptr) << name;
      EXPECT_TRUE(light->isVisible());
      EXPECT_EQ(light->getAnimation().getCurrentMovementID(), want) << name;
      EXPECT_TRUE(light->getAnimation().isPlaying()) << name;
      EXPECT_FLOAT_EQ(light->getAnimation().getSpeedScale(), 0.5f);
    }
  }
}

TEST_F(BattleViews, TheAwakeningLightShinesThroughASpotlightAndStartsAgainAtRecoveryRevivalAndTransformation) {
  ASSERT_NO_FATAL_FAILURE(connect());
  SideBattleData mine = mySide({1});
  mine.HeroIf[0].Star = UIBHView::kFirstAwakenedStar;
  BattleM->battle(std::move(mine), enemySide({1}), paramsOf(EPVP_PVEIns), {});
  load();
  BattleM->unscheduleCliRun();
  runFor(0.2);
  auto u = myUnit();
  engine::Armature* light = awakenLightOn(*u, "awaken");
  ASSERT_NE(light, nullptr);

  // What stops the battle's own animations (a spotlight, the pause) leaves
  // the light going: it is none of the registry's.
  my().armM()->pause();
  const int bodyFrame = u->heroV()->heroArm()->getAnimation().getCurrentFrameIndex();
  const int lightFrame = light->getAnimation().getCurrentFrameIndex();
  runFor(0.3);
  EXPECT_EQ(u->heroV()->heroArm()->getAnimation().getCurrentFrameIndex(), bodyFrame);
  EXPECT_NE(light->getAnimation().getCurrentFrameIndex(), lightFrame);
  my().armM()->resume(true);

  // A recovery phase starts the light again where something had put it out.
  engine::Bone* bone = u->heroV()->heroArm()->getBone("awaken");
  // Puts the light out in both ways, by hiding the display and by stopping the animation, so the
  // recovery has to undo both.
  bone->changeDisplayWithIndex(-1);
  light->getAnimation().stop();
  NLastAttack last;
  last.PID = u->getPID();
  last.ID = u->getFIdx();
  last.SID = 0;
  screen()->net()->deal(last);
  // The same armature has to come back: the light is started again, not built anew.
  ASSERT_EQ(awakenLightOn(*u, "awaken"), light);
  EXPECT_TRUE(light->getAnimation().isPlaying());
  // Frame 0 shows a start from the beginning rather than a continuation.
  EXPECT_EQ(light->getAnimation().getCurrentFrameIndex(), 0);

  // So does a revival.
  screen()->net()->deal(NChangeState{u->getPID(), u->getFIdx(), {}, 0, 0, STATE_die});
  runFor(1.0);
  // Stopped while the unit is dead, so that only the revival can be what sets it playing again.
  light->getAnimation().stop();
  screen()->net()->deal(NChangeState{u->getPID(), u->getFIdx(), {}, 0, 0, STATE_alive});
  EXPECT_EQ(awakenLightOn(*u, "awaken"), light);
  EXPECT_TRUE(light->getAnimation().isPlaying());
  EXPECT_EQ(light->getAnimation().getCurrentMovementID(), "awaken_1");

  // A transformation's body has its own light, lit when the change ends;
  // the own body's light shines again when it comes back.
  runFor(0.5);
  screen()->net()->deal(NTransb{u->getPID(), u->getFIdx(), 1, 2, 10});
  // The change takes as long as its movement, so it is polled in steps of 0.1 for at most 5
  // seconds. A change that never ends fails below, with the movement it hangs in, instead of
  // looping forever.
  for (int i = 0; i < 50 && u->heroV()->inTransformation(); ++i) runFor(0.1);
  ASSERT_FALSE(u->heroV()->inTransformation()) << u->heroV()->getCurrentMovementID();
  ASSERT_EQ(u->heroV()->heroArm(), u->heroV()->transbArm());
  engine::Armature* formLight = awakenLightOn(*u, "awaken");
  ASSERT_NE(formLight, nullptr);
  EXPECT_NE(formLight, light);
  EXPECT_TRUE(formLight->getAnimation().isPlaying());
  // The own body is hidden now. With its light stopped, the check after the restore shows that the
  // return itself starts it.
  light->getAnimation().stop();
  screen()->net()->deal(NTransbRestore{u->getPID(), u->getFIdx(), 1});
  for (int i = 0; i < 50 && u->heroV()->inTransformation(); ++i) runFor(0.1);
  ASSERT_FALSE(u->heroV()->inTransformation()) << u->heroV()->getCurrentMovementID();
  ASSERT_EQ(awakenLightOn(*u, "awaken"), light);
  EXPECT_TRUE(light->getAnimation().isPlaying());
}

TEST_F(BattleViews, TheWinMakesTheWinnersCheerOnceAndTheLosersFall) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = myUnit();
  // The win is dealt for one unit only, yet it settles the battle for both sides: the losers fall
  // at once, and every unit of the winner's side ends up in the winning state.
  screen()->net()->deal(NChangeState{u->getPID(), u->getFIdx(), {}, 0, 0, STATE_win});
  EXPECT_TRUE(uibGlobals().BATTLEOVERFLAG);
  EXPECT_TRUE(enemy().doLossDie);
  for (const auto& [fmt, e] : enemy().heroLst()) EXPECT_EQ(e->getCurrentAniName(), "die");
  runFor(1.1);
  for (const auto& [fmt, m] : my().heroLst()) {
    EXPECT_EQ(m->state(), STATE_win);
    // Only heroes are held to the cheer; other units on the side need just the state.
    if (m->isHero()) {
      EXPECT_EQ(m->getCurrentAniName(), "win_1");
    }
  }
}

}  // namespace
}  // namespace orv::app::battlem_test
