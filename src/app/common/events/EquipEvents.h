#pragma once
// Names of the bus events of the equipment, the artifact and the washing of
// attributes. The bus compares them without regard to letter case
// (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view ARTIFACT_LEVEL_UP = "artifact_level_up";
inline constexpr std::string_view EQUIP_COMP_SUCCESS = "equip_comp_success";
inline constexpr std::string_view EQUIP_DRESS_SUCCESS = "equip_dress_success";
inline constexpr std::string_view EQUIP_ENTER = "equip_enter";
inline constexpr std::string_view EQUIP_INLAY = "equip_inlay";
inline constexpr std::string_view EQUIP_INLAY_SUCCESS = "equip_inlay_success";
inline constexpr std::string_view EQUIP_NETWORK_RETURN = "equip_network_return";
inline constexpr std::string_view EQUIP_OFFLOAD = "equip_offload";
inline constexpr std::string_view EQUIP_OFFLOAD_SUCCESS = "equip_offload_success";
inline constexpr std::string_view EQUIP_ONE_KEY_INLAY = "equip_one_key_inlay";
inline constexpr std::string_view EQUIP_ONE_KEY_LOAD = "equip_one_key_load";
inline constexpr std::string_view EQUIP_STREN = "equip_stren";
inline constexpr std::string_view EQUIP_STREN_FAIL = "equip_stren_fail";
inline constexpr std::string_view EQUIP_STREN_SUCCESS = "equip_stren_success";
inline constexpr std::string_view EQUIP_UI_TOUCH_END = "equip_ui_touch_end";
inline constexpr std::string_view RESONATE_UPDATE = "resonate_update";
inline constexpr std::string_view WASH_SAVE = "wash_save";

}  // namespace orv::app
