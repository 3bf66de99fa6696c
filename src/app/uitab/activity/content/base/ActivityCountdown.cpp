/*
 * Splits a number of seconds into clock units and prints them without leading zero units, in a
 * Chinese or an English form.
 */
#include "app/uitab/activity/content/base/ActivityCountdown.h"

#include <cstdio>

#include "app/config/BuildConfig.h"

namespace orv::app::activityUi {

std::string activityIntervalText(int64_t seconds, bool english) {
  if (seconds < 0) seconds = 0;
  // 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second.
  const int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
  std::string out;
  if (english) {
    char buf[32];
    // The English form has no day unit, so days are folded into the hours.
    const int64_t totalHours = days * 24 + hours;
    if (totalHours != 0) {
      std::snprintf(buf, sizeof buf, "%02lld: ", static_cast<long long>(totalHours));
      out += buf;
    }
    // After a larger unit, smaller ones are printed even at zero: 3600 gives "01: 00: 00", but 59
    // gives just "59".
    if (minutes != 0 || !out.empty()) {
      std::snprintf(buf, sizeof buf, "%02lld: ", static_cast<long long>(minutes));
      out += buf;
    }
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(secs));
    return out + buf;
  }
  if (days != 0) out += std::to_string(days) + "天";
  if (hours != 0 || !out.empty()) out += std::to_string(hours) + "小时";
  if (minutes != 0 || !out.empty()) out += std::to_string(minutes) + "分";
  return out + std::to_string(secs) + "秒";
}

std::string activityIntervalText(int64_t seconds) { return activityIntervalText(seconds, config().isEnglish()); }

}  // namespace orv::app::activityUi
