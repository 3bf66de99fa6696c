// The development server's campaign against the built server: a won fight
// moves the player's progress and answers the stage's record or its line's
// block, the chapter boxes are claimed once each with their rewards, and a
// second login reads the same campaign into the client's model.
#include "HonestEvidence.h"
#include "WorldFixture.h"
#include "app/common/GameplayConstants.h"
#include "app/models/instance/InsM.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

class CampaignWorld : public WorldFixture {
 protected:
  void SetUp() override {
    dir.write("fixtures/battleend.json", *orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/battleend.json"));
    startServer(1);
    logIn(1);
    s = enter(1, &entry);
  }
  json fight(int64_t id, int64_t sid, int stars) {
    json start = ask(s, "msgid_P_INSTP_REQ", {{"ID", id}, {"SID", sid}});
    EXPECT_EQ(start["ErrCode"], 0) << start;
    return ask(s, "msgid_P_INSTBO_REQ",
               {{"ItemID", 1},
                {"BRet", 1},
                {"Star", stars},
                {"BoxNum", 0},
                {"BossD", 0},
                {"BMData", devserver::world::test::stageEvidence(id, sid)}});
  }
  json entry;
  size_t s = 0;
};

TEST_F(CampaignWorld, EachKindOfStageAnswersItsRecordOrItsLine) {
  struct Case {
    const char* what;
    int64_t id, sid;
    int insType;
  };
  for (const Case& c : {Case{"the next sub-stage", 16, 2, INS_TYPE_NOR}, Case{"the next main stage", 17, 0, INS_TYPE_NOR},
                        Case{"an elite stage", ELITE_BASE_ID + 4, 0, INS_TYPE_NOR},
                        Case{"a trial level", TRIAL_START_INS_ID + 1, 0, INS_TYPE_SPE},
                        Case{"a middle line's level", MAN_START_INS_ID + 2, 0, INS_TYPE_MID_SPE}}) {
    SCOPED_TRACE(c.what);
    json ack = fight(c.id, c.sid, 2);
    ASSERT_EQ(ack["PassFlag"], 1) << ack;
    EXPECT_EQ(ack["InsType"], c.insType);
    if (c.insType == INS_TYPE_NOR) {
      EXPECT_EQ(ack["InsIf"]["ID"], c.id);
      EXPECT_EQ(ack["InsIf"]["SID"], c.sid);
      EXPECT_EQ(ack["InsIf"]["Score"], 2);
      EXPECT_EQ(ack["InsIf"]["LPNum"], 1);
    } else {
      ASSERT_EQ(ack["InsIf"]["InsIf"].size(), 1u);
      EXPECT_EQ(ack["InsIf"]["InsIf"][0]["InsID"], c.id);
      EXPECT_EQ(ack["InsIf"]["Num"], 1);
    }
  }
  const json inst = state(1)[std::to_string(playerOf(1))]["InstIf"];
  EXPECT_EQ(inst["Normal"]["InstNum"], 17);
  EXPECT_EQ(inst["NSID"], 0);
  EXPECT_EQ(inst["Elite"]["InstNum"], 4);
  EXPECT_EQ(inst["Trial"]["InsNum"], 1);  // its level 1 was held
  EXPECT_EQ(inst["Man"]["InsNum"], 2);
  // A fight two stages ahead does not start.
  EXPECT_EQ(ask(s, "msgid_P_INSTP_REQ", {{"ID", 19}, {"SID", 0}})["ErrCode"], 19);
}

TEST_F(CampaignWorld, AChapterBoxIsClaimedOnceWhenItsStarsAreAllWon) {
  const int64_t coin = entry["PlayerIf"]["Coin"].get<int64_t>();
  EXPECT_EQ(ask(s, "msgid_P_OPEN_CHAPTER_STAR_BOX_REQ", {{"ChapterID", 3}})["ErrCode"], 19);  // 3 of 21 stars
  EXPECT_EQ(ask(s, "msgid_P_OPEN_CHAPTER_STAR_BOX_REQ", {{"ChapterID", 1}})["ErrCode"], 53);  // claimed before
  EXPECT_EQ(ask(s, "msgid_P_OPEN_CHAPTER_STAR_BOX_REQ", {{"ChapterID", ELITE_BASE_ID + 1}})["ErrCode"], 19);
  json ack = ask(s, "msgid_P_OPEN_CHAPTER_STAR_BOX_REQ", {{"ChapterID", 2}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack;
  EXPECT_EQ(ack["ChapterLst"], json::array({1, 2}));
  // Chapter 2's row of the star box table: coin, stamina, sweep tickets, shards.
  bool coins = false, item = false;
  for (const json& r : ack["EncIf"]["EncInfo"]) {
    if (r["ID"] == 1) coins = r["CurValue"] == coin + 60000;
    if (r["ID"] == 4 && r["Param2"] == 30009) item = r["CurValue"].get<int64_t>() >= 3;
  }
  EXPECT_TRUE(coins && item) << ack;
  EXPECT_EQ(ack["EncIf"]["EncNum"], 4) << ack;
  EXPECT_EQ(ask(s, "msgid_P_OPEN_CHAPTER_STAR_BOX_REQ", {{"ChapterID", 2}})["ErrCode"], 53);

  // A second login reads the same campaign.
  json again;
  enter(1, &again);
  CampaignModel model;
  model.init(again["InstIf"]);
  EXPECT_EQ(model.getNormalInsNum(), 16);
  EXPECT_EQ(model.getNormalSid(), 1);
  EXPECT_EQ(model.getEliteInsNum(), 3);
  EXPECT_EQ(model.chapterBoxGetLst(), (std::set<int>{1, 2}));
  EXPECT_FALSE(model.boxCanGet());
  EXPECT_EQ(model.getNextNormalIns()->id, 16);
  EXPECT_EQ(model.getNextNormalIns()->subStage, 2);
}

}  // namespace
}  // namespace orv::app::devworld_test
