// The development server names a campaign fight's drops in its start answer
// (EIData): the items its report pays, so that the boxes the battle screen
// hands out are the items the fight brings.
#include "WorldFixture.h"
#include "platform/FileSystem.h"

namespace orv::app::devworld_test {
namespace {

class InstanceDropsWorld : public WorldFixture {
 protected:
  void start(bool withBattleEnd) {
    if (withBattleEnd)
      dir.write("fixtures/battleend.json",
                *orv::fs::readFile(std::string(ORVANE_DEVSERVER_FIXTURES) + "/battleend.json"));
    startServer(1);
    logIn(1);
    s = enter(1, &entry);
  }
  json entry;
  size_t s = 0;
};

TEST_F(InstanceDropsWorld, TheStartAnswerNamesTheItemsTheFightPays) {
  start(true);
  json ack = ask(s, "msgid_P_INSTP_REQ", {{"ID", 1}, {"SID", 1}, {"Num", 2}});
  ASSERT_EQ(ack["ErrCode"], 0);
  const json pays = json::parse(*orv::fs::readFile(std::string(ORVANE_DEVSERVER_FIXTURES) + "/battleend.json"));
  ASSERT_FALSE(pays["instance"]["Items"].empty());
  EXPECT_EQ(ack["EIData"], pays["instance"]["Items"]);
}

TEST_F(InstanceDropsWorld, WithoutWhatFightsPayTheFightDropsNothing) {
  start(false);
  json ack = ask(s, "msgid_P_INSTP_REQ", {{"ID", 1}, {"SID", 1}, {"Num", 2}});
  ASSERT_EQ(ack["ErrCode"], 0);
  EXPECT_EQ(ack["EIData"], json::array());
}

}  // namespace
}  // namespace orv::app::devworld_test
