/*
 * Builds and runs a single storey of the climb tower. `create` sets up what stacking needs
 * (points, wall, slab, press area, player layer); `init` later adds stairs, box and area marker,
 * then asks the owner for the run and turns it into a look. That look is a row of four settings,
 * which `setFloorStatus` hands to the small setters. Whether the index is odd or even decides the
 * side of the stairs, and with it nearly every coordinate. Touches on box and marker go out
 * through the weakly held map: clicks to its owner, drags to the map itself.
 */
#include "app/uitab/climbTower/tower/TowerMapOneFloor.h"

#include <algorithm>
#include <cmath>

#include "app/common/MyArm.h"
#include "app/guide/GuideM.h"
#include "app/uitab/climbTower/tower/TowerMapMain.h"
#include "app/uitab/climbTower/tower/TowerMapOwner.h"
#include "app/uitab/climbTower/tower/floors/FloorIndexNums.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

namespace ui = engine::ui;
using engine::Vec2;

namespace {

// Points in the floor's own coordinates. On an odd floor the hero enters at x 480, walks left to
// the stairs' foot at 180 and climbs to (0, 230); on an even one he goes from 10 to 310 and up to
// (500, 235). Both sets share the walking height 56.
struct TowerFloorPointSet {
  Vec2 start, stand, stairsBottom, stairsTop, secret, box;
};
// Set 1 for odd floors, set 2 for even ones.
constexpr TowerFloorPointSet kTowerFloorPoints[2] = {
    {{480, 56}, {360, 56}, {180, 56}, {0, 230}, {245, 56}, {85, 56}},
    {{10, 56}, {90, 56}, {310, 56}, {500, 235}, {245, 56}, {350, 56}},
};
// How far the player layer's clip reaches in from the stairs side.
constexpr float kTowerPlayerClipOdd = 170, kTowerPlayerClipEven = 50;
// A missing armature still gets a box that can be tapped.
constexpr float kTowerBoxFallback = 80;

bool towerFloorIsOdd(int index) { return index % 2 != 0; }

// Takes a bare file name. Wall things bypass this helper because their table entries already hold
// a full path.
std::shared_ptr<ui::ImageView> towerFloorImage(const std::string& name) {
  return ui::ImageView::create(TowerMapOneFloor::kImgPath + name);
}

}  // namespace

// The match is exact, including case. An unknown name yields nothing, which makes the string form
// of `setFloorStatus` leave the floor as it is.
std::optional<TowerFloorLook> towerFloorLookOf(const std::string& name) {
  if (name == "noOpen") return TowerFloorLook::NoOpen;
  if (name == "get") return TowerFloorLook::Get;
  if (name == "selSecret") return TowerFloorLook::SelSecret;
  if (name == "passSecret") return TowerFloorLook::PassSecret;
  if (name == "pass") return TowerFloorLook::Pass;
  return std::nullopt;
}

TowerMapOneFloor::TowerMapOneFloor(TowerFloorArt art, std::weak_ptr<TowerMapMain> map)
    : art_(std::move(art)), map_(std::move(map)) {
  // Reads `art_`, since `art` has been moved from by now. -1 is leftwards, the way from start to
  // stairs on odd floors.
  moveDirection_ = towerFloorIsOdd(art_.index) ? -1 : 1;
}

// Later methods turn `ptr()` into a weak pointer, so floors come from here rather than from the
// bare constructor. The images must be created and placed before `createStoreyArea`, which
// measures their boxes.
std::shared_ptr<TowerMapOneFloor> TowerMapOneFloor::create(TowerFloorArt art, std::weak_ptr<TowerMapMain> map) {
  auto floor = engine::make<TowerMapOneFloor>(std::move(art), std::move(map));
  floor->createReferPoint();
  floor->towerWallImg_ = towerFloorImage(floor->art_.wallImg);
  floor->towerFloorImg_ = towerFloorImage(floor->art_.floorImg);
  floor->addChild(floor->towerWallImg_);
  floor->addChild(floor->towerFloorImg_);
  const engine::Size slab = floor->towerFloorImg_->getContentSize();
  // The slab's lower-left corner at (-10, 0); the wall stands on the slab's
  // back edge, 42 below its top.
  floor->towerFloorImg_->setPosition(-10, 0);
  floor->towerWallImg_->setPosition(-8, slab.height - 42);
  floor->createStoreyArea();
  floor->createPlayerLayout();
  return floor;
}

void TowerMapOneFloor::createReferPoint() {
  const TowerFloorPointSet& p = kTowerFloorPoints[towerFloorIsOdd(art_.index) ? 0 : 1];
  startPoint = p.start;
  standPoint = p.stand;
  stairsBottomPoint = p.stairsBottom;
  stairsTopPoint = p.stairsTop;
  secretPoint = p.secret;
  boxPoint = p.box;
}

// A second call keeps the existing layer, and with it whatever has been put inside.
void TowerMapOneFloor::createPlayerLayout() {
  if (towerPlayerLayout_) return;
  towerPlayerLayout_ = ui::Layout::create();
  towerPlayerLayout_->setName(kNotTouched);
  towerPlayerLayout_->setContentSize({kPlayerW, kPlayerH});
  // The hero walking up the stairs passes behind the next floor's slab;
  // the clip keeps him inside his own storey.
  towerPlayerLayout_->setClippingEnabled(true);
  // The tag carries the clip's inset, 170 or 50, as a whole number along with the layer itself.
  towerPlayerLayout_->setTag(
      static_cast<int>(towerFloorIsOdd(art_.index) ? kTowerPlayerClipOdd : kTowerPlayerClipEven));
  addChild(towerPlayerLayout_, zorderPLayer);
}

void TowerMapOneFloor::createStoreyArea() {
  // The wall and the slab are pictures only: the slab is lent to the floor
  // below to be drawn over its wall, so the two pressed apart would be two
  // controls for one storey standing on each other, and the slab's lower
  // edge would lie in the floor below's tree. One clear area per storey,
  // ending where the next slab begins, keeps every press on the floor the
  // player sees under the finger.
  const engine::Rect stone = towerFloorImg_->getBoundingBox().unionWith(towerWallImg_->getBoundingBox());
  storeyArea_ = ui::Layout::create();
  storeyArea_->setName(kStoreyName);
  // `getHeight` gives -75 when both images are empty, hence the floor of zero. The width spans
  // both pictures, while the height stops short of the wall's top, where the next storey starts.
  storeyArea_->setContentSize({stone.size.width, std::max(getHeight(), 0.f)});
  storeyArea_->setPosition(stone.minX(), towerFloorImg_->getBoundingBox().minY());
  addChild(storeyArea_);
}

// `checkIsPass` has to come last: it sets the looks of the numbers, box and marker made before it.
// A "noOpen" floor stops after `createUI`, so it keeps the black wall and has no box, marker or
// numbers.
void TowerMapOneFloor::init() {
  if (inited_) return;
  inited_ = true;
  createUI();
  if (art_.floorStatus != "noOpen") {
    createBox();
    createSecret();
    checkIsPass();
  }
}

void TowerMapOneFloor::createUI() {
  const bool odd = towerFloorIsOdd(art_.index);
  towerWallPass_ = ui::Layout::create();
  auto pass = towerFloorImage(odd ? "wall_pass_1.png" : "wall_pass_2.png");
  towerWallPass_->setContentSize(pass->getContentSize());
  towerWallPass_->addChild(pass);
  addChild(towerWallPass_);

  layoutTowerWallThing_ = ui::Layout::create();
  for (const auto& thing : art_.wallThings) {
    auto img = ui::ImageView::create(thing.path);
    img->setScale(thing.scale);
    img->setPosition(thing.x, thing.y);
    layoutTowerWallThing_->addChild(img);
  }
  addChild(layoutTowerWallThing_);

  // Any other status leaves the stair images null, so their getters return nothing.
  if (art_.floorStatus == "normal") createStairs();

  towerBoxLayout_ = ui::Layout::create();
  addChild(towerBoxLayout_, zorderBox);
  towerSecretLayout_ = ui::Layout::create();
  addChild(towerSecretLayout_, zorderSecret);

  // Both number styles are built here and `setFloorIndexNumStatus` switches between them.
  if (art_.floorStatus != "noOpen" && towerFloorImg_) {
    nums1_ = FloorIndexNums::create(*towerFloorImg_, art_.index, 1);
    nums2_ = FloorIndexNums::create(*towerFloorImg_, art_.index, 2);
  }
}

// The stairs are split so that the hero's layer (z 3) lies between the back half (2) and the front
// half (4). Columns and statues are children of a half, so they fall behind or in front of him
// with it.
void TowerMapOneFloor::createStairs() {
  const bool odd = towerFloorIsOdd(art_.index);
  auto centred = [](const std::shared_ptr<ui::ImageView>& img, Vec2 at) {
    img->setAnchorPoint({0.5f, 0.5f});
    img->setPosition(at);
  };
  auto column = towerFloorImage("column_on_stairs_back.png");
  centred(column, odd ? Vec2{56, 225} : Vec2{441, 225});
  column->setFlippedX(odd);
  addChild(column, zorderBackColume);
  towerStairsBackImg_ = towerFloorImage(art_.stairsBack);
  centred(towerStairsBackImg_, odd ? Vec2{116, 144} : Vec2{390, 147});
  addChild(towerStairsBackImg_, zorderStairsBack);
  towerStairsFrontImg_ = towerFloorImage(art_.stairFront);
  centred(towerStairsFrontImg_, odd ? Vec2{75, 150} : Vec2{425, 155});
  addChild(towerStairsFrontImg_, zorderStairsFront);

  const std::string& t = art_.stairStatueType;
  // Without a statue type the columns are left out too, even if the table names them.
  if (t.empty()) return;
  const float backW = towerStairsBackImg_->getContentSize().width;
  const float frontW = towerStairsFrontImg_->getContentSize().width;
  // Anchored at the middle of the foot: x is the centre of the picture, y its lower edge.
  auto onBottom = [](engine::Node& parent, const std::string& name, Vec2 at) {
    auto img = towerFloorImage(name);
    img->setAnchorPoint({0.5f, 0});
    img->setPosition(at);
    parent.addChild(img);
  };
  if (!art_.columnBack.empty())
    onBottom(*towerStairsBackImg_, art_.columnBack, odd ? Vec2{backW - 10, 2} : Vec2{-5, 0});
  // Odd floors count from the image's right edge, even ones from its left. With a back image 200
  // wide the statue stands at x 190 on an odd floor and at -8 on an even one.
  onBottom(*towerStairsBackImg_, TowerFloorCon::getStairsStatueBack(art_.index, t),
           odd ? Vec2{backW - 10, 57} : Vec2{-8, 48});
  // The front column lines up with the back stairs' edge, so it takes the
  // back image's width.
  if (!art_.columnFront.empty())
    onBottom(*towerStairsFrontImg_, art_.columnFront, odd ? Vec2{backW - 36, -4} : Vec2{-5, 0});
  onBottom(*towerStairsFrontImg_, TowerFloorCon::getStairsStatueFront(art_.index, t),
           odd ? Vec2{frontW + 4, 57} : Vec2{-10, 50});
}

// Without a map or owner the type is 0 and the box becomes "tab_44". The name must be set before
// `setBoxStatus`, which builds the movement name from it.
void TowerMapOneFloor::createBox() {
  auto map = map_.lock();
  TowerMapOwner* owner = map ? map->owner() : nullptr;
  const int type = owner ? owner->towerBoxType(art_.index) : 0;
  boxArmName_ = type == 1 ? "tab_42" : (type == 2 ? "tab_43" : "tab_44");
  boxArm_ = MyArm::newArm(boxArmName_, std::string(kAnimDir));
  boxArm_->setScale(kBoxScale);
  engine::Size s = boxArm_->getContentSize();
  // Divided by the scale because the container multiplies it back: 80 / 0.7 is about 114.3, and
  // times 0.7 gives an 80 by 80 box.
  if (s.width <= 0 || s.height <= 0) s = {kTowerBoxFallback / kBoxScale, kTowerBoxFallback / kBoxScale};
  boxBox_ = ui::Layout::create();
  boxBox_->setContentSize({s.width * kBoxScale, s.height * kBoxScale});
  boxArm_->setPosition(s.width * kBoxScale / 2, 0);
  boxBox_->addChild(boxArm_);
  boxBox_->setAnchorPoint({0.5f, 0});
  boxBox_->setPosition(boxPoint);
  towerBoxLayout_->addChild(boxBox_);
  const int reached = owner ? owner->towerFloorReached() : 1;
  // With floor 5 reached, floor 4 starts with look 3 and floor 5 with look 1. `checkIsPass`
  // replaces this if there is an owner.
  setBoxStatus(art_.index < reached ? 3 : 1);
  boxBox_->setTouchEnabled(true);
  // The lambda holds a bare `this`, so it is tied to `life_`.
  boxBox_->addTouchEventListener(ui::Widget::TouchEventListener(
      guarded(life_, [this](ui::Widget& sender, ui::TouchEventType type) { onBoxTouch(sender, type); })));
}

void TowerMapOneFloor::createSecret() {
  secretBox_ = ui::Layout::create();
  secretBox_->setContentSize({80, 100});
  secretBox_->setAnchorPoint({0.5f, 0});
  secretBox_->setPosition(secretPoint);
  towerSecretLayout_->addChild(secretBox_);
  secretArm_ = MyArm::newArm();
  secretArm_->setPosition(40, 40);
  secretBox_->addChild(secretArm_);
  // The arm owns the action that will load it; a strong pointer in the callback would make the arm
  // hold itself.
  std::weak_ptr<MyArm> weakArm = secretArm_;
  secretArm_->runAction(
      engine::Sequence::create(engine::DelayTime::create(kArmLoadDelay), engine::CallFunc::create([weakArm] {
                                 if (auto arm = weakArm.lock()) arm->create(kSecretArm, kAnimDir);
                               })));
  setSecretStatus(1);
  secretBox_->setTouchEnabled(true);
  secretBox_->addTouchEventListener(ui::Widget::TouchEventListener(
      guarded(life_, [this](ui::Widget& sender, ui::TouchEventType type) { onSecretTouch(sender, type); })));

  auto map = map_.lock();
  TowerMapOwner* owner = map ? map->owner() : nullptr;
  // `takeGuideNodeReg` is asked last, so it is not called when there is no guide to register with.
  if (owner && GuideM && owner->takeGuideNodeReg()) {
    std::weak_ptr<TowerMapOneFloor> self = std::static_pointer_cast<TowerMapOneFloor>(ptr());
    GuideM->regGuidNodeClickEvent(secretBox_, kGuideKey, [self](engine::Node& node, ui::TouchEventType phase, int) {
      auto floor = self.lock();
      auto* w = dynamic_cast<ui::Widget*>(&node);
      if (!floor || !w) return false;
      return floor->onSecretTouch(*w, phase);
    });
  }
}

void TowerMapOneFloor::checkIsPass() {
  auto map = map_.lock();
  TowerMapOwner* owner = map ? map->owner() : nullptr;
  if (!owner) return;
  setFloorStatus(lookFromRun(art_.index, owner->towerFloorReached(), owner->towerFloorStep()));
}

// With floor 5 reached, floor 4 is Pass and floor 6 NoOpen. Floor 5 itself goes by step: up to 1
// Get, 2 to 4 SelSecret, 5 PassSecret, from 6 Pass.
TowerFloorLook TowerMapOneFloor::lookFromRun(int floor, int floorReached, int step) {
  if (floor < floorReached) return TowerFloorLook::Pass;
  if (floor > floorReached) return TowerFloorLook::NoOpen;
  if (step > 5) return TowerFloorLook::Pass;
  if (step == 5) return TowerFloorLook::PassSecret;
  if (step >= 2) return TowerFloorLook::SelSecret;
  return TowerFloorLook::Get;
}

void TowerMapOneFloor::setFloorStatus(const std::string& state) {
  if (auto look = towerFloorLookOf(state)) setFloorStatus(*look);
}

void TowerMapOneFloor::setFloorStatus(TowerFloorLook look) {
  struct Row {
    int digits;
    bool blackWall;
    int secret, box;
  };
  // Indexed by the enum's value, so rows must keep the order of `TowerFloorLook` and a new look
  // needs its own row. SelSecret is 2: second number style, no black wall, marker look 2, box look
  // 1.
  static constexpr Row kRows[] = {
      {1, true, 3, 1}, {2, false, 1, 1}, {2, false, 2, 1}, {2, false, 3, 2}, {2, false, 3, 3}};
  const Row& r = kRows[static_cast<int>(look)];
  setFloorIndexNumStatus(r.digits);
  showBlackWall(r.blackWall);
  setSecretStatus(r.secret);
  setBoxStatus(r.box);
}

void TowerMapOneFloor::showBlackWall(bool shown) {
  if (towerWallPass_) towerWallPass_->setVisible(shown);
}

void TowerMapOneFloor::setFloorIndexNumStatus(int kind) {
  if (!nums1_ || !nums2_) return;
  nums1_->setVisible(kind == 1);
  nums2_->setVisible(kind != 1);
}

// 3 means hidden and plays nothing. Other values play "tab_36_" plus the number, and 1 also makes
// the marker grow in again on each call.
void TowerMapOneFloor::setSecretStatus(int n) {
  if (!secretArm_ || !towerSecretLayout_) return;
  if (n == 3) {
    towerSecretLayout_->setVisible(false);
    return;
  }
  secretArm_->play(std::string(kSecretArm) + "_" + std::to_string(n), 1);
  if (n == 1) doFadeinSecret();
  towerSecretLayout_->setVisible(true);
}

// The fade is a change of size, from 0 to full in 0.3 s, not of opacity.
void TowerMapOneFloor::doFadeinSecret() {
  if (!secretBox_) return;
  secretBox_->setScale(0);
  secretBox_->runAction(engine::ScaleTo::create(kSecretFadeIn, 1));
}

void TowerMapOneFloor::setBoxStatus(int n) {
  if (boxArm_) boxArm_->play(boxArmName_ + "_" + std::to_string(n), 1);
}

// The callback may be empty. It runs at once when there is no box or just a placeholder, otherwise
// after the opening movement; if the floor is gone by then, it is not called.
void TowerMapOneFloor::doOpenBox(std::function<void()> callback) {
  if (!boxArm_) {
    if (callback) callback();
    return;
  }
  setBoxStatus(2);
  // A box without its file set reports no movement: it is open at once.
  if (boxArm_->isPlaceholder()) {
    setBoxStatus(3);
    if (callback) callback();
    return;
  }
  std::weak_ptr<TowerMapOneFloor> self = std::static_pointer_cast<TowerMapOneFloor>(ptr());
  boxArm_->setMovementEventCallFunc(
      [self, callback = std::move(callback)](engine::Armature*, engine::MovementEventType type, const std::string&) {
        if (type == engine::MovementEventType::START) return;
        auto floor = self.lock();
        if (!floor) return;
        // Copied first: clearing the callback destroys this closure.
        auto done = callback;
        // Cleared before look 3 is played, so that movement's own events cannot come back into
        // this listener.
        floor->boxArm_->setMovementEventCallFunc(nullptr);
        floor->setBoxStatus(3);
        if (done) done();
      });
}

// The wall's foot is 42 below the slab's top, so the other 33 of the 75 is how far the next storey
// overlaps the wall. Slab 100 and wall 250 give 275, with the wall's top at 308.
float TowerMapOneFloor::getHeight() const {
  const float slab = towerFloorImg_ ? towerFloorImg_->getContentSize().height : 0;
  const float wall = towerWallImg_ ? towerWallImg_->getContentSize().height : 0;
  return slab + wall - 75;
}

// Meaningful once the touch has ended. Each axis is tested alone and strictly: a shift of (19, 19)
// is still a click, (20, 0) is a drag.
bool TowerMapOneFloor::isClick(const ui::Widget& sender) {
  const Vec2 a = sender.getTouchBeganPosition(), b = sender.getTouchEndPosition();
  return std::fabs(b.x - a.x) < kClickSlop && std::fabs(b.y - a.y) < kClickSlop;
}

void TowerMapOneFloor::passToMap(ui::Widget& sender, ui::TouchEventType type) {
  if (auto map = map_.lock()) map->touchTowerEvent(sender, type);
}

// Returns true for a click, even when no owner is left to hear of it; the guide callback passes
// this result on.
bool TowerMapOneFloor::onSecretTouch(ui::Widget& sender, ui::TouchEventType type) {
  if (type == ui::TouchEventType::Ended && isClick(sender)) {
    // The release of a click stays here: the map's drag does not end.
    auto map = map_.lock();
    if (TowerMapOwner* owner = map ? map->owner() : nullptr) owner->onSecretClick(art_.index);
    return true;
  }
  passToMap(sender, type);
  return false;
}

// Unlike the marker, the box sends the map every phase, including the release of a click, after
// the owner has been told.
bool TowerMapOneFloor::onBoxTouch(ui::Widget& sender, ui::TouchEventType type) {
  bool clicked = false;
  if (type == ui::TouchEventType::Ended && isClick(sender)) {
    auto map = map_.lock();
    if (TowerMapOwner* owner = map ? map->owner() : nullptr) owner->onBoxClick(art_.index);
    clicked = true;
  }
  passToMap(sender, type);
  return clicked;
}

}  // namespace orv::app
