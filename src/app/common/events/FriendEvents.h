#pragma once
// Names of the bus events of the friends. The bus compares them without regard
// to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view SEND_OR_ACCEPT = "send_or_accept";
inline constexpr std::string_view FRIEND_SEND_VIT_SUCCESS = "friend_send_vit_success";
inline constexpr std::string_view FRIEND_ADD_SUCCESS = "friend_add_ss";
inline constexpr std::string_view FRIEND_CLOSE_CONTROLLER = "friend_close_ctrl";
inline constexpr std::string_view FRIEND_INC_OR_CUT = "friend_inc_or_cut";
inline constexpr std::string_view FRIEND_NEW_WAIT = "friend_new_wait";
inline constexpr std::string_view FRIEND_MARKER_SHOW = "friend_marker_show";
inline constexpr std::string_view FRIEND_DETAIL_UPDATA = "friend_detail_updata";

}  // namespace orv::app
