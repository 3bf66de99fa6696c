// The world's mystery shop in process: the fixture's relative times and its
// self guard made absolute at seeding, the guard query, the monster guard's
// fight after its challenge (a win makes the player the guard; a player
// guard or the merchant's absence spoils it) and the control path's guard
// changes, pushed to the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/BattleOverConstants.h"
#include "app/devworld/InProcessWorld.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

class ShopWorld : public test::InProcessWorldBase {
 protected:
  ShopWorld() {
    WorldServices services;
    services.admit = [](const json& r) {
      return r.value("SID", "") == "ok" ? Admission{0, "acct", r.value("PlayerID", int64_t{0})} : Admission{19, {}, 0};
    };
    services.seedRecord = [](const std::string&) {
      return json{{"PlayerIf", {{"Gold", 150}, {"Coin", 0}, {"Nickname", "Aster"}, {"MID", 3}, {"Lvl", 50}}},
                  {"BagIf", {{"Num", 0}, {"GoodsLst", json::array()}}},
                  {"MShopIf",
                   {{"ShopIf",
                     {{"MShopData", {{"ItemInfo", json::array()}, {"Num", 0}, {"RefrNum", 0}}},
                      {"FirstRefrT", -60},
                      {"StayTime", 1800},
                      {"MShopIdx", 0}}},
                    {"GdPlayerIf",
                     {{"PublicIf", {{"GdPID", -1}, {"MShopIdx", 1}, {"GdStartT", -30}, {"GdTime", 3600}}},
                      {"BaseIf", {{"UnionNi", ""}, {"UnionID", 0}}}}}}}};
    };
    startWorld(std::move(services), [](World& w) {
      addBattleEndHandlers(w);
      addMysteryShopHandlers(w);
    });
  }
  json entered(size_t s) { return json::parse(peers.framesNamed(s, "msgid_P_ENTERGS_ACK").back().body); }
};

TEST_F(ShopWorld, TheSeededShopIsTheMerchantOfTheEntryGuardedByThePlayer) {
  const size_t s = enter(7);
  const int64_t now = world->clock().nowSecs();
  const json shop = entered(s)["MShopIf"];
  EXPECT_NEAR(shop["ShopIf"]["FirstRefrT"].get<int64_t>(), now - 60, 5);
  const json& pub = shop["GdPlayerIf"]["PublicIf"];
  EXPECT_EQ(pub["GdPID"], 7);
  EXPECT_NEAR(pub["GdStartT"].get<int64_t>(), now - 30, 5);
  EXPECT_EQ(shop["GdPlayerIf"]["BaseIf"]["Nickname"], "Aster");
  EXPECT_EQ(shop["GdPlayerIf"]["BaseIf"]["Lvl"], 50);

  const json guard = ask(s, "msgid_P_GET_GDPLAYERIF_REQ", {{"Ext", 0}});
  EXPECT_EQ(guard["ErrCode"], 0);
  EXPECT_EQ(guard["GdPlayerIf"], shop["GdPlayerIf"]);
}

TEST_F(ShopWorld, AWonFightMakesThePlayerTheGuardAndALostOneKeepsTheTerm) {
  const size_t s = enter(7);
  std::string text;
  const ControlCommand* shopCmd = world->command("shop");
  ASSERT_TRUE(shopCmd);
  ASSERT_TRUE((*shopCmd)({"acct", "guard", "Rook"}, text)) << text;
  ASSERT_TRUE(until([&] { return !peers.framesNamed(s, "msgid_P_CHGGDPLAYER_NTF").empty(); }));
  const json pushed = json::parse(peers.framesNamed(s, "msgid_P_CHGGDPLAYER_NTF").back().body);
  EXPECT_EQ(pushed["GdPlayerIf"]["BaseIf"]["Nickname"], "Rook");
  EXPECT_EQ(pushed["GdPlayerIf"]["PublicIf"]["LastGdPID"], 7);
  EXPECT_EQ(pushed["GdPlayerIf"]["PublicIf"]["MShopIdx"], 2);

  // No monster guard's result is taken without its challenge.
  EXPECT_EQ(ask(s, "msgid_P_MSHOPBO_REQ", {{"BRet", 1}}), (json{{"ErrCode", 53}}));
  // The guard post as the latest change pushed it: the term.
  auto term = [&] {
    return json::parse(peers.framesNamed(s, "msgid_P_CHGGDPLAYER_NTF").back().body)["GdPlayerIf"]["PublicIf"]["MShopIdx"];
  };
  auto change = [&](std::vector<std::string> args) {
    const size_t before = peers.framesNamed(s, "msgid_P_CHGGDPLAYER_NTF").size();
    ASSERT_TRUE((*shopCmd)(args, text)) << text;
    ASSERT_TRUE(until([&] { return peers.framesNamed(s, "msgid_P_CHGGDPLAYER_NTF").size() > before; }));
  };
  auto challenge = [&] {
    const json c = ask(s, "msgid_P_CHLGGUARDER_REQ", {{"Ext", 0}});
    EXPECT_EQ(c["ExType"], 0) << c.dump();
    EXPECT_EQ(c["BtType"], 0);
  };

  // The monster team challenged, then a player takes the post: the result is spoiled by the change.
  ASSERT_NO_FATAL_FAILURE(change({"acct", "monster"}));
  challenge();
  ASSERT_NO_FATAL_FAILURE(change({"acct", "guard", "Rook"}));
  json spoiled = ask(s, "msgid_P_MSHOPBO_REQ", {{"BRet", 1}});
  EXPECT_EQ(spoiled["BOIf"]["ExRet"], app::MSHOP_GDPLAYER_CHANGED_TYPE);
  EXPECT_EQ(spoiled["BOIf"]["GdPlayerIf"], json::array());

  ASSERT_NO_FATAL_FAILURE(change({"acct", "monster"}));
  const json monsterTerm = term();
  challenge();
  json lost = ask(s, "msgid_P_MSHOPBO_REQ", {{"BRet", 2}});
  ASSERT_EQ(lost["ErrCode"], 0) << lost.dump();
  EXPECT_EQ(lost["BOIf"]["MShopIdx"], monsterTerm);
  EXPECT_EQ(lost["BOIf"]["GdPlayerIf"], json::array());
  challenge();
  json won = ask(s, "msgid_P_MSHOPBO_REQ", {{"BRet", 1}});
  ASSERT_EQ(won["BOIf"]["BRet"], 1);
  EXPECT_EQ(won["BOIf"]["GdPlayerIf"][0]["PublicIf"]["GdPID"], 7);
  EXPECT_EQ(won["BOIf"]["GdPlayerIf"][0]["PublicIf"]["MShopIdx"], monsterTerm.get<int64_t>() + 1);
  EXPECT_NE(won["BLIdx"], lost["BLIdx"]);
  EXPECT_EQ(ask(s, "msgid_P_GET_GDPLAYERIF_REQ", {{"Ext", 0}})["GdPlayerIf"]["PublicIf"]["GdPID"], 7);

  // A fight let in before the stay ends is spoiled by the merchant's leaving.
  ASSERT_NO_FATAL_FAILURE(change({"acct", "monster"}));
  challenge();
  ASSERT_TRUE(world->moveClock(ClockStep{false, 3600}, text)) << text;
  json late = ask(s, "msgid_P_MSHOPBO_REQ", {{"BRet", 1}});
  EXPECT_EQ(late["BOIf"]["ExRet"], app::MSHOP_AWAY_TYPE);
  EXPECT_EQ(late["BOIf"]["GdPlayerIf"], json::array());
  EXPECT_FALSE((*shopCmd)({"nobody", "guard", "Rook"}, text));
}

}  // namespace
}  // namespace orv::devserver::world
