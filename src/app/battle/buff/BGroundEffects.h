#pragma once
// Ground effects: status effects laid on the field at a point instead of on
// a unit (ids 50, 53, 55, 68 and 73), kept by the battlefield's ground-effect
// container. Each acts on its first update and then once every period on
// the units around its point, and leaves at the first update after its keep
// time. What they do, with the doer being the unit whose skill placed them:
//  - 50: hurts the units of both sides within p2 (the doer's own included)
//    by p1 and p1k of the doer's attack; its first blast also stuns them for
//    p3 seconds;
//  - 53 and 68: hurt the doer's enemies within p2 the same way;
//  - 55: holds each enemy of the doer that comes within p1 (once each) until
//    the ground effect ends;
//  - 73: hurts every enemy of the doer, always from the centre of the field.
// Every kind but 50 does nothing, and does not count as acting, without a
// doer; the doer's death does not end one.
#include <memory>
#include <optional>
#include <vector>

#include "app/battle/pos/BSceneBuff.h"

namespace orv::app::battle {

class BHero;
class BPlayer;

class BSBuff : public BSceneEffect {
 public:
  void onPlaced(BattleContext& battle) override;
  void onUpdate(BattleContext& battle) final;
  void hashInto(BattleHash& h) const override;

  // The kind's action: false does not count as acting; true or none counts.
  virtual std::optional<bool> effect() { return false; }
  // Undoes the effect at removal, once, when it acted at least once.
  virtual void onClrEffect() {}
  // An end other than time, asked once it has acted.
  virtual bool endNotTimeCond() { return false; }
  // Removal: once; later calls do nothing.
  void removeSelf();

  int pmType() const { return pmType_; }
  int effectNum() const { return effectNum_; }
  double lastEffectTime() const { return lastEffectTime_; }
  bool removing() const { return haveRemoveFlag_; }

 protected:
  BattleContext& battle() const { return *battle_; }
  // The unit whose skill placed it, or none.
  BHero* doer() const;
  // The doer's enemies within `radius` of the point, living and targetable.
  void enemiesInRange(UnitList& out, double radius) const;
  // The one-shot damage of value p1 and multiplier p1k, told as this kind's.
  void hurt(BHero& unit);

 private:
  BattleContext* battle_ = nullptr;  // the battle owns the container that owns this
  int pmType_ = 3;
  int effectNum_ = 0;
  double lastEffectTime_ = 0;
  bool haveRemoveFlag_ = false;
};

class Buff_50 final : public BSBuff {
 public:
  std::optional<bool> effect() override;
};

// 53 and 68 act alike.
template <int Id>
class GroundBlast final : public BSBuff {
 public:
  std::optional<bool> effect() override;
};
using Buff_53 = GroundBlast<53>;
using Buff_68 = GroundBlast<68>;

class Buff_55 final : public BSBuff {
 public:
  void onPlaced(BattleContext& battle) override;
  std::optional<bool> effect() override;
  void onClrEffect() override;
  void hashInto(BattleHash& h) const override;

 private:
  struct Held {
    UnitHandle unit;
    uint64_t uid;
  };
  PoolVector<Held> held_;
};

class Buff_73 final : public BSBuff {
 public:
  std::optional<bool> effect() override;
};

// The kind of a ground-effect id, or none for any other id.
std::unique_ptr<BSceneEffect> makeGroundEffect(int kindId);

}  // namespace orv::app::battle
