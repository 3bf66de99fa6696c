#pragma once
// The skill-point and talent-reset purchases.
//
// `costSkillDB`: "你没有足够的技能点", "购买" 30 "点技能点需要花费" the
// diamonds of the day's next purchase, "是否继续？（本日已经购买" n "次）".
// The skill panel opens it only below the day's maximum; OK buys
// (msgid_P_BUY_SKILLP_REQ {Ext 0}) when the diamonds reach the price shown,
// else opens the not-enough-diamonds dialog. `onBuySkillPointsReply` is what
// the panel does with the reply: the diamonds, the points and their
// countdown, and the day's count brought to the reply's day total.
//
// `costTalentDB`: "本次可以重置所有天赋的等级", "需要花费: " the coins of
// the day's next reset, "是否继续？（本日已重置" n "次）". OK resets
// (msgid_P_RESETTLT_REQ {Ext 0}) when the coins reach the price, else opens
// the not-enough-coins dialog; the talent screen takes the reply.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class costSkillDB : public ConfirmDB {
 public:
  static constexpr int kZ = 10000;
  costSkillDB(std::function<void()> openFn, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<costSkillDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                             std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "costSkillDB"; }
  static void onBuySkillPointsReply(const nlohmann::json& ack);
  int64_t costGold() const { return costGold_; }
  int64_t count() const { return count_; }

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  int64_t costGold_ = 0;
  int64_t count_ = 0;
};

class costTalentDB : public ConfirmDB {
 public:
  static constexpr int kZ = 10000;
  costTalentDB(std::function<void()> openFn, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<costTalentDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                              std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "costTalentDB"; }
  int64_t costCoin() const { return costCoin_; }
  // The number the reset would have today (resets made today + 1).
  int64_t num() const { return num_; }

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  int64_t costCoin_ = 0;
  int64_t num_ = 1;
};

}  // namespace orv::app
