// The user centre's zones on the development server program: the player
// list follows an account's players as they play (each zone's line takes
// the player's name and level, and the moment of his last entry, so that
// the next login defaults to the zone last played), it is kept across a
// restart, and a zone under maintenance lets nobody in.
#include <gtest/gtest.h>

#include "HonestEvidence.h"
#include "WorldFixture.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

class ZoneChoiceWorld : public WorldFixture {
 protected:
  void SetUp() override {
    dir.write("fixtures/newplayer.json", *fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/newplayer.json"));
    dir.write("fixtures/battleend.json", *fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/battleend.json"));
    ASSERT_NO_FATAL_FAILURE(startServer(1));
    centre = ready["ORVANE_USER_CENTER"];
    ca = ready["ORVANE_CA_FILE"];
  }
  json centreSays(const std::string& path, const json& body) { return orv::test::askUserCenter(centre, ca, path, body); }
  // The account's line of a zone in its player list; null when it has none.
  json lineOf(int64_t userId, int64_t zone) {
    const json list = centreSays("/getplayerlst", {{"UserID", userId}});
    EXPECT_EQ(list["ErrCode"], 0) << list;
    for (const json& p : list.value("PlayerLst", json::array()))
      if (p["ZoneID"] == zone) return p;
    return nullptr;
  }
  std::string centre, ca;
};

TEST_F(ZoneChoiceWorld, APlayersZoneNameAndLevelReachThePlayerListAsHePlays) {
  const json quick = centreSays("/quickreg", {{"DeviceID", "t"}});
  ASSERT_EQ(quick["ErrCode"], 0) << quick;
  auto login = orv::test::logInAccounts(centre, ca, {{quick["UserName"], quick["Password"]}});
  ASSERT_EQ(login.size(), 1u);
  const orv::test::LoggedIn me = login.begin()->second;
  EXPECT_TRUE(centreSays("/getplayerlst", {{"UserID", me.userId}}).value("PlayerLst", json::array()).empty());

  // Zone 7 is under maintenance: nobody enters, and no player is made there.
  EXPECT_EQ(centreSays("/selzone", {{"UserID", me.userId}, {"SelZoneID", 7}})["ErrCode"], 13);
  const json zone = centreSays("/selzone", {{"UserID", me.userId}, {"SelZoneID", 5}});
  ASSERT_EQ(zone["ErrCode"], 0) << zone;
  const int64_t playerId = zone["PlayerID"];

  // The entry puts the zone on the list, before the player has a name.
  size_t s = peers.open(port);
  peers.send(s, "msgid_P_ENTERGS_REQ", orv::test::enterGameBody(me, playerId));
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(s, "msgid_P_ENTERGS_ACK").empty(); }));
  json line = lineOf(me.userId, 5);
  ASSERT_TRUE(line.is_object());
  EXPECT_EQ(line["Nickname"], "");
  EXPECT_EQ(line["Lvl"], 1);
  const int64_t entered = line["MTime"];
  EXPECT_GT(entered, 1700000000);
  EXPECT_TRUE(lineOf(me.userId, 7).is_null());

  // The name and a won stage's level follow.
  EXPECT_EQ(ask(s, "msgid_P_SET_NICKNAME_REQ", {{"ChgFlag", 0}, {"Nickname", "Hazel"}})["ErrCode"], 0);
  EXPECT_EQ(ask(s, "msgid_P_INSTP_REQ", {{"ID", 1}, {"SID", 0}})["ErrCode"], 0);
  EXPECT_EQ(ask(s, "msgid_P_INSTBO_REQ", {{"ItemID", 1}, {"BRet", 1}, {"Star", 3}, {"BoxNum", 0}, {"BossD", 0},
                                          {"BMData", devserver::world::test::stageEvidence(1, 0)}})["ErrCode"],
            0);
  line = lineOf(me.userId, 5);
  EXPECT_EQ(line["Nickname"], "Hazel");
  EXPECT_EQ(line["Lvl"], 2);
  EXPECT_EQ(line["MTime"], entered);

  // Another zone entered at once, within the same second as the last entry
  // or not, reads as the later: the client names the zone of the latest line.
  const json other = centreSays("/selzone", {{"UserID", me.userId}, {"SelZoneID", 3}});
  ASSERT_EQ(other["ErrCode"], 0) << other;
  size_t s3 = peers.open(port);
  peers.send(s3, "msgid_P_ENTERGS_REQ", orv::test::enterGameBody(me, other["PlayerID"].get<int64_t>()));
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(s3, "msgid_P_ENTERGS_ACK").empty(); }));
  EXPECT_GT(lineOf(me.userId, 3)["MTime"].get<int64_t>(), lineOf(me.userId, 5)["MTime"].get<int64_t>());

  // The list is kept with the account across a restart of the server.
  server->kill();
  server->start();
  ready = server->waitReady();
  centre = ready["ORVANE_USER_CENTER"];
  ca = ready["ORVANE_CA_FILE"];
  line = lineOf(me.userId, 5);
  EXPECT_EQ(line["Nickname"], "Hazel");
  EXPECT_EQ(line["Lvl"], 2);
  EXPECT_EQ(line["MTime"], entered);
}

TEST_F(ZoneChoiceWorld, AFixtureAccountsLineTakesTheMomentOfItsEntry) {
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  EXPECT_FALSE(lineOf(logins.at(accountName(1)).userId, 4).contains("MTime"));
  enter(1);
  const json line = lineOf(logins.at(accountName(1)).userId, 4);
  EXPECT_EQ(line["Nickname"], "P1");
  EXPECT_GT(line["MTime"].get<int64_t>(), 1700000000);

  // Kept with its line, the account still logs in with its password after a
  // restart, and its line stays.
  server->kill();
  server->start();
  ready = server->waitReady();
  centre = ready["ORVANE_USER_CENTER"];
  ca = ready["ORVANE_CA_FILE"];
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  EXPECT_EQ(lineOf(logins.at(accountName(1)).userId, 4)["MTime"], line["MTime"]);
}

}  // namespace
}  // namespace orv::app::devworld_test
