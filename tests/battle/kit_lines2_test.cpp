// Rows of the shipped kits of heroes 25 to 47 and of their forms placed by
// hand, units just inside and just outside each reach: the bouncing shots
// of heroes 25 and 26, the death halos of heroes 25 and 26, the area skills
// an automatic player is refused with nobody in their area, and more; all
// at skill level 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SkillBattle.h"
#include "app/battle/buff/BBuffRegistry.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct KitLines2 : SkillBattle {
  KitLines2() { useShippedStatusKinds(); }
  // The hero in slot `fmt` of side 1 with its skill `skill` as its energy
  // skill, full, at skill level 10 in every slot.
  UnitBattleData& hero(int id, BPos at, int skill = 1, int fmt = 1, double hp = 100000) {
    UnitBattleData me = standing(id, fmt, at, hp, {10, 10, 10, 10});
    me.MPSkill = {skill};
    me.initMPValue = std::array<double, 2>{1000, 0};
    return addMine(me);
  }
  // A plain monster that stands and never strikes.
  UnitBattleData& foe(int fmtIdx, BPos at, double hp = 1e6) {
    UnitBattleData f = standing(10001, fmtIdx, at, hp);
    f.Attr2.AtkSpeed = 0;
    return addTheirs(f);
  }
  void cast(int fmt = 1) {
    FsmParams ask;
    ask.ManualFlag = true;
    mine(fmt).dealEvent(EVENT_use_skill, &ask);
  }
  static double lv(const props::LevelFormula& f, int level = 10) { return *f.at(level); }
  static double V(int hero, int idx) { return lv(props::skillprop().getProp(hero, idx)->V_Value); }
  static double V2(int hero, int idx) { return lv(props::skillprop().getProp(hero, idx)->V2_Value); }
  static double R(int hero, int idx) { return lv(props::skillprop().getProp(hero, idx)->R_Rate); }
  static double S(int hero, int idx) { return lv(props::skillprop().getProp(hero, idx)->S_Second); }
  // The battle times unit (pid, fmt) began a wind-up of skill `sid`.
  std::vector<double> windUps(int sid, int64_t pid = 1001, int fmt = 1) const {
    std::vector<double> out;
    for (const test::Heard::Entry& e : heard.got)
      if (const auto* p = std::get_if<NPreAttack>(&e.notice); p && p->PID == pid && p->ID == fmt && p->SID == sid)
        out.push_back(e.time);
    return out;
  }
  // The hits unit (apid, afmt) dealt with skill `sid`: (side, unit, value, time).
  struct Hit {
    int64_t pid;
    int unit;
    double value;
    double time;
  };
  std::vector<Hit> hitsBy(int sid, int64_t apid = 1001, int afmt = 1) const {
    std::vector<Hit> out;
    for (const test::Heard::Entry& e : heard.got)
      if (const auto* h = std::get_if<NBeHurt>(&e.notice); h && h->APID == apid && h->AID == afmt && h->SID == sid)
        out.push_back({h->PID, h->ID, h->Value, e.time});
    return out;
  }
  // The battle times a status was added to (or removed from) a unit.
  std::vector<double> statusTimes(int64_t pid, int fmt, int status, int op) const {
    std::vector<double> out;
    for (const test::Heard::Entry& e : heard.got)
      if (const auto* s = std::get_if<NChangeStatus>(&e.notice))
        if (s->PID == pid && s->ID == fmt && s->Status == status && s->OpType == op) out.push_back(e.time);
    return out;
  }
  std::size_t onceEffects(int oeid) const {
    std::size_t n = 0;
    for (const NSkillOnceEffect& o : heard.of<NSkillOnceEffect>()) n += o.OEID == oeid ? 1 : 0;
    return n;
  }
  bool runFor(double secs) {
    const double end = time() + secs;
    return runUntil([&] { return time() >= end - 1e-9; }, static_cast<int>(secs * 12) + 24);
  }
};

// ---- Bouncing shots -----------------------------------------------------------------------

// Hero 25's skill 3 and hero 26's skill 1 bounce up to seven hits, each leg
// to the nearest enemy within the row's reach of the unit just hit that the
// cast has not hit yet, else the nearest other one. With one other enemy
// just inside that reach the shot goes back and forth, four hits on the
// target; just outside it, the target alone is hit. The first flight goes at
// FlySpeed, every leg after it at a third of that; each hit stuns, hero 26's
// 0.1 s lifted to the one-second floor.
struct BounceRow {
  int hero, idx;
  double reach, stun;
};
struct BounceCase {
  BounceRow row;
  bool inside;
};
struct BounceRowKit : KitLines2, ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceRowKit, BouncesSevenTimesBetweenTwoEnemiesWithinItsReachAndStuns) {
  const BounceCase& c = GetParam();
  hero(c.row.hero, {200, 150}, c.row.idx);
  foe(1, {450, 150});
  foe(2, {450 + c.row.reach + (c.inside ? 0 : 1), 150});
  ASSERT_TRUE(enter());
  frames(3);
  mine(1).changeTarget(theirs(1).handle());
  cast();
  ASSERT_TRUE(runFor(20));
  const std::vector<Hit> hits = hitsBy(c.row.idx);
  std::vector<int> order;
  for (const Hit& h : hits) order.push_back(h.unit);
  if (!c.inside) {
    EXPECT_EQ(order, std::vector<int>{1});
  } else {
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 1, 2, 1}));
  }
  // The flights: the first at FlySpeed, the legs at a third of it.
  const props::SkillDataRow& row = *props::skilldataprop().getProp(c.row.hero, c.row.idx);
  std::vector<double> speeds;
  for (const NAddFlyItem& f : heard.of<NAddFlyItem>())
    if (f.FlyType == row.FlyType && f.RNCN > 0) speeds.push_back(getPointDis(f.SPos, f.EPos) / (f.RNCN / 12.0));
  ASSERT_EQ(speeds.size(), order.size());
  EXPECT_NEAR(speeds[0], row.FlySpeed, row.FlySpeed * 0.05);
  for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_NEAR(speeds[i], row.FlySpeed / 3.0, row.FlySpeed * 0.02) << i;
  // The lone target's stun lasts the row's time, at least the floor.
  if (c.inside) return;
  const auto on = statusTimes(0, 1, HStatus_buff_1, OPType_Add);
  const auto off = statusTimes(0, 1, HStatus_buff_1, OPType_Del);
  ASSERT_FALSE(on.empty());
  ASSERT_FALSE(off.empty());
  EXPECT_NEAR(off[0] - on[0], c.row.stun, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Heroes25And26, BounceRowKit,
                         ::testing::Values(BounceCase{{25, 3, 300, 1.5}, true}, BounceCase{{25, 3, 300, 1.5}, false},
                                           BounceCase{{26, 1, 280, 1.0}, true}, BounceCase{{26, 1, 280, 1.0}, false}),
                         [](const auto& info) {
                           return "Hero" + std::to_string(info.param.row.hero) +
                                  (info.param.inside ? "OtherEnemyAtTheReach" : "OtherEnemyJustBeyond");
                         });

// ---- Death halos --------------------------------------------------------------------------

// Hero 25's skill 4 feeds on the deaths of enemies that are not summons
// (+V magic attack, status 105), hero 26's skill 2 on those of allies that
// are not summons (+V magic attack and +V2 maximum HP, healed by as much,
// status 52). Each death of another kind gives nothing.
enum class Fallen { EnemyHero, EnemySummon, AllyHero, AllySummon };
struct DeathHaloCase {
  int hero, idx;
  Fallen fallen;
  bool gains;
};
std::string fallenName(Fallen f) {
  switch (f) {
    case Fallen::EnemyHero: return "EnemyHero";
    case Fallen::EnemySummon: return "EnemySummon";
    case Fallen::AllyHero: return "AllyHero";
    case Fallen::AllySummon: return "AllySummon";
  }
  return "";
}
struct DeathHaloKit : KitLines2, ::testing::WithParamInterface<DeathHaloCase> {};

TEST_P(DeathHaloKit, GainsOnceForEachDeathOfItsKindAndNothingForAnother) {
  const DeathHaloCase& c = GetParam();
  hero(c.hero, {300, 150});
  addMine(standing(2, 2, {200, 150}, 5000));
  UnitBattleData enemy = standing(3, 1, {900, 150}, 5000);
  enemy.Attr2.AtkSpeed = 0;
  addTheirs(enemy);
  foe(2, {1000, 150});
  ASSERT_TRUE(enter());
  frames(12);
  const double mAttack = mine(1).attr().getAttr(Attr_MAttack);
  const double maxHP = mine(1).attr().getMaxHP();
  const double hp = mine(1).attr().getCurHP();
  BHero* victim = nullptr;
  const UnitBattleData pet = standing(1013, 0, {0, 0}, 5000);
  switch (c.fallen) {
    case Fallen::EnemyHero: victim = &theirs(1); break;
    case Fallen::AllyHero: victim = &mine(2); break;
    case Fallen::EnemySummon: victim = theirs(1).player().callerBirth(theirs(1), pet, {800, 150}, 30, 0); break;
    case Fallen::AllySummon: victim = mine(2).player().callerBirth(mine(2), pet, {400, 150}, 30, 0); break;
  }
  ASSERT_NE(victim, nullptr);
  frames(2);
  victim->attr().killMyself();
  ASSERT_TRUE(victim->isDead());
  frames(12);
  const double v = V(c.hero, c.idx);
  EXPECT_NEAR(mine(1).attr().getAttr(Attr_MAttack) - mAttack, c.gains ? v : 0, 1e-6);
  const double v2 = c.hero == 26 && c.gains ? V2(c.hero, c.idx) : 0;
  EXPECT_NEAR(mine(1).attr().getMaxHP() - maxHP, v2, 1e-6);
  EXPECT_NEAR(mine(1).attr().getCurHP() - hp, v2, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Heroes25And26, DeathHaloKit,
    ::testing::Values(DeathHaloCase{25, 4, Fallen::EnemyHero, true}, DeathHaloCase{25, 4, Fallen::EnemySummon, false},
                      DeathHaloCase{25, 4, Fallen::AllyHero, false}, DeathHaloCase{25, 4, Fallen::AllySummon, false},
                      DeathHaloCase{26, 2, Fallen::AllyHero, true}, DeathHaloCase{26, 2, Fallen::AllySummon, false},
                      DeathHaloCase{26, 2, Fallen::EnemyHero, false}, DeathHaloCase{26, 2, Fallen::EnemySummon, false}),
    [](const auto& info) { return "Hero" + std::to_string(info.param.hero) + fallenName(info.param.fallen) + "Dies"; });


// ---- Area skills an automatic player is refused -------------------------------------------

// Hero 29's skill 3 (every enemy within 300 of him) and hero 40's skill 4
// (every enemy within 250) need someone in their area. With automatic play
// on, hero 29's full energy casts its skill at once on an enemy at 300 and
// is refused, silently, with the enemy a step further; hero 40's chance
// passive strikes an enemy at 250 and never one just beyond.
struct AreaRefusal {
  int hero, idx;
  double reach;
  bool energySkill;  // else a chance passive, tried before each normal attack
  bool inside;
};
struct AreaRefusalKit : KitLines2, ::testing::WithParamInterface<AreaRefusal> {};

TEST_P(AreaRefusalKit, CastsOnAnEnemyAtTheReachAndIsRefusedWithNoneThere) {
  const AreaRefusal& c = GetParam();
  UnitBattleData& me = hero(c.hero, {300, 150}, c.energySkill ? c.idx : 1);
  me.Attr3.PCrit = 0;
  if (!c.energySkill) me.initMPValue = std::array<double, 2>{0, 0};
  foe(1, {300 + c.reach + (c.inside ? 0 : 1), 150});
  ASSERT_TRUE(enter());
  mine(1).player().setAuto(true);
  ASSERT_TRUE(runFor(c.energySkill ? 5 : 100));
  const std::vector<double> at = windUps(c.idx);
  if (c.inside) {
    ASSERT_FALSE(at.empty());
    if (c.energySkill) {
      EXPECT_LT(at[0], 4.0);  // cast by the automatic player once it stands
    }
    EXPECT_FALSE(hitsBy(c.idx).empty());
  } else {
    EXPECT_TRUE(at.empty()) << at[0];
    // An automatic player's refusal is not told as a refused request.
    for (const NUseSkillAck& a : heard.of<NUseSkillAck>()) EXPECT_EQ(a.ErrCode, 0);
    if (c.energySkill) {
      EXPECT_DOUBLE_EQ(mine(1).attr().getCurMP(), 1000);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Heroes29And40, AreaRefusalKit,
                         ::testing::Values(AreaRefusal{29, 3, 300, true, true}, AreaRefusal{29, 3, 300, true, false},
                                           AreaRefusal{40, 4, 250, false, true},
                                           AreaRefusal{40, 4, 250, false, false}),
                         [](const auto& info) {
                           return "Hero" + std::to_string(info.param.hero) +
                                  (info.param.inside ? "EnemyAtTheReach" : "EnemyJustBeyond");
                         });

// ---- Holds that break a cast -------------------------------------------------------------

// Hero 26's bouncing shot stuns each unit it hits (0.1 s in the row, lifted
// to the one-second floor) and hero 34's skill 1 holds each enemy it
// strikes for 0.3 s (status 70): cast by the enemy side, either breaks off
// hero 47's twenty pulses on the spot for good, and he stays where he was.
struct BreakCase {
  int hero, idx, status;
  double hold;
};
struct CastBreakKit : KitLines2, ::testing::WithParamInterface<BreakCase> {};

TEST_P(CastBreakKit, TheHitHoldsTheEnemyAndBreaksItsChannel) {
  const BreakCase& c = GetParam();
  hero(47, {300, 150}, 1, 1, 1e9);
  // The enemy casts its energy skill by itself once its gauge is full.
  UnitBattleData breaker = standing(c.hero, 1, {450, 150}, 1e9, {10, 10, 10, 10});
  breaker.MPSkill = {c.idx, c.idx};
  breaker.initMPValue = std::array<double, 2>{1000, 1000};
  addTheirs(breaker);
  ASSERT_TRUE(enter());
  frames(3);
  mine(1).changeTarget(theirs(1).handle());
  cast();
  ASSERT_TRUE(runUntil([&] { return !hitsBy(1).empty(); }, 48));  // the channel runs
  ASSERT_TRUE(runUntil([&] { return !hitsBy(c.idx, 0, 1).empty(); }, 100));
  const std::size_t pulses = hitsBy(1).size();
  ASSERT_LT(pulses, 20u);
  const std::vector<double> held = statusTimes(1001, 1, c.status, OPType_Add);
  ASSERT_FALSE(held.empty());
  EXPECT_NEAR(held[0], hitsBy(c.idx, 0, 1)[0].time, 1e-9);
  EXPECT_EQ(mine(1).curSkill(), nullptr);
  ASSERT_TRUE(runFor(3));
  EXPECT_EQ(hitsBy(1).size(), pulses);  // broken off, not resumed
  EXPECT_DOUBLE_EQ(mine(1).getPos().x, 300);
  const std::vector<double> freed = statusTimes(1001, 1, c.status, OPType_Del);
  ASSERT_FALSE(freed.empty());
  EXPECT_GE(freed[0] - held[0], c.hold - 1e-9);
  EXPECT_LE(freed[0] - held[0], c.hold + BattleLogicFrameInteval + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Heroes26And34, CastBreakKit,
                         ::testing::Values(BreakCase{26, 1, HStatus_buff_1, 1.0}, BreakCase{34, 1, 70, 0.3}),
                         [](const auto& info) { return "Hero" + std::to_string(info.param.hero); });

// ---- Gifts to the side --------------------------------------------------------------------

// Hero 31's skill 2 gives V energy (one-shot 14) to the ally with the most
// energy short of full, else to himself; hero 32's skill 2 shields the ally
// missing the most HP (status 67), else himself. A summon is never chosen.
struct GiftCase {
  const char* name;
  int hero;
  // Units of side 1 after the hero: -1 a hero, else the share of the
  // resource the gift looks at (energy for 31, HP for 32).
  double allyShare, otherShare, summonShare;
  int receiver;  // formation index of the unit chosen: 1 the hero itself
};
struct GiftKit : KitLines2, ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftKit, GoesToTheAllyItChoosesElseToTheHeroAndNeverToASummon) {
  const GiftCase& c = GetParam();
  UnitBattleData& me = hero(c.hero, {300, 150}, 1);
  me.initMPValue = std::array<double, 2>{0, 0};
  addMine(standing(2, 2, {250, 100}, 10000));
  addMine(standing(4, 3, {250, 200}, 10000));
  foe(1, {1100, 150});
  ASSERT_TRUE(enter());
  frames(3);
  BHero* pet = mine(2).player().callerBirth(mine(2), standing(1013, 0, {0, 0}, 10000), {350, 250}, 60, 0);
  ASSERT_NE(pet, nullptr);
  auto setShare = [&](BHero& u, double share) {
    if (c.hero == 31) {
      u.attr().decMP(u.attr().getCurMP());
      u.attr().addMP(1000 * share);
    } else {
      u.attr().decHP(u.attr().getMaxHP() * (1 - share));
    }
  };
  setShare(mine(2), c.allyShare);
  setShare(mine(3), c.otherShare);
  setShare(*pet, c.summonShare);
  heard.clear();
  ASSERT_TRUE(runUntil([&] { return !windUps(2).empty(); }, 12 * 12));
  frames(30);
  std::vector<int> chosen;
  if (c.hero == 31) {
    for (const NChangeMP& m : heard.of<NChangeMP>())
      if (m.Type == MP_CType_OE && m.PID == 1001) {
        chosen.push_back(m.ID);
        EXPECT_NEAR(m.Value, V(31, 2), 1e-6);
      }
  } else {
    for (const test::Heard::Entry& e : heard.got)
      if (const auto* s = std::get_if<NChangeStatus>(&e.notice); s && s->Status == 67 && s->OpType == OPType_Add)
        chosen.push_back(s->PID == 1001 ? s->ID : -1);
  }
  EXPECT_EQ(chosen, std::vector<int>{c.receiver});
}

INSTANTIATE_TEST_SUITE_P(Heroes31And32, GiftKit,
                         ::testing::Values(GiftCase{"EnergyToTheAllyClosestToFull", 31, 0.5, 0.2, 0.9, 2},
                                           GiftCase{"EnergyToHimselfWithAlliesEmptyOrFull", 31, 0, 1, 0.5, 1},
                                           GiftCase{"ShieldOnTheAllyMissingMost", 32, 0.4, 0.7, 0.1, 2},
                                           GiftCase{"ShieldOnHimselfWithNobodyHurt", 32, 1, 1, 0.2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Hero 31's revival --------------------------------------------------------------------

// Hero 31's skill 4 revives the latest dead ally (not a summon) that died at
// most 5 s before the revival is free again, at R % of its HP and with no
// energy. A first revival at 5 s puts it in its 30 s cooldown; a second
// ally dying 4 s before the cooldown ends comes back, one dying 6 s before
// it stays dead, and a summon's death brings nobody back.
struct RevivalCase {
  const char* name;
  double deadBeforeFree;  // seconds the second death lies before the cooldown ends
  bool summon;
  bool revived;
};
struct RevivalKit : KitLines2, ::testing::WithParamInterface<RevivalCase> {};

TEST_P(RevivalKit, RevivesTheLatestDeadAllyWithinFiveSecondsAtRPercentWithNoEnergy) {
  const RevivalCase& c = GetParam();
  hero(31, {300, 150});
  addMine(standing(2, 2, {200, 100}, 1000));
  addMine(standing(4, 3, {200, 200}, 1000));
  foe(1, {1100, 150});
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runFor(5));
  mine(2).attr().killMyself();
  ASSERT_TRUE(runUntil([&] { return !mine(2).isDead(); }, 60));
  const double firstRevival = windUps(4).at(0);
  ASSERT_TRUE(runUntil([&] { return time() >= firstRevival + 30 - c.deadBeforeFree; }, 12 * 40));
  BHero* second = &mine(3);
  if (c.summon) {
    second = mine(3).player().callerBirth(mine(3), standing(1013, 0, {0, 0}, 1000), {250, 250}, 60, 0);
    ASSERT_NE(second, nullptr);
    frames(1);
  } else {
    mine(3).attr().addMP(500);
  }
  second->attr().killMyself();
  ASSERT_TRUE(runFor(c.deadBeforeFree + 2));
  EXPECT_EQ(windUps(4).size(), c.revived ? 2u : 1u);
  EXPECT_EQ(!mine(3).isDead(), c.revived || c.summon);
  if (c.revived) {
    EXPECT_NEAR(mine(3).attr().getCurHP(), mine(3).attr().getMaxHP() * R(31, 4) / 100, 1);
    EXPECT_DOUBLE_EQ(mine(3).attr().getCurMP(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Hero31, RevivalKit,
                         ::testing::Values(RevivalCase{"AllyDead4s", 4, false, true},
                                           RevivalCase{"AllyDead6s", 6, false, false},
                                           RevivalCase{"ASummonsDeath", 4, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });


// ---- Channels -----------------------------------------------------------------------------

// Hero 32's skill 1 pulses twelve times 0.3 s apart around where he stands
// at each pulse (260): walking on through it, an enemy he leaves behind is struck
// by the first pulses only and one he walks up to by the last only. Its +90
// move speed (status 31) lasts the channel, not the status's 5 s.
TEST_F(KitLines2, Hero32sPulsesFollowHimAsHeWalksAndHisSpeedEndsWithThem) {
  UnitBattleData& me = hero(32, {300, 150});
  me.Attr2.MvSpeed = 100;
  foe(1, {300, 300});  // 150 from where he starts
  foe(2, {900, 150});  // 600 ahead: within 260 once he has walked 340
  ASSERT_TRUE(enter());
  frames(3);
  const double walk = mine(1).attr().getAttr(Attr_MvSpeed);
  mine(1).changeTarget(theirs(1).handle());
  cast();
  ASSERT_TRUE(runUntil([&] { return !hitsBy(1).empty(); }, 120));
  FsmParams go;
  go.Pos = BPos{1100, 150};
  mine(1).dealEvent(EVENT_move, &go);
  ASSERT_TRUE(runFor(6));
  const std::vector<Hit> hits = hitsBy(1);
  std::vector<double> pulses;
  std::vector<double> near, far;
  for (const Hit& h : hits) {
    if (pulses.empty() || h.time - pulses.back() > 1e-6) pulses.push_back(h.time);
    (h.unit == 1 ? near : far).push_back(h.time);
  }
  // A pulse that finds nobody strikes nothing: those that struck lie on
  // one grid of twelve, 0.3 s apart rounded up to whole frames.
  ASSERT_GE(pulses.size(), 2u);
  double gap = 1e9;
  for (std::size_t i = 1; i < pulses.size(); ++i) gap = std::min(gap, pulses[i] - pulses[i - 1]);
  EXPECT_GE(gap, 0.3 - 1e-9);
  EXPECT_LT(gap, 0.3 + 0.1);
  for (double t : pulses) {
    const double k = (t - pulses.front()) / gap;
    EXPECT_NEAR(k, std::round(k), 1e-6);
  }
  EXPECT_NEAR((pulses.back() - pulses.front()) / gap, 11, 1e-6) << ::testing::PrintToString(pulses);
  ASSERT_FALSE(near.empty());
  ASSERT_FALSE(far.empty());
  EXPECT_LT(near.size(), 12u);
  EXPECT_LT(far.size(), 12u);
  EXPECT_LT(near.back(), far.front());  // left behind before he reached the other
  EXPECT_GT(mine(1).getPos().x, 600);   // he walked on while it pulsed
  // The speed came with the cast and went with the last pulse.
  const auto on = statusTimes(1001, 1, 31, OPType_Add);
  const auto off = statusTimes(1001, 1, 31, OPType_Del);
  ASSERT_EQ(on.size(), 1u);
  ASSERT_EQ(off.size(), 1u);
  EXPECT_LE(off[0], pulses.back() + 0.1);
  EXPECT_LT(off[0] - on[0], 5 - 0.5);
  EXPECT_DOUBLE_EQ(mine(1).attr().getAttr(Attr_MvSpeed), walk);
}

// Hero 32's skill 3 hides him for 8 s (status 36) and makes him invincible
// for 2 s (status 102); his shield gift (skill 2, due from 7 s) waits while
// he hides.
TEST_F(KitLines2, Hero32HidesFor8sInvincibleFor2sAndGivesNoShieldMeanwhile) {
  hero(32, {300, 150}, 3);
  foe(1, {1100, 150});
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runFor(5.5));
  cast();
  ASSERT_TRUE(runUntil([&] { return !statusTimes(1001, 1, 36, OPType_Add).empty(); }, 60));
  std::vector<int> guardedAt;
  ASSERT_TRUE(runFor(1.9));
  guardedAt.push_back(mine(1).buff().statusCount(HStatus_buff_102));
  ASSERT_TRUE(runFor(0.25));
  guardedAt.push_back(mine(1).buff().statusCount(HStatus_buff_102));
  ASSERT_TRUE(runFor(10));
  const auto hid = statusTimes(1001, 1, 36, OPType_Add);
  const auto shown = statusTimes(1001, 1, 36, OPType_Del);
  ASSERT_EQ(hid.size(), 1u);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0] - hid[0], 8, 0.1);
  // Status 102 is never told: read while it runs.
  ASSERT_EQ(guardedAt.size(), 2u);
  EXPECT_EQ(guardedAt[0], 1);
  EXPECT_EQ(guardedAt[1], 0);
  const std::vector<double> gifts = windUps(2);
  ASSERT_FALSE(gifts.empty());  // it came once he showed himself
  EXPECT_GE(gifts[0], shown[0]);
}

// Hero 33's skill 1 strikes its target three times 1 s apart: a target that
// falls to the first strike gives way to the nearest enemy ahead of him,
// and with none ahead the last two strikes hit nothing, the phase still
// running its three strikes.
struct StrikeOnCase {
  const char* name;
  bool enemyAhead;
};
struct StrikeOnKit : KitLines2, ::testing::WithParamInterface<StrikeOnCase> {};

TEST_P(StrikeOnKit, Hero33sStrikesGoOnToTheEnemyAheadOrHitNothing) {
  const StrikeOnCase& c = GetParam();
  hero(33, {400, 150});
  foe(1, {700, 150}, 10);  // falls to the first strike
  foe(2, c.enemyAhead ? BPos{1000, 150} : BPos{100, 150});
  ASSERT_TRUE(enter());
  frames(3);
  mine(1).changeTarget(theirs(1).handle());
  cast();
  ASSERT_TRUE(runFor(8));
  const std::vector<Hit> hits = hitsBy(1);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].unit, 1);
  EXPECT_TRUE(theirs(1).isDead());
  if (c.enemyAhead) {
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].unit, 2);
    EXPECT_EQ(hits[2].unit, 2);
    EXPECT_NEAR(hits[2].time - hits[0].time, 2, 0.1);
  } else {
    EXPECT_EQ(hits.size(), 1u);
  }
  // The effect phase ran its three strikes: its end comes 2 s after the
  // first, plus the recovery.
  std::optional<double> ended;
  for (const test::Heard::Entry& e : heard.got)
    if (const auto* l = std::get_if<NLastAttack>(&e.notice); l && l->PID == 1001 && l->ID == 1 && l->SID == 1 && !ended)
      ended = e.time;
  ASSERT_TRUE(ended);
  EXPECT_GE(*ended, hits[0].time + 2 - 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Hero33, StrikeOnKit,
                         ::testing::Values(StrikeOnCase{"AnEnemyAhead", true}, StrikeOnCase{"NoneAhead", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hero 47's skill 1 pulses twenty times in the box ahead of him fixed when
// it is cast: placed elsewhere meanwhile he still strikes the enemy in it;
// a stun on him ends it.
struct HolyBoxCase {
  const char* name;
  bool stunned;
};
struct HolyBoxKit : KitLines2, ::testing::WithParamInterface<HolyBoxCase> {};

TEST_P(HolyBoxKit, Hero47StrikesItsFixedBoxTwentyTimesUnlessStunned) {
  const HolyBoxCase& c = GetParam();
  hero(47, {300, 150});
  foe(1, {700, 150});
  ASSERT_TRUE(enter());
  frames(3);
  mine(1).changeTarget(theirs(1).handle());
  cast();
  ASSERT_TRUE(runUntil([&] { return hitsBy(1).size() >= 5; }, 200));
  if (c.stunned) {
    ASSERT_NE(mine(1).buff().addStatus(BuffSkill{theirs(1).handle(), 1, 2, 3, 0}, HStatus_buff_1, 2), nullptr);
  } else {
    place(mine(1), {300, 280});  // the box stays where it was cast
  }
  ASSERT_TRUE(runFor(8));
  const std::size_t n = hitsBy(1).size();
  if (c.stunned) {
    EXPECT_GE(n, 5u);
    EXPECT_LE(n, 6u);
  } else {
    EXPECT_EQ(n, 20u);
  }
}

INSTANTIATE_TEST_SUITE_P(Hero47, HolyBoxKit,
                         ::testing::Values(HolyBoxCase{"MovedAway", false}, HolyBoxCase{"Stunned", true}),
                         [](const auto& info) { return std::string(info.param.name); });


// ---- Hero 34 -------------------------------------------------------------------------------

// Hero 34's skill 1 strikes every enemy within 280 of her (not one a step
// further) and each kill gives back V2 % of her HP.
TEST_F(KitLines2, Hero34StrikesEveryEnemyWithin280AndEachKillHealsHerV2Percent) {
  hero(34, {300, 150});
  foe(1, {580, 150}, 10);  // at 280: falls to the strike
  foe(2, {19, 150});       // at 281
  foe(3, {300, 20});       // at 130
  ASSERT_TRUE(enter());
  frames(3);
  const double max = mine(1).attr().getMaxHP();
  mine(1).attr().decHP(max / 2);
  const double before = mine(1).attr().getCurHP();
  mine(1).changeTarget(theirs(3).handle());
  cast();
  ASSERT_TRUE(runUntil([&] { return !hitsBy(1).empty(); }, 200));
  frames(2);
  std::set<int> struck;
  for (const Hit& h : hitsBy(1)) struck.insert(h.unit);
  EXPECT_EQ(struck, (std::set<int>{1, 3}));
  EXPECT_TRUE(theirs(1).isDead());
  frames(24);
  // The cost (R %), then the one kill's V2 % back.
  EXPECT_NEAR(mine(1).attr().getCurHP(), before - max * R(34, 1) / 100 + max * V2(34, 1) / 100, 1);
}

// Hero 34's skill 2 answers a loss that leaves her at or below 50 % of her
// HP, not one at 55 %: +V attack for 10 s (status 37, no slow); again only
// once 25 s have passed.
TEST_F(KitLines2, Hero34sFuryComesAtHalfHPNotAbove) {
  UnitBattleData& me = hero(34, {300, 150});
  me.Attr2.MvSpeed = 100;
  foe(1, {1200, 150});
  ASSERT_TRUE(enter());
  frames(3);
  const double max = mine(1).attr().getMaxHP();
  const double walk = mine(1).attr().getAttr(Attr_MvSpeed);
  mine(1).attr().decHP(max * 0.45);  // to 55 %
  ASSERT_TRUE(runFor(3));
  EXPECT_TRUE(windUps(2).empty());
  mine(1).attr().decHP(mine(1).attr().getCurHP() - max / 2);  // to 50 % exactly
  ASSERT_TRUE(runUntil([&] { return !statusTimes(1001, 1, 37, OPType_Add).empty(); }, 60));
  const double first = windUps(2).at(0);
  EXPECT_NEAR(mine(1).attr().getAttr(Attr_MvSpeed), walk, 1e-9);  // p2 0: no slow
  ASSERT_TRUE(runUntil([&] { return time() >= first + 20; }, 12 * 30));
  mine(1).attr().decHP(max * 0.1);
  ASSERT_TRUE(runFor(2));
  EXPECT_EQ(windUps(2).size(), 1u);  // within its 25 s
  ASSERT_TRUE(runUntil([&] { return time() >= first + 25.2; }, 12 * 30));
  mine(1).attr().decHP(max * 0.05);
  ASSERT_TRUE(runFor(3));
  ASSERT_EQ(windUps(2).size(), 2u);
  EXPECT_GE(windUps(2)[1] - first, 25);
}

// ---- Counters ------------------------------------------------------------------------------

// Hero 35's skill 2 and hero 38's skill 2 answer an attacker within 200,
// not one at 210, at most once each cooldown (18 s / 20 s), whatever their
// Rate: hero 35 with a stunning blow, hero 38 with a dash and a push
// (status 20).
struct CounterCase {
  int hero;
  double cd;
  bool inside;
};
struct CounterKit : KitLines2, ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterKit, AnswersAnAttackerWithin200OnceACooldown) {
  const CounterCase& c = GetParam();
  hero(c.hero, {300, 150}, 1, 1, 1e7).initMPValue = std::array<double, 2>{0, 0};
  UnitBattleData archer = standing(10004, 1, {300 + (c.inside ? 190.0 : 210.0), 150}, 1e7);
  addTheirs(archer);
  ASSERT_TRUE(enter());
  frames(3);
  ASSERT_TRUE(runFor(45));
  const std::vector<double> at = windUps(2);
  if (!c.inside) {
    EXPECT_TRUE(at.empty()) << at[0];
    return;
  }
  ASSERT_GE(at.size(), 2u);
  EXPECT_LT(at[0], 5);  // the first attack that lands
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], c.cd - 1e-9);
  EXPECT_LE(at.size(), static_cast<std::size_t>(45 / c.cd) + 1);
  ASSERT_FALSE(hitsBy(2).empty());
  EXPECT_EQ(hitsBy(2)[0].unit, 1);
  if (c.hero == 35) {
    EXPECT_FALSE(statusTimes(0, 1, HStatus_buff_1, OPType_Add).empty());
  } else {
    // A unit that cannot walk is held in place: the push is applied but
    // moves nothing, and is not announced.
    EXPECT_TRUE(statusTimes(0, 1, 20, OPType_Add).empty());
    EXPECT_NEAR(theirs(1).getPos().x, 490, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Heroes35And38, CounterKit,
                         ::testing::Values(CounterCase{35, 18, true}, CounterCase{35, 18, false},
                                           CounterCase{38, 20, true}, CounterCase{38, 20, false}),
                         [](const auto& info) {
                           return "Hero" + std::to_string(info.param.hero) +
                                  (info.param.inside ? "AttackerAt190" : "AttackerAt210");
                         });

// Hero 38's counter pushes the attacker it dashes at 125 away from him at
// once, and the push holds it for 0.3 s whatever keep time the row gives.
TEST_F(KitLines2, Hero38sCounterPushesAWalkingAttacker125AwayFor0_3s) {
  hero(38, {300, 150}, 1, 1, 1e7).initMPValue = std::array<double, 2>{0, 0};
  addTheirs(test::unitRecord(10004, 1, 1e7, BPos{490, 150}));  // walks at 120
  ASSERT_TRUE(enter());
  double before = theirs(1).getPos().x;
  ASSERT_TRUE(runUntil(
      [&] {
        if (theirs(1).buff().haveStatus(20)) return true;
        before = theirs(1).getPos().x;
        return false;
      },
      12 * 10));
  const BBuff* push = theirs(1).buff().getFirstObjByStatus(20);
  ASSERT_NE(push, nullptr);
  EXPECT_DOUBLE_EQ(push->keepTime(), 0.3);
  EXPECT_LT(mine(1).getPos().x, before);  // pushed away from him, to the right
  EXPECT_NEAR(theirs(1).getPos().x - before, 125, 1e-9);
  const std::vector<double> added = statusTimes(0, 1, 20, OPType_Add);
  ASSERT_EQ(added.size(), 1u);
  ASSERT_TRUE(runUntil([&] { return !theirs(1).buff().haveStatus(20); }, 12));
  const std::vector<double> gone = statusTimes(0, 1, 20, OPType_Del);
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_GE(gone[0] - added[0], 0.3 - 1e-9);
  EXPECT_LE(gone[0] - added[0], 0.3 + BattleLogicFrameInteval + 1e-9);
}

// ---- Hero 36 -------------------------------------------------------------------------------

// Hero 36's skill 1 takes the farthest enemy within 1200 (the whole field),
// stuns it through its immunity and trades places with it.
TEST_F(KitLines2, Hero36SwapsWithTheFarthestEnemyAndStunsItThroughImmunity) {
  hero(36, {100, 150});
  foe(1, {400, 150});
  foe(2, {1100, 150});
  foe(3, {700, 280});
  ASSERT_TRUE(enter());
  frames(3);
  theirs(2).buff().cAddBuffRef(1);  // takes no negative status
  cast();
  ASSERT_TRUE(runUntil([&] { return !hitsBy(1).empty(); }, 200));
  frames(2);
  EXPECT_EQ(hitsBy(1)[0].unit, 2);
  EXPECT_EQ(onceEffects(15), 1u);
  EXPECT_NEAR(mine(1).getPos().x, 1100, 1);
  EXPECT_NEAR(theirs(2).getPos().x, 100, 1);
  EXPECT_EQ(theirs(2).buff().statusCount(HStatus_buff_1), 1);
}

// Hero 36's skill 4: at his death every living ally gains V physical and V
// magic attack for good; with no ally alive nothing is given.
struct LastRoarKit : KitLines2, ::testing::WithParamInterface<bool> {};

TEST_P(LastRoarKit, Hero36sDeathGivesEveryLivingAllyVAttack) {
  const bool alliesAlive = GetParam();
  hero(36, {300, 150});
  addMine(standing(2, 2, {200, 100}, 5000));
  addMine(standing(4, 3, {200, 200}, 5000));
  foe(1, {1100, 150});
  ASSERT_TRUE(enter());
  frames(3);
  if (!alliesAlive) {
    mine(2).attr().killMyself();
    mine(3).attr().killMyself();
  }
  const double p2 = mine(2).attr().getAttr(Attr_PAttack), m3 = mine(3).attr().getAttr(Attr_MAttack);
  frames(2);
  mine(1).attr().killMyself();
  frames(36);  // with nobody left the battle ends
  const double gain = alliesAlive ? V(36, 4) : 0;
  EXPECT_NEAR(mine(2).attr().getAttr(Attr_PAttack) - p2, gain, 1e-6);
  EXPECT_NEAR(mine(3).attr().getAttr(Attr_MAttack) - m3, gain, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Hero36, LastRoarKit, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "TwoAlliesAlive" : "NoAllyAlive"); });

// ---- Hero 42 -------------------------------------------------------------------------------

// Hero 42's skill 1 heals him R % of the damage it deals (one-shot 13): a
// dodged strike deals nothing and heals nothing. Against a target that
// dodges three strikes in four, a dozen casts show both.
TEST_F(KitLines2, Hero42HealsRPercentOfEachStrikeAndNothingForADodgedOne) {
  UnitBattleData& me = hero(42, {300, 150});
  me.SkillLv = {10, 0, 0, 0};  // no other skill of his heals him
  me.Attr3.Hit = 0;
  me.Attr3.PCrit = me.Attr3.MCrit = 0;
  UnitBattleData& f = foe(1, {380, 150}, 1e9);
  f.Attr3.Dodge = 1e6;
  ASSERT_TRUE(enter());
  frames(3);
  mine(1).attr().decHP(mine(1).attr().getMaxHP() / 2);
  int struck = 0, dodged = 0;
  for (int n = 0; n < 12; ++n) {
    heard.clear();
    mine(1).attr().addMP(1000);
    const double before = mine(1).attr().getCurHP();
    cast();
    ASSERT_TRUE(runUntil([&] { return !hitsBy(1).empty(); }, 120)) << n;
    frames(2);
    const double dealt = hitsBy(1)[0].value;
    const double healed = mine(1).attr().getCurHP() - before;
    if (dealt > 0) {
      ++struck;
      EXPECT_NEAR(healed, dealt * R(42, 1) / 100, 1) << n;
    } else {
      ++dodged;
      EXPECT_DOUBLE_EQ(healed, 0) << n;
    }
    frames(60);
  }
  EXPECT_GT(struck, 0);
  EXPECT_GT(dodged, 0);
}

// Hero 42's skill 3 hurts the enemies within 280 of him (one-shot 17) and
// heals the allies within 280, himself among them (one-shot 18); units a
// step further get nothing.
TEST_F(KitLines2, Hero42sTideHurtsEnemiesAndHealsAlliesWithin280) {
  hero(42, {400, 150}, 3);
  addMine(standing(2, 2, {120, 150}, 10000));  // at 280
  addMine(standing(4, 3, {119, 150}, 10000));  // at 281
  foe(1, {680, 150});  // at 280
  foe(2, {681, 150});  // at 281
  ASSERT_TRUE(enter());
  frames(3);
  for (int k = 1; k <= 3; ++k) mine(k).attr().decHP(mine(k).attr().getMaxHP() / 2);
  const double hp[4] = {0, mine(1).attr().getCurHP(), mine(2).attr().getCurHP(), mine(3).attr().getCurHP()};
  const double foeHP[3] = {0, theirs(1).attr().getCurHP(), theirs(2).attr().getCurHP()};
  cast();
  ASSERT_TRUE(runUntil([&] { return !windUps(3).empty(); }, 60));
  ASSERT_TRUE(runFor(5));
  EXPECT_GT(mine(1).attr().getCurHP(), hp[1]);
  EXPECT_GT(mine(2).attr().getCurHP(), hp[2]);
  EXPECT_DOUBLE_EQ(mine(3).attr().getCurHP(), hp[3]);
  EXPECT_LT(theirs(1).attr().getCurHP(), foeHP[1]);
  EXPECT_DOUBLE_EQ(theirs(2).attr().getCurHP(), foeHP[2]);
}


// ---- Summons -------------------------------------------------------------------------------

// The summons of model `model` raised for side 1: (formation index, birth time).
struct KitSummons : KitLines2 {
  std::vector<std::pair<int, double>> births(int model) const {
    std::vector<std::pair<int, double>> out;
    for (const test::Heard::Entry& e : heard.got)
      if (const auto* b = std::get_if<NMonsterBirth>(&e.notice); b && b->PID == 1001 && b->HData.monsterID() == model)
        out.push_back({b->HData.FmtIdx, e.time});
    return out;
  }
  std::size_t standingOf(int model) {
    std::size_t n = 0;
    for (const auto& [fmt, at] : births(model))
      if (const BHero* u = battle.getHero(1001, fmt); u && !u->isDead()) ++n;
    return n;
  }
};

// Hero 30's skill 1 places a turret (summon 1013) for 40 s with 900 energy,
// three at most: the fourth cast takes the oldest away. A turret never makes
// a normal attack and strikes the band ahead of it (1013.1) at most every 4 s.
TEST_F(KitSummons, Hero30sFourthTurretTakesTheOldestAwayAndTurretsOnlyCastEvery4s) {
  hero(30, {300, 150}).Color = 40;  // a summon opens the skill slots of its owner's colour
  foe(1, {380, 150});  // within a turret's reach
  ASSERT_TRUE(enter());
  frames(3);
  for (int n = 1; n <= 4; ++n) {
    mine(1).attr().addMP(1000);
    cast();
    ASSERT_TRUE(runUntil([&] { return births(1013).size() == static_cast<std::size_t>(n); }, 120)) << n;
    frames(30);
  }
  const auto b = births(1013);
  EXPECT_EQ(standingOf(1013), 3u);
  const BHero* oldest = battle.getHero(1001, b[0].first);
  EXPECT_TRUE(!oldest || oldest->isDead());
  for (const test::Heard::Entry& e : heard.got)
    if (const auto* m = std::get_if<NMonsterBirth>(&e.notice); m && m->HData.monsterID() == 1013) {
      EXPECT_DOUBLE_EQ(m->KP, 40);
    }
  const BHero* newest = battle.getHero(1001, b[3].first);
  ASSERT_NE(newest, nullptr);
  EXPECT_GE(newest->attr().getCurMP(), 900 - 1e-9);
  ASSERT_TRUE(runFor(20));
  for (const auto& [fmt, at] : b) {
    EXPECT_TRUE(windUps(0, 1001, fmt).empty()) << fmt << " " << ::testing::PrintToString(windUps(0, 1001, fmt)) << " born " << at;
    const std::vector<double> rays = windUps(1, 1001, fmt);
    for (std::size_t i = 1; i < rays.size(); ++i) EXPECT_GE(rays[i] - rays[i - 1], 4 - 1e-9);
  }
  EXPECT_FALSE(windUps(1, 1001, b[3].first).empty());
  EXPECT_FALSE(hitsBy(1, 1001, b[3].first).empty());
}

// Hero 43's skill 2 raises one pet (summon 1018) after 18 s and every 30 s:
// the second takes the first's place, never two at once, each for 50 s with
// 1000 energy; the pet goes with hero 43.
TEST_F(KitSummons, Hero43KeepsOnePetAtATimeAndItGoesWithHer) {
  hero(43, {300, 150}).Color = 40;
  foe(1, {1100, 150});
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return births(1018).size() == 2; }, 12 * 60));
  const auto b = births(1018);
  EXPECT_GE(b[0].second, 18);
  EXPECT_GE(b[1].second - b[0].second, 30 - 1e-9);
  frames(2);
  EXPECT_EQ(standingOf(1018), 1u);
  for (const test::Heard::Entry& e : heard.got)
    if (const auto* m = std::get_if<NMonsterBirth>(&e.notice); m && m->HData.monsterID() == 1018) {
      EXPECT_DOUBLE_EQ(m->KP, 50);
    }
  const BHero* pet = battle.getHero(1001, b[1].first);
  ASSERT_NE(pet, nullptr);
  EXPECT_GE(pet->attr().getCurMP(), 1000 - 1e-9);
  mine(1).attr().killMyself();
  frames(3);
  EXPECT_EQ(standingOf(1018), 0u);
}

// Hero 43's skill 3 drains V2 energy from the weakest enemy before its hit:
// one holding less is left at 0, and the hit lands all the same.
TEST_F(KitLines2, Hero43sArrowEmptiesATargetHoldingLessThanV2AndStillHits) {
  hero(43, {300, 150}, 3).SkillLv = {0, 0, 10, 0};
  foe(1, {700, 150}, 1e6);
  foe(2, {800, 100}, 5e5);  // the weakest
  ASSERT_TRUE(enter());
  frames(3);
  const double v2 = V2(43, 3);
  ASSERT_GT(v2, 1);
  theirs(2).attr().decMP(theirs(2).attr().getCurMP());
  theirs(2).attr().addMP(v2 - 1);
  cast();
  ASSERT_TRUE(runUntil([&] { return !hitsBy(3).empty(); }, 300));
  std::optional<NChangeMP> drain;
  for (const NChangeMP& m : heard.of<NChangeMP>())
    if (m.PID == 0 && m.ID == 2 && m.Type == MP_CType_BeSuck) drain = m;
  ASSERT_TRUE(drain);
  // It tells the whole V2 asked for and the energy held before; the drain
  // empties the unit, which holds after the frame only what the hit gave.
  EXPECT_DOUBLE_EQ(std::abs(drain->Value), v2);
  EXPECT_DOUBLE_EQ(drain->CurMP, v2 - 1);
  EXPECT_LT(theirs(2).attr().getCurMP(), 50);
  EXPECT_EQ(hitsBy(3)[0].unit, 2);
  EXPECT_GT(hitsBy(3)[0].value, 0);
}

// Hero 44's skill 2 (from 6 s) makes every unit of his side undodgeable
// (status 74) with +V physical attack (status 29) for 6 s; a summon that
// joins afterwards gets neither.
TEST_F(KitSummons, Hero44sStanceReachesHisSideForSixSecondsAndNotALateJoiner) {
  hero(44, {300, 150});
  addMine(standing(2, 2, {200, 150}, 10000));
  foe(1, {1100, 150});
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !statusTimes(1001, 2, 74, OPType_Add).empty(); }, 12 * 12));
  const double at = statusTimes(1001, 2, 74, OPType_Add)[0];
  EXPECT_GE(at, 6);
  EXPECT_EQ(mine(1).buff().statusCount(74), 1);
  EXPECT_EQ(mine(2).buff().statusCount(29), 1);
  const double before = mine(2).attr().getAttr(Attr_PAttack);
  BHero* late = mine(2).player().callerBirth(mine(2), standing(1013, 0, {0, 0}, 5000), {250, 250}, 60, 0);
  ASSERT_NE(late, nullptr);
  frames(2);
  EXPECT_EQ(late->buff().statusCount(74), 0);
  EXPECT_EQ(late->buff().statusCount(29), 0);
  ASSERT_TRUE(runUntil([&] { return !statusTimes(1001, 2, 74, OPType_Del).empty(); }, 12 * 8));
  EXPECT_NEAR(statusTimes(1001, 2, 74, OPType_Del)[0] - at, 6, 0.1);
  EXPECT_NEAR(before - mine(2).attr().getAttr(Attr_PAttack), V(44, 2), 1e-6);
}

// While hero 44's stance holds, his side's blows are never dodged: an
// ally's normal attacks on an enemy that dodges three in four miss before
// it and never during its 6 s.
TEST_F(KitSummons, Hero44sStanceLeavesNothingDodgedForSixSeconds) {
  hero(44, {100, 150});
  UnitBattleData striker = standing(2, 2, {500, 150}, 1e7);
  striker.Attr3.Hit = 0;
  striker.Attr2.AtkSpeed = 300;
  addMine(striker);
  foe(1, {600, 150}, 1e9).Attr3.Dodge = 5000;
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return !statusTimes(1001, 2, 74, OPType_Add).empty(); }, 12 * 12));
  const double from = statusTimes(1001, 2, 74, OPType_Add)[0];
  ASSERT_TRUE(runFor(6.5));
  int missedBefore = 0, during = 0, missedDuring = 0;
  for (const Hit& h : hitsBy(0, 1001, 2)) {
    if (h.time < from) missedBefore += h.value == 0 ? 1 : 0;
    if (h.time > from + 0.1 && h.time < from + 5.9) {
      ++during;
      missedDuring += h.value == 0 ? 1 : 0;
    }
  }
  EXPECT_GT(missedBefore, 0);
  EXPECT_GE(during, 4);  // unstanced, four hits in a row would be dodged-free 1 in 256
  EXPECT_EQ(missedDuring, 0);
}

// The summon 1004's side halo lets every normal attack of its side strike a
// second time at R %: over many attacks of an ally, about that share of
// them strikes twice; without the summon none does.
struct DoubleStrikeKit : KitSummons, ::testing::WithParamInterface<bool> {};

TEST_P(DoubleStrikeKit, Summon1004sSideStrikesTwiceAtRPercent) {
  const bool withSummon = GetParam();
  UnitBattleData striker = standing(2, 1, {300, 150}, 1e7, {1, 1, 1, 1});
  striker.Attr2.AtkSpeed = 300;
  addMine(striker);
  foe(1, {400, 150}, 1e9);
  ASSERT_TRUE(enter());
  frames(3);
  const int level = 50;
  if (withSummon) {
    UnitBattleData form = standing(1004, 0, {0, 0}, 1e7, {level, level, level, level});
    form.Lvl = level;
    ASSERT_NE(mine(1).player().callerBirth(mine(1), form, {200, 250}, 999, 0), nullptr);
  }
  frames(3);
  heard.clear();
  ASSERT_TRUE(runFor(300));
  const std::vector<double> swings = windUps(0);
  std::size_t hits = 0;
  for (const Hit& h : hitsBy(0)) hits += h.unit == 1 && h.pid == 0 ? 1 : 0;
  ASSERT_GT(swings.size(), 180u);
  const double extra = static_cast<double>(hits) / static_cast<double>(swings.size()) - 1;
  if (!withSummon) {
    EXPECT_NEAR(extra, 0, 0.01);
    return;
  }
  const double r = *props::skillprop().getProp(1004, 1)->R_Rate.at(level) / 100;
  EXPECT_NEAR(extra, r, 0.08) << "R " << r;
}

INSTANTIATE_TEST_SUITE_P(Form1004, DoubleStrikeKit, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WithTheSummon" : "Alone"); });


// The forms 1004 and 1015 have no normal attack row, only skill 1: their
// units are built with that skill and are not told they fight without
// skills.
TEST_F(KitLines2, FormsWhoseOnlyRowIsSkill1BuildItAndAreNotToldTheyHaveNone) {
  hero(1, {300, 150});
  addTheirs(standing(1004, 1, {700, 100}, 1e6, {10, 10, 10, 10}));
  addTheirs(standing(1015, 2, {700, 200}, 1e6, {10, 10, 10, 10}));
  orv::test::LogCapture log;
  ASSERT_TRUE(enter());
  frames(3);
  for (int fmt : {1, 2}) {
    const BHero& form = theirs(fmt);
    EXPECT_EQ(form.normalSkill(), nullptr) << form.getHID();
    ASSERT_NE(form.skill(1), nullptr) << form.getHID();
    EXPECT_EQ(form.skill(1)->id(), 1);
  }
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("has no skill rows"), std::string::npos) << line;
}

// ---- Heroes 38, 41 and 45 ------------------------------------------------------------------

// Hero 38's skill 1: immune for 6 s (status 71) before its hit, it marks an
// enemy (status 69, S s) that her side is ordered on; the mark's death
// within S gives her V2 physical and magic attack once, a death after the
// mark ran out nothing.
struct MarkKit : KitLines2, ::testing::WithParamInterface<bool> {};

TEST_P(MarkKit, Hero38sMarkedPreyPaysOnlyWhenItFallsMarked) {
  const bool fallsMarked = GetParam();
  hero(38, {300, 150});
  UnitBattleData ally = standing(2, 2, {250, 250}, 1e6);
  ally.Attr2.AtkSpeed = 0;
  addMine(ally);
  foe(1, {700, 150});
  foe(2, {900, 250});
  ASSERT_TRUE(enter());
  frames(3);
  const double p0 = mine(1).attr().getAttr(Attr_PAttack), m0 = mine(1).attr().getAttr(Attr_MAttack);
  cast();
  ASSERT_TRUE(runUntil([&] { return !hitsBy(1).empty(); }, 200));
  const auto immune = statusTimes(1001, 1, 71, OPType_Add);
  ASSERT_EQ(immune.size(), 1u);
  EXPECT_LE(immune[0], hitsBy(1)[0].time);
  int marked = 0;
  for (int k : {1, 2})
    if (!statusTimes(0, k, 69, OPType_Add).empty()) marked = k;
  ASSERT_NE(marked, 0);
  EXPECT_EQ(hitsBy(1)[0].unit, marked);
  frames(2);
  EXPECT_EQ(mine(2).getTarget(), theirs(marked).handle());  // her side is ordered on it
  if (!fallsMarked) {
    ASSERT_TRUE(runFor(S(38, 1) + 0.5));
    ASSERT_EQ(theirs(marked).buff().statusCount(69), 0);
  }
  theirs(marked).attr().killMyself();
  frames(3);
  const double gain = fallsMarked ? V2(38, 1) : 0;
  EXPECT_NEAR(mine(1).attr().getAttr(Attr_PAttack) - p0, gain, 1e-6);
  EXPECT_NEAR(mine(1).attr().getAttr(Attr_MAttack) - m0, gain, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Hero38, MarkKit, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "FallsMarked" : "MarkRanOut"); });

constexpr int kSilenceStatus = 3;

// Hero 41's skill 2 silences her target and the enemies within 300 of it
// (not one just beyond) for S s, once for each allied death.
TEST_F(KitLines2, Hero41SilencesAroundHerTargetOnceForEachAlliedDeath) {
  hero(41, {300, 150}).initMPValue = std::array<double, 2>{0, 0};
  addMine(standing(2, 2, {200, 100}, 5000));
  addMine(standing(4, 3, {200, 200}, 5000));
  foe(1, {700, 150});
  foe(2, {1000, 150});   // 300 from the target
  foe(3, {1000, 170});   // 300.67 from it
  ASSERT_TRUE(enter());
  frames(3);
  mine(1).changeTarget(theirs(1).handle());
  mine(2).attr().killMyself();
  ASSERT_TRUE(runFor(S(41, 2) + 4));
  mine(3).attr().killMyself();
  ASSERT_TRUE(runFor(S(41, 2) + 4));
  EXPECT_EQ(windUps(2).size(), 2u);
  EXPECT_EQ(statusTimes(0, 1, kSilenceStatus, OPType_Add).size(), 2u);
  EXPECT_EQ(statusTimes(0, 2, kSilenceStatus, OPType_Add).size(), 2u);
  EXPECT_TRUE(statusTimes(0, 3, kSilenceStatus, OPType_Add).empty());
  const auto on = statusTimes(0, 1, kSilenceStatus, OPType_Add);
  const auto off = statusTimes(0, 1, kSilenceStatus, OPType_Del);
  ASSERT_FALSE(off.empty());
  EXPECT_NEAR(off[0] - on[0], S(41, 2), 0.1);
}

// Hero 45's skill 1 sends a wave from the field's edge behind him across
// the field at his height: the enemies within 150 of its line (140 off) are struck,
// behind him as well as ahead, those 160 off it are not.
TEST_F(KitLines2, Hero45sWaveStrikesAlongItsLineBehindAndAheadNotOffIt) {
  hero(45, {600, 140});
  foe(1, {900, 140});  // his target, ahead
  foe(2, {300, 140});  // behind him
  foe(3, {800, 280});  // 140 off the line
  foe(4, {1000, 300});  // 160 off it
  ASSERT_TRUE(enter());
  frames(3);
  mine(1).changeTarget(theirs(1).handle());
  cast();
  ASSERT_TRUE(runFor(6));
  std::set<int> struck;
  for (const Hit& h : hitsBy(1)) struck.insert(h.unit);
  EXPECT_EQ(struck, (std::set<int>{1, 2, 3}));
  EXPECT_FALSE(statusTimes(0, 2, 8, OPType_Add).empty());  // bleeding
}

}  // namespace
}  // namespace orv::app::battle
