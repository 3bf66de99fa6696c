// The campaign progress: filing the enter-game block, the next stage and the
// open rule, battle results with their events, chapter stars and boxes, the
// daily counters on the server clock, and what a bad block does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/common/events/CampaignEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/models/instance/BoneGuard.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/instancechapterprop.h"
#include "support/CampaignProgress.h"
#include "support/LogCapture.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
using orv::test::campaignInstIf;
using orv::test::setCampaign;
using orv::test::setSpecialStage;
using orv::test::winStage;

constexpr int64_t kToday = 1767225600;  // the fixture's server time
// Exactly one day of 86400 seconds earlier, so it falls on another server day wherever the day
// boundary lies.
constexpr int64_t kYesterday = kToday - 86400;

class CampaignModelTest : public ModelsFixture {
 protected:
  // The exact event lists expected further down are made of these four names, so a test that waits
  // for another event has to add its name here.
  CampaignModelTest() {
    record({INSTANCE_RED_SHOW, INSTANCE_CHAP_FULLMARK, INSTANCE_NEW, INSTANCE_UPDATA});
  }
  // A post's payload without the name the bus adds to it.
  Json payload(size_t i) const {
    // Works on a copy, so the recorded post keeps its name. at() throws when fewer posts were
    // recorded than a test asks for.
    Json p = posted.at(i).payload;
    // Erasing by key throws on a JSON value that is no object, so other payloads come back as they
    // were posted.
    if (p.is_object()) p.erase("name");
    return p;
  }
  // Needs at least one post: with none, size() - 1 wraps to the largest size_t and at() throws.
  Json lastPayload() const { return payload(posted.size() - 1); }
  // Flattens the next stage into a pair that one EXPECT_EQ can compare. No answer at all reads as
  // (nullopt, -1), while an answer without an id keeps its own sub-stage.
  std::pair<std::optional<int>, int> next() const {
    auto n = InsM->getNextNormalIns();
    return n ? std::make_pair(n->id, n->subStage) : std::make_pair(std::optional<int>(), -1);
  }
  // GoogleTest builds a new fixture object for each test, so every test has a capture of its own.
  orv::test::LogCapture logs;
};

TEST_F(CampaignModelTest, ProgressFromTheEnterGameBlock) {
  // A new player: stage 1 next and open, the first elite stage next but shut.
  setCampaign(0);
  // Sub-stage 0 stands for the main stage itself.
  EXPECT_EQ(next(), std::make_pair(std::optional<int>(1), 0));
  EXPECT_TRUE(InsM->isOpen(1, 0));
  EXPECT_EQ(InsM->getNextEliteIns()->id, ELITE_BASE_ID + 1);
  EXPECT_FALSE(InsM->isOpen(ELITE_BASE_ID + 1));
  EXPECT_FALSE(InsM->boxCanGet());

  // Five main stages and sub-stage 2 of the fifth: that one has 3 stars of
  // its own, the one before it reads as a fresh record that is not kept.
  setCampaign(5, 2, 0, {{4, 1}});
  EXPECT_EQ(InsM->getNormalInsNum(), 5);
  EXPECT_EQ(InsM->getNormalSid(), 2);
  EXPECT_EQ(InsM->getInsById(5, 2).getData().score, 3);
  EXPECT_EQ(InsM->getInsById(4).getData().score, 1);
  EXPECT_EQ(InsM->getInsById(5, 1).getData().score, 0);
  // Reading sub-stage 1 just above must not insert it: a lookup that created records would show a
  // count of 1 here.
  EXPECT_EQ(InsM->getNormalIns().records.at(5).count(1), 0u);
  EXPECT_EQ(next(), std::make_pair(std::optional<int>(5), 3));
  // Stages 1, 2, 3 and 5 give 3 stars each and stage 4 gives 1, so 12 + 1 = 13. The 3 stars of
  // sub-stage 2 are not added.
  EXPECT_EQ(InsM->getChapterScore(1, "nor"), 13);
  // Counts the stages at full stars, which are 1, 2, 3 and 5; stage 4 with its single star is left
  // out.
  EXPECT_EQ(InsM->getChapterFullMark(1, "nor"), 4);

  // Past the last stage there is no next one and the update says so.
  const auto& chapters = props::instancechapterprop();
  const int last = chapters.endID(chapters.firstKeys().back());
  // Both the last main stage and its last sub-stage have to be held. With sub-stages left over,
  // the next one would be a sub-stage, as with stage 5 above.
  InsM->init(campaignInstIf(last, props::instanceprop().keysUnder(last)->back()));
  EXPECT_TRUE(InsM->getNextNormalIns()->allPassed);
  // The answer itself exists but names no stage. That differs from a cleared model, which gives no
  // answer at all.
  EXPECT_FALSE(InsM->getNextNormalIns()->id);
  EXPECT_FALSE(InsM->isOpen(last + 1));
}

TEST_F(CampaignModelTest, AFirstWinPostsItsFourEventsInOrderAndAReWinKeepsTheBestStars) {
  setCampaign(5, 3);
  // Drops whatever the setup posted, so that the indexes below count from the win.
  posted.clear();
  winStage(6, 0, 2);
  // An assert, not an expect, because the payloads are read by position afterwards.
  ASSERT_EQ(postedNames(), (std::vector<std::string>{std::string(INSTANCE_RED_SHOW), std::string(INSTANCE_CHAP_FULLMARK),
                                                     std::string(INSTANCE_NEW), std::string(INSTANCE_UPDATA)}));
  EXPECT_EQ(payload(0), (Json{{"isShow", false}}));
  EXPECT_EQ(payload(1)["chapterID"], 1);
  // Five stages at 3 stars plus the 2 just won: 15 + 2 = 17, still short of the chapter's 21, so
  // neither the box marker nor the full mark is set.
  EXPECT_EQ(payload(1)["score"], 17);
  EXPECT_EQ(payload(1)["fullmark"], false);
  EXPECT_EQ(payload(2), (Json{{"id", 6}}));
  // The next stage is worked out after the win is filed: stage 6 is now held, and its first
  // sub-stage comes before main stage 7.
  EXPECT_EQ(payload(3), (Json{{"id", 6}, {"sid", 0}, {"nextID", 6}, {"nextSID", 1}}));
  EXPECT_EQ(InsM->getNormalInsNum(), 6);
  // Winning a new main stage starts its sub-stages over, so the 3 left from stage 5 becomes 0.
  EXPECT_EQ(InsM->getNormalSid(), 0);
  EXPECT_EQ(InsM->lastWon(), std::make_pair(6, 0));
  EXPECT_TRUE(InsM->getInsById(6).getFirstChlg());

  // Fewer stars again: the score stays, the plays are written, nothing is new.
  posted.clear();
  // The score of 1 loses against the held 2, while LPNum and ReNum replace the old values. LPTime
  // is today, otherwise the plays would read as 0.
  InsM->setDataByBattle({{"ID", 6}, {"SID", 0}, {"Score", 1}, {"LPNum", 4}, {"LPTime", kToday}, {"ReNum", 2}},
                        INS_TYPE_NOR);
  // The same order as before without INSTANCE_NEW, which belongs to a first win only.
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(INSTANCE_RED_SHOW), std::string(INSTANCE_CHAP_FULLMARK),
                                                     std::string(INSTANCE_UPDATA)}));
  const InsObj six = InsM->getInsById(6);
  EXPECT_EQ(six.getData().score, 2);
  EXPECT_EQ(six.getLpNum(), 4);
  EXPECT_EQ(six.getData().reNum, 2);
  // The first-win mark describes the latest result, so winning the stage again takes it away.
  EXPECT_FALSE(six.getFirstChlg());
}

TEST_F(CampaignModelTest, AResultNeverMovesProgressBack) {
  setCampaign(6, 2);
  struct Case {
    const char* what;
    int id, sid;
    int instNum, nsid;
  };
  // The cases share one campaign and depend on their order. The first three leave it at 6-2, the
  // fourth moves it to 6-3, and the fifth to stage 7 with sub-stage 0.
  for (const Case& c : {Case{"an older sub-stage of the newest stage", 6, 1, 6, 2},
                        Case{"a sub-stage of an older stage", 5, 2, 6, 2}, Case{"an older main stage", 3, 0, 6, 2},
                        Case{"the next sub-stage", 6, 3, 6, 3}, Case{"the next main stage", 7, 0, 7, 0}}) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(InsM->isOpen(c.id, c.sid));
    winStage(c.id, c.sid, 3);
    EXPECT_EQ(InsM->getNormalInsNum(), c.instNum);
    EXPECT_EQ(InsM->getNormalSid(), c.nsid);
    // The last win follows the stage just fought, even when that stage is older than the progress.
    EXPECT_EQ(InsM->lastWon(), std::make_pair(c.id, c.sid));
  }
}

TEST_F(CampaignModelTest, TheOpenRule) {
  struct Case {
    const char* what;
    // These four are the player's state, the two below are the stage asked about.
    int normal, nsid, elite, level;
    int id, sid;
    bool open;
  };
  // Chapter 1 ends at stage 7, so stage 8 is the first one that chapter 2's level can hold back.
  // The first elite stage needs both normal stage 7 and that same level: at stage 6 with level 10,
  // or at stage 7 with level 9, it stays shut.
  const Case cases[] = {
      {"the next main stage", 5, 3, 0, 1, 6, 0, true},
      {"a main stage two ahead", 5, 3, 0, 1, 7, 0, false},
      {"a sub-stage of the next main stage", 5, 3, 0, 1, 6, 1, false},
      {"a held main stage", 5, 3, 0, 1, 3, 0, true},
      {"a passed sub-stage of an older stage", 5, 3, 0, 1, 4, 2, true},
      {"the next sub-stage", 5, 1, 0, 1, 5, 2, true},
      {"a sub-stage after the next", 5, 1, 0, 1, 5, 3, false},
      {"chapter 2 behind its level", 7, 0, 0, 9, 8, 0, false},
      {"chapter 2 at its level", 7, 0, 0, 10, 8, 0, true},
      {"elite before normal stage 7", 6, 0, 0, 10, ELITE_BASE_ID + 1, 0, false},
      {"elite after normal stage 7", 7, 0, 0, 10, ELITE_BASE_ID + 1, 0, true},
      {"elite below chapter 2's level", 7, 0, 0, 9, ELITE_BASE_ID + 1, 0, false},
      {"a held elite stage", 7, 0, 3, 10, ELITE_BASE_ID + 2, 0, true},
      {"the next elite stage", 7, 0, 3, 10, ELITE_BASE_ID + 4, 0, true},
      {"an elite stage ahead", 7, 0, 3, 10, ELITE_BASE_ID + 5, 0, false},
      {"a trial stage", 7, 0, 3, 10, TRIAL_START_INS_ID + 1, 0, false},
      {"a bone stage", 7, 0, 3, 10, BONE_START_INS_ID + 1, 0, false},
      {"no stage", 7, 0, 3, 10, 0, 0, false},
  };
  // Chapter 2 opens at level 10 here.
  auto table = props::InstanceChapterProp::load(R"({"table": "instancechapterprop", "keys": ["ChapterID"],
    "columns": [{"name": "ChapterID", "type": "int"}, {"name": "EndID", "type": "int"},
                {"name": "EndSID", "type": "int"}, {"name": "Name_CN", "type": "text"},
                {"name": "Name_EN", "type": "text"}, {"name": "OpenLvl", "type": "int"}],
    "rows": [[1, 7, 0, "一", "One", 1], [2, 14, 0, "二", "Two", 10]]})",
                                                "instancechapterprop.json");
  // The table is dereferenced on the next line, so a failed load has to end the test here.
  ASSERT_TRUE(table.ok());
  // Declared after the table and therefore destroyed before it, so the replacement never outlives
  // the rows it refers to.
  props::ScopedTableStandIn<props::InstanceChapterProp> use(*table.table);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Player and campaign are set again for each case, so the rows do not depend on one another.
    Player->init(Json{{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", c.level}});
    setCampaign(c.normal, c.nsid, c.elite);
    // Both special lines get progress at the very ids the table asks about, so those rows read
    // shut because of the kind of stage and not for lack of a record.
    setSpecialStage(TRIAL_START_INS_ID + 1, 3, 1);
    setSpecialStage(BONE_START_INS_ID + 1, 3, 1);
    EXPECT_EQ(InsM->isOpen(c.id, c.sid), c.open);
  }
}

TEST_F(CampaignModelTest, AFullChapterMakesItsBoxClaimableUntilItIsClaimed) {
  struct Case {
    const char* what;
    int normal, elite;
    int stageWon;
    Json claimed;
    bool claimable;
  };
  // Stage 7 won with 3 stars on top of six full stages makes 18 + 3 = 21. In the elite rows normal
  // stage 7 has only 2 stars and box 1 is claimed, so the marker depends on the elite chapter
  // alone. Its box is claimed under the elite base plus the chapter number, 10001 for chapter 1.
  for (const Case& c : {Case{"20 of 21 stars", 6, 0, 0, Json::array(), false},
                        Case{"21 stars", 6, 0, 7, Json::array(), true},
                        Case{"21 stars, box 1 claimed", 6, 0, 7, Json::array({1}), false},
                        Case{"elite chapter 1 full", 7, 6, ELITE_BASE_ID + 7, Json::array({1}), true},
                        Case{"elite chapter 1 claimed as 10001", 7, 6, ELITE_BASE_ID + 7, Json::array({1, 10001}), false}}) {
    SCOPED_TRACE(c.what);
    // A new init also forgets the boxes claimed in the case before; without it they would stay
    // claimed.
    InsM->init(campaignInstIf(c.normal, 0, c.elite, {{7, 2}}));
    // Stage 0 means that the case wins nothing.
    if (c.stageWon) winStage(c.stageWon, 0, 3);
    // The win posts a marker too. Clearing here makes sure the one checked below comes from filing
    // the claimed list.
    posted.clear();
    InsM->setChapterBoxGetLst(c.claimed);
    EXPECT_EQ(InsM->boxCanGet(), c.claimable);
    // lastPayload() needs a post to read, so the case stops here if there is none.
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(lastPayload(), (Json{{"isShow", c.claimable}}));
  }
  // The win that fills chapter 1 posts the full mark and the marker.
  InsM->init(campaignInstIf(6));
  posted.clear();
  winStage(7, 0, 3);
  // The marker goes out before the chapter event, yet it already counts the stars of this win.
  EXPECT_EQ(payload(0), (Json{{"isShow", true}}));
  EXPECT_EQ(payload(1)["fullmark"], true);
  // Seven stages of 3 stars each.
  EXPECT_EQ(payload(1)["totalScore"], 21);
  EXPECT_EQ(InsM->getChapterByChapterID(1, "hero").boxId(), ELITE_BASE_ID + 1);
  // A claimed list that is no list changes nothing.
  InsM->setChapterBoxGetLst(Json{{"ChapterLst", 1}});
  EXPECT_TRUE(InsM->boxCanGet());
  EXPECT_TRUE(logs.contains("claimed chapter box list"));
  // Chapter records never go back within a login.
  InsM->setChapterBoxGetLst(Json::array({1}));
  EXPECT_TRUE(InsM->getChapterByChapterID(1, "nor").boxIsGot);
  // An empty list does not take back the claim filed just before it.
  InsM->setChapterBoxGetLst(Json::array());
  EXPECT_TRUE(InsM->getChapterByChapterID(1, "nor").boxIsGot);
  EXPECT_TRUE(InsM->getChapterByChapterID(1, "nor").fullmark);
}

TEST_F(CampaignModelTest, DailyCountersReadZeroOnAnotherDay) {
  Json instIf = campaignInstIf(7, 0, 0);
  // Plays carry today's time and resets yesterday's, so the two counters of one record can be told
  // apart.
  instIf["Normal"]["InstIf"][0] = {{"ID", 1}, {"Score", 3}, {"LPNum", 2}, {"LPTime", kToday}, {"ReNum", 4}, {"ReTime", kYesterday}};
  // One elite stage was last played and reset yesterday, the other today. Only the second may keep
  // its numbers.
  instIf["Elite"] = {{"InstNum", 2},
                     {"InstIf", Json::array({{{"ID", 10001}, {"Score", 3}, {"LPNum", 2}, {"LPTime", kYesterday}, {"ReNum", 1}, {"ReTime", kYesterday}},
                                             {{"ID", 10002}, {"Score", 3}, {"LPNum", 2}, {"LPTime", kToday}, {"ReNum", 1}, {"ReTime", kToday}}})}};
  // The special lines keep one counter for the whole line, dated by LstChlgT. The trial's 3 is
  // from yesterday and reads 0, the Man line's 2 is from today and stays.
  instIf["Trial"] = {{"InsNum", 0}, {"InsIf", Json::array()}, {"Num", 3}, {"LstChlgT", kYesterday}};
  instIf["Man"] = {{"InsNum", 1}, {"InsIf", Json::array({{{"InsID", MAN_START_INS_ID + 1}, {"Score", 2}}})}, {"Num", 2}, {"LstChlgT", kToday}};
  InsM->init(instIf);
  EXPECT_EQ(InsM->getInsById(1).getLpNum(), 2);
  EXPECT_EQ(InsM->getInsById(1).getData().reNum, 4);  // a normal record keeps its resets
  EXPECT_EQ(InsM->getInsById(10001).getLpNum(), 0);
  EXPECT_EQ(InsM->getInsById(10001).getData().reNum, 0);
  EXPECT_EQ(InsM->getInsById(10002).getLpNum(), 2);
  EXPECT_EQ(InsM->getInsById(10002).getData().reNum, 1);
  EXPECT_EQ(InsM->getSpeTriNum(), 0);
  EXPECT_EQ(InsM->getMidSpeManNum(), 2);
  EXPECT_EQ(InsM->getInsById(MAN_START_INS_ID + 1).getData().score, 2);
  EXPECT_EQ(InsM->getSpeInsUseTimes(MAN_START_INS_ID + 1).first, 2);
  // One past the highest difficulty belongs to no line, so the answer is a pair of zeros and not
  // the Man line's count of 2.
  EXPECT_EQ(InsM->getSpeInsUseTimes(MAN_START_INS_ID + MAX_MID_SPE_INS_DIFFICULTY + 1), std::make_pair(0, 0));
  // The day change zeroes the elite plays and drops the lines.
  InsM->passToday();
  EXPECT_EQ(InsM->getInsById(10002).getLpNum(), 0);
  EXPECT_EQ(InsM->getMidSpeManNum(), 0);
  // The stars go along with the counter, because the whole line is dropped.
  EXPECT_EQ(InsM->getInsById(MAN_START_INS_ID + 1).getData().score, 0);
}

TEST_F(CampaignModelTest, EliteAndSpecialLineResults) {
  setCampaign(7, 0, 2);
  // Resets, plays or both of a held elite stage.
  InsM->setEliteData({{"ID", 10002}, {"LPNum", 3}, {"LPTime", kToday}, {"ReNum", 1}, {"ReTime", kToday}}, 1);
  EXPECT_EQ(InsM->getInsById(10002).getLpNum(), 3);
  EXPECT_EQ(InsM->getInsById(10002).getData().reNum, 0);
  // Mode 2 is the reverse. The LPNum of 0 in the block is ignored and the 3 plays filed before
  // remain.
  InsM->setEliteData({{"ID", 10002}, {"LPNum", 0}, {"ReNum", 1}, {"ReTime", kToday}}, 2);
  EXPECT_EQ(InsM->getInsById(10002).getLpNum(), 3);
  EXPECT_EQ(InsM->getInsById(10002).getData().reNum, 1);
  EXPECT_EQ(lastPayload(), (Json{{"id", 10002}, {"sid", 0}, {"nextID", 10003}, {"nextSID", 0}}));
  // One the player does not hold changes nothing and posts nothing.
  posted.clear();
  // Only 10001 and 10002 are held. The count must not jump ahead to make room for 10005.
  InsM->setEliteData({{"ID", 10005}, {"LPNum", 1}}, 0);
  EXPECT_EQ(InsM->getEliteInsNum(), 2);
  EXPECT_TRUE(posted.empty());

  // A middle special line's win counts like a trial's.
  struct Case {
    const char* what;
    int id;
    int type;
    int eventId;
  };
  // The event names the start id of a line and not the stage. Magic stages report under the Man
  // line's id, so listeners see one id for both middle lines.
  for (const Case& c : {Case{"trial", TRIAL_START_INS_ID + 2, INS_TYPE_SPE, TRIAL_START_INS_ID},
                        Case{"man", MAN_START_INS_ID + 1, INS_TYPE_MID_SPE, MAN_START_INS_ID},
                        Case{"magic", MAGIC_START_INS_ID + 3, INS_TYPE_MID_SPE, MAN_START_INS_ID}}) {
    SCOPED_TRACE(c.what);
    // The stage being fought has to be set before its result arrives, since the result block lists
    // several stages and does not say which one was fought.
    InsM->setInstp(c.id, 0);
    posted.clear();
    // The neighbouring stage comes first in the list on purpose: picking the record by position
    // instead of by id would file the wrong score.
    InsM->setDataByBattle({{"InsIf", Json::array({{{"InsID", c.id + 1}, {"Score", 1}}, {{"InsID", c.id}, {"Score", 3}}})},
                           {"Num", 4},
                           {"LstChlgT", kToday}},
                          c.type);
    EXPECT_EQ(InsM->getInsById(c.id).getData().score, 3);
    EXPECT_EQ(InsM->getInsById(c.id + 1).getData().score, 0);  // only the stage fought is filed
    EXPECT_EQ(InsM->getSpeInsUseTimes(c.id).first, 4);
    ASSERT_EQ(postedNames(), (std::vector<std::string>{std::string(INSTANCE_UPDATA)}));
    EXPECT_EQ(payload(0), (Json{{"id", c.eventId}}));
  }
  // Any other type changes nothing.
  posted.clear();
  // Stage 8 would be the next one after 7, so a result accepted under this type would show up as a
  // count of 8.
  InsM->setDataByBattle({{"ID", 8}, {"SID", 0}, {"Score", 3}}, 99);
  EXPECT_EQ(InsM->getNormalInsNum(), 7);
  EXPECT_TRUE(posted.empty());
}

TEST_F(CampaignModelTest, ABadBlockIsReadAsFarAsItGoes) {
  Json instIf = campaignInstIf(3);
  // Stars are capped at 3, so 7 reads as 3. The negative play count reads as 0 although its time
  // is today, so the day rule is not the cause. An id given as text, a negative score and a
  // fractional score each leave their stage at 0 stars.
  instIf["Normal"]["InstIf"] = Json::array({{{"ID", 1}, {"Score", 7}, {"LPNum", -4}, {"LPTime", kToday}},
                                            "no record",
                                            {{"ID", "2"}, {"Score", 3}},
                                            {{"ID", 2}, {"Score", -1}},
                                            {{"ID", 3}, {"Score", 2.5}}});
  instIf["Elite"] = "none";
  instIf["ChapterLst"] = Json::array({1, "x", -3});
  InsM->init(instIf);
  EXPECT_EQ(InsM->getInsById(1).getData().score, 3);
  EXPECT_EQ(InsM->getInsById(1).getLpNum(), 0);
  EXPECT_EQ(InsM->getInsById(2).getData().score, 0);
  EXPECT_EQ(InsM->getInsById(3).getData().score, 0);
  // The stage count comes from the block's own number, so bad records do not lower it.
  EXPECT_EQ(InsM->getNormalInsNum(), 3);
  EXPECT_EQ(InsM->getEliteInsNum(), 0);
  // The text and the negative id are dropped one by one; the valid entry beside them is kept.
  EXPECT_EQ(InsM->chapterBoxGetLst(), (std::set<int>{1}));
  EXPECT_TRUE(logs.contains("InsM: a stage record that is no record is left out"));

  // A sub-stage without a main stage names none: the campaign starts at 1.
  InsM->init(Json{{"Normal", {{"InstNum", 0}}}, {"NSID", 2}});
  EXPECT_EQ(InsM->getNormalSid(), 0);
  EXPECT_EQ(next(), std::make_pair(std::optional<int>(1), 0));
  // A block that is no record leaves an empty, loaded campaign.
  InsM->init(Json::array());
  EXPECT_EQ(next(), std::make_pair(std::optional<int>(1), 0));
  InsM->clear();
  // After clear() there is no answer at all, whereas an empty but loaded campaign still names
  // stage 1.
  EXPECT_FALSE(InsM->getNextNormalIns());
}

TEST_F(CampaignModelTest, ChapterOrdinalsInTheBuildLanguage) {
  const bool en = config().isEnglish();
  // Stage 15 lies in the third chapter. The elite id is the same number above its base and must
  // give the same ordinal.
  EXPECT_EQ(InsM->getInsById(15).getChipterIDCN(), en ? "Third chapter" : "第三章");
  EXPECT_EQ(InsM->getInsById(ELITE_BASE_ID + 15).getChipterName(), en ? "Third chapter" : "第三章");
  EXPECT_EQ(chapterOrdinalText(20), en ? "Twentieth chapter" : "第二十章");
  // The named ordinals reach 20. The numbers just outside, 21 and 0, share one text built on the
  // word for zero.
  EXPECT_EQ(chapterOrdinalText(21), en ? getLangTxt("零") + " chapter" : "第" + getLangTxt("零") + "章");
  EXPECT_EQ(chapterOrdinalText(0), chapterOrdinalText(21));
}

TEST_F(CampaignModelTest, OnlyABoneStageTakesTheProtectedUnit) {
  // The last id is one past the highest bone difficulty and gets no unit, which pins the upper end
  // of the range. The counts are unsigned to match size() in the comparison.
  for (const auto& [id, added] : {std::pair{TRIAL_START_INS_ID + 1, 0u}, std::pair{BONE_START_INS_ID + 1, 1u},
                                  std::pair{BONE_START_INS_ID + MAX_SPE_INS_DIFFICULTY + 1, 0u}}) {
    SCOPED_TRACE(id);
    battle::SideBattleData mine, enemy;
    // Two units are there beforehand, so the added one can be checked as the third at the back.
    mine.HeroIf.resize(2);
    insM::moduleChangeBData(mine, enemy, battle::InsKey{id, 0}, 20);
    // back() on a vector without the new unit would read the wrong one, hence the assert.
    ASSERT_EQ(mine.HeroIf.size(), 2 + added);
    EXPECT_TRUE(enemy.HeroIf.empty());
    if (added) {
      EXPECT_EQ(mine.HeroIf.back().BIdx, 3);
      EXPECT_TRUE(mine.HeroIf.back().DieFailFlag);
    }
  }
}

}  // namespace
}  // namespace orv::app::models_test
