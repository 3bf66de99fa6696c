#pragma once
// Names of the bus events of the free duels. The bus compares them without
// regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view LADDER_LOADING = "ll100";
inline constexpr std::string_view LADDER_HISTORY = "ladderhistory";
inline constexpr std::string_view LADDER_BATTLE_SETTLE = "ladder_battle_settle";
inline constexpr std::string_view LEAVE_OUT_FREEPK = "leave_out_pk";
inline constexpr std::string_view INVITE_ENEMY_FIGHT = "invite_enemy_fight";
inline constexpr std::string_view PLAYER_PK_DETAIL = "pk_detail_show";
inline constexpr std::string_view FREEPK_BATTLE = "free_pk_battle";

}  // namespace orv::app
