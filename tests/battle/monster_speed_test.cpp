// The speeds of monster rows in battle: the slowest attacker of the table
// starts an attack at most every 0.3 + 100 / 25 seconds and walks 165 points
// a second; the escort cart never attacks and never moves.
#include <gtest/gtest.h>

#include "SkillBattle.h"
#include "app/battle/wave/MonsterBattleData.h"

namespace orv::app::battle {
namespace {

struct MonsterSpeeds : test::SkillBattle {
  MonsterSpeeds() { useShippedStatusKinds(); }
  // The real record of the monster, fighting with its normal attack alone.
  static UnitBattleData fielded(int id, BPos pos) {
    auto d = monster::getBattleData(id, 40, 10, 1);
    EXPECT_TRUE(d) << id;
    UnitBattleData u = d.value_or(UnitBattleData{});
    u.FmtIdx = 1;
    u.Pos = pos;
    u.SkillLv = {0, 0, 0, 0};
    u.MPSkill = {0, 0};
    u.Attr2.HP = 1e7;
    return u;
  }
  // Hero 1 at (400, 150), which neither walks nor attacks.
  void target() {
    UnitBattleData me = standing(1, 1, {400, 150}, 1e7);
    me.Attr2.AtkSpeed = 0;
    addMine(me);
  }
};

TEST_F(MonsterSpeeds, TheSlowestAttackerStartsAnAttackAtMostEvery4_3Seconds) {
  target();
  addTheirs(fielded(10042, {480, 150}));
  skills.add(10042, 0, MsgData::object());
  ASSERT_TRUE(enter());
  // A frame's battle time: the step times the battle's time scale.
  const double before = time();
  frames(1);
  const double frame = time() - before;
  frames(12 * 30);
  const std::vector<double> hits = hitTimesBy(0);
  ASSERT_GE(hits.size(), 5u);
  for (std::size_t i = 1; i < hits.size(); ++i) {
    const double gap = hits[i] - hits[i - 1];
    EXPECT_GE(gap, 4.3 - 1e-9) << i;
    EXPECT_LT(gap, 4.3 + frame + 1e-9) << i;
  }
}

TEST_F(MonsterSpeeds, TheFastestMoverWalks165PointsASecond) {
  target();
  addTheirs(fielded(10042, {1100, 150}));
  skills.add(10042, 0, MsgData::object());
  ASSERT_TRUE(enter());
  // Once it walks, each second of battle time carries it 165 points nearer.
  ASSERT_TRUE(runUntil([&] { return theirs(1).getPos().x < 1090; }));
  const double x0 = theirs(1).getPos().x, t0 = time();
  frames(12);
  EXPECT_NEAR((x0 - theirs(1).getPos().x) / (time() - t0), 165, 1e-6);
}

TEST_F(MonsterSpeeds, TheEscortCartNeverAttacksNorMoves) {
  target();
  addTheirs(fielded(10026, {480, 150}));
  skills.add(10026, 0, MsgData::object());
  ASSERT_TRUE(enter());
  frames(12 * 20);
  EXPECT_TRUE(hitTimesBy(0).empty());
  EXPECT_EQ(theirs(1).getPos(), (BPos{480, 150}));
}

}  // namespace
}  // namespace orv::app::battle
