// Seeking, targets and hate of a battle unit.
#include <algorithm>

#include "app/battle/BFunc.h"
#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/heroext/BCaller.h"
#include "app/battle/player/BPlayer.h"

namespace orv::app::battle {
namespace {

constexpr int kRetargetBudget = 5;
constexpr double kWalkingTargetHateCut = 0.2;
constexpr double kWalkingTargetHateLeast = 100;

}  // namespace

// The pointer refers to the list's own element, so callers change hate by writing through it. Null
// means this unit has no record of `u`.
HateEntry* BHero::hateEntry(UnitHandle u) {
  for (HateEntry& e : hateHeroLst_)
    if (e.unit == u) return &e;
  return nullptr;
}

// Starts the entry over: attack hate goes back to 0 even when the unit was already listed, and
// only the default value is kept.
void BHero::setHateEntry(UnitHandle u, double defaultV) {
  if (HateEntry* e = hateEntry(u)) *e = HateEntry{u, 0, defaultV};
  else hateHeroLst_.push_back(HateEntry{u, 0, defaultV});
}

// Picks the target at the start of seeking. A taunt comes first, then the first-trace choice, then
// a replacement for a lost target, then the hate cut for a walking one; when none applies, target
// and baseline stay as they were. lastTargetHateValue_ is the baseline an attacker must beat in
// addAttackHate.
void BHero::enterTrace(const FsmParams* p) {
  intoARang_ = false;
  if (p && p->Tauntor != kNoUnit) {
    changeTarget(p->Tauntor);
    // Read from target_ and not from Tauntor, because changeTarget may refuse the switch or
    // redirect it.
    const HateEntry* e = hateEntry(target_);
    lastTargetHateValue_ = e ? e->AttackV : 0;
  } else if (firstTrace_) {
    const BHero* forced = unit(forceTarget_);
    // The forced target is set directly, so no hate entry is added, no event is raised and the
    // summons are not told.
    if (forced && !forced->isDead()) target_ = forceTarget_;
    else changeTarget(enemy_ ? enemy_->getMinDisHeroCaller(pos_) : kNoUnit);
    const HateEntry* e = target_ != kNoUnit ? hateEntry(target_) : nullptr;
    lastTargetHateValue_ = e ? e->DefaultV : 0;
    attr_.giveInitMP();
  } else if (isTargetDeadOrInvincible(target_)) {
    getNormalTarget();
  } else if (const BHero* t = unit(target_); t && t->inState(HeroState::Move)) {
    // A target that walks away loses some of its pull.
    if (HateEntry* e = hateEntry(target_)) {
      // The cut is a fifth of the attack hate but at least 100: 1000 loses 200 and becomes 800,
      // 300 loses 100 and becomes 200, and 60 stops at 0.
      const double cut = std::max(e->AttackV * kWalkingTargetHateCut, kWalkingTargetHateLeast);
      e->AttackV = std::max(e->AttackV - cut, 0.0);
      lastTargetHateValue_ = e->AttackV;
    }
  }
  if (enemyInFmtGuideItemProp) {
    const GuideItem item = *enemyInFmtGuideItemProp;
    // Emptied before the hook runs, so the item is reported once even if the hook leads back here.
    enemyInFmtGuideItemProp.reset();
    if (battle_.hooks.guide.onBattleGuideEvent) battle_.hooks.guide.onBattleGuideEvent(item);
  }
  // Each entry allows five switches to a stronger attacker and forgets the previous candidate.
  canChangeTNumInTrace_ = kRetargetBudget;
  attackorInTrace_ = kNoUnit;
}

void BHero::updateTrace(const FsmParams*) {
  if (!firstTrace_ && autoOPSkill()) return;
  if (!curSkillIdle()) return;
  if (attack()) return;
  const BHero* candidate = unit(attackorInTrace_);
  const HateEntry* te = target_ != kNoUnit ? hateEntry(target_) : nullptr;
  const HateEntry* ce = attackorInTrace_ != kNoUnit ? hateEntry(attackorInTrace_) : nullptr;
  // The switch needs strictly more attack hate: a candidate at 300 does not replace a target at
  // 300. Both entries must exist, which is why changeTarget adds one for each new target.
  if (target_ != kNoUnit && candidate && attackorInTrace_ != target_ && !candidate->isDead() &&
      canChangeTNumInTrace_ > 0 && te && ce && ce->AttackV > te->AttackV) {
    changeTarget(attackorInTrace_);
    --canChangeTNumInTrace_;
  } else if (const BHero* t = unit(target_); !t || t->isDead()) {
    getNormalTarget();
  }
  // Tested before any step, so a unit that already reaches its target raises the range event and
  // stays where it is.
  if (ckIntoARang()) return;
  if (stopRunFlag_ || !buff_.canMove()) return;
  if (ckTargetDead() || ckTargetInvincible()) return;
  // Looked up again, since the branches above may have changed target_.
  const BHero* t = unit(target_);
  if (!t) return;
  const auto [next, cut] = battle_.pathFinder.getNextPosByBar(pos_, t->getPos(), moveSpeed());
  // A barrier wall across the field: a melee unit turns on the nearest
  // barrier at once, a ranged one when it can step no further.
  if (cut && AutoAttackBar_ == 1 && (ADisType_ == ADisType_Close || next == pos_)) {
    if (const UnitHandle bar = battle_.hpField.getCloseHPFieldHandle(pos_); bar != kNoUnit) {
      FsmParams p;
      p.Target = bar;
      dealEvent(EVENT_forcea, &p);
      return;
    }
  }
  if (next != pos_) move(next);
}

void BHero::exitTrace(const FsmParams*, std::string_view) {
  firstTrace_ = false;
  // With no budget left, addAttackHate records no candidate until the next enterTrace.
  canChangeTNumInTrace_ = 0;
}

// Tries the forced target, then the most hated one, then the nearest enemy that is not invincible.
// If all fail, the target is cleared.
void BHero::getNormalTarget() {
  if (forceTarget_ != kNoUnit && !isTargetDeadOrInvincible(forceTarget_)) return changeTarget(forceTarget_);
  UnitHandle t = side_.getMaxHateTarget(*this);
  if (t == kNoUnit && enemy_) t = enemy_->getMinDisHeroNotInvincible(pos_);
  changeTarget(t);
}

void BHero::changeTarget(UnitHandle t, bool noEvent, bool charmOverride) {
  if (t == target_ || !buff_.canChangeT()) return;
  // A charmed unit turns on the nearest of its own side instead.
  if (buff_.beCharm() && !charmOverride) t = side_.getMinDisHeroCaller(pos_);
  // The charm redirect can land on the current target again, so the old value is kept to hold back
  // the event in that case.
  const UnitHandle before = target_;
  target_ = t;
  if (t != kNoUnit && !hateEntry(t)) hateHeroLst_.push_back(HateEntry{t, 0, 0});
  if (t != kNoUnit && !noEvent && t != before) skillEvent_.dealEvent(SkillEvent_TargetChange, SkillEventParams{});
  // Reached for kNoUnit too, so following summons lose their target along with the owner.
  BCaller::ownerChangeTarget(*this, t, noEvent);
}

void BHero::forceRefindTarget(UnitHandle tauntor) {
  const UnitHandle dropped = target_;
  // Written directly, because changeTarget does nothing while a buff forbids changing targets.
  target_ = kNoUnit;
  forceTarget_ = kNoUnit;
  changeHate20(dropped);
  FsmParams p;
  if (tauntor != kNoUnit) {
    p.Tauntor = tauntor;
    dontSkillTarget_ = tauntor;
  }
  dealEvent(EVENT_refindTarget, &p);
}

void BHero::changeHateValue(UnitHandle u, double delta) {
  const BHero* other = unit(u);
  // Hate is kept only for existing units of another side.
  if (!other || !(delta != 0) || &other->player() == &side_) return;
  HateEntry* e = hateEntry(u);
  if (!e) {
    hateHeroLst_.push_back(HateEntry{u, 0, 0});
    e = &hateHeroLst_.back();
  }
  // Stays within 0 and MaxHateValue: 50 with a delta of -80 becomes 0. DefaultV is untouched.
  e->AttackV = std::clamp(e->AttackV + delta, 0.0, MaxHateValue);
}

void BHero::addAttackHate(UnitHandle attacker, double value) {
  const BHero* a = unit(attacker);
  if (!a || a->buff().invincible() || &a->player() == &side_ || buff_.beTaunt()) return;
  changeHateValue(attacker, value);
  const BHero* candidate = unit(attackorInTrace_);
  // A living candidate keeps its place; another attacker is recorded only when there is none or it
  // has died.
  if (canChangeTNumInTrace_ > 0 && !(candidate && !candidate->isDead())) {
    const HateEntry* e = hateEntry(attacker);
    // The larger of the two values counts: with a baseline of 100, AttackV 40 and DefaultV 120 are
    // enough.
    if (e && std::max(e->AttackV, e->DefaultV) > lastTargetHateValue_) attackorInTrace_ = attacker;
  }
}

void BHero::changeHate20(UnitHandle u) {
  if (HateEntry* e = hateEntry(u)) {
    e->AttackV = 0;
    e->DefaultV = 0;
  }
}

void BHero::clrEnemy2MyHate() {
  if (!enemy_) return;
  for (UnitHandle h : enemy_->getAliveHero()) {
    BHero* e = unit(h);
    if (!e) continue;
    e->changeHate20(handle());
    if (e->getTarget() == handle()) {
      // The skill is interrupted while the enemy still has this unit as its target; the target is
      // dropped afterwards.
      e->beInterruptSkill(false, handle());
      e->changeTarget(kNoUnit);
    }
  }
}

// ---- Range and target tests -----------------------------------------------------------

bool BHero::ckIntoARang() {
  const UnitHandle h = target_;
  const BHero* u = unit(h);
  if (!u) return false;
  if (intoARang_) return true;
  const int kind = aDisType() == ADisType_Close ? FPK_LowerBar : FPK_HightBar;
  if (battle_.pathFinder.getPointDis(pos_, u->getPos(pos_), kind) > getARang()) return false;
  FsmParams p;
  p.Target = h;
  // Set before the event, so a handler that asks again gets true without a second event.
  // ckOutARang or enterTrace clears it.
  intoARang_ = true;
  dealEvent(EVENT_targetIntoARange, &p);
  return true;
}

bool BHero::ckOutARang() {
  const UnitHandle h = target_;
  const BHero* u = unit(h);
  if (!u || !curSkillIdle()) return false;
  // Exactly at range still counts as inside, matching the test in ckIntoARang.
  if (!(getPointDis(pos_, u->getPos(pos_)) > getARang())) return false;
  FsmParams p;
  p.Target = h;
  intoARang_ = false;
  dealEvent(EVENT_targetOutARange, &p);
  return true;
}

bool BHero::isTargetDeadOrInvincible(UnitHandle t) const {
  const BHero* u = unit(t);
  return !u || u->isDead() || u->buff().invincible();
}

bool BHero::ckTargetDead() {
  const BHero* u = unit(target_);
  // A target that no longer exists is reported as dead.
  if (u && !u->isDead()) return false;
  dealEvent(EVENT_targetDie);
  return true;
}

bool BHero::ckTargetInvincible() {
  const BHero* u = unit(target_);
  // Missing and dead targets are left to ckTargetDead, which updateTrace asks first.
  if (!u || u->isDead() || !u->buff().invincible()) return false;
  dealEvent(EVENT_targetInvincible);
  return true;
}

}  // namespace orv::app::battle
