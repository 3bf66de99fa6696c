// What the battle screen keeps of its data: the carried-over HP records by
// battle index, the enemies that start dead, and the HP of one bar tick.
#include <gtest/gtest.h>

#include <cmath>

#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBattleController.h"

namespace orv::app {
namespace {

using battle::SideBattleData;
using battle::UnitBattleData;
using battle::UnitHpMp;

UnitHpMp record(int idx, double hp) {
  UnitHpMp r;
  r.Idx = idx;
  r.CurHP = hp;
  return r;
}

TEST(BattleScreenData, CarriedOverRecordsByIndexAndTheEnemiesThatStartDead) {
  auto screen = std::make_shared<UIBattleController>();
  screen->setData({}, {}, {1, 0}, {}, {record(3, 200), record(5, 0)},
                  {record(1, 0), record(2, -4), record(4, 0.5)});
  ASSERT_EQ(screen->myHPMPByIdx().size(), 2u);
  EXPECT_EQ(screen->myHPMPByIdx().at(3).CurHP, 200);
  EXPECT_EQ(screen->enemyHPMPByIdx().size(), 3u);
  EXPECT_EQ(screen->enemyHaveDieNum(), 2);  // at or below 0
  screen->setData({}, {}, {1, 0}, {}, {}, {});
  EXPECT_TRUE(screen->myHPMPByIdx().empty());
  EXPECT_EQ(screen->enemyHaveDieNum(), 0);
}

TEST(BattleScreenData, OneTickIsTheStrongestUnitsHpOverTheSegments) {
  auto side = [](std::initializer_list<double> hps) {
    SideBattleData s;
    for (double hp : hps) {
      UnitBattleData u;
      u.Attr2.HP = hp;
      s.HeroIf.push_back(u);
    }
    return s;
  };
  EXPECT_EQ(UIBattleController::hpGridValue({}, {}), 0);
  EXPECT_EQ(UIBattleController::hpGridValue(side({4000, 1000}), side({9000})), 9000.0 / bdef::MaxHpGridNum);
  EXPECT_EQ(UIBattleController::hpGridValue(side({std::nan("")}), side({500})), 500.0 / bdef::MaxHpGridNum);
}

}  // namespace
}  // namespace orv::app
