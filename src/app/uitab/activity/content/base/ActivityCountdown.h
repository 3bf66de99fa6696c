#pragma once
// The interval texts of the activity panels' countdowns.
#include <cstdint>
#include <string>

namespace orv::app::activityUi {

// "2天0小时5分3秒" (Chinese) or "48: 05: 03" (English) for an interval in
// seconds; a negative interval counts as 0. The unit texts are not looked up.
std::string activityIntervalText(int64_t seconds, bool english);
// As above in the build's language.
std::string activityIntervalText(int64_t seconds);

}  // namespace orv::app::activityUi
