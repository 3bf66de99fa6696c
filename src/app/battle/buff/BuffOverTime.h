#pragma once
// Effects that act again and again while they last: damage and heals over
// time, damage and heal auras around the bearer, energy after a delay,
// healing sprites, a sprite spring, and a poison the bearer's normal attacks
// spread. Each counted run falls due every `cd` seconds of battle time; in
// the frame in which a run falls due and the keep time ends, the run comes
// first.
#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

class BBuffRegistry;

// Registers 8, 10, 14, 18, 19, 22, 24, 51, 58, 60, 103, 104 and 107.
void addOverTimeKinds(BBuffRegistry& kinds);

// Status damage of p1 (with p1k) to the bearer each run. The ids differ
// only in how the battle screen draws them.
template <int Id>
class BuffHurtTick final : public BBuff {
 public:
  BuffHurtTick() : BBuff(Id) {}
  std::optional<bool> effect() override;
};
using Buff_8 = BuffHurtTick<8>;
using Buff_14 = BuffHurtTick<14>;
using Buff_19 = BuffHurtTick<19>;
using Buff_58 = BuffHurtTick<58>;

// A heal of p1 (with p1k) on the bearer each run, always announced.
class Buff_18 final : public BBuff {
 public:
  Buff_18() : BBuff(18) {}
  std::optional<bool> effect() override;
};

// A heal that starts one period after the effect: each later run heals the
// bearer and tells the screen through the HP and energy refresh.
class Buff_103 final : public BBuff {
 public:
  Buff_103() : BBuff(103) {}
  std::optional<bool> effect() override;
};

// A heal of p2 (with p2k) on each unit of the bearer's side within p1 of
// it, the bearer included.
class Buff_107 final : public BBuff {
 public:
  Buff_107() : BBuff(107) {}
  std::optional<bool> effect() override;
};

// A hit (one-shot effect OnceId) by the caster on each enemy within p1 of
// the bearer, with p2 and p2k as the hit's value.
template <int Id, int OnceId>
class BuffHurtAura final : public BBuff {
 public:
  BuffHurtAura() : BBuff(Id) {}
  std::optional<bool> effect() override;
};
using Buff_10 = BuffHurtAura<10, 7>;
using Buff_22 = BuffHurtAura<22, 4>;

// p1 energy each run once 4 s of battle time have passed since the start.
class Buff_104 final : public BBuff {
 public:
  static constexpr double kDelay = 4;
  Buff_104() : BBuff(104) {}
  std::optional<bool> effect() override;
};

// Healing sprites: the bearer is healed at once; every second run heals it
// by half; every run heals injured allies within p1 until five heals have
// landed, which ends the effect.
class Buff_24 final : public BBuff {
 public:
  static constexpr int kMaxUses = 5;
  Buff_24() : BBuff(24) {}
  std::optional<bool> effect() override;
  bool endNotTimeCond() override { return curUseNum >= kMaxUses; }
  void onResetParams() override;
  void hashState(BattleHash& h) const override;
  int curUseNum = 0;
};

// A sprite spring: a sprite is born at once and then every `genCD` (the
// record's period), at most five held; the effect itself runs every 0.2 s,
// and each held sprite heals one injured ally within p1.
class Buff_51 final : public BBuff {
 public:
  static constexpr int kMaxSprites = 5;
  static constexpr double kRunPeriod = 0.2;
  Buff_51() : BBuff(51) {}
  std::optional<bool> effect() override;
  void hashState(BattleHash& h) const override;
  int curSpriteNum = 0;
  double lastGenTime = 0;
  double genCD = 0;
};

// Spreading poison: lends the bearer's normal attack a record of status 58
// (tick p1, keep time p2, damage p3) and takes it back at the end. The
// skill is held by handle: a transformation may retire it meanwhile.
class Buff_60 final : public BBuff {
 public:
  Buff_60() : BBuff(60) {}
  std::optional<bool> effect() override;
  void onClrEffect() override;
  void hashState(BattleHash& h) const override;
  uint32_t lentTo = 0;  // the normal attack's skill handle, 0 while nothing is lent
};

}  // namespace orv::app::battle
