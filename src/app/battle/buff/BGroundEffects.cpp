/*
 * Runs the effects laid on the ground: each acts at its first update, repeats once per period, and
 * removes itself when its time is up. The base class owns that clock and the removal, while a kind
 * supplies only its action and, where it leaves something on units, the undoing. Actions collect
 * unit handles around the point first and look each one up again before touching it. Damage goes
 * through one shared helper, which credits the doer and uses the type fixed at placement.
 */
#include "app/battle/buff/BGroundEffects.h"

#include "app/battle/BSOnceEffect.h"
#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/skill/BSkill.h"

namespace orv::app::battle {
namespace {

// The reach of 73: the whole field and more.
constexpr double kEverywhere = 99999;
// The period given with the stun of 50's first blast.
constexpr double kStunPeriod = 999;

BuffSkill causeOf(const BSBuff& e) { return BuffSkill{e.creator, 0, 0, e.pmType()}; }

}  // namespace

// ---- The base --------------------------------------------------------------------

void BSBuff::onPlaced(BattleContext& battle) {
  battle_ = &battle;
  const BHero* d = doer();
  const BSkill* s = d ? d->curSkill() : nullptr;
  // Taken once, so the doer's later skills don't change the type; 3 stands when there is no doer
  // or no current skill.
  pmType_ = s ? s->getPMType() : 3;
}

BHero* BSBuff::doer() const { return battle_ ? heroOf(*battle_, creator) : nullptr; }

void BSBuff::onUpdate(BattleContext& battle) {
  if (!battle_) battle_ = &battle;
  const double now = battle.clocks.time;
  // With cd 2 and a run at 10.0, the next comes at the first update from 12.0 on. An action
  // returning false leaves time and count alone, so it is tried again every frame.
  if (effectNum_ == 0 || now - lastEffectTime_ >= cd) {
    if (effect().value_or(true)) {
      lastEffectTime_ = now;
      ++effectNum_;
    }
  }
  if (haveRemoveFlag_) return;
  // Tested after the action, so even a keep time shorter than one frame allows one run.
  if (now - startTime >= keepTime || (effectNum_ > 0 && endNotTimeCond())) removeSelf();
}

void BSBuff::removeSelf() {
  if (haveRemoveFlag_ || !battle_) return;
  // Set before the undoing, so a nested call stops at the guard above.
  haveRemoveFlag_ = true;
  if (effectNum_ > 0) onClrEffect();
  // Last: the container retires this object.
  battle_->scene.buff().clrStatus(*battle_, this);
}

void BSBuff::hashInto(BattleHash& h) const {
  h.add(effectNum_);
  h.add(lastEffectTime_);
}

void BSBuff::enemiesInRange(UnitList& out, double radius) const {
  const BHero* d = doer();
  if (const BPlayer* foes = d ? d->enemy() : nullptr) foes->getRangHero(out, pos, radius);
}

void BSBuff::hurt(BHero& unit) {
  if (unit.isDead()) return;
  OnceEffectParams p;
  p.p1 = params.p1;
  p.p1k = params.p1k;
  BSOnceEffect::effect(unit, doer(), HOE_oncee_4, p, kindId, pmType_);
}

// ---- The kinds ---------------------------------------------------------------------

std::optional<bool> Buff_50::effect() {
  UnitList caught;
  const double radius = params.p2;
  if (const BHero* d = doer()) {
    d->player().getRangHero(caught, pos, radius);
    if (d->enemy()) d->enemy()->getRangHero(caught, pos, radius);
  } else {
    // Placed without a doer, it still hurts whoever stands there.
    for (BSceneSide* side : {battle().scene.side1(), battle().scene.side2()})
      if (const auto* p = dynamic_cast<const BPlayer*>(side)) p->getRangHero(caught, pos, radius);
  }
  // The count rises only after this returns, so it is still 0 throughout the first blast.
  const bool firstBlast = effectNum() == 0;
  for (UnitHandle h : caught) {
    BHero* u = heroOf(battle(), h);
    if (!u || u->isDead()) continue;
    hurt(*u);
    if (firstBlast && !u->isDead()) u->buff().addStatus(causeOf(*this), HStatus_buff_1, params.p3, kStunPeriod);
  }
  return std::nullopt;
}

template <int Id>
std::optional<bool> GroundBlast<Id>::effect() {
  if (!this->doer()) return false;
  UnitList caught;
  this->enemiesInRange(caught, this->params.p2);
  for (UnitHandle h : caught)
    if (BHero* u = heroOf(this->battle(), h)) this->hurt(*u);
  // No value counts as acting, even when nobody was caught, so the period starts over.
  return std::nullopt;
}
// The template's body is visible only here, so each id in use needs its instantiation.
template class GroundBlast<53>;
template class GroundBlast<68>;

void Buff_55::onPlaced(BattleContext& battle) {
  BSBuff::onPlaced(battle);
  // At most every unit of the other side, so holding one allocates nothing.
  held_.reserve(2 * MaxSideUnits);
}

std::optional<bool> Buff_55::effect() {
  if (!doer()) return false;
  UnitList near;
  // For this kind p1 is the reach, not a damage value.
  enemiesInRange(near, params.p1);
  for (UnitHandle h : near) {
    BHero* u = heroOf(battle(), h);
    if (!u || u->isDead()) continue;
    bool holding = false;
    for (const Held& e : held_) holding = holding || e.unit == h;
    if (holding) continue;
    // Refused now, tried again next period.
    if (BBuff* b = u->buff().addStatus(BuffSkill{creator, 0, 0, pmType()}, HStatus_buff_43, MaxCD, MaxKeepTime))
      held_.push_back(Held{h, b->uid()});
  }
  return std::nullopt;
}

void Buff_55::onClrEffect() {
  // Looked up by handle and serial, since the unit or its hold may be gone already; a serial no
  // longer held removes nothing.
  for (const Held& e : held_)
    if (BHero* u = heroOf(battle(), e.unit)) u->buff().removeByUid(e.uid);
  held_.clear();
}

void Buff_55::hashInto(BattleHash& h) const {
  BSBuff::hashInto(h);
  h.add(static_cast<int>(held_.size()));
}

std::optional<bool> Buff_73::effect() {
  if (!doer()) return false;
  UnitList caught;
  enemiesInRange(caught, kEverywhere);
  for (UnitHandle h : caught)
    if (BHero* u = heroOf(battle(), h)) hurt(*u);
  return std::nullopt;
}

// Gives null for any other id, so the caller must check the result.
std::unique_ptr<BSceneEffect> makeGroundEffect(int kindId) {
  switch (kindId) {
    case HStatus_buff_50: return std::make_unique<Buff_50>();
    case HStatus_buff_53: return std::make_unique<Buff_53>();
    case HStatus_buff_55: return std::make_unique<Buff_55>();
    case HStatus_buff_68: return std::make_unique<Buff_68>();
    case HStatus_buff_73: return std::make_unique<Buff_73>();
    default: return nullptr;
  }
}

}  // namespace orv::app::battle
