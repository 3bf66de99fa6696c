// The development server's system broadcasts: the control command pushes a
// broadcast of the kind asked for to the account's sessions.
#include <gtest/gtest.h>

#include "app/common/LuaDefine.h"
#include "app/devworld/InProcessWorld.h"
#include "support/GameSessionPeers.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

class BroadcastWorld : public test::InProcessWorldBase {
 protected:
  BroadcastWorld() {
    WorldServices services;
    services.admit = [](const json& r) {
      return Admission{0, "acct" + std::to_string(r.value("PlayerID", int64_t{0})), r.value("PlayerID", int64_t{0})};
    };
    services.seedRecord = [](const std::string& account) {
      return json{{"PlayerIf", {{"Nickname", "N-" + account}, {"Lvl", 12}, {"MID", 3}}}};
    };
    startWorld(std::move(services), addAllHandlers);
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

}  // namespace
}  // namespace orv::devserver::world
