#pragma once
// Names of the bus events of the campaign and its sweeps. The bus compares
// them without regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view INSTANCE_CHAP_FULLMARK = "INSTANCE_CHAP_FULLMARK";
inline constexpr std::string_view INSTANCE_NEW = "INSTANCE_NEW";
inline constexpr std::string_view INSTANCE_DISTORY_UI = "i0";
inline constexpr std::string_view INSTANCE_DISTORY_UI_BY_NAME = "i01";
inline constexpr std::string_view INSTANCE_SHOW_UI = "i1";
inline constexpr std::string_view INSTANCE_UPDATA = "i2";
inline constexpr std::string_view INSTANCE_SWEEP_BY_GOLD = "i3";
inline constexpr std::string_view INSTANCE_REMOVE_SWEEP_HANDLE = "i4";
inline constexpr std::string_view INSTANCE_RED_SHOW = "instance_red_show";
inline constexpr std::string_view INSTANCE_SHOW_INFO = "instancesi";
inline constexpr std::string_view SWEEP_SUCCESS = "sweep_s";
inline constexpr std::string_view INSTANCE_BUY_HERO = "instancebh";
inline constexpr std::string_view INSTANCE_SWITCH_MODEL = "instance_switch_model";
inline constexpr std::string_view INSTANCE_ADD_PAGE = "instance_add_page";
inline constexpr std::string_view OTHER_PANEL_CLOSE_SWEEP_PANEL = "other_panel_close_sweep_panel";

}  // namespace orv::app
