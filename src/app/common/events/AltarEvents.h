#pragma once
// Names of the bus events of the altar and its hero cards. The bus compares
// them without regard to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view SPEINE_ITEM_EVENT = "speine_item_touch";
inline constexpr std::string_view SPEINE_CARD_OPEN = "speine_card_open";
inline constexpr std::string_view ALTAR_CAN_CALL = "altar_can_call";
inline constexpr std::string_view ALTAR_CLOSE = "altar_close";
inline constexpr std::string_view ALTAR_TIME_DOWN = "altar_time_down";
inline constexpr std::string_view CALL_IS_HERO = "call_is_hero";
inline constexpr std::string_view ALTAR_PASSTODAY_UPDATE = "altar_passtoday_update";
inline constexpr std::string_view CHIP_TO_SUMMON_HERO = "chip_to_summon_hero";
inline constexpr std::string_view EXTRACT_HEROCARD = "extract_herocard";

}  // namespace orv::app
