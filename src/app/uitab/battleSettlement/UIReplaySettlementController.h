#pragma once
// The result screen of a played-back battle: a stored replay, or a sky or
// peerless series watched live. It keeps the tower screen's entry and
// titles, then shows one sentence naming both players and the outcome and
// offers to play the battle again. Nothing is reported and nothing of the
// player's records changes; leaving posts no event.
#include <string>

#include "app/uitab/battleSettlement/UIClimbTowerSettlementController.h"

namespace orv::app {

class UIReplaySettlementController : public UIClimbTowerSettlementController {
 public:
  static constexpr const char* kName = "UIReplaySettlementController";
  static constexpr const char* kReplayPlate = "res/common/texture/Button_Small_Open.png";
  static constexpr const char* kReplayIcon = "res/common/texture/mv.png";
  static constexpr float kSentenceOffsetX = -120;

  UIReplaySettlementController(nlohmann::json data, std::shared_ptr<const LineUp> lineUp);
  const char* className() const override { return kName; }

  std::optional<int> getBattleOverData() const override;
  void showContent() override;
  void showPropInfo() override {}
  // Leaves without a note or an event: the screen below is active again.
  void onNext() override;
  // Closes the battle screen (and this screen with it) and plays again.
  void replay();

  const std::string& nickname1() const { return nickname1_; }
  const std::string& nickname2() const { return nickname2_; }
  // The sentence ("A 挑战 B 胜利").
  SettleMsgLine* sentence() const { return sentence_.get(); }
  engine::ui::ImageView* replayButton() const { return replayButtonBG_.get(); }

 protected:
  float msgLabelSize() const override;
  bool msgPlateShown() const override { return false; }

 private:
  void showMsg();
  void showReplayButton();

  std::string nickname1_, nickname2_;
  std::shared_ptr<SettleMsgLine> sentence_;
  std::shared_ptr<engine::ui::ImageView> replayButtonBG_, replayButton_;
  bool leaving_ = false;
};

}  // namespace orv::app
