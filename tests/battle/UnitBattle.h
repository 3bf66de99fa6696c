#pragma once
// Small battles of real units for the tests: records built in a line, a
// battle entered with a fixed step, the captured notifications, and status
// kinds of the tests' own under the ids the container's rules name.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/battle/BSBattle.h"

namespace orv::app::battle::test {

inline UnitBattleData unitRecord(int id, int fmtIdx, double hp = 1000, std::optional<BPos> pos = std::nullopt) {
  UnitBattleData u;
  u.ID = id;
  u.Lvl = 1;
  u.FmtIdx = fmtIdx;
  u.Attr2.HP = hp;
  u.Attr2.PAttack = 100;
  u.Attr2.MvSpeed = 120;
  u.Attr2.AtkSpeed = 100;
  u.Pos = pos;
  return u;
}

struct Captured final : BattleSink {
  std::vector<std::pair<int, MsgData>> got;
  void deliver(const BNotice& n) override { got.emplace_back(msgIdOf(n), toMsgData(n)); }
  std::vector<MsgData> of(int id) const {
    std::vector<MsgData> out;
    for (const auto& [i, b] : got)
      if (i == id) out.push_back(b);
    return out;
  }
};

// A test kind: counts its runs and, on its first run, moves the counter its
// id stands for (sheep for 26, a move lock for 20).
template <int Id>
class TestKind final : public BBuff {
 public:
  TestKind() : BBuff(Id) {}
  std::optional<bool> effect() override {
    if (effectNum() == 0) {
      if (Id == HStatus_buff_26) container().cSheepRef(1);
      if (Id == HStatus_buff_20) container().cMoveRef(1);
    }
    return true;
  }
  void onClrEffect() override {
    if (Id == HStatus_buff_26) container().cSheepRef(-1);
    if (Id == HStatus_buff_20) container().cMoveRef(-1);
  }
};

template <int Id>
std::unique_ptr<BBuff> makeTestKind() {
  return std::make_unique<TestKind<Id>>();
}

inline void registerTestKinds(BattleContext& b) {
  b.buffKinds.add(2, &makeTestKind<2>);
  b.buffKinds.add(4, &makeTestKind<4>);
  b.buffKinds.add(5, &makeTestKind<5>);
  b.buffKinds.add(20, &makeTestKind<20>);
  b.buffKinds.add(26, &makeTestKind<26>);
  b.buffKinds.add(108, &makeTestKind<108>);
  b.buffKinds.add(9, &makeTestKind<9>);
}

struct UnitBattle : ::testing::Test {
  BSBattle battle;
  Captured sink;
  FixedStepSource steps{1.0 / 12.0};
  BattleSetup setup;

  UnitBattle() {
    setup.side1.PlayerID = 1001;
    setup.side2.PlayerID = 0;
    setup.params.PvpType = EPVP_PVEIns;
    setup.params.insID = {101, 1};
    setup.seeds = {5, 6};
    registerTestKinds(battle.context());
    battle.setSink(&sink);
  }
  bool enter() { return battle.enterBattle(setup, steps); }
  BattleContext& ctx() { return battle.context(); }
  BHero& mine(int fmtIdx) { return *battle.getHero(1001, fmtIdx); }
  BHero& theirs(int fmtIdx) { return *battle.getHero(0, fmtIdx); }
  void frames(int n) {
    for (int i = 0; i < n && battle.running(); ++i) battle.logicRunByCli();
  }
  double time() const { return battle.context().clocks.time; }
};

}  // namespace orv::app::battle::test
