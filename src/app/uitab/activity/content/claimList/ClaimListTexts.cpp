#include "app/uitab/activity/content/claimList/ClaimListTexts.h"

#include <algorithm>
#include <cmath>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"

namespace orv::app::activityUi {

namespace {
// Far beyond any recharge or level, and small enough that its cents stay
// exact in a double and fit an int64_t.
constexpr double kMaxAmount = 1e15;
}  // namespace

std::string claimAmountText(double v) {
  if (!std::isfinite(v)) v = 0;
  v = std::clamp(v, -kMaxAmount, kMaxAmount);
  const int64_t cents = std::llround(v * 100);
  const int64_t magnitude = cents < 0 ? -cents : cents;
  std::string text = (cents < 0 ? "-" : "") + std::to_string(magnitude / 100);
  if (const int64_t frac = magnitude % 100; frac != 0) {
    text += '.';
    text += static_cast<char>('0' + frac / 10);
    if (frac % 10 != 0) text += static_cast<char>('0' + frac % 10);
  }
  return text;
}

std::string middleMonthSignTitle(int month, int day) {
  // English keeps a blank between the date and what the row offers.
  const std::string gap = config().isEnglish() ? " " : "";
  return std::to_string(month) + getLangTxt("月") + std::to_string(day) + getLangTxt("日") + gap + getLangTxt("可领取");
}

std::string lastLoginTitle(int64_t day) { return getLangTxt("累计登录") + std::to_string(day) + getLangTxt("日"); }

std::string playerLvlTitle(double lvl) { return getLangTxt("战队等级达到") + claimAmountText(lvl); }

std::string rechargeTitle(double total, double target) {
  const BuildConfig& c = config();
  const std::string prefix = c.isEnglish() ? "$  " : "";
  // Looked up in both cases, so that an English build reads its own unit.
  const std::string unit = getLangTxt(c.PayDollarFlag ? "美元" : "元");
  std::string text = getLangTxt("累计充值") + ": " + prefix + claimAmountText(total) + "/" + claimAmountText(target);
  if (!unit.empty()) text += " " + unit;
  return text;
}

}  // namespace orv::app::activityUi
