#pragma once
// Names of the bus events of the arena. The bus compares them without regard
// to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view ARENA_CHALLENGER = "arena_chalger";
inline constexpr std::string_view ARENA_FMT_CHANGE = "arena_fmt_change";
inline constexpr std::string_view ARENA_BATTLE_SETTLE = "arena_battle_settle";
inline constexpr std::string_view ARENA_BATTLE_EXIT_BYSELF = "arena_battle_exit_byself";
inline constexpr std::string_view ARENA_HTRANK_CHANGE = "arena_htrank_change";

}  // namespace orv::app
