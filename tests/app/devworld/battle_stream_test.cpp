// Battles the server runs, read back by the client's own readers: the
// live-watch start answer builds both sides, every batch reads, the batches
// together give each notification once and in order, and the duel envelopes
// pass the adapter's checks into a battle session's handlers.
#include "support/ModelsFixture.h"

#include "app/BattleLiveWatch.h"
#include "app/battle/BattleFiles.h"
#include "app/common/ClientConstants.h"
#include "app/network/BattleNetAdapter.h"
#include "platform/FileSystem.h"
#include "world/BattleStream.h"
#include "support/CheckoutPaths.h"

namespace orv::app::models_test {
namespace {

using devserver::world::ServerBattle;
using nlohmann::json;

// The skirmish's west side against a copy of itself under another player.
battle::BattleSetup duelSetup(int pvpType) {
  std::string fault;
  auto text = fs::readFile(orv::test::battleSkirmishFixture());
  auto fixture = battle::readBattleFixture(*text, "skirmish", fault);
  EXPECT_TRUE(fixture) << fault;
  battle::BattleSetup s = fixture->setup;
  // Both sides field the same line-up, so only the player id and the nickname tell them apart: the
  // checks below know side2 by "east" and side1 by 1001, the id it has in the fixture.
  s.side2 = s.side1;
  s.side2.PlayerID = 2002;
  s.side2.Nickname = "east";
  s.params.PvpType = pvpType;
  return s;
}

class ServerBattles : public ModelsFixture {};

TEST_F(ServerBattles, ABattleRunsAlikeTwiceAndItsBatchesGiveEveryEntryOnceInOrder) {
  const ServerBattle b = devserver::world::runServerBattle(duelSetup(EPVP_Sky));
  ASSERT_TRUE(b.entered);
  EXPECT_NE(b.exit.ret, 0);
  ASSERT_GT(b.entries.size(), 100u);
  // A second run of an equal setup must end in the same hash and the same number of entries, so
  // nothing but the setup may steer a battle.
  const ServerBattle again = devserver::world::runServerBattle(duelSetup(EPVP_Sky));
  EXPECT_EQ(again.hash, b.hash);
  EXPECT_EQ(again.entries.size(), b.entries.size());

  std::string fault;
  // The 77 given here comes back as BSID. The reader turns side1 into myData and side2 into
  // enemyData.
  auto start = readLiveWatchStart(devserver::world::liveStartAnswer(b, 77, 1, 0), fault);
  ASSERT_TRUE(start) << fault;
  EXPECT_EQ(start->BSID, 77);
  EXPECT_EQ(start->PvpType, EPVP_Sky);
  EXPECT_EQ(start->myData.PlayerID, 1001);
  EXPECT_EQ(start->enemyData.Nickname, "east");
  EXPECT_EQ(start->myData.HeroIf.size(), b.side1.HeroIf.size());

  std::vector<battle::BLogEntry> got;
  int64_t cur = 0;
  bool all = false;
  int batches = 0;
  // The limit of 10000 only ends the loop if AllFlag never comes; the assertion after it then
  // fails. Each batch must also move CurBTime past the last one, as that time is where the next
  // request starts.
  while (!all && batches < 10000) {
    const json answer = devserver::world::liveBatchAnswer(b, cur, 2.0);
    auto batch = readLiveBatch(answer, fault);
    ASSERT_TRUE(batch) << fault;
    ASSERT_GT(batch->CurBTime, cur);
    cur = batch->CurBTime;
    all = batch->AllFlag;
    got.insert(got.end(), batch->entries.begin(), batch->entries.end());
    ++batches;
  }
  ASSERT_TRUE(all);
  EXPECT_GT(batches, 1);
  ASSERT_EQ(got.size(), b.entries.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    // n counts from 1 across the whole battle and does not start over with a batch: got[0].n is 1.
    // An entry dropped or repeated where two batches meet shifts all that follow.
    EXPECT_EQ(got[i].n, static_cast<int64_t>(i + 1));
    EXPECT_EQ(got[i].MsgID, b.entries[i].msgId);
    EXPECT_EQ(got[i].Msg, b.entries[i].msg);
    // The server's ticks are ten thousandths of the time the client reads: 25000 ticks read as
    // 2.5.
    EXPECT_DOUBLE_EQ(got[i].Time, static_cast<double>(b.entries[i].ticks) / 10000.0);
    if (i > 0) {
      EXPECT_GE(got[i].Time, got[i - 1].Time);
    }
  }
}

TEST_F(ServerBattles, TheDuelEnvelopesPassTheAdapterIntoTheSessionsHandlers) {
  const ServerBattle b = devserver::world::runServerBattle(duelSetup(EPVP_Ladder));
  ASSERT_TRUE(b.entered);
  const std::vector<json> envelopes = devserver::world::duelEnvelopes(b);
  ASSERT_FALSE(envelopes.empty());
  battle::BSBattle session;
  std::vector<std::pair<int, json>> seen;
  for (const json& e : envelopes) {
    // An id shared by several envelopes is registered again for each of them; the count compared
    // at the end still demands one call per envelope.
    const int id = e["MsgID"];
    session.RegisterCommand(id, 0, [&seen](int32_t, uint32_t, int32_t msgId, MsgData& body) {
      seen.emplace_back(msgId, body);
    });
  }
  // The callable holds the session by reference, so the session has to outlive the adapter;
  // declaring it first sees to that.
  BattleNetAdapter adapter([&session] { return &session; });
  for (const json& e : envelopes) {
    std::string fault;
    ASSERT_TRUE(isWellTypedNotificationBody(e["Msg"], fault)) << e["MsgID"] << ": " << fault;
    adapter.dealLadderEnvelope(e);
  }
  ASSERT_EQ(seen.size(), envelopes.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, envelopes[i]["MsgID"]);
    EXPECT_EQ(seen[i].second, envelopes[i]["Msg"]);
  }
}

}  // namespace
}  // namespace orv::app::models_test
