// The immunities, the one-time block and the slowing armour (BuffShield.h).
#include "app/battle/BattleHash.h"
#include "app/battle/buff/BuffKindHelpers.h"
#include "app/battle/buff/BuffShield.h"

namespace orv::app::battle {
namespace {

void changeVoid(BHeroBuff& c, int id, int change) {
  if (id == 46) c.cVoidPHurtRef(change);
  else if (id == 47) c.cVoidMHurtRef(change);
  else c.cVoidAllHurtRef(change);
}

}  // namespace

template <int Id>
std::optional<bool> BuffVoid<Id>::effect() {
  if (effectNum() == 0) changeVoid(container(), Id, 1);
  return true;
}

template <int Id>
void BuffVoid<Id>::onClrEffect() {
  changeVoid(container(), Id, -1);
}
template class BuffVoid<46>;
template class BuffVoid<47>;
template class BuffVoid<71>;
template class BuffVoid<118>;

std::optional<bool> Buff_111::effect() {
  if (effectNum() == 0) {
    bearer().attr().setBlockOnce();
    hitsAtStart = bearer().behurtNum();
  }
  return true;
}

// A block left unused stays armed after the effect: clearing does not disarm it.
bool Buff_111::endNotTimeCond() { return bearer().behurtNum() > hitsAtStart; }

void Buff_111::hashState(BattleHash& h) const { h.add(hitsAtStart); }

std::optional<bool> Buff_45::effect() {
  if (effectNum() == 0) bearer().attr().addAttr(Attr_PArmor, params().p1);
  return true;
}

void Buff_45::onClrEffect() { bearer().attr().decAttr(Attr_PArmor, params().p1); }

void Buff_45::beHurtEffect(UnitHandle attacker, double) {
  BHero* a = heroOf(bearer().battle(), attacker);
  if (!a || a->aDisType() != ADisType_Close) return;
  // The record has no way to say "absent" but 0, and a slow of 0 % or 0 s
  // would do nothing: 0 stands for the defaults.
  EffectParams slow;
  slow.p1 = params().p2 > 0 ? params().p2 : kDefaultSlow;
  const double keep = params().p3 > 0 ? params().p3 : kDefaultSlowTime;
  slow.keepTime = keep;
  a->buff().addStatus(std::nullopt, HStatus_buff_9, keep, 999.0, std::nullopt, slow);
}

}  // namespace orv::app::battle
