/*
 * Names the talent and donation events for the bus as compile-time constants. The text, not the
 * constant's name, is what identifies an event, so a constant can be renamed freely, while a
 * changed text also has to change wherever it is written out.
 */
#pragma once
// Names of the bus events of the talents and their donations. The bus compares
// them without regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

// This text and the next cannot be derived from their constants' names; the later ones are the
// names in lower case.
inline constexpr std::string_view TALENT_UP_SKILL = "talentup1";
inline constexpr std::string_view TALENT_CHANGE = "talentchange";
inline constexpr std::string_view TALENT_BAG_DONATE_BAG_UPDATE = "talent_bag_donate_bag_update";
inline constexpr std::string_view TALENT_BAG_DONATE_BTN = "talent_bag_donate_btn";
inline constexpr std::string_view TALENT_BAG_DONATE_LIGHT = "talent_bag_donate_light";
inline constexpr std::string_view TALENT_BAG_DONATE_NULL_GOODS = "talent_bag_donate_null_goods";
inline constexpr std::string_view TALENT_BAG_DONATE_NUM_SEL_SHOW = "talent_bag_donate_num_sel_show";
inline constexpr std::string_view TALENT_BAG_DONATE_NUM_SURE = "talent_bag_donate_num_sure";
inline constexpr std::string_view TALENT_BAG_DONATE_SELECT_UI = "talent_bag_donate_select_ui";
inline constexpr std::string_view TALENT_BAG_DONATE_SKILL_INFO = "talent_bag_donate_skill_info";
inline constexpr std::string_view TALENT_BAG_DONATE_UPDATE = "talent_bag_donate_update";
inline constexpr std::string_view TALENT_BAG_SHOW_RULE = "talent_bag_show_rule";
inline constexpr std::string_view TALENT_DONATE_MAX = "talent_donate_max";
inline constexpr std::string_view TALENT_GOODS_ICON_CLICK = "talent_goods_icon_click";

}  // namespace orv::app
