#pragma once
// The result screen of a mystery-shop guard challenge, and its kind for the
// free-PK ladder. A won challenge shows the hero row and the note that the
// team now guards the shop (or why the shop changed meanwhile); a lost one
// the failure note with the ways to get stronger.
#include <optional>
#include <string>

#include "app/uitab/battleSettlement/UIClimbTowerSettlementController.h"

namespace orv::app {

class UIPrivateShopSettlementController : public UIClimbTowerSettlementController {
 public:
  static constexpr const char* kName = "UIPrivateShopSettlementController";
  using UIClimbTowerSettlementController::UIClimbTowerSettlementController;
  const char* className() const override { return kName; }
  void onEnter() override;

  std::optional<int> getBattleOverData() const override;
  void showHeroIcon() override;
  void showPropInfo() override;
  // The note under line 2 for the record's outcome; none for no note.
  virtual std::optional<std::string> propNote() const;
  // The failure note over the ways to get stronger.
  virtual std::string failureNote() const;

 protected:
  // Whether the screen offers sharing its replay.
  virtual bool offersShare() const { return true; }
};

class UILadderSettlementController : public UIPrivateShopSettlementController {
 public:
  static constexpr const char* kName = "UILadderSettlementController";
  using UIPrivateShopSettlementController::UIPrivateShopSettlementController;
  const char* className() const override { return kName; }

  std::optional<int> getBattleOverData() const override { return 3; }
  std::optional<std::string> propNote() const override { return std::nullopt; }
  std::string failureNote() const override;
  // Only the next button: the ladder has no statistics.
  void showOthers() override;

 protected:
  // The router keeps no replay of a ladder fight, so there is nothing to share.
  bool offersShare() const override { return false; }
};

}  // namespace orv::app
