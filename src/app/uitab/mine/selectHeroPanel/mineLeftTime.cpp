/*
 * Formats a number of seconds with the fewest parts that hold it, with colons in English builds
 * and looked-up unit words in others.
 */
#include "app/uitab/mine/selectHeroPanel/mineLeftTime.h"

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"

namespace orv::app::mineUi::mineLeftTime {

std::string text(int64_t seconds) {
  if (seconds <= 0) return "0";
  // 3725 seconds give h 1, m 62 % 60 = 2 and s 5, "1:2:5" in English.
  const std::string h = std::to_string(seconds / 3600), m = std::to_string(seconds / 60 % 60),
                    s = std::to_string(seconds % 60);
  const bool en = config().isEnglish();
  if (seconds < 60) return en ? s : s + getLangTxt("秒");
  if (seconds < 3600) return en ? m + ":" + s : m + getLangTxt("分") + s + getLangTxt("秒");
  return en ? h + ":" + m + ":" + s : h + getLangTxt("小时") + m + getLangTxt("分") + s + getLangTxt("秒");
}

}  // namespace orv::app::mineUi::mineLeftTime
