// The economy's changes hold across a SIGKILL of the built server: sweeps
// (stamina, the stage's plays and the coins each pays) and energy purchases
// (diamonds, energy, the day's count) killed in mid-run are each there whole
// when answered, and none is there twice or in half.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "app/props/minebaseprop.h"
#include "platform/FileSystem.h"
#include "app/devworld/WorldSteps.h"

namespace orv::app::devworld_test {
namespace {

json shippedFile(const std::string& name) { return orv::app::devworld_test::shippedFixture(name); }

TEST_F(WorldFixture, KilledMidSweepsAndEnergyPurchasesEveryAnsweredOneIsThereWholeAndNoneTwice) {
  constexpr int64_t kGold = 1000000, kVit = 100000, kEnergy = 40;
  json record = shippedFile("entergame.json");
  record["PlayerIf"]["Gold"] = kGold;
  // Stamina and energy beyond their caps: nothing regenerates meanwhile.
  record["PlayerIf"]["VitIf"] = {{"CurVit", kVit}, {"RefrCD", 360}};
  record["MineIf"] = {{"Energy", kEnergy}, {"LstRefreT", 0}, {"BuyENum", 0}, {"LstBuyET", -90000}};
  // Sweep cards for every sweep (the stage's drops bring more): the
  // diamonds pay the energy alone.
  for (json& g : record["BagIf"]["GoodsLst"])
    if (g["ID"] == 22001) g["Num"] = 100000;
  dir.write("fixtures/entergame.json", record.dump());
  dir.write("fixtures/battleend.json", shippedFile("battleend.json").dump());
  ASSERT_NO_FATAL_FAILURE(startServer(1));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const int64_t coin = record["PlayerIf"]["Coin"].get<int64_t>();
  const size_t s = enter(1);
  constexpr int kPairs = 400;
  for (int i = 0; i < kPairs; ++i) {
    peers.send(s, "msgid_P_ONHOOK_REQ", json{{"InsID", 1}, {"Num", 1}}.dump());
    peers.send(s, "msgid_P_BUY_ENERGY_REQ", json{{"Ext", 0}}.dump());
  }
  ASSERT_TRUE(peers.waitFor([&] { return peers.framesNamed(s, "msgid_P_ONHOOK_ACK").size() >= 60; }));
  server->kill();
  peers.poll();
  const auto sweepAcks = peers.framesNamed(s, "msgid_P_ONHOOK_ACK");
  const auto buyAcks = peers.framesNamed(s, "msgid_P_BUY_ENERGY_ACK");
  // Each purchase's answer holds the energy after its own purchase.
  for (size_t i = 0; i < buyAcks.size(); ++i) {
    const json a = json::parse(buyAcks[i].body);
    ASSERT_EQ(a["Energy"], kEnergy + 5 * static_cast<int64_t>(i + 1)) << i;
  }

  server->start();
  ASSERT_EQ(server->waitReady().count("ORVANE_GAME_PORT"), 1u) << server->log();
  const json p = state(1)[std::to_string(playerOf(1))];
  int64_t sweeps = 0;
  for (const json& r : p["InstIf"]["Normal"]["InstIf"])
    if (r["ID"] == 1) sweeps = r["LPNum"].get<int64_t>();
  const int64_t buys = p["MineIf"]["BuyENum"].get<int64_t>();
  EXPECT_GE(sweeps, static_cast<int64_t>(sweepAcks.size()));
  EXPECT_LE(sweeps, kPairs);
  EXPECT_GE(buys, static_cast<int64_t>(buyAcks.size()));
  EXPECT_LE(buys, kPairs);
  // The stamina, the coins a sweep pays, the energy and the diamonds of
  // both move with their counts, each change whole.
  EXPECT_EQ(p["PlayerIf"]["VitIf"]["CurVit"], kVit - 6 * sweeps);
  EXPECT_EQ(p["PlayerIf"]["Coin"], coin + 50 * sweeps);
  EXPECT_EQ(p["MineIf"]["Energy"], kEnergy + 5 * buys);
  int64_t spent = 0;
  for (int64_t n = 0; n < buys; ++n)
    spent += static_cast<int64_t>(*props::minebaseprop().buyEnergyCost(static_cast<double>(n)));
  EXPECT_EQ(p["PlayerIf"]["Gold"], kGold - spent);
}

}  // namespace
}  // namespace orv::app::devworld_test
