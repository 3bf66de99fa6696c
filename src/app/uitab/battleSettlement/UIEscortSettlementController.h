#pragma once
// The result screen of an escort robbery: the robbery's rewards (coins and
// god-stone fragments) applied as the screen is made, the message board,
// then the hero row with the success or arrival line, or the failure line
// with the ways to get stronger. A robbery counts as won only when the
// caravan had not arrived (ExRet 0); a loss always plays the failure title.
#include <optional>

#include "app/models/escort/EscortModel.h"
#include "app/uitab/battleSettlement/UIClimbTowerSettlementController.h"

namespace orv::app {

class UIEscortSettlementController : public UIClimbTowerSettlementController {
 public:
  static constexpr const char* kName = "UIEscortSettlementController";
  UIEscortSettlementController(nlohmann::json data, std::shared_ptr<const LineUp> lineUp);
  const char* className() const override { return kName; }
  void onEnter() override;

  std::optional<int> getBattleOverData() const override { return 0; }
  bool countsAsWin() const override;
  void showHeroIcon() override;
  void showPropInfo() override;
  int getWinOrLoseNum() const { return RobSuccessed_ ? 1 : 2; }
  bool robSuccessed() const { return RobSuccessed_; }
  const std::optional<EscortRobTarget>& robPlayerData() const { return RobPlayerData_; }

 protected:
  void onWon() override { RobSuccessed_ = true; }
  int64_t lossWithoutRecord() const override { return battle::BLOSE; }
  bool failureEffectFor(int64_t) const override { return true; }
  bool heroListShowsLevel() const override { return true; }

 private:
  void countEnc();
  std::shared_ptr<SettleMsgLine> showFailInfo() const;

  std::optional<EscortRobTarget> RobPlayerData_;
  bool RobSuccessed_ = false;
};

}  // namespace orv::app
