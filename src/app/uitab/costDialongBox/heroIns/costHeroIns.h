#pragma once
// One more reset of an elite instance's daily plays for diamonds:
// "重置精英本需要花费:" the price of the day's next reset (the campaign
// constants' formula at resets today + 1; a reset of an earlier server day
// counts none), "是否继续？". OK, in this order: no resets left at the
// player's VIP level (none without a row) opens heroInsDB (type 2); too few
// diamonds opens the not-enough dialog; else msgid_P_ELITE_RESET_REQ {ID}.
// The reply, bound to the owning screen so that it lands after the dialog
// closed, sets the diamonds, hands the instance's plays and resets to the
// campaign and posts INSTANCE_BUY_HERO.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class costHeroIns : public ConfirmDB {
 public:
  static constexpr int kZ = 10000;
  costHeroIns(int insID, std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<costHeroIns> create(int insID, std::function<void()> openFn, std::function<void()> closeFn,
                                             std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "costHeroIns"; }
  int insID() const { return insID_; }
  int64_t reNum() const { return reNum_; }
  int64_t restHeroCost() const { return restHeroCost_; }

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  void listenNetWork();
  int insID_;
  int64_t reNum_ = 0;
  int64_t restHeroCost_ = 0;
};

}  // namespace orv::app
