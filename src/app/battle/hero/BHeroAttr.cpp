/*
 * Holds the numbers of one unit and applies each change to them: attribute layers, HP and its
 * limit, and two energy gauges. init fills the base layer and the starting HP and energy; later
 * effects go to the change layer, and getAttr reads the sum. HP attributes are passed on to the
 * limit methods, speeds to the rate notice and Attr_MP to the energy gauge. decHP is the centre of
 * a hit: it spends the block, reports the death, rewards the killer and charges both gauges of the
 * victim. Methods other than init need hero_, so init must run first.
 */
#include "app/battle/hero/BHeroAttr.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BattleContext.h"
#include "app/battle/hero/BAttrFunc.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/skill/BSkill.h"
#include "app/props/mpgetprop.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

constexpr double kKillAll = 999999999;
// Strict bound: at exactly 3 since the last regeneration nothing happens yet.
constexpr double kRefInterval = 3;

const char* typeName(double v) { return std::isnan(v) ? "nan" : "inf"; }

}  // namespace

// Returns true when the amount must be dropped. The sign checks in the callers do not catch NaN,
// which would otherwise stay in hp_ or a gauge for good; a NaN in hp_ would even read as dead.
bool BHeroAttr::refuseNonNumber(double amount) const {
  if (std::isfinite(amount)) return false;
  logError("value not number,type:%s", typeName(amount));
  return true;
}

void BHeroAttr::init(BHero& unit, const UnitBattleData& d) {
  hero_ = &unit;
  // Index 0 fills the manual gauge, index 1 the automatic one; without the pair both keep their
  // values.
  if (d.initMPValue) {
    mp_ = (*d.initMPValue)[0];
    aimp_ = (*d.initMPValue)[1];
  }
  layers_.fill(Layers{});
  layers_[Attr_Forza].base = d.Attr1.Forza;
  layers_[Attr_Wit].base = d.Attr1.Wit;
  layers_[Attr_Agility].base = d.Attr1.Agility;
  layers_[Attr_HP].base = d.Attr2.HP;
  layers_[Attr_PAttack].base = d.Attr2.PAttack;
  layers_[Attr_MAttack].base = d.Attr2.MAttack;
  layers_[Attr_PArmor].base = d.Attr2.PArmor;
  layers_[Attr_MArmor].base = d.Attr2.MArmor;
  layers_[Attr_MvSpeed].base = d.Attr2.MvSpeed;
  layers_[Attr_AtkSpeed].base = d.Attr2.AtkSpeed;
  const UnitAttr3& a = d.Attr3;
  layers_[Attr_PCrit].base = a.PCrit;
  layers_[Attr_MCrit].base = a.MCrit;
  layers_[Attr_PDeCrit].base = a.PDeCrit;
  layers_[Attr_MDeCrit].base = a.MDeCrit;
  layers_[Attr_PDeArmor].base = a.PDeArmor;
  layers_[Attr_MDeArmor].base = a.MDeArmor;
  layers_[Attr_VampireLvl].base = a.VampireLvl;
  layers_[Attr_CureE].base = a.CureE;
  layers_[Attr_BeCureE].base = a.BeCureE;
  layers_[Attr_KillHPRegen].base = a.KillHPRegen;
  layers_[Attr_HPRef].base = a.HPRef;
  layers_[Attr_KillExtEnergyReCover].base = a.KillExtEnergyReCover;
  layers_[Attr_AtkExtEnergyReCover].base = a.AtkExtEnergyReCover;
  layers_[Attr_DecMP].base = a.DecMP;
  layers_[Attr_BeAtkEnergyReCover].base = a.BeAtkEnergyReCover;
  layers_[Attr_Hit].base = a.Hit;
  layers_[Attr_Dodge].base = a.Dodge;
  layers_[Attr_CritV].base = a.CritV;
  layers_[Attr_Thump].base = a.Thump;
  layers_[Attr_DecHurt].base = a.DecHurt;
  layers_[Attr_DecCritHurt].base = a.DecCritHurt;
  layers_[Attr_AddHurt].base = a.AddHurt;
  layers_[Attr_DecNBuff].base = a.DecNBuff;
  layers_[Attr_ActionVReCover].base = a.ActionVReCover;
  layers_[Attr_ForMonsterHurt].base = a.ForMonsterHurt;
  layers_[Attr_ExtRtAck].base = a.ExtRtAck;
  // Needs the Attr_HP base set above, as the limit is read from it.
  hp_ = getMaxHP();
  // Reference speeds for notifySpeedRate: the shown rate is measured from these.
  oldMvSpeed_ = layers_[Attr_MvSpeed].base;
  oldAtkSpeed_ = layers_[Attr_AtkSpeed].base;

  BattleContext& b = unit.battle();
  const bool chall = unit.challFlag();
  // Values kept for this unit's index replace the full HP and the record's energy; the automatic
  // gauge is not among them.
  for (const UnitHpMp& kept : chall ? b.myHPMP : b.enemyHPMP) {
    if (kept.Idx != unit.getBIdx()) continue;
    // A carried-over HP above the new limit is kept as it is.
    hp_ = kept.CurHP;
    mp_ = kept.MP;
    break;
  }
  // Guide values come last, so a positive one overrides both the record and the carried-over
  // energy; 0 leaves the energy alone.
  const BattleGuideValues& g = b.guide();
  if (g.HaveGuide) {
    if (chall) {
      if (g.InitMyMP > 0) mp_ = g.InitMyMP;
    } else {
      bool boss = false;
      for (int idx : b.entry.bossIdxLst) boss |= idx == unit.getBIdx();
      if (boss && g.InitBossMP > 0) mp_ = g.InitBossMP;
      else if (!boss && g.InitEnemyMP > 0) mp_ = g.InitEnemyMP;
    }
  }
  // Each method that writes hp_ calls this after the write.
  unit.lifeChanged();
}

double BHeroAttr::baseAttr(int id) const { return inSet(id) ? layers_[static_cast<std::size_t>(id)].base : 0; }
double BHeroAttr::changeAttr(int id) const { return inSet(id) ? layers_[static_cast<std::size_t>(id)].change : 0; }

// A speed gain as large as the rate parameter gives 2; a loss as large gives 0, which is raised to
// 0.001 so that the rate stays positive.
void BHeroAttr::notifySpeedRate(int id) {
  const bool mv = id == Attr_MvSpeed;
  double& rate = mv ? mvSpeedRate_ : atkSpeedRate_;
  rate = 1 + (getAttr(id) - (mv ? oldMvSpeed_ : oldAtkSpeed_)) / (mv ? MoveRateParamValue : AttackRateParamValue);
  if (rate <= 0) rate = 0.001;
  hero_->battle().notifier.changeSpeedRate(hero_->getPID(), hero_->getFIdx(), id, rate);
  // The current skill re-times its pending phase to the new attack speed.
  if (!mv)
    if (BSkill* s = hero_->curSkill()) s->resetSpeed();
}

// An id outside the set changes no layer, yet its amount is still returned.
std::optional<double> BHeroAttr::addAttr(int id, double amount, bool noGrant) {
  if (refuseNonNumber(amount)) return 0.0;
  if (amount < 0) {
    logError("addAttr value < 0");
    amount = 0;
  }
  if (id != Attr_MP && inSet(id)) layers_[static_cast<std::size_t>(id)].change += amount;
  switch (id) {
    case Attr_HP: incHPLimit(amount); return std::nullopt;
    case Attr_MP: return addMP(amount);
    case Attr_DecMP:
      // With noGrant the attribute rises but no energy is handed out now.
      if (!noGrant) {
        // Given at once, whole, and past a full bar: a cast leaves the rest.
        // The notice reports the amount asked for, as every energy notice does.
        const double before = mp_;
        mp_ += std::floor(amount);
        hero_->battle().notifier.changeMP(hero_->getPID(), hero_->getFIdx(), before, amount, std::nullopt);
      }
      break;
    case Attr_MvSpeed:
    case Attr_AtkSpeed: notifySpeedRate(id); break;
    default: break;
  }
  return amount;
}

// The change layer may push the sum below zero, and that debt is remembered: base 100 less 150
// reads 0 for most ids, and adding 150 later gives 100 again. Lowering Attr_DecMP takes back no
// energy.
double BHeroAttr::decAttr(int id, double amount) {
  if (refuseNonNumber(amount)) return 0;
  if (amount < 0) {
    logError("decAttr value < 0");
    amount = 0;
  }
  if (id == Attr_MP) return decMP(amount);
  if (inSet(id)) layers_[static_cast<std::size_t>(id)].change -= amount;
  if (id == Attr_HP) decHPLimit(amount);
  else if (id == Attr_MvSpeed || id == Attr_AtkSpeed) notifySpeedRate(id);
  return amount;
}

// The factor for this id scales the amount and the product is floored: 55 at 1.5 gives 82. Without
// a factor the amount passes unrounded.
std::optional<double> BHeroAttr::addAttr4selfHalo(int id, double amount) {
  const auto& art = hero_->data().Artifact;
  if (auto it = art.find(id); it != art.end()) amount = std::floor(amount * it->second);
  return addAttr(id, amount);
}

// Returns the HP really gained, while the notice carries the floored request: at 950 of 1000, a
// heal of 80.9 fills to 1000, returns 50 and reports 80. With cause 0 no notice goes out here;
// incHPLimit and hpRef rely on that and send their own.
double BHeroAttr::addHP(double amount, int cause, bool evenIfDead) {
  if (refuseNonNumber(amount)) return 0;
  if (isDead() && !evenIfDead) {
    logInfo("addHP hero is dead");
    return 0;
  }
  amount = std::floor(amount);
  if (amount < 0) {
    logError("addHP value < 0");
    amount = 0;
  }
  const double before = hp_;
  const double maxHP = getMaxHP();
  hp_ = std::min(hp_ + amount, maxHP);
  if (hp_ < before) hp_ = before;  // a carried-over HP above the limit is not cut by a heal
  hero_->lifeChanged();
  if (cause > 0) hero_->battle().notifier.changeHP(hero_->getPID(), hero_->getFIdx(), amount, before, maxHP, cause, false);
  return std::floor(hp_ - before);
}

std::pair<double, bool> BHeroAttr::decHP(double amount, UnitHandle killer) {
  if (refuseNonNumber(amount)) return {0, false};
  amount = std::floor(amount);
  if (amount < 0) {
    logError("decHP value < 0");
    amount = 0;
  }
  bool blocked = false;
  // The block is spent by the next hit of whatever size, even 0. The cut comes after the floor, so
  // HP can turn fractional: 101 becomes 40.4, 300 HP drops to 259.6 and the returned loss is 40.
  if (blockOnce_) {
    blocked = true;
    amount *= 0.4;
    blockOnce_ = false;
  }
  const double before = hp_;
  hp_ = std::max(hp_ - amount, 0.0);
  hero_->lifeChanged();
  const double loss = before - hp_;
  BattleContext& b = hero_->battle();
  // A unit already in the Die state does not die again, so later hits on it pay no second reward.
  if (!(hp_ > 0) && !hero_->inState(HeroState::Die)) {
    hero_->dealEvent(EVENT_die);
    if (BHero* k = heroOf(b, killer)) {
      const props::MPGetRow& row = b.MPgetprop;
      const double reward = (hero_->isHero() ? row.KillGetMP : row.KillMonsterMP) + BAttrFunc::getKillExtMPValue(k);
      k->attr().addMP(reward, MP_CType_Kill);
      k->attr().addAIMP(reward, MP_CType_Kill);
    }
  }
  // Being hit gives energy, also to a unit that was dead already.
  addMP(BSkillFuncM::getHurtMP(*hero_, amount), MP_CType_BeAttack);
  // Both gauges are fed from the hit after the block's cut, not from the HP lost, so damage beyond
  // the remaining HP counts too.
  addAIMP(BSkillFuncM::getHurtAIMP(*hero_, amount), MP_CType_BeAttack);
  const double maxHP = getMaxHP();
  SkillEventParams alarm;
  alarm.Perc = maxHP > 0 ? hp_ * 100 / maxHP : 0;
  // Queued, not dealt at once. There is one slot per event, so another hit before it is dealt
  // replaces the percentage.
  hero_->addSkillEvent(SkillEvent_HPArm, alarm);
  return {std::floor(loss), blocked};
}

// The limit must rise before the heal, or the heal would be capped at the old one: 600 of 1000
// plus 200 gives 800 of 1200. A dead unit gains the limit only.
void BHeroAttr::incHPLimit(double amount) {
  if (!(amount > 0)) return;
  const double before = hp_;
  limitHPCV_ += amount;
  addHP(amount);
  hero_->battle().notifier.changeHPLimit(hero_->getPID(), hero_->getFIdx(), getMaxHP(), before, amount);
}

// Keeps the share of HP, not the amount, so it does not undo incHPLimit: 800 of 1200 less 200
// gives 666 of 1000.
void BHeroAttr::decHPLimit(double amount) {
  const double oldLimit = getMaxHP();
  const double before = hp_;
  // A limit of 0 or less has no share to keep.
  const double share = oldLimit > 0 ? hp_ / oldLimit : 0;
  limitHPCV_ -= amount;
  const double limit = getMaxHP();
  const double kept = limit > 0 ? std::floor(limit * share) : 0;
  // A carried-over HP above the old limit has a share over 1 and is cut to the new limit here. A
  // negative limit is caught by the next line.
  hp_ = std::min(limit, kept);
  if (hp_ < 0) hp_ = 0;
  hero_->lifeChanged();
  hero_->battle().notifier.changeHPLimit(hero_->getPID(), hero_->getFIdx(), limit, before, hp_ - before);
}

// Goes through decHP without a killer, so the death is reported but nobody is rewarded.
void BHeroAttr::killMyself() {
  const double before = hp_;
  // The fixed amount, or all a unit holds beyond it: a self-kill always kills
  // (but for a block that cuts it).
  const auto [lost, blocked] = decHP(std::max(kKillAll, std::ceil(hp_)));
  BattleContext& b = hero_->battle();
  b.notifier.beHurt(hero_->getPID(), hero_->getFIdx(), hero_->getPID(), hero_->getFIdx(), 0, getMaxHP(), before,
                    blocked ? lost : kKillAll, false, 0, 0, PromptList{}, hero_->player().getAliveSkillHeroNum());
}

// The amount is capped at a full bar before the notice, which is sent even when the gauge cannot
// rise.
double BHeroAttr::addMP(double amount, int cause) {
  if (refuseNonNumber(amount)) return 0;
  if (amount < 0) {
    logError("addMP value < 0");
    amount = 0;
  }
  if (amount > MaxMP) amount = MaxMP;
  const double before = mp_;
  mp_ = std::min(mp_ + amount, MaxMP);
  if (mp_ < before) mp_ = before;  // energy above a full bar stays until a cast
  hero_->battle().notifier.changeMP(hero_->getPID(), hero_->getFIdx(), before, amount, cause);
  return std::floor(mp_ - before);
}

double BHeroAttr::decMP(double amount, int cause) {
  if (refuseNonNumber(amount)) return 0;
  if (amount < 0) {
    logError("decMP value < 0");
    amount = 0;
  }
  const double before = mp_;
  mp_ = std::max(mp_ - amount, 0.0);
  hero_->battle().notifier.changeMP(hero_->getPID(), hero_->getFIdx(), before, -amount, cause);
  return std::floor(before - mp_);
}

// Unlike addMP it sends no notice, ignores the cause, keeps nothing above a full bar and returns
// the unrounded gain.
double BHeroAttr::addAIMP(double amount, int) {
  if (refuseNonNumber(amount)) return 0;
  if (amount < 0) {
    logError("addMP value < 0");
    amount = 0;
  }
  const double before = aimp_;
  aimp_ = std::clamp(aimp_ + amount, 0.0, MaxMP);
  return aimp_ - before;
}

double BHeroAttr::decAIMP(double amount, int) {
  if (refuseNonNumber(amount)) return 0;
  if (amount < 0) {
    logError("decMP value < 0");
    amount = 0;
  }
  const double before = aimp_;
  aimp_ = std::clamp(aimp_ - amount, 0.0, MaxMP);
  return before - aimp_;
}

// A cast costs one full bar, so manual energy held beyond it remains for the next cast.
void BHeroAttr::decUseSkillMP(bool ai) {
  if (ai) decAIMP(MaxMP);
  else decMP(MaxMP, MP_CType_UseSkill);
}

// Sums both layers directly and gives nothing below 1. addMP caps this at a full bar, unlike the
// grant in addAttr.
void BHeroAttr::giveInitMP() {
  const double sum = layers_[Attr_DecMP].base + layers_[Attr_DecMP].change;
  if (sum >= 1) addMP(sum, MP_CType_GiveInitMP);
}

// Bonuses add up and a negative amount lowers them, never below 0: 30 and then -50 leaves 0.
// getAttr adds the sum to Attr_AddHurt until onAttack clears it.
void BHeroAttr::addOnceAddAttackValue(double amount) {
  if (!std::isfinite(amount)) return;
  onceAddAttackValue_ = std::max(onceAddAttackValue_ + amount, 0.0);
}

void BHeroAttr::hpRef(double now) {
  if (!(now - lastRefTime_ > kRefInterval)) return;
  BattleContext& b = hero_->battle();
  // The clock restarts before the value is known, so a unit without regeneration also waits a full
  // interval before the next check.
  lastRefTime_ = now;
  const double value = BAttrFunc::getHPRefValue(hero_);
  if (value <= 0) return;
  const double before = hp_;
  const double added = addHP(value);
  // Nothing is sent when the unit was already full or dead.
  if (added > 0)
    b.notifier.hpmpRefNtf(hero_->getPID(), hero_->getFIdx(), added, before, getMaxHP(), 0, getCurMP());
}

}  // namespace orv::app::battle
