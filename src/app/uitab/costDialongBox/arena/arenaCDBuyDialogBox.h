#pragma once
// Ending the arena cool-down at once for diamonds: "本次立刻清除竞技场冷却CD",
// "需要花费: " the diamond price of the next clear of the day, "是否继续？".
// OK checks the VIP level the clear needs (the VIP notice), then the
// diamonds (the not-enough dialog), then asks (msgid_P_RESET_ARENA_CD_REQ
// {Ext 0}). The reply is taken under the arena screen, so it lands after the
// dialog closed: it sets the diamonds, the cool-down and the day's count of
// clears; a refusal shows the server's error and changes nothing.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class arenaCDBuyDialogBox : public ConfirmDB {
 public:
  static constexpr int kZ = 10000;

  // Builds the text, registers the reply under the screen (replacing an
  // earlier dialog's) and adds the dialog on the screen's layer.
  static std::shared_ptr<arenaCDBuyDialogBox> create(std::weak_ptr<UIControl> uiC);

  explicit arenaCDBuyDialogBox(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "arenaCDBuyDialogBox"; }
  // The diamonds asked: the cost model's price of the next clear.
  int64_t price() const { return price_; }
  static int64_t currentPrice();
  // What the clear reply does.
  static void onResetReply(const nlohmann::json& ack);

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  void listenNetWork();
  int64_t price_ = 0;
};

}  // namespace orv::app
