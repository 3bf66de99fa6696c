#pragma once
// Names of the bus events of the player's own record. The bus compares them
// without regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view PLAYER_DATA_UPDATE = "p0";
inline constexpr std::string_view PLAYER_UPDATA_VIT = "p1";
inline constexpr std::string_view PLAYER_UPDATA_GOLD = "p2";
inline constexpr std::string_view PLAYER_UPDATA_COIN = "p3";
inline constexpr std::string_view PLAYER_UPDATA_VIPLVL = "p4";
inline constexpr std::string_view PLAYER_UPDATA_NICKNAME = "p5";
inline constexpr std::string_view PLAYER_SET_NICKNAME = "p6";
inline constexpr std::string_view PLAYER_ADD_ENC = "PLAYER_ADD_ENC";
inline constexpr std::string_view PLAYER_SET_RANDOM_NIACKNAME = "psrn";
inline constexpr std::string_view HEAD_ATTR_EXIT = "hae";
inline constexpr std::string_view PLAYER_SET_NICKNAME_WAIT_NETWORK = "psnwn";
inline constexpr std::string_view PLAYER_LEVEL_UP = "p7";
inline constexpr std::string_view ON_VIT_REFRESH_CHANGE = "on_vit_refresh_change";
inline constexpr std::string_view PLAYER_SET_ICON = "player_set_icon";

}  // namespace orv::app
