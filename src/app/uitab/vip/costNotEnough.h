#pragma once
// The dialogs a missing currency or VIP level opens over a screen.
// `costNotEnough`: "当前" + the currency's shortage + "，无法继续。"; its OK
// opens the coin-buying screen (coins) or the VIP screen (diamonds).
// `AlterBuyNum`: the VIP level a feature needs and "您当前VIP等级不足"; its OK
// opens the VIP screen. The caller adds the dialog to its screen's layer at
// the dialog's drawing order (kZ).
#include <functional>
#include <memory>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/common/prompt/PromptDB.h"

namespace orv::app {

namespace costNotEnough {
inline constexpr int kZ = 10001;
inline constexpr int kCoins = 1, kDiamonds = 2;
// The dialog's text for a currency kind.
std::string textOf(int kind);
// Nothing (logged) for a kind other than coins or diamonds.
std::shared_ptr<PromptDB> create(int kind, std::weak_ptr<UIControl> uiC, std::function<void()> openFn = nullptr,
                                 std::function<void()> closeFn = nullptr);
}  // namespace costNotEnough

namespace AlterBuyNum {
inline constexpr int kZ = 10001;
std::string textOf(int vipLevel);
std::shared_ptr<PromptDB> create(int vipLevel, std::weak_ptr<UIControl> uiC = {});
}  // namespace AlterBuyNum

}  // namespace orv::app
