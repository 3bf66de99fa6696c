#pragma once
// Names of the bus events of the climb tower. The bus compares them without
// regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view TOWER_BATTLE_RESULT = "tower_battle_result";
inline constexpr std::string_view TOWER_HBOXNUM_UPDATE = "tower_hboxnum_update";
inline constexpr std::string_view TOWER_PRISHOP_RESET_TIME = "tower_prishop_reset_time";
inline constexpr std::string_view TOWER_SHOW_EMENY_INFO = "tower_show_emeny_info";
inline constexpr std::string_view TOWER_STARTBATTLE = "tower_startbattle";

}  // namespace orv::app
