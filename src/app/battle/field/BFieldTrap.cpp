/*
 * Keeps the list of units standing on a trap and hits them once per cycle. onEnter() and onLeave()
 * maintain the list, strike() walks it, and onRemove() lifts the effect from whoever is still on
 * it. A new cycle needs both the period to have passed and the status to be back at
 * AStatus_Invalid, so wind-ups do not overlap.
 */
#include "app/battle/field/BFieldTrap.h"

#include <algorithm>

#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/hero/BHero.h"

namespace orv::app::battle {

void BFieldTrapObj::onUpdate() {
  if (keepTimeOver()) removeSelf();
  // Even in the frame of its removal a trap may begin one more cycle.
  if (!periodPassed() || status() != AStatus_Invalid) return;
  preAttack();
  setLastETime(now());
}

void BFieldTrapObj::onEnter(UnitHandle u) {
  // A unit reported twice is listed once, so one strike does not hit it twice.
  if (std::find(enterHeroLst_.begin(), enterHeroLst_.end(), u) == enterHeroLst_.end()) enterHeroLst_.push_back(u);
}

void BFieldTrapObj::onLeave(UnitHandle u) {
  clrEffect(u);
  enterHeroLst_.erase(std::remove(enterHeroLst_.begin(), enterHeroLst_.end(), u), enterHeroLst_.end());
}

void BFieldTrapObj::strike() {
  // effect() may change the list, so the loop uses indexes and checks the current size too. The
  // count taken at the start leaves units added during the strike for a later one.
  const std::size_t count = enterHeroLst_.size();
  for (std::size_t i = 0; i < count && i < enterHeroLst_.size(); ++i)
    if (BHero* h = unit(enterHeroLst_[i])) effect(*h);
}

void BFieldTrapObj::onRemove() {
  // The copy keeps this loop valid even if clearing an effect changes the member list.
  const std::vector<UnitHandle> holders = enterHeroLst_;
  for (UnitHandle u : holders) clrEffect(u);
  enterHeroLst_.clear();
}

void BFieldTrapObj::hashInto(BattleHash& h) const {
  BFieldAttackObj::hashInto(h);
  for (UnitHandle u : enterHeroLst_) h.add(static_cast<uint64_t>(u));
}

bool BFieldTrap_201::effect(BHero& u) {
  // A dead unit can still be listed, since only onLeave() or the trap's removal takes it off.
  if (u.isDead()) return false;
  const props::FieldKindParams& p = params();
  u.beHurtByField(idx(), p.p1.value_or(0), p.HitEType.value_or(0), p.IntType.value_or(0));
  return true;
}

std::unique_ptr<BFieldObj> BFieldTrap::make(int kindId, const FieldSlot& slot) {
  if (kindId == BFieldTrap_201::kId) return std::make_unique<BFieldTrap_201>(battle_, slot);
  return nullptr;
}

int BFieldTrap::fieldKind() const { return FK_Trap; }

}  // namespace orv::app::battle
