#pragma once
// Effects that do their work at moments other than their own runs: when the
// bearer is hit, when any unit dies, when they end, or once at their start
// with a lasting change: summons left by a marked enemy, an explosion at the
// end, stealth, two death counters, a damage link between allies, the side's
// chance of a second normal-attack hit, a plain marker, and the
// transformation (Buff_108.h).
#include <vector>

#include "app/battle/buff/BBuff.h"
#include "app/battle/pos/BScene.h"

namespace orv::app::battle {

class BBuffRegistry;

// Registers 15, 34, 35, 36, 44, 52, 105, 106 and 108.
void addTriggerKinds(BBuffRegistry& kinds);

// A mark: when the bearer dies while marked and the caster lives, the
// caster's side gets p2 (1 when absent) summons 1009 of level p1 at the
// bearer's point, for 20 s.
class Buff_34 final : public BBuff {
 public:
  static constexpr int kSummonId = 1009;
  static constexpr double kSummonKeepTime = 20;
  static constexpr int kMaxSummons = 10;  // a bound on what a record may ask
  Buff_34() : BBuff(34) {}
  std::optional<bool> effect() override;
  void onClrEffect() override;
  void hashState(BattleHash& h) const override;
  int callerID = 0, callerLvl = 0, callerNum = 0;
  double callerKeepTime = 0;
};

// An explosion when the effect ends, whatever ended it: a skill hit of p1
// (with p1k) from the bearer on every enemy within p2, then the bearer, if
// still alive, dies.
class Buff_35 final : public BBuff {
 public:
  Buff_35() : BBuff(35) {}
  std::optional<bool> effect() override { return true; }
  void onClrEffect() override;
};

// Stealth: enemies forget the bearer, which gains a one-shot attack bonus
// and p2 move speed, then turns on the enemy's weakest unit; it ends with
// the bearer's next attack.
class Buff_36 final : public BBuff {
 public:
  static constexpr double kRunPeriod = 0.1;
  Buff_36() : BBuff(36) {}
  std::optional<bool> effect() override;
  bool endNotTimeCond() override;
  void onClrEffect() override;
  void hashState(BattleHash& h) const override;
  int attackNumStart = 0;
  double onceAddAttackValue = 0;
  double mvSpeedValue = 0;
};

// A death counter: registered with the battlefield's death notice from its
// creation to its removal (whether or not it ever ran). The listener is a
// member, so the field holds it only while the effect is held; a removed
// effect is unregistered before its container may free it.
class BuffDeathCounter : public BBuff {
 public:
  explicit BuffDeathCounter(int id) : BBuff(id), listener_(*this) {}
  std::optional<bool> effect() override { return false; }
  void onCreate() override;
  void onRemove() override;

 private:
  struct Listener final : BDeadListener {
    explicit Listener(BuffDeathCounter& owner) : owner(owner) {}
    void effect(UnitHandle deadUnit) override { owner.effectOnDeath(deadUnit); }
    BuffDeathCounter& owner;
  };
  Listener listener_;
  bool listening_ = false;
};

// Each death of an own unit that is not a summon: p1 magic attack and p2 HP limit.
class Buff_52 final : public BuffDeathCounter {
 public:
  Buff_52() : BuffDeathCounter(52) {}
  void effectOnDeath(UnitHandle deadUnit) override;
};

// Each death of an enemy unit that is not a summon: p1 magic attack.
class Buff_105 final : public BuffDeathCounter {
 public:
  Buff_105() : BuffDeathCounter(105) {}
  void effectOnDeath(UnitHandle deadUnit) override;
};

// A damage link: a skill hit on the bearer passes p1 percent (the other
// link's) as status damage to each living ally that carries a link too.
class Buff_15 final : public BBuff {
 public:
  Buff_15() : BBuff(15) {}
  std::optional<bool> effect() override { return false; }
  void effectOnLink(double damage) override;
};

// Every living unit of the bearer's side gets a p1 percent chance of a
// second normal-attack hit, registered under this effect; every 2 s the
// newcomers get it too. A halo's copy gives the chance to its bearer only:
// the halo puts a copy on every unit of the side, and a copy that spread
// would give each unit one chance for every unit holding one.
class Buff_106 final : public BBuff {
 public:
  static constexpr double kRunPeriod = 2;
  Buff_106() : BBuff(106) {}
  std::optional<bool> effect() override;
  void onClrEffect() override;
  void hashState(BattleHash& h) const override;
  UnitList addFriendLst;  // held in place: the 2 s pass never allocates
};

// A marker: nothing but its icon.
class Buff_44 final : public BBuff {
 public:
  Buff_44() : BBuff(44) {}
  std::optional<bool> effect() override { return false; }
};

}  // namespace orv::app::battle
