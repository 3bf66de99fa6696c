#pragma once
// Names of the bus events of the login and the update of the game. The bus
// compares them without regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view LOGIN_OTHER_ACCOUNT = "loginotheraccount";
inline constexpr std::string_view LOGIN_SEL_ZONE = "loginselzone";
inline constexpr std::string_view UPDATE_VERSION_COMPARE = "updateversioncompare";
inline constexpr std::string_view UPDATE_THE_GAME = "updatethegame";
inline constexpr std::string_view DELETE_ACCOUNT = "deleteaccount";

}  // namespace orv::app
