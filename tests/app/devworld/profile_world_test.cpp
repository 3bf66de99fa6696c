// The development server's profile family against the built server: the
// fixture's gift code paid once per player, an unknown code, and the rename
// price (100 diamonds, free while the name holds "#"), and the naming rules:
// at most 12 characters, UTF-8, and no name another player holds.
#include "WorldFixture.h"
#include "app/common/ClientConstants.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

class ProfileWorld : public WorldFixture {
 protected:
  void SetUp() override {
    json own = json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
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


class NamingWorld : public WorldFixture {
 protected:
  void SetUp() override {
    startServer(2);
    logIn(2);
    first = enter(1);
    second = enter(2);  // plays as "P2", the name his account names
  }
  size_t first = 0, second = 0;
};

TEST_F(NamingWorld, ANameIsAtMostTwelveCharactersAndNotTakenByAnotherPlayer) {
  const std::string twelve = "一二三四五六七八九十百千";  // 36 bytes
  struct Case {
    std::string name;
    int err;
  };
  const Case refused[] = {{"P2", 101}, {"Abcdefghijklm", 102}, {"  ", 2},
                          {twelve + "万", 102}};
  for (const Case& c : refused)
    EXPECT_EQ(ask(first, "msgid_P_SET_NICKNAME_REQ", {{"ChgFlag", 0}, {"Nickname", c.name}})["ErrCode"], c.err)
        << c.name;
  // Refusals leave the free first naming unused.
  json ack = ask(first, "msgid_P_SET_NICKNAME_REQ", {{"ChgFlag", 0}, {"Nickname", twelve}});
  EXPECT_EQ(ack["ErrCode"], 0);
  EXPECT_EQ(ack["Nickname"], twelve);
  EXPECT_EQ(record(1)["PlayerIf"]["Nickname"], twelve);
  // Now the other player cannot take it; the holder may keep renaming.
  EXPECT_EQ(ask(second, "msgid_P_SET_NICKNAME_REQ", {{"ChgFlag", 0}, {"Nickname", twelve}})["ErrCode"], 101);
  EXPECT_EQ(ask(second, "msgid_P_SET_NICKNAME_REQ", {{"ChgFlag", 0}, {"Nickname", "Quill"}})["ErrCode"], 0);

  // Offered names fit the rule and are nobody's.
  for (int i = 0; i < 20; ++i) {
    const json offer = ask(first, "msgid_P_GET_RD_NICKNAME_REQ", {{"PlayerID", playerOf(1)}});
    ASSERT_EQ(offer["ErrCode"], 0);
    const std::string name = offer["Nickname"];
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 12u) << name;
    EXPECT_NE(name, "Quill");
  }
}

}  // namespace
}  // namespace orv::app::devworld_test
