// Two players of one world end to end: the built client in the test's engine
// as "12345" (Aster, player 9001) beside a second client of "12346" (Rowan,
// player 9101): the built client program in a process of its own where both
// must be online at once, the test's client again (after the first left)
// where they take turns, or a raw game session where the road is about the
// server. A free duel from the invitation to both result screens; an arena
// challenge that swaps both places and shows in the defender's record; both
// players on the power boards with the power their own clients compute; a
// private message online and offline; a friend request accepted and the
// friend's online notice.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ShippedFixture.h"
#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battle/BDefine.h"
#include "app/battlem/ShownScreens.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/LadderEvents.h"
#ifdef ORVANE_DEV_TOOLS
#include "app/devworld/SecondClient.h"
#endif
#include "app/login/DevServerClient.h"
#include "app/models/ChatScheduler.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/ladder/ladderPlayer.h"
#include "app/network/MsgID.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"
#include "app/uitab/battleSettlement/UIArenaSettlementController.h"
#include "app/uitab/battleSettlement/UIPrivateShopSettlementController.h"
#include "app/uitab/freePK/freePKPlayer.h"
#include "app/uitab/freePK/uiFreePK.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/GameSessionPeers.h"
#include "support/UserCenterLogin.h"
#include "world/handlers/ChatFixture.h"
#include "app/devworld/WorldSteps.h"

namespace orv::app::two_clients {
namespace {

using Json = nlohmann::json;

constexpr const char* kAster = "12345";
constexpr const char* kRowan = "12346";
constexpr int64_t kAsterId = 9001, kRowanId = 9101;
constexpr double kFrame = 1.0 / 32;

Json shipped(const std::string& name) { return orv::app::devworld_test::shippedFixture(name); }

class TwoClients : public DevServerClient {
 protected:
  TwoClients() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void startServer() {
    server = std::make_unique<DevServerProcess>(serverDir);
    ASSERT_TRUE(server->started());
    ready = server->waitReady();
    ASSERT_EQ(ready.count("ORVANE_GAME_PORT"), 1u) << server->log();
  }
  Json serverRecord(const std::string& account, int64_t player) {
    std::string out;
    EXPECT_EQ(server->ctl({"state", account}, &out), 0) << out;
    const Json all = Json::parse(out, nullptr, false);
    return all.is_object() ? all.value(std::to_string(player), Json()) : Json();
  }
  // A request of the test's client and its acknowledgement, as its screens send it.
  // The main city owns the reply's handler while the request is out.
  std::optional<Json> clientAsk(int32_t req, int32_t ack, Json body) {
    auto got = std::make_shared<std::optional<Json>>();
    auto city = screenGlobals().MaincityUIC.lock();
    if (!city) return std::nullopt;
    NetworkM->registerMsg(
        ack, [got](int32_t, uint32_t, int32_t, MsgData& a) { *got = a; }, city.get(), true);
    NetworkM->sendMsg(req, std::move(body), false);
    until([&] { return got->has_value(); }, 20.0, kFrame);
    NetworkM->unregisterMsg(ack, city.get());
    return *got;
  }
  // The raw session of the second player, for the roads about the server.
  size_t rawEnter(const std::string& account, const std::string& password, int64_t player) {
    auto logins = orv::test::logInAccounts(ready["ORVANE_USER_CENTER"], ready["ORVANE_CA_FILE"], {{account, password}});
    EXPECT_EQ(logins.count(account), 1u);
    const size_t s = peers.open(server->gamePort());
    peers.send(s, "msgid_P_ENTERGS_REQ", orv::test::enterGameBody(logins[account], player));
    EXPECT_TRUE(peers.waitFor([&] { return !peers.framesNamed(s, "msgid_P_ENTERGS_ACK").empty(); }));
    return s;
  }
  // The power of each hero of the client's roster, as its hero model computes it.
  static std::vector<int64_t> rosterPowers() {
    std::vector<int64_t> out;
    for (const auto& [id, hero] : HeroM->getHeroLst())
      if (hero) out.push_back(hero->getPower());
    std::sort(out.rbegin(), out.rend());
    return out;
  }

  std::map<std::string, std::string> ready;
  orv::test::GameSessionPeers peers;
};

// The second client of the duel is the built client program, which logs in
// by itself only in builds with the tester entries.
#ifdef ORVANE_DEV_TOOLS
TEST_F(TwoClients, AFreeDuelGoesFromTheInvitationToBothResultScreens) {
  // Both with a free-duel line-up; Rowan takes invitations from the start;
  // the scripted inviter is off and the battles fast.
  Json rec = shipped("entergame.json");
  ASSERT_TRUE(copyLineUp(rec, luaDefine::FMT_ARENA_DES_INS, luaDefine::FMT_LADDER_INS));
  serverDir.write("fixtures/entergame.json", rec.dump());
  Json ladder = shipped("ladder.json");
  ladder.erase("inviter");
  ladder["battleSpeed"] = 10;
  ladder["accounts"][kRowan] = {{"Score", 1200}, {"Match", true}};
  serverDir.write("fixtures/ladder.json", ladder.dump());
  for (const char* name : {"pvpstart.json", "battleend.json"}) serveShippedFixture(name);
  ASSERT_NO_FATAL_FAILURE(startServer());

  SecondClient rowan(serverDir, ready, kRowan, "pw2");
  ASSERT_TRUE(rowan.started());
  ASSERT_TRUE(orv::test::pollUntil(
      [&] { return server->log().find("(player " + std::to_string(kRowanId) + " of account") != std::string::npos; },
      [] {}, 60.0))
      << rowan.log();
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kAster, "pw"));
  auto duelsOver = std::make_shared<std::vector<Json>>();
  ObjNotificationM->addEventListener(
      FREEPK_BATTLE, [seen = duelsOver](EventData* p) { seen->push_back(p ? *p : Json()); }, "two_clients");

  // Rowan is among the opponents, available; the invitation goes to his client.
  auto ui = MenuM->clickFreePK();
  ASSERT_TRUE(ui);
  auto screen = std::dynamic_pointer_cast<uiFreePK>(ui->controllerPtr());
  ASSERT_TRUE(screen);
  freePKPlayer* card = nullptr;
  ASSERT_TRUE(paced(
      [&] {
        for (int tag = 1; tag <= uiFreePK::kCards && !card; ++tag)
          if (auto* c = screen->card(tag); c && c->isVisible() && c->enemyObj() && c->enemyObj()->getID() == kRowanId)
            card = c;
        return card != nullptr;
      },
      30.0));
  ASSERT_TRUE(card->btn() && card->btn()->isVisible());
  tapNode(*card->btn());
  // His client accepts; both load, the server runs the duel, both see the end.
  ASSERT_TRUE(paced([&] { return shownBattleScreen() != nullptr; }, 60.0)) << rowan.log();
  EXPECT_EQ(BattleM->pvpType, EPVP_Ladder);
  ASSERT_TRUE(paced([&] { return !duelsOver->empty(); }, 200.0)) << rowan.log();
  const bool asterWon = battle::isWin(static_cast<int>(duelsOver->back()["data"].value("BTRlt", int64_t{0})));
  EXPECT_TRUE(duelsOver->back().value("isChall", false));
  EXPECT_TRUE(paced(
      [&] {
        for (const auto& name : ScenesM->realNamesOf("Ladder"))
          if (ScenesM->screenOf(name)) return true;
        return false;
      },
      30.0));
  EXPECT_TRUE(rowan.logHas(std::string("free duel over: ") + (asterWon ? "lost" : "won"), 30.0)) << rowan.log();
  // Both records keep the duel.
  const int64_t asterScore = serverRecord(kAster, kAsterId)["server"]["Ladder"]["Score"];
  const int64_t rowanScore = serverRecord(kRowan, kRowanId)["server"]["Ladder"]["Score"];
  EXPECT_EQ(rowanScore, asterWon ? 1185 : 1215);
  EXPECT_EQ(asterScore - ladder.value("newPlayerScore", int64_t{1000}), asterWon ? 15 : -15);
}
#endif  // ORVANE_DEV_TOOLS

TEST_F(TwoClients, AnArenaChallengeSwapsBothPlacesAndShowsInTheDefendersRecord) {
  // Rowan stands at 97, just above Aster's 120, with a weak team of his own.
  Json rowanRec = shipped("entergame.json");
  rowanRec["PlayerIf"]["Nickname"] = "花楸";
  rowanRec["ArenaIf"] = {{"Rank", 97}, {"HTRank", 97}, {"LeftChlgN", 5}};
  for (Json& h : rowanRec["HeroLst"]["HeroIf"]) {
    h["Lvl"] = 1;
    h["Color"] = 10;
    h["Star"] = 1;
  }
  serverDir.write("fixtures/entergame.12346.json", rowanRec.dump());
  for (const char* name : {"pvpstart.json", "battleend.json"}) serveShippedFixture(name);
  ASSERT_NO_FATAL_FAILURE(startServer());

  // Rowan's client saves his defence (one hero) and comes to the arena.
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kRowan, "pw2"));
  Json slots = Json::array();
  for (int i = 0; i < 9; ++i) slots.push_back({{"HeroID", i == 4 ? 5 : 0}, {"HirePID", 0}});
  auto saved = clientAsk(MsgID::msgid_P_FMT_REQ, MsgID::msgid_P_FMT_ACK,
                         {{"FmtType", luaDefine::FMT_ARENA_DES_INS}, {"HeroIf", slots}, {"Power", 1}});
  ASSERT_TRUE(saved && saved->value("ErrCode", -1) == 0);
  auto open = clientAsk(MsgID::msgid_P_OPENARENA_REQ, MsgID::msgid_P_OPENARENA_ACK, {{"Ext", 0}});
  ASSERT_TRUE(open);
  EXPECT_EQ((*open)["Rank"], 97);

  // Aster's client challenges him and wins his place.
  ASSERT_NO_FATAL_FAILURE(logInAgain(kAster, "pw"));
  open = clientAsk(MsgID::msgid_P_OPENARENA_REQ, MsgID::msgid_P_OPENARENA_ACK, {{"Ext", 0}});
  ASSERT_TRUE(open);
  ASSERT_EQ((*open)["Rank"], 120);
  bool offered = false;
  for (const Json& c : (*open)["ChlgerLst"]) offered = offered || c["PlayerIf"]["BaseIf"]["PlayerID"] == kRowanId;
  ASSERT_TRUE(offered) << open->dump();
  arenaM->init(*open);
  PvpLoadingData d;
  d.myData = {Player->getNickname(), Player->getID(), 0, ""};
  d.tagerData = {"花楸", kRowanId, 0, ""};
  d.loadingID = kRowanId;
  auto host = screenGlobals().MaincityUIC.lock();
  ASSERT_TRUE(host);
  auto layer = myLoadingLayout::create(host, d, EPVP_Arean);
  host->getLayer()->addChild(layer, 999);
  ASSERT_TRUE(until([&] { return shownBattleScreen() != nullptr; }, 30.0, kFrame));
  ASSERT_TRUE(until([&] { return shownBattleScreen() && shownBattleScreen()->result(); }, 300.0, 1.0 / 24));
  EXPECT_EQ(shownBattleScreen()->result()->first, battle::BWIN);
  std::shared_ptr<UIArenaSettlementController> result;
  ASSERT_TRUE(until(
      [&] {
        for (const auto& name : ScenesM->realNamesOf("Arena"))
          if (auto u = ScenesM->screenOf(name))
            if ((result = std::dynamic_pointer_cast<UIArenaSettlementController>(u->controllerPtr()))) return true;
        return false;
      },
      30.0, 1.0 / 24));
  ASSERT_TRUE(result->VO());
  EXPECT_EQ(result->VO()->curRank, 97);

  // Rowan's client finds his place taken and the fight in his record.
  ASSERT_NO_FATAL_FAILURE(logInAgain(kRowan, "pw2"));
  open = clientAsk(MsgID::msgid_P_OPENARENA_REQ, MsgID::msgid_P_OPENARENA_ACK, {{"Ext", 0}});
  ASSERT_TRUE(open);
  EXPECT_EQ((*open)["Rank"], 120);
  auto log = clientAsk(MsgID::msgid_P_GETCHLGLOG_REQ, MsgID::msgid_P_GETCHLGLOG_ACK, {{"Ext", 0}});
  ASSERT_TRUE(log);
  ASSERT_FALSE((*log)["LogLst"].empty());
  const Json& fight = (*log)["LogLst"][0];
  EXPECT_EQ(fight["LogIf"]["ChlgID"], kAsterId);
  EXPECT_EQ(fight["LogIf"]["PreRank"], 97);
  EXPECT_EQ(fight["LogIf"]["PostRank"], 120);
  EXPECT_EQ(fight["BaseIf"]["Nickname"], "紫菀");
}

TEST_F(TwoClients, BothPlayersStandOnThePowerBoardsWithThePowerTheirClientsCompute) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kRowan, "pw2"));
  const std::vector<int64_t> rowan = rosterPowers();
  ASSERT_NO_FATAL_FAILURE(logInAgain(kAster, "pw"));
  const std::vector<int64_t> aster = rosterPowers();
  ASSERT_FALSE(rowan.empty());
  ASSERT_FALSE(aster.empty());
  auto sum = [](const std::vector<int64_t>& v, size_t n) {
    int64_t s = 0;
    for (size_t i = 0; i < v.size() && i < n; ++i) s += v[i];
    return s;
  };
  struct Board {
    int32_t req, ack;
    std::function<int64_t(const std::vector<int64_t>&)> expected;
  };
  for (const Board& b : {Board{MsgID::msgid_P_GET_HPTOP10_REQ, MsgID::msgid_P_GET_HPTOP10_ACK,
                               [&](const std::vector<int64_t>& v) { return sum(v, 10); }},
                         Board{MsgID::msgid_P_GET_ALLHP_REQ, MsgID::msgid_P_GET_ALLHP_ACK,
                               [&](const std::vector<int64_t>& v) { return sum(v, v.size()); }},
                         Board{MsgID::msgid_P_GET_BESTHERO_REQ, MsgID::msgid_P_GET_BESTHERO_ACK,
                               [&](const std::vector<int64_t>& v) { return v.front(); }}}) {
    SCOPED_TRACE(b.req);
    auto answer = clientAsk(b.req, b.ack, {{"Ext", 0}});
    ASSERT_TRUE(answer);
    std::map<int64_t, int64_t> rows;
    for (const Json& r : (*answer)["RankLst"]) rows[r["PlayerIf"]["PlayerID"].get<int64_t>()] = r["Power"].get<int64_t>();
    EXPECT_EQ(rows[kAsterId], b.expected(aster));
    EXPECT_EQ(rows[kRowanId], b.expected(rowan));
  }
}

TEST_F(TwoClients, APrivateMessageReachesTheOtherPlayerOnlineAndOffline) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kAster, "pw"));
  size_t rowan = rawEnter(kRowan, "pw2", kRowanId);
  // Online: his session has it at once.
  ChatScheduler->sendPrivateChatMsg(kRowanId, "good luck in the arena");
  ASSERT_TRUE(orv::test::pollUntil([&] { return !peers.framesNamed(rowan, "msgid_P_NEW_PRI_MSG_NTF").empty(); },
                                   [&] {
                                     frame(kFrame);
                                     peers.poll();
                                   },
                                   20.0));
  const Json push = Json::parse(peers.framesNamed(rowan, "msgid_P_NEW_PRI_MSG_NTF").back().body);
  EXPECT_EQ(push["NewMsg"]["Msg"], devserver::base64("good luck in the arena"));
  EXPECT_EQ(push["PlayerIf"][0]["PlayerID"], kAsterId);
  // His answer reaches the client, which lists him with the new message.
  peers.send(rowan, "msgid_P_SEND_PRI_MSG_REQ", Json{{"RecePID", kAsterId}, {"MType", 0}, {"Msg", "thanks"}}.dump());
  ASSERT_TRUE(until(
      [&] {
        peers.poll();
        const auto* peer = ChatScheduler->privateChats().getPriFriendDataByID(kRowanId);
        return peer && !peer->newMsgArr.empty() && peer->newMsgArr.back().Msg == "thanks";
      },
      20.0, kFrame));
  EXPECT_EQ(ChatScheduler->privateChats().getPriFriendDataByID(kRowanId)->nickname(), "花楸");
  // Offline: kept for his next entry.
  peers.close(rowan);
  ASSERT_TRUE(orv::test::pollUntil(
      [&] { return server->log().find("of player " + std::to_string(kRowanId) + " closed") != std::string::npos; },
      [] {}, 10.0));
  ChatScheduler->sendPrivateChatMsg(kRowanId, "see you tomorrow");
  runFor(1.0);
  rowan = rawEnter(kRowan, "pw2", kRowanId);
  const size_t ack = peers.framesNamed(rowan, "msgid_P_GETPRICHAT_PMSG_ACK").size();
  peers.send(rowan, "msgid_P_GETPRICHAT_PMSG_REQ", Json{{"PlayerID", kAsterId}}.dump());
  ASSERT_TRUE(peers.waitFor([&] { return peers.framesNamed(rowan, "msgid_P_GETPRICHAT_PMSG_ACK").size() > ack; }));
  const Json got = Json::parse(peers.framesNamed(rowan, "msgid_P_GETPRICHAT_PMSG_ACK").back().body);
  ASSERT_FALSE(got["Lst"].empty()) << got.dump();
  EXPECT_EQ(got["Lst"].back()["Msg"], devserver::base64("see you tomorrow"));
}

TEST_F(TwoClients, AFriendRequestIsAcceptedAndTheFriendComingOnlineIsTold) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kAster, "pw"));
  ASSERT_TRUE(until([&] { return friendM->hasData(); }, 30.0, kFrame));
  size_t rowan = rawEnter(kRowan, "pw2", kRowanId);
  auto asked = clientAsk(MsgID::msgid_P_ADDORDEL_FRIEND_REQ, MsgID::msgid_P_ADDORDEL_FRIEND_ACK,
                         {{"Flag", 1}, {"PlayerID", kRowanId}});
  ASSERT_TRUE(asked && asked->value("ErrCode", -1) == 0);
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(rowan, "msgid_P_ADD_FRIEND_NTF").empty(); }));
  EXPECT_EQ(Json::parse(peers.framesNamed(rowan, "msgid_P_ADD_FRIEND_NTF").back().body)["BaseIf"]["Nickname"],
            "紫菀");
  peers.send(rowan, "msgid_P_ACCORREF_FRIEND_REQ", Json{{"Flag", 1}, {"PlayerID", kAsterId}}.dump());
  ASSERT_TRUE(until([&] { return friendM->getFriendObjByID(kRowanId) != nullptr; }, 20.0, kFrame));
  // He leaves and comes back: the client hears that its friend came online.
  peers.close(rowan);
  ASSERT_TRUE(until([&] { return friendM->getFriendObjByID(kRowanId) != nullptr; }, 5.0, kFrame));
  auto onlineSeen = std::make_shared<int>(0);
  NetworkM->regExtCB(MsgID::msgid_P_FRIEND_ONLINE_NTF, [onlineSeen](MsgData&) { ++*onlineSeen; });
  runFor(1.0);
  rowan = rawEnter(kRowan, "pw2", kRowanId);
  EXPECT_TRUE(until([&] { return *onlineSeen > 0; }, 20.0, kFrame));
}

}  // namespace
}  // namespace orv::app::two_clients
