#pragma once
// Names of the bus events of the tasks and the achievements. The bus compares
// them without regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view ACHIEVE_UPDATA_SUCCESS = "achieve_updata_success";
inline constexpr std::string_view TASK_EFF = "task_eff";
inline constexpr std::string_view TASK_EXIT = "task_exit";
inline constexpr std::string_view TASK_LIVE_BOX_OPEN = "task_live_box_open";
inline constexpr std::string_view TASK_LIVE_REFRESH = "task_live_refresh";
inline constexpr std::string_view TASK_PASSTODAY_UPDATE = "task_passtoday_update";
inline constexpr std::string_view TASK_RED_LIGHT = "task_red_light";
inline constexpr std::string_view TASK_RMV_ITEM = "task_rmv_item";
inline constexpr std::string_view TASK_UPDATA = "task_updata";

}  // namespace orv::app
