// Monster models on their shipped skill rows, in small battles: the monster
// side's lengthened skill wind-ups, and a skill held back by its cast
// distance while the normal attack still reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct MonsterRows : SkillBattle {
  MonsterRows() { useShippedStatusKinds(); }
  // A monster of `model` at skill level 10 with a full energy bar.
  static UnitBattleData monster(int model, BPos at) {
    UnitBattleData m = standing(model, 1, at, 1e6, {10, 0, 0, 0});
    m.MPSkill = {1, 0};
    m.initMPValue = std::array<double, 2>{1000, 1000};
    return m;
  }
  // Seconds from the monster's first wind-up of `sid` to its first hit with it.
  std::optional<double> windUp(int sid) const {
    std::optional<double> from;
    for (const auto& e : heard.got) {
      if (const auto* p = std::get_if<NPreAttack>(&e.notice); p && p->PID == 0 && p->SID == sid && !from) from = e.time;
      if (const auto* h = std::get_if<NBeHurt>(&e.notice); h && from && h->APID == 0 && h->SID == sid) return e.time - *from;
    }
    return std::nullopt;
  }
};

// 10002.1's 49 frames take 6/7 of them over the rate 0.7 on the monster
// side; its normal attack's 20 frames are not lengthened.
TEST_F(MonsterRows, AMonstersSkillWindUpIsLengthenedAndItsNormalAttackIsNot) {
  addTheirs(monster(10002, {500, 150}));
  addMine(standing(1, 1, {360, 150}, 1e6));  // 140 away: within the blow's 160
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return windUp(1) && windUp(0); }, 1200));
  const double frame = 1.0 / 12;
  EXPECT_NEAR(*windUp(1), 49.0 * 6 / 7 * SesPerFrame / MonsterPreASpeedRate, frame);
  EXPECT_NEAR(*windUp(0), 20.0 * 6 / 7 * SesPerFrame, frame);
}

// 10003.1 is cast within 160 only: with its target 162 away the monster
// keeps striking with its normal attack (reach 165), never casts, and its
// full bar stays full.
TEST_F(MonsterRows, ABlowHeldBackByItsCastDistanceLeavesTheNormalAttackAndTheEnergy) {
  addTheirs(monster(10003, {500, 150}));
  addMine(standing(1, 1, {338, 150}, 1e6));
  ASSERT_TRUE(enter());
  frames(12 * 20);
  int normal = 0, skill = 0;
  for (const auto& e : heard.got)
    if (const auto* p = std::get_if<NPreAttack>(&e.notice); p && p->PID == 0) (p->SID == 0 ? normal : skill)++;
  EXPECT_GT(normal, 5);
  EXPECT_EQ(skill, 0);
  EXPECT_EQ(theirs(1).attr().getCurMP(), 1000);
}

// 10005.1 strikes its whole band at once: each of three heroes loses 1000
// energy, the one at 600 down to 0, and then takes the hit.
TEST_F(MonsterRows, TheBandStrikeDrainsEachEnemyBeforeItsDamage) {
  addTheirs(monster(10005, {600, 150}));
  for (int i = 0; i < 3; ++i) {
    UnitBattleData h = standing(1 + i, 1 + i, {450.0 - 120 * i, 150}, 1e6);
    h.Attr2.AtkSpeed = 0;
    const double energy = i == 2 ? 600 : 1000;
    h.initMPValue = std::array<double, 2>{energy, energy};
    addMine(h);
  }
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return heard.of<NChangeMP>().size() >= 3 && !heard.of<NBeHurt>().empty(); }, 12 * 20));
  frames(2);
  // unit -> (time of the drain, the bar it met); each drain asks 1000.
  std::map<int, std::pair<double, double>> drained;
  for (const auto& e : heard.got)
    if (const auto* m = std::get_if<NChangeMP>(&e.notice); m && m->Type == MP_CType_BeSuck && m->PID == 1001) {
      EXPECT_EQ(m->Value, -1000);
      drained.emplace(m->ID, std::pair{e.time, m->CurMP});
    }
  ASSERT_EQ(drained.size(), 3u);
  for (const auto& [unit, d] : drained) {
    EXPECT_EQ(d.second, unit == 3 ? 600 : 1000) << unit;
    // Emptied, never below 0, then a little back from the hit taken.
    EXPECT_LT(mine(unit).attr().getCurMP(), 100) << unit;
    bool struck = false;
    for (const auto& e : heard.got)
      if (const auto* h = std::get_if<NBeHurt>(&e.notice); h && h->ID == unit && h->SID == 1 && e.time == d.first)
        struck = struck || h->Value != 0;
    EXPECT_TRUE(struck) << unit;
  }
}

// Skill slots by colour: a 10009 below colour 10 has no skill 1, and its
// normal attack never fires, so it never acts; a 10048 never casts its
// skill 1 at any level.
TEST_F(MonsterRows, APassiveNormalAttackWithoutItsSkillAndARatePassiveAtRate0NeverAct) {
  UnitBattleData shell = standing(10009, 1, {500, 150}, 1e6);
  addTheirs(shell);
  UnitBattleData brute = standing(10048, 2, {500, 300}, 1e6, {60, 0, 0, 0});
  addTheirs(brute);
  addMine(standing(1, 1, {380, 150}, 1e6));
  addMine(standing(2, 2, {380, 300}, 1e6));
  ASSERT_TRUE(enter());
  frames(12 * 30);
  int shellActs = 0, bruteSkill = 0, bruteNormal = 0;
  for (const auto& e : heard.got)
    if (const auto* p = std::get_if<NPreAttack>(&e.notice); p && p->PID == 0) {
      if (p->ID == 1) ++shellActs;
      if (p->ID == 2) (p->SID == 0 ? bruteNormal : bruteSkill)++;
    }
  EXPECT_EQ(shellActs, 0);
  EXPECT_EQ(bruteSkill, 0);
  EXPECT_GT(bruteNormal, 0);
}

// 10013.1 waits for its HP alarm at 75 % or less with an enemy within 200:
// the strike, then 0.1 s later the burst around it and its death; killed in
// that 0.1 s it bursts even so.
TEST_F(MonsterRows, TheLastStandStrikesAtItsAlarmAndBurstsATenthOfASecondLater) {
  for (const bool killedEarly : {false, true}) {
    SCOPED_TRACE(killedEarly);
    struct Run final : MonsterRows {
      void TestBody() override {}
    } t;
    UnitBattleData m = standing(10013, 1, {500, 150}, 10000, {10, 0, 0, 0});
    t.addTheirs(m);
    UnitBattleData h = standing(1, 1, {310, 150}, 1e6);  // 190 away
    h.Attr2.AtkSpeed = 0;
    t.addMine(h);
    ASSERT_TRUE(t.enter());
    t.frames(2);
    BHero& u = t.theirs(1);
    u.attr().decHP(2400);  // 76 %: no alarm the skill takes
    t.frames(24);
    auto casts = [&] {
      int n = 0;
      for (const NPreAttack& p : t.heard.of<NPreAttack>()) n += p.PID == 0 && p.SID == 1;
      return n;
    };
    EXPECT_EQ(casts(), 0);
    u.attr().decHP(200);  // 74 %
    ASSERT_TRUE(t.runUntil([&] { return casts() == 1; }, 24));
    auto blows = [&] {
      std::vector<double> at;
      for (const auto& e : t.heard.got)
        if (const auto* b = std::get_if<NBeHurt>(&e.notice); b && b->APID == 0 && b->SID == 1 && b->PID == 1001)
          at.push_back(e.time);
      return at;
    };
    ASSERT_TRUE(t.runUntil([&] { return blows().size() == 1; }, 12 * 6));
    if (killedEarly) u.attr().killMyself();
    ASSERT_TRUE(t.runUntil([&] { return blows().size() == 2; }, 12));
    const std::vector<double> at = blows();
    EXPECT_GE(at[1] - at[0], killedEarly ? 0 : 0.1 - 1e-9);
    EXPECT_LE(at[1] - at[0], 0.1 + 2.0 / 12);
    t.frames(2);
    EXPECT_TRUE(u.isDead());
  }
}

// 10021.1 from 5 s on, every 15 s: three 1008 a cast, which live 40 s, so
// at most six stand when a cast comes and the cap of nine culls none.
TEST_F(MonsterRows, TheSummonerCallsThreeAtEachCastAndItsCapCullsNone) {
  UnitBattleData m = standing(10021, 1, {600, 150}, 1e6, {10, 0, 0, 0});
  m.Color = 10;
  addTheirs(m);
  UnitBattleData h = standing(1, 1, {300, 150}, 1e8);
  h.Attr2.AtkSpeed = 0;
  addMine(h);
  ASSERT_TRUE(enter());
  frames(12 * 40);
  std::vector<double> casts;
  for (const auto& e : heard.got)
    if (const auto* p = std::get_if<NPreAttack>(&e.notice); p && p->PID == 0 && p->ID == 1 && p->SID == 1)
      casts.push_back(e.time);
  std::map<double, int> births;  // battle time -> summons born
  int standingAtMost = 0, alive = 0;
  for (const auto& e : heard.got) {
    if (const auto* b = std::get_if<NMonsterBirth>(&e.notice); b && b->PID == 0 && b->HData.monsterID() == 1008) {
      ++births[e.time];
      standingAtMost = std::max(standingAtMost, ++alive);
    }
    if (const auto* st = std::get_if<NChangeState>(&e.notice); st && st->PID == 0 && st->ID != 1 && st->State == STATE_die)
      --alive;
  }
  ASSERT_EQ(casts.size(), 3u);
  EXPECT_GE(casts[0], 5 - 1e-9);
  for (std::size_t i = 1; i < casts.size(); ++i) EXPECT_GE(casts[i] - casts[i - 1], 15 - 1e-9);
  ASSERT_EQ(births.size(), 3u);
  for (const auto& [at, n] : births) EXPECT_EQ(n, 3) << at;
  EXPECT_EQ(standingAtMost, 9);
  EXPECT_EQ(alive, 9);  // none culled, none gone before its 40 s
}

// The boss at level 60: its pound strikes every hero within 400 for a stun
// of 4 s and raises its own physical attack by V2 920 while its armour drops
// by R 920; its summons come three at a cast from 15 s on with two heroes
// feared, its ground strike lays three ground effects at once from 18 s on,
// and each of those casts stacks more attack.
TEST_F(MonsterRows, TheBossPoundsSummonsFearsLaysItsGroundAndGrowsStronger) {
  UnitBattleData boss = monster(10500, {640, 150});
  boss.Lvl = 60;
  boss.Color = 40;
  boss.SkillLv = {60, 60, 60, 60};
  boss.Attr2.PAttack = 1000;
  boss.Attr2.PArmor = 2000;
  addTheirs(boss);
  for (int i = 0; i < 5; ++i) {
    UnitBattleData h = standing(1 + i, 1 + i, {400.0 + 60 * (i % 2), 60.0 + 50 * i}, 1e9);
    h.Attr2.AtkSpeed = 0;
    addMine(h);
  }
  ASSERT_TRUE(enter());
  BHero& b = theirs(1);
  const double attack = b.attr().getAttr(Attr_PAttack), armour = b.attr().getAttr(Attr_PArmor);
  auto pounds = [&] {
    int n = 0;
    for (const NPreAttack& p : heard.of<NPreAttack>()) n += p.PID == 0 && p.SID == 1;
    return n;
  };
  ASSERT_TRUE(runUntil([&] { return pounds() == 1; }, 24));
  // Its recovery over, the pound's statuses stand.
  frames(12 * 6);
  EXPECT_NEAR(b.attr().getAttr(Attr_PAttack) - attack, 920, 1e-6);
  EXPECT_NEAR(armour - b.attr().getAttr(Attr_PArmor), 920, 1e-6);
  // Summons, fear and ground by 30 s.
  frames(12 * 24);
  std::map<int, double> stunned;  // hero -> seconds stunned by the pound
  std::map<int, double> since;
  for (const auto& e : heard.got)
    if (const auto* c = std::get_if<NChangeStatus>(&e.notice); c && c->Status == HStatus_buff_1 && c->PID == 1001) {
      if (c->OpType == OPType_Add) since[c->ID] = e.time;
      else if (since.count(c->ID) && !stunned.count(c->ID)) stunned[c->ID] = e.time - since[c->ID];
    }
  EXPECT_FALSE(stunned.empty());
  for (const auto& [hero, seconds] : stunned) EXPECT_NEAR(seconds, 4, 0.2) << hero;
  std::map<double, int> births, grounds, fears;
  for (const auto& e : heard.got) {
    if (const auto* m = std::get_if<NMonsterBirth>(&e.notice); m && m->PID == 0 && m->HData.monsterID() == 1016)
      ++births[e.time];
    if (const auto* g = std::get_if<NChangeSceneStatus>(&e.notice); g && g->Status == 68 && g->OpType == OPType_Add)
      ++grounds[e.time];
    if (const auto* c = std::get_if<NChangeStatus>(&e.notice);
        c && c->Status == 63 && c->OpType == OPType_Add && c->PID == 1001 && c->DPID == 0 && c->DID == 1)
      ++fears[e.time];
  }
  ASSERT_FALSE(births.empty());
  EXPECT_GE(births.begin()->first, 15);
  for (const auto& [at, n] : births) EXPECT_EQ(n, 3) << at;
  ASSERT_FALSE(fears.empty());
  EXPECT_EQ(fears.begin()->second, 2);
  ASSERT_FALSE(grounds.empty());
  EXPECT_GE(grounds.begin()->first, 18);
  EXPECT_EQ(grounds.begin()->second, 3);
  // Each cast of skills 1 to 4 holds one more attack gain.
  EXPECT_GE(b.buff().statusCount(116), 3);
}

// 10035.1 on its unit's death, given a target: two split 1019 at its place,
// which outlive it and fight on 10036's rows; a unit that dies in its first
// second, before the skill may be used, calls up nothing.
TEST_F(MonsterRows, ADeathSplitsIntoTwoSummonsThatOutliveItsUnitOnceTheSkillMayBeUsed) {
  for (const bool targeted : {true, false}) {
    SCOPED_TRACE(targeted);
    struct Run final : MonsterRows {
      void TestBody() override {}
    } t;
    UnitBattleData m = standing(10035, 1, {600, 150}, 1e6, {10, 0, 0, 0});
    m.Color = 10;
    t.addTheirs(m);
    UnitBattleData other = standing(10030, 2, {900, 300}, 1e6);
    t.addTheirs(other);  // keeps the side in the battle
    UnitBattleData h = standing(1, 1, {450, 150}, 1e9);
    h.Attr2.AtkSpeed = 0;
    t.addMine(h);
    ASSERT_TRUE(t.enter());
    if (targeted) {
      ASSERT_TRUE(t.runUntil([&] { return t.theirs(1).getTarget() != kNoUnit; }, 120));
      t.frames(24);  // past the skill's first second
    }
    t.theirs(1).attr().killMyself();
    t.frames(12 * 5);
    std::vector<int> born;
    for (const NMonsterBirth& b : t.heard.of<NMonsterBirth>())
      if (b.PID == 0 && b.HData.monsterID() == 1019) born.push_back(b.HData.FmtIdx);
    if (!targeted) {
      EXPECT_TRUE(born.empty());
      continue;
    }
    ASSERT_EQ(born.size(), 2u);
    for (int fmt : born) {
      const BHero* s = t.battle.getHero(0, fmt);
      ASSERT_NE(s, nullptr);
      EXPECT_TRUE(s->isAliving() || !s->isDead());
      EXPECT_EQ(s->skill(0)->skillD().HeroID, 10036);
    }
  }
}

// 10001.1 channels on the ally lowest in HP share: status 18 on the one at
// 40 %, not the one at 60 %; broken off 2 s into the channel, the heal goes
// at once.
TEST_F(MonsterRows, TheChannelHealsTheLowestAllyAndItsHealGoesWhenItBreaks) {
  addTheirs(monster(10001, {700, 150}));
  for (int i = 0; i < 2; ++i) {
    UnitBattleData ally = standing(10027 + i, 2 + i, {760, 60.0 + 180 * i}, 10000);
    ally.MonsterID = 10001;
    addTheirs(ally);
  }
  UnitBattleData h = standing(1, 1, {200, 150}, 1e9);
  h.Attr2.AtkSpeed = 0;
  addMine(h);
  ASSERT_TRUE(enter());
  theirs(2).attr().decHP(6000);  // 40 %
  theirs(3).attr().decHP(4000);  // 60 %
  ASSERT_TRUE(runUntil([&] {
    for (const NMidAttack& m : heard.of<NMidAttack>())
      if (m.PID == 0 && m.ID == 1 && m.SID == 1) return true;
    return false;
  }, 12 * 6));
  frames(24);
  EXPECT_EQ(theirs(2).buff().statusCount(18), 1);
  EXPECT_EQ(theirs(3).buff().statusCount(18), 0);
  EXPECT_GT(theirs(2).attr().getCurHP(), 4000);  // healed at once and on
  theirs(1).beInterruptSkill();
  EXPECT_EQ(theirs(2).buff().statusCount(18), 0);
}

// 10022.1 and 10023.1 break at any damaging hit of interrupt kind 1 or 2 in
// their wind-up, however small: the cast is lost with the energy spent.
TEST_F(MonsterRows, AOneHpHitInABreakableWindUpLosesTheCastAndItsEnergy) {
  for (const int model : {10022, 10023}) {
    SCOPED_TRACE(model);
    struct Run final : MonsterRows {
      void TestBody() override {}
    } t;
    t.addTheirs(monster(model, {700, 150}));
    UnitBattleData h = standing(1, 1, {400, 150}, 1e9);
    h.Attr2.AtkSpeed = 0;
    t.addMine(h);
    ASSERT_TRUE(t.enter());
    auto windUps = [&] {
      int n = 0;
      for (const NPreAttack& p : t.heard.of<NPreAttack>()) n += p.PID == 0 && p.SID == 1;
      return n;
    };
    ASSERT_TRUE(t.runUntil([&] { return windUps() == 1; }, 12 * 5));
    BHero& u = t.theirs(1);
    t.frames(6);
    u.beHurt(nullptr, 1, false, t.mine(1).handle(), {});
    t.frames(12 * 8);
    for (const NBeHurt& b : t.heard.of<NBeHurt>()) EXPECT_FALSE(b.APID == 0 && b.SID == 1);
    EXPECT_LT(u.attr().getCurMP(), 1000);
  }
}

// 10045.1's volley fires its shots (projectile 31) 0.25 s apart; broken off
// after the fifth, it fires no more.
TEST_F(MonsterRows, AVolleyBrokenOffAfterFiveShotsFiresNoMore) {
  addTheirs(monster(10045, {700, 150}));
  UnitBattleData h = standing(1, 1, {300, 150}, 1e9);
  h.Attr2.AtkSpeed = 0;
  addMine(h);
  ASSERT_TRUE(enter());
  auto shots = [&] {
    std::vector<double> at;
    for (const auto& e : heard.got)
      if (const auto* f = std::get_if<NAddFlyItem>(&e.notice); f && f->FlyType == 31) at.push_back(e.time);
    return at;
  };
  ASSERT_TRUE(runUntil([&] { return shots().size() == 5; }, 12 * 10));
  const std::vector<double> five = shots();
  for (std::size_t i = 1; i < five.size(); ++i) EXPECT_NEAR(five[i] - five[i - 1], 0.25, 1.0 / 12 + 1e-9);
  theirs(1).beInterruptSkill();
  frames(12 * 4);
  EXPECT_EQ(shots().size(), 5u);
}

}  // namespace
}  // namespace orv::app::battle
