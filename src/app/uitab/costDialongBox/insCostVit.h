#pragma once
// The stamina dialog of an action the player has too little stamina for:
// "当前体力不足以开始" and the action (kind 1 a battle, 2 a sweep, any other
// kind none), then the offer (the diamonds of the next purchase for 120
// stamina) and the purchases made today. OK buys when the diamonds suffice
// (msgid_P_BUY_VIT_REQ {Ext 0}) and otherwise opens the not-enough-diamonds
// dialog; the reply sets the stamina, the diamonds and the day's count, and
// is taken under the opening screen, so it lands after the dialog closed.
// The offer is the one shown when the dialog was made.
#include <cstdint>
#include <memory>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

struct VitOffer {
  int64_t gold = 50;  // diamonds of the next purchase
  int64_t vit = 120;  // stamina one purchase gives
  int64_t count = 0;  // purchases made today
};

class insCostVit : public ConfirmDB {
 public:
  static constexpr int kBattle = 1, kSweep = 2;
  static constexpr int kZ = 10000;

  insCostVit(int kind, std::function<void()> openFn, std::weak_ptr<UIControl> uiC);
  // Built and ready to add to the screen's layer at kZ.
  static std::shared_ptr<insCostVit> create(int kind, std::function<void()> openFn, std::function<void()> closeFn,
                                            std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "insCostVit"; }

  // The offer as the client knows it now: the day's purchases from the last
  // reply (none on a new day).
  static VitOffer currentOffer();
  // A reply's VitIf {Num, Time} as the day's purchases (tests and the reply).
  static void noteReply(int64_t num, int64_t time);
  static void forgetPurchases();
  const VitOffer& offer() const { return offer_; }
  int kind() const { return kind_; }

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  void listenNetWork();
  int kind_;
  VitOffer offer_;
};

}  // namespace orv::app
