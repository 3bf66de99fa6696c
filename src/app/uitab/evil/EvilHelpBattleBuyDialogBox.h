#pragma once
// The help-battle purchase box of the invasion screen: what one purchase
// gives, its price in diamonds and today's purchases, read when the box is
// made. OK checks the day's VIP limit (its notice), then the diamonds (the
// not-enough dialog), then buys. The reply is taken under the screen, so it
// lands after the box closed: it sets the diamonds and the day's bought
// help battles and posts EVIL_MAXHB_NUM_CHANGE.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app::evilUi {

struct EvilHelpBattleOffer {
  int64_t give = 1;    // help battles one purchase gives
  int64_t price = 0;   // diamonds of the next purchase
  int64_t bought = 0;  // bought today
};

class EvilHelpBattleBuyDialogBox : public ConfirmDB {
 public:
  static constexpr int kZ = 999;
  explicit EvilHelpBattleBuyDialogBox(std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<EvilHelpBattleBuyDialogBox> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "EvilHelpBattleBuyDialogBox"; }

  // The purchase counter's offer now.
  static EvilHelpBattleOffer currentOffer();
  // What the purchase reply does (registered under the screen).
  static void onBuyReply(const nlohmann::json& ack);
  const EvilHelpBattleOffer& offer() const { return offer_; }
  // The body's runs joined (what the box says).
  std::string shownText() const;

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  void listenNetWork();

  EvilHelpBattleOffer offer_;
};

}  // namespace orv::app::evilUi
