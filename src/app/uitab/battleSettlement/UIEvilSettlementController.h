#pragma once
// The result screen of a demon-invasion seal fight: the player row, then the
// hero row after a seal won in time, or the failure line (the seal time
// ended, or the challenge failed) with the ways to get stronger. The stars
// are the player's score in the invasion record.
#include "app/uitab/battleSettlement/UIClimbTowerSettlementController.h"

namespace orv::app {

class UIEvilSettlementController : public UIClimbTowerSettlementController {
 public:
  static constexpr const char* kName = "UIEvilSettlementController";
  using UIClimbTowerSettlementController::UIClimbTowerSettlementController;
  const char* className() const override { return kName; }

  std::optional<int> getBattleOverData() const override;
  bool countsAsWin() const override;
  void showHeroIcon() override;
  void showPropInfo() override {}
};

// The result screen of a friendly sparring: one line naming the friend and
// the outcome between two divider lines.
class UIFriendPKSettlementController : public UIClimbTowerSettlementController {
 public:
  static constexpr const char* kName = "UIFriendPKSettlementController";
  using UIClimbTowerSettlementController::UIClimbTowerSettlementController;
  const char* className() const override { return kName; }

  std::optional<int> getBattleOverData() const override;
  void showContent() override;
  // The friend's nickname, a blank without one.
  static std::string friendNickname();

 protected:
  float msgLabelSize() const override;
};

}  // namespace orv::app
