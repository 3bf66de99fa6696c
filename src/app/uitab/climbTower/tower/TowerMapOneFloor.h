#pragma once
// One storey of the tower map: wall and slab, on ordinary floors the stairs
// with their columns and statues, the black wall of a locked floor, the
// floor number, the area marker and the box (armatures), a clipped player
// layer for the hero and the six points the hero walks between. It shows
// the run's step through one of five looks, hands taps on its area and box
// to the floor flow and drags to the map.
//
// Built in two stages: the constructor makes wall, slab and player layer
// (enough to stack the floors); init() the rest. A look set before init()
// skips the parts that do not exist yet; init() then reads the run.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/climbTower/config/TowerFloorCon.h"
#include "base/LifeToken.h"
#include "engine/core/Geometry.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class MyArm;
class TowerMapMain;
class FloorIndexNums;

// A floor's art and kind: its row of the floor look table.
using TowerFloorArt = TowerFloorRow;

// The shown states.
enum class TowerFloorLook { NoOpen, Get, SelSecret, PassSecret, Pass };
// "noOpen", "get", "selSecret", "passSecret", "pass"; nothing for another name.
std::optional<TowerFloorLook> towerFloorLookOf(const std::string& name);

class TowerMapOneFloor : public engine::ui::Layout {
 public:
  static constexpr const char* kImgPath = "res/uitab/uiClimbTower/textures/";
  static constexpr const char* kAnimDir = "res/uitab/uiClimbTower/animations/";
  static constexpr const char* kSecretArm = "tab_36";
  static constexpr const char* kGuideKey = "tower_xz";
  static constexpr int zorderBackColume = 1, zorderStairsBack = 2, zorderPLayer = 3, zorderStairsFront = 4,
                       zorderBox = 5, zorderSecret = 6;
  // A release this close to the press on both axes is a click.
  static constexpr float kClickSlop = 20;
  static constexpr double kArmLoadDelay = 0.01;
  static constexpr double kSecretFadeIn = 0.3;
  static constexpr float kBoxScale = 0.7f;
  // The player layer's size and name, and the storey area's name.
  static constexpr float kPlayerW = 600, kPlayerH = 400;
  static constexpr const char* kNotTouched = "notTouched";
  static constexpr const char* kStoreyName = "storey";

  TowerMapOneFloor(TowerFloorArt art, std::weak_ptr<TowerMapMain> map);
  static std::shared_ptr<TowerMapOneFloor> create(TowerFloorArt art, std::weak_ptr<TowerMapMain> map);
  const char* typeName() const override { return "TowerMapOneFloor"; }

  // Builds the rest of the floor and, for playable floors, the box, the
  // area and the look from the run. Runs once; later calls do nothing.
  void init();
  bool isInited() const { return inited_; }

  // ---- looks ----
  void setFloorStatus(const std::string& state);
  void setFloorStatus(TowerFloorLook look);
  void showBlackWall(bool shown);
  void setSecretStatus(int n);
  void setBoxStatus(int n);
  void setFloorIndexNumStatus(int kind);
  void doFadeinSecret();
  // Plays the opening, then box look 3, then calls back.
  void doOpenBox(std::function<void()> callback);
  // The look the run gives this floor (floor reached, its step).
  static TowerFloorLook lookFromRun(int floor, int floorReached, int step);

  // The floor's height in the stack: slab + wall - 75.
  float getHeight() const;

  // ---- what the floor flow reads ----
  const TowerFloorArt& data() const { return art_; }
  int index() const { return art_.index; }
  int moveDirection() const { return moveDirection_; }
  engine::Vec2 startPoint, standPoint, stairsBottomPoint, stairsTopPoint, secretPoint, boxPoint;
  engine::ui::Layout* towerPlayerLayout() const { return towerPlayerLayout_.get(); }

  // ---- parts (nothing before they are built) ----
  engine::ui::ImageView* towerWallImg() const { return towerWallImg_.get(); }
  engine::ui::ImageView* towerFloorImg() const { return towerFloorImg_.get(); }
  engine::ui::Layout* towerWallPass() const { return towerWallPass_.get(); }
  engine::ui::ImageView* towerStairsBackImg() const { return towerStairsBackImg_.get(); }
  engine::ui::ImageView* towerStairsFrontImg() const { return towerStairsFrontImg_.get(); }
  engine::ui::Layout* towerBoxLayout() const { return towerBoxLayout_.get(); }
  engine::ui::Layout* towerSecretLayout() const { return towerSecretLayout_.get(); }
  engine::ui::Layout* secretContainer() const { return secretBox_.get(); }
  engine::ui::Layout* boxContainer() const { return boxBox_.get(); }
  FloorIndexNums* floorIndexNums1() const { return nums1_.get(); }
  FloorIndexNums* floorIndexNums2() const { return nums2_.get(); }
  MyArm* secretArm() const { return secretArm_.get(); }
  MyArm* boxArm() const { return boxArm_.get(); }
  const std::string& boxArmName() const { return boxArmName_; }
  // The one place a finger presses for the storey itself: wall and slab
  // with the number on it, from the slab's foot to the next slab's. The map
  // hooks its drag and the floor's tap to it; the box and the area stand on
  // it and take their own touches first.
  engine::ui::Layout* storeyArea() const { return storeyArea_.get(); }

  // The touch handlers of the area and the box (also the tutorial's).
  bool onSecretTouch(engine::ui::Widget& sender, engine::ui::TouchEventType type);
  bool onBoxTouch(engine::ui::Widget& sender, engine::ui::TouchEventType type);
  // Whether the touch `sender` just let go of ended where it began.
  static bool isClick(const engine::ui::Widget& sender);

 private:
  void createReferPoint();
  void createPlayerLayout();
  void createStoreyArea();
  void createUI();
  void createStairs();
  void createBox();
  void createSecret();
  void checkIsPass();
  void passToMap(engine::ui::Widget& sender, engine::ui::TouchEventType type);

  TowerFloorArt art_;
  std::weak_ptr<TowerMapMain> map_;
  int moveDirection_ = -1;
  bool inited_ = false;
  std::shared_ptr<engine::ui::ImageView> towerWallImg_, towerFloorImg_;
  std::shared_ptr<engine::ui::ImageView> towerStairsBackImg_, towerStairsFrontImg_;
  engine::ui::LayoutPtr towerPlayerLayout_, towerWallPass_, layoutTowerWallThing_, storeyArea_;
  engine::ui::LayoutPtr towerBoxLayout_, towerSecretLayout_, secretBox_, boxBox_;
  std::shared_ptr<FloorIndexNums> nums1_, nums2_;
  std::shared_ptr<MyArm> secretArm_, boxArm_;
  std::string boxArmName_;
  LifeToken life_;
};

}  // namespace orv::app
