// The world of players against the built server, with raw game sessions:
// a private message reaches its receiver at once or at his next entry and
// the blacklist holds both ways; friend requests between players who are
// not in the game at the same time, the search and the online notice; a
// ranked arena challenge between two players swaps both places, shows in
// the defender's record and is announced; two players fight the one world
// boss inside its window only, ranked by their damage, and its level rises
// after a killed window; the free duels between two players: refused before
// any loading when the other cannot duel, refused, timed out, and accepted
// into both players' loading and the battle to both results. A SIGKILL
// loses no answered change of these and applies none twice.
#include <set>

#include "HonestEvidence.h"
#include "WorldFixture.h"
#include "platform/FileSystem.h"
#include "world/handlers/ChatFixture.h"
#include "app/devworld/WorldSteps.h"

namespace orv::app::devworld_test {
namespace {
namespace world_shared_test {

using orv::devserver::base64;

constexpr int kMsgFlag = 1, kOnline = 1;

json shipped(const std::string& name) { return orv::app::devworld_test::shippedFixture(name); }

class SharedWorld : public WorldFixture {
 protected:
  // The pushes of that name a session got, as records.
  std::vector<json> pushed(size_t s, const std::string& name) {
    std::vector<json> out;
    for (const auto& f : peers.framesNamed(s, name)) out.push_back(json::parse(f.body));
    return out;
  }
  bool waitPush(size_t s, const std::string& name, size_t count = 1, double secs = 10) {
    return orv::test::pollUntil([&] { return peers.framesNamed(s, name).size() >= count; }, [&] { peers.poll(); }, secs);
  }
  void ctl(const std::vector<std::string>& args) {
    std::string out;
    ASSERT_EQ(server->ctl(args, &out), 0) << out;
  }
  // Restarts the program on its state (after a stop or a kill) and logs the accounts in again.
  void restart(int accounts) {
    server->start();
    ready = server->waitReady();
    ASSERT_EQ(ready.count("ORVANE_GAME_PORT"), 1u) << server->log();
    port = server->gamePort();
    ASSERT_NO_FATAL_FAILURE(logIn(accounts));
  }
};

TEST_F(SharedWorld, APrivateMessageReachesItsReceiverAtOnceOrAtHisNextEntryAndTheBlacklistHoldsBothWays) {
  ASSERT_NO_FATAL_FAILURE(startServer(2));
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  const size_t a = enter(1);
  size_t b = enter(2);
  auto send = [&](size_t s, int64_t to, const std::string& text) {
    return ask(s, "msgid_P_SEND_PRI_MSG_REQ", {{"RecePID", to}, {"MType", 0}, {"Msg", text}})["ErrCode"];
  };
  // Online: pushed at once, with the sender's block.
  EXPECT_EQ(send(a, playerOf(2), "hello"), 0);
  ASSERT_TRUE(waitPush(b, "msgid_P_NEW_PRI_MSG_NTF"));
  const json push = pushed(b, "msgid_P_NEW_PRI_MSG_NTF").back();
  EXPECT_EQ(push["NewMsg"]["SendPID"], playerOf(1));
  EXPECT_EQ(push["NewMsg"]["RecePID"], playerOf(2));
  EXPECT_EQ(push["NewMsg"]["Msg"], base64("hello"));
  EXPECT_EQ(push["PlayerIf"][0]["PlayerID"], playerOf(1));
  EXPECT_EQ(push["PlayerIf"][0]["Nickname"], base64("P1"));
  peers.send(b, "msgid_P_SUCC_GET_NEWMSG_ACK", json{{"ChatPID", playerOf(1)}, {"MsgIdx", push["NewMsg"]["MsgIdx"]}}.dump());

  // Offline: kept for his next entry, where his list marks the sender.
  peers.close(b);
  ASSERT_TRUE(logHas("of player " + std::to_string(playerOf(2)) + " closed"));
  EXPECT_EQ(send(a, playerOf(2), "while you were away"), 0);
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  b = enter(2);
  const json list = ask(b, "msgid_P_OPEN_PRICHAT_REQ", {{"FirstFlag", 0}});
  ASSERT_EQ(list["PLst"].size(), 1u) << list.dump();
  EXPECT_EQ(list["PLst"][0]["PlayerIf"]["PlayerID"], playerOf(1));
  EXPECT_EQ(list["PLst"][0]["NewMsgFlag"], kMsgFlag);
  EXPECT_EQ(list["PLst"][0]["OnlineFlag"], kOnline);
  const json got = ask(b, "msgid_P_GETPRICHAT_PMSG_REQ", {{"PlayerID", playerOf(1)}});
  ASSERT_EQ(got["Lst"].size(), 1u) << got.dump();
  EXPECT_EQ(got["Lst"][0]["Msg"], base64("while you were away"));
  peers.send(b, "msgid_P_SUCC_GET_PMSG_ACK", json{{"PlayerID", playerOf(1)}}.dump());
  EXPECT_EQ(ask(b, "msgid_P_GETPRICHAT_PMSG_REQ", {{"PlayerID", playerOf(1)}})["Lst"].size(), 0u);

  // The blacklist: what a blocked player writes never arrives, and the
  // one who blocked him cannot write to him.
  EXPECT_EQ(ask(b, "msgid_P_ADD_BLACKLST_REQ", {{"PlayerID", playerOf(1)}})["ErrCode"], 0);
  const size_t before = peers.framesNamed(b, "msgid_P_NEW_PRI_MSG_NTF").size();
  EXPECT_EQ(send(a, playerOf(2), "let me in"), 0);
  EXPECT_EQ(send(b, playerOf(1), "no"), 14);
  peers.waitFor([] { return false; }, 0.5);
  EXPECT_EQ(peers.framesNamed(b, "msgid_P_NEW_PRI_MSG_NTF").size(), before);
  EXPECT_EQ(ask(b, "msgid_P_GETPRICHAT_PMSG_REQ", {{"PlayerID", playerOf(1)}})["Lst"].size(), 0u);
  EXPECT_EQ(ask(b, "msgid_P_OPEN_PRICHAT_REQ", {{"FirstFlag", 0}})["PLst"].size(), 0u);
  // Nobody the world has, nothing to write to.
  EXPECT_EQ(send(a, 424242, "anyone?"), 53);
}

TEST_F(SharedWorld, FriendsAreMadeAcrossSessionsFoundByNameOrIdAndToldWhenAFriendComesOnline) {
  ASSERT_NO_FATAL_FAILURE(startServer(3));
  ASSERT_NO_FATAL_FAILURE(logIn(3));
  const size_t a = enter(1);
  // Nobody the world does not have yet: player 2 has never entered.
  EXPECT_EQ(ask(a, "msgid_P_SEARCH_FRIEND_REQ", {{"Name", "P2"}})["Num"], 0);
  EXPECT_EQ(ask(a, "msgid_P_ADDORDEL_FRIEND_REQ", {{"Flag", 1}, {"PlayerID", playerOf(2)}})["ErrCode"], 53);
  size_t b = enter(2);
  peers.close(b);
  peers.close(enter(3));
  ASSERT_TRUE(logHas("of player " + std::to_string(playerOf(2)) + " closed"));
  // Found by nickname and by id, in the game or not.
  EXPECT_EQ(ask(a, "msgid_P_SEARCH_FRIEND_REQ", {{"Name", "P2"}})["PlayerLst"][0]["BaseIf"]["PlayerID"], playerOf(2));
  EXPECT_EQ(ask(a, "msgid_P_SEARCH_FRIEND_REQ", {{"Name", std::to_string(playerOf(3))}})["PlayerLst"][0]["BaseIf"]["Nickname"],
            "P3");
  EXPECT_EQ(ask(a, "msgid_P_SEARCH_FRIEND_REQ", {{"Name", "Nobody"}})["Num"], 0);
  // The request waits in his record while he is away.
  EXPECT_EQ(ask(a, "msgid_P_ADDORDEL_FRIEND_REQ", {{"Flag", 1}, {"PlayerID", playerOf(2)}})["ExType"], 0);
  ASSERT_NO_FATAL_FAILURE(logIn(3));
  b = enter(2);
  const json open = ask(b, "msgid_P_OPEN_FRIEND_REQ", {{"Ext", 0}});
  std::set<int64_t> asking;
  for (const json& r : open["ReqLst"]) asking.insert(r["PlayerID"].get<int64_t>());
  EXPECT_TRUE(asking.count(playerOf(1))) << open.dump();
  const json accepted = ask(b, "msgid_P_ACCORREF_FRIEND_REQ", {{"Flag", 1}, {"PlayerID", playerOf(1)}});
  EXPECT_EQ(accepted["ExType"], 1);
  EXPECT_EQ(accepted["FriendIf"][0]["PlayerIf"]["Nickname"], "P1");
  EXPECT_EQ(accepted["FriendIf"][0]["OnlineFlag"], kOnline);
  ASSERT_TRUE(waitPush(a, "msgid_P_ACCEPT_FRIEND_NTF"));
  EXPECT_EQ(pushed(a, "msgid_P_ACCEPT_FRIEND_NTF").back()["FriendIf"]["PlayerIf"]["PlayerID"], playerOf(2));
  bool listed = false;
  const json friends = ask(a, "msgid_P_OPEN_FRIEND_REQ", {{"Ext", 0}});
  for (const json& f : friends["FriendLst"]) listed = listed || f["PlayerIf"]["PlayerID"] == playerOf(2);
  EXPECT_TRUE(listed);
  // His next entry tells his friend in the game.
  peers.close(b);
  ASSERT_NO_FATAL_FAILURE(logIn(3));
  b = enter(2);
  ASSERT_TRUE(waitPush(a, "msgid_P_FRIEND_ONLINE_NTF"));
  EXPECT_EQ(pushed(a, "msgid_P_FRIEND_ONLINE_NTF").back(), (json{{"PlayerID", playerOf(2)}}));
}

TEST_F(SharedWorld, AnArenaChallengeBetweenTwoPlayersSwapsBothPlacesAndShowsInTheDefendersRecord) {
  // The second player's record names the place just below the first one's
  // (the shipped opponents leave 96 to 129 free).
  auto rec = shipped("entergame.json");
  rec["ArenaIf"] = {{"Rank", 121}, {"HTRank", 121}, {"LeftChlgN", 5}};
  dir.write("fixtures/entergame." + accountName(2) + ".json", rec.dump());
  ASSERT_NO_FATAL_FAILURE(startServer(2));
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  const size_t a = enter(1);
  const size_t b = enter(2);
  EXPECT_EQ(ask(a, "msgid_P_OPENARENA_REQ", {{"Ext", 0}})["Rank"], 120);
  const json open = ask(b, "msgid_P_OPENARENA_REQ", {{"Ext", 0}});
  EXPECT_EQ(open["Rank"], 121);
  const json* first = nullptr;
  for (const json& c : open["ChlgerLst"])
    if (c["PlayerIf"]["BaseIf"]["PlayerID"] == playerOf(1)) first = &c;
  ASSERT_TRUE(first) << open.dump();
  EXPECT_EQ((*first)["PlayerIf"]["BaseIf"]["Nickname"], "P1");
  EXPECT_EQ((*first)["PlayerIf"]["BaseIf"]["Rank"], 120);
  EXPECT_GT((*first)["PlayerIf"]["DefPower"].get<int64_t>(), 0);
  // The defender's team is his own: the heroes of his record.
  peers.send(b, "msgid_P_PVPB_REQ", json{{"PvpType", 2}, {"EnemyID", playerOf(1)}}.dump());
  ASSERT_TRUE(waitPush(b, "msgid_P_PVPB_NTF"));
  const json start = pushed(b, "msgid_P_PVPB_NTF").back();
  EXPECT_EQ(start["EInfo"]["PlayerID"], playerOf(1));
  EXPECT_FALSE(start["EInfo"]["HeroIf"].empty());
  peers.send(b, "msgid_P_PVPB_RET_REQ",
             json{{"PvpType", 2},
                  {"BRet", 1},
                  {"Star", 3},
                  {"P", json::object()},
                  {"BMData", devserver::world::test::honestEvidence(2, start)}}
                 .dump());
  ASSERT_TRUE(waitPush(b, "msgid_P_ARENABTOVER_NTF"));
  EXPECT_EQ(pushed(b, "msgid_P_ARENABTOVER_NTF").back()["Rank"], 120);
  // The world hears of the place taken.
  ASSERT_TRUE(waitPush(a, "msgid_P_SYS_CHAT_NTF"));
  const json line = pushed(a, "msgid_P_SYS_CHAT_NTF").back()["ChatIf"]["SysChatLst"][0];
  EXPECT_EQ(line["ChatType"], 1);
  EXPECT_EQ(line["SysChat"]["WinID"], playerOf(2));
  EXPECT_EQ(line["SysChat"]["LoseID"], playerOf(1));
  EXPECT_EQ(line["SysChat"]["WinRank"], 120);
  // Both places moved, in the ladder and in the defender's record and log.
  EXPECT_EQ(ask(a, "msgid_P_OPENARENA_REQ", {{"Ext", 0}})["Rank"], 121);
  EXPECT_EQ(record(1)["ArenaIf"]["Rank"], 121);
  EXPECT_EQ(record(2)["ArenaIf"]["Rank"], 120);
  const json log = ask(a, "msgid_P_GETCHLGLOG_REQ", {{"Ext", 0}})["LogLst"];
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["LogIf"]["ChlgID"], playerOf(2));
  EXPECT_EQ(log[0]["LogIf"]["PreRank"], 120);
  EXPECT_EQ(log[0]["LogIf"]["PostRank"], 121);
  EXPECT_EQ(log[0]["BaseIf"]["PlayerID"], playerOf(2));
  // The board of the world lists both in their new order, among the fixture's.
  const json board = ask(a, "msgid_P_GETRANKLST_REQ", {{"Ext", 0}})["RankLst"];
  std::map<int64_t, int64_t> places;
  for (const json& e : board) places[e["PlayerIf"]["BaseIf"]["PlayerID"].get<int64_t>()] = e["PlayerIf"]["BaseIf"]["Rank"].get<int64_t>();
  EXPECT_EQ(places[playerOf(2)], 120);
  EXPECT_EQ(places[playerOf(1)], 121);

  // A kill right after the next answer: both places are there, or neither moved.
  peers.send(a, "msgid_P_PVPB_REQ", json{{"PvpType", 2}, {"EnemyID", playerOf(2)}}.dump());
  ASSERT_TRUE(waitPush(a, "msgid_P_PVPB_NTF"));
  peers.send(a, "msgid_P_PVPB_RET_REQ",
             json{{"PvpType", 2},
                  {"BRet", 1},
                  {"Star", 3},
                  {"P", json::object()},
                  {"BMData", devserver::world::test::honestEvidence(2, pushed(a, "msgid_P_PVPB_NTF").back())}}
                 .dump());
  ASSERT_TRUE(waitPush(a, "msgid_P_ARENABTOVER_NTF"));
  server->kill();
  ASSERT_NO_FATAL_FAILURE(restart(2));
  EXPECT_EQ(record(1)["ArenaIf"]["Rank"], 120);
  EXPECT_EQ(record(2)["ArenaIf"]["Rank"], 121);
}

TEST_F(SharedWorld, TwoPlayersFightTheOneWorldBossInsideItsWindowAndItComesBackStrongerAfterAKill) {
  // Both above the boss's opening level.
  auto rec = shipped("entergame.json");
  rec["PlayerIf"]["Lvl"] = 50;
  dir.write("fixtures/entergame.json", rec.dump());
  // A boss the two can kill in a few fights.
  dir.write("fixtures/battleend.json", json{{"worldBoss", {{"MaxHP", 3000}}}}.dump());
  ASSERT_NO_FATAL_FAILURE(startServer(2));
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  const size_t a = enter(1);
  const size_t b = enter(2);
  // Each player's honest report of his line-up's fight against the boss of
  // the level he was shown, taking from `from` to `to`.
  std::map<std::pair<size_t, int64_t>, json> reports;
  int64_t shownLevel = 1;
  auto hit = [&](size_t s, int64_t from, int64_t to) {
    const int n = s == a ? 1 : 2;
    json& r = reports[{s, shownLevel}];
    if (r.is_null()) r = devserver::world::test::worldBossReport(record(n), playerOf(n), shownLevel);
    return ask(s, "msgid_P_WORLDBOSSBO_REQ", devserver::world::test::worldBossResult(r, from, to));
  };
  // 22:00: outside the window a result is refused.
  ASSERT_NO_FATAL_FAILURE(ctl({"clock", "midnight-7200s"}));
  EXPECT_EQ(hit(a, 1000, 900)["ErrCode"], 92);
  // 21:10 of the next day.
  ASSERT_NO_FATAL_FAILURE(ctl({"clock", "midnight-10200s"}));
  const json first = ask(a, "msgid_P_GET_WB_INFO_REQ", {{"Ext", 0}})["Info"]["WBPubData"];
  const int64_t full = first["MaxHP"];
  const int64_t level = first["BossLvl"];
  shownLevel = level;
  ASSERT_GT(full, 2000);
  EXPECT_EQ(first["CurHP"], full);
  const json one = hit(a, full, full - 1000);
  ASSERT_EQ(one["ErrCode"], 0) << one;
  EXPECT_EQ(one["Dmg"], 1000);
  EXPECT_EQ(one["Info"]["WBPubData"]["CurHP"], full - 1000);
  // The other player fights the same boss, from the hit points he was shown.
  EXPECT_EQ(ask(b, "msgid_P_GET_WB_INFO_REQ", {{"Ext", 0}})["Info"]["WBPubData"]["CurHP"], full - 1000);
  const json two = hit(b, full, full - 1500);
  ASSERT_EQ(two["ErrCode"], 0) << two;
  EXPECT_EQ(two["Dmg"], 500);
  EXPECT_EQ(two["Info"]["WBPubData"]["CurHP"], full - 1500);
  const json ranking = two["Info"]["RankLst"];
  ASSERT_EQ(ranking.size(), 2u);
  EXPECT_EQ(ranking[0]["PlayerIf"]["PlayerID"], playerOf(1));
  EXPECT_EQ(ranking[0]["LJDmg"], 1000);
  EXPECT_EQ(ranking[1]["PlayerIf"]["Nickname"], "P2");
  EXPECT_EQ(two["Info"]["SelfRank"], (json{{"Rank", 2}, {"LJDmg", 500}}));
  const json board = ask(a, "msgid_P_GET_WB_RANK_REQ", {{"Ext", 0}});
  ASSERT_EQ(board["RankLst"].size(), 2u) << board.dump();
  EXPECT_EQ(board["SelfRank"], (json{{"Rank", 1}, {"LJDmg", 1000}}));
  // The kill: everyone in the game hears of it.
  ask(a, "msgid_P_GET_WB_INFO_REQ", {{"Ext", 0}});
  EXPECT_EQ(hit(a, full, 0)["Dmg"], full - 1500);
  ASSERT_TRUE(waitPush(b, "msgid_P_SYS_CHAT_NTF"));
  EXPECT_EQ(pushed(b, "msgid_P_SYS_CHAT_NTF").back()["ChatIf"]["SysChatLst"][0]["SysChat"]["PID"], playerOf(1));
  // The next day's window: a level higher at full hit points.
  ASSERT_NO_FATAL_FAILURE(ctl({"clock", "+1d"}));
  const json next = ask(b, "msgid_P_GET_WB_INFO_REQ", {{"Ext", 0}})["Info"]["WBPubData"];
  EXPECT_EQ(next["lastChlgRes"], 1);
  EXPECT_EQ(next["BossLvl"], level);
  shownLevel = level + 1;  // the window's first fight brings the stronger boss
  const json fought = hit(b, full, full - 10);
  EXPECT_EQ(fought["Info"]["WBPubData"]["BossLvl"], level + 1);
  EXPECT_EQ(fought["Info"]["RankLst"].size(), 1u);
}

TEST_F(SharedWorld, APlayerBelowTheBoardsRowsStillHearsHisOwnPlaceOnTheWorldBoss) {
  auto rec = shipped("entergame.json");
  rec["PlayerIf"]["Lvl"] = 50;
  dir.write("fixtures/entergame.json", rec.dump());
  // The board lists one row: the second player's place lies below it.
  ASSERT_NO_FATAL_FAILURE(startServer(2, {"--board-rows", "1"}));
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  const size_t a = enter(1);
  const size_t b = enter(2);
  int64_t level = 0;
  auto hit = [&](size_t s, int n, int64_t from, int64_t to) {
    const json report = devserver::world::test::worldBossReport(record(n), playerOf(n), level);
    return ask(s, "msgid_P_WORLDBOSSBO_REQ", devserver::world::test::worldBossResult(report, from, to));
  };
  // 21:10.
  ASSERT_NO_FATAL_FAILURE(ctl({"clock", "midnight-10200s"}));
  const json shown = ask(a, "msgid_P_GET_WB_INFO_REQ", {{"Ext", 0}})["Info"]["WBPubData"];
  const int64_t full = shown["MaxHP"];
  level = shown["BossLvl"];
  ASSERT_GT(full, 2000);
  ASSERT_EQ(hit(a, 1, full, full - 1000)["Dmg"], 1000);
  ask(b, "msgid_P_GET_WB_INFO_REQ", {{"Ext", 0}});
  const json two = hit(b, 2, full, full - 1500);
  ASSERT_EQ(two["Dmg"], 500);
  EXPECT_EQ(two["Info"]["RankLst"].size(), 1u);
  EXPECT_EQ(two["Info"]["SelfRank"], (json{{"Rank", 2}, {"LJDmg", 500}}));
  const json board = ask(b, "msgid_P_GET_WB_RANK_REQ", {{"Ext", 0}});
  ASSERT_EQ(board["RankLst"].size(), 1u) << board.dump();
  EXPECT_EQ(board["RankLst"][0]["PlayerIf"]["PlayerID"], playerOf(1));
  EXPECT_EQ(board["SelfRank"], (json{{"Rank", 2}, {"LJDmg", 500}}));
}

// A fight no start message announces: the report's line-up must be the
// player's own heroes, its evidence their units, and its damage no more
// than they could deal in the fight's time (the server fights them itself).
TEST_F(SharedWorld, AWorldBossReportBeyondWhatItsLineUpCouldDealIsRefusedAndTheBossKeepsItsHitPoints) {
  auto rec = shipped("entergame.json");
  rec["PlayerIf"]["Lvl"] = 50;
  dir.write("fixtures/entergame.json", rec.dump());
  ASSERT_NO_FATAL_FAILURE(startServer(1));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const size_t a = enter(1);
  ASSERT_NO_FATAL_FAILURE(ctl({"clock", "midnight-10200s"}));  // 21:10, in the window
  const json shown = ask(a, "msgid_P_GET_WB_INFO_REQ", {{"Ext", 0}})["Info"]["WBPubData"];
  const int64_t full = shown["MaxHP"], level = shown["BossLvl"];
  const json honest = devserver::world::test::worldBossReport(record(1), playerOf(1), level);
  const int64_t dealt = honest["Dmg"];
  ASSERT_GT(dealt, 0) << honest;
  auto result = [&](const json& report, int64_t damage) {
    return ask(a, "msgid_P_WORLDBOSSBO_REQ", devserver::world::test::worldBossResult(report, full, full - damage));
  };
  // The true line-up and its fight, claiming ten times what it dealt (at least 98,500).
  EXPECT_EQ(result(honest, std::min(full, std::max<int64_t>(98500, dealt * 10))), (json{{"ErrCode", 53}}));
  // One hit of its evidence far above any its hero dealt.
  json grown = honest;
  json evidence = json::parse(honest["BMData"].get<std::string>());
  ASSERT_FALSE(evidence["MyIf"][0]["ALst"].empty()) << evidence;
  evidence["MyIf"][0]["ALst"][0]["A"] = 1e9;
  grown["BMData"] = evidence.dump();
  EXPECT_EQ(result(grown, dealt), (json{{"ErrCode", 53}}));
  // A line-up naming a hero the player does not hold.
  json stranger = honest;
  json lineUp = json::parse(honest["HeroInfo"].get<std::string>());
  lineUp["HeroFmt"]["HeroLst"][0]["HeroID"] = 999999;
  stranger["HeroInfo"] = lineUp.dump();
  EXPECT_EQ(result(stranger, dealt), (json{{"ErrCode", 53}}));
  // None of them touched the boss; the fight as it was dealt counts.
  EXPECT_EQ(ask(a, "msgid_P_GET_WB_INFO_REQ", {{"Ext", 0}})["Info"]["WBPubData"]["CurHP"], full);
  const json counted = result(honest, dealt);
  EXPECT_EQ(counted["Dmg"], dealt) << counted;
  EXPECT_EQ(counted["Info"]["WBPubData"]["CurHP"], full - dealt);
}

TEST_F(SharedWorld, AchievementsAreWonOnceInTheWorldByPlayAndOutlastTheServer) {
  // Player 1 at level 72, player 2 at 80, both with strong heroes.
  auto record = [](int64_t lvl) {
    auto rec = shipped("entergame.json");
    rec["PlayerIf"]["Lvl"] = lvl;
    for (json& h : rec["HeroLst"]["HeroIf"]) {
      h["Lvl"] = 60;
      h["Star"] = 5;
      h["Color"] = 40;
    }
    return rec;
  };
  dir.write("fixtures/entergame." + accountName(1) + ".json", record(72).dump());
  dir.write("fixtures/entergame." + accountName(2) + ".json", record(80).dump());
  // Every achievement free at the start.
  dir.write("fixtures/achieve.json", "{}");
  ASSERT_NO_FATAL_FAILURE(startServer(2));
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  auto holders = [&](size_t s) {
    std::map<int64_t, int64_t> out;
    const json list = ask(s, "msgid_P_OPEN_ACHIEVE_REQ", {{"Ext", 0}});
    for (const json& e : list["AchieveLst"])
      out[e["Achieve"]["AchieveID"].get<int64_t>()] = e["BaseIf"]["PlayerID"].get<int64_t>();
    return out;
  };
  // Level 70 (14) is the first one's; 75 (13) and 80 (12) the second's, who comes after.
  const size_t a = enter(1);
  EXPECT_EQ(holders(a)[14], playerOf(1));
  EXPECT_FALSE(holders(a).count(13));
  const size_t b = enter(2);
  std::map<int64_t, int64_t> won = holders(b);
  EXPECT_EQ(won[14], playerOf(1));
  EXPECT_EQ(won[13], playerOf(2));
  EXPECT_EQ(won[12], playerOf(2));
  EXPECT_FALSE(won.count(11));
  // Every player in the game hears of a win.
  ASSERT_TRUE(waitPush(a, "msgid_P_NEW_ACHIEVE_NTF", 2));
  EXPECT_EQ(pushed(a, "msgid_P_NEW_ACHIEVE_NTF")[0]["Achieve"]["BaseIf"]["PlayerID"], playerOf(2));
  // The client reports a power achievement may be due: the server reckons
  // the arena defence's power itself, and the first to report wins it.
  ask(b, "msgid_P_GETONEMSG_REQ", {{"MsgIdx", 0}, {"AFlag", 1}, {"Power", 1}});
  ask(a, "msgid_P_GETONEMSG_REQ", {{"MsgIdx", 0}, {"AFlag", 1}, {"Power", 1}});
  won = holders(a);
  EXPECT_EQ(won[18], playerOf(2)) << "the defence's power passes 50000";
  // The holders outlast the server.
  server->kill();
  ASSERT_NO_FATAL_FAILURE(restart(2));
  const std::map<int64_t, int64_t> kept = holders(enter(1));
  EXPECT_EQ(kept.at(14), playerOf(1));
  EXPECT_EQ(kept.at(12), playerOf(2));
  EXPECT_EQ(kept.at(18), playerOf(2));
}

TEST_F(SharedWorld, ThePeerlessLadderHoldsBothPlayersAndASeriesBetweenThemMovesBothTogether) {
  dir.write("fixtures/series.json", shipped("series.json").dump());
  ASSERT_NO_FATAL_FAILURE(startServer(2));
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  const size_t a = enter(1);
  const size_t b = enter(2);
  // The first takes the fixture's starting place, the second the first below everyone.
  EXPECT_EQ(ask(a, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}})["Rank"], 21);
  EXPECT_EQ(ask(b, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}})["Rank"], 32);
  std::map<int64_t, int64_t> places;
  const json board = ask(b, "msgid_P_GETRANKLST_AL_REQ", {{"Ext", 0}});
  for (const json& r : board["RankLst"]) places[r["PlayerIf"]["PlayerID"].get<int64_t>()] = r["Rank"].get<int64_t>();
  EXPECT_EQ(board["RankLst"].size(), 32u);
  EXPECT_EQ(places[playerOf(1)], 21);
  EXPECT_EQ(places[playerOf(2)], 32);
  // Two exchanges on, the second is offered the first, his teams his own.
  ask(b, "msgid_P_REFRESHCHLGERS_AL_REQ", {{"Ext", 0}});
  const json offer = ask(b, "msgid_P_REFRESHCHLGERS_AL_REQ", {{"Ext", 0}})["ChlgerLst"];
  const json* first = nullptr;
  for (const json& e : offer)
    if (e["BaseIf"]["PlayerID"] == playerOf(1)) first = &e;
  ASSERT_TRUE(first) << offer.dump();
  EXPECT_EQ((*first)["BaseIf"]["Nickname"], "P1");
  EXPECT_EQ((*first)["HeroFmt"].size(), 3u);
  const json start = ask(b, "msgid_P_PVPB_LOG_START_REQ", {{"BSID", 0}, {"PvpType", 10}, {"EnemyID", playerOf(1)}});
  ASSERT_EQ(start["ErrCode"], 0) << start.dump();
  const json over = ask(b, "msgid_P_ARENABTOVER_AL_REQ", {{"Ext", 0}});
  ASSERT_EQ(over["ErrCode"], 0) << over.dump();
  const bool won = over["BTRlt"] == 1;
  // Both places moved together, or neither; the defender's log holds the series.
  EXPECT_EQ(ask(b, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}})["Rank"], won ? 21 : 32);
  EXPECT_EQ(ask(a, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}})["Rank"], won ? 32 : 21);
  const json log = ask(a, "msgid_P_GETCHLGLOG_AL_REQ", {{"Ext", 0}})["LogLst"];
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["LogIf"]["ChlgID"], playerOf(2));
  EXPECT_EQ(log[0]["LogIf"]["BeChlgID"], playerOf(1));
  EXPECT_EQ(log[0]["LogIf"]["PostRank"], won ? 32 : 21);
}

// The free duels of two players of the world (the shipped duel world, its
// scripted inviter off, answers waiting 2 s, the battles fast and short).
constexpr int64_t kAScore = 3000, kBScore = 2900;

class DuelWorld : public SharedWorld {
 protected:
  void SetUp() override {
    json f = shipped("ladder.json");
    f.erase("inviter");
    f["answerSecs"] = 2;
    f["battleSpeed"] = 60;
    f["battleLimitSecs"] = 20;
    // Both at the top of the board, so that it lists them.
    f["accounts"] = {{accountName(1), {{"Score", kAScore}, {"Match", true}}},
                     {accountName(2), {{"Score", kBScore}, {"Match", true}}}};
    dir.write("fixtures/ladder.json", f.dump());
    // Each starts without a free-duel line-up: lineUp() saves one.
    json seed = shipped("entergame.json");
    json lines = json::array();
    for (const json& line : seed["FmtIf"]["FmtIf"])
      if (line["FmtType"] != 7) lines.push_back(line);
    seed["FmtIf"] = {{"FmtNum", lines.size()}, {"FmtIf", lines}};
    dir.write("fixtures/entergame.json", seed.dump());
    ASSERT_NO_FATAL_FAILURE(startServer(4));
    ASSERT_NO_FATAL_FAILURE(logIn(4));
  }
  // Saves the free-duel line-up of the record's first heroes.
  void lineUp(size_t s) {
    json slots = json::array();
    for (int64_t i = 0; i < 9; ++i) slots.push_back({{"HeroID", i < 3 ? i + 1 : 0}, {"HirePID", 0}});
    ASSERT_EQ(ask(s, "msgid_P_FMT_REQ", {{"FmtType", 7}, {"HeroIf", slots}})["ErrCode"], 0);
  }
  json invite(size_t s, int64_t whom) { return ask(s, "msgid_P_BT_INVT_REQ", {{"EnemyID", whom}}); }
};

TEST_F(DuelWorld, AnInvitationToAPlayerWhoCannotDuelIsRefusedBeforeAnyLoading) {
  const size_t a = enter(1);
  const size_t c = enter(3);  // matching off
  peers.close(enter(4));
  ASSERT_TRUE(logHas("of player " + std::to_string(playerOf(4)) + " closed"));
  lineUp(a);
  // Not in the game.
  EXPECT_EQ(invite(a, playerOf(4))["ErrCode"], 78);
  // Not taking invitations: his record comes back in truce.
  const json truce = invite(a, playerOf(3));
  EXPECT_EQ(truce["NewFlag"], 1);
  EXPECT_EQ(truce["NewEnemy"][0]["State"], 0);
  EXPECT_EQ(truce["NewEnemy"][0]["PlayerIf"]["BaseIf"]["PlayerID"], playerOf(3));
  EXPECT_EQ(pushed(c, "msgid_P_BT_INVT_NTF").size(), 0u);
  // Taking them but without a line-up of his own: in truce too.
  const size_t b = enter(2);
  EXPECT_EQ(invite(a, playerOf(2))["NewFlag"], 1);
  lineUp(b);
  // Answering another invitation: busy.
  EXPECT_EQ(invite(a, playerOf(2))["State"], 1);
  lineUp(c);
  EXPECT_EQ(ask(c, "msgid_P_SETMATCH_REQ", {{"IsAcpt", 1}})["IsAcpt"], 1);
  EXPECT_EQ(invite(c, playerOf(2))["State"], 2);
  EXPECT_EQ(pushed(b, "msgid_P_BT_INVT_NTF").size(), 1u);
  // Himself.
  EXPECT_EQ(invite(a, playerOf(1))["ErrCode"], 81);
}

TEST_F(DuelWorld, ARefusalAndATimeOutReachTheInviterAndAnAnswerAfterTheTimeOutStartsNothing) {
  const size_t a = enter(1);
  const size_t b = enter(2);
  lineUp(a);
  lineUp(b);
  EXPECT_EQ(invite(a, playerOf(2))["State"], 1);
  ASSERT_TRUE(waitPush(b, "msgid_P_BT_INVT_NTF"));
  const json invitation = pushed(b, "msgid_P_BT_INVT_NTF").back();
  EXPECT_EQ(invitation["ChalIf"]["PlayerIf"]["BaseIf"]["PlayerID"], playerOf(1));
  EXPECT_EQ(invitation["GuestIf"]["Nickname"], "P1");
  EXPECT_EQ(ask(b, "msgid_P_PROC_INVT_REQ", {{"IsAcpt", 0}, {"ChalID", playerOf(1)}})["ErrCode"], 0);
  ASSERT_TRUE(waitPush(a, "msgid_P_PROC_INVT_NTF"));
  EXPECT_EQ(pushed(a, "msgid_P_PROC_INVT_NTF").back(), (json{{"ErrCode", 0}, {"IsAcpt", 0}, {"HostID", playerOf(2)}}));
  // Unanswered, the invitation runs out for both.
  EXPECT_EQ(invite(a, playerOf(2))["State"], 1);
  ASSERT_TRUE(waitPush(a, "msgid_P_PROC_INVT_NTF", 2, 10));
  EXPECT_EQ(pushed(a, "msgid_P_PROC_INVT_NTF").back()["IsAcpt"], 0);
  EXPECT_EQ(ask(b, "msgid_P_PROC_INVT_REQ", {{"IsAcpt", 1}, {"ChalID", playerOf(1)}})["ErrCode"], 53);
  EXPECT_EQ(pushed(b, "msgid_P_PVPB_NTF").size(), 0u);
}

TEST_F(DuelWorld, AnAcceptedDuelLoadsBothPlayersRunsOnTheServerAndEndsWithBothResults) {
  const size_t a = enter(1);
  const size_t b = enter(2);
  lineUp(a);
  lineUp(b);
  // Each sees the other among his opponents, available.
  bool offered = false;
  const json opening = ask(a, "msgid_P_OPENLADDER_REQ", {{"Ext", 0}});
  for (const json& e : opening["EnemyIf"])
    offered = offered || (e["PlayerIf"]["BaseIf"]["PlayerID"] == playerOf(2) && e["State"] == 1);
  EXPECT_TRUE(offered);
  EXPECT_EQ(invite(a, playerOf(2))["State"], 1);
  ASSERT_TRUE(waitPush(b, "msgid_P_BT_INVT_NTF"));
  EXPECT_EQ(ask(b, "msgid_P_PROC_INVT_REQ", {{"IsAcpt", 1}, {"ChalID", playerOf(1)}})["ErrCode"], 0);
  ASSERT_TRUE(waitPush(a, "msgid_P_PROC_INVT_NTF"));
  EXPECT_EQ(pushed(a, "msgid_P_PROC_INVT_NTF").back(), (json{{"ErrCode", 0}, {"IsAcpt", 1}, {"HostID", playerOf(2)}}));
  // In a duel now: nobody else may invite either.
  const size_t c = enter(3);
  lineUp(c);
  EXPECT_EQ(invite(c, playerOf(1))["State"], 2);
  // The inviter's start brings both sides to both.
  peers.send(a, "msgid_P_PVPB_REQ", json{{"PvpType", 1}, {"EnemyID", playerOf(2)}}.dump());
  ASSERT_TRUE(waitPush(a, "msgid_P_PVPB_NTF"));
  ASSERT_TRUE(waitPush(b, "msgid_P_PVPB_NTF"));
  const json mine = pushed(a, "msgid_P_PVPB_NTF").back(), theirs = pushed(b, "msgid_P_PVPB_NTF").back();
  EXPECT_EQ(mine["MInfo"]["PlayerID"], playerOf(1));
  EXPECT_EQ(mine["EInfo"]["PlayerID"], playerOf(2));
  EXPECT_EQ(theirs["MInfo"]["PlayerID"], playerOf(2));
  EXPECT_EQ(theirs["EInfo"]["PlayerID"], playerOf(1));
  EXPECT_EQ(theirs["MInfo"]["HeroIf"].size(), 3u);
  // Each player's progress reaches the other.
  const json half = ask(a, "msgid_P_PVPB_PERC_REQ", {{"PlayerID", playerOf(1)}, {"PerCent", 50}});
  EXPECT_EQ(half, (json{{"ErrCode", 0}, {"PlayerID1", playerOf(1)}, {"PerCent1", 50}, {"PlayerID2", playerOf(2)},
                        {"PerCent2", 0}}));
  ASSERT_TRUE(waitPush(b, "msgid_P_PVPB_PERC_NTF"));
  const json told = pushed(b, "msgid_P_PVPB_PERC_NTF").back();
  EXPECT_EQ(told["PlayerID2"], playerOf(1));
  EXPECT_EQ(told["PerCent2"], 50);
  EXPECT_EQ(ask(b, "msgid_P_PVPB_PERC_REQ", {{"PlayerID", playerOf(2)}, {"PerCent", 100}})["PerCent2"], 50);
  EXPECT_EQ(ask(a, "msgid_P_PVPB_PERC_REQ", {{"PlayerID", playerOf(1)}, {"PerCent", 100}})["PerCent2"], 100);
  // The battle runs on the server; both players see it and both hear its end.
  ASSERT_TRUE(waitPush(a, "msgid_P_PVPB_DATA_NTF", 1, 10));
  ASSERT_TRUE(waitPush(b, "msgid_P_PVPB_DATA_NTF", 1, 10));
  ASSERT_TRUE(waitPush(a, "msgid_P_LDBTOVER_NTF", 1, 30));
  ASSERT_TRUE(waitPush(b, "msgid_P_LDBTOVER_NTF", 1, 30));
  const json overA = pushed(a, "msgid_P_LDBTOVER_NTF").back(), overB = pushed(b, "msgid_P_LDBTOVER_NTF").back();
  EXPECT_EQ(overA, overB);
  EXPECT_EQ(overA["ErrCode"], 0);
  const bool inviterWon = overA["BTRlt"] == 1;
  EXPECT_EQ(overA["ChallIf"]["PlayerIf"]["BaseIf"]["PlayerID"], playerOf(1));
  const int64_t aAfter = kAScore + (inviterWon ? 15 : -15), bAfter = kBScore + (inviterWon ? -15 : 15);
  EXPECT_EQ(overA["ChallIf"]["PlayerIf"]["BaseIf"]["Score"], aAfter);
  EXPECT_EQ(overA["BeChallIf"]["PlayerIf"]["BaseIf"]["Score"], bAfter);
  // Both records keep the duel.
  EXPECT_EQ(record(1)["server"]["Ladder"]["Score"], aAfter);
  EXPECT_EQ(record(2)["server"]["Ladder"]["Score"], bAfter);
  EXPECT_EQ(ask(b, "msgid_P_FTLOG_REQ", {{"Ext", 0}})["LogLst"][0]["Log"]["ChlgID"], playerOf(1));
  // The board of the world holds both at their scores.
  std::map<int64_t, int64_t> scores;
  const json board = ask(c, "msgid_P_SCOREBOARD_REQ", {{"Ext", 0}});
  for (const json& r : board["TopLst"])
    scores[r["PlayerIf"]["BaseIf"]["PlayerID"].get<int64_t>()] = r["PlayerIf"]["BaseIf"]["Score"].get<int64_t>();
  EXPECT_EQ(scores[playerOf(1)], aAfter);
  EXPECT_EQ(scores[playerOf(2)], bAfter);
}

TEST_F(DuelWorld, APlayerWhoLeavesWhileLoadingLosesTheDuel) {
  const size_t a = enter(1);
  const size_t b = enter(2);
  lineUp(a);
  lineUp(b);
  invite(a, playerOf(2));
  ASSERT_TRUE(waitPush(b, "msgid_P_BT_INVT_NTF"));
  ask(b, "msgid_P_PROC_INVT_REQ", {{"IsAcpt", 1}, {"ChalID", playerOf(1)}});
  ASSERT_TRUE(waitPush(a, "msgid_P_PROC_INVT_NTF"));
  peers.send(a, "msgid_P_PVPB_REQ", json{{"PvpType", 1}, {"EnemyID", playerOf(2)}}.dump());
  ASSERT_TRUE(waitPush(b, "msgid_P_PVPB_NTF"));
  peers.close(b);
  ASSERT_TRUE(waitPush(a, "msgid_P_LDBTOVER_NTF", 1, 15));
  EXPECT_EQ(pushed(a, "msgid_P_LDBTOVER_NTF").back()["BTRlt"], 1);
  EXPECT_EQ(record(2)["server"]["Ladder"]["Score"], kBScore - 15);
}

TEST_F(SharedWorld, KilledMidBurstEveryAnsweredPrivateMessageIsThereOnce) {
  ASSERT_NO_FATAL_FAILURE(startServer(2));
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  peers.close(enter(2));
  const size_t a = enter(1);
  constexpr int kMessages = 300;
  for (int i = 0; i < kMessages; ++i)
    peers.send(a, "msgid_P_SEND_PRI_MSG_REQ",
               json{{"RecePID", playerOf(2)}, {"MType", 0}, {"Msg", "m" + std::to_string(i)}}.dump());
  ASSERT_TRUE(peers.waitFor([&] { return peers.framesNamed(a, "msgid_P_SEND_PRI_MSG_ACK").size() >= 40; }));
  server->kill();
  peers.poll();
  const size_t answered = peers.framesNamed(a, "msgid_P_SEND_PRI_MSG_ACK").size();
  ASSERT_NO_FATAL_FAILURE(restart(2));
  const json waiting = record(2)["server"]["PriChat"]["waiting"];
  // The receiver keeps his newest hundred: those are the last kept, in order, each once.
  const size_t kept = waiting.size();
  ASSERT_GE(kept, std::min<size_t>(answered, 100));
  const int last = std::stoi(waiting.back()["Msg"].get<std::string>().substr(1));
  EXPECT_GE(last + 1, static_cast<int>(answered));
  for (size_t i = 0; i < kept; ++i)
    EXPECT_EQ(waiting[i]["Msg"], "m" + std::to_string(last - static_cast<int>(kept - 1 - i)));
}

TEST_F(SharedWorld, AnAccountMadeHereLogsInAfterAKillAndItsNameAndIdAreNeverHandedOutAgain) {
  ASSERT_NO_FATAL_FAILURE(startServer(1));
  const std::string centre = ready["ORVANE_USER_CENTER"], ca = ready["ORVANE_CA_FILE"];
  const json quick = orv::test::askUserCenter(centre, ca, "/quickreg", {{"DeviceID", "t"}});
  ASSERT_EQ(quick["ErrCode"], 0) << quick.dump();
  const std::string name = quick["UserName"], password = quick["Password"];
  auto login = orv::test::logInAccounts(centre, ca, {{name, password}});
  ASSERT_EQ(login.count(name), 1u);
  const int64_t userId = login[name].userId;
  const json zone = orv::test::askUserCenter(centre, ca, "/selzone", {{"UserID", userId}, {"SelZoneID", 4}});
  ASSERT_EQ(zone["ErrCode"], 0) << zone.dump();
  const int64_t playerId = zone["PlayerID"];
  size_t s = peers.open(port);
  peers.send(s, "msgid_P_ENTERGS_REQ", orv::test::enterGameBody(login[name], playerId));
  ASSERT_TRUE(waitPush(s, "msgid_P_ENTERGS_ACK"));
  const json first = pushed(s, "msgid_P_ENTERGS_ACK").back();
  EXPECT_EQ(first["ErrCode"], 0);
  peers.send(s, "msgid_P_CHG_MID_REQ", json{{"MID", 2}}.dump());
  ASSERT_TRUE(waitPush(s, "msgid_P_CHG_MID_ACK"));

  server->kill();
  server->start();
  ready = server->waitReady();
  port = server->gamePort();
  const std::string centre2 = ready["ORVANE_USER_CENTER"], ca2 = ready["ORVANE_CA_FILE"];
  auto again = orv::test::logInAccounts(centre2, ca2, {{name, password}});
  ASSERT_EQ(again.count(name), 1u) << server->log();
  EXPECT_EQ(again[name].userId, userId);
  const json zoneAgain = orv::test::askUserCenter(centre2, ca2, "/selzone", {{"UserID", userId}, {"SelZoneID", 4}});
  EXPECT_EQ(zoneAgain["PlayerID"], playerId);
  s = peers.open(port);
  peers.send(s, "msgid_P_ENTERGS_REQ", orv::test::enterGameBody(again[name], playerId));
  ASSERT_TRUE(waitPush(s, "msgid_P_ENTERGS_ACK"));
  const json back = pushed(s, "msgid_P_ENTERGS_ACK").back();
  EXPECT_EQ(back["PlayerIf"]["MID"], 2);
  EXPECT_EQ(back["PlayerIf"]["Nickname"], first["PlayerIf"]["Nickname"]);
  // The next account is a new one: its own name, id and player.
  const json next = orv::test::askUserCenter(centre2, ca2, "/quickreg", {{"DeviceID", "t"}});
  ASSERT_EQ(next["ErrCode"], 0);
  EXPECT_NE(next["UserName"], name);
  auto nextLogin = orv::test::logInAccounts(centre2, ca2, {{next["UserName"], next["Password"]}});
  ASSERT_EQ(nextLogin.size(), 1u);
  EXPECT_GT(nextLogin.begin()->second.userId, userId);
}

}  // namespace world_shared_test
}  // namespace
}  // namespace orv::app::devworld_test
