// Monster models on their shipped rows, placed by hand at the values where
// a rule turns: a shell's ground that hurts both sides and outlives its
// thrower, a channelled cry broken off, pulses and a dash at the edges of
// their reach, a counter by the attacker's distance, a charge whose target
// falls, a totem's slow, death splits with and without a target, and the
// boss's summons, birth point and control immunity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "SkillBattle.h"
#include "support/LogCapture.h"
#include "app/battle/buff/BuffAttrKinds.h"
#include "app/battle/buff/BuffControlKinds.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct MonsterKitLines : SkillBattle {
  // The shipped status kinds, in place of the stand-ins the small battles
  // register for a few ids (the slow 9, the armour 5, the knock-back 20...).
  MonsterKitLines() {
    addAttrChangeKinds(ctx().buffKinds);
    addControlKinds(ctx().buffKinds);
  }
  // A monster of `model` at skill level `level` with a full energy bar.
  static UnitBattleData kitMonster(int model, int fmtIdx, BPos at, int level = 10, double hp = 1e6) {
    UnitBattleData m = standing(model, fmtIdx, at, hp, {level, level, level, level});
    m.MPSkill = {1, 0};
    m.initMPValue = std::array<double, 2>{1000, 1000};
    m.Color = 40;
    return m;
  }
  // A hero that never strikes.
  static UnitBattleData quietHero(int id, int fmtIdx, BPos at, double hp = 1e9) {
    UnitBattleData h = standing(id, fmtIdx, at, hp);
    h.Attr2.AtkSpeed = 0;
    return h;
  }
  int windUps(int64_t pid, int fmtIdx, int sid) const {
    int n = 0;
    for (const NPreAttack& p : heard.of<NPreAttack>()) n += p.PID == pid && p.ID == fmtIdx && p.SID == sid;
    return n;
  }
  int effects(int64_t pid, int fmtIdx, int sid) const {
    int n = 0;
    for (const NMidAttack& m : heard.of<NMidAttack>()) n += m.PID == pid && m.ID == fmtIdx && m.SID == sid;
    return n;
  }
  // Hits of skill `sid` by unit (apid, aid) on unit (pid, id).
  int hitsOn(int64_t pid, int id, int64_t apid, int aid, int sid) const {
    int n = 0;
    for (const NBeHurt& h : heard.of<NBeHurt>()) n += h.PID == pid && h.ID == id && h.APID == apid && h.AID == aid && h.SID == sid;
    return n;
  }
  int statusAdds(int64_t pid, int id, int status) const {
    int n = 0;
    for (const NChangeStatus& s : heard.of<NChangeStatus>())
      n += s.PID == pid && s.ID == id && s.Status == status && s.OpType == OPType_Add;
    return n;
  }
};

// 10009.1's shell lands 500 ahead of its thrower, at x 200: ground 50 hurts
// units of both sides within 230 of that point (the monster's own ally at
// 228 too) and none at 232; it stuns at its first pulse only, and it goes
// on pulsing for its 4 s after the thrower has died.
TEST_F(MonsterKitLines, TheShellsGroundHurtsBothSidesWithinItsReachStunsOnceAndOutlivesItsThrower) {
  addTheirs(kitMonster(10009, 1, {700, 150}));
  UnitBattleData ally = standing(10030, 2, {428, 150}, 1e6);
  ally.Attr2.AtkSpeed = 0;
  addTheirs(ally);
  UnitBattleData keeper = standing(10030, 3, {1100, 300}, 1e6);  // keeps the side in the battle
  keeper.Attr2.AtkSpeed = 0;
  addTheirs(keeper);
  addMine(quietHero(1, 1, {200, 150}));
  addMine(quietHero(2, 2, {432, 150}));
  ASSERT_TRUE(enter());
  std::optional<NChangeSceneStatus> ground;
  double placedAt = 0;
  ASSERT_TRUE(runUntil([&] {
    for (const auto& e : heard.got)
      if (const auto* g = std::get_if<NChangeSceneStatus>(&e.notice); g && g->Status == 50 && g->OpType == OPType_Add) {
        ground = *g;
        placedAt = e.time;
        return true;
      }
    return false;
  }, 12 * 12));
  EXPECT_GE(placedAt, 4);
  EXPECT_NEAR(ground->Pos.x, 200, 1e-6);
  EXPECT_NEAR(ground->Pos.y, 150, 1e-6);
  frames(2);
  const double hero1 = mine(1).attr().getCurHP(), allyHP = theirs(2).attr().getCurHP();
  EXPECT_LT(hero1, 1e9);
  EXPECT_LT(allyHP, 1e6);
  EXPECT_EQ(mine(2).attr().getCurHP(), 1e9);
  EXPECT_EQ(theirs(1).attr().getCurHP(), 1e6);  // the thrower, 500 away
  EXPECT_EQ(statusAdds(1001, 1, HStatus_buff_1), 1);
  EXPECT_EQ(statusAdds(0, 2, HStatus_buff_1), 1);
  EXPECT_EQ(statusAdds(1001, 2, HStatus_buff_1), 0);

  theirs(1).attr().killMyself();
  frames(12 * 2);
  EXPECT_LT(mine(1).attr().getCurHP(), hero1);  // pulses after the thrower's death
  EXPECT_LT(theirs(2).attr().getCurHP(), allyHP);
  EXPECT_EQ(statusAdds(1001, 1, HStatus_buff_1), 1);  // no stun after the first pulse
  ASSERT_TRUE(runUntil([&] {
    for (const NChangeSceneStatus& g : heard.of<NChangeSceneStatus>())
      if (g.Status == 50 && g.OpType == OPType_Del) return true;
    return false;
  }, 12 * 4));
  EXPECT_NEAR(time() - placedAt, 4, 2.0 / 12);
  const double after = mine(1).attr().getCurHP();
  frames(12);
  EXPECT_EQ(mine(1).attr().getCurHP(), after);
  EXPECT_EQ(mine(2).attr().getCurHP(), 1e9);
}

// 10016.1's cry gives every living ally its attack bonus (status 41) while
// the channel lasts. An ally that joins 2 s into the channel gets none; broken
// off at 4 s, the bonus leaves every bearer in that same frame.
TEST_F(MonsterKitLines, TheCrysBonusSkipsALateJoinerAndLeavesEveryUnitAtOnceWhenBroken) {
  addTheirs(kitMonster(10016, 1, {700, 150}));
  UnitBattleData ally = standing(10030, 2, {800, 150}, 1e6);
  ally.Attr2.AtkSpeed = 0;
  addTheirs(ally);
  addMine(quietHero(1, 1, {300, 150}));
  ASSERT_TRUE(enter());
  BHero& crier = theirs(1);
  const double attack = theirs(2).attr().getAttr(Attr_PAttack);
  ASSERT_TRUE(runUntil([&] { return effects(0, 1, 1) > 0; }, 12 * 6));
  frames(1);
  EXPECT_EQ(crier.buff().statusCount(41), 1);
  EXPECT_EQ(theirs(2).buff().statusCount(41), 1);
  EXPECT_GT(theirs(2).attr().getAttr(Attr_PAttack), attack);
  frames(12 * 2 - 1);
  const UnitBattleData pet = standing(1013, 0, {850, 250}, 5000);
  BHero* joiner = crier.player().callerBirth(crier, pet, {850, 250}, 60, 0);
  ASSERT_NE(joiner, nullptr);
  frames(12 * 2);
  EXPECT_EQ(joiner->buff().statusCount(41), 0);
  EXPECT_EQ(theirs(2).buff().statusCount(41), 1);
  crier.beInterruptSkill();
  EXPECT_EQ(crier.buff().statusCount(41), 0);
  EXPECT_EQ(theirs(2).buff().statusCount(41), 0);
  EXPECT_EQ(theirs(2).attr().getAttr(Attr_PAttack), attack);
  EXPECT_EQ(joiner->buff().statusCount(41), 0);
}

// 10017.1 pulses five times, 1.25 s apart, around the point its target
// stood at: the target struck at the first two, then carried 260 off is
// struck no more, and the pulses go on to five on empty ground.
TEST_F(MonsterKitLines, ThePulsesHoldTheirPointAndRunToFiveWhenTheTargetHasLeft) {
  addTheirs(kitMonster(10017, 1, {600, 150}));
  addMine(quietHero(1, 1, {400, 150}));
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return hitsOn(1001, 1, 0, 1, 1) == 2; }, 12 * 12));
  const double second = time();
  place(mine(1), {140, 150});  // 260 from where it stood
  frames(12 * 8);
  EXPECT_EQ(hitsOn(1001, 1, 0, 1, 1), 2);
  EXPECT_EQ(effects(0, 1, 1), 1);
  // The phase runs its five pulses: the recovery starts 3 x 1.25 s after the second.
  std::optional<double> last;
  for (const auto& e : heard.got)
    if (const auto* l = std::get_if<NLastAttack>(&e.notice); l && l->PID == 0 && l->ID == 1 && l->SID == 1 && !last)
      last = e.time;
  ASSERT_TRUE(last);
  EXPECT_NEAR(*last - second, 3 * 1.25, 2.0 / 12);
}

// 10018.1 dashes along its row: enemies 0 and 40 off the row are struck once
// each, one 60 off never.
TEST_F(MonsterKitLines, TheDashStrikesEachEnemyWithinItsBandOnce) {
  addTheirs(kitMonster(10018, 1, {900, 150}));
  addMine(quietHero(1, 1, {700, 150}));
  addMine(quietHero(2, 2, {500, 190}));
  addMine(quietHero(3, 3, {400, 210}));
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return windUps(0, 1, 1) > 0; }, 12 * 10));
  frames(12 * 10);
  EXPECT_EQ(hitsOn(1001, 1, 0, 1, 1), 1);
  EXPECT_EQ(hitsOn(1001, 2, 0, 1, 1), 1);
  EXPECT_EQ(hitsOn(1001, 3, 0, 1, 1), 0);
}

// 10019.1 answers a hit from an attacker within 175 (its target within its
// cast reach 170): a hit from 170 away brings the counter, one from 180 does
// not. The counter's block then cuts the next damage taken to 40 %, once.
struct CounterDistance : MonsterKitLines, ::testing::WithParamInterface<double> {};

TEST_P(CounterDistance, TheCounterAnswersOnlyAnAttackerWithinItsReach) {
  const double away = GetParam();
  addTheirs(kitMonster(10019, 1, {600, 150}));
  addMine(quietHero(1, 1, {600 - away, 150}));
  ASSERT_TRUE(enter());
  frames(12 * 2);
  BHero& m = theirs(1);
  m.beHurt(nullptr, 100, false, mine(1).handle(), {});
  frames(12 * 10);
  const bool near = away <= 170;
  EXPECT_EQ(windUps(0, 1, 1), near ? 1 : 0);
  EXPECT_EQ(m.buff().statusCount(111), near ? 1 : 0);
  if (!near) return;
  const double before = m.attr().getCurHP();
  m.beHurt(nullptr, 1000, false, mine(1).handle(), {});
  EXPECT_NEAR(before - m.attr().getCurHP(), 400, 1e-6);
  frames(1);
  EXPECT_EQ(m.buff().statusCount(111), 0);
  const double then = m.attr().getCurHP();
  m.beHurt(nullptr, 1000, false, mine(1).handle(), {});
  EXPECT_NEAR(then - m.attr().getCurHP(), 1000, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(At170And180, CounterDistance, ::testing::Values(170.0, 180.0),
                         [](const auto& info) { return "At" + std::to_string(static_cast<int>(info.param)); });

// 10039.1 charges at its target: when the target falls mid-charge it charges
// on at the farthest enemy and strikes it there; broken off mid-charge, no
// closing strike comes.
struct ChargeEnd : MonsterKitLines, ::testing::WithParamInterface<bool> {};

TEST_P(ChargeEnd, TheChargeTurnsToTheFarthestEnemyWhenItsTargetFallsAndStrikesOnlyWhenItRunsOut) {
  const bool broken = GetParam();
  addTheirs(kitMonster(10039, 1, {1000, 150}));
  addMine(quietHero(1, 1, {500, 150}));
  addMine(quietHero(2, 2, {100, 150}));
  addMine(quietHero(3, 3, {300, 280}));
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return effects(0, 1, 1) > 0; }, 12 * 10));
  ASSERT_EQ(theirs(1).getTarget(), mine(1).handle());
  if (broken) theirs(1).beInterruptSkill();
  else mine(1).attr().killMyself();
  frames(12 * 6);
  int closing = 0;
  for (const NBeHurt& h : heard.of<NBeHurt>()) closing += h.APID == 0 && h.SID == 1;
  if (broken) {
    EXPECT_EQ(closing, 0);
    return;
  }
  EXPECT_EQ(hitsOn(1001, 2, 0, 1, 1), 1);
  EXPECT_EQ(closing, 1);
  EXPECT_LE(std::fabs(theirs(1).getPos().x - 100), 100 + 1e-6);
  EXPECT_EQ(statusAdds(1001, 2, 8), 1);
}

INSTANTIATE_TEST_SUITE_P(FallenAndBroken, ChargeEnd, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Broken" : "TargetFalls"; });

// 10044.2's totem 1015 stands 8 s, from 1 s on and no sooner than 30 s after
// the last: every enemy moves and attacks R % slower while it stands, and is
// as fast as before once it has gone; the totem, whose one row is its halo,
// is not told as a unit without rows.
TEST_F(MonsterKitLines, TheTotemSlowsTheEnemySideByRWhileItStands) {
  orv::test::LogCapture log;
  addTheirs(kitMonster(10044, 1, {700, 150}));
  addMine(quietHero(1, 1, {200, 150}));
  UnitBattleData walker = standing(2, 2, {150, 280}, 1e9);
  walker.Attr2.MvSpeed = 100;
  walker.Attr2.AtkSpeed = 100;
  addMine(walker);
  ASSERT_TRUE(enter());
  const double move = mine(2).attr().getAttr(Attr_MvSpeed), strike = mine(2).attr().getAttr(Attr_AtkSpeed);
  std::optional<double> born;
  const BHero* totem = nullptr;
  ASSERT_TRUE(runUntil([&] {
    for (const auto& e : heard.got)
      if (const auto* b = std::get_if<NMonsterBirth>(&e.notice); b && b->PID == 0 && b->HData.monsterID() == 1015) {
        born = e.time;
        totem = battle.getHero(0, b->HData.FmtIdx);
        return true;
      }
    return false;
  }, 12 * 20));
  EXPECT_GE(*born, 1);
  ASSERT_NE(totem, nullptr);
  ASSERT_NE(totem->skill(1), nullptr);
  const double R = totem->skill(1)->values().R;
  EXPECT_GT(R, 0);
  frames(12);
  EXPECT_NEAR(mine(2).attr().getAttr(Attr_MvSpeed), move * (100 - R) / 100, 1e-6);
  EXPECT_NEAR(mine(2).attr().getAttr(Attr_AtkSpeed), strike * (100 - R) / 100, 1e-6);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(mine(i).buff().statusCount(HStatus_buff_9), 1) << i;
    EXPECT_EQ(mine(i).buff().statusCount(27), 1) << i;
  }
  EXPECT_EQ(theirs(1).buff().statusCount(HStatus_buff_9), 0);
  frames(12 * 8);
  EXPECT_EQ(mine(2).buff().statusCount(HStatus_buff_9), 0);
  EXPECT_EQ(mine(2).buff().statusCount(27), 0);
  EXPECT_NEAR(mine(2).attr().getAttr(Attr_MvSpeed), move, 1e-6);
  EXPECT_NEAR(mine(2).attr().getAttr(Attr_AtkSpeed), strike, 1e-6);
  // The next totem comes no sooner than 30 s after the first.
  std::vector<double> births;
  ASSERT_TRUE(runUntil([&] {
    births.clear();
    for (const auto& e : heard.got)
      if (const auto* b = std::get_if<NMonsterBirth>(&e.notice); b && b->PID == 0 && b->HData.monsterID() == 1015)
        births.push_back(e.time);
    return births.size() >= 2;
  }, 12 * 60));
  EXPECT_GE(births[1] - births[0], 30 - 1e-9);
  // The totem has its halo row, if no normal attack: it is no unit without rows.
  for (const auto& line : log.lines()) EXPECT_EQ(line.find("has no skill rows"), std::string::npos) << line;
}

// 10042.2 is an enemy halo from entry: two statuses 117 on every enemy, one
// lowering the physical armour and one the magic armour by V2; its own side
// and itself carry none.
TEST_F(MonsterKitLines, TheRallyersHaloLowersBothArmoursOfEveryEnemyFromEntry) {
  addTheirs(kitMonster(10042, 1, {800, 150}));
  UnitBattleData ally = standing(10030, 2, {900, 150}, 1e6);
  ally.Attr2.AtkSpeed = 0;
  addTheirs(ally);
  for (int i = 0; i < 2; ++i) {
    UnitBattleData h = quietHero(2 + i, 1 + i, {200.0 + 100 * i, 150});  // models without a 117 of their own
    h.Attr2.PArmor = 2000;
    h.Attr2.MArmor = 1500;
    addMine(h);
  }
  ASSERT_TRUE(enter());
  frames(2);
  const BSkill* halo = theirs(1).skill(2);
  ASSERT_NE(halo, nullptr);
  const double V2 = halo->values().V2;
  EXPECT_GT(V2, 0);
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mine(i).buff().statusCount(117), 2);
    EXPECT_NEAR(mine(i).attr().getAttr(Attr_PArmor), 2000 - V2, 1e-6);
    EXPECT_NEAR(mine(i).attr().getAttr(Attr_MArmor), 1500 - V2, 1e-6);
  }
  EXPECT_EQ(theirs(1).buff().statusCount(117), 0);
  EXPECT_EQ(theirs(2).buff().statusCount(117), 0);
}

// 10035.1 and 10046.1 on their unit's death, given a target: two split
// summons that keep 255 s and start with 800 energy; dead with no target,
// nothing.
struct DeathSplit {
  int model, summon, summonModel;
};
struct DeathSplitLines : MonsterKitLines, ::testing::WithParamInterface<DeathSplit> {};

TEST_P(DeathSplitLines, ADeathWithATargetSplitsIntoTwoThatKeep255sWith800EnergyAndWithoutOneCallsNothing) {
  const DeathSplit& d = GetParam();
  for (const bool targeted : {true, false}) {
    SCOPED_TRACE(targeted);
    struct Run final : MonsterKitLines {
      void TestBody() override {}
    } t;
    UnitBattleData m = standing(d.model, 1, {600, 150}, 1e6, {10, 0, 0, 0});
    m.Color = 10;
    t.addTheirs(m);
    UnitBattleData keeper = standing(10030, 2, {1100, 300}, 1e6);
    keeper.Attr2.AtkSpeed = 0;
    t.addTheirs(keeper);
    t.addMine(quietHero(1, 1, {450, 150}));
    ASSERT_TRUE(t.enter());
    t.frames(24);  // past the skill's first second
    BHero& u = t.theirs(1);
    ASSERT_NE(u.getTarget(), kNoUnit);
    if (!targeted) {
      // Dropped in the frame it dies: no current or forced target.
      u.dropForceTarget();
      u.changeTarget(kNoUnit, true);
      ASSERT_EQ(u.getTarget(), kNoUnit);
    }
    u.attr().killMyself();
    // The split comes at the end of the skill's wind-up (none for 10035.1,
    // 24 frames for 10046.1), which runs although the unit is dead.
    std::vector<NMonsterBirth> born;
    std::optional<double> bornAt;
    const BHero* first = nullptr;
    for (int f = 0; f < 12 * 3 && born.size() < 2; ++f) {
      t.frames(1);
      for (const auto& e : t.heard.got)
        if (const auto* b = std::get_if<NMonsterBirth>(&e.notice); b && b->PID == 0 && b->HData.monsterID() == d.summon) {
          if (!bornAt) bornAt = e.time;
          if (std::none_of(born.begin(), born.end(), [&](const NMonsterBirth& k) { return k.HData.FmtIdx == b->HData.FmtIdx; }))
            born.push_back(*b);
        }
      if (!first && !born.empty()) {
        first = t.battle.getHero(0, born.front().HData.FmtIdx);
        ASSERT_NE(first, nullptr);
        EXPECT_NEAR(first->attr().getCurMP(), 800, 1e-6);
      }
    }
    if (!targeted) {
      EXPECT_TRUE(born.empty());
      continue;
    }
    ASSERT_EQ(born.size(), 2u);
    for (const NMonsterBirth& b : born) {
      EXPECT_EQ(b.KP, 255);
      const BHero* s = t.battle.getHero(0, b.HData.FmtIdx);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->skill(0)->skillD().HeroID, d.summonModel);
    }
    // They keep 255 s, long after their caller's death.
    ASSERT_TRUE(t.runUntil([&] { return t.time() >= *bornAt + 254.5; }, 12 * 300));
    for (const NMonsterBirth& b : born) EXPECT_FALSE(t.battle.getHero(0, b.HData.FmtIdx)->isDead()) << t.time() - *bornAt;
    ASSERT_TRUE(t.runUntil([&] { return t.time() >= *bornAt + 255.5; }, 24));
    for (const NMonsterBirth& b : born) {
      const BHero* s = t.battle.getHero(0, b.HData.FmtIdx);
      EXPECT_TRUE(!s || s->isDead()) << t.time() - *bornAt;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models10035And10046, DeathSplitLines,
                         ::testing::Values(DeathSplit{10035, 1019, 10036}, DeathSplit{10046, 1017, 10047}),
                         [](const auto& info) { return "Model" + std::to_string(info.param.model); });

// The boss at level 60: its summons 1016 come three a cast 100 ahead of it,
// at most six alive when a cast comes (each lives 50 s, casts come every
// 30 s), none culled; from its entry no control effect lands on it.
TEST_F(MonsterKitLines, TheBossCallsThreeAheadOfItselfAtMostSixAliveAndNoControlLandsOnIt) {
  UnitBattleData boss = kitMonster(10500, 1, {800, 150}, 60);
  boss.Lvl = 60;
  addTheirs(boss);
  for (int i = 0; i < 5; ++i) addMine(quietHero(1 + i, 1 + i, {560.0 + 40 * (i % 2), 40.0 + 55 * i}));
  ASSERT_TRUE(enter());
  BHero& b = theirs(1);
  EXPECT_EQ(b.buff().statusCount(119), 1);
  const BuffSkill from{mine(1).handle(), 0, 0, 1};
  for (const int control : {HStatus_buff_1, HStatus_buff_20, 63}) {
    SCOPED_TRACE(control);
    b.buff().addStatus(from, control, 3, 999);
    EXPECT_EQ(b.buff().statusCount(control), 0);
  }
  std::map<double, int> births;
  std::map<double, BPos> firstOfCast, bossAt;
  std::map<double, int> dirAt;
  int alive = 0, mostAlive = 0;
  std::size_t seen = 0;
  for (int f = 0; f < 12 * 110 && battle.running(); ++f) {
    battle.logicRunByCli();
    for (; seen < heard.got.size(); ++seen) {
      const auto& e = heard.got[seen];
      if (const auto* m = std::get_if<NMonsterBirth>(&e.notice); m && m->PID == 0 && m->HData.monsterID() == 1016) {
        ++births[e.time];
        mostAlive = std::max(mostAlive, ++alive);
        firstOfCast.emplace(e.time, m->Pos);
        bossAt.emplace(e.time, b.getPos());
        dirAt.emplace(e.time, b.getTargetDir());
      }
      if (const auto* st = std::get_if<NChangeState>(&e.notice); st && st->PID == 0 && st->ID != 1 && st->State == STATE_die)
        --alive;
    }
  }
  ASSERT_GE(births.size(), 3u);
  for (const auto& [at, n] : births) {
    EXPECT_EQ(n, 3) << at;
    EXPECT_NEAR(firstOfCast[at].x, bossAt[at].x + 100 * dirAt[at], 1e-6) << at;
    EXPECT_NEAR(firstOfCast[at].y, bossAt[at].y, 1e-6) << at;
  }
  EXPECT_EQ(mostAlive, 6);
  EXPECT_EQ(b.buff().statusCount(HStatus_buff_1), 0);
}

// 10009, 10012 and 10023 never strike with their normal attack: with skill
// 1 open they act through it alone for a whole minute; below colour 10,
// without it, they never act at all.
struct SkillOnly : MonsterKitLines, ::testing::WithParamInterface<int> {};

TEST_P(SkillOnly, ANormalAttackAtRate0NeverFiresAndWithoutSkill1NothingActs) {
  const int model = GetParam();
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open);
    struct Run final : MonsterKitLines {
      void TestBody() override {}
    } t;
    UnitBattleData m = standing(model, 1, {700, 150}, 1e9, {open ? 10 : 0, 0, 0, 0});
    m.Color = open ? 10 : 9;
    m.MPSkill = {1, 0};  // 10023.1 is an energy skill
    m.initMPValue = std::array<double, 2>{1000, 1000};
    t.addTheirs(m);
    t.addMine(quietHero(2, 1, {450, 150}));
    ASSERT_TRUE(t.enter());
    t.frames(12 * 60);
    int normal = 0, skill = 0;
    for (const NPreAttack& p : t.heard.of<NPreAttack>())
      if (p.PID == 0 && p.ID == 1) (p.SID == 0 ? normal : skill)++;
    for (const NBeHurt& h : t.heard.of<NBeHurt>())
      if (h.APID == 0 && h.AID == 1 && h.SID == 0) ++normal;
    EXPECT_EQ(normal, 0);
    if (open) {
      EXPECT_GT(skill, 0);
    } else {
      EXPECT_EQ(skill, 0);
      EXPECT_EQ(t.mine(1).attr().getCurHP(), 1e9);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models10009And10012And10023, SkillOnly, ::testing::Values(10009, 10012, 10023),
                         [](const auto& info) { return "Model" + std::to_string(info.param); });

// 10021.1's summons 1008 fight on model 10022's rows.
TEST_F(MonsterKitLines, TheSummonersCallsFightOnModel10022sRows) {
  UnitBattleData m = standing(10021, 1, {600, 150}, 1e6, {10, 0, 0, 0});
  m.Color = 10;
  addTheirs(m);
  addMine(quietHero(2, 1, {300, 150}));
  ASSERT_TRUE(enter());
  std::vector<int> born;
  ASSERT_TRUE(runUntil([&] {
    born.clear();
    for (const NMonsterBirth& b : heard.of<NMonsterBirth>())
      if (b.PID == 0 && b.HData.monsterID() == 1008) born.push_back(b.HData.FmtIdx);
    return born.size() == 3;
  }, 12 * 10));
  for (int fmt : born) {
    const BHero* s = battle.getHero(0, fmt);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->skill(0), nullptr);
    EXPECT_EQ(s->skill(0)->skillD().HeroID, 10022);
  }
}

// The boss's pound at level 60: its armour is R 920 lower for 10 s and then
// whole again, while its attack gain of V2 920 stays for good.
TEST_F(MonsterKitLines, TheBossesPoundLowersItsArmourFor10sAndKeepsItsAttackGain) {
  UnitBattleData boss = kitMonster(10500, 1, {800, 150}, 60);
  boss.Lvl = 60;
  boss.Attr2.PAttack = 1000;
  boss.Attr2.PArmor = 2000;
  addTheirs(boss);
  addMine(quietHero(2, 1, {500, 150}));
  ASSERT_TRUE(enter());
  BHero& b = theirs(1);
  const double attack = b.attr().getAttr(Attr_PAttack), armour = b.attr().getAttr(Attr_PArmor);
  std::optional<double> lowered, whole;
  ASSERT_TRUE(runUntil([&] {
    for (const auto& e : heard.got)
      if (const auto* c = std::get_if<NChangeStatus>(&e.notice); c && c->PID == 0 && c->ID == 1 && c->Status == 57) {
        if (c->OpType == OPType_Add && !lowered) lowered = e.time;
        if (c->OpType == OPType_Del && lowered && !whole) whole = e.time;
      }
    return whole.has_value();
  }, 12 * 40));
  EXPECT_NEAR(*whole - *lowered, 10, 2.0 / 12);
  EXPECT_NEAR(b.attr().getAttr(Attr_PArmor), armour, 1e-6);
  EXPECT_GE(b.attr().getAttr(Attr_PAttack) - attack, 920 - 1e-6);
}

// 10001.1's heal over time on the ally at 40 % comes every 0.5 s while the
// channel holds.
TEST_F(MonsterKitLines, TheChannelsHealComesEveryHalfSecond) {
  addTheirs(kitMonster(10001, 1, {700, 150}));
  UnitBattleData ally = standing(10030, 2, {760, 60}, 10000);
  ally.Attr2.AtkSpeed = 0;
  addTheirs(ally);
  addMine(quietHero(2, 1, {200, 150}));
  ASSERT_TRUE(enter());
  theirs(2).attr().decHP(6000);  // 40 %
  std::vector<double> heals;
  auto collectHeals = [&] {
    heals.clear();
    for (const auto& e : heard.got)
      if (const auto* h = std::get_if<NBuffHPEffect>(&e.notice); h && h->PID == 0 && h->ID == 2 && h->BID == 18)
        heals.push_back(e.time);
  };
  ASSERT_TRUE(runUntil([&] {
    collectHeals();
    return heals.size() >= 5;
  }, 12 * 15));
  for (std::size_t i = 1; i < heals.size(); ++i) EXPECT_NEAR(heals[i] - heals[i - 1], 0.5, 1.0 / 12 + 1e-9) << i;
}

// A unit that kills itself dies whatever it holds: one of 2e9 HP too, above
// the fixed amount the self-kill reports.
TEST_F(MonsterKitLines, ASelfKillKillsAUnitOfMoreHpThanItsReportedAmount) {
  addTheirs(kitMonster(10030, 1, {800, 150}, 10, 2e9));
  addMine(quietHero(2, 1, {200, 150}, 2e9));
  ASSERT_TRUE(enter());
  frames(1);
  mine(1).attr().killMyself();
  EXPECT_TRUE(mine(1).isDead());
  EXPECT_EQ(mine(1).attr().getCurHP(), 0);
  bool told = false;
  for (const NBeHurt& h : heard.of<NBeHurt>()) told = told || (h.PID == 1001 && h.ID == 1 && h.Value == 999999999);
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace orv::app::battle
