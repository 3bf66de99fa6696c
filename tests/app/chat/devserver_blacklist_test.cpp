// The development server's blacklist, in process: the add, the repeat, the
// limit, the removal, the figures of a known player and the refusals.
#include <gtest/gtest.h>

#include "app/common/LuaDefine.h"
#include "support/GameSessionPeers.h"
#include "support/TempDir.h"
#include "app/devworld/InProcessWorld.h"
#include "world/FixtureTexts.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

class BlacklistWorld : public test::InProcessWorldBase {
 protected:
  BlacklistWorld() {
    WorldServices services;
    services.admit = [](const json& r) {
      return Admission{0, "acct" + std::to_string(r.value("PlayerID", int64_t{0})), r.value("PlayerID", int64_t{0})};
    };
    services.seedRecord = [](const std::string& account) {
      return json{{"PlayerIf", {{"Nickname", "N-" + account}, {"Lvl", 12}, {"MID", 3}}}};
    };
    startWorld(std::move(services), addAllHandlers);
  }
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
  // Unknown to the world: named by id, in the world's language.
  EXPECT_EQ(list["BIDLst"].back()["Nickname"], fallbackNickname(WorldConfig{}.language, 118));
  EXPECT_EQ(ask(s, "msgid_P_DEL_BLACKLST_REQ", {{"PlayerID", 8}})["ErrCode"], 0);
  EXPECT_EQ(ask(s, "msgid_P_DEL_BLACKLST_REQ", {{"PlayerID", 8}})["ErrCode"], 0);  // gone already: nothing
  EXPECT_EQ(ask(s, "msgid_P_GET_BLACKLST_REQ", {{"Ext", 0}})["BlackLst"]["Num"], app::luaDefine::MAX_BLACKLIST_NUM - 1);
  EXPECT_NE(ask(s, "msgid_P_ADD_BLACKLST_REQ", {{"PlayerID", "8"}})["ErrCode"], 0);  // an id as text is refused
}

}  // namespace
}  // namespace orv::devserver::world
