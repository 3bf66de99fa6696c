// More rows of the shipped kits of heroes 26 to 47 placed by hand: the
// timed rate passives of heroes 27 and 28, hero 37's stacking attack gain
// and hero 34's cost in HP; all at skill level 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct KitLines : SkillBattle {
  KitLines() { useShippedStatusKinds(); }
  void foeAt(int fmtIdx, BPos at, double hp = 1e6) {
    UnitBattleData f = standing(10001, fmtIdx, at, hp);
    f.Attr2.AtkSpeed = 0;
    addTheirs(f);
  }
  void cast() {
    FsmParams ask;
    ask.ManualFlag = true;
    mine(1).dealEvent(EVENT_use_skill, &ask);
  }
  // The battle times hero 1 of side 1 began a wind-up of skill `sid`.
  std::vector<double> windUps(int sid) const {
    std::vector<double> out;
    for (const test::Heard::Entry& e : heard.got)
      if (const auto* p = std::get_if<NPreAttack>(&e.notice); p && p->PID == 1001 && p->ID == 1 && p->SID == sid)
        out.push_back(e.time);
    return out;
  }
  std::size_t effectsOf(int sid) const {
    std::size_t n = 0;
    for (const NMidAttack& m : heard.of<NMidAttack>()) n += m.PID == 1001 && m.ID == 1 && m.SID == sid ? 1 : 0;
    return n;
  }
  static double levelValue(const props::LevelFormula& f, int lvl = 10) { return *f.at(lvl); }
};

// Skill 2 of heroes 27 and 28 is tried before each normal attack: never in
// its first 7 s / 10 s, then again as soon as 35 s / 40 s have passed since
// the last wind-up began, the roll of its Rate 100 never skipping a try.
struct TimedPassive {
  int hero;
  double range;  // the foe stands within the hero's attack range
  double start, cd;
};
struct TimedPassiveKit : KitLines, ::testing::WithParamInterface<TimedPassive> {};

TEST_P(TimedPassiveKit, WaitsItsStartAndComesBackEachCooldown) {
  const TimedPassive& t = GetParam();
  addMine(standing(t.hero, 1, {300, 150}, 1e6, {0, 10, 0, 0}));
  foeAt(1, {300 + t.range, 150});
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return time() >= 125; }, 12 * 200));
  const std::vector<double> at = windUps(2);
  // In 125 s: start, start + cd, ... as long as they fall within it.
  ASSERT_EQ(at.size(), static_cast<std::size_t>(std::floor((125 - t.start) / t.cd)) + 1)
      << ::testing::PrintToString(at);
  EXPECT_GE(at[0], t.start);
  EXPECT_LT(at[0], t.start + 1.5);  // the first try once the wait is over
  for (std::size_t i = 1; i < at.size(); ++i) {
    EXPECT_GE(at[i] - at[i - 1], t.cd - 1e-9);
    EXPECT_LT(at[i] - at[i - 1], t.cd + 1.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Heroes27And28, TimedPassiveKit,
                         ::testing::Values(TimedPassive{27, 150, 7, 35}, TimedPassive{28, 400, 10, 40}),
                         [](const auto& info) { return "Hero" + std::to_string(info.param.hero); });

// Hero 37's skill 1 gives the hero V physical attack with every cast, the
// gains stacking for the rest of the battle.
TEST_F(KitLines, Hero37CastTwiceHasTwiceVMorePhysicalAttack) {
  UnitBattleData me = standing(37, 1, {300, 150}, 1e6, {10, 0, 0, 0});
  me.MPSkill = {1};
  me.initMPValue = std::array<double, 2>{1000, 0};
  addMine(me);
  foeAt(1, {900, 150});  // out of reach: the hero never attacks
  ASSERT_TRUE(enter());
  frames(3);
  const double before = mine(1).attr().getAttr(Attr_PAttack);
  const double V = levelValue(props::skillprop().getProp(37, 1)->V_Value);
  ASSERT_GT(V, 0);
  cast();
  ASSERT_TRUE(runUntil([&] { return effectsOf(1) == 1; }, 200));
  frames(24);
  EXPECT_NEAR(mine(1).attr().getAttr(Attr_PAttack) - before, V, 1e-6);
  mine(1).attr().addMP(1000);
  cast();
  ASSERT_TRUE(runUntil([&] { return effectsOf(1) == 2; }, 200));
  frames(24);
  EXPECT_EQ(windUps(1).size(), 2u);
  EXPECT_NEAR(mine(1).attr().getAttr(Attr_PAttack) - before, 2 * V, 1e-6);
}

// Hero 34's skill 1 costs the hero R % of its maximum HP when its effect
// begins, but never leaves it below a twentieth of it: at 4 % it costs
// nothing, just above 5 % only what lies above the twentieth.
struct HPCost {
  const char* name;
  double share;       // HP before the cast, a share of the maximum
  double afterShare;  // HP after the cost, a share of the maximum; < 0: 1 - R %
};
struct HPCostKit : KitLines, ::testing::WithParamInterface<HPCost> {};

TEST_P(HPCostKit, CostsRPercentButNeverTakesTheHeroBelowATwentieth) {
  const HPCost& c = GetParam();
  const double R = levelValue(props::skillprop().getProp(34, 1)->R_Rate);
  ASSERT_GT(R, 0);
  const double share = c.share < 0 ? 0.05 + R / 200 : c.share;  // < 0: halfway past the floor
  const double after = c.afterShare < 0 ? 1 - R / 100 : c.afterShare;
  UnitBattleData me = standing(34, 1, {300, 150}, 100000, {10, 0, 0, 0});
  me.MPSkill = {1};
  me.initMPValue = std::array<double, 2>{1000, 0};
  addMine(me);
  foeAt(1, {540, 150});  // within the cast's 250; too hardy to fall, so no kill heals the hero
  ASSERT_TRUE(enter());
  frames(3);
  const double max = mine(1).attr().getMaxHP();
  mine(1).attr().decHP(max - max * share);
  cast();
  ASSERT_TRUE(runUntil([&] { return effectsOf(1) >= 1; }, 200));
  frames(2);
  EXPECT_NEAR(mine(1).attr().getCurHP(), max * after, 1) << "R " << R;
  EXPECT_FALSE(mine(1).isDead());
}

INSTANTIATE_TEST_SUITE_P(Hero34, HPCostKit,
                         ::testing::Values(HPCost{"FullHP", 1.0, -1}, HPCost{"JustAboveTheFloor", -1, 0.05},
                                           HPCost{"At4Percent", 0.04, 0.04}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::app::battle
