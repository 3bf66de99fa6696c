/*
 * Displaces the bearer once and locks its actions for a short time. BuffDisplace::effect() fixes
 * the order: shorten the keep time, raise the locks, call the kind's first-run hook, then ask
 * destination() for a place and move there. Kinds supply only the hook, the place and the time.
 * The result stays in pos_, dir_ and moveFlag_, which feed the hash and the announcement.
 */
#include "app/battle/buff/BuffControlMove.h"

#include <cmath>

#include "app/battle/BFunc.h"
#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/buff/BuffControlLocks.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/battle/skill/BSkill.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

constexpr double kDisplaceTime = 0.3;
constexpr double kThrowDistance = 200;

// Raise and clear must both use this set, or the lock counts would not return to where they were.
// It has no interrupt flag, so kind 70 breaks off the skill in its own hook.
LockSet displaceLocks() {
  LockSet s;
  s.move = s.normal = s.skill = true;
  return s;
}

// Away from the caster by `distance` along x: no caster, or one level with
// the bearer, gives no direction and no push.
std::pair<BPos, int> pushAway(const BBuff& effect, const BHero& bearer, double distance) {
  // With the caster at x 100, the bearer at 300 and a distance of 200, the aim is x 500, which
  // getValidMovePos1140() may still adjust.
  const BPos at = bearer.getPos();
  const BHero* caster = heroOf(bearer.battle(), effect.doHero());
  const int dir = caster ? getDir(caster->getPos().x, at.x) : 0;
  if (!std::isfinite(distance)) {
    logError("status %d: push distance is no number; hero %d stays", effect.id(), bearer.getHID());
    return {BFmtCfg::getValidMovePos1140(at), dir};
  }
  return {BFmtCfg::getValidMovePos1140(BPos{at.x + distance * dir, at.y}), dir};
}

}  // namespace

double BuffDisplace::shortKeepTime() const { return kDisplaceTime; }

std::optional<bool> BuffDisplace::effect() {
  // Every frame, so that a refresh's keep time is watched to the frame.
  setCd(BattleLogicFrameInteval);
  if (effectNum() > 0) return true;
  setKeepTime(shortKeepTime());
  moveLocks(*this, bearer(), displaceLocks(), 1);
  onFirstRun();
  // If the bearer is held or there is no destination, moveFlag_ stays false, but the locks remain
  // until the clear.
  if (movesBearer() && !isCantMoveNotInt()) {
    if (const auto to = destination()) {
      pos_ = to->first;
      dir_ = to->second;
      moveFlag_ = true;
      bearer().move(pos_, -dir_, 1);
    }
  }
  return true;
}

// Only the locks are undone; the bearer is not moved back.
void BuffDisplace::onClrEffect() { moveLocks(*this, bearer(), displaceLocks(), -1); }

void BuffDisplace::hashState(BattleHash& h) const {
  h.add(moveFlag_ ? 1 : 0);
  h.add(dir_);
  h.add(pos_.x);
  h.add(pos_.y);
}

std::optional<std::pair<BPos, int>> Buff_20::destination() {
  // An explicit p1 of 0 pushes by 0, unlike an absent one.
  return pushAway(*this, bearer(), params().p1Given ? params().p1 : kThrowDistance);
}

std::optional<std::pair<BPos, int>> Buff_25::destination() { return pushAway(*this, bearer(), kThrowDistance); }

void Buff_70::onFirstRun() { bearer().beInterruptSkill(false, doHero()); }

double Buff_114::shortKeepTime() const { return BattleLogicFrameInteval; }

std::optional<std::pair<BPos, int>> Buff_114::destination() {
  // Only a skill knows where its target stood when it was cast.
  if (!skill()) return std::nullopt;
  const BHero* caster = heroOf(bearer().battle(), skill()->caster);
  const BSkill* cast = caster ? caster->skill(skill()->skillId) : nullptr;
  if (!cast) return std::nullopt;
  const BPos to = cast->targetStartPos;
  // The direction runs from the destination to the bearer, so the negated value passed to move()
  // turns the bearer towards the place it is drawn to.
  return std::pair<BPos, int>{BFmtCfg::getValidMovePos1140(to), getDir(to.x, bearer().getPos().x)};
}

}  // namespace orv::app::battle
