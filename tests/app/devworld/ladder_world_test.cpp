// The development server's free duels, in process on the shipped
// ladder.json (its delays shortened, the duels run fast) and the free-duel
// account's record: the opening with its sections, the sync's new
// challenger, the refresh, the matching setting, each fixture player's
// answer to an invitation, the board and the log in both shapes, the duel
// on both sides of the handshake with its end, a leaver's loss, refused
// bodies and the fixture's checks.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "ShippedFixture.h"
#include "WorldSteps.h"
#include "app/devworld/InProcessWorld.h"
#include "platform/FileSystem.h"
#include "world/Directory.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/LadderFixture.h"

namespace orv::devserver::world::ladder_world_test {
namespace {

using nlohmann::json;

// The account whose log and score the ladder fixture holds; the other ids are fixture players,
// each with a script of his own for invitations.
constexpr int64_t kMe = 23456;
constexpr int64_t kMorrow = 30001, kTessaly = 30002, kBrisk = 30003, kCorwen = 30004, kVesper = 30005;

// The shipped free duels with every wait cut to a fraction of a second and
// the battle run sixty times faster than real time.
json ladderFast() {
  json f = orv::app::devworld_test::shippedFixture("ladder.json");
  // Only players with a delay of their own get the short one; the rest keep no such key. The waits
  // below are chosen against these values: 0.2 seconds for an answer due after 0.05, and 0.25 for
  // the sync interval of 0.2.
  for (json& p : f["peers"])
    if (p.contains("AfterSecs")) p["AfterSecs"] = 0.05;
  f["otherPeers"]["AfterSecs"] = 0.05;
  f["inviter"]["AfterSecs"] = 0.1;
  f["syncAppendSecs"] = 0.2;
  f["battleSpeed"] = 60;
  return f;
}

int64_t ladderIdOf(const json& record) { return record["PlayerIf"]["BaseIf"]["PlayerID"].get<int64_t>(); }
int64_t ladderScoreOf(const json& record) { return record["PlayerIf"]["BaseIf"]["Score"].get<int64_t>(); }

// Plays one client against a world with all handlers. A duel goes through a fixed order:
// invitation, acceptance, start, loading reported full, battle envelopes, end. The helpers each
// cover a stretch of it, and each relies on the one before.
class LadderWorld : public test::InProcessWorldBase {
 protected:
  void start() {
    WorldServices services;
    services.admit = [](const json& r) {
      const int64_t id = r.value("PlayerID", int64_t{0});
      // The account name has to be "23456" for this player, because the fixture keys his score and
      // log by it; any other id gets a name the fixture does not know.
      return Admission{0, id == kMe ? std::string("23456") : "acct" + std::to_string(id), id};
    };
    const json seed = orv::app::devworld_test::shippedFixture("entergame.23456.json");
    // The same shipped record is given for any account, copied into the closure so that it
    // outlives this function.
    services.seedRecord = [seed](const std::string&) { return seed; };
    services.fixtures["ladder"] = ladderFast();
    services.fixtures["pvpstart"] = orv::app::devworld_test::shippedFixture("pvpstart.json");
    startWorld(std::move(services), addAllHandlers);
  }
  // The newest frame of that name as json, or null when none has come. Older frames stay until
  // they are cleared, so a test that repeats an exchange must clear them first.
  json lastOf(size_t s, const char* name) const {
    auto got = peers.framesNamed(s, name);
    return got.empty() ? json() : json::parse(got.back().body);
  }
  size_t countOf(size_t s, const char* name) const { return peers.framesNamed(s, name).size(); }
  // Polls for `secs` of real time (for what must not come).
  void pollFor(double secs) {
    // Real time, as the world's delays run here. It keeps polling all the while, so that an
    // unwanted frame has every chance to arrive and be counted.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(secs * 1000));
    while (std::chrono::steady_clock::now() < end) poll();
  }
  // Allows 20 seconds, for a whole battle takes long even at sixty times its speed.
  bool waitLong(const std::function<bool()>& done) {
    return orv::test::pollUntil(
        done, [this] { poll(); }, 20.0);
  }
  json open(size_t s) { return ask(s, "msgid_P_OPENLADDER_REQ", {{"Ext", 0}}); }
  json invite(size_t s, int64_t enemy) { return ask(s, "msgid_P_BT_INVT_REQ", {{"EnemyID", enemy}}); }
  // Invites Morrow, waits for his acceptance and starts the duel as the
  // inviter's loading does; the start answer.
  json startInvitedMorrow(size_t s) {
    // The helper returns a value, and the fatal assertions work only in functions returning void;
    // so the checks here do not stop the test, and callers assert on the answer's code.
    EXPECT_EQ(invite(s, kMorrow)["ErrCode"], 0);
    EXPECT_TRUE(until([&] { return countOf(s, "msgid_P_PROC_INVT_NTF") > 0; }));
    EXPECT_EQ(lastOf(s, "msgid_P_PROC_INVT_NTF")["IsAcpt"], 1);
    return ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 1}, {"EnemyID", kMorrow}});
  }
  // Reports the loading full and waits for the battle's first envelope.
  void loadAndRun(size_t s) {
    // The battle begins once this player's loading stands at 100; the first envelope proves that
    // it runs.
    ask(s, "msgid_P_PVPB_PERC_REQ", {{"PlayerID", kMe}, {"PerCent", 100}});
    EXPECT_TRUE(until([&] { return countOf(s, "msgid_P_PVPB_DATA_NTF") > 0; }));
  }
  // Returns at once if an earlier duel's end is still among the frames, which is why a second duel
  // needs `clearFrames` first.
  json waitOver(size_t s) {
    EXPECT_TRUE(waitLong([&] { return countOf(s, "msgid_P_LDBTOVER_NTF") > 0; }));
    return lastOf(s, "msgid_P_LDBTOVER_NTF");
  }
};

// Checks one opening answer section by section: the offered list, the player's own entry, his
// season figures, his rank and the two leaders.
TEST_F(LadderWorld, TheOpeningOffersTheFixtureListWithTheOwnRecordAndTheSeasonSections) {
  start();
  const size_t s = enter(kMe);
  const json a = open(s);
  ASSERT_EQ(a["ErrCode"], 0);
  EXPECT_EQ(a["ShowNum"], 8);
  std::vector<int64_t> ids, states;
  for (const json& r : a["EnemyIf"]) {
    ids.push_back(ladderIdOf(r));
    states.push_back(r["State"].get<int64_t>());
    EXPECT_EQ(r["PlayerIf"]["HeroFmt"]["Num"], r["PlayerIf"]["HeroFmt"]["HeroLst"].size());
  }
  EXPECT_EQ(ids, (std::vector<int64_t>{kMorrow, 30007, kTessaly, kBrisk, 30008, kCorwen, kVesper, 30006}));
  // In step with the ids above. Corwen and Vesper look ready (1) here, though their answers to an
  // invitation give another state.
  EXPECT_EQ(states, (std::vector<int64_t>{1, 0, 1, 1, 0, 1, 1, 3}));
  EXPECT_EQ(a["EnemyIf"][0]["PlayerIf"]["BaseIf"]["Nickname"], "明朝");

  const json& mine = a["MyIf"];
  EXPECT_EQ(ladderIdOf(mine), kMe);
  EXPECT_EQ(ladderScoreOf(mine), 1230);
  EXPECT_EQ(mine["State"], 0);  // matching is off until switched on
  std::vector<int64_t> heroes;
  for (const json& h : mine["PlayerIf"]["HeroFmt"]["HeroLst"]) heroes.push_back(h["HeroID"].get<int64_t>());
  EXPECT_EQ(heroes, (std::vector<int64_t>{3, 1, 2, 4, 5}));  // slot order of the saved line-up
  // Its power is the line-up's as the client reckons it, not the record's stored figure.
  const json seed = orv::app::devworld_test::shippedFixture("entergame.23456.json");
  // Gathers the hero blocks in line-up order and reckons the power with the server's own function.
  // The size check comes first, since a hero not found would lower the sum and hide the cause.
  json blocks = json::array();
  for (int64_t id : heroes)
    for (const json& h : seed["HeroLst"]["HeroIf"])
      if (h["ID"] == id) blocks.push_back(h);
  ASSERT_EQ(blocks.size(), heroes.size());
  const int64_t lineUpPower = heroesPower(blocks, seed["PlayerIf"]["Lvl"].get<int64_t>());
  EXPECT_GT(lineUpPower, 0);
  EXPECT_EQ(mine["PlayerIf"]["DefPower"], lineUpPower);
  EXPECT_GT(mine["LadRank"].get<int64_t>(), 0);
  // The rank is sent in two places of the same entry and must agree.
  EXPECT_EQ(mine["LadRank"], mine["PlayerIf"]["BaseIf"]["Rank"]);

  EXPECT_EQ(a["LadderIf"]["Score"], 1230);
  EXPECT_EQ(a["LadderIf"]["WinSum"], 4);  // four of the six seeded duels were won
  EXPECT_EQ(a["LadderIf"]["CurWs"], 0);   // the newest was lost
  EXPECT_EQ(a["LadderIf"]["TopScore"], 1245);
  EXPECT_EQ(a["LadderRank"]["Section"], 2);
  EXPECT_EQ(a["LadderRank"]["Rank"], mine["LadRank"]);
  EXPECT_EQ(a["LadderRank"]["LvlGroup"], 4);  // level 40
  for (const char* key : {"Coin", "Gold", "LadderMoney"}) EXPECT_TRUE(a["LadderEnc"][key].is_number_integer()) << key;
  EXPECT_EQ(a["King"]["PlayerIf"]["PlayerID"], 30028);  // the best score of the fixture
  EXPECT_TRUE(a["God"]["PlayerIf"].contains("Nickname"));
  EXPECT_LT(a["SeasonST"].get<int64_t>(), a["SeasonET"].get<int64_t>());
  EXPECT_LT(a["PerDayST"].get<int64_t>(), a["PerDayET"].get<int64_t>());
  for (const char* key : {"SameOLNum", "StartCD", "MailCD"}) EXPECT_GE(a[key].get<int64_t>(), 0) << key;
}

TEST_F(LadderWorld, ASyncAppendsOneNewChallengerOnceTheIntervalPassedAndARefreshReplacesTheList) {
  start();
  const size_t s = enter(kMe);
  open(s);
  // Sent right after the opening, before the 0.2 seconds have passed, so it may bring nobody.
  json sync = ask(s, "msgid_P_SYNC_PLAYER_REQ", {{"Ext", 0}});
  EXPECT_EQ(sync["ShowNum"], 0);
  EXPECT_EQ(sync["NewNum"], 0);
  EXPECT_EQ(sync["OLNum"], 37);
  pollFor(0.25);
  sync = ask(s, "msgid_P_SYNC_PLAYER_REQ", {{"Ext", 0}});
  ASSERT_EQ(sync["NewNum"], 1);
  EXPECT_EQ(sync["ShowNum"], 0);
  // The opening list holds 30001 to 30008, so 30009 is next.
  EXPECT_EQ(ladderIdOf(sync["NewIf"][0]), 30009);                           // the first not shown yet
  EXPECT_EQ(ask(s, "msgid_P_SYNC_PLAYER_REQ", {{"Ext", 0}})["NewNum"], 0);  // not due again yet

  // Sets are compared, so a refresh that only changed the order would count as the same list and
  // fail.
  std::set<int64_t> offer;
  // Kept in a variable because the loop below holds a reference into it.
  const json reopened = open(s);
  for (const json& r : reopened["EnemyIf"]) offer.insert(ladderIdOf(r));
  // Turns 1 to 4 must each differ from the opening list, and the fifth must equal it, so the
  // refresh goes round in fives.
  for (int turn = 1; turn <= 5; ++turn) {
    const json r = ask(s, "msgid_P_REFRESH_PLAYER_REQ", {{"Ext", 0}});
    ASSERT_EQ(r["ShowNum"], r["EnemyIf"].size());
    std::set<int64_t> got;
    for (const json& e : r["EnemyIf"]) got.insert(ladderIdOf(e));
    if (turn < 5) {
      EXPECT_NE(got, offer) << turn;
    } else {
      EXPECT_EQ(got, offer);  // every fifth refresh comes back to the opening list
    }
  }
}

TEST_F(LadderWorld, TheMatchingSettingIsKeptAcrossEntriesAndShowsInTheOwnState) {
  start();
  size_t s = enter(kMe);
  open(s);
  EXPECT_EQ(ask(s, "msgid_P_SETMATCH_REQ", {{"IsAcpt", 1}})["IsAcpt"], 1);
  EXPECT_EQ(open(s)["MyIf"]["State"], 1);
  // A new session shows that the setting belongs to the player and is not lost with the
  // connection.
  peers.close(s);
  s = enter(kMe);
  EXPECT_EQ(open(s)["MyIf"]["State"], 1);
  EXPECT_EQ(ask(s, "msgid_P_SETMATCH_REQ", {{"IsAcpt", 0}})["IsAcpt"], 0);
  EXPECT_EQ(open(s)["MyIf"]["State"], 0);
}

// Each row gives the flag and state of the immediate answer and then what is pushed later. Morrow
// accepts, Tessaly declines, and the other three push nothing: Brisk stays silent, Corwen's answer
// brings a new record of him and Vesper's gives state 2.
TEST_F(LadderWorld, EachFixturePlayerAnswersAnInvitationByHisScript) {
  start();
  const size_t s = enter(kMe);
  open(s);
  struct Case {
    int64_t peer;
    int newFlag, state;
    int answer;  // the pushed IsAcpt, -1: none comes
  };
  const Case cases[] = {
      {kMorrow, 0, 1, 1}, {kTessaly, 0, 1, 0}, {kBrisk, 0, 1, -1}, {kCorwen, 1, 0, -1}, {kVesper, 0, 2, -1}};
  for (const Case& c : cases) {
    // Without this the answer pushed by the player before would satisfy the wait for this one.
    peers.clearFrames(s);
    const json ack = invite(s, c.peer);
    ASSERT_EQ(ack["ErrCode"], 0) << c.peer;
    EXPECT_EQ(ack["NewFlag"], c.newFlag) << c.peer;
    EXPECT_EQ(ack["State"], c.state) << c.peer;
    EXPECT_EQ(ack["HostIf"]["PlayerID"], c.peer);
    if (c.newFlag == 1) {
      ASSERT_EQ(ack["NewEnemy"].size(), 1u);
      EXPECT_EQ(ladderIdOf(ack["NewEnemy"][0]), c.peer);
      EXPECT_EQ(ack["NewEnemy"][0]["State"], 0);
    }
    if (c.answer >= 0) {
      ASSERT_TRUE(until([&] { return countOf(s, "msgid_P_PROC_INVT_NTF") > 0; })) << c.peer;
      EXPECT_EQ(lastOf(s, "msgid_P_PROC_INVT_NTF")["IsAcpt"], c.answer);
      EXPECT_EQ(lastOf(s, "msgid_P_PROC_INVT_NTF")["HostID"], c.peer);
    } else {
      // Four times the shortened delay, enough for a wrongly sent answer to show itself.
      pollFor(0.2);
      EXPECT_EQ(countOf(s, "msgid_P_PROC_INVT_NTF"), 0u) << c.peer;
    }
    // Morrow is left out because his acceptance would start a duel in the middle of the table.
    if (c.answer != 1) {
      // No acceptance, no duel.
      EXPECT_EQ(ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 1}, {"EnemyID", c.peer}})["ErrCode"], 53) << c.peer;
    }
  }
  // Corwen stays in truce for this player: the next opening shows it.
  const json after = open(s);
  for (const json& r : after["EnemyIf"]) {
    if (ladderIdOf(r) == kCorwen) {
      EXPECT_EQ(r["State"], 0);
    }
  }
}

TEST_F(LadderWorld, TheBoardListsThirtyRankedPlacesThenTheUnrankedAndTheLogHasBothShapes) {
  start();
  const size_t s = enter(kMe);
  const json board = ask(s, "msgid_P_SCOREBOARD_REQ", {{"Ext", 0}});
  ASSERT_EQ(board["Num"], 33);
  ASSERT_EQ(board["TopLst"].size(), 33u);
  for (size_t i = 0; i < 30; ++i) {
    // Ranks run 1 to 30 without a gap, and equal scores are allowed between neighbours; the last
    // three carry rank 0 whatever their score.
    EXPECT_EQ(board["TopLst"][i]["LadRank"], static_cast<int64_t>(i + 1));
    if (i > 0) {
      EXPECT_LE(ladderScoreOf(board["TopLst"][i]), ladderScoreOf(board["TopLst"][i - 1]));
    }
  }
  for (size_t i = 30; i < 33; ++i) EXPECT_EQ(board["TopLst"][i]["LadRank"], 0);

  const json log = ask(s, "msgid_P_FTLOG_REQ", {{"Ext", 0}});
  ASSERT_EQ(log["Num"], 6);
  // Starts at the largest value so that the first entry passes; after that each end time may not
  // be later than the one before.
  int64_t previous = INT64_MAX;
  for (const json& e : log["LogLst"]) {
    const json& l = e["Log"];
    EXPECT_LE(l["EndTime"].get<int64_t>(), previous);  // newest first
    previous = l["EndTime"].get<int64_t>();
    EXPECT_EQ(l["ChlgID"], e["ChaIf"]["PlayerID"]);
    // The two shapes describe the same duel, so score and time must match between them.
    EXPECT_EQ(e["LogIf"]["PreScore"], l["PreScore"]);
    EXPECT_EQ(e["LogIf"]["EndTime"], l["EndTime"]);
    // RefPlayer is the opponent whichever side he was on, and the player himself must be on one of
    // the two.
    const int64_t other = e["RefPlayer"]["PlayerIf"]["PlayerID"].get<int64_t>();
    EXPECT_NE(other, kMe);
    EXPECT_TRUE(e["ChaIf"]["PlayerID"] == kMe || e["BeChaIf"]["PlayerID"] == kMe);
  }
  // The newest: the player invited Tessaly and lost.
  EXPECT_EQ(log["LogLst"][0]["ChaIf"]["PlayerID"], kMe);
  // The result is told from the challenger's side: 1 is his win, 2 his loss.
  EXPECT_EQ(log["LogLst"][0]["Log"]["ChlgRlt"], 2);
  EXPECT_EQ(log["LogLst"][0]["RefPlayer"]["PlayerIf"]["Nickname"], "苔丝莉");
}

// The duel moves 15 points from loser to winner: 1230 + 15 = 1245 for the player, and Morrow ends
// on 1295. The end notice, the log and the next opening must all show it.
TEST_F(LadderWorld, TheInvitersDuelRunsOnTheServerAndEndsWithBothRecordsMovedByFifteen) {
  start();
  const size_t s = enter(kMe);
  open(s);
  const json startAck = startInvitedMorrow(s);
  ASSERT_EQ(startAck["ErrCode"], 0);
  EXPECT_EQ(startAck["PvpType"], 1);
  EXPECT_EQ(startAck["MInfo"]["PlayerID"], kMe);
  EXPECT_EQ(startAck["MInfo"]["HeroIf"].size(), 5u);
  EXPECT_EQ(startAck["EInfo"]["PlayerID"], kMorrow);
  EXPECT_EQ(startAck["EInfo"]["HeroIf"].size(), 3u);
  // The acceptance is used up: a second start is refused.
  EXPECT_EQ(ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 1}, {"EnemyID", kMorrow}})["ErrCode"], 53);

  loadAndRun(s);
  const json env = lastOf(s, "msgid_P_PVPB_DATA_NTF");
  EXPECT_EQ(env["ErrCode"], 0);
  EXPECT_TRUE(env["MsgID"].is_number_integer());
  EXPECT_TRUE(env["Msg"].is_object());

  const json over = waitOver(s);
  ASSERT_EQ(over["ErrCode"], 0);
  EXPECT_EQ(over["BTRlt"], 1);  // the inviter beat Morrow's three weak heroes
  EXPECT_EQ(ladderIdOf(over["ChallIf"]), kMe);
  EXPECT_EQ(ladderScoreOf(over["ChallIf"]), 1245);
  EXPECT_EQ(ladderIdOf(over["BeChallIf"]), kMorrow);
  EXPECT_EQ(ladderScoreOf(over["BeChallIf"]), 1295);
  // More than ten envelopes show that the battle was really played out and not settled with the
  // first one.
  EXPECT_GT(countOf(s, "msgid_P_PVPB_DATA_NTF"), 10u);

  const json log = ask(s, "msgid_P_FTLOG_REQ", {{"Ext", 0}});
  // Six seeded duels and this one; being the newest, it stands first.
  EXPECT_EQ(log["Num"], 7);
  EXPECT_EQ(log["LogLst"][0]["Log"]["PreScore"], 1230);
  EXPECT_EQ(log["LogLst"][0]["Log"]["PostScore"], 1245);
  EXPECT_EQ(log["LogLst"][0]["Log"]["ChlgRlt"], 1);
  const json a = open(s);
  EXPECT_EQ(ladderScoreOf(a["MyIf"]), 1245);
  EXPECT_EQ(a["LadderIf"]["ScoreChg"], 15);
  EXPECT_EQ(ladderScoreOf(a["EnemyIf"][0]), 1295);  // Morrow as this player sees him now
}

TEST_F(LadderWorld, TheInvitedSidesDuelStartsAfterItsAcceptanceWithoutARequest) {
  start();
  const size_t s = enter(kMe);
  open(s);
  // An answer to nobody's invitation is refused.
  EXPECT_EQ(ask(s, "msgid_P_PROC_INVT_REQ", {{"IsAcpt", 1}, {"ChalID", kMorrow}})["ErrCode"], 53);
  // Switching matching on is what lets the fixture's inviter act, after his shortened 0.1 seconds.
  ask(s, "msgid_P_SETMATCH_REQ", {{"IsAcpt", 1}});
  ASSERT_TRUE(until([&] { return countOf(s, "msgid_P_BT_INVT_NTF") > 0; }));
  const json invitation = lastOf(s, "msgid_P_BT_INVT_NTF");
  EXPECT_EQ(ladderIdOf(invitation["ChalIf"]), kMorrow);
  EXPECT_EQ(invitation["ChalIf"]["State"], 1);

  EXPECT_EQ(ask(s, "msgid_P_PROC_INVT_REQ", {{"IsAcpt", 1}, {"ChalID", kMorrow}})["ErrCode"], 0);
  // Here the server pushes the start itself, whereas the inviter has to ask for it with
  // msgid_P_PVPB_REQ.
  ASSERT_TRUE(until([&] { return countOf(s, "msgid_P_PVPB_NTF") > 0; }));
  const json start = lastOf(s, "msgid_P_PVPB_NTF");
  EXPECT_EQ(start["ErrCode"], 0);
  EXPECT_EQ(start["PvpType"], 1);
  EXPECT_EQ(start["MInfo"]["PlayerID"], kMe);
  EXPECT_EQ(start["EInfo"]["PlayerID"], kMorrow);

  loadAndRun(s);
  const json over = waitOver(s);
  ASSERT_EQ(over["ErrCode"], 0);
  EXPECT_EQ(over["BTRlt"], 2);  // Morrow invited and lost
  EXPECT_EQ(ladderIdOf(over["ChallIf"]), kMorrow);
  // The roles are turned round but the points are not: ChallIf is now Morrow, who drops to 1295,
  // and the player as the invited side rises to 1245.
  EXPECT_EQ(ladderScoreOf(over["ChallIf"]), 1295);
  EXPECT_EQ(ladderIdOf(over["BeChallIf"]), kMe);
  EXPECT_EQ(ladderScoreOf(over["BeChallIf"]), 1245);
  // Switched on once, Morrow invites once.
  EXPECT_EQ(countOf(s, "msgid_P_BT_INVT_NTF"), 1u);
}

TEST_F(LadderWorld, APlayerWhoLeavesOrDropsLosesTheDuel) {
  start();
  // Leaving through the battle's exit request.
  size_t s = enter(kMe);
  open(s);
  ASSERT_EQ(startInvitedMorrow(s)["ErrCode"], 0);
  loadAndRun(s);
  // A request for the other side is dropped; the duel goes on.
  peers.send(s, "msgid_P_PVPB_DATA_REQ", json{{"MsgID", 511}, {"Msg", {{"PID", kMorrow}}}}.dump());
  // About three seconds of battle at sixty times the speed, so that an exit wrongly taken for this
  // player's would have time to end the duel.
  pollFor(0.05);
  EXPECT_EQ(countOf(s, "msgid_P_LDBTOVER_NTF"), 0u);
  peers.send(s, "msgid_P_PVPB_DATA_REQ", json{{"MsgID", 511}, {"Msg", {{"PID", kMe}}}}.dump());
  json over = waitOver(s);
  EXPECT_EQ(over["BTRlt"], 2);
  // The leaver challenged, so his loss reads 2, and 1230 - 15 = 1215.
  EXPECT_EQ(ladderScoreOf(over["ChallIf"]), 1215);

  // Dropping the session mid-duel.
  peers.clearFrames(s);
  ASSERT_EQ(startInvitedMorrow(s)["ErrCode"], 0);
  loadAndRun(s);
  peers.close(s);
  // Gives the world time to notice the closed session and book the loss before the player comes
  // back.
  pollFor(0.3);
  s = enter(kMe);
  // The second loss comes on top of the first: 1215 - 15 = 1200, in the player's entry and in the
  // log alike.
  EXPECT_EQ(ladderScoreOf(open(s)["MyIf"]), 1200);
  EXPECT_EQ(ask(s, "msgid_P_FTLOG_REQ", {{"Ext", 0}})["LogLst"][0]["Log"]["PostScore"], 1200);
}

// Two kinds of bad request are told apart: a well-formed one that cannot be granted gets a code,
// and a body of the wrong type or range closes the session.
TEST_F(LadderWorld, BadBodiesAreRefusedOrCloseTheSession) {
  start();
  struct Case {
    const char* name;
    json body;
    int errCode;  // 0: the session is closed as malformed
  };
  const Case cases[] = {
      {"msgid_P_BT_INVT_REQ", {{"EnemyID", kMe}}, 81},
      {"msgid_P_BT_INVT_REQ", {{"EnemyID", 99999999}}, 53},
      {"msgid_P_PVPB_REQ", {{"PvpType", 1}, {"EnemyID", 30040}}, 53},
      {"msgid_P_BT_INVT_REQ", {{"EnemyID", "30001"}}, 0},
      {"msgid_P_SETMATCH_REQ", {{"IsAcpt", 2}}, 0},
      {"msgid_P_SETMATCH_REQ", json::object(), 0},
      {"msgid_P_OPENLADDER_REQ", {{"Ext", -1}}, 0},
      {"msgid_P_PROC_INVT_REQ", {{"IsAcpt", 1}}, 53},  // no ChalID: the last inviter, and none invited
      {"msgid_P_PROC_INVT_REQ", {{"IsAcpt", 1}, {"ChalID", "30001"}}, 0},
  };
  for (const Case& c : cases) {
    // Each row enters anew, because a malformed body ends the session it was sent on.
    const size_t s = enter(kMe);
    if (c.errCode != 0) {
      EXPECT_EQ(ask(s, c.name, c.body)["ErrCode"], c.errCode) << c.name << " " << c.body.dump();
    } else {
      peers.send(s, c.name, c.body.dump());
      EXPECT_TRUE(until([&] { return peers.closedByPeer(s); })) << c.name << " " << c.body.dump();
    }
  }
  // A relay with no record is malformed too; one with no duel is only dropped.
  size_t s = enter(kMe);
  peers.send(s, "msgid_P_PVPB_DATA_REQ", json{{"MsgID", 511}, {"Msg", {{"PID", kMe}}}}.dump());
  // The dropped relay gets no answer of its own, so an ordinary request is sent after it: its
  // answer proves the session is still open.
  EXPECT_EQ(ask(s, "msgid_P_SETMATCH_REQ", {{"IsAcpt", 0}})["ErrCode"], 0);
  // Msg must be an object; a number closes the session even with no duel running.
  peers.send(s, "msgid_P_PVPB_DATA_REQ", json{{"MsgID", 511}, {"Msg", 3}}.dump());
  EXPECT_TRUE(until([&] { return peers.closedByPeer(s); }));
}

TEST(LadderFixtureCheck, TheShippedFileReadsAndBrokenOnesAreRefusedWithTheFault) {
  std::string fault;
  auto shipped = readLadderFixture(orv::app::devworld_test::shippedFixture("ladder.json"), fault);
  ASSERT_TRUE(shipped) << fault;
  EXPECT_EQ(shipped->peers.size(), 40u);
  std::set<int64_t> states;
  for (const LadderPeer& p : shipped->peers) {
    EXPECT_GT(p.id, 10000);
    states.insert(p.state());
  }
  // The shipped players cover all four states, and the broken case below takes 4, the first value
  // beyond them.
  EXPECT_EQ(states, (std::set<int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(shipped->scriptOf(*shipped->byId(kMorrow)).answer, PeerAnswer::Accept);
  // The file as shipped, with its real delay of 2 seconds and not the 0.05 the world tests use.
  EXPECT_DOUBLE_EQ(shipped->scriptOf(*shipped->byId(kMorrow)).afterSecs, 2);
  EXPECT_EQ(shipped->accountOf("23456").score, 1230);
  // An account the fixture does not list starts with the score for new players instead of failing.
  EXPECT_EQ(shipped->accountOf("nobody").score, shipped->newPlayerScore);

  // One change that spoils the file, and a piece of text the reported fault must contain, so that
  // it names the place or the reason.
  struct Broken {
    const char* what;
    std::function<void(json&)> change;
    const char* fault;
  };
  const Broken cases[] = {
      {"twice", [](json& f) { f["records"][1]["PlayerID"] = kMorrow; }, "records[1].PlayerID is listed twice"},
      {"built-in id", [](json& f) { f["records"][0]["PlayerID"] = 42; }, "records[0].PlayerID"},
      {"unknown key", [](json& f) { f["records"][0]["Extra"] = 1; }, "unknown key Extra"},
      {"state", [](json& f) { f["records"][0]["State"] = 4; }, "records[0].State"},
      {"hero", [](json& f) { f["records"][0]["HeroIf"][0]["ID"] = 39; }, "no hero of the client's table"},
      {"place", [](json& f) { f["records"][0]["HeroIf"][1]["FmtIdx"] = 1; }, "FmtIdx is taken"},
      {"answer", [](json& f) { f["peers"][0]["Answer"] = "maybe"; }, "peers[0].Answer"},
      {"delay", [](json& f) { f["peers"][0]["AfterSecs"] = -1; }, "peers[0].AfterSecs"},
      {"offer", [](json& f) { f["offer"][0] = 777777; }, "offer[0]"},
      {"inviter", [](json& f) { f["inviter"]["PlayerID"] = 777777; }, "inviter.PlayerID"},
      {"log peer", [](json& f) { f["accounts"]["23456"]["Log"][0]["Peer"] = 777777; }, "Log[0].Peer"},
  };
  for (const Broken& b : cases) {
    // Read afresh for each case, so that one fault does not hide behind an earlier one.
    json f = orv::app::devworld_test::shippedFixture("ladder.json");
    b.change(f);
    EXPECT_FALSE(readLadderFixture(f, fault)) << b.what;
    EXPECT_NE(fault.find(b.fault), std::string::npos) << b.what << ": " << fault;
  }
}

}  // namespace
}  // namespace orv::devserver::world::ladder_world_test
