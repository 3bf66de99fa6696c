#pragma once
// Names of the bus events of the sky arena. The bus compares them without
// regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view SKY_LOG_PUSH = "sky_log_push";
inline constexpr std::string_view SKY_BATTLE_END = "sky_battle_end";
inline constexpr std::string_view SKY_BECHL_END = "sky_bechl_end";
inline constexpr std::string_view SKY_BECHL_START = "sky_bechl_start";
inline constexpr std::string_view SKY_SCORE_COUNT_NTF = "sky_score_count_ntf";

}  // namespace orv::app
