#pragma once
// Names of the bus events of the world boss. The bus compares them without
// regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view WORLD_BOSS_BATTLE = "world_boss_battle";
inline constexpr std::string_view WORLD_BOSS_CDTIME = "world_boss_cdtime";
inline constexpr std::string_view WORLD_BOSS_TIME_OUT = "world_boss_time_out";
inline constexpr std::string_view WORLD_BOSS_TOUCH = "world_boss_touch";
inline constexpr std::string_view WORLD_BOSS_UPDATE = "world_boss_update";

}  // namespace orv::app
