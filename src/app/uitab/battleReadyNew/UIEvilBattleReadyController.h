#pragma once
// The pre-battle screen of one stage of a demon invasion, on a layer of its
// own. It names the invasion's discoverer over the stage's description,
// shows the stage's enemies, the invasion's rewards and the line-up of the
// stage's kind, and in place of the tries the time the invasion has left,
// counted on every update. While another player is sealing the stage a
// badge shows them; once the stage is sealed, the invasion runs out or goes,
// or INSTANCE_DISTORY_UI comes, the screen's layer closes. The fight starts
// through the start handshake (an invisible loading layer), unless another
// player began the stage meanwhile.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/models/evil/EvilM.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNewBase.h"
#include "app/uitab/battleReadyNew/challengerBadge.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/CustomListLabel.h"

namespace orv::app {

class UIEvilBattleReadyController : public UIBattleReadyControllerNewBase {
 public:
  static constexpr const char* kName = "UIEvilBattleReadyController";
  static constexpr float kIntroWidth = 850;
  static constexpr engine::Color3B kIntroGrey{172, 176, 206};

  // The stage (id, sub-id) of the invasion `evilsData`.
  UIEvilBattleReadyController(int id, int sid, EvilInIf evilsData);
  // Opens the screen on a layer of its own through the router; none (logged)
  // without the router's entry or the invasion.
  static UIControlPtr open(int id, int sid, int64_t triPID);
  // The line-up type of a stage (the campaign's for an unknown stage).
  static int fmtTypeOf(int stageId);
  // The invasion's rewards at the player's level for a perfect seal, in row
  // order: an item row's item, any other row's resource kind.
  static std::vector<int> getInsEncs(int playerLevel);

  const char* className() const override { return kName; }
  void onEnter() override;
  void onExit() override;
  void onResume() override;
  void onUpdate(double dt) override;
  void addListen() override;
  void goLineup() override;
  void doFight() override;

  // The discoverer's nickname in green, then the description in grey.
  void setIntroduceTxt(const std::string& nickname, const std::string& description);
  void initLastTimeView();
  void showEvilTime();
  // The badge of the stage's taker; closes the screen for a sealed stage.
  void checkHasChlgPlayer();
  void createChlgPlayer(const EvilStagePlayer& who);
  void clearChlgPlayer();
  LineUp getFmtLst() const;
  PvpLoadingData getBattleLoadingData() const;
  // Removes the back button and closes the screen's layer.

  int64_t triPID() const { return TriPID; }
  const std::string& nickName() const { return nickName_; }
  challengerBadge* badge() const { return badge_.get(); }
  engine::ui::Text* countdownLabel() const { return timeLabel_.get(); }
  CustomListLabel* introLabel() const { return intro_.get(); }

 private:
  EvilInIf evilsData;
  int64_t TriPID = 0;
  std::string nickName_;
  std::shared_ptr<CustomListLabel> intro_;
  std::shared_ptr<engine::ui::Text> timeTitle_, timeLabel_;
  challengerBadgePtr badge_;
};

}  // namespace orv::app
