#pragma once
// The coin exchange ("点金之手"): diamonds for coins, a limited number of
// times per server day. The offer is read when the popup is made: the day's
// exchanges so far and the VIP level's maximum (the coin counter), the
// diamonds of the next exchange and the coins it gives (the coin-exchange
// table, with the player's team level capped at ExtCoinMax and the day's
// exchanges as the yield's arguments). OK checks in order: the day's maximum
// (a VIP notice), the diamonds (the not-enough dialog), then asks the server
// (msgid_P_BUY_COIN_REQ {Ext 0}). The reply is handled under the opening
// screen, so it lands after the popup closed: the diamonds, the coins and
// the day's count brought to the reply's day total.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

struct CoinOffer {
  int64_t count = 0;              // exchanges made today
  std::optional<int64_t> max;     // the day's maximum; none without a VIP row
  int64_t gold = 0;               // diamonds of the exchange offered
  int64_t coins = 0;              // coins it gives
};

class uiTouchGold : public ConfirmDB {
 public:
  static constexpr int kZ = 1;
  explicit uiTouchGold(std::weak_ptr<UIControl> uiC);
  // The popup over `uiC` (none: the main city owns its reply).
  static std::shared_ptr<uiTouchGold> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "uiTouchGold"; }
  const CoinOffer& offer() const { return offer_; }
  // The offer as the counters and tables stand now.
  static CoinOffer currentOffer();
  static void onBuyCoinReply(const nlohmann::json& ack);
  // The notice once the day's exchanges are used up.
  static std::shared_ptr<ConfirmDB> maxNotice(std::weak_ptr<UIControl> uiC);

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  void listenNetWork();
  CoinOffer offer_;
};

}  // namespace orv::app
