#pragma once
// Names of the bus events of the heroes. The bus compares them without regard
// to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view CHECK_AWAKEN_ENABLED = "check_awaken_enabled";
inline constexpr std::string_view HERO_ANI_PLAYWIN = "hero_ani_playwin";
inline constexpr std::string_view HERO_ATTR_CLOSE = "hero_attr_close";
inline constexpr std::string_view HERO_AWKEN = "hero_awken";
inline constexpr std::string_view HERO_CARD_OPEN = "hero_card_open";
inline constexpr std::string_view HERO_GET_NEWHERO = "hero_get_newhero";
inline constexpr std::string_view HERO_HAVE_ADD_SUMMON = "hero_have_add_summon";
inline constexpr std::string_view HERO_HIDE_VIEW = "hero_hide_view";
inline constexpr std::string_view HERO_PANEL_EXIT = "hero_panel_exit";
inline constexpr std::string_view HERO_PANEL_PRESTRAIN = "hero_panel_prestrain";
inline constexpr std::string_view HERO_UPDATE_POWER = "hero_update_power";
inline constexpr std::string_view HERO_UP_COLOR = "hero_up_color";
inline constexpr std::string_view HERO_UP_LVL = "hero_up_lvl";
inline constexpr std::string_view HERO_UP_SKILL = "hero_up_skill";
inline constexpr std::string_view HERO_UP_STAR_COLOR = "hero_up_star_color";
inline constexpr std::string_view HERO_ZORDER = "hero_zorder";
// An event of this client's own: a hero's power rose by {gain} (a whole
// number above 0), which the kit shows as its pop-up.
inline constexpr std::string_view HERO_POWER_GAIN = "hero_power_gain";

}  // namespace orv::app
