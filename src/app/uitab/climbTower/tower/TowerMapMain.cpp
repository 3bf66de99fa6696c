/*
 * Builds a scrolling tower from floor art, stacks the floors upwards and keeps the view on the
 * player's figure. Creation adds every floor at once but initialises only the reached floor and
 * the next; a timed action on the content panel works through the rest, then adds the outer wall
 * and the background. Drags, the per-frame follow and the reset all move the tower through one
 * setter, which derives the sideways shift and the background shift from the height. The owner is
 * held weakly and supplies the figure, its base point and the flags that block dragging or
 * following.
 */
#include "app/uitab/climbTower/tower/TowerMapMain.h"

#include <algorithm>
#include <cmath>

#include "app/common/MyArm.h"
#include "app/uitab/climbTower/config/TowerFloorCon.h"
#include "app/uitab/climbTower/tower/TowerMapOneFloor.h"
#include "app/uitab/climbTower/tower/TowerMapOwner.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

namespace ui = engine::ui;
using engine::Vec2;

TowerMapMain::TowerMapMain(std::weak_ptr<TowerMapOwner> owner) : owner_(std::move(owner)) {}

TowerMapMain::~TowerMapMain() {
  // The loading action runs on the owner's panel, which can outlive this map. This stops every
  // action on that node, whoever started it.
  if (auto panel = panelMain_.lock()) panel->stopAllActions();
}

std::shared_ptr<TowerMapMain> TowerMapMain::create(std::weak_ptr<TowerMapOwner> owner,
                                                   std::vector<TowerFloorArt> arts) {
  // Building waits until a shared_ptr holds the map, because createFloors takes weak_from_this()
  // for its callbacks, and inside the constructor that would be empty.
  std::shared_ptr<TowerMapMain> map(new TowerMapMain(std::move(owner)));
  map->createUI();
  map->createFloors(std::move(arts));
  return map;
}

// Collects the art from the config table. An id without a row is skipped, while later lookups go
// by position in floorArr_, so ids have to run from 1 without gaps for floor n to sit at n - 1.
std::shared_ptr<TowerMapMain> TowerMapMain::create(std::weak_ptr<TowerMapOwner> owner) {
  std::vector<TowerFloorArt> arts;
  const int count = TowerFloorCon::getAllFloors();
  for (int i = 1; i <= count; ++i)
    if (const TowerFloorRow* row = TowerFloorCon::getFloorDataById(i)) arts.push_back(*row);
  return create(std::move(owner), std::move(arts));
}

TowerMapOwner* TowerMapMain::owner() const { return owner_.lock().get(); }

void TowerMapMain::createUI() {
  auto owner = owner_.lock();
  ui::Layout* panel = owner ? owner->layoutContent() : nullptr;
  layoutBg_ = ui::Layout::create();
  layoutTower_ = ui::Layout::create();
  layoutTower_->setPosition(kTowerStartX, maxY);
  layoutTowerFloors_ = ui::Layout::create();
  layoutTowerOutWall_ = ui::Layout::create();
  layoutHint_ = ui::Layout::create();
  layoutTower_->addChild(layoutTowerFloors_);
  layoutTower_->addChild(layoutTowerOutWall_);
  layoutTower_->addChild(layoutHint_);
  // Without a panel the layers still exist but stay detached, and createFloors later returns
  // before scheduling the timed loading.
  if (!panel) {
    logError("tower map: no layout to draw in");
    return;
  }
  panelMain_ = panel->ptr();
  panel->addChild(layoutBg_);
  panel->addChild(layoutTower_);
}

void TowerMapMain::createFloors(std::vector<TowerFloorArt> arts) {
  auto owner = owner_.lock();
  const int count = static_cast<int>(arts.size());
  std::weak_ptr<TowerMapMain> self = weak_from_this();
  float y = 0;
  for (int i = 1; i <= count; ++i) {
    auto floor = TowerMapOneFloor::create(std::move(arts[i - 1]), self);
    addOneFloorEvent(*floor);
    floor->setPosition((i - 1) * floorXDis, y);
    // Floors differ in height, so each starts where the previous ones end: heights 200 and 250 put
    // floor 3 at y 450, shifted sideways by two floorXDis.
    y += floor->getHeight();
    // Each floor draws over the floors above it.
    layoutTowerFloors_->addChild(floor, 1 - i);
    floorArr_.push_back(floor);
  }
  // A slab lies over the wall of the floor below; floor 1's slab over
  // floor 1 itself.
  for (int i = 1; i <= count; ++i) {
    // This needs a second pass, since a slab may move into a neighbouring floor's wall and both
    // must already be placed in the tower.
    TowerMapOneFloor& floor = *floorArr_[i - 1];
    ui::ImageView* slab = floor.towerFloorImg();
    engine::Node* target = i == 1 ? static_cast<engine::Node*>(layoutTowerFloors_.get())
                                  : static_cast<engine::Node*>(floorArr_[i - 2]->towerWallImg());
    if (!slab || !target) continue;
    // The world position is taken before the slab leaves its floor, then converted into the new
    // parent's space, so the slab stays at the same spot on screen.
    const Vec2 world = floor.convertToWorldSpace(slab->getPosition());
    // Holds a reference so that removal from the old parent does not destroy the slab.
    engine::NodePtr keep = slab->ptr();
    slab->removeFromParent(false);
    keep->setPosition(target->convertToNodeSpace(world));
    target->addChild(keep);
  }

  // With 10 floors and floor 4 reached, floors 4 and 5 are initialised now and the other 8 are
  // queued. A reached value outside 1..count is pulled into range.
  const int reached = std::clamp(owner ? owner->towerFloorReached() : 1, 1, std::max(count, 1));
  for (int i = 1; i <= count; ++i) {
    if (i == reached || i == reached + 1) floorArr_[i - 1]->init();
    else queue_.push_back(i);
  }

  towerHeight_ = y;
  const float areaH = owner && owner->panelMain() ? owner->panelMain()->getContentSize().height : 0;
  // The lowest tower position, where its top meets the top of the viewport. A tower shorter than
  // the viewport gets minY_ equal to maxY, which keeps the clamp in doMove valid and leaves
  // nothing to drag.
  minY_ = std::min(areaH - towerHeight_, maxY);
  towerBaseX_ = kTowerStartX;
  towerBaseY_ = maxY;
  allXDis_ = floorXDis * count;

  auto panel = panelMain_.lock();
  if (!panel) return;
  // One floor a step; the wall and the background after the last one.
  const int steps = std::max<int>(1, static_cast<int>(queue_.size()));
  panel->runAction(engine::Repeat::create(
      engine::Sequence::create(engine::DelayTime::create(kFloorStep), engine::CallFunc::create([self] {
                                 if (auto map = self.lock()) map->initNextQueued();
                               })),
      steps));
}

void TowerMapMain::addOneFloorEvent(TowerMapOneFloor& floor) {
  std::weak_ptr<TowerMapMain> self = weak_from_this();
  const int index = floor.index();
  ui::Layout* storey = floor.storeyArea();
  if (!storey) return;
  // The listener holds the map weakly: the map owns the floors and so their listeners, and a
  // strong capture would form a cycle.
  storey->addTouchEventListener([self, index](ui::Widget& sender, ui::TouchEventType type) {
    auto map = self.lock();
    if (!map) return;
    // The drag state is updated before the tap test, so a plain tap also ends the drag and
    // restarts the wait before drifting.
    map->touchTowerEvent(sender, type);
    // A tap on a storey's stone that is no drag asks the flow what that
    // floor holds for the player now.
    TowerMapOwner* owner = map->owner();
    if (type == ui::TouchEventType::Ended && owner && !owner->heroIsMoveing() && TowerMapOneFloor::isClick(sender))
      owner->onFloorClick(index);
  });
  storey->setTouchEnabled(true);
  // One storey takes the press: the storeys behind it do not drag twice.
  storey->setSwallowTouches(true);
}

void TowerMapMain::initNextQueued() {
  if (complete_) return;
  if (!queue_.empty()) {
    const int n = queue_.front();
    queue_.pop_front();
    floorArr_[n - 1]->init();
  }
  // The step that empties the queue falls through and finishes the tower in the same call;
  // complete_ then makes further calls do nothing.
  if (!queue_.empty()) return;
  complete_ = true;
  createOutWall();
  loadTowerBg();
}

void TowerMapMain::createOutWall() {
  const std::string dir = TowerMapOneFloor::kImgPath;
  // The z values count down so lower floors draw over higher ones. Left walls and statues share
  // one counter: floor 1 takes 0 and -1, floor 2's wall takes -2.
  int leftZ = 0, rightZ = 0;
  for (size_t i = 0; i < floorArr_.size(); ++i) {
    const Vec2 at = floorArr_[i]->getPosition();
    auto left = ui::ImageView::create(dir + "out_wall_left.png");
    left->setPosition(at.x - 74, at.y);
    layoutTowerOutWall_->addChild(left, leftZ--);
    if (i % 2 == 0) {  // odd floors
      auto statue = ui::ImageView::create(dir + "out_wall_statue.png");
      statue->setPosition(at.x - 100, at.y + 60);
      layoutTowerOutWall_->addChild(statue, leftZ--);
    }
    auto right = ui::ImageView::create(dir + "out_wall_right.png");
    right->setPosition(at.x + 394, at.y);
    layoutTowerOutWall_->addChild(right, rightZ--);
  }
}

std::shared_ptr<MyArm> TowerMapMain::placeBgArm(const char* movement) {
  auto arm = MyArm::newArm();
  arm->setPosition(kBgArmX, 0);
  layoutBg_->addChild(arm);
  arm->play(std::string(movement), 1);
  std::weak_ptr<MyArm> weakArm = arm;
  // The movement is requested first and the art is loaded one step later. The action lives on the
  // arm itself, so the callback captures it weakly.
  arm->runAction(engine::Sequence::create(engine::DelayTime::create(kFloorStep), engine::CallFunc::create([weakArm] {
                                            if (auto a = weakArm.lock()) a->create(kBgArm, TowerMapOneFloor::kAnimDir);
                                          })));
  return arm;
}

void TowerMapMain::loadTowerBg() {
  bgArm_ = placeBgArm("tab_38_1");
  loadTowerBgAirShip();
}

void TowerMapMain::loadTowerBgAirShip() { airShip_ = placeBgArm("tab_38_2"); }

TowerMapOneFloor* TowerMapMain::getCurFloor(int n) const {
  if (n < 1 || n > static_cast<int>(floorArr_.size())) return nullptr;
  return floorArr_[n - 1].get();
}

void TowerMapMain::setLayoutTowerPosition(float y) {
  // The floors lean sideways, so x follows y in proportion. With a height of 1000 and allXDis_ of
  // 100, lowering the tower by 250 shifts it 25 against the lean.
  const float x = towerHeight_ > 0 ? towerBaseX_ - allXDis_ * (towerBaseY_ - y) / towerHeight_ : towerBaseX_;
  layoutTower_->setPosition(x, y);
  const float range = std::fabs(minY_ - maxY);
  // The share of the scroll range already used: 0 at maxY, 1 at minY_. The background moves by
  // that share of its own distances; a zero range gives 0 instead of a division by zero.
  const float f = range > 0 ? std::fabs(y - maxY) / range : 0;
  layoutBg_->setPosition(-bgMoveDisX * f, -bgMoveDisY * f);
}

void TowerMapMain::touchTowerEvent(ui::Widget& sender, ui::TouchEventType type) {
  auto owner = owner_.lock();
  if (!owner || owner->heroIsMoveing()) return;
  if (type == ui::TouchEventType::Began) {
    // Both samples start at the press point, so the first doMove has a zero delta and the tower
    // does not jump.
    oldNow_ = prev_ = now_ = sender.getTouchBeganPosition();
    doMove("began");
    return;
  }
  oldNow_ = prev_;
  prev_ = now_;
  if (type == ui::TouchEventType::Moved) {
    now_ = sender.getTouchMovePosition();
    doMove("move");
  } else {
    // Any event other than a press or a move ends the drag, a cancelled touch included.
    now_ = sender.getTouchEndPosition();
    doMove("end");
  }
}

void TowerMapMain::doMove(const char* phase) {
  auto panel = panelMain_.lock();
  // Touch points are converted to panel space before subtracting, so the delta is in the units of
  // the tower's position even if the panel is scaled.
  const Vec2 now = panel ? panel->convertToNodeSpace(now_) : now_;
  const Vec2 prev = panel ? panel->convertToNodeSpace(prev_) : prev_;
  const float y = std::clamp(layoutTower_->getPositionY() + (now.y - prev.y), minY_, maxY);
  setLayoutTowerPosition(y);
  isDragMove_ = true;
  if (std::string_view(phase) == "end") {
    isDragMove_ = false;
    createDelayFun();
  }
}

void TowerMapMain::createDelayFun() {
  canAutoMove_ = false;
  // A new release cancels the pending wait, so drifting resumes kDriftDelay after the last one.
  // Other actions on layoutTower_ would be stopped too.
  if (hasDelay_) layoutTower_->stopAllActions();
  hasDelay_ = true;
  std::weak_ptr<TowerMapMain> self = weak_from_this();
  layoutTower_->runAction(
      engine::Sequence::create(engine::DelayTime::create(kDriftDelay), engine::CallFunc::create([self] {
                                 if (auto map = self.lock()) map->canAutoMove_ = true;
                               })));
}

void TowerMapMain::pauseDelayFun() { layoutTower_->pause(); }
void TowerMapMain::goonDelayFun() { layoutTower_->resume(); }

// How far the tower must move vertically to bring the figure to its base point, measured in the
// figure's parent space. A figure at 300 with the base at 200 gives -100, so the tower goes down.
// Empty when there is no owner, figure or parent.
std::optional<float> TowerMapMain::heroOffset() const {
  auto owner = owner_.lock();
  engine::Node* hero = owner ? owner->heroNode() : nullptr;
  engine::Node* parent = hero ? hero->getParent() : nullptr;
  if (!parent) return std::nullopt;
  const Vec2 base = parent->convertToNodeSpace(owner->baseHeroPoint());
  return base.y - hero->getPositionY();
}

void TowerMapMain::onUpdate() {
  auto owner = owner_.lock();
  if (!owner) return;
  const std::optional<float> d = heroOffset();
  if (!d) return;
  const float y = layoutTower_->getPositionY();
  if (owner->heroIsMoveing()) {
    // During a walk the view closes a fraction of the gap on each call, which gives a smooth chase
    // and overrides the drift rules below.
    setLayoutTowerPosition(std::max(y + *d * kFollowRate, minY_));
    return;
  }
  if (isDragMove_ || owner->hasOpenNoOpenBox()) return;
  // At rest the tower drifts one unit per call towards the figure and stops within kDriftStop,
  // which avoids jitter around the target.
  if (canAutoMove_ && std::fabs(*d) > kDriftStop) setLayoutTowerPosition(std::max(y + (*d > 0 ? 1.f : -1.f), minY_));
}

// Closes the whole gap in one jump, so it needs the figure to be placed on its floor first.
void TowerMapMain::setInitTowerPosition() {
  const std::optional<float> d = heroOffset();
  if (!d) return;
  setLayoutTowerPosition(std::max(layoutTower_->getPositionY() + *d, minY_));
}

void TowerMapMain::doReset() {
  setLayoutTowerPosition(maxY);
  for (auto& floor : floorArr_) floor->setFloorStatus(TowerFloorLook::NoOpen);
}

}  // namespace orv::app
