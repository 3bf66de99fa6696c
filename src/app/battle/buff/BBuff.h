#pragma once
// One timed status effect on one unit, the bearer. The bearer's container
// makes it from its id through the kind registry, runs it once a frame and
// drops it when it ends. Kinds derive from BBuff and override its effect,
// clear-effect and end-condition operations; the base keeps the life cycle
// on battle time, the debuff keep-time cut with its 1 s floor, and the heal
// and hurt operations kinds act through.
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "app/battle/BBlockPool.h"
#include "app/battle/BSceneUnit.h"

namespace orv::app::battle {

class BattleHash;
class BHero;
class BHeroBuff;
struct BattleContext;

// The evaluated parameters of an effect. A parameter the record left out
// reads 0 but is not given: kinds that default it (a slow of 100 %, a push
// of 200) tell it from an explicit 0.
struct EffectParams {
  double p1 = 0, p2 = 0, p3 = 0;
  double p1k = 0, p2k = 0, p3k = 0;
  double keepTime = 0;
  bool p1Given = true, p2Given = true, p3Given = true;

  // Parameters of an effect applied without any (a hit reaction, a timer).
  static EffectParams noneGiven() {
    EffectParams p;
    p.p1Given = p.p2Given = p.p3Given = false;
    return p;
  }
};

// How an effect came to the bearer: an ordinary effect, a halo the caster
// put on itself from its own halo skill, or a halo of a side's halo list.
enum class HaloMark : int { None = 0, Self = 1, Side = 2 };

// The skill that applies an effect, as far as effects read it.
struct BuffSkill {
  UnitHandle caster = kNoUnit;
  int skillId = 0;
  int IntType = 0;
  int PMType = 3;
  uint32_t skillHandle = 0;  // the skill object (0: none); it outlives the effect
};

// Effects are made in the battle's pool (BPooled).
class BBuff : public BPooled {
 public:
  explicit BBuff(int id) : id_(id) {}
  virtual ~BBuff() = default;
  BBuff(const BBuff&) = delete;
  BBuff& operator=(const BBuff&) = delete;

  // ---- What kinds override ----
  // The periodic run: false does not count (the run is tried again next
  // frame), true or none counts.
  virtual std::optional<bool> effect();
  // The damage path of a shield kind: whether it acted, and the damage left.
  virtual std::pair<bool, double> effectOnHurt(UnitHandle attacker, double damage, int type, double source);
  // The damage link (status 15) and the field's death notice.
  virtual void effectOnLink(double damage);
  virtual void effectOnDeath(UnitHandle deadUnit);
  // Undoes the effect; called once at removal when it ran at least once.
  virtual void onClrEffect() {}
  // An end other than time, asked once the effect has run.
  virtual bool endNotTimeCond() { return false; }
  virtual void resetStartTime();
  // Whether the screen may be told of the new effect.
  virtual bool ntfView() { return true; }
  virtual void onResetParams() {}
  virtual void beHurtEffect(UnitHandle attacker, double damage);
  // At creation, before the first run, and at removal whether or not the
  // effect ever ran: kinds that register with others come and go here.
  virtual void onCreate() {}
  virtual void onRemove() {}
  // A kind's own state beyond the base's (kept amounts, counters, a walk),
  // for the battle hash.
  virtual void hashState(BattleHash&) const {}

  // ---- The life cycle ----
  void init(BHero& bearer, UnitHandle caster, BHeroBuff& container, double keepTime, double cd, HaloMark halo,
            const EffectParams& params, const std::optional<BuffSkill>& skill);
  void resetParams(double keepTime, double cd);
  // One frame of the effect at battle time `now`: its run when due, then the
  // test of its end (the container's pass, BHeroBuff.cpp).
  void onUpdate(double now);
  void ckEffect();
  // Removes the effect once; later calls do nothing.
  void removeSelf();

  bool isDeBuff() const;
  double getRealKeepTime(double keepTime) const;
  // Held in place by something other than this effect and the hit stagger.
  bool isCantMoveNotInt() const;
  // The caster's side id and formation index, or (0, 0).
  std::pair<int64_t, int> getDoHeroID() const;
  // Heal and hurt with the caster's numbers and this effect's damage type.
  bool buffAddHP(double value, double k, BHero& target, bool quiet);
  void buffDecHP(double value, double k, BHero& target);
  // The same hurt for an effect that may be gone by now (a delayed bounce):
  // its caster, damage type and id are all it needs.
  static void statusDecHP(BattleContext& battle, UnitHandle caster, int pmType, int statusId, double value, double k,
                          BHero& target);

  int id() const { return id_; }
  uint64_t uid() const { return uid_; }
  UnitHandle doHero() const { return doHero_; }
  HaloMark halolag() const { return halolag_; }
  double startTime() const { return startTime_; }
  double keepTime() const { return keepTime_; }
  double cd() const { return cd_; }
  int pmType() const { return pmType_; }
  int effectNum() const { return effectNum_; }
  bool removed() const { return haveRemoveFlag_; }
  const EffectParams& params() const { return params_; }
  const std::optional<BuffSkill>& skill() const { return skill_; }

  bool shieldFlag = false;
  bool beHurtEffectFlag = false;

 protected:
  BHero& bearer() const { return *hero_; }
  BHeroBuff& container() const { return *heroBuff_; }
  double now() const;
  // Kinds that change their own period or time, or set themselves up
  // outside a run.
  void setCd(double cd);
  void setKeepTime(double keepTime);
  void markRun();

 public:
  // Made by a factory that knows the kind keeps the base's end test (only
  // its time ends it): its frames need no call of endNotTimeCond.
  void endsByTimeOnly() { endByTimeOnly_ = true; }

 private:
  friend class BHeroBuff;
  static constexpr double kNoWake = -std::numeric_limits<double>::infinity();
  void runEffect(double t);
  // A time of the effect changed: it and its container are tested in full
  // next frame.
  void wakeUp();
  // Before this battle time the effect neither runs nor ends by time: a
  // frame before it only asks whether its bearer died. Any change of its
  // times puts it back to kNoWake, the full test of the next frame.
  void sleepUntilDue();

  int id_;
  // What a frame reads of a sleeping effect (whether it left, when it wakes,
  // whether its bearer died) leads the object, so that it shares one cache
  // line: a unit's container passes some tens of effects every frame, most
  // of them asleep.
  bool haveRemoveFlag_ = false;
  bool endByTimeOnly_ = false;
  double wake_ = kNoWake;
  BHero* hero_ = nullptr;  // the bearer owns its container, which owns this
  uint64_t uid_ = 0;
  double startTime_ = 0;
  UnitHandle doHero_ = kNoUnit;
  BHeroBuff* heroBuff_ = nullptr;
  double keepTime_ = 0;
  double cd_ = 0;
  HaloMark halolag_ = HaloMark::None;
  EffectParams params_;
  std::optional<BuffSkill> skill_;
  int pmType_ = 3;
  int effectNum_ = 0;
  double lastEffectTime_ = 0;
};

}  // namespace orv::app::battle
