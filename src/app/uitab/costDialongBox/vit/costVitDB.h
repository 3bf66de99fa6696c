#pragma once
// The base of the stamina purchase dialogs: the offer as the stamina
// counter gives it when the dialog is made (the next price, what one
// purchase gives, today's purchases), shown unchanged while it is open.
// OK checks the day's maximum (the stamina VIP notice), then the diamonds
// (the not-enough dialog), then buys (msgid_P_BUY_VIT_REQ {Ext 0}). The
// reply is taken under the opening screen, so it lands after the dialog
// closed: it sets the stamina and the diamonds and brings the day's count
// to the reply's day total.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

struct VitOffer {
  int64_t gold = 0;   // diamonds of the next purchase
  int64_t vit = 0;    // stamina one purchase gives
  int64_t count = 0;  // purchases made today
};

class costVitDB : public ConfirmDB {
 public:
  static constexpr int kZ = 10000;
  costVitDB(std::function<void()> openFn, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "costVitDB"; }
  // The stamina counter's offer now.
  static VitOffer currentOffer();
  // What the purchase reply does (registered under the opening screen).
  static void onBuyVitReply(const nlohmann::json& ack);
  const VitOffer& offer() const { return offer_; }

 protected:
  // The common tail: "是否继续？", "（本日已经购买" count "次）".
  void replenishText();
  void listenNetWork();
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

  VitOffer offer_;
};

// The plain stamina purchase: "本次可以购买" the stamina, "需要花费: " the
// diamonds, then the common tail.
class mainCityCostVit : public costVitDB {
 public:
  using costVitDB::costVitDB;
  static std::shared_ptr<mainCityCostVit> create(std::function<void()> openFn, std::function<void()> closeFn,
                                                 std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "mainCityCostVit"; }
};

}  // namespace orv::app
