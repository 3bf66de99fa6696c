#pragma once
// The result screens of the fights that count by their damage, not by
// winning: the union instance and the world boss. Each forces its record to
// a win (the victory title plays, without stars), then shows the damage
// line (damage, the share of the enemy's HP it removed, the coins gained)
// over the heroes who fought. The union screen then applies the answer to
// the union's records and shows the items gained; the world boss fought
// automatically closes itself two seconds after its content.
#include <cstdint>
#include <memory>
#include <string>

#include "app/uitab/battleSettlement/UIClimbTowerSettlementController.h"

namespace orv::app {

class UIDamageSettlementBase : public UIClimbTowerSettlementController {
 public:
  static constexpr const char* kCoinIcon = "res/common/texture/coin.png";
  static constexpr float kLabelSize = 25;

  UIDamageSettlementBase(nlohmann::json data, std::shared_ptr<const LineUp> lineUp);
  std::optional<int> getBattleOverData() const override { return 0; }
  void showPlayerInfo() override { showInfo(); }

  // The damage line's pieces (the tests read them).
  SettleMsgLine* damageLine() const { return damageLine_.get(); }
  engine::ui::Text* coinLabel() const { return coinLabel_.get(); }

 protected:
  float msgLabelSize() const override { return kLabelSize; }
  bool msgPlateShown() const override { return false; }
  // The share removed as shown ("12.5", "0.00") and the coins gained.
  virtual std::string percentText() const = 0;
  virtual int64_t coinsGained() const = 0;
  void showInfo();

  std::shared_ptr<SettleMsgLine> damageLine_;
  std::shared_ptr<engine::ui::Text> coinLabel_;
};

class UIWBSettlementController : public UIDamageSettlementBase {
 public:
  static constexpr const char* kName = "UIWBSettlementController";
  static constexpr double kAutoCloseSeconds = 2.0;
  using UIDamageSettlementBase::UIDamageSettlementBase;
  const char* className() const override { return kName; }
  void showContent() override;
  // BarValue (a fraction) as a percentage with exactly two decimals.
  static std::string barPercent(double barValue);

 protected:
  std::string percentText() const override;
  int64_t coinsGained() const override;

 private:
  void showEnc();
};

class UIUnionSettlementController : public UIDamageSettlementBase {
 public:
  static constexpr const char* kName = "UIUnionSettlementController";
  static constexpr float kItemsX = -50, kItemsY = -70;
  static constexpr double kItemsSeconds = 0.5;
  using UIDamageSettlementBase::UIDamageSettlementBase;
  const char* className() const override { return kName; }
  void showContent() override;
  // floor((before - after) / max x 10000) / 100, not below 0, with at most
  // two decimals and no trailing zeros ("12.5", "3").
  static std::string hpPercent(double oldCurHP, double newCurHP, double oldMaxHP);

  double oldCurHP() const { return oldCurHP_; }
  double oldMaxHP() const { return oldMaxHP_; }
  double newCurHP() const { return newCurHP_; }
  SettlePropList* itemList() const { return items_.get(); }

 protected:
  std::string percentText() const override;
  int64_t coinsGained() const override;

 private:
  void readHp();
  void showEnc();

  double oldCurHP_ = 0, oldMaxHP_ = 1, newCurHP_ = 0;
  std::shared_ptr<SettlePropList> items_;
};

}  // namespace orv::app
