/*
 * Maps a task type to its rules through fixed lists of types and keeps no changing state.
 * countGroupOf picks the target column that getMaxCountByType reads, getTCondKey names the
 * progress value held against that count, and getGotoEvent and getTager give the action and its
 * target. A new type must be entered in each list that concerns it, or it gets the defaults: no
 * count, "Num" and no action.
 */
#include "app/models/task/typeprop/taskType.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "app/common/LuaDefine.h"

namespace orv::app::taskType {

using namespace luaDefine;

namespace {

bool among(int type, std::initializer_list<int> types) { return std::find(types.begin(), types.end(), type) != types.end(); }

}  // namespace

// A type belongs in one group; if it stood in two, the first list tested would win.
int countGroupOf(int type) {
  if (among(type, {ETT_Instance, ETT_EliteInstance, ETT_Ostrel, ETT_Altar, ETT_GetHeroFromAltar, ETT_BuyCoin,
                   ETT_SkillUp, ETT_EquipStren, ETT_GemInlay, ETT_WorldChat, ETT_SignInDays, ETT_Arenapvp,
                   ETT_ArenaHolyShit, ETT_ArenaRank, ETT_LadderpvpInActiveTime, ETT_LadderpvpWin, ETT_LadderHolyShit,
                   ETT_Donate, ETT_GetCoinFromInstance, ETT_GetCoinAnyWay, ETT_ExpendCoinAnyWay, ETT_GetGoldFromPVP,
                   ETT_GetGoldAnyWay, ETT_ExpendGoldAnyWay, ETT_PlayerLvl, ETT_AddFriends, ETT_GiveVit, ETT_Escort,
                   ETT_EscortRob, ETT_Artifact, ETT_LowSpeIns, ETT_MidSpeIns, ETT_UnionContribute, ETT_Mining,
                   ETT_PlunderMine, ETT_WorldBoss, ETT_AlArenaBattle}))
    return 1;
  if (among(type, {ETT_GetGoodsAnyWay, ETT_MonsterKindKill})) return 2;
  if (among(type, {ETT_GetGoodsKindColorAnyWay, ETT_Hero, ETT_HeroCondition})) return 3;
  if (type == ETT_InstanceStar) return 4;
  if (among(type, {ETT_SignInFullMonth, ETT_LadderSection, ETT_VipLoginEnc, ETT_MonthCardLoginEnc, ETT_VipLvlAchieve,
                   ETT_VitEnc, ETT_InsChapterStar, ETT_Reputation}))
    return 5;
  return 0;
}

// ETT_InstanceStar is in group 4, so its count is Target_Param4, while getTager takes columns 1
// and 2 as its target. A result of 0 makes taskObj::isPer false, and the task is then done by its
// state alone.
int getMaxCountByType(int type, const props::TaskRow& row) {
  switch (countGroupOf(type)) {
    case 1: return row.Target_Param1;
    case 2: return row.Target_Param2;
    case 3: return row.Target_Param3;
    case 4: return row.Target_Param4;
    default: return 0;
  }
}

// ETT_PlayerLvl, ETT_ArenaRank and ETT_Artifact take their count from column 1, as many "Num"
// types do, but their progress stands under "Ext".
std::string_view getTCondKey(int type) {
  if (type == ETT_MonthCardLoginEnc) return "FstSendT";
  if (among(type, {ETT_ArenaRank, ETT_LadderSection, ETT_VipLoginEnc, ETT_VipLvlAchieve, ETT_VitEnc, ETT_Reputation,
                   ETT_PlayerLvl, ETT_Artifact}))
    return "Ext";
  return "Num";
}

bool isVip(int type) { return among(type, {ETT_VipLoginEnc, ETT_MonthCardLoginEnc, ETT_VipLvlAchieve}); }

bool isTime(int type) { return among(type, {ETT_VitEnc, ETT_LadderpvpInActiveTime}); }

std::optional<int> getGotoEvent(int type) {
  struct Entry {
    int action;
    std::initializer_list<int> types;
  };
  // The array size must follow the rows: a row too many does not compile, a row too few leaves an
  // empty entry that matches nothing. Entry has to stay a plain aggregate, so that the arrays
  // behind its initializer lists live as long as the static table.
  static const std::array<Entry, 21> kTable{{
      {TASK_GOTO_TYP_INS, {ETT_InstanceStar}},
      {TASK_GOTO_TYP_GOODSSOURCE, {ETT_GetGoodsAnyWay}},
      {TASK_GOTO_TYP_TOWER, {ETT_Ostrel}},
      {TASK_GOTO_TYP_ALTAR, {ETT_Altar, ETT_GetHeroFromAltar}},
      {TASK_GOTO_TYP_BUYGOLD, {ETT_BuyCoin}},
      {TASK_GOTO_TYP_HERO, {ETT_SkillUp, ETT_EquipStren, ETT_GemInlay, ETT_Hero, ETT_HeroCondition, ETT_Artifact}},
      {TASK_GOTO_TYP_WORLDCHAT, {ETT_WorldChat}},
      {TASK_GOTO_TYP_SIGNINDAYS, {ETT_SignInDays}},
      {TASK_GOTO_TYP_ARENA, {ETT_Arenapvp, ETT_ArenaHolyShit, ETT_ArenaRank}},
      {TASK_GOTO_TYP_LADDER, {ETT_LadderpvpInActiveTime, ETT_LadderpvpWin, ETT_LadderHolyShit, ETT_LadderSection}},
      {TASK_GOTO_TYP_INSCHAPTER, {ETT_InsChapterStar}},
      {TASK_GOTO_TYP_REPUTATION, {ETT_Donate, ETT_Reputation}},
      {TASK_GOTO_TYP_ANY_INS, {ETT_EliteInstance, ETT_Instance}},
      {TASK_GOTO_TYP_FRIEND, {ETT_AddFriends, ETT_GiveVit}},
      {TASK_GOTO_TYP_ESCORT, {ETT_Escort, ETT_EscortRob}},
      {TASK_GOTO_TYP_SPE_INS, {ETT_LowSpeIns}},
      {TASK_GOTO_MID_SPE_INS, {ETT_MidSpeIns}},
      {TASK_GOTO_UNION_CONTRIBUTE, {ETT_UnionContribute}},
      {TASK_GOTO_MINE, {ETT_Mining, ETT_PlunderMine}},
      {TASK_GOTO_WORLDBOSS, {ETT_WorldBoss}},
      {TASK_GOTO_WS, {ETT_AlArenaBattle}},
  }};
  for (const Entry& e : kTable)
    if (among(type, e.types)) return e.action;
  return std::nullopt;
}

// An action without a target is a normal case: ETT_WorldChat has an action in getGotoEvent and
// nothing here.
std::optional<TaskTarget> getTager(int type, const props::TaskRow& row) {
  if (type == ETT_InstanceStar) return TaskTarget{1, {row.Target_Param1, row.Target_Param2}};
  if (type == ETT_GetGoodsAnyWay) return TaskTarget{2, {row.Target_Param1}};
  // Both instance types share the action TASK_GOTO_TYP_ANY_INS; the entry, 1 here and 0 for
  // ETT_Instance, tells them apart.
  if (type == ETT_EliteInstance) return TaskTarget{0, {1}};
  if (type == ETT_Instance) return TaskTarget{0, {0}};
  return std::nullopt;
}

}  // namespace orv::app::taskType
