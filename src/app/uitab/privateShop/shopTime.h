#pragma once
// The mystery shop's clock text: hours, minutes and seconds joined by ":",
// each at least two digits; the hours are not capped (100 hours read
// "100:00:00"). A negative time reads as 0.
#include <cstdint>
#include <string>

namespace orv::app::shopTime {

std::string getStringTime(int64_t seconds);

}  // namespace orv::app::shopTime
