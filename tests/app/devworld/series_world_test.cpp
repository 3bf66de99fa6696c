// The development server's peerless and sky arenas, in process on the
// shipped series.json (the series' pace cut short) and the account's
// record: the open answers, purchases and clears, the refreshed offer, a
// series started and served fight by fight with its fight count, its end
// asked for or arriving on its own with the score push, the series a peer
// starts against the player's defence, and bad input refused.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "WorldSteps.h"
#include "app/devworld/InProcessWorld.h"
#include "platform/FileSystem.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/SeriesFixture.h"

namespace orv::devserver::world::series_world_test {
namespace {

using nlohmann::json;

constexpr int64_t kMe = 23456;
constexpr int64_t kPeerless = 10, kSky = 11;

// The shipped arenas at the given pace (0.001: a series over almost at
// once) and no peer on a timer.
json seriesAtPace(double pace) {
  json f = orv::app::devworld_test::shippedFixture("series.json");
  f["pace"] = pace;
  f.erase("peer");
  return f;
}

class SeriesWorld : public test::InProcessWorldBase {
 protected:
  virtual double pace() const { return 0.001; }
  virtual json fixture() const { return seriesAtPace(pace()); }
  void SetUp() override {
    WorldServices services;
    services.admit = [](const json& r) {
      const int64_t id = r.value("PlayerID", int64_t{0});
      return Admission{0, id == kMe ? std::string("23456") : "acct" + std::to_string(id), id};
    };
    json seed = orv::app::devworld_test::shippedFixture("entergame.23456.json");
    // The first peerless attack line-up saved: heroes 6 and 7 at places 2 and 5.
    json slots = json::array();
    for (int k = 1; k <= 9; ++k) slots.push_back({{"HeroID", k == 2 ? 6 : k == 5 ? 7 : 0}, {"HirePID", 0}});
    seed["FmtIf"]["FmtIf"].push_back({{"FmtType", 27}, {"HeroIf", slots}});
    services.seedRecord = [seed](const std::string&) { return seed; };
    services.fixtures["series"] = fixture();
    services.fixtures["live"] = orv::app::devworld_test::shippedFixture("live.json");
    startWorld(std::move(services), addAllHandlers);
    s = enter(kMe);
  }
  std::size_t countOf(const std::string& name) { return peers.framesNamed(s, name).size(); }
  json lastOf(const std::string& name) { return json::parse(peers.framesNamed(s, name).back().body); }
  json startSeries(int64_t kind, int64_t enemy) {
    return ask(s, "msgid_P_PVPB_LOG_START_REQ", {{"BSID", 0}, {"BattleIdx", 0}, {"PvpType", kind}, {"EnemyID", enemy}});
  }
  // Every batch of one fight, from the start to AllFlag 1.
  std::vector<json> batchesOf(int64_t bsid, int64_t fight, int64_t kind) {
    std::vector<json> out;
    int64_t cur = 0;
    for (int i = 0; i < 400; ++i) {
      json b = ask(s, "msgid_P_PVPB_LOG_GET_REQ",
                   {{"BSID", bsid}, {"BattleIdx", fight}, {"PvpType", kind}, {"CurBTime", cur}});
      out.push_back(b);
      if (b.value("ErrCode", -1) != 0 || b.value("AllFlag", 0) == 1) break;
      cur = b["CurBTime"].get<int64_t>();
    }
    return out;
  }
  std::size_t s = 0;
};

TEST_F(SeriesWorld, OpenAnswersTheStandingAndTheOfferAboveThePlayer) {
  json al = ask(s, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}});
  ASSERT_EQ(al["ErrCode"], 0);
  EXPECT_EQ(al["Rank"], 21);
  EXPECT_EQ(al["LeftChlgN"], 5);
  EXPECT_EQ(al["NxBuyGold"], 10);
  EXPECT_EQ(al["BSID"], 0);
  ASSERT_EQ(al["ChlgerLst"].size(), 5u);
  int64_t last = 0;
  for (const json& e : al["ChlgerLst"]) {
    EXPECT_LT(e["Rank"].get<int64_t>(), 21);
    EXPECT_GT(e["Rank"].get<int64_t>(), last);  // best first
    last = e["Rank"].get<int64_t>();
    EXPECT_EQ(e["HeroFmt"].size(), 3u);
    EXPECT_EQ(e["DefPower"].size(), 3u);
    EXPECT_TRUE(e["BaseIf"]["SelTltSkls"].is_array());
  }
  // The refresh offers the next five.
  json again = ask(s, "msgid_P_REFRESHCHLGERS_AL_REQ", {{"Ext", 0}});
  EXPECT_NE(again["ChlgerLst"][0]["BaseIf"]["PlayerID"], al["ChlgerLst"][0]["BaseIf"]["PlayerID"]);
  EXPECT_EQ(again["RefrCD"], 1);

  json sky = ask(s, "msgid_P_OPENARENA_SKY_REQ", {{"Ext", 0}});
  EXPECT_EQ(sky["SType"], 1);
  EXPECT_EQ(sky["JoinTotal"], 321);
  EXPECT_EQ(sky["SIf"]["LeftChlgN"], 5);
  EXPECT_EQ(sky["SIf"]["SkyScore"], 2000);
  EXPECT_EQ(sky["ZoneRank"], 3);  // zone 7 (4700) after 4 (6100) and 3 (5400)
  json lists = ask(s, "msgid_P_GETRANKLST_SKY_REQ", {{"Ext", 0}});
  EXPECT_EQ(lists["SkyLst"].size(), 31u);
  EXPECT_EQ(lists["ZoneLst"].size(), 4u);
  bool own = false;
  for (const json& r : lists["ZPLst"]) {
    EXPECT_EQ(r["ZoneID"], 7);
    EXPECT_GT(r["BaseIf"]["TotalScore"].get<int64_t>(), 0);
    own = own || r["BaseIf"]["PlayerID"] == kMe;
  }
  EXPECT_TRUE(own);
}

TEST_F(SeriesWorld, PurchasesFollowTheDayPricesAndAClearWithoutCoolDownPaysNothing) {
  struct Step {
    int64_t nextPrice, gold;
  };
  // Diamonds 2000: purchases cost 10, 10, 20, 20, 20; the sixth is refused.
  const Step steps[] = {{10, 1990}, {20, 1980}, {20, 1960}, {20, 1940}, {20, 1920}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    json b = ask(s, "msgid_P_BUY_CHLG_AL_REQ", {{"Ext", 0}});
    ASSERT_EQ(b["ErrCode"], 0) << i;
    EXPECT_EQ(b["NxBuyGold"], steps[i].nextPrice) << i;
    EXPECT_EQ(b["CurGold"], steps[i].gold) << i;
    EXPECT_EQ(b["LeftChlgN"], 6 + static_cast<int64_t>(i)) << i;
    EXPECT_EQ(b["CanBuyNum"], 4 - static_cast<int64_t>(i)) << i;
  }
  EXPECT_EQ(ask(s, "msgid_P_BUY_CHLG_AL_REQ", {{"Ext", 0}})["ErrCode"], 49);
  json sky = ask(s, "msgid_P_BUY_CHLG_SKY_REQ", {{"NeedScore", 0}});
  EXPECT_EQ(sky["CurScore"], 1980);
  EXPECT_EQ(sky["NxBuyScore"], 20);
  json clear = ask(s, "msgid_P_RESET_ARENA_CD_AL_REQ", {{"Ext", 0}});
  EXPECT_EQ(clear["CurGold"], 1920);
  EXPECT_EQ(clear["ResetCDNum"], 0);
}

TEST_F(SeriesWorld, ASeriesIsServedFightByFightAndItsEndIsToldOnce) {
  json al = ask(s, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}});
  const json target = al["ChlgerLst"][0];
  const int64_t enemy = target["BaseIf"]["PlayerID"].get<int64_t>();
  json start = startSeries(kPeerless, enemy);
  ASSERT_EQ(start["ErrCode"], 0);
  const int64_t bsid = start["BSID"].get<int64_t>();
  const int64_t fights = start["MaxBattleNum"].get<int64_t>();
  EXPECT_GE(bsid, 1000);
  EXPECT_EQ(start["EnemyID"], enemy);
  EXPECT_EQ(start["HavePvp"], 1);
  ASSERT_TRUE(fights == 2 || fights == 3) << fights;
  for (int64_t n = 1; n <= fights; ++n) {
    json f = ask(s, "msgid_P_PVPB_LOG_START_REQ",
                 {{"BSID", bsid}, {"BattleIdx", n}, {"PvpType", kPeerless}, {"EnemyID", enemy}});
    EXPECT_EQ(f["HavePvp"], 1);
    EXPECT_EQ(f["BattleIdx"], n);
    EXPECT_EQ(f["BSIDReq"], bsid);  // his own series: no question
    EXPECT_EQ(f["PvpData"][0]["MInfo"]["PlayerID"], kMe);
    // Fight 1 takes the saved line-up; fights 2 and 3, not saved, the grid's heroes.
    std::set<std::pair<int64_t, int64_t>> mine;
    for (const json& h : f["PvpData"][0]["MInfo"]["HeroIf"])
      mine.insert({h["ID"].get<int64_t>(), h["FmtIdx"].get<int64_t>()});
    const std::set<std::pair<int64_t, int64_t>> saved{{6, 2}, {7, 5}}, grid{{3, 1}, {1, 2}, {2, 3}, {4, 5}, {5, 8}};
    EXPECT_EQ(mine, n == 1 ? saved : grid) << "fight " << n;
    EXPECT_EQ(f["PvpData"][0]["EInfo"]["PlayerID"], enemy);
    const std::vector<json> batches = batchesOf(bsid, n, kPeerless);
    ASSERT_FALSE(batches.empty());
    EXPECT_EQ(batches.back()["AllFlag"], 1) << "fight " << n;
    for (const json& b : batches) EXPECT_EQ(b["MaxBattleNum"], fights);
  }
  // A fight past the series.
  EXPECT_EQ(ask(s, "msgid_P_PVPB_LOG_START_REQ",
                {{"BSID", bsid}, {"BattleIdx", fights + 1}, {"PvpType", kPeerless}, {"EnemyID", enemy}})["ErrCode"],
            53);
  EXPECT_EQ(ask(s, "msgid_P_PVPB_LOG_GET_REQ",
                {{"BSID", bsid}, {"BattleIdx", 3}, {"PvpType", kPeerless}, {"CurBTime", 0}})["ErrCode"],
            fights == 3 ? 0 : 53);

  // The end: asked for, or already pushed by the server's own clock.
  ASSERT_TRUE(until([&] { return countOf("msgid_P_ARENABTOVER_AL_NTF") > 0; }) ||
              !ask(s, "msgid_P_ARENABTOVER_AL_REQ", {{"Ext", 0}}).is_null());
  json over = lastOf("msgid_P_ARENABTOVER_AL_NTF");
  EXPECT_EQ(over["BSID"], bsid);
  const std::string rlt = over["ChlgRlt"].get<std::string>();
  ASSERT_EQ(rlt.size(), 4u);
  int wins = 0;
  for (std::size_t k = 1; k < 4; ++k) wins += rlt[k] == '1';
  EXPECT_EQ(rlt[0] == '1', wins >= 2) << rlt;
  EXPECT_EQ(over["BTRlt"], rlt[0] == '1' ? 1 : 2);
  EXPECT_EQ(over["BeCName"], target["BaseIf"]["Nickname"]);
  // Coins for the series fought; no new best rank from the places offered at 21 (best 12).
  ASSERT_EQ(over["Enc"]["EncNum"], 1);
  EXPECT_EQ(over["Enc"]["EncInfo"][0]["Param1"], rlt[0] == '1' ? 600 : 200);
  EXPECT_EQ(over["BrkEnc"]["ID"], 0);
  EXPECT_TRUE(until([&] { return countOf("msgid_P_SCORE_COUNT_NTF") == 1; }));
  // Asked again: the same notice, nothing applied twice.
  json repeat = ask(s, "msgid_P_ARENABTOVER_AL_REQ", {{"Ext", 0}});
  EXPECT_EQ(repeat["Rank"], over["Rank"]);
  EXPECT_EQ(repeat["LeftChlgN"], 4);

  json after = ask(s, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}});
  EXPECT_EQ(after["BSID"], 0);
  EXPECT_EQ(after["LeftChlgN"], 4);
  EXPECT_EQ(after["Rank"], rlt[0] == '1' ? target["Rank"].get<int64_t>() : 21);  // places swapped after a win
  EXPECT_EQ(after["FailCD"].get<int64_t>() > 0, rlt[0] != '1');
  json log = ask(s, "msgid_P_GETCHLGLOG_AL_REQ", {{"Ext", 0}});
  ASSERT_EQ(log["LogLst"].size(), 1u);
  EXPECT_EQ(log["LogLst"][0]["LogIf"]["ChlgRlt"], rlt);
  EXPECT_EQ(log["LogLst"][0]["LogIf"]["BSID"], bsid);
}

// A client watching a series still plays its later fights after the
// server's clock ended it: the kept fights are served as before.
TEST_F(SeriesWorld, TheFightsOfASeriesTheServerEndedAreStillServed) {
  json al = ask(s, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}});
  const int64_t enemy = al["ChlgerLst"][0]["BaseIf"]["PlayerID"].get<int64_t>();
  json start = startSeries(kPeerless, enemy);
  ASSERT_EQ(start["ErrCode"], 0);
  const int64_t bsid = start["BSID"].get<int64_t>();
  const int64_t fights = start["MaxBattleNum"].get<int64_t>();
  ASSERT_TRUE(until([&] { return countOf("msgid_P_ARENABTOVER_AL_NTF") == 1; })) << "the series did not end";
  EXPECT_EQ(lastOf("msgid_P_ARENABTOVER_AL_NTF")["BSID"], bsid);
  for (int64_t n = fights; n >= 1; --n) {
    json f = ask(s, "msgid_P_PVPB_LOG_START_REQ",
                 {{"BSID", bsid}, {"BattleIdx", n}, {"PvpType", kPeerless}, {"EnemyID", enemy}});
    EXPECT_EQ(f["HavePvp"], 1) << "fight " << n;
    EXPECT_EQ(f["BattleIdx"], n);
    EXPECT_EQ(f["BSIDReq"], bsid);
    const std::vector<json> batches = batchesOf(bsid, n, kPeerless);
    ASSERT_FALSE(batches.empty());
    EXPECT_EQ(batches.back()["ErrCode"], 0) << "fight " << n;
    EXPECT_EQ(batches.back()["AllFlag"], 1) << "fight " << n;
    EXPECT_EQ(batches.back()["MaxBattleNum"], fights);
  }
  // Ended once: no second notice for the fights asked after.
  EXPECT_EQ(countOf("msgid_P_ARENABTOVER_AL_NTF"), 1u);
}

TEST_F(SeriesWorld, ANewServerDayGivesTheDayChallengesAndPurchasesAgain) {
  ASSERT_EQ(ask(s, "msgid_P_BUY_CHLG_AL_REQ", {{"Ext", 0}})["LeftChlgN"], 6);
  json sky = ask(s, "msgid_P_OPENARENA_SKY_REQ", {{"Ext", 0}});
  ASSERT_EQ(startSeries(kSky, sky["SIf"]["ChlgerLst"][0]["BaseIf"]["PlayerID"].get<int64_t>())["ErrCode"], 0);
  ASSERT_TRUE(until([&] { return countOf("msgid_P_SKYSCORE_COUNT_NTF") == 1; }));
  std::string error;
  ASSERT_TRUE(world->moveClock(ClockStep{false, 86400}, error)) << error;
  json al = ask(s, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}});
  EXPECT_EQ(al["LeftChlgN"], 6);  // a bought challenge is kept
  EXPECT_EQ(al["CanBuyNum"], 5);
  EXPECT_EQ(al["NxBuyGold"], 10);
  json next = ask(s, "msgid_P_OPENARENA_SKY_REQ", {{"Ext", 0}});
  EXPECT_EQ(next["SIf"]["LeftChlgN"], 5);  // 4 after the series, topped up to the day's 5
  EXPECT_EQ(next["SIf"]["FailCD"], 0);     // a day later any cool-down is over
}

// The opponents at places 16 and 22 (31016, 31021) with one hero of level 1
// in each line-up; the one at 26 (31025) with every hero at level 60, five stars.
class SeriesWorldWeak : public SeriesWorld {
 protected:
  json fixture() const override {
    json f = SeriesWorld::fixture();
    for (json& o : f["peerless"]["opponents"]) {
      for (json& line : o["HeroFmt"]) {
        if (o["PlayerID"] == 31025) {
          for (json& h : line) {
            h["Lvl"] = 60;
            h["Star"] = 5;
            h["Color"] = 44;
          }
        } else if (o["PlayerID"] == 31016 || o["PlayerID"] == 31021) {
          line.erase(line.begin() + 1, line.end());
          line[0]["Lvl"] = 1;
        }
      }
    }
    return f;
  }
};

TEST_F(SeriesWorldWeak, AWonSeriesSwapsThePlacesAndAHeldDefenceKeepsThem) {
  json al = ask(s, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}});
  ASSERT_EQ(al["ChlgerLst"][0]["BaseIf"]["PlayerID"], 31016);
  ASSERT_EQ(startSeries(kPeerless, 31016)["MaxBattleNum"], 2);
  json over = ask(s, "msgid_P_ARENABTOVER_AL_REQ", {{"Ext", 0}});
  EXPECT_EQ(over["ChlgRlt"], "1110");
  EXPECT_EQ(over["BTRlt"], 1);
  EXPECT_EQ(over["Rank"], 16);
  EXPECT_EQ(over["FailCD"], 0);
  EXPECT_EQ(over["CurWS"], 2);  // the fixture's streak of 1, and this series
  EXPECT_TRUE(until([&] { return countOf("msgid_P_SCORE_COUNT_NTF") == 1; }));
  EXPECT_EQ(lastOf("msgid_P_SCORE_COUNT_NTF")["AlScore"], 260 + 20);
  json board = ask(s, "msgid_P_GETRANKLST_AL_REQ", {{"Ext", 0}});
  for (const json& r : board["RankLst"]) {
    if (r["PlayerIf"]["PlayerID"] == kMe) {
      EXPECT_EQ(r["Rank"], 16);
    }
    if (r["PlayerIf"]["PlayerID"] == 31016) {
      EXPECT_EQ(r["Rank"], 21);
    }
  }
  // The weak peer at 22 (now the place below is 31016's 21) fails against the defence.
  std::string text;
  ASSERT_TRUE((*world->command("series-peer"))({"23456", "peerless", "31021"}, text)) << text;
  ASSERT_TRUE(until([&] { return countOf("msgid_P_ARENABTOVER_AL_4BC_NTF") == 1; }));
  EXPECT_EQ(lastOf("msgid_P_ARENABTOVER_AL_4BC_NTF")["BTRlt"], 1);
  EXPECT_EQ(ask(s, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}})["Rank"], 16);
  // The strong one at 26 wins: the two places swap, the player's streak ends.
  ASSERT_TRUE((*world->command("series-peer"))({"23456", "peerless", "31025"}, text)) << text;
  ASSERT_TRUE(until([&] { return countOf("msgid_P_ARENABTOVER_AL_4BC_NTF") == 2; }));
  EXPECT_EQ(lastOf("msgid_P_ARENABTOVER_AL_4BC_NTF")["BTRlt"], 2);
  json after = ask(s, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}});
  EXPECT_EQ(after["Rank"], 26);
  EXPECT_EQ(after["HTRank"], 12);
  EXPECT_EQ(after["CurWS"], 0);
  EXPECT_EQ(after["BSID"], 0);
  json log = ask(s, "msgid_P_GETCHLGLOG_AL_REQ", {{"Ext", 0}});
  ASSERT_EQ(log["LogLst"].size(), 3u);
  EXPECT_EQ(log["LogLst"][0]["LogIf"]["PreRank"], 16);
  EXPECT_EQ(log["LogLst"][0]["LogIf"]["PostRank"], 26);
  EXPECT_EQ(log["LogLst"][0]["LogIf"]["ChlgRlt"].get<std::string>()[0], '1');  // the challenger's side
}

TEST_F(SeriesWorld, AnUnseenSkySeriesEndsOnItsOwnWithTheScorePush) {
  json sky = ask(s, "msgid_P_OPENARENA_SKY_REQ", {{"Ext", 0}});
  const int64_t enemy = sky["SIf"]["ChlgerLst"][0]["BaseIf"]["PlayerID"].get<int64_t>();
  json start = startSeries(kSky, enemy);
  ASSERT_EQ(start["ErrCode"], 0);
  ASSERT_TRUE(until([&] { return countOf("msgid_P_SKYSCORE_COUNT_NTF") == 1; }));
  json over = lastOf("msgid_P_ARENABTOVER_SKY_NTF");
  EXPECT_EQ(over["BSID"], start["BSID"]);
  EXPECT_TRUE(over.contains("NxBuyScore"));
  const bool won = over["BTRlt"] == 1;
  EXPECT_EQ(over["UpScore"], won ? 25 : 0);
  EXPECT_EQ(lastOf("msgid_P_SKYSCORE_COUNT_NTF")["SkyScore"], 2000 + (won ? 25 : 0));
  json logs = ask(s, "msgid_P_GETCHLGLOG_SKY_REQ", {{"Ext", 0}});
  EXPECT_EQ(logs["SelfLogLst"].size(), 1u);
}

TEST_F(SeriesWorld, APeerSeriesAgainstTheDefenceIsAnnouncedInBothArenas) {
  struct Case {
    const char* kind;
    int64_t pvpType, peer;
    const char *begins, *ends, *score, *logAsk, *logList;
  };
  const Case cases[] = {
      {"peerless", kPeerless, 31022, "msgid_P_ARENABTSTART_AL_4BC_NTF", "msgid_P_ARENABTOVER_AL_4BC_NTF",
       "msgid_P_SCORE_COUNT_NTF", "msgid_P_GETCHLGLOG_AL_REQ", "LogLst"},
      {"sky", kSky, 32005, "msgid_P_ARENABTSTART_SKY_4BC_NTF", "msgid_P_ARENABTOVER_SKY_4BC_NTF",
       "msgid_P_SKYSCORE_COUNT_NTF", "msgid_P_GETCHLGLOG_SKY_REQ", "SelfLogLst"},
  };
  const ControlCommand* cmd = world->command("series-peer");
  ASSERT_NE(cmd, nullptr);
  for (const Case& c : cases) {
    std::string text;
    ASSERT_TRUE((*cmd)({"23456", c.kind, std::to_string(c.peer)}, text)) << c.kind << ": " << text;
    ASSERT_TRUE(until([&] { return countOf(c.begins) == 1; })) << c.kind;
    json begun = lastOf(c.begins);
    EXPECT_EQ(begun["ChalID"], c.peer) << c.kind;
    EXPECT_FALSE(begun["ChalCName"].get<std::string>().empty()) << c.kind;
    const int64_t bsid = begun["BSID"].get<int64_t>();
    ASSERT_TRUE(until([&] { return countOf(c.ends) == 1 && countOf(c.score) == 1; })) << c.kind;
    const json end = lastOf(c.ends);
    EXPECT_TRUE(end["BTRlt"] == 1 || end["BTRlt"] == 2) << c.kind;
    // Over now: watched again without the live question, the peer on side 1.
    json f = ask(s, "msgid_P_PVPB_LOG_START_REQ",
                 {{"BSID", bsid}, {"BattleIdx", 1}, {"PvpType", c.pvpType}, {"EnemyID", c.peer}});
    EXPECT_EQ(f["BSIDReq"], bsid) << c.kind;
    EXPECT_EQ(f["PvpType"], c.pvpType) << c.kind;
    EXPECT_EQ(f["PvpData"][0]["MInfo"]["PlayerID"], c.peer) << c.kind;
    EXPECT_EQ(f["PvpData"][0]["EInfo"]["PlayerID"], kMe) << c.kind;
    json log = ask(s, c.logAsk, {{"Ext", 0}});
    ASSERT_EQ(log[c.logList].size(), 1u) << c.kind;
    EXPECT_EQ(log[c.logList][0]["LogIf"]["ChlgID"], c.peer) << c.kind;
    EXPECT_EQ(log[c.logList][0]["LogIf"]["BeChlgID"], kMe) << c.kind;
  }
  // Refused: no session for the account, a bad id, an id the arena lacks, an unknown arena.
  std::string text;
  EXPECT_FALSE((*cmd)({"nobody", "peerless"}, text));
  EXPECT_FALSE((*cmd)({"23456", "sky", "12x"}, text));
  EXPECT_FALSE((*cmd)({"23456", "sky", "31022"}, text));
  EXPECT_FALSE((*cmd)({"23456", "ladder"}, text));
}

// A series at the real pace: it runs for a minute or more of the test's time.
class SeriesWorldLive : public SeriesWorld {
 protected:
  double pace() const override { return 1.0; }
};

TEST_F(SeriesWorldLive, APeerSeriesStillRunningIsOfferedWithTheLiveQuestion) {
  std::string text;
  ASSERT_TRUE((*world->command("series-peer"))({"23456", "peerless"}, text)) << text;
  ASSERT_TRUE(until([&] { return countOf("msgid_P_ARENABTSTART_AL_4BC_NTF") == 1; }));
  json begun = lastOf("msgid_P_ARENABTSTART_AL_4BC_NTF");
  const int64_t bsid = begun["BSID"].get<int64_t>();
  EXPECT_EQ(begun["BTRlt"], 0);
  EXPECT_EQ(begun["ChalID"], 31021);  // the nearest place below the player's 21
  json f =
      ask(s, "msgid_P_PVPB_LOG_START_REQ", {{"BSID", bsid}, {"BattleIdx", 1}, {"PvpType", kPeerless}, {"EnemyID", 0}});
  EXPECT_EQ(f["HavePvp"], 1);
  EXPECT_EQ(f["BSIDReq"], 0);
  json al = ask(s, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}});
  EXPECT_EQ(al["BSID"], bsid);
  EXPECT_EQ(al["ChalID"], 31021);
  // His own challenge waits for the defence's series to end.
  EXPECT_EQ(startSeries(kPeerless, al["ChlgerLst"][0]["BaseIf"]["PlayerID"].get<int64_t>())["ErrCode"], 53);
  EXPECT_FALSE((*world->command("series-peer"))({"23456", "peerless"}, text)) << "a second one at once";
}

TEST_F(SeriesWorld, BadStartsAreRefusedAndLeaveTheStandingAlone) {
  json al = ask(s, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}});
  const int64_t offered = al["ChlgerLst"][0]["BaseIf"]["PlayerID"].get<int64_t>();
  struct Case {
    const char* what;
    int64_t enemy;
    int err;
  };
  const Case cases[] = {
      {"himself", kMe, 81}, {"an opponent not offered", 31001 + 29, 80}, {"no such player", 99999, 80}};
  for (const Case& c : cases) EXPECT_EQ(startSeries(kPeerless, c.enemy)["ErrCode"], c.err) << c.what;
  ASSERT_EQ(startSeries(kPeerless, offered)["ErrCode"], 0);
  EXPECT_EQ(startSeries(kPeerless, offered)["ErrCode"], 53) << "a series still running";
  // A BSID the arenas do not know is the live watch's, as before.
  EXPECT_EQ(ask(s, "msgid_P_PVPB_LOG_GET_REQ",
                {{"BSID", 4242}, {"BattleIdx", 1}, {"PvpType", kSky}, {"CurBTime", 0}})["ErrCode"],
            53);
}

// A sky season the player has not joined.
class SeriesWorldOutOfSeason : public SeriesWorld {
 protected:
  json fixture() const override {
    json f = SeriesWorld::fixture();
    f["sky"]["joined"] = false;
    return f;
  }
};

TEST_F(SeriesWorldOutOfSeason, TheSkyOpensWithoutChallengesAndRefusesThem) {
  const json entered = json::parse(peers.framesNamed(s, "msgid_P_ENTERGS_ACK").back().body);
  EXPECT_EQ(entered["SkyArenaIf"]["JoinFlag"], 0);
  EXPECT_EQ(entered["SkyArenaIf"]["TotalPNum"], 321);
  json sky = ask(s, "msgid_P_OPENARENA_SKY_REQ", {{"Ext", 0}});
  EXPECT_EQ(sky["SType"], 0);
  EXPECT_FALSE(sky["SIf"].contains("LeftChlgN"));  // absent, not 0: no challenges this week
  EXPECT_EQ(sky["JoinTotal"], 321);
  const int64_t enemy = sky["SIf"]["ChlgerLst"][0]["BaseIf"]["PlayerID"].get<int64_t>();
  EXPECT_EQ(startSeries(kSky, enemy)["ErrCode"], 53);
  EXPECT_EQ(ask(s, "msgid_P_BUY_CHLG_SKY_REQ", {{"NeedScore", 0}})["ErrCode"], 53);
  std::string text;
  EXPECT_FALSE((*world->command("series-peer"))({"23456", "sky"}, text));
  // The peerless arena is not touched by the season.
  EXPECT_EQ(ask(s, "msgid_P_OPENARENA_AL_REQ", {{"Ext", 0}})["LeftChlgN"], 5);
}

TEST(SeriesFixtureRead, FaultsAreNamed) {
  const json shipped = orv::app::devworld_test::shippedFixture("series.json");
  std::string fault;
  ASSERT_TRUE(readSeriesFixture(shipped, fault)) << fault;
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* fault;
  };
  const Case cases[] = {
      {"pace 0", [](json& f) { f["pace"] = 0; }, "pace"},
      {"a hero not in the table", [](json& f) { f["peerless"]["opponents"][0]["HeroFmt"][1][0]["ID"] = 998; },
       "HeroFmt[1][0].ID"},
      {"two line-ups", [](json& f) { f["peerless"]["opponents"][2]["HeroFmt"].erase(2); }, "opponents[2].HeroFmt"},
      {"the own rank held", [](json& f) { f["peerless"]["opponents"][3]["Rank"] = 21; }, "opponents[3].Rank"},
      {"a zone not listed", [](json& f) { f["sky"]["opponents"][0]["ZoneID"] = 99; }, "sky.opponents[0].ZoneID"},
      {"DefPower a pair", [](json& f) { f["sky"]["opponents"][1]["DefPower"].erase(0); }, "DefPower"},
      {"an unknown peer", [](json& f) { f["peer"]["PlayerID"] = 32001; }, "peer.PlayerID"},
      {"a stray key", [](json& f) { f["sky"]["opponents"][4]["Power"] = 1; }, "unknown key Power"},
  };
  for (const Case& c : cases) {
    json f = shipped;
    c.change(f);
    EXPECT_FALSE(readSeriesFixture(f, fault)) << c.what;
    EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
  }
}

}  // namespace
}  // namespace orv::devserver::world::series_world_test
