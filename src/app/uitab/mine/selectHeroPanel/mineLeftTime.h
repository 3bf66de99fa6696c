#pragma once
// The time left of a free-slot offer: hours, minutes and seconds without
// leading zeros, the empty leading parts dropped ("1分30秒", "1:30" in
// English); "0" at or past the end.
#include <cstdint>
#include <string>

namespace orv::app::mineUi::mineLeftTime {

std::string text(int64_t seconds);

}  // namespace orv::app::mineUi::mineLeftTime
