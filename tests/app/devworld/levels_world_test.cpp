// Levels on the development server program: experience from a won stage, a
// sweep and a mail raises the team's level by heroupgradeprop, a level each
// time the experience reaches the need and the rest carried on; the heroes
// of the campaign line-up rise by the same table and stop at their cap; the
// stamina cap follows the level; a record kept with experience past its
// needs finds its level at the next entry.
#include <gtest/gtest.h>

#include "HonestEvidence.h"
#include "WorldFixture.h"
#include "app/props/heroupgradeprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

json shipped(const std::string& name) {
  return json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + name));
}

class LevelsWorld : public WorldFixture {
 protected:
  // Account 1 plays the new player's record; account 2 the same at team
  // level 3 with hero 1 one point short of level 10's end.
  void SetUp() override {
    json fresh = shipped("newplayer.json");
    fresh["PlayerIf"]["Nickname"] = "Wren";
    dir.write("fixtures/entergame.json", fresh.dump());
    json capped = fresh;
    capped["PlayerIf"]["Lvl"] = 3;
    capped["HeroLst"]["HeroIf"][0]["Lvl"] = 10;
    capped["HeroLst"]["HeroIf"][0]["Exp"] = props::heroupgradeprop().getToNextLvlNeedHeroExp(10) - 5;
    dir.write("fixtures/entergame." + accountName(2) + ".json", capped.dump());
    // A kept record from before levels rose: level 1 holding 100 experience.
    json kept = fresh;
    kept["PlayerIf"]["Exp"] = 100;
    dir.write("fixtures/entergame." + accountName(3) + ".json", kept.dump());
    dir.write("fixtures/battleend.json", shipped("battleend.json").dump());
    const json mail = {{"mails",
                        {{{"MailType", 3},
                          {"MailIf",
                           {{"BaseIf",
                             {{"MailID", 1}, {"TypeID", 5}, {"ReadState", 0}, {"SendTime", -60}, {"EndTime", 86400},
                              {"Title", ""}, {"Sender", ""}, {"Content", ""}}},
                            {"MailCdt", {{"PreRank", 3}}},
                            {"EncIf",
                             {{"EncNum", 2},
                              {"EncInfo", {{{"ID", 5}, {"Param1", 200}, {"Param2", 0}, {"Param3", 0}},
                                           {{"ID", 2}, {"Param1", 100}, {"Param2", 0}, {"Param3", 0}}}}}}}}}}}};
    dir.write("fixtures/mail.json", mail.dump());
    ASSERT_NO_FATAL_FAILURE(startServer(3));
    ASSERT_NO_FATAL_FAILURE(logIn(3));
  }
  json fight(size_t s, int64_t id, int64_t sid) {
    EXPECT_EQ(ask(s, "msgid_P_INSTP_REQ", {{"ID", id}, {"SID", sid}})["ErrCode"], 0) << id << "-" << sid;
    return ask(s, "msgid_P_INSTBO_REQ",
               {{"ItemID", 1},
                {"BRet", 1},
                {"Star", 3},
                {"BoxNum", 0},
                {"BossD", 0},
                {"BMData", devserver::world::test::stageEvidence(id, sid)}});
  }
  // The experience records of a reward list: the team's (Param2 0) or a hero's.
  static json expRecord(const json& records, int64_t heroId = 0) {
    for (const json& r : records)
      if (r["ID"] == 5 && r.value("Param2", 0) == heroId) return r;
    return nullptr;
  }
  static const json& winRecords(const json& ack) { return ack["PassLvlIf"][0]["Enc"]["EncInfo"]; }
};

TEST_F(LevelsWorld, ExperienceFromEverySourceRaisesTheTeamAndKeepsTheRest) {
  const size_t s = enter(1);
  struct Win {
    int64_t id, sid;
    int64_t lvl, exp;  // the team after the win (20 experience a win)
  };
  // The first win reaches level 2's need of 20 exactly; the second holds 20
  // of level 3's 25; the third passes it with 15 left over.
  for (const Win& w : {Win{1, 0, 2, 0}, Win{1, 1, 2, 20}, Win{1, 2, 3, 15}}) {
    SCOPED_TRACE(std::to_string(w.id) + "-" + std::to_string(w.sid));
    const json ack = fight(s, w.id, w.sid);
    ASSERT_EQ(ack["ErrCode"], 0) << ack;
    const json team = expRecord(winRecords(ack));
    ASSERT_TRUE(team.is_object()) << ack;
    EXPECT_EQ(team["Param3"], w.lvl);
    EXPECT_EQ(team["CurValue"], w.exp);
    EXPECT_EQ(record(1)["PlayerIf"]["Lvl"], w.lvl);
    EXPECT_EQ(record(1)["PlayerIf"]["Exp"], w.exp);
  }
  // Three wins of 15 took the line-up's heroes past level 2's 18 and on to
  // 27 of level 3's 30; both records name the level.
  for (int64_t hero : {1, 2}) {
    EXPECT_EQ(heroOf(hero)["Lvl"], 2) << hero;
    EXPECT_EQ(heroOf(hero)["Exp"], 27) << hero;
  }

  // A mail of 200 carries the team over five levels at once: 15 + 200 pays
  // 25, 30, 30, 30 and 50 for levels 4 to 8, 50 left of level 9's 80.
  const json read = ask(s, "msgid_P_MAIL_READ_REQ", {{"MailID", 1}, {"Type", 0}});
  ASSERT_EQ(read["ErrCode"], 0) << read;
  const json team = expRecord(read["ReadIf"]["EncIF"]["EncInfo"]);
  EXPECT_EQ(team["Param3"], 8) << read;
  EXPECT_EQ(team["CurValue"], 50) << read;

  // A sweep of the first stage pays a win's 20 more, still short of 80.
  const json swept = ask(s, "msgid_P_ONHOOK_REQ", {{"InsID", 1}, {"Num", 1}});
  ASSERT_EQ(swept["ErrCode"], 0) << swept;
  EXPECT_EQ(expRecord(swept["PassLvlIf"][0]["Enc"]["EncInfo"])["CurValue"], 70) << swept;
  EXPECT_EQ(record(1)["PlayerIf"]["Lvl"], 8);

  // The stamina refills to level 8's cap (67), not level 1's 60.
  std::string out;
  ASSERT_EQ(server->ctl({"clock", "+1d"}, &out), 0) << out;
  (void)ask(s, "msgid_P_OPEN_MAIL_REQ", {{"Ext", 0}});
  EXPECT_EQ(record(1)["PlayerIf"]["VitIf"]["CurVit"], props::heroupgradeprop().getPlayerMaxVit(8));
}

TEST_F(LevelsWorld, AHeroRisesToTheTenthLevelBelowThePlayersTenthAndNoFurther) {
  const size_t s = enter(2);
  const int64_t need = props::heroupgradeprop().getToNextLvlNeedHeroExp(10);
  const json ack = fight(s, 1, 0);
  ASSERT_EQ(ack["ErrCode"], 0) << ack;
  // Hero 1 held level 10 with 5 short: 15 more stop one point short of 11.
  const json held = expRecord(winRecords(ack), 1);
  EXPECT_EQ(held["Param3"], 10) << ack;
  EXPECT_EQ(held["CurValue"], need - 1) << ack;
  EXPECT_EQ(heroOf(1, 2)["Lvl"], 10);
  EXPECT_EQ(heroOf(1, 2)["Exp"], need - 1);
  // Hero 2, at level 1 below a team of level 3, rises freely.
  EXPECT_EQ(expRecord(winRecords(ack), 2)["Param3"], 1);
  EXPECT_EQ(heroOf(2, 2)["Exp"], 15);
}

TEST_F(LevelsWorld, ARecordKeptWithExperiencePastItsNeedsFindsItsLevelAtEntry) {
  json entered;
  enter(3, &entered);
  // 100 experience at level 1 is levels 2 to 5 (20, 25, 25, 30), nothing left.
  EXPECT_EQ(entered["PlayerIf"]["Lvl"], 5);
  EXPECT_EQ(entered["PlayerIf"]["Exp"], 0);
  EXPECT_EQ(record(3)["PlayerIf"]["Lvl"], 5);
}

}  // namespace
}  // namespace orv::app::devworld_test
