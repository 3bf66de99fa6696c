// The boards hold across a SIGKILL of the built server: killed amid
// requests that change what the power board shows (renames of two players,
// each free while the name holds "#"), every player stands on the board
// after the restart under the name of his last answered rename or of a
// later one he sent, the name his own record holds. Killed amid level-ups
// of the hero the best-hero board shows, the record keeps every answered
// one and none twice (the potions spent and the hero's experience move
// together), and the board shows the level the record holds.
#include <gtest/gtest.h>

#include <string>

#include "WorldFixture.h"
#include "app/props/commonprop.h"
#include "app/props/goodsprop.h"
#include "app/props/heroupgradeprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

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

// All the experience a hero has gathered from level 1: the levels' needs
// below his level and what he holds of the next.
int64_t gatheredExp(int64_t lvl, int64_t exp) {
  int64_t sum = exp;
  for (int64_t l = 1; l < lvl; ++l) sum += props::heroupgradeprop().getToNextLvlNeedHeroExp(static_cast<int>(l));
  return sum;
}

json bestHeroRow(const json& board, int64_t playerId) {
  for (const json& row : board["RankLst"])
    if (row["PlayerIf"]["PlayerID"] == playerId) return row;
  return nullptr;
}

TEST_F(WorldFixture, KilledAmidLevelUpsTheRecordKeepsEachAnsweredOneOnceAndTheBoardShowsIt) {
  constexpr int64_t kPotion = 12001, kPotions = 300;
  json own = json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
  // At the top level the hero's cap is far: every potion gives its whole experience.
  own["PlayerIf"]["Lvl"] = props::commonprop().getProp().MaxPlayerLvl;
  json goods = json::array();
  for (const json& e : own["BagIf"]["GoodsLst"])
    if (e["ID"].get<int64_t>() < 12001 || e["ID"].get<int64_t>() > 12005) goods.push_back(e);
  goods.push_back({{"ID", kPotion}, {"Num", kPotions}});
  own["BagIf"]["GoodsLst"] = goods;
  own["BagIf"]["Num"] = goods.size();
  dir.write("fixtures/entergame." + accountName(1) + ".json", own.dump());
  ASSERT_NO_FATAL_FAILURE(startServer(1));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const size_t s = enter(1);
  const json before = bestHeroRow(ask(s, "msgid_P_GET_BESTHERO_REQ", {{"Ext", 0}}), playerOf(1));
  ASSERT_TRUE(before.is_object()) << "the player is not on the best-hero board";
  const int64_t hero = before["HeroIf"]["HeroID"].get<int64_t>();
  const json start = heroOf(hero);
  const int64_t gain = static_cast<int64_t>(props::goodsprop().rowOf(static_cast<int>(kPotion))->Param1Val);
  const int64_t from = gatheredExp(start["Lvl"].get<int64_t>(), start.value("Exp", int64_t{0}));
  ASSERT_GT(gain, 0);

  for (int64_t i = 0; i < kPotions; ++i) peers.send(s, "msgid_P_HERO_UPGRADE_REQ", json{{"HeroID", hero}}.dump());
  ASSERT_TRUE(peers.waitFor([&] { return peers.framesNamed(s, "msgid_P_HERO_UPGRADE_ACK").size() >= 40; }));
  server->kill();
  peers.poll();
  const auto acks = peers.framesNamed(s, "msgid_P_HERO_UPGRADE_ACK");
  const int64_t answered = static_cast<int64_t>(acks.size());
  for (int64_t i = 0; i < answered; ++i) {
    const json a = json::parse(acks[static_cast<size_t>(i)].body);
    ASSERT_EQ(a["ExtType"], 0) << a;
    // The i+1-th potion's answer: one potion less, its experience more.
    ASSERT_EQ(a["LeftIf"][0]["Num"], kPotions - i - 1) << a;
    ASSERT_EQ(gatheredExp(a["HeroLvl"].get<int64_t>(), a["Exp"].get<int64_t>()), from + (i + 1) * gain) << a;
  }
  ASSERT_LT(answered, kPotions) << "the kill came after every level-up";

  server->start();
  ready = server->waitReady();
  ASSERT_EQ(ready.count("ORVANE_GAME_PORT"), 1u) << server->log();
  port = server->gamePort();
  const int64_t spent = kPotions - held(kPotion);
  EXPECT_GE(spent, answered);
  EXPECT_LE(spent, kPotions);
  const json kept = heroOf(hero);
  EXPECT_EQ(gatheredExp(kept["Lvl"].get<int64_t>(), kept.value("Exp", int64_t{0})), from + spent * gain) << kept;
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const json row = bestHeroRow(ask(enter(1), "msgid_P_GET_BESTHERO_REQ", {{"Ext", 0}}), playerOf(1));
  ASSERT_TRUE(row.is_object());
  EXPECT_EQ(row["HeroIf"]["HeroID"], hero);
  EXPECT_EQ(row["HeroIf"]["Lvl"], kept["Lvl"]);
  EXPECT_GT(kept["Lvl"].get<int64_t>(), before["HeroIf"]["Lvl"].get<int64_t>()) << "the board had nothing to change";
}

}  // namespace
}  // namespace orv::app::devworld_test
