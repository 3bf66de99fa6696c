#pragma once
// Effects that change what a hit does to their bearer. Shields take part in
// the bearer's shield pass (shieldFlag): absorb shields by damage type, a
// percentage cut, a magic reflect, a banishment, and a shield that turns
// every hit into healing. Immunities raise the container's void counters;
// beside them a one-time block and an armour that slows melee attackers.
// The revive invulnerability (102) is the battle's own kind (Buff_102.h).
#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

class BBuffRegistry;

// Registers 6, 7, 17, 45, 46, 47, 54, 66, 67, 71, 111 and 118.
void addShieldKinds(BBuffRegistry& kinds);

// An absorb shield of capacity p1 against one damage type (2 magic for 6,
// 1 physical for 7). Its runs never count, so an exhausted shield stays
// (and stays on screen) until its keep time ends, letting hits pass.
template <int Id, int Type>
class BuffAbsorb final : public BBuff {
 public:
  BuffAbsorb() : BBuff(Id) { shieldFlag = true; }
  std::optional<bool> effect() override;
  std::pair<bool, double> effectOnHurt(UnitHandle attacker, double damage, int type, double source) override;
  void hashState(BattleHash& h) const override;
  double effectValue = 0;  // absorbed so far
  double maxValue = 0;     // the capacity
};
using Buff_6 = BuffAbsorb<6, 2>;
using Buff_7 = BuffAbsorb<7, 1>;

// Cuts every damage by p1 percent (all of it at 100 or more).
class Buff_17 final : public BBuff {
 public:
  Buff_17() : BBuff(17) { shieldFlag = true; }
  std::optional<bool> effect() override { return false; }
  std::pair<bool, double> effectOnHurt(UnitHandle attacker, double damage, int type, double source) override;
};

// Voids magic hits and bounces p1 percent of their source value (at least
// 1) back at the attacker as status damage, a frame later.
class Buff_54 final : public BBuff {
 public:
  Buff_54() : BBuff(54) { shieldFlag = true; }
  std::optional<bool> effect() override { return false; }
  std::pair<bool, double> effectOnHurt(UnitHandle attacker, double damage, int type, double source) override;
};

// Banishment: physical damage voided, normal attacks locked, move speed cut
// by p2 percent, and magic damage raised by p1 percent. Set up once, by
// whichever path comes first.
class Buff_66 final : public BBuff {
 public:
  Buff_66() : BBuff(66) { shieldFlag = true; }
  std::optional<bool> effect() override;
  std::pair<bool, double> effectOnHurt(UnitHandle attacker, double damage, int type, double source) override;
  void onClrEffect() override;
  void hashState(BattleHash& h) const override;
  double decMoveSpeed = 0;

 private:
  void setUp();
};

// Absorbs every hit whole and heals the bearer by p1 percent of it (with p1k).
class Buff_67 final : public BBuff {
 public:
  Buff_67() : BBuff(67) { shieldFlag = true; }
  std::optional<bool> effect() override { return false; }
  std::pair<bool, double> effectOnHurt(UnitHandle attacker, double damage, int type, double source) override;
};

// A damage immunity: physical (46), magic (47) or all damage (71, and 118,
// which the screen never hears of).
template <int Id>
class BuffVoid final : public BBuff {
 public:
  BuffVoid() : BBuff(Id) {}
  std::optional<bool> effect() override;
  void onClrEffect() override;
};
using Buff_46 = BuffVoid<46>;
using Buff_47 = BuffVoid<47>;
using Buff_71 = BuffVoid<71>;
using Buff_118 = BuffVoid<118>;

// Arms the bearer's one-time block and ends at the next skill hit taken.
class Buff_111 final : public BBuff {
 public:
  Buff_111() : BBuff(111) {}
  std::optional<bool> effect() override;
  bool endNotTimeCond() override;
  void hashState(BattleHash& h) const override;
  int hitsAtStart = 0;
};

// p1 physical armour; a melee attacker that hits the bearer with a skill is
// slowed by p2 percent (50 when absent) for p3 seconds (2 when absent).
class Buff_45 final : public BBuff {
 public:
  static constexpr double kDefaultSlow = 50, kDefaultSlowTime = 2;
  Buff_45() : BBuff(45) { beHurtEffectFlag = true; }
  std::optional<bool> effect() override;
  void onClrEffect() override;
  void beHurtEffect(UnitHandle attacker, double damage) override;
};

}  // namespace orv::app::battle
