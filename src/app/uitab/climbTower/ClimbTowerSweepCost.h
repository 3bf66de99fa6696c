#pragma once
// The confirmation shown before a paid sweep of a floor: "扫荡本层需要花费:"
// with the diamonds, "VIP" + the level from which a sweep is free +
// "扫荡本层将永久免费", "是否继续？". OK runs the caller's action (set with
// setSureEvent) and closes; cancel only closes.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class ClimbTowerSweepCost : public ConfirmDB {
 public:
  static constexpr float kTextWidth = 380;
  static constexpr float kLineGap = 40;

  ClimbTowerSweepCost(int64_t cost, int freeVipLevel, std::function<void()> openFn, std::function<void()> closeFn,
                      std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<ClimbTowerSweepCost> create(int64_t cost, int freeVipLevel, std::function<void()> openFn,
                                                     std::function<void()> closeFn, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "ClimbTowerSweepCost"; }

  void setSureEvent(std::function<void()> fn) { setEvent(std::move(fn)); }
  int64_t cost() const { return cost_; }
  int freeVipLevel() const { return freeVipLevel_; }

 private:
  int64_t cost_;
  int freeVipLevel_;
};

}  // namespace orv::app
