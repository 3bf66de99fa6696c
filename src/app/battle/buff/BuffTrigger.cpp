#include "app/battle/buff/BuffTrigger.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BattleHash.h"
#include "app/battle/buff/BBuffRegistry.h"
#include "app/battle/buff/BuffKindHelpers.h"
#include "app/battle/buff/Buff_108.h"
#include "app/battle/hero/BAttrFunc.h"
#include "app/battle/heroext/CallerBattleData.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

template <class Kind>
std::unique_ptr<BBuff> makeKind() {
  return std::make_unique<Kind>();
}

}  // namespace

// ---- Summons from the dead ---------------------------------------------------------

std::optional<bool> Buff_34::effect() {
  if (effectNum() > 0) return true;
  callerID = kSummonId;
  callerLvl = kinds::idOf(params().p1);
  // Absent (0) or broken counts make one summon; a large one the bound.
  const double asked = params().p2;
  callerNum = std::isfinite(asked) && asked >= 1 ? static_cast<int>(std::min(asked, double{kMaxSummons})) : 1;
  callerKeepTime = kSummonKeepTime;
  return true;
}

void Buff_34::onClrEffect() {
  BHero& marked = bearer();
  BattleContext& battle = marked.battle();
  BHero* caster = heroOf(battle, doHero());
  if (!caster || caster->isDead() || !marked.isDead()) return;
  const BSkill* s = kinds::causeSkill(*this, battle);
  caller::OwnerShares shares;
  shares.skillLevel = s ? static_cast<int>(s->lvl()) : 1;
  shares.skillRow = s ? &s->skillD() : nullptr;
  shares.ownerAttr2 = caster->data().Attr2;
  const caller::CallerTables tables = caller::CallerTables::shipped();
  for (int i = 0; i < callerNum; ++i) {
    const std::optional<UnitBattleData> data =
        caller::getBattleData(tables, callerID, callerLvl > 0 ? std::optional<int>(callerLvl) : std::nullopt,
                              caster->data().Color, caster->data().Star, shares);
    if (!data) {
      logError("CallerID %d cfg is null", callerID);
      return;
    }
    caster->player().callerBirth(*caster, *data, marked.getPos(), callerKeepTime, 0);
  }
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
    if (!u || u->isDead()) continue;
    battle.attackPrompts = PromptList{};
    const double damage = BAttrFunc::getHurtByValue(&b, params().p1, params().p1k, *u, pmType()).first;
    u->beHurt(s, damage, false, b.handle(), battle.attackPrompts);
  }
  battle.attackPrompts = savedPrompts;
  battle.critHurtFlag = savedCrit;
  if (!b.isDead()) b.attr().killMyself();
}

// ---- Stealth ------------------------------------------------------------------------

std::optional<bool> Buff_36::effect() {
  BHero& b = bearer();
  if (effectNum() == 0) {
    setCd(kRunPeriod);
    if (const UnitHandle t = b.getTarget(); t != kNoUnit) {
      b.changeHate20(t);
      b.changeTarget(kNoUnit);
    }
    b.clrEnemy2MyHate();
    onceAddAttackValue = params().p1 + params().p1k * BAttrFunc::getAttackValue(&b, pmType());
    b.attr().addOnceAddAttackValue(onceAddAttackValue);
    mvSpeedValue = params().p2;
    b.attr().addAttr(Attr_MvSpeed, mvSpeedValue);
    attackNumStart = b.attackNum();
  } else if (effectNum() == 1) {
    if (const BPlayer* enemy = b.enemy()) {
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
  bearer().battle().scene.addOnDeadBuff(&listener_);
  listening_ = true;
}

void BuffDeathCounter::onRemove() {
  if (!listening_) return;
  listening_ = false;
  bearer().battle().scene.clrOnDeadBuff(&listener_);
}

namespace {

// The dead unit when it counts for a counter on `bearer`: not a summon, and
// of the bearer's side (own) or the other.
const BHero* countedDeath(const BBuff& counter, const BHero& bearer, UnitHandle deadUnit, bool own) {
  if (counter.removed() || bearer.isDead()) return nullptr;
  const BHero* dead = heroOf(bearer.battle(), deadUnit);
  if (!dead || dead->isCaller() || dead == &bearer) return nullptr;
  return (&dead->player() == &bearer.player()) == own ? dead : nullptr;
}

}  // namespace

void Buff_52::effectOnDeath(UnitHandle deadUnit) {
  if (!countedDeath(*this, bearer(), deadUnit, true)) return;
  bearer().attr().addAttr(Attr_MAttack, params().p1);
  bearer().attr().incHPLimit(params().p2);
}

void Buff_105::effectOnDeath(UnitHandle deadUnit) {
  if (!countedDeath(*this, bearer(), deadUnit, false)) return;
  bearer().attr().addAttr(Attr_MAttack, params().p1);
}

// ---- Damage link ---------------------------------------------------------------------------

void Buff_15::effectOnLink(double damage) {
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
  BattleContext& battle = bearer().battle();
  const std::vector<UnitHandle>& units = bearer().player().units();
  const std::size_t count = units.size();
  for (std::size_t i = 0; i < count; ++i) {
    BHero* u = heroOf(battle, units[i]);
    if (!u || u->isDead()) continue;
    if (std::find(addFriendLst.begin(), addFriendLst.end(), units[i]) != addFriendLst.end()) continue;
    u->buff().cNormalExtHurtRef(*this, params().p1);
    addFriendLst.push_back(units[i]);
  }
  return true;
}

void Buff_106::onClrEffect() {
  BattleContext& battle = bearer().battle();
  for (UnitHandle h : addFriendLst)
    if (BHero* u = heroOf(battle, h)) u->buff().cNormalExtHurtRef(*this, 0);
  addFriendLst.clear();
}

void Buff_106::hashState(BattleHash& h) const { h.add(static_cast<int64_t>(addFriendLst.size())); }

void addTriggerKinds(BBuffRegistry& kinds) {
  kinds.add(108, &makeKind<Buff_108>);
  kinds.add(34, &makeKind<Buff_34>);
  kinds.add(35, &makeKind<Buff_35>);
  kinds.add(36, &makeKind<Buff_36>);
  kinds.add(52, &makeKind<Buff_52>);
  kinds.add(105, &makeKind<Buff_105>);
  kinds.add(15, &makeKind<Buff_15>);
  kinds.add(106, &makeKind<Buff_106>);
  kinds.add(44, &makeKind<Buff_44>);
}

}  // namespace orv::app::battle
