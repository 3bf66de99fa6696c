// The world of players in process, with handlers of the test's own: a
// request that changes another player and a record the world shares writes
// them with its own in one transaction, or puts all of them back; a player
// without a session leaves memory and comes back as he was; every player
// plays under a name of his own; and the user centre's accounts live in the
// state with the players, so that they outlast the server and no name or
// id is handed out twice.
#include <gtest/gtest.h>

#include <stdexcept>

#include "DevServer.h"
#include "app/devworld/InProcessWorld.h"
#include "support/TempDir.h"
#include "world/World.h"

namespace orv::devserver::world {
namespace {
namespace world_players_test {

using nlohmann::json;

class WorldOfPlayers : public test::InProcessWorldBase {
 protected:
  void start(WorldConfig config = {}) {
    WorldServices services;
    services.admit = admitByPlayerId;
    services.seedRecord = [](const std::string&) {
      return json{{"PlayerIf", {{"Gold", 100}, {"Nickname", "Aster"}, {"Lvl", 20}}}};
    };
    services.seedNickname = [](const std::string& account, int64_t) { return account == "9" ? "Nine" : ""; };
    startWorld(std::move(services), nullptr, config);
    // Gives {Gold} of the player's to the player {To} and counts it in the
    // shared record "ledger"; {Fail} makes it throw after both changes.
    world->on("msgid_P_SET_NICKNAME_REQ", [](Exchange& ex) {
      auto to = ex.whole("To", 1, 1000);
      auto gold = ex.whole("Gold", 0, 1000);
      if (!to || !gold) return;
      PlayerRecord* other = ex.other(*to);
      if (!other) return ex.refuse(53);
      ex.player().edit("PlayerIf")["Gold"] = ex.player().section("PlayerIf")->value("Gold", 0) - *gold;
      other->edit("PlayerIf")["Gold"] = other->section("PlayerIf")->value("Gold", 0) + *gold;
      json& ledger = ex.common("ledger").edit();
      ledger["Moves"] = ledger.value("Moves", 0) + 1;
      if (ex.body().value("Fail", false)) throw std::runtime_error("halfway");
      ex.reply({});
    });
  }
  int64_t goldOf(int64_t id) {
    std::optional<PlayerRecord> r;
    std::string error;
    EXPECT_TRUE(store->load(id, r, error)) << error;
    return r ? r->section("PlayerIf")->value("Gold", int64_t{-1}) : -1;
  }
  int64_t movesKept() {
    std::optional<json> body;
    std::string error;
    EXPECT_TRUE(store->loadShared("ledger", body, error)) << error;
    return body ? body->value("Moves", int64_t{0}) : 0;
  }
};

TEST_F(WorldOfPlayers, AChangeOfTwoPlayersAndASharedRecordIsWrittenWhole) {
  ASSERT_NO_FATAL_FAILURE(start());
  const size_t a = enter(1);
  const size_t b = enter(2);
  peers.close(b);
  // The other player need not be in the game: his record comes from the store.
  EXPECT_EQ(ask(a, "msgid_P_SET_NICKNAME_REQ", {{"To", 2}, {"Gold", 30}})["ErrCode"], 0);
  EXPECT_EQ(goldOf(1), 70);
  EXPECT_EQ(goldOf(2), 130);
  EXPECT_EQ(movesKept(), 1);
  // A change that fails halfway leaves both players and the shared record as they were.
  EXPECT_EQ(ask(a, "msgid_P_SET_NICKNAME_REQ", {{"To", 2}, {"Gold", 30}, {"Fail", true}})["ErrCode"], 37);
  EXPECT_EQ(goldOf(1), 70);
  EXPECT_EQ(goldOf(2), 130);
  EXPECT_EQ(movesKept(), 1);
  EXPECT_EQ(world->common("ledger").body().value("Moves", 0), 1);
  // A player the world does not have is refused.
  EXPECT_EQ(ask(a, "msgid_P_SET_NICKNAME_REQ", {{"To", 999}, {"Gold", 1}})["ErrCode"], 53);
  EXPECT_EQ(goldOf(1), 70);
}

TEST_F(WorldOfPlayers, APlayerWithoutASessionLeavesMemoryAndComesBackAsHeWas) {
  WorldConfig config;
  config.unloadAfterSecs = 0;
  ASSERT_NO_FATAL_FAILURE(start(config));
  const size_t a = enter(1);
  for (int64_t id = 2; id <= 6; ++id) peers.close(enter(id));
  ASSERT_TRUE(until([&] { return world->residentPlayers() == 1; })) << world->residentPlayers();
  // Changed while out of memory, read back from the store.
  EXPECT_EQ(ask(a, "msgid_P_SET_NICKNAME_REQ", {{"To", 4}, {"Gold", 5}})["ErrCode"], 0);
  EXPECT_EQ(goldOf(4), 105);
  ASSERT_TRUE(until([&] { return world->residentPlayers() == 1; }));
  const size_t back = enter(4);
  const auto acks = peers.framesNamed(back, "msgid_P_ENTERGS_ACK");
  ASSERT_FALSE(acks.empty());
  EXPECT_EQ(json::parse(acks.back().body)["PlayerIf"]["Gold"], 105);
  // Everyone stays in the directory, in memory or not.
  EXPECT_EQ(world->directory().size(), 6u);
}

TEST_F(WorldOfPlayers, EveryPlayerPlaysUnderANameOfHisOwn) {
  ASSERT_NO_FATAL_FAILURE(start());
  struct Case {
    int64_t id;
    const char* name;
  };
  // The seed's name once, then numbered; an account that names its player
  // gives him that name.
  for (const Case& c : {Case{1, "Aster"}, Case{2, "Aster#2"}, Case{9, "Nine"}, Case{3, "Aster#3"}}) {
    const size_t s = enter(c.id);
    const auto acks = peers.framesNamed(s, "msgid_P_ENTERGS_ACK");
    ASSERT_FALSE(acks.empty());
    EXPECT_EQ(json::parse(acks.back().body)["PlayerIf"]["Nickname"], c.name) << c.id;
    EXPECT_EQ(world->directory().named(c.name), std::optional<int64_t>(c.id));
  }
  // The world keeps them apart across a restart: the next one is numbered on.
  world->stop();
  poll();
  world.reset();
  store.reset();
  ASSERT_NO_FATAL_FAILURE(start());
  const size_t s = enter(4);
  const auto acks = peers.framesNamed(s, "msgid_P_ENTERGS_ACK");
  ASSERT_FALSE(acks.empty());
  EXPECT_EQ(json::parse(acks.back().body)["PlayerIf"]["Nickname"], "Aster#4");
}

TEST(AccountsThatLast, RegisteredAccountsOutlastTheServerAndNoNameOrIdComesTwice) {
  orv::test::TempDir dir;
  std::string error;
  Fixtures f;
  Account fixture;
  fixture.UserName = "12345";
  fixture.Password = "pw";
  fixture.UserID = 501;
  f.accounts.push_back(fixture);
  auto centre = [&](StateStore& store) {
    AccountBook book;
    book.stored = store.accounts(error);
    book.save = [&store](int64_t id, const std::string& name, const json& record, std::string& why) {
      return store.saveAccount(id, name, record, why);
    };
    return std::make_unique<UserCenter>(f, 0, std::move(book));
  };
  std::string quickName, quickPassword;
  {
    auto store = StateStore::open(dir.file("state"), false, error);
    ASSERT_TRUE(store) << error;
    auto c = centre(*store);
    const json quick = c->answer("/quickreg", json::object());
    ASSERT_EQ(quick["ErrCode"], 0);
    quickName = quick["UserName"];
    quickPassword = quick["Password"];
    EXPECT_EQ(c->answer("/reguser", {{"UserName", "mine"}, {"Password", "secret"}})["ErrCode"], 0);
    EXPECT_EQ(c->answer("/reguser", {{"UserName", "mine"}, {"Password", "other"}})["ErrCode"], 17);
    EXPECT_EQ(c->answer("/chgpw", {{"UserName", "12345"}, {"OldPw", "pw"}, {"NewPw", "pw3"}})["ErrCode"], 0);
    // The state holds no password in clear.
    for (const json& a : store->accounts(error)) {
      EXPECT_FALSE(a.contains("Password")) << a.dump();
      EXPECT_EQ(a.dump().find("secret"), std::string::npos);
      EXPECT_EQ(a.dump().find(quickPassword), std::string::npos);
    }
  }
  auto store = StateStore::open(dir.file("state"), false, error);
  ASSERT_TRUE(store) << error;
  auto c = centre(*store);
  struct Login {
    const char* name;
    std::string password;
    int code;
  };
  for (const Login& l : {Login{quickName.c_str(), quickPassword, 0}, Login{"mine", "secret", 0},
                         Login{"mine", "other", 7}, Login{"12345", "pw3", 0}, Login{"12345", "pw", 7}})
    EXPECT_EQ(c->answer("/login", {{"UserName", l.name}, {"Password", l.password}})["ErrCode"], l.code) << l.name;
  const json next = c->answer("/quickreg", json::object());
  ASSERT_EQ(next["ErrCode"], 0);
  EXPECT_NE(next["UserName"], quickName);
  const int64_t first = c->answer("/login", {{"UserName", quickName}, {"Password", quickPassword}})["UserID"];
  const int64_t second = c->answer("/login", {{"UserName", next["UserName"]}, {"Password", next["Password"]}})["UserID"];
  EXPECT_GT(second, first);
}

}  // namespace world_players_test
}  // namespace
}  // namespace orv::devserver::world
