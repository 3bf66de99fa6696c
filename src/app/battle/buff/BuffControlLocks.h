#pragma once
// Control kinds that lock actions: stun (1), silence (3), freeze (12), root
// (13), petrify (16), shackle (21), hold (23), sleep (38), the ground
// effects' stuns (43, 75, 76) and the hit stagger (101). At their first run
// they raise the locks they need, some break off the running skill, and the
// clear lowers exactly those locks again.
#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

// The locks of one kind and how it interrupts.
struct LockSet {
  bool move = false;        // deMoveRef
  bool normal = false;      // deNormalARef
  bool skill = false;       // deSkillARef
  bool skillNamesCaster = false;  // the skill lock names the caster as interrupter
  bool target = false;      // deChangeTRef
  bool interrupt = false;   // breaks off the running skill itself
  bool interruptNamesCaster = false;
  bool endsWithCaster = false;  // ends when its caster is dead
};

// Raises (sign +1) or lowers (-1) the locks of a set on the effect's bearer;
// raising also interrupts as the set says.
void moveLocks(BBuff& effect, BHero& bearer, const LockSet& locks, int sign);
// The effect has a caster and it is dead (or gone).
bool casterIsDead(const BBuff& effect, const BHero& bearer);

class BuffLocks : public BBuff {
 public:
  BuffLocks(int id, const LockSet& locks) : BBuff(id), locks_(locks) {}

  std::optional<bool> effect() override;
  void onClrEffect() override;
  bool endNotTimeCond() override;

 protected:
  // What a kind does besides its locks: at the first run, at each counted
  // run (the first included) and at its clear.
  virtual void onFirstRun() {}
  virtual void onEachRun() {}
  virtual void onClear() {}

 private:
  LockSet locks_;
};

// The lock set of each plain lock kind.
LockSet lockSetOf(int id);

template <int Id>
class BuffLockKind final : public BuffLocks {
 public:
  static constexpr int HStatusId = Id;
  BuffLockKind() : BuffLocks(Id, lockSetOf(Id)) {}
};

using Buff_1 = BuffLockKind<1>;
using Buff_3 = BuffLockKind<3>;
using Buff_12 = BuffLockKind<12>;
using Buff_13 = BuffLockKind<13>;
using Buff_23 = BuffLockKind<23>;
using Buff_38 = BuffLockKind<38>;
using Buff_43 = BuffLockKind<43>;
using Buff_75 = BuffLockKind<75>;
using Buff_76 = BuffLockKind<76>;
using Buff_101 = BuffLockKind<101>;

// Petrify: locked like a stun, magic armour up by p1 and physical armour
// down by p2 while it lasts.
class Buff_16 final : public BuffLocks {
 public:
  static constexpr int HStatusId = 16;
  Buff_16() : BuffLocks(HStatusId, lockSetOf(HStatusId)) {}
  void hashState(BattleHash& h) const override;

 protected:
  void onFirstRun() override;
  void onClear() override;

 private:
  double addedMArmor_ = 0, takenPArmor_ = 0;
};

// Shackle: locked and hurt by p1 (with p1k) at each run; ends with its caster.
class Buff_21 final : public BuffLocks {
 public:
  static constexpr int HStatusId = 21;
  Buff_21() : BuffLocks(HStatusId, lockSetOf(HStatusId)) {}

 protected:
  void onEachRun() override;
};

}  // namespace orv::app::battle
