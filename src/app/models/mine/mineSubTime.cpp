/*
 * Formats remaining seconds as text: split breaks them into hours, minutes and seconds, and the
 * two methods join the parts with units or colons.
 */
#include "app/models/mine/mineSubTime.h"

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"

namespace orv::app {
namespace {

struct Hms {
  int64_t h = 0, m = 0, s = 0;
};

// 3725 gives 1, 2 and 5. Hours are not wrapped into days, so 90000 gives 25.
Hms split(int64_t t) { return {t / 3600, t / 60 % 60, t % 60}; }

}  // namespace

std::string mineSubTime::getPlunderLeftTime(std::optional<int64_t> seconds) const {
  if (!seconds || *seconds <= 0) return "0";
  const Hms t = split(*seconds);
  const bool en = config().isEnglish();
  const auto n = [](int64_t v) { return std::to_string(v); };
  // 3725 reads "1:2:5" in English.
  if (t.h == 0 && t.m == 0) return en ? n(t.s) : n(t.s) + getLangTxt("秒");
  if (t.h == 0) return en ? n(t.m) + ":" + n(t.s) : n(t.m) + getLangTxt("分") + n(t.s) + getLangTxt("秒");
  if (en) return n(t.h) + ":" + n(t.m) + ":" + n(t.s);
  return n(t.h) + getLangTxt("小时") + n(t.m) + getLangTxt("分") + n(t.s) + getLangTxt("秒");
}

// Below a minute both numbers are 0, but the units still show.
std::string mineSubTime::getMineLeftTime(std::optional<int64_t> seconds) const {
  if (!seconds || *seconds <= 0) return "0";
  const Hms t = split(*seconds);
  return std::to_string(t.h) + getLangTxt("小时") + std::to_string(t.m) + getLangTxt("分钟");
}

}  // namespace orv::app
