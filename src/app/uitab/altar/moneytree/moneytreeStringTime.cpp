/*
 * Splits a count of seconds into days, hours, minutes and seconds and writes them in the
 * configured language's form.
 */
#include "app/uitab/altar/moneytree/moneytreeStringTime.h"

#include "app/config/BuildConfig.h"

namespace orv::app::moneytree {

namespace {

std::string twoDigits(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

std::optional<std::string> getStringTime(std::optional<int64_t> seconds) {
  if (!seconds || *seconds < 0) return std::nullopt;
  const int64_t days = *seconds / 86400;
  const int64_t rest = *seconds % 86400;
  const int64_t hours = rest / 3600, minutes = rest % 3600 / 60, secs = rest % 60;
  // English has no day part, so days go into the hours: 183845 seconds give "51: 04: 05" here and
  // "2天3时4分5秒" below.
  if (config().ORVANE_LANGUAGE == "en")
    return twoDigits(hours + days * 24) + ": " + twoDigits(minutes) + ": " + twoDigits(secs);
  return std::to_string(days) + "天" + std::to_string(hours) + "时" + std::to_string(minutes) + "分" +
         std::to_string(secs) + "秒";
}

}  // namespace orv::app::moneytree
