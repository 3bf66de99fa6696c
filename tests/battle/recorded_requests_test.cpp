// The battle record keeps the real requests at the points they arrived,
// including those a screen handler sends inside the answer to another
// request, and both the runner and the headless program replay them there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "BattleTestSetup.h"
#include "app/battle/BattleRunner.h"
#include "support/CheckoutPaths.h"

namespace orv::app::battle {
namespace {

MsgData moveTo(int id, double x, double y) { return {{"PID", 1001}, {"ID", id}, {"Pos", {{"x", x}, {"y", y}}}}; }

// Runs the headless program on a record; its exit code.
int replayWithTheProgram(const BattleReplayRecord& record, const std::string& name) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orvane-" + name + "-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << writeBattleRecord(record);
  const std::string command = std::string(orv::test::battleRunner()) + " --replay " + file.string() + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  std::filesystem::remove(file);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecordedRequests, ARequestSentInsideAnAnswerReplaysBeforeTheRequestItAnswersEnds) {
  BSBattle battle;
  BattleRunner runner(battle);
  // The screen answers unit 1's step into the walk it is ordered to (told while the
  // move order is still being dealt) with a move of its own elsewhere.
  bool redirected = false;
  battle.RegisterCommand(MSGID_change_state_NTF, 0, [&](int32_t, uint32_t, int32_t, MsgData& body) {
    if (!redirected && battle.frameIndex() == 60 && body["PID"] == 1001 && body["ID"] == 1 && body["State"] == STATE_move) {
      redirected = true;
      MsgData away = moveTo(1, 200, 280);
      battle.dealReq(MSGID_move_REQ, away);
    }
  });
  BattleFixture f;
  f.setup = test::walkerSetup({1, 2, 3}, {1, 2, 3});
  f.limit = BattleLimit{160, std::nullopt};
  f.inputs.push_back(BattleInput{60, 0, MSGID_move_REQ, moveTo(1, 600, 40)});
  f.inputs.push_back(BattleInput{60, 0, MSGID_move_REQ, moveTo(2, 650, 200)});
  BattleReplayRecord record;
  FixedStepSource steps(1.0 / 12.0);
  const BattleRunResult original = runner.run(f, steps, &record);
  ASSERT_TRUE(redirected);
  // The handler's move came inside the first order, after its state notice.
  ASSERT_GE(record.inputs.size(), 3u);
  EXPECT_EQ(record.inputs[1].msgId, MSGID_move_REQ);
  EXPECT_EQ(record.inputs[1].depth, 1u);
  EXPECT_FALSE(record.inputs[1].inFrame);
  EXPECT_EQ(record.inputs[1].after, 1u);
  // The outer order ends last: the unit walks to the first point.
  EXPECT_EQ(record.inputs[2].after, 3u);

  std::string fault;
  const auto back = readBattleRecord(writeBattleRecord(record), "record.json", fault);
  ASSERT_TRUE(back) << fault;
  BSBattle fresh;  // no screen: the record alone makes the requests
  BattleRunner replayer(fresh);
  const BattleReplayResult replayed = replayer.replay(*back);
  EXPECT_FALSE(replayed.firstMismatch) << replayed.problem;
  EXPECT_EQ(replayed.run.chain, original.chain);
  EXPECT_EQ(replayWithTheProgram(*back, "nested-requests"), 0);

  // Made once the first order had ended, the same move is another battle.
  BattleReplayRecord flat = *back;
  flat.inputs[1].depth = 0;
  flat.inputs[1].after = 2;
  EXPECT_TRUE(replayer.replay(flat).firstMismatch);
  EXPECT_EQ(replayWithTheProgram(flat, "flat-requests"), 1);
}

TEST(RecordedRequests, RequestsInsideAnswersStopAtTheirDepthLimit) {
  BSBattle battle;
  FixedStepSource steps(1.0 / 12.0);
  ASSERT_TRUE(battle.enterBattle(test::walkerSetup({1}, {1}), steps));
  // A screen that answers every hold answer with another hold.
  uint32_t deepest = 0;
  battle.RegisterCommand(MSGID_stoprun_ACK, 0, [&](int32_t, uint32_t, int32_t, MsgData& body) {
    deepest = std::max(deepest, battle.requestDepth());
    battle.dealReq(MSGID_stoprun_REQ, body);
  });
  battle.RegisterCommand(MSGID_change_state_NTF, 0, [](int32_t, uint32_t, int32_t, MsgData&) {});
  for (int i = 0; i < 30; ++i) battle.logicRunByCli();
  MsgData hold = {{"PID", 1001}, {"ID", 1}};
  battle.dealReq(MSGID_stoprun_REQ, hold);
  EXPECT_EQ(deepest, kMaxRequestDepth);
  EXPECT_EQ(battle.requestDepth(), 0u);
}

}  // namespace
}  // namespace orv::app::battle
