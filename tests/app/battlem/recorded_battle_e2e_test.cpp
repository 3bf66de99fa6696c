// A campaign battle the started client runs, driven by the battle screen's
// requests (one between frames, one that a notification handler sends in
// the middle of a frame), keeps a replay record; read back from its file,
// the record replays to the same hash chain, in process and with the
// headless program.
#include "BattleFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/battle/BattleRunner.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "support/CheckoutPaths.h"

namespace orv::app::battlem_test {
namespace {

// The headless program's exit code for a record file.
int replayWithTheProgram(const std::filesystem::path& file) {
  const std::string command = std::string(orv::test::battleRunner()) + " --replay " + file.string() + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RecordedBattleE2E : public BattleFixture {
 protected:
  RecordedBattleE2E() { useSkirmishSkillRows(); }
};

TEST_F(RecordedBattleE2E, RequestsSentBetweenAndInsideFramesReplayToTheSameHash) {
  BattleM->recordBattles(true);
  auto monsters = instance::getBattleData(1, 1);
  ASSERT_TRUE(monsters);
  BattleM->battle(mySide({1, 2, 3}), *monsters, paramsOf(EPVP_PVEIns, {1, 1}));
  load();
  ASSERT_TRUE(BattleM->session().running());

  // The first hit the screen hears of, it answers with a move order, while
  // the frame that dealt the hit is still running.
  bool sentInFrame = false;
  auto s = screen();
  s->onNotice = [&](int msgId, const MsgData&) {
    if (sentInFrame || msgId != MSGID_behurt_NTF || !BattleM->session().inFrame()) return;
    sentInFrame = true;
    screen()->sendMove(2, 420, 60);
  };
  s->sendSpeedUp(2);
  fight(120);
  ASSERT_TRUE(s->result());
  ASSERT_TRUE(sentInFrame);

  const battle::BattleReplayRecord* record = BattleM->lastRecord();
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->inputs.size(), 2u);
  EXPECT_EQ(record->inputs[0].msgId, MSGID_speedup_REQ);
  EXPECT_FALSE(record->inputs[0].inFrame);
  EXPECT_EQ(record->inputs[1].msgId, MSGID_move_REQ);
  EXPECT_TRUE(record->inputs[1].inFrame);
  EXPECT_GT(record->inputs[1].after, 0u);
  EXPECT_EQ(record->hashes.size(), BattleM->session().frameIndex());
  EXPECT_EQ(record->steps.size(), record->hashes.size());
  EXPECT_EQ(record->hashes.back(), BattleM->session().hash());
  EXPECT_EQ(record->result.ret, s->result()->first);
  EXPECT_EQ(record->result.star, s->result()->second);

  // The file form, as the headless program reads it.
  const std::filesystem::path file = files.file("recorded.json");
  std::ofstream(file) << battle::writeBattleRecord(*record);
  std::string fault;
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto back = battle::readBattleRecord(text, file.string(), fault);
  ASSERT_TRUE(back) << fault;

  battle::BSBattle fresh;
  battle::BattleRunner runner(fresh);
  const battle::BattleReplayResult replayed = runner.replay(*back);
  EXPECT_FALSE(replayed.firstMismatch) << replayed.problem;
  EXPECT_EQ(replayed.run.hash, BattleM->session().hash());
  EXPECT_EQ(replayWithTheProgram(file), 0);
}

TEST_F(RecordedBattleE2E, OnlyBattlesEnteredWhileRecordingKeepARecord) {
  auto monsters = instance::getBattleData(1, 1);
  ASSERT_TRUE(monsters);
  BattleM->battle(mySide({1}), *monsters, paramsOf(EPVP_PVEIns, {1, 1}));
  load();
  ASSERT_TRUE(BattleM->session().running());
  EXPECT_EQ(BattleM->lastRecord(), nullptr);
  // Switched on during a battle, recording starts with the next one.
  BattleM->recordBattles(true);
  pump();
  EXPECT_EQ(BattleM->lastRecord(), nullptr);
}

}  // namespace
}  // namespace orv::app::battlem_test
