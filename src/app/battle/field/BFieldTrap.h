#pragma once
// Traps: strike every unit standing on their cells, of either side, once per
// cycle, whether or not a unit stands there. One kind: 201, the ground
// spikes.
#include <vector>

#include "app/battle/field/BFieldAttackObj.h"

namespace orv::app::battle {

class BFieldTrapObj : public BFieldAttackObj {
 public:
  // Traps name their attack skill 1 in their notifications.
  static constexpr int kSkillID = 1;
  BFieldTrapObj(BattleContext& battle, int kindId, const FieldSlot& slot) :
      BFieldAttackObj(battle, kindId, Family::FieldFamily_Trap, kSkillID, slot) {}

  void onUpdate() override;
  void onEnter(UnitHandle unit) override;
  void onLeave(UnitHandle unit) override;
  void hashInto(BattleHash& h) const override;
  const std::vector<UnitHandle>& enterHeroLst() const { return enterHeroLst_; }

 protected:
  void strike() override;
  void onRemove() override;

 private:
  std::vector<UnitHandle> enterHeroLst_;
};

// Hurts each living unit on it by p1.
class BFieldTrap_201 final : public BFieldTrapObj {
 public:
  static constexpr int kId = 201;
  BFieldTrap_201(BattleContext& battle, const FieldSlot& slot) : BFieldTrapObj(battle, kId, slot) {}
  bool effect(BHero& unit) override;
};

class BFieldTrap final : public BFieldObjList {
 public:
  explicit BFieldTrap(BattleContext& battle) :
      BFieldObjList(battle, BFieldObj::Family::FieldFamily_Trap, "BFieldTrap", "addTrap") {}
  void clrTrap(BFieldObj& trap) { clr(trap); }

 protected:
  std::unique_ptr<BFieldObj> make(int kindId, const FieldSlot& slot) override;
  int fieldKind() const override;
};

}  // namespace orv::app::battle
