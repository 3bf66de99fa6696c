#pragma once
// One timed status effect on one unit, the bearer. The bearer's container
// makes it from its id through the kind registry, runs it once a frame and
// drops it when it ends. Kinds derive from BBuff and override its effect,
// clear-effect and end-condition operations; the base keeps the life cycle
// on battle time, the debuff keep-time cut with its 1 s floor, and the heal
// and hurt operations kinds act through.
#include <cstdint>
#include <optional>
#include <utility>

#include "app/battle/BBlockPool.h"
#include "app/battle/BSceneUnit.h"

namespace orv::app::battle {

class BHero;
class BHeroBuff;

// The evaluated parameters of an effect.
struct EffectParams {
  double p1 = 0, p2 = 0, p3 = 0;
  double p1k = 0, p2k = 0, p3k = 0;
  double keepTime = 0;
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

  // ---- The life cycle ----
  void init(BHero& bearer, UnitHandle caster, BHeroBuff& container, double keepTime, double cd, HaloMark halo,
            const EffectParams& params, const std::optional<BuffSkill>& skill);
  void resetParams(double keepTime, double cd);
  void onUpdate();
  void ckEffect();
  void ckTime();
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

 private:
  friend class BHeroBuff;

  int id_;
  uint64_t uid_ = 0;
  double startTime_ = 0;
  BHero* hero_ = nullptr;  // the bearer owns its container, which owns this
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
  bool haveRemoveFlag_ = false;
};

}  // namespace orv::app::battle
