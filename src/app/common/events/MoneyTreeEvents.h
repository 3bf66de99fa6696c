#pragma once
// Names of the bus events of the money tree. The bus compares them without
// regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view MTREE_MARKER = "mtree_marker";
inline constexpr std::string_view MTREE_SHARK_NOTICE = "mtree_shark_notice";
inline constexpr std::string_view MTREE_TIME_OUT = "mtree_time_out";

}  // namespace orv::app
