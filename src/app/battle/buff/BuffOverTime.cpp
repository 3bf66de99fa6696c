/*
 * Applies each run of a periodic effect as HP or energy changes, on the bearer alone or on the
 * units a range query finds around it. A run that returns true is counted and one that returns
 * false is not; effectNum() holds the runs counted before the current one, so 0 marks the first,
 * where set-up is done. Range queries yield handles, and heroOf may find no unit for one, so each
 * is resolved and tested before use. Sprite counts, birth times and the handle of the lent skill
 * stay in the effect between runs and go into the battle hash.
 */
#include "app/battle/buff/BuffOverTime.h"

#include "app/battle/BSOnceEffect.h"
#include "app/battle/BattleHash.h"
#include "app/battle/buff/BBuffRegistry.h"
#include "app/battle/buff/BuffKindHelpers.h"
#include "app/battle/buff/BuffKindList.h"
#include "app/battle/hero/BAttrFunc.h"

namespace orv::app::battle {
template <int Id>
std::optional<bool> BuffHurtTick<Id>::effect() {
  buffDecHP(params().p1, params().p1k, bearer());
  return true;
}
// The template bodies live in this .cpp, so other files that use a kind link against the ids
// instantiated here; a new id needs its own line.
template class BuffHurtTick<8>;
template class BuffHurtTick<14>;
template class BuffHurtTick<19>;
template class BuffHurtTick<58>;

std::optional<bool> Buff_18::effect() {
  buffAddHP(params().p1, params().p1k, bearer(), false);
  return true;
}

std::optional<bool> Buff_103::effect() {
  if (effectNum() == 0) return true;
  BHero& b = bearer();
  BattleContext& battle = b.battle();
  const double heal = BAttrFunc::getCureVlue(heroOf(battle, doHero()), b, params().p1, params().p1k, pmType());
  // Read before addHP, because the notice carries the heal together with the HP it started from.
  const double before = b.attr().getCurHP();
  b.attr().addHP(heal);
  battle.notifier.hpmpRefNtf(b.getPID(), b.getFIdx(), heal, before, b.attr().getMaxHP(), 0, b.attr().getCurMP());
  return true;
}

std::optional<bool> Buff_107::effect() {
  // No unit is excluded here, so the bearer is picked too; the sprite kinds below pass its handle
  // to keep it out.
  const UnitList around = kinds::unitsAround(&bearer().player(), bearer(), params().p1);
  for (UnitHandle h : around)
    if (BHero* u = heroOf(bearer().battle(), h)) buffAddHP(params().p2, params().p2k, *u, false);
  return true;
}

template <int Id, int OnceId>
std::optional<bool> BuffHurtAura<Id, OnceId>::effect() {
  BattleContext& battle = bearer().battle();
  const UnitList around = kinds::unitsAround(bearer().enemy(), bearer(), params().p1);
  // The effect's own p1 is the radius, so the hit's value moves from p2 and p2k into p1 and p1k of
  // the one-shot record.
  OnceEffectParams hit;
  hit.p1 = params().p2;
  hit.p1k = params().p2k;
  for (UnitHandle h : around)
    if (BHero* u = heroOf(battle, h)) BSOnceEffect::effect(*u, heroOf(battle, doHero()), OnceId, hit, Id, pmType());
  return true;
}
template class BuffHurtAura<10, 7>;
template class BuffHurtAura<22, 4>;

std::optional<bool> Buff_104::effect() {
  // A run at 3.9 s returns false and stays uncounted; from 4 s on each run adds p1.
  if (now() - startTime() < kDelay) return false;
  bearer().attr().addMP(params().p1, MP_CType_Buff);
  return true;
}

// ---- Healing sprites ----------------------------------------------------------

std::optional<bool> Buff_24::effect() {
  const double v = params().p2, k = params().p2k;
  if (effectNum() == 0) {
    buffAddHP(v, k, bearer(), false);
    return true;
  }
  // The heals on the bearer do not touch curUseNum, only those on allies do.
  if (curUseNum >= kMaxUses) return true;
  // The second, fourth ... run also heals the bearer by half.
  if (effectNum() % 2 == 1) buffAddHP(0.5 * v, k, bearer(), false);
  const UnitList around = kinds::unitsAround(&bearer().player(), bearer(), params().p1, bearer().handle());
  for (UnitHandle h : around) {
    BHero* u = heroOf(bearer().battle(), h);
    // A use is spent only when buffAddHP reports a heal. With curUseNum at 3 and three injured
    // allies in range, two are healed, the count reaches 5 and the loop stops before the third.
    if (u && buffAddHP(v, k, *u, true) && ++curUseNum >= kMaxUses) break;
  }
  return true;
}

// The bearer gets twice p2 with a multiplier of 0. curUseNum is left as it is, so a reset hands
// back no uses.
void Buff_24::onResetParams() {
  BHero& b = bearer();
  buffAddHP(2 * params().p2, 0, b, false);
  b.battle().notifier.changeStatusParam(b.getPID(), b.getFIdx(), id());
}

void Buff_24::hashState(BattleHash& h) const { h.add(curUseNum); }

// ---- Sprite spring --------------------------------------------------------------

std::optional<bool> Buff_51::effect() {
  BHero& b = bearer();
  if (effectNum() == 0) {
    // Has to come before setCd, which replaces the period that cd() returns.
    genCD = cd();
    setCd(kRunPeriod);
  }
  // Healing sprites of another kind scatter the spring's.
  if (container().haveStatus(HStatus_buff_24)) {
    curSpriteNum = 0;
    return false;
  }
  const double t = now();
  // lastGenTime moves only when a sprite is born. With genCD 3 and five sprites held for 10 s, the
  // first one spent is replaced in the next run, not 3 s later.
  if (effectNum() == 0 || t - lastGenTime > genCD) {
    if (curSpriteNum < kMaxSprites) {
      ++curSpriteNum;
      if (effectNum() > 0) b.battle().notifier.changeStatusParam(b.getPID(), b.getFIdx(), id());
      lastGenTime = t;
    }
  }
  if (curSpriteNum > 0) {
    const UnitList around = kinds::unitsAround(&b.player(), b, params().p1, b.handle());
    for (UnitHandle h : around) {
      BHero* u = heroOf(b.battle(), h);
      // The break at 0 keeps the count from going negative: two sprites and three injured allies
      // give two heals, and the third ally waits for a new sprite.
      if (u && buffAddHP(params().p2, params().p2k, *u, true) && --curSpriteNum == 0) break;
    }
  }
  return true;
}

void Buff_51::hashState(BattleHash& h) const {
  h.add(curSpriteNum);
  h.add(lastGenTime);
  h.add(genCD);
}

// ---- Spreading poison ------------------------------------------------------------

std::optional<bool> Buff_60::effect() {
  if (effectNum() > 0) return true;
  if (BSkill* normal = bearer().normalSkill()) {
    TmpBuffRecord r;
    r.buffID = HStatus_buff_58;
    r.targetIdx = 0;
    r.cd = params().p1;
    r.keepTime = params().p2;
    r.p1 = params().p3;
    normal->addTmpBuff(r);
    lentTo = normal->handle();
  }
  return true;
}

void Buff_60::onClrEffect() {
  // The record is taken back from the skill that received it, not from whatever normalSkill()
  // returns now, so another normal attack is left alone.
  if (BSkill* lent = skillOf(bearer().battle(), lentTo)) lent->delTmpBuff(HStatus_buff_58);
  lentTo = 0;
}

void Buff_60::hashState(BattleHash& h) const { h.add(static_cast<int>(lentTo)); }

void addOverTimeKinds(BBuffRegistry& kinds) {
  kinds.add(8, &makeBuffKind<Buff_8>);
  kinds.add(14, &makeBuffKind<Buff_14>);
  kinds.add(19, &makeBuffKind<Buff_19>);
  kinds.add(58, &makeBuffKind<Buff_58>);
  kinds.add(18, &makeBuffKind<Buff_18>);
  kinds.add(103, &makeBuffKind<Buff_103>);
  kinds.add(107, &makeBuffKind<Buff_107>);
  kinds.add(10, &makeBuffKind<Buff_10>);
  kinds.add(22, &makeBuffKind<Buff_22>);
  kinds.add(104, &makeBuffKind<Buff_104>);
  kinds.add(24, &makeBuffKind<Buff_24>);
  kinds.add(51, &makeBuffKind<Buff_51>);
  kinds.add(60, &makeBuffKind<Buff_60>);
}

}  // namespace orv::app::battle
