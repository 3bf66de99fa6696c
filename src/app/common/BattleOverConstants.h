#pragma once
// Server-shared values the battle results read beside the results of
// app/battle/BDefine.h. They must equal the game server's (the development
// server uses these same values).
#include "app/common/LuaDefine.h"

namespace orv::app {

// The result of a fight whose data the server found tampered with.
inline constexpr int BLOSE_PLUG = 7;

// Instance ids of the modes whose results go their own way.
inline constexpr int MSHOP_MONSTER_ID = 30006;     // the mystery shop's NPC guard
inline constexpr int TOWER_INS_ID = 31001;         // the first climb-tower floor
inline constexpr int TOWER_PLAYER_INS_ID = 31999;  // the last (the other players' teams)
inline constexpr int WUSHUANG_SERIES_INS_ID = 30009;
inline constexpr int SKY_SERIES_INS_ID = 30010;

// The climb tower's adventurer-team kind (another player's defence team):
// its fights keep only the enemies' health, no fight time.
inline constexpr int TOWER_SECRET_TYPE_AVG = 4;

// The battle tutorial's event of the result screen being shown.
inline constexpr int BattleGuideEvent_BSettleMent = 8;

// ExRet of a mystery-shop guard result: the merchant left the city, the
// guard stopped guarding before losing, the guard changed during the fight.
inline constexpr int MSHOP_AWAY_TYPE = luaDefine::MSHOP_AWAY_TYPE;
inline constexpr int MSHOP_GD_ENC_SEND_OUT_TYPE = luaDefine::MSHOP_GD_ENC_SEND_OUT_TYPE;
inline constexpr int MSHOP_GDPLAYER_CHANGED_TYPE = luaDefine::MSHOP_GDPLAYER_CHANGED_TYPE;
// The challenge's refusal: the guard is fighting another challenger.
inline constexpr int MSHOP_CHLG_GDPLAYER_BUSYING_TYPE = luaDefine::MSHOP_CHLG_GDPLAYER_BUSYING_TYPE;

}  // namespace orv::app
