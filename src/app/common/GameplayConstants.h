#pragma once
// Campaign, battle and line-up constants of the client, with the server-shared
// values that features read under these shorter names.
#include "app/common/LuaDefine.h"

namespace orv::app {

// Campaign and battle.
inline constexpr int INS_MAX_SCORE = 3;  // stars of an instance
// Below this player level a hero cannot pass it; above it a hero cannot pass
// the player's level.
inline constexpr int HERO_UP_UNLIMIT_LVL = 10;
inline constexpr int INSTANCE_FONT_SIZE = 22;
// Repeat count that loops a skeletal animation for good.
inline constexpr int MaxLoopNum = 9999999;

inline constexpr int MAX_MP = luaDefine::MAX_MONSTER_MP;
inline constexpr int ELITE_BASE_ID = luaDefine::ELITE_BASE_ID;
inline constexpr int ELITE_END_ID = luaDefine::ELITE_END_ID;
inline constexpr int LADDER_INS_ID = luaDefine::LADDER_INS_ID;
inline constexpr int ARENA_INS_ID = luaDefine::ARENA_INS_ID;
inline constexpr int INS_TYPE_NOR = luaDefine::NORMAL_INS_ID;
inline constexpr int INS_TYPE_SPE = luaDefine::SPE_INS_ID;
inline constexpr int INS_TYPE_MID_SPE = luaDefine::MID_SPE_INS_ID;
inline constexpr int MAX_CHLG_LOG_NUM = luaDefine::MAX_CHLG_LOG_NUM;
inline constexpr int FRIEND_CHLG_INS_ID = luaDefine::FRIEND_CHLG_INS_ID;
inline constexpr int TRIAL_START_INS_ID = luaDefine::TRIAL_START_INS_ID;
inline constexpr int BONE_START_INS_ID = luaDefine::BONE_START_INS_ID;
inline constexpr int MAX_SPE_INS_DIFFICULTY = luaDefine::MAX_SPE_INS_DIFFICULTY;
inline constexpr int MAN_START_INS_ID = luaDefine::MAN_START_INS_ID;
inline constexpr int KNIFE_START_INS_ID = luaDefine::KNIFE_START_INS_ID;
inline constexpr int WOMAN_START_INS_ID = luaDefine::WOMAN_START_INS_ID;
inline constexpr int MAGIC_START_INS_ID = luaDefine::MAGIC_START_INS_ID;
inline constexpr int MAX_MID_SPE_INS_DIFFICULTY = luaDefine::MAX_MID_SPE_INS_DIFFICULTY;
inline constexpr int OPENDAY_EVERYDAY = luaDefine::OPENDAY_EVERYDAY;
inline constexpr int OPENDAY_0135OFWEEK = luaDefine::OPENDAY_0135OFWEEK;
inline constexpr int OPENDAY_0246OFWEEK = luaDefine::OPENDAY_0246OFWEEK;
inline constexpr int GENDERLIMIT_MANANDWOMAN = luaDefine::GENDERLIMIT_MANANDWOMAN;
inline constexpr int GENDERLIMIT_MAN = luaDefine::GENDERLIMIT_MAN;
inline constexpr int GENDERLIMIT_WOMAN = luaDefine::GENDERLIMIT_WOMAN;
inline constexpr int MAX_FMT_INS = luaDefine::MAX_FMT_INS;
inline constexpr int GOODS_INFO_ID = luaDefine::GOODS_INFO_ID;
inline constexpr int HERO_INFO_ID = luaDefine::HERO_INFO_ID;
inline constexpr int ADD_FRIEND_FLAG = luaDefine::ADD_FRIEND_FLAG;
inline constexpr int DEL_FRIEND_FLAG = luaDefine::DEL_FRIEND_FLAG;
inline constexpr int FRIEND_REACH_MAX = luaDefine::FRIEND_REACH_MAX;
inline constexpr int ADD_SAME_FRIEND_TWICE = luaDefine::ADD_SAME_FRIEND_TWICE;
inline constexpr int FRIEND_ONLINE_FLAG = luaDefine::FRIEND_ONLINE_FLAG;
inline constexpr int FRIEND_OFFLINE_FLAG = luaDefine::FRIEND_OFFLINE_FLAG;
inline constexpr int GIVE_VIT_FLAG = luaDefine::GIVE_VIT_FLAG;
inline constexpr int NOT_GIVE_VIT_FLAG = luaDefine::NOT_GIVE_VIT_FLAG;
inline constexpr int MAX_REC_FRINED_NUM = luaDefine::MAX_REC_FRINED_NUM;
inline constexpr int FMT_MSHOP_GD_INS = luaDefine::FMT_MSHOP_GD_INS;
inline constexpr int FMT_NORMAL_INS = luaDefine::FMT_NORMAL_INS;
inline constexpr int FMT_ARENA_DES_INS = luaDefine::FMT_ARENA_DES_INS;
inline constexpr int FMT_LADDER_INS = luaDefine::FMT_LADDER_INS;
inline constexpr int FMT_CLIMB_INS = luaDefine::FMT_CLIMB_INS;
inline constexpr int FMT_MSHOP_INS = luaDefine::FMT_MSHOP_INS;
inline constexpr int FMT_ESCORT_INS = luaDefine::FMT_ESCORT_INS;
inline constexpr int FMT_MINE_INS = luaDefine::FMT_MINE_INS;
inline constexpr int FMT_ROB_MINE_INS = luaDefine::FMT_ROB_MINE_INS;
inline constexpr int FMT_MID_SPE_MAN_INS = luaDefine::FMT_MID_SPE_MAN_INS;
inline constexpr int FMT_MID_SPE_KNIFE_INS = luaDefine::FMT_MID_SPE_KNIFE_INS;
inline constexpr int FMT_MID_SPE_WOMAN_INS = luaDefine::FMT_MID_SPE_WOMAN_INS;
inline constexpr int FMT_MID_SPE_MAGIC_INS = luaDefine::FMT_MID_SPE_MAGIC_INS;
inline constexpr int FMT_ARENA_CHLG_INS = luaDefine::FMT_ARENA_CHLG_INS;
inline constexpr int FMT_WORLDBOSS_CHLG_INS = luaDefine::FMT_WORLDBOSS_CHLG_INS;

// Chapter-map modes.
inline constexpr int NORMAL_MODEL = 1;
inline constexpr int HERO_MODEL = 2;  // elite
inline constexpr int TEAM_MODEL = 3;

// Special-instance lines.
inline constexpr int SPEINS_SELT_YPE_TRIAL = 1;
inline constexpr int SPEINS_SELT_YPE_BONE = 2;
inline constexpr int SPEINS_SELT_YPE_MAN = 3;
inline constexpr int SPEINS_SELT_YPE_KNIFE = 4;
inline constexpr int SPEINS_SELT_YPE_WOMAN = 5;
inline constexpr int SPEINS_SELT_YPE_MAGIC = 6;

// Line-up screen types; every other play mode is named by its formation type.
inline constexpr int LINEUP_TYPE_INS = 1;  // campaign
inline constexpr int LINEUP_TYPE_WAR = 2;  // arena defence
inline constexpr int LINEUP_TYPE_WALF = 3;  // ladder
inline constexpr int LINEUP_TYPE_SHOPA = 4;  // mystery-shop attack
inline constexpr int LINEUP_TYPE_SHOPD = 5;  // mystery-shop guard
inline constexpr int LINEUP_TYPE_CLIMBTOWER = 6;
inline constexpr int LINEUP_TYPE_ESCORT = 7;
inline constexpr int LINEUP_TYPE_FRIENDPK = 8;
inline constexpr int LINEUP_TYPE_MINE = FMT_MINE_INS;

inline constexpr int BTN_TYP_BACK = 1;  // how a line-up is left and saved
inline constexpr int BTN_TYP_NEXT = 2;
inline constexpr int OK_BTN_TYP_FIGHT = 1;  // what the OK button does
inline constexpr int OK_BTN_TYP_SAVE = 2;
inline constexpr int ESCORT_TYP_MYSELF = 1;
inline constexpr int ESCORT_TYP_OTHER = 2;
inline constexpr int LINEUP_MAX_HERO = 5;
// Lowest hero level for the climb-tower line-up; only applied while the
// switch below is off, and it is on.
inline constexpr int CLIME_TOWER_HERO_MIN_LVL = 21;
inline constexpr bool DEBUG_CLIMBTOWER_UPHERO_NOT_NEED_LVL = true;

// Fights of one elite instance a day.
inline constexpr int HERO_INS_MAX_COUNT = 3;

}  // namespace orv::app
