// The side modes' instances over the shipped instance table: the escort
// robbery, the mystery shop's two guard fights, the mines' two rob
// battlefields, the world boss and the invasion stages each have a row named
// in both languages, the player-against-player ones with a battlefield; the
// merchant's guard has a boss; the escort robbery and the rob battlefields
// are no union instances and no invasion stages.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/common/BattleOverConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/instanceprop.h"
#include "app/props/monsterprop.h"

namespace orv::app::props {
namespace {

TEST(SideModeInstances, EachHasARowNamedInBothLanguages) {
  namespace ld = luaDefine;
  const std::vector<std::pair<int, const char*>> rows = {
      {ld::ESCORT_INS_ID, "escort"},           {ld::MSHOPPVP_INS_ID, "shop guard duel"},
      {ld::COIN_MINE_ROB_INS_ID, "gold mine rob"}, {ld::EXP_MINE_ROB_INS_ID, "warehouse rob"},
      {MSHOP_MONSTER_ID, "merchant's guard"},  {ld::WORLDBOSS_INS_ID, "world boss"},
      {ld::EVIL_WUGONG_INS_ID, "invasion 1"},  {ld::EVIL_WUFANG_INS_ID, "invasion 2"},
      {ld::EVIL_FAGONG_INS_ID, "invasion 3"},  {ld::EVIL_FAFANG_INS_ID, "invasion 4"}};
  for (const auto& [id, what] : rows) {
    SCOPED_TRACE(what);
    const InstanceRow* row = instanceprop().getProp(id, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->Name.cn.empty());
    EXPECT_FALSE(row->Name.en.empty());
  }
  // The player-against-player fights take their battlefield from the row.
  for (int id : {ld::ESCORT_INS_ID, ld::MSHOPPVP_INS_ID, ld::COIN_MINE_ROB_INS_ID, ld::EXP_MINE_ROB_INS_ID}) {
    ASSERT_NE(instanceprop().getProp(id, 0), nullptr);
    EXPECT_FALSE(instanceprop().getProp(id, 0)->BG.empty()) << id;
  }
  // The battle tells these fights apart by their id alone: the robbery's guard
  // joins only the escort's, the carried hit points only the mines'.
  for (int id : {ld::ESCORT_INS_ID, ld::COIN_MINE_ROB_INS_ID, ld::EXP_MINE_ROB_INS_ID}) {
    EXPECT_TRUE(id <= ld::UNION_INS_START_ID || id > ld::UNION_INS_START_ID + 999) << id;
    for (int stage : {ld::EVIL_WUGONG_INS_ID, ld::EVIL_WUFANG_INS_ID, ld::EVIL_FAGONG_INS_ID, ld::EVIL_FAFANG_INS_ID})
      EXPECT_NE(id, stage);
  }
  EXPECT_NE(ld::COIN_MINE_ROB_INS_ID, ld::EXP_MINE_ROB_INS_ID);
}

TEST(SideModeInstances, TheMerchantsGuardHasABossOfTheMonsterTable) {
  const InstanceRow* row = instanceprop().getProp(MSHOP_MONSTER_ID, 0);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->MonsterCfg);
  int bosses = 0;
  for (const auto& e : row->MonsterCfg->fmt) {
    EXPECT_NE(monsterprop().getProp(e.ID), nullptr) << e.ID;
    if (e.Boss) ++bosses;
  }
  EXPECT_EQ(bosses, 1);
}

}  // namespace
}  // namespace orv::app::props
