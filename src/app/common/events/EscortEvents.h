#pragma once
// Names of the bus events of the escort. The bus compares them without regard
// to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view ESCORT_BATTLE_RESULT = "escort_battle_result";
inline constexpr std::string_view ESCORT_MAX_ESCORT_NUM_CHANGE = "escort_max_escort_num_change";
inline constexpr std::string_view ESCORT_MAX_ROB_NUM_CHANGE = "escort_max_rob_num_change";

}  // namespace orv::app
