#pragma once
// A whole fight from a battle fixture file, with every notification it sent
// kept in order (typed and in its JSON form), for the tests that run a
// fixture twice and against its record's replay.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/battle/BSBattle.h"
#include "app/battle/BattleFiles.h"
#include "app/battle/BattleRunner.h"
#include "support/CheckoutPaths.h"

namespace orv::app::battle {

struct Transcript final : BattleSink {
  std::vector<std::string> lines;
  std::vector<BNotice> notices;
  void deliver(const BNotice& n) override {
    lines.push_back(toMsgData(n).dump());
    notices.push_back(n);
  }
};

// The fixture of tests/battle/fixtures by file name; a fixture that does not
// read fails the test and gives an empty one.
inline BattleFixture loadFixture(const std::string& name) {
  std::ifstream in(std::string(orv::test::battleFixturesDir()) + "/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string fault;
  auto f = readBattleFixture(ss.str(), name, fault);
  EXPECT_TRUE(f) << fault;
  return f ? *f : BattleFixture{};
}

struct FightRun {
  BattleRunResult result;
  Transcript heard;
};

inline void runInto(const BattleFixture& f, FightRun& out, BattleReplayRecord* record = nullptr) {
  BSBattle battle;
  battle.setSink(&out.heard);
  BattleRunner runner(battle);
  FixedStepSource steps(f.fixedStep.value_or(1.0 / 12.0));
  out.result = runner.run(f, steps, record);
}

// Replays a record, after a round trip through its file form, into `out`;
// a record that does not read back, or a replay that parts from the record,
// fails the test.
inline void replayInto(const BattleReplayRecord& record, FightRun& out) {
  std::string fault;
  auto back = readBattleRecord(writeBattleRecord(record), "record.json", fault);
  ASSERT_TRUE(back) << fault;
  BSBattle battle;
  battle.setSink(&out.heard);
  BattleRunner runner(battle);
  const BattleReplayResult r = runner.replay(*back);
  EXPECT_FALSE(r.firstMismatch) << r.problem;
  out.result = r.run;
}

}  // namespace orv::app::battle
