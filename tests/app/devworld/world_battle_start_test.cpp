// The development server's start of the battles it starts, against the
// built server: the sides of a challenge from the record and pvpstart.json,
// the refusals, the co-operative kinds, and a duel's loading progress with
// the opponent's full report a second after the first; a bad fixture stops
// the server with one line.

#include <functional>

#include "ShippedFixture.h"
#include "WorldFixture.h"
#include "platform/FileSystem.h"

namespace orv::app::devworld_test {
namespace {

// Returned by value, so a test can damage its own json while the others still compare against the
// unchanged fixture.
json startFixture() { return orv::test::shippedFixture("pvpstart.json"); }

// Each test starts with a running server, account 1 logged in and its player entered on session s;
// entry keeps the reply to that entry as the baseline the later answers are compared with.
class BattleStartWorld : public WorldFixture {
 protected:
  void SetUp() override {
    // Written before startServer because the server checks this file as it starts and exits on a
    // fault in it.
    if (withFixture) dir.write("fixtures/pvpstart.json", startFixture().dump());
    startServer(1);
    logIn(1);
    s = enter(1, &entry);
  }
  // SetUp reads this, and gtest calls SetUp after the constructors, so a derived fixture has to
  // change it in its constructor.
  bool withFixture = true;
  json entry;
  size_t s = 0;
};

class BattleStartWorldBare : public BattleStartWorld {
 protected:
  BattleStartWorldBare() { withFixture = false; }
};

TEST_F(BattleStartWorld, AChallengeGetsTheRecordsLineUpAgainstTheFixturesSide) {
  json ack = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 1}, {"EnemyID", 2002}});
  ASSERT_EQ(ack["ErrCode"], 0);
  EXPECT_EQ(ack["PvpType"], 1);
  EXPECT_EQ(ack["MInfo"]["PlayerID"], playerOf(1));
  // The places are compared as ordered lists, so the server must also keep the roster's hero
  // order. Only heroes with FmtIdx of 1 or more count as lined up.
  std::vector<int> places;
  for (const json& h : ack["MInfo"]["HeroIf"]) places.push_back(h["FmtIdx"].get<int>());
  std::vector<int> expected;
  for (const json& h : entry["HeroLst"]["HeroIf"])
    if (h["FmtIdx"].get<int>() >= 1) expected.push_back(h["FmtIdx"].get<int>());
  EXPECT_EQ(places, expected);
  // Two empty lists would compare equal, so this makes sure that the line-up has heroes at all.
  EXPECT_FALSE(places.empty());
  // The whole side is compared, so the server must pass it on with no key added, dropped or
  // changed.
  EXPECT_EQ(ack["EInfo"], startFixture()["opponents"][0]);
  // A player the fixture does not name is its first side under that id.
  ack = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 4}, {"EnemyID", 5555}});
  EXPECT_EQ(ack["EInfo"]["PlayerID"], 5555);
  EXPECT_EQ(ack["EInfo"]["Nickname"], "白鸦");
  ack = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 1}, {"EnemyID", 3003}});
  EXPECT_EQ(ack["EInfo"]["Nickname"], "鹪鹩");
}

TEST_F(BattleStartWorld, TheCoOperativeKindsGetNoOtherSideAndTheRefusals) {
  json ack = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 6}, {"EnemyID", 1000}, {"P", {{"P1", 1}, {"P5", 2}}}});
  ASSERT_EQ(ack["ErrCode"], 0);
  EXPECT_FALSE(ack.contains("EInfo"));
  EXPECT_EQ(ack["EnemyIf"]["EnemyHM"], startFixture()["unionEnemyHM"]);
  ack = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 5}, {"EnemyID", 1000}, {"P", {{"P1", 9}, {"P2", 1}, {"P3", 1}}}});
  EXPECT_EQ(ack["ErrCode"], 0);
  EXPECT_FALSE(ack.contains("EnemyIf"));
  // Kind 5 was accepted above with enemy 1000 and is refused here with 2002. The last body names
  // the player as their own enemy.
  for (const json& body : {json{{"PvpType", 7}, {"EnemyID", 2002}}, json{{"PvpType", 5}, {"EnemyID", 2002}},
                           json{{"PvpType", 2}, {"EnemyID", playerOf(1)}}})
    EXPECT_NE(ask(s, "msgid_P_PVPB_REQ", body)["ErrCode"], 0) << body;
}

TEST_F(BattleStartWorld, ADuelsOpponentReportsFullASecondAfterThePlayersFirstReport) {
  // The duel has to be started first, since a progress report without one is refused.
  ASSERT_EQ(ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 1}, {"EnemyID", 3003}})["ErrCode"], 0);
  json ack = ask(s, "msgid_P_PVPB_PERC_REQ", {{"PlayerID", playerOf(1)}, {"PerCent", 40}});
  EXPECT_EQ(ack, (json{{"ErrCode", 0}, {"PlayerID1", playerOf(1)}, {"PerCent1", 40}, {"PlayerID2", 3003}, {"PerCent2", 0}}));
  const int32_t ntf = idOf("msgid_P_PVPB_PERC_NTF");
  // The opponent's 100 arrives in a later push than the player's own 40, so the wait is for two
  // frames before the newest is read.
  ASSERT_TRUE(peers.waitFor([&] { return peers.framesWithId(s, ntf).size() >= 2; }));
  json pushed = json::parse(peers.framesWithId(s, ntf).back().body);
  EXPECT_EQ(pushed["PlayerID2"], 3003);
  EXPECT_EQ(pushed["PerCent2"], 100);
  EXPECT_EQ(pushed["PerCent1"], 40);
  // A report never moves the player back.
  ack = ask(s, "msgid_P_PVPB_PERC_REQ", {{"PlayerID", playerOf(1)}, {"PerCent", 20}});
  // 20 after 40 still answers 40, and the acknowledgement now carries the opponent's 100 as well.
  EXPECT_EQ(ack["PerCent1"], 40);
  EXPECT_EQ(ack["PerCent2"], 100);
}

TEST_F(BattleStartWorld, AnInstanceOfTheStageTableMayBeFoughtAndALineUpIsKeptAsSent) {
  json ack = ask(s, "msgid_P_INSTP_REQ", {{"ID", 1}, {"SID", 0}, {"Num", 2}, {"McryIf", {{"HirePID", 0}, {"HeroID", 0}}}});
  EXPECT_EQ(ack["ErrCode"], 0);
  // The coins equal those at entry, so starting the instance costs none.
  EXPECT_EQ(ack["CurCoin"], entry["PlayerIf"]["Coin"]);
  EXPECT_TRUE(ack["EIData"].is_array());
  EXPECT_NE(ask(s, "msgid_P_INSTP_REQ", {{"ID", 999999}, {"SID", 0}, {"Num", 2}})["ErrCode"], 0);
  EXPECT_EQ(ask(s, "msgid_P_INSTP_REQ", {{"ID", 1}, {"SID", 0}})["ErrCode"], 0);  // Num may be left out

  // Builds the nine slots of a line-up and fills the rest with zeros: three pairs give three
  // heroes and six empty slots.
  auto slots = [](std::vector<std::pair<int, int64_t>> filled) {
    json out = json::array();
    for (size_t k = 0; k < 9; ++k)
      out.push_back(k < filled.size() ? json{{"HeroID", filled[k].first}, {"HirePID", filled[k].second}}
                                      : json{{"HeroID", 0}, {"HirePID", 0}});
    return out;
  };
  // Hero 2 stands before hero 1, so a server that sorted the slots would fail the comparison; the
  // third slot carries a non-zero HirePID, which must be kept too.
  json lineUp = slots({{2, 0}, {1, 0}, {7, 4242}});
  ack = ask(s, "msgid_P_FMT_REQ", {{"FmtType", 3}, {"HeroIf", lineUp}, {"Power", 900}});
  ASSERT_EQ(ack["ErrCode"], 0);
  // Stays null if the record has no line-up of type 3, and the comparison below then fails.
  json kept;
  json now = state(1)[std::to_string(playerOf(1))];
  for (const json& e : now["FmtIf"]["FmtIf"])
    if (e["FmtType"] == 3) kept = e["HeroIf"];
  EXPECT_EQ(kept, lineUp);
  // A hero not owned, or one hero twice, is refused and the kept one stays.
  for (const json& bad : {slots({{46, 0}}), slots({{1, 0}, {1, 0}})}) {
    EXPECT_NE(ask(s, "msgid_P_FMT_REQ", {{"FmtType", 3}, {"HeroIf", bad}})["ErrCode"], 0) << bad;
  }
  // The record is fetched again because the earlier json is a copy from before the refused
  // requests.
  now = state(1)[std::to_string(playerOf(1))];
  for (const json& e : now["FmtIf"]["FmtIf"]) {
    if (e["FmtType"] == 3) {
      EXPECT_EQ(e["HeroIf"], lineUp);
    }
  }
}

// Kind 1 takes its other side from the fixture and is refused without it, while kind 5 gets no
// side and still starts.
TEST_F(BattleStartWorldBare, WithoutTheFixtureAChallengeIsRefusedAndProgressWithoutADuelToo) {
  EXPECT_NE(ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 1}, {"EnemyID", 2002}})["ErrCode"], 0);
  EXPECT_NE(ask(s, "msgid_P_PVPB_PERC_REQ", {{"PlayerID", playerOf(1)}, {"PerCent", 10}})["ErrCode"], 0);
  EXPECT_EQ(ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 5}, {"EnemyID", 1000}})["ErrCode"], 0);
}

// Uses no world fixture, because here the server is expected to exit during its start and nobody
// can log in.
TEST(BattleStartFixture, AFaultIsOneLineNamingTheFile) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* line;
  };
  // Each case pairs one change to a valid fixture with the text the server must print. In the
  // second, the hero at index 1 is moved to place 1, which is reported as taken.
  const Case cases[] = {
      {"a hero no table has", [](json& f) { f["opponents"][0]["HeroIf"][0]["ID"] = 999; },
       "pvpstart.json: opponents[0].HeroIf[0].ID is no hero of the client's table"},
      {"a place given twice", [](json& f) { f["opponents"][1]["HeroIf"][1]["FmtIdx"] = 1; },
       "pvpstart.json: opponents[1].HeroIf[1].FmtIdx is taken"},
      {"an unknown key", [](json& f) { f["sides"] = json::array(); }, "pvpstart.json: unknown key sides"},
      {"no opponent", [](json& f) { f["opponents"] = json::array(); },
       "pvpstart.json: opponents is no list of 1 to 64 sides"},
  };
  // Every case has its own directory, fixture copy and server process, so one fault cannot show up
  // in the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    orv::test::TempDir dir;
    json f = startFixture();
    c.change(f);
    dir.write("fixtures/pvpstart.json", f.dump());
    DevServerProcess server(dir);
    // The log is read only after the process has ended with status 1, so it is complete when its
    // lines are counted.
    ASSERT_EQ(server.waitExit(), 1) << server.log();
    const std::string log = server.log();
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    // Exactly one newline means that the server stops at the fault and prints nothing else before
    // or after it.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  }
}

}  // namespace
}  // namespace orv::app::devworld_test
