#pragma once
// Where a hero of the specific-hero activity can be obtained: the source code
// of a row (its Target_Param2), the text that names the source and the go
// action that leads there, checked against the feature's unlock level, the
// union, the mystery merchant, the campaign or the VIP level first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace orv::app {
class UIControl;
}

namespace orv::app::activityUi::wantedHero {

inline constexpr int64_t kArenaShop = 1, kRelicShop = 2, kDailySign = 3, kVip4 = 4, kVip10 = 5, kAltar = 6,
                         kUnionShop = 7, kSoulShop = 8, kHeroCampaign = 9, kSoulAltar = 10, kFirstRecharge = 11,
                         kVip12 = 12;

// The key of the source's text; null for a code outside 1 to 12.
const char* sourceTextKey(int64_t code);
// The source's text through the lookup; empty for a code outside 1 to 12.
std::string sourceText(int64_t code);

// What a go action needs of the activity screen.
struct GoContext {
  // A plain toast over the screen.
  std::function<void(const std::string&)> toast;
  // Selects the listed activity of a type in place of the current panel.
  std::function<bool(int64_t actType)> jumpToActivity;
  // The screen's wrapper: its layer takes the union shop and the VIP dialog.
  std::weak_ptr<UIControl> screen;
};

// Runs the go action of the code; false for a code that has none.
bool runGo(int64_t code, const GoContext& ctx);

// The toast of a shop locked below its unlock level, built from parts (not
// looked up): the Chinese sentence, or the English words and the level.
std::string lockedShopText(int64_t code, int level);

}  // namespace orv::app::activityUi::wantedHero
