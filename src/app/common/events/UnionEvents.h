#pragma once
// Names of the bus events of the union. The bus compares them without regard
// to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view UNION_CHECK_MARKER = "union_check_marker";
inline constexpr std::string_view UNION_GOOD_CHANGE = "union_good_change";
inline constexpr std::string_view UNION_INS_INFO_UPDATE = "union_ins_info_update";
inline constexpr std::string_view UNION_INS_RECLST_UPDATE = "union_ins_reclst_update";
inline constexpr std::string_view UNION_RPFLAG_MARKER = "union_rpflag_marker";

}  // namespace orv::app
