/*
 * Checks the luaDefine constants from two sides: the run-time list that all() returns as pairs of
 * key and value, and the named compile-time constants. Static asserts pin single numbers and
 * relations between constants, so a wrong one stops the build. The loops pick keys by prefix and
 * gather their values in sets to count and compare them. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/common/LuaDefine.h"

namespace orv::app {
namespace {

TEST(LuaDefine, KeysAreUniqueInByteOrderAndFoundByName) {
  const auto& keys = luaDefine::all();
  EXPECT_EQ(keys.size(), 326u);
  // Strictly rising neighbours prove order and uniqueness in one pass, as two equal keys would
  // stand side by side and fail the less-than. The loop starts at 1 so that keys[i - 1] exists.
  for (size_t i = 1; i < keys.size(); ++i) EXPECT_LT(keys[i - 1].first, keys[i].first);
  for (const auto& [key, value] : keys) EXPECT_EQ(luaDefine::valueOf(key), value) << key;
  EXPECT_EQ(luaDefine::valueOf("ACT_NO_SUCH_KIND"), std::nullopt);
  EXPECT_EQ(luaDefine::valueOf("act_sign"), std::nullopt);  // keys are case-sensitive
}

TEST(LuaDefine, TaskStatesRunAsTheActivityStatesAndTaskTypesAndGoToActionsAreDistinct) {
  static_assert(luaDefine::TASK_STATE_LOCK == 0 && luaDefine::TASK_STATE_GOTENC == luaDefine::ACTIVITY_STATE_GOTENC);
  static_assert(luaDefine::TASK_STATE_UNFINISH == luaDefine::ACTIVITY_STATE_UNFINISH);
  static_assert(luaDefine::TASK_STATE_UNGETENC == luaDefine::ACTIVITY_STATE_UNGETENC);
  static_assert(luaDefine::ETT_VitEnc == 26 && luaDefine::TASK_LINE_VITENC_ID == 30009);
  static_assert(luaDefine::TASK_LINE_ETT_INS == luaDefine::ETT_InstanceStar);
  std::set<int> types, actions;
  size_t typeKeys = 0, actionKeys = 0;
  for (const auto& [key, value] : luaDefine::all()) {
    if (key.substr(0, 4) == "ETT_") {
      ++typeKeys;
      types.insert(value);
    }
    if (key.substr(0, 10) == "TASK_GOTO_") {
      ++actionKeys;
      actions.insert(value);
    }
  }
  // A set drops repeats, so equal sizes mean that no two ETT_ keys share a value. The fixed count
  // means that a new ETT_ constant needs a new number here.
  EXPECT_EQ(types.size(), typeKeys);
  EXPECT_EQ(types.size(), 51u);
  EXPECT_EQ(actions.size(), actionKeys);
  EXPECT_EQ(actions.size(), 21u);
}

TEST(LuaDefine, SharedValuesAndActivityKindsCoverOneToSixtyOne) {
  static_assert(luaDefine::ACT_Discount_Sale == luaDefine::ACT_Discount_Sale1);
  static_assert(luaDefine::ACT_PlayerLvl_CR == luaDefine::ACT_Specify_Recharge);
  static_assert(luaDefine::ACT_EXCHG_CAKE == luaDefine::ACT_Login_Enc);
  static_assert(luaDefine::ALTAR_BUY_GOOD_NUM == 10 && luaDefine::ALTAR_Call_GOOD_NUM == 10);
  std::set<int> kinds;
  for (const auto& [key, value] : luaDefine::all())
    if (key.substr(0, 4) == "ACT_") kinds.insert(value);
  // 61 different whole numbers with 1 as the lowest and 61 as the highest leave no gap. Keys are
  // not counted here because some share a value, such as ACT_PlayerLvl_CR and
  // ACT_Specify_Recharge.
  EXPECT_EQ(kinds.size(), 61u);
  EXPECT_EQ(*kinds.begin(), 1);
  EXPECT_EQ(*kinds.rbegin(), 61);
}

TEST(LuaDefine, FormationTypesAreDistinctAndTheEightLineUpTypesStayFree) {
  std::set<int> fmt;
  for (const auto& [key, value] : luaDefine::all()) {
    if (key.substr(0, 4) != "FMT_") continue;
    EXPECT_TRUE(fmt.insert(value).second) << key;
    EXPECT_LE(value, luaDefine::MAX_FMT_INS) << key;
  }
  EXPECT_EQ(fmt.size(), 34u);
  // Modes 1 to 8 are read as line-up screen types; a mode named by its
  // formation type itself must lie above them.
  for (int t : {luaDefine::FMT_MID_SPE_MAN_INS, luaDefine::FMT_ARENA_CHLG_INS, luaDefine::FMT_MINE_INS,
                luaDefine::FMT_ROB_MINE_INS, luaDefine::FMT_WORLDBOSS_CHLG_INS, luaDefine::FMT_UNION_INS})
    EXPECT_GE(t, 12);
  // Instance bands lie in order, elite below the first special line.
  static_assert(luaDefine::ELITE_BASE_ID == 10000);
  static_assert(luaDefine::ELITE_END_ID <= luaDefine::TRIAL_START_INS_ID);
  // A band's start plus its highest difficulty stays below the next start, so no such sum reaches
  // into the next band.
  static_assert(luaDefine::TRIAL_START_INS_ID + luaDefine::MAX_SPE_INS_DIFFICULTY < luaDefine::BONE_START_INS_ID);
  static_assert(luaDefine::BONE_START_INS_ID + luaDefine::MAX_SPE_INS_DIFFICULTY < luaDefine::MAN_START_INS_ID);
  static_assert(luaDefine::MAN_START_INS_ID + luaDefine::MAX_MID_SPE_INS_DIFFICULTY < luaDefine::KNIFE_START_INS_ID);
  static_assert(luaDefine::KNIFE_START_INS_ID + luaDefine::MAX_MID_SPE_INS_DIFFICULTY < luaDefine::WOMAN_START_INS_ID);
  static_assert(luaDefine::WOMAN_START_INS_ID + luaDefine::MAX_MID_SPE_INS_DIFFICULTY < luaDefine::MAGIC_START_INS_ID);
}

}  // namespace
}  // namespace orv::app
