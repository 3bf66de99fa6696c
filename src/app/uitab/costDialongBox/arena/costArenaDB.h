#pragma once
// Buying one more arena challenge: "购买" "1" "次挑战需要花费" the diamonds,
// then "是否继续？" "（今日已购买" the day's purchases "次）". The opener has
// already checked the VIP level, the purchases left and the diamonds; OK
// sends msgid_P_BUY_CHLG_REQ {Ext 0} and the opener takes the reply
// (takeBuyReply does what both openers do with it). Cancel sends nothing.
// No close callback is installed.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

struct ArenaBuyPrice {
  int64_t gold = 0;   // diamonds of the next purchase
  int64_t count = 0;  // purchases made today
};

class costArenaDB : public ConfirmDB {
 public:
  static constexpr int kZ = 10000;

  static std::shared_ptr<costArenaDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                             std::weak_ptr<UIControl> uiC, ArenaBuyPrice price);

  costArenaDB(std::function<void()> openFn, std::weak_ptr<UIControl> uiC, ArenaBuyPrice price);
  const char* typeName() const override { return "costArenaDB"; }
  // The second line: "是否继续？", "（今日已购买", `count` in red, "次）".
  void replenishText(int64_t count);
  int64_t costGold() const { return costGold_; }

  // The price as the openers compute it: the arena record's next price, and
  // the day's purchases (the VIP level's daily number less the purchases
  // left, never below 0).
  static ArenaBuyPrice currentPrice();
  static int64_t boughtToday(std::optional<int64_t> canBuyNum);
  // The purchase reply into the arena record and the diamonds; the
  // purchases left for the openers' toast, none when the reply held none.
  static std::optional<int64_t> takeBuyReply(const nlohmann::json& ack);
  // "购买挑战次数成功，今天剩余可购买次数: " and the purchases left.
  static std::string boughtToast(int64_t left);

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  int64_t costGold_ = 0;
};

}  // namespace orv::app
