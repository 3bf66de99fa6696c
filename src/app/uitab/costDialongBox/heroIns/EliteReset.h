#pragma once
// The way into one more round of an elite instance's daily fights, from the
// screens that show them (the pre-battle screen's tries, its fight and
// sweep buttons once the tries are used): below the VIP level that opens
// the reset, the notice naming that level (heroInsDB, type 1); from it on,
// the reset's price dialog (costHeroIns), which checks the day's allowance
// and the diamonds itself. Both go on the owning screen's layer.
#include <memory>

namespace orv::app {

class UIControl;

struct EliteReset {
  // The VIP level from which an elite instance may be reset.
  static int openVipLvl();
  // Opens the notice or the dialog over `owner` for elite instance `insId`;
  // false (and nothing shown) without a layer to show it on.
  static bool open(int insId, const std::weak_ptr<UIControl>& owner);
};

}  // namespace orv::app
