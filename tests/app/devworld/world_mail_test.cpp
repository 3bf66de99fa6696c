// The mailbox on the development server program: each player's copy of the
// mail fixture, reading a notice, claiming a mail into the player's record,
// a claim of every mail, an unknown mail refused, and the pushed mail after
// entry and through the control path.
#include <gtest/gtest.h>

#include <set>

#include "app/devworld/WorldFixture.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

class WorldMail : public WorldFixture {
 protected:
  void SetUp() override {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/mail.json");
    ASSERT_TRUE(text);
    dir.write("fixtures/mail.json", *text);
    ASSERT_NO_FATAL_FAILURE(startServer(2, {"--mail-push-secs", "1"}));
    ASSERT_NO_FATAL_FAILURE(logIn(2));
  }
  // The base record of an envelope as the client finds it.
  static const json& baseOf(const json& env) {
    if (env.contains("BaseIf")) return env["BaseIf"];
    if (env["MailIf"].contains("BaseIf")) return env["MailIf"]["BaseIf"];
    return env["MailIf"];
  }
  static std::set<int64_t> idsOf(const json& list) {
    std::set<int64_t> out;
    for (const json& env : list) out.insert(baseOf(env)["MailID"].get<int64_t>());
    return out;
  }
  json mailsInState(int n) { return state(n)[std::to_string(playerOf(n))]["server"]["Mail"]["Lst"]; }
  static int64_t totalOf(const json& reply, int kind, int64_t goods = 0) {
    for (const json& r : reply["ReadIf"]["EncIF"]["EncInfo"])
      if (r["ID"] == kind && (kind != 4 || r["Param2"] == goods)) return r["CurValue"].get<int64_t>();
    return -1;
  }
};

TEST_F(WorldMail, ReadClaimCollectAllAndPushes) {
  const size_t s = enter(1);
  const json open = ask(s, "msgid_P_OPEN_MAIL_REQ", {{"Ext", 0}});
  ASSERT_EQ(open["ErrCode"], 0);
  const json& list = open["MailIf"]["MailLst"];
  ASSERT_EQ(list.size(), 16u);
  // Times are made absolute when the mailbox is made.
  const int64_t sent = baseOf(list[4])["SendTime"].get<int64_t>();
  EXPECT_GT(sent, 1700000000);
  const int64_t madeAt = sent + 3600;  // mail 5 was sent an hour before
  EXPECT_LT(baseOf(list[15])["EndTime"].get<int64_t>(), madeAt);  // the one whose time is up
  EXPECT_GT(baseOf(list[0])["EndTime"].get<int64_t>(), madeAt);

  // A notice is read; a reward is claimed into the player's record.
  const json read = ask(s, "msgid_P_MAIL_READ_REQ", {{"MailID", 1}, {"Type", 0}});
  EXPECT_EQ(read["ErrCode"], 0);
  EXPECT_EQ(read["ReadType"], 1);
  const json claim = ask(s, "msgid_P_MAIL_READ_REQ", {{"MailID", 5}, {"Type", 0}});
  EXPECT_EQ(claim["ReadType"], 2);
  // The coins the shipped record starts with.
  const int64_t start = json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"))
                            ["PlayerIf"]["Coin"].get<int64_t>();
  EXPECT_EQ(totalOf(claim, 1), start + 20000);
  EXPECT_EQ(totalOf(claim, 2), 150 + 30);
  json mails = mailsInState(1);
  EXPECT_EQ(idsOf(mails).count(5), 0u);
  for (const json& env : mails)
    if (baseOf(env)["MailID"] == 1) {
      EXPECT_EQ(baseOf(env)["ReadState"], 1);
    }
  EXPECT_EQ(state(1)[std::to_string(playerOf(1))]["PlayerIf"]["Coin"], start + 20000);
  // An unknown mail is refused.
  EXPECT_NE(ask(s, "msgid_P_MAIL_READ_REQ", {{"MailID", 999}, {"Type", 0}})["ErrCode"], 0);

  // The pushed mail after entry, under a new id; another through the control path.
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(s, "msgid_P_MAIL_NOTIFY").empty(); }));
  json pushed = json::parse(peers.framesNamed(s, "msgid_P_MAIL_NOTIFY")[0].body);
  EXPECT_EQ(baseOf(pushed["MailIf"])["MailID"], 17);
  std::string out;
  ASSERT_EQ(server->ctl({"mail", accountName(1)}, &out), 0) << out;
  ASSERT_TRUE(peers.waitFor([&] { return peers.framesNamed(s, "msgid_P_MAIL_NOTIFY").size() == 2; }));
  EXPECT_EQ(baseOf(json::parse(peers.framesNamed(s, "msgid_P_MAIL_NOTIFY")[1].body)["MailIf"])["MailID"], 18);
  EXPECT_NE(server->ctl({"mail", accountName(2)}, &out), 0);  // not in the game

  // Every mail at once: rewards go, notices and compensation stay until their end.
  const json all = ask(s, "msgid_P_MAIL_READ_REQ", {{"Type", 1}});
  EXPECT_EQ(all["ReadType"], 2);
  EXPECT_EQ(totalOf(all, 4, 12001) > 3, true);
  EXPECT_GE(totalOf(all, 4, 30001), 5);
  EXPECT_EQ(totalOf(all, 1), start + 20000 + 5000 + 8000 + 3000 + 15000 * 2);
  EXPECT_EQ(idsOf(mailsInState(1)), (std::set<int64_t>{1, 2, 3, 4, 7, 9}));
  for (const json& env : mailsInState(1)) {
    if (env.contains("MailIf") && env["MailIf"].contains("EncIf")) {
      EXPECT_TRUE(env["MailIf"]["EncIf"]["EncInfo"].empty());
    }
  }
  // The mailbox lives on in the player's state.
  const json again = ask(s, "msgid_P_OPEN_MAIL_REQ", {{"Ext", 0}});
  EXPECT_EQ(idsOf(again["MailIf"]["MailLst"]), (std::set<int64_t>{1, 2, 3, 4, 7, 9}));
  // Another player has a mailbox of its own.
  const size_t other = enter(2);
  EXPECT_EQ(ask(other, "msgid_P_OPEN_MAIL_REQ", {{"Ext", 0}})["MailIf"]["MailLst"].size(), 16u);
}

}  // namespace
}  // namespace orv::app::devworld_test
