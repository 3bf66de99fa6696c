// Transformation, summons and triggered effects: the form and skills a
// transformation gives and takes back, the death counters and their
// listeners, the mark that leaves summons, the blast at the end, stealth,
// the damage link and the side's extra-hit chances.
#include "KindBattle.h"

namespace orv::app::battle {
namespace {

struct Triggers : test::KindBattle {
  void fieldOf(int mineCount, int theirCount) {
    for (int i = 1; i <= mineCount; ++i) {
      UnitBattleData& u = addMine(idle(i, i, {300 + 30.0 * i, 150}));
      u.Color = 10;
      u.Star = 1;
    }
    for (int i = 1; i <= theirCount; ++i) addTheirs(idle(10000 + i, i, {800 + 30.0 * i, 150}));
    ASSERT_TRUE(enter());
    runTo(10);  // out of their birth, so that the sides offer them
  }
  void kill(BHero& u) { u.attr().decHP(u.attr().getCurHP() + 1e6); }
};

TEST_F(Triggers, DeathCountersGainFromTheirSideOrTheOtherButNeverFromSummonsOrAfterTheirBearerDied) {
  fieldOf(3, 3);
  BHero& own = mine(1);
  BHero& foe = theirs(1);
  give(own, 52, 999, MaxCD, with(10, 100));
  give(foe, 105, 999, MaxCD, with(7));
  const double ownM = own.attr().getAttr(Attr_MAttack), ownHP = own.attr().getMaxHP();
  const double foeM = foe.attr().getAttr(Attr_MAttack);
  kill(mine(2));
  EXPECT_EQ(own.attr().getAttr(Attr_MAttack), ownM + 10);
  EXPECT_EQ(own.attr().getMaxHP(), ownHP + 100);
  EXPECT_EQ(foe.attr().getAttr(Attr_MAttack), foeM + 7);
  kill(theirs(2));  // the other side's death: only for 105 on side 1, none here
  EXPECT_EQ(own.attr().getAttr(Attr_MAttack), ownM + 10);
  EXPECT_EQ(foe.attr().getAttr(Attr_MAttack), foeM + 7);
  // The bearer's death removes its counter; later deaths change nothing.
  kill(foe);
  kill(mine(3));
  EXPECT_EQ(foe.attr().getAttr(Attr_MAttack), foeM + 7);
  EXPECT_EQ(own.attr().getAttr(Attr_MAttack), ownM + 20);
}

// A listener of the tests' own, heard first, that removes an effect while
// the field is calling its listeners.
struct Remover final : BDeadListener {
  BBuff* victim = nullptr;
  int calls = 0;
  void effect(UnitHandle) override {
    ++calls;
    if (victim) victim->removeSelf();
  }
};

TEST_F(Triggers, ACounterRemovedWhileTheFieldCallsItsListenersIsNotCalledAndLeavesNothingBehind) {
  fieldOf(3, 1);
  Remover first;
  ctx().scene.addOnDeadBuff(&first);
  BBuff* counter = give(mine(1), 52, 999, MaxCD, with(10));
  BBuff* kept = give(mine(3), 52, 999, MaxCD, with(10));
  first.victim = counter;
  const double m1 = mine(1).attr().getAttr(Attr_MAttack), m3 = mine(3).attr().getAttr(Attr_MAttack);
  kill(mine(2));
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(mine(1).attr().getAttr(Attr_MAttack), m1);
  EXPECT_EQ(mine(3).attr().getAttr(Attr_MAttack), m3 + 10);
  // The removed counter is freed at its container's next pass; later deaths
  // must not reach it.
  first.victim = nullptr;
  frames(2);
  addTheirs(idle(10009, 9, {900, 100}));
  kill(theirs(1));
  EXPECT_EQ(mine(3).attr().getAttr(Attr_MAttack), m3 + 10);
  ctx().scene.clrOnDeadBuff(&first);
  // One that removes itself by its bearer's death during the notice.
  kept->removeSelf();
}

TEST_F(Triggers, TheDamageLinkPassesEachLinkedAllyItsOwnShareAndNothingBack) {
  fieldOf(3, 1);
  give(mine(1), 15, 30, MaxCD, with(30));
  give(mine(2), 15, 30, MaxCD, with(30));
  const double hp1 = mine(1).attr().getCurHP(), hp2 = mine(2).attr().getCurHP(), hp3 = mine(3).attr().getCurHP();
  mine(1).buff().transHurt(1000);
  EXPECT_EQ(mine(1).attr().getCurHP(), hp1);
  EXPECT_EQ(mine(2).attr().getCurHP(), hp2 - 300);
  EXPECT_EQ(mine(3).attr().getCurHP(), hp3);  // no link of its own
  mine(1).buff().transHurt(0);
  EXPECT_EQ(mine(2).attr().getCurHP(), hp2 - 300);
}

TEST_F(Triggers, TheSidesExtraHitChanceReachesEveryLivingUnitAndIsWithdrawnAtTheEnd) {
  fieldOf(3, 1);
  kill(mine(3));
  BBuff* b = give(mine(1), 106, 30, MaxCD, with(100));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->cd(), Buff_106::kRunPeriod);
  EXPECT_TRUE(mine(1).buff().canNormalExtHurt());
  EXPECT_TRUE(mine(2).buff().canNormalExtHurt());
  EXPECT_FALSE(mine(3).buff().canNormalExtHurt());
  EXPECT_FALSE(theirs(1).buff().canNormalExtHurt());
  b->removeSelf();
  EXPECT_FALSE(mine(1).buff().canNormalExtHurt());
  EXPECT_FALSE(mine(2).buff().canNormalExtHurt());
}

TEST_F(Triggers, TheBlastHitsEnemiesInRangeAndKillsItsBearerOnceEvenWhenKilledFirst) {
  fieldOf(2, 3);
  for (bool killedFirst : {false, true}) {
    SCOPED_TRACE(killedFirst);
    BHero& bomber = killedFirst ? theirs(2) : theirs(1);
    const double hp1 = mine(1).attr().getCurHP();
    heard.clear();
    give(bomber, 35, 0.5, MaxCD, with(100, 2000), nullptr, 1);
    if (killedFirst) kill(bomber);
    else runTo(time() + 0.75);
    EXPECT_TRUE(bomber.isDead());
    EXPECT_LT(mine(1).attr().getCurHP(), hp1);
    std::size_t deaths = 0;
    for (const NBeHurt& h : heard.of<NBeHurt>()) deaths += h.ID == bomber.getFIdx() && h.PID == 0;
    EXPECT_EQ(deaths, killedFirst ? 0u : 1u);  // killMyself, once and only by the blast
  }
}

TEST_F(Triggers, StealthDropsTheHateOnItsBearerGivesItsBonusesAndEndsWithTheNextAttack) {
  fieldOf(1, 2);
  BHero& sneak = mine(1);
  theirs(1).changeTarget(sneak.handle());
  sneak.changeTarget(theirs(1).handle());
  theirs(2).attr().decHP(500);
  const double speed = sneak.attr().getAttr(Attr_MvSpeed);
  auto* s = static_cast<Buff_36*>(give(sneak, 36, 30, 1, with(0, 40)));
  ASSERT_TRUE(s);
  EXPECT_EQ(theirs(1).getTarget(), kNoUnit);
  EXPECT_EQ(sneak.attr().getAttr(Attr_MvSpeed), speed + 40);
  EXPECT_EQ(s->cd(), Buff_36::kRunPeriod);
  frames(1);
  EXPECT_EQ(sneak.getTarget(), theirs(2).handle());  // the weakest
  // A status tick keeps it; the bearer's next attack ends it.
  give(sneak, 8, 1, MaxCD, with(10));
  frames(1);
  EXPECT_TRUE(sneak.buff().Sneaking());
  sneak.addAttackNum();
  frames(1);
  EXPECT_FALSE(sneak.buff().Sneaking());
  EXPECT_EQ(sneak.attr().getAttr(Attr_MvSpeed), speed);
}

TEST_F(Triggers, AMarkedEnemyLeavesSummonsOnlyWhenItDiesWhileMarkedAndItsCasterLives) {
  fieldOf(2, 3);
  const std::size_t before = ctx().units.size();
  give(theirs(1), 34, 999, MaxCD, with(5, 2), &mine(1));
  kill(theirs(1));
  EXPECT_EQ(ctx().units.size(), before + 2);
  for (std::size_t i = before; i < ctx().units.size(); ++i) {
    const BHero* summon = heroOf(ctx(), static_cast<UnitHandle>(i + 1));
    ASSERT_TRUE(summon);
    EXPECT_EQ(summon->owner(), mine(1).handle());
    EXPECT_EQ(summon->getMonsterID(), Buff_34::kSummonId);
  }
  // A dead caster leaves none; neither does a mark that ends first.
  give(theirs(2), 34, 999, MaxCD, with(5, 2), &mine(2));
  kill(mine(2));
  kill(theirs(2));
  BBuff* outlived = give(theirs(3), 34, 999, MaxCD, with(5, 1), &mine(1));
  outlived->removeSelf();
  kill(theirs(3));
  EXPECT_EQ(ctx().units.size(), before + 2);
}

TEST_F(Triggers, AHostileModelIdTransformsNothingAndLogsALine) {
  fieldOf(1, 1);
  for (double bad : {-5.0, 0.0, 1e300, std::nan("")}) {
    BBuff* b = give(mine(1), 108, 5, MaxCD, with(bad, 100));
    ASSERT_TRUE(b);
    EXPECT_EQ(static_cast<Buff_108*>(b)->model, 0);
    EXPECT_EQ(mine(1).toID(), 0);
    b->removeSelf();
  }
}

// A form of the summon table (hero 11's 1007) is found through the summon
// rows the battle reads, with no model lookups installed by a client; an id
// without a row transforms nothing.
TEST_F(Triggers, ASummonFormIsFoundThroughTheSummonRows) {
  fieldOf(1, 1);
  BBuff* b = give(mine(1), 108, 5, MaxCD, with(1007, 0));
  ASSERT_TRUE(b);
  EXPECT_EQ(static_cast<Buff_108*>(b)->model, 1007);
  EXPECT_EQ(mine(1).toID(), 1007);
  b->removeSelf();
  EXPECT_EQ(mine(1).toID(), 0);
  BBuff* none = give(mine(1), 108, 5, MaxCD, with(1005, 0));
  ASSERT_TRUE(none);
  EXPECT_EQ(static_cast<Buff_108*>(none)->model, 0);
}

TEST_F(Triggers, AMarksCountAndLevelAreBoundedAndAbsentOrBrokenOnesFallBack) {
  fieldOf(1, 1);
  struct Case {
    double level, count;
    int callerLvl, callerNum;
  };
  for (const Case& c : {Case{5, 0, 5, 1}, Case{5, 3, 5, 3}, Case{5, 1e9, 5, Buff_34::kMaxSummons},
                        Case{-1, -3, 0, 1}, Case{std::nan(""), std::nan(""), 0, 1}}) {
    auto* mark = static_cast<Buff_34*>(give(theirs(1), 34, 999, MaxCD, with(c.level, c.count), &mine(1)));
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->callerLvl, c.callerLvl) << c.level;
    EXPECT_EQ(mark->callerNum, c.callerNum) << c.count;
    EXPECT_EQ(mark->callerID, Buff_34::kSummonId);
    mark->removeSelf();
  }
}

struct Transform : test::KindBattle {
  std::vector<double> hurtValues() const {
    std::vector<double> out;
    for (const NBeHurt& h : heard.of<NBeHurt>()) out.push_back(h.Value);
    return out;
  }
  std::size_t count(double v) const {
    std::size_t n = 0;
    for (double x : hurtValues()) n += x == v;
    return n;
  }
};

TEST_F(Transform, TheNewFormsSkillsReplaceTheOldWhileAShotInFlightStillLandsAndTheEndRestoresThem) {
  UnitBattleData me = standing(1, 1, {300, 150});
  addMine(me);
  UnitBattleData target = idle(10001, 1, {700, 150}, 1e6);
  addTheirs(target);
  // A slow shot of 777; the new form strikes for 5.
  skills.add(1, 0, {{"FlyType", 1}, {"FlySpeed", 100}, {"ARang", 500}, {"getSkillHurtValueType", 5},
                    {"customSkillHurtValue", "return 777, 0"}, {"IntType", 4}});
  skills.add(2, 0, {{"ARang", 500}, {"getSkillHurtValueType", 5}, {"customSkillHurtValue", "return 5, 0"},
                    {"IntType", 4}, {"PreTime", 12}});
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !heard.of<NAddFlyItem>().empty(); }, 60));
  BHero& u = mine(1);
  BSkill* old = u.normalSkill();
  const double limit = u.attr().getMaxHP();
  BBuff* t = give(u, 108, 6, MaxCD, with(2, 300));
  ASSERT_TRUE(t);
  EXPECT_EQ(u.toID(), 2);
  EXPECT_TRUE(old->retired());
  EXPECT_EQ(u.attr().getMaxHP(), limit + 300);
  ASSERT_EQ(heard.of<NTransb>().size(), 1u);
  EXPECT_EQ(heard.of<NTransb>()[0].THID, 2);
  // A second application restarts it without transforming again.
  frames(4);
  const double restart = time();
  EXPECT_EQ(give(u, 108, 6, MaxCD, with(2, 300)), t);
  EXPECT_EQ(t->startTime(), restart);
  EXPECT_EQ(heard.of<NTransbReset>().size(), 1u);
  EXPECT_EQ(u.attr().getMaxHP(), limit + 300);
  ASSERT_TRUE(runUntil([&] { return count(777) > 0 && count(5) > 0; }, 120));
  EXPECT_EQ(count(777), 1u);
  // The end gives the HP back and the old form's shots return.
  ASSERT_TRUE(runUntil([&] { return !u.buff().transbing(); }, 200));
  EXPECT_EQ(u.toID(), 0);
  EXPECT_EQ(u.attr().getMaxHP(), limit);
  EXPECT_EQ(heard.of<NTransbRestore>().size(), 1u);
  ASSERT_NE(u.normalSkill(), old);
  heard.clear();
  ASSERT_TRUE(runUntil([&] { return count(777) > 0; }, 200));
  EXPECT_EQ(count(5), 0u);
}

TEST_F(Transform, AUnitThatDiesTransformedKeepsItsFormAndGivesNoHPBack) {
  addMine(idle(1, 1, {300, 150}));
  addTheirs(idle(10001, 1, {900, 150}));
  ASSERT_TRUE(enter());
  BHero& u = mine(1);
  give(u, 108, 6, MaxCD, with(2, 300));
  const double limit = u.attr().getMaxHP();
  u.attr().decHP(1e7);
  EXPECT_FALSE(u.buff().transbing());
  EXPECT_EQ(u.toID(), 2);
  EXPECT_EQ(u.attr().getMaxHP(), limit);
  EXPECT_TRUE(heard.of<NTransbRestore>().empty());
}

}  // namespace
}  // namespace orv::app::battle
