#pragma once
// Names of the bus events of the peerless arena. The bus compares them without
// regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view WS_BATTLE_END = "ws_battle_end";
inline constexpr std::string_view WS_BECHL_END = "ws_bechl_end";
inline constexpr std::string_view WS_BECHL_START = "ws_bechl_start";
inline constexpr std::string_view WS_SCORE_COUNT_NTF = "ws_score_count_ntf";

}  // namespace orv::app
