// The development server's system broadcasts: the control command pushes a
// broadcast of the kind asked for to the account's sessions, and the
// fixture's timed broadcasts reach each player in the game in turn.
#include <chrono>

#include <gtest/gtest.h>

#include "app/common/LuaDefine.h"
#include "app/devworld/InProcessWorld.h"
#include "support/GameSessionPeers.h"
#include "world/World.h"
#include "world/handlers/ChatFixture.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

class BroadcastWorld : public test::InProcessWorldBase {
 protected:
  explicit BroadcastWorld(json chatFixture = nullptr, const Clock* clock = nullptr) {
    WorldServices services;
    if (!chatFixture.is_null()) services.fixtures["chat"] = std::move(chatFixture);
    services.admit = [](const json& r) {
      return Admission{0, "acct" + std::to_string(r.value("PlayerID", int64_t{0})), r.value("PlayerID", int64_t{0})};
    };
    services.seedRecord = [](const std::string& account) {
      return json{{"PlayerIf", {{"Nickname", "N-" + account}, {"Lvl", 12}, {"MID", 3}}}};
    };
    startWorld(std::move(services), addAllHandlers, {}, clock);
  }
  bool run(std::vector<std::string> args, std::string& text) {
    const ControlCommand* c = world->command("syschat");
    return c && (*c)(args, text);
  }
};

TEST_F(BroadcastWorld, TheCommandPushesTheKindAskedForToTheAccountsSessions) {
  const size_t s = enter(7);
  std::string text;
  ASSERT_TRUE(run({"acct7", "arena-rank"}, text)) << text;
  ASSERT_TRUE(until([&] { return !peers.framesNamed(s, "msgid_P_SYS_CHAT_NTF").empty(); }));
  const json body = json::parse(peers.framesNamed(s, "msgid_P_SYS_CHAT_NTF")[0].body);
  EXPECT_EQ(body["ChatIf"]["Num"], 1);
  const json& rec = body["ChatIf"]["SysChatLst"][0];
  EXPECT_EQ(rec["ChatType"], app::luaDefine::SC_ArenaRank);
  EXPECT_EQ(rec["SysChat"]["WinNi"], "N-acct7");
  EXPECT_EQ(rec["SysChat"]["WinID"], 7);
  EXPECT_TRUE(rec["SysChat"]["BLIdx"].is_number_integer());

  ASSERT_TRUE(run({"acct7", "popup"}, text)) << text;
  ASSERT_TRUE(until([&] { return peers.framesNamed(s, "msgid_P_SYS_CHAT_NTF").size() == 2; }));
  EXPECT_EQ(json::parse(peers.framesNamed(s, "msgid_P_SYS_CHAT_NTF")[1].body)["ChatIf"]["SysChatLst"][0]["SysChat"]["Type"], 3);

  EXPECT_FALSE(run({"acct7", "fanfare"}, text));
  EXPECT_NE(text.find("syschat ACCOUNT"), std::string::npos);
  EXPECT_FALSE(run({"acct8", "notice"}, text));
  EXPECT_NE(text.find("no session in the game"), std::string::npos);
  EXPECT_FALSE(run({"acct7"}, text));
}

TEST(DevBroadcastFixture, RefusesTimedBroadcastsThatCannotRun) {
  const json good{{"firstSecs", 0}, {"intervalSecs", 1}, {"kinds", {"boss-hp", "notice"}}};
  EXPECT_EQ(checkChatFixture({{"broadcasts", good}}), "");
  struct Case {
    const char* key;
    json value;
    const char* fault;
  } cases[] = {
      {"firstSecs", -1, "firstSecs"},
      {"firstSecs", 86401, "firstSecs"},
      {"intervalSecs", 0, "intervalSecs"},
      {"intervalSecs", "5", "intervalSecs"},
      {"kinds", json::array(), "kinds"},
      {"kinds", {"fanfare"}, "a kind"},
      {"kinds", {1}, "a kind"},
      {"Every", 3, "unknown key Every"},
  };
  for (const auto& c : cases) {
    json b = good;
    b[c.key] = c.value;
    const std::string why = checkChatFixture({{"broadcasts", b}});
    EXPECT_NE(why.find(c.fault), std::string::npos) << c.key << " -> " << why;
  }
  json noInterval = good;
  noInterval.erase("intervalSecs");
  EXPECT_NE(checkChatFixture({{"broadcasts", noInterval}}).find("intervalSecs"), std::string::npos);
  EXPECT_NE(checkChatFixture({{"broadcasts", 1}}), "");
}

class TimedBroadcastWorld : public BroadcastWorld {
 protected:
  TimedBroadcastWorld()
      : BroadcastWorld(
            {{"broadcasts", {{"firstSecs", 0}, {"intervalSecs", 1}, {"kinds", {"boss-hp", "arena-rank"}}}}}) {}
  // Three turns of a second each want more than the usual wait.
  bool waitFor(const std::function<bool()>& done) {
    return orv::test::pollUntil(done, [this] { poll(); }, 10.0);
  }
  std::vector<json> recordsOf(size_t s) {
    std::vector<json> out;
    for (const auto& f : peers.framesNamed(s, "msgid_P_SYS_CHAT_NTF")) {
      const json body = json::parse(f.body);
      EXPECT_EQ(body["ChatIf"]["Num"], 1);
      out.push_back(body["ChatIf"]["SysChatLst"][0]);
    }
    return out;
  }
};

TEST_F(TimedBroadcastWorld, EachPlayerInTheGameGetsTheKindsInTurnWithoutACommand) {
  const size_t s = enter(7);
  ASSERT_TRUE(waitFor([&] { return recordsOf(s).size() >= 3; }));
  const auto records = recordsOf(s);
  EXPECT_EQ(records[0]["ChatType"], app::luaDefine::SC_WorldBossStat1);
  // The world's own rank news is of its rivals, named in the world's
  // language (the default world's Chinese): the player took no place.
  EXPECT_EQ(records[1]["ChatType"], app::luaDefine::SC_ArenaRank);
  EXPECT_EQ(records[1]["SysChat"]["WinNi"], "白鸦");
  EXPECT_NE(records[1]["SysChat"]["WinID"], 7);
  EXPECT_NE(records[1]["SysChat"]["LoseID"], 7);
  EXPECT_FALSE(records[1]["SysChat"].contains("BLIdx"));  // no fight to replay
  EXPECT_EQ(records[2]["ChatType"], app::luaDefine::SC_WorldBossStat1);  // round again
  // A player entering later starts at the first kind.
  const size_t t = enter(8);
  ASSERT_TRUE(waitFor([&] { return recordsOf(t).size() >= 2; }));
  EXPECT_EQ(recordsOf(t)[0]["ChatType"], app::luaDefine::SC_WorldBossStat1);
  EXPECT_EQ(recordsOf(t)[1]["SysChat"]["WinNi"], "白鸦");
}

TEST_F(TimedBroadcastWorld, NoTimedBroadcastNamesThePlayer) {
  const size_t s = enter(7);
  ASSERT_TRUE(waitFor([&] { return recordsOf(s).size() >= 2; }));
  for (const json& r : recordsOf(s)) EXPECT_EQ(r.dump().find("N-acct7"), std::string::npos) << r;
}

// A world whose clock a player's holds (the crawl's, the journey's): its
// broadcasts fall due on that clock alone, at the step that reaches them,
// however much of the machine's time has passed.
// The clock stands before the world that reads it is made.
struct HeldAtTestTime {
  HeldClock held{1799071200};
};

class HeldBroadcastWorld : private HeldAtTestTime, public BroadcastWorld {
 protected:
  HeldBroadcastWorld()
      : BroadcastWorld({{"broadcasts", {{"firstSecs", 60}, {"intervalSecs", 180}, {"kinds", {"boss-hp", "notice"}}}}},
                       &held) {}
  size_t broadcasts(size_t s) { return peers.framesNamed(s, "msgid_P_SYS_CHAT_NTF").size(); }
  // Moves the clock as the control path does; what fell due is sent before
  // it returns, so a heartbeat answered after it comes after the broadcast.
  void step(int64_t secs, size_t s) {
    std::string why;
    ASSERT_TRUE(world->moveClock(ClockStep(false, secs), why)) << why;
    ASSERT_FALSE(ask(s, "msgid_P_HEARTBEAT_REQ", {{"Ext", 0}}).is_null());
  }
};

TEST_F(HeldBroadcastWorld, ABroadcastFallsDueWhenTheHeldClockReachesItAndNotBefore) {
  const size_t s = enter(7);
  // Over a second of the machine's time, the watch looking four times a
  // second: the world's time stands, and nothing falls due.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
  while (std::chrono::steady_clock::now() < until) poll();
  step(0, s);
  EXPECT_EQ(broadcasts(s), 0u);
  step(59, s);
  EXPECT_EQ(broadcasts(s), 0u) << "a second before its time";
  step(1, s);
  EXPECT_EQ(broadcasts(s), 1u) << "at its time";
  step(179, s);
  EXPECT_EQ(broadcasts(s), 1u) << "the next is an interval on";
  // A day's step gives the next kind once, not a day of them.
  step(86400, s);
  ASSERT_EQ(broadcasts(s), 2u);
  EXPECT_EQ(json::parse(peers.framesNamed(s, "msgid_P_SYS_CHAT_NTF")[1].body)["ChatIf"]["SysChatLst"][0]["ChatType"],
            app::luaDefine::SC_ServerNotify);
}

}  // namespace
}  // namespace orv::devserver::world
