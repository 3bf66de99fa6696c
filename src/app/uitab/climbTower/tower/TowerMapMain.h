#pragma once
// The scrolling picture of the climb tower: a background with a sliding
// air ship, the sixteen floors stacked on a diagonal, the outer wall and the
// layer that holds the floor flow's hint arrow. The player drags it up and
// down; while the hero walks it follows him, and one second after the last
// drag it creeps back (one unit a tick) until the hero stands near the base
// height again.
//
// Only the floor reached and the one above are complete at once; the other
// floors come one per 0.01 s step on an action of the map's node, then the
// outer wall and the background. Every deferred step holds the map weakly.
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiTypes.h"

namespace orv::app {

class MyArm;
class TowerMapOneFloor;
class TowerMapOwner;
struct TowerFloorRow;
using TowerFloorArt = TowerFloorRow;

class TowerMapMain : public std::enable_shared_from_this<TowerMapMain> {
 public:
  static constexpr float maxY = -20;
  static constexpr float floorXDis = 60;
  static constexpr float bgMoveDisX = 40;
  static constexpr float bgMoveDisY = 180;
  static constexpr float kTowerStartX = 220;
  static constexpr double kFloorStep = 0.01;
  static constexpr double kDriftDelay = 1.0;
  static constexpr float kDriftStop = 2;
  static constexpr float kFollowRate = 0.1f;
  static constexpr const char* kBgArm = "tab_38";
  static constexpr float kBgArmX = -30;

  // Builds the layers into the owner's layoutContent and the floors from
  // the look table (or from `arts` when given).
  static std::shared_ptr<TowerMapMain> create(std::weak_ptr<TowerMapOwner> owner);
  static std::shared_ptr<TowerMapMain> create(std::weak_ptr<TowerMapOwner> owner, std::vector<TowerFloorArt> arts);
  ~TowerMapMain();
  TowerMapMain(const TowerMapMain&) = delete;
  TowerMapMain& operator=(const TowerMapMain&) = delete;

  // ---- the floor flow's calls ----
  // Floor n (1..16); nothing outside.
  TowerMapOneFloor* getCurFloor(int n) const;
  int floorCount() const { return static_cast<int>(floorArr_.size()); }
  void setInitTowerPosition();
  void doReset();
  void onUpdate();
  void pauseDelayFun();
  void goonDelayFun();

  // ---- the floors' calls ----
  void touchTowerEvent(engine::ui::Widget& sender, engine::ui::TouchEventType type);
  void createDelayFun();
  TowerMapOwner* owner() const;

  // ---- layers and state the flow and tests read ----
  engine::ui::Layout* layoutBg() const { return layoutBg_.get(); }
  engine::ui::Layout* layoutTower() const { return layoutTower_.get(); }
  engine::ui::Layout* layoutTowerFloors() const { return layoutTowerFloors_.get(); }
  engine::ui::Layout* layoutTowerOutWall() const { return layoutTowerOutWall_.get(); }
  engine::ui::Layout* layoutHint() const { return layoutHint_.get(); }
  float towerHeight() const { return towerHeight_; }
  float minY() const { return minY_; }
  float allXDis() const { return allXDis_; }
  bool isDragMove() const { return isDragMove_; }
  bool canAutoMove() const { return canAutoMove_; }
  // Floors still waiting for their init step; true once the wall and the
  // background are placed.
  size_t queuedFloors() const { return queue_.size(); }
  bool isComplete() const { return complete_; }
  MyArm* bgArm() const { return bgArm_.get(); }
  MyArm* airShipArm() const { return airShip_.get(); }

  // Places the tower at height y (x follows the diagonal, the background
  // slides).
  void setLayoutTowerPosition(float y);

 private:
  TowerMapMain(std::weak_ptr<TowerMapOwner> owner);
  void createUI();
  void createFloors(std::vector<TowerFloorArt> arts);
  void addOneFloorEvent(TowerMapOneFloor& floor);
  void initNextQueued();
  void createOutWall();
  void loadTowerBg();
  void loadTowerBgAirShip();
  std::shared_ptr<MyArm> placeBgArm(const char* movement);
  void doMove(const char* phase);
  // The base point's y minus the hero's, in the hero's parent's space.
  std::optional<float> heroOffset() const;

  std::weak_ptr<TowerMapOwner> owner_;
  std::weak_ptr<engine::Node> panelMain_;
  engine::ui::LayoutPtr layoutBg_, layoutTower_, layoutTowerFloors_, layoutTowerOutWall_, layoutHint_;
  std::vector<std::shared_ptr<TowerMapOneFloor>> floorArr_;
  std::deque<int> queue_;
  bool complete_ = false;
  std::shared_ptr<MyArm> bgArm_, airShip_;
  float towerHeight_ = 0, minY_ = maxY, towerBaseX_ = kTowerStartX, towerBaseY_ = maxY, allXDis_ = 0;
  engine::Vec2 oldNow_, prev_, now_;
  bool isDragMove_ = false;
  bool canAutoMove_ = false;
  bool hasDelay_ = false;
};

}  // namespace orv::app
