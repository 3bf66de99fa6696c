#pragma once
// The enemy team panel of a chosen fight area: the team with its remaining
// health, the floor's rewards, the player's living line-up, the fight
// button (the saved climb line-up's launch), the line-up button and a back
// button. It hides the selection panel while it shows and gives it back on
// close. The team and rewards are those of the moment it opened; only the
// bottom line-up is refreshed, on resume.
//
// Its two listeners (the unit tooltip, the launch's close) are tied to the
// panel: they end when it closes or leaves the scene.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/FmtM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UIControl;
class TowerSecretSelPanel;
class climbTowerHeroIconLst;
class outSideLineup;
class PanelBackButton;
namespace priShop {
class monsterInfo;
}

class climbTowerPlayerInfo : public engine::ui::Layout {
 public:
  static constexpr int kBgAlpha = 180, kAreaShadeAlpha = 130;
  static constexpr float kColumnWidth = 800, kAreaBottom = 50, kBarBottom = 65, kBarHeight = 145;
  static constexpr float kGuideHeight = 115, kGuideWidthShare = 0.7f;
  static constexpr int kTooltipZ = 99999;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kFightSound = "fight";
  static constexpr const char* kAreaBg = "res/uitab/uiSpeIns/textures/bg_1.png";
  static constexpr const char* kStrip = "res/common/texture/background/bg_10.png";
  static constexpr const char* kLvlBadge = "res/common/texture/head/hero_lvl_bg.png";
  static constexpr const char* kBar = "res/common/texture/title_1.png";
  static constexpr const char* kFightBtn = "res/common/texture/button/btn_3.png";
  static constexpr const char* kFightFront = "res/common/texture/button/fihght_front.png";
  static constexpr const char* kFightTitle = "挑战";
  static constexpr const char* kLineupBtn = "res/common/texture/button/btn_1.png";
  static constexpr const char* kLineupBtnPressed = "res/common/texture/button/btn_2.png";
  static constexpr const char* kCoinIcon = "res/common/texture/coin.png";
  static constexpr const char* kSunIcon = "res/common/texture/SunMoney.png";

  struct Params {
    std::weak_ptr<UIControl> uiC;
    std::weak_ptr<TowerSecretSelPanel> view;
    int enemyType = 0;
    bool isPlayer = false;
    int maxFloor = 15;
  };

  explicit climbTowerPlayerInfo(Params params);
  ~climbTowerPlayerInfo() override;
  // Builds and shows the panel; the caller adds it to the screen's layer.
  static std::shared_ptr<climbTowerPlayerInfo> create(Params params);
  const char* typeName() const override { return "climbTowerPlayerInfo"; }

  // Refreshes the bottom line-up (the line-up screen may have changed it).
  void onResume();
  // Listeners off, the selection panel back, the panel gone; again: nothing.
  void close();
  // The fight button's work: the saved climb line-up's check and launch.
  void onFight();
  // The line-up button's work.
  void onLineup();

  // The extra-reward text key of an area kind.
  static const char* extraRewardKey(int kind);
  // The floor's coin reward at the player's level, rounded to whole coins.
  static int64_t coinReward(int floor, int level);
  // The living units of the saved climb line-up, in slot order.
  static std::vector<SlotRecord> livingLineup();

  // ---- read by tests ----
  bool isClosed() const { return closed_; }
  const TowerTeamInfo& team() const { return team_; }
  const Params& params() const { return p_; }
  climbTowerHeroIconLst* iconRow() const { return row_.get(); }
  priShop::monsterInfo* tooltip() const { return tooltip_.get(); }
  engine::ui::Text* nameLabel() const { return name_.get(); }
  engine::ui::Text* floorLabel() const { return floor_.get(); }
  engine::ui::Text* lvlLabel() const { return lvl_.get(); }
  engine::ui::Text* nicknameLabel() const { return nickname_.get(); }
  engine::ui::Text* coinLabel() const { return coin_.get(); }
  engine::ui::Text* sunLabel() const { return sun_.get(); }
  engine::ui::Text* mysteryLabel() const { return mystery_.get(); }
  engine::ui::Text* extraLabel() const { return extra_.get(); }
  engine::ui::Button* fightButton() const { return fightBtn_.get(); }
  engine::ui::Text* fightTitle() const { return fightTitle_.get(); }
  engine::ui::Button* lineupButton() const { return lineupBtn_.get(); }
  PanelBackButton* backButton() const { return backBtn_.get(); }
  // The units the bottom bar shows.
  const std::vector<SlotRecord>& shownLineup() const { return shown_; }
  outSideLineup* launcher() const { return launcher_.get(); }

 private:
  void build();
  void createClimbUI();
  void resetEnemyLstPosition(climbTowerHeroIconLst& row, const engine::Node& guide);
  void showEnc(engine::Node& container, float top);
  void countFmt();
  void addListeners();
  std::weak_ptr<climbTowerPlayerInfo> weakSelf();

  Params p_;
  TowerTeamInfo team_;
  bool closed_ = false;
  std::string listenerKey_;
  std::shared_ptr<climbTowerHeroIconLst> row_;
  std::shared_ptr<priShop::monsterInfo> tooltip_;
  std::shared_ptr<engine::ui::Text> name_, floor_, lvl_, nickname_, coin_, sun_, mystery_, extra_;
  std::shared_ptr<engine::ui::Button> fightBtn_, lineupBtn_;
  std::shared_ptr<engine::ui::Text> fightTitle_;
  std::shared_ptr<PanelBackButton> backBtn_;
  std::shared_ptr<engine::ui::Layout> bar_, column_;
  std::shared_ptr<engine::Node> lineupRow_;
  std::vector<SlotRecord> shown_;
  std::shared_ptr<outSideLineup> launcher_;
};

}  // namespace orv::app
