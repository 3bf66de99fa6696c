#include "app/battle/buff/BHeroBuff.h"

#include <algorithm>

#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

// Ids whose re-application refreshes a held effect instead of stacking.
bool isRefreshOnly(int id) {
  switch (id) {
    case 4: case 20: case 24: case 25: case 26: case 51: case 111: case 114: return true;
    default: return false;
  }
}
// Ids of which every added effect is announced, not only the first.
bool isNotifyEach(int id) { return id == HStatus_buff_2 || id == HStatus_buff_52; }


void clampAdd(int& counter, int change) {
  counter += change;
  if (counter < 0) counter = 0;
}

}  // namespace

void BHeroBuff::reserveLists(std::size_t units) {
  // The held and retired lists and the wake times beside the held one.
  static_assert(sizeof(double) == sizeof(std::unique_ptr<BBuff>));
  reservePoolLists<std::unique_ptr<BBuff>>(kHeldRoom, 3 * units);
  reservePoolLists<ExtHurt>(kExtHurtRoom, units);
  reservePoolLists<PlacedHalo>(kPlacedHaloRoom, units);
}

void BHeroBuff::init(BHero& bearer) {
  hero_ = &bearer;
  held_.reserve(kHeldRoom);
  wakes_.reserve(kHeldRoom);
  retired_.reserve(kHeldRoom);
  // A unit that cannot move or attack at all is blocked for good.
  if (bearer.attr().getAttr(Attr_MvSpeed) <= 0) deMoveRef_ += 999;
  if (bearer.attr().getAttr(Attr_AtkSpeed) <= 0) {
    deNormalARef_ += 999;
    deSkillARef_ += 999;
  }
}

std::size_t BHeroBuff::heldCount() const {
  return static_cast<std::size_t>(std::count_if(held_.begin(), held_.end(), [](const auto& b) { return b && !b->removed(); }));
}

void BHeroBuff::sweep() {
  if (passDepth_ > 0) return;
  retired_.clear();
}

// Here, beside the only pass that runs it, so that the pass's loop has it
// inline: units hold some tens of effects (their side's halos), every frame.
void BBuff::onUpdate(double t) {
  if (haveRemoveFlag_) return;
  // Most effects most frames (halos, long effects between their runs):
  // nothing to do unless the bearer died.
  if (t < wake_ && !hero_->isDead()) return;
  if (!(lastEffectTime_ != 0 && t - lastEffectTime_ < cd_)) runEffect(t);
  if (haveRemoveFlag_) return;
  if (t - startTime_ >= keepTime_ || (effectNum_ > 0 && !endByTimeOnly_ && endNotTimeCond()) || hero_->isDead()) {
    removeSelf();
    return;
  }
  sleepUntilDue();
}

void BHeroBuff::onUpdate() {
  if (held_.empty() && retired_.empty()) return;
  const double t = hero_->battle().clocks.time;
  // With none retired to destroy, the bearer alive and none of the sleeping
  // effects due, only the effects awake every frame (kept from the last
  // full pass, in their order) have anything to do: a sleeping effect's
  // frame does nothing.
  if (retired_.empty() && t < wake_ && !hero_->isDead() && awakeCount_ >= 0) {
    if (awakeCount_ > 0) runAwake(t);
    return;
  }
  runPass(t);
}

void BHeroBuff::runPass(double t) {
  sweep();
  ++passDepth_;
  // An effect that wakes during the pass (added, restarted, run) makes this
  // the least of all.
  wake_ = std::numeric_limits<double>::infinity();
  double wake = wake_;
  awakeCount_ = 0;
  // By index up to the count at the start: effects added during the pass
  // wait for the next frame; removed ones are skipped.
  const std::size_t count = held_.size();
  for (std::size_t i = 0; i < count && i < held_.size(); ++i) {
    BBuff* b = held_[i].get();
    if (!b) continue;
    // Its frame would do nothing: asleep, its bearer alive.
    if (t < wakes_[i] && !hero_->isDead()) {
      if (wakes_[i] < wake) wake = wakes_[i];
      continue;
    }
    if (b->removed()) continue;
    visiting_ = b;
    b->onUpdate(t);
    visiting_ = nullptr;
    if (b->removed()) continue;
    wakes_[i] = b->wake_;
    if (b->wake_ != BBuff::kNoWake) {
      if (b->wake_ < wake) wake = b->wake_;
    } else if (awakeCount_ >= 0 && static_cast<std::size_t>(awakeCount_) < awake_.size()) {
      awake_[static_cast<std::size_t>(awakeCount_++)] = b;
    } else {
      awakeCount_ = -1;  // more than the list holds: every frame a full pass
    }
  }
  if (wake < wake_) wake_ = wake;
  --passDepth_;
  compact();
  sweep();
}

void BHeroBuff::wakeUp(const BBuff& instance) {
  wake_ = -std::numeric_limits<double>::infinity();
  // From the end: most often the effect just added.
  for (std::size_t i = held_.size(); i-- > 0;) {
    if (held_[i].get() != &instance) continue;
    wakes_[i] = BBuff::kNoWake;
    return;
  }
}

void BHeroBuff::runAwake(double t) {
  ++passDepth_;
  const int n = awakeCount_;
  for (int i = 0; i < n; ++i) {
    BBuff* b = awake_[static_cast<std::size_t>(i)];
    // One removed earlier in this pass lives on, retired, until the pass ends.
    if (b->removed()) continue;
    visiting_ = b;
    b->onUpdate(t);
    visiting_ = nullptr;
    // One that went to sleep or left: the next frame sorts them afresh.
    if (b->removed() || b->wake_ != BBuff::kNoWake) awakeCount_ = -1;
  }
  --passDepth_;
  compact();
  sweep();
}

BBuff* BHeroBuff::addStatus(const std::optional<BuffSkill>& skill, int statusId, double keepTime,
                            std::optional<double> period, std::optional<HaloMark> halo, const EffectParams& params,
                            int force) {
  if (statusId <= 0) return nullptr;
  if (!(keepTime > 0)) {
    logInfo("!!! addStatus keepTime <= 0, use default 1s !!!");
    keepTime = 1;
  }
  // A held transformation or a held id 65 restarts instead, before any refusal.
  if ((statusId == HStatus_buff_108 && transbing()) || (statusId == HStatus_buff_65 && haveStatus(HStatus_buff_65))) {
    BBuff* held = getFirstObjByStatus(statusId);
    held->resetStartTime();
    return held;
  }
  if (force != 1 && !canAddBuff(statusId)) return nullptr;
  if (statusId == HStatus_buff_26 && transbing()) return nullptr;
  const double cd = period.value_or(MaxCD);
  const HaloMark mark = halo.value_or(HaloMark::None);
  bool silentStack = false;
  if (BBuff* held = getFirstObjByStatus(statusId)) {
    if (isRefreshOnly(statusId)) {
      held->resetParams(keepTime, cd);
      return nullptr;
    }
    silentStack = !isNotifyEach(statusId);
  }
  BattleContext& battle = hero_->battle();
  std::unique_ptr<BBuff> made = battle.buffKinds.make(statusId);
  if (!made) {
    logError("addStatus: no status kind %d, hero %d not given it", statusId, hero_->getHID());
    return nullptr;
  }
  UnitHandle caster = kNoUnit;
  if (skill) caster = skill->caster;
  else if (mark != HaloMark::None) caster = hero_->handle();
  BBuff* b = made.get();
  held_.push_back(std::move(made));
  wakes_.push_back(BBuff::kNoWake);
  count(statusId);
  // The first effect may add or remove statuses; the new one is filed
  // already, so what it does sees it.
  b->init(*hero_, caster, *this, keepTime, cd, mark, params, skill);
  const bool quietHalo = mark != HaloMark::None && hero_->isHero() && hero_->getPID() != 0;
  if (!quietHalo && !silentStack && statusId <= 100 && !b->removed() && b->ntfView()) {
    const BHero* c = heroOf(battle, caster);
    battle.notifier.changeStatus(hero_->getPID(), hero_->getFIdx(), c ? c->getPID() : 0, c ? c->getFIdx() : 0,
                                 statusId, OPType_Add, skill ? skill->IntType : 0, static_cast<int>(mark));
  }
  return b->removed() ? nullptr : b;
}

BBuff* BHeroBuff::getFirstObjByStatus(int statusId) const {
  if (statusId >= 0 && statusId < kCountedIds && heldIds_[static_cast<std::size_t>(statusId)] == 0) return nullptr;
  for (const auto& b : held_)
    if (b && !b->removed() && b->id() == statusId) return b.get();
  return nullptr;
}

int BHeroBuff::statusCount(int statusId) const {
  if (statusId >= 0 && statusId < kCountedIds) return heldIds_[static_cast<std::size_t>(statusId)];
  int n = 0;
  for (const auto& b : held_)
    if (b && !b->removed() && b->id() == statusId) ++n;
  return n;
}

void BHeroBuff::notifyDel(const BBuff& instance) {
  BattleContext& battle = hero_->battle();
  const BHero* c = heroOf(battle, instance.doHero());
  battle.notifier.changeStatus(hero_->getPID(), hero_->getFIdx(), c ? c->getPID() : 0, c ? c->getFIdx() : 0,
                               instance.id(), hero_->isDead() ? OPType_Del2 : OPType_Del, std::nullopt, std::nullopt);
}

void BHeroBuff::retire(std::size_t index) {
  retired_.push_back(std::move(held_[index]));
  holes_ = true;
  // The awake list may name it: the next frame makes a full pass.
  awakeCount_ = -1;
}

void BHeroBuff::compact() {
  // Only a retirement leaves a hole in the list: most passes have none.
  if (passDepth_ > 0 || !holes_) return;
  // Both lists close up alike, keeping their order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (!held_[i]) continue;
    if (kept != i) {
      held_[kept] = std::move(held_[i]);
      wakes_[kept] = wakes_[i];
    }
    ++kept;
  }
  held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(kept), held_.end());
  wakes_.resize(kept);
  holes_ = false;
}

void BHeroBuff::clrStatus(BBuff& instance) {
  // Asked directly, not from the effect's own removal: remove it that way,
  // so that its counts and its ending are kept as for every other removal.
  if (!instance.removed()) return instance.removeSelf();
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (held_[i].get() != &instance) continue;
    normalExtHurtLst_.erase(std::remove_if(normalExtHurtLst_.begin(), normalExtHurtLst_.end(),
                                           [&](const ExtHurt& e) { return e.source == instance.uid(); }),
                            normalExtHurtLst_.end());
    // The effect may be running: it is retired now and destroyed at the
    // container's next pass.
    retire(i);
    if (!haveStatus(instance.id()) && instance.id() <= 100) notifyDel(instance);
    compact();
    return;
  }
}

void BHeroBuff::removeByUid(uint64_t uid) {
  for (const auto& b : held_)
    if (b && !b->removed() && b->uid() == uid) return b->removeSelf();
}

BBuff* BHeroBuff::getByUid(uint64_t uid) const {
  for (const auto& b : held_)
    if (b && !b->removed() && b->uid() == uid) return b.get();
  return nullptr;
}

void BHeroBuff::clrAllStatus() {
  ++passDepth_;
  const bool keepHalos = hero_->isAliving();
  for (std::size_t i = 0; i < held_.size(); ++i) {
    BBuff* b = held_[i].get();
    if (!b || b->removed()) continue;
    if (keepHalos && b->halolag() != HaloMark::None) continue;
    b->removeSelf();
  }
  --passDepth_;
  compact();
  if (keepHalos) return;
  // The halos this unit placed leave their bearers with it.
  BattleContext& battle = hero_->battle();
  for (const PlacedHalo& h : holaBuffHeroLst_)
    if (BHero* bearer = heroOf(battle, h.bearer)) bearer->buff().removeByUid(h.uid);
  holaBuffHeroLst_.clear();
}

bool BHeroBuff::canAddBuff(std::optional<int> statusId) {
  if (beCharm()) return false;
  if (!statusId) return true;
  if (!isInDeBuffLst(*statusId)) return true;
  if (deAddBuffRef_ > 0 || invincible()) {
    hero_->battle().attackPrompts.push(ShowPromptID_BlocKBuf);
    return false;
  }
  if (isInCtlBuffLst(*statusId) && deAddCtlBuffRef_ > 0) {
    hero_->battle().attackPrompts.push(ShowPromptID_BlocKBuf);
    return false;
  }
  return true;
}

void BHeroBuff::cMoveRef(int change) { clampAdd(deMoveRef_, change); }
void BHeroBuff::cNormalARef(int change) {
  clampAdd(deNormalARef_, change);
  if (deNormalARef_ > 0 && hero_->curSkillId() == 0) hero_->beInterruptSkill();
}
void BHeroBuff::cSkillARef(int change, UnitHandle interrupter) {
  clampAdd(deSkillARef_, change);
  if (deSkillARef_ > 0 && hero_->curSkillId() > 0) hero_->beInterruptSkill(false, interrupter);
}
void BHeroBuff::cChangeTRef(int change) { clampAdd(deChangeTRef_, change); }
void BHeroBuff::cInvincibleRef(int change) { clampAdd(invincibleRef_, change); }
void BHeroBuff::cSheepRef(int change) { clampAdd(sheepRef_, change); }
void BHeroBuff::cAddBuffRef(int change) { clampAdd(deAddBuffRef_, change); }
void BHeroBuff::cAddCtlBuffRef(int change) { clampAdd(deAddCtlBuffRef_, change); }
void BHeroBuff::cVoidPHurtRef(int change) { clampAdd(dePHurtRef_, change); }
void BHeroBuff::cVoidMHurtRef(int change) { clampAdd(deMHurtRef_, change); }
void BHeroBuff::cVoidAllHurtRef(int change) { clampAdd(deAllHurtRef_, change); }

bool BHeroBuff::isVoid(int type) const {
  if (invincible() || deAllHurtRef_ > 0) return true;
  if (type == 1) return dePHurtRef_ > 0;
  if (type == 2) return deMHurtRef_ > 0;
  return false;
}


double BHeroBuff::getDecHurtV(UnitHandle attacker, double damage, int type, double source) {
  if (damage <= 0) return 0;
  double left = damage;
  ++passDepth_;
  const std::size_t count = held_.size();
  for (std::size_t i = 0; i < count; ++i) {
    BBuff* b = held_[i].get();
    if (!b || b->removed() || !b->shieldFlag) continue;
    const auto [acted, rest] = b->effectOnHurt(attacker, left, type, source);
    if (acted) left = rest;
    if (left <= 0) {
      left = 0;
      break;
    }
  }
  --passDepth_;
  return damage - left;
}

void BHeroBuff::beHurtEffct(UnitHandle attacker, double damage) {
  ++passDepth_;
  const std::size_t count = held_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (BBuff* b = held_[i].get(); b && !b->removed() && b->beHurtEffectFlag) b->beHurtEffect(attacker, damage);
  --passDepth_;
}

void BHeroBuff::transHurt(double damage) {
  ++passDepth_;
  const std::size_t count = held_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (BBuff* b = held_[i].get(); b && !b->removed() && b->id() == HStatus_buff_15) b->effectOnLink(damage);
  --passDepth_;
}

void BHeroBuff::cNormalExtHurtRef(const BBuff& source, double chance) {
  auto it = std::find_if(normalExtHurtLst_.begin(), normalExtHurtLst_.end(),
                         [&](const ExtHurt& e) { return e.source == source.uid(); });
  if (!(chance > 0)) {
    if (it != normalExtHurtLst_.end()) normalExtHurtLst_.erase(it);
    return;
  }
  if (it != normalExtHurtLst_.end()) it->chance = chance;
  else normalExtHurtLst_.push_back(ExtHurt{source.uid(), chance});
}

bool BHeroBuff::canNormalExtHurt() {
  Random& roll = hero_->battle().combat;
  for (const ExtHurt& e : normalExtHurtLst_)
    if (static_cast<double>(roll.below(100)) < e.chance) return true;
  return false;
}

void BHeroBuff::releaseAttackBlock(BattleContext& battle, uint32_t owner, const TimerParams&) {
  if (BHero* unit = heroOf(battle, owner)) {
    unit->buff().cNormalARef(-1);
    unit->buff().cSkillARef(-1);
  }
}

void BHeroBuff::delayCannotAttack(double seconds) {
  cNormalARef(1);
  cSkillARef(1);
  delayCannotAttackEventID_ = hero_->battle().timers.addOnceEvent(seconds, &releaseAttackBlock, hero_->handle());
}

void BHeroBuff::addHolaBuffHero(UnitHandle bearer, const BBuff& instance) {
  holaBuffHeroLst_.push_back(PlacedHalo{bearer, instance.uid()});
}

}  // namespace orv::app::battle
