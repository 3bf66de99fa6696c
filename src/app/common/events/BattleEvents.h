#pragma once
// Names of the bus events of a battle and its log. The bus compares them
// without regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view BATTLE_SUCCESS = "b0";
inline constexpr std::string_view BATTLE_FAILURE = "b1";
// Keeps its own name as value because the global notices post that text.
inline constexpr std::string_view BATTLE_PAUSE_EVENT = "BATTLE_PAUSE_EVENT";
inline constexpr std::string_view Battle_BLog_Start_Event = "battle_blog_start_event";
inline constexpr std::string_view Battle_Exit_Event = "battle_exit_event";
inline constexpr std::string_view Battle_ManulExit_Event = "battle_manulexit_event";
inline constexpr std::string_view Battle_Pause_Event = "battle_pause_evt";
inline constexpr std::string_view Battle_Resume_Event = "battle_resume_event";
inline constexpr std::string_view Battle_Save_BLog_Event = "battle_save_blog_event";
inline constexpr std::string_view Battle_Terminal_Exern_Event = "battle_terminal_exern_event";

}  // namespace orv::app
