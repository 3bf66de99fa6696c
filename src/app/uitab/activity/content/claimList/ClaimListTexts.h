#pragma once
// The row titles of the claim-list panels, and the amounts they print.
#include <cstdint>
#include <string>

namespace orv::app::activityUi {

// An amount rounded to cents and printed without trailing zeros: 12.5, 50,
// 0.05. Beyond a thousand million million it prints that bound; a value that
// is no number prints 0.
std::string claimAmountText(double v);
// "6月15日可领取": the month and the day without leading zeros.
std::string middleMonthSignTitle(int month, int day);
// "累计登录3日".
std::string lastLoginTitle(int64_t day);
// "战队等级达到30".
std::string playerLvlTitle(double lvl);
// "累计充值: 12.5/50 元": the prefix "$  " in the English build, the unit
// by the build's dollar setting.
std::string rechargeTitle(double total, double target);

}  // namespace orv::app::activityUi
