#pragma once
// Names of the bus events of the activities, the online-time gift and the VIP
// rewards. The bus compares them without regard to letter case
// (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view ACTIVITY_EXCHANGE_COUNT = "activity_exchange_count";
inline constexpr std::string_view ACTIVITY_MARKER_UPDATE = "activity_marker_update";
inline constexpr std::string_view ACTIVITY_VIPONEKEY_BACK = "activity_viponekey_back";
inline constexpr std::string_view ACTIVITY_VIP_REQBACK = "activity_vip_reqback";
inline constexpr std::string_view ONLINEBAG_REENTEGS_RECONNECT = "onlinebag_reentegs_reconnect";
inline constexpr std::string_view ONLINE_BAG_RECONNECT = "online_bag_reconnect";
inline constexpr std::string_view ONLINE_BAG_SHOW = "online_bag_show";
inline constexpr std::string_view ONLINE_DRAW_CHANGE = "online_draw_change";
inline constexpr std::string_view VIP_RECHARGE_SUCCESS = "vip_recharge_success";

}  // namespace orv::app
