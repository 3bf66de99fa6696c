#pragma once
// Names of the bus events of the application as a whole: the day rolling over,
// the return from the background, sounds, notices and the opening of
// functions. The bus compares them without regard to letter case
// (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view PASS_TODAY_EVENT = "pass_today_event";
inline constexpr std::string_view SIGN_IN_PLAY_MUSIC = "sign_in_play_music";
// Posted when the application comes back from the background, with {backUseTime}.
inline constexpr std::string_view APP_ENTER_FOREGROUND_EVENT = "app_enter_foreground_event";
inline constexpr std::string_view BUILD_FUNC_OPEN = "build_func_open";
inline constexpr std::string_view NEXT_FUNC_CHOP = "next_func_chop";
inline constexpr std::string_view NEXT_FUNC_OPEN = "next_func_open";
inline constexpr std::string_view NOTICE_VISIBLE = "notice_visible";
inline constexpr std::string_view SOUND_EFF = "sound_eff";

}  // namespace orv::app
