/*
 * Splits seconds into hours, minutes and seconds, so 3725 reads "01:02:05".
 */
#include "app/uitab/privateShop/shopTime.h"

#include <cstdio>

namespace orv::app::shopTime {

std::string getStringTime(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  // The largest int64_t gives 16 digits of hours, 22 characters in all.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

}  // namespace orv::app::shopTime
