// The development server's profile family against the built server: the
// fixture's gift code paid once per player, an unknown code, and the rename
// price (100 diamonds, free while the name holds "#").
#include "WorldFixture.h"
#include "app/common/ClientConstants.h"
#include "platform/FileSystem.h"

namespace orv::app::devworld_test {
namespace {

class ProfileWorld : public WorldFixture {
 protected:
  void SetUp() override {
    json own = json::parse(*orv::fs::readFile(std::string(ORVANE_DEVSERVER_FIXTURES) + "/entergame.json"));
    own["PlayerIf"]["Coin"] = 1000;
    own["PlayerIf"]["Gold"] = 250;
    own["PlayerIf"]["UnionMedal"] = 0;
    own["PlayerIf"]["Nickname"] = "Guest#77";
    dir.write("fixtures/entergame." + accountName(1) + ".json", own.dump());
    dir.write("fixtures/cdkeys.json",
              R"({"codes": [{"Key": "WELCOME15", "Contents": [{"Kind": 1, "Num": 500}, {"Kind": 13, "Num": 30}]}]})");
    startServer(1);
    logIn(1);
    s = enter(1);
  }
  size_t s = 0;
};

TEST_F(ProfileWorld, AGiftCodePaysOncePerPlayer) {
  const json ack = ask(s, "msgid_P_RCV_CDKEY_REQ", {{"Key", "WELCOME15"}});
  ASSERT_EQ(ack["ErrCode"], 0);
  ASSERT_EQ(ack["EncLst"]["EncNum"], 2);
  const json& coin = ack["EncLst"]["EncInfo"][0]["GoodsIf"]["GoodsIf"];
  EXPECT_EQ(coin["ID"], ERK_Coin);
  EXPECT_EQ(coin["Param1"], 500);
  EXPECT_EQ(coin["CurValue"], 1500);
  EXPECT_EQ(ack["EncLst"]["EncInfo"][1]["GoodsIf"]["GoodsIf"]["CurValue"], 30);
  EXPECT_EQ(record()["PlayerIf"]["Coin"], 1500);

  EXPECT_EQ(ask(s, "msgid_P_RCV_CDKEY_REQ", {{"Key", "WELCOME15"}})["ErrCode"], 83);  // once
  EXPECT_EQ(ask(s, "msgid_P_RCV_CDKEY_REQ", {{"Key", "welcome15"}})["ErrCode"], 53);  // exact
  EXPECT_EQ(record()["PlayerIf"]["Coin"], 1500);
}

TEST_F(ProfileWorld, ARenameIsFreeWhileTheNameHoldsAHashThenCostsAHundred) {
  json ack = ask(s, "msgid_P_SET_NICKNAME_REQ", {{"ChgFlag", 1}, {"Nickname", "Quill"}});
  EXPECT_EQ(ack["ErrCode"], 0);
  EXPECT_EQ(ack["CurGold"], 250);
  ack = ask(s, "msgid_P_SET_NICKNAME_REQ", {{"ChgFlag", 1}, {"Nickname", "Quill II"}});
  EXPECT_EQ(ack["CurGold"], 150);
  ack = ask(s, "msgid_P_SET_NICKNAME_REQ", {{"ChgFlag", 1}, {"Nickname", "Quill III"}});
  EXPECT_EQ(ack["CurGold"], 50);
  EXPECT_EQ(ask(s, "msgid_P_SET_NICKNAME_REQ", {{"ChgFlag", 1}, {"Nickname", "Quill IV"}})["ErrCode"], 41);
  EXPECT_EQ(record()["PlayerIf"]["Nickname"], "Quill III");
}

}  // namespace
}  // namespace orv::app::devworld_test
