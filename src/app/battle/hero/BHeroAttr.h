#pragma once
// A unit's numbers: the attribute set in a base layer (from the unit record)
// and a change layer (effects, halos, talents), the HP and its limit, the
// energy of the manual energy skill (mp) and of the automatic one (aimp),
// the speed rates shown on screen, the regeneration clock, the one-shot
// damage bonus and the one-shot block. Every change of a unit's numbers goes
// through here, and here the HP, limit, energy, regeneration and speed
// notifications are sent.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "app/battle/BDefine.h"
#include "app/battle/BSceneUnit.h"

namespace orv::app::battle {

class BHero;
struct UnitBattleData;

class BHeroAttr {
 public:
  // Attribute ids go up to Attr_BeExtHurt; Attr_MP names the energy.
  static constexpr int kMaxAttrId = Attr_BeExtHurt;
  static bool inSet(int attrId) {
    return (attrId >= Attr_Forza && attrId <= Attr_Agility) || (attrId >= Attr_HP && attrId <= Attr_AtkSpeed) ||
           (attrId >= Attr_PCrit && attrId <= Attr_ExtRtAck) || attrId == Attr_BeExtHurt;
  }

  BHeroAttr() = default;
  BHeroAttr(const BHeroAttr&) = delete;
  BHeroAttr& operator=(const BHeroAttr&) = delete;

  // Once, from the unit record, before the unit's status-effect container.
  void init(BHero& unit, const UnitBattleData& data);

  // Base plus change (and the one-shot bonus for Attr_AddHurt); a negative
  // sum reads 0 unless the id may go below it. Inline: the formulas read
  // attributes thousands of times a battle second.
  double getAttr(int attrId) const {
    if (!inSet(attrId)) return 0;
    const auto i = static_cast<std::size_t>(attrId);
    double v = layers_[i].base + layers_[i].change;
    if (attrId == Attr_AddHurt) v += onceAddAttackValue_;
    if (v < 0 && !isInAttrNegativeLst(attrId)) return 0;
    return v;
  }
  // The base and change layers as they are (for checks and the talents).
  double baseAttr(int attrId) const;
  double changeAttr(int attrId) const;
  // Raises or lowers an attribute in the change layer. Returns the amount;
  // for Attr_MP the energy really moved; Attr_HP raised returns none.
  std::optional<double> addAttr(int attrId, double amount, bool noGrant = false);
  double decAttr(int attrId, double amount);
  std::optional<double> addAttr4selfHalo(int attrId, double amount);

  // The base of Attr_HP and the limit's own change; the change layer of
  // Attr_HP does not count.
  double getMaxHP() const { return layers_[Attr_HP].base + limitHPCV_; }
  double getCurHP() const { return hp_ > 0 ? hp_ : 0; }
  bool isDead() const { return !(hp_ > 0); }
  // The fields every frame reads (hit points, the regeneration's last time).
  void prefetchFrame() const { __builtin_prefetch(&hp_); }
  double addHP(double amount, int cause = 0, bool evenIfDead = false);
  // HP really lost (floored) and whether the one-shot block took the hit.
  std::pair<double, bool> decHP(double amount, UnitHandle killer = kNoUnit);
  void incHPLimit(double amount);
  void decHPLimit(double amount);
  void killMyself();
  void setBlockOnce() { blockOnce_ = true; }

  double getCurMP() const { return mp_ > 0 ? mp_ : 0; }
  double addMP(double amount, int cause = 0);
  double decMP(double amount, int cause = 0);
  double getCurAIMP() const { return aimp_; }
  double addAIMP(double amount, int cause = 0);
  double decAIMP(double amount, int cause = 0);
  void decUseSkillMP(bool ai);
  void giveInitMP();

  void addOnceAddAttackValue(double amount);
  void onAttack() { onceAddAttackValue_ = 0; }
  // The regeneration at battle time `now`, the unit's frame's: given by the
  // frame, which holds it at hand.
  void hpRef(double now);
  double getAttackSpeedRate() const { return atkSpeedRate_; }
  double getMoveSpeedRate() const { return mvSpeedRate_; }
  double limitHPCV() const { return limitHPCV_; }

 private:
  bool refuseNonNumber(double amount) const;
  void notifySpeedRate(int attrId);

  // The numbers every frame reads first, then the attributes: an
  // attribute's two layers side by side, so a read touches one place.
  BHero* hero_ = nullptr;  // the owning unit
  double hp_ = 0;
  double limitHPCV_ = 0;
  double mp_ = 0;
  double aimp_ = 0;
  double lastRefTime_ = 0;
  double onceAddAttackValue_ = 0;
  bool blockOnce_ = false;
  double mvSpeedRate_ = 1, atkSpeedRate_ = 1;
  double oldMvSpeed_ = 0, oldAtkSpeed_ = 0;
  struct Layers {
    double base = 0, change = 0;
  };
  std::array<Layers, kMaxAttrId + 1> layers_{};
};

}  // namespace orv::app::battle
