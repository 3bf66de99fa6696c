#pragma once
// Buff zones: field objects that act on every unit standing on their cells,
// of either side, as soon as it steps on and then once per period while it
// stays; 101 heals, 102 hurts and 103 slows. A zone leaves after its keep
// time or with its slot's barrier.
#include <utility>
#include <vector>

#include "app/battle/field/BFieldObj.h"

namespace orv::app::battle {

class BFieldBuffObj : public BFieldObj {
 public:
  BFieldBuffObj(BattleContext& battle, int kindId) : BFieldObj(battle, kindId, Family::FieldFamily_Buff) {}

  void onUpdate() override;
  void onEnter(UnitHandle unit) override;
  void onLeave(UnitHandle unit) override;
  void hashInto(BattleHash& h) const override;

  const std::vector<UnitHandle>& enterHeroLst() const { return enterHeroLst_; }
  int effectNum() const { return effectNum_; }

 protected:
  // The kind's extra steps on entering and leaving.
  virtual void onEnterSub(UnitHandle) {}
  virtual void onLeaveSub(UnitHandle) {}
  void onRemove() override;
  double p1() const { return params().p1.value_or(0); }

 private:
  // The periodic test of one unit: a living unit whose last counted effect
  // from this zone is at least a period old (or that has none) is acted on.
  void ckHeroEffect(UnitHandle unit);

  std::vector<UnitHandle> enterHeroLst_;
  std::vector<std::pair<UnitHandle, double>> hero2ETimeLst_;  // kept when a unit leaves
  int effectNum_ = 0;
};

// Heals p1 each period.
class BFieldBuff_101 final : public BFieldBuffObj {
 public:
  static constexpr int kId = 101;
  explicit BFieldBuff_101(BattleContext& battle) : BFieldBuffObj(battle, kId) {}
  bool effect(BHero& unit) override;
};

// Hurts p1 each period, with no attacker.
class BFieldBuff_102 final : public BFieldBuffObj {
 public:
  static constexpr int kId = 102;
  explicit BFieldBuff_102(BattleContext& battle) : BFieldBuffObj(battle, kId) {}
  bool effect(BHero& unit) override;
};

// Slows movement and attack by p1 percent while a unit stands on it.
class BFieldBuff_103 final : public BFieldBuffObj {
 public:
  static constexpr int kId = 103;
  explicit BFieldBuff_103(BattleContext& battle) : BFieldBuffObj(battle, kId) {}
  bool effect(BHero&) override { return true; }
  void clrEffect(UnitHandle unit) override;
  void hashInto(BattleHash& h) const override;

 protected:
  void onEnterSub(UnitHandle unit) override;

 private:
  std::vector<std::pair<UnitHandle, uint64_t>> decBuffHeroLst_;  // the slow status it added, by serial
};

class BFieldBuff final : public BFieldObjList {
 public:
  explicit BFieldBuff(BattleContext& battle) :
      BFieldObjList(battle, BFieldObj::Family::FieldFamily_Buff, "BFieldBuff", "addBuff") {}
  void clrBuff(BFieldObj& zone) { clr(zone); }

 protected:
  std::unique_ptr<BFieldObj> make(int kindId, const FieldSlot& slot) override;
  int fieldKind() const override;
};

}  // namespace orv::app::battle
