#pragma once
// The online gift's countdown text: minutes and seconds, two digits each,
// joined by a colon and a blank ("04: 59"). A wait of an hour or more counts
// its hours into the minutes ("75: 00"), so the text never hides them.
#include <cstdint>
#include <string>

namespace orv::app::giftTime {

std::string minutesSeconds(int64_t seconds);

}  // namespace orv::app::giftTime
