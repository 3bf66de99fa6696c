#pragma once
// The base of the escort's two purchase boxes: the text (what one purchase
// gives, the price of the next one, the day's purchases), the OK checks in
// order (the VIP notice at the limit, the not-enough dialog when the
// diamonds fall short, else the request {Ext 0}) and the reply, registered
// under the escort screen rather than the box, so that a reply landing after
// the box closed still applies; it goes with the screen.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "app/uitab/costDialongBox/ConfirmDB.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"

namespace orv::app::escortUi {

struct EscortBuyKind {
  const char* where;       // names the box in log lines
  int vipFunc;             // the purchase counter
  const char* offerText;   // "本次可以购买…次数"
  int requestId, replyId;  // the purchase exchange
  bool (*apply)(const nlohmann::json& reply);
  std::shared_ptr<costVipDB> (*vipNotice)(std::weak_ptr<UIControl> uiC);
  bool openSound;  // the escort box plays the shop's sound
};

class EscortBuyBox : public ConfirmDB {
 public:
  static constexpr int kZ = 999;

  EscortBuyBox(std::weak_ptr<UIControl> uiC, const EscortBuyKind& kind);
  const char* typeName() const override { return "EscortBuyBox"; }
  // The diamonds asked when the box opened.
  int64_t price() const { return price_; }

 protected:
  // Fills the text, registers the reply, puts the box on the screen's layer.
  void open();
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  const EscortBuyKind& kind_;
  int64_t price_ = 0;
};

}  // namespace orv::app::escortUi
