#pragma once
// The pre-battle screen of a campaign instance (normal or elite), opened on
// its opener's layer for the instance InsM was told last. It shows the
// instance's texts, stars and enemies (the background picked by the
// enemies' colour), the campaign line-up without heroes hired from other
// players, the drops, the stamina cost, the tries of an elite instance, the
// sweep of a three-star main stage and a large hero picture. The fight goes
// through the fight launcher; the back button, INSTANCE_DISTORY_UI and a
// started battle close this screen alone. Once an elite instance's tries of
// the day are used, a plus beside them and the fight button offer the day's
// reset (EliteReset) instead.
#include <memory>

#include "app/uitab/battleReadyNew/UIBattleReadyControllerNewBase.h"
#include "app/uitab/common/button/PanelBackButton.h"

namespace orv::app {

class UIBattleReadyControllerNew : public UIBattleReadyControllerNewBase {
 public:
  static constexpr const char* kName = "UIBattleReadyControllerNew";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kBigHeroDir = "res/common/texture/bighero/";
  static constexpr const char* kBgDir = "res/uitab/uiSpeIns/textures/bg_";

  explicit UIBattleReadyControllerNew(int64_t needGoodsID = 0);
  const char* className() const override { return kName; }
  void onEnter() override;
  void onExit() override;
  void onResume() override;
  void addListen() override;
  void goLineup() override;
  void doFight() override;

  static constexpr const char* kResetName = "Button_reset_times";
  static constexpr const char* kResetPic = "res/common/texture/button/add_btn2_1.png";
  static constexpr const char* kResetPicDown = "res/common/texture/button/add_btn2_2.png";

  void onSweepSuccess();
  void onBuyHeroInsSweepTimes();
  // The large hero picture of the kind of instance.
  void addInsImg();
  // The background number for the enemies' colour (1 to 5), none without a colour.
  static std::optional<int> bgNumberOf(const ShowMonsterTable& table);
  bool isHero() const { return isHero_; }
  // The tries of an elite instance left today.
  int triesLeft() const;
  // The reset's plus beside the tries (elite instances only).
  engine::ui::Button* resetButton() const { return reset_.get(); }
  // Offers the day's reset of the elite instance.
  void openReset();
  // Closes this screen alone (its back button first).
  void closeSelf();
  // The back button closes the campaign screen as closeSelf does.
  void doClose() override { closeSelf(); }

 private:
  void refreshTimes();
  void addResetButton();
  bool isHero_ = false;
  std::shared_ptr<engine::ui::Button> reset_;
};

}  // namespace orv::app
