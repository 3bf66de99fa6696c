/*
 * Does the work of effects that wait for an event: a first run or a creation hook prepares state,
 * and a later call on death, on a linked hit or at the end uses it. What was added to a unit for a
 * time is remembered in the effect, so the clearing can undo that same amount. Casters, allies and
 * victims are looked up by handle at the moment of use, since they may have died or gone since.
 * Work done inside another hit must leave the battle's shared prompts and crit flag as it found
 * them.
 */
#include "app/battle/buff/BuffTrigger.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BattleHash.h"
#include "app/battle/buff/BBuffRegistry.h"
#include "app/battle/buff/BuffKindHelpers.h"
#include "app/battle/buff/BuffKindList.h"
#include "app/battle/buff/Buff_108.h"
#include "app/battle/hero/BAttrFunc.h"
#include "app/battle/heroext/BCaller.h"
#include "base/Log.h"

namespace orv::app::battle {
// ---- Summons from the dead ---------------------------------------------------------

std::optional<bool> Buff_34::effect() {
  if (effectNum() > 0) return true;
  callerID = kSummonId;
  // A level that is absent, broken or out of range becomes 0, which onClrEffect passes on as no
  // level at all.
  callerLvl = kinds::idOf(params().p1);
  // Absent (0) or broken counts make one summon; a large one the bound.
  const double asked = params().p2;
  // Bounded as a double before the cast, because converting a double too large for int is
  // undefined. 3.7 gives 3, and 1e12 gives 10.
  callerNum = std::isfinite(asked) && asked >= 1 ? static_cast<int>(std::min(asked, double{kMaxSummons})) : 1;
  callerKeepTime = kSummonKeepTime;
  return true;
}

void Buff_34::onClrEffect() {
  BHero& marked = bearer();
  BattleContext& battle = marked.battle();
  BHero* caster = heroOf(battle, doHero());
  // The clearing also comes when the mark simply runs out; a bearer still alive then leaves no
  // summons.
  if (!caster || caster->isDead() || !marked.isDead()) return;
  // The summons come through the summon rules (restrictions, the side's
  // birth), built from the skill that put the mark on.
  const BSkill* s = kinds::causeSkill(*this, battle);
  // When the causing skill can no longer be found, the summons are built with skill level 1 and no
  // skill data.
  BCaller::summonForStatus(battle, doHero(), marked.getPos(), callerLvl > 0 ? std::optional<int>(callerLvl) : std::nullopt,
                           callerNum, s ? static_cast<int>(s->lvl()) : 1, s ? &s->skillD() : nullptr);
}

void Buff_34::hashState(BattleHash& h) const {
  h.add(callerID);
  h.add(callerLvl);
  h.add(callerNum);
}

// ---- Explosion at the end -----------------------------------------------------------

void Buff_35::onClrEffect() {
  BHero& b = bearer();
  BattleContext& battle = b.battle();
  // The blast may go off inside another hit (the bearer's death): that
  // hit's prompts and crit flag are kept for it.
  const PromptList savedPrompts = battle.attackPrompts;
  const bool savedCrit = battle.critHurtFlag;
  const UnitList around = kinds::unitsAround(b.enemy(), b, params().p2);
  BSkill* s = kinds::causeSkill(*this, battle);
  for (UnitHandle h : around) {
    BHero* u = heroOf(battle, h);
    // The handles were collected before the first hit, so a unit may have died since.
    if (!u || u->isDead()) continue;
    // Each victim starts with an empty list; otherwise the prompts of one hit would show up on the
    // next.
    battle.attackPrompts = PromptList{};
    const double damage = BAttrFunc::getHurtByValue(&b, params().p1, params().p1k, *u, pmType()).first;
    u->beHurt(s, damage, false, b.handle(), battle.attackPrompts);
  }
  battle.attackPrompts = savedPrompts;
  battle.critHurtFlag = savedCrit;
  // Comes last, after the hits it deals and the restored prompts. The test matters because the
  // bearer's own death may be what ended the effect.
  if (!b.isDead()) b.attr().killMyself();
}

// ---- Stealth ------------------------------------------------------------------------

std::optional<bool> Buff_36::effect() {
  BHero& b = bearer();
  if (effectNum() == 0) {
    setCd(kRunPeriod);
    // The bearer first lets go of its own target and then clears the enemies' hate towards it. A
    // new target is chosen only in the second run, 0.1 s later.
    if (const UnitHandle t = b.getTarget(); t != kNoUnit) {
      b.changeHate20(t);
      b.changeTarget(kNoUnit);
    }
    b.clrEnemy2MyHate();
    // p1 50 and p1k 0.5 at an attack value of 200 give a bonus of 150. It is kept in the field, as
    // the attack value may differ by the time it is taken back.
    onceAddAttackValue = params().p1 + params().p1k * BAttrFunc::getAttackValue(&b, pmType());
    b.attr().addOnceAddAttackValue(onceAddAttackValue);
    mvSpeedValue = params().p2;
    b.attr().addAttr(Attr_MvSpeed, mvSpeedValue);
    // The baseline for endNotTimeCond: attacks made before the stealth do not end it, the next one
    // does.
    attackNumStart = b.attackNum();
  } else if (effectNum() == 1) {
    if (const BPlayer* enemy = b.enemy()) {
      // With no unit to pick, kNoUnit comes back and the bearer stays without a target from here.
      if (const UnitHandle weakest = enemy->getMinHpHero(); weakest != kNoUnit) {
        b.changeHateValue(weakest, MaxHateValue);
        b.changeTarget(weakest);
      }
    }
  }
  return true;
}

bool Buff_36::endNotTimeCond() { return bearer().attackNum() > attackNumStart; }

void Buff_36::onClrEffect() {
  BHeroAttr& a = bearer().attr();
  a.decAttr(Attr_MvSpeed, mvSpeedValue);
  a.addOnceAddAttackValue(-onceAddAttackValue);
}

void Buff_36::hashState(BattleHash& h) const {
  h.add(attackNumStart);
  h.add(onceAddAttackValue);
  h.add(mvSpeedValue);
}

// ---- Death counters ---------------------------------------------------------------------

void BuffDeathCounter::onCreate() {
  // The scene receives the address of a member, so this effect must not move or be freed while it
  // is registered.
  bearer().battle().scene.addOnDeadBuff(&listener_);
  listening_ = true;
}

void BuffDeathCounter::onRemove() {
  // Makes a second removal, or one without a creation, do nothing.
  if (!listening_) return;
  listening_ = false;
  bearer().battle().scene.clrOnDeadBuff(&listener_);
}

namespace {

// The dead unit when it counts for a counter on `bearer`: not a summon, and
// of the bearer's side (own) or the other.
const BHero* countedDeath(const BBuff& counter, const BHero& bearer, UnitHandle deadUnit, bool own) {
  // A removed counter or a dead bearer gains nothing. The bearer's own death is ruled out below by
  // comparing addresses, and the side by comparing the players: own true keeps equal ones, false
  // keeps different ones.
  if (counter.removed() || bearer.isDead()) return nullptr;
  const BHero* dead = heroOf(bearer.battle(), deadUnit);
  if (!dead || dead->isCaller() || dead == &bearer) return nullptr;
  return (&dead->player() == &bearer.player()) == own ? dead : nullptr;
}

}  // namespace

void Buff_52::effectOnDeath(UnitHandle deadUnit) {
  if (!countedDeath(*this, bearer(), deadUnit, true)) return;
  // Added anew for every counted death: three deaths at p1 10 give 30 magic attack.
  bearer().attr().addAttr(Attr_MAttack, params().p1);
  bearer().attr().incHPLimit(params().p2);
}

void Buff_105::effectOnDeath(UnitHandle deadUnit) {
  if (!countedDeath(*this, bearer(), deadUnit, false)) return;
  bearer().attr().addAttr(Attr_MAttack, params().p1);
}

// ---- Damage link ---------------------------------------------------------------------------

void Buff_15::effectOnLink(double damage) {
  // The damage is the hit on this bearer, but the percentage is read from each ally's own link: a
  // hit of 400 costs an ally whose link has p1 25 a share of 100. Allies without a link pay
  // nothing, and the bearer is skipped because it has taken the hit itself.
  if (!(damage > 0)) return;
  BHero& b = bearer();
  BattleContext& battle = b.battle();
  for (UnitHandle h : b.player().getAliveHero()) {
    BHero* ally = heroOf(battle, h);
    if (!ally || ally == &b || ally->isDead()) continue;
    const BBuff* link = ally->buff().getFirstObjByStatus(HStatus_buff_15);
    if (!link) continue;
    const double share = damage * link->params().p1 / 100;
    if (share > 0) buffDecHP(share, link->params().p1k, *ally);
  }
}

// ---- Extra normal-attack hits for the side ---------------------------------------------------

std::optional<bool> Buff_106::effect() {
  setCd(kRunPeriod);
  if (halolag() != HaloMark::None) {
    // The list doubles as a flag: once the bearer is in it, later runs of a halo's copy register
    // nothing more.
    if (addFriendLst.empty() && !bearer().isDead()) {
      bearer().buff().cNormalExtHurtRef(*this, params().p1);
      addFriendLst.push(bearer().handle());
    }
    return true;
  }
  BattleContext& battle = bearer().battle();
  const std::vector<UnitHandle>& units = bearer().player().units();
  // The count is fixed before the pass and the units are read by index, so a unit appended
  // meanwhile waits for the next pass.
  const std::size_t count = units.size();
  for (std::size_t i = 0; i < count; ++i) {
    BHero* u = heroOf(battle, units[i]);
    if (!u || u->isDead()) continue;
    // Without this test every pass would register the same units again.
    if (addFriendLst.contains(units[i])) continue;
    u->buff().cNormalExtHurtRef(*this, params().p1);
    addFriendLst.push(units[i]);
  }
  return true;
}

void Buff_106::onClrEffect() {
  BattleContext& battle = bearer().battle();
  // Walks the units that were given the chance, not the side as it stands now, and sets it to 0
  // under this same effect, so chances from other effects are not addressed.
  for (UnitHandle h : addFriendLst)
    if (BHero* u = heroOf(battle, h)) u->buff().cNormalExtHurtRef(*this, 0);
  addFriendLst.clear();
}

void Buff_106::hashState(BattleHash& h) const { h.add(static_cast<int64_t>(addFriendLst.size())); }

void addTriggerKinds(BBuffRegistry& kinds) {
  kinds.add(108, &makeBuffKind<Buff_108>);
  kinds.add(34, &makeBuffKind<Buff_34>);
  kinds.add(35, &makeBuffKind<Buff_35>);
  kinds.add(36, &makeBuffKind<Buff_36>);
  kinds.add(52, &makeBuffKind<Buff_52>);
  kinds.add(105, &makeBuffKind<Buff_105>);
  kinds.add(15, &makeBuffKind<Buff_15>);
  kinds.add(106, &makeBuffKind<Buff_106>);
  kinds.add(44, &makeBuffKind<Buff_44>);
}

}  // namespace orv::app::battle
