// The units a mode adds from the monster table, in their roles: the escort
// cart that strengthens the defenders while it stands, and the bone guardian
// whose death loses the battle.
#include "BattleFixture.h"

#include "app/common/LuaDefine.h"
#include "app/models/escort/EscortModel.h"
#include "app/props/monstercolorattrprop.h"

namespace orv::app::battlem_test {
namespace {

using ExtraUnits = BattleFixture;

constexpr int kBossStatus = 72;

TEST_F(ExtraUnits, TheEscortCartStrengthensEveryDefenderUntilItFalls) {
  const InsKey escort{luaDefine::ESCORT_INS_ID, 1};
  SideBattleData guards = enemySide({1, 2}, 3003);
  guards.HeroIf[0].Lvl = 40;
  // The robbed caravan is of the first grade, its owner at level 40.
  ASSERT_TRUE(EscortM);
  EscortM->setRobPlayerData(EscortRobTarget{3003, "Rook", 1, 0, 0});
  EscortM->setRobPlayerDataByRob({{"BaseIf", {{"BaseIf", {{"Lvl", 40}}}}}});
  BattleM->battle(mySide({1}), guards, paramsOf(EPVP_Escort, escort));
  load();
  ASSERT_TRUE(BattleM->session().running());
  const UnitBattleData& cart = screen()->enemyData().HeroIf.back();
  // The real row: 320 HP a level at the caravan owner's level, no attack,
  // no speed, no skill but the normal attack.
  EXPECT_EQ(cart.ID, 10026);
  EXPECT_EQ(cart.MonsterID, 10026);
  EXPECT_EQ(cart.Lvl, 40);
  EXPECT_DOUBLE_EQ(cart.Attr2.HP, 320 * 40 * props::monstercolorattrprop().attrRate(10));
  EXPECT_EQ(cart.Attr2.PAttack + cart.Attr2.MAttack + cart.Attr2.MvSpeed + cart.Attr2.AtkSpeed, 0);
  EXPECT_EQ(cart.SkillLv, (std::array<double, 4>{0, 0, 0, 0}));
  EXPECT_EQ(cart.BossBuff, (HaloRecord{kBossStatus, 10.0}));

  pump();
  BSBattle& b = BattleM->session();
  std::vector<BHero*> defenders = {b.getHero(0, 1), b.getHero(0, 2), b.getHero(0, SpeFmtIdx)};
  for (BHero* h : defenders) {
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->buff().haveStatus(kBossStatus)) << h->getFIdx();
  }
  // The cart stands still where the mode puts it.
  BHero& standing = *b.getHero(0, SpeFmtIdx);
  const BPos start = standing.getPos();
  EXPECT_EQ(start, (BPos{880, 180}));
  for (int i = 0; i < 64; ++i) pump();
  EXPECT_EQ(standing.getPos(), start);
  // The attackers never get it.
  EXPECT_FALSE(b.getHero(Player->getID(), 1)->buff().haveStatus(kBossStatus));
  // With the cart gone the defenders lose it.
  standing.attr().killMyself();
  for (int i = 0; i < 4; ++i) pump();
  for (int slot : {1, 2}) {
    BHero* h = b.getHero(0, slot);
    if (h && !h->attr().isDead()) {
      EXPECT_FALSE(h->buff().haveStatus(kBossStatus)) << slot;
    }
  }
}

TEST_F(ExtraUnits, TheBoneGuardianFightsBesideThePlayerAndItsDeathLosesTheBattle) {
  const InsKey bone{luaDefine::BONE_START_INS_ID, 1};
  BattleM->battle(mySide({1}), enemySide({1}), paramsOf(EPVP_PVEIns, bone));
  load();
  ASSERT_TRUE(BattleM->session().running());
  const UnitBattleData& guard = screen()->myData().HeroIf.back();
  // The real row on model 10021, at the player's level, colour 10 and star 1
  // (the instance has no row), with no skill but the normal attack.
  EXPECT_EQ(guard.ID, 10021);
  EXPECT_EQ(guard.MonsterID, 10028);
  EXPECT_EQ(guard.Lvl, Player->getLvl());
  EXPECT_EQ(std::make_pair(guard.Color, guard.Star), std::make_pair(10, 1));
  EXPECT_TRUE(guard.DieFailFlag);
  EXPECT_EQ(guard.SkillLv, (std::array<double, 4>{0, 0, 0, 0}));
  EXPECT_EQ(guard.Attr2.AtkSpeed, 90);
  EXPECT_EQ(guard.Attr2.MvSpeed, 165);

  pump();
  BHero* unit = BattleM->session().getHero(Player->getID(), SpeFmtIdx);
  ASSERT_TRUE(unit);
  unit->attr().killMyself();
  for (int i = 0; i < 8 && !screen()->result(); ++i) pump();
  ASSERT_TRUE(screen()->result());
  EXPECT_EQ(screen()->result()->first, BLOSE);
}

}  // namespace
}  // namespace orv::app::battlem_test
