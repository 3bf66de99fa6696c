#pragma once
// Names of the bus events of the demon invasion. The bus compares them without
// regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view EVIL_Add = "evil_add";
inline constexpr std::string_view EVIL_BATTLE_SUCCESS = "evil_battle_success";
inline constexpr std::string_view EVIL_FINISH = "evil_finish";
inline constexpr std::string_view EVIL_ICON_SHOW = "evil_icon_show";
inline constexpr std::string_view EVIL_INSTANCE_UPDATA = "evil_instance_updata";
inline constexpr std::string_view EVIL_MAXHB_NUM_CHANGE = "evil_maxhb_num_change";
inline constexpr std::string_view EVIL_PROP_SHOW = "evil_prop_show";
inline constexpr std::string_view EVIL_REENTEGS_RECONNECT = "evil_reentegs_reconnect";
inline constexpr std::string_view EVIL_REFRESH = "evil_refresh";
inline constexpr std::string_view EVIL_REMOVE = "evil_remove";
inline constexpr std::string_view EVIL_STATUS = "evil_status";
inline constexpr std::string_view EVIL_TIME_OUT = "evil_time_out";
inline constexpr std::string_view EVIL_TIME_UPDATA = "evil_time_updata";

}  // namespace orv::app
