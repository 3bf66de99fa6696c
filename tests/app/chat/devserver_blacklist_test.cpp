// The development server's blacklist, in process: the add, the repeat, the
// limit, the removal, the figures of a known player and the refusals.
#include <gtest/gtest.h>

#include "app/common/LuaDefine.h"
#include "support/GameSessionPeers.h"
#include "support/TempDir.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

class BlacklistWorld : public ::testing::Test {
 protected:
  BlacklistWorld() {
    std::string error;
    store = StateStore::open(dir.file("state"), false, error);
    EXPECT_TRUE(store) << error;
    WorldServices services;
    services.admit = [](const json& r) {
      return Admission{0, "acct" + std::to_string(r.value("PlayerID", int64_t{0})), r.value("PlayerID", int64_t{0})};
    };
    services.seedRecord = [](const std::string& account) {
      return json{{"PlayerIf", {{"Nickname", "N-" + account}, {"Lvl", 12}, {"MID", 3}}}};
    };
    world = std::make_unique<World>(io, wall, *store, std::move(services), WorldConfig{});
    addAllHandlers(*world);
    port = *world->listen(0, error);
  }
  void poll() {
    io.poll();
    io.restart();
    peers.poll();
  }
  bool until(const std::function<bool()>& done) { return orv::test::pollUntil(done, [this] { poll(); }); }
  json ask(size_t s, const std::string& name, const json& body) {
    const int32_t ack = orv::test::ScriptedTcpPeer::idOf(name) + 1;
    const size_t before = peers.framesWithId(s, ack).size();
    peers.send(s, name, body.dump());
    EXPECT_TRUE(until([&] { return peers.framesWithId(s, ack).size() > before || peers.closedByPeer(s); }));
    auto got = peers.framesWithId(s, ack);
    return got.size() > before ? json::parse(got.back().body) : json();
  }
  size_t enter(int64_t playerId) {
    const size_t s = peers.open(port);
    peers.send(s, "msgid_P_ENTERGS_REQ", json{{"SID", "ok"}, {"PlayerID", playerId}}.dump());
    EXPECT_TRUE(until([&] { return !peers.framesNamed(s, "msgid_P_ENTERGS_ACK").empty(); }));
    return s;
  }

  orv::test::TempDir dir;
  asio::io_context io;
  SystemClock wall;
  std::unique_ptr<StateStore> store;
  std::unique_ptr<World> world;
  uint16_t port = 0;
  orv::test::GameSessionPeers peers;
};

TEST_F(BlacklistWorld, AddsOnceUpToTheLimitAndRemoves) {
  const size_t other = enter(8);  // a player the world knows
  (void)other;
  const size_t s = enter(7);
  EXPECT_EQ(ask(s, "msgid_P_GET_BLACKLST_REQ", {{"Ext", 0}})["BlackLst"]["Num"], 0);
  EXPECT_EQ(ask(s, "msgid_P_ADD_BLACKLST_REQ", {{"PlayerID", 8}})["ErrCode"], 0);
  EXPECT_EQ(ask(s, "msgid_P_ADD_BLACKLST_REQ", {{"PlayerID", 8}})["ErrCode"], 0);  // held already: once
  json list = ask(s, "msgid_P_GET_BLACKLST_REQ", {{"Ext", 0}})["BlackLst"];
  ASSERT_EQ(list["Num"], 1);
  EXPECT_EQ(list["BIDLst"][0]["Nickname"], "N-acct8");
  EXPECT_EQ(list["BIDLst"][0]["Lvl"], 12);
  EXPECT_NE(ask(s, "msgid_P_ADD_BLACKLST_REQ", {{"PlayerID", 7}})["ErrCode"], 0);  // not oneself
  for (int id = 100; ask(s, "msgid_P_GET_BLACKLST_REQ", {{"Ext", 0}})["BlackLst"]["Num"] < app::luaDefine::MAX_BLACKLIST_NUM; ++id)
    ASSERT_EQ(ask(s, "msgid_P_ADD_BLACKLST_REQ", {{"PlayerID", id}})["ErrCode"], 0);
  EXPECT_NE(ask(s, "msgid_P_ADD_BLACKLST_REQ", {{"PlayerID", 999}})["ErrCode"], 0);  // full
  list = ask(s, "msgid_P_GET_BLACKLST_REQ", {{"Ext", 0}})["BlackLst"];
  EXPECT_EQ(list["BIDLst"].back()["Nickname"], "ID_118");  // unknown to the world: by id
  EXPECT_EQ(ask(s, "msgid_P_DEL_BLACKLST_REQ", {{"PlayerID", 8}})["ErrCode"], 0);
  EXPECT_EQ(ask(s, "msgid_P_DEL_BLACKLST_REQ", {{"PlayerID", 8}})["ErrCode"], 0);  // gone already: nothing
  EXPECT_EQ(ask(s, "msgid_P_GET_BLACKLST_REQ", {{"Ext", 0}})["BlackLst"]["Num"], app::luaDefine::MAX_BLACKLIST_NUM - 1);
  EXPECT_NE(ask(s, "msgid_P_ADD_BLACKLST_REQ", {{"PlayerID", "8"}})["ErrCode"], 0);  // an id as text is refused
}

}  // namespace
}  // namespace orv::devserver::world
