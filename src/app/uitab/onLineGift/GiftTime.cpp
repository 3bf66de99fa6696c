/*
 * Formats a wait in seconds as minutes and seconds; a negative wait counts as 0 and reads "00:
 * 00".
 */
#include "app/uitab/onLineGift/GiftTime.h"

#include <cstdio>

namespace orv::app::giftTime {

std::string minutesSeconds(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld: %02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace orv::app::giftTime
