#pragma once
// The price of a union instance's automatic fight for a player below the VIP
// level that makes it free: "扫荡需要花费:" with the diamonds, "VIP" + that
// level + "本挑战扫荡永久免费", "是否继续？". OK runs the caller's callback
// (set with setSureEvent), which checks the diamonds and sends the request.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class costUnionSweepDB : public ConfirmDB {
 public:
  static constexpr int kZ = 10000;

  costUnionSweepDB(int64_t price, int freeVipLvl, std::function<void()> openFn, std::function<void()> closeFn,
                   std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<costUnionSweepDB> create(int64_t price, int freeVipLvl, std::function<void()> openFn,
                                                  std::function<void()> closeFn, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "costUnionSweepDB"; }
  void setSureEvent(std::function<void()> fn) { setEvent(std::move(fn)); }
  int64_t price() const { return price_; }
  int freeVipLvl() const { return freeVipLvl_; }

 private:
  int64_t price_;
  int freeVipLvl_;
};

}  // namespace orv::app
