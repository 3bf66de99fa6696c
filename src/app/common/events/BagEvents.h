#pragma once
// Names of the bus events of the bag and its goods. The bus compares them
// without regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view BAG_ADD_GOODS = "bag_add_goods";
inline constexpr std::string_view BAG_COM_EXIT = "bag_com_exit";
inline constexpr std::string_view BAG_COM_GOODS = "bag_com_goods";
inline constexpr std::string_view BAG_EXIT = "bag_exit";
inline constexpr std::string_view BAG_GOODS_ICON_CLICK = "bag_goods_icon_click";
inline constexpr std::string_view BAG_GOODS_INFO_CLOSE = "bag_goods_info_close";
inline constexpr std::string_view BAG_NUM_UPDATE = "bag_num_update";
inline constexpr std::string_view BAG_SELL = "bag_sell";
inline constexpr std::string_view BAG_TOP_CHECKBOX = "bag_top_checkbox";
inline constexpr std::string_view BAG_USE_GOODS_CLOSE = "bag_use_goods_close";
inline constexpr std::string_view BOX_MARKER_SHOW = "box_marker_show";
inline constexpr std::string_view GOODS_ADD_HERO_CHIP = "goods_add_hero_chip";
inline constexpr std::string_view GOODS_SOURCE_CLOSE = "goods_source_close";
inline constexpr std::string_view GOODS_SOURCE_INS_CHANGE = "goods_source_ins_change";
inline constexpr std::string_view GUIDE_FOR_BAG = "guide_for_bag";
inline constexpr std::string_view SHOW_ADD_GOODS = "show_add_goods";
// The menu bar's box state {markerForBox}: whether the consumables hold a box.
inline constexpr std::string_view ON_BAG_BOX_STATE_CHANGE = "ON_BAG_BOX_STATE_CHANGE";

}  // namespace orv::app
