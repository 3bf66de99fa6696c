#pragma once
// Names of the bus events of the line-up screen. The bus compares them without
// regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view LINEUP_CHECKBOX_HERO_SELECT = "lineup1";
inline constexpr std::string_view LINEUP_FMT_INIT = "lineup2";
inline constexpr std::string_view LINEUP_SELECT_HERO = "lineup3";
inline constexpr std::string_view LINEUP_SELECT_HERO_RMV = "lineup4";
inline constexpr std::string_view LINEUP_SHOW_MES = "lineup5";
inline constexpr std::string_view LINEUP_WARING_STR = "lineup6";
inline constexpr std::string_view LINE_UP_HERO_SUS_SOUND = "line_up_hero_sus_sound";
inline constexpr std::string_view LINE_UP_MOVE_ICON_END = "line_up_move_icon_end";
inline constexpr std::string_view LINE_UP_CLOSE_PANEL = "line_up_close_panel";
inline constexpr std::string_view LINEUP_LOADCOMPLETEEVENT = "LineUp_LoadCompleteEvent";

}  // namespace orv::app
