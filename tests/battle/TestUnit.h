#pragma once
// A unit of the tests: a point with the few numbers the battlefield, the
// path finder and the spreader read, moved through the battlefield.
#include "app/battle/BattleContext.h"

namespace orv::app::battle::test {

class TestUnit final : public BSceneUnit {
 public:
  TestUnit(BattleContext& battle, int id, int64_t pid, BPos pos) : battle_(battle), id_(id), pid_(pid), pos_(pos) {}

  int getHID() const override { return id_; }
  int64_t getPID() const override { return pid_; }
  int getFIdx() const override { return id_; }
  BPos getPos() const override { return pos_; }
  bool isDead() const override { return dead; }
  UnitHandle getTarget() const override { return target; }
  CloseType closeType() const override { return close; }
  double getARang() const override { return reach; }
  int aDisType() const override { return disType; }
  double moveSpeed() const override { return speed; }
  void move(const BPos& p) override {
    if (battle_.scene.move(handle(), p)) pos_ = p;
    ++moves;
  }
  void place(BPos p) { pos_ = p; }

  bool dead = false;
  UnitHandle target = kNoUnit;
  CloseType close = CloseType::Unset;
  double reach = 100;
  int disType = ADisType_Close;
  double speed = 120;
  int moves = 0;

 private:
  BattleContext& battle_;
  int id_;
  int64_t pid_;
  BPos pos_;
};

// Adds a unit to the battle and records it on the field.
inline TestUnit& addUnit(BattleContext& battle, int id, int64_t pid, BPos pos) {
  auto unit = std::make_unique<TestUnit>(battle, id, pid, pos);
  TestUnit& ref = *unit;
  battle.units.add(std::move(unit));
  battle.scene.addHero(pid, ref.handle());
  return ref;
}

}  // namespace orv::app::battle::test
