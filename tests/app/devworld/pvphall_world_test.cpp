// The development server's side of the PvP hall, in process on the shipped
// arena.json and ladder.json (the ladder's waits cut short) and the arena
// and free-duel account's record: the arena's leaderboard and challenge log
// with the fights' statistics and replay times, the hall's season sections
// at several hours of the server day, the own past seasons, the season
// boards of each group, the hall's matching with its second pick and the
// duel that follows, the quit that drops a matching, and the room the
// player hosts after answering an invitation without naming the inviter.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ShippedFixture.h"
#include "WorldSteps.h"
#include "app/devworld/HonestEvidence.h"
#include "app/devworld/InProcessWorld.h"
#include "app/uitab/ladder/playerDetail.h"
#include "platform/FileSystem.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/LadderFixture.h"
#include "world/handlers/LadderState.h"

namespace orv::devserver::world::pvphall_world_test {
namespace {

using nlohmann::json;

constexpr int64_t kMe = 23456;
constexpr int64_t kMorrow = 30001, kBrisk = 30003, kBramble = 30010;
constexpr int64_t kNewcomer = 777001;  // an account the ladder fixture does not name
constexpr double kHostStartSecs = 0.6;

// The shipped free duels with the hall's waits cut to fractions of a second
// and the battle run sixty times faster than real time.
json pvpHallLadderFast() {
  json f = orv::app::devworld_test::shippedFixture("ladder.json");
  for (json& p : f["peers"])
    if (p.contains("AfterSecs")) p["AfterSecs"] = 0.05;
  f["otherPeers"]["AfterSecs"] = 0.05;
  f["inviter"]["AfterSecs"] = 0.1;
  f["hallMatch"]["SwapSecs"] = 0.15;
  f["hostStartSecs"] = kHostStartSecs;
  f["battleSpeed"] = 60;
  return f;
}

// The hall's evidence of a fight on the start's sides: the unit at place 2
// of the attack hit twice, nobody else.
std::string pvpHallEvidence(const json& start) {
  json e = json::parse(test::unfoughtEvidence(2, start));
  for (json& u : e["MyIf"])
    if (u["FIdx"] == 2) u["ALst"] = {{{"A", 100.25}, {"S", 1}, {"T", 4}}, {{"A", 20.25}, {"S", 2}, {"T", 4}}};
  return e.dump();
}

int64_t pvpHallIdOf(const json& entry) { return entry["PlayerIf"]["BaseIf"]["PlayerID"].get<int64_t>(); }

class PvpHallWorld : public test::InProcessWorldBase {
 protected:
  // `clock`: the world's wall clock, the machine's when none is given.
  void start(const json& cityPushes = json(), const Clock* clock = nullptr) {
    WorldServices services;
    services.admit = [](const json& r) {
      const int64_t id = r.value("PlayerID", int64_t{0});
      return Admission{0, id == kMe ? std::string("23456") : "acct" + std::to_string(id), id};
    };
    json seed = orv::app::devworld_test::shippedFixture("entergame.23456.json");
    seed["ArenaIf"]["LeftChlgN"] = 100;  // room for a full log of fights
    services.seedRecord = [seed](const std::string&) { return seed; };
    services.fixtures["ladder"] = pvpHallLadderFast();
    services.fixtures["arena"] = orv::app::devworld_test::shippedFixture("arena.json");
    services.fixtures["pvpstart"] = orv::app::devworld_test::shippedFixture("pvpstart.json");
    if (!cityPushes.is_null()) services.fixtures["citypushes"] = cityPushes;
    startWorld(std::move(services), addAllHandlers, {}, clock);
  }
  json lastOf(size_t s, const char* name) const {
    auto got = peers.framesNamed(s, name);
    return got.empty() ? json() : json::parse(got.back().body);
  }
  size_t countOf(size_t s, const char* name) const { return peers.framesNamed(s, name).size(); }
  void pollFor(double secs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(secs * 1000));
    while (std::chrono::steady_clock::now() < end) poll();
  }
  bool waitLong(const std::function<bool()>& done) {
    return orv::test::pollUntil(
        done, [this] { poll(); }, 20.0);
  }
  // Puts the server's clock at `secsIntoDay` of its current day.
  void clockAt(int64_t secsIntoDay) {
    ServerClock& c = world->clock();
    c.setOffsetSecs(0);
    const int64_t now = c.nowSecs();
    c.setOffsetSecs(c.midnightOf(c.today()) + secsIntoDay - now);
  }
  // One arena fight against the nearest opponent offered: won, with the
  // hall's evidence unless `evidence` is given; the battle-over notice.
  // A challenge of the nearest opponent, lost (two hits win nothing), and
  // its cool-down passed on the server's clock.
  json fightNearest(size_t s, const std::optional<std::string>& evidence = std::nullopt) {
    const json offer = ask(s, "msgid_P_OPENARENA_REQ", {{"Ext", 0}});
    EXPECT_FALSE(offer["ChlgerLst"].empty());
    const int64_t target = pvpHallIdOf(offer["ChlgerLst"].back());
    const json start = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 2}, {"EnemyID", target}});
    EXPECT_EQ(start["ErrCode"], 0);
    const size_t before = countOf(s, "msgid_P_ARENABTOVER_NTF");
    peers.send(s, "msgid_P_PVPB_RET_REQ",
               json{{"PvpType", 2},
                    {"BRet", 2},
                    {"Star", 1},
                    {"P", json::object()},
                    {"BMData", evidence ? *evidence : pvpHallEvidence(start)}}
                   .dump());
    EXPECT_TRUE(until([&] { return countOf(s, "msgid_P_ARENABTOVER_NTF") > before; }));
    std::string error;
    EXPECT_TRUE(world->moveClock(ClockStep(false, 601), error)) << error;
    return lastOf(s, "msgid_P_ARENABTOVER_NTF");
  }
  // Reports the loading full and waits for the duel's end.
  json pvpHallRunDuel(size_t s) {
    ask(s, "msgid_P_PVPB_PERC_REQ", {{"PlayerID", kMe}, {"PerCent", 100}});
    EXPECT_TRUE(until([&] { return countOf(s, "msgid_P_PVPB_DATA_NTF") > 0; }));
    EXPECT_TRUE(waitLong([&] { return countOf(s, "msgid_P_LDBTOVER_NTF") > 0; }));
    return lastOf(s, "msgid_P_LDBTOVER_NTF");
  }
};

TEST_F(PvpHallWorld, TheArenaLeaderboardListsSixtyPlacesWithTheOwnAmongThem) {
  start();
  const size_t s = enter(kMe);
  const json board = ask(s, "msgid_P_GETRANKLST_REQ", {{"Ext", 0}});
  ASSERT_EQ(board["ErrCode"], 0);
  ASSERT_EQ(board["RankLst"].size(), 60u);
  EXPECT_EQ(board["ShowNum"], 60);
  std::vector<int64_t> ranks;
  std::set<int64_t> ids;
  const json* own = nullptr;
  for (const json& e : board["RankLst"]) {
    const json& base = e["PlayerIf"]["BaseIf"];
    ranks.push_back(base["Rank"].get<int64_t>());
    ids.insert(pvpHallIdOf(e));
    EXPECT_TRUE(base["VipLvl"].is_number_integer()) << e;
    EXPECT_EQ(e["PlayerIf"]["HeroFmt"]["Num"], e["PlayerIf"]["HeroFmt"]["HeroLst"].size());
    if (pvpHallIdOf(e) == kMe) own = &e;
  }
  EXPECT_EQ(ids.size(), 60u);
  EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end()));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ((*own)["PlayerIf"]["BaseIf"]["Rank"], 40);
  EXPECT_EQ((*own)["PlayerIf"]["BaseIf"]["Nickname"], "金盏花");
  // His defence's power as the client's hero model reckons it.
  EXPECT_GT((*own)["PlayerIf"]["DefPower"].get<int64_t>(), 0);
  EXPECT_EQ(ranks.front(), 1);
}

TEST_F(PvpHallWorld, TheChallengeLogKeepsTheNewestTwentyWithStatisticsAndTheirReplayTimes) {
  start();
  const size_t s = enter(kMe);
  std::vector<int64_t> replayIdx;
  for (int i = 0; i < 21; ++i) {
    const json over = fightNearest(s);
    ASSERT_EQ(over["ErrCode"], 0) << i;
    ASSERT_EQ(over["BTRlt"], 2) << over;
    replayIdx.push_back(over["BLIdx"].get<int64_t>());
  }
  // A report the server rejects is logged without statistics.
  ASSERT_EQ(fightNearest(s, "not json {")["BTRlt"], 7);
  ASSERT_EQ(ask(s, "msgid_P_LVMSG_REQ", {{"PvpType", 2}, {"NoteType", 0}, {"ChlgMsg", "again?"}})["ErrCode"], 0);

  const json log = ask(s, "msgid_P_GETCHLGLOG_REQ", {{"Ext", 0}});
  ASSERT_EQ(log["ErrCode"], 0);
  ASSERT_EQ(log["LogLst"].size(), 20u);  // the client's record holds as many
  EXPECT_EQ(log["Num"], 20);
  const json& newest = log["LogLst"][0]["LogIf"];
  EXPECT_EQ(newest["ChlgRlt"], 7);
  EXPECT_EQ(newest["DpsData"], "");
  EXPECT_EQ(newest["ChlgMsg"], "again?");
  EXPECT_EQ(log["LogLst"][0]["BaseIf"]["Nickname"].is_string(), true);

  // Each fight's time is its replay index; times fall strictly down the log,
  // and the oldest two fights have left it.
  std::vector<int64_t> times;
  for (const json& e : log["LogLst"]) times.push_back(e["LogIf"]["ChlgTime"].get<int64_t>());
  EXPECT_TRUE(std::adjacent_find(times.begin(), times.end(), std::less_equal<int64_t>()) == times.end());
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i], replayIdx[replayIdx.size() - i]) << i;
  EXPECT_EQ(std::count(times.begin(), times.end(), replayIdx[0]), 0);

  // The statistics: the attack's heroes with the hero at place 2 (hero 6 of
  // the saved attack line-up) credited with the evidence's hits, rounded.
  const json dps = json::parse(log["LogLst"][1]["LogIf"]["DpsData"].get<std::string>());
  ASSERT_EQ(dps["role"].size(), 5u);
  for (const json& h : dps["role"]) EXPECT_EQ(h["damage"], h["id"] == 6 ? 121 : 0) << h;
  EXPECT_FALSE(dps["enemy"].empty());
  for (const json& h : dps["enemy"]) EXPECT_EQ(h["damage"], 0);
}

TEST_F(PvpHallWorld, TheOpeningsSeasonIsThisWeekAndItsCountdownsFollowTheServerDay) {
  // A clock that stands still: the last second of the window must not pass
  // while the request is on its way. It outlives the fixture's world.
  static VirtualClock frozen;
  frozen.setDeviceMillis(wall.deviceMillis());
  start(json(), &frozen);
  const size_t s = enter(kMe);
  struct Case {
    int64_t at;       // seconds into the server day
    int64_t startCD;  // the fighting opens at 10:00 and closes at 23:00
  };
  const Case cases[] = {{9 * 3600, 3600}, {10 * 3600, 0}, {23 * 3600 - 1, 0}, {23 * 3600 + 1800, 10 * 3600 + 1800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    clockAt(c.at);
    const ServerClock& clock = world->clock();
    const int64_t now = clock.nowSecs(), midnight = clock.midnightOf(clock.today());
    const json a = ask(s, "msgid_P_OPENLADDER_REQ", {{"Ext", 0}});
    ASSERT_EQ(a["ErrCode"], 0);
    EXPECT_EQ(a["StartCD"], c.startCD);
    EXPECT_EQ(a["PerDayST"], midnight + 10 * 3600);
    EXPECT_EQ(a["PerDayET"], midnight + 23 * 3600);
    const int64_t st = a["SeasonST"].get<int64_t>(), et = a["SeasonET"].get<int64_t>();
    EXPECT_EQ(et - st + 1, 7 * 86400);
    EXPECT_EQ(((clock.dayOf(st) - 4) % 7 + 7) % 7, 0);  // a Monday
    EXPECT_EQ(clock.midnightOf(clock.dayOf(st)), st);
    EXPECT_LE(st, now);
    EXPECT_GE(et, now);
    EXPECT_EQ(a["MailCD"], et + 1 - now);
    EXPECT_EQ(a["LadderIf"]["SeasonID"], 4);
    EXPECT_EQ(a["LadderRank"]["SeasonID"], 4);
    EXPECT_TRUE(a["King"]["PlayerIf"]["Nickname"].is_string());
    EXPECT_TRUE(a["God"]["PlayerIf"]["Nickname"].is_string());
    EXPECT_NE(a["King"]["PlayerIf"]["PlayerID"], a["God"]["PlayerIf"]["PlayerID"]);
  }
}

TEST_F(PvpHallWorld, TheOwnPastSeasonsAreTheAccountsThreeAndNoneForANewcomer) {
  start();
  const json mine = ask(enter(kMe), "msgid_P_MYRANK_REQ", {{"Ext", 0}});
  ASSERT_EQ(mine["ErrCode"], 0);
  EXPECT_EQ(mine["Num"], 3);
  ASSERT_EQ(mine["MyRank"].size(), 3u);
  const json first{{"SeasonID", 1}, {"LvlGroup", 3}, {"Section", 1}, {"Grade", 1}, {"Rank", 57}, {"Score", 1150}};
  EXPECT_EQ(mine["MyRank"][0], first);
  EXPECT_EQ(mine["MyRank"][2]["SeasonID"], 3);
  const json none = ask(enter(kNewcomer), "msgid_P_MYRANK_REQ", {{"Ext", 0}});
  EXPECT_EQ(none["ErrCode"], 0);
  EXPECT_EQ(none["Num"], 0);
  EXPECT_TRUE(none["MyRank"].empty());
}

TEST_F(PvpHallWorld, EachSeasonBoardHoldsTenOfItsGroupBestFirstAndGroupOneIsEmpty) {
  start();
  const size_t s = enter(kMe);
  struct Case {
    int64_t season, group;
    std::size_t size;
    bool withOwn;
  };
  const Case cases[] = {
      {4, 6, 10, false}, {4, 4, 10, true}, {2, 6, 10, false}, {1, 3, 10, false}, {3, 1, 0, false},
      {4, 1, 0, false},  {5, 6, 0, false}, {4, 7, 0, false},  {4, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.season) + "/" + std::to_string(c.group));
    const json b = ask(s, "msgid_P_SCOREBOARD_REQ", {{"SeasonID", c.season}, {"LvlGroup", c.group}});
    ASSERT_EQ(b["ErrCode"], 0);
    ASSERT_EQ(b["TopLst"].size(), c.size);
    EXPECT_EQ(b["Num"], c.size);
    bool own = false;
    int64_t last = INT64_MAX;
    for (std::size_t i = 0; i < b["TopLst"].size(); ++i) {
      const json& e = b["TopLst"][i];
      EXPECT_EQ(e["LadRank"], static_cast<int64_t>(i + 1));
      const int64_t score = e["PlayerIf"]["BaseIf"]["Score"].get<int64_t>();
      EXPECT_LE(score, last);
      last = score;
      own = own || pvpHallIdOf(e) == kMe;
      // The detail card reads the entry with its season standing.
      auto card = app::ladderCard::readLadderDetailEntry(e);
      ASSERT_TRUE(card);
      EXPECT_EQ(card->seasonId, c.season);
      EXPECT_EQ(card->lvlGroup, c.group);
      EXPECT_EQ(card->rank, static_cast<int64_t>(i + 1));
      EXPECT_EQ(card->score, score);
      EXPECT_GE(card->section, 1);
      EXPECT_GT(card->arnRank, 0);
    }
    EXPECT_EQ(own, c.withOwn);
  }
  // A past season's board is the same on every request; the group of level
  // 51 to 60 holds the eight ranked players of those levels and the two
  // nearest them.
  const json again = ask(s, "msgid_P_SCOREBOARD_REQ", {{"SeasonID", 2}, {"LvlGroup", 6}});
  EXPECT_EQ(again, ask(s, "msgid_P_SCOREBOARD_REQ", {{"SeasonID", 2}, {"LvlGroup", 6}}));
  int inGroup = 0;
  for (const json& e : again["TopLst"]) {
    const int64_t lvl = e["PlayerIf"]["BaseIf"]["Lvl"].get<int64_t>();
    inGroup += lvl >= 51 && lvl <= 60;
    EXPECT_TRUE(lvl >= 50 && lvl <= 62) << e;
  }
  EXPECT_EQ(inGroup, 8);
  // The free-duel board is unchanged by the hall's boards.
  EXPECT_GT(ask(s, "msgid_P_SCOREBOARD_REQ", {{"Ext", 0}})["TopLst"].size(), 10u);
}

TEST_F(PvpHallWorld, TheHallsMatchingSwapsInMorrowWhoHostsAndTheGuestStartsTheDuel) {
  start();
  const size_t s = enter(kMe);
  ask(s, "msgid_P_OPENLADDER_REQ", {{"Ext", 0}});
  const json ack = ask(s, "msgid_P_BT_INVT_REQ", {{"Ext", 0}});
  ASSERT_EQ(ack["ErrCode"], 0);
  EXPECT_EQ(ack["State"], 1);
  EXPECT_EQ(ack["HostIf"], (json{{"PlayerID", kBramble}, {"MID", 1}, {"Lvl", 23}, {"Nickname", "荆棘"}}));
  ASSERT_TRUE(until([&] { return countOf(s, "msgid_P_NEW_CHLGER_NTF") > 0; }));
  EXPECT_EQ(countOf(s, "msgid_P_PROC_INVT_NTF"), 0u);  // the answer is the second pick's
  const json swapped = lastOf(s, "msgid_P_NEW_CHLGER_NTF");
  EXPECT_EQ(swapped["ErrCode"], 0);
  EXPECT_EQ(swapped["HostIf"]["PlayerID"], kMorrow);
  EXPECT_EQ(swapped["HostIf"]["Nickname"], "明朝");
  ASSERT_TRUE(until([&] { return countOf(s, "msgid_P_PROC_INVT_NTF") > 0; }));
  const json answer = lastOf(s, "msgid_P_PROC_INVT_NTF");
  EXPECT_EQ(answer["IsAcpt"], 1);
  EXPECT_EQ(answer["HostID"], kMorrow);

  // The first pick never accepted; the host is the one to start against.
  EXPECT_EQ(ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 1}, {"EnemyID", kBramble}})["ErrCode"], 53);
  const json startAck = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 1}, {"EnemyID", kMorrow}});
  ASSERT_EQ(startAck["ErrCode"], 0);
  EXPECT_EQ(startAck["EInfo"]["PlayerID"], kMorrow);
  const json over = pvpHallRunDuel(s);
  ASSERT_EQ(over["ErrCode"], 0);
  EXPECT_EQ(pvpHallIdOf(over["ChallIf"]), kMe);
  EXPECT_EQ(pvpHallIdOf(over["BeChallIf"]), kMorrow);
  EXPECT_EQ(over["ScoreChg"], 15);
  // The hall's reopening after the settlement reads the moved standing.
  EXPECT_EQ(ask(s, "msgid_P_OPENLADDER_REQ", {{"Ext", 0}})["LadderIf"]["ScoreChg"], over["BTRlt"] == 1 ? 15 : -15);
}

TEST_F(PvpHallWorld, LeavingTheHallDropsAMatchingNobodyAcceptedYet) {
  start();
  const size_t s = enter(kMe);
  ASSERT_EQ(ask(s, "msgid_P_BT_INVT_REQ", {{"Ext", 0}})["ErrCode"], 0);
  peers.send(s, "msgid_P_QUIT_LADDER_REQ", json{{"RoomIdx", kMe}}.dump());
  pollFor(0.5);
  EXPECT_EQ(countOf(s, "msgid_P_NEW_CHLGER_NTF"), 0u);
  EXPECT_EQ(countOf(s, "msgid_P_PROC_INVT_NTF"), 0u);
  EXPECT_EQ(ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 1}, {"EnemyID", kMorrow}})["ErrCode"], 53);
  // A malformed quit closes the session.
  peers.send(s, "msgid_P_QUIT_LADDER_REQ", json{{"RoomIdx", "me"}}.dump());
  EXPECT_TRUE(until([&] { return peers.closedByPeer(s); }));
}

TEST_F(PvpHallWorld, AnAnswerWithoutTheInviterHostsTheRoomAndTheDuelStartsAfterTheLineUp) {
  // Both inviters: the free-duel fixture's (matching on) and a city push.
  const json cityPushes{
      {"accounts",
       {{"23456", json::array({{{"AfterSecs", 0},
                                {"Msg", "msgid_P_BT_INVT_NTF"},
                                {"Body",
                                 {{"ChalIf",
                                   {{"PlayerIf",
                                     {{"BaseIf", {{"PlayerID", kBrisk}, {"MID", 7}, {"Lvl", 30}, {"Nickname", "疾风"}}},
                                      {"DefPower", 5200},
                                      {"HeroFmt", {{"Num", 0}, {"HeroLst", json::array()}}}}},
                                    {"LadRank", 0},
                                    {"State", 0}}}}}}})}}}};
  start(cityPushes);
  struct Case {
    const char* what;
    bool matching;  // the duel fixture's inviter, else the city push
    int64_t inviter;
  };
  for (const Case c : {Case{"city push", false, kBrisk}, Case{"free-duel inviter", true, kMorrow}}) {
    SCOPED_TRACE(c.what);
    const size_t s = enter(kMe);
    if (c.matching) ask(s, "msgid_P_SETMATCH_REQ", {{"IsAcpt", 1}});
    ASSERT_TRUE(until([&] {
      return countOf(s, "msgid_P_BT_INVT_NTF") > 0 &&
             pvpHallIdOf(lastOf(s, "msgid_P_BT_INVT_NTF")["ChalIf"]) == c.inviter;
    }));
    const json push = lastOf(s, "msgid_P_BT_INVT_NTF");
    EXPECT_EQ(push["GuestIf"]["PlayerID"], c.inviter);
    EXPECT_TRUE(push["GuestIf"]["Nickname"].is_string());
    EXPECT_TRUE(push["GuestIf"]["MID"].is_number_integer());
    EXPECT_TRUE(push["GuestIf"]["Lvl"].is_number_integer());

    const auto answered = std::chrono::steady_clock::now();
    ASSERT_EQ(ask(s, "msgid_P_PROC_INVT_REQ", {{"IsAcpt", 1}})["ErrCode"], 0);
    pollFor(kHostStartSecs / 2);
    EXPECT_EQ(countOf(s, "msgid_P_PVPB_NTF"), 0u);  // the line-up's time first
    ASSERT_TRUE(until([&] { return countOf(s, "msgid_P_PVPB_NTF") > 0; }));
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - answered).count(),
              kHostStartSecs - 0.05);
    const json start = lastOf(s, "msgid_P_PVPB_NTF");
    ASSERT_EQ(start["ErrCode"], 0);
    EXPECT_EQ(start["PvpType"], 1);
    EXPECT_EQ(start["MInfo"]["PlayerID"], kMe);
    EXPECT_EQ(start["EInfo"]["PlayerID"], c.inviter);
    // The invitation is answered once.
    EXPECT_EQ(ask(s, "msgid_P_PROC_INVT_REQ", {{"IsAcpt", 1}})["ErrCode"], 53);
    const json over = pvpHallRunDuel(s);
    ASSERT_EQ(over["ErrCode"], 0);
    EXPECT_EQ(pvpHallIdOf(over["ChallIf"]), c.inviter);  // the inviter's side first
    EXPECT_EQ(pvpHallIdOf(over["BeChallIf"]), kMe);
  }
}

TEST(PvpHallLadderFile, TheHallsKeysAreCheckedWithTheFault) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* fault;  // a part of the fault; empty: the file reads
  };
  const Case cases[] = {
      {"shipped", [](json&) {}, ""},
      {"unknown match key", [](json& f) { f["hallMatch"]["Later"] = 1; }, "unknown key"},
      {"match of a stranger", [](json& f) { f["hallMatch"]["Then"] = 99999; }, "no record"},
      {"match of one player", [](json& f) { f["hallMatch"]["Then"] = 30010; }, "hallMatch.Then"},
      {"season of the future", [](json& f) { f["accounts"]["23456"]["Seasons"][2]["SeasonID"] = 4; }, "SeasonID"},
      {"seasons out of order", [](json& f) { f["accounts"]["23456"]["Seasons"][1]["SeasonID"] = 1; }, "SeasonID"},
      {"grade of ten", [](json& f) { f["accounts"]["23456"]["Seasons"][0]["Grade"] = 10; }, "Grade"},
      {"empty group of text", [](json& f) { f["emptyLvlGroup"] = "1"; }, "emptyLvlGroup"},
      {"host start of a day", [](json& f) { f["hostStartSecs"] = 86400; }, "hostStartSecs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json f = orv::app::devworld_test::shippedFixture("ladder.json");
    c.edit(f);
    std::string fault;
    auto read = readLadderFixture(f, fault);
    if (*c.fault == 0) {
      ASSERT_TRUE(read) << fault;
      ASSERT_TRUE(read->hallMatch);
      EXPECT_EQ(read->hallMatch->first, kBramble);
      EXPECT_EQ(read->hallMatch->then, kMorrow);
      EXPECT_EQ(read->emptyLvlGroup, 1);
      EXPECT_EQ(read->accountOf("23456").seasons.size(), 3u);
      // Every shipped own season agrees with the tier of its score.
      for (const LadderSeasonRank& r : read->accountOf("23456").seasons) {
        const LadderTier t = ladderTierOf(r.score);
        EXPECT_EQ(r.section, t.section) << r.seasonId;
        EXPECT_EQ(r.grade, t.grade) << r.seasonId;
      }
    } else {
      EXPECT_FALSE(read);
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
  }
}

}  // namespace
}  // namespace orv::devserver::world::pvphall_world_test
