// The record a client keeps of a battle it runs: a hash per frame that ran,
// the requests up to the end and none after it, and no record at all once
// the battle outgrew what a record file holds.
#include <gtest/gtest.h>

#include "BattleTestSetup.h"
#include "app/battle/BattleRecording.h"
#include "app/battle/BattleRunner.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

MsgData speedUp(double rate) { return {{"PID", 1001}, {"SpeedRate", rate}}; }

class Recording : public ::testing::Test {
 protected:
  void enter(BattleRecording& recording) { ASSERT_TRUE(battle.enterBattle(setup, recording.steps())); }
  void frame(BattleRecording& recording) {
    battle.logicRunByCli();
    recording.afterFrame();
  }

  BattleSetup setup = test::walkerSetup({1, 2}, {1, 2});
  BSBattle battle;
  FixedStepSource steps{1.0 / 12.0};
};

TEST_F(Recording, ARecordStopsAtTheEndAndReplaysToTheSameChain) {
  BattleRecording recording(battle, setup, steps);
  enter(recording);
  // Calls between frames that run nothing add no hash.
  recording.afterFrame();
  for (int i = 0; i < 30; ++i) {
    if (i == 10) {
      MsgData body = speedUp(2);
      battle.dealReq(MSGID_speedup_REQ, body);
    }
    frame(recording);
  }
  battle.exitBattle(BLOSE_TIMEOUT, 0, BWIN, 0);
  MsgData late = speedUp(3);
  battle.dealReq(MSGID_speedup_REQ, late);
  frame(recording);  // an ended battle runs no frame

  const BattleReplayRecord* record = recording.record();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->steps.size(), 30u);
  EXPECT_EQ(record->hashes.size(), 30u);
  ASSERT_EQ(record->inputs.size(), 1u);
  EXPECT_EQ(record->inputs[0].frame, 10u);
  EXPECT_EQ(record->result.ret, BLOSE_TIMEOUT);

  BSBattle fresh;
  BattleRunner runner(fresh);
  const BattleReplayResult replayed = runner.replay(*record);
  EXPECT_FALSE(replayed.firstMismatch) << replayed.problem;
  EXPECT_EQ(replayed.run.hash, battle.hash());
}

// The chain costs a read of the whole battle every frame: a battle nobody
// records keeps none, and a reader of its hash is told so.
TEST_F(Recording, OnlyARecordedBattleKeepsItsHashChain) {
  orv::test::LogCapture logs;
  ASSERT_TRUE(battle.enterBattle(setup, steps));
  for (int i = 0; i < 30; ++i) battle.logicRunByCli();
  const uint64_t unkept = battle.hash();
  battle.hash();
  std::size_t told = 0;
  for (const std::string& line : logs.errors()) told += line.find("keeps no hash chain") != std::string::npos;
  EXPECT_EQ(told, 1u);
  {
    BattleRecording recording(battle, setup, steps);
    enter(recording);
    for (int i = 0; i < 30; ++i) frame(recording);
    const BattleReplayRecord* record = recording.record();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->hashes.size(), 30u);
    for (std::size_t i = 1; i < record->hashes.size(); ++i) EXPECT_NE(record->hashes[i], record->hashes[i - 1]);
    EXPECT_NE(record->hashes.back(), unkept);
  }
  // The record's end gives the session its own choice back.
  EXPECT_FALSE(battle.keepsHashChain());
}

TEST_F(Recording, ABattleWithMoreRequestsThanARecordHoldsKeepsNoRecord) {
  orv::test::LogCapture logs;
  BattleRecording recording(battle, setup, steps);
  enter(recording);
  frame(recording);
  for (std::size_t i = 0; i < kMaxBattleInputs; ++i) {
    MsgData body = speedUp(1);
    battle.dealReq(MSGID_speedup_REQ, body);
  }
  ASSERT_NE(recording.record(), nullptr);
  EXPECT_EQ(recording.record()->inputs.size(), kMaxBattleInputs);
  MsgData one = speedUp(1);
  battle.dealReq(MSGID_speedup_REQ, one);
  EXPECT_EQ(recording.record(), nullptr);
  EXPECT_TRUE(logs.contains("battle record: more requests than a record holds, this battle is no longer recorded"));
  // The battle itself goes on.
  frame(recording);
  EXPECT_TRUE(battle.running());
  EXPECT_EQ(recording.record(), nullptr);
}

}  // namespace
}  // namespace orv::app::battle
