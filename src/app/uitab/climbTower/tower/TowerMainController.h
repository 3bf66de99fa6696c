#pragma once
// The floor flow of the tower screen: it owns the tower map inside the
// viewport, places the player's hero figure on the current floor and walks
// it between the floor's points, marks the next thing to do with the hint,
// answers taps on a floor's area and box, opens the area panel and drives
// the floor through the server's steps (1 draw, 2 choose, 3-4 fight,
// 5 box, 6 the top floor done). It sends the offer and the box requests
// through the screen's wrapper, listens to the fight's start and result,
// shows the box panels and hands the box's rewards to the player.
//
// Walks, waits and floor steps are actions on the figure's and the
// controller's nodes, and every deferred callback holds the controller
// weakly, so nothing reaches a closed screen.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/climbTower/tower/TowerMapOwner.h"
#include "engine/core/Geometry.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class UIClimbTowerController;
class TowerMapMain;
class TowerMapOneFloor;
class TowerSecretSelPanel;
class TowerBoxOpenInfo;
class TowerBoxNoOpenInfo;
class heroArm;
class MyArm;
struct TowerSecretEvent;

// Where the hint points.
enum class TowerHintAt { None, Secret, Box };

class TowerMainController : public TowerMapOwner, public std::enable_shared_from_this<TowerMainController> {
 public:
  static constexpr float kHeroScale = 0.72f;
  static constexpr float kHeroSpeed = 100;  // floor units a second
  static constexpr float kApproach = 70;    // the area's approach point lies this far before it
  static constexpr float kHintLift = 80;
  static constexpr float kHintBob = 5;
  static constexpr double kHintBobSeconds = 0.5;
  static constexpr double kBoxWait = 0.5;
  static constexpr double kFlashLoadDelay = 0.01;
  static constexpr int kFlashZ = 99;
  static constexpr const char* kHintImage = "res/uitab/uiClimbTower/textures/arrow_select.png";
  static constexpr const char* kAnimDir = "res/uitab/uiClimbTower/animations/";
  static constexpr const char* kFlash = "tab_45";
  static constexpr const char* kGatherSound = "res/common/sounds/effect/button/mailbox_gather.mp3";

  // Builds the map, the figure and the hint inside `panelMain` (the tower
  // viewport) and starts listening to the fight's two events.
  static std::shared_ptr<TowerMainController> create(std::weak_ptr<UIClimbTowerController> fromClass,
                                                     engine::ui::Layout* panelMain);
  ~TowerMainController() override;
  TowerMainController(const TowerMainController&) = delete;
  TowerMainController& operator=(const TowerMainController&) = delete;

  // ---- the screen's calls ----
  void onUpdate(double dt);
  // Opens the box waiting after a won fight; refreshes the open panel.
  void onResume();
  // Stops listening to the fight's events.
  void onExit();

  // ---- the floors' and the hint's taps ----
  void onSecretClick(int floor) override;
  void onBoxClick(int floor) override;
  // A floor's stone: a floor passed or ahead says so, the current one does
  // what its hint points at.
  void onFloorClick(int floor) override;

  // ---- the area panel's callback ----
  void onSecretBack(const TowerSecretEvent& event);
  // What an area that acted at once means for the floor (7, 8, 9).
  void onSecretResult(int kind);

  // ---- the buttons' calls ----
  // Type 0 opens a finished floor's box, 1 sweeps the current floor.
  void doBoxREQ(int type);
  // After a reset reply: the figure idle on the model's floor, the map back
  // at its start.
  void doReset();

  // ---- replies and events (the wrapper and the bus call these) ----
  void onSecretCheckBack(const nlohmann::json& reply);
  void onBoxREQBack(const nlohmann::json& reply);
  // The box panel's records, applied once through the player.
  void onBoxBack(const nlohmann::json& records);
  // Every record through the player (items to the bag); ID 0 is skipped.
  static void applyBoxRecords(const nlohmann::json& records);
  void onTowerStartBattle(const nlohmann::json& payload);
  void onTowerBattleResult(const nlohmann::json& payload);

  // ---- what the map, the floors, the panels and the buttons read ----
  UIClimbTowerController* fromClass() const;
  engine::ui::Layout* panelMain() const override { return panelMain_; }
  engine::ui::Layout* layoutContent() const override { return layoutContent_.get(); }
  engine::Node* heroNode() const override;
  TowerMapMain* mapMain() const { return mapMain_.get(); }
  TowerMapOneFloor* curFloor() const { return curFloor_; }
  heroArm* hero() const { return hero_.get(); }
  engine::ui::ImageView* hintImg() const { return hintImg_.get(); }
  TowerHintAt hintAt() const { return hintAt_; }
  engine::Vec2 baseHeroPoint() const override { return baseHeroPoint_; }
  bool heroIsMoveing() const override { return heroIsMoveing_; }
  bool hasOpenNoOpenBox() const override { return hasOpenNoOpenBox_; }
  int towerFloorReached() const override;
  int towerFloorStep() const override;
  int towerBoxType(int floor) const override;
  bool takeGuideNodeReg() override;
  bool readyOpenBoxAfterBattle() const { return readyOpenBoxAfterBattle_; }
  const std::optional<nlohmann::json>& openedBoxInfo() const { return openedBoxInfo_; }
  TowerSecretSelPanel* secretPanel() const { return secretPanel_.lock().get(); }
  TowerBoxOpenInfo* boxOpenPanel() const { return boxOpen_.lock().get(); }
  MyArm* flash() const { return flash_.lock().get(); }
  // The screen's toast (every notice of the flow).
  void showInfoPanel(const std::string& text, std::function<void()> closeCallback = nullptr);

 private:
  TowerMainController(std::weak_ptr<UIClimbTowerController> fromClass, engine::ui::Layout* panelMain);
  void build();
  void listen();
  std::weak_ptr<TowerMainController> weakSelf() { return weak_from_this(); }

  // Walks, in floor units of the current floor's player layer.
  void doMoveHero(int moveDirect, std::vector<engine::Vec2> points, std::function<void()> then);
  double getHeroMoveTiem(engine::Vec2 from, engine::Vec2 to) const;
  engine::Vec2 approachPoint() const;
  void placeHero(engine::Vec2 at);
  void onGetSecret();
  void enterSecretSelPanel();
  void readyToOpenBox(bool afterBattle);
  void doRunToDownStairsByOpenBox();
  void doHeroGoUpStairs();
  void onGetUpStairs();
  void putHeroToCurFloor();
  void doHeroBackToStand();
  void showBoxOpenContent();
  void showBoxNoOpenContent(int floor);
  void playFlash();
  void showHint(TowerHintAt at);
  void hideHint();

  std::weak_ptr<UIClimbTowerController> fromClass_;
  engine::ui::Layout* panelMain_ = nullptr;
  engine::ui::LayoutPtr layoutContent_;
  std::shared_ptr<TowerMapMain> mapMain_;
  TowerMapOneFloor* curFloor_ = nullptr;
  std::shared_ptr<heroArm> hero_;
  std::shared_ptr<engine::ui::ImageView> hintImg_;
  TowerHintAt hintAt_ = TowerHintAt::None;
  engine::Vec2 baseHeroPoint_;
  bool heroIsMoveing_ = false;
  bool hasOpenNoOpenBox_ = false;
  bool readyOpenBoxAfterBattle_ = false;
  std::optional<nlohmann::json> openedBoxInfo_;
  std::weak_ptr<TowerSecretSelPanel> secretPanel_;
  std::weak_ptr<TowerBoxOpenInfo> boxOpen_;
  std::weak_ptr<MyArm> flash_;
  std::string listenerKey_;
  bool listening_ = false;
};

}  // namespace orv::app
