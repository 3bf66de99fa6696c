#pragma once
// The notice shown at the mine limit when a higher VIP level raises it, and
// the VIP rules it shares with the mine screen's hint.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/costDialongBox/vip/costVipDB.h"

namespace orv::app::mineUi {

// The first VIP level from the player's up to 15 that allows more mines
// than the player's level does; none when no level does (or the table has
// no row for the player's level).
std::optional<int> mineNextVipLevel();

// The mine-count hint: "免费" below the limit; at it "VIPX" + L + "解锁"
// when a level L raises it, else "已上限".
std::string mineRemindText();

struct mineCountMax {
  // "您的开采矿穴已达上限", then "VIPX" + L + "可以提升开采上限" (L 0 when no
  // level raises it), then the VIP footer; OK opens the privileges page.
  static std::shared_ptr<costVipDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                           std::weak_ptr<UIControl> uiC);
};

}  // namespace orv::app::mineUi
