/*
 * Gives the mine events their texts on the bus, so that a sender and a listener can name an event
 * by the same constant and a mistyped constant fails to compile. Each constant is a view of a
 * string literal, which lives as long as the program, so the view can be kept without copying the
 * text. The constants are inline, so source files that include this share one object per name.
 */
#pragma once
// Names of the bus events of the mines. The bus compares them without regard
// to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view MINE_ASSIST_CLOSE = "mine_assist_close";
inline constexpr std::string_view MINE_ASSIST_COLD = "mine_assist_cold";
inline constexpr std::string_view MINE_ASSIST_NTF = "mine_assist_ntf";
inline constexpr std::string_view MINE_ASSIST_TIME_OUT = "mine_assist_time_out";
// An invitation of the assistance list ran out: {PlayerID, Idx, StartMineT}.
inline constexpr std::string_view MINE_DEL_ASSIST_ITEM = "del_assisItem";
// From here down each text is its constant's name in lower case. The entry above breaks that
// pattern, so look an event up by its value.
inline constexpr std::string_view MINE_BUY_ENERGY = "mine_buy_energy";
inline constexpr std::string_view MINE_CLEAR_ASSIST = "mine_clear_assist";
inline constexpr std::string_view MINE_CLOSE_FMT = "mine_close_fmt";
inline constexpr std::string_view MINE_CLOSE_LINEUP = "mine_close_lineup";
inline constexpr std::string_view MINE_DEF_RECORD = "mine_def_record";
inline constexpr std::string_view MINE_ENC_ACK = "mine_enc_ack";
inline constexpr std::string_view MINE_ENERGY_UPDATE = "mine_energy_update";
inline constexpr std::string_view MINE_FINISH = "mine_finish";
inline constexpr std::string_view MINE_GET_ENERGY = "mine_get_energy";
inline constexpr std::string_view MINE_INFO = "mine_info";
inline constexpr std::string_view MINE_LIST_UPDATE = "mine_list_update";
inline constexpr std::string_view MINE_MARKER_CHECK = "mine_marker_check";
inline constexpr std::string_view MINE_OPEN_ASSIST = "mine_open_assist";
inline constexpr std::string_view MINE_OPEN_REWARD = "mine_open_reward";
inline constexpr std::string_view MINE_OPEN_ROB = "mine_open_rob";
inline constexpr std::string_view MINE_PLUNDER_ENC = "mine_plunder_enc";
inline constexpr std::string_view MINE_PLUNDER_PLAYER = "mine_plunder_player";
inline constexpr std::string_view MINE_PLUNDER_TIME_OUT = "mine_plunder_time_out";
inline constexpr std::string_view MINE_RECOMMEND_HERO = "mine_recommend_hero";
inline constexpr std::string_view MINE_RESUME_COMPARE = "mine_resume_compare";
inline constexpr std::string_view MINE_SHOW_INFO = "mine_show_info";
// A search for texts that begin with mine_ misses this one, as it misses del_assisItem.
inline constexpr std::string_view REMOVE_PLUNDER_MINE = "remove_plunder_mine";

}  // namespace orv::app
