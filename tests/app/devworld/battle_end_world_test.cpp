// The development server's ends of battles against the built server: the
// campaign report of a started fight paid by the battle-end fixture and the
// start's drops, the half-PvP result answered by its kind's notice, the
// series result and the post-battle messages with their checks.
#include "HonestEvidence.h"
#include "WorldFixture.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

class BattleEndWorld : public WorldFixture {
 protected:
  void SetUp() override {
    auto fixture = orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/battleend.json");
    ASSERT_TRUE(fixture);
    dir.write("fixtures/battleend.json", *fixture);
    startServer(1);
    logIn(1);
    s = enter(1, &entry);
  }
  // The notice pushed after a request that has no acknowledgement of its own.
  json pushed(const std::string& request, const json& body, const std::string& notice) {
    const size_t before = peers.framesNamed(s, notice).size();
    peers.send(s, request, body.dump());
    EXPECT_TRUE(peers.waitFor([&] { return peers.framesNamed(s, notice).size() > before; })) << notice;
    auto got = peers.framesNamed(s, notice);
    return got.size() > before ? json::parse(got.back().body) : json();
  }
  // A report of the fight on stage 16-2 (the shared record's next).
  static json report(int ret, int star) {
    return {{"ItemID", 1},  {"BRet", ret}, {"Star", star},
            {"BoxNum", 0},  {"BossD", 0},  {"BMData", devserver::world::test::stageEvidence(16, 2)}};
  }
  // An arena report with the evidence of the start answer.
  static json arenaReport(int ret, int star, const json& start) {
    return {{"PvpType", 2}, {"BRet", ret}, {"Star", star}, {"P", json::object()},
            {"BMData", devserver::world::test::honestEvidence(2, start)}};
  }
  json entry;
  size_t s = 0;
};

TEST_F(BattleEndWorld, AWonCampaignFightRecordsTheStageAndPaysTheFixture) {
  const int64_t coin = entry["PlayerIf"]["Coin"].get<int64_t>();
  // No report without its fight's start.
  EXPECT_EQ(ask(s, "msgid_P_INSTBO_REQ", report(1, 3)), (json{{"ErrCode", 53}}));
  const json start = ask(s, "msgid_P_INSTP_REQ", {{"ID", 16}, {"SID", 2}});
  ASSERT_EQ(start["ErrCode"], 0) << start;
  json ack = ask(s, "msgid_P_INSTBO_REQ", report(1, 3));
  ASSERT_EQ(ack["ErrCode"], 0) << ack;
  EXPECT_EQ(ack["PassFlag"], 1);
  // The fixture player reached sub-stage 1 of stage 16: the next is its 2.
  EXPECT_EQ(ack["InsType"], 1);  // a normal stage
  EXPECT_EQ(ack["InsIf"]["ID"], 16);
  EXPECT_EQ(ack["InsIf"]["SID"], 2);
  EXPECT_EQ(ack["InsIf"]["Score"], 3);
  EXPECT_EQ(record()["InstIf"]["NSID"], 2);
  ASSERT_EQ(ack["PassLvlIf"].size(), 1u);
  const json& enc = ack["PassLvlIf"][0]["Enc"];
  EXPECT_EQ(enc["EncNum"], enc["EncInfo"].size());
  bool coins = false, heroExp = false;
  json items = json::array();
  for (const json& r : enc["EncInfo"]) {
    if (r["ID"] == 1) coins = r["CurValue"] == coin + 50 && r["Param1"] == 50;
    if (r["ID"] == 4) items.push_back({{"ID", r["Param2"]}, {"Num", r["Param1"]}});
    if (r["ID"] == 5 && r["Param2"] != 0) heroExp = r["Param1"] == 15 && r["Param3"].get<int64_t>() > 0;
  }
  EXPECT_TRUE(coins && heroExp) << enc;
  EXPECT_EQ(items, start["EIData"]);  // the drops the start rolled
  EXPECT_EQ(record()["PlayerIf"]["Coin"], coin + 50);
  // The win took the stage's stamina.
  EXPECT_EQ(ack["VitIf"]["CurVit"], entry["PlayerIf"]["VitIf"]["CurVit"].get<int64_t>() - 6);

  ASSERT_EQ(ask(s, "msgid_P_INSTP_REQ", {{"ID", 17}, {"SID", 0}})["ErrCode"], 0);
  ack = ask(s, "msgid_P_INSTBO_REQ",
            {{"ItemID", 1}, {"BRet", 2}, {"Star", 1}, {"BoxNum", 0}, {"BossD", 0},
             {"BMData", devserver::world::test::stageEvidence(17, 0)}});
  EXPECT_EQ(ack["PassFlag"], 0);
  EXPECT_FALSE(ack.contains("PassLvlIf"));
  EXPECT_EQ(record()["PlayerIf"]["Coin"], coin + 50);
}

TEST_F(BattleEndWorld, AnArenaResultComesAsTheArenaNoticeWithTheNewRank) {
  // The shared record at 120 is offered the Rook at 95.
  json start = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 2}, {"EnemyID", 20095}});
  ASSERT_EQ(start["ErrCode"], 0);
  json n = pushed("msgid_P_PVPB_RET_REQ", arenaReport(1, 3, start), "msgid_P_ARENABTOVER_NTF");
  ASSERT_EQ(n["ErrCode"], 0) << n;
  EXPECT_EQ(n["BTRlt"], 1);
  EXPECT_EQ(n["Rank"], 95);
  EXPECT_EQ(n["BeCName"], "白鸦");
  EXPECT_GT(n["BLIdx"].get<int64_t>(), 0);
  EXPECT_FALSE(n.contains("BrkEnc"));  // 95 is no better than the best rank, 88
  EXPECT_EQ(n["HTRank"], 88);
  EXPECT_EQ(record()["ArenaIf"]["Rank"], 95);

  const json offered = ask(s, "msgid_P_OPENARENA_REQ", {{"Ext", 0}})["ChlgerLst"];
  ASSERT_FALSE(offered.empty());
  const json enemy = offered.back()["PlayerIf"]["BaseIf"]["PlayerID"];
  start = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 2}, {"EnemyID", enemy}});
  ASSERT_EQ(start["ErrCode"], 0);
  n = pushed("msgid_P_PVPB_RET_REQ", arenaReport(2, 1, start), "msgid_P_ARENABTOVER_NTF");
  EXPECT_EQ(n["Rank"], 95);
  EXPECT_EQ(n["FailCD"], 600);
  EXPECT_FALSE(n.contains("BrkEnc"));
}

TEST_F(BattleEndWorld, TheOtherKindsTheSeriesAndTheBoardAnswer) {
  EXPECT_EQ(pushed("msgid_P_PVPB_RET_REQ",
                   {{"PvpType", 6}, {"BRet", 1}, {"Star", 1}, {"P", json::object()}, {"BMData", "{}"}},
                   "msgid_P_UINS_CHLG_END_NTF")["BExt"],
            0);
  EXPECT_EQ(pushed("msgid_P_PVPB_RET_REQ",
                   {{"PvpType", 5}, {"BRet", 2}, {"Star", 1}, {"P", json::object()}, {"BMData", "{}"}},
                   "msgid_P_EVIL_BATTLE_END_NTF")["BRet"],
            2);
  // The tower's report follows the fight its challenge started (the record
  // stands at step 3 with area 21 chosen).
  EXPECT_EQ(ask(s, "msgid_P_TOWERBO_REQ", {{"BRet", 1}, {"BMData", "{}"}, {"HpMpIf", json::object()}}),
            (json{{"ErrCode", 53}}));
  ASSERT_EQ(ask(s, "msgid_P_TOWERCHLG_REQ", {{"SAType", 21}})["ErrCode"], 0);
  json tower =
      ask(s, "msgid_P_TOWERBO_REQ",
          {{"BRet", 1},
           {"BMData", "{}"},
           {"HpMpIf", {{"BtTime", 9}, {"HeroIf", {{{"Idx", 1}, {"CurHP", 3}}}}, {"MonsterIf", json::array()}}}});
  EXPECT_EQ(tower["BtHeroNum"], 1);
  EXPECT_EQ(tower["BtTime"], 9);
  // The world boss takes results in its window only: 21:10 server time.
  std::string out;
  ASSERT_EQ(server->ctl({"clock", "midnight-10200s"}, &out), 0) << out;
  // The fixture player's level is below the boss's opening level and nobody
  // of this world is above it: the boards say it is closed, and its result
  // is refused (level_not_enough); nothing is counted.
  const int64_t level = ask(s, "msgid_P_GET_WB_INFO_REQ", {{"Ext", 0}})["Info"]["WBPubData"]["BossLvl"];
  const json fought = devserver::world::test::worldBossReport(record(), playerOf(1), level);
  EXPECT_EQ(ask(s, "msgid_P_GET_WB_RANK_REQ", {{"Ext", 0}}), (json{{"ErrCode", 53}}));
  EXPECT_EQ(ask(s, "msgid_P_WORLDBOSSBO_REQ", devserver::world::test::worldBossResult(fought, 5000, 3800)),
            (json{{"ErrCode", 52}}));
  EXPECT_EQ(ask(s, "msgid_P_GET_WB_INFO_REQ", {{"Ext", 0}})["Info"]["WBPubData"]["CurHP"], 100000);
  json series = ask(s, "msgid_P_ARENABTOVER_SKY_REQ", {{"Ext", 0}});
  EXPECT_EQ(series["BTRlt"], 1);
  EXPECT_EQ(series["ChlgRlt"], "1110");

  EXPECT_EQ(ask(s, "msgid_P_LVMSG_REQ", {{"PvpType", 2}, {"NoteType", 3}, {"ChlgMsg", ""}})["ErrCode"], 0);
  EXPECT_EQ(ask(s, "msgid_P_LVCHLGMSG_REQ", {{"ChlgMsg", "well fought"}})["ErrCode"], 0);
  // A text beyond the cut is a broken request: the session ends.
  peers.send(s, "msgid_P_LVCHLGMSG_REQ", json{{"ChlgMsg", std::string(200, 'x')}}.dump());
  EXPECT_TRUE(peers.waitFor([&] { return peers.closedByPeer(s); }));
}

}  // namespace
}  // namespace orv::app::devworld_test
