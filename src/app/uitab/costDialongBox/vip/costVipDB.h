#pragma once
// The notices a feature opens instead of a purchase when the VIP level is
// too low or today's purchases are used up. Every `costVipDB` member says
// why, then "提升 VIP 等级可以获得更多权限"; its OK ("查看特权") opens the VIP
// screen on its privileges page. Numbers are read when the notice is made
// and not refreshed. The last two notices are plain dialogs whose OK runs
// the callback set with setEvent.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class costVipDB : public ConfirmDB {
 public:
  static constexpr int kZ = 10001;
  costVipDB(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "costVipDB"; }
  // The footer: a paragraph "提升" | red "VIP" | "等级可以获得更多权限".
  void replenishText();
  // The base's frame, then OK retitled "查看特权".
  void virtualInit();
  // The body's runs joined (what the notice says).
  std::string shownText() const;
  // A red run and a plain one, in the notices' colours.
  void red(const std::string& s) { addRun(s, dbColor::kRed); }
  void plain(const std::string& s) { addRun(s, dbColor::kBodyBlue); }
  void plainLine(const std::string& s, bool paragraph) {
    addLine(s, dbColor::kBodyBlue, paragraph ? std::optional<float>(40.0f) : std::nullopt);
  }

 protected:
  // Opens the VIP screen on page 1.
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;
};

// Each notice: its arguments, then the owning screen (the notice goes on its
// layer; none: the running scene). Callers pass no callbacks.
struct AlterBuyNum {
  static std::shared_ptr<costVipDB> create(int level, std::weak_ptr<UIControl> uiC = {});
};
struct JumpToSoulAltarNotEnough {
  static std::shared_ptr<costVipDB> create(int level, std::weak_ptr<UIControl> uiC = {});
};
struct arenaBuyNum {
  static std::shared_ptr<costVipDB> create(int level, std::weak_ptr<UIControl> uiC = {});
};
struct costArenaCDMax {
  static std::shared_ptr<costVipDB> create(std::weak_ptr<UIControl> uiC = {});
};
struct costEscortMax {
  static std::shared_ptr<costVipDB> create(std::weak_ptr<UIControl> uiC = {});
};
struct costRobMax {
  static std::shared_ptr<costVipDB> create(std::weak_ptr<UIControl> uiC = {});
};
struct costHellpBattleMax {
  static std::shared_ptr<costVipDB> create(std::weak_ptr<UIControl> uiC = {});
};
struct costVitMax {
  static std::shared_ptr<costVipDB> create(std::weak_ptr<UIControl> uiC = {});
};
struct costResetHeroInxMax {
  static std::shared_ptr<costVipDB> create(int64_t used, int64_t maximum, std::weak_ptr<UIControl> uiC = {});
};
struct heroInsDB {
  // type 1: the VIP level `value` is needed to reset; type 2: `value`
  // resets were made today; any other type shows the footer alone.
  static std::shared_ptr<costVipDB> create(int type, int64_t value, std::weak_ptr<UIControl> uiC = {});
};
struct skillBuyPoint {
  // `level` is the function's opening level, which the notice does not show.
  static std::shared_ptr<costVipDB> create(int level, std::weak_ptr<UIControl> uiC = {});
};
struct sweepVip {
  // type 1: several sweeps at once; type 2: sweeping with diamonds.
  static std::shared_ptr<costVipDB> create(int type, int lvl, std::weak_ptr<UIControl> uiC = {});
};

// "再充值" the diamonds "即可成为" VIP level, "是否前往充值？"; OK runs the
// callback (when one is set).
class BuyVipBagLevelNotEnough : public ConfirmDB {
 public:
  static constexpr int kZ = 101;
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<BuyVipBagLevelNotEnough> create(int64_t diamonds, int level,
                                                         std::weak_ptr<UIControl> uiC = {});
  const char* typeName() const override { return "BuyVipBagLevelNotEnough"; }
};

// "将要购买 VIP n 优惠礼包", "是否继续？"; OK runs the callback (when one is set).
class VipBagBuyDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<VipBagBuyDB> create(int level, std::weak_ptr<UIControl> uiC = {});
  const char* typeName() const override { return "VipBagBuyDB"; }
};

}  // namespace orv::app
