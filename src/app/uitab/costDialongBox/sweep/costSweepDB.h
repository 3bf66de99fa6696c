#pragma once
// The sweep price dialogs.
//
// `costSweepDB`: "扫荡卡不足。进行" n "次扫荡", "需要花费: " the instance's
// per-sweep diamonds times n, "是否继续？". OK, in this order: below the VIP
// level that opens sweeping with diamonds, sweepVip (type 2); too few
// diamonds, the not-enough dialog; else INSTANCE_SWEEP_BY_GOLD {num, insID}
// for the sweep feature.
//
// `costSpeSweepDB`: "扫荡需要花费:" the price, "VIP" + the free-from level +
// "本挑战扫荡永久免费", "是否继续？"; OK runs the callback of setSureEvent.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class costSweepDB : public ConfirmDB {
 public:
  static constexpr int kZ = 10000;
  costSweepDB(int insID, int sweepNum, std::function<void()> openFn, std::function<void()> closeFn,
              std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<costSweepDB> create(int insID, int sweepNum, std::function<void()> openFn,
                                             std::function<void()> closeFn, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "costSweepDB"; }
  int64_t sweepCostGold() const { return sweepCostGold_; }

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  int insID_;
  int sweepNum_;
  int64_t sweepCostGold_ = 0;
};

class costSpeSweepDB : public ConfirmDB {
 public:
  static constexpr int kZ = 10000;
  costSpeSweepDB(int insID, int sweepNum, std::function<void()> openFn, std::function<void()> closeFn,
                 std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<costSpeSweepDB> create(int insID, int sweepNum, int64_t price, int freeVipLvl,
                                                std::function<void()> openFn, std::function<void()> closeFn,
                                                std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "costSpeSweepDB"; }
  void setSureEvent(std::function<void()> fn) { setEvent(std::move(fn)); }
  int insID() const { return insID_; }
  int sweepNum() const { return sweepNum_; }

 private:
  int insID_;
  int sweepNum_;
};

}  // namespace orv::app
