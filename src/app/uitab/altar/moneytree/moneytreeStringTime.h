#pragma once
// The money tree's time-left text: "25: 01: 01" (hours, minutes and seconds,
// two digits each) in English, "1天1时1分1秒" otherwise.
#include <cstdint>
#include <optional>
#include <string>

namespace orv::app::moneytree {

// Nothing for nothing or a negative count of seconds.
std::optional<std::string> getStringTime(std::optional<int64_t> seconds);

}  // namespace orv::app::moneytree
