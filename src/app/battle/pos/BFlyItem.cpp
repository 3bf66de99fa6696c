/*
 * Flies projectiles from launch to landing and manages the pool they live in. init() resolves
 * shooter and target, moves the start with shiftStart() and fixes the hit window; after that each
 * onUpdate() follows the target, steps and tests for hits until arrive() makes the last callback.
 * startPos_ is the current position, while firstStartPos_ keeps the point from which hits count.
 * The set recycles the slots of landed projectiles only after its pass, because callbacks may
 * launch more in the middle of it.
 */
#include "app/battle/pos/BFlyItem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/battle/BFunc.h"
#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/pos/BFieldGeometry.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/skill/SkillKinds.h"
#include "app/props/skilldataprop.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

constexpr double kMaxFlyLen = 250;
constexpr double kDefaultFlyLen = 120;
constexpr double kReachUnit = 5;   // arrival at a target unit
constexpr double kReachPoint = 1;  // arrival at a point
constexpr double kLeastFrames = 2;

struct FlyLen {
  int type;
  double len;
};
constexpr FlyLen kFlyLens[] = {
    {1, 110}, {2, 95},  {29, 95}, {3, 105}, {16, 105}, {4, 200}, {5, 78},  {6, 78},   {7, 130},  {13, 130},
    {33, 130}, {8, 100}, {11, 100}, {12, 100}, {9, 220},  {18, 220}, {14, 70}, {15, 70}, {19, 70},  {26, 70},
    {17, 60},  {20, 500}, {21, 500}, {22, 180}, {23, 30},  {24, 30},  {25, 75}, {27, 140}, {30, 430}, {31, 170},
    {32, 85},  {38, 165}, {39, 240},
};

std::pair<double, double> bodySize(const BHero* unit) {
  return unit ? unit->getSize() : std::pair<double, double>{100, 100};
}

}  // namespace

double flyID2Len(int flyType) {
  double len = kDefaultFlyLen;
  for (const FlyLen& f : kFlyLens)
    if (f.type == flyType) len = f.len;
  // Types 20, 21 and 30 have entries above the cap (500, 500 and 430) and come out as 250.
  return std::min(len, kMaxFlyLen);
}

// ---- One projectile ---------------------------------------------------------------------------

BFlyItem::BFlyItem() { hitTargetLst_.reserve(kHitRoom); }

void BFlyItem::clear() {
  live_ = false;
  hitTargetLst_.clear();
  hitNum_ = 0;
}

void BFlyItem::init(BattleContext& battle, int id, const FlyLaunch& l) {
  battle_ = &battle;
  live_ = true;
  landsAtOnce_ = false;
  id_ = id;
  flyType_ = l.flyType;
  flyHurtType_ = l.flyHurtType;
  speed_ = l.speed;
  shooter_ = l.shooter;
  targetUnit_ = l.targetUnit;
  launcher_ = l.launcher;
  towerLauncher_ = l.towerLauncher;
  offsetPos_ = l.offsetPos;
  hitTargetLst_.clear();
  hitNum_ = 0;
  // Slots are reused: without this a new flight would begin with the context of the one before.
  ctx = FlyContext{};
  targetSizeWidth_ = targetSizeHeight_ = 50;
  targetPos_ = l.targetPoint ? BFmtCfg::getValidPos(*l.targetPoint) : BPos{};

  const BHero* shooter = heroOf(battle, shooter_);
  const BHero* target = heroOf(battle, targetUnit_);
  startPos_ = shooter ? shooter->getPos() : l.shooterPos.value_or(BPos{});
  firstStartPos_ = startPos_;
  endPos_ = target ? target->getPos() : targetPos_;
  dir_ = endPos_.x < startPos_.x ? -1 : 1;
  const auto [w, h] = !shooter && l.shooterSize ? *l.shooterSize : bodySize(shooter);
  // shiftStart() reads endPos_ as the target's own position, so the rise to half the body height
  // has to come after it.
  shiftStart(w, h);
  if (target) {
    std::tie(targetSizeWidth_, targetSizeHeight_) = bodySize(target);
    endPos_.y += targetSizeHeight_ / 2;
  }
  needCkHitFlag_ =
      flyHurtType_ == FlyHurt_PierceToTarget || flyHurtType_ == FlyHurt_PierceAhead || flyHurtType_ == FlyHurt_Sweep;

  const BSkill* skill = skillOf(battle, launcher_);
  const props::SkillDataRow* row = skill ? &skill->skillD() : nullptr;
  const double frame = BattleLogicFrameInteval;
  if (!(speed_ > 0) || !std::isfinite(speed_)) {
    // It would never arrive and report a step of nothing every frame: it
    // lands in its first update instead.
    landsAtOnce_ = true;
    logError("projectile of hero %d skill %d has speed %g: it lands at once", shooter ? shooter->getHID() : 0,
             skill ? skill->id() : -1, speed_);
    hitXRang_ = 0;
  } else {
    // Two and a half frames of flight to either side: at a step of speed_ * frame the windows of
    // successive tests overlap, so a unit is not jumped over.
    hitXRang_ = speed_ * frame * 2.5;
  }
  double f = 1;
  if (row) f = row->ARangType == 6 ? 1.5 : row->ARangType == 20 ? 2 : row->ARangType == 21 ? 3 : 1;
  hitYRang_ = SceneGridHight * f;
  if (flyHurtType_ == FlyHurt_Sweep && row) hitYRang_ = row->ARang / 2.0;
  // landsAtOnce_ is checked first because the division needs a positive, finite speed.
  const double frames = landsAtOnce_ ? kLeastFrames : std::max(getPointDis(startPos_, endPos_) / (speed_ * frame), kLeastFrames);
  battle.notifier.addFlyItem(id_, flyType_, startPos_, endPos_, endPos_, frames);
}

void BFlyItem::shiftStart(double w, double h) {
  const double ox = offsetPos_.x, oy = offsetPos_.y;
  double k = 1 + (kFieldMiddleY - startPos_.y) / 1000;
  if (k <= 0) k = 1;
  const int s = startPos_.y > endPos_.y ? -1 : 1;
  startPos_.x += dir_ * (w / 2 + ox);
  startPos_.y += k * (h / 2 + oy);
  startPos_ = BFmtCfg::getValidFlyItemPos(startPos_);
  // The steeper the line, the further the start moves towards the aim in y and back in x. At 45
  // degrees with the default length of 120, d is 45 / 90 * 120 / 2 = 30.
  const double a = std::fabs(getPointDeg(startPos_, endPos_));
  const double d = a / 90 * flyID2Len(flyType_) / 2;
  startPos_.y += s * d;
  startPos_.x -= dir_ * d;
  // The shift can carry the start past a close aim: in level flight without an offset, start 400,
  // aim 430 and a body 100 wide give 450, which is drawn back to 430.
  if ((dir_ == 1 && startPos_.x >= endPos_.x) || (dir_ == -1 && startPos_.x <= endPos_.x)) startPos_.x = endPos_.x;
  if (flyHurtType_ == FlyHurt_PierceToTarget || flyHurtType_ == FlyHurt_PierceAhead) startPos_.y = firstStartPos_.y;
  if (flyHurtType_ == FlyHurt_Sweep) {
    startPos_.x = dir_ == 1 ? 0 : kFieldWidth;
    startPos_.y = endPos_.y;
    // hitTest() passes over units that are not beyond firstStartPos_; left at the shooter, it
    // would spare those between the field's edge and the shooter.
    firstStartPos_ = startPos_;
  }
}

bool BFlyItem::haveHit(UnitHandle unit) const {
  return std::find(hitTargetLst_.begin(), hitTargetLst_.end(), unit) != hitTargetLst_.end();
}

// The list holds a unit once while the count takes each hit: hits on units 3, 5, 3 leave two
// entries and hitNum_ 3.
void BFlyItem::addHaveHitTarget(UnitHandle unit) {
  if (!haveHit(unit)) hitTargetLst_.push_back(unit);
  ++hitNum_;
}

void BFlyItem::copyHits(const BFlyItem& from) {
  hitTargetLst_.assign(from.hitTargetLst_.begin(), from.hitTargetLst_.end());
  hitNum_ = from.hitNum_;
}

bool BFlyItem::atAim() const {
  return getPointDis(startPos_, endPos_) <= (targetUnit_ != kNoUnit ? kReachUnit : kReachPoint);
}

void BFlyItem::reach(UnitHandle unit) {
  if (towerLauncher_ != 0) return battle_->fieldTower.onFlyReach(towerLauncher_, *this, unit);
  if (BSkill* skill = skillOf(*battle_, launcher_)) skill->onFlyReach(*this, unit);
}

// Reports units near the current position but does not record them: until addHaveHitTarget() is
// called for a unit, the next test reports it again. Without a shooter unit or its enemy player
// nothing is hit in passing.
void BFlyItem::hitTest() {
  const BHero* shooter = heroOf(*battle_, shooter_);
  BPlayer* enemies = shooter ? shooter->enemy() : nullptr;
  if (!enemies) return;
  for (UnitHandle u : enemies->getAliveHero()) {
    if (haveHit(u)) continue;
    const BPos p = heroOf(*battle_, u)->getPos();
    const bool beyond = dir_ == 1 ? p.x > firstStartPos_.x : p.x < firstStartPos_.x;
    if (beyond && std::fabs(startPos_.x - p.x) < hitXRang_ && std::fabs(startPos_.y - p.y) < hitYRang_) reach(u);
  }
}

// The callback runs while the projectile is still live, so get() finds it and its hits can be
// copied to a next leg. Only then is it reported gone and marked dead.
void BFlyItem::arrive() {
  // A bounce hits a unit it has hit before; any other kind calls back with
  // no unit then.
  const bool deliver = targetUnit_ != kNoUnit && (!haveHit(targetUnit_) || flyHurtType_ == FlyHurt_Bounce);
  reach(deliver ? targetUnit_ : kNoUnit);
  battle_->notifier.delFlyItem(id_);
  live_ = false;
}

void BFlyItem::onUpdate() {
  if (landsAtOnce_) return arrive();
  if (needCkHitFlag_) hitTest();
  if (atAim()) return arrive();
  // A target that can no longer be found leaves endPos_ at its last place, and the flight goes on
  // to there.
  if (const BHero* t = heroOf(*battle_, targetUnit_)) endPos_ = BPos{t->getPos().x, t->getPos().y + targetSizeHeight_ / 2};
  const bool behind = (dir_ == 1 && endPos_.x < startPos_.x) || (dir_ == -1 && endPos_.x > startPos_.x);
  // A target that moved back past the projectile counts as reached within its body width. With
  // width 80, one 40 behind is hit, while one 100 behind makes the projectile turn round.
  if (behind && getPointDis(startPos_, endPos_) <= (targetUnit_ != kNoUnit ? targetSizeWidth_ : kReachPoint))
    return arrive();
  nextPos_ = battle_->pathFinder.getNextPosNoBar(startPos_, endPos_, speed_);
  // Only for the report: dir_ keeps the launch direction, on which hitTest() and the check above
  // rely.
  const int dir = getDir(startPos_.x, endPos_.x);
  battle_->notifier.changePosFlyItem(id_, startPos_, endPos_, nextPos_, battle_->clocks.CurFrameCostTime.value_or(0),
                                     dir);
  startPos_ = nextPos_;
  if (needCkHitFlag_) hitTest();
  if (atAim()) arrive();
}

void BFlyItem::hashInto(BattleHash& h) const {
  h.add(id_);
  h.add(flyHurtType_);
  h.add(startPos_.x);
  h.add(startPos_.y);
  h.add(hitNum_);
}

// ---- The scene's projectiles -------------------------------------------------------------------

void BFlyItemSet::reset(std::size_t room) {
  while (items_.size() < room) items_.push_back(std::make_unique<BFlyItem>());
  for (auto& item : items_) item->clear();
  order_.clear();
  order_.reserve(2 * items_.size());
  free_.clear();
  free_.reserve(2 * items_.size());
  // Pushed from the highest index down, so that slots are handed out from 0 upwards.
  for (std::size_t i = items_.size(); i-- > 0;) free_.push_back(static_cast<uint16_t>(i));
  nextID_ = 1;
}

BFlyItem* BFlyItemSet::addFlyItem(const FlyLaunch& launch) {
  uint16_t slot;
  if (free_.empty()) {
    if (items_.size() >= UINT16_MAX) {
      logError("projectile refused: %zu are in flight", items_.size());
      return nullptr;
    }
    items_.push_back(std::make_unique<BFlyItem>());
    slot = static_cast<uint16_t>(items_.size() - 1);
  } else {
    slot = free_.back();
    free_.pop_back();
  }
  order_.push_back(slot);
  BFlyItem& item = *items_[slot];
  item.init(battle_, nextID_++, launch);
  return &item;
}

void BFlyItemSet::onUpdate() {
  // Callbacks may append to order_ and reallocate it, hence indices and a count taken beforehand.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + 1 < count) items_[order_[i + 1]]->prefetchFrame();
    BFlyItem& item = *items_[order_[i]];
    if (item.live()) item.onUpdate();
  }
  // Landed projectiles give their slots back once the pass is over.
  std::size_t kept = 0;
  // Compacts in place and keeps launch order: 4, 7, 2 with 7 landed becomes 4, 2. Freeing earlier
  // would let a launch during the pass take a slot that order_ still lists.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (items_[order_[i]]->live()) order_[kept++] = order_[i];
    else free_.push_back(order_[i]);
  }
  order_.resize(kept);
}

std::size_t BFlyItemSet::liveCount() const {
  std::size_t n = 0;
  for (uint16_t i : order_) n += items_[i]->live() ? 1 : 0;
  return n;
}

BFlyItem* BFlyItemSet::get(int id) const {
  for (uint16_t i : order_)
    if (items_[i]->live() && items_[i]->getID() == id) return items_[i].get();
  return nullptr;
}

}  // namespace orv::app::battle
