/*
 * Runs the zones' contact with units. Entering and the frame update both lead to ckHeroEffect,
 * which lets the kind's effect act when the unit's time stamp allows it, then counts it and renews
 * the stamp. Leaving and removal lead to clrEffect instead, which matters for the slowing kind: it
 * adds one lasting status on entry and must take that same status off again.
 */
#include "app/battle/field/BFieldBuff.h"

#include <algorithm>

#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/hero/BHero.h"

namespace orv::app::battle {

// ---- A zone --------------------------------------------------------------------------------------

void BFieldBuffObj::ckHeroEffect(UnitHandle u) {
  BHero* h = unit(u);
  if (!h || h->isDead()) return;
  auto stamp = std::find_if(hero2ETimeLst_.begin(), hero2ETimeLst_.end(), [u](const auto& e) { return e.first == u; });
  // With a period of 2 and a stamp of 10, a call at 11.5 does nothing and one at 12 acts. Stamps
  // outlive leaving, so stepping off and on again brings no early effect.
  if (stamp != hero2ETimeLst_.end() && now() - stamp->second < cd()) return;
  // An effect that returns false leaves the count and stamp alone, so the next check may try
  // again.
  if (!effect(*h)) return;
  ++effectNum_;
  // The effect may have changed the lists: find the stamp again.
  stamp = std::find_if(hero2ETimeLst_.begin(), hero2ETimeLst_.end(), [u](const auto& e) { return e.first == u; });
  if (stamp != hero2ETimeLst_.end()) stamp->second = now();
  else hero2ETimeLst_.emplace_back(u, now());
}

void BFieldBuffObj::onEnter(UnitHandle u) {
  if (removed()) return;
  ckHeroEffect(u);
  if (std::find(enterHeroLst_.begin(), enterHeroLst_.end(), u) == enterHeroLst_.end()) enterHeroLst_.push_back(u);
  onEnterSub(u);
}

void BFieldBuffObj::onLeave(UnitHandle u) {
  onLeaveSub(u);
  clrEffect(u);
  enterHeroLst_.erase(std::remove(enterHeroLst_.begin(), enterHeroLst_.end(), u), enterHeroLst_.end());
}

void BFieldBuffObj::onUpdate() {
  // Removal empties enterHeroLst_ through onRemove, so the count below is 0 and no unit is acted
  // on in the expiring frame.
  if (keepTimeOver()) removeSelf();
  // By index up to the count at the start: an effect may kill and a death
  // may move units.
  const std::size_t count = enterHeroLst_.size();
  for (std::size_t i = 0; i < count && i < enterHeroLst_.size(); ++i) ckHeroEffect(enterHeroLst_[i]);
}

void BFieldBuffObj::onRemove() {
  // Walks a copy, so the loop stays valid if undoing an effect changes enterHeroLst_.
  const std::vector<UnitHandle> holders = enterHeroLst_;
  for (UnitHandle u : holders) clrEffect(u);
  enterHeroLst_.clear();
  hero2ETimeLst_.clear();
}

void BFieldBuffObj::hashInto(BattleHash& h) const {
  BFieldObj::hashInto(h);
  h.add(effectNum_);
  for (UnitHandle u : enterHeroLst_) h.add(static_cast<uint64_t>(u));
  for (const auto& [u, t] : hero2ETimeLst_) {
    h.add(static_cast<uint64_t>(u));
    h.add(t);
  }
}

// ---- The kinds -----------------------------------------------------------------------------------

bool BFieldBuff_101::effect(BHero& u) {
  BHeroAttr& a = u.attr();
  const double before = a.getCurHP();
  a.addHP(p1(), 0);
  // The screen is told the zone's whole value, even for a unit near full health.
  battle_.notifier.buffHPEffectNtf(u.getPID(), u.getFIdx(), 0, 0, kId, a.getMaxHP(), before, p1(), false);
  // Counts even when the unit had no health to regain, so the period starts anew.
  return true;
}

bool BFieldBuff_102::effect(BHero& u) {
  BHeroAttr& a = u.attr();
  const double before = a.getCurHP();
  a.decHP(p1());
  battle_.notifier.buffHPEffectNtf(u.getPID(), u.getFIdx(), 0, 0, kId, a.getMaxHP(), before, -p1(), false);
  return true;
}

// The status is added on entry with MaxKeepTime rather than renewed each period; its serial is
// kept so clrEffect can end exactly this one.
void BFieldBuff_103::onEnterSub(UnitHandle u) {
  BHero* h = unit(u);
  if (!h) return;
  EffectParams p;
  p.p1 = p1();  // percent of movement speed
  p.p2 = p1();  // percent of attack speed
  // The container may refuse it; then there is nothing to remember.
  if (BBuff* slow = h->buff().addStatus(std::nullopt, HStatus_buff_11, MaxKeepTime, MaxCD, std::nullopt, p))
    decBuffHeroLst_.emplace_back(u, slow->uid());
}

void BFieldBuff_103::clrEffect(UnitHandle u) {
  auto it = std::find_if(decBuffHeroLst_.begin(), decBuffHeroLst_.end(), [u](const auto& e) { return e.first == u; });
  if (it == decBuffHeroLst_.end()) return;
  const uint64_t uid = it->second;
  // The serial is copied first because erasing invalidates the iterator; the entry is gone before
  // the status removal runs.
  decBuffHeroLst_.erase(it);
  if (BHero* h = unit(u)) h->buff().removeByUid(uid);
}

void BFieldBuff_103::hashInto(BattleHash& h) const {
  BFieldBuffObj::hashInto(h);
  for (const auto& [u, uid] : decBuffHeroLst_) {
    h.add(static_cast<uint64_t>(u));
    h.add(uid);
  }
}

// ---- The manager ---------------------------------------------------------------------------------

std::unique_ptr<BFieldObj> BFieldBuff::make(int kindId, const FieldSlot&) {
  switch (kindId) {
    case BFieldBuff_101::kId: return std::make_unique<BFieldBuff_101>(battle_);
    case BFieldBuff_102::kId: return std::make_unique<BFieldBuff_102>(battle_);
    case BFieldBuff_103::kId: return std::make_unique<BFieldBuff_103>(battle_);
    default: return nullptr;
  }
}

int BFieldBuff::fieldKind() const { return FK_Buff; }

}  // namespace orv::app::battle
