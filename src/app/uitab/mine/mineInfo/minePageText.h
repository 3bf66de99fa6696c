#pragma once
// What the own-mine and assist pages share: the time texts of a mine's
// countdown, the figures' colours of a mine type, and whole fields of the
// records the model has already checked.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

namespace orv::app::mineUi {

// The mines' shared time texts: hours, minutes and seconds ("0" at 0 or
// below)...
std::string pageClockText(int64_t seconds);
// ... and hours and minutes.
std::string pageHoursText(int64_t seconds);
// Yellow for a gold mine, green for a reputation mine.
engine::Color4B pageFigureColor(int mineType);
// The coin or the reputation-stone picture.
std::string pageIncomePicture(int mineType);
// A whole field of a checked record, or none.
std::optional<int64_t> pageWhole(const nlohmann::json& rec, std::string_view key);
// A text field, or "".
std::string pageText(const nlohmann::json& rec, std::string_view key);
// The mining duration of a time type, seconds (none without a row).
std::optional<int64_t> pageMineDuration(std::optional<int64_t> timeType);

}  // namespace orv::app::mineUi
