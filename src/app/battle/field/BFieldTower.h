#pragma once
// Towers: keep up to HitNum targets of either side within their range and
// shoot a projectile at each of them once per cycle. Targets stay targets
// until they die or leave the range. A chained shot (FlyHurtType 3) jumps on
// from the unit it hit to the nearest unhit unit of that unit's side within
// the tower's range of it. One kind: 301, the arrow tower.
#include <utility>
#include <vector>

#include "app/battle/BPos.h"
#include "app/battle/field/BFieldAttackObj.h"

namespace orv::app::battle {

class BFlyItem;
class BPlayer;

class BFieldTowerObj : public BFieldAttackObj {
 public:
  BFieldTowerObj(BattleContext& battle, int kindId, const FieldSlot& slot);

  void onUpdate() override;
  void hashInto(BattleHash& h) const override;

  // As a shooter of its projectiles: its point and its body.
  BPos getPos() const { return pos_; }
  std::pair<double, double> getSize() const { return {width_, hight_}; }
  const std::vector<UnitHandle>& getTarget() const { return targetLst_; }
  // As their launcher: a projectile reached a unit (or none).
  void onFlyReach(BFlyItem& fly, UnitHandle unit);

 protected:
  void strike() override;

 private:
  // Drops dead and distant targets and fills the free places with the
  // nearest units of both sides; whether it attacks now (it has a target,
  // or no free place).
  bool updateTarget();
  void launch(UnitHandle shooter, UnitHandle target, const BFlyItem* seed);

  BPos pos_;
  std::vector<UnitHandle> targetLst_;  // in the order they were taken
};

// Hurts each living unit its arrows reach by HurtValue.
class BFieldTower_301 final : public BFieldTowerObj {
 public:
  static constexpr int kId = 301;
  BFieldTower_301(BattleContext& battle, const FieldSlot& slot) : BFieldTowerObj(battle, kId, slot) {}
  bool effect(BHero& unit) override;
};

class BFieldTower final : public BFieldObjList {
 public:
  explicit BFieldTower(BattleContext& battle) :
      BFieldObjList(battle, BFieldObj::Family::FieldFamily_Tower, "BFieldTower", "addTower") {}
  void clrTower(BFieldObj& tower) { clr(tower); }
  // The scene's two sides, whose units towers aim at.
  void setSides(BPlayer* side1, BPlayer* side2) {
    side1_ = side1;
    side2_ = side2;
  }
  BPlayer* side1() const { return side1_; }
  BPlayer* side2() const { return side2_; }
  // The projectile's call-back for the tower of that handle, live or retired.
  void onFlyReach(uint32_t tower, BFlyItem& fly, UnitHandle unit);

 protected:
  std::unique_ptr<BFieldObj> make(int kindId, const FieldSlot& slot) override;
  int fieldKind() const override;

 private:
  BPlayer* side1_ = nullptr;
  BPlayer* side2_ = nullptr;
};

}  // namespace orv::app::battle
