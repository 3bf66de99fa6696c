/*
 * Runs the tower attack cycle and the flight of its shots. An update refreshes the target list and
 * starts a wind-up, and strike() then launches one projectile from the tower's point at each unit
 * on that list. A landing comes back by tower handle through BFieldTower::onFlyReach to the tower
 * object, which applies effect() and, for chained shots, launches the next hop from the unit just
 * hit. The units already hit travel along from projectile to projectile, so a chain keeps moving
 * to new ones.
 */
#include "app/battle/field/BFieldTower.h"

#include <algorithm>

#include "app/battle/BFunc.h"
#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/pos/BFlyItem.h"
#include "app/battle/skill/SkillKinds.h"

namespace orv::app::battle {

// Dividing by 2.0 keeps the half cell of an odd width: width 3 adds 1.5 columns, not 1. The row
// part uses the first row alone, so row 2 gives 1.5 grid heights whatever the slot's height.
BFieldTowerObj::BFieldTowerObj(BattleContext& battle, int kindId, const FieldSlot& slot) :
    BFieldAttackObj(battle, kindId, Family::FieldFamily_Tower, kindId, slot),
    pos_{(slot.StartColumnID + slot.WidthColNum / 2.0 - 0.5) * SceneGridWidth,
         (slot.StartRowID - 0.5) * SceneGridHight} {}

void BFieldTowerObj::onUpdate() {
  if (keepTimeOver()) removeSelf();
  // Even in the frame of its removal a tower may begin one more cycle; only
  // the period holds a wind-up back, so short periods overlap cycles.
  if (!periodPassed()) return;
  // Without a target the last time stays as it was, so the tower looks again at the next update
  // instead of waiting out another period.
  if (!updateTarget()) return;
  preAttack();
  // The period is counted from the start of the wind-up, not from the strike.
  setLastETime(now());
}

bool BFieldTowerObj::updateTarget() {
  const double range = params().ARang.value_or(0);
  // A handle may no longer name a unit, so the null test must come before the death and distance
  // tests. A unit exactly at the range stays a target.
  targetLst_.erase(std::remove_if(targetLst_.begin(), targetLst_.end(),
                                  [&](UnitHandle t) {
                                    const BHero* h = unit(t);
                                    return !h || h->isDead() || getPointDis(pos_, h->getPos()) > range;
                                  }),
                   targetLst_.end());
  // The cast keeps the subtraction signed: a list longer than HitNum gives a negative number, not
  // a huge one.
  const int free = params().HitNum.value_or(0) - static_cast<int>(targetLst_.size());
  // No free place: the tower has its targets, even none (HitNum 0 runs its
  // cycles without shooting).
  if (free <= 0) return true;
  UnitList near;
  for (BPlayer* side : {battle_.fieldTower.side1(), battle_.fieldTower.side2()})
    if (side) side->getRangHero(near, pos_, range);
  std::vector<std::pair<double, UnitHandle>> sorted;
  sorted.reserve(near.size());
  for (UnitHandle u : near) sorted.emplace_back(getPointDis(pos_, unit(u)->getPos()), u);
  // Nearest first; equally near units keep the order the sides gave them.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int left = free;
  for (const auto& [d, u] : sorted) {
    if (left == 0) break;
    // Held targets turn up again in the search and must not use up a place. With HitNum 3, A held
    // and A, B, C, D found in that order, two places are free and go to B and C.
    if (std::find(targetLst_.begin(), targetLst_.end(), u) != targetLst_.end()) continue;
    targetLst_.push_back(u);
    --left;
  }
  return !targetLst_.empty();
}

void BFieldTowerObj::strike() {
  // Walks a copy, so the loop does not depend on the member list staying unchanged during the
  // launches. Targets are not checked again for range or death here.
  const std::vector<UnitHandle> targets = targetLst_;
  for (UnitHandle t : targets) launch(kNoUnit, t, nullptr);
}

// With kNoUnit as shooter the shot starts at the tower's own point and size; a chain hop names the
// unit it starts from instead. Either way the tower is the launcher, so the landing is reported
// back to it.
void BFieldTowerObj::launch(UnitHandle shooter, UnitHandle target, const BFlyItem* seed) {
  const props::FieldKindParams& p = params();
  FlyLaunch l;
  l.flyType = p.FlyType.value_or(0);
  l.speed = p.FlySpeed.value_or(0);
  if (p.FlyPos) l.offsetPos = BPos{p.FlyPos->x, p.FlyPos->y};
  l.flyHurtType = p.FlyHurtType.value_or(0);
  l.shooter = shooter;
  l.targetUnit = target;
  l.towerLauncher = handle();
  if (shooter == kNoUnit) {
    l.shooterPos = pos_;
    l.shooterSize = getSize();
  }
  BFlyItem* fly = battle_.scene.flyItems().addFlyItem(l);
  if (fly && seed) fly->copyHits(*seed);
}

void BFieldTowerObj::onFlyReach(BFlyItem& fly, UnitHandle u) {
  BHero* h = unit(u);
  if (!h) return;
  // Recorded before the next hop is searched: the unit just hit is at distance 0 from the search
  // point and would otherwise be the nearest choice.
  fly.addHaveHitTarget(u);
  if (h->isDead()) return;
  effect(*h);
  // Tested again because effect() may have killed the unit, and a death ends the chain.
  if (h->isDead() || params().FlyHurtType.value_or(0) != FlyHurt_Chain) return;
  // The chain is measured from the unit just hit, not from the tower.
  const double range = params().ARang.value_or(0);
  if (!(range > 0)) return;
  const UnitHandle next = h->player().getMinDisHero(h->getPos(), range, fly.getHaveHitTarget());
  if (next != kNoUnit) launch(u, next, &fly);
}

void BFieldTowerObj::hashInto(BattleHash& h) const {
  BFieldAttackObj::hashInto(h);
  for (UnitHandle u : targetLst_) h.add(static_cast<uint64_t>(u));
}

bool BFieldTower_301::effect(BHero& u) {
  if (u.isDead()) return false;
  const props::FieldKindParams& p = params();
  u.beHurtByField(idx(), p.HurtValue.value_or(0), p.HitEType.value_or(0), p.IntType.value_or(0));
  return true;
}

std::unique_ptr<BFieldObj> BFieldTower::make(int kindId, const FieldSlot& slot) {
  if (kindId == BFieldTower_301::kId) return std::make_unique<BFieldTower_301>(battle_, slot);
  return nullptr;
}

int BFieldTower::fieldKind() const { return FK_Tower; }

// The cast relies on make() putting nothing but BFieldTowerObj kinds into this list. If the handle
// finds no object, the landing has no effect.
void BFieldTower::onFlyReach(uint32_t tower, BFlyItem& fly, UnitHandle unit) {
  // A retired tower's arrows still land.
  if (BFieldObj* obj = byHandle(tower)) static_cast<BFieldTowerObj*>(obj)->onFlyReach(fly, unit);
}

}  // namespace orv::app::battle
