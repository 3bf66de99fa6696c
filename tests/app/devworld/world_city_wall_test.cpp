// The development server's city wall, in process on the shipped friends.json:
// the three city players with their avatars' stars, a refresh swapping one
// in turn for the bench's first, the set kept for the next entry, a world
// without the fixture, and the fixture's checks of the two lists.
#include <gtest/gtest.h>

#include "ShippedFixture.h"
#include "app/devworld/InProcessWorld.h"
#include "platform/FileSystem.h"
#include "world/World.h"
#include "world/handlers/FriendsFixture.h"
#include "world/handlers/Handlers.h"
#include "app/devworld/WorldSteps.h"

namespace orv::devserver::world::city_wall_test {
namespace {

using nlohmann::json;

json shippedFriends() { return orv::app::devworld_test::shippedFixture("friends.json"); }

std::vector<int64_t> idsOf(const json& ack) {
  std::vector<int64_t> out;
  for (const json& e : ack["PlayerIf"]) out.push_back(e["PlayerID"].get<int64_t>());
  return out;
}

class CityWallWorld : public test::InProcessWorldBase {
 protected:
  void start(bool withFixture) {
    WorldServices services;
    services.admit = [](const json& r) {
      return Admission{0, "acct" + std::to_string(r.value("PlayerID", int64_t{0})), r.value("PlayerID", int64_t{0})};
    };
    services.seedRecord = [](const std::string&) { return json{{"PlayerIf", {{"Nickname", "N"}, {"Lvl", 12}}}}; };
    if (withFixture) services.fixtures["friends"] = shippedFriends();
    startWorld(std::move(services), addAllHandlers);
  }
  json wall(size_t s, int type, int64_t who = 7) {
    return ask(s, "msgid_P_GET_CITY_PLAYERIF_REQ", {{"PlayerID", who}, {"Type", type}});
  }
};

TEST_F(CityWallWorld, ARefreshSwapsOneInTurnAndTheSetStaysForTheNextEntry) {
  start(true);
  size_t s = enter(7);
  json ack = wall(s, 0);
  ASSERT_EQ(ack["ErrCode"], 0);
  EXPECT_EQ(idsOf(ack), (std::vector<int64_t>{900301, 900302, 900303}));
  EXPECT_EQ(ack["PlayerIf"][0],
            (json{{"PlayerID", 900301}, {"Nickname", "鹪鹩"}, {"MID", 12}, {"Lvl", 24}, {"MStar", 7}}));
  EXPECT_EQ(ack["PlayerIf"][2]["MStar"], 4);
  EXPECT_EQ(wall(s, 0), ack);  // asking again changes nothing

  EXPECT_EQ(idsOf(wall(s, 1)), (std::vector<int64_t>{900304, 900302, 900303}));
  EXPECT_EQ(idsOf(wall(s, 1)), (std::vector<int64_t>{900304, 900305, 900303}));
  const json third = wall(s, 1);
  EXPECT_EQ(idsOf(third), (std::vector<int64_t>{900304, 900305, 900301}));  // the first to leave comes back
  EXPECT_EQ(third["PlayerIf"][0]["MStar"], 0);                              // Marigold holds no hero of her avatar

  // Another player starts from the fixture; the first finds its set on a new entry.
  const size_t other = enter(8);
  EXPECT_EQ(idsOf(wall(other, 0, 8)), (std::vector<int64_t>{900301, 900302, 900303}));
  s = enter(7);
  EXPECT_EQ(idsOf(wall(s, 0)), (std::vector<int64_t>{900304, 900305, 900301}));
}

TEST_F(CityWallWorld, WithoutTheFixtureTheWallIsEmptyAndABadTypeEndsTheSession) {
  start(false);
  const size_t s = enter(7);
  EXPECT_EQ(wall(s, 0), (json{{"ErrCode", 0}, {"PlayerIf", json::array()}}));
  EXPECT_EQ(wall(s, 1)["PlayerIf"], json::array());
  peers.send(s, "msgid_P_GET_CITY_PLAYERIF_REQ", json{{"PlayerID", 7}, {"Type", 5}}.dump());
  EXPECT_TRUE(until([&] { return peers.closedByPeer(s); }));
}

TEST(CityWallFixture, TheTwoListsNameScriptedPlayersAndNeverTheSameOne) {
  json f = shippedFriends();
  EXPECT_EQ(checkFriendsFixture(f), "");
  json unknown = f;
  unknown["cityBench"].push_back(123);
  EXPECT_EQ(checkFriendsFixture(unknown), "cityBench names a player that \"players\" lacks");
  json both = f;
  both["cityBench"].push_back(900301);
  EXPECT_EQ(checkFriendsFixture(both), "cityPlayers and cityBench both name player 900301");
  json twice = f;
  twice["cityPlayers"].push_back(900302);
  EXPECT_EQ(checkFriendsFixture(twice), "cityPlayers names a player twice");
}

}  // namespace
}  // namespace orv::devserver::world::city_wall_test
