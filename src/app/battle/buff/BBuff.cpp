#include "app/battle/buff/BBuff.h"

#include <cmath>

#include "app/battle/BattleContext.h"
#include "app/battle/hero/BAttrFunc.h"
#include "app/battle/buff/BHeroBuff.h"
#include "app/battle/hero/BHero.h"
#include "base/Log.h"

namespace orv::app::battle {

std::optional<bool> BBuff::effect() {
  logInfo("!!! hero %d buff %d not rewrite effect !!!", hero_ ? hero_->getHID() : 0, id_);
  return false;
}

std::pair<bool, double> BBuff::effectOnHurt(UnitHandle, double damage, int, double) { return {false, damage}; }
void BBuff::effectOnLink(double) {}
void BBuff::effectOnDeath(UnitHandle) {}
void BBuff::beHurtEffect(UnitHandle, double) {}

double BBuff::now() const { return hero_->battle().clocks.time; }

void BBuff::resetStartTime() {
  startTime_ = now();
  wakeUp();
}

void BBuff::setCd(double cd) {
  cd_ = cd;
  wakeUp();
}

void BBuff::setKeepTime(double keepTime) {
  keepTime_ = keepTime;
  wakeUp();
}

void BBuff::markRun() {
  if (effectNum_ == 0) effectNum_ = 1;
  wakeUp();
}

void BBuff::wakeUp() {
  wake_ = kNoWake;
  // The effect its container is running sorts its own time out as its frame
  // ends; a change to any other wakes the container.
  if (heroBuff_ && heroBuff_->visiting_ != this) heroBuff_->wakeUp(*this);
}

void BBuff::init(BHero& bearer, UnitHandle caster, BHeroBuff& container, double keepTime, double cd, HaloMark halo,
                 const EffectParams& params, const std::optional<BuffSkill>& skill) {
  hero_ = &bearer;
  heroBuff_ = &container;
  uid_ = bearer.battle().nextBuffUid++;
  startTime_ = now();
  doHero_ = caster;
  keepTime_ = getRealKeepTime(keepTime);
  cd_ = cd;
  wakeUp();
  halolag_ = halo;
  params_ = params;
  skill_ = skill;
  pmType_ = skill ? skill->PMType : 3;
  onCreate();
  // An ordinary effect acts the moment it is applied; a halo at the next frame.
  if (halolag_ == HaloMark::None) ckEffect();
}

void BBuff::resetParams(double keepTime, double cd) {
  if (halolag_ == HaloMark::Self) return;
  startTime_ = now();
  keepTime_ = keepTime;
  cd_ = cd;
  wakeUp();
  onResetParams();
}

void BBuff::ckEffect() {
  if (haveRemoveFlag_) return;
  const double t = now();
  if (lastEffectTime_ != 0 && t - lastEffectTime_ < cd_) return;
  runEffect(t);
}

void BBuff::runEffect(double t) {
  const std::optional<bool> done = effect();
  if (done.has_value() && !*done) return;
  lastEffectTime_ = t;
  ++effectNum_;
  wakeUp();
}

void BBuff::sleepUntilDue() {
  wake_ = kNoWake;
  // Never run yet (or last run at 0: then it is due every frame), or an end
  // test beside the time to ask every frame.
  if (lastEffectTime_ == 0 || (effectNum_ > 0 && !endByTimeOnly_)) return;
  // The effect runs once t - lastEffectTime_ >= cd_ and ends once
  // t - startTime_ >= keepTime_, each as the frame computes it. Rounded, a
  // difference is within a relative 2^-53 of its exact value, and both are
  // monotone in t: below each bound less a relative margin far above that,
  // neither test can hold. Times without a finite bound are tested in full.
  auto bound = [](double from, double span) {
    const double b = from + span - (std::fabs(from) + std::fabs(span)) * 1e-12;
    return std::isfinite(b) ? b : kNoWake;
  };
  const double run = bound(lastEffectTime_, cd_), end = bound(startTime_, keepTime_);
  wake_ = run < end ? run : end;
}

void BBuff::removeSelf() {
  if (haveRemoveFlag_) return;
  haveRemoveFlag_ = true;
  heroBuff_->uncount(id_);
  if (effectNum_ > 0) onClrEffect();
  onRemove();
  heroBuff_->clrStatus(*this);
}

bool BBuff::isDeBuff() const { return isInDeBuffLst(id_); }

double BBuff::getRealKeepTime(double keepTime) const {
  if (!isDeBuff()) return keepTime;
  const double cut = BAttrFunc::decNBuffKeepTime(*hero_, keepTime);
  return cut < 1 ? 1 : cut;
}

bool BBuff::isCantMoveNotInt() const {
  const int ref = heroBuff_->deMoveRef();
  return ref > 2 || (ref == 2 && !heroBuff_->haveStatus(HStatus_buff_101));
}

std::pair<int64_t, int> BBuff::getDoHeroID() const {
  if (const BHero* caster = heroOf(hero_->battle(), doHero_)) return {caster->getPID(), caster->getFIdx()};
  return {0, 0};
}

bool BBuff::buffAddHP(double value, double k, BHero& target, bool quiet) {
  BattleContext& b = hero_->battle();
  const BHero* caster = heroOf(b, doHero_);
  const double before = target.attr().getCurHP();
  const double heal = BAttrFunc::getCureVlue(caster, target, value, k, pmType_);
  const double added = target.attr().addHP(heal);
  if (!quiet || added > 0) {
    const auto [dpid, did] = getDoHeroID();
    b.notifier.buffHPEffectNtf(target.getPID(), target.getFIdx(), dpid, did, id_, target.attr().getMaxHP(), before,
                               heal, b.critHurtFlag);
  }
  return added > 0;
}

void BBuff::buffDecHP(double value, double k, BHero& target) {
  statusDecHP(hero_->battle(), doHero_, pmType_, id_, value, k, target);
}

void BBuff::statusDecHP(BattleContext& b, UnitHandle casterHandle, int pmType, int statusId, double value, double k,
                        BHero& target) {
  const BHero* caster = heroOf(b, casterHandle);
  const double damage = BAttrFunc::getHurtByValue(caster, value, k, target, pmType).first;
  const double before = target.attr().getCurHP();
  const double dealt = target.attr().decHP(damage, casterHandle).first;
  const int64_t dpid = caster ? caster->getPID() : 0;
  const int did = caster ? caster->getFIdx() : 0;
  b.notifier.buffHPEffectNtf(target.getPID(), target.getFIdx(), dpid, did, statusId, target.attr().getMaxHP(), before,
                             -dealt, b.critHurtFlag);
}

}  // namespace orv::app::battle
