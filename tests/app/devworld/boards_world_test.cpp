// The development server's leaderboards against the built server on the
// shipped accounts: the power boards of the world's players, best first
// with each one's own figures, and the best hero's record; the generated
// boards' rows best first with the fixture players at their places (listed
// on some boards, absent from others), both union boards, the unsorted
// member board, a union chapter's damage with its line-up text, the world
// boss closed until a player of the world reaches its level, the guards'
// earnings; the same rows on a second run; `--board-rows` at 0 and 10000 (a
// reply kept within the client's frame cap), and refused outside that range.
#include <algorithm>
#include <set>

#include "app/common/GameplayConstants.h"

#include "WorldFixture.h"

namespace orv::app::devworld_test {
namespace {
namespace boards_world_test {

// kMarigold and kSlate are the players who log in, on the accounts "23456" and "50505"; the other
// three are only looked for in the rows.
constexpr int64_t kMarigold = 23456, kSlate = 9505, kFennel = 9404, kWren = 9708, kJuniper = 9606;
constexpr int64_t kHomeUnion = 8801;

// A server on the shipped accounts and fixtures, with "23456" and "50505" in the game.
struct BoardsServer {
  // A constructor cannot use the fatal ASSERT macros, so a failed login is not reported here: each
  // test checks that logins holds 2 entries before it goes on. The ready map has to come first,
  // because the login takes the user center's address and the CA file from it.
  explicit BoardsServer(std::vector<std::string> args = {}) {
    server = std::make_unique<DevServerProcess>(dir, std::move(args));
    ready = server->waitReady();
    port = server->gamePort();
    logins = orv::test::logInAccounts(ready["ORVANE_USER_CENTER"], ready["ORVANE_CA_FILE"],
                                      {{"23456", "pw"}, {"50505", "pw"}});
  }
  // Opens a new session on each call, even for a player who entered before. The frames that came
  // with the entry are dropped, so a test starts with none from the entry in its way.
  size_t enter(const std::string& account, int64_t playerId) {
    const size_t s = peers.open(port);
    peers.send(s, "msgid_P_ENTERGS_REQ", orv::test::enterGameBody(logins.at(account), playerId));
    EXPECT_TRUE(peers.waitFor([&] { return !peers.framesNamed(s, "msgid_P_ENTERGS_ACK").empty(); }));
    peers.clearFrames(s);
    return s;
  }
  // An answer's id is its request's id plus one. The answers already there are counted before
  // sending, so asking the same board twice waits for the second answer and does not take the
  // first again. The wait also ends when the server closes the session; with no new answer the
  // result is a null json, which the malformed-request test relies on.
  json ask(size_t s, const std::string& name, const json& body) {
    const int32_t ack = idOf(name) + 1;
    const size_t before = peers.framesWithId(s, ack).size();
    peers.send(s, name, body.dump());
    EXPECT_TRUE(peers.waitFor([&] { return peers.framesWithId(s, ack).size() > before || peers.closedByPeer(s); }))
        << name;
    auto got = peers.framesWithId(s, ack);
    return got.size() > before ? json::parse(got.back().body) : json();
  }

  // Members are destroyed in reverse order: the peers go first, then the server, and the directory
  // it was started on goes last. Keep dir above server.
  orv::test::TempDir dir;
  std::unique_ptr<DevServerProcess> server;
  std::map<std::string, std::string> ready;
  std::map<std::string, orv::test::LoggedIn> logins;
  uint16_t port = 0;
  orv::test::GameSessionPeers peers;
};

int64_t boardsIdOf(const json& row) { return row["PlayerIf"]["PlayerID"].get<int64_t>(); }

// The 1-based place of the player's first row; 0 when he is not listed.
size_t boardsPlaceOf(const json& rows, int64_t id) {
  // A row at index 2 gives place 3. Callers read the row back at place minus one, so they must
  // know first that the place is not 0.
  for (size_t i = 0; i < rows.size(); ++i)
    if (boardsIdOf(rows[i]) == id) return i + 1;
  return 0;
}

// One server serves the whole suite, since starting it and logging in are needed once only. What a
// test changes in the world, such as a friend request or a player's entry, is still there for the
// tests after it, so no test may count on an untouched world.
class BoardsWorld : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { shared_ = new BoardsServer; }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }
  void SetUp() override {
    // The shared server is checked before every test: a fatal failure in SetUp skips the test's
    // body, which would otherwise look up logins that are not there.
    ASSERT_EQ(shared_->logins.size(), 2u) << shared_->server->log();
    me = shared_->enter("23456", kMarigold);
  }
  // SIZE_MAX means the test's own session. A default argument cannot name the member me, so the
  // choice is made inside.
  json ask(const std::string& name, const json& body, size_t s = SIZE_MAX) {
    return shared_->ask(s == SIZE_MAX ? me : s, name, body);
  }
  static BoardsServer* shared_;
  size_t me = 0;
};
BoardsServer* BoardsWorld::shared_ = nullptr;

// The answers do not share one shape, so a case names the key of its list and the key of the
// figure the rows are sorted by.
struct BoardCase {
  const char* request;
  json body;
  const char* list;
  const char* value;
  std::vector<std::pair<int64_t, size_t>> places;  // player, place (0: not listed)
};

TEST_F(BoardsWorld, EachGeneratedBoardListsSixtyRowsBestFirstWithTheFixturePlayersAtTheirPlaces) {
  const json ext{{"Ext", 0}};
  // Chapter 1 and chapter 2 are asked through the same request with different players expected:
  // Marigold is fourth in the first and absent from the second, so an answer that ignored
  // ChapterID would fail.
  const std::vector<BoardCase> cases = {
      {"msgid_P_GET_EVIL_KN_REQ", ext, "RankLst", "KillNum", {{kMarigold, 3}, {kFennel, 1}, {kWren, 20}}},
      {"msgid_P_GET_PLAYER_LJRG_REQ", ext, "RankLst", "LJRecGold", {{kMarigold, 5}, {kWren, 1}, {kSlate, 0}}},
      {"msgid_P_GET_INS_CPT_DMG_LST_REQ", {{"ChapterID", 1}}, "RPDLst", "MaxDmg", {{kMarigold, 4}, {kJuniper, 1}}},
      {"msgid_P_GET_INS_CPT_DMG_LST_REQ", {{"ChapterID", 2}}, "RPDLst", "MaxDmg", {{kMarigold, 0}, {kJuniper, 0}}},
      {"msgid_P_GET_MSHOP_LJGC_REQ", ext, "RankLst", "LJCoin", {{kMarigold, 2}, {kFennel, 1}, {kWren, 0}}},
  };
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " " + c.body.dump());
    const json a = ask(c.request, c.body);
    ASSERT_EQ(a["ErrCode"], 0);
    const json& rows = a[c.list];
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(a["Num"], 60);
    // Equal ids fall together in the set, so one player listed twice leaves 59 ids for 60 rows.
    std::set<int64_t> ids;
    for (size_t i = 0; i < rows.size(); ++i) {
      ids.insert(boardsIdOf(rows[i]));
      EXPECT_GE(rows[i][c.value].get<int64_t>(), 0);
      if (i > 0) {
        // Equal figures may stand next to each other; only a rise from one row to the next is
        // wrong.
        EXPECT_LE(rows[i][c.value].get<int64_t>(), rows[i - 1][c.value].get<int64_t>()) << "row " << i + 1;
      }
    }
    EXPECT_EQ(ids.size(), rows.size()) << "a player listed twice";
    for (auto [id, place] : c.places) EXPECT_EQ(boardsPlaceOf(rows, id), place) << "player " << id;
    // The board asked again answers the same rows.
    EXPECT_EQ(ask(c.request, c.body), a);
  }
}

TEST_F(BoardsWorld, ThePowerBoardsListTheWorldsPlayersBestFirstWithTheirOwnFigures) {
  // Slate enters before the boards are read, as the test needs his row on each of them, and his
  // session asks for the same boards later.
  const size_t slate = shared_->enter("50505", kSlate);
  for (const char* request : {"msgid_P_GET_HPTOP10_REQ", "msgid_P_GET_ALLHP_REQ", "msgid_P_GET_BESTHERO_REQ"}) {
    SCOPED_TRACE(request);
    const json a = ask(request, {{"Ext", 0}});
    ASSERT_EQ(a["ErrCode"], 0);
    const json& rows = a["RankLst"];
    // These boards hold the players of the world and not a set number of rows, so Num is compared
    // with the list itself.
    EXPECT_EQ(a["Num"], rows.size());
    ASSERT_GE(boardsPlaceOf(rows, kMarigold), 1u) << a.dump();
    ASSERT_GE(boardsPlaceOf(rows, kSlate), 1u);
    for (size_t i = 1; i < rows.size(); ++i)
      EXPECT_LE(rows[i]["Power"].get<int64_t>(), rows[i - 1]["Power"].get<int64_t>()) << "row " << i + 1;
    // Nobody the world does not have: no generated players.
    for (const json& r : rows) EXPECT_LT(boardsIdOf(r), 700000) << r.dump();
    // The place counts from 1 and was asserted to be at least 1 above, so taking one off gives a
    // valid index.
    const json& own = rows[boardsPlaceOf(rows, kMarigold) - 1]["PlayerIf"];
    EXPECT_EQ(own["Nickname"], "金盏花");
    EXPECT_EQ(own["MID"], 6);
    EXPECT_EQ(own["Lvl"], 40);
    EXPECT_EQ(own["VipLvl"], 3);
    for (const char* key : {"PlayerID", "MID", "Lvl", "VipLvl", "Nickname", "UnionID", "UnionNi"})
      EXPECT_TRUE(own.contains(key)) << key;
    // The other player asks the same board.
    EXPECT_EQ(ask(request, {{"Ext", 0}}, slate)["RankLst"], rows);
  }
  // The ten strongest are part of all, and the strongest part of the ten.
  auto powerOf = [&](const char* request, int64_t id) {
    // Asks the board anew each time. The id must be listed, or place 0 minus one would wrap
    // around; the loop above asserted it for both players on all three boards.
    const json rows = ask(request, {{"Ext", 0}})["RankLst"];
    return rows[boardsPlaceOf(rows, id) - 1]["Power"].get<int64_t>();
  };
  for (int64_t id : {kMarigold, kSlate}) {
    // For one player the three figures form a chain: best hero at most the top ten, top ten at
    // most all heroes. With few heroes they may be equal, hence no strict comparison.
    EXPECT_LE(powerOf("msgid_P_GET_HPTOP10_REQ", id), powerOf("msgid_P_GET_ALLHP_REQ", id));
    EXPECT_LE(powerOf("msgid_P_GET_BESTHERO_REQ", id), powerOf("msgid_P_GET_HPTOP10_REQ", id));
    EXPECT_GT(powerOf("msgid_P_GET_BESTHERO_REQ", id), 0);
  }
  const json best = ask("msgid_P_GET_BESTHERO_REQ", {{"Ext", 0}});
  for (const json& r : best["RankLst"]) {
    const json& h = r["HeroIf"];
    EXPECT_GE(h["HeroID"].get<int64_t>(), 1);
    EXPECT_GE(h["Color"].get<int64_t>(), 10);
    EXPECT_TRUE(h.contains("Star") && h.contains("Lvl"));
  }
}

TEST_F(BoardsWorld, RowsCarryTheirBoardsFields) {
  // The line-up of a damage row is a JSON text the client decodes.
  const json dmg = ask("msgid_P_GET_INS_CPT_DMG_LST_REQ", {{"ChapterID", 1}});
  EXPECT_EQ(dmg["ChapterID"], 1);
  // HeroInfo arrives as a string inside the answer, so it needs a parse of its own before its
  // fields can be read.
  const json info = json::parse(dmg["RPDLst"][0]["HeroInfo"].get<std::string>());
  EXPECT_GT(info["Power"].get<int64_t>(), 0);
  EXPECT_GE(info["HeroFmt"]["HeroLst"].size(), 3u);
  // The two chapters must give different rows, or the ChapterID sent back would be the only thing
  // that changed.
  EXPECT_NE(ask("msgid_P_GET_INS_CPT_DMG_LST_REQ", {{"ChapterID", 2}})["RPDLst"], dmg["RPDLst"]);
  // The guards' rows: coins and diamonds, and no union id.
  const json guard = ask("msgid_P_GET_MSHOP_LJGC_REQ", {{"Ext", 0}})["RankLst"][1];
  // Index 1 is the second place, where the test of the sixty rows expects Marigold on this board.
  EXPECT_EQ(boardsIdOf(guard), kMarigold);
  EXPECT_GE(guard["LJGold"].get<int64_t>(), 0);
  EXPECT_FALSE(guard["PlayerIf"].contains("UnionID"));
  EXPECT_TRUE(guard["PlayerIf"].contains("UnionNi"));
}

TEST_F(BoardsWorld, MemberRechargeListsTheHomeUnionsMembersUnsorted) {
  const json rows = ask("msgid_P_GET_UNION_LJRG_REQ", {{"Ext", 0}})["RankLst"];
  ASSERT_EQ(rows.size(), 60u);
  // One row above its predecessor is enough: figures of 50 and then 80 set the flag, and it stays
  // set.
  bool unsorted = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]["PlayerIf"]["UnionID"], kHomeUnion);
    if (i > 0) unsorted |= rows[i]["LJRecGold"].get<int64_t>() > rows[i - 1]["LJRecGold"].get<int64_t>();
  }
  EXPECT_TRUE(unsorted) << "the client's sort would go untested";
  EXPECT_NE(boardsPlaceOf(rows, kMarigold), 0u);
  EXPECT_NE(boardsPlaceOf(rows, kWren), 0u);
}

TEST_F(BoardsWorld, UnionBoardsByLivenessAndByRecharge) {
  // The home union by the name the player boards give it (Wren is a member).
  const json recharge = ask("msgid_P_GET_PLAYER_LJRG_REQ", {{"Ext", 0}})["RankLst"];
  ASSERT_GE(boardsPlaceOf(recharge, kWren), 1u);
  // The name is taken from a player board and not written down here, so the union boards below
  // have to agree with the player boards on it.
  const json homeName = recharge[boardsPlaceOf(recharge, kWren) - 1]["PlayerIf"]["UnionNi"];
  ASSERT_TRUE(homeName.is_string() && !homeName.get<std::string>().empty()) << recharge.dump();
  struct UnionCase {
    json body;
    int64_t type;
    const char* key;
    size_t homePlace;
  };
  // A request without a Type is answered as Type 1. The home union stands third by liveness and
  // second by recharge, which shows that the two types really sort by different figures.
  for (const UnionCase& c : {UnionCase{{{"Ext", 0}}, 1, "WeLiveness", 3}, UnionCase{{{"Type", 1}}, 1, "WeLiveness", 3},
                             UnionCase{{{"Type", 2}}, 2, "LJRecGold", 2}}) {
    SCOPED_TRACE(c.body.dump());
    const json a = ask("msgid_P_GET_UNIONWL_REQ", c.body);
    ASSERT_EQ(a["ErrCode"], 0);
    EXPECT_EQ(a["Type"], c.type);
    const json& rows = a["RankLst"];
    ASSERT_EQ(rows.size(), 60u);
    // homePlace counts from 1, so place 3 is read at index 2.
    EXPECT_EQ(rows[c.homePlace - 1]["UnionID"], kHomeUnion);
    EXPECT_EQ(rows[c.homePlace - 1]["UnionName"], homeName);
    size_t chairmen = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      for (const char* key : {"UnionID", "UnionName", "Icon", "Lvl", "ChairmanN", "WeLiveness", "LJRecGold"})
        EXPECT_TRUE(rows[i].contains(key)) << key;
      if (i > 0) {
        EXPECT_LE(rows[i][c.key].get<int64_t>(), rows[i - 1][c.key].get<int64_t>());
      }
      // The chairman's record is optional. Where it is present it must repeat what the row itself
      // says: the union's name and the chairman's nickname.
      if (rows[i].contains("ChairmanIf")) {
        ++chairmen;
        EXPECT_EQ(rows[i]["ChairmanIf"]["UnionNi"], rows[i]["UnionName"]);
        EXPECT_EQ(rows[i]["ChairmanIf"]["Nickname"], rows[i]["ChairmanN"]);
      }
    }
    // Exactly half of the 60 rows carry the record, so both shapes of a row occur on every board
    // asked here.
    EXPECT_EQ(chairmen, 30u);
  }
  // An unknown type gets the bare error code; comparing the whole answer also rules out a list
  // beside it.
  EXPECT_EQ(ask("msgid_P_GET_UNIONWL_REQ", {{"Type", 3}}), json({{"ErrCode", 53}}));
}

TEST_F(BoardsWorld, BestHeroRecordOfABoardRowAndRefusedForAnyOther) {
  // Only the entry matters, as it is what the test relies on to have Slate on the board; his
  // session is not used.
  shared_->enter("50505", kSlate);
  const json rows = ask("msgid_P_GET_BESTHERO_REQ", {{"Ext", 0}})["RankLst"];
  ASSERT_GE(boardsPlaceOf(rows, kSlate), 1u);
  const json row = rows[boardsPlaceOf(rows, kSlate) - 1];
  // The hero's id comes from the row just read, so the record asked for next is the one the board
  // shows.
  const int64_t hero = row["HeroIf"]["HeroID"].get<int64_t>();
  const json a = ask("msgid_P_GET_BESTHERO_INFO_REQ", {{"PlayerID", kSlate}, {"HeroID", hero}});
  ASSERT_EQ(a["ErrCode"], 0);
  EXPECT_EQ(a["PlayerID"], kSlate);
  EXPECT_EQ(a["HeroIf"]["ID"], hero);
  for (const char* key : {"Color", "Star", "Lvl"}) EXPECT_EQ(a["HeroIf"][key], row["HeroIf"][key]) << key;
  EXPECT_TRUE(a["HeroIf"]["EquipIf"].is_array());
  // The first body names a listed player with a hero id 1000 too high, the second a real hero id
  // under an unknown player. Both halves of the pair must match a row, or the answer is 53.
  for (const json& body : {json{{"PlayerID", kSlate}, {"HeroID", hero + 1000}}, json{{"PlayerID", 424242}, {"HeroID", hero}}})
    EXPECT_EQ(ask("msgid_P_GET_BESTHERO_INFO_REQ", body), json({{"ErrCode", 53}})) << body.dump();
}

TEST(BoardsWorldBoss, ClosedUntilAPlayerOfTheWorldReachesItsLevelThenOpenForEveryone) {
  // This test needs a server of its own: on the shared one Slate may have entered already, and the
  // boss has to be seen closed before he does.
  BoardsServer w;
  ASSERT_EQ(w.logins.size(), 2u) << w.server->log();
  // Marigold's level (40) is under the boss's opening level, and nobody's above it.
  const size_t marigold = w.enter("23456", kMarigold);
  EXPECT_EQ(w.ask(marigold, "msgid_P_GET_WB_RANK_REQ", {{"Ext", 0}}), json({{"ErrCode", 53}}));
  // Inside its window a fight of his is refused as well (level_not_enough): nothing counts.
  std::string out;
  // The time is moved only after the first refusal. 10200 seconds are 2 hours 50 minutes, so the
  // server's clock is put at 21:10.
  ASSERT_EQ(w.server->ctl({"clock", "midnight-10200s"}, &out), 0) << out;
  // The fight reports 5000 - 3800 = 1200 points of damage. It is refused with 52, while the
  // ranking is refused with 53. Had the damage been kept, Marigold would turn up in the ranking
  // Slate reads below.
  const json closed = w.ask(marigold, "msgid_P_WORLDBOSSBO_REQ",
                            {{"BRet", 1},
                             {"BMData", "{}"},
                             {"HeroInfo", "{}"},
                             {"HpMpIf", {{"MonsterIf", {{{"Idx", 1}, {"MaxHP", 5000}, {"CurHP", 3800}}}}}}});
  EXPECT_EQ(closed, json({{"ErrCode", 52}}));
  // Slate (50) opens it for the world: Marigold too at his next entry. Nobody fought yet.
  const size_t slate = w.enter("50505", kSlate);
  EXPECT_EQ(w.ask(slate, "msgid_P_GET_WB_RANK_REQ", {{"Ext", 0}}),
            json({{"ErrCode", 0}, {"Num", 0}, {"RankLst", json::array()}}));
  // Marigold enters again on a new session, as the boss opened after his first entry. Only the
  // error code is compared here; the empty list was checked with Slate.
  const size_t again = w.enter("23456", kMarigold);
  EXPECT_EQ(w.ask(again, "msgid_P_GET_WB_RANK_REQ", {{"Ext", 0}})["ErrCode"], 0);
}

TEST_F(BoardsWorld, AGeneratedRowsPlayerHasTheCardTheRowShowedAndTakesAMessageAndAFriendRequest) {
  const json rows = ask("msgid_P_GET_PLAYER_LJRG_REQ", {{"Ext", 0}})["RankLst"];
  // Ids from 700000 up belong to generated players, and the first such row is taken. The pointer
  // leads into rows, which therefore has to stay alive and unchanged to the end of the test.
  const json* generated = nullptr;
  for (const json& r : rows)
    if (!generated && boardsIdOf(r) >= 700000) generated = &r;
  ASSERT_TRUE(generated) << rows.dump();
  const int64_t id = boardsIdOf(*generated);
  const json card = ask("msgid_P_GET_PLAYER_REQ", {{"PlayerID", id}});
  ASSERT_EQ(card["ErrCode"], 0) << card.dump();
  // The card must agree with the row on name, level and MID, so a player shown on a board is the
  // same one when looked up.
  const json& base = card["PlayerIf"]["BaseIf"];
  EXPECT_EQ(base["PlayerID"], id);
  EXPECT_EQ(base["Nickname"], (*generated)["PlayerIf"]["Nickname"]);
  EXPECT_EQ(base["Lvl"], (*generated)["PlayerIf"]["Lvl"]);
  EXPECT_EQ(base["MID"], (*generated)["PlayerIf"]["MID"]);
  // Nobody the world never showed has one.
  EXPECT_EQ(ask("msgid_P_GET_PLAYER_REQ", {{"PlayerID", 799999}})["ErrCode"], 19);

  // He takes a private message, which nobody reads, and a friend request,
  // which he never answers; a stranger takes neither.
  EXPECT_EQ(ask("msgid_P_SEND_PRI_MSG_REQ", {{"RecePID", id}, {"MType", 0}, {"Msg", "hello"}})["ErrCode"], 0);
  EXPECT_EQ(ask("msgid_P_SEND_PRI_MSG_REQ", {{"RecePID", 799999}, {"MType", 0}, {"Msg", "hello"}})["ErrCode"], 53);
  const json asked = ask("msgid_P_ADDORDEL_FRIEND_REQ", {{"Flag", ADD_FRIEND_FLAG}, {"PlayerID", id}});
  EXPECT_EQ(asked["ErrCode"], 0) << asked.dump();
  EXPECT_EQ(asked["ExType"], 0);
  EXPECT_EQ(ask("msgid_P_ADDORDEL_FRIEND_REQ", {{"Flag", ADD_FRIEND_FLAG}, {"PlayerID", 799999}})["ErrCode"], 53);
  // The request is read back from the asker's side: AddFriLst holds bare ids, so the id is wrapped
  // as json to be found in it.
  const json friends = ask("msgid_P_OPEN_FRIEND_REQ", {{"Ext", 0}});
  EXPECT_NE(std::find(friends["AddFriLst"].begin(), friends["AddFriLst"].end(), json(id)), friends["AddFriLst"].end())
      << friends.dump();
}

TEST_F(BoardsWorld, AMalformedChapterClosesTheSession) {
  // The three bodies are a missing chapter, one below the first, and a number sent as text.
  for (const json& body : {json::object(), json{{"ChapterID", 0}}, json{{"ChapterID", "1"}}}) {
    // Each body gets a session of its own, because the one before was closed by the server.
    const size_t s = shared_->enter("23456", kMarigold);
    // A null json from ask means that the session ended without an answer; an error code in reply
    // would fail here.
    EXPECT_TRUE(ask("msgid_P_GET_INS_CPT_DMG_LST_REQ", body, s).is_null()) << body.dump();
    EXPECT_TRUE(shared_->peers.closedByPeer(s));
  }
}

TEST(BoardsWorldRows, SameRowsOnASecondRunAndTheRowCountFromZeroToTenThousand) {
  BoardsServer first;
  ASSERT_EQ(first.logins.size(), 2u) << first.server->log();
  const json top = first.ask(first.enter("23456", kMarigold), "msgid_P_GET_EVIL_KN_REQ", {{"Ext", 0}});
  // The first server is gone before the next starts, and the next has a new directory, so only top
  // carries over and equal rows cannot come from stored state.
  first.server.reset();

  // The first server was started without the option, so the comparison also holds the default to
  // 60 rows.
  BoardsServer again({"--board-rows", "60"});
  ASSERT_EQ(again.logins.size(), 2u) << again.server->log();
  EXPECT_EQ(again.ask(again.enter("23456", kMarigold), "msgid_P_GET_EVIL_KN_REQ", {{"Ext", 0}}), top);
  again.server.reset();

  BoardsServer none({"--board-rows", "0"});
  ASSERT_EQ(none.logins.size(), 2u) << none.server->log();
  // Slate has to be the one who enters, since his level opens the boss; for Marigold alone the
  // ranking would be refused and not empty.
  const size_t slate = none.enter("50505", kSlate);
  const json boss = none.ask(slate, "msgid_P_GET_WB_RANK_REQ", {{"Ext", 0}});
  EXPECT_EQ(boss, json({{"ErrCode", 0}, {"Num", 0}, {"RankLst", json::array()}})) << "no SelfRank off the board";
  // The union boards follow the same option as the player boards.
  EXPECT_EQ(none.ask(slate, "msgid_P_GET_UNIONWL_REQ", {{"Type", 2}})["RankLst"], json::array());
  none.server.reset();

  // Ten thousand rows pass the client's frame cap of 1 MiB: the leading
  // rows that fit go, with a line in the log.
  BoardsServer many({"--board-rows", "10000"});
  ASSERT_EQ(many.logins.size(), 2u) << many.server->log();
  const size_t me = many.enter("23456", kMarigold);
  for (const char* request : {"msgid_P_GET_EVIL_KN_REQ", "msgid_P_GET_INS_CPT_DMG_LST_REQ"}) {
    SCOPED_TRACE(request);
    // One body serves both requests: it carries Ext for the first and ChapterID for the second.
    const json a = many.ask(me, request, {{"Ext", 0}, {"ChapterID", 1}});
    const json& rows = a.contains("RPDLst") ? a["RPDLst"] : a["RankLst"];
    // The limit works out as 1048576 - 8 = 1048568 bytes, measured on the answer written out again
    // as text.
    EXPECT_LE(a.dump().size(), (size_t{1} << 20) - 8);
    EXPECT_GT(rows.size(), 1000u);
    EXPECT_LT(rows.size(), 10000u);
    // Num must count the rows sent and not the 10000 asked for, as the client would otherwise
    // expect rows that were cut.
    EXPECT_EQ(a["Num"], rows.size());
    // Ids and nicknames are counted apart: with this many generated players, two different ids
    // could still share a name.
    std::set<int64_t> ids;
    std::set<std::string> names;
    for (const json& r : rows) {
      ids.insert(boardsIdOf(r));
      names.insert(r["PlayerIf"]["Nickname"].get<std::string>());
    }
    EXPECT_EQ(ids.size(), rows.size());
    EXPECT_EQ(names.size(), rows.size());
  }
  EXPECT_NE(many.server->log().find("10000 rows pass the client's frame cap"), std::string::npos) << many.server->log();
}

TEST(BoardsWorldRows, ARowCountOutsideZeroToTenThousandIsRefusedAtStart) {
  // The values are one past the upper end, one below zero, a word, and an empty argument.
  for (const char* n : {"10001", "-1", "many", ""}) {
    orv::test::TempDir dir;
    DevServerProcess server(dir, {"--board-rows", n});
    // The server has to end by itself with status 2, so the test waits for its exit and not for it
    // to be ready.
    EXPECT_EQ(server.waitExit(), 2) << n;
    EXPECT_NE(server.log().find("--board-rows takes a whole number from 0 to 10000"), std::string::npos)
        << n << "\n"
        << server.log();
  }
}

}  // namespace boards_world_test
}  // namespace
}  // namespace orv::app::devworld_test
