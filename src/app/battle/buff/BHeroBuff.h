#pragma once
// A unit's status-effect container: the effects it holds by id, the rules
// that add, refuse, refresh, stack and restart them, the notifications of
// their coming and going, and the counters through which effects forbid
// moving, attacking, casting, changing target or receiving harmful effects,
// or make the unit invincible, a sheep or immune to a damage type. Beside
// them: the shield pass every hit goes through, the extra-hit chances of
// normal attacks and the record of halos the unit placed on others.
//
// Effects are kept in the order they were added, and that is the order of
// every pass. An effect removed during a pass is retired, not destroyed,
// until the pass is over: the code that removed it may still be running on it.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/battle/BDefine.h"
#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

struct BattleContext;

class BHeroBuff {
 public:
  // Room for the extra-hit sources a side's halo copies register (one per
  // ally carrying it, two full sides' worth), so a pass adding one does not
  // allocate.
  BHeroBuff() {
    normalExtHurtLst_.reserve(kExtHurtRoom);
    holaBuffHeroLst_.reserve(kPlacedHaloRoom);
  }
  static constexpr std::size_t kExtHurtRoom = 32;
  // The halos a unit places: one per ally of a side and then some.
  static constexpr std::size_t kPlacedHaloRoom = 32;
  // Effects held at once by most units; the list grows past it from the pool.
  static constexpr std::size_t kHeldRoom = 16;
  // Room in the battle's pool for the lists of `units` containers.
  static void reserveLists(std::size_t units);
  BHeroBuff(const BHeroBuff&) = delete;
  BHeroBuff& operator=(const BHeroBuff&) = delete;

  // Once, after the bearer's attributes: a bearer that cannot move or
  // attack is blocked for good.
  void init(BHero& bearer);
  // The frame of the effects. Most units hold no effect, or only effects
  // asleep until a later time (their side's halos): nothing to run or tidy.
  void onUpdate();
  // The fields onUpdate reads first, on the two lines they lie on.
  void prefetchFrame() const {
    __builtin_prefetch(&held_);
    __builtin_prefetch(&wake_);
  }

  // The effect added or restarted, or none. `force` 1 passes the refusals.
  BBuff* addStatus(const std::optional<BuffSkill>& skill, int statusId, double keepTime,
                   std::optional<double> period = std::nullopt, std::optional<HaloMark> halo = std::nullopt,
                   const EffectParams& params = EffectParams::noneGiven(), int force = 0);
  bool haveStatus(int statusId) const {
    if (statusId >= 0 && statusId < kCountedIds) return heldIds_[static_cast<std::size_t>(statusId)] > 0;
    return getFirstObjByStatus(statusId) != nullptr;
  }
  BBuff* getFirstObjByStatus(int statusId) const;
  // How many effects of the id are held.
  int statusCount(int statusId) const;
  void clrStatus(BBuff& instance);
  void clrAllStatus();
  // Removes the held effect with that serial, if it is still held.
  void removeByUid(uint64_t uid);
  // The held effect with that serial, or none.
  BBuff* getByUid(uint64_t uid) const;
  // Whether an effect of the id would be accepted (none: whether the unit
  // is not charmed); a harmful refusal pushes the blocked prompt.
  bool canAddBuff(std::optional<int> statusId = std::nullopt);

  void cMoveRef(int change);
  void cNormalARef(int change);
  void cSkillARef(int change, UnitHandle interrupter = kNoUnit);
  void cChangeTRef(int change);
  // A taunt lifts every target lock at once.
  void resetChangeTRef() { deChangeTRef_ = 0; }
  void cInvincibleRef(int change);
  void cSheepRef(int change);
  void cAddBuffRef(int change);
  void cAddCtlBuffRef(int change);
  void cVoidPHurtRef(int change);
  void cVoidMHurtRef(int change);
  void cVoidAllHurtRef(int change);

  bool canMove() const { return deMoveRef_ == 0; }
  bool canNormalA() const { return deNormalARef_ == 0; }
  bool canSkillA() const { return deSkillARef_ == 0; }
  bool canChangeT() const { return deChangeTRef_ == 0; }
  bool invincible() const { return invincibleRef_ > 0; }
  bool sheep() const { return sheepRef_ > 0; }
  bool isVoid(int type) const;
  bool beCharm() const { return haveStatus(HStatus_buff_4); }
  bool beTaunt() const { return haveStatus(HStatus_buff_2); }
  bool Sneaking() const { return haveStatus(HStatus_buff_36); }
  bool transbing() const { return haveStatus(HStatus_buff_108); }

  // The shield pass: how much it took off the damage (negative when a
  // shield raised it).
  double getDecHurtV(UnitHandle attacker, double damage, int type, double source);
  void beHurtEffct(UnitHandle attacker, double damage);
  void transHurt(double damage);

  void cNormalExtHurtRef(const BBuff& source, double chance);
  bool canNormalExtHurt();
  void delayCannotAttack(double seconds);
  void addHolaBuffHero(UnitHandle bearer, const BBuff& instance);

  int deMoveRef() const { return deMoveRef_; }
  int deNormalARef() const { return deNormalARef_; }
  int deSkillARef() const { return deSkillARef_; }
  int deAddCtlBuffRef() const { return deAddCtlBuffRef_; }
  int deChangeTRef() const { return deChangeTRef_; }
  int deAddBuffRef() const { return deAddBuffRef_; }
  int sheepRef() const { return sheepRef_; }
  // Held effects in the order they were added (retired ones excluded).
  std::size_t heldCount() const;
  // (id, count) of every held id, ids ascending: the battle hash reads it.
  template <class Fn>
  void forEachId(Fn&& fn) const;
  // Every held effect, in the order they were made.
  template <class Fn>
  void forEachInstance(Fn&& fn) const {
    for (const auto& b : held_)
      if (b && !b->removed()) fn(*b);
  }

 private:
  friend class BBuff;
  // Held effects (not removed) by id, for the ids kinds use: the target
  // queries ask a unit for its charm, taunt and stealth all the time.
  static constexpr int kCountedIds = 128;
  // Before this battle time no held effect runs or ends by time (the least of
  // their own such times); an effect whose time changes wakes it.
  // An effect's own time changed outside its frame: it is due at once, and
  // so is the container.
  void wakeUp(const BBuff& instance);
  void count(int statusId) {
    if (statusId >= 0 && statusId < kCountedIds) ++heldIds_[static_cast<std::size_t>(statusId)];
  }
  void uncount(int statusId) {
    if (statusId >= 0 && statusId < kCountedIds) --heldIds_[static_cast<std::size_t>(statusId)];
  }
  static void releaseAttackBlock(BattleContext& battle, uint32_t owner, const struct TimerParams& params);
  void runPass(double t);
  void runAwake(double t);
  void retire(std::size_t index);
  void sweep();
  void compact();
  void notifyDel(const BBuff& instance);

  BHero* hero_ = nullptr;  // the bearer, which owns this container
  PoolVector<std::unique_ptr<BBuff>> held_;
  // Beside held_, place for place: each effect's wake time as its last frame
  // left it, or none once it woke since, so that a pass steps over the
  // sleeping ones without reading them (units hold some tens, their side's
  // halos).
  PoolVector<double> wakes_;
  PoolVector<std::unique_ptr<BBuff>> retired_;
  bool holes_ = false;  // held_ has empty places left by retirements
  int passDepth_ = 0;
  int deMoveRef_ = 0, deNormalARef_ = 0, deSkillARef_ = 0, deChangeTRef_ = 0;
  int invincibleRef_ = 0, sheepRef_ = 0, deAddBuffRef_ = 0, deAddCtlBuffRef_ = 0;
  int dePHurtRef_ = 0, deMHurtRef_ = 0, deAllHurtRef_ = 0;
  struct ExtHurt {
    uint64_t source;
    double chance;
  };
  PoolVector<ExtHurt> normalExtHurtLst_;
  struct PlacedHalo {
    UnitHandle bearer;
    uint64_t uid;
  };
  PoolVector<PlacedHalo> holaBuffHeroLst_;
  int64_t delayCannotAttackEventID_ = 0;
  std::array<uint16_t, kCountedIds> heldIds_{};
  double wake_ = -std::numeric_limits<double>::infinity();
  // The effects awake every frame, in their order, from the last full pass
  // (-1: none known, the next frame makes a full pass).
  std::array<BBuff*, 8> awake_{};
  int awakeCount_ = -1;
  // The effect whose frame runs now (none between them).
  const BBuff* visiting_ = nullptr;
};

template <class Fn>
void BHeroBuff::forEachId(Fn&& fn) const {
  // Few ids are held at once: a small sorted walk without allocation.
  int last = 0;
  for (;;) {
    int next = 0, count = 0;
    for (const auto& b : held_) {
      if (!b || b->removed() || b->id() <= last) continue;
      if (next == 0 || b->id() < next) {
        next = b->id();
        count = 1;
      } else if (b->id() == next) {
        ++count;
      }
    }
    if (next == 0) return;
    fn(next, count);
    last = next;
  }
}

}  // namespace orv::app::battle
