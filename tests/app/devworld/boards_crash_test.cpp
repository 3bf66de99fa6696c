// The boards hold across a SIGKILL of the built server: killed amid
// requests that change what the power board shows (renames of two players,
// each free while the name holds "#"), every player stands on the board
// after the restart under the name of his last answered rename or of a
// later one he sent, the name his own record holds.
#include <gtest/gtest.h>

#include <string>

#include "WorldFixture.h"

namespace orv::app::devworld_test {
namespace {

std::string nameOf(int player, int n) { return "P" + std::to_string(player) + "#" + std::to_string(n); }

// The n of a name of nameOf(player, n); 0 for any other.
int renameOf(const std::string& name, int player) {
  const std::string head = "P" + std::to_string(player) + "#";
  if (name.rfind(head, 0) != 0) return 0;
  return std::atoi(name.c_str() + head.size());
}

TEST_F(WorldFixture, KilledAmidRenamesThePowerBoardShowsEveryAnsweredOne) {
  constexpr int kRenames = 300;
  ASSERT_NO_FATAL_FAILURE(startServer(2));
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  const size_t sessions[] = {enter(1), enter(2)};
  for (int n = 1; n <= kRenames; ++n)
    for (int k = 0; k < 2; ++k)
      peers.send(sessions[k], "msgid_P_SET_NICKNAME_REQ", json{{"ChgFlag", 1}, {"Nickname", nameOf(k + 1, n)}}.dump());
  ASSERT_TRUE(peers.waitFor([&] { return peers.framesNamed(sessions[0], "msgid_P_SET_NICKNAME_ACK").size() >= 60; }));
  server->kill();
  peers.poll();
  int answered[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const auto acks = peers.framesNamed(sessions[k], "msgid_P_SET_NICKNAME_ACK");
    for (size_t i = 0; i < acks.size(); ++i) {
      const json a = json::parse(acks[i].body);
      ASSERT_EQ(a["ErrCode"], 0) << a;
      EXPECT_EQ(a["Nickname"], nameOf(k + 1, static_cast<int>(i) + 1));
    }
    answered[k] = static_cast<int>(acks.size());
  }
  ASSERT_GT(answered[0], 0);
  ASSERT_LT(answered[0], kRenames) << "the kill came after every rename";

  server->start();
  ready = server->waitReady();
  ASSERT_EQ(ready.count("ORVANE_GAME_PORT"), 1u) << server->log();
  port = server->gamePort();
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  const json board = ask(enter(1), "msgid_P_GET_HPTOP10_REQ", {{"Ext", 0}});
  ASSERT_EQ(board["ErrCode"], 0) << board;
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE("player " + std::to_string(k + 1));
    const std::string kept = record(k + 1)["PlayerIf"]["Nickname"];
    const int n = renameOf(kept, k + 1);
    EXPECT_GE(n, answered[k]) << kept;
    EXPECT_LE(n, kRenames) << kept;
    int rows = 0;
    for (const json& row : board["RankLst"])
      if (row["PlayerIf"]["PlayerID"] == playerOf(k + 1)) {
        ++rows;
        EXPECT_EQ(row["PlayerIf"]["Nickname"], kept);
      }
    EXPECT_EQ(rows, 1) << board;
  }
}

}  // namespace
}  // namespace orv::app::devworld_test
