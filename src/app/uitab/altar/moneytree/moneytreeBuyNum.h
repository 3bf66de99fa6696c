#pragma once
// The notice that today's shakes are used up: how many the player shook,
// that no more are left, and the way to the VIP privileges page.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/uitab/costDialongBox/vip/costVipDB.h"

namespace orv::app::moneytree {

class moneytreeBuyNum : public costVipDB {
 public:
  moneytreeBuyNum(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC,
                  int64_t todayShakes);
  static std::shared_ptr<moneytreeBuyNum> create(std::function<void()> openFn, std::function<void()> closeFn,
                                                 std::weak_ptr<UIControl> uiC, int64_t todayShakes);
  const char* typeName() const override { return "moneytreeBuyNum"; }
  int64_t todayShakes() const { return todayShakes_; }

 private:
  int64_t todayShakes_ = 0;
};

}  // namespace orv::app::moneytree
